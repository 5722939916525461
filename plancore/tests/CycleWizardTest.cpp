// The automation cycle wizard's last page on a real database: the cycle's settings saved in
// one transaction, the cycle's procedures run at once in mode 1 and ticked as they end, and
// every failure (a statement, a runner without a connection, a procedure) reported.
#include "shell/RunDBProcSelDlg.h"

#include "autofront/CycleWizardPages.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "afxdlgs.h"
#include "afxres.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "WindowPictures.h"

#include "helpers/ShellTestApp.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace {

using testsupport::ClickButton;
using testsupport::MessageBoxScript;
using testsupport::SheetScript;

// The order of this array is the order of the digits in Outcome::ticks, and the ids do not ascend:
// 755 stands third. "10000" therefore means that box 556 alone is ticked.
const UINT kBoxes[] = {556, 554, 755, 555, 557};

// The wizard's three pages in a sheet that starts on the last one.
struct CycleSheet {
    // The pages are declared before the sheet because AddPage keeps pointers to them and members
    // are destroyed in reverse order, so the sheet goes first, while its pages still exist.
    CBusiPeriodSelDlg period;
    CMastAsstVerSelDlg versions;
    CRunDBProcSelDlg run;
    // The last argument is the zero-based start page. 2 is the run page only as long as it is the
    // third one added below.
    CPropertySheet sheet{51850u, nullptr, 2};
    CycleSheet()
    {
        sheet.AddPage(&period);
        sheet.AddPage(&versions);
        sheet.AddPage(&run);
        sheet.SetWizardMode();
    }
};

// Each test starts from the rows that SetUp writes, so a test may leave its own changes in these
// tables. What it does to the schema it has to undo itself.
class CycleWizard : public OwnDatabaseTest {
protected:
    void SetUp() override
    {
        // The seed values differ from what the tests save, so it shows which side won:
        // configuration (0,5,1) against period 61 and layer 3, and the pair (801,800), which is
        // gone after a save and back after a rollback. Store 4823 has included = 0 for plan 902,
        // which makes it the store the procedures have to pass over.
        testsupport::QtApp();
        // Plans 902 and 904 replace 901 and 903; 902 is held by stores 4821 and 4822, whose
        // results for merchandise 77 the procedures update.
        s_database->Execute(
            "DELETE FROM tsyapp.tess_config; INSERT INTO tsyapp.tess_config (config_id, auto_cycle_init,"
            " auto_cycle_period, auto_cycle_layer) VALUES (1, 0, 5, 1);"
            "DELETE FROM tsydata.auto_cycle_asst; INSERT INTO tsydata.auto_cycle_asst VALUES (801, 800);"
            "DELETE FROM tsydata.auto_asst_compare; DELETE FROM tsydata.lv10spx_store; DELETE FROM tsydata.auto_results;"
            "DELETE FROM tsydata.lv9spx_mast;"
            "INSERT INTO tsydata.lv9spx_mast (assortment_id, assort_name, spx_status, merch_id, merch_level) VALUES"
            " (901, 'Old', 'I', 77, 3), (902, 'New', 'P', 77, 3), (903, 'Old 2', 'I', 78, 3), (904, 'New 2', 'P', 78, 3);"
            "INSERT INTO tsydata.lv10spx_store (lv10spx_store_id, spx_mast_id, lv4loc_id, assortment_id, included) VALUES"
            " (1, 1, 4821, 902, 1), (2, 1, 4822, 902, 1), (3, 1, 4823, 902, 0);"
            "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, period_lkup_id,"
            " status_id, profile_id) VALUES (1, 4821, 77, 3, 5, 6, 40), (2, 4822, 77, 3, 5, 6, 30), (3, 4823, 77, 3, 5, 6, NULL)");
        testsupport::LogOnTo(*s_database, "oxel_cycle");
        LogOnUser(s_database->DataSourceName("oxel_cycle"));
        m_app = std::make_unique<CShellTestApp>();
        ASSERT_NE(m_app->GetLorvantiDb(), nullptr);
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
    }
    // Undoes SetUp in reverse order: the resource module first, then the application, and the
    // logon last.
    void TearDown() override
    {
        AfxRemoveResourceModule(m_strings, m_strings);
        CPreference::Cleanup();
        m_app.reset();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
    }
    // The logon line is split at blanks, so an empty database password is written as "-";
    // otherwise the line would be one field short. The source name is a parameter so that a test
    // can log on again with a source that does not exist.
    static void LogOnUser(const std::string& dsn)
    {
        const std::string logon = "planner secret 17 1 " + dsn + " " + s_database->User() + " " +
                                  (s_database->Password().empty() ? "-" : s_database->Password());
        CTsyLogon::InitUserInfo(logon.c_str());
    }
    // Casting a whole row to text gives PostgreSQL's form "(a,b)", and the rows are joined by a
    // blank, as in "(902,901) (904,903)". The order is certain only when the passed query sorts.
    static std::string Rows(const std::string& sql)
    {
        return s_database->QueryValue("SELECT string_agg(r::text, ' ') FROM (" + sql + ") r");
    }

