/*
 * Extends CDatabase with a stored logon, a statement trace, parameter binding and SQL text that
 * differs between PostgreSQL and the database types 0 to 7. SetLogon keeps what Connect() later
 * reads, and a connection to PostgreSQL sets m_DatabaseType, by which the text builders choose
 * their form. Passwords handed in are collected in g_secrets, and SaveSQL masks them before it
 * appends to the trace file. Commit, rollback and close also settle the rows waiting in
 * pendingrows.
 */
#include "LorvantiDb.h"

#include "AppOptions.h"
#include "PendingRows.h"
#include "SqlLiteral.h"
#include "db/DbText.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <regex>
#include <string>
#include <unistd.h>

// The driver manager's own answer to where it reads data sources (what "odbcinst -j" prints):
// exported by libodbcinst, declared in odbcinstext.h, which cannot be included beside
// odbcinst.h (both guard themselves with the same macro).
extern "C" BOOL _odbcinst_UserINI(char* pszFileName, BOOL bVerify);
extern "C" BOOL _odbcinst_SystemINI(char* pszFileName, BOOL bVerify);

IMPLEMENT_DYNAMIC(CLorvantiDb, CDatabase)

int CLorvantiDb::m_DatabaseType = CLorvantiDb::dbPostgreSQL;
UINT CLorvantiDb::m_CursorType = CRecordset::snapshot;

namespace {

// Guards g_current, g_logon and g_secrets. It is not recursive, so a function that takes it, such
// as RememberSecret, must not be called while it is held.
std::mutex g_mutex;
CLorvantiDb* g_current = nullptr;

struct Logon {
    std::string dsn;
    std::string user;
    std::string password;
};
Logon g_logon;
// Every password a connection was given, for masking in the trace.
std::vector<std::string> g_secrets;

// Where unixODBC looked for data sources: the user's file ($ODBCINI, else odbc.ini in the
// account's home, which need not be $HOME) and the machine's. A data source not found is
// most often one written to another file than these.
CString DataSourceFilesRead()
{
    char user[4096] = {};
    char system[4096] = {};
    _odbcinst_UserINI(user, FALSE);
    _odbcinst_SystemINI(system, FALSE);
    return CString("The data sources were read from ") + user + " and " + system + ".";
}

void RememberSecret(const std::string& password)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty password is not kept, because MaskSecret would find it at every position of a text.
    if (!password.empty() && std::find(g_secrets.begin(), g_secrets.end(), password) == g_secrets.end())
        g_secrets.push_back(password);
}

bool IsWordCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Masks every place the secret stands in the text. One of fewer than three characters is
// masked where it stands alone (not inside a longer word or number), so that the statements
// stay readable around it.
void MaskSecret(std::string& text, const std::string& secret)
{
    const std::string mask = "********";
    const bool alone = secret.size() < 3;
    for (size_t at = text.find(secret); at != std::string::npos;) {
        const size_t end = at + secret.size();
        const bool standsAlone = (at == 0 || !IsWordCharacter(text[at - 1])) &&
                                 (end == text.size() || !IsWordCharacter(text[end]));
        // For the secret "ab" in "tab ab", the match at 1 is skipped because a letter stands
        // before it, and the match at 4 is masked, giving "tab ********".
        if (alone && !standsAlone) {
            at = text.find(secret, at + 1);
            continue;
        }
        text.replace(at, secret.size(), mask);
        // The search goes on behind the mask; otherwise a secret made of asterisks would be found
        // again in its own mask without end.
        at = text.find(secret, at + mask.size());
    }
}

// One attribute of a connect string; values with separators go in braces.
std::string Attribute(const char* name, const std::string& value)
{
    if (value.find_first_of(";{}=") == std::string::npos)
        return std::string(name) + "=" + value + ";";
    // A closing brace is doubled so that it does not end the value early: a;b}c is written as
    // {a;b}}c}.
    std::string braced;
    for (char c : value)
        braced += c == '}' ? std::string("}}") : std::string(1, c);
    return std::string(name) + "={" + braced + "};";
}

// Types 0 to 7 get forms such as TOP, @@IDENTITY and getdate(); other values get LIMIT, lastval()
// and localtimestamp.
bool IsOtherDialect()
{
    return CLorvantiDb::m_DatabaseType >= 0 && CLorvantiDb::m_DatabaseType <= 7;
}

