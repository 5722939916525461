/*
 * Runs one SQL statement per recordset over ODBC and moves between its rows, with values kept as
 * optional text in which an empty optional is SQL NULL. Open() and Requery() both pass through
 * BuildSQL(), PrepareAndExecute() and a first MoveNext(). A scrollable recordset reads the whole
 * result into memory there, while a forward-only one fetches a row at each Move().
 * DoFieldExchange() links rows to the members of a derived class: its fields match the result
 * columns by position, and the null flags, dirty flags and snapshot follow the same order. Edit()
 * or AddNew() takes a snapshot that Update() compares with the members to find what to write.
 * Changes go through ExecuteOneRow(), which keeps a statement's effect when it hit exactly one row
 * and undoes it otherwise.
 */
#include "db/Recordset.h"
#include "db/ConnectionLoss.h"

#include "db/DBException.h"
#include "db/DBVariant.h"
#include "db/Database.h"
#include "db/DbText.h"
#include "db/FieldExchange.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

namespace {

using Row = std::vector<std::optional<std::string>>;

// Bound columns: the largest column size bound, the rowset's bytes and its most rows.
const SQLULEN kMaxBoundSize = 1024;
const SQLLEN kRowsetBytes = 1 << 20;
const SQLLEN kMaxRowset = 256;

// One result column as SQLDescribeCol reports it. The type and size decide in TextWidth() whether
// the column is bound, and the type also picks the variant type and whether RowCondition() may
// compare the column.
struct ColumnInfo {
    std::string name;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
};

bool IsBinaryType(SQLSMALLINT type)
{
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

// Types whose text form may not compare equal to the stored value, such as a rounded
// floating-point number. RowCondition() leaves them out when it has to identify a row by its
// values.
bool IsInexactType(SQLSMALLINT type)
{
    return type == SQL_REAL || type == SQL_FLOAT || type == SQL_DOUBLE || IsBinaryType(type);
}

// A column name as the table knows it: the last part of "schema.table.column", unquoted,
// in lower case unless it was quoted.
std::string PlainColumnName(const std::string& name)
{
    std::string column = name;
    size_t dot = column.rfind('.');
    if (dot != std::string::npos)
        column = column.substr(dot + 1);
    // Trailing blanks go first, since the quote test below looks at the very last character. Thus
    // public.users."Name" gives Name, and Users.ID gives id.
    while (!column.empty() && std::isspace(static_cast<unsigned char>(column.back())))
        column.pop_back();
    if (column.size() >= 2 && column.front() == '"' && column.back() == '"')
        return column.substr(1, column.size() - 2);
    return dbtext::Lower(column);
}

// The one table a statement reads, or "" when it reads several or is not a plain SELECT.
std::string SingleTable(const std::string& sql)
{
    // Positions found in the lower-case copy are applied to the original text, so the table name
    // keeps its case; this relies on both having the same length.
    std::string lower = dbtext::Lower(sql);
    if (!dbtext::StartsWithKeyword(lower, "select"))
        return {};
    // A second FROM means a subquery or a union, where no single table can be named for an update.
    size_t from = lower.find(" from ");
    if (from == std::string::npos || lower.find(" from ", from + 1) != std::string::npos)
        return {};
    // For "SELECT a FROM t WHERE b = 1" the search finds " from " at 8, so the name starts at 14;
    // " where " at 15 ends it, which leaves "t".
    size_t start = from + 6;
    size_t end = lower.size();
    for (const char* keyword : {" where ", " order ", " group ", " having ", " limit ", " union "}) {
        size_t at = lower.find(keyword, start);
        if (at != std::string::npos)
            end = std::min(end, at);
    }
    std::string table = sql.substr(start, end - start);
    while (!table.empty() && std::isspace(static_cast<unsigned char>(table.back())))
        table.pop_back();
    while (!table.empty() && std::isspace(static_cast<unsigned char>(table.front())))
        table.erase(0, 1);
    // A comma, a parenthesis or an inner blank means a join, a subquery or an alias. The empty
    // result leaves m_strTableName empty, and CanUpdate() and CanAppend() then refuse.
    if (table.empty() || table.find_first_of(",(){ \t\n") != std::string::npos)
        return {};
    return table;
}

// Runs one statement with text parameters on its own statement handle; returns the rows hit.
SQLLEN ExecuteWithParams(CDatabase* pdb, const std::string& sql,
                         const std::vector<CFieldExchange::Field>& params)
{
    HSTMT hstmt = SQL_NULL_HSTMT;
    pdb->Check(SQLAllocHandle(SQL_HANDLE_STMT, pdb->m_hdbc, &hstmt));
    // Both vectors get their full size before the loop: SQLBindParameter stores the addresses of
    // their elements and the driver reads them at SQLExecDirect, so nothing here may reallocate in
    // between.
    std::vector<std::string> buffers(params.size());
    std::vector<SQLLEN> lengths(params.size());
    SQLLEN rows = 0;
    try {
        pdb->OnSetOptions(hstmt);
        for (size_t i = 0; i < params.size(); ++i) {
            const auto& value = params[i].value;
            buffers[i] = value.value_or(std::string());
            // NULL travels in the length, not in the buffer, so a null value and an empty string
            // stay apart although both buffers are empty.
            lengths[i] = value ? static_cast<SQLLEN>(buffers[i].size()) : SQL_NULL_DATA;
            // A null or empty value still declares a column size of 1 rather than 0.
            SQLULEN size = std::max<SQLULEN>(1, buffers[i].size());
            pdb->Check(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                        SQL_C_CHAR, params[i].nSqlType, size, 0,
                                        buffers[i].data(), static_cast<SQLLEN>(buffers[i].size()),
                                        &lengths[i]),
                       hstmt);
        }
        std::string text = dbtext::NormalizeEscapes(sql);
        pdb->Check(SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS), hstmt);
        SQLRowCount(hstmt, &rows);
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

// Bytes a column's text takes at most, the terminating zero included, when it is bound; 0 for
// a column read with SQLGetData (binary, long or of unknown size). A value that does not fit
// after all is read again with SQLGetData.
SQLLEN TextWidth(SQLSMALLINT sqlType, SQLULEN size)
{
    if (IsBinaryType(sqlType) || sqlType == SQL_LONGVARCHAR || sqlType == SQL_WLONGVARCHAR || size == 0 ||
        size > kMaxBoundSize)
        return 0;
    // A VARCHAR(50) takes 50 * 4 + 1 = 201 bytes and a NUMERIC(10,2) takes 10 + 3 = 13. An INTEGER
    // of size 10 falls to the default, where max(64, 12) gives 64.
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return static_cast<SQLLEN>(size) * 4 + 1;  // UTF-8: up to 4 bytes a character
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return static_cast<SQLLEN>(size) + 3;  // sign, point, zero
    default:
        return std::max<SQLLEN>(64, static_cast<SQLLEN>(size) + 2);
    }
}

// Chooses the variant type when the caller names none. The date and time types all become a
// timestamp, and types not listed, NUMERIC and DECIMAL among them, stay text and so keep their
// digits.
SQLSMALLINT DefaultCType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
        return SQL_C_BIT;
    case SQL_TINYINT:
        return SQL_C_UTINYINT;
    case SQL_SMALLINT:
        return SQL_C_SSHORT;
    case SQL_INTEGER:
        return SQL_C_SLONG;
    case SQL_REAL:
        return SQL_C_FLOAT;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return SQL_C_DOUBLE;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        return SQL_C_TIMESTAMP;
    default:
        return SQL_C_CHAR;
    }
}

