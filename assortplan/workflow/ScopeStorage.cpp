// The plan scope form's database side: the business view, the checks and hand-over when the
// planner leaves the first step, and the save of the scope tables.
#include "workflow/ClusterSetup.h"

#include "workflow/AssortHints.h"
#include "workflow/PlanHeader.h"

#include "ClusterSplitterFrame.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "EntityBits.h"

#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "IdGen.h"
#include "LorvantiDb.h"
#include "RowWriter.h"

#include "FieldIdConv.h"
#include "Hierarchy.h"
#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// A statement handle freed on every way out.
struct ScopeStatement {
    // The null handle marks a statement never allocated, so the destructor frees nothing when
    // SQLAllocHandle fails.
    HSTMT hstmt = SQL_NULL_HSTMT;
    ~ScopeStatement()
    {
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    }
};

// Runs a query of numbers only (no text reaches it) and hands each row's first column to
// onRow (0 for a null); raises CDBException.
template <class OnRow>
void ScopeQuery(CLorvantiDb* pDb, const CString& sql, OnRow onRow)
{
    // Traced before it runs, so a statement that the driver refuses is in the trace as well.
    CLorvantiDb::SaveSQL(sql);
    ScopeStatement statement;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &statement.hstmt);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDb, SQL_NULL_HSTMT);
    // ODBC declares the statement text as non-const SQLCHAR*, hence the casts; SQL_NTS says that
    // the text ends at its null character.
    rc = SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(static_cast<LPCTSTR>(sql))), SQL_NTS);
    // The handle is passed along because the exception takes the driver's message from it; the
    // handle is freed only while the stack unwinds, after that message has been read.
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDb, statement.hstmt);
    while (SQL_SUCCEEDED(SQLFetch(statement.hstmt))) {
        SQLINTEGER value = 0;
        SQLLEN length = 0;
        // The column is fetched as a 32-bit integer, a fixed-length type for which ODBC ignores
        // the buffer length of 0. A null shows only in the length indicator, and a value that
        // cannot be converted also counts as 0.
        if (!SQL_SUCCEEDED(SQLGetData(statement.hstmt, 1, SQL_C_SLONG, &value, 0, &length)) || length == SQL_NULL_DATA)
            value = 0;
        onRow(static_cast<long>(value));
    }
}

// The level is the hierarchy's own number: callers add 10 to a merchandise level of the form
// (level 2 is product level 12), while location levels are passed as they are.
CString HierarchyName(int type, int level)
{
    CString name;
    CHierarchy(type).GetName(static_cast<HL_TYPE>(level), name);
    return name;
}

// The same application field has a different map field in each table, so the table number always
// goes with it. DeleteScopeRows and CopyViewGroups test the result for 0 before they rely on it.
WORD TableField(int appField, int table) { return CFieldIdConv::AppField2MapField(appField, table); }

// The table's rows of the plan (field 938 the owner), with the further conditions and the
// sort that more adds, those that keep lets through; raises CDBException.
std::vector<std::unique_ptr<CData>> PlanRows(CLorvantiDb* pDb, CDataDef& def, long owner,
                                             const std::function<void(CCellCursor&)>& more,
                                             const std::function<bool(const CCellCursor&)>& keep)
{
    CCellCursor cursor(pDb, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV plan(DV_LONG);
    plan.SetNum(owner);
    // The owner condition is added here rather than by the callers, so whatever more adds, only
    // rows of the one plan or view are read.
    cursor.AddWhere(TableField(938, def.GetTableNo()), &plan, 1, 0, 0, 0);
    if (more)
        more(cursor);
    std::vector<std::unique_ptr<CData>> rows;
    cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
    cursor.SaveSQL();
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        // The filter looks at the cursor's current row before a CData is made for it, so rejected
        // rows cost no allocation. Both callbacks may be null: without keep every row is returned.
        if (keep && !keep(cursor))
            continue;
        rows.emplace_back(def.NewData());
        cursor.FillData(rows.back().get());
    }
    cursor.Close();
    return rows;
}

}  // namespace

// The rows one save writes to a table: its definition once, and keys taken in one block.
struct CClusterSetup::ScopeWriter {
    // Callers declare the writer ahead of the rows they make from def, so the definition is
    // destroyed after those rows.
    ScopeWriter(CLorvantiDb* pDb, int table) : db(pDb), tableNo(table), def(pDb, table) {}
    CLorvantiDb* db;
    int tableNo;
    CDataDef def;
};

// True as soon as one row of the master table carries the plan's id; OnSelchangeBusinessView uses
// it to decide whether a change of view needs the planner's consent.
BOOL CClusterSetup::HasMasterAssortment() const
{
    const int table = planheader::TableNo(m_Db, "TSYDATA.LV10SPX_MAST");
    CCellCursor cursor(m_Db, HL_SECTION);
    CDV plan(DV_LONG);
    plan.SetNum(m_Doc->m_AssortmentId);
    return cursor.DBLookup(TableField(938, table), &plan);
}

