// The tests' PostgreSQL databases: every test process gets a fresh database of its own on the
// throwaway server that scripts/pg-test-server starts (scripts/test does that around ctest).
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace testsupport {

class ConnectionPool;

// Where a PostgreSQL server of the tests listens, and its superuser.
struct PgServer {
    std::string dir;       // the cluster's folder
    std::string host;      // the folder of its Unix socket
    std::string port;
    std::string user;
    std::string password;

    // The server named by the OXEL_PG_* variables that pg-test-server prints. Throws
    // std::runtime_error saying how to start it when they are missing or nothing listens.
    static PgServer FromEnvironment();

    // The ODBC connect string (psqlODBC, no data source needed) for one database, with or
    // without the password.
    std::string ConnectString(const std::string& database, bool withPassword = true) const;
};

// Creates a database on a server from a template; runs SQL on it through ODBC.
class PgTestDatabase {
public:
    // The database of this test process, made on the first call from the template
    // (empty: the server's empty UTF8 template, OXEL_PG_TEMPLATE) and dropped when the
    // process ends. Throws std::runtime_error when the server is not there.
    static PgTestDatabase& Get(const std::string& templateName = {});

    // Drops the database of Get(), if one was made; the shared test main calls it after the
    // tests (ODBC cannot be used any more once the process has started to exit).
    static void DropProcessDatabase();

    // A database of its own on the given server (for a private server); dropped with the object.
    PgTestDatabase(const PgServer& server, const std::string& templateName);
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    const std::string& Name() const { return m_name; }
    const PgServer& Server() const { return m_server; }
    const std::string& User() const { return m_server.user; }
    const std::string& Password() const { return m_server.password; }

    // "Driver=PostgreSQL Unicode;Servername=<socket folder>;Port=...;Database=...;UID=...;PWD=...;"
    std::string ConnectString() const { return m_server.ConnectString(m_name); }

    // Writes a data source for this database (without the password) into the user's
    // odbc.ini that ODBCINI names, and returns its name ("oxel_test" unless given).
    std::string DataSourceName(const std::string& name = "oxel_test") const;

    // The application name of the sessions Execute and QueryValue keep for reuse, for tests
    // that count the sessions of what they test.
    static constexpr const char* kSetupApplicationName = "oxel-test-setup";
    // Runs statements on this database (test set-up); throws std::runtime_error with the
    // driver's text when one fails.
    void Execute(const std::string& sql) const;

    // The first column of the first row of a query, as text ("" for NULL or no row).
    std::string QueryValue(const std::string& sql) const;

private:
    ConnectionPool& Pool() const;

    PgServer m_server;
    std::string m_name;
    mutable std::once_flag m_poolMade;
    mutable std::unique_ptr<ConnectionPool> m_pool;
};

// A PostgreSQL server of one test alone, for tests that stop or restart it. Started by the
// constructor in its own temporary folder, stopped and removed by the destructor.
class PgPrivateServer {
public:
    PgPrivateServer();
    ~PgPrivateServer();
    PgPrivateServer(const PgPrivateServer&) = delete;
    PgPrivateServer& operator=(const PgPrivateServer&) = delete;

    const PgServer& Server() const { return m_server; }
    const std::string& TemplateName() const { return m_template; }

    void Stop();     // stops the server, keeping its data
    void Start();    // starts it again after Stop
    void Restart();  // stop and start

private:
    PgServer m_server;
    std::string m_template;
};

}  // namespace testsupport
