/*
 * Gives tests PostgreSQL databases of their own: each is copied from a template under a unique
 * name and dropped by its destructor. Creating and dropping go through a short-lived session on
 * the "postgres" database, while set-up statements and queries borrow sessions from the database's
 * pool. The server's address comes from environment variables, or from the output of the server
 * script when a test runs a private server. Failures surface as std::runtime_error, except in
 * destructors, which swallow them.
 */
#include "PgTestDatabase.h"

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const char kNotRunning[] =
    "the PostgreSQL test server is not running: scripts/test starts it, or run "
    "eval \"$(scripts/pg-test-server start)\" before the test";

// An unset variable and an empty one look the same to the callers.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Joins the handle's diagnostic records, numbered from 1, as "state: message" parts.
// ConnectionPool::LinkLost relies on the text starting with the first record's SQLSTATE.
std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    std::string text;
    SQLCHAR state[6];
    SQLCHAR message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT i = 1;
         SQLGetDiagRec(type, handle, i, state, &native, message, sizeof message, &length) ==
             SQL_SUCCESS;
         ++i) {
        if (!text.empty())
            text += "; ";
        text += reinterpret_cast<char*>(state);
        text += ": ";
        text += reinterpret_cast<char*>(message);
    }
    return text.empty() ? "unknown ODBC error" : text;
}

// One raw ODBC connection, closed by the destructor.
class Connection {
public:
    explicit Connection(const std::string& connect)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        // The ODBC version must be set before a connection handle can be allocated from the
        // environment.
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
        // The ODBC call takes a pointer to non-const characters, hence the copy.
        std::string in = connect;
        SQLRETURN rc = SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                                        SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(rc)) {
            // The diagnostics belong to the handle, so they are read before Free. Free is called
            // by hand because a constructor that throws gets no destructor call.
            std::string error = Diagnostics(SQL_HANDLE_DBC, m_dbc);
            Free();
            throw std::runtime_error("cannot connect to the test database: " + error);
        }
        m_connected = true;
    }
    ~Connection() { Free(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement; with a result, the first column of the first row into *value.
    void Run(const std::string& sql, std::string* value = nullptr)
    {
        std::string error = TryRun(sql, value);
        if (!error.empty())
            throw std::runtime_error(error + "\nin: " + sql);
    }
    // As Run, but returns the driver's text of a failure ("" when it succeeded).
    std::string TryRun(const std::string& sql, std::string* value = nullptr)
    {
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt);
        std::string text = sql;
        SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        std::string error;
        // SQL_NO_DATA is the answer to an UPDATE or DELETE that touched no row, which is no error
        // here.
        if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
            error = Diagnostics(SQL_HANDLE_STMT, stmt);
        else if (value)
            *value = FirstValue(stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return error;
    }

private:
    // Returns "" for a null as well as for no row, so a caller that must tell them apart has to do
    // so in its SQL.
    static std::string FirstValue(SQLHSTMT stmt)
    {
        if (!SQL_SUCCEEDED(SQLFetch(stmt)))
            return {};
        std::string result;
        char buffer[4096];
        SQLLEN indicator = 0;
        SQLRETURN rc;
        // A long value arrives in pieces of at most 4095 characters and a terminator. A piece that
        // was cut returns SQL_SUCCESS_WITH_INFO and the last one SQL_SUCCESS: 5000 characters come
        // as 4095 and then 905.
        while (SQL_SUCCEEDED(rc = SQLGetData(stmt, 1, SQL_C_CHAR, buffer, sizeof buffer,
                                             &indicator))) {
            if (indicator == SQL_NULL_DATA)
                return {};
            result += buffer;
            if (rc == SQL_SUCCESS)
                break;
        }
        return result;
    }

    // Releases in the order ODBC demands: session, connection handle, environment. The handles are
    // nulled, so a second call does nothing.
    void Free()
    {
        if (m_connected)
            SQLDisconnect(m_dbc);
        m_connected = false;
        if (m_dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        if (m_env)
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_dbc = m_env = SQL_NULL_HANDLE;
    }

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
};

}  // namespace

// The connections of one database that set-up statements reuse: a new session per statement
// made connecting the most of many tests' time. A session goes back for reuse only when the
// statement left it as a new one (DISCARD ALL refuses inside an open transaction and resets
// settings, temporary tables, locks and listeners); several threads each take their own.
// Not across fork(): a child makes sessions of its own.
class ConnectionPool {
public:
    explicit ConnectionPool(std::string connect) : m_connect(std::move(connect)), m_pid(getpid()) {}
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;
    ~ConnectionPool()
    {
        if (getpid() != m_pid)
            for (auto& idle : m_idle)
                (void)idle.release();  // the parent's sessions: not this process's to close
    }

    // The lock is held while a session is taken or given back, not while the statement runs, so
    // threads do not wait for each other's SQL.
    void Run(const std::string& sql, std::string* value)
    {
        std::unique_ptr<Connection> connection = TakeIdle();
        const bool reused = connection != nullptr;
        if (!reused)
            connection = std::make_unique<Connection>(m_connect);
        std::string error = connection->TryRun(sql, value);
        // Only a kept session earns a second try; a lost link on a fresh one is reported at once.
        // The whole text is sent again.
        if (reused && LinkLost(error)) {
            // A kept session the server has dropped (restarted, or ended it): once on a new one.
            connection = std::make_unique<Connection>(m_connect);
            error = connection->TryRun(sql, value);
        }
        // The throw destroys the session instead of returning it, so a failed statement leaves
        // nothing behind for the next one.
        if (!error.empty())
            throw std::runtime_error(error + "\nin: " + sql);
        // The result is already in *value here, so the reset cannot disturb it. When the reset is
        // refused, the session is closed with the unique_ptr and the call still succeeds.
        if (connection->TryRun("DISCARD ALL").empty())
            GiveBack(std::move(connection));
    }

private:
    // SQLSTATE class 08 means a connection exception, and 57P01 to 57P03 are PostgreSQL's states
    // for a server that shuts down, has crashed or does not accept connections yet. An empty error
    // matches neither.
    static bool LinkLost(const std::string& error)
    {
        return error.rfind("08", 0) == 0 || error.find("57P0") != std::string::npos;
    }
    std::unique_ptr<Connection> TakeIdle()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // In a forked child the idle sessions share their sockets with the parent, so the child
        // gets none of them.
        if (getpid() != m_pid || m_idle.empty())
            return nullptr;
        std::unique_ptr<Connection> connection = std::move(m_idle.back());
        m_idle.pop_back();
        return connection;
    }
    void GiveBack(std::unique_ptr<Connection> connection)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // At most four sessions wait for reuse; a further one is closed when the parameter is
        // destroyed.
        if (getpid() == m_pid && m_idle.size() < 4)
            m_idle.push_back(std::move(connection));
    }

    const std::string m_connect;
    const pid_t m_pid;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};