    // What the page showed when Finish had been pressed.
    struct Outcome {
        // Read before the click on Finish, unlike the ticks, which are read after it.
        std::string groupText;
        std::string ticks;        // one 1 or 0 per procedure, in run order
        BOOL cancelRefused = FALSE;
    };

    // Runs the wizard from its last page with the choices of the first two and presses Finish.
    Outcome Finish(int mode, int newCycle, std::initializer_list<std::pair<long, long>> pairs, const char* picture = nullptr)
    {
        // The page takes its mode from this setting, so it has to be written before the sheet is
        // opened.
        CPreference::WriteSetting("AUTO_CYCLE_PROC_MODE", mode);
        CycleSheet wizard;
        // The sheet opens on its last page and the first two are never filled in by hand, so their
        // results are put straight into their members. Period 61 and layer 3 are the numbers the
        // tests look for in tess_config.
        wizard.period.m_nNewCycle = newCycle;
        wizard.period.m_stBusiPeriod.nPeriodId = 61;
        wizard.period.m_nLayerId = 3;
        // A pair is given as previous, then current, whereas auto_cycle_asst shows the current one
        // first: {901, 902} ends up as "(902,901)".
        for (auto [previous, current] : pairs) {
            stVersionList pair;
            pair.nPrevAssortmentId = previous;
            pair.nCurrAssortmentId = current;
            wizard.versions.m_VersionList.AddTail(pair);
        }
        Outcome outcome;
        SheetScript script;
        // The handler runs inside DoModal below, so it is registered first, and the locals it
        // captures by reference live until DoModal has returned.
        script.OnPage(491, [&](CPropertySheet& sheet, CPropertyPage& page) {
            CString before;
            page.GetDlgItem(576)->GetWindowText(before);
            outcome.groupText = static_cast<LPCTSTR>(before);
            ClickButton(sheet, ID_WIZFINISH);
            for (UINT id : kBoxes)
                outcome.ticks += page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? '1' : '0';
            if (picture)
                testsupport::SaveScreenshot(page, picture);
        });
        // The sheet ends with Finish even when the save or a procedure fails. Failures show in the
        // message box, the ticks and the tables, not in this result.
        EXPECT_EQ(wizard.sheet.DoModal(), ID_WIZFINISH);
        return outcome;
    }

    std::unique_ptr<CShellTestApp> m_app;
    HINSTANCE m_strings = nullptr;
};

}  // namespace

TEST_F(CycleWizard, OffLineModesSaveTheCycleInOneTransactionAndRunNoProcedure)
{
    struct Case {
        int mode;
        const char* groupText;
    };
    // The second pass finds the pairs of the first still in the table. Two rows are expected both
    // times, so the save has to replace the pairs and not add to them.
    for (const Case& c : {Case{0, "Run Database Procedures for Automation Cycle Off-line"},
                          Case{2, "Run Database Procedure for Automation Cycle"}}) {
        SCOPED_TRACE(c.mode);
        // The first pass has turned both new plans from P to A. They go back to P so that the
        // second pass has a change to make.
        s_database->Execute("UPDATE tsydata.lv9spx_mast SET spx_status = 'P' WHERE assortment_id IN (902, 904)");
        const Outcome outcome = Finish(c.mode, 1, {{901, 902}, {903, 904}});
        EXPECT_EQ(outcome.groupText, c.groupText);
        EXPECT_EQ(outcome.ticks, "00000");
        // The start flag stays 1 here because only the procedures take it back to 0, and none has
        // run.
        EXPECT_EQ(Rows("SELECT auto_cycle_init, auto_cycle_period, auto_cycle_layer FROM tsyapp.tess_config"), "(1,61,3)");
        EXPECT_EQ(Rows("SELECT * FROM tsydata.auto_cycle_asst ORDER BY 1"), "(902,901) (904,903)");
        EXPECT_EQ(Rows("SELECT assortment_id, spx_status FROM tsydata.lv9spx_mast ORDER BY 1"),
                  "(901,I) (902,A) (903,I) (904,A)");
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.auto_asst_compare"), "0");
    }
}

