// Approval of a results row and its planograms, and putting a row back into planning.
#include "AutoOutcome.h"

#include "ColumnValues.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

namespace {

// These names must equal key_1 in tsyapp.userpref. The business cycle setting is read in
// SetApproval, ApprovePOG and GetPogMasterData with the same default of 1, and the last two must
// agree on it because one supplies the dates the other filters by.
const char* const kBusinessCycleSetting = "AUTO_BUSINESS_CYCLE";
const char* const kLeadTimeSetting = "POG Lead Time - Days";
const char* const kSingleLayerSetting = "AUTO_MERCH_SINGLE_LAYER";

const long kSecondsPerDay = 86400;

// Time 0, which a default CTime holds, stands for "no date".
CString DateLiteralOrNull(const CTime& time)
{
    return time.GetTime() == 0 ? CString("NULL") : CSqlLiteral::Date(time);
}

// The driver's text of the last call on a statement (or, without one, on the connection).
CString DriverError(CDatabase* pDatabase, HSTMT hstmt)
{
    CDBException e(SQL_ERROR);
    // Reads the diagnostics of the handle, so it must run before the statement is freed.
    e.BuildErrorString(pDatabase, hstmt, FALSE);
    CString text = e.m_strError;
    text.TrimRight("\n");
    return text;
}

}  // namespace

// Writes the row's flag first, then its planograms, then the traces of a user's decision. A false
// result can come after some of these steps, and what was written by then stays.
bool CAutoOutcome::SetApproval(int store, int merch, int level, bool approved, int userId,
                               bool skipPlanogramApproval, int period)
{
    if (!Exists(store, merch, level))
        return false;
    // If the read fails this stays 0, and a caller who named a period is turned away. A call for
    // period 12 on a row of period 11 returns before anything is written.
    int rowPeriod = 0;
    GetPeriod(store, merch, level, rowPeriod);
    if (period != 0 && period != rowPeriod)
        return false;
    // SetField can be used directly, because Exists has just loaded this row's id and GetPeriod
    // does not touch it.
    if (!SetField("Approval_Status", approved ? 1 : 0))
        return false;
    bool result = true;
    // Without the business cycle an approval also ends the request to plan the group again. A
    // failure is remembered for the result, but the steps below still run.
    if (approved && GetSetting(kBusinessCycleSetting, 1) == 0 &&
        !SetMerchGroupChanged(store, merch, level, false))
        result = false;
    // The result is not used: ApprovePOG also returns false when the row has no location links,
    // and the row's own approval does not hang on that.
    if (!skipPlanogramApproval)
        ApprovePOG(store, merch, level, approved, userId);
    // The automation user's approvals leave the status, failure reason and error columns as they
    // are. If no such user was found the id is -1, which differs from the 0 that SetDirty passes.
    if (userId == m_nGaUserId)
        return result;
    if (!SetAutomationStatus(store, merch, level,
                             approved ? AUTO_STATUS_APPROVED_BY_USER : AUTO_STATUS_UNAPPROVED_BY_USER) ||
        !SetReasonForFailure(store, merch, level, AUTO_FAILURE_RESET))
        return false;
    ClearErrorValues(store, merch, level);
    return result;
}