namespace {

// The process id separates test processes running at once, the counter the databases of one
// process, and the random part a process id that comes round again. The result looks like
// oxt_4242_1_3fa9c2; with lower-case letters, digits and underscores it needs no quotes in SQL.
std::string UniqueDatabaseName()
{
    static std::atomic<int> counter{0};
    std::random_device device;
    std::ostringstream name;
    name << "oxt_" << getpid() << '_' << ++counter << '_' << std::hex << (device() & 0xffffff);
    return name.str();
}

// Runs pg-test-server with arguments, returns what it printed; throws when it fails.
std::string RunServerScript(const std::string& arguments)
{
    std::string command = std::string("'") + OXEL_PG_TEST_SERVER_SCRIPT + "' " + arguments;
    // Closes the pipe if appending throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    // Release hands the pipe over, so it is closed once and its exit status can be checked.
    int status = pclose(pipe.release());
    if (status != 0)
        throw std::runtime_error("pg-test-server " + arguments + " failed");
    return output;
}

// The value of "export NAME='value'" in pg-test-server's output.
std::string Exported(const std::string& output, const std::string& name)
{
    std::istringstream lines(output);
    const std::string prefix = "export " + name + "='";
    for (std::string line; std::getline(lines, line);) {
        // Cuts off the prefix and the closing quote: for the name PORT, "export PORT='5433'" has
        // 18 characters and a prefix of 13, which leaves the 4 of 5433.
        if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size())
            return line.substr(prefix.size(), line.size() - prefix.size() - 1);
    }
    throw std::runtime_error("pg-test-server printed no " + name);
}

}  // namespace

// Throws unless host, port and user are set and the server's socket exists, so a test learns how
// to start the server instead of seeing a driver's error.
PgServer PgServer::FromEnvironment()
{
    PgServer server;
    server.dir = Env("OXEL_PG_DIR");
    server.host = Env("OXEL_PG_HOST");
    server.port = Env("OXEL_PG_PORT");
    server.user = Env("OXEL_PG_USER");
    if (server.host.empty() || server.port.empty() || server.user.empty())
        throw std::runtime_error(kNotRunning);
    // The host is a folder here: PostgreSQL names its Unix socket after the port inside it.
    if (!fs::exists(fs::path(server.host) / (".s.PGSQL." + server.port)))
        throw std::runtime_error(std::string(kNotRunning) + " (no socket in " + server.host + ")");
    server.password = ReadFirstLine(Env("OXEL_PG_PASSWORD_FILE"));
    return server;
}

std::string PgServer::ConnectString(const std::string& database, bool withPassword) const
{
    std::string connect = "Driver=PostgreSQL Unicode;Servername=" + host + ";Port=" + port +
                          ";Database=" + database + ";UID=" + user + ";";
    if (withPassword)
        connect += "PWD=" + password + ";";
    return connect;
}

namespace {
std::unique_ptr<PgTestDatabase>& ProcessDatabase()
{
    static std::unique_ptr<PgTestDatabase> database;
    return database;
}
}  // namespace