// Only the configuration depends on the new cycle choice. The pages still hold period 61 and layer
// 3, yet (0,5,1) remains, while the version pair replaces (801,800) as usual.
TEST_F(CycleWizard, WithoutANewCycleTheConfigurationStays)
{
    Finish(0, 0, {{901, 902}});
    EXPECT_EQ(Rows("SELECT auto_cycle_init, auto_cycle_period, auto_cycle_layer FROM tsyapp.tess_config"), "(0,5,1)");
    EXPECT_EQ(Rows("SELECT * FROM tsydata.auto_cycle_asst"), "(902,901)");
}

TEST_F(CycleWizard, AFailedStatementRollsTheWholeSaveBackAndRunsNothing)
{
    // The same current assortment twice breaks the table's key on the second insert.
    MessageBoxScript boxes;
    // This is only the start of the text; the database's own message follows and has to name the
    // table.
    boxes.Expect("Unable to save automation cycle data due to following error: \n ", IDOK);
    // Mode 1 is chosen on purpose: the procedures would run after a good save, so "00000" shows
    // that a failed one keeps them from starting.
    const Outcome outcome = Finish(1, 1, {{901, 902}, {903, 902}});
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].caption, "Setup Automation Cycle");
    EXPECT_EQ(boxes.Seen()[0].icon, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_NE(boxes.Seen()[0].text.find("auto_cycle_asst"), std::string::npos) << boxes.Seen()[0].text;
    EXPECT_EQ(outcome.ticks, "00000");
    EXPECT_EQ(Rows("SELECT auto_cycle_init, auto_cycle_period, auto_cycle_layer FROM tsyapp.tess_config"), "(0,5,1)");
    EXPECT_EQ(Rows("SELECT * FROM tsydata.auto_cycle_asst"), "(801,800)");
    EXPECT_EQ(Rows("SELECT spx_status FROM tsydata.lv9spx_mast WHERE assortment_id = 902"), "(P)");
}

// Stores 4821 and 4822 hold plan 902 and take period 61 and status 0. Store 4823 does not, so its
// result keeps period 5 and status 6, but its empty profile is filled too: of 40, 30 and none, all
// three rows end with 30.
TEST_F(CycleWizard, ModeOneRunsTheFiveProceduresAtOnceAndTicksEach)
{
    const Outcome outcome = Finish(1, 1, {{901, 902}}, "cycle-wizard-procedures");
    EXPECT_EQ(outcome.groupText, "Run Database Procedures for Automation Cycle Now");
    EXPECT_EQ(outcome.ticks, "11111");
    // The stores holding the new plan were compared; their results took the cycle's period,
    // the best profile and the re-plan mark; the cycle's start flag went back.
    EXPECT_EQ(Rows("SELECT curr_assortment_id, prev_assortment_id, lv4loc_id, merch_id FROM tsydata.auto_asst_compare"
                   " ORDER BY lv4loc_id"),
              "(902,901,4821,77) (902,901,4822,77)");
    EXPECT_EQ(Rows("SELECT auto_results_id, period_lkup_id, status_id, profile_id, sub_asst_avail, replan_merch_grp"
                   " FROM tsydata.auto_results ORDER BY 1"),
              "(1,61,0,30,1,1) (2,61,0,30,1,1) (3,5,6,30,0,0)");
    EXPECT_EQ(Rows("SELECT auto_cycle_init, auto_cycle_period FROM tsyapp.tess_config"), "(0,61)");
}

