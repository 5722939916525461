/*
 * Reads and writes single columns of the auto_results row for a store, merchandise node, level and
 * plan type, and adds or clears such rows. Getters fill one SELECT mask and run it through
 * ReadRows. Setters first go through Exists, which keeps the row's id in m_nCachedId, and then
 * update by that id. The cached key, id and answer are shared state, so an update by id has to
 * follow a successful Exists or Insert for the same row. ReadRows and ExecuteStatement turn
 * database exceptions into a report and a false result.
 */
#include "AutoOutcome.h"

#include "ColumnValues.h"

#include "SqlLiteral.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <cstdio>

// The first %s takes a bare column name, so one mask serves the integer and the real getters; the
// four numbers are the key in the order store, merchandise, level, plan type.
const char* const CAutoOutcome::m_szSQLQueryFieldMask =
    "SELECT %s FROM tsydata.auto_results a WHERE a.Lv4Loc_Id = %d and a.Merch_Id = %d and "
    "a.merch_level = %d and Plan_Type_Id = %d";
// The update masks address the row by its id instead of its key, which is why callers need
// m_nCachedId to be right before they format them.
const char* const CAutoOutcome::m_szSQLUpdateMask =
    "UPDATE tsydata.Auto_Results SET %s = %d WHERE Auto_Results_Id = %d";
const char* const CAutoOutcome::m_szSQLUpdateMaskNULL =
    "UPDATE tsydata.Auto_Results SET %s = NULL WHERE Auto_Results_Id = %d";
const char* const CAutoOutcome::m_szSQLUpdateMaskForGap =
    "UPDATE tsydata.Auto_Results SET %s = %.6f WHERE Auto_Results_Id = %d";
// The 19 columns and the 19 values pair up by position with the arguments Insert formats; a column
// added here needs its argument at the same place there.
const char* const CAutoOutcome::m_szSQLInsertMask =
    "INSERT INTO tsydata.auto_results ( Auto_Results_Id, Lv4loc_id, Merch_id, merch_level, "
    "Period_lkup_id, Lvxloc_id, Lv7loc_id, Segment_Count, Sub_asst_avail, Replan_merch_grp, "
    "In_Scope_Auto, Status_Id, Approval_Status, BPT_Id, Auto_Failure_Id, Score_Id, Time_Id, "
    "Time_Level, plan_type_id) VALUES (%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, "
    "%d, %d, %d, %d, %d)";
const char* const CAutoOutcome::m_szSQLQueryGaUserId =
    "SELECT tsy_user_id FROM tsyapp.tsy_user WHERE userident = 'GA' ";
const char* const CAutoOutcome::m_szSQLUnstitchMask = "{CALL tsydata.p_unassemble_comp (?) }";

namespace {

// The key number of the results table in the key generator.
const int kAutoResultsKey = 1104;

// The mask puts no quotes around %s, because GetSetting passes the key as a literal made by
// CSqlLiteral::Text.
const char* const kSettingQuery = "SELECT value_1 FROM tsyapp.userpref WHERE tsy_user_id = %d AND key_1 = %s";

// What ClearTable empties, composite planograms first.
const char* const kClearStatements[] = {
    "DELETE FROM tsydata.lv7loc WHERE record_type = 'C'",
    "DELETE FROM tsydata.sc_profile_step",
    "DELETE FROM tsydata.sc_constraint_item",
    "DELETE FROM tsydata.sc_mutation_item",
    "DELETE FROM tsydata.sc_objective_item",
    "DELETE FROM tsydata.sc_value",
    "DELETE FROM tsydata.ga_scorecard",
    "DELETE FROM tsydata.auto_results",
};

}  // namespace

// Initialize is not needed here, since the member defaults already hold the values it would set
// without a connection. ReadRows and ExecuteStatement return false until there is one.
CAutoOutcome::CAutoOutcome(PLAN_TYPE type, bool silent) : m_PlanType(type), m_bSilent(silent) {}

