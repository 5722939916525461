// Assignments and their approval through the planogram master service, and the main frame's
// approval cascade into the automation results, on the application's connection: the checks
// in their order with the questions they ask, the stamps, the removal rules and their
// messages, the dimension check.
#include "lifecycle/PogMaster.h"
#include "shell/DimensionsMatch.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "AppOptions.h"
#include "DV.h"
#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "SchemaMapping.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "helpers/UserExitRecorder.h"

#include "AppLogon.h"
#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "TestEnvironment.h"

#include "afxwin.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The application with planogram automation as AUTOMATION_USED switches it on.
class AutomationApp : public CRivletApp {
public:
    // Sets the automation flag directly, so a test chooses the mode by argument: 0 for off, 1 for
    // on.
    explicit AutomationApp(int automation)
    {
        testsupport::QtApp();
        m_bPOGAutomation = automation;
    }
};

// Store 4801 open, 4802 closed since 2000; planogram 9100 in sections 7101 to 7103 of store
// 4801 (7102 in 4802), with no dimension differences.
const char* const kPogApprovalRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, close_date) VALUES (4801, NULL), (4802, '2000-01-01');"
    "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
    " pog_planned_start, approval_status, pog_mvmt_applied) VALUES"
    " (21, 9100, 'P-21', 7101, 4801, current_date + 30, 0, 0),"
    " (22, 9100, 'P-21', 7102, 4802, current_date + 30, 0, 0),"
    " (23, 9100, 'P-21', 7103, 4801, current_date + 30, 0, 0);";

// The rows of a query, one line each, the columns joined by "|" (NULL empty).
std::string Rows(const std::string& sql)
{
    // PostgreSQL casts a whole row to text as "(21,1)". Trimming the parentheses and translating
    // the commas gives "21|1", and the lines are joined in the order the inner query returned
    // them, so callers add their own ORDER BY when several rows are expected. Commas inside a
    // value are translated too, so this suits keys, flags, dates and plain names.
    return testsupport::SchemaDatabase().QueryValue(
        "SELECT string_agg(line, E'\\n' ORDER BY n) FROM (SELECT row_number() OVER () AS n,"
        " translate(trim(both '()' from q::text), ',', '|') AS line FROM (" + sql + ") q) s");
}

// Gives a date value at midnight, the given number of days from today. A negative number gives a
// past date, as the -2 of the backdating cases.
CDV DaysAhead(int days)
{
    CTime now = CTime::GetCurrentTime();
    // Counting starts at noon because CTimeSpan adds whole 24-hour days. Across a change of
    // daylight saving time the result moves to 11 or 13 o'clock but stays on the intended day,
    // where a start at midnight could land on the day before.
    CTime day(now.GetYear(), now.GetMonth(), now.GetDay(), 12, 0, 0);
    day += CTimeSpan(days, 0, 0, 0);
    CDV value(DV_DATE);
    value.SetDate(CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0));
    return value;
}