// Converts a column's text into the variant member that belongs to the C type. Clear() comes first
// so that nothing of the former value is left, and for SQL NULL the variant stays as Clear() made
// it.
void SetVariant(CDBVariant& var, const std::optional<std::string>& text, SQLSMALLINT cType)
{
    var.Clear();
    if (!text)
        return;
    switch (cType) {
    case SQL_C_BIT:
        var.m_dwType = DBVT_BOOL;
        var.m_boolVal = dbtext::ParseBool(*text) ? TRUE : FALSE;
        break;
    case SQL_C_UTINYINT:
    case SQL_C_TINYINT:
    case SQL_C_STINYINT:
        var.m_dwType = DBVT_UCHAR;
        var.m_chVal = static_cast<unsigned char>(dbtext::ParseInteger(*text));
        break;
    case SQL_C_SHORT:
    case SQL_C_SSHORT:
    case SQL_C_USHORT:
        var.m_dwType = DBVT_SHORT;
        var.m_iVal = static_cast<short>(dbtext::ParseInteger(*text));
        break;
    case SQL_C_LONG:
    case SQL_C_SLONG:
    case SQL_C_ULONG:
        var.m_dwType = DBVT_LONG;
        var.m_lVal = static_cast<long>(dbtext::ParseInteger(*text));
        break;
    case SQL_C_FLOAT:
        var.m_dwType = DBVT_SINGLE;
        var.m_fltVal = static_cast<float>(dbtext::ParseDouble(*text));
        break;
    case SQL_C_DOUBLE:
        var.m_dwType = DBVT_DOUBLE;
        var.m_dblVal = dbtext::ParseDouble(*text);
        break;
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_DATE:
    case SQL_C_TYPE_DATE:
    case SQL_C_TIME:
    case SQL_C_TYPE_TIME:
        // The allocation comes before the type is set: if it throws, the variant does not claim a
        // date that it doesn't hold. The string case below keeps the same order.
        var.m_pdate = new TIMESTAMP_STRUCT{};
        var.m_dwType = DBVT_DATE;
        dbtext::ParseTimestamp(*text, *var.m_pdate);
        break;
    default:
        var.m_pstring = new CString(text->c_str());
        var.m_dwType = DBVT_STRING;
        break;
    }
}

}  // namespace

// What a recordset holds beyond its public members. Entry i of columns and bound describes result
// column i; entry i of nullFlags, dirtyFlags and snapshot belongs to field i, which reads that
// same column. With a current row, rows and deleted have equal length.
struct CRecordset::State {
    std::vector<ColumnInfo> columns;
    std::vector<Row> rows;         // scrollable: the whole result; forwardOnly: the current row
    std::vector<bool> deleted;
    long position = -1;            // index into rows; -1 before the first, rows.size() past the end
    long forwardRead = 0;          // forwardOnly: rows read so far
    // Set at the end of the result, and from the start when the statement returns no columns, so
    // that SQLFetch is not called where there is nothing to fetch.
    bool forwardDone = false;
    std::vector<bool> nullFlags;   // per output column
    std::vector<bool> dirtyFlags;
    std::vector<std::optional<std::string>> snapshot;  // members at Edit/AddNew
    // The SQL text given to Open(), run again by Requery(). Without a value, the text comes from
    // GetDefaultSQL() each time.
    std::optional<std::string> requerySQL;
    // The statement handle keeps pointers into these two vectors after SQLBindParameter, so they
    // live here rather than in PrepareAndExecute() and are not resized while bound.
    std::vector<std::string> paramBuffers;
    std::vector<SQLLEN> paramLengths;
    // Cached by RowCondition(), in lower case. The flag below tells a table without a primary key
    // from one not looked up yet.
    std::vector<std::string> keyColumns;
    bool keysKnown = false;
    // Columns bound as text, fetched a rowset at a time; a column of width 0 is read with
    // SQLGetData instead, and then the rowset holds one row.
    struct BoundColumn {
        SQLLEN width = 0;  // bytes per row, the terminating zero included
        std::vector<char> data;
        // One per row of the rowset: the length of the value in bytes, SQL_NULL_DATA or
        // SQL_NO_TOTAL.
        std::vector<SQLLEN> indicators;
    };
    std::vector<BoundColumn> bound;
    SQLULEN rowsetSize = 1;
    // The driver holds this member's address from BindColumns() on, so the State must stay where
    // it is while the statement exists.
    SQLULEN rowsFetched = 0;  // rows of the last rowset (the driver writes it)
    // The row of the rowset that FetchRow() hands out next; once it reaches rowsFetched, the next
    // rowset is fetched.
    SQLULEN nextInRowset = 0;
    // Set when Open() was called without a database. Close() destroys it and clears m_pDatabase,
    // which points to it.
    std::unique_ptr<CDatabase> ownDatabase;

    bool Scrollable(UINT openType) const { return openType != CRecordset::forwardOnly; }
    // False before the first row, past the end and on a row just deleted. After a forward-only
    // recordset has reached its end, position is 0 but rows is empty, which gives false too.
    bool HasCurrent() const
    {
        return position >= 0 && position < static_cast<long>(rows.size()) &&
               !deleted[static_cast<size_t>(position)];
    }
};

// The database may be null, in which case Open() creates one. Until then the recordset counts as
// empty, at both ends at once.
CRecordset::CRecordset(CDatabase* pDatabase)
    : m_hstmt(SQL_NULL_HSTMT),
      m_pDatabase(pDatabase),
      m_nFields(0),
      m_nParams(0),
      m_nDefaultType(snapshot),
      m_nOpenType(snapshot),
      m_dwOptions(none),
      m_bEOF(TRUE),
      m_bBOF(TRUE),
      m_nEditMode(noMode),
      m_state(std::make_unique<State>())
{
}

// The statement has to be freed while m_state still exists, because the driver holds addresses of
// buffers inside it.
CRecordset::~CRecordset()
{
    Close();
}

// Used by Open() for a database that has not been opened yet, whether it is the caller's or one of
// the recordset's own.
CString CRecordset::GetDefaultConnect()
{
    return CString(_T("ODBC;"));
}

CString CRecordset::GetDefaultSQL()
{
    return CString();
}

// Without an override a recordset has no fields: its columns can still be read with
// GetFieldValue(), but CanUpdate() and CanAppend() give FALSE.
void CRecordset::DoFieldExchange(CFieldExchange*) {}

// Called between allocating the handle and executing, since a cursor type cannot be changed once
// the cursor is open. The result is not checked: rows are read front to back with SQLFetch
// whatever cursor the driver grants.
void CRecordset::OnSetOptions(HSTMT hstmt)
{
    m_pDatabase->OnSetOptions(hstmt);
    SQLULEN cursor = m_nOpenType == forwardOnly ? SQL_CURSOR_FORWARD_ONLY : SQL_CURSOR_STATIC;
    SQLSetStmtAttr(hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(cursor), 0);
}

