/*
 * Turns a failed ODBC call into a CDBException thrown by pointer. AfxThrowDBException constructs
 * the exception, lets BuildErrorString read the diagnostic records of the statement and then the
 * connection, and throws it. Each record is split into an origin, kept with the state codes, and
 * the message the user reads. When the records or the driver show that an open connection died,
 * the connection is marked lost in the table that AfxReconnectIfLost consults before the next
 * statement.
 */
#include "db/DBException.h"

#include "db/Database.h"
#include "db/ConnectionLoss.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CDBException, CException)

namespace {

// Fallback text, used only when neither handle yielded a message. Codes without a case of their
// own, plain SQL_ERROR among them, get the general sentence.
const char* FrameworkErrorText(RETCODE nRetCode)
{
    switch (nRetCode) {
    case AFX_SQL_ERROR_CONNECT_FAIL:
        return "Connecting to the data source failed.";
    case AFX_SQL_ERROR_RECORDSET_FORWARD_ONLY:
        return "The recordset only moves forward.";
    case AFX_SQL_ERROR_EMPTY_COLUMN_LIST:
        return "The recordset binds no columns.";
    case AFX_SQL_ERROR_FIELD_SCHEMA_MISMATCH:
        return "The recordset binds more columns than the statement returns.";
    case AFX_SQL_ERROR_NO_DATA_FOUND:
        return "The recordset has no more rows in that direction.";
    case AFX_SQL_ERROR_NO_CURRENT_RECORD:
        return "There is no current record.";
    case AFX_SQL_ERROR_NO_ROWS_AFFECTED:
        return "No rows were affected by the update or delete operation.";
    case AFX_SQL_ERROR_RECORDSET_READONLY:
        return "The recordset is read-only.";
    case AFX_SQL_ERROR_MULTIPLE_ROWS_AFFECTED:
        return "More than one row was updated or deleted.";
    case AFX_SQL_ERROR_ROW_UPDATE_NOT_SUPPORTED:
        return "The recordset's rows cannot be updated: it reads no single table.";
    case AFX_SQL_ERROR_DATA_TRUNCATED:
        return "Data truncated.";
    case SQL_INVALID_HANDLE:
        return "Invalid ODBC handle.";
    default:
        return "ODBC call failed.";
    }
}

// Length of the prefixes that say where a message comes from: "[vendor][component]..." and
// the server's severity ("ERROR:  "), so that the message itself starts the text.
size_t OriginLength(const std::string& message)
{
    // For "[A][B]ERROR:  no table" end moves to 3, then 6 past the brackets, to 12 past the
    // severity and to 14 past the blanks, where the message starts.
    size_t end = 0;
    while (end < message.size() && message[end] == '[') {
        size_t close = message.find(']', end);
        // A bracket that never closes belongs to the message, so the prefix ends before it.
        if (close == std::string::npos)
            break;
        end = close + 1;
    }
    for (const char* severity : {"ERROR:", "FATAL:", "PANIC:"}) {
        if (message.compare(end, std::strlen(severity), severity) == 0) {
            end += std::strlen(severity);
            while (end < message.size() && message[end] == ' ')
                ++end;
            break;
        }
    }
    return end;
}

// The driver's note after every failed statement, which says nothing the message does not.
std::string WithoutExecutionNote(std::string text)
{
    const std::string note = ";\nError while executing the query";
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the note.
    if (text.size() >= note.size() && text.compare(text.size() - note.size(), note.size(), note) == 0)
        text.erase(text.size() - note.size());
    return text;
}

void AppendRecords(SQLSMALLINT type, SQLHANDLE handle, std::string& error, std::string& states)
{
    // A null handle has no records; callers pass one when the failure involved no statement.
    if (handle == SQL_NULL_HANDLE)
        return;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1];
    SQLINTEGER native = 0;
    std::string message(SQL_MAX_MESSAGE_LENGTH, '\0');
    // Diagnostic records are numbered from 1; the first call that does not succeed, normally
    // SQL_NO_DATA past the last record, ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLSMALLINT length = 0;
        SQLRETURN rc = SQLGetDiagRec(type, handle, record, state, &native,
                                     reinterpret_cast<SQLCHAR*>(message.data()),
                                     static_cast<SQLSMALLINT>(message.size()), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // The driver reports the full length even when it had to cut the text to fit, so a length
        // of 600 with a buffer of 512 becomes 511, the characters before the terminator.
        if (length >= static_cast<SQLSMALLINT>(message.size()))
            length = static_cast<SQLSMALLINT>(message.size() - 1);
        std::string text(message.data(), static_cast<size_t>(length));
        size_t origin = OriginLength(text);
        states += "State:" + std::string(reinterpret_cast<char*>(state)) +
                  ",Native:" + std::to_string(native) + ",Origin:" + text.substr(0, origin) + "\n";
        error += WithoutExecutionNote(text.substr(origin)) + "\n";
    }
}

}  // namespace

namespace {
std::atomic<unsigned long> g_errorCount{0};
}

// Counts constructions, not throws: a failed reconnection adds two, one for the exception OpenEx
// raises and one for the error that replaces it.
CDBException::CDBException(RETCODE nRetCode) : m_nRetCode(nRetCode) { ++g_errorCount; }

unsigned long AfxDatabaseErrorCount() { return g_errorCount.load(); }

CDBException::~CDBException() = default;

void CDBException::BuildErrorString(CDatabase* pdb, HSTMT hstmt, BOOL /*bTrace*/)
{
    std::string error;
    std::string states;
    // Must run before the handles are freed or used for another call, because ODBC keeps
    // diagnostics on the handle only until then.
    AppendRecords(SQL_HANDLE_STMT, hstmt, error, states);
    if (pdb)
        AppendRecords(SQL_HANDLE_DBC, pdb->m_hdbc, error, states);
    if (error.empty())
        error = std::string(FrameworkErrorText(m_nRetCode)) + "\n";
    // A server gone away: the user reads it in the system's words; the driver's text (which
    // may quote the statement) stays in the details and on standard error.
    SQLUINTEGER dead = SQL_CD_FALSE;
    // AfxWasConnected keeps a failed open from counting as a loss, since the table gets its entry
    // only after connecting. After that either sign is enough: the driver reports the connection
    // dead, or a record has a SQLSTATE of class 08 (connection exception), such as 08S01.
    if (pdb && pdb->m_hdbc != SQL_NULL_HDBC && AfxWasConnected(pdb) &&
        ((SQL_SUCCEEDED(SQLGetConnectAttr(pdb->m_hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
          dead == SQL_CD_TRUE) ||
         states.find("State:08") != std::string::npos)) {
        AfxNoteConnectionLost(pdb);
        std::fprintf(stderr, "oxel: the connection to the database was lost: %s", error.c_str());
        m_strStateNativeOrigin = (states + error).c_str();
        m_strError = AFX_DB_CONNECTION_LOST;
        return;
    }
    m_strError = error.c_str();
    m_strStateNativeOrigin = states.c_str();
}

BOOL CDBException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Empty when BuildErrorString never ran and no one set the text; the base class then supplies
    // the answer.
    if (m_strError.IsEmpty())
        return CException::GetErrorMessage(lpszError, nMaxError, pnHelpContext);
    return CopyErrorMessage(m_strError, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt)
{
    // Whoever catches the pointer owns it and releases it with Delete().
    CDBException* e = new CDBException(nRetCode);
    e->BuildErrorString(pdb, hstmt);
    throw e;
}
