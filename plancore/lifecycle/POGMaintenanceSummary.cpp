/*
 * Shows the chosen planograms and store assignments in two grids, lets the user adjust effective
 * dates and choose when to run, then starts the save. OnSetActive pulls the current choices from
 * the wizard and refills a grid where it sees a relevant change, so dates typed into the
 * assignments grid survive a visit to another page that changes nothing. OnWizardFinish goes the
 * other way: it reads the grid back into m_assignments before calling the wizard's Save, which
 * asks this page for the dated assignments and the run choice.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "lifecycle/MaintenanceGrids.h"
#include "lifecycle/POGMaintenanceWizard.h"

#include "PlancoreModule.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "Preference.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPOGMaintenanceSummary, CPropertyPage)

BEGIN_MESSAGE_MAP(CPOGMaintenanceSummary, CPropertyPage)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
END_MESSAGE_MAP()

namespace {

// These count from the row header as column 0, so they must match the order of the titles in
// OnInitDialog and of the values in LoadAssignmentsGrid, where the set date is the fifth value.
const ROWCOL kSetDateColumn = 5;
const ROWCOL kEffectiveDateColumn = 6;

// Rebuilds the date at midnight, so adding whole days to it gives a plain calendar day.
COleDateTime Today()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

// Ignores the time of day: 08:00 and 17:30 on one day are the same day here.
bool SameDay(const COleDateTime& a, const COleDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

}  // namespace

// IMPLEMENT_DYNCREATE needs a constructor without arguments; a page made this way has a null
// database.
CPOGMaintenanceSummary::CPOGMaintenanceSummary() : CPOGMaintenanceSummary(nullptr) {}

CPOGMaintenanceSummary::CPOGMaintenanceSummary(CLorvantiDb* pDb) : CPropertyPage(IDD), m_pDb(pDb)
{
    // A default COleDateTime counts as valid. The null status marks that no date has been shown
    // yet, which makes the first OnSetActive fill the assignments grid.
    m_effectiveDateShown.SetStatus(COleDateTime::null);
}

CPOGMaintenanceSummary::~CPOGMaintenanceSummary() = default;

// Falls back to the parent window until OnInitDialog has stored it. The result is null when the
// parent is not this wizard, so callers test it.
CPOGMaintenanceWizard* CPOGMaintenanceSummary::Wizard() const
{
    return dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent());
}

void CPOGMaintenanceSummary::EnableNextButton(BOOL bEnable)
{
    if (CPOGMaintenanceWizard* pWizard = Wizard())
        pWizard->EnableNextButton(bEnable);
}

void CPOGMaintenanceSummary::EnableBackButton(BOOL bEnable)
{
    if (CPOGMaintenanceWizard* pWizard = Wizard())
        pWizard->EnableBackButton(bEnable);
}

void CPOGMaintenanceSummary::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RUN_NOW, m_nRunOption);
}

BOOL CPOGMaintenanceSummary::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pWizard = GetParent();
    // FromHandlePermanent finds just the grid objects already attached to their windows; a
    // temporary CWnd would fail the cast. A grid that is not found stays null, and the later code
    // tests for that.
    const auto grid = [this](int id) { return dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))); };
    m_pPlanogramsGrid = grid(IDC_PLANOGRAMS);
    m_pAssignmentsGrid = grid(IDC_ASSIGNMENTS);
    if (m_pPlanogramsGrid)
        maintenancegrid::SetUp(*m_pPlanogramsGrid, {ResourceText(4042), ResourceText(4043), ResourceText(4044)},
                               {18, 160, 80, 100}, false);
    if (m_pAssignmentsGrid) {
        // There is one width more than there are titles, because the first, 18, belongs to the row
        // header. The last two, both 98, are the date columns that OnSetActive resizes.
        maintenancegrid::SetUp(*m_pAssignmentsGrid,
                               {ResourceText(4045), ResourceText(4046), ResourceText(4042), ResourceText(4043),
                                ResourceText(4047), ResourceText(4048)},
                               {18, 110, 130, 110, 80, 98, 98}, true);
        m_pAssignmentsGrid->GetParam()->SetActivateCellFlags(8);
        // The grid rejects style changes on read-only cells while its lock is on. The lock is
        // lifted for the change and then put back to its former state, here and at the other style
        // changes below.
        const BOOL lock = m_pAssignmentsGrid->LockReadOnly(FALSE);
        m_pAssignmentsGrid->SetStyleRange(CGXRange().SetCols(kEffectiveDateColumn), CGXStyle().SetReadOnly(FALSE));
        m_pAssignmentsGrid->LockReadOnly(lock);
    }
    // The run-now button announces the limit of the setting.
    CString text;
    GetDlgItemText(IDC_RUN_NOW, text);
    // Works on the fresh label from the dialog resource and must run once per dialog: with a
    // setting of 100, a second pass would find "10" again and produce 1000.
    text.Replace("10", CPreference::GetSetting("PM_MAX_POGS_FOR_RUN_NOW", "0"));
    SetDlgItemText(IDC_RUN_NOW, text);
    return TRUE;
}

void CPOGMaintenanceSummary::OnDestroy()
{
    // The grids are emptied before the base call, while their child windows still exist, since
    // WM_DESTROY reaches the parent before its children are destroyed.
    EmptyPlanogramsGrid();
    EmptyAssignmentsGrid();
    CPropertyPage::OnDestroy();
}

void CPOGMaintenanceSummary::EmptyPlanogramsGrid() { maintenancegrid::Empty<stPlanogram>(m_pPlanogramsGrid); }

void CPOGMaintenanceSummary::EmptyAssignmentsGrid() { maintenancegrid::Empty<stAssignment>(m_pAssignmentsGrid); }

void CPOGMaintenanceSummary::LoadPlanogramsGrid() { maintenancegrid::LoadPlanograms(m_pPlanogramsGrid, m_planograms); }

void CPOGMaintenanceSummary::LoadAssignmentsGrid()
{
    CPOGMaintenanceWizard* pWizard = Wizard();
    if (!pWizard || !m_pAssignmentsGrid)
        return;
    // Every row starts with the wizard's date, so a reload replaces whatever was typed in this
    // column.
    const CString effective = pWizard->GetEffectiveDate().Format(VAR_DATEVALUEONLY);
    // Today becomes the lowest date the cell is given only when backdating is prohibited by a
    // nonzero setting.
    const CString minimum =
        CPreference::GetSetting("PROHIBIT_BACKDATE_POGASSIGN", 0) != 0 ? Today().Format(VAR_DATEVALUEONLY) : CString();
    for (const stAssignment& assignment : m_assignments) {
        // The row gets its own heap copy of the assignment, which OnWizardFinish finds again by
        // row number.
        const ROWCOL row = maintenancegrid::AppendRow(
            *m_pAssignmentsGrid,
            {assignment.strStoreId, assignment.strStoreName, assignment.strPogId, assignment.strVersion,
             assignment.strActualSetDate},
            new stAssignment(assignment));
        const BOOL lock = m_pAssignmentsGrid->LockReadOnly(FALSE);
        m_pAssignmentsGrid->SetStyleRange(CGXRange(row, kEffectiveDateColumn),
                                          CGXStyle()
                                              .SetControl(GX_IDS_CTRL_DATETIME)
                                              .SetUserAttribute(GX_IDS_UA_DATEMIN, minimum)
                                              .SetUserAttribute(GX_IDS_UA_DATEVALIDMODE, "2")
                                              .SetValue(effective));
        m_pAssignmentsGrid->LockReadOnly(lock);
    }
}

BOOL CPOGMaintenanceSummary::OnSetActive()
{
    EnableNextButton(TRUE);
    EnableBackButton(TRUE);
    CPOGMaintenanceWizard* pWizard = Wizard();
    if (!pWizard)
        return CPropertyPage::OnSetActive();
    bool reload = false;
    const BOOL newVersion = pWizard->GetNewVersion();
    // Both flags are reduced to true or false first, because any nonzero BOOL means TRUE and two
    // such values may differ as numbers.
    if ((newVersion != 0) != (m_bNewVersionShown != 0) && m_pAssignmentsGrid) {
        m_bNewVersionShown = newVersion;
        reload = true;
        const BOOL lock = m_pAssignmentsGrid->LockReadOnly(FALSE);
        m_pAssignmentsGrid->SetStyleRange(CGXRange().SetCols(kEffectiveDateColumn), CGXStyle().SetReadOnly(!newVersion));
        m_pAssignmentsGrid->LockReadOnly(lock);
        // Without a new version the effective date cannot be chosen, so its column shrinks to
        // nothing and the set date column widens to 218.
        m_pAssignmentsGrid->SetColWidth(kSetDateColumn, kSetDateColumn, newVersion ? 98 : 218);
        m_pAssignmentsGrid->SetColWidth(kEffectiveDateColumn, kEffectiveDateColumn, newVersion ? 98 : 0);
    }
    const std::vector<stPlanogram> planograms = pWizard->GetPlanograms();
    if (maintenancegrid::PlanogramsChanged(m_planograms, planograms)) {
        // Emptied first because loading fills the grid anew from m_planograms.
        EmptyPlanogramsGrid();
        m_planograms = planograms;
        LoadPlanogramsGrid();
    }
    const std::vector<stAssignment> assignments = pWizard->GetAssignments();
    // Equal counts are not enough: with old keys 1 and 2 and new keys 1 and 3 the sizes match, but
    // 2 is gone, so the grid is reloaded.
    reload = reload || assignments.size() != m_assignments.size() ||
             std::any_of(m_assignments.begin(), m_assignments.end(), [&assignments](const stAssignment& old) {
                 return std::none_of(assignments.begin(), assignments.end(), [&old](const stAssignment& a) {
                     return a.lPogMasterId == old.lPogMasterId;
                 });
             });
    const COleDateTime effective = pWizard->GetEffectiveDate();
    if (m_effectiveDateShown.GetStatus() != COleDateTime::valid || !SameDay(effective, m_effectiveDateShown)) {
        m_effectiveDateShown = effective;
        reload = true;
    }
    if (reload) {
        EmptyAssignmentsGrid();
        m_assignments = assignments;
        LoadAssignmentsGrid();
    }
    pWizard->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    const int limit = CPreference::GetSetting("PM_MAX_POGS_FOR_RUN_NOW", 0);
    CWnd* pRunNow = GetDlgItem(IDC_RUN_NOW);
    // The limit itself is still allowed: with 10, ten planograms may run now and eleven may not.
    // An absent setting gives 0, so a single planogram already rules it out.
    if (static_cast<int>(m_planograms.size()) > limit) {
        // DDX_Radio counts from IDC_RUN_NOW as 0, so 1 selects the next button of the group.
        // UpdateData(FALSE) below puts it on the screen.
        m_nRunOption = 1;
        if (pRunNow)
            pRunNow->EnableWindow(FALSE);
    } else if (pRunNow) {
        pRunNow->EnableWindow(TRUE);
    }
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

LRESULT CPOGMaintenanceSummary::OnTab(WPARAM wParam, LPARAM)
{
    // With a zero lParam, WM_NEXTDLGCTL moves to the previous control for a nonzero wParam and to
    // the next one for zero, so Tab can leave the grid.
    SendMessage(WM_NEXTDLGCTL, wParam != 0 ? 1 : 0, 0);
    return 1;
}

BOOL CPOGMaintenanceSummary::OnWizardFinish()
{
    CWaitCursor wait;
    // A date still being edited is not yet in the grid; without this the loop below would read the
    // old value.
    if (m_pAssignmentsGrid)
        m_pAssignmentsGrid->TransferCurrentCell();
    // Must precede Save, which asks this page whether to run now.
    UpdateData(TRUE);
    CPOGMaintenanceWizard* pWizard = Wizard();
    // Returning FALSE keeps the wizard open, so the user can change the selection and try again.
    if (!pWizard || pWizard->PlanogramInExistingJob(m_planograms))
        return FALSE;
    const int leadDays = CPreference::GetSetting("POG Lead Time - Days", 0);
    // A lead time of 3 days gives today plus 4; without the setting the date is tomorrow.
    const COleDateTime defaultDate = Today() + COleDateTimeSpan(leadDays + 1, 0, 0, 0);
    const BOOL newVersion = pWizard->GetNewVersion();
    m_assignments.clear();
    if (m_pAssignmentsGrid) {
        // Row 0 is the header, so the data starts at 1. Rows without a record are passed over.
        for (ROWCOL row = 1; row <= m_pAssignmentsGrid->GetRowCount(); ++row) {
            const stAssignment* pAssignment = maintenancegrid::RecordOf<stAssignment>(*m_pAssignmentsGrid, row);
            if (!pAssignment)
                continue;
            stAssignment dated = *pAssignment;
            if (newVersion) {
                COleDateTime typed;
                const CString text = m_pAssignmentsGrid->GetValueRowCol(row, kEffectiveDateColumn);
                // An empty or unreadable cell takes the date last shown by the page, so a typing
                // error does not stop the save.
                dated.effectiveDate =
                    !text.IsEmpty() && typed.ParseDateTime(text, VAR_DATEVALUEONLY) ? typed : m_effectiveDateShown;
            } else {
                dated.effectiveDate = defaultDate;
            }
            m_assignments.push_back(dated);
        }
    }
    // m_assignments must be complete by now, because the wizard reads it back while writing. A
    // failed save leaves the wizard open.
    if (!pWizard->Save())
        return FALSE;
    return CPropertyPage::OnWizardFinish();
}