// Called each time the driver answers SQL_STILL_EXECUTING, just before the same call is repeated.
// An override can let other work run here.
void CRecordset::OnWaitForDataSource(BOOL) {}

// TRUE between Delete() and the next move, because Delete() leaves the position on the row it
// marked.
BOOL CRecordset::IsDeleted() const
{
    return m_state->position >= 0 && m_state->position < static_cast<long>(m_state->rows.size()) &&
           m_state->deleted[static_cast<size_t>(m_state->position)];
}

// SQL_NO_DATA passes, since a searched UPDATE or DELETE that hits no row may return it without
// having failed. A caller for whom it means the end of the rows, such as FetchRow(), must test for
// it first.
void CRecordset::CheckStatement(RETCODE nRetCode)
{
    if (!SQL_SUCCEEDED(nRetCode) && nRetCode != SQL_NO_DATA)
        AfxThrowDBException(nRetCode, m_pDatabase, m_hstmt);
}

// Forgets the result but keeps requerySQL, ownDatabase, the field flags and the parameter buffers,
// which are assigned anew when next needed. It releases the bound column buffers, so the statement
// must have been freed or unbound before: Close() does the one, Requery() the other.
void CRecordset::ResetState()
{
    State& s = *m_state;
    s.columns.clear();
    s.rows.clear();
    s.deleted.clear();
    s.position = -1;
    s.forwardRead = 0;
    s.forwardDone = false;
    s.snapshot.clear();
    s.keysKnown = false;
    s.keyColumns.clear();
    s.bound.clear();
    s.rowsetSize = 1;
    s.rowsFetched = s.nextInRowset = 0;
    m_bEOF = m_bBOF = TRUE;
    m_nEditMode = noMode;
}

BOOL CRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions)
{
    // An open recordset may be opened again. Closing first can also drop a database of its own and
    // set m_pDatabase to null, so the choice below must come after it.
    Close();
    m_nOpenType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    m_dwOptions = dwOptions;
    if (lpszSQL)
        m_state->requerySQL = std::string(lpszSQL);
    else
        m_state->requerySQL.reset();
    if (!m_pDatabase) {
        m_state->ownDatabase = std::make_unique<CDatabase>();
        m_state->ownDatabase->OpenEx(GetDefaultConnect(), CDatabase::noOdbcDialog);
        m_pDatabase = m_state->ownDatabase.get();
    } else if (AfxIsConnectionLost(m_pDatabase)) {
        // A connection whose server went away opens again with what it was opened with (or
        // says it is still away): opened with the recordset's default it would forget that
        // and never find its data source again.
        AfxReconnectIfLost(m_pDatabase);
    } else if (!m_pDatabase->IsOpen()) {
        m_pDatabase->OpenEx(GetDefaultConnect(), CDatabase::noOdbcDialog);
    }
    return OpenStatement(lpszSQL);
}

// Gets the handle and its options, then runs the statement. On failure Close() returns the
// recordset to its closed state, a database of its own included, before the exception goes on.
BOOL CRecordset::OpenStatement(LPCTSTR lpszSQL)
{
    try {
        AllocHstmt();
        OnSetOptions(m_hstmt);
    } catch (...) {
        Close();
        throw;
    }
    return RunToFirstRow(lpszSQL);
}

BOOL CRecordset::RunToFirstRow(LPCTSTR lpszSQL)
{
    try {
        BuildSQL(lpszSQL);
        PrepareAndExecute();
        MoveNext();
        // The first MoveNext() lands on a row or at the end. An empty result must report both
        // ends, and a forward-only move sets just m_bEOF there, so the flag is copied.
        m_bBOF = m_bEOF;
    } catch (...) {
        Close();
        throw;
    }
    return TRUE;
}

// Does nothing when a handle exists already. A lost connection is reopened before IsOpen() is
// asked, and without an open database this throws.
void CRecordset::AllocHstmt()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return;
    if (m_pDatabase)
        AfxReconnectIfLost(m_pDatabase);
    if (!m_pDatabase || !m_pDatabase->IsOpen())
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, nullptr, SQL_NULL_HSTMT);
    m_pDatabase->Check(SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &m_hstmt));
    // Registered once the handle exists. Close() removes the entry under the same condition, a
    // non-null handle, so the two calls stay paired.
    m_pDatabase->AddRecordset(this);
}

// Builds m_strSQL from a table name or a statement, together with the filter and sort as they are
// now. It also sets m_strTableName, on which the right to update depends.
void CRecordset::BuildSQL(LPCTSTR lpszSQL)
{
    std::string source = lpszSQL ? std::string(lpszSQL) : std::string(GetDefaultSQL());
    source = dbtext::ReplaceBrackets(source);
    CFieldExchange fx(CFieldExchange::Name, this);
    DoFieldExchange(&fx);
    m_nParams = fx.m_nParam;
    // Sizes the flags to the number of fields, a count that CollectFields() later compares with.
    // Each field counts as null until LoadCurrentRow() has filled it.
    m_state->nullFlags.assign(fx.m_fields.size(), true);
    m_state->dirtyFlags.assign(fx.m_fields.size(), false);

    std::string table;
    std::string sql;
    if (!dbtext::IsTableName(source)) {
        // A statement of its own: a SELECT takes the filter and the sort, others run as given.
        if (!dbtext::StartsWithKeyword(source, "select")) {
            // An empty table name means the recordset cannot be updated, as there is no table to
            // write to.
            m_strSQL = source.c_str();
            m_strTableName.Empty();
            return;
        }
        sql = source;
        // Empty for a join or a subquery: the rows can be read, but not changed through the
        // recordset.
        table = SingleTable(source);
    } else {
        table = source;
        while (!table.empty() && std::isspace(static_cast<unsigned char>(table.back())))
            table.pop_back();
        std::string columns;
        // The columns are listed in the order of the fields, which makes result column i the
        // source of field i. Update() and RowCondition() index rows and columns with field numbers
        // and depend on it.
        for (const auto& field : fx.m_fields)
            columns += (columns.empty() ? "" : ",") + dbtext::ReplaceBrackets(field.strName);
        sql = "SELECT " + (columns.empty() ? std::string("*") : columns) + " FROM " + table;
    }
    // Table "users" with fields id and name, filter "id > 5" and sort "name" gives "SELECT id,name
    // FROM users WHERE id > 5 ORDER BY name".
    std::string filter = dbtext::ReplaceBrackets(std::string(m_strFilter));
    std::string sort = dbtext::ReplaceBrackets(std::string(m_strSort));
    if (!filter.empty())
        sql += " WHERE " + filter;
    if (!sort.empty())
        sql += " ORDER BY " + sort;
    m_strSQL = sql.c_str();
    m_strTableName = table.c_str();
}