// The database is borrowed: m_ownedDatabase stays empty, so destroying the object or a copy leaves
// the connection to the caller.
CAutoOutcome::CAutoOutcome(CDatabase* db, PLAN_TYPE type, bool silent)
    : m_pDatabase(db), m_PlanType(type), m_bSilent(silent)
{
    Initialize();
}

CAutoOutcome::CAutoOutcome(const char* connect, unsigned long options, PLAN_TYPE type, bool silent)
    : m_PlanType(type), m_bSilent(silent)
{
    // With false the CDatabase keeps its default query time-out, unlike the connection
    // SetConnectionInfo opens.
    OpenOwnConnection(connect, options, false);
    Initialize();
}

CAutoOutcome::~CAutoOutcome() = default;

void CAutoOutcome::SetConnectionInfo(const char* connect, unsigned long options)
{
    OpenOwnConnection(connect, options, true);
    // The cached row id and layer belong to the previous database and would address foreign rows
    // on the new one, so they are dropped after the switch.
    Initialize();
}

void CAutoOutcome::OpenOwnConnection(const char* connect, unsigned long options, bool noQueryTimeout)
{
    // The old connection is released before the new one is tried, so a failed open leaves the
    // object with none. Copies that share the old one keep it open for themselves.
    m_ownedDatabase.reset();
    m_pDatabase = nullptr;
    m_bOwnConnection = false;
    // The new database is held by a local pointer until OpenEx has come through; if it throws, the
    // members stay null and the local one is destroyed on return.
    auto db = std::make_shared<CDatabase>();
    if (noQueryTimeout)
        db->SetQueryTimeout(0);
    try {
        db->OpenEx(connect, options);
    } catch (CException* e) {
        ReportException(e);
        // MFC throws its exceptions as pointers, so whoever catches one without rethrowing has to
        // delete it.
        e->Delete();
        return;
    }
    m_ownedDatabase = db;
    m_pDatabase = db.get();
    m_bOwnConnection = true;
}

bool CAutoOutcome::Initialize()
{
    // With the zero key and a false answer, Exists takes (0, 0, 0) as a key without a row and does
    // not query for it.
    m_nCachedId = 0;
    m_nCachedStore = 0;
    m_nCachedMerch = 0;
    m_nCachedLevel = 0;
    m_nCurrentLayer = 0;
    m_bCachedAnswer = false;
    m_nGaUserId = -1;
    bool found = false;
    bool read = ReadRows(m_szSQLQueryGaUserId, [&](CRecordset& rs) {
        // A NULL id would read as 0, and 0 is the user id SetDirty, SetFillMode and SetGapMode
        // pass on. SetApproval would then take those calls for the automation user, so NULL is
        // treated as not found and leaves -1.
        found = !IsNullColumn(rs, 0);
        if (found)
            m_nGaUserId = IntColumn(rs, 0);
        return false;
    });
    if (!found)
        m_nGaUserId = -1;
    // Having no connection counts as success here; false means that the read itself failed.
    return read || !m_pDatabase;
}

// True means the query ran, even when it gave no rows, so callers that must know whether a row
// came keep their own flag. Rows handed to onRow before an error stay processed.
bool CAutoOutcome::ReadRows(const char* sql, const std::function<bool(CRecordset&)>& onRow)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return false;
    try {
        CRecordset rs(m_pDatabase);
        rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        // The end test comes first, so onRow is not called on an empty result, and MoveNext is
        // skipped once onRow has returned false.
        while (!rs.IsEOF() && onRow(rs))
            rs.MoveNext();
        rs.Close();
    } catch (CException* e) {
        ReportException(e);
        e->Delete();
        return false;
    }
    return true;
}

// True means the statement raised no error. It does not tell whether a row was changed, as an
// UPDATE that matches nothing succeeds too.
bool CAutoOutcome::ExecuteStatement(const char* sql)
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return false;
    try {
        m_pDatabase->ExecuteSQL(sql);
    } catch (CException* e) {
        ReportException(e);
        e->Delete();
        return false;
    }
    return true;
}

