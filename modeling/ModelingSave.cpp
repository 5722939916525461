// The sheet's Save: the wizard's selections written as a stored modeling instance.
#include "ModelingWizardSheet.h"

#include "ModelingRows.h"
#include "ModelingStatement.h"
#include "InstanceNames.h"
#include "PlanogramModePage.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "TsyLogon.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <array>
#include <vector>

namespace {

constexpr UINT kInstanceIncomplete = 51925;
constexpr UINT kInstanceNotAvailable = 51926;
constexpr UINT kCouldNotDeleteOld = 51927;
constexpr UINT kInstanceNotSaved = 51928;
constexpr UINT kSectionIncomplete = 51929;
constexpr UINT kSpecificCopyFailed = 51930;
constexpr UINT kRecFacingsFailed = 51931;
constexpr UINT kIndependentCopyFailed = 51932;
constexpr UINT kInstanceCreated = 51933;
constexpr UINT kInstanceEdited = 51935;
constexpr UINT kReplaceInstanceQuestion = 51937;
// The table number of the aggregate assortments' work rows, whose counter gives batch keys.
constexpr int kAggAssortmentListTable = 141;

// WriteResultRows binds these 24 values by position: 14 whole numbers, the width as 15, then nine
// names as 16 to 24. A column added here must take the same place there.
const char kInsertResult[] =
    "INSERT INTO tsydata.AUTOMOD_RESULTS (mod_instance_id, lv4loc_id, merch_id, merch_level, merch_seq, Assortment_id,"
    " spx_mast_id, period_lkup_id, layer_id, bpt_id, profile_id, KPI_Profile_Id, auto_prod_fill_mode, auto_gap_mode,"
    " auto_min_gap_width, merch_name, p1_merch_name, p2_merch_name, p3_merch_name, p4_merch_name, p5_merch_name,"
    " p6_merch_name, p7_merch_name, p8_merch_name)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING mod_results_id";
const char kInsertMemberBpt[] = "INSERT into TSYDATA.MAP_BPT_RESULTS(mod_results_id,lv4loc_id,merch_id,merch_level,"
                                "bpt_id,bpt_sequence,bpt_merch_id) VALUES(?, ?, ?, ?, ?, ?, ?)";

// Frees the exception as well, so the caller must not touch it afterwards.
void Report(CDBException* e)
{
    e->ReportError();
    e->Delete();
}

// The width as stored: nine decimals.
double NineDecimals(double value)
{
    // Printing and reading back does the rounding: 0.0123456789123 becomes 0.012345679.
    CString text;
    text.Format("%.9f", value);
    return atof(text);
}

}  // namespace

