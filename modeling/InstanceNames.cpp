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

}  // namespace

bool InstanceNameTaken(CDatabase* pDatabase, const CString& name)
{
    static const char kSql[] = "SELECT mod_instance_name FROM tsydata.automod_instance WHERE mod_instance_name = ?";
    CLorvantiDb::SaveSQL(kSql);
    NameStatement statement;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDatabase->m_hdbc, &statement.hstmt);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, SQL_NULL_HSTMT);
    SQLLEN length = name.GetLength();
    rc = SQLBindParameter(statement.hstmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, length ? length : 1, 0,
                          const_cast<char*>(static_cast<LPCTSTR>(name)), length, &length);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kSql)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, statement.hstmt);
    rc = SQLFetch(statement.hstmt);
    if (rc != SQL_NO_DATA && !SQL_SUCCEEDED(rc))
        AfxThrowDBException(rc, pDatabase, statement.hstmt);
    return SQL_SUCCEEDED(rc);
}
