// The framework's database exception: raised (as a pointer, like every framework exception)
// for every ODBC call that fails, carrying the driver's own text.
#pragma once

#include "core/Exception.h"
#include "core/String.h"
#include "db/OdbcApi.h"

// Errors the framework itself detects (m_nRetCode values above the ODBC return codes).
#define AFX_SQL_ERROR 1000
#define AFX_SQL_ERROR_CONNECT_FAIL (AFX_SQL_ERROR + 1)
#define AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY (AFX_SQL_ERROR + 2)
#define AFX_SQL_ERROR_EMPTY_COLUMN_LIST (AFX_SQL_ERROR + 3)
#define AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH (AFX_SQL_ERROR + 4)
#define AFX_SQL_ERROR_NO_DATA_FOUND (AFX_SQL_ERROR + 8)
#define AFX_SQL_ERROR_NO_CURRENT_RECORD (AFX_SQL_ERROR + 15)
#define AFX_SQL_ERROR_NO_ROWS_AFFECTED (AFX_SQL_ERROR + 16)
#define AFX_SQL_ERROR_RECORDSET_READONLY (AFX_SQL_ERROR + 17)
#define AFX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED (AFX_SQL_ERROR + 22)
#define AFX_SQL_ERROR_ROW_UPDATE_NOT_SUPPORTED (AFX_SQL_ERROR + 23)
#define AFX_SQL_ERROR_DATA_TRUNCATED (AFX_SQL_ERROR + 29)

class CDatabase;

class CDBException : public CException {
    DECLARE_DYNAMIC(CDBException)
public:
    explicit CDBException(RETCODE nRetCode = SQL_SUCCESS);
    ~CDBException() override;

    // Fills m_strError and m_strStateNativeOrigin from the diagnostics of the handles
    // (statement first, then connection); the framework's own errors get a text of their own.
    void BuildErrorString(CDatabase* pdb, HSTMT hstmt, BOOL bTrace = TRUE);

    RETCODE m_nRetCode;
    // The driver's message(s), one per line, without the "[vendor][driver]" origin prefix.
    CString m_strError;
    // "State:%s,Native:%ld,Origin:%s" per diagnostic record, one per line.
    CString m_strStateNativeOrigin;

    // The driver's message(s); FALSE when there are none.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

// Raises a CDBException for a failed ODBC call on the connection and/or statement.
[[noreturn]] void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);
