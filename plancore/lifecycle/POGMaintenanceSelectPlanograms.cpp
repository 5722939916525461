/*
 * Finds the planograms a maintenance job can work on and lets the user include or exclude each
 * one. The Retrieve button turns the dialog's conditions and the outgoing products into two
 * statements with the same conditions: the first counts the matches, so the user can be asked
 * about exceeding the row limit, and the second loads them into the grid. Each row carries an
 * stPlanogram whose include flag drives the buttons, and OnWizardNext collects the flagged records
 * in m_planograms. A changed set of outgoing products empties the grid on activation, because the
 * rows were found for the old set.
 */
#include "lifecycle/POGMaintenancePages.h"

#include "lifecycle/MaintenanceGrids.h"
#include "lifecycle/POGMaintenanceWizard.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"
#include "shell/OdbcValues.h"
#include "shell/StoredNames.h"

#include "FilterExp.h"

#include "SavedFilter.h"

#include "EntityBits.h"
#include "LorvantiDb.h"

#include "Preference.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CPMRecordset, CRecordset)
IMPLEMENT_DYNCREATE(CPOGMaintenanceSelectPlanograms, CPropertyPage)

BEGIN_MESSAGE_MAP(CPOGMaintenanceSelectPlanograms, CPropertyPage)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CPOGMaintenanceSelectPlanograms::IDC_FIELDS, OnFields)
    ON_BN_CLICKED(CPOGMaintenanceSelectPlanograms::IDC_CLEAR_VALUES, OnClearValues)
    ON_BN_CLICKED(CPOGMaintenanceSelectPlanograms::IDC_RETRIEVE, OnRetrievePlanograms)
    ON_BN_CLICKED(CPOGMaintenanceSelectPlanograms::IDC_INCLUDE, OnInclude)
    ON_BN_CLICKED(CPOGMaintenanceSelectPlanograms::IDC_EXCLUDE, OnExclude)
    ON_MESSAGE(WM_DLGGRID_SELCHANGE, OnGridSelection)
    ON_MESSAGE(WM_DLGGRID_TABKEY, OnTab)
END_MESSAGE_MAP()

namespace {

const UINT kNoPlanograms = 4056;
const UINT kExtraRowsQuestion = 23003;
// Limits the fields offered as conditions to these two kinds of entity; m_conditions receives it
// in the constructor.
const DWORD kPlanogramFieldMask = ENTITY_MASTER | ENTITY_LOCATION;

// Returns null when the application object is not a CDbWinApp, which makes RetrievePlanograms give
// up before it runs a query.
CLorvantiDb* ApplicationDb()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// A part of the retrieval: its joins and its conditions, the filter's clause appended.
struct RetrievalPart {
    // The count and the data statement are both assembled from these same two strings, so a
    // condition added here affects both and the total stays in step with the rows.
    CString from;
    CString where;
};

}  // namespace

// ---- CPMRecordset ----

CPMRecordset::CPMRecordset(CDatabase* pDatabase) : CRecordset(pDatabase) {}

CPMRecordset::~CPMRecordset() = default;

// Open calls this before the statement is executed, so a new limit takes effect at the next Open
// and not on rows already being read. A limit of 0 means no limit in ODBC, and negative values are
// raised to 0.
void CPMRecordset::OnSetOptions(HSTMT hstmt)
{
    CRecordset::OnSetOptions(hstmt);
    const SQLRETURN rc = SQLSetStmtAttr(hstmt, SQL_ATTR_MAX_ROWS,
                                        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(0L, m_lMaxRows))), 0);
    // A driver that refuses the limit makes Open fail with an exception, which the caller reports,
    // instead of returning more rows than asked for.
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, m_pDatabase, hstmt);
}

// ---- the page ----

CPOGMaintenanceSelectPlanograms::CPOGMaintenanceSelectPlanograms() : CPOGMaintenanceSelectPlanograms(nullptr) {}

CPOGMaintenanceSelectPlanograms::CPOGMaintenanceSelectPlanograms(CLorvantiDb* pDb)
    : CPropertyPage(IDD), m_conditions(HL_SECTION, kPlanogramFieldMask), m_pDb(pDb)
{
}

