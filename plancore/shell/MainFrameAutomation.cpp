// The main frame's automation settings: the optimisation profiles of planogram automation.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "AutoProfilesDlg.h"

void CMainFrame::OnAutomationSettings()
{
    // The command acts only with planogram automation; it can also come as a plain message.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp || !pApp->IsPOGAutomationAllowed())
        return;
    CLorvantiDb* pDb = pApp->GetLorvantiDb();
    if (!pDb)
        return;
    CAutoProfilesDlg dlg(pDb, nullptr);
    dlg.DoModal();
}
