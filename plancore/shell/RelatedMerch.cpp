#include "shell/RelatedMerch.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A statement handle of the connection, freed on every way out.
struct RelatedMerchStatement {
    HSTMT hstmt = SQL_NULL_HSTMT;
    ~RelatedMerchStatement()
    {
        if (hstmt != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    }
};

CString RelatedMerchColumn(HSTMT hstmt, SQLUSMALLINT column)
{
    char buffer[64] = {};
    SQLLEN length = 0;
    if (!SQL_SUCCEEDED(SQLGetData(hstmt, column, SQL_C_CHAR, buffer, sizeof buffer, &length)) || length == SQL_NULL_DATA)
        return CString();
    return CString(buffer);
}

}  // namespace

RelatedMerchResult GetRelatedMerch(CLorvantiDb* pDb, long masterId, int flag,
                                   std::vector<std::pair<int, int>>& rows, CString& dbMessage)
{
    static const char kCall[] = "{?=call tsydata.get_related_merch(?,?)}";
    rows.clear();
    RelatedMerchStatement statement;
    if (!pDb || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &statement.hstmt)))
        return RelatedMerchResult::bindFailed;
    SQLINTEGER result = 0;
    SQLINTEGER key = static_cast<SQLINTEGER>(masterId);
    SQLINTEGER approve = flag;
    SQLLEN resultLength = 0;
    SQLLEN keyLength = 0;
    SQLLEN approveLength = 0;
    if (!SQL_SUCCEEDED(SQLBindParameter(statement.hstmt, 1, SQL_PARAM_OUTPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &result,
                                        0, &resultLength)) ||
        !SQL_SUCCEEDED(SQLBindParameter(statement.hstmt, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &key, 0,
                                        &keyLength)) ||
        !SQL_SUCCEEDED(SQLBindParameter(statement.hstmt, 3, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &approve,
                                        0, &approveLength)))
        return RelatedMerchResult::bindFailed;
    CLorvantiDb::SaveSQL(kCall);
    SQLSetStmtAttr(statement.hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    SQLSetStmtAttr(statement.hstmt, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    const SQLRETURN rc = SQLExecDirect(statement.hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        CDBException error(rc);
        error.BuildErrorString(pDb, statement.hstmt, FALSE);
        dbMessage = error.m_strError;
        // The server's severity label is not part of its message.
        if (dbMessage.Left(6) == "ERROR:")
            dbMessage = dbMessage.Mid(6);
        dbMessage.TrimLeft();
        return RelatedMerchResult::dbError;
    }
    while (SQL_SUCCEEDED(SQLFetch(statement.hstmt))) {
        // The driver calls the function in the select list when it binds the return value:
        // each row then comes as one composite "(id,level)".
        const CString first = RelatedMerchColumn(statement.hstmt, 1);
        int merch = 0;
        int level = 0;
        if (first.Left(1) == "(") {
            std::sscanf(first, "(%d,%d)", &merch, &level);
        } else {
            merch = std::atoi(first);
            level = std::atoi(RelatedMerchColumn(statement.hstmt, 2));
        }
        rows.emplace_back(merch, level);
    }
    return RelatedMerchResult::ok;
}