CPOGMaintenanceSelectPlanograms::~CPOGMaintenanceSelectPlanograms() = default;

CPOGMaintenanceWizard* CPOGMaintenanceSelectPlanograms::Wizard() const
{
    return dynamic_cast<CPOGMaintenanceWizard*>(m_pWizard ? m_pWizard : GetParent());
}

void CPOGMaintenanceSelectPlanograms::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The radio group is stored as an index: 0 for the first button, match any, and 1 for match
    // all, the value RetrievePlanograms tests for.
    DDX_Radio(pDX, IDC_MATCH_ANY, m_nMatchMode);
    DDX_Check(pDX, IDC_UNASSIGNED, m_bIncludeUnassigned);
}

BOOL CPOGMaintenanceSelectPlanograms::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pWizard = GetParent();
    m_conditions.Attach(*this);
    // Only a window already attached to its C++ object is found, hence after the base
    // OnInitDialog; a control of another class leaves m_pGrid null.
    m_pGrid = dynamic_cast<CTessGridWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_PLANOGRAMS)));
    if (m_pGrid)
        maintenancegrid::SetUp(*m_pGrid, {ResourceText(4042), ResourceText(4043), ResourceText(4044)}, {18, 160, 80, 150},
                               true);
    EnableControls();
    return TRUE;
}

void CPOGMaintenanceSelectPlanograms::OnDestroy()
{
    // The rows carry raw stPlanogram pointers, so they are emptied while the grid window still
    // exists.
    EmptyPlanogramsGrid();
    CPropertyPage::OnDestroy();
}

void CPOGMaintenanceSelectPlanograms::EmptyPlanogramsGrid() { maintenancegrid::Empty<stPlanogram>(m_pGrid); }

void CPOGMaintenanceSelectPlanograms::OnFields() { m_conditions.OnFields(*this); }

void CPOGMaintenanceSelectPlanograms::OnClearValues() { m_conditions.OnClearValues(); }

void CPOGMaintenanceSelectPlanograms::OnRetrievePlanograms() { RetrievePlanograms(); }

// Turns the filter into SQL text. Expressions on the same field are joined with OR inside one pair
// of brackets, and the fields are joined with AND: = 'A' and = 'B' on column X plus > 3 on column
// Y give AND (X = 'A' OR X = 'B') AND (Y > 3). An empty filter gives an empty clause. Otherwise
// the clause starts with AND, so the text it is appended to must already hold a condition.
void CPOGMaintenanceSelectPlanograms::WhereClauseFromFilter(const CFilterExp& filter, CString& clause)
{
    CString result;
    POSITION pos = nullptr;
    for (WORD fieldId = filter.GetFirstFieldId(pos); fieldId != 0; fieldId = filter.GetNextFieldId(pos)) {
        CString table, column;
        // A field with no stored table and column name adds no condition.
        if (!StoredFieldNames(fieldId, table, column))
            continue;
        CString group;
        POSITION at = nullptr;
        CString text;
        for (BOOL more = filter.GetFirstFieldExpression(at, fieldId, text); more;
             more = filter.GetNextFieldExpression(at, fieldId, text))
            group += (group.IsEmpty() ? " (" : " OR ") + table + "." + column + " " + text;
        if (group.IsEmpty())
            continue;
        if (!result.IsEmpty())
            result += " AND ";
        result += group + ")";
    }
    if (result.IsEmpty()) {
        clause.Empty();
        return;
    }
    // The queries give these tables aliases, and a table with an alias can no longer be addressed
    // by its full name. TSYDATA.LV7LOC.POG_NAME becomes lv7.POG_NAME.
    result.Replace("TSYDATA.LV7LOC.", "lv7.");
    result.Replace("TSYDATA.LV7MAST.", "lv7m.");
    clause = " AND " + result + "\n";
}

