/*
 * Opens, uses and closes ODBC connections that share one counted environment, and can open a
 * connection again after its server went away. A failing call goes through Check into a
 * CDBException, which may mark the connection lost in a table keyed by the CDatabase address.
 * ExecuteStatement asks AfxReconnectIfLost first, so the next statement opens the connection again
 * from the remembered string. One mutex guards the environment and another the table; neither is
 * recursive and OpenEx and Close take both, so they must be called with neither held.
 */
#include "db/Database.h"

#include "db/ConnectionLoss.h"
#include "db/DBException.h"
#include "db/DbText.h"
#include "db/Recordset.h"
#include "window/WinApp.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>

IMPLEMENT_DYNAMIC(CDatabase, CObject)

const char* const AFX_DB_CONNECTION_LOST =
    "The connection to the database was lost. Try again once the database server is running.";

namespace {

// What a connection needs to connect again after its server went away.
struct LossState {
    std::string connect;  // as it was opened, with its password: memory only
    bool lost = false;
    bool reconnected = false;  // opened again since the application last asked
};
// Never destroyed: connections of static objects close after static destruction began.
std::mutex& lossMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}
// Use it only with lossMutex() held. An entry appears once a connection has opened and goes when
// it closes; a failed reconnection puts it back, so an entry can exist while m_hdbc is null.
std::map<const CDatabase*, LossState>& lossTable()
{
    static auto* table = new std::map<const CDatabase*, LossState>;
    return *table;
}

// One ODBC environment for every connection of the process, freed with the last one.
std::mutex g_envMutex;
SQLHENV g_henv = SQL_NULL_HENV;
// Number of connection handles that rely on g_henv; guarded, like g_henv, by g_envMutex.
int g_envUsers = 0;

SQLHENV AcquireEnvironment()
{
    std::lock_guard<std::mutex> lock(g_envMutex);
    if (g_henv == SQL_NULL_HENV) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &g_henv)))
            AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, nullptr, SQL_NULL_HSTMT);
        // ODBC wants the version declared before a connection handle is allocated from the
        // environment.
        SQLSetEnvAttr(g_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ++g_envUsers;
    return g_henv;
}

void ReleaseEnvironment()
{
    std::lock_guard<std::mutex> lock(g_envMutex);
    // Every successful AcquireEnvironment needs exactly one call here, after its connection handle
    // is freed: an environment cannot be freed while connections remain on it.
    if (--g_envUsers == 0) {
        SQLFreeHandle(SQL_HANDLE_ENV, g_henv);
        g_henv = SQL_NULL_HENV;
    }
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        // The cast matters for bytes above 127, which are negative in a signed char and not valid
        // arguments to tolower.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::string WithoutOdbcPrefix(LPCTSTR lpsz)
{
    std::string text = lpsz ? lpsz : "";
    // The longer prefix is tried first; otherwise "ODBC;DSN=a" would keep its semicolon. A null
    // string gives an empty one.
    if (StartsWithNoCase(text, "ODBC;"))
        text.erase(0, 5);
    else if (StartsWithNoCase(text, "ODBC"))
        text.erase(0, 4);
    return text;
}

// The connect string without its password attributes (PWD, PASSWORD), each attribute's
// value read as ODBC writes it: plain to the next ";", or braced with "}}" for a brace.
std::string WithoutPassword(const std::string& connect)
{
    // For "UID=a;PWD={x;y}}z};DB=c" the result is "UID=a;DB=c": the braces hide the inner
    // semicolon, the doubled brace does not end the value, and the attribute is dropped up to and
    // including the semicolon after it.
    std::string kept;
    size_t at = 0;
    while (at < connect.size()) {
        const size_t equals = connect.find('=', at);
        if (equals == std::string::npos) {
            // No further "=" means no further attribute, so the rest is copied as it is.
            kept += connect.substr(at);
            break;
        }
        size_t end = equals + 1;
        if (end < connect.size() && connect[end] == '{') {
            for (++end; end < connect.size(); ++end) {
                if (connect[end] != '}')
                    continue;
                if (end + 1 < connect.size() && connect[end + 1] == '}') {
                    ++end;
                    continue;
                }
                break;
            }
        }
        end = connect.find(';', std::min(end, connect.size()));
        end = end == std::string::npos ? connect.size() : end + 1;
        std::string key = connect.substr(at, equals - at);
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(" \t") + 1);
        // The length test turns the prefix comparison into a whole-word one, so a longer key that
        // merely begins with PWD is kept.
        const bool secret = (key.size() == 3 && StartsWithNoCase(key, "PWD")) ||
                            (key.size() == 8 && StartsWithNoCase(key, "PASSWORD"));
        if (!secret)
            kept += connect.substr(at, end - at);
        at = end;
    }
    return kept;
}

}  // namespace