// Each test starts from the three assignments of kPogApprovalRows, keys 21 to 23, and may change
// them freely, since TearDown empties the table. Tests that need more rows add them under other
// keys.
class PogApproval : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto& database = testsupport::SchemaDatabase();
        database.Execute(kPogApprovalRows);
        testsupport::LogOnTo(database, "oxel_plancore");
        // The logon string is split at blanks, so an empty password is written as "-" to keep the
        // fields in their places. The 17 in it is the user that the approval later stamps as
        // approved_by.
        const std::string logon = "planner secret 17 1 " + database.DataSourceName("oxel_plancore") + " " +
                                  database.User() + " " + (database.Password().empty() ? "-" : database.Password());
        CTsyLogon::InitUserInfo(logon.c_str());
        // GetModuleHandle takes no reference on the module, so there is nothing to free in
        // TearDown. The handle is kept because the same one must be passed when the resources are
        // removed again.
        m_strings = GetModuleHandle("oxel.DLL");
        AfxAddResourceModule(m_strings, m_strings);
    }
    // Undoes SetUp backwards: resources, preferences and user information go before the connection
    // is logged off. The rows are deleted last, through the test database's own access, and cover
    // what the single tests insert as well, such as periods 61 and 62.
    void TearDown() override
    {
        AfxRemoveResourceModule(m_strings, m_strings);
        CPreference::Cleanup();
        CTsyLogon::ClearUserInfo();
        testsupport::LogOff();
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.lv4loc WHERE lv4loc_id IN (4801, 4802);"
            "DELETE FROM tsydata.auto_results WHERE lv4loc_id = 4801; DELETE FROM tsyapp.period_lkup WHERE period_lkup_id IN (61, 62);"
            "DELETE FROM tsyapp.tess_config WHERE config_id = 1; DELETE FROM tsydata.t_pogmaster WHERE session_id = 1;"
            "DELETE FROM tsyapp.userpref WHERE key_1 = 'AUTO_PERIOD_TYPE'");
    }
    // Creates the application and loads the field map into it. The tests keep the result in a
    // local variable even where they never name it again, because the application has to exist
    // while the services run. The map is a fixture member and so outlives that local.
    std::unique_ptr<AutomationApp> App(int automation = 0)
    {
        auto app = std::make_unique<AutomationApp>(automation);
        testsupport::LoadMap(*app, m_map);
        return app;
    }

    CSchemaMapping m_map;
    HINSTANCE m_strings = nullptr;
};

TEST_F(PogApproval, ApprovalStampsTheRowAndRemovingItClearsTheStamps)
{
    auto app = App(1);
    CPogMaster master;
    const CDV date = DaysAhead(20);
    EXPECT_EQ(master.ApproveAssignment(21, date), 1);
    // Dates are compared inside the query, so the expected text holds on whatever day the test
    // runs. It does rely on the program's clock and the database being on the same day: the start
    // date is computed here by DaysAhead(20) and there as current_date + 20.
    EXPECT_EQ(Rows("SELECT approval_status, approved_by, approval_date = current_date, appr_exception, auto_approved,"
                   " pog_actual_start = current_date + 20 FROM tsydata.pogmaster WHERE pog_master_id = 21"),
              "1|17|t|0|1|t");
    // Taking the approval back clears user, date and flags together, so no trace of the earlier
    // approval remains in these columns.
    EXPECT_EQ(master.UnApproveAssignment(21), 1);
    EXPECT_EQ(Rows("SELECT approval_status, approved_by IS NULL, approval_date IS NULL, appr_exception, auto_approved"
                   " FROM tsydata.pogmaster WHERE pog_master_id = 21"),
              "0|t|t|0|0");
    // A row never approved is saved all the same.
    EXPECT_EQ(master.UnApproveAssignment(23), 1);
}

