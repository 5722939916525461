// The Modeling Manager's Run Automation against the modeling server stand-in, a program of its
// own started on the test's private bus: the checks of each record, the calls in order with
// their values, the settings file, the server's failures and what the server wrote.
#include "autofront/AutomationViews.h"
#include "autofront/ModelingRun.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "TsyLogon.h"

#include "ComRuntime.h"
#include "win32/Profile.h"
#include "win32/Registry.h"

#include "GXRange.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"
#include "helpers/GlobalViews.h"
#include "helpers/ModelingLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs modeling records against a separate server process and judges the run by three traces: the
// journal of calls the server keeps, the rows it writes, and the message boxes shown. The class
// key below is where the fixture registers the server's command line, so a test changes the
// server's behaviour by registering it again with other switches. Some tests go through the view
// and its command, others hand records straight to CModelingRun. The journal also names the server
// processes, so a test has to wait for them to end before it deletes the journal.
const char kRunClassKey[] = "CLSID\\{B84CD6AE-7B88-11D5-8063-0050DAD5B11F}";

// Holds one database for the suite and resets the modeling rows, the journal, the settings file
// and the registration before each test. Tests may therefore change any of these without putting
// them back.
class ModelingRun : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    static void SetUpTestSuite()
    {
        // A data source of this database's own: the driver manager may still hold an earlier
        // database's entry under the same name.
        static int generation = 0;
        // The counter outlives the suite's set-up, so a repeated suite in one process gets a new
        // name: oxel_modelingrun_1 first, then oxel_modelingrun_2.
        s_dsn = "oxel_modelingrun_" + std::to_string(++generation);
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        s_database->Execute(shelltest::ModelingLayoutSql());
        // Section 9301 holds the facings that the server's results are checked against: 2 + 1 = 3
        // for master 801 and 4 for master 802. Section 9501 is the one with a bpt_mast row, and 51
        // is the one master assortment.
        s_database->Execute(
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident) VALUES (1042, 'PLANNER42');"
            "INSERT INTO tsydata.lv2loc (lv2loc_id) VALUES (21);"
            "INSERT INTO tsydata.lv4loc (lv4loc_id, lv2loc_id) VALUES (4901, 21), (4902, 21);"
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1);"
            "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, pog_name, record_type) VALUES"
            " (9301, 1, 'Cereal Model', 'M'), (9501, 1, 'Cereal BPT', 'T');"
            "INSERT INTO tsydata.lv10mast (lv10mast_id) VALUES (801), (802);"
            "INSERT INTO tsydata.lv10loc (lv10loc_id, lv7loc_id, lv10mast_id, facings_wide) VALUES"
            " (1, 9301, 801, 2), (2, 9301, 801, 1), (3, 9301, 802, 4);"
            "INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_id, merch_level) VALUES (9501, 11, 5);"
            "INSERT INTO tsydata.lv10spx_mast (spx_mast_id, name) VALUES (51, 'Large Stores')");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // Rows that carry a result or instance id are deleted before the instances themselves. The
    // 2020 time stamps lie far enough back that a time written during the run is easily told from
    // them.
    void SetUp() override
    {
        // Instance 11: results 101 (one BPT) and 102 (BPTs mapped, none valid unless told).
        s_database->Execute(
            "DELETE FROM tsydata.map_bpt_results; DELETE FROM tsydata.automod_rec_facing;"
            "DELETE FROM tsydata.automod_results; DELETE FROM tsydata.automod_target_pog;"
            "DELETE FROM tsydata.automod_instance;"
            "INSERT INTO tsydata.automod_instance (mod_instance_id, tsy_user_id, mod_inst_type_id, mod_instance_name)"
            " VALUES (11, 1042, 1, 'A');"
            "INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id, merch_level,"
            " assortment_id, spx_mast_id, bpt_id, profile_id, layer_id, mod_type, last_update) VALUES"
            " (101, 11, 4901, 11, 3, 5, 51, 9501, 3, 0, 1, TIMESTAMP '2020-01-01 10:00:00'),"
            " (102, 11, 4902, 12, 3, 5, 51, -1, 3, 0, 1, TIMESTAMP '2020-01-01 10:00:00');"
            "INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id) VALUES"
            " (11, -1, 9301, 1)");
        m_journal = (testsupport::ProcessDir() / "modelserver.journal").string();
        // This wait comes before the journal is deleted, because the process ids it needs are read
        // from that file.
        ASSERT_TRUE(ServersGone()) << "the servers of the test before";
        std::remove(m_journal.c_str());
        RemoveSettings();
        Register("");
        const std::string dsn = s_database->DataSourceName(s_dsn);
        // The logon fields are separated by blanks, so an empty password is sent as "-" to keep
        // the field count.
        const std::string logon = "planner apppw 1042 42 " + dsn + " " + s_database->User() + " " +
                                  (s_database->Password().empty() ? std::string("-") : s_database->Password());
        OpenApp(*s_database, s_dsn.c_str(), logon.c_str());
        m_app->m_bPOGAutomation = 1;
    }
    void TearDown() override
    {
        CloseApp();
        // The failure test lowers the time-out to 2000. Restoring it here works even when an
        // assertion ends that test early.
        AfxOleSetCallTimeout(30000);
        RemoveSettings();
    }

    // The stand-in as the registered local server, with its switches.
    void Register(const std::string& switches)
    {
        // The switches are appended as they are, so a caller starts them with a blank, as in "
        // --exit=SetWebApplication". An empty string registers the server with its journal alone.
        // Registering again replaces the command line for servers started later.
        const std::string command = std::string(PLANCORE_MODELSERVER) + " --journal=" + m_journal + switches;
        RegSetValue(HKEY_CLASSES_ROOT, (std::string(kRunClassKey) + "\\LocalServer32").c_str(), REG_SZ,
                    command.c_str(), static_cast<DWORD>(command.size()));
    }
    static void RemoveSettings()
    {
        // Profile functions given a bare file name use the Windows directory, so the file that the
        // tests write as "revaz.ini" is found there. A file that does not exist is no error, as
        // the result of the removal is ignored.
        char folder[512] = {};
        GetWindowsDirectory(folder, sizeof folder);
        std::remove((std::string(folder) + "/revaz.ini").c_str());
    }

    // The calls the servers journalled, without their start lines.
    std::vector<std::string> Journal() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_journal);
        // The eight characters compared are "Started " with its blank. Dropping these lines lets a
        // test index the calls from 0 however many servers were started.
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, 8, "Started ") != 0)
                lines.push_back(line);
        return lines;
    }
    // Waits until every server started so far has ended.
    bool ServersGone() const
    {
        // Without a journal the loop has nothing to read and the answer is true: no server is
        // known to have started.
        std::ifstream in(m_journal);
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, 8, "Started ") != 0)
                continue;
            // A line "Started 4711" gives "/proc/4711", a path that exists as long as the process
            // does.
            const std::string proc = "/proc/" + line.substr(8);
            // A generous deadline: a sanitized build on a loaded machine is slow to let go.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            // The deadline is set anew for each start line, so several slow servers can take
            // longer than 60 seconds together.
            while (std::filesystem::exists(proc)) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return true;
    }

    CAutoModelingView* Open()
    {
        // The message is handled before SendMessage returns, so the view can be looked up at once.
        // Any count other than one gives null, which callers have to check before they use the
        // view.
        m_pMain->SendMessage(WM_COMMAND, 51719);
        const auto views = ViewsOf<CAutoModelingView>();
        return views.size() == 1 ? views.front() : nullptr;
    }
    static void Select(CAutoModelingView& view, std::initializer_list<ROWCOL> rows)
    {
        // Clearing first makes the selection exactly the given rows; otherwise the rows of an
        // earlier call would stay selected. Rows count from 1, as row 0 holds the headers.
        view.m_pGrid->SetSelection(nullptr);
        for (ROWCOL row : rows)
            view.m_pGrid->SelectRange(CGXRange().SetRows(row));
        // The buttons are brought up to date here directly, so a test can check them right after
        // selecting.
        view.UpdateButtons();
    }
    static std::string Query(const std::string& sql) { return s_database->QueryValue(sql); }

    // What the server is told of the logon and the connection.
    std::string RunLine(int result, int merch, int store) const
    {
        // Database and server name are asked of the open connection itself, so the expected line
        // follows whatever server the tests run on. Instance 11 and level 3 are fixed, as both
        // seeded results share them. For result 101 the line begins "RunModeling 101 11 11 3 4901"
        // and ends at the "#". Callers compare it as a prefix, so what the journal writes after
        // that mark is left open.
        CLorvantiDb* pDb = m_app->GetLorvantiDb();
        char database[100] = {}, server[100] = {};
        SQLSMALLINT length = 0;
        SQLGetInfo(pDb->m_hdbc, SQL_DATABASE_NAME, database, sizeof database, &length);
        SQLGetInfo(pDb->m_hdbc, SQL_SERVER_NAME, server, sizeof server, &length);
        return "RunModeling " + std::to_string(result) + " 11 " + std::to_string(merch) + " 3 " + std::to_string(store) +
               " \"" + std::string(CTsyLogon::GetDSN()) + "\" \"" + database + "\" \"" + server + "\" \"" +
               std::string(CTsyLogon::GetLogUser()) + "\" #";
    }

    // Set in SetUp before the first Register, which puts the path into the server's command line.
    std::string m_journal;
    // Chosen once for each suite set-up and used by every OpenApp of that suite.
    static inline std::string s_dsn;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// A text shorter than the prefix compares unequal, so it gives false and needs no length check.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