// For approval, true does not mean that each link was approved: a link that does not qualify is
// skipped, and false is kept for failed updates and for missing period dates or links.
bool CAutoOutcome::ApprovePOG(int store, int merch, int level, bool approved, int userId)
{
    CTime periodStart;
    CTime periodEnd;
    // With the business cycle on, the row's period limits which planogram-master rows count. With
    // it off the two dates stay 0, and GetPogMasterData does not use them.
    if (GetSetting(kBusinessCycleSetting, 1) != 0) {
        int period = 0;
        if (!GetPeriod(store, merch, level, period) || !GetPeriodStartEndDate(period, periodStart, periodEnd))
            return false;
    }
    const int layer = GetCurrentLayer();
    std::vector<int> links;
    if (!GetLocLinkVector(store, merch, level, layer, links))
        return false;

    if (!approved) {
        for (int link : links) {
            int pogMasterId = 0;
            int modelId = 0;
            CTime actualStart;
            bool movementApplied = false;
            // GetPogMasterData has to stand first, since it fills the id and the flag tested after
            // it. Rows whose movement is applied keep their approval; for the others the zeros and
            // the empty time write status 0 with NULL approver and date.
            if (GetPogMasterData(link, periodStart, periodEnd, pogMasterId, modelId, actualStart, movementApplied) &&
                !movementApplied && !UpdatePogMaster(pogMasterId, 0, 0, CTime(), 0))
                return false;
        }
        return true;
    }

    for (int link : links) {
        // A fresh string for each link is needed, because GetRelatedMLPs appends to what it is
        // given.
        CString condition;
        // False means a database error here; a link without other groups gives true and an empty
        // condition.
        if (!GetRelatedMLPs(link, merch, level, layer, condition))
            continue;
        // A planogram shared with other groups waits until they are all approved in the store.
        if (!condition.IsEmpty() && CheckForUnapprovedMLPs(store, condition))
            continue;
        int pogMasterId = 0;
        int modelId = 0;
        CTime actualStart;
        bool movementApplied = false;
        if (!GetPogMasterData(link, periodStart, periodEnd, pogMasterId, modelId, actualStart, movementApplied))
            continue;
        // A planogram without an actual start gives the date checks below nothing to test, and one
        // with movement applied is left as it is.
        if (actualStart.GetTime() == 0 || movementApplied)
            continue;
        // Both checks answer true on a database error, so in doubt the planogram is not approved.
        if (CheckIfStoreClosed(store, actualStart) || CheckIfApprovalOverlaps(actualStart, link))
            continue;
        const CTime now = CTime::GetCurrentTime();
        const long leadDays = GetSetting(kLeadTimeSetting, 0);
        // Marks an approval that comes within the lead time. With 14 days, a start 10 days ahead
        // gives 864000 <= 1209600 and so 1, while 20 days ahead gives 0; a start in the past gives
        // 1 too. A lead time of 0 switches the mark off.
        const int exception =
            leadDays != 0 && (actualStart - now).GetTotalSeconds() <= leadDays * kSecondsPerDay ? 1 : 0;
        if (!UpdatePogMaster(pogMasterId, 1, userId, now, exception))
            return false;
        // pog_model_id is used as an lv7loc_id, so the flag goes to the model planogram, not to
        // the link.
        if (!UpdateUserModifyFlag(modelId, "Y"))
            return false;
    }
    return true;
}

// True means that the row exists and its time matched or did not matter; the results of the three
// updates are not passed on.
bool CAutoOutcome::SetDirty(int store, int merch, int level, int timeId, int timeLevel)
{
    if (!Exists(store, merch, level))
        return false;
    const bool singleLayer = GetSetting(kSingleLayerSetting, 0) > 0;
    int rowTimeId = 0;
    int rowTimeLevel = 0;
    GetTimeId(store, merch, level, rowTimeId);
    GetTimeLevel(store, merch, level, rowTimeLevel);
    // A row with time id 5 and level 2 is refused for a request of 5 and 3, because both must
    // match. A positive single-layer setting lifts this test.
    if ((rowTimeId != timeId || rowTimeLevel != timeLevel) && !singleLayer)
        return false;
    // User 0 is not the automation user, so the status becomes unapproved by user and the failure
    // reason is reset. Period 0 skips the period check.
    SetApproval(store, merch, level, false, 0, false, 0);
    SetMerchGroupChanged(store, merch, level, true);
    ClearAvailableSpace(store, merch, level);
    return true;
}

bool CAutoOutcome::SetFillMode(int store, int merch, int level, AUTO_FILL_MODE mode)
{
    if (!Exists(store, merch, level))
        return false;
    SetField("auto_prod_fill_mode", static_cast<int>(mode));
    // SetApproval clears the re-plan flag on approval alone, so the flag set just before it
    // survives this unapproval.
    if (!SetMerchGroupChanged(store, merch, level, true) || !SetApproval(store, merch, level, false, 0, false, 0))
        return false;
    // Works on m_nCachedId, which still belongs to this row because the calls above all used the
    // same key.
    return MarkModelPlanogramsDirty();
}