void CAutoOutcome::ReportException(const CException* e) const
{
    if (!m_bSilent) {
        e->ReportError(MB_OK);
        return;
    }
    CString text = e->GetErrorText();
    // The driver's text can end in line breaks, and Report adds its own.
    text.TrimRight("\n");
    Report(text);
}

void CAutoOutcome::Report(const char* text) const
{
    if (!m_bSilent) {
        AfxMessageBox(text, MB_OK);
        return;
    }
    std::fputs(text, stdout);
    std::fputs("\n", stdout);
    // Standard output to a pipe or file is buffered in blocks; the flush passes the line on at
    // once.
    std::fflush(stdout);
}

// The column name goes into the SQL as it stands, so it has to be a fixed name from the code. When
// there is no row or the query fails, value keeps what the caller put there.
bool CAutoOutcome::GetField(int store, int merch, int level, const char* column, int& value)
{
    CString sql;
    sql.Format(m_szSQLQueryFieldMask, column, store, merch, level, static_cast<int>(m_PlanType));
    bool found = false;
    if (!ReadRows(sql, [&](CRecordset& rs) {
            value = IntColumn(rs, 0);
            found = true;
            // One row is enough, so reading stops after the first.
            return false;
        }))
        return false;
    return found;
}

bool CAutoOutcome::GetGapField(int store, int merch, int level, const char* column, double& value)
{
    CString sql;
    sql.Format(m_szSQLQueryFieldMask, column, store, merch, level, static_cast<int>(m_PlanType));
    bool found = false;
    if (!ReadRows(sql, [&](CRecordset& rs) {
            value = DoubleColumn(rs, 0);
            found = true;
            return false;
        }))
        return false;
    return found;
}

// A missing row, a NULL and a database error all give false, so false alone does not prove that
// the row exists with its flag at 0. Any other number, such as 2 or -1, counts as set.
bool CAutoOutcome::IsFlagSet(int store, int merch, int level, const char* column)
{
    int flag = 0;
    return GetField(store, merch, level, column, flag) && flag != 0;
}

bool CAutoOutcome::GetPeriod(int store, int merch, int level, int& period)
{
    return GetField(store, merch, level, "Period_lkup_Id", period);
}

bool CAutoOutcome::GetParentLocation(int store, int merch, int level, int& location)
{
    return GetField(store, merch, level, "LvxLoc_Id", location);
}

bool CAutoOutcome::GetComposite(int store, int merch, int level, int& composite)
{
    return GetField(store, merch, level, "Lv7Loc_Id", composite);
}

bool CAutoOutcome::GetSegmentCount(int store, int merch, int level, int& count)
{
    return GetField(store, merch, level, "Segment_Count", count);
}

bool CAutoOutcome::GetFillMode(int store, int merch, int level, AUTO_FILL_MODE& mode)
{
    int value = 0;
    if (!GetField(store, merch, level, "auto_prod_fill_mode", value))
        return false;
    // The enumeration is based on int, so the cast keeps a number without a name, for example 7,
    // unchanged. The caller's mode is written after a successful read, not before.
    mode = static_cast<AUTO_FILL_MODE>(value);
    return true;
}

bool CAutoOutcome::GetGapMode(int store, int merch, int level, GAP_MODE& mode)
{
    int value = 0;
    if (!GetField(store, merch, level, "auto_gap_mode", value))
        return false;
    mode = static_cast<GAP_MODE>(value);
    return true;
}

bool CAutoOutcome::GetGapMinWidth(int store, int merch, int level, double& width)
{
    return GetGapField(store, merch, level, "auto_min_gap_width", width);
}

bool CAutoOutcome::GetAutomationStatus(int store, int merch, int level, int& status)
{
    return GetField(store, merch, level, "Status_Id", status);
}