TEST_F(PogApproval, ChecksStopTheApprovalInTheirOrder)
{
    auto app = App();
    // One row of the table below: how the data is prepared, the boxes that must appear with the
    // answer to each, and the return value, 1 for approved and 0 for stopped.
    struct Case {
        const char* name;
        const char* prepare;   // on row 21 (or its section)
        long masterId;
        int daysAhead;
        std::vector<std::pair<std::string, int>> boxes;
        int result;
    };
    // Each case trips one check, except the pair on a started planogram. There the row is both
    // started today and approved, and the "in the store" question comes first: No ends the
    // approval, Yes leads on to the "already approved" question, and a second Yes approves. The
    // overlap case puts approved row 30 into the same section and store, starting on the very day
    // row 21 would start.
    const Case cases[] = {
        {"closed store", "", 22, 20, {{"Assignments to closed stores cannot be approved.", IDOK}}, 0},
        {"movement", "UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 21", 21, 20,
         {{"Movement has been applied. Cannot modify.", IDOK}}, 0},
        {"no planned date", "UPDATE tsydata.pogmaster SET pog_planned_start = NULL WHERE pog_master_id = 21", 21, 20,
         {{"You must enter a start date before you can approve the planogram.", IDOK}}, 0},
        {"overlap",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id, pog_lv4loc_id,"
         " pog_planned_start, pog_actual_start, approval_status) VALUES (30, 9200, 'P-30', 7101, 4801,"
         " current_date + 20, current_date + 20, 1)",
         21, 20, {{"P-30 scheduled \nto start on the same date.\nCannot Approve.", IDOK}}, 0},
        {"already approved, No",
         "UPDATE tsydata.pogmaster SET approval_status = 1, pog_actual_start = current_date + 1 WHERE pog_master_id = 21",
         21, 20, {{"The Planogram is already approved for the store.", IDNO}}, 0},
        {"started, No",
         "UPDATE tsydata.pogmaster SET approval_status = 1, pog_actual_start = current_date WHERE pog_master_id = 21",
         21, 20, {{"The Planogram is already in the store.", IDNO}}, 0},
        {"started and approved, Yes twice",
         "UPDATE tsydata.pogmaster SET approval_status = 1, pog_actual_start = current_date WHERE pog_master_id = 21",
         21, 20,
         {{"The Planogram is already in the store.", IDYES}, {"The Planogram is already approved", IDYES}}, 1},
        {"dimensions, No", "UPDATE tsydata.pogmaster SET lv7_diff_width = 0.5 WHERE pog_master_id = 21", 21, 20,
         {{"Dimensions of the assigned planogram do not match the section.", IDNO}}, 0},
    };
    // The dimension check looks only at dimensions switched on by preference. Without this setting
    // the difference of 0.5 in the last case would raise no question.
    CPreference::WriteSetting("CALC_POG_DELTA_WIDTH", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts all rows back before each case, since the cases share the table: row 30 of the
        // overlap case goes, and flags, dates and the width difference return to their start
        // values.
        testsupport::SchemaDatabase().Execute(
            "DELETE FROM tsydata.pogmaster WHERE pog_master_id >= 30;"
            "UPDATE tsydata.pogmaster SET approval_status = 0, pog_mvmt_applied = 0, pog_actual_start = NULL,"
            " lv7_diff_width = 0, pog_planned_start = current_date + 30");
        // The closed store case needs no preparation, as row 22 already belongs to store 4802, so
        // its empty string is not sent as a statement.
        if (*c.prepare)
            testsupport::SchemaDatabase().Execute(c.prepare);
        // Taken after the preparation, so that a stopped approval can be compared with exactly the
        // state it found. The comparison covers every column of all rows.
        const std::string before = Rows("SELECT * FROM tsydata.pogmaster ORDER BY 1");
        testsupport::MessageBoxScript boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.Expect(text, answer);
        CPogMaster master;
        EXPECT_EQ(master.ApproveAssignment(c.masterId, DaysAhead(c.daysAhead)), c.result);
        if (c.result == 0) {
            EXPECT_EQ(Rows("SELECT * FROM tsydata.pogmaster ORDER BY 1"), before);
        }
    }
}