bool CAutoOutcome::SetGapMode(int store, int merch, int level, GAP_MODE mode, double minWidth)
{
    if (!Exists(store, merch, level))
        return false;
    SetField("auto_gap_mode", static_cast<int>(mode));
    // Takes no key of its own; it relies on the Exists call above for the row.
    SetGapField("auto_min_gap_width", minWidth);
    if (!SetMerchGroupChanged(store, merch, level, true) || !SetApproval(store, merch, level, false, 0, false, 0))
        return false;
    return MarkModelPlanogramsDirty();
}

// Every model planogram of the cached row's store, merchandise and level in the current
// automation layer is planned again.
bool CAutoOutcome::MarkModelPlanogramsDirty()
{
    // The row id alone picks the results row, so no plan type is needed. The layer comes from
    // tess_config inside the join, not from the value GetCurrentLayer keeps.
    CString where;
    where.Format("AR.lv4loc_id = MLP.lv4loc_id and AR.merch_id = MLP.merch_id and "
                 "MLP.merch_level = AR.merch_level and MLP.layer = CF.auto_cycle_layer and "
                 "AR.auto_results_id = %d ",
                 m_nCachedId);
    CString sql = CLorvantiDb::UpdateFromJoin(
        "MLP", "MLP.auto_dirty_flag = 1", "tsydata.auto_results AR, tsydata.lv7loc MLP, tsyapp.tess_config CF", where);
    return ExecuteStatement(sql);
}

// Gives false when there is no row, whereas ClearAvailableSpace counts a missing row as nothing
// left to clear.
bool CAutoOutcome::ClearErrorValues(int store, int merch, int level)
{
    return Exists(store, merch, level) &&
           ExecuteForKey("UPDATE TSYDATA.AUTO_RESULTS SET error_code = NULL, error_message = NULL WHERE "
                         "Lv4loc_id = %d AND merch_id = %d AND merch_level = %d AND plan_type_id = %d",
                         store, merch, level);
}

bool CAutoOutcome::ClearAvailableSpace(int store, int merch, int level)
{
    return !Exists(store, merch, level) ||
           ExecuteForKey("Update tsydata.auto_results set avail_lin_meters = NULL where lv4loc_id = %d and "
                         "merch_id = %d AND merch_level = %d AND plan_type_id = %d",
                         store, merch, level);
}

// The format must hold four %d in the order store, merchandise, level, plan type. The update goes
// by key, so the cached id plays no part in it.
bool CAutoOutcome::ExecuteForKey(const char* format, int store, int merch, int level)
{
    CString sql;
    sql.Format(format, store, merch, level, static_cast<int>(m_PlanType));
    return ExecuteStatement(sql);
}

// Each step runs if the one before it succeeded, and a failing step puts its message into failure.
// An empty failure at the end is therefore the sign of success.
int CAutoOutcome::Unstitch(int compositeId)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return -1;
    HSTMT hstmt = SQL_NULL_HSTMT;
    CString failure;
    try {
        SQLINTEGER id = compositeId;
        SQLLEN idLength = 0;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt))) {
            // The null handle tells the cleanup below that there is nothing to free; the error
            // text is taken from the connection instead.
            hstmt = SQL_NULL_HSTMT;
            failure.Format("Error occurred when calling unstitcher.\n%s",
                           static_cast<LPCTSTR>(DriverError(m_pDatabase, SQL_NULL_HSTMT)));
        } else if (!SQL_SUCCEEDED(SQLBindParameter(hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                   &id, 0, &idLength))) {
            failure.Format("Error occurred when calling unstitcher.\n%s",
                           static_cast<LPCTSTR>(DriverError(m_pDatabase, hstmt)));
        } else if (!SQL_SUCCEEDED(SQLSetStmtAttr(hstmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), 0))) {
            failure.Format("Error occurred when trying to set timeout value before calling unstitcher.\n%s",
                           static_cast<LPCTSTR>(DriverError(m_pDatabase, hstmt)));
        } else {
            // The time-out of 0 set above means no limit, so a long run of the procedure is not
            // cut off. GetBuffer supplies the writable pointer SQLExecDirect asks for, and
            // ReleaseBuffer closes that access.
            CString call = m_szSQLUnstitchMask;
            // SQL_SUCCEEDED also accepts success with information, so a procedure that merely
            // returns a message is not reported as failed.
            if (!SQL_SUCCEEDED(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(call.GetBuffer(0)), SQL_NTS)))
                failure.Format("Error occurred when calling unstitcher.\n%s",
                               static_cast<LPCTSTR>(DriverError(m_pDatabase, hstmt)));
            call.ReleaseBuffer();
        }
    } catch (CException* e) {
        e->Delete();
        failure = "Error occurred when calling unstitcher.";
    }
    // Freed after the messages have been built, since DriverError reads them from this handle. The
    // exception path comes through here as well.
    if (hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    if (failure.IsEmpty())
        return 0;
    Report(failure);
    return -1;
}