// Binds parameters, executes, describes and binds the columns, and then reads the rows if the
// recordset is scrollable. The column descriptions have to come before BindColumns(), which takes
// its widths from them.
void CRecordset::PrepareAndExecute()
{
    State& s = *m_state;
    // Parameters, as DoFieldExchange holds them now.
    CFieldExchange fx(CFieldExchange::BindParam, this);
    DoFieldExchange(&fx);
    // Sized in full before the loop, because each SQLBindParameter below keeps the address of its
    // element.
    s.paramBuffers.assign(fx.m_params.size(), std::string());
    s.paramLengths.assign(fx.m_params.size(), 0);
    for (size_t i = 0; i < fx.m_params.size(); ++i) {
        const auto& value = fx.m_params[i].value;
        s.paramBuffers[i] = value.value_or(std::string());
        s.paramLengths[i] = value ? static_cast<SQLLEN>(s.paramBuffers[i].size()) : SQL_NULL_DATA;
        SQLULEN size = std::max<SQLULEN>(1, s.paramBuffers[i].size());
        CheckStatement(SQLBindParameter(m_hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                        SQL_C_CHAR, fx.m_params[i].nSqlType, size, 0,
                                        s.paramBuffers[i].data(),
                                        static_cast<SQLLEN>(s.paramBuffers[i].size()),
                                        &s.paramLengths[i]));
    }

    std::string sql = dbtext::NormalizeEscapes(std::string(m_strSQL));
    SQLRETURN rc;
    // In asynchronous mode the same call is repeated with the same arguments until the driver
    // returns a final result.
    while ((rc = SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) ==
           SQL_STILL_EXECUTING)
        OnWaitForDataSource(TRUE);
    CheckStatement(rc);

    SQLSMALLINT count = 0;
    CheckStatement(SQLNumResultCols(m_hstmt, &count));
    s.columns.assign(static_cast<size_t>(count), ColumnInfo{});
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT nullable = 0;
        ColumnInfo& info = s.columns[static_cast<size_t>(i)];
        CheckStatement(SQLDescribeCol(m_hstmt, static_cast<SQLUSMALLINT>(i + 1), name, sizeof name,
                                      &nameLength, &info.sqlType, &info.size, &info.decimals,
                                      &nullable));
        info.name = reinterpret_cast<char*>(name);
    }
    // Each field needs a column of its own. Extra columns are allowed and can be reached through
    // GetFieldValue().
    if (m_state->nullFlags.size() > s.columns.size())
        AfxThrowDBException(AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH, m_pDatabase, SQL_NULL_HSTMT);
    BindColumns();

    s.rows.clear();
    s.deleted.clear();
    s.position = -1;
    s.forwardRead = 0;
    // A statement without a result set, such as an INSERT, has no cursor, and SQLFetch on it would
    // fail.
    s.forwardDone = count == 0;
    m_bBOF = m_bEOF = FALSE;
    if (!s.Scrollable(m_nOpenType) || count == 0)
        return;
    // From here on a scrollable recordset moves within memory, so Move() merely changes an index
    // and later changes by others stay unseen until Requery().
    for (;;) {
        Row row;
        if (!FetchRow(row))
            break;
        s.rows.push_back(std::move(row));
        s.deleted.push_back(false);
    }
}

// Decides for each column whether it is bound as text or read with SQLGetData, and how many rows
// one SQLFetch brings.
void CRecordset::BindColumns()
{
    State& s = *m_state;
    SQLFreeStmt(m_hstmt, SQL_UNBIND);  // no buffer of an earlier result stays bound
    s.bound.assign(s.columns.size(), State::BoundColumn{});
    s.rowsFetched = s.nextInRowset = 0;
    s.rowsetSize = 1;
    // A value longer than its buffer is read again with SQLGetData, which needs these.
    SQLUINTEGER extensions = 0;
    // When the driver doesn't answer, extensions stays 0, no column is bound and each value is
    // read with SQLGetData.
    SQLGetInfo(m_pDatabase->m_hdbc, SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    // All three are needed to read a bound column again: SQLGetData on bound columns, on columns
    // before the last bound one, and in whatever order cut values turn up.
    const bool canBind = (extensions & SQL_GD_BOUND) && (extensions & SQL_GD_ANY_COLUMN) && (extensions & SQL_GD_ANY_ORDER);
    SQLLEN rowWidth = 0;
    bool allBound = canBind;
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const SQLLEN width = canBind ? TextWidth(s.columns[i].sqlType, s.columns[i].size) : 0;
        s.bound[i].width = width;
        rowWidth += width;
        allBound = allBound && width > 0;
    }
    // Several rows at a time need all columns bound. Widths 201 and 64 make 265 bytes a row, and
    // 1048576 / 265 = 3956 is limited to 256 rows; four columns of 4097 bytes make 16388, which
    // gives 63 rows. A row wider than the whole budget still gets a rowset of 1.
    if (allBound && (extensions & SQL_GD_BLOCK))
        s.rowsetSize = static_cast<SQLULEN>(std::clamp<SQLLEN>(kRowsetBytes / std::max<SQLLEN>(rowWidth, 1), 1, kMaxRowset));
    for (size_t i = 0; i < s.columns.size(); ++i) {
        State::BoundColumn& column = s.bound[i];
        if (column.width == 0)
            continue;
        // Column-wise binding: the value for row r starts at width * r, as FetchRow() computes it.
        // The buffers must not be resized after SQLBindCol has taken their addresses.
        column.data.resize(static_cast<size_t>(column.width) * s.rowsetSize);
        column.indicators.resize(s.rowsetSize);
        CheckStatement(SQLBindCol(m_hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_C_CHAR, column.data.data(),
                                  column.width, column.indicators.data()));
    }
    // Set even when it is 1, because Requery() keeps the handle and an earlier run may have left a
    // larger size on it.
    CheckStatement(SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(s.rowsetSize), 0));
    CheckStatement(SQLSetStmtAttr(m_hstmt, SQL_ATTR_ROWS_FETCHED_PTR, &s.rowsFetched, 0));
}