// Empties the grid, builds both statements, counts, asks about the limit if needed, then loads.
// FALSE means that the conditions, grid or connection were unavailable or the database failed.
BOOL CPOGMaintenanceSelectPlanograms::RetrievePlanograms()
{
    CWaitCursor wait;
    EmptyPlanogramsGrid();
    UpdateData(TRUE);
    if (!m_conditions.DlgToSavedFilter() || !m_pGrid)
        return FALSE;
    CPOGMaintenanceWizard* pWizard = Wizard();
    // Without a wizard the page behaves as for a replace job. An add job has no outgoing products
    // to look for, so it leaves out the product join and its conditions.
    const int type = pWizard ? pWizard->GetType() : maintenance::kReplaceJob;
    const bool withProducts = type != maintenance::kAddJob;
    std::vector<long> merchKeys;
    for (const stProduct& product : m_outgoing)
        merchKeys.push_back(product.lMerchId);
    const CString products = maintenance::KeyList(merchKeys);
    CString n;
    n.Format("%d", static_cast<int>(merchKeys.size()));

    CString productConditions;
    if (withProducts) {
        // This alone is the match-any rule: one placed position holding one of the products is
        // enough. A planogram with several such positions is joined several times, which the
        // DISTINCT in both statements undoes.
        productConditions = "lv10.lv10merch_id IN " + products + " AND lv10.placed = 1";
        // Match all also counts how many different listed products the planogram has placed. With
        // products 11, 12 and 13, a planogram holding 11 twice and 12 once counts 2 and is
        // dropped; one holding all three counts 3 and stays.
        if (m_nMatchMode == 1)
            productConditions = "lv7.record_type ='M' AND " + productConditions +
                                " AND (SELECT count(DISTINCT t2.lv10merch_id) FROM tsydata.lv10loc t2\n"
                                "       WHERE t2.lv7loc_id = lv7.lv7loc_id AND t2.lv10merch_id IN " + products +
                                " AND t2.placed = 1) = " + n;
    }
    CString filterClause;
    WhereClauseFromFilter(m_conditions.GetSavedFilter()->GetFilter(), filterClause);
    // The lv10 join is present exactly when productConditions, which refers to lv10, is used.
    const CString planogramTables = "  FROM tsydata.lv7loc lv7\n  JOIN tsydata.lv7mast lv7m ON lv7.lv7mast_id = lv7m.lv7mast_id\n" +
                                    CString(withProducts ? "  JOIN tsydata.lv10loc lv10 ON lv7.lv7loc_id = lv10.lv7loc_id\n" : "");
    RetrievalPart assigned;
    // Assigned means at least one pogmaster row without an end date. The other part asks for no
    // pogmaster row whatever, so a planogram whose rows have all ended appears in neither.
    assigned.from = planogramTables + "  JOIN tsydata.pogmaster pm ON lv7.lv7loc_id = pm.pog_model_id AND pm.pog_end_date IS NULL\n";
    // For an add job there is no WHERE, and the filter's leading AND continues the ON condition of
    // the last join. As that is an inner join, the result is the same as with a WHERE.
    assigned.where = (withProducts ? " WHERE " + productConditions + "\n" : CString()) + filterClause;
    RetrievalPart unassigned;
    unassigned.from = planogramTables;
    unassigned.where = " WHERE NOT EXISTS (SELECT * FROM tsydata.pogmaster pmu WHERE pmu.pog_model_id = lv7.lv7loc_id)\n"
                       "   AND lv7.record_type ='M'\n" +
                       (withProducts ? "   AND " + productConditions + "\n" : CString()) + filterClause;

    // Each part counted apart: equal counts must not collapse into one row.
    CString countSql = "SELECT count(DISTINCT lv7.lv7loc_id)\n" + assigned.from + assigned.where;
    if (m_bIncludeUnassigned)
        countSql += " UNION ALL\nSELECT count(DISTINCT lv7.lv7loc_id)\n" + unassigned.from + unassigned.where;
    // The part a row came from is the fifth column: a planogram lies in one part only.
    const CString select = "SELECT DISTINCT lv7.lv7loc_id,\n       lv7.lv7loc_userid,\n       lv7.version_id,\n"
                           "       lv7.pog_name,\n";
    CString dataSql = select + "       0\n" + assigned.from + assigned.where;
    if (m_bIncludeUnassigned)
        dataSql += " UNION\n" + select + "       1\n" + unassigned.from + unassigned.where;
    // The sort covers the whole union and names its columns by position: 2 is the user id, 3 the
    // version.
    dataSql += "ORDER BY 2,3\n";

    CLorvantiDb* pDb = ApplicationDb();
    if (!pDb)
        return FALSE;
    ROWCOL rows = 0;
    try {
        CPMRecordset recordset(pDb);
        if (pWizard)
            pWizard->SaveSQL(countSql);
        recordset.Open(CRecordset::forwardOnly, countSql, CRecordset::readOnly);
        long total = 0;
        // The count comes back as one row for each part, so the rows are added up: 40 assigned and
        // 5 unassigned planograms give 45.
        for (; !recordset.IsEOF(); recordset.MoveNext())
            total += ColumnLong(recordset, 0);
        // The same recordset is opened again with the data statement, so it must be closed first.
        recordset.Close();
        long limit = CPreference::GetSetting("OPTIONS_MAXROWS", 0);
        // A limit of 0 or less never asks. With a limit of 500 and 620 matches, the question gets
        // the numbers 620, 500 and 120; Yes lifts the limit, while No, the default button, loads
        // the first 500 in sort order.
        if (limit > 0 && total > limit) {
            CString question;
            question.Format(ResourceText(kExtraRowsQuestion), static_cast<int>(total), static_cast<int>(limit),
                            static_cast<int>(total - limit));
            if (AfxMessageBox(question, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
                limit = 0;
        }
        // Set after the count, so the limit in question applies to the data statement opened next.
        recordset.SetMaxRows(limit);
        if (pWizard)
            pWizard->SaveSQL(dataSql);
        recordset.Open(CRecordset::forwardOnly, dataSql, CRecordset::readOnly);
        for (; !recordset.IsEOF(); recordset.MoveNext()) {
            auto pPlanogram = std::make_unique<stPlanogram>();
            pPlanogram->lPogId = ColumnLong(recordset, 0);
            recordset.GetFieldValue(static_cast<short>(1), pPlanogram->strPogId);
            recordset.GetFieldValue(static_cast<short>(2), pPlanogram->strVersion);
            recordset.GetFieldValue(static_cast<short>(3), pPlanogram->strName);
            pPlanogram->bIncluded = 1;
            // Column 4 is the literal 0 or 1 that marks which part of the union the row came from.
            pPlanogram->bUnassigned = ColumnLong(recordset, 4) != 0;
            const std::vector<CString> texts = {pPlanogram->strPogId, pPlanogram->strVersion, pPlanogram->strName};
            // From here the row owns the record. Until then the unique_ptr frees it if reading a
            // column throws.
            rows = maintenancegrid::AppendRow(*m_pGrid, texts, pPlanogram.release());
        }
        recordset.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // Drops the rows loaded before the error, so that Next cannot go on with half a result.
        EmptyPlanogramsGrid();
        EnableControls();
        return FALSE;
    }
    if (rows) {
        maintenancegrid::SelectRow(*m_pGrid, 1);
        if (CWnd* pRetrieve = GetDlgItem(IDC_RETRIEVE))
            pRetrieve->SetFocus();
    } else if (withProducts) {
        // An add job that finds nothing gets no message; its empty, disabled grid is the only
        // sign.
        AfxMessageBox(ResourceText(kNoPlanograms), MB_OK);
    }
    EnableControls();
    return TRUE;
}

// Derives the state of the controls from the rows, their include flags and the job type. It has to
// run after each change of these, as nothing here is updated on its own.
void CPOGMaintenanceSelectPlanograms::EnableControls()
{
    const auto enable = [this](int id, bool bOn) {
        if (CWnd* pControl = GetDlgItem(id))
            pControl->EnableWindow(bOn);
    };
    bool include = false;
    bool exclude = false;
    bool anyIncluded = false;
    if (m_pGrid) {
        const std::vector<ROWCOL> selected = maintenancegrid::SelectedRows(*m_pGrid);
        // A single row enables only the button that would change it; several rows may be mixed, so
        // both are enabled.
        if (selected.size() == 1) {
            const stPlanogram* pPlanogram = maintenancegrid::RecordOf<stPlanogram>(*m_pGrid, selected.front());
            const bool included = pPlanogram && pPlanogram->bIncluded;
            include = !included;
            exclude = included;
        } else if (selected.size() > 1) {
            include = exclude = true;
        }
        anyIncluded = !maintenancegrid::Records<stPlanogram>(m_pGrid, &stPlanogram::bIncluded).empty();
        m_pGrid->EnableWindow(m_pGrid->GetRowCount() > 0);
    }
    enable(IDC_INCLUDE, include);
    enable(IDC_EXCLUDE, exclude);
    CPOGMaintenanceWizard* pWizard = Wizard();
    if (pWizard) {
        pWizard->EnableNextButton(anyIncluded);
        pWizard->EnableBackButton(TRUE);
    }
    // The match mode has no effect on an add job, whose query has no product conditions, so its
    // radio buttons are disabled.
    const bool addJob = pWizard && pWizard->GetType() == maintenance::kAddJob;
    enable(IDC_MATCH_ANY, !addJob);
    enable(IDC_MATCH_ALL, !addJob);
}

// Changes the record and the row's painting together, so what the user sees agrees with what
// OnWizardNext collects.
void CPOGMaintenanceSelectPlanograms::SetIncludeFlag(int bIncluded)
{
    if (!m_pGrid)
        return;
    for (ROWCOL row : maintenancegrid::SelectedRows(*m_pGrid)) {
        if (stPlanogram* pPlanogram = maintenancegrid::RecordOf<stPlanogram>(*m_pGrid, row))
            pPlanogram->bIncluded = bIncluded;
        maintenancegrid::PaintRow(*m_pGrid, row, bIncluded != 0);
    }
    EnableControls();
}

void CPOGMaintenanceSelectPlanograms::OnInclude() { SetIncludeFlag(1); }

void CPOGMaintenanceSelectPlanograms::OnExclude() { SetIncludeFlag(0); }

LRESULT CPOGMaintenanceSelectPlanograms::OnGridSelection(WPARAM, LPARAM)
{
    // A notification posted before the page was left changes nothing.
    if (!maintenancegrid::IsActivePage(*this))
        return 0;
    UpdateData(TRUE);
    EnableControls();
    return 0;
}

LRESULT CPOGMaintenanceSelectPlanograms::OnTab(WPARAM wParam, LPARAM)
{
    SendMessage(WM_NEXTDLGCTL, wParam != 0 ? 1 : 0, 0);
    return 1;
}

BOOL CPOGMaintenanceSelectPlanograms::OnSetActive()
{
    CPOGMaintenanceWizard* pWizard = Wizard();
    const std::vector<stProduct> outgoing = pWizard ? pWizard->GetOutgoingProducts() : std::vector<stProduct>();
    // Compares the products by lMerchId without regard to order: 11, 12 against 12, 11 is no
    // change, while 11, 12 against 11, 13 is one, because 12 is gone.
    bool changed = outgoing.size() != m_outgoing.size();
    for (const stProduct& old : m_outgoing)
        changed = changed || std::none_of(outgoing.begin(), outgoing.end(),
                                          [&old](const stProduct& p) { return p.lMerchId == old.lMerchId; });
    if (changed) {
        EmptyPlanogramsGrid();
        m_outgoing = outgoing;
    }
    EnableControls();
    return CPropertyPage::OnSetActive();
}

LRESULT CPOGMaintenanceSelectPlanograms::OnWizardNext()
{
    CWaitCursor wait;
    m_planograms = maintenancegrid::Records<stPlanogram>(m_pGrid, &stPlanogram::bIncluded);
    // Returning -1 keeps the wizard on this page. The check is given the included planograms just
    // collected, so the user can exclude some and try again.
    if (CPOGMaintenanceWizard* pWizard = Wizard(); pWizard && pWizard->PlanogramInExistingJob(m_planograms))
        return -1;
    return CPropertyPage::OnWizardNext();
}