// Works in two stages. The first transaction replaces the edited instance, if any, and writes the
// new instance with its result rows; the second writes the section targets and runs the procedures
// that build on them. A failure in the second stage returns FALSE, but the instance rows are
// committed by then and stay.
BOOL CModelingWizardSheet::Save()
{
    if (!BuildInstanceItems())
        return FALSE;
    // An incomplete selection is still saved: the check only sets m_bIncomplete and tells the
    // planner.
    ValidateInstanceItems();
    // Asked before anything is written, so Cancel leaves the stored instance as it is.
    if (m_eWizardMode == WizardMode_Edit &&
        AfxMessageBox(kReplaceInstanceQuestion, MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
        return FALSE;
    if (!m_pDatabase->BeginTrans()) {
        AfxMessageBox(kInstanceNotSaved, MB_OK);
        return FALSE;
    }
    // The delete of the old instance and the inserts of the new one share this transaction, so the
    // rollback covers both.
    if (!WriteInstanceRows()) {
        m_pDatabase->Rollback();
        return FALSE;
    }
    // Skipped when a row was already found incomplete, so the planner gets one such message, not
    // two.
    if (!m_bIncomplete && !SectionsComplete()) {
        m_bIncomplete = 1;
        AfxMessageBox(kSectionIncomplete, MB_OK);
    }
    if (!m_pDatabase->CommitTrans()) {
        AfxMessageBox(kInstanceNotSaved, MB_OK);
        return FALSE;
    }
    // A location-specific instance gets targets only when its rows and sections are both complete.
    // The location-independent branch makes its own decision in WriteIndependentTargets.
    if (m_nInstanceType == kLocationSpecific && !m_bIncomplete && !WriteSpecificTargets())
        return FALSE;
    if (m_nInstanceType == kLocationIndependent && !WriteIndependentTargets())
        return FALSE;
    AfxMessageBox(m_eWizardMode == WizardMode_Edit ? kInstanceEdited : kInstanceCreated, MB_OK);
    return TRUE;
}

// Copies the wizard's choices into flat items, so that the later steps can fill in ids without
// changing the combinations. The period and layer are the same for every item, as they come from
// the cycle settings.
BOOL CModelingWizardSheet::BuildInstanceItems()
{
    try {
        m_vecInstanceItems.clear();
        // The name cache lives for one save; clearing it makes the next save read the names again.
        m_mapMerchNames.clear();
        m_nInstanceType = m_pInstanceHeader->nType;
        m_strInstanceName = m_pInstanceHeader->strName;
        const unsigned lowest = LowestAssortmentLevel();
        for (const auto& combination : m_lstSelMerchLoc) {
            InstanceItems item;
            item.lLv4LocId = combination->lLv4LocId;
            item.lMerchId = combination->lMerchId;
            item.lMerchLevel = combination->lMerchLevel;
            item.lMerchSeq = combination->lMerchSeq;
            item.lAssortmentId = combination->lAssortmentId;
            item.lSpxMastId = combination->lSpxMastId;
            item.lPeriodLkupId = m_pCycleSettings->lPeriodLkupId;
            item.lLayerId = m_pCycleSettings->lLayerId;
            item.lBptId = combination->lBptId;
            item.vecBpts = combination->vecBpts;
            item.lProfileId = combination->lProfileId;
            item.lKpiProfileId = combination->lKpiProfileId;
            item.nFillMode = combination->nFillMode;
            item.nGapMode = combination->nGapMode;
            item.dMinGapWidth = combination->dMinGapWidth;
            // Level numbers grow downwards. With a lowest level of 5, a row at level 3 takes along
            // the assortments that are both on offer and selected; a row at level 5 keeps an empty
            // map.
            if (static_cast<unsigned>(item.lMerchLevel) < lowest)
                for (const auto& [code, component] : combination->mapMastAssts)
                    if (IsMasterAssortmentSelected(component.lAssortmentId))
                        item.mapMastAssts[code] = component;
            m_vecInstanceItems.push_back(std::move(item));
        }
        return TRUE;
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
}

// Strictly above the lowest level: with a lowest level of 5, levels below 5 are aggregates and 5
// itself is not. BuildInstanceItems fills mapMastAssts by the same test, and the two must agree,
// since CreateAggregateAssortment reads that map.
bool CModelingWizardSheet::IsAggregateItem(const InstanceItems& item) const
{
    return static_cast<unsigned>(item.lMerchLevel) < LowestAssortmentLevel();
}

// Stops at the first incomplete row, so one message stands for any number of them.
void CModelingWizardSheet::ValidateInstanceItems()
{
    m_bIncomplete = 0;
    for (const InstanceItems& item : m_vecInstanceItems) {
        // A location-independent aggregate row may still have assortment id 0 here: its ids come
        // from CreateAggregateAssortment while the rows are written. Other rows need both ids now.
        const bool assortment = (m_nInstanceType == kLocationIndependent && IsAggregateItem(item)) ||
                                (item.lAssortmentId != 0 && item.lSpxMastId != 0);
        // BPT -1, an aggregate with a BPT for each member, passes; -2, where some member has none,
        // does not.
        if (item.lBptId != 0 && item.lBptId != -2 && item.lProfileId != 0 && assortment)
            continue;
        m_bIncomplete = 1;
        AfxMessageBox(kInstanceIncomplete, MB_OK);
        return;
    }
}

// True for an empty section list, in which case the target stage writes no rows but still calls
// its procedures.
bool CModelingWizardSheet::SectionsComplete() const
{
    for (const SectionInstance& section : m_vecSections)
        if (section.lTargetPogId == -1 || section.lSegMastId == kSegTmplNotChosen)
            return false;
    return true;
}

// Runs inside the transaction that Save opened and leaves the rollback to it. The old instance is
// deleted before the name is checked, so that an edit can keep its name.
BOOL CModelingWizardSheet::WriteInstanceRows()
{
    if (m_lEditInstanceId != 0 && !DeleteEditedInstance())
        return FALSE;
    if (!ResolveInstanceName())
        return FALSE;
    try {
        CModelingStatement insert(m_pDatabase);
        // The id the database gives this row, not the highest of the table: another planner
        // may save at the same moment.
        insert.Prepare("INSERT INTO tsydata.automod_instance (tsy_user_id, mod_inst_type_id, mod_instance_name)"
                       " VALUES (?, ?, ?) RETURNING mod_instance_id");
        insert.SetLong(1, atol(CTsyLogon::GetUserId()));
        insert.SetLong(2, m_nInstanceType);
        insert.SetText(3, m_strInstanceName);
        insert.Execute();
        // Cleared first, so that an id left from an earlier save cannot pass for the new one.
        m_lNewInstanceId = 0;
        if (!insert.FetchLong(m_lNewInstanceId) || m_lNewInstanceId == 0)
            return FALSE;
        // Must come before WriteResultRows, which binds the instance id from each item.
        for (InstanceItems& item : m_vecInstanceItems)
            item.lModInstanceId = m_lNewInstanceId;
        return WriteResultRows();
    } catch (CDBException* e) {
        Report(e);
        return FALSE;
    }
}

// Looks for result rows first: an instance that has none counts as no longer available and is not
// replaced. A database error in that check ends the same way, after its own report.
BOOL CModelingWizardSheet::DeleteEditedInstance()
{
    CString sql;
    sql.Format("SELECT * from tsydata.automod_results where mod_instance_id=%ld", m_lEditInstanceId);
    bool found = false;
    try {
        CModelingStatement rows(m_pDatabase);
        rows.Execute(sql);
        long ignored = 0;
        found = rows.FetchLong(ignored);
    } catch (CDBException* e) {
        Report(e);
    }
    if (!found) {
        AfxMessageBox(kInstanceNotAvailable, MB_OK);
        return FALSE;
    }
    // Called as a procedure with its arguments as numbers the program chose.
    sql.Format("{ call tsydata.p_deleteInstance_mod(%d,%d)}", static_cast<int>(m_lEditInstanceId),
               m_nInstanceType == kLocationIndependent ? 0 : 1);
    try {
        CModelingStatement remove(m_pDatabase);
        remove.Execute(sql);
    } catch (CDBException* e) {
        Report(e);
        AfxMessageBox(kCouldNotDeleteOld, MB_OK);
        return FALSE;
    }
    m_lEditInstanceId = 0;
    return TRUE;
}

// Tests the name in the header, but puts a new one only into m_strInstanceName, which is what the
// insert stores. Cancel gives up the save; an answer other than OK or Cancel keeps the name as it
// was.
BOOL CModelingWizardSheet::ResolveInstanceName()
{
    bool conflict = false;
    try {
        conflict = InstanceNameTaken(m_pDatabase, m_pInstanceHeader->strName);
    } catch (CDBException* e) {
        Report(e);
    }
    if (!conflict)
        return TRUE;
    CString name = m_pInstanceHeader->strName;
    // The sheet can be the dialog's parent only while it has a window.
    CAddInstanceName dialog(name, m_pDatabase, m_hWnd ? this : nullptr);
    const INT_PTR answer = dialog.DoModal();
    if (answer == IDCANCEL) {
        AfxMessageBox(kInstanceNotSaved, MB_OK);
        return FALSE;
    }
    if (answer == IDOK)
        m_strInstanceName = name;
    return TRUE;
}

// Prepares both inserts once and runs them again for each item, so every run must set all
// parameters. FALSE makes Save roll back the rows written so far.
BOOL CModelingWizardSheet::WriteResultRows()
{
    CModelingStatement result(m_pDatabase);
    CModelingStatement memberBpt(m_pDatabase);
    result.Prepare(kInsertResult);
    memberBpt.Prepare(kInsertMemberBpt);
    for (InstanceItems& item : m_vecInstanceItems) {
        // Must run before the values are gathered below, because it sets the item's assortment
        // ids. Both -1 (failed) and 0 (no store assortment) stop the save.
        if (m_nInstanceType == kLocationIndependent && IsAggregateItem(item) && CreateAggregateAssortment(item) < 1)
            return FALSE;
        const std::array<CString, 9>& names = MerchNames(item.lMerchLevel, item.lMerchId);
        const long values[] = {item.lModInstanceId, item.lLv4LocId,     item.lMerchId,    item.lMerchLevel,
                               item.lMerchSeq,      item.lAssortmentId, item.lSpxMastId,  item.lPeriodLkupId,
                               item.lLayerId,       item.lBptId,        item.lProfileId,  item.lKpiProfileId,
                               item.nFillMode,      item.nGapMode};
        // One counter runs through all three groups, so the order of the array, the width and the
        // names has to match kInsertResult.
        int n = 1;
        for (long value : values)
            result.SetLong(n++, value);
        result.SetDouble(n++, NineDecimals(item.dMinGapWidth));
        for (const CString& name : names)
            result.SetText(n++, name);
        result.Execute();
        item.lModResultsId = 0;
        // The new row's id is needed at once, as the member BPT rows below refer to it.
        if (!result.FetchLong(item.lModResultsId) || item.lModResultsId == 0)
            return FALSE;
        // An item without member BPTs writes nothing here.
        for (const stBptItem& bpt : item.vecBpts) {
            const long bptValues[] = {item.lModResultsId, item.lLv4LocId, item.lMerchId,    item.lMerchLevel,
                                      bpt.lBptId,         bpt.lBptSequence, bpt.lBptMerchId};
            n = 1;
            for (long value : bptValues)
                memberBpt.SetLong(n++, value);
            memberBpt.Execute();
        }
    }
    return TRUE;
}

// Gives the node's own name first, then those of its ancestors up to level 1, and empty names for
// the rest of the nine.
const std::array<CString, 9>& CModelingWizardSheet::MerchNames(long lLevel, long lMerchId)
{
    // A node's names do not change during one save: each node is read once.
    const auto key = std::make_pair(lLevel, lMerchId);
    if (auto it = m_mapMerchNames.find(key); it != m_mapMerchNames.end())
        return it->second;
    // The entry exists before the query runs, so a level outside 2 to 9 or a failed read also
    // leaves nine empty names in the cache and is not tried again during this save.
    std::array<CString, 9>& names = m_mapMerchNames[key];
    if (lLevel < 2 || lLevel > 9)
        return names;
    CString columns, tables, joins;
    // Level 3 gives the columns CM3.name, CM2.name, CM1.name, with one table and one join
    // condition for each. The loop after it adds six NULLs, so that the reader can count on nine
    // columns at every level.
    for (long k = lLevel; k >= 1; --k) {
        CString part;
        part.Format("%sCM%ld.name", k == lLevel ? "" : ", ", k);
        columns += part;
        part.Format(", tsydata.lv%ldcmast CM%ld", k, k);
        tables += part;
        part.Format(" and CTREE.lv%ldcmast_id = CM%ld.lv%ldcmast_id", k, k, k);
        joins += part;
    }
    for (long k = lLevel; k < 9; ++k)
        columns += ", NULL";
    CString sql;
    sql.Format("Select %s From tsydata.lv%ldctree CTREE%s where CTREE.lv%ldctree_id = %d%s ",
               static_cast<LPCTSTR>(columns), lLevel, static_cast<LPCTSTR>(tables), lLevel,
               static_cast<int>(lMerchId), static_cast<LPCTSTR>(joins));
    try {
        bool first = true;
        // Only the first row counts; later ones are passed over.
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            if (!first)
                return;
            first = false;
            for (short column = 0; column < 9; ++column) {
                names[column] = TextOrEmpty(rows, column);
                names[column].TrimRight();
            }
        });
    } catch (CDBException* e) {
        Report(e);
    }
    return names;
}

// Collects the assortments behind the item's chosen master assortments, lists them under a new
// batch key and has the procedure combine them. Returns the store assortment's id, or -1 after an
// error that has been shown.
long CModelingWizardSheet::CreateAggregateAssortment(InstanceItems& item)
{
    CString ids;
    for (const auto& [code, component] : item.mapMastAssts) {
        CString id;
        // Builds a list for the IN clause: tree ids 12 and 15 give "12,15", with no comma before
        // the first.
        id.Format("%s%ld", ids.IsEmpty() ? "" : ",", component.lCtreeId);
        ids += id;
    }
    // Nothing to aggregate: no statement with an empty list.
    if (ids.IsEmpty()) {
        AfxMessageBox("Error: no master assortment is chosen for the aggregate row.", MB_OK);
        return -1;
    }
    CString sql;
    sql.Format("SELECT L9AM.assortment_id FROM tsydata.lv9spx_mast L9AM"
               " INNER JOIN tsydata.spx_cat AC ON AC.assortment_id = L9AM.assortment_id"
               " INNER JOIN tsydata.auto_cycle_asst ACA ON ACA.curr_assortment_id = L9AM.assortment_id"
               " WHERE L9AM.aggregate_flag = 0 AND AC.category_level = %u AND AC.ctree_id IN (%s)",
               LowestAssortmentLevel(), static_cast<LPCTSTR>(ids));
    std::vector<long> assortments;
    long batch = 0;
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            // Null reads as 0, so null and zero ids are both left out.
            if (const long id = LongAt(rows, 0))
                assortments.push_back(id);
        });
        // The key keeps this item's list apart from those of other items and other planners in the
        // same table.
        batch = CIdGen(m_pDatabase).GetNextId(kAggAssortmentListTable, 0, 1);
        CModelingStatement insert(m_pDatabase);
        insert.Prepare("INSERT INTO tsydata.agg_assortment_list (session_id, assortment_id) VALUES (?, ?)");
        for (long id : assortments) {
            insert.SetLong(1, batch);
            insert.SetLong(2, id);
            insert.Execute();
        }
    } catch (CDBException* e) {
        Report(e);
        return -1;
    }
    return CallAggregateAssortment(item, batch);
}