std::string Trim(const std::string& text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Splits at commas outside parentheses and quotes.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> parts;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote inside a literal flips the flag twice and so leaves it as it was. "a =
        // f(1, 2), b = 'x,y'" gives two parts, since the other commas stand in parentheses or
        // quotes.
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')')
            --depth;
        if (c == ',' && depth == 0 && !quoted) {
            parts.push_back(Trim(current));
            current.clear();
            continue;
        }
        current += c;
    }
    // An empty item after the last comma is dropped, while an empty one between two commas is
    // kept.
    if (!Trim(current).empty())
        parts.push_back(Trim(current));
    return parts;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string LastWord(const std::string& text)
{
    size_t space = text.find_last_of(" \t");
    return space == std::string::npos ? text : text.substr(space + 1);
}

}  // namespace

// The first shared connection becomes the current one even before it is open. A later shared one
// takes its place when its Connect succeeds; a connection of another use does not become current.
CLorvantiDb::CLorvantiDb(Use use) : m_pMap(nullptr), m_nFailedConnects(0), m_use(use)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_current && m_use == useShared)
        g_current = this;
}

CLorvantiDb::~CLorvantiDb()
{
    // Called here because the base destructor cannot reach this class's Close, and the pending
    // rows would stay unsettled.
    Close();
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_current == this)
        g_current = nullptr;
}

CLorvantiDb* CLorvantiDb::GetDB()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_current;
}

void CLorvantiDb::SetLogon(LPCTSTR lpszDSN, LPCTSTR lpszUser, LPCTSTR lpszPassword)
{
    std::string password = lpszPassword ? lpszPassword : "";
    // Takes g_mutex itself, so it has to run before the lock below.
    RememberSecret(password);
    std::lock_guard<std::mutex> lock(g_mutex);
    g_logon.dsn = lpszDSN ? lpszDSN : "";
    g_logon.user = lpszUser ? lpszUser : "";
    g_logon.password = password;
}

void CLorvantiDb::Connect()
{
    Logon logon;
    {
        // The logon is copied out so that the mutex is free while the driver connects, and because
        // Connect with arguments locks it again.
        std::lock_guard<std::mutex> lock(g_mutex);
        logon = g_logon;
    }
    // Without a stored data source this returns with no exception, so callers learn the outcome
    // from IsOpen.
    if (logon.dsn.empty())
        return;
    Connect(logon.dsn.c_str(), logon.user.c_str(), logon.password.c_str());
}

void CLorvantiDb::Connect(LPCTSTR lpszDSN, LPCTSTR lpszUser, LPCTSTR lpszPassword)
{
    if (IsOpen())
        return;
    std::string password = lpszPassword ? lpszPassword : "";
    std::string connect(ConnectText(lpszDSN, lpszUser, password.c_str()));
    m_strLastConnectError.Empty();
    try {
        OpenEx(connect.c_str(), noOdbcDialog);
    } catch (CDBException* e) {
        // The buffer holds the password in clear, so it is overwritten here and again after a
        // successful open.
        std::fill(connect.begin(), connect.end(), '\0');
        // IM002 is the ODBC state for a data source name that was not found; the files searched
        // are added to help the user.
        if (e->m_strStateNativeOrigin.Find("IM002") >= 0)
            e->m_strError += "\n" + DataSourceFilesRead();
        // Failures one and two reach the caller as exceptions. The third returns normally, so a
        // caller has to test IsOpen as well as catch. A success sets the count back to 0.
        if (++m_nFailedConnects < 3)
            throw;
        // The third failure in a row ends the retries of the caller: it finds the connection
        // not open, and the driver's text here.
        m_nFailedConnects = 0;
        m_strLastConnectError = e->m_strError;
        e->Delete();
        return;
    }
    std::fill(connect.begin(), connect.end(), '\0');
    m_nFailedConnects = 0;
    char dbms[64] = {};
    SQLSMALLINT length = 0;
    // m_DatabaseType is static, so this answer sets the dialect for every connection. Another
    // product's name leaves it unchanged.
    if (SQL_SUCCEEDED(SQLGetInfo(m_hdbc, SQL_DBMS_NAME, dbms, sizeof dbms, &length)) &&
        std::string(dbms) == "PostgreSQL") {
        m_DatabaseType = dbPostgreSQL;
        // Backslashes in literals are plain characters, whatever the server's default.
        CDatabase::ExecuteSQL("SET standard_conforming_strings = on");
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (m_use == useShared)
        g_current = this;
}

// Appends one statement to the trace with passwords masked. A file that cannot be opened or
// written is passed over silently, so that a trace problem does not fail the statement being
// traced.
void CLorvantiDb::SaveSQL(LPCTSTR lpszSQL)
{
    if (!CAppOptions::SaveSQLOn() || !lpszSQL)
        return;
    std::string text = lpszSQL;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (const auto& secret : g_secrets)
            MaskSecret(text, secret);
    }
    // A braced value runs to the brace that closes it; "}}" inside is one brace of the value.
    static const std::regex pwd("(PWD\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}|[^;]*)", std::regex::icase);
    // Inside the literal '' stands for one quote, so PASSWORD 'it''s' is masked whole and not just
    // up to the first inner quote.
    static const std::regex password("(PASSWORD\\s+)'([^']|'')*'", std::regex::icase);
    text = std::regex_replace(text, pwd, "$1********");
    text = std::regex_replace(text, password, "$1'********'");
    text.insert(0, "\n");
    // Only an existing file is written: creating it is how a user turns the trace on. Never
    // through a symbolic link, never into a file of another owner: either could send the
    // statements somewhere the user did not choose.
    int fd = ::open(std::string(GetSQLFilePath()).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info {};
    // The checks look at the open descriptor and not at the path, so the file checked is the file
    // written, even if the name is pointed elsewhere meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return;
    }
    const char* p = text.data();
    size_t left = text.size();
    // write may take only part of the text, so the loop continues with the rest and gives up at an
    // error.
    while (left > 0) {
        ssize_t written = ::write(fd, p, left);
        if (written <= 0)
            break;
        p += written;
        left -= static_cast<size_t>(written);
    }
    ::close(fd);
}

