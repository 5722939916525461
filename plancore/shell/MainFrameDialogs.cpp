// The main frame's commands that run the dialogs and launchers of other subsystems.
#include "shell/MainFrame.h"

#include "reportpages/KWRReport.h"

void CMainFrame::OnWebReports()
{
    CKWRReport report;
    report.RunReport(HL_NONE, 0, 1);
}
