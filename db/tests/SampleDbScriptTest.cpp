// scripts/sample-db on a folder of its own: it makes the private cluster, loads the schema,
// procedures, sample data and images, writes the data source, and a second run keeps it all.
#include "FieldIdConv.h"
#include "MapField.h"
#include "MapTable.h"
#include "SchemaMapping.h"
#include "TestEnvironment.h"

#include "afxdb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command; its output (stdout and stderr) and exit status.
std::pair<std::string, int> Shell(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    int status = pclose(pipe.release());
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A folder the server account can reach when the tests run as root (the process's own
// folder is closed to it).
class ClusterFolder {
public:
    // cluster: the cluster's folder inside this one, where the script is told to make it.
    explicit ClusterFolder(fs::path cluster = "pgdata") : m_cluster(std::move(cluster))
    {
        std::string pattern = (fs::temp_directory_path() / "oxel-sampledb-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_path = pattern;
        fs::permissions(m_path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    }
    ~ClusterFolder()
    {
        std::string stop = "/usr/lib/postgresql/15/bin/pg_ctl stop -D " + Quote((m_path / m_cluster).string()) +
                           " -m fast -w -t 30";
        if (fs::exists(m_path / m_cluster / "postmaster.pid"))
            Shell(geteuid() == 0 ? "runuser -u postgres -- " + stop : stop);
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_cluster;
    fs::path m_path;
};

// A query's rows, columns joined by '|', rows by '\n'.
std::string ScriptRows(CDatabase& db, const std::string& sql)
{
    CRecordset rows(&db);
    rows.Open(CRecordset::forwardOnly, sql.c_str(), CRecordset::readOnly);
    std::string out;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::string row;
        for (short i = 0; i < rows.GetODBCFieldCount(); ++i) {
            CString value;
            rows.GetFieldValue(i, value);
            row += (i ? "|" : "") + std::string(static_cast<LPCTSTR>(value));
        }
        out += (out.empty() ? "" : "\n") + row;
    }
    return out;
}

// A sample store's sections, the fixtures of one section and the products on them, read
// with the tables and columns that the schema map loaded from the database gives for the
// system's numbers.
void ExpectTheSampleStoreThroughTheMap(CDatabase& db)
{
    CSchemaMapping map;
    map.Load(&db);
    auto table = [&](int app, int level, DWORD entity) {
        CMapField* field = nullptr;
        CMapTable* owner = nullptr;
        if (!map.GetField(CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(level), entity), field) ||
            !map.GetTable(field->GetTable(), owner))
            return std::string("<unmapped>");
        return std::string(static_cast<LPCTSTR>(owner->GetStoredName()));
    };
    auto column = [&](int app, int level, DWORD entity) {
        CMapField* field = nullptr;
        if (!map.GetField(CFieldIdConv::AppField2MapField(app, static_cast<HL_TYPE>(level), entity), field))
            return std::string("<unmapped>");
        return std::string(static_cast<LPCTSTR>(field->GetField()));
    };
    const std::string sections = table(1, 7, 2), fixtures = table(1, 9, 2), positions = table(1, 10, 2),
                      products = table(3, 10, 1);
    EXPECT_EQ(sections, "TSYDATA.LV7LOC");
    EXPECT_EQ(ScriptRows(db, "SELECT count(*) FROM " + sections + " WHERE " + column(7, 7, 2) + " = 1"), "8");
    const std::string cereal = "(SELECT " + column(1, 7, 2) + " FROM " + sections + " WHERE " + column(67, 7, 2) +
                               " = 'S001-11')";
    EXPECT_EQ(ScriptRows(db, "SELECT " + column(25, 9, 2) + ", count(*) FROM " + fixtures + " WHERE " +
                           column(10, 9, 2) + " = " + cereal + " GROUP BY 1"),
              "2|5");
    EXPECT_EQ(ScriptRows(db, "SELECT m." + column(29, 10, 1) + " FROM " + positions + " p JOIN " + fixtures + " f ON f." +
                           column(1, 9, 2) + " = p." + column(12, 10, 2) + " JOIN " + products + " m ON m." +
                           column(3, 10, 1) + " = p." + column(3, 10, 2) + " WHERE f." + column(10, 9, 2) + " = " +
                           cereal + " ORDER BY f." + column(15, 9, 2) + ", p." + column(14, 10, 2)),
              "Corn Flakes 500g\nGranola Crunch 500g\nBran Flakes 750g\nPorridge Oats 1kg\n"
              "Muesli Fruit & Nut 750g\nHoney Puffs 375g");
}

TEST(SampleDbScript, TwoRunsLeaveOneLoadedDatabaseWithItsImagesAndDataSource)
{
    ClusterFolder folder;
    std::string ini = (folder.path() / "odbc.ini").string();
    std::string command = "ODBCINI=" + Quote(ini) + " OXEL_BUILD_DIR=" + Quote(OXEL_BUILD_DIR) + " " +
                          Quote(OXEL_SAMPLE_DB_SCRIPT) + " --dir " + Quote((folder.path() / "pgdata").string()) +
                          " --dsn oxel_sample_test";
    auto [first, firstStatus] = Shell(command);
    ASSERT_EQ(firstStatus, 0) << first;
    EXPECT_THAT(first, HasSubstr("creating the database oxel"));
    auto [second, secondStatus] = Shell(command);
    ASSERT_EQ(secondStatus, 0) << second;
    EXPECT_THAT(second, Not(HasSubstr("creating the database")));

    std::string psql = "/usr/lib/postgresql/15/bin/psql -X -At -h " + Quote((folder.path() / "pgdata").string()) +
                       " -U oxel -d oxel -c ";
    auto [rows, status] = Shell(psql + Quote("SELECT count(*) FROM tsydata.lv4loc WHERE lv4loc_id > 0; "
                                           "SELECT value_1 FROM tsyapp.userpref WHERE key_1 = 'IMAGES_PATH'"));
    ASSERT_EQ(status, 0) << rows;
    std::string images = (folder.path() / "images").string();
    EXPECT_EQ(rows, "9\n" + images + "\n");
    // The program's role is no superuser, and every user's hash has a salt of its own.
    auto [guards, guardStatus] = Shell(psql + Quote("SELECT rolsuper FROM pg_roles WHERE rolname = current_user; "
                                                     "SELECT count(*) > 1 AND count(DISTINCT password_hash) = count(*)"
                                                     " FROM tsyapp.tsy_user"));
    ASSERT_EQ(guardStatus, 0) << guards;
    EXPECT_EQ(guards, "f\nt\n");
    EXPECT_TRUE(fs::exists(folder.path() / "images" / "P0001f.png"));
    EXPECT_TRUE(fs::exists(folder.path() / "images" / "P0027r.jpg"));
    // Each store's floor plan lies beside them, named once by its full path (not again by the
    // second run).
    auto [plan, planStatus] = Shell(psql + Quote("SELECT qvr_root_filename FROM tsydata.lv4loc WHERE lv4loc_id = 1"));
    ASSERT_EQ(planStatus, 0) << plan;
    const fs::path drawing = folder.path() / "floorplans" / "S001.dwg";
    EXPECT_EQ(plan, drawing.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(drawing));
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "floorplans" / "S008.dwg"));

    std::ifstream in(ini);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("[oxel_sample_test]"));
    EXPECT_THAT(text.str(), HasSubstr("Database=oxel"));

    // the program's way in: the data source the script wrote, then the schema map
    std::string processIni = std::getenv("ODBCINI") ? std::getenv("ODBCINI") : "";
    setenv("ODBCINI", ini.c_str(), 1);
    {
        CDatabase db;
        db.OpenEx("DSN=oxel_sample_test;", CDatabase::noOdbcDialog);
        ExpectTheSampleStoreThroughTheMap(db);
    }
    setenv("ODBCINI", processIni.c_str(), 1);
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Mode(const fs::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(SampleDbScript, TheUsersOdbcIniKeepsItsModeItsLinkAndItsOtherDataSources)
{
    ClusterFolder folder;
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    const fs::path ini = home / ".odbc.ini";
    const std::string command = "unset ODBCINI; HOME=" + Quote(home.string()) + " OXEL_BUILD_DIR=" +
                                Quote(OXEL_BUILD_DIR) + " " + Quote(OXEL_SAMPLE_DB_SCRIPT) + " --dir " +
                                Quote((folder.path() / "pgdata").string()) + " --dsn oxel_sample_test";
    const std::string other = "[shared]\nDriver=PostgreSQL Unicode\nPassword=secret\n";
    const mode_t umaskBefore = ::umask(022);

    // A file of its own, readable by the user only: it stays so, with the other entry.
    {
        std::ofstream(ini) << other;
        fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        auto [output, status] = Shell(command);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(Mode(ini), 0600u);
        EXPECT_THAT(Contents(ini), HasSubstr("Password=secret"));
        EXPECT_THAT(Contents(ini), HasSubstr("[oxel_sample_test]"));
    }
    // A link to a file kept elsewhere: the link stays and its target gets the entry.
    {
        const fs::path target = folder.path() / "kept.ini";
        fs::remove(ini);
        std::ofstream(target) << other;
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink(target, ini);
        auto [output, status] = Shell(command);
        ASSERT_EQ(status, 0) << output;
        EXPECT_TRUE(fs::is_symlink(ini));
        EXPECT_EQ(Mode(target), 0640u);
        EXPECT_THAT(Contents(target), HasSubstr("[oxel_sample_test]"));
        EXPECT_THAT(Contents(target), HasSubstr("Password=secret"));
    }
    // No file yet: a new one, readable by the user only.
    {
        fs::remove(ini);
        auto [output, status] = Shell(command);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(Mode(ini), 0600u);
        EXPECT_THAT(Contents(ini), HasSubstr("[oxel_sample_test]"));
    }
    ::umask(umaskBefore);
}

// HOME pointing elsewhere than the account's home (as a shell of another user's, or a test
// machine's, has it): the data source goes to $HOME/.odbc.ini, scripts/start hands that file
// to the program as ODBCINI, and the program's driver manager finds the data source there;
// the account's own home gets nothing. Run as root, XDG_DATA_HOME places the cluster.
TEST(SampleDbScript, AHomeElsewhereGetsTheDataSourceTheProgramReads)
{
    ClusterFolder folder(fs::path("data") / "oxel" / "pgdata");
    const fs::path home = folder.path() / "home";
    fs::create_directories(home);
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const fs::path accountIni = fs::path(account->pw_dir) / ".odbc.ini";
    ASSERT_NE(fs::weakly_canonical(accountIni), fs::weakly_canonical(home / ".odbc.ini"));
    const bool accountHadOne = fs::exists(accountIni);
    const std::string accountBefore = Contents(accountIni);

    const std::string env = "unset ODBCINI; HOME=" + Quote(home.string()) +
                            " XDG_DATA_HOME=" + Quote((folder.path() / "data").string()) + " ";
    auto [made, madeStatus] = Shell(env + "OXEL_BUILD_DIR=" + Quote(OXEL_BUILD_DIR) + " " +
                                    Quote(OXEL_SAMPLE_DB_SCRIPT) + " --dsn oxel_home_test");
    ASSERT_EQ(madeStatus, 0) << made;
    EXPECT_TRUE(fs::exists(folder.path() / "data" / "oxel" / "pgdata" / "PG_VERSION")) << made;
    EXPECT_THAT(Contents(home / ".odbc.ini"), HasSubstr("[oxel_home_test]"));

    // The programs scripts/start runs, each saying what it was given; the program asks the
    // driver manager which file it reads and connects through the data source.
    const fs::path build = folder.path() / "build";
    auto program = [&](const fs::path& relative, const std::string& body) {
        fs::create_directories((build / relative).parent_path());
        std::ofstream(build / relative) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(build / relative, fs::perms::owner_all);
    };
    program("platform/tsxcon/tsxcon", "true");
    program("platform/cadapp/cadapp", "true");
    program("tools/regsvr/regsvr", "true");
    program("app/oxel", "odbcinst -j | grep USER\n"
                        "echo \"SELECT 'reached' || ' the database'\" | isql -b \"$5\" \"$6\"");
    const std::string start = (fs::path(OXEL_SAMPLE_DB_SCRIPT).parent_path() / "start").string();
    auto [ran, ranStatus] = Shell(env + "OXEL_BUILD_DIR=" + Quote(build.string()) + " " + Quote(start) +
                                  " ADMIN 1 1 oxel_home_test oxel");
    ASSERT_EQ(ranStatus, 0) << ran;
    EXPECT_THAT(ran, HasSubstr("USER DATA SOURCES..: " + (home / ".odbc.ini").string()));
    EXPECT_THAT(ran, HasSubstr("reached the database"));
    EXPECT_EQ(fs::exists(accountIni), accountHadOne) << "the account's own odbc.ini is left alone";
    EXPECT_EQ(Contents(accountIni), accountBefore);
}

// The sample's destination sets deliver on the machine: without a print queue "Store Printers"
// only files, into the folder beside the cluster (the user's alone), and the e-mail set's
// server is the one named when the script runs, kept by later runs; a server that is no
// smtp:// address is refused.
TEST(SampleDbScript, TheSampleSetsFileIntoTheUsersFolderAndMailThroughTheNamedServer)
{
    ClusterFolder folder;
    const fs::path config = folder.path() / "config";
    const std::string env = "CUPS_SERVER=127.0.0.1:1 XDG_CONFIG_HOME=" + Quote(config.string()) +
                            " ODBCINI=" + Quote((folder.path() / "odbc.ini").string()) +
                            " OXEL_BUILD_DIR=" + Quote(OXEL_BUILD_DIR) + " ";
    const std::string script = Quote(OXEL_SAMPLE_DB_SCRIPT) + " --dir " + Quote((folder.path() / "pgdata").string());
    const std::string psql = "/usr/lib/postgresql/15/bin/psql -X -At -h " + Quote((folder.path() / "pgdata").string()) +
                             " -U oxel -d oxel -c ";
    const fs::path ini = config / "oxel" / "win.ini";
    const struct {
        const char* smtp;  // OXEL_SMTP_SERVER, or null
        int status;
        const char* server;  // the profile's server afterwards
    } runs[] = {{nullptr, 0, "smtp://localhost:25"},
                {"smtp://127.0.0.1:2525", 0, "smtp://127.0.0.1:2525"},
                {nullptr, 0, "smtp://127.0.0.1:2525"},
                {"smtp://x;rm -rf /", 1, "smtp://127.0.0.1:2525"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.smtp ? run.smtp : "not set");
        auto [output, status] =
            Shell(env + (run.smtp ? "OXEL_SMTP_SERVER=" + Quote(run.smtp) + " " : std::string()) + script);
        EXPECT_EQ(status, run.status) << output;
        EXPECT_THAT(Contents(ini), HasSubstr(std::string("[MAIL]\nMAPI=1\nSMTPServer=") + run.server + "\n"));
    }
    auto [rows, status] = Shell(psql + Quote("SELECT destination_type || ':' || coalesce(param1, '') FROM"
                                             " tsyapp.destination WHERE destination_name = 'Store Printers'"));
    ASSERT_EQ(status, 0) << rows;
    const fs::path publish = folder.path() / "publish";
    EXPECT_EQ(rows, "1:" + publish.string() + "\n") << "no printer without a queue";
    EXPECT_EQ(Mode(publish), 0700u);
    auto [web, webStatus] = Shell(psql + Quote("SELECT destination_type || ':' || coalesce(param1, '') FROM"
                                               " tsyapp.destination WHERE destination_name = 'Store Web Pages'"));
    ASSERT_EQ(webStatus, 0) << web;
    EXPECT_EQ(web, "3:" + (folder.path() / "web").string() + "\n") << "the web pages beside it";
    EXPECT_TRUE(fs::is_directory(folder.path() / "web"));
}

}  // namespace