bool CAutoOutcome::GetAutomationStatuses(int store, int level, std::map<int, int>& statuses)
{
    CString sql;
    // The order matters together with emplace, which keeps the first entry for a key: if ids 10
    // and 20 both belong to member 5 with statuses 8 and 12, the map gets 5 -> 8. The map is not
    // emptied first, so entries the caller left in it win as well.
    sql.Format("SELECT a.Merch_Id, a.Status_Id FROM tsydata.auto_results a WHERE a.Lv4Loc_Id = %d and "
               "a.merch_level = %d and Plan_Type_Id = %d ORDER BY a.auto_results_id",
               store, level, static_cast<int>(m_PlanType));
    return ReadRows(sql, [&](CRecordset& rs) {
        statuses.emplace(IntColumn(rs, 0), IntColumn(rs, 1));
        return true;
    });
}

bool CAutoOutcome::GetBPTId(int store, int merch, int level, int& bpt)
{
    return GetField(store, merch, level, "BPT_Id", bpt);
}

bool CAutoOutcome::GetProfileID(int store, int merch, int level, int& profile)
{
    return GetField(store, merch, level, "profile_id", profile);
}

bool CAutoOutcome::GetReasonForFailure(int store, int merch, int level, AUTO_FAILURE_STATE& reason)
{
    int value = 0;
    if (!GetField(store, merch, level, "Auto_Failure_Id", value))
        return false;
    reason = static_cast<AUTO_FAILURE_STATE>(value);
    return true;
}

bool CAutoOutcome::GetScoreId(int store, int merch, int level, int& score)
{
    return GetField(store, merch, level, "Score_Id", score);
}

bool CAutoOutcome::GetTimeId(int store, int merch, int level, int& timeId)
{
    return GetField(store, merch, level, "Time_Id", timeId);
}

bool CAutoOutcome::GetTimeLevel(int store, int merch, int level, int& timeLevel)
{
    return GetField(store, merch, level, "Time_Level", timeLevel);
}

// Reads the id afresh and leaves the cached key alone, so it does not prepare a SetField call.
bool CAutoOutcome::GetAutoResultId(int store, int merch, int level, int& id)
{
    return GetField(store, merch, level, "auto_results_id", id);
}

bool CAutoOutcome::IsSubAssortmentAvailable(int store, int merch, int level)
{
    return IsFlagSet(store, merch, level, "Sub_Asst_Avail");
}

bool CAutoOutcome::IsMerchGroupChanged(int store, int merch, int level)
{
    return IsFlagSet(store, merch, level, "Replan_Merch_Grp");
}

bool CAutoOutcome::IsInScope(int store, int merch, int level)
{
    return IsFlagSet(store, merch, level, "In_Scope_Auto");
}

bool CAutoOutcome::IsApproved(int store, int merch, int level)
{
    return IsFlagSet(store, merch, level, "Approval_Status");
}

// A false answer is kept like a true one, and a failed query counts as false. The same key is
// asked again after another key has been looked up or Initialize has run.
bool CAutoOutcome::Exists(int store, int merch, int level)
{
    if (store == m_nCachedStore && merch == m_nCachedMerch && level == m_nCachedLevel)
        return m_bCachedAnswer;
    m_nCachedStore = store;
    m_nCachedMerch = merch;
    m_nCachedLevel = level;
    // GetField writes straight into m_nCachedId. If no row is found the id of an earlier row
    // remains there, so it may be used when the answer is true and not otherwise.
    m_bCachedAnswer = GetField(store, merch, level, "auto_results_id", m_nCachedId);
    return m_bCachedAnswer;
}

// Nothing here checks the id; the caller must just have had true from Exists for the row it means.
bool CAutoOutcome::SetField(const char* column, int value)
{
    CString sql;
    sql.Format(m_szSQLUpdateMask, column, value, m_nCachedId);
    return ExecuteStatement(sql);
}

bool CAutoOutcome::SetColumn(int store, int merch, int level, const char* column, int value)
{
    // The order of the two operands is essential: Exists loads the id that SetField puts into its
    // WHERE clause.
    return Exists(store, merch, level) && SetField(column, value);
}

bool CAutoOutcome::SetPeriod(int store, int merch, int level, int period)
{
    return SetColumn(store, merch, level, "Period_lkup_Id", period);
}

