// The main frame's automation job commands: the job manager for planogram jobs (33099) and for
// layout jobs (33196), each on the application's connection.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "jobs/JobManager.h"

void CMainFrame::OnJobManager()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp || !pApp->IsPOGAutomationAllowed())
        return;
    CJobManager dlg(pApp->GetLorvantiDb(), 0, nullptr);
    dlg.DoModal();
}

void CMainFrame::OnLayoutJobManager()
{
    // The command arrives as a message too: its enabling rule is asked again.
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp || !pApp->IsLayoutAutomationAllowed())
        return;
    CJobManager dlg(pApp->GetLorvantiDb(), 1, this);
    dlg.DoModal();
}