TEST_F(ModelingRun, TwoCompleteRecordsRunOnOneServerWithTheirValuesAndTheRefreshShowsWhatItWrote)
{
    // Result 102 is seeded with BPT -1, which leaves its BPTs to the mapping table. This row maps
    // it to 9501, a valid one, so both records are complete.
    s_database->Execute("INSERT INTO tsydata.map_bpt_results (mod_results_id, bpt_id, bpt_sequence) VALUES"
                        " (102, 9501, 1)");
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    Select(*pView, {1, 2});
    // The command below goes to the view and not through the button, so the button's state needs a
    // check of its own.
    ASSERT_TRUE(pView->GetCommandButton(4)->IsWindowEnabled());
    pView->SendMessage(WM_COMMAND, 6305);

    const std::vector<std::string> journal = Journal();
    // Two records with five calls each make ten lines. The assertion also guards the indexes used
    // below.
    ASSERT_EQ(journal.size(), 10u);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const size_t at = static_cast<size_t>(r) * 5;
        // The default path, quoted; the profile function drops the default's trailing blank, as
        // the system's own does.
        EXPECT_EQ(journal[at], "SetExecutablePath \"\"C:\\Program Files\\Halvern\\Halvern 9.1\\halvern.exe\"\"")
            << "the default path without revaz.ini";
        EXPECT_TRUE(StartsWith(journal[at + 1], "SetUserLogon \"planner\" #")) << journal[at + 1];
        EXPECT_EQ(journal[at + 2], "SetWebApplication \"\" \"\"");
        EXPECT_TRUE(StartsWith(journal[at + 3], "SetWorkspaceServer 0 \"\" \"\" \"\" #")) << journal[at + 3];
        EXPECT_TRUE(StartsWith(journal[at + 4], RunLine(r ? 102 : 101, r ? 12 : 11, r ? 4902 : 4901)))
            << journal[at + 4];
    }
    // "apppw" is the application password from the logon string in SetUp.
    for (const std::string& line : journal)
        EXPECT_EQ(line.find("apppw"), std::string::npos) << "passwords travel, never show: " << line;

    // The server logged on and wrote; the grid was read again.
    EXPECT_EQ(Query("SELECT string_agg(lv10mast_id || ':' || rec_facings, ',' ORDER BY lv10mast_id) FROM"
                    " tsydata.automod_rec_facing WHERE mod_results_id = 101"),
              "801:3,802:4");
    // Both results were seeded with 1 January 2020, so a later time stamp on each means that the
    // server wrote both.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_results WHERE last_update > TIMESTAMP '2020-01-02'"), "2");
    // The column is looked up by its header, so the check does not depend on the grid's column
    // order. If there is no such header the flag stays false and the test fails.
    bool shown = false;
    for (ROWCOL col = 1; col <= pView->m_pGrid->GetColCount(); ++col)
        if (pView->m_pGrid->GetValueRowCol(0, col) == "Last Update")
            shown = pView->m_pGrid->GetValueRowCol(1, col).Find("2020") < 0;
    EXPECT_TRUE(shown) << "the refresh shows the server's time";
}

