// The batch runner oxel-distrib as planners' machines run it: several runners drain one
// request's stores on a test database, each store becomes exactly one PDF document, a runner
// killed while it holds a store leaves it to another once its lease ran out, and the request
// ends done once; a restart of the database ends no runner and leaves no store done twice; two
// runners share a web distribution of the sample's stores into one web root.
#include "PdfTools.h"
#include "PgTestDatabase.h"
#include "SchemaDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// SetUp writes this many stores, and the tests expect the same number of job rows and PDF files.
// It must stay well above 12, since twelve runners are killed in one test while each holds a
// store, and above 3, since the restart must come when some stores are done and others are not.
const int kStores = 30;

// The runners are processes of their own, so a test sees them through three things: the rows in
// the database, the files under m_root and the state of the QProcess. The database lives as long
// as the suite, while rows, folders and runners belong to one test.
class DistribRunners : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
    }
    // Released at the end of the suite, not at static destruction when the program exits.
    static void TearDownTestSuite() { s_database.reset(); }

    void SetUp() override
    {
        // The process id keeps test programs running side by side apart. The tests of one program
        // share the path, so it is cleared before use; remove_all does not mind a missing folder.
        m_root = fs::temp_directory_path() / ("oxel-distrib-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "out");
        // StartRunner hands this folder to the runners as OXEL_MACHINE_REGISTRY_DIR.
        fs::create_directories(m_root / "machine");
        // The runners' password: libpq's password file, never the command line.
        m_passFile = m_root / "pgpass";
        // The stars match any host, port and database. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before a runner can read it.
        std::ofstream(m_passFile) << "*:*:*:" << s_database->User() << ":" << s_database->Password() << "\n";
        // On Unix, libpq ignores a password file that group or others can access, and the runners
        // would then have no password.
        fs::permissions(m_passFile, fs::perms::owner_read | fs::perms::owner_write);
        m_dsn = s_database->DataSourceName("oxel_distrib_runner");
        // The rows hang together by fixed ids: print set 1 has level 11, whose view shows bookmark
        // 3, and destination 501 in set 5 points at the out folder. The store rows below name set
        // 5 in turn.
        std::string sql =
            "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'C1');"
            "INSERT INTO tsyapp.destination (destination_id, destination_set_id, destination_type, destination_name,"
            " file_type, param1) VALUES (501, 5, 1, 'Folder', 'PDF', '" +
            (m_root / "out").string() +
            "');"
            "INSERT INTO tsyapp.bookmark (bookmark_id, mark_name, mod_type_lkup_id, key_level) VALUES"
            " (3, 'Store Layout', 0, 4);"
            "INSERT INTO tsyapp.printsets (printsets_id, name) VALUES (1, 'Stores');"
            "INSERT INTO tsyapp.printlvls (printlvls_id, printsets_id, level_type) VALUES (11, 1, 4);"
            "INSERT INTO tsyapp.printviews (printsets_id, printlvls_id, view_seq, bookmark_id, mod_type_lkup_id,"
            " page_layout, print_segments, oversets_id) VALUES (1, 11, 1, 3, 0, 0, 0, -1);"
            // A layout prints only with a header/footer set.
            "INSERT INTO tsyapp.cfg_sets (cfg_set_name, cfgmgr_type, owner_scope, owner_id, default_flag)"
            " VALUES ('Pages', 78, 3, 0, 1);";
        // Store 1 gets the user id S101 and store 30 gets S130. The tests build the expected file
        // names from both numbers, such as S101_1.pdf.
        for (int s = 1; s <= kStores; ++s)
            sql += "INSERT INTO tsydata.lv4mast (lv4mast_id, name) VALUES (" + std::to_string(s) + ", 'Store " +
                   std::to_string(s) + "');INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, lv1loc_id,"
                   " destination_set_id) VALUES (" + std::to_string(s) + ", 'S" + std::to_string(100 + s) + "', " +
                   std::to_string(s) + ", 1, 5);";
        s_database->Execute(sql);
    }
    // Runners go first, since one still at work could write rows or files after the clean-up.
    void TearDown() override
    {
        for (auto& runner : m_runners)
            if (runner->state() != QProcess::NotRunning) {
                // On Unix this is SIGKILL, which a hanging runner cannot hold off; the wait then
                // collects the process.
                runner->kill();
                runner->waitForFinished(5000);
            }
        // The next test of the suite inserts the same ids into the same database, so what SetUp
        // and the runners wrote has to go. Of cfg_sets only type 78 is deleted, the type SetUp
        // adds.
        s_database->Execute("DELETE FROM tsydata.request; DELETE FROM tsydata.notify_log;"
                            " DELETE FROM tsydata.distrib_store_job; DELETE FROM tsydata.lv4loc;"
                            " DELETE FROM tsydata.lv4mast; DELETE FROM tsydata.lv1loc; DELETE FROM tsyapp.destination;"
                            " DELETE FROM tsyapp.bookmark; DELETE FROM tsyapp.printviews; DELETE FROM tsyapp.printlvls;"
                            " DELETE FROM tsyapp.printsets; DELETE FROM tsyapp.cfg_sets WHERE cfgmgr_type = 78");
        fs::remove_all(m_root);
    }

    // The process is owned by m_runners, and the returned reference holds until the fixture is
    // destroyed. A test need not stop its runner on a failed assertion, because TearDown kills
    // what still runs.
    QProcess& StartRunner(const std::string& runnerId, int leaseSeconds, const char* mode = "--drain")
    {
        auto runner = std::make_unique<QProcess>();
        // Starts from the test's own environment, so that XDG_CONFIG_HOME reaches the runner
        // unchanged. The tests read the same variable to find the runners' print-driver folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGPASSFILE", QString::fromStdString(m_passFile.string()));
        environment.insert("OXEL_MACHINE_REGISTRY_DIR", QString::fromStdString((m_root / "machine").string()));
        runner->setProcessEnvironment(environment);
        // The runner's error output appears among the test's own, while its standard output stays
        // in the QProcess.
        runner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{"--dsn", QString::fromStdString(m_dsn), "--user",
                              QString::fromStdString(s_database->User()), mode, "--lease-seconds",
                              QString::number(leaseSeconds)};
        // Without an id of its own a runner is known by its machine and process.
        if (!runnerId.empty())
            arguments << "--runner-id" << QString::fromStdString(runnerId);
        // The arguments go over as a list without a shell, so spaces in the data source name need
        // no quoting.
        runner->start(OXEL_DISTRIB, arguments);
        // An ASSERT would not compile here, since it returns without a value and this method
        // returns a reference.
        EXPECT_TRUE(runner->waitForStarted(10000));
        m_runners.push_back(std::move(runner));
        return *m_runners.back();
    }
    // Values come back as text, which is why the tests compare with "2" and not with 2.
    std::string Query(const std::string& sql) const { return s_database->QueryValue(sql); }

    // The derived fixture for the restarted server uses this same member and fills it with a
    // database of its own. That works because suites run one after another and each resets it at
    // its end.
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    fs::path m_passFile;
    std::string m_dsn;
    // Pointers keep each QProcess at its address when the vector grows, so references from earlier
    // StartRunner calls stay good.
    std::vector<std::unique_ptr<QProcess>> m_runners;
};