// The name is relative, so the trace lies in the process's working directory. SaveSQL and
// ShowSQLFile both take it from here and have to agree on it.
CString CLorvantiDb::GetSQLFilePath()
{
    return CString("tessary.sql");
}

BOOL CLorvantiDb::ShowSQLFile()
{
    std::string path(GetSQLFilePath());
    if (::access(path.c_str(), R_OK) != 0)
        return FALSE;
    // The file URL needs an absolute path. realpath allocates the result with malloc, hence the
    // free once the URL holds its own copy.
    char* absolute = ::realpath(path.c_str(), nullptr);
    if (!absolute)
        return FALSE;
    QUrl url = QUrl::fromLocalFile(QString::fromUtf8(absolute));
    std::free(absolute);
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

// Settles the queued rows by the commit's result, so a failed commit does not turn them into
// stored rows.
BOOL CLorvantiDb::CommitTrans()
{
    const BOOL committed = CDatabase::CommitTrans();
    pendingrows::Settle(this, committed != FALSE);
    return committed;
}

// The rows are settled as not stored even when the rollback itself reports a failure.
BOOL CLorvantiDb::Rollback()
{
    const BOOL rolledBack = CDatabase::Rollback();
    pendingrows::Settle(this, false);
    return rolledBack;
}

// Rows still queued belong to a transaction that was not committed here, so they are settled as
// not stored before the connection goes.
void CLorvantiDb::Close()
{
    pendingrows::Settle(this, false);
    CDatabase::Close();
}

// Keeps the pointers, not the values: rgbValue and pcbValue must stay valid until ExecuteSQL has
// run. The order of the calls is the order of the markers, the first call serving the first
// question mark. One of the two pointers may be null, since an indicator alone can say NULL.
BOOL CLorvantiDb::AddParameter(SQLSMALLINT fParamType, SQLSMALLINT fCType, SQLSMALLINT fSqlType,
                               SQLULEN cbColDef, SQLSMALLINT ibScale, SQLPOINTER rgbValue,
                               SQLLEN cbValueMax, SQLLEN* pcbValue)
{
    if (!rgbValue && !pcbValue)
        return FALSE;
    m_parameters.push_back(
        Parameter{fParamType, fCType, fSqlType, cbColDef, ibScale, rgbValue, cbValueMax, pcbValue});
    return TRUE;
}

void CLorvantiDb::ClearParameters()
{
    m_parameters.clear();
}

// With parameters listed, binds them to the statement's markers before it runs. The list is not
// emptied afterwards, so the next call binds it again unless ClearParameters comes between.
void CLorvantiDb::ExecuteSQL(LPCTSTR lpszSQL)
{
    if (m_parameters.empty()) {
        CDatabase::ExecuteSQL(lpszSQL);
        return;
    }
    // The lambda captures nothing, so the object reaches it through the context argument.
    ExecuteStatement(
        lpszSQL,
        [](HSTMT hstmt, void* context) {
            auto* self = static_cast<CLorvantiDb*>(context);
            for (size_t i = 0; i < self->m_parameters.size(); ++i) {
                const Parameter& p = self->m_parameters[i];
                self->Check(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), p.fParamType,
                                             p.fCType, p.fSqlType, p.cbColDef, p.ibScale,
                                             p.rgbValue, p.cbValueMax, p.pcbValue),
                            hstmt);
            }
        },
        this);
}