// Uses ODBC directly because the call has two output parameters. On success the item takes over
// both ids; on failure it stays unchanged and the result is -1.
long CModelingWizardSheet::CallAggregateAssortment(InstanceItems& item, long lBatch)
{
    static const char kCall[] = "{CALL tsydata.p_aggregate_assortment(?, ?, ?, ?, ?, ?)}";
    CLorvantiDb::SaveSQL(kCall);
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    // Frees the statement on every failing path, so a caller returns its result at once and does
    // not use hstmt again. The format must have two places for text when withState is true,
    // otherwise one.
    auto fail = [&](const char* format, SQLRETURN rc, bool withState) {
        CString message, state;
        if (hstmt != SQL_NULL_HSTMT) {
            try {
                // Thrown only to be caught here: MFC collects the driver's error text and state
                // into the exception. This has to happen before the handle is freed, since the
                // diagnostics belong to it.
                AfxThrowDBException(rc, m_pDatabase, hstmt);
            } catch (CDBException* e) {
                message = e->m_strError;
                state = e->m_strStateNativeOrigin;
                e->Delete();
            }
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        }
        CString text;
        if (withState)
            text.Format(format, static_cast<LPCTSTR>(message), static_cast<LPCTSTR>(state));
        else
            text.Format(format, static_cast<LPCTSTR>(message));
        AfxMessageBox(text, MB_OK);
        return -1L;
    };
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        // With no statement, fail has no diagnostics to read and nothing to free, so the message
        // carries no driver text.
        hstmt = SQL_NULL_HSTMT;
        return fail("Error: %s", rc, false);
    }
    // SQL_C_SLONG is a 32-bit value, so the ids are copied into SQLINTEGER and not bound as long.
    // Binding stores addresses only: these variables must live until the call's results have been
    // read to the end.
    SQLINTEGER inputs[] = {static_cast<SQLINTEGER>(item.lLv4LocId), static_cast<SQLINTEGER>(item.lMerchId),
                           static_cast<SQLINTEGER>(item.lMerchLevel), static_cast<SQLINTEGER>(lBatch)};
    SQLINTEGER assortment = 0, storeAssortment = 0;
    // Zero marks the inputs as not null; a fixed-size C type needs no length.
    SQLLEN lengths[6] = {};
    for (SQLUSMALLINT n = 1; n <= 6; ++n) {
        const bool input = n <= 4;
        // Parameters 1 to 4 are the location, node, level and batch; 5 receives the assortment and
        // 6 the store assortment.
        SQLINTEGER* pValue = input ? &inputs[n - 1] : (n == 5 ? &assortment : &storeAssortment);
        rc = SQLBindParameter(hstmt, n, input ? SQL_PARAM_INPUT : SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0,
                              pValue, 0, &lengths[n - 1]);
        if (!SQL_SUCCEEDED(rc))
            return fail("Error: %s %s", rc, true);
    }
    rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
        return fail("Error: %s", rc, false);
    // The outputs come with the end of the call's results.
    while (SQLMoreResults(hstmt) == SQL_SUCCESS) {
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    item.lAssortmentId = assortment;
    item.lSpxMastId = storeAssortment;
    return storeAssortment;
}