TEST_F(PogApproval, LeadTimeAndPastSetDates)
{
    auto app = App();
    // The stored date is a piece of SQL text placed in the UPDATE, so it can be NULL or an
    // expression. The days ahead give the date passed to the approval, which is a different date
    // from the stored one.
    struct Case {
        const char* name;
        int leadTime;
        int prohibit;
        const char* storedActual;  // SQL date of row 21's actual set date
        int daysAhead;             // the date argument
        std::vector<std::pair<std::string, int>> boxes;
        int result;
        const char* exception;     // appr_exception after, or "" when not approved
    };
    // The lead time includes its last day: with 10 days, a date 10 days ahead asks and marks the
    // row as an exception, while 11 days ahead passes silently. A stored date in the past is asked
    // about even when the argument is 15 days ahead, and it replaces the lead time question: 5
    // days ahead with a lead time of 10 shows one box only. With the prohibition on, the question
    // becomes a plain refusal.
    const Case cases[] = {
        {"at the lead time asks", 10, 0, "NULL", 10, {{"less than 10 days lead time", IDYES}}, 1, "1"},
        {"at the lead time, No", 10, 0, "NULL", 10, {{"less than 10 days lead time", IDNO}}, 0, ""},
        {"a day beyond", 10, 0, "NULL", 11, {}, 1, "0"},
        {"no lead time", 0, 0, "NULL", 1, {}, 1, "0"},
        {"stored date past, Yes", 10, 0, "current_date - 3", 5, {{"prior to today's date.\nDo you still", IDYES}}, 1, "1"},
        {"stored date past, No", 10, 0, "current_date - 3", 15, {{"prior to today's date.\nDo you still", IDNO}}, 0, ""},
        {"stored date past, prohibited", 0, 1, "current_date - 3", 5, {{"You cannot approve a planogram", IDOK}}, 0, ""},
        // The date the approval would store is past too: the prohibition holds.
        {"date argument past, prohibited", 0, 1, "NULL", -2, {{"You cannot approve a planogram", IDOK}}, 0, ""},
        {"date argument past, asked", 0, 0, "NULL", -2, {{"Do you still want to approve", IDYES}}, 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SchemaDatabase().Execute(
            "UPDATE tsydata.pogmaster SET approval_status = 0, appr_exception = 0, pog_actual_start = " +
            std::string(c.storedActual) + " WHERE pog_master_id = 21");
        // Both preferences are written for every case, zeros included, because the value of the
        // case before would otherwise still apply.
        CPreference::WriteSetting("POG Lead Time - Days", c.leadTime);
        CPreference::WriteSetting("PROHIBIT_BACKDATE_POGASSIGN", c.prohibit);
        testsupport::MessageBoxScript boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.Expect(text, answer);
        CPogMaster master;
        EXPECT_EQ(master.ApproveAssignment(21, DaysAhead(c.daysAhead)), c.result);
        // Compares the number of boxes shown with the number scripted. This matters most for the
        // cases with an empty list, which must approve without asking.
        EXPECT_EQ(boxes.Seen().size(), c.boxes.size());
        // The exception flag is 0 both for a refused row and for a normal approval, so a refused
        // row is reported as "none" to tell the two apart.
        EXPECT_EQ(Rows("SELECT CASE WHEN approval_status = 1 THEN appr_exception::text ELSE 'none' END"
                       " FROM tsydata.pogmaster WHERE pog_master_id = 21"),
                  *c.exception ? c.exception : "none");
    }
}

TEST_F(PogApproval, ApproveAllSkipsRowsAndShowsTheMovementMessageOnce)
{
    auto app = App();
    // Two rows with movement are needed, as one alone could not show that the message appears once
    // for the whole run rather than once per row. Both are in the open store 4801, so the closed
    // store check does not catch them.
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_lv4loc_id, pog_planned_start,"
        " pog_mvmt_applied) VALUES (24, 9100, 7104, 4801, current_date + 30, 1), (25, 9100, 7105, 4801, current_date + 30, 1)");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Assignments to closed stores cannot be approved.", IDOK)
        .Expect("Movement has been applied. Cannot modify some assignments.", IDOK);
    CPogMaster master;
    // The result is 0 because rows were skipped, yet the others are approved: 21 and 23 change, 22
    // stays for its closed store, 24 and 25 for their movement. A return of 0 therefore does not
    // mean that nothing was written.
    EXPECT_EQ(master.ApproveAll(9100, DaysAhead(20)), 0);
    EXPECT_EQ(Rows("SELECT pog_master_id, approval_status FROM tsydata.pogmaster ORDER BY 1"),
              "21|1\n22|0\n23|1\n24|0\n25|0");
    // Removing the approvals passes over the same two movement rows and reports them again. The
    // closed store is no obstacle in this direction, so only one box is expected, and no row is
    // left approved.
    boxes.Expect("Movement has been applied. Cannot modify some assignments.", IDOK);
    EXPECT_EQ(master.UnApproveAll(9100), 0);
    EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.pogmaster WHERE approval_status = 1"), "0");
}