bool CAutoOutcome::SetParentLocation(int store, int merch, int level, int location)
{
    return SetColumn(store, merch, level, "LvxLoc_Id", location);
}

bool CAutoOutcome::SetComposite(int store, int merch, int level, int composite)
{
    return SetColumn(store, merch, level, "Lv7Loc_Id", composite);
}

bool CAutoOutcome::SetSegmentCount(int store, int merch, int level, int count)
{
    return SetColumn(store, merch, level, "Segment_Count", count);
}

bool CAutoOutcome::SetSubAssortmentAvailable(int store, int merch, int level, bool available)
{
    return SetColumn(store, merch, level, "Sub_Asst_Avail", available ? 1 : 0);
}

bool CAutoOutcome::SetMerchGroupChanged(int store, int merch, int level, bool changed)
{
    return SetColumn(store, merch, level, "Replan_Merch_Grp", changed ? 1 : 0);
}

bool CAutoOutcome::SetInScope(int store, int merch, int level, bool inScope)
{
    return SetColumn(store, merch, level, "In_Scope_Auto", inScope ? 1 : 0);
}

bool CAutoOutcome::SetAutomationStatus(int store, int merch, int level, int status)
{
    return SetColumn(store, merch, level, "Status_Id", status);
}

bool CAutoOutcome::SetBPTId(int store, int merch, int level, int bpt)
{
    return SetColumn(store, merch, level, "BPT_Id", bpt);
}

bool CAutoOutcome::SetReasonForFailure(int store, int merch, int level, AUTO_FAILURE_STATE reason)
{
    return SetColumn(store, merch, level, "Auto_Failure_Id", static_cast<int>(reason));
}

bool CAutoOutcome::SetScoreId(int store, int merch, int level, int score)
{
    return SetColumn(store, merch, level, "Score_Id", score);
}

bool CAutoOutcome::SetTimeId(int store, int merch, int level, int timeId)
{
    return SetColumn(store, merch, level, "Time_Id", timeId);
}

bool CAutoOutcome::SetTimeLevel(int store, int merch, int level, int timeLevel)
{
    return SetColumn(store, merch, level, "Time_Level", timeLevel);
}

bool CAutoOutcome::SetProfileID(int store, int merch, int level, int profile)
{
    if (!Exists(store, merch, level))
        return false;
    // NULL cannot pass through the %d of the normal mask, so -1 takes a mask of its own.
    // GetProfileID reads such a row back as 0, not as -1.
    if (profile != -1)
        return SetField("profile_id", profile);
    CString sql;
    sql.Format(m_szSQLUpdateMaskNULL, "profile_id", m_nCachedId);
    return ExecuteStatement(sql);
}

bool CAutoOutcome::SetGapField(const char* column, double value)
{
    CString sql;
    // Six decimals are written, so 0.1234567 is stored as 0.123457.
    sql.Format(m_szSQLUpdateMaskForGap, column, value, m_nCachedId);
    return ExecuteStatement(sql);
}

bool CAutoOutcome::Insert(int store, int merch, int level, int period, int timeId, int timeLevel,
                          bool inScope, AUTO_STATUS_STATE status, bool replanMerchGroup, bool approved)
{
    // An existing row keeps its period, status and flags; the arguments are not written to it.
    if (Exists(store, merch, level))
        return true;
    int id = GetNextAutoResultId();
    if (id == -1)
        return false;
    CString sql;
    // The zeros stand for the parent location, composite, segment count, sub-assortment flag, BPT
    // id and score id, which have setters of their own. Columns missing from the mask, such as the
    // fill mode and profile_id, are left to the table's defaults.
    sql.Format(m_szSQLInsertMask, id, store, merch, level, period, 0, 0, 0, 0, replanMerchGroup ? 1 : 0,
               inScope ? 1 : 0, static_cast<int>(status), approved ? 1 : 0, 0,
               static_cast<int>(AUTO_FAILURE_RESET), 0, timeId, timeLevel, static_cast<int>(m_PlanType));
    if (!ExecuteStatement(sql))
        return false;
    // Exists has just cached "no row" for this key. Without replacing that answer and the id, the
    // setters called next would return false for the new row.
    m_nCachedStore = store;
    m_nCachedMerch = merch;
    m_nCachedLevel = level;
    m_nCachedId = id;
    m_bCachedAnswer = true;
    return true;
}