// Delivers the next row from the rowset and fetches a new rowset when the last one is used up.
// Returns false at the end of the result and throws on a driver error.
bool CRecordset::FetchRow(std::vector<std::optional<std::string>>& row)
{
    State& s = *m_state;
    if (s.nextInRowset >= s.rowsFetched) {
        SQLRETURN rc;
        while ((rc = SQLFetch(m_hstmt)) == SQL_STILL_EXECUTING)
            OnWaitForDataSource(TRUE);
        // Tested before CheckStatement(), which lets SQL_NO_DATA through as if the fetch had
        // worked.
        if (rc == SQL_NO_DATA)
            return false;
        CheckStatement(rc);
        s.nextInRowset = 0;
        if (s.rowsFetched == 0)
            return false;
    }
    const SQLULEN at = s.nextInRowset++;
    row.resize(s.columns.size());
    for (size_t i = 0; i < s.columns.size(); ++i) {
        const State::BoundColumn& column = s.bound[i];
        if (column.width == 0) {
            row[i] = ReadColumn(i);
            continue;
        }
        const SQLLEN indicator = column.indicators[at];
        if (indicator == SQL_NULL_DATA) {
            row[i].reset();
            continue;
        }
        // The value and its terminating zero must both have fitted. With a width of 201, a length
        // of 200 is taken from the buffer, while 201 means the text was cut and is read again
        // below.
        if (indicator != SQL_NO_TOTAL && indicator >= 0 && indicator < column.width) {
            const char* text = column.data.data() + static_cast<size_t>(column.width) * at;
            // Move() passes the same row again for a forward-only recordset, so assigning reuses
            // the memory of its strings instead of allocating for each row.
            if (row[i])
                row[i]->assign(text, static_cast<size_t>(indicator));
            else
                row[i].emplace(text, static_cast<size_t>(indicator));
            continue;
        }
        // Cut short by its buffer: the whole value from the driver.
        if (s.rowsetSize > 1)
            CheckStatement(SQLSetPos(m_hstmt, static_cast<SQLSETPOSIROW>(at + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE));
        row[i] = ReadColumn(i);
    }
    return true;
}

// Reads one value of the current row piece by piece, whatever its length. A text of 20000 bytes
// arrives as 8191 + 8191 + 3618.
std::optional<std::string> CRecordset::ReadColumn(size_t index)
{
    const bool binary = IsBinaryType(m_state->columns[index].sqlType);
    std::string value;
    bool read = false;
    char buffer[8192];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_hstmt, static_cast<SQLUSMALLINT>(index + 1), binary ? SQL_C_BINARY : SQL_C_CHAR,
                                        buffer, sizeof buffer, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        CheckStatement(rc);
        if (indicator == SQL_NULL_DATA)
            break;
        size_t got;
        // For a cut piece the indicator gives the length still to come before this call, or
        // SQL_NO_TOTAL, and not what was put in the buffer. Text then fills all but the byte for
        // its terminating zero, while binary data has no such byte.
        if (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer))
            got = binary ? sizeof buffer : sizeof buffer - 1;
        else
            got = static_cast<size_t>(indicator);
        value.append(buffer, got);
        // Tells an empty value, read with length 0, from SQL NULL, for which the loop ends before
        // this point.
        read = true;
        // SQL_SUCCESS marks the last piece; SQL_SUCCESS_WITH_INFO for a cut value leads to another
        // round.
        if (rc == SQL_SUCCESS)
            break;
    }
    if (!read)
        return std::nullopt;
    return value;
}

// Returns the recordset to the state before Open(); calling it on a closed one does no harm to
// that state. The statement is freed before ResetState() releases the buffers bound to it.
void CRecordset::Close()
{
    if (m_hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
        if (m_pDatabase)
            m_pDatabase->RemoveRecordset(this);
    }
    ResetState();
    if (m_state->ownDatabase) {
        // Comes last, after the statement on this connection was freed and the recordset removed
        // from its list. With m_pDatabase null again, the next Open() makes a new database.
        m_state->ownDatabase.reset();
        m_pDatabase = nullptr;
    }
}

// Runs the statement again on the same handle, whose options remain. The text is rebuilt and the
// parameters are read anew, so changes to m_strFilter, m_strSort and the parameter members take
// effect. Returns FALSE when the recordset is not open; an error while running closes it.
BOOL CRecordset::Requery()
{
    if (!IsOpen())
        return FALSE;
    SQLFreeStmt(m_hstmt, SQL_CLOSE);
    SQLFreeStmt(m_hstmt, SQL_RESET_PARAMS);
    // The column buffers must be unbound before ResetState() releases them.
    SQLFreeStmt(m_hstmt, SQL_UNBIND);
    std::optional<std::string> sql = m_state->requerySQL;
    ResetState();
    m_state->requerySQL = sql;
    return RunToFirstRow(sql ? sql->c_str() : nullptr);
}

// Copies the row at position into the members and sets their null flags. The caller makes sure
// that the position is on a row. The dirty flags are cleared because the members now equal that
// row.
void CRecordset::LoadCurrentRow()
{
    State& s = *m_state;
    CFieldExchange fx(CFieldExchange::LoadField, this);
    fx.m_pRow = &s.rows[static_cast<size_t>(s.position)];
    fx.m_pNullFlags = &s.nullFlags;
    DoFieldExchange(&fx);
    std::fill(s.dirtyFlags.begin(), s.dirtyFlags.end(), false);
}

void CRecordset::Move(long nRows, WORD wFetchType)
{
    if (!IsOpen())
        AfxThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD, m_pDatabase, SQL_NULL_HSTMT);
    State& s = *m_state;
    // Moving away gives up a pending Edit() or AddNew(), and the members return to the current
    // row.
    if (m_nEditMode != noMode)
        CancelUpdate();

    if (!s.Scrollable(m_nOpenType)) {
        // A request for the first row can be met while at most one row has been read: with none
        // read it fetches the first, and with one read it returns below.
        bool forward = wFetchType == SQL_FETCH_NEXT ||
                       (wFetchType == SQL_FETCH_RELATIVE && nRows == 1) ||
                       (wFetchType == SQL_FETCH_FIRST && s.forwardRead <= 1);
        if (wFetchType == SQL_FETCH_FIRST && s.forwardRead == 1)
            return;  // already on the first row
        if (wFetchType == SQL_FETCH_RELATIVE && nRows == 0) {
            if (s.HasCurrent())
                LoadCurrentRow();
            return;
        }
        if (!forward)
            AfxThrowDBException(AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY, m_pDatabase, SQL_NULL_HSTMT);
        // Moving on from the end is an error if there were rows. On an empty result it just stays
        // at the end, and the scrollable branch makes the same distinction with count > 0.
        if (m_bEOF && s.forwardRead > 0)
            AfxThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND, m_pDatabase, SQL_NULL_HSTMT);
        // The one row's buffers are reused; a failed fetch leaves no current row.
        if (s.rows.size() != 1)
            s.rows.assign(1, Row());
        bool fetched = false;
        try {
            fetched = !s.forwardDone && FetchRow(s.rows.front());
        } catch (...) {
            s.rows.clear();
            s.deleted.clear();
            throw;
        }
        if (!fetched) {
            s.forwardDone = true;
            s.rows.clear();
            s.deleted.clear();
            // With rows empty, position 0 is already past the end, so HasCurrent() gives false.
            s.position = 0;
            m_bEOF = TRUE;
            return;
        }
        s.deleted.assign(1, false);
        s.position = 0;
        ++s.forwardRead;
        m_bEOF = m_bBOF = FALSE;
        LoadCurrentRow();
        return;
    }

    const long count = static_cast<long>(s.rows.size());
    // Also checks the range, so it can be asked about -1 and count, the two positions outside the
    // rows.
    auto alive = [&](long i) { return i >= 0 && i < count && !s.deleted[static_cast<size_t>(i)]; };
    long target = s.position;
    switch (wFetchType) {
    case SQL_FETCH_NEXT:
        if (m_bEOF && count > 0)
            AfxThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND, m_pDatabase, SQL_NULL_HSTMT);
        // Before the first row the position is -1, so the first move starts at 0. If no undeleted
        // row follows, target ends at count, past the end.
        target = s.position + 1;
        while (target < count && !alive(target))
            ++target;
        break;
    case SQL_FETCH_PRIOR:
        if (m_bBOF && count > 0)
            AfxThrowDBException(AFX_SQL_ERROR_NO_DATA_FOUND, m_pDatabase, SQL_NULL_HSTMT);
        target = s.position - 1;
        while (target >= 0 && !alive(target))
            --target;
        break;
    case SQL_FETCH_FIRST:
        target = 0;
        while (target < count && !alive(target))
            ++target;
        break;
    case SQL_FETCH_LAST:
        target = count - 1;
        while (target >= 0 && !alive(target))
            --target;
        // With no row left, the recordset stands past the end, as it does after SQL_FETCH_FIRST.
        if (target < 0)
            target = count;
        break;
    case SQL_FETCH_ABSOLUTE: {
        // The n-th row still there, counted from the start (or from the end when negative).
        long seen = 0;
        // The result when no such row exists: past the end for a positive number, before the first
        // row for zero or a negative one. With five rows and index 1 deleted, 2 gives index 2 and
        // -1 gives index 4.
        target = nRows > 0 ? count : -1;
        if (nRows > 0) {
            for (long i = 0; i < count; ++i)
                if (alive(i) && ++seen == nRows) {
                    target = i;
                    break;
                }
        } else if (nRows < 0) {
            for (long i = count - 1; i >= 0; --i)
                if (alive(i) && ++seen == -nRows) {
                    target = i;
                    break;
                }
        }
        break;
    }
    case SQL_FETCH_RELATIVE:
    default: {
        // Deleted rows are passed over without being counted: from index 0 with index 1 deleted, a
        // step of 2 ends on index 3. A step of 0 skips the loop, so the current row is loaded
        // again.
        long step = nRows > 0 ? 1 : -1;
        long left = nRows > 0 ? nRows : -nRows;
        while (left > 0) {
            target += step;
            if (target < 0 || target >= count)
                break;
            if (alive(target))
                --left;
        }
        break;
    }
    }

    // At -1 with rows present only m_bBOF is TRUE, at count only m_bEOF, and with no rows both
    // are.
    s.position = std::clamp(target, -1L, count);
    m_bBOF = s.position < 0 || count == 0;
    m_bEOF = s.position >= count || count == 0;
    if (s.position < 0)
        m_bEOF = count == 0;
    if (s.position >= count)
        m_bBOF = count == 0;
    // Off the rows, or on a deleted one, the members keep the values they had.
    if (alive(s.position))
        LoadCurrentRow();
}