TEST_F(PogApproval, AssignWritesTheRowAndRemovalsKeepApprovedAndMovedRows)
{
    auto app = App();
    CPogMaster master;
    // With APPROVAL_DATE on, the planned date is also stored as the actual one; off, the actual
    // date stays NULL. The loop leaves two assignments of planogram 9300, in sections 7301 and
    // 7300, on which the checks after it build.
    for (int approvalDate : {1, 0}) {
        SCOPED_TRACE(approvalDate);
        CPreference::WriteSetting("APPROVAL_DATE", approvalDate);
        CDV planned(DV_DATE);
        planned.SetDate(CTime(2031, 5, 3, 0, 0, 0));
        ASSERT_EQ(master.Assign(9300, "P-93", 2, 7300 + approvalDate, 4801, planned), 1);
        EXPECT_EQ(Rows("SELECT pog_model_id, pog_userid, lv7_version_id, pog_lv4loc_id, pog_planned_start,"
                       " coalesce(pog_actual_start::text, 'null'), approval_status, pog_mvmt_applied"
                       " FROM tsydata.pogmaster WHERE live_lv7loc_id = " + std::to_string(7300 + approvalDate)),
                  std::string("9300|P-93|2|4801|2031-05-03|") + (approvalDate ? "2031-05-03" : "null") + "|0|0");
    }
    // The variable starts at -1 so that the 0 found afterwards is known to have been written by
    // the call. With two assignments there is no single key to return.
    long masterId = -1;
    EXPECT_EQ(master.CanEditPog(9300, masterId), 0);  // two rows
    EXPECT_EQ(masterId, 0);

    testsupport::MessageBoxScript boxes;
    boxes.Expect("Do you really want to remove \nthe planogram from this store?", IDNO);
    EXPECT_EQ(master.UnAssign(9300, 7301), 0);
    // Part of the text is enough to match, as this is the same question that was spelled out
    // further above. After the Yes only the row in section 7300 is left, not approved, so the
    // planogram can be edited and its key is returned.
    boxes.Expect("Do you really want to remove", IDYES);
    EXPECT_EQ(master.UnAssign(9300, 7301), 1);
    EXPECT_EQ(master.CanEditPog(9300, masterId), 1);
    EXPECT_NE(masterId, 0);

    // Row 21 is now protected by its approval and row 22 by its movement. Row 23 has neither and
    // is the one the removal of all may delete.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.pogmaster SET approval_status = 1 WHERE pog_master_id = 21;"
        "UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 22");
    // The confirmation comes before the approval is checked: the user first answers Yes and is
    // then refused.
    boxes.Expect("Do you really want to remove", IDYES).Expect("Planogram has been approved. Cannot delete assignment.", IDOK);
    EXPECT_EQ(master.UnAssignAssignment(21), 0);
    // Removing all asks no question. It deletes what it may and reports each reason once, movement
    // before approval, and returns 0 because rows 21 and 22 remain.
    boxes.Expect("Movement has been applied. Cannot delete some assignments.", IDOK)
        .Expect("Planogram has been approved in some locations. Cannot delete some assignments.", IDOK);
    EXPECT_EQ(master.UnAssignAll(9100), 0);
    EXPECT_EQ(Rows("SELECT pog_master_id FROM tsydata.pogmaster WHERE pog_model_id = 9100 ORDER BY 1"), "21\n22");
    // No assignment exists for this planogram, and having nothing to remove counts as success.
    EXPECT_EQ(master.UnAssignAll(9999), 1);
    // Section 7101 holds approved row 21 and section 7102 holds row 22 with movement. Each
    // question looks at its own flag, so approval is not taken for movement or the other way
    // round.
    EXPECT_EQ(master.SectionHasAssignments(7101), 1);
    EXPECT_EQ(master.SectionHasApprovedAssignments(7101), 1);
    EXPECT_EQ(master.SectionHasMovement(7101), 0);
    EXPECT_EQ(master.SectionHasMovement(7102), 1);
    EXPECT_EQ(master.IsAssignmentApproved(21), 1);
    EXPECT_EQ(master.IsAssignmentApproved(22), 0);

    // One approved row: not editable, but its key is given.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsydata.pogmaster WHERE pog_master_id = 22");
    EXPECT_EQ(master.CanEditPog(9100, masterId), 0);
    EXPECT_EQ(masterId, 21);

    CData* pRow = nullptr;
    CDataDef* pDef = nullptr;
    // Despite its name the method is given the key of an assignment: 21 is a pog_master_id, and
    // the row found carries section 7101. Both objects then belong to the caller, who deletes
    // them.
    EXPECT_EQ(CPogMaster::GetPogMasterRecordForSection(21, &pRow, &pDef), 1);
    ASSERT_NE(pDef, nullptr);
    ASSERT_NE(pRow, nullptr);
    CDV section;
    pRow->GetValue(CFieldIdConv::AppField2MapField(896, HL_SECTION, 0x1000), &section);
    EXPECT_EQ(section.GetString(), "7101");
    delete pRow;
    delete pDef;
    // Cleared so that the null check after the next call tells something about that call. When no
    // row is found the row pointer stays null, while the definition may have been created, so it
    // is deleted in any case; deleting null does nothing.
    pRow = nullptr;
    pDef = nullptr;
    EXPECT_EQ(CPogMaster::GetPogMasterRecordForSection(99, &pRow, &pDef), 0);
    EXPECT_EQ(pRow, nullptr);
    delete pDef;
}

