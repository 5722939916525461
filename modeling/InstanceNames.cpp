/*
 * Runs queries with one text parameter through plain ODBC calls on the connection's own handle, so
 * quotes in the text never become part of the SQL. Both public functions keep a local
 * NameStatement and let FetchByText execute and fetch into it. Its destructor frees the handle on
 * return and also when a CDBException passes through.
 */
#include "InstanceNames.h"

#include "LorvantiDb.h"

#include "afxdb.h"

namespace {

struct NameStatement {
    HSTMT hstmt = SQL_NULL_HSTMT;
    ~NameStatement()
    {
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    }
};

// Runs the query with the text bound to its one marker and fetches the first row; false
// without one.
bool FetchByText(CDatabase* pDatabase, NameStatement& statement, const char* sql, const CString& text)
{
    CLorvantiDb::SaveSQL(sql);
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDatabase->m_hdbc, &statement.hstmt);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, SQL_NULL_HSTMT);
    // The driver reads this length through its address during SQLExecDirect, so it has to live
    // until then.
    SQLLEN length = text.GetLength();
    // An empty text still declares a column size of 1, since drivers may reject 0, while its
    // length stays 0.
    rc = SQLBindParameter(statement.hstmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, length ? length : 1, 0,
                          const_cast<char*>(static_cast<LPCTSTR>(text)), length, &length);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, statement.hstmt);
    rc = SQLFetch(statement.hstmt);
    // SQL_NO_DATA is an ordinary answer, not an error: it skips the throw and makes the return
    // below false.
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, statement.hstmt);
    return SQL_SUCCEEDED(rc);
}

}  // namespace

bool InstanceNameTaken(CDatabase* pDatabase, const CString& name)
{
    NameStatement statement;
    return FetchByText(pDatabase, statement,
                       "SELECT mod_instance_name FROM tsydata.automod_instance WHERE mod_instance_name = ?", name);
}

bool LookUpLongByText(CDatabase* pDatabase, const char* sql, const CString& text, long& value)
{
    NameStatement statement;
    if (!FetchByText(pDatabase, statement, sql, text))
        return false;
    SQLINTEGER number = 0;
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement.hstmt, 1, SQL_C_SLONG, &number, 0, &indicator);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, statement.hstmt);
    if (indicator == SQL_NULL_DATA)
        return false;
    value = number;
    return true;
}