// Returns -1 on failure. The procedure answers through output parameters, so it is called with a
// raw ODBC statement on the connection's handle.
int CAutoOutcome::GetNextAutoResultId()
{
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        return -1;
    HSTMT hstmt = SQL_NULL_HSTMT;
    if (SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt) != SQL_SUCCESS)
        return -1;
    // ODBC keeps the addresses of these variables from the binding to the execution, so they must
    // live until SQLExecDirect has returned.
    SQLINTEGER key = kAutoResultsKey;
    SQLINTEGER group = 0;
    SQLINTEGER count = 1;
    SQLINTEGER newKey = 0;
    // Room for the 256 characters declared for parameter 5 and the terminating zero.
    char message[257] = {};
    SQLLEN keyLength = 0, groupLength = 0, countLength = 0, newKeyLength = 0, messageLength = 0;
    SQLCHAR call[] = "{ call tsyapp.p_get_next_key(?,?,?,?,?)}";
    // The chain stops at the first binding that fails, and the procedure is then not called.
    bool ok =
        SQLBindParameter(hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &key, 0, &keyLength) ==
            SQL_SUCCESS &&
        SQLBindParameter(hstmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &group, 0, &groupLength) ==
            SQL_SUCCESS &&
        SQLBindParameter(hstmt, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &count, 0, &countLength) ==
            SQL_SUCCESS &&
        SQLBindParameter(hstmt, 4, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_DECIMAL, 10, 0, &newKey, 0,
                         &newKeyLength) == SQL_SUCCESS &&
        SQLBindParameter(hstmt, 5, SQL_PARAM_OUTPUT, SQL_C_CHAR, SQL_VARCHAR, 256, 0, message,
                         sizeof message, &messageLength) == SQL_SUCCESS;
    if (ok) {
        SQLRETURN rc = SQLExecDirect(hstmt, call, SQL_NTS);
        if (rc == SQL_ERROR) {
            CDBException e(rc);
            // The error text has to be fetched while the statement exists, since its diagnostics
            // go with the handle. The exception object lives on the stack and is not thrown, so it
            // needs no Delete.
            e.BuildErrorString(m_pDatabase, hstmt, FALSE);
            ReportException(&e);
        }
        // SQL_SUCCESS_WITH_INFO is not accepted either; it leads to -1, without a report.
        ok = rc == SQL_SUCCESS;
    }
    // The handle is freed in the left operand so that this happens whether or not the call worked.
    if (SQLFreeHandle(SQL_HANDLE_STMT, hstmt) != SQL_SUCCESS || !ok)
        return -1;
    return newKey;
}

// The default is returned when there is no row or the read fails; a row whose value is NULL gives
// 0 instead. Settings are read from the rows stored under user id -1.
long CAutoOutcome::GetSetting(const char* key, long defaultValue)
{
    CString sql;
    // The temporary literal lives until the end of the full expression, so its pointer is valid
    // while Format runs.
    sql.Format(kSettingQuery, -1, static_cast<LPCTSTR>(CSqlLiteral::Text(key)));
    long value = defaultValue;
    ReadRows(sql, [&](CRecordset& rs) {
        value = IntColumn(rs, 0);
        return false;
    });
    return value;
}

bool CAutoOutcome::ResetTable(const char* statement) { return ExecuteStatement(statement); }

bool CAutoOutcome::ClearTable()
{
    bool allDone = true;
    for (const char* statement : kClearStatements) {
        // A failure does not stop the loop; the remaining tables are still emptied and the result
        // turns false.
        if (!ResetTable(statement))
            allDone = false;
    }
    return allDone;
}
