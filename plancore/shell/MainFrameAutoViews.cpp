// The main frame's commands that open the automation views: the BPT manager, the planogram
// and layout automation results and the modeling manager.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

namespace {
CRivletApp* AutoViewsApp() { return dynamic_cast<CRivletApp*>(AfxGetApp()); }
}  // namespace

void CMainFrame::OnOpenBPTManager()
{
    CRivletApp* pApp = AutoViewsApp();
    if (pApp && pApp->IsPOGAutomationAllowed())
        pApp->OnDbDocOpen(nullptr, DBDOC_BPT_MANAGER, HL_SECTION, 0, nullptr);
}

void CMainFrame::OnAutomationResults()
{
    if (CRivletApp* pApp = AutoViewsApp())
        pApp->OnDbDocOpen(nullptr, DBDOC_AUTO_OUTCOME, HL_STORE, 0, nullptr);
}

// The command is greyed unless layout automation is allowed; one that arrives as a message
// anyway does nothing then.
void CMainFrame::OnLayoutAutomationResults()
{
    CRivletApp* pApp = AutoViewsApp();
    if (pApp && pApp->IsLayoutAutomationAllowed())
        pApp->OnDbDocOpen(nullptr, DBDOC_LAYOUT_RESULTS, HL_STORE, 0, nullptr);
}

void CMainFrame::OnModelingManager()
{
    CRivletApp* pApp = AutoViewsApp();
    if (pApp && pApp->IsPOGAutomationAllowed())
        pApp->OnDbDocOpen(nullptr, DBDOC_AUTO_MODELING, HL_STORE, 0, nullptr);
}
