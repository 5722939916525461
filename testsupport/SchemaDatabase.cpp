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
        fs::permissions(passFile, fs::perms::owner_read | fs::perms::owner_write);
        pass << "*:*:*:*:" << server.password << "\n";
    }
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

std::string SchemaTemplate()
{
    static std::string name;
    if (!name.empty())
        return name;
    const std::string script = OXEL_DB_SQL;
    std::ostringstream id;
    id << "oxel_schema_" << std::hex << (std::hash<std::string>{}(ReadFile(script)) & 0xffffffffffULL);
    PgServer server = PgServer::FromEnvironment();
    fs::path lockFolder = server.dir.empty() ? fs::temp_directory_path() : fs::path(server.dir);
    FileLock lock(lockFolder / "oxel-schema-template.lock");
    std::string exists = Psql(server, "postgres",
                              "-At -c " + ShellQuote("SELECT count(*) FROM pg_database WHERE datname = '" +
                                                     id.str() + "'"));
    if (exists.rfind("1", 0) != 0) {
        // Loaded under another name first, so that no one sees a half-loaded template.
        std::string building = id.str() + "_load";
        std::string source = std::getenv("OXEL_PG_TEMPLATE") ? std::getenv("OXEL_PG_TEMPLATE") : "template0";
        Psql(server, "postgres", "-c " + ShellQuote("DROP DATABASE IF EXISTS " + building));
        Psql(server, "postgres",
             "-c " + ShellQuote("CREATE DATABASE " + building + " TEMPLATE " + source + " ENCODING 'UTF8'"));
        RunSqlScript(server, building, script);
        Psql(server, "postgres", "-c " + ShellQuote("ALTER DATABASE " + building + " RENAME TO " + id.str()) +
                                     " -c " + ShellQuote("ALTER DATABASE " + id.str() + " WITH IS_TEMPLATE true"));
    }
    name = id.str();
    return name;
}

PgTestDatabase& SchemaDatabase() { return PgTestDatabase::Get(SchemaTemplate()); }

void EmptySchemaTables()
{
    SchemaDatabase().Execute(
        "DO $$ DECLARE t record; BEGIN FOR t IN SELECT schemaname, tablename FROM pg_tables "
        "WHERE schemaname IN ('tsydata', 'tsyapp') AND tablename NOT LIKE 'map\\_%' "
        "AND tablename <> 'key_source' LOOP EXECUTE format('TRUNCATE %I.%I', "
        "t.schemaname, t.tablename); END LOOP; END $$");
}

}  // namespace testsupport