CDatabase::CDatabase()
    : m_hdbc(SQL_NULL_HDBC),
      m_dwLoginTimeout(15),
      m_dwQueryTimeout(15),
      m_bReadOnly(FALSE),
      m_bTransactions(FALSE),
      m_bTransactionPending(FALSE)
{
}

CDatabase::~CDatabase()
{
    Close();
}

BOOL CDatabase::Open(LPCTSTR lpszDSN, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect,
                     BOOL bUseCursorLib)
{
    // A DSN goes in front of the other attributes: "shop" with "ODBC;UID=a" becomes
    // "ODBC;DSN=shop;UID=a" before OpenEx gets it.
    std::string connect = WithoutOdbcPrefix(lpszConnect);
    if (lpszDSN && *lpszDSN)
        connect = "DSN=" + std::string(lpszDSN) + ";" + connect;
    DWORD options = noOdbcDialog;
    if (bExclusive)
        options |= openExclusive;
    if (bReadOnly)
        options |= openReadOnly;
    if (bUseCursorLib)
        options |= useCursorLib;
    std::string full = "ODBC;" + connect;
    return OpenEx(full.c_str(), options);
}

BOOL CDatabase::OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions)
{
    // Exclusive access is refused before Close, so a connection that is already open survives the
    // failed call.
    if (dwOptions & openExclusive)
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, nullptr, SQL_NULL_HSTMT);
    // Close empties m_strConnect and erases the remembered string, so the argument must not point
    // into either.
    Close();
    SQLHENV henv = AcquireEnvironment();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, henv, &m_hdbc))) {
        m_hdbc = SQL_NULL_HDBC;
        ReleaseEnvironment();
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, nullptr, SQL_NULL_HSTMT);
    }
    // The login time-out has to be set before connecting, as it limits the connecting itself.
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_dwLoginTimeout)), 0);
    m_bReadOnly = (dwOptions & openReadOnly) != 0;
    if (m_bReadOnly)
        SQLSetConnectAttr(m_hdbc, SQL_ATTR_ACCESS_MODE,
                          reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);

    std::string in = WithoutOdbcPrefix(lpszConnectString);
    std::string out(4096, '\0');
    SQLSMALLINT outLength = 0;
    SQLRETURN rc = SQLDriverConnect(m_hdbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                    static_cast<SQLSMALLINT>(in.size()),
                                    reinterpret_cast<SQLCHAR*>(out.data()),
                                    static_cast<SQLSMALLINT>(out.size()), &outLength,
                                    SQL_DRIVER_NOPROMPT);
    // The string may hold a password, so the copy is overwritten as soon as the driver has read
    // it, before the failure path can leave.
    std::fill(in.begin(), in.end(), '\0');
    if (!SQL_SUCCEEDED(rc)) {
        CDBException* e = new CDBException(rc);
        // The diagnostics sit on the connection handle, so the text is built before the handle is
        // freed. Nulling m_hdbc afterwards makes the object count as closed.
        e->BuildErrorString(this, SQL_NULL_HSTMT);
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
        m_hdbc = SQL_NULL_HDBC;
        ReleaseEnvironment();
        throw e;
    }
    // The driver reports the untruncated length, which can exceed the buffer.
    out.resize(std::min<size_t>(static_cast<size_t>(outLength), out.size()));
    // Stores the caller's string, password included, because m_strConnect loses it and could not
    // serve to log in again. The entry this creates is also what makes AfxWasConnected true.
    AfxRememberConnectString(this, lpszConnectString);
    // The driver's completed string names the password too: keep it without.
    m_strConnect = CString("ODBC;" + WithoutPassword(out));
    std::fill(out.begin(), out.end(), '\0');

    SQLUSMALLINT txn = SQL_TC_NONE;
    if (SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_TXN_CAPABLE, &txn, sizeof txn, nullptr)))
        m_bTransactions = txn != SQL_TC_NONE;
    char readOnly[4] = {};
    // A read-only data source sets the flag even if the caller did not ask for it; a "N" never
    // clears a caller's request.
    if (SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_DATA_SOURCE_READ_ONLY, readOnly, sizeof readOnly,
                                 nullptr)) &&
        readOnly[0] == 'Y')
        m_bReadOnly = TRUE;
    return TRUE;
}