// The first runner gets the queue to itself and is killed in the middle of a store. Two more then
// drain the rest, and with a lease of 2 s the abandoned store comes free while they are still
// there to take it.
TEST_F(DistribRunners, ThreeRunnersShareTheStoresAndOneKilledLeavesItsStoreToAnother)
{
    // A request is written with status 3, waiting. It goes to 10 while it is worked on and ends as
    // 2, done, or 1, failed. These parameters cover all the stores, whereas the tests with 4 in
    // num_parm6 get only the store numbered in num_parm5.
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (71, 710, 501, 3, 1, 5, 0, 1, 1,"
                        " 'planner')");
    QProcess& doomed = StartRunner("", 2);
    // The zeroed buffer and the length less one keep the name terminated, even if gethostname has
    // to cut it short.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    // This must match what the runner writes into the runner column, for example "planner1:4711".
    // It is built before the kill, since QProcess gives no process id once the process has ended.
    const std::string doomedId = std::string(host) + ":" + std::to_string(doomed.processId());
    // The doomed runner holds a store once it took one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The job row is the only sign that a store is held, so the database is polled. The time limit
    // keeps a runner that never gets there from hanging the test.
    while (Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE status = 10 AND runner = '" + doomedId + "'") ==
               "0" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string held =
        Query("SELECT store_seq FROM tsydata.distrib_store_job WHERE status = 10 AND runner = '" + doomedId + "'");
    // The wait above may also have ended by its time limit, so the hold is checked here and not
    // assumed.
    ASSERT_FALSE(held.empty()) << "the runner never took a store";
    ::kill(static_cast<pid_t>(doomed.processId()), SIGKILL);
    // Collects the killed process before the next runners start.
    doomed.waitForFinished(5000);
    // One runner goes by machine and process and the other by a given id, so both ways of naming
    // take part in the sharing.
    QProcess& first = StartRunner("", 2);
    QProcess& second = StartRunner("test:second", 2);
    for (QProcess* runner : {&first, &second}) {
        // A draining runner ends by itself once the queue is empty; the ten minutes are only a
        // bound.
        ASSERT_TRUE(runner->waitForFinished(600000));
        EXPECT_EQ(runner->exitCode(), 0);
    }

    // The query after the check runs only when the check fails, and then lists each store that is
    // not done with its attempt, runner and message.
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 71"), "2")
        << Query("SELECT string_agg(store_seq || ' ' || status || ' ' || attempt || ' ' || coalesce(runner, '') || ' ' ||"
                 " coalesce(message, ''), '; ') FROM tsydata.distrib_store_job WHERE status <> 2");
    // This counts rows of whatever status and the next check counts the done ones. Both being 30
    // means that no store is missing, doubled or unfinished.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE request_id = 71"), std::to_string(kStores))
        << "the stores were written once";
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE status = 2"), std::to_string(kStores));
    // Both sides read the same row, but the right one finds it only if the runner is no longer the
    // killed one. With "test:second" finishing the store, both give "2 test:second".
    EXPECT_EQ(Query("SELECT attempt || ' ' || runner FROM tsydata.distrib_store_job WHERE store_seq = " + held),
              Query("SELECT '2 ' || runner FROM tsydata.distrib_store_job WHERE store_seq = " + held +
                    " AND runner <> '" + doomedId + "'"))
        << "the killed runner's store was finished by another, on its second attempt";
    // The runners share the last stores, yet only one of them may report the request as done.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.notify_log WHERE request_id = 71 AND status = 2"), "1")
        << "one completion";
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_root / "out"))
        files.insert(entry.path().filename().string());
    // Together with the names checked below, the exact count rules out stray files as well as
    // missing ones.
    ASSERT_EQ(files.size(), static_cast<size_t>(kStores)) << "one document per store, nothing else";
    for (int s = 1; s <= kStores; ++s) {
        const fs::path document = m_root / "out" / ("S" + std::to_string(100 + s) + "_" + std::to_string(s) + ".pdf");
        ASSERT_TRUE(fs::exists(document)) << document;
        EXPECT_EQ(testsupport::PdfPageCount(document), 3) << "cover, contents and the store's layout";
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Building a path from a null pointer is undefined, so the test stops here if the variable is
    // not set.
    ASSERT_NE(config, nullptr);
    // The whole folder must be gone, so the killed runner's part of it has to have been removed by
    // one of the other two.
    EXPECT_FALSE(fs::exists(fs::path(config) / "oxel" / "_printdriver_")) << "no runner left its page files";
}