// For a forward-only recordset this is the number of rows read so far, not the size of the result;
// otherwise it is the number of rows not deleted.
long CRecordset::GetRecordCount() const
{
    const State& s = *m_state;
    if (!s.Scrollable(m_nOpenType))
        return s.forwardRead;
    return static_cast<long>(std::count(s.deleted.begin(), s.deleted.end(), false));
}

short CRecordset::GetODBCFieldCount() const
{
    return static_cast<short>(m_state->columns.size());
}

// The reference points into the stored row, so it must not be used after a move, an update, a
// requery or a close. The index counts from 0 over the result columns, not the fields.
const std::optional<std::string>& CRecordset::CurrentValue(short nIndex) const
{
    const State& s = *m_state;
    if (!s.HasCurrent())
        AfxThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD, m_pDatabase, SQL_NULL_HSTMT);
    if (nIndex < 0 || nIndex >= static_cast<short>(s.columns.size()))
        AfxThrowDBException(AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH, m_pDatabase, SQL_NULL_HSTMT);
    return s.rows[static_cast<size_t>(s.position)][static_cast<size_t>(nIndex)];
}

void CRecordset::GetFieldValue(short nIndex, CDBVariant& varValue, short nFieldType)
{
    const std::optional<std::string>& value = CurrentValue(nIndex);
    SQLSMALLINT cType = nFieldType == DEFAULT_FIELD_TYPE
                            ? DefaultCType(m_state->columns[static_cast<size_t>(nIndex)].sqlType)
                            : nFieldType;
    SetVariant(varValue, value, cType);
}

// Compares names without regard to case. When several columns share a name, the first one is
// taken; an unknown name throws.
void CRecordset::GetFieldValue(LPCTSTR lpszName, CDBVariant& varValue, short nFieldType)
{
    std::string name = dbtext::Lower(lpszName ? lpszName : "");
    const auto& columns = m_state->columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        if (dbtext::Lower(columns[i].name) == name) {
            GetFieldValue(static_cast<short>(i), varValue, nFieldType);
            return;
        }
    }
    AfxThrowDBException(AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH, m_pDatabase, SQL_NULL_HSTMT);
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue)
{
    // As the text variant gives it, without making one.
    const std::optional<std::string>& value = CurrentValue(nIndex);
    // SQL NULL and an empty text both give an empty string here; the variant overload tells them
    // apart.
    if (value)
        strValue = value->c_str();
    else
        strValue.Empty();
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CString& strValue)
{
    CDBVariant var;
    // Asking for SQL_C_CHAR leaves two outcomes, a string or the cleared variant of SQL NULL, and
    // the latter becomes an empty string.
    GetFieldValue(lpszName, var, SQL_C_CHAR);
    strValue = var.m_dwType == DBVT_STRING ? *var.m_pstring : CString();
}

// Updating needs a single known table and at least one field, since the SET list and the row
// condition are built from the fields. IsOpen() comes first, before m_pDatabase is used.
BOOL CRecordset::CanUpdate() const
{
    return IsOpen() && !(m_dwOptions & (readOnly | appendOnly)) && !m_strTableName.IsEmpty() &&
           !m_state->nullFlags.empty() && m_pDatabase->CanUpdate();
}

// The same conditions as for CanUpdate(), except that appendOnly does not stand in the way.
BOOL CRecordset::CanAppend() const
{
    return IsOpen() && !(m_dwOptions & readOnly) && !m_strTableName.IsEmpty() &&
           !m_state->nullFlags.empty() && m_pDatabase->CanUpdate();
}

BOOL CRecordset::CanTransact() const
{
    return m_pDatabase && m_pDatabase->CanTransact();
}

// Finds a field by the address of its member, by letting DoFieldExchange() compare each one with
// the target. The callers take a negative result as not found.
int CRecordset::FieldIndex(const void* pv)
{
    CFieldExchange fx(CFieldExchange::FindField, this);
    fx.m_pvTarget = pv;
    DoFieldExchange(&fx);
    return fx.m_nFound;
}

BOOL CRecordset::IsFieldNull(void* pv)
{
    int i = FieldIndex(pv);
    return i >= 0 && static_cast<size_t>(i) < m_state->nullFlags.size() &&
           m_state->nullFlags[static_cast<size_t>(i)];
}

// Null here is a flag beside the member, whose own value is left alone. Setting the dirty flag as
// well is what makes Update() write NULL. A null pointer addresses all fields, and an address that
// is no field's is ignored.
void CRecordset::SetFieldNull(void* pv, BOOL bNull)
{
    auto& flags = m_state->nullFlags;
    auto& dirty = m_state->dirtyFlags;
    if (pv == nullptr) {
        std::fill(flags.begin(), flags.end(), bNull != FALSE);
        std::fill(dirty.begin(), dirty.end(), true);
        return;
    }
    int i = FieldIndex(pv);
    if (i < 0 || static_cast<size_t>(i) >= flags.size())
        return;
    flags[static_cast<size_t>(i)] = bNull != FALSE;
    dirty[static_cast<size_t>(i)] = true;
}