// Runs a statement with the texts as its input parameters. Parameters added earlier through
// AddParameter are bound ahead of these texts and cleared together with them.
void CLorvantiDb::ExecuteSQL(LPCTSTR lpszSQL, const std::vector<CString>& texts)
{
    SaveSQL(lpszSQL);
    std::vector<std::string> buffers;
    for (const CString& text : texts)
        buffers.emplace_back(static_cast<LPCTSTR>(text));
    // Both vectors have their full size before the loop takes addresses from them; growing one
    // later would move its elements and leave the stored pointers dangling.
    std::vector<SQLLEN> lengths(buffers.size());
    for (size_t i = 0; i < buffers.size(); ++i) {
        lengths[i] = static_cast<SQLLEN>(buffers[i].size());
        // The column size is at least 1 even for an empty text, whose real length 0 travels in
        // lengths[i].
        AddParameter(SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, std::max<SQLULEN>(1, buffers[i].size()), 0,
                     buffers[i].data(), lengths[i], &lengths[i]);
    }
    try {
        ExecuteSQL(lpszSQL);
    } catch (...) {
        // The buffers end with this call, so their pointers must leave m_parameters on the failure
        // path too.
        ClearParameters();
        throw;
    }
    ClearParameters();
}

CString CLorvantiDb::SelectFirstRows(LPCTSTR lpszSelect, long nRows)
{
    std::string select = Trim(lpszSelect ? lpszSelect : "");
    // A semicolon left at the end would close the statement before the LIMIT.
    while (!select.empty() && select.back() == ';')
        select = Trim(select.substr(0, select.size() - 1));
    const std::string count = std::to_string(nRows < 0 ? 0 : nRows);
    if (!IsOtherDialect())
        return CString(select + " LIMIT " + count);
    // After "SELECT" and a DISTINCT that follows it.
    size_t at = 6;
    std::string rest = select.substr(std::min(at, select.size()));
    std::string afterSelect = Trim(rest);
    // The select is already trimmed, so the difference in lengths gives the offset. "SELECT
    // DISTINCT name FROM t" has 27 characters, 20 of them from DISTINCT on, so at = 27 - 20 + 8 =
    // 15 and TOP goes right behind DISTINCT.
    if (afterSelect.size() >= 8 && EqualNoCase(afterSelect.substr(0, 8), "DISTINCT"))
        at = select.size() - afterSelect.size() + 8;
    return CString(select.substr(0, at) + " TOP " + count + select.substr(at));
}

// The hint starts with a blank, so it can follow a table name directly; for PostgreSQL it is
// empty.
CString CLorvantiDb::TableHint(TableHintType hint)
{
    if (!IsOtherDialect())
        return CString();
    return CString(hint == hintNoLock ? " with (nolock)" : " with (tablockx)");
}

// PostgreSQL accepts LOCK TABLE only inside a transaction and holds the lock until that ends;
// plain reads still pass. For the other types this does nothing, and a lock comes from the
// TableHint text in the statement.
void CLorvantiDb::LockTableExclusive(LPCTSTR lpszTable)
{
    if (IsOtherDialect())
        return;
    std::string sql = "LOCK TABLE " + std::string(lpszTable ? lpszTable : "") + " IN EXCLUSIVE MODE";
    SaveSQL(sql.c_str());
    // The base call leaves parameters waiting in m_parameters unbound, as this statement has no
    // markers.
    CDatabase::ExecuteSQL(sql.c_str());
}