TEST_F(PogApproval, DimensionsMatchByEnabledDimensionAndTolerance)
{
    auto app = App();
    // Row 21 gets a small width difference and an unknown height, row 22 a negative depth
    // difference. The t_pogmaster rows hold their own height differences and start as valid; they
    // serve the call with true at the end.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.pogmaster SET lv7_diff_width = 0.0005, lv7_diff_height = NULL WHERE pog_master_id = 21;"
        "UPDATE tsydata.pogmaster SET lv7_diff_depth = -0.2 WHERE pog_master_id = 22;"
        "INSERT INTO tsydata.t_pogmaster (session_id, pog_master_id, valid, lv7_diff_height) VALUES"
        " (1, 21, 1, NULL), (1, 22, 1, 0), (1, 23, 1, 0)");
    struct Case {
        int width, height, depth;
        const char* tolerance;
        const char* keys;
        bool match;
    };
    // A difference matches when its size lies within the tolerance: 0.0005 passes at 0.001 and
    // fails at 0.0001. The sign is ignored, otherwise -0.2 would pass at 0.001; it passes only at
    // 0.5. A list matches when all its rows do, and blanks after the commas are accepted. With
    // every dimension off even the unknown height of row 21 does no harm.
    const Case cases[] = {
        {0, 0, 0, "0.001", "21,22", true},   // all off
        {1, 0, 0, "0.001", "21, 22,23", true},
        {1, 0, 0, "0.0001", "21", false},
        {0, 1, 0, "0.001", "21", false},     // a null difference fails
        {0, 1, 0, "0.001", "22,23", true},
        {0, 0, 1, "0.001", "22", false},
        {0, 0, 1, "0.5", "22", true},
        {0, 0, 1, "0.001", "23", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + c.tolerance);
        CPreference::WriteSetting("CALC_POG_DELTA_WIDTH", c.width);
        CPreference::WriteSetting("CALC_POG_DELTA_HEIGHT", c.height);
        CPreference::WriteSetting("CALC_POG_DELTA_DEPTH", c.depth);
        CPreference::WriteSetting("CALC_POG_DELTA_TOLERANCE", c.tolerance);
        EXPECT_EQ(DimensionsMatch(c.keys, false), c.match);
    }
    // Leaves only the height switched on, as the last case of the loop already set the width to 0.
    CPreference::WriteSetting("CALC_POG_DELTA_TOLERANCE", "0.001");
    CPreference::WriteSetting("CALC_POG_DELTA_DEPTH", 0);
    CPreference::WriteSetting("CALC_POG_DELTA_HEIGHT", 1);
    // With true the outcome goes into the rows instead of the return value: the call returns true
    // although row 21 has an unknown height, and that row is marked with valid = 0 while the other
    // two keep 1.
    EXPECT_TRUE(DimensionsMatch("21,22,23", true));
    EXPECT_EQ(Rows("SELECT pog_master_id, valid FROM tsydata.t_pogmaster ORDER BY 2, 1"), "21|0\n22|1\n23|1");
}