void CDatabase::Close()
{
    // Done before the handle test, because a failed reconnection leaves an entry without a handle,
    // which would otherwise outlive the object. Errors met while closing are then not taken for a
    // loss.
    AfxForgetConnection(this);
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    // Copy: closing a recordset removes it from the list.
    std::vector<CRecordset*> open = m_recordsets;
    for (CRecordset* prs : open)
        prs->Close();
    m_recordsets.clear();
    // ODBC refuses to disconnect while a transaction is open, so uncommitted work is rolled back
    // first.
    if (m_bTransactionPending)
        SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    m_bTransactionPending = FALSE;
    SQLDisconnect(m_hdbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    m_strConnect.Empty();
    m_bTransactions = FALSE;
    ReleaseEnvironment();
}

CString CDatabase::GetDatabaseName() const
{
    if (!IsOpen())
        return CString();
    char name[SQL_MAX_DSN_LENGTH + 256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_DATABASE_NAME, name, sizeof name, &length)))
        return CString();
    return CString(name);
}

void CDatabase::Check(RETCODE nRetCode, HSTMT hstmt)
{
    // SQL_NO_DATA is no failure: an update that matches no row returns it, and so does
    // SQLMoreResults at the end.
    if (!SQL_SUCCEEDED(nRetCode) && nRetCode != SQL_NO_DATA)
        AfxThrowDBException(nRetCode, this, hstmt);
}

void CDatabase::OnSetOptions(HSTMT hstmt)
{
    // The value -1 means that no time-out is set on statements.
    if (m_dwQueryTimeout == static_cast<DWORD>(-1))
        return;
    SQLRETURN rc = SQLSetStmtAttr(hstmt, SQL_ATTR_QUERY_TIMEOUT,
                                  reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m_dwQueryTimeout)),
                                  0);
    // A driver without time-outs: stop asking it.
    if (!SQL_SUCCEEDED(rc))
        m_dwQueryTimeout = static_cast<DWORD>(-1);
}

void CDatabase::ExecuteSQL(LPCTSTR lpszSQL)
{
    ExecuteStatement(lpszSQL, nullptr, nullptr);
}

void CDatabase::ExecuteStatement(LPCTSTR lpszSQL, void (*bind)(HSTMT, void*), void* context)
{
    // Comes before the statement handle is allocated, since reconnecting replaces m_hdbc and
    // closes the recordsets registered here.
    AfxReconnectIfLost(this);
    if (!IsOpen())
        AfxThrowDBException(AFX_SQL_ERROR_CONNECT_FAIL, nullptr, SQL_NULL_HSTMT);
    HSTMT hstmt = SQL_NULL_HSTMT;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt));
    try {
        OnSetOptions(hstmt);
        // Binding precedes execution, and the driver reads bound parameters only at SQLExecDirect,
        // so the buffers that bind sets up must still exist after it returns.
        if (bind)
            bind(hstmt, context);
        std::string sql = dbtext::NormalizeEscapes(lpszSQL ? lpszSQL : "");
        SQLRETURN rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
        Check(rc, hstmt);
        // Statements that return several results: an error in a later one counts too.
        while (rc != SQL_NO_DATA) {
            // With two results the first call moves to the second and the next returns
            // SQL_NO_DATA, which ends the loop. A statement that itself returned SQL_NO_DATA never
            // enters it.
            rc = SQLMoreResults(hstmt);
            Check(rc, hstmt);
        }
    } catch (...) {
        // Check has already copied the diagnostics into the exception, so the handle can go before
        // the rethrow.
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
}

BOOL CDatabase::BeginTrans()
{
    // Transactions do not nest: a second call returns FALSE and leaves the running one untouched.
    if (!IsOpen() || !m_bTransactions || m_bTransactionPending)
        return FALSE;
    // ODBC has no call to begin a transaction; with autocommit off, the next statement starts one.
    SQLRETURN rc = SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    m_bTransactionPending = SQL_SUCCEEDED(rc);
    return m_bTransactionPending;
}

BOOL CDatabase::CommitTrans()
{
    if (!IsOpen() || !m_bTransactionPending)
        return FALSE;
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    // A failed commit has rolled back on the server: the transaction is over either way.
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_bTransactionPending = FALSE;
    return SQL_SUCCEEDED(rc);
}