// Alias "o", set "o.total = c.sum, o.flag = 1", from "orders o, counts c" and where "c.id = o.id"
// give, for PostgreSQL, "UPDATE orders o SET total = c.sum, flag = 1 FROM counts c WHERE c.id =
// o.id". Tables in the FROM text have to be separated by commas, since that is where it is split.
CString CLorvantiDb::UpdateFromJoin(LPCTSTR lpszAlias, LPCTSTR lpszSet, LPCTSTR lpszFrom,
                                    LPCTSTR lpszWhere)
{
    const std::string alias = Trim(lpszAlias ? lpszAlias : "");
    const std::string set = Trim(lpszSet ? lpszSet : "");
    const std::string from = Trim(lpszFrom ? lpszFrom : "");
    const std::string where = Trim(lpszWhere ? lpszWhere : "");
    if (IsOtherDialect()) {
        std::string sql = "UPDATE " + alias + " SET " + set;
        if (!from.empty())
            sql += " FROM " + from;
        if (!where.empty())
            sql += " WHERE " + where;
        return CString(sql);
    }
    // The target is the table of the FROM list that carries the alias; the others stay in
    // FROM. Assigned columns lose the alias, which the engine does not allow there.
    std::string target = alias;
    std::string others;
    for (const auto& item : SplitList(from)) {
        // Once a target is found it differs from the alias, so a second item ending in the same
        // alias stays in FROM.
        if (target == alias && EqualNoCase(LastWord(item), alias) && item.size() > alias.size()) {
            target = item;
            continue;
        }
        others += (others.empty() ? "" : ", ") + item;
    }
    std::string assignments;
    for (const auto& assignment : SplitList(set)) {
        std::string column = assignment;
        // Only the prefix of the assigned column is cut; an alias on the right of the equals sign
        // stays, as it is needed there.
        if (column.size() > alias.size() + 1 && EqualNoCase(column.substr(0, alias.size()), alias) &&
            column[alias.size()] == '.')
            column = column.substr(alias.size() + 1);
        assignments += (assignments.empty() ? "" : ", ") + column;
    }
    std::string sql = "UPDATE " + target + " SET " + assignments;
    if (!others.empty())
        sql += " FROM " + others;
    if (!where.empty())
        sql += " WHERE " + where;
    return CString(sql);
}

CString CLorvantiDb::LastIdentitySQL()
{
    return CString(IsOtherDialect() ? "SELECT @@IDENTITY" : "SELECT lastval()");
}

// The identity belongs to the database session, so this must run on the connection that did the
// insert. No row, or a value that is not a long, gives 0; PostgreSQL raises an error when the
// session has not drawn from a sequence yet.
long CLorvantiDb::GetLastIdentity()
{
    CString sql = LastIdentitySQL();
    SaveSQL(sql);
    CRecordset rs(this);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    if (rs.IsEOF())
        return 0;
    CDBVariant value;
    rs.GetFieldValue(short(0), value, SQL_C_SLONG);
    return value.m_dwType == DBVT_LONG ? value.m_lVal : 0;
}

CString CLorvantiDb::ConnectText(LPCTSTR lpszDSN, LPCTSTR lpszUser, LPCTSTR lpszPassword)
{
    const std::string password = lpszPassword ? lpszPassword : "";
    // Remembered here too, so that a password is masked in the trace even when a caller builds the
    // connect text without Connect.
    RememberSecret(password);
    std::string connect = Attribute("DSN", lpszDSN ? lpszDSN : "");
    if (lpszUser && *lpszUser)
        connect += Attribute("UID", lpszUser);
    if (!password.empty())
        connect += Attribute("PWD", password);
    // The driver's communication log, which its system settings may switch on, would leave
    // every statement in a file others can read.
    connect += "CommLog=0;";
    return CString(connect);
}

// Style 103 and the DD/MM/YYYY mask both read the day before the month, whatever the server's own
// date setting.
CString CLorvantiDb::DayMonthYearDate(LPCTSTR lpszText)
{
    const CString text = CSqlLiteral::Text(lpszText ? lpszText : "");
    if (IsOtherDialect())
        return "convert(datetime, " + text + ", 103)";
    return "to_date(" + text + ", 'DD/MM/YYYY')";
}

CString CLorvantiDb::ServerNow() { return CString(IsOtherDialect() ? "getdate()" : "localtimestamp"); }

// The days are pasted in as SQL, so they can be a number or a column expression; null counts as 0.
CString CLorvantiDb::DatePlusDays(const CTime& date, LPCTSTR lpszDays)
{
    const std::string days = lpszDays ? lpszDays : "0";
    if (m_DatabaseType == 7)
        return CString(std::string(date.Format("date('%Y-%m-%d')")) + " + " + days + " day");
    return CSqlLiteral::Date(date) + CString(" + " + days);
}

CString CLorvantiDb::UpdateSetColumn(LPCTSTR lpszQualified)
{
    const CString qualified(lpszQualified);
    if (m_DatabaseType >= 0 && m_DatabaseType <= 7)
        return qualified;
    // ReverseFind gives -1 when there is no dot, so Mid starts at 0 and keeps the whole name;
    // "o.total" becomes "total".
    return qualified.Mid(qualified.ReverseFind('.') + 1);
}