int CAutoOutcome::GetCurrentLayer()
{
    // 0 means "not read yet", so a failed read is tried again on the next call. A layer once read
    // is kept until Initialize runs.
    if (m_nCurrentLayer != 0)
        return m_nCurrentLayer;
    ReadRows("SELECT auto_cycle_layer FROM tsyapp.tess_config", [&](CRecordset& rs) {
        m_nCurrentLayer = IntColumn(rs, 0);
        return true;
    });
    return m_nCurrentLayer;
}

bool CAutoOutcome::GetPeriodStartEndDate(int period, CTime& start, CTime& end)
{
    CString sql;
    sql.Format("SELECT period_start_date, period_end_date FROM tsyapp.period_lkup \t\tWHERE period_lkup_id = %d",
               period);
    bool found = false;
    ReadRows(sql, [&](CRecordset& rs) {
        TimeColumn(rs, 0, start);
        TimeColumn(rs, 1, end);
        found = true;
        return true;
    });
    return found;
}

// Links are appended to the caller's vector. False covers both a failed query and a group without
// planograms in this layer.
bool CAutoOutcome::GetLocLinkVector(int store, int merch, int level, int layer, std::vector<int>& links)
{
    CString sql;
    sql.Format("SELECT loc_link_id FROM tsydata.lv7loc \t\tWHERE lv4loc_id = %d and merch_id = %d and "
               "merch_level = %d and layer = %d",
               store, merch, level, layer);
    bool found = false;
    ReadRows(sql, [&](CRecordset& rs) {
        links.push_back(IntColumn(rs, 0));
        found = true;
        return true;
    });
    return found;
}

// For the groups (12, 3) and (15, 3) the text becomes "merch_id = 12 and merch_level = 3 OR
// merch_id = 15 and merch_level = 3". AND binds tighter than OR, so the terms need no parentheses
// of their own.
bool CAutoOutcome::GetRelatedMLPs(int locLink, int merch, int level, int layer, CString& condition)
{
    CString sql;
    sql.Format("SELECT merch_id, merch_level FROM tsydata.lv7loc \t\tWHERE loc_link_id = %d and layer = %d and "
               "not (merch_id = %d and merch_level = %d)",
               locLink, layer, merch, level);
    return ReadRows(sql, [&](CRecordset& rs) {
        CString term;
        term.Format(condition.IsEmpty() ? "merch_id = %d and merch_level = %d" : " OR merch_id = %d and merch_level = %d",
                    IntColumn(rs, 0), IntColumn(rs, 1));
        condition += term;
        return true;
    });
}

bool CAutoOutcome::CheckForUnapprovedMLPs(int store, const char* condition)
{
    // Without other groups there is nothing to wait for, and an empty condition would leave "AND
    // ()" in the statement.
    if (!condition || !*condition)
        return false;
    CString sql;
    // The parentheses around the condition keep its ORs inside the store and plan type filter.
    // Groups without a results row are not counted, nor are those whose approval_status is NULL.
    sql.Format("SELECT count(*) FROM tsydata.auto_results \t\tWHERE lv4loc_id = %d AND (%s) AND "
               "approval_status = 0 AND plan_type_id = %d",
               store, condition, static_cast<int>(m_PlanType));
    int count = 0;
    if (!ReadRows(sql, [&](CRecordset& rs) {
            count = IntColumn(rs, 0);
            return false;
        }))
        return true;
    return count != 0;
}