// Has to run inside a transaction of the caller, as a failure can leave some of the sections
// written.
BOOL CModelingWizardSheet::WriteTargetRows()
{
    try {
        CModelingStatement insert(m_pDatabase);
        insert.Prepare("INSERT into TSYDATA.AUTOMOD_TARGET_POG(mod_instance_id,section_id,target_pog_id,seg_mast_id)"
                       " VALUES(?, ?, ?, ?)");
        for (const SectionInstance& section : m_vecSections) {
            insert.SetLong(1, m_lNewInstanceId);
            insert.SetLong(2, section.lSectionId);
            insert.SetLong(3, section.lTargetPogId);
            insert.SetLong(4, section.lSegMastId);
            insert.Execute();
        }
        return TRUE;
    } catch (CDBException* e) {
        Report(e);
        return FALSE;
    }
}

// On TRUE the transaction is still open and the caller must commit it or roll it back; on FALSE
// nothing is left open. The target rows go in before the copy procedure is called for the same
// instance.
BOOL CModelingWizardSheet::BeginTargets(UINT nCopyFailed)
{
    if (!m_pDatabase->BeginTrans())
        return FALSE;
    if (!WriteTargetRows()) {
        m_pDatabase->Rollback();
        return FALSE;
    }
    if (!CallInstanceProcedure(m_pDatabase, "tsydata.p_CopySection_mod", m_lNewInstanceId, true)) {
        m_pDatabase->Rollback();
        AfxMessageBox(nCopyFailed, MB_OK);
        return FALSE;
    }
    return TRUE;
}