TEST_F(DistribRunners, AServingRunnerWakesWhenARequestStartsWaiting)
{
    // A serving runner does not end when the queue is empty, so the test stops it with SIGTERM at
    // the end.
    QProcess& runner = StartRunner("test:serving", 60, "--serve");
    // It listens once it has started up and found the queue empty.
    const std::string listening = "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND"
                                  " application_name = 'oxel-distrib' AND query = 'LISTEN oxel_distribution'";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The view shows the latest statement of each connection, so an idle one still counts while
    // LISTEN was the last thing it ran. The database name is part of the query because the view
    // spans the whole server.
    while (Query(listening) != "1" && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Query(listening), "1") << "the runner never listened";
    // The statement shows in the view from the moment it starts, so the runner gets a little time
    // to finish it and begin to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    // Asking every 5 s alone, four requests in a row would hardly all be taken within 1.5 s.
    for (int request = 81; request <= 84; ++request) {
        const std::string id = std::to_string(request);
        // Taken before the insert, so the measured time includes the insert itself and up to one
        // 10 ms poll.
        const auto written = std::chrono::steady_clock::now();
        // Request 81 gets job 810 and prints store 1, and request 84 gets job 840 and prints store
        // 4, so each one leaves a file of its own.
        s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                            " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (" + id + ", " + id +
                            "0, 501, 3, 1, 5, 0, " + std::to_string(request - 80) + ", 4, 'planner')");
        // Any status other than 3 means that the runner has taken the request.
        while (Query("SELECT status FROM tsydata.request WHERE request_id = " + id) == "3" &&
               std::chrono::steady_clock::now() - written < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto taken = std::chrono::steady_clock::now() - written;
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(taken).count(), 1500)
            << "request " << id << " was taken up late";
        // The next request is written only after this one has ended, so the runner has to be woken
        // anew each time and does not just carry on with a filled queue.
        while (Query("SELECT status FROM tsydata.request WHERE request_id = " + id) == "10" &&
               std::chrono::steady_clock::now() - written < std::chrono::seconds(120))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = " + id), "2");
        const fs::path document = m_root / "out" / ("S" + std::to_string(request - 80 + 100) + "_" +
                                                    std::to_string(request - 80) + ".pdf");
        EXPECT_TRUE(fs::exists(document)) << document;
    }
    ::kill(static_cast<pid_t>(runner.processId()), SIGTERM);
    ASSERT_TRUE(runner.waitForFinished(20000)) << "the runner did not stop at SIGTERM";
    // A normal exit means that the runner caught the signal and ended by itself; a process ended
    // by the signal would count as crashed.
    EXPECT_EQ(runner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(runner.exitCode(), 0);
}