// A traced run: the trace file in a folder of its own, read back afterwards.
struct Trace {
    // The trace goes to tessary.sql in the current directory, so the directory is changed before
    // tracing is switched on. The empty file is created first, so that Text finds one even if
    // nothing was traced.
    Trace() : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder.path());
        std::ofstream("tessary.sql").close();
        CAppOptions::SetSaveSQL(TRUE);
    }
    // Tracing stops before the directory changes back, so no later statement is written elsewhere.
    // The folder member is destroyed after this body has run, when it is no longer the current
    // directory; Windows refuses to remove a directory in use as such.
    ~Trace()
    {
        CAppOptions::SetSaveSQL(FALSE);
        std::filesystem::current_path(previous);
    }
    // Reads the whole file anew on each call, through its full path.
    std::string Text()
    {
        std::ifstream in(folder.path() / "tessary.sql");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    testsupport::TempDir folder;
    std::filesystem::path previous;
};

TEST_F(PogApproval, CascadeApprovesTheRelatedResultsOfThePeriod)
{
    auto app = App(1);
    // The planned start of 5 March 2024 lies in both periods, week 61 and month 62. Only the
    // period type tells them apart, so with "Week" result 1 follows the approval and result 2 must
    // stay as it is. Both results name store 4801 and planogram 9100, like row 21.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.pogmaster SET pog_planned_start = '2024-03-05' WHERE pog_master_id = 21;"
        "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_PERIOD_TYPE', 'Week');"
        "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_start_date, period_end_date) VALUES"
        " (61, 'Week', '2024-03-04', '2024-03-10'), (62, 'Month', '2024-03-01', '2024-03-31');"
        "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
        " period_lkup_id, lv7loc_id, approval_status) VALUES (1, 4801, 77, 3, 0, 61, 9100, 0), (2, 4801, 78, 3, 0, 62, 9100, 0)");
    // Off: nothing happens.
    CMainFrame::CascadeApprove(21, true);
    EXPECT_EQ(Rows("SELECT auto_results_id, approval_status FROM tsydata.auto_results ORDER BY 1"), "1|0\n2|0");

    CPreference::WriteSetting("AUTO_CASCADE_APPROVE", 1);
    CPreference::WriteSetting("AUTO_PERIOD_TYPE", "Week");
    Trace trace;
    CMainFrame::CascadeApprove(21, true);
    EXPECT_EQ(Rows("SELECT auto_results_id, approval_status FROM tsydata.auto_results ORDER BY 1"), "1|1\n2|0") << trace.Text();
    // With false the same path takes the approval of the related result back.
    CMainFrame::CascadeApprove(21, false);
    EXPECT_EQ(Rows("SELECT auto_results_id, approval_status FROM tsydata.auto_results ORDER BY 1"), "1|0\n2|0");
    const std::string text = trace.Text();
    // The date 2024-03-05 appears in the traced statement with the day first and without leading
    // zeros.
    EXPECT_NE(text.find("5/3/2024"), std::string::npos) << text;
    const std::string password = testsupport::SchemaDatabase().Password();
    // Searching for an empty string finds it at position 0, so the check would fail for a database
    // without a password.
    if (!password.empty()) {
        EXPECT_EQ(text.find(password), std::string::npos);
    }

    // Without the period type in the preferences table the database function refuses.
    testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.userpref WHERE key_1 = 'AUTO_PERIOD_TYPE'");
    // The cascade reports the failure in a box; the expected text is only the beginning of the
    // message.
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Cascade Approval failed because AUTO_PERIOD_TYPE value", IDOK);
    CMainFrame::CascadeApprove(21, true);
}