bool CAutoOutcome::GetPogMasterData(int locLink, CTime start, CTime end, int& pogMasterId, int& modelId,
                                    CTime& actualStart, bool& movementApplied)
{
    CString sql;
    // With the business cycle on, the row must be planned to start within the given dates and have
    // no end date. Otherwise the row with the link's latest planned start is taken and both dates
    // are ignored.
    if (GetSetting(kBusinessCycleSetting, 1) != 0)
        sql.Format("SELECT pog_master_id, pog_model_id, pog_actual_start, pog_mvmt_applied FROM tsydata.pogmaster "
                   "\t\t\tWHERE live_lv7loc_id = %d AND pog_planned_start >= %s AND pog_planned_start <= %s "
                   "\t\t\tAND pog_end_date is NULL",
                   locLink, static_cast<LPCTSTR>(CSqlLiteral::Date(start)),
                   static_cast<LPCTSTR>(CSqlLiteral::Date(end)));
    else
        sql.Format("SELECT pog_master_id, pog_model_id, pog_actual_start, pog_mvmt_applied FROM tsydata.pogmaster "
                   "pog\t\t\tWHERE live_lv7loc_id = %d AND pog_planned_start = (select max(pog_planned_start) "
                   "\t\t\tFROM tsydata.pogmaster WHERE live_lv7loc_id = pog.live_lv7loc_id)",
                   locLink);
    bool found = false;
    ReadRows(sql, [&](CRecordset& rs) {
        pogMasterId = IntColumn(rs, 0);
        modelId = IntColumn(rs, 1);
        // The reset matters when several rows come back: without it a row lacking an actual start
        // could keep the date of the row before it.
        if (!TimeColumn(rs, 2, actualStart))
            actualStart = CTime();
        movementApplied = IntColumn(rs, 3) != 0;
        found = true;
        return true;
    });
    return found;
}

// UpdatePogMaster(7, 0, 0, CTime(), 0) sets status 0, approver NULL, date NULL and exception 0 on
// row 7, which is how ApprovePOG withdraws an approval.
bool CAutoOutcome::UpdatePogMaster(int pogMasterId, int status, int userId, CTime date, int exception)
{
    CString approver = userId == 0 ? CString("NULL") : CSqlLiteral::Number(static_cast<long>(userId));
    CString sql;
    sql.Format("Update tsydata.pogmaster set approval_status = %d, \t\tapproved_by = %s, approval_date = %s, "
               "appr_exception = %d \t\twhere pog_master_id = %d",
               status, static_cast<LPCTSTR>(approver), static_cast<LPCTSTR>(DateLiteralOrNull(date)), exception,
               pogMasterId);
    return ExecuteStatement(sql);
}

bool CAutoOutcome::UpdateUserModifyFlag(int lv7locId, const char* flag)
{
    CString sql;
    sql.Format("UPDATE tsydata.lv7loc SET user_modify_flag = %s WHERE lv7loc_id = %d",
               static_cast<LPCTSTR>(CSqlLiteral::Text(flag)), lv7locId);
    return ExecuteStatement(sql);
}

bool CAutoOutcome::CheckIfStoreClosed(int store, CTime date)
{
    CString sql;
    sql.Format("SELECT close_date FROM tsydata.lv4loc WHERE lv4loc_id = %d", store);
    bool closed = false;
    if (!ReadRows(sql, [&](CRecordset& rs) {
            CTime closeDate;
            // The date is compared only if the column gave one, so a store without a closing date
            // counts as open, as does one without a row. Closing on the very date counts as
            // closed.
            closed = TimeColumn(rs, 0, closeDate) && closeDate <= date;
            return false;
        }))
        return true;
    return closed;
}

bool CAutoOutcome::CheckIfApprovalOverlaps(CTime date, int locLink)
{
    CString sql;
    // The link's current row is counted as well if it is already approved for this start, so
    // ApprovePOG skips it and its approver and approval date stay.
    sql.Format("SELECT count(*) \t\tFROM tsydata.pogmaster \t\tWHERE pog_actual_start = %s \t\tAND "
               "approval_status = 1 \t\tAND live_lv7loc_id = %d",
               static_cast<LPCTSTR>(CSqlLiteral::Date(date)), locLink);
    int count = 0;
    if (!ReadRows(sql, [&](CRecordset& rs) {
            count = IntColumn(rs, 0);
            return false;
        }))
        return true;
    return count != 0;
}
