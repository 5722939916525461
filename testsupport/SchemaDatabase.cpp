/*
 * Prepares template databases through psql, so that a test database starts as a copy instead of
 * running the SQL scripts again. SchemaTemplate loads the schema script into one template, and
 * ScriptTemplate puts a further script on top of that. Both name the template after a hash of its
 * content and leave the making to EnsureTemplate, which works under a file lock shared by the test
 * processes. SchemaDatabase then opens this process's database from the schema template.
 */
#include "SchemaDatabase.h"

#include "TestEnvironment.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Ends the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Runs psql with the given arguments on a database; its output, or an exception.
std::string Psql(const PgServer& server, const std::string& database, const std::string& arguments)
{
    // The password reaches psql through a password file of this process only.
    TempDir dir;
    fs::path passFile = dir / "pgpass";
    {
        std::ofstream pass(passFile);
        // The rights are narrowed before the password is written; psql also ignores a password
        // file that others can read.
        fs::permissions(passFile, fs::perms::owner_read | fs::perms::owner_write);
        pass << "*:*:*:*:" << server.password << "\n";
    }
    // ON_ERROR_STOP turns a failed script statement into a non-zero exit status, and 2>&1 brings
    // the error text into the output. The arguments go to the shell as they are, so callers quote
    // them.
    std::string command = "PGPASSFILE=" + ShellQuote(passFile.string()) +
                          " psql -X -q -v ON_ERROR_STOP=1 -h " + ShellQuote(server.host) +
                          " -p " + ShellQuote(server.port) + " -U " + ShellQuote(server.user) +
                          " -d " + ShellQuote(database) + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        throw std::runtime_error("cannot run psql");
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    // release() hands the pipe over, so the deleter does not close it a second time; the status is
    // only known from pclose.
    if (pclose(pipe.release()) != 0)
        throw std::runtime_error("psql " + arguments + " failed:\n" + output);
    return output;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path + " (build the db_sql target)");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds an exclusive lock on a file while it lives.
class FileLock {
public:
    explicit FileLock(const fs::path& path) : m_fd(open(path.c_str(), O_CREAT | O_RDWR, 0600))
    {
        // Waits here while another process holds the lock.
        if (m_fd < 0 || flock(m_fd, LOCK_EX) != 0)
            throw std::runtime_error("cannot lock " + path.string());
    }
    ~FileLock()
    {
        flock(m_fd, LOCK_UN);
        close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd;
};

}  // namespace

void RunSqlScript(const PgServer& server, const std::string& database, const std::string& path,
                  const std::map<std::string, std::string>& variables)
{
    std::string arguments;
    for (const auto& [name, value] : variables)
        arguments += "-v " + ShellQuote(name + "=" + value) + " ";
    Psql(server, database, arguments + "-f " + ShellQuote(path));
}

namespace {

// A template database named by id on the tests' server, made by load on a new database from
// source when no test process of that server has made it yet.
void EnsureTemplate(const PgServer& server, const std::string& id, const std::string& source,
                    const std::function<void(const std::string& database)>& load)
{
    // Processes using the same server must meet at the same lock file, hence the cluster's folder
    // where it is known.
    fs::path lockFolder = server.dir.empty() ? fs::temp_directory_path() : fs::path(server.dir);
    FileLock lock(lockFolder / "oxel-schema-template.lock");
    // With -At psql prints the bare value, "1" or "0", without header or padding.
    std::string exists = Psql(server, "postgres",
                              "-At -c " + ShellQuote("SELECT count(*) FROM pg_database WHERE datname = '" + id + "'"));
    if (exists.rfind("1", 0) == 0)
        return;
    // Loaded under another name first, so that no one sees a half-loaded template.
    std::string building = id + "_load";
    // A load that broke off earlier may have left this database behind.
    Psql(server, "postgres", "-c " + ShellQuote("DROP DATABASE IF EXISTS " + building));
    Psql(server, "postgres",
         "-c " + ShellQuote("CREATE DATABASE " + building + " TEMPLATE " + source + " ENCODING 'UTF8'"));
    load(building);
    Psql(server, "postgres", "-c " + ShellQuote("ALTER DATABASE " + building + " RENAME TO " + id) + " -c " +
                                 ShellQuote("ALTER DATABASE " + id + " WITH IS_TEMPLATE true"));
}

std::string HexHash(const std::string& text)
{
    std::ostringstream hex;
    // Keeps 40 bits, at most ten hex digits, so names stay well below PostgreSQL's limit of 63
    // bytes even with "_load" added.
    hex << std::hex << (std::hash<std::string>{}(text) & 0xffffffffffULL);
    return hex.str();
}

}  // namespace

std::string SchemaTemplate()
{
    static std::string name;
    if (!name.empty())
        return name;
    const std::string script = OXEL_DB_SQL;
    // An edited script gets another name, so a template made from its old text is not reused.
    const std::string id = "oxel_schema_" + HexHash(ReadFile(script));
    const char* source = std::getenv("OXEL_PG_TEMPLATE");
    EnsureTemplate(PgServer::FromEnvironment(), id, source ? source : "template0",
                   [&](const std::string& database) { RunSqlScript(PgServer::FromEnvironment(), database, script); });
    // Set only after success, so a call that threw is tried afresh next time.
    name = id;
    return name;
}

std::string ScriptTemplate(const std::string& path, const std::map<std::string, std::string>& variables)
{
    static std::map<std::string, std::string> made;  // by script, variables and schema
    // Holds everything the result depends on. The map is sorted by name, so the same variables
    // give the same key in whatever order they were added.
    std::string key = SchemaTemplate() + "\n" + ReadFile(path);
    for (const auto& [name, value] : variables)
        key += "\n" + name + "=" + value;
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    const std::string id = "oxel_loaded_" + HexHash(key);
    EnsureTemplate(PgServer::FromEnvironment(), id, SchemaTemplate(), [&](const std::string& database) {
        RunSqlScript(PgServer::FromEnvironment(), database, path, variables);
    });
    made[key] = id;
    return id;
}

PgTestDatabase& SchemaDatabase() { return PgTestDatabase::Get(SchemaTemplate()); }

void EmptySchemaTables()
{
    // Empties the tables of the two schemas but keeps the rows of key_source and of tables
    // starting with "map_". The backslash makes the underscore literal, as LIKE would otherwise
    // match any character there.
    SchemaDatabase().Execute(
        "DO $$ DECLARE t record; BEGIN FOR t IN SELECT schemaname, tablename FROM pg_tables "
        "WHERE schemaname IN ('tsydata', 'tsyapp') AND tablename NOT LIKE 'map\\_%' "
        "AND tablename <> 'key_source' LOOP EXECUTE format('TRUNCATE %I.%I', "
        "t.schemaname, t.tablename); END LOOP; END $$");
}

}  // namespace testsupport