BOOL CDatabase::Rollback()
{
    if (!IsOpen() || !m_bTransactionPending)
        return FALSE;
    // Autocommit returns whatever the outcome, as in CommitTrans, so later statements commit by
    // themselves again.
    SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    SQLSetConnectAttr(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    m_bTransactionPending = FALSE;
    return SQL_SUCCEEDED(rc);
}

void CDatabase::AddRecordset(CRecordset* prs)
{
    // Registering twice has no effect, so Close meets each recordset once.
    if (std::find(m_recordsets.begin(), m_recordsets.end(), prs) == m_recordsets.end())
        m_recordsets.push_back(prs);
}

void CDatabase::RemoveRecordset(CRecordset* prs)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), prs),
                       m_recordsets.end());
}

void AfxRememberConnectString(const CDatabase* pdb, const char* connect)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    LossState& state = lossTable()[pdb];
    // Overwrites the old string in place, since assigning a new one may leave the former
    // characters in memory.
    std::fill(state.connect.begin(), state.connect.end(), '\0');
    state.connect = connect ? connect : "";
    state.lost = false;
}

void AfxForgetConnection(const CDatabase* pdb)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    auto it = lossTable().find(pdb);
    if (it == lossTable().end())
        return;
    std::fill(it->second.connect.begin(), it->second.connect.end(), '\0');
    lossTable().erase(it);
}

namespace {
std::atomic<unsigned long> g_connectionLosses{0};
}  // namespace

void AfxNoteConnectionLost(CDatabase* pdb)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    auto it = lossTable().find(pdb);
    // A connection that never opened, or has closed, has no entry and cannot be lost.
    if (it == lossTable().end())
        return;
    // Only the change to lost is counted: three statements failing on the same dead connection add
    // one.
    if (!it->second.lost)
        ++g_connectionLosses;
    it->second.lost = true;
}

unsigned long AfxConnectionLossCount() { return g_connectionLosses.load(); }

bool AfxWasConnected(const CDatabase* pdb)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    return lossTable().count(pdb) != 0;
}

bool AfxIsConnectionLost(const CDatabase* pdb)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    auto it = lossTable().find(pdb);
    return it != lossTable().end() && it->second.lost;
}

void AfxReconnectIfLost(CDatabase* pdb)
{
    std::string connect;
    {
        std::lock_guard<std::mutex> lock(lossMutex());
        auto it = lossTable().find(pdb);
        if (it == lossTable().end() || !it->second.lost)
            return;
        // Works on a copy taken under the lock, because OpenEx begins with Close, which erases the
        // entry. The lock must be released by then, as Close and OpenEx take the same mutex.
        connect = it->second.connect;
    }
    try {
        pdb->OpenEx(connect.c_str(), CDatabase::noOdbcDialog);
    } catch (CDBException* e) {
        e->Delete();
        // Still away: the same error again, and the next statement tries again.
        {
            std::lock_guard<std::mutex> lock(lossMutex());
            // Close erased the entry, so it is created anew. Without it the next statement would
            // find nothing to reconnect and fail as on a connection never opened. The loss counter
            // stays as it was, since this is still the same loss.
            LossState& state = lossTable()[pdb];
            state.connect = connect;
            state.lost = true;
        }
        std::fill(connect.begin(), connect.end(), '\0');
        // The text is set directly instead of through BuildErrorString, so the user reads the same
        // sentence as at the first failure.
        CDBException* lost = new CDBException(AFX_SQL_ERROR_CONNECT_FAIL);
        lost->m_strError = AFX_DB_CONNECTION_LOST;
        throw lost;
    }
    std::fill(connect.begin(), connect.end(), '\0');
    {
        std::lock_guard<std::mutex> lock(lossMutex());
        // Set only after OpenEx, whose fresh entry starts with the flag false.
        lossTable()[pdb].reconnected = true;
    }
    // The application hears of it in its idle loop, which a call from outside (no window
    // message) would not start by itself.
    if (CWinApp* pApp = AfxGetApp())
        pApp->PostThreadMessage(WM_NULL, 0, 0);
}

bool AfxTakeReconnected(const CDatabase* pdb)
{
    std::lock_guard<std::mutex> lock(lossMutex());
    auto it = lossTable().find(pdb);
    if (it == lossTable().end() || !it->second.reconnected)
        return false;
    // Reading clears the flag, so of several callers only the first learns of a reconnection.
    it->second.reconnected = false;
    return true;
}
