// The framework's ODBC connection, on unixODBC's driver manager.
#pragma once

#include "core/Object.h"
#include "core/String.h"
#include "db/OdbcApi.h"

#include <vector>

class CRecordset;

class CDatabase : public CObject {
    DECLARE_DYNAMIC(CDatabase)
public:
    // OpenEx options.
    enum DbOpenOptions {
        openExclusive = 0x0001,  // not supported by ODBC; refused as the framework does
        openReadOnly = 0x0002,
        useCursorLib = 0x0004,   // accepted; scrolling never needs the cursor library here
        noOdbcDialog = 0x0008,
        forceOdbcDialog = 0x0010  // no dialog can be shown: treated as noOdbcDialog
    };

    CDatabase();
    ~CDatabase() override;
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    // Connects to a data source by name (lpszDSN) and/or with an ODBC connect string
    // ("ODBC;DSN=...;UID=...;PWD=..."). Returns TRUE; a failure raises CDBException.
    virtual BOOL Open(LPCTSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                      LPCTSTR lpszConnect = _T("ODBC;"), BOOL bUseCursorLib = TRUE);
    virtual BOOL OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions = 0);
    // Closes every recordset open on the connection, rolls back a pending transaction and
    // disconnects. Safe to call when not open.
    virtual void Close();

    BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
    // The connect string the driver completed ("ODBC;" + ...); it holds the password, so it
    // must never be traced, logged or shown.
    // The connect string the driver completed, without the password.
    const CString GetConnect() const { return m_strConnect; }
    CString GetDatabaseName() const;
    BOOL CanUpdate() const { return !m_bReadOnly; }
    BOOL CanTransact() const { return m_bTransactions; }

    // Runs one statement directly; a failure raises CDBException.
    virtual void ExecuteSQL(LPCTSTR lpszSQL);

    // Non-zero on success. BeginTrans turns auto-commit off until CommitTrans or Rollback.
    BOOL BeginTrans();
    BOOL CommitTrans();
    BOOL Rollback();

    // Seconds a statement may run before the driver cancels it (0 = no limit); applied to
    // every statement allocated afterwards. The default is 15.
    void SetQueryTimeout(DWORD dwSeconds) { m_dwQueryTimeout = dwSeconds; }
    void SetLoginTimeout(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }

    // Called for every statement before it runs (the query time-out is set here).
    virtual void OnSetOptions(HSTMT hstmt);

    // Raises CDBException unless the return code is a success.
    void Check(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);

    HDBC m_hdbc;

protected:
    friend class CRecordset;
    void AddRecordset(CRecordset* prs);
    // Runs one statement on a statement handle of its own; bind (when given) binds the
    // statement's parameters first.
    void ExecuteStatement(LPCTSTR lpszSQL, void (*bind)(HSTMT hstmt, void* context), void* context);
    void RemoveRecordset(CRecordset* prs);

    CString m_strConnect;
    DWORD m_dwLoginTimeout;
    DWORD m_dwQueryTimeout;
    BOOL m_bReadOnly;
    BOOL m_bTransactions;
    BOOL m_bTransactionPending;
    std::vector<CRecordset*> m_recordsets;
};
