/*
 * Lists the store assignments of the planograms chosen in the wizard and lets the user decide
 * which of them take part. Activation copies the wizard's planograms into the page; the Retrieve
 * button then runs one query for them and fills the assignments grid, where each row carries its
 * own stAssignment record. The include flag in those records is the shared state: the Include and
 * Exclude buttons write it, EnableControls derives the button states from it, and OnWizardNext
 * copies the flagged records into m_assignments.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "lifecycle/MaintenanceGrids.h"
#include "lifecycle/POGMaintenanceWizard.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"
#include "shell/OdbcValues.h"

#include "LorvantiDb.h"

#include "afxres.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CPOGMaintenanceSelectLocations, CPropertyPage)

BEGIN_MESSAGE_MAP(CPOGMaintenanceSelectLocations, CPropertyPage)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CPOGMaintenanceSelectLocations::IDC_RETRIEVE, OnRetrieveAssignments)
    ON_BN_CLICKED(CPOGMaintenanceSelectLocations::IDC_INCLUDE, OnInclude)
    ON_BN_CLICKED(CPOGMaintenanceSelectLocations::IDC_EXCLUDE, OnExclude)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelection)
END_MESSAGE_MAP()

namespace {

// The assignment's actual set date as the grid shows it.
CString ActualSetDateText(CRecordset& rows, short column)
{
    // Only the day is kept: the time is passed as zero and left out of the format, so 14:30 on 5
    // March 2024 shows as that date in the locale's form. A null or a value of another type
    // becomes a text in the cell, so such a row still gets listed.
    CDBVariant value;
    rows.GetFieldValue(column, value);
    if (value.m_dwType == DBVT_NULL)
        return "<NULL>";
    if (value.m_dwType != DBVT_DATE || !value.m_pdate)
        return "date type error";
    const TIMESTAMP_STRUCT& date = *value.m_pdate;
    return COleDateTime(date.year, date.month, date.day, 0, 0, 0).Format(VAR_DATEVALUEONLY);
}

}  // namespace

CPOGMaintenanceSelectLocations::CPOGMaintenanceSelectLocations() : CPOGMaintenanceSelectLocations(nullptr) {}

// pDb may be null, as it is for a page made through the default constructor. RetrieveAssignments
// asks the application object for its connection and does not depend on this member.
CPOGMaintenanceSelectLocations::CPOGMaintenanceSelectLocations(CLorvantiDb* pDb) : CPropertyPage(IDD), m_pDb(pDb) {}

CPOGMaintenanceSelectLocations::~CPOGMaintenanceSelectLocations() = default;

// Until OnInitDialog has stored the parent, the current parent is asked instead. The cast yields
// null when the page sits in some other kind of sheet, so callers test the result.
CPOGMaintenanceWizard* CPOGMaintenanceSelectLocations::Wizard() const
{
    return dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent());
}

void CPOGMaintenanceSelectLocations::EnableNextButton(BOOL bEnable)
{
    if (CPOGMaintenanceWizard* pWizard = Wizard())
        pWizard->EnableNextButton(bEnable);
}

void CPOGMaintenanceSelectLocations::EnableBackButton(BOOL bEnable)
{
    if (CPOGMaintenanceWizard* pWizard = Wizard())
        pWizard->EnableBackButton(bEnable);
}

BOOL CPOGMaintenanceSelectLocations::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pWizard = GetParent();
    // FromHandlePermanent finds only windows already attached to a C++ object, so the base
    // OnInitDialog must run first. The cast gives null for a control that is no CTessGridWnd.
    const auto grid = [this](int id) { return dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, id))); };
    m_pPlanogramsGrid = grid(IDC_PLANOGRAMS);
    m_pAssignmentsGrid = grid(IDC_ASSIGNMENTS);
    // There is one width more than there are captions: the texts start at column 1, and the
    // leading 18 belongs to column 0.
    if (m_pPlanogramsGrid)
        maintenancegrid::SetUp(*m_pPlanogramsGrid, {ResourceText(4042), ResourceText(4043), ResourceText(4044)},
                               {18, 100, 80, 100}, false);
    if (m_pAssignmentsGrid)
        maintenancegrid::SetUp(*m_pAssignmentsGrid,
                               {ResourceText(4045), ResourceText(4046), ResourceText(4042), ResourceText(4043),
                                ResourceText(4047)},
                               {18, 100, 100, 110, 80, 98}, true);
    return TRUE;
}

// The rows hold raw record pointers, so both grids are emptied while their windows still exist,
// before the base class handles the destruction.
void CPOGMaintenanceSelectLocations::OnDestroy()
{
    EmptyPlanogramsGrid();
    EmptyAssignmentsGrid();
    CPropertyPage::OnDestroy();
}

void CPOGMaintenanceSelectLocations::EmptyPlanogramsGrid() { maintenancegrid::Empty<stPlanogram>(m_pPlanogramsGrid); }

void CPOGMaintenanceSelectLocations::EmptyAssignmentsGrid() { maintenancegrid::Empty<stAssignment>(m_pAssignmentsGrid); }

void CPOGMaintenanceSelectLocations::LoadPlanogramsGrid() { maintenancegrid::LoadPlanograms(m_pPlanogramsGrid, m_planograms); }

// The grids are rebuilt only when the wizard's planograms differ from the copy held here. Going
// back and forth without a change therefore keeps the retrieved assignments and their include
// flags; after a change the assignments belong to the old choice and are dropped.
BOOL CPOGMaintenanceSelectLocations::OnSetActive()
{
    CPOGMaintenanceWizard* pWizard = Wizard();
    const std::vector<stPlanogram> planograms = pWizard ? pWizard->GetPlanograms() : std::vector<stPlanogram>();
    if (maintenancegrid::PlanogramsChanged(m_planograms, planograms)) {
        EmptyPlanogramsGrid();
        EmptyAssignmentsGrid();
        m_planograms = planograms;
        LoadPlanogramsGrid();
    }
    EnableControls();
    return CPropertyPage::OnSetActive();
}

void CPOGMaintenanceSelectLocations::OnRetrieveAssignments() { RetrieveAssignments(); }

// Runs the query for m_planograms and refills the grid. It returns FALSE when the wizard,
// connection or grid is missing, or when the database reports an error.
BOOL CPOGMaintenanceSelectLocations::RetrieveAssignments()
{
    CWaitCursor wait;
    EmptyAssignmentsGrid();
    UpdateData(TRUE);
    CPOGMaintenanceWizard* pWizard = Wizard();
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pWizard || !pDb || !m_pAssignmentsGrid)
        return FALSE;
    std::vector<long> ids;
    for (const stPlanogram& planogram : m_planograms)
        ids.push_back(planogram.lPogId);
    const COleDateTime effective = pWizard->GetEffectiveDate();
    CString date;
    // Builds an ODBC date escape, which the driver translates for its database. The zero padding
    // matters: 5 March 2024 must become {d'2024-03-05'}.
    date.Format("{d'%04ld-%02ld-%02ld'}", static_cast<long>(effective.GetYear()), static_cast<long>(effective.GetMonth()),
                static_cast<long>(effective.GetDay()));
    // The columns are read by position below, so their order here must match the indexes 0 to 6. A
    // location stays if it has no close date or closes after the effective date; with 5 March as
    // effective date, one closing on 5 March is dropped and one closing on 6 March is kept.
    const CString sql =
        "SELECT pm.pog_master_id, pm.pog_model_id, l4l.lv4loc_userid, l4m.name, pm.pog_userid, pm.lv7_version_id, "
        "pm.pog_actual_start\n  FROM tsydata.lv4loc l4l, tsydata.lv4mast l4m, tsydata.pogmaster pm\n WHERE "
        "l4l.lv4mast_id = l4m.lv4mast_id AND l4l.lv4loc_id = pm.pog_lv4loc_id\n   AND (l4l.close_date IS NULL OR "
        "l4l.close_date > " + date + ")\n   AND pm.pog_model_id IN " + maintenance::KeyList(ids) +
        "\n ORDER BY l4l.lv4loc_userid, pm.pog_userid, pm.lv7_version_id, pm.pog_master_id\n";
    ROWCOL rows = 0;
    try {
        // Saved before Open, so a statement that fails is recorded too.
        pWizard->SaveSQL(sql);
        CRecordset recordset(pDb);
        recordset.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !recordset.IsEOF(); recordset.MoveNext()) {
            // The unique_ptr frees the record if reading a column throws; release() later hands it
            // to the grid row.
            auto pAssignment = std::make_unique<stAssignment>();
            pAssignment->lPogMasterId = ColumnLong(recordset, 0);
            pAssignment->lPogId = ColumnLong(recordset, 1);
            pAssignment->bIncluded = 1;
            recordset.GetFieldValue(static_cast<short>(2), pAssignment->strStoreId);
            recordset.GetFieldValue(static_cast<short>(3), pAssignment->strStoreName);
            recordset.GetFieldValue(static_cast<short>(4), pAssignment->strPogId);
            recordset.GetFieldValue(static_cast<short>(5), pAssignment->strVersion);
            pAssignment->strActualSetDate = ActualSetDateText(recordset, 6);
            // The texts are collected in a statement of their own because release() in the next
            // call leaves pAssignment null.
            const std::vector<CString> texts = {pAssignment->strStoreId, pAssignment->strStoreName, pAssignment->strPogId,
                                                pAssignment->strVersion, pAssignment->strActualSetDate};
            rows = maintenancegrid::AppendRow(*m_pAssignmentsGrid, texts, pAssignment.release());
        }
        recordset.Close();
    } catch (CDBException* e) {
        // MFC database exceptions live on the heap and are freed with Delete(). Rows added before
        // the error are removed, so a partial list cannot be taken for the full one.
        e->ReportError();
        e->Delete();
        EmptyAssignmentsGrid();
        EnableControls();
        return FALSE;
    }
    // rows holds the result of the last AppendRow and stays 0 when the query returned nothing, in
    // which case there is no row 1 to select.
    if (rows) {
        maintenancegrid::SelectRow(*m_pAssignmentsGrid, 1);
        if (CWnd* pRetrieve = GetDlgItem(IDC_RETRIEVE))
            pRetrieve->SetFocus();
    }
    EnableControls();
    return TRUE;
}

void CPOGMaintenanceSelectLocations::EnableControls()
{
    // This switches both buttons on, so it has to come before EnableNextButton below, which may
    // switch Next off again.
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    CPOGMaintenanceWizard* pWizard = Wizard();
    const bool newVersion = pWizard && pWizard->GetNewVersion();
    const auto enable = [this](int id, bool bOn) {
        if (CWnd* pControl = GetDlgItem(id))
            pControl->EnableWindow(bOn);
    };
    bool include = false;
    bool exclude = false;
    if (CWnd* pNote = GetDlgItem(IDC_NOTE))
        pNote->ShowWindow(newVersion ? SW_HIDE : SW_SHOW);
    // Assignments can be picked one by one only when the wizard is set to make a new version;
    // otherwise both buttons stay off and the note is shown.
    if (newVersion && m_pAssignmentsGrid) {
        const std::vector<ROWCOL> selected = maintenancegrid::SelectedRows(*m_pAssignmentsGrid);
        // For a single row only the button that would change it is enabled. Several rows may have
        // mixed flags, so both are offered.
        if (selected.size() == 1) {
            const stAssignment* pAssignment = maintenancegrid::RecordOf<stAssignment>(*m_pAssignmentsGrid, selected.front());
            const bool included = pAssignment && pAssignment->bIncluded;
            include = !included;
            exclude = included;
        } else if (selected.size() > 1) {
            include = exclude = true;
        }
    }
    enable(IDC_INCLUDE, include);
    enable(IDC_EXCLUDE, exclude);
    bool anyIncluded = false;
    if (m_pAssignmentsGrid) {
        m_pAssignmentsGrid->EnableWindow(m_pAssignmentsGrid->GetRowCount() > 0);
        // Next needs at least one included record, whether or not the rows can be picked.
        anyIncluded = !maintenancegrid::Records<stAssignment>(m_pAssignmentsGrid, &stAssignment::bIncluded).empty();
    }
    EnableNextButton(anyIncluded);
    EnableBackButton(TRUE);
}

// Writes the flag to the record of each selected row, repaints the row to match, then refreshes
// the buttons, since excluding the last included row must switch Next off.
void CPOGMaintenanceSelectLocations::SetIncludeFlag(int bIncluded)
{
    if (!m_pAssignmentsGrid)
        return;
    for (ROWCOL row : maintenancegrid::SelectedRows(*m_pAssignmentsGrid)) {
        if (stAssignment* pAssignment = maintenancegrid::RecordOf<stAssignment>(*m_pAssignmentsGrid, row))
            pAssignment->bIncluded = bIncluded;
        maintenancegrid::PaintRow(*m_pAssignmentsGrid, row, bIncluded != 0);
    }
    EnableControls();
}

void CPOGMaintenanceSelectLocations::OnInclude() { SetIncludeFlag(1); }

void CPOGMaintenanceSelectLocations::OnExclude() { SetIncludeFlag(0); }

LRESULT CPOGMaintenanceSelectLocations::OnTab(WPARAM wParam, LPARAM)
{
    // With lParam 0, WM_NEXTDLGCTL moves the focus to the next control for wParam 0 and to the
    // previous one otherwise.
    SendMessage(WM_NEXTDLGCTL, wParam != 0 ? 1 : 0, 0);
    return 1;
}

LRESULT CPOGMaintenanceSelectLocations::OnGridSelection(WPARAM, LPARAM)
{
    // A notification posted before the page was left changes nothing.
    if (!maintenancegrid::IsActivePage(*this))
        return 0;
    EnableControls();
    return 0;
}

LRESULT CPOGMaintenanceSelectLocations::OnWizardNext()
{
    // The records are copied by value, so the result outlives the rows, which are freed when the
    // grid is emptied.
    m_assignments = maintenancegrid::Records<stAssignment>(m_pAssignmentsGrid, &stAssignment::bIncluded);
    return CPropertyPage::OnWizardNext();
}