BOOL CRecordset::IsFieldDirty(void* pv)
{
    int i = FieldIndex(pv);
    if (i < 0 || static_cast<size_t>(i) >= m_state->dirtyFlags.size())
        return FALSE;
    // A field is dirty by its flag or, during an edit, because its member no longer equals the
    // snapshot. Plain assignments to a member are found this way without any call to
    // SetFieldDirty().
    if (m_state->dirtyFlags[static_cast<size_t>(i)])
        return TRUE;
    if (m_nEditMode == noMode)
        return FALSE;
    CFieldExchange fx(CFieldExchange::StoreField, this);
    DoFieldExchange(&fx);
    return fx.m_fields[static_cast<size_t>(i)].value != m_state->snapshot[static_cast<size_t>(i)];
}

// Clearing the flag does not hide a changed member: Update() and IsFieldDirty() still compare its
// value with the snapshot.
void CRecordset::SetFieldDirty(void* pv, BOOL bDirty)
{
    auto& dirty = m_state->dirtyFlags;
    if (pv == nullptr) {
        std::fill(dirty.begin(), dirty.end(), bDirty != FALSE);
        return;
    }
    int i = FieldIndex(pv);
    if (i >= 0 && static_cast<size_t>(i) < dirty.size())
        dirty[static_cast<size_t>(i)] = bDirty != FALSE;
}

// An exchange that reports another number of fields than at BuildSQL() would shift the indexes
// into flags, snapshot and columns, so it is refused.
void CRecordset::CollectFields(CFieldExchange& fx)
{
    DoFieldExchange(&fx);
    if (fx.m_fields.size() != m_state->nullFlags.size())
        AfxThrowDBException(AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH, m_pDatabase, SQL_NULL_HSTMT);
}

void CRecordset::AddNew()
{
    if (!CanAppend())
        AfxThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY, m_pDatabase, SQL_NULL_HSTMT);
    State& s = *m_state;
    // The members are prepared first and the snapshot is taken afterwards, so what the preparation
    // left in them does not count as a change.
    CFieldExchange mark(CFieldExchange::MarkForAddNew, this);
    mark.m_pNullFlags = &s.nullFlags;
    DoFieldExchange(&mark);
    std::fill(s.dirtyFlags.begin(), s.dirtyFlags.end(), false);
    CFieldExchange fx(CFieldExchange::StoreField, this);
    CollectFields(fx);
    s.snapshot.clear();
    for (const auto& field : fx.m_fields)
        s.snapshot.push_back(field.value);
    // Set last: if an exchange above throws, the recordset is not left in an edit mode without a
    // snapshot.
    m_nEditMode = addnew;
}

void CRecordset::Edit()
{
    if (!CanUpdate())
        AfxThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY, m_pDatabase, SQL_NULL_HSTMT);
    State& s = *m_state;
    if (!s.HasCurrent())
        AfxThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD, m_pDatabase, SQL_NULL_HSTMT);
    CFieldExchange fx(CFieldExchange::StoreField, this);
    CollectFields(fx);
    // The baseline comes from the members, not from the stored row, so a member assigned before
    // Edit() is not seen as changed.
    s.snapshot.clear();
    for (const auto& field : fx.m_fields)
        s.snapshot.push_back(field.value);
    m_nEditMode = edit;
}

// Also ends a successful AddNew(): the members go back to the row the recordset stood on before.
void CRecordset::CancelUpdate()
{
    State& s = *m_state;
    m_nEditMode = noMode;
    s.snapshot.clear();
    if (s.HasCurrent())
        LoadCurrentRow();
}

namespace {

// The primary key columns of a table (lower case), empty when it has none or is unknown.
std::vector<std::string> PrimaryKeyColumns(CDatabase* pdb, const std::string& table)
{
    std::vector<std::string> keys;
    std::string schema;
    std::string name = table;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        schema = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    // Treats schema and table separately: public."Users" becomes public and Users, with quotes
    // removed and unquoted parts in lower case.
    auto unquote = [](std::string part) {
        if (part.size() >= 2 && part.front() == '"' && part.back() == '"')
            return part.substr(1, part.size() - 2);
        return dbtext::Lower(part);
    };
    schema = unquote(schema);
    name = unquote(name);
    HSTMT hstmt = SQL_NULL_HSTMT;
    // A failure here or in the catalog call yields no keys rather than an error, and
    // RowCondition() then compares the other columns instead.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pdb->m_hdbc, &hstmt)))
        return keys;
    SQLRETURN rc = SQLPrimaryKeys(
        hstmt, nullptr, 0,
        schema.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(schema.data()),
        schema.empty() ? 0 : SQL_NTS, reinterpret_cast<SQLCHAR*>(name.data()), SQL_NTS);
    if (SQL_SUCCEEDED(rc)) {
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            char column[256] = {};
            SQLLEN length = 0;
            // Column 4 of the SQLPrimaryKeys result is COLUMN_NAME. A key of several columns comes
            // as one row for each.
            if (SQL_SUCCEEDED(SQLGetData(hstmt, 4, SQL_C_CHAR, column, sizeof column, &length)) &&
                length != SQL_NULL_DATA)
                keys.push_back(dbtext::Lower(column));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return keys;
}

}  // namespace

// Writes the pending AddNew() or Edit(). Returns FALSE for an edit that changed nothing. When the
// statement fails or hits the wrong number of rows, the edit mode and the members remain, so the
// caller can correct them and call again; a failed commit cancels the edit.
BOOL CRecordset::Update()
{
    State& s = *m_state;
    if (m_nEditMode == noMode)
        AfxThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD, m_pDatabase, SQL_NULL_HSTMT);
    CFieldExchange fx(CFieldExchange::StoreField, this);
    CollectFields(fx);
    const size_t n = fx.m_fields.size();
    std::vector<bool> changed(n, false);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        changed[i] = s.dirtyFlags[i] || fx.m_fields[i].value != s.snapshot[i];
        any = any || changed[i];
    }
    // What is written: NULL for a pseudo-null member and for a null field left unchanged.
    std::vector<CFieldExchange::Field> values = fx.m_fields;
    for (size_t i = 0; i < n; ++i) {
        // A null field's member still holds some ordinary value, perhaps 0. A field set to null is
        // written as NULL, a field given a new value loses its null flag, and an untouched null
        // field stays NULL instead of being written as that 0.
        if (s.dirtyFlags[i] && s.nullFlags[i])
            values[i].value.reset();  // SetFieldNull
        else if (changed[i] && values[i].value)
            s.nullFlags[i] = false;
        else if (s.nullFlags[i])
            values[i].value.reset();
    }
    const std::string table(m_strTableName);

    if (m_nEditMode == addnew) {
        std::string columns, marks;
        std::vector<CFieldExchange::Field> params;
        for (size_t i = 0; i < n; ++i) {
            // Null fields are left out of the INSERT, so the table's own defaults apply to them.
            if (!values[i].value)
                continue;
            // Names and marks grow together with params: two fields with values give "INSERT INTO
            // users (id,name) VALUES (?,?)" and two parameters in that order.
            columns += (columns.empty() ? "" : ",") + PlainColumnName(dbtext::ReplaceBrackets(values[i].strName));
            marks += marks.empty() ? "?" : ",?";
            params.push_back(values[i]);
        }
        std::string sql = columns.empty()
                              ? "INSERT INTO " + table + " DEFAULT VALUES"
                              : "INSERT INTO " + table + " (" + columns + ") VALUES (" + marks + ")";
        ExecuteOneRow(sql, params);
        // The new row is not added to rows; it appears after a Requery() if the statement selects
        // it.
        CancelUpdate();
        return TRUE;
    }

    if (!any) {
        CancelUpdate();
        return FALSE;
    }
    std::string set;
    std::vector<CFieldExchange::Field> params;
    for (size_t i = 0; i < n; ++i) {
        if (!changed[i])
            continue;
        set += (set.empty() ? "" : ", ") + PlainColumnName(dbtext::ReplaceBrackets(values[i].strName)) + " = ?";
        params.push_back(values[i]);
    }
    // Appends its parameters behind those of the SET list, which is the order of the marks: in
    // "UPDATE users SET name = ? WHERE id = ?" the new name comes first and the old id second.
    std::string where = RowCondition(params);
    ExecuteOneRow("UPDATE " + table + " SET " + set + " WHERE " + where, params);
    // The recordset shows its own change.
    Row& row = s.rows[static_cast<size_t>(s.position)];
    // The stored row must follow the database, because the next Update() or Delete() builds its
    // condition from it.
    for (size_t i = 0; i < n; ++i) {
        if (changed[i])
            row[i] = values[i].value;
    }
    m_nEditMode = noMode;
    s.snapshot.clear();
    LoadCurrentRow();
    return TRUE;
}

