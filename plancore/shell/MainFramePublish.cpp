// The distribute command of the main frame and of the application: the Distribute Package
// dialog without a location (its dates start at the current time); after OK the
// distribution chosen in it runs.
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "dialogs/PublishDlg.h"

namespace {

void RunPublishDialog()
{
    CPublishDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        dlg.Printviews();
}

}  // namespace

void CMainFrame::OnPublish() { RunPublishDialog(); }

void CMainFrame::OnUpdatePublish(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CRivletApp::OnPublish() { RunPublishDialog(); }