void CClusterSetup::OnSelchangeBusinessView()
{
    if (!m_Doc)
        return;
    CWaitCursor wait;
    m_Doc->SetDocModifiedFlag(TRUE);
    m_bLocationsChanged = 1;
    const int index = m_BusinessViews.GetCurSel();
    // GetCurSel gives -1 when nothing is selected; the scope list is then usable again and the
    // pending view stays as it was.
    if (index < 0) {
        m_ScopeList.EnableWindow(TRUE);
        return;
    }
    const long view = static_cast<long>(m_BusinessViews.GetItemData(index));
    // An entry whose data is below 1 stands for no view. The pending value becomes 0, not -1, so
    // SaveScope still sees a change, while SaveBusinessView copies nothing from a view.
    if (view < 1) {
        m_Doc->m_ClusterId = view;
        m_PendingView = 0;
        m_ScopeList.EnableWindow(TRUE);
        m_BusinessViews.ShowDropDown(FALSE);
        return;
    }
    if (HasMasterAssortment()) {
        const CString question = CString("A change has been made to the cluster business view ") +
                                 "which will cause the stores to be resorted and thus delete the current "
                                 "sub-assortments.  " +
                                 "Do you want to continue with this change?";
        // The question comes before the view is assigned: a refusal leaves m_ClusterId,
        // m_PendingView and m_bDropMaster untouched, and no location list has been reloaded yet.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            RestoreBusinessView();
            return;
        }
        m_ScopeList.EnableWindow(FALSE);
        // Deleted with the scope's save, in its transaction, not before.
        m_bDropMaster = TRUE;
        m_Doc->UpdateAllViews(nullptr, 1022, nullptr);
    }
    // Two records of the choice: the document's id is in force at once, while m_PendingView tells
    // SaveBusinessView that the view's fields and groups have still to be copied to the plan.
    m_Doc->m_ClusterId = view;
    m_PendingView = view;
    LoadViewLocations(view);
    for (UINT id : {6202u, 6203u, static_cast<UINT>(IDC_LOCATION_4)})
        CheckDlgButton(id, BST_UNCHECKED);
    CheckDlgButton(IDC_LOCATION_1, BST_CHECKED);
    // CheckDlgButton only sets the button's state and sends no click notification, so the handler
    // is called directly to make the form show the first location level.
    OnLocationLevel(IDC_LOCATION_1);
    m_Doc->UpdateAllViews(this, 1021, nullptr);
    m_BusinessViews.ShowDropDown(FALSE);
}

// Replaces the four location selections of the form with those stored for the view. Only memory
// changes here; the plan's own location rows are rewritten later by SaveLocations. A database
// failure is shown and gives FALSE, with the lists already emptied.
BOOL CClusterSetup::LoadViewLocations(long viewId)
{
    for (int list = kFirstLocationList; list <= kLists; ++list) {
        ReleaseReference(m_Selections[list - 1]);
        EmptySelection(m_Selections[list - 1]);
    }
    const int table = planheader::TableNo(m_Db, "TSYDATA.SPX_LOCATION");
    CDataDef def(m_Db, table);
    CCellCursor cursor(m_Db, HL_SECTION);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV view(DV_LONG);
    view.SetNum(viewId);
    cursor.AddWhere(TableField(938, table), &view, 1, 0, 0, 0);
    // Sorting by level and then by id puts repeats next to each other, which the comparison with
    // the previous row depends on.
    cursor.SetSort(TableField(925, table), 1);
    cursor.SetSort(TableField(1, table), 1);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        // Repeats within a level are dropped; the same id at another level is another location.
        long previous = 0;
        long previousLevel = 0;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const long id = planheader::NumberOf(cursor.GetValue(TableField(1, table)));
            const long level = planheader::NumberOf(cursor.GetValue(TableField(925, table)));
            // For rows (level 2, id 5), (level 2, id 5) and (level 3, id 5) the second is dropped
            // and the third kept. Ids of 0 and levels outside 1 to 4 are passed over, since there
            // is no list for them.
            if (id != 0 && (id != previous || level != previousLevel) && level >= 1 && level <= 4)
                m_Selections[kFirstLocationList + level - 2].AddTail(new long(id));
            previous = id;
            previousLevel = level;
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        return FALSE;
    }
    return TRUE;
}