// The template matters only to the call that creates the database. Later calls return the existing
// one whatever name they pass, until DropProcessDatabase.
PgTestDatabase& PgTestDatabase::Get(const std::string& templateName)
{
    std::unique_ptr<PgTestDatabase>& database = ProcessDatabase();
    if (!database) {
        std::string source = templateName.empty() ? Env("OXEL_PG_TEMPLATE") : templateName;
        if (source.empty())
            throw std::runtime_error(kNotRunning);
        database = std::make_unique<PgTestDatabase>(PgServer::FromEnvironment(), source);
    }
    return *database;
}

// References that Get returned earlier are dangling after this; the next Get creates a new
// database.
void PgTestDatabase::DropProcessDatabase()
{
    ProcessDatabase().reset();
}

PgTestDatabase::PgTestDatabase(const PgServer& server, const std::string& templateName)
    : m_server(server), m_name(UniqueDatabaseName())
{
    // PostgreSQL refuses to copy a template that has other sessions, so this one connects
    // elsewhere.
    Connection admin(m_server.ConnectString("postgres"));
    // Copying the template's files is several times faster than logging each page (the default).
    admin.Run("CREATE DATABASE " + m_name + " TEMPLATE " + templateName + " ENCODING 'UTF8' STRATEGY FILE_COPY");
}

PgTestDatabase::~PgTestDatabase()
{
    // Closes the pool's own sessions before the drop; FORCE ends those that others still hold. The
    // drop runs from "postgres" because a session cannot drop the database it is connected to.
    m_pool.reset();
    try {
        Connection admin(m_server.ConnectString("postgres"));
        admin.Run("DROP DATABASE IF EXISTS " + m_name + " WITH (FORCE)");
    } catch (const std::exception&) {
        // The server may be gone already; the cluster is thrown away with its folder.
    }
}

std::string PgTestDatabase::DataSourceName(const std::string& name) const
{
    const std::string path = Env("ODBCINI");
    if (path.empty())
        throw std::runtime_error("ODBCINI is not set");
    // Keep the other data sources of the file, replace this one.
    std::string kept;
    {
        std::ifstream in(path);
        bool skipping = false;
        for (std::string line; std::getline(in, line);) {
            // Each section header decides anew, so the old entry is left out up to the next
            // header, and lines before the first header stay.
            if (!line.empty() && line.front() == '[')
                skipping = line == "[" + name + "]";
            if (!skipping)
                kept += line + "\n";
        }
    }
    // The reading stream was closed by its block, so truncating the file loses nothing that is
    // still needed. The new entry carries no user or password.
    std::ofstream out(path, std::ios::trunc);
    out << kept << "[" << name << "]\n"
        << "Driver=PostgreSQL Unicode\n"
        << "Servername=" << m_server.host << "\n"
        << "Port=" << m_server.port << "\n"
        << "Database=" << m_name << "\n";
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return name;
}

ConnectionPool& PgTestDatabase::Pool() const
{
    // The pool is made by the first statement, once even if several threads arrive together. The
    // application name marks its sessions on the server.
    std::call_once(m_poolMade, [this] {
        m_pool = std::make_unique<ConnectionPool>(ConnectString() + "pqopt={application_name=" +
                                                  kSetupApplicationName + "};");
    });
    return *m_pool;
}

void PgTestDatabase::Execute(const std::string& sql) const
{
    Pool().Run(sql, nullptr);
}

std::string PgTestDatabase::QueryValue(const std::string& sql) const
{
    std::string value;
    Pool().Run(sql, &value);
    return value;
}

// Starts a server through the script and reads its address from the export lines, so this
// process's environment stays as it was.
PgPrivateServer::PgPrivateServer()
{
    std::string output = RunServerScript("start");
    m_server.dir = Exported(output, "OXEL_PG_DIR");
    m_server.host = Exported(output, "OXEL_PG_HOST");
    m_server.port = Exported(output, "OXEL_PG_PORT");
    m_server.user = Exported(output, "OXEL_PG_USER");
    m_server.password = ReadFirstLine(Exported(output, "OXEL_PG_PASSWORD_FILE"));
    m_template = Exported(output, "OXEL_PG_TEMPLATE");
}

PgPrivateServer::~PgPrivateServer()
{
    try {
        RunServerScript("stop '" + m_server.dir + "'");
    } catch (const std::exception&) {
        // Nothing more to do: the folder is a temporary one.
    }
}

// Pausing names the same folder that Start resumes, so m_server stays valid in between.
void PgPrivateServer::Stop()
{
    RunServerScript("pause '" + m_server.dir + "'");
}

void PgPrivateServer::Start()
{
    RunServerScript("resume '" + m_server.dir + "'");
}

// A pool whose kept session was ended by this replaces it at its next statement.
void PgPrivateServer::Restart()
{
    Stop();
    Start();
}

}  // namespace testsupport
