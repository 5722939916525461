/*
 * Runs parameterised SQL through ODBC on a CDatabase's connection. The setters put values into
 * heap slots whose addresses the driver keeps, and Execute reads those slots as it runs, so a loop
 * only sets new values and executes again. m_bOpen ties Prepare, Execute and FetchLong together:
 * while it is true a cursor is open and has to be closed before the next run. The free function at
 * the end keeps no state and allocates and frees its own statement.
 */
#include "ModelingStatement.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <string>

struct CModelingStatement::Value {
    SQLSMALLINT cType = SQL_C_SLONG;
    SQLINTEGER number = 0;
    double real = 0;
    std::string text;
    SQLLEN indicator = 0;
    bool bound = false;
};

CModelingStatement::CModelingStatement(CDatabase* pDatabase) : m_pDatabase(pDatabase)
{
    const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDatabase->m_hdbc, &m_hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        m_hstmt = SQL_NULL_HSTMT;
        AfxThrowDBException(rc, pDatabase, SQL_NULL_HSTMT);
    }
}

CModelingStatement::~CModelingStatement()
{
    if (m_hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
}

void CModelingStatement::Check(short rc)
{
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, m_pDatabase, m_hstmt);
}

void CModelingStatement::Prepare(const CString& sql)
{
    if (m_bOpen) {
        SQLFreeStmt(m_hstmt, SQL_CLOSE);
        m_bOpen = false;
    }
    // The driver's pointers into the slots go first, then the slots; in the other order the
    // bindings would point at freed memory.
    SQLFreeStmt(m_hstmt, SQL_RESET_PARAMS);
    m_values.clear();
    CLorvantiDb::SaveSQL(sql);
    Check(SQLPrepare(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(static_cast<LPCTSTR>(sql))), SQL_NTS));
}

void CModelingStatement::SetLong(int n, long value)
{
    auto& pSlot = m_values[n];
    if (!pSlot)
        pSlot = std::make_unique<Value>();
    Value& slot = *pSlot;
    // A slot already bound as a long only needs its new number. SetLong(1, 7) binds, SetLong(1, 8)
    // just stores 8, and after a SetText on marker 1 the changed type forces a new bind.
    const bool bind = !slot.bound || slot.cType != SQL_C_SLONG;
    slot.cType = SQL_C_SLONG;
    slot.number = static_cast<SQLINTEGER>(value);
    slot.indicator = 0;
    slot.bound = true;
    if (bind)
        Check(SQLBindParameter(m_hstmt, static_cast<SQLUSMALLINT>(n), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0,
                               &slot.number, 0, &slot.indicator));
}

void CModelingStatement::SetDouble(int n, double value)
{
    auto& pSlot = m_values[n];
    if (!pSlot)
        pSlot = std::make_unique<Value>();
    Value& slot = *pSlot;
    const bool bind = !slot.bound || slot.cType != SQL_C_DOUBLE;
    slot.cType = SQL_C_DOUBLE;
    slot.real = value;
    slot.indicator = 0;
    slot.bound = true;
    if (bind)
        Check(SQLBindParameter(m_hstmt, static_cast<SQLUSMALLINT>(n), SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                           &slot.real, 0, &slot.indicator));
}

void CModelingStatement::SetText(int n, const CString& text)
{
    auto& pSlot = m_values[n];
    if (!pSlot)
        pSlot = std::make_unique<Value>();
    Value& slot = *pSlot;
    slot.cType = SQL_C_CHAR;
    slot.text = static_cast<LPCTSTR>(text);
    slot.indicator = static_cast<SQLLEN>(slot.text.size());
    slot.bound = true;
    // The buffer may have moved with the new text: bound again every time.
    Check(SQLBindParameter(m_hstmt, static_cast<SQLUSMALLINT>(n), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                           slot.text.empty() ? 1 : slot.text.size(), 0, slot.text.data(),
                           static_cast<SQLLEN>(slot.text.size()), &slot.indicator));
}

void CModelingStatement::Execute()
{
    if (m_bOpen) {
        SQLFreeStmt(m_hstmt, SQL_CLOSE);
        m_bOpen = false;
    }
    const SQLRETURN rc = SQLExecute(m_hstmt);
    // A searched update or delete that touches no row answers SQL_NO_DATA; it counts as success
    // and leaves nothing to fetch.
    if (rc == SQL_NO_DATA)
        return;
    Check(rc);
    // An insert has 0 result columns, so m_bOpen stays false and FetchLong gives false at once.
    SQLSMALLINT columns = 0;
    m_bOpen = SQL_SUCCEEDED(SQLNumResultCols(m_hstmt, &columns)) && columns > 0;
}

void CModelingStatement::Execute(const CString& sql)
{
    Prepare(sql);
    Execute();
}

bool CModelingStatement::FetchLong(long& value)
{
    if (!m_bOpen)
        return false;
    const SQLRETURN rc = SQLFetch(m_hstmt);
    // m_bOpen stays true after the last row, so the next Execute or Prepare still closes the
    // cursor.
    if (rc == SQL_NO_DATA)
        return false;
    Check(rc);
    SQLINTEGER number = 0;
    SQLLEN indicator = 0;
    Check(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &number, 0, &indicator));
    value = indicator == SQL_NULL_DATA ? 0 : number;
    return true;
}

bool CallInstanceProcedure(CDatabase* pDatabase, const char* procedure, long lInstanceId, bool bPlainSuccessOnly)
{
    CString sql;
    sql.Format("{ call %s(?)}", procedure);
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDatabase->m_hdbc, &hstmt);
    if (!SQL_SUCCEEDED(rc))
        hstmt = SQL_NULL_HSTMT;
    SQLINTEGER value = static_cast<SQLINTEGER>(lInstanceId);
    SQLLEN length = 0;
    CLorvantiDb::SaveSQL(sql);
    // rc carries the first failure down: each step runs only if the one before succeeded.
    if (SQL_SUCCEEDED(rc))
        rc = SQLBindParameter(hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_DECIMAL, 10, 0, &value, 0, &length);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(static_cast<LPCTSTR>(sql))), SQL_NTS);
    const bool done = bPlainSuccessOnly ? rc == SQL_SUCCESS : SQL_SUCCEEDED(rc);
    if (!done) {
        try {
            // Raised and caught on the spot to show the database's text. The statement is freed
            // only afterwards, because the diagnostics are read from it.
            AfxThrowDBException(rc == SQL_SUCCESS_WITH_INFO ? SQL_ERROR : rc, pDatabase, hstmt);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    if (hstmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return done;
}
