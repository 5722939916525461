// The main frame's KPI profile command, open to administrators only.
#include "shell/MainFrame.h"

#include "autofront/KpiProfileManager.h"

#include "TsyLogon.h"

void CMainFrame::OnKpiProfileManager()
{
    // The handler asks again: a command can come without its update first.
    if (!CTsyLogon::IsAdministrator())
        return;
    CKpiProfileManager dlg;
    dlg.DoModal();
}

void CMainFrame::OnUpdateKpiProfileManager(CCmdUI* pCmdUI) { pCmdUI->Enable(CTsyLogon::IsAdministrator()); }