// Calls CModelingRun without a view, once for each flag value, with all settings written to the
// file beforehand. The same loop feeds the statement trace, which is searched for passwords at the
// end.
TEST_F(ModelingRun, TheSettingsFileGivesThePathsAndTheWorkspaceFlag)
{
    struct Case {
        const char* flag;
        const char* expected;
    };
    // The pair shows that the flag is not judged by its first letter: "y" switches the workspace
    // server on, "Yes" leaves it at 0. Name, port and user are passed in both cases.
    const Case cases[] = {{"y", "SetWorkspaceServer 1 \"ws1\" \"8080\" \"wsuser\" #"},
                          {"Yes", "SetWorkspaceServer 0 \"ws1\" \"8080\" \"wsuser\" #"}};
    CModelingRunRecord record;
    record.resultId = 101;
    record.instanceId = 11;
    record.storeId = 4901;
    record.merchId = 11;
    record.merchLevel = 3;
    // This is the spx_mast_id 51 of the seeded row, not the 5 in its assortment_id column.
    record.assortmentId = 51;
    record.bptId = 9501;
    record.profileId = 3;
    record.modelingType = 1;
    // The program's statement trace is on throughout: no password reaches it.
    const std::string trace = static_cast<LPCTSTR>(CLorvantiDb::GetSQLFilePath());
    // Opening the file for writing empties it, so the search below meets only statements of this
    // test.
    std::ofstream(trace).close();
    CAppOptions::SetSaveSQL(TRUE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // A fresh journal for each case keeps the call indexes at 0 to 4.
        std::remove(m_journal.c_str());
        WritePrivateProfileString("PARAMETERS", "halvern_exe_path", "/opt/analytics/run", "revaz.ini");
        WritePrivateProfileString("PARAMETERS", "webappurl_url", "http://reports.example/app", "revaz.ini");
        WritePrivateProfileString("PARAMETERS", "webappurl_server", "reports", "revaz.ini");
        WritePrivateProfileString("WorkSpace_Server", "use_workspace_server", c.flag, "revaz.ini");
        WritePrivateProfileString("WorkSpace_Server", "ws_server_name", "ws1", "revaz.ini");
        WritePrivateProfileString("WorkSpace_Server", "ws_server_port", "8080", "revaz.ini");
        WritePrivateProfileString("WorkSpace_Server", "ws_server_user", "wsuser", "revaz.ini");
        WritePrivateProfileString("WorkSpace_Server", "ws_server_password", "wssecret", "revaz.ini");
        EXPECT_TRUE(CModelingRun(m_app->GetLorvantiDb()).Run({record}));
        // Waiting here lets the next case delete the journal without losing the id of a server
        // still running.
        EXPECT_TRUE(ServersGone());
        const std::vector<std::string> journal = Journal();
        ASSERT_EQ(journal.size(), 5u);
        EXPECT_EQ(journal[0], "SetExecutablePath \"/opt/analytics/run\"");
        EXPECT_EQ(journal[2], "SetWebApplication \"http://reports.example/app\" \"reports\"");
        EXPECT_TRUE(StartsWith(journal[3], c.expected)) << journal[3];
        EXPECT_EQ(journal[3].find("wssecret"), std::string::npos);
    }
    // Tracing is switched off before the file is read and removed.
    CAppOptions::SetSaveSQL(FALSE);
    std::ifstream in(trace);
    const std::string traced((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(trace.c_str());
    // Without this check an empty trace would pass the password search below and prove nothing.
    EXPECT_NE(traced.find("automod_target_pog"), std::string::npos) << "the run's target query was traced";
    std::vector<std::string> secrets = {"apppw", "wssecret"};
    // An empty password must stay out of the list: searching for empty text finds it at position
    // 0, which would fail the check.
    if (!s_database->Password().empty())
        secrets.push_back(s_database->Password());
    for (const std::string& secret : secrets)
        EXPECT_EQ(traced.find(secret), std::string::npos) << "a password in the trace";
}

// Each case runs a good record followed by a changed copy. The number of journalled calls then
// tells where the run stopped: 0 before the first record, 5 after it, 10 when both ran.
TEST_F(ModelingRun, IncompleteRecordsStopTheRunAtTheirMessage)
{
    CModelingRunRecord good;
    good.resultId = 101;
    good.instanceId = 11;
    good.storeId = 4901;
    good.merchId = 11;
    good.merchLevel = 3;
    good.assortmentId = 51;
    good.bptId = 9501;
    good.profileId = 3;
    good.modelingType = 1;
    struct Case {
        const char* what;
        std::function<void(CModelingRunRecord&)> change;
        const char* message;  // null: the run passes
        size_t calls;         // the server calls made before the run ended
    };
    // The ids are chosen against the seeded rows: 9301 is a section without a bpt_mast row,
    // instance 99 has no target, and 52 is not among the master assortments. BPT -1 alone is no
    // error, so that case passes with 10 calls.
    const Case cases[] = {
        {"BPT -2", [](CModelingRunRecord& r) { r.bptId = -2; }, "The selected modeling instance is incomplete.", 5},
        {"BPT -1 without mapped rows", [](CModelingRunRecord& r) { r.bptId = -1; }, nullptr, 10},
        {"BPT -1 with a mapped row that is no BPT",
         [](CModelingRunRecord& r) {
             // The copy keeps result id 101, so the row mapped below belongs to it. The first
             // record has the same id but names BPT 9501 itself, and still runs.
             r.bptId = -1;
             s_database->Execute("INSERT INTO tsydata.map_bpt_results (mod_results_id, bpt_id) VALUES (101, 9999)");
         },
         "The selected modeling instance is incomplete.", 5},
        {"a BPT of another level", [](CModelingRunRecord& r) { r.bptId = 9301; }, "is incomplete", 5},
        {"no profile", [](CModelingRunRecord& r) { r.profileId = 0; }, "is incomplete", 5},
        {"no target row", [](CModelingRunRecord& r) { r.instanceId = 99; }, "is incomplete", 5},
        {"no segment template of the instance: the first record stops already",
         [](CModelingRunRecord&) { s_database->Execute("UPDATE tsydata.automod_target_pog SET seg_mast_id = NULL"); },
         "is incomplete", 0},
        {"a missing master assortment", [](CModelingRunRecord& r) { r.assortmentId = 52; },
         "The aggregate subassortment cannot be found.", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases change the database and not only the record, so both tables are put back
        // before each one. Otherwise the mapped row 9999 or the emptied segment templates would
        // reach the cases that follow.
        s_database->Execute("DELETE FROM tsydata.map_bpt_results;"
                            "UPDATE tsydata.automod_target_pog SET seg_mast_id = 1");
        std::remove(m_journal.c_str());
        CModelingRunRecord second = good;
        // The change is applied before the run starts, so one made in the database is already
        // there for the first record too. That is why the case without segment templates expects 0
        // calls.
        c.change(second);
        testsupport::MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(c.message, IDOK);
        // The run reports success exactly in the case that expects no message.
        EXPECT_EQ(CModelingRun(m_app->GetLorvantiDb()).Run({good, second}), c.message == nullptr);
        EXPECT_EQ(Journal().size(), c.calls) << "the records before ran";
        EXPECT_TRUE(ServersGone()) << "each case meets a server of its own";
    }
}

// One view lives through all the failures in turn, so every case also shows that the one before
// left it working. The last run, on a healthy server, has to succeed in that same view.
TEST_F(ModelingRun, ServerFailuresEndTheRunWithTheirMessagesAndLeaveTheViewUsable)
{
    CAutoModelingView* pView = Open();
    ASSERT_NE(pView, nullptr);
    struct Case {
        const char* what;
        const char* switches;  // null: no server registered
        const char* message;
    };
    const Case cases[] = {
        {"no server registered", nullptr, "Modeling Failed."},
        {"a server error", " --fail=RunModeling:No_licence_left", "Modeling failed with error No licence left."},
        {"an exit during a call", " --exit=SetWebApplication", "Modeling Failed."},
        {"a hang past the time-out", " --hang=SetUserLogon:5000", "Modeling Failed."},
    };
    // Shorter than the 5000 of the hanging server, so that case ends by the time-out and not by a
    // late answer.
    AfxOleSetCallTimeout(2000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp or the case before has registered the server, so the key exists and its deletion
        // must succeed. The next case registers it again.
        if (c.switches)
            Register(c.switches);
        else
            EXPECT_EQ(RegDeleteKey(HKEY_CLASSES_ROOT, (std::string(kRunClassKey) + "\\LocalServer32").c_str()),
                      ERROR_SUCCESS);
        testsupport::MessageBoxScript boxes;
        boxes.Expect(c.message, IDOK);
        // Adds a third result behind the view's back. The grid still shows 2 records after the
        // failure; reading it again would bring in this row.
        s_database->Execute("INSERT INTO tsydata.automod_results (mod_results_id, mod_instance_id, lv4loc_id, merch_id,"
                            " merch_level) VALUES (199, 11, 4902, 19, 3) ON CONFLICT DO NOTHING");
        Select(*pView, {1});
        pView->SendMessage(WM_COMMAND, 6305);
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_EQ(pView->GetRecordCount(), 2) << "no refresh after a failed run";
        // Removed again so that the database is back to the two seeded results for the next case.
        s_database->Execute("DELETE FROM tsydata.automod_results WHERE mod_results_id = 199");
        EXPECT_TRUE(ServersGone()) << "each case meets a server of its own";
    }
    // The view goes on: a complete run afterwards refreshes it.
    Register("");
    pView->SendMessage(WM_COMMAND, 32940);
    Select(*pView, {1});
    pView->SendMessage(WM_COMMAND, 6305);
    // One row for each of the masters 801 and 802. SetUp emptied the table.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.automod_rec_facing WHERE mod_results_id = 101"), "2");
}