// Gives the document the scope as the form now holds it: categories as new id and text pairs,
// periods and locations as pointers. FALSE means that a chosen location has no store; a failure
// while reading categories is only shown, and the hand-over goes on with those found so far.
BOOL CClusterSetup::HandOverScope()
{
    // The merchandise level counts from 1 and picks both the list and the hierarchy level: with 2,
    // the selection is m_Selections[1] and the product level is 12.
    const int n = static_cast<int>(m_Doc->m_MerchLevel);
    const int level = n + 10;
    const CPtrList& selection = m_Selections[n - 1];
    std::unique_ptr<CCellCursor> temporary;
    CCellCursor* pCursor = m_Cursors[n - 1];
    const WORD idField = level == 11 ? CFieldIdConv::AppField2MapField(200, static_cast<HL_TYPE>(level), 256)
                                     : CFieldIdConv::AppField2MapField(202, static_cast<HL_TYPE>(level), 128);
    const WORD codeField = CFieldIdConv::AppField2MapField(892, static_cast<HL_TYPE>(level), 256);
    const WORD nameField = CFieldIdConv::AppField2MapField(201, static_cast<HL_TYPE>(level), 256);
    auto* pCategories = new CPtrList;
    try {
        // The form's own cursor for the level is used when there is one. Otherwise a temporary
        // cursor, sorted by code, is opened for this call, and only that one is closed below.
        if (!pCursor) {
            temporary = std::make_unique<CCellCursor>(m_Db, static_cast<HL_TYPE>(21));
            CDataDef members(m_Db, static_cast<HL_TYPE>(level), 256);
            CDataDef tree(m_Db, static_cast<HL_TYPE>(level), 128);
            temporary->SetSQLFields(&members, 0, 0, 0);
            temporary->SetSQLFields(&tree, 0, 0, 0);
            temporary->SetSort(codeField, 1);
            if (temporary->Open(CLorvantiDb::m_CursorType, nullptr, 0))
                temporary->SaveSQL();
            pCursor = temporary.get();
        }
        if (pCursor->IsOpen()) {
            // A cursor shared with the form can stand on any row after earlier use, so the search
            // starts again from the first.
            if (!pCursor->IsBOF())
                pCursor->MoveFirst();
            // The walk ends early once as many categories are found as were selected. The list
            // therefore follows the cursor's order, not the order of selection, and an id the
            // cursor does not hold is left out.
            for (; !pCursor->IsEOF() && pCategories->GetCount() < selection.GetCount(); pCursor->MoveNext()) {
                const long id = planheader::NumberOf(pCursor->GetValue(idField));
                for (POSITION pos = selection.GetHeadPosition(); pos;)
                    if (*static_cast<const long*>(selection.GetNext(pos)) == id) {
                        pCategories->AddTail(new CIdText(id, planheader::TextOf(pCursor->GetValue(codeField)) + " - " +
                                                                 planheader::TextOf(pCursor->GetValue(nameField))));
                        break;
                    }
            }
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
    if (temporary && temporary->IsOpen())
        temporary->Close();
    m_Doc->ClearCatList();
    // An empty list is not handed over; ValidateStep reads a missing category list as no category
    // selected.
    if (pCategories->IsEmpty())
        delete pCategories;
    else
        m_Doc->m_pCategoryList = pCategories;
    // The document receives the addresses of the form's lists, not copies: it sees later edits of
    // them, and the pointers are good only as long as the form exists.
    m_Doc->m_pPlanPeriods = &m_Selections[kPlanList - 1];
    m_Doc->m_pHistoryPeriods = &m_Selections[kHistoryList - 1];
    // The deepest level with a selection becomes the scope: with locations chosen at levels 1 and
    // 3, the document gets the level 3 list and m_ScopeLevel 3.
    for (int locationLevel = 4; locationLevel >= 1; --locationLevel)
        if (!m_Selections[kFirstLocationList + locationLevel - 2].IsEmpty()) {
            m_Doc->m_pScopeLocations = &m_Selections[kFirstLocationList + locationLevel - 2];
            m_Doc->m_ScopeLevel = locationLevel;
            break;
        }
    const long scopeLevel = m_Doc->m_ScopeLevel;
    // The store check below is for scopes at levels 1 to 3 with something chosen at level 1. Level
    // 4 is the store level itself, so its ids need no search for stores beneath them.
    if (m_Selections[kFirstLocationList - 1].IsEmpty() || scopeLevel < 1 || scopeLevel > 3 || !m_Doc->m_pScopeLocations)
        return TRUE;
    for (POSITION pos = m_Doc->m_pScopeLocations->GetHeadPosition(); pos;) {
        CString sql;
        // The store table carries a column for each location level, so level 2 and location 37
        // give a condition of lv2loc_id = '37'. A single row is enough to prove a store.
        sql.Format("Select lv%ldloc_id from tsydata.lv4loc where lv%ldloc_id = '%ld'", scopeLevel, scopeLevel,
                   *static_cast<const long*>(m_Doc->m_pScopeLocations->GetNext(pos)));
        BOOL bStores = FALSE;
        ScopeQuery(m_Db, sql, [&](long) { bStores = TRUE; });
        if (!bStores) {
            AfxMessageBox("There are no stores available", MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}

// Decides whether the planner may leave the step. The scope is handed over first because the later
// checks read the category list from the document. The first check that fails shows its message
// and ends the run, so at most one refusal appears at a time.
BOOL CClusterSetup::ValidateStep()
{
    if (!m_Doc || !m_Db)
        return FALSE;
    const int n = static_cast<int>(m_Doc->m_MerchLevel);
    CString period = m_PeriodType;
    period.MakeLower();
    // Showing the message and yielding FALSE in one call lets each check be a single return.
    auto refuse = [](const CString& message) {
        AfxMessageBox(message, MB_OK);
        return FALSE;
    };
    const CString noCategory = "You must select at least one " + HierarchyName(CHierarchy::Product, n + 10);
    try {
        if (!HandOverScope())
            return FALSE;
        if (m_Doc->m_AssortmentId <= 0)
            return refuse("You must select an assortment.");
        if (m_Selections[kPlanList - 1].IsEmpty())
            return refuse("You must select at least one plan " + period + ".");
        if (m_Selections[kHistoryList - 1].IsEmpty())
            return refuse("You must select at least one history " + period + ".");
        BOOL bLocations = FALSE;
        // One location at any of the levels is enough; the message names level 1 merely as an
        // example of what to choose.
        for (int list = kFirstLocationList; list <= kLists; ++list)
            bLocations = bLocations || !m_Selections[list - 1].IsEmpty();
        if (!bLocations)
            return refuse("You must select at least one " + HierarchyName(CHierarchy::Location, 1));
        if (!m_Doc->m_pCategoryList)
            return refuse(noCategory);
        if (!CheckPlanLevel())
            return FALSE;
        if (m_Doc->m_pCategoryList->IsEmpty())
            return refuse(noCategory);
        if (!CheckPeriodOrder())
            return FALSE;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        return FALSE;
    }
    CClusterSplitterFrame* pFrame = Frame();
    // Views of the next step that already exist have to go before the new scope is used; if they
    // refuse to be destroyed, the planner stays on this step.
    if (pFrame && pFrame->GetWindowCount() >= 2 && !pFrame->DestroyViews(0, 0))
        return FALSE;
    CString last;
    // Remembers the plan as code and version: code SPRING with version 2 is stored as SPRING-2,
    // under a separate setting for clusters and for assortments.
    last.Format("%s-%ld", static_cast<LPCTSTR>(m_Doc->m_AssortmentCode), m_Doc->m_Version);
    CPreference::WriteSetting(m_Doc->m_bCluster ? "LAST_CLUSTER" : "LAST_ASSORTMENT", last);
    return TRUE;
}

BOOL CClusterSetup::CheckPlanLevel()
{
    const long n = m_Doc->m_MerchLevel;
    CString sql;
    sql.Format("Select max(category_level) from tsydata.spx_cat where assortment_id = '%ld'", m_Doc->m_AssortmentId);
    long saved = 0;
    // With no rows, max still returns one row holding a null, which ScopeQuery passes on as 0; a
    // plan without saved categories is therefore never asked about.
    ScopeQuery(m_Db, sql, [&](long value) { saved = value; });
    if (saved > n) {
        CString question;
        question.Format("The Assortment Plan was already saved at a lower Plan level ('%s') \n Do you wish to proceed by "
                        "deleting the records at the lower Plan level.",
                        static_cast<LPCTSTR>(HierarchyName(CHierarchy::Product, static_cast<int>(saved) + 10)));
        // The records go with the scope's save, not before.
        if (AfxMessageBox(question, MB_YESNO) == IDYES) {
            // With categories saved down to level 4 and a plan level of 2, a yes stores 2 here,
            // and SaveScope then deletes levels 3 and 4. The document is marked modified because
            // nothing else on the form need have changed.
            m_DropLevelsAbove = n;
            m_Doc->SetDocModifiedFlag(TRUE);
        }
    }
    if (m_Doc->m_AssortmentType != 1)
        return TRUE;
    long soft = 0;
    BOOL bSoft = FALSE;
    ScopeQuery(m_Db, "SELECT tess_config.soft_level FROM tsyapp.tess_config tess_config", [&](long value) {
        // Only the first row's value counts. The flag tells a missing configuration row, which
        // sets no limit, from a row whose value is 0.
        if (!bSoft)
            soft = value;
        bSoft = TRUE;
    });
    // The plan level has to be strictly above the configured one, that is, a smaller number: with
    // a soft level of 3, plan level 2 passes and 3 is refused.
    if (!bSoft || n < soft)
        return TRUE;
    CString message;
    message.Format("'%s' Planning Level is Set to '%s.'\nYour Merchandise Plan Level ('%s') must be at a higher level "
                   "than the '%s' Planning Level. \n Please contact your System Administrator",
                   static_cast<LPCTSTR>(m_Doc->m_TypeName),
                   static_cast<LPCTSTR>(HierarchyName(CHierarchy::Product, static_cast<int>(soft) + 10)),
                   static_cast<LPCTSTR>(HierarchyName(CHierarchy::Product, static_cast<int>(n) + 10)),
                   static_cast<LPCTSTR>(m_Doc->m_TypeName));
    AfxMessageBox(message, MB_OK);
    return FALSE;
}

BOOL CClusterSetup::CheckPeriodOrder()
{
    const int table = planheader::TableNo(m_Db, "TSYAPP.PERIOD_LKUP");
    auto latest = [&](const CPtrList& periods) {
        // Pairs compare by year first and by period number within the year, so (2023, 12) comes
        // before (2024, 1). The start value of -1 lies below any real period.
        std::pair<long, long> last{-1, -1};
        for (POSITION pos = periods.GetHeadPosition(); pos;) {
            CDV id(DV_LONG);
            id.SetNum(*static_cast<const long*>(periods.GetNext(pos)));
            CDV year;
            CDV number;
            // Each id is looked up twice, once for the year and once for the number, with a fresh
            // cursor each time so that no condition carries over.
            CCellCursor(m_Db, HL_SECTION).DBLookupValue(TableField(960, table), &id, TableField(968, table), &year);
            CCellCursor(m_Db, HL_SECTION).DBLookupValue(TableField(960, table), &id, TableField(967, table), &number);
            const std::pair<long, long> period{planheader::NumberOf(&year), planheader::NumberOf(&number)};
            if (period > last)
                last = period;
        }
        return last;
    };
    // Only the latest period of each list matters: plan periods may overlap the history, and the
    // same latest period in both passes.
    if (latest(m_Selections[kPlanList - 1]) < latest(m_Selections[kHistoryList - 1])) {
        AfxMessageBox(CString("Plan months are before the History months. You must correct ") +
                          "this before proceeding to the next screen.",
                      MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

// Writes the pending changes and returns 1 when they are stored or there were none, 0 when there
// is no saved plan to attach them to or a step failed. Each step below tests its own flag and does
// nothing when its part is unchanged.
int CClusterSetup::SaveScope()
{
    if (!m_Doc || !m_Db || m_Doc->m_AssortmentId < 1)
        return 0;
    const BOOL bChanges = m_bPlanChanged || m_bHistoryChanged || m_bLocationsChanged || m_bMerchChanged ||
                          m_PendingView >= 0 || m_DropLevelsAbove > 0;
    if (!bChanges)
        return 1;
    CWaitCursor wait;
    // The whole scope or nothing: a failure leaves the tables as they were and the changes
    // still to be saved.
    const BOOL bOwnTransaction = !m_Db->IsInTransaction();
    if (bOwnTransaction && !m_Db->BeginTrans()) {
        AfxMessageBox("The scope could not be saved: no transaction could be started.", MB_OK | MB_ICONSTOP);
        return 0;
    }
    BOOL bSaved = FALSE;
    try {
        // The first step that returns FALSE stops the chain, and no commit follows.
        bSaved = SaveBusinessView() && SavePeriods() && SaveLocations() && SaveCategories();
        if (bSaved && m_DropLevelsAbove > 0) {
            CString sql;
            // SaveCategories only visits levels down to the plan level, so the deeper rows the
            // planner agreed to lose need this statement of their own.
            sql.Format("Delete from tsydata.spx_cat where assortment_id = '%ld' and category_level > '%ld'",
                       m_Doc->m_AssortmentId, m_DropLevelsAbove);
            CLorvantiDb::SaveSQL(sql);
            m_Db->ExecuteSQL(sql);
        }
        if (bSaved && bOwnTransaction)
            bSaved = m_Db->CommitTrans();
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        bSaved = FALSE;
    }
    if (!bSaved) {
        if (bOwnTransaction && m_Db->IsInTransaction())
            m_Db->Rollback();
        return 0;
    }
    // Reached only after success, so after a failure the flags still stand and the next save tries
    // the same changes again.
    m_bPlanChanged = m_bHistoryChanged = m_bLocationsChanged = m_bMerchChanged = 0;
    m_PendingView = -1;
    m_bDropMaster = FALSE;
    m_DropLevelsAbove = 0;
    return 1;
}

BOOL CClusterSetup::SaveBusinessView()
{
    // A pending view of -1 means no change, 0 a change to no view, and a positive number the view
    // to copy from.
    if (m_PendingView < 0)
        return TRUE;
    const CString plan = CSqlLiteral::Number(m_Doc->m_AssortmentId);
    // The order matters: the first statement finds its rows through lv10spx_mast, so with the
    // master rows deleted first its subquery would be empty and the dependent rows would stay
    // behind.
    if (m_bDropMaster) {
        // The master assortment goes with what hangs on its sub-assortments.
        for (const char* sql :
             {"DELETE FROM tsydata.lv10spx_subsku WHERE spx_mast_id IN (SELECT spx_mast_id FROM tsydata.lv10spx_mast"
              " WHERE assortment_id = %s)",
              "DELETE FROM tsydata.lv10spx_groups WHERE assortment_id = %s",
              "DELETE FROM tsydata.lv10spx_mast WHERE assortment_id = %s"}) {
            CString statement;
            statement.Format(sql, static_cast<LPCTSTR>(plan));
            CLorvantiDb::SaveSQL(statement);
            m_Db->ExecuteSQL(statement);
        }
    }
    if (m_PendingView == 0)
        return TRUE;
    return CopyViewHeaderFields() && CopyViewGroups();
}

// Carries a limited set of header fields from the view's record to the plan's record. If either
// record is not found there is nothing to copy, which counts as success.
BOOL CClusterSetup::CopyViewHeaderFields()
{
    CCubeCell* pPlan = m_Doc->FindAssortmentRecord();
    CCubeCell* pView = m_Doc->FindClusterRecord();
    if (!pPlan || !pView)
        return TRUE;
    CDataDef def(m_Db, kPlanLevel, kPlanEntity);
    BOOL bCopied = FALSE;
    for (WORD fieldId : def.GetFieldIds()) {
        const CMapField* pField = def.GetMapField(fieldId);
        const int app = pField ? pField->GetAppId() : 0;
        // Both conditions are needed: the schema map must mark the field for copying, and its
        // application number must be 946 to 957, 969 or 970. A marked field numbered 958, for
        // instance, is left alone.
        if (!pField || !pField->GetAddCopy1() || !((app >= 946 && app <= 957) || app == 969 || app == 970))
            continue;
        CDV value(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        if (pView->GetValue(fieldId, &value)) {
            pPlan->SetValue(fieldId, &value);
            bCopied = TRUE;
        }
    }
    // The plan record is saved only if at least one value was taken over.
    return !bCopied || pPlan->Save();
}

// Replaces the plan's groups with copies of the view's: the plan's rows are cleared, the view's
// rows are read, and these same row objects get a new key and a new owner before they are
// inserted. Their other columns go over unchanged.
BOOL CClusterSetup::CopyViewGroups()
{
    const int table = planheader::TableNo(m_Db, "TSYDATA.SPX_GROUPS");
    const WORD planField = TableField(938, table);
    const WORD keyField = TableField(958, table);
    if (!DeleteScopeRows(table, FALSE) || !planField || !keyField)
        return planField && keyField;
    ScopeWriter writer(m_Db, table);
    std::vector<std::unique_ptr<CData>> rows =
        PlanRows(m_Db, writer.def, m_PendingView, [&](CCellCursor& cursor) { cursor.SetSort(keyField, 1); }, nullptr);
    // An empty view returns before any key is requested; otherwise the number of rows sets the
    // size of the key block.
    if (rows.empty())
        return TRUE;
    // The block is used up in reading order: three rows and a first key of 500 give 500, 501 and
    // 502. As the rows were sorted by their old key, the copies keep the view's order.
    long key = CIdGen(m_Db).GetNextId(table, 0, static_cast<int>(rows.size()));
    for (const auto& pRow : rows) {
        CDV newKey(DV_LONG);
        newKey.SetNum(key++);
        pRow->SetValue(keyField, &newKey, nullptr, 0);
        CDV plan(DV_LONG);
        plan.SetNum(m_Doc->m_AssortmentId);
        pRow->SetValue(planField, &plan, nullptr, 0);
    }
    return WriteBatch(rows, TRUE);
}

// Clears the plan's rows from one table, or only its history rows. Table and column names come
// from the schema map; if one cannot be resolved, FALSE is returned before any statement runs.
BOOL CClusterSetup::DeleteScopeRows(int tableNo, BOOL bHistoryOnly)
{
    const WORD planField = TableField(938, tableNo);
    const WORD kindField = bHistoryOnly ? TableField(932, tableNo) : 0;
    if (!tableNo || !planField || (bHistoryOnly && !kindField))
        return FALSE;
    // All the plan's rows of the table (of the history kind) go in one statement.
    CDataDef def(m_Db, tableNo);
    const CMapField* pPlan = def.GetMapField(planField);
    const CMapField* pKind = kindField ? def.GetMapField(kindField) : nullptr;
    CMapTable* pTable = nullptr;
    if (!pPlan || (kindField && !pKind) || !m_Db->GetMap() || !m_Db->GetMap()->GetTable(pPlan->GetTable(), pTable))
        return FALSE;
    CString sql = "DELETE FROM " + pTable->GetStoredName() + " WHERE " + pPlan->GetField() + " = ?";
    // The values are bound to the question marks by position, so the plan's id has to stay first
    // and the kind second.
    std::vector<CDV> values(1, CDV(DV_LONG));
    values[0].SetNum(m_Doc->m_AssortmentId);
    if (pKind) {
        sql += " AND " + pKind->GetField() + " = ?";
        CDV kind(DV_TEXT);
        // The same letter that SavePeriods writes for history periods, so plan periods, written
        // with P, are not touched.
        kind.SetString("H");
        values.push_back(kind);
    }
    CRowWriter::Execute(m_Db, sql, values);
    return TRUE;
}

// For callers that keep part of a table, such as DeleteStoresOutsideScope and SaveCategories;
// DeleteScopeRows is the way to clear all of a plan's rows.
BOOL CClusterSetup::DeleteRows(std::vector<std::unique_ptr<CData>>& rows)
{
    // A delete that fails ends the save: the new rows would stand beside the old ones.
    return WriteBatch(rows, FALSE);
}

BOOL CClusterSetup::WriteBatch(const std::vector<std::unique_ptr<CData>>& rows, BOOL bInsert)
{
    // The writer gets bare pointers while the rows stay owned by the caller's vector. A failure is
    // shown here, so callers only need to pass the FALSE on.
    std::vector<const CData*> written;
    for (const auto& pRow : rows)
        written.push_back(pRow.get());
    CRowWriter writer(m_Db);
    if (!(bInsert ? writer.WriteInserts(written) : writer.WriteDeletes(written))) {
        AfxMessageBox(writer.GetLastError(), MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Each inner list is one new row, given as pairs of application field and number; {{202, 55},
// {925, 2}} is category 55 at level 2. The key, the owning plan and the optional kind are added
// here, so callers leave them out.
BOOL CClusterSetup::WriteRows(int tableNo, const std::vector<std::vector<std::pair<int, long>>>& rows,
                              const char* lpszKind)
{
    if (rows.empty())
        return TRUE;
    ScopeWriter writer(m_Db, tableNo);
    // The generated number goes into the first primary key field of the definition; a table
    // without one cannot be written this way.
    const WORD keyField = writer.def.PrimaryKeys().GetSize() > 0 ? writer.def.PrimaryKeys()[0] : 0;
    if (!keyField)
        return FALSE;
    long key = CIdGen(m_Db).GetNextId(tableNo, 0, static_cast<int>(rows.size()));
    std::vector<std::unique_ptr<CData>> written;
    for (const auto& numbers : rows) {
        written.emplace_back(writer.def.NewData());
        CData* pRow = written.back().get();
        CDV value(DV_LONG);
        value.SetNum(key++);
        pRow->SetValue(keyField, &value, nullptr, 0);
        CDV plan(DV_LONG);
        plan.SetNum(m_Doc->m_AssortmentId);
        pRow->SetValue(TableField(938, tableNo), &plan, nullptr, 0);
        for (const auto& [appField, number] : numbers) {
            CDV field(DV_LONG);
            field.SetNum(number);
            pRow->SetValue(TableField(appField, tableNo), &field, nullptr, 0);
        }
        // A null kind leaves field 932 unset, as for locations and categories; only the period
        // rows pass one.
        if (lpszKind) {
            CDV kind(DV_TEXT);
            kind.SetString(lpszKind);
            pRow->SetValue(TableField(932, tableNo), &kind, nullptr, 0);
        }
    }
    return WriteBatch(written, TRUE);
}

BOOL CClusterSetup::SavePeriods()
{
    if (!m_bPlanChanged && !m_bHistoryChanged)
        return TRUE;
    const int table = planheader::TableNo(m_Db, "TSYDATA.SPX_PERIODS");
    if (m_bPlanChanged)
        if (CCubeCell* pPlan = m_Doc->FindAssortmentRecord()) {
            planheader::SetNumber(*pPlan, planheader::Field(966), 5);
            if (!pPlan->Save())
                return FALSE;
        }
    // A changed plan selection clears both kinds of period, while a change in the history alone
    // removes only the history rows and leaves the plan periods stored.
    if (!DeleteScopeRows(table, !m_bPlanChanged))
        return FALSE;
    auto rowsOf = [](const CPtrList& periods) {
        std::vector<std::vector<std::pair<int, long>>> rows;
        for (POSITION pos = periods.GetHeadPosition(); pos;)
            rows.push_back({{960, *static_cast<const long*>(periods.GetNext(pos))}});
        return rows;
    };
    if (m_bPlanChanged && !WriteRows(table, rowsOf(m_Selections[kPlanList - 1]), "P"))
        return FALSE;
    // Written in both cases, even if only the plan periods changed, because the delete above has
    // then removed the history rows too.
    return WriteRows(table, rowsOf(m_Selections[kHistoryList - 1]), "H");
}

BOOL CClusterSetup::DeleteStoresOutsideScope()
{
    int level = 0;
    // The search runs from the deepest level up and stops at the first with a selection, the same
    // rule by which HandOverScope picks the scope.
    for (int candidate = 4; candidate >= 1 && !level; --candidate)
        if (!m_Selections[kFirstLocationList + candidate - 2].IsEmpty())
            level = candidate;
    // No location at all: no scope to keep the stores to.
    if (!level)
        return TRUE;
    CString ids;
    for (POSITION pos = m_Selections[kFirstLocationList + level - 2].GetHeadPosition(); pos;)
        ids += (ids.IsEmpty() ? "" : ", ") +
               CSqlLiteral::Number(*static_cast<const long*>(m_Selections[kFirstLocationList + level - 2].GetNext(pos)));
    CString sql;
    // With level 2 and locations 12 and 15 the condition reads lv2loc_id IN (12, 15), and the
    // result is every store beneath them.
    sql.Format("SELECT lv4loc_id FROM tsydata.lv4loc WHERE lv%dloc_id IN (%s)", level, static_cast<LPCTSTR>(ids));
    std::set<long> inScope;
    ScopeQuery(m_Db, sql, [&](long store) { inScope.insert(store); });

    const int table = planheader::TableNo(m_Db, "TSYDATA.LV10SPX_STORE");
    CDataDef def(m_Db, table);
    std::vector<std::unique_ptr<CData>> gone =
        PlanRows(m_Db, def, m_Doc->m_AssortmentId, nullptr, [&](const CCellCursor& cursor) {
            // The filter keeps the rows whose store is not in the set, which are the ones to
            // delete. If the chosen locations have no stores, all the plan's store rows qualify.
            return !inScope.count(planheader::NumberOf(cursor.GetValue(TableField(7, table))));
        });
    return DeleteRows(gone);
}

BOOL CClusterSetup::SaveLocations()
{
    if (!m_bLocationsChanged)
        return TRUE;
    // For a cluster the view selection is not consulted: the index is forced to -1, which leads to
    // the narrower delete of stores outside the scope.
    const int index = m_Doc->m_bCluster ? -1 : m_BusinessViews.GetCurSel();
    const BOOL bNoView = index >= 0 && m_BusinessViews.GetItemData(index) == 0;
    // With the no-view entry selected all the plan's store rows go; otherwise stores still inside
    // the chosen locations keep their rows.
    if (bNoView ? !DeleteScopeRows(planheader::TableNo(m_Db, "TSYDATA.LV10SPX_STORE"), FALSE)
                : !DeleteStoresOutsideScope())
        return FALSE;
    const int table = planheader::TableNo(m_Db, "TSYDATA.SPX_LOCATION");
    if (!DeleteScopeRows(table, FALSE))
        return FALSE;
    std::vector<std::vector<std::pair<int, long>>> rows;
    // The location rows are rewritten in full, one for each id and level. LoadViewLocations reads
    // these same two fields, 1 for the id and 925 for the level.
    for (int level = 1; level <= 4; ++level)
        for (POSITION pos = m_Selections[kFirstLocationList + level - 2].GetHeadPosition(); pos;)
            rows.push_back({{1, *static_cast<const long*>(m_Selections[kFirstLocationList + level - 2].GetNext(pos))},
                            {925, level}});
    return WriteRows(table, rows, nullptr);
}

// Updates by difference instead of rewriting: with 10, 11 and 12 stored and 11, 12 and 15
// selected, 10 is deleted, 15 is inserted, and the rows of 11 and 12 keep their keys and other
// columns.
BOOL CClusterSetup::SaveCategories()
{
    if (!m_bMerchChanged)
        return TRUE;
    const int table = planheader::TableNo(m_Db, "TSYDATA.SPX_CAT");
    const WORD categoryField = TableField(202, table);
    for (int i = 1; i <= m_Doc->m_MerchLevel; ++i) {
        const CPtrList& selection = m_Selections[i - 1];
        CDataDef def(m_Db, table);
        // Made anew for each level, so an id stored at one level does not pass for stored at
        // another.
        std::set<long> stored;
        std::vector<std::unique_ptr<CData>> gone = PlanRows(
            m_Db, def, m_Doc->m_AssortmentId,
            [&](CCellCursor& cursor) {
                CDV level(DV_LONG);
                level.SetNum(static_cast<long>(i));
                cursor.AddWhere(TableField(925, table), &level, 1, 0, 0, 0);
                cursor.SetSort(TableField(938, table), 1);
            },
            [&](const CCellCursor& cursor) {
                const long category = planheader::NumberOf(cursor.GetValue(categoryField));
                for (POSITION pos = selection.GetHeadPosition(); pos;)
                    if (*static_cast<const long*>(selection.GetNext(pos)) == category) {
                        // The filter has a second task: while it spares a row that is still
                        // selected, it records the category, and the additions below rely on that
                        // record.
                        stored.insert(category);
                        return false;
                    }
                return true;
            });
        if (!DeleteRows(gone))
            return FALSE;
        std::vector<std::vector<std::pair<int, long>>> added;
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            const long category = *static_cast<const long*>(selection.GetNext(pos));
            // The insert reports false for a category already stored and for a repeat within the
            // selection, so neither produces a second row.
            if (stored.insert(category).second)
                added.push_back({{202, category}, {925, i}});
        }
        if (!WriteRows(table, added, nullptr))
            return FALSE;
    }
    return TRUE;
}
