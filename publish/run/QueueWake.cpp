/*
 * Lets a caller wait for work and be woken early by a PostgreSQL notification. The constructor
 * picks the server settings out of an ODBC connection text, or the data source it names, and opens
 * a separate libpq connection that listens on the channel. Wait then alternates between reading
 * notices, asking whether to go on and polling the socket for a short slice. Without a connection
 * it becomes a plain timed wait, and each new Wait tries to connect again.
 */
#include "run/QueueWake.h"

#include "db/OdbcApi.h"

#include <libpq-fe.h>
#include <odbcinst.h>
#include <poll.h>
#include <strings.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

// Goes unquoted into the LISTEN statement, where PostgreSQL folds it to lower case, so it has to
// stay a plain lower-case identifier to match the sender's channel.
const char* const kDistributionChannel = "oxel_distribution";

namespace {

// Makes "SERVER" and "Server" the same key, both when parsing and when looking up.
struct WakeKeyLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};
using WakeConnectKeys = std::map<std::string, std::string, WakeKeyLess>;

// "KEY=value;KEY={value};..." as ODBC writes it; keys in any case.
WakeConnectKeys ParseWakeConnectText(const std::string& text)
{
    // "Server=db1; Database={a;b};Port=5432" gives three keys: the blank before Database is
    // dropped, and the braces keep the semicolon inside its value. A repeated key keeps its last
    // value, and a rest without '=' is ignored.
    WakeConnectKeys keys;
    size_t at = 0;
    while (at < text.size()) {
        const size_t equals = text.find('=', at);
        if (equals == std::string::npos)
            break;
        std::string key = text.substr(at, equals - at);
        key.erase(0, key.find_first_not_of(" \t"));
        std::string value;
        size_t end;
        if (equals + 1 < text.size() && text[equals + 1] == '{') {
            end = text.find('}', equals + 2);
            // An unclosed brace takes the rest of the text as the value.
            value = text.substr(equals + 2, end == std::string::npos ? std::string::npos : end - equals - 2);
            end = end == std::string::npos ? text.size() : text.find(';', end);
        } else {
            end = text.find(';', equals + 1);
            value = text.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
        }
        keys[key] = value;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return keys;
}

// The first of the names the text has, else the data source's entry of the first name.
std::string WakeSetting(const WakeConnectKeys& keys, std::initializer_list<const char*> names)
{
    // An empty value counts as missing. All names are tried in the text before the data source is
    // asked, so a Username in the text wins over a UID in odbc.ini.
    for (const char* name : names)
        if (auto it = keys.find(name); it != keys.end() && !it->second.empty())
            return it->second;
    const auto dsn = keys.find("DSN");
    if (dsn == keys.end() || dsn->second.empty())
        return {};
    for (const char* name : names) {
        char value[512] = {};
        SQLGetPrivateProfileString(dsn->second.c_str(), name, "", value, sizeof value, "odbc.ini");
        if (value[0])
            return value;
    }
    return {};
}

// The longest a wait goes on before it asks keepRunning again.
constexpr auto kWakeSlice = std::chrono::milliseconds(100);

}  // namespace

// Outside Open, conn is either null or a connection whose LISTEN succeeded; IsListening and Wait
// rely on that.
struct CQueueWake::Connection {
    std::string host, port, database, user, password;
    PGconn* conn = nullptr;

    ~Connection() { Close(); }

    void Close()
    {
        if (conn)
            PQfinish(conn);
        conn = nullptr;
    }

    bool Open()
    {
        Close();
        // Bound as parameters, never put together as one text.
        const char* keywords[] = {"host", "port", "dbname", "user", "password", "application_name", "connect_timeout",
                                  nullptr};
        // Matched to the keywords by position, so both arrays must change together and keep their
        // closing null.
        const char* values[] = {host.c_str(), port.c_str(),    database.c_str(), user.c_str(),
                                password.c_str(), "oxel-distrib", "10",           nullptr};
        // The final 0 keeps libpq from expanding a database name that looks like a connection
        // string. A failed attempt still returns an object, which Close has to free.
        conn = PQconnectdbParams(keywords, values, 0);
        if (PQstatus(conn) != CONNECTION_OK) {
            Close();
            return false;
        }
        const std::string listen = std::string("LISTEN ") + kDistributionChannel;
        // LISTEN belongs to the session, so each new connection has to issue it again.
        PGresult* result = PQexec(conn, listen.c_str());
        const bool listening = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!listening)
            Close();
        return listening;
    }

    // Reads what the server sent: true when a notice was among it.
    bool TakeNotices()
    {
        if (!conn)
            return false;
        if (!PQconsumeInput(conn)) {
            // The server went: heard again once it is back.
            Close();
            return false;
        }
        bool heard = false;
        // Drains the whole queue, so five notices waiting together wake the caller once, not five
        // times.
        while (PGnotify* notice = PQnotifies(conn)) {
            heard = true;
            PQfreemem(notice);
        }
        return heard;
    }
};

CQueueWake::CQueueWake(LPCTSTR lpszConnect) : m_connection(std::make_unique<Connection>())
{
    const WakeConnectKeys keys = ParseWakeConnectText(lpszConnect ? lpszConnect : "");
    m_connection->host = WakeSetting(keys, {"Servername", "Server"});
    m_connection->port = WakeSetting(keys, {"Port"});
    m_connection->database = WakeSetting(keys, {"Database"});
    m_connection->user = WakeSetting(keys, {"UID", "Username"});
    m_connection->password = WakeSetting(keys, {"PWD", "Password"});
    m_connection->Open();
}

// Defined here because the unique_ptr needs the complete Connection type to delete it.
CQueueWake::~CQueueWake() = default;

bool CQueueWake::IsListening() const { return m_connection->conn != nullptr; }

bool CQueueWake::Wait(int nMilliseconds, const std::function<bool()>& keepRunning)
{
    // One attempt per call, made before the deadline is set, so the time it takes comes on top of
    // nMilliseconds.
    if (!m_connection->conn)
        m_connection->Open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, nMilliseconds));
    for (;;) {
        // Read before the other checks: a notice that came in between two calls returns true at
        // once, even with a wait of 0.
        if (m_connection->TakeNotices())
            return true;
        if (!keepRunning())
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // A wait of 250 ms without a notice runs in slices of about 100, 100 and 50 ms.
        const auto slice = std::min(left, std::chrono::duration_cast<std::chrono::milliseconds>(kWakeSlice));
        if (m_connection->conn) {
            // The result of poll is not needed: data, a closed socket and a timeout all lead back
            // to TakeNotices, which finds out which it was.
            pollfd socket{PQsocket(m_connection->conn), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(slice.count()));
        } else {
            std::this_thread::sleep_for(slice);
        }
    }
}
