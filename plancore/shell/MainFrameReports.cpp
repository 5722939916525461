// The main frame's report commands: running, editing and creating report forms of the
// report writer, and the open report it keeps until the next one or the writer's close.
#include "shell/MainFrame.h"

#include "reportpages/CreateReportDlg.h"
#include "reportpages/Report.h"
#include "reportpages/ReportOpenDlg.h"

#include "CubeCell.h"

#include "Hierarchy.h"

#include "window/WaitCursor.h"

namespace {

// The cell's level, or the top location level without a cell.
HL_TYPE ReportLevelOf(const CCubeCell* pCell)
{
    if (pCell)
        return pCell->GetHierarchyLevel();
    HL_TYPE level = HL_NONE;
    CString name;
    CLocationHierarchy().GetTop(level, name);
    return level;
}

// The form the user chose for the level; empty when the dialog was cancelled.
CString ChooseReportForm(HL_TYPE level, CWnd* pParent)
{
    CReportOpenDlg dialog(level, TRUE, "*.fpc", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Report Forms (*.fpc) ||",
                          pParent);
    if (dialog.DoModal() != IDOK)
        return CString();
    return dialog.m_strFileName;
}

}  // namespace

void CMainFrame::RunReport(const CCubeCell* pCell)
{
    if (!pCell)
        return;
    const HL_TYPE level = pCell->GetHierarchyLevel();
    const CString form = ChooseReportForm(level, this);
    if (form.IsEmpty())
        return;
    CWaitCursor wait;
    CloseReport();
    m_pReport = new CReport(this, level, pCell, form, 0);
    if (m_pReport->RunForm() != 0) {
        CloseReport();
        return;
    }
    m_pReport->LoadReportData();
    if (CWnd* pActive = CWnd::GetActiveWindow())
        pActive->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CMainFrame::EditReport(const CCubeCell* pCell)
{
    const HL_TYPE level = ReportLevelOf(pCell);
    const CString form = ChooseReportForm(level, this);
    if (form.IsEmpty())
        return;
    CloseReport();
    m_pReport = new CReport(this, level, pCell, form, 0);
    m_pReport->PrepareDesignParams(0);
    m_pReport->EditForm();
}

void CMainFrame::CreateReport(const CCubeCell* pCell)
{
    CWaitCursor wait;
    CloseReport();
    CCreateReportDlg dialog(ReportLevelOf(pCell), this);
    if (dialog.DoModal() != IDOK)
        return;
    m_pReport = new CReport(this, dialog.m_level, pCell, dialog.m_strReportName, 1);
    m_pReport->PrepareDesignParams(1);
    m_pReport->EditForm();
}

void CMainFrame::CloseReport()
{
    delete m_pReport;
    m_pReport = nullptr;
}

LRESULT CMainFrame::OnCloseReporting(WPARAM, LPARAM)
{
    CloseReport();
    return 0;
}