void CRecordset::Delete()
{
    State& s = *m_state;
    if (!CanUpdate())
        AfxThrowDBException(AFX_SQL_ERROR_RECORDSET_READONLY, m_pDatabase, SQL_NULL_HSTMT);
    if (!s.HasCurrent())
        AfxThrowDBException(AFX_SQL_ERROR_NO_CURRENT_RECORD, m_pDatabase, SQL_NULL_HSTMT);
    if (m_nEditMode != noMode)
        CancelUpdate();
    std::vector<CFieldExchange::Field> params;
    std::string where = RowCondition(params);
    ExecuteOneRow("DELETE FROM " + std::string(m_strTableName) + " WHERE " + where, params);
    // The row is marked rather than erased, so the indexes of the others hold. The position stays
    // here until the next move, which passes over deleted rows.
    s.deleted[static_cast<size_t>(s.position)] = true;
}

// Builds the WHERE text that picks out the current row and appends its values to params, one for
// each mark.
std::string CRecordset::RowCondition(std::vector<CFieldExchange::Field>& params)
{
    State& s = *m_state;
    CFieldExchange names(CFieldExchange::Name, this);
    DoFieldExchange(&names);
    // The catalog is asked once for each opening; ResetState() forgets the answer.
    if (!s.keysKnown) {
        s.keyColumns = PrimaryKeyColumns(m_pDatabase, std::string(m_strTableName));
        s.keysKnown = true;
    }
    std::vector<std::string> plain;
    for (const auto& field : names.m_fields)
        plain.push_back(PlainColumnName(dbtext::ReplaceBrackets(field.strName)));
    // The key when every key column is bound, else every exactly comparable column.
    std::vector<size_t> used;
    bool keyBound = !s.keyColumns.empty();
    for (const auto& key : s.keyColumns) {
        // Part of a key could match several rows, so one missing key column rules out the whole
        // key.
        auto it = std::find(plain.begin(), plain.end(), key);
        if (it == plain.end()) {
            keyBound = false;
            break;
        }
        used.push_back(static_cast<size_t>(it - plain.begin()));
    }
    // Starts over with each field whose type compares exactly. Identical rows can then match
    // together, which ExecuteOneRow() detects by the row count.
    if (!keyBound) {
        used.clear();
        for (size_t i = 0; i < plain.size(); ++i) {
            if (!IsInexactType(s.columns[i].sqlType))
                used.push_back(i);
        }
    }
    if (used.empty())
        AfxThrowDBException(AFX_SQL_ERROR_ROW_UPDATE_NOT_SUPPORTED, m_pDatabase, SQL_NULL_HSTMT);
    // The values as last read, not the members: an edited key still finds its old row. When all
    // columns are compared, a row changed by someone else no longer matches and the count is 0.
    const Row& original = s.rows[static_cast<size_t>(s.position)];
    std::string where;
    for (size_t i : used) {
        where += where.empty() ? "" : " AND ";
        // In SQL, "= ?" is not true for NULL, so this needs IS NULL. No parameter is added, which
        // keeps marks and values in step.
        if (!original[i]) {
            where += plain[i] + " IS NULL";
            continue;
        }
        where += plain[i] + " = ?";
        CFieldExchange::Field param;
        param.strName = plain[i];
        param.nSqlType = names.m_fields[i].nSqlType;
        param.value = original[i];
        params.push_back(param);
    }
    return where;
}

void CRecordset::ExecuteOneRow(const std::string& sql,
                               const std::vector<CFieldExchange::Field>& params)
{
    CDatabase* pdb = m_pDatabase;
    // Inside the caller's transaction a savepoint undoes a wrong hit; outside, a transaction
    // of its own.
    const bool own = !pdb->m_bTransactionPending;
    // Turning autocommit off holds the statement in a transaction until its row count is known.
    // Otherwise a wrong hit would be final at once.
    if (own) {
        pdb->Check(SQLSetConnectAttr(pdb->m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    } else {
        pdb->ExecuteSQL("SAVEPOINT afx_recordset_row");
    }
    // The commit's failure (a deferred constraint, a serialisation failure, a lost
    // connection), with the driver's diagnostics read before anything else clears them.
    auto finish = [&](bool keep) -> CDBException* {
        CDBException* pFailed = nullptr;
        if (own) {
            const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, pdb->m_hdbc, keep ? SQL_COMMIT : SQL_ROLLBACK);
            // Just a failed commit is reported; after a rollback the caller has an error of its
            // own to throw.
            if (keep && !SQL_SUCCEEDED(rc)) {
                pFailed = new CDBException(rc);
                pFailed->BuildErrorString(pdb, SQL_NULL_HSTMT);
            }
            // Reached after commit and rollback alike, so the connection leaves this method in
            // autocommit mode again.
            SQLSetConnectAttr(pdb->m_hdbc, SQL_ATTR_AUTOCOMMIT,
                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        } else {
            pdb->ExecuteSQL(keep ? "RELEASE SAVEPOINT afx_recordset_row"
                                 : "ROLLBACK TO SAVEPOINT afx_recordset_row");
        }
        // Ownership passes to the caller, which throws the exception or deletes it.
        return pFailed;
    };
    SQLLEN rows = 0;
    try {
        rows = ExecuteWithParams(pdb, sql, params);
    } catch (...) {
        // The statement's work is undone before its exception goes on to the caller.
        if (CDBException* pFailed = finish(false))
            pFailed->Delete();
        throw;
    }
    // Exactly one row keeps the change. If three identical rows matched, rows is 3, the statement
    // is rolled back and the error for several rows follows below.
    if (CDBException* pFailed = finish(rows == 1)) {
        // Nothing was written: the recordset shows the row as the database holds it.
        CancelUpdate();
        throw pFailed;
    }
    if (rows == 0)
        AfxThrowDBException(AFX_SQL_ERROR_NO_ROWS_AFFECTED, pdb, SQL_NULL_HSTMT);
    if (rows > 1)
        AfxThrowDBException(AFX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED, pdb, SQL_NULL_HSTMT);
}