// Targets, section copies and facings stand or fall together: a failure of the facings undoes all
// three, while the instance rows from Save's first transaction remain.
BOOL CModelingWizardSheet::WriteSpecificTargets()
{
    if (!BeginTargets(kSpecificCopyFailed))
        return FALSE;
    if (!CallInstanceProcedure(m_pDatabase, "tsydata.p_CalcRecFaces_mod", m_lNewInstanceId, true)) {
        m_pDatabase->Rollback();
        AfxMessageBox(kRecFacingsFailed, MB_OK);
        return FALSE;
    }
    return m_pDatabase->CommitTrans();
}

BOOL CModelingWizardSheet::WriteIndependentTargets()
{
    // Replaces the verdict of ValidateInstanceItems: for this type the sections alone decide
    // whether targets are written.
    m_bIncomplete = SectionsComplete() ? 0 : 1;
    // Not a failure: Save goes on to report the instance as created or edited, without targets.
    if (m_bIncomplete)
        return TRUE;
    // If BeginTargets fails, the commit is not tried, as no transaction is open then.
    if (!BeginTargets(kIndependentCopyFailed) || !m_pDatabase->CommitTrans())
        return FALSE;
    // The facings on their own: the targets and copies stay when they fail.
    if (!CallInstanceProcedure(m_pDatabase, "tsydata.p_CalcRecFaces_mod", m_lNewInstanceId, true)) {
        AfxMessageBox(kRecFacingsFailed, MB_OK);
        return FALSE;
    }
    return TRUE;
}