// With no pairs the save still removes (801,800) and inserts nothing. The start flag reads 0, not
// the 1 that was saved, because the procedures ran afterwards.
TEST_F(CycleWizard, AnEmptyVersionListStillCommitsAndRunsEveryProcedure)
{
    const Outcome outcome = Finish(1, 1, {});
    EXPECT_EQ(outcome.ticks, "11111");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.auto_cycle_asst"), "0");
    EXPECT_EQ(Rows("SELECT auto_cycle_init, auto_cycle_period, auto_cycle_layer FROM tsyapp.tess_config"), "(0,61,3)");
}

TEST_F(CycleWizard, ARunnerThatCannotConnectIsReportedAndTheSettingsStay)
{
    // The application has already opened its own connection in SetUp, so the save still succeeds.
    // Only the procedures, which connect with the logon data as it is now, meet the unknown
    // source.
    LogOnUser("oxel_no_such_source");
    MessageBoxScript boxes;
    boxes.Expect("Unable to setup automation cycle due to following error: \n The procedures could not connect", IDOK);
    const Outcome outcome = Finish(1, 1, {{901, 902}});
    EXPECT_EQ(outcome.ticks, "00000");
    EXPECT_EQ(Rows("SELECT * FROM tsydata.auto_cycle_asst"), "(902,901)");
    EXPECT_EQ(Rows("SELECT auto_cycle_init FROM tsyapp.tess_config"), "(1)");
    // The message must not contain the database password. An empty one has to be left out, since
    // find("") matches every text at position 0.
    if (!s_database->Password().empty()) {
        EXPECT_EQ(boxes.Seen()[0].text.find(s_database->Password()), std::string::npos);
    }
}

TEST_F(CycleWizard, AFailingProcedureIsReportedAndTheFinishedOnesKeepTheirTicks)
{
    // Without the results table the second procedure fails in the database.
    s_database->Execute("ALTER TABLE tsydata.auto_results RENAME TO auto_results_away");
    // The destructor gives the table its name back even when an ASSERT leaves the test early.
    // Without it the next SetUp would fail when it deletes from auto_results.
    struct Restore {
        ~Restore() { s_database->Execute("ALTER TABLE tsydata.auto_results_away RENAME TO auto_results"); }
    } restore;
    MessageBoxScript boxes;
    boxes.Expect("Unable to setup automation cycle due to following error: \n ", IDOK);
    const Outcome outcome = Finish(1, 1, {{901, 902}});
    // The run stops at the failing procedure: the first keeps its tick and the three after the
    // second are not tried.
    EXPECT_EQ(outcome.ticks, "10000");
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_NE(boxes.Seen()[0].text.find("auto_results"), std::string::npos) << boxes.Seen()[0].text;
    // The save was committed before the first procedure began, so the pair stays, and the start
    // flag is still 1.
    EXPECT_EQ(Rows("SELECT * FROM tsydata.auto_cycle_asst"), "(902,901)");
    EXPECT_EQ(Rows("SELECT auto_cycle_init FROM tsyapp.tess_config"), "(1)");
}

TEST_F(CycleWizard, BackMarksTheVersionPageAndCancelIsRefusedWhileRunning)
{
    CycleSheet wizard;
    SheetScript script;
    script.OnPage(491, [&](CPropertySheet& sheet, CPropertyPage&) {
        // In MFC 0 lets the sheet go to the previous page and -1 keeps it where it is.
        EXPECT_EQ(wizard.run.OnWizardBack(), 0);
        EXPECT_EQ(wizard.versions.m_nCameBack, 1);
        // The running state is set by hand, since it otherwise exists only while Finish is at
        // work.
        wizard.run.m_nProcMode = 1;
        wizard.run.m_bRunning = 1;
        EXPECT_FALSE(wizard.run.OnQueryCancel());
        // The flag has to be cleared before the click on Cancel below; a sheet that refuses to
        // cancel would not return from DoModal.
        wizard.run.m_bRunning = 0;
        EXPECT_TRUE(wizard.run.OnQueryCancel());
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(wizard.sheet.DoModal(), IDCANCEL);

    // A sheet without the version page keeps Back on the page.
    CRunDBProcSelDlg alone;
    EXPECT_EQ(alone.OnWizardBack(), -1);
}