TEST_F(PogApproval, AssignClearsAvailableSpaceInThePeriod)
{
    auto app = App(1);
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.userpref VALUES (-1, 'AUTO_PERIOD_TYPE', 'Week');"
        "INSERT INTO tsyapp.period_lkup (period_lkup_id, period_type, period_start_date, period_end_date) VALUES"
        " (61, 'Week', '2031-05-01', '2031-05-07');"
        "INSERT INTO tsyapp.tess_config (config_id, auto_cycle_period) VALUES (1, 61);"
        "INSERT INTO tsydata.auto_results (auto_results_id, lv4loc_id, merch_id, merch_level, plan_type_id,"
        " period_lkup_id, lv7loc_id, avail_lin_meters) VALUES (1, 4801, 77, 3, 0, 61, 9300, 2.5)");
    // The customer's exit after an assignment notes its arguments.
    testsupport::UserExitRecorder userExit("POGAssign");
    struct Case {
        int businessCycle;
        int day;         // of May 2031
        bool cleared;
    };
    // The last day of the period still belongs to it: 7 May clears the space of week 61, which
    // runs from 1 to 7 May, and 8 May does not. With the business cycle off the dates do not
    // count, and 8 May clears as well.
    const Case cases[] = {{1, 7, true}, {1, 8, false}, {0, 8, true}};
    int section = 7400;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.businessCycle) + " " + std::to_string(c.day));
        // The case before may have cleared the value, so it is set again; otherwise the second
        // case would find NULL whatever the assignment did.
        testsupport::SchemaDatabase().Execute("UPDATE tsydata.auto_results SET avail_lin_meters = 2.5");
        CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", c.businessCycle);
        CDV planned(DV_DATE);
        planned.SetDate(CTime(2031, 5, c.day, 0, 0, 0));
        CPogMaster master;
        // The counter gives each assignment a section of its own, 7401 for the first, so no case
        // assigns to a section already filled.
        EXPECT_EQ(master.Assign(9300, "P-93", 1, ++section, 4801, planned), 1);
        EXPECT_EQ(Rows("SELECT avail_lin_meters IS NULL FROM tsydata.auto_results"), c.cleared ? "t" : "f");
        // The exit receives the key of the row just written, which is the highest in the table,
        // followed by 0.
        EXPECT_EQ(userExit.Line(), "POGAssign " + Rows("SELECT max(pog_master_id) FROM tsydata.pogmaster") + " 0");
    }
    // A cycle period without dates: the assignment stays, the clearing reports and fails.
    testsupport::SchemaDatabase().Execute("UPDATE tsyapp.tess_config SET auto_cycle_period = 99");
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 1);
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Getting period start and end dates failed. See System Administrator for help.", IDOK);
        CDV planned(DV_DATE);
        planned.SetDate(CTime(2031, 5, 3, 0, 0, 0));
        CPogMaster master;
        // The result 0 speaks of the clearing only. The row is written before it and is not taken
        // back, so a caller must not conclude from 0 that no assignment exists.
        EXPECT_EQ(master.Assign(9300, "P-93", 1, 7499, 4801, planned), 0);
        EXPECT_EQ(Rows("SELECT count(*) FROM tsydata.pogmaster WHERE live_lv7loc_id = 7499"), "1");
        // The lines of the earlier assignments have been read in the loop, so an empty answer
        // means that this one called no exit.
        EXPECT_EQ(userExit.Line(300), "");  // no exit after a failed clearing
    }
    // Period 0: nothing to clear.
    testsupport::SchemaDatabase().Execute("UPDATE tsyapp.tess_config SET auto_cycle_period = 0;"
                                          "UPDATE tsydata.auto_results SET avail_lin_meters = 2.5");
    CPreference::WriteSetting("AUTO_BUSINESS_CYCLE", 1);
    CDV planned(DV_DATE);
    planned.SetDate(CTime(2031, 5, 3, 0, 0, 0));
    CPogMaster master;
    // Unlike period 99, which has no dates and fails, period 0 skips the clearing, and the
    // assignment succeeds with the 2.5 left in place.
    EXPECT_EQ(master.Assign(9300, "P-93", 1, ++section, 4801, planned), 1);
    EXPECT_EQ(Rows("SELECT avail_lin_meters IS NULL FROM tsydata.auto_results"), "f");
}

}  // namespace