// A store whose view raises a message box in a serving runner: nobody is there to answer it,
// so the box is answered at once, the store fails with the box's text as its message, what it
// printed is delivered, and the runner goes on to the next request.
TEST_F(DistribRunners, AStoreWhoseViewRaisesABoxFailsWithItsTextDeliversWhatPrintedAndTheRunnerGoesOn)
{
    // The store's aisles cannot be read: the layout's load says so in a box.
    s_database->Execute("ALTER TABLE tsydata.lv5loc RENAME TO lv5loc_away");
    // Started after the rename, so the runner meets the missing table on its first store.
    QProcess& runner = StartRunner("test:boxes", 30, "--serve");
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (95, 950, 501, 3, 1, 5, 0, 1, 4,"
                        " 'planner')");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    // A null status reads as 0 and so counts as not ended. Both ends, 1 for failed and 2 for done,
    // stop the wait, so a wrong outcome shows in the checks and not as a timeout.
    const auto ended = [&](const std::string& id) {
        const std::string status = Query("SELECT coalesce(status, 0) FROM tsydata.request WHERE request_id = " + id);
        return status == "1" || status == "2";
    };
    while (!ended("95") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 95"), "1") << "the request failed";
    // The request covers a single store, so there is one job row to read.
    EXPECT_EQ(Query("SELECT status FROM tsydata.distrib_store_job WHERE request_id = 95"), "1");
    // Only PostgreSQL's part of the text is looked for, so the box may say more around it. The
    // wording is the server's English one.
    EXPECT_NE(Query("SELECT message FROM tsydata.distrib_store_job WHERE request_id = 95")
                  .find("relation \"tsydata.lv5loc\" does not exist"),
              std::string::npos)
        << "the box's text is the store's message";
    ASSERT_TRUE(fs::exists(m_root / "out" / "S101_1.pdf")) << "what printed is delivered";
    EXPECT_GE(testsupport::PdfPageCount(m_root / "out" / "S101_1.pdf"), 2) << "its cover and contents at least";
    // A box left waiting for an answer would have stopped the request from ending, and a runner
    // that gave up would be gone.
    ASSERT_EQ(runner.state(), QProcess::Running) << "the runner neither waits nor ends";

    // The table must be back before the next request is written, or that store would fail too.
    // Later tests of the suite use the same database and need it as well.
    s_database->Execute("ALTER TABLE tsydata.lv5loc_away RENAME TO lv5loc");
    // Store 2 this time, so its S102_2.pdf cannot be a file left by the first request.
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (96, 960, 501, 3, 1, 5, 0, 2, 4,"
                        " 'planner')");
    // Shares the 180 s that began before the first request.
    while (!ended("96") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 96"), "2") << "the next request is done";
    EXPECT_TRUE(fs::exists(m_root / "out" / "S102_2.pdf"));
    ::kill(static_cast<pid_t>(runner.processId()), SIGTERM);
    ASSERT_TRUE(runner.waitForFinished(20000)) << "the runner did not stop at SIGTERM";
    EXPECT_EQ(runner.exitCode(), 0);
}

// Runners killed one after another while each holds a store leave their print-driver folders
// behind; the next runner on the machine removes them, and the stores are all done once.
TEST_F(DistribRunners, TwelveRunnersKilledWhileTheyHoldAStoreLeaveNoFolderToTheNext)
{
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (97, 970, 501, 3, 1, 5, 0, 1, 1,"
                        " 'planner')");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    // Each runner prints into a folder below this one that carries its id, which is how the loop
    // tells whose folder was left.
    const fs::path drivers = fs::path(config) / "oxel" / "_printdriver_";
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    int leftBehind = 0;
    // The loop variable hides the function of the same name, hence the leading colons at the call
    // below.
    for (int kill = 1; kill <= 12; ++kill) {
        // A lease longer than a runner's start: each killed runner's store waits for the last one.
        QProcess& doomed = StartRunner("", 20);
        const std::string id = std::string(host) + ":" + std::to_string(doomed.processId());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Also stops when the runner has ended, which the check after the loop reports at once.
        while (Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE status = 10 AND runner = '" + id + "'") ==
                   "0" &&
               doomed.state() == QProcess::Running && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(doomed.state(), QProcess::Running) << "runner " << kill << " ended before it held a store";
        // Killed while its pages are being printed into its folder, where that comes soon.
        std::error_code error;
        const auto printing = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The form with an error code returns false where the other would throw, which matters
        // while another process is creating and removing folders here. If no folder appears within
        // 10 s, the runner is killed all the same.
        while (!fs::exists(drivers / id, error) && std::chrono::steady_clock::now() < printing)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(static_cast<pid_t>(doomed.processId()), SIGKILL);
        // The process must be gone before the folder is looked for, as it could still change it
        // until then.
        doomed.waitForFinished(5000);
        if (fs::exists(drivers / id, error))
            ++leftBehind;
    }
    // At least one folder must have been left, or the last check of this test would pass without
    // anything having been removed.
    EXPECT_GT(leftBehind, 0) << "no killed runner left a folder to remove";
    std::printf("[          ] %d of 12 killed runners left their print-driver folder\n", leftBehind);
    // The killed runners' stores are taken again once their leases ran out.
    std::this_thread::sleep_for(std::chrono::seconds(21));
    QProcess& last = StartRunner("test:last", 1);
    ASSERT_TRUE(last.waitForFinished(600000));
    EXPECT_EQ(last.exitCode(), 0);
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 97"), "2")
        << Query("SELECT string_agg(store_seq || ' ' || status || ' ' || attempt || ' ' || coalesce(message, ''), '; ')"
                 " FROM tsydata.distrib_store_job WHERE status <> 2");
    // Up to twelve stores were held by killed runners, and they too must end as done without a
    // second row.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE request_id = 97 AND status = 2"),
              std::to_string(kStores));
    EXPECT_FALSE(fs::exists(drivers)) << "a killed runner's folder was left";
}

// The same runners on a database server of this suite alone, which the test restarts.
class DistribRunnersOnARestartedServer : public DistribRunners {
protected:
    // Hides the base class's function, so googletest runs this one for the suite and the shared
    // database is not created here.
    static void SetUpTestSuite()
    {
        // The server comes first, since the database is created on it. The script is then run into
        // that database, because it does not start from the base suite's schema template.
        s_server = std::make_unique<testsupport::PgPrivateServer>();
        s_database = std::make_unique<testsupport::PgTestDatabase>(s_server->Server(), s_server->TemplateName());
        testsupport::RunSqlScript(s_server->Server(), s_database->Name(), OXEL_DB_SQL);
    }
    static void TearDownTestSuite()
    {
        // The database goes while its server still runs; the other way round there would be no
        // server left to release it on.
        s_database.reset();
        s_server.reset();
    }
    static inline std::unique_ptr<testsupport::PgPrivateServer> s_server;
};

// Two draining runners and a serving one lose their connections in the middle of the work. All
// three must connect again, finish the stores and leave the same result as an undisturbed run.
TEST_F(DistribRunnersOnARestartedServer, EveryStoreIsDoneOnceAndNoRunnerEndsOrWaits)
{
    s_database->Execute("INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (91, 910, 501, 3, 1, 5, 0, 1, 1,"
                        " 'planner')");
    QProcess& serving = StartRunner("", 2, "--serve");
    QProcess& first = StartRunner("", 2);
    QProcess& second = StartRunner("", 2);
    // A count always yields a number, so stoi has something to read.
    const auto done = [&] { return std::stoi(Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE status = 2")); };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    // Three finished stores show that the work is well under way, and the check below that fewer
    // than 30 are done shows that some is left for after the restart.
    while (done() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_GE(done(), 3);
    ASSERT_LT(done(), kStores) << "the restart comes while stores are worked on";
    s_server->Restart();

    for (QProcess* runner : {&first, &second}) {
        ASSERT_TRUE(runner->waitForFinished(600000));
        EXPECT_EQ(runner->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(runner->exitCode(), 0) << "a draining runner outlives the restart and ends when the queue is empty";
    }
    // The draining runners may end while the serving one still works on the last store, so the
    // request gets more time. The limit is 600 s from when the first wait began.
    while (Query("SELECT coalesce(status, 0) FROM tsydata.request WHERE request_id = 91") != "2" &&
           std::chrono::steady_clock::now() < until + std::chrono::seconds(300))
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Unlike the other two, this runner must not take an empty queue or a lost connection as a
    // reason to end.
    EXPECT_EQ(serving.state(), QProcess::Running) << "the serving runner goes on";
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 91"), "2")
        << Query("SELECT string_agg(store_seq || ' ' || status || ' ' || attempt || ' ' || coalesce(runner, '') || ' ' ||"
                 " coalesce(message, ''), '; ') FROM tsydata.distrib_store_job WHERE status <> 2");
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE request_id = 91 AND status = 2"),
              std::to_string(kStores));
    // The restart may fall anywhere in the work, but the completion must be logged neither twice
    // nor not at all.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.notify_log WHERE request_id = 91 AND status = 2"), "1")
        << "one completion";
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_root / "out"))
        files.insert(entry.path().filename().string());
    // A store begun before the restart and done again after it must end in the same file, not in a
    // second one under another name.
    EXPECT_EQ(files.size(), static_cast<size_t>(kStores)) << "one document per store, nothing else";
    for (int s = 1; s <= kStores; ++s)
        EXPECT_TRUE(files.count("S" + std::to_string(100 + s) + "_" + std::to_string(s) + ".pdf")) << s;

    ::kill(static_cast<pid_t>(serving.processId()), SIGTERM);
    ASSERT_TRUE(serving.waitForFinished(30000)) << "the serving runner did not stop at SIGTERM";
    EXPECT_EQ(serving.exitCode(), 0);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(fs::exists(fs::path(config) / "oxel" / "_printdriver_")) << "no runner left its page files";
}

// Two runners draining a web distribution of the sample's nine stores into one web root:
// every store's folder is whole, each store was done once, the site's Resources once.
class WebDistribRunners : public ::testing::Test {
protected:
    // This fixture does not derive from DistribRunners, so its database is a separate member,
    // built from the sample script with its own stores and print sets.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(
            testsupport::PgServer::FromEnvironment(),
            testsupport::ScriptTemplate(OXEL_SAMPLE_SQL, {{"images_path", "/nonexistent"}}));
    }
    static void TearDownTestSuite() { s_database.reset(); }
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("oxel-web-runners-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "machine");
        m_passFile = m_root / "pgpass";
        std::ofstream(m_passFile) << "*:*:*:" << s_database->User() << ":" << s_database->Password() << "\n";
        fs::permissions(m_passFile, fs::perms::owner_read | fs::perms::owner_write);
    }
    // No rows are deleted, since the suite has a single test and the database ends with it. A
    // further test would find this one's request and job rows.
    void TearDown() override
    {
        for (auto& runner : m_runners)
            if (runner->state() != QProcess::NotRunning) {
                runner->kill();
                runner->waitForFinished(5000);
            }
        fs::remove_all(m_root);
    }
    QProcess& StartRunner(const std::string& runnerId)
    {
        auto runner = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGPASSFILE", QString::fromStdString(m_passFile.string()));
        environment.insert("OXEL_MACHINE_REGISTRY_DIR", QString::fromStdString((m_root / "machine").string()));
        runner->setProcessEnvironment(environment);
        runner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The lease is long because a store whose lease ran out may be taken again, which would
        // raise the sum of attempts that the test checks.
        runner->start(OXEL_DISTRIB, {"--dsn", QString::fromStdString(s_database->DataSourceName("oxel_web_runner")),
                                     "--user", QString::fromStdString(s_database->User()), "--drain",
                                     "--lease-seconds", "60", "--runner-id", QString::fromStdString(runnerId)});
        EXPECT_TRUE(runner->waitForStarted(10000));
        m_runners.push_back(std::move(runner));
        return *m_runners.back();
    }
    std::string Query(const std::string& sql) const { return s_database->QueryValue(sql); }

    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
    fs::path m_root;
    fs::path m_passFile;
    std::vector<std::unique_ptr<QProcess>> m_runners;
};

TEST_F(WebDistribRunners, TwoRunnersWriteEveryStoresFolderOnce)
{
    // Not created here, so the runners have to make the web root themselves.
    const fs::path web = m_root / "web";
    // The sample's "Web Store Pages" to its "Store Web Pages", for the whole chain.
    s_database->Execute("UPDATE tsyapp.destination SET param1 = '" + web.string() +
                        "' WHERE destination_set_id = 3;"
                        "INSERT INTO tsydata.request (request_id, job_id, code, status, num_parm1, num_parm2,"
                        " num_parm4, num_parm5, num_parm6, bigchar_parm9) VALUES (97, 970, 501, 3, 3, 3, 8, 1, 1,"
                        " 'planner')");
    QProcess& first = StartRunner("test:web-first");
    // The second starts once the first has taken the request up and written its stores.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Job rows appear once the request has been split into stores. Waiting for them makes the
    // second runner join work already laid out.
    while (Query("SELECT count(*) FROM tsydata.distrib_store_job WHERE request_id = 97") == "0" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QProcess& second = StartRunner("test:web-second");
    for (QProcess* runner : {&first, &second}) {
        ASSERT_TRUE(runner->waitForFinished(600000));
        EXPECT_EQ(runner->exitCode(), 0);
    }
    EXPECT_EQ(Query("SELECT status FROM tsydata.request WHERE request_id = 97"), "2")
        << Query("SELECT string_agg(store_seq || ' ' || status || ' ' || coalesce(message, ''), '; ') FROM"
                 " tsydata.distrib_store_job WHERE status <> 2");
    // Nine done rows, nine different stores and nine attempts in sum: a single store taken twice
    // would make the last number 10.
    EXPECT_EQ(Query("SELECT count(*) || ' ' || count(DISTINCT lv4loc_id) || ' ' || sum(attempt) FROM"
                    " tsydata.distrib_store_job WHERE request_id = 97 AND status = 2"),
              "9 9 9")
        << "each store once";
    EXPECT_EQ(Query("SELECT count(DISTINCT runner) FROM tsydata.distrib_store_job WHERE request_id = 97"), "2")
        << "both runners worked";
    std::set<std::string> stores;
    for (const auto& entry : fs::directory_iterator(web))
        stores.insert(entry.path().filename().string());
    // The u makes the number unsigned like size(), which avoids a warning about comparing signed
    // with unsigned.
    EXPECT_EQ(stores.size(), 10u) << "nine stores and the site's Resources";
    EXPECT_TRUE(stores.count("Resources"));
    for (const std::string& store : stores) {
        if (store == "Resources")
            continue;
        SCOPED_TRACE(store);
        // The part after the last underscore, so a folder ending in "_7" gives "7". A name without
        // an underscore gives the whole name, because npos plus one is 0.
        const std::string id = store.substr(store.rfind('_') + 1);
        // The plain names are wrapped in std::string because the elements of a braced list in a
        // range-for must all have one type, and the first two are strings already.
        for (const std::string& name : {"lv4_" + id + ".xml", "lv4_" + id + ".png", std::string("index.html"),
                                        std::string("Report1.html"), std::string("StoreLocations.xml"),
                                        std::string("StoreStatistics.xml"), std::string("StoreDistributionReport.html")})
            EXPECT_TRUE(fs::exists(web / store / name)) << name;
        // Looks at every depth of the store's folder, so a page left under a temporary name is
        // found in the section folders too.
        for (const auto& entry : fs::recursive_directory_iterator(web / store))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        // Stores 1 to 4 have eight sections with a planogram standing now (store 1's first a
        // second one to come); the planograms of stores 5 to 8 have no start yet.
        int sections = 0;
        int planograms = 0;
        for (const auto& entry : fs::recursive_directory_iterator(web / store)) {
            const std::string folder = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this keeps the
            // folders whose names begin with lv7_.
            if (!entry.is_directory() || folder.rfind("lv7_", 0) != 0)
                continue;
            ++sections;
            // The section's file repeats the folder's name, as in lv7_12/lv7_12.xml.
            EXPECT_TRUE(fs::exists(entry.path() / (folder + ".xml"))) << entry.path();
            EXPECT_TRUE(fs::exists(entry.path() / "index.html")) << entry.path();
            // The comparison adds 1 for a PDF and 0 for any other file.
            for (const auto& file : fs::directory_iterator(entry.path()))
                planograms += file.path().extension() == ".pdf";
        }
        // This compares text, which orders the ids rightly only while they have one digit, as
        // those of the nine stores do; "10" would count as less than "4".
        const bool planned = id <= "4";
        EXPECT_EQ(sections, planned ? 8 : 0) << "the store's sections";
        // Store 1 has 9, stores 2 to 4 have 8 each and the others none. The sections stay at 8 for
        // store 1, because its extra planogram stands in a section that already has one.
        EXPECT_EQ(planograms, id == "1" ? 9 : planned ? 8 : 0) << "a front view each";
        std::ifstream statistics(web / store / "StoreStatistics.xml");
        // Reads the whole file, not just one line. The parentheses around the first argument keep
        // the statement from being read as the declaration of a function.
        const std::string line((std::istreambuf_iterator<char>(statistics)), std::istreambuf_iterator<char>());
        // Store 1 must appear as S001. The leading space keeps the match from starting inside a
        // longer attribute name.
        EXPECT_NE(line.find(std::string(" StoreId=\"S00") + id + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("Errors=\"\""), std::string::npos) << line;
        // The number in the statistics must agree with the PDFs counted on disk, such as 9 for
        // store 1. The closing quote keeps 8 from matching 80.
        EXPECT_NE(line.find(" NoPogs=\"" + std::to_string(planograms) + "\""), std::string::npos) << line;
    }
}

}  // namespace
