// The commands of the planogram lists on a real database through an opened planogram manager:
// the bulk approval's rules, questions, stamps and error handling, the approval commands'
// reports, the deletion checks and statement, the fixture types, the financial roll records
// and the copy options. Every change is read back from the database.
#include "managers/PogApproval.h"
#include "managers/POGView.h"
#include "shell/DbWinApp.h"
#include "shell/MainFrame.h"
#include "shell/RivletApp.h"

#include "Cube.h"
#include "Layout.h"
#include "Plane.h"
#include "ViewCfg.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "Request.h"

#include "AppOptions.h"
#include "DV.h"
#include "EntityBits.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "Preference.h"
#include "TSAccess.h"
#include "TsyIntApi.h"

#include "SkuReviewServer.h"

#include "DialogHooks.h"
#include "SchemaDatabase.h"
#include "helpers/GlobalViews.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Store 4801 open, 4802 closing in ten days; planograms 9501 to 9503.
const char* const kBaseRows =
    "DELETE FROM tsydata.pogmaster; DELETE FROM tsydata.t_pogmaster; DELETE FROM tsydata.lv7loc;"
    "DELETE FROM tsydata.bpt_mast; DELETE FROM tsydata.fixture_type_lkup; DELETE FROM tsydata.lv4loc;"
    "DELETE FROM tsyapp.userpref WHERE key_1 IN ('POG Lead Time - Days', 'PROHIBIT_BACKDATE_POGASSIGN',"
    " 'CALC_POG_DELTA_WIDTH', 'POG_DELETE_ALLOWED');"
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid, lv4mast_id, close_date) VALUES (4801, 'S1', 1, NULL),"
    " (4802, 'S2', 1, current_date + 10);"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7mast_id, lv7loc_userid, lv7loc_name, record_type, version_id) VALUES"
    " (9501, 1, 'CER-1', 'Cereal', 'M', 1), (9502, 1, 'TEA-2', 'Tea', 'M', 2), (9503, 1, 'COF-1', 'Coffee', 'M', 1);"
    "INSERT INTO tsydata.bpt_mast (lv7loc_id, active_status) VALUES (9501, 0), (9502, 0)";

// Shared ground for these tests: one database for the whole suite, held in the static s_database,
// with a fresh set of rows and a freshly opened application for each test. Tests prepare and read
// back rows through s_database, while the commands under test run through the view's own m_pDb, so
// a check sees what a command really left in the tables. m_pView is a bare pointer to a view that
// the application owns; it is good from SetUp until TearDown closes the application.
class PogListCommands : public shelltest::GlobalViewsTest<shelltest::CTemplatesApp> {
protected:
    // Holds what kBaseRows does not delete: the master rows with id 1 that its stores and
    // planograms refer to, group 42 and user 1042. OpenApp names the same two numbers, and 1042 is
    // later expected as the approver, so they have to change together.
    static void SetUpTestSuite()
    {
        s_database = std::make_unique<testsupport::PgTestDatabase>(testsupport::PgServer::FromEnvironment(),
                                                                   testsupport::SchemaTemplate());
        // The roll-record procedure notes each call; planogram 9502 makes it fail.
        s_database->Execute(
            "INSERT INTO tsydata.lv7mast (lv7mast_id) VALUES (1); INSERT INTO tsydata.lv4mast (lv4mast_id) VALUES (1);"
            "INSERT INTO tsyapp.tsy_group (tsy_group_id, group_name) VALUES (42, 'Planners') ON CONFLICT DO NOTHING;"
            "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, tsy_group_id) VALUES (1042, 'PLANNER42', 42);"
            "CREATE TABLE tsydata.t13_analyzer_calls (n serial, lv7loc_id numeric);"
            "CREATE OR REPLACE FUNCTION tsydata.p_pog_analyzer(p_section numeric) RETURNS void LANGUAGE plpgsql AS $$"
            " BEGIN INSERT INTO tsydata.t13_analyzer_calls (lv7loc_id) VALUES (p_section);"
            " IF p_section = 9502 THEN RAISE EXCEPTION 'no roll records for %', p_section; END IF; END $$");
    }
    static void TearDownTestSuite() { s_database.reset(); }

    // The rows go in before the application opens, because opening the manager fills its list from
    // them. Anything a test changes afterwards with SQL has to be read again before the view or
    // the document can show it.
    void SetUp() override
    {
        // kBaseRows deletes before it inserts, so whatever the previous test left in those tables
        // is gone. It clears four preferences by name; a test that writes another preference, a
        // right or a trigger has to undo that itself.
        s_database->Execute(kBaseRows);
        OpenApp(*s_database, "oxel_poglistcmds", "planner pw 1042 42 dsn u p");
        const bool opened = OpenListSilently(DBDOC_POG_MANAGER);
        ASSERT_TRUE(opened);
        auto views = ViewsOf<CPOGView>();
        ASSERT_EQ(views.size(), 1u);
        m_pView = views[0];
        // The approval tests hand this connection straight to ValidatePogsForApproval, so a view
        // without one stops the test here.
        ASSERT_NE(m_pView->m_pDb, nullptr);
    }
    void TearDown() override { CloseApp(); }

    // Assignments (key, store, section, actual start as SQL or NULL, approved, movement).
    static void Assign(const std::vector<std::tuple<int, int, int, std::string, int, int>>& rows)
    {
        // The start is spliced in as SQL text, so "current_date + 20" is worked out by the server
        // and NULL stays a null; the cases therefore hold on whatever day they run. The planned
        // start is 30 days ahead in each row, which leaves the actual start as the date that the
        // rules judge. The model is 9501 throughout, and the section is what tells competing
        // assignments apart.
        for (const auto& [key, store, section, start, approved, movement] : rows)
            s_database->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_userid, live_lv7loc_id,"
                                " pog_lv4loc_id, pog_planned_start, pog_actual_start, approval_status, pog_mvmt_applied)"
                                " VALUES (" + std::to_string(key) + ", 9501, 'P-9501', " + std::to_string(section) + ", " +
                                std::to_string(store) + ", current_date + 30, " + start + ", " +
                                std::to_string(approved) + ", " + std::to_string(movement) + ")");
    }
    static std::string Approved()
    {
        // string_agg over no rows gives null, which COALESCE turns into an empty text, so "nothing
        // approved" can be compared with "". The order is by the numeric key, which keeps the
        // expected lists independent of the order of the updates.
        return s_database->QueryValue("SELECT COALESCE(string_agg(pog_master_id::text, ',' ORDER BY pog_master_id), '')"
                                      " FROM tsydata.pogmaster WHERE approval_status = 1");
    }
    // The sections read with the fields the list shows, as its document holds them, by id.
    std::map<long, const CCubeCell*> SectionCells() const
    {
        // The map holds bare pointers to cells of the document's plane and does not own them. With
        // no document or no plane it comes back empty, and the callers check its size or count
        // before they use a cell.
        std::map<long, const CCubeCell*> cells;
        CCubeDoc* pDoc = m_app->GetGlobalDocument();
        if (!pDoc)
            return cells;
        CViewCfg cfg;
        // Field 1 is the key by which the cells are filed below, 101 the field that defining a
        // fixture type sets to -1, and 313 the auto-split flag that opening a planogram reads. The
        // numbers are converted to the section's own field ids first. A test that wants another
        // field from these cells has to add it here.
        for (WORD field : {1, 2, 67, 101, 313, 903})
            cfg.AddField(CFieldIdConv::AppField2MapField(field, HL_SECTION, ENTITY_LOCATION));
        const CPlane* pPlane = pDoc->GetCube(HL_SECTION)->GetPlane(PLANE_LOCATION, &cfg, nullptr, HL_SECTION, 0);
        // A null plane gives a null position, so the loop does not run at all. GetNext returns the
        // cell at pos and moves pos on, and it turns null after the last cell.
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            const CCubeCell* pSection = pPlane->GetNext(pos);
            cells[pSection->GetLongValue(1)] = pSection;
        }
        return cells;
    }
    // Counts the approval's work table. The tests expect "0" after each run, be it complete,
    // partly refused or ended by an error, since rows left there could be taken into a later run.
    static std::string WorkRows() { return s_database->QueryValue("SELECT count(*) FROM tsydata.t_pogmaster"); }

    CPOGView* m_pView = nullptr;
    static inline std::unique_ptr<testsupport::PgTestDatabase> s_database;
};

// The last argument 0 runs the approval without questions, so each rule refuses by itself. The
// result counts the listed keys that the run did not approve, among them a key that has no row and
// one that was approved before.
TEST_F(PogListCommands, BatchApprovalRefusesEachRuleWithoutAsking)
{
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int, std::string, int, int>> rows;
        const char* keys;
        int leadTime;
        int result;
        const char* approved;  // keys approved afterwards
    };
    // Store 4802 closes ten days from now: a start in 20 days is refused, one in 5 days passes.
    // Two listed rows for section 7101 on the same day refuse each other, so neither 31 nor 32
    // goes through, while 33 a day later does, giving a result of 2. In the competing case 30 is
    // not listed but already approved, which is enough to refuse 31. With a lead time of 5 days, a
    // start in 3 days is refused and one in 10 days passes.
    const Case cases[] = {
        {"store closed on the set date", {{31, 4802, 7101, "current_date + 20", 0, 0}}, "31", 0, 1, ""},
        {"store closing after the set date", {{31, 4802, 7101, "current_date + 5", 0, 0}}, "31", 0, 0, "31"},
        {"same section and date in the run",
         {{31, 4801, 7101, "current_date + 20", 0, 0}, {32, 4801, 7101, "current_date + 20", 0, 0},
          {33, 4801, 7101, "current_date + 21", 0, 0}},
         "31,32,33", 0, 2, "33"},
        {"approved, movement, no set date",
         {{31, 4801, 7101, "current_date + 20", 1, 0}, {32, 4801, 7102, "current_date + 20", 0, 1},
          {33, 4801, 7103, "NULL", 0, 0}},
         "31,32,33", 0, 3, "31"},
        {"competing approved assignment",
         {{30, 4801, 7101, "current_date + 20", 1, 0}, {31, 4801, 7101, "current_date + 20", 0, 0}}, "31", 0, 1,
         "30"},
        {"set date in the past", {{31, 4801, 7101, "current_date - 1", 0, 0}}, "31", 0, 1, ""},
        {"today without a lead time", {{31, 4801, 7101, "current_date", 0, 0}}, "31", 0, 0, "31"},
        {"inside the lead time",
         {{31, 4801, 7101, "current_date + 3", 0, 0}, {32, 4801, 7102, "current_date + 10", 0, 0}}, "31,32", 5, 1,
         "32"},
        {"listed key without a row", {{31, 4801, 7101, "current_date + 3", 0, 0}}, "31,77", 0, 1, "31"},
        {"text that is not a key is left out",
         {{31, 4801, 7101, "current_date + 3", 0, 0}, {32, 4801, 7102, "current_date + 3", 0, 0}},
         "31,0) OR (1=1,32); DELETE FROM tsydata.pogmaster; --", 0, 0, "31"},
    };
    // The case with text among its keys has to stay last, because the row count after the loop
    // reads the two rows it assigned. Split at the commas, its text gives one plain number, 31;
    // the other two pieces are dropped without being counted, so the result is 0 and 32 stays
    // unapproved although its row would pass the rules.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the keys from 30 to 33, and an approval left by the case before would
        // show up in Approved().
        s_database->Execute("DELETE FROM tsydata.pogmaster");
        Assign(c.rows);
        CPreference::Cleanup();
        // Written for each case, zero included, so the 5 days of one case do not reach the next.
        CPreference::WriteSetting("POG Lead Time - Days", c.leadTime);
        testsupport::MessageBoxScript boxes;
        EXPECT_EQ(ValidatePogsForApproval(m_pView->m_pDb, c.keys, 0), c.result);
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(Approved(), c.approved);
        EXPECT_EQ(WorkRows(), "0");
    }
    // The text after the keys changed nothing else.
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogmaster"), "2");
}

// Both rows would pass the rules, but 31 alone is listed, so 32 shows what a row looks like that
// the run did not touch.
TEST_F(PogListCommands, BulkApprovalStampsTheApprovedRows)
{
    Assign({{31, 4801, 7101, "current_date + 20", 0, 0}, {32, 4801, 7102, "current_date + 20", 0, 0}});
    EXPECT_EQ(ValidatePogsForApproval(m_pView->m_pDb, "31", 0), 0);
    // concat_ws leaves out nulls. Row 31 has all six items, with t for a date of today and 1042
    // for the user who opened the application; row 32 has no approval date, so that item is
    // dropped and its text is shorter.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(concat_ws('|', pog_master_id, approval_status, appr_exception,"
                                     " approval_date = current_date, approved_by, manually_approved), ';'"
                                     " ORDER BY pog_master_id) FROM tsydata.pogmaster"),
              "31|1|0|t|1042|1;32|0|0|0");
}

// The last argument 1 lets the run ask. Each case lists the keys 31 and 32 with a lead time of 5
// days, so a case that assigns just 31 has one more in its result for the key without a row:
// "dimensions differ, Yes" approves 31 and still returns 1.
TEST_F(PogListCommands, InteractiveApprovalAsksWhereARuleCanBeWaived)
{
    constexpr const char* kPast = "prior to today's date";
    constexpr const char* kLead = "less than 5 days lead time";
    constexpr const char* kDimensions = "dimensions are different";
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, int, std::string, int, int>> rows;
        int prohibitBackdate;
        int checkWidth;
        // A part of each expected text with its answer, in the order in which the boxes come. The
        // number of boxes seen is compared as well, so a question that is left out fails the case
        // too.
        std::vector<std::pair<std::string, int>> boxes;
        int result;
        const char* approved;
    };
    // A Yes to the past date covers the lead time of the whole run: 31 two days back and 32 two
    // days ahead are both approved after one box. After a No, 31 is refused and the lead time is a
    // question of its own, which comes up if a row needs it: 32 in two days asks, 32 in nine days
    // does not. Where backdating is prohibited, the past date is refused with no box at all.
    const Case cases[] = {
        {"past date, Yes also waives the lead time",
         {{31, 4801, 7101, "current_date - 2", 0, 0}, {32, 4801, 7102, "current_date + 2", 0, 0}}, 0, 0,
         {{kPast, IDYES}}, 0, "31,32"},
        {"past date, No", {{31, 4801, 7101, "current_date - 2", 0, 0}, {32, 4801, 7102, "current_date + 9", 0, 0}},
         0, 0, {{kPast, IDNO}}, 1, "32"},
        {"past date, No, then the lead time, Yes",
         {{31, 4801, 7101, "current_date - 2", 0, 0}, {32, 4801, 7102, "current_date + 2", 0, 0}}, 0, 0,
         {{kPast, IDNO}, {kLead, IDYES}}, 1, "32"},
        {"lead time, No (32 has no row)", {{31, 4801, 7101, "current_date + 2", 0, 0}}, 0, 0, {{kLead, IDNO}}, 2, ""},
        {"backdating prohibited: refused without asking", {{31, 4801, 7101, "current_date - 2", 0, 0}}, 1, 0, {}, 2,
         ""},
        {"dimensions differ, No", {{31, 4801, 7101, "current_date + 9", 0, 0}, {32, 4801, 7102, "current_date + 9", 0, 0}},
         0, 1, {{kDimensions, IDNO}}, 1, "32"},
        {"dimensions differ, Yes", {{31, 4801, 7101, "current_date + 9", 0, 0}}, 0, 1, {{kDimensions, IDYES}}, 1,
         "31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_database->Execute("DELETE FROM tsydata.pogmaster");
        Assign(c.rows);
        // Row 31 has a differing width in each case, and that matters just where the case turns
        // CALC_POG_DELTA_WIDTH on. The first case shows the other side: with the check off, 31 is
        // approved and no box mentions dimensions.
        s_database->Execute("UPDATE tsydata.pogmaster SET lv7_diff_width = 0.5 WHERE pog_master_id = 31");
        CPreference::Cleanup();
        CPreference::WriteSetting("POG Lead Time - Days", 5);
        CPreference::WriteSetting("PROHIBIT_BACKDATE_POGASSIGN", c.prohibitBackdate);
        CPreference::WriteSetting("CALC_POG_DELTA_WIDTH", c.checkWidth);
        testsupport::MessageBoxScript boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.Expect(text, answer);
        EXPECT_EQ(ValidatePogsForApproval(m_pView->m_pDb, "31,32", 1), c.result);
        EXPECT_EQ(boxes.Seen().size(), c.boxes.size());
        EXPECT_EQ(Approved(), c.approved);
        EXPECT_EQ(WorkRows(), "0");
    }
}

TEST_F(PogListCommands, ADatabaseErrorEndsTheRunAndRemovesItsWorkRows)
{
    Assign({{31, 4801, 7101, "current_date + 20", 0, 0}});
    // The trigger lets the assignment be inserted and read, and fails at the moment the approval
    // updates it. By then the run has got as far as writing its result, which is where cleaning up
    // the work rows matters.
    s_database->Execute(
        "CREATE FUNCTION tsydata.t13_refuse() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN RAISE EXCEPTION 'approvals are closed'; END $$;"
        "CREATE TRIGGER t13_refuse BEFORE UPDATE ON tsydata.pogmaster FOR EACH ROW EXECUTE FUNCTION tsydata.t13_refuse()");
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Bulk Approval failed with following error:\n", IDOK);
        // An error returns -1, which cannot be mistaken for a count of refused keys, as those
        // start at 0.
        EXPECT_EQ(ValidatePogsForApproval(m_pView->m_pDb, "31", 1), -1);
        // An ASSERT, because the next line reads the first box.
        ASSERT_EQ(boxes.Seen().size(), 1u);
        EXPECT_NE(boxes.Seen()[0].text.find("approvals are closed"), std::string::npos);
        EXPECT_EQ(WorkRows(), "0");
    }
    {
        testsupport::MessageBoxScript boxes;
        // The same failure in a run without questions: the result alone reports it and no box
        // opens.
        EXPECT_EQ(ValidatePogsForApproval(m_pView->m_pDb, "31", 0), -1);
        EXPECT_TRUE(boxes.Seen().empty());
        EXPECT_EQ(WorkRows(), "0");
    }
    // The trigger sits in the database that the whole suite shares, and kBaseRows empties tables
    // without dropping anything. Left in place, it would make each later approval fail.
    s_database->Execute("DROP TRIGGER t13_refuse ON tsydata.pogmaster; DROP FUNCTION tsydata.t13_refuse()");
    EXPECT_EQ(Approved(), "");
}

TEST_F(PogListCommands, RefusedSelectionsAreReportedByKind)
{
    CRowColArray lines;
    // The grid lines of the three selected rows. A refused position is an index into this array,
    // so the positions 1 and 2 are reported as rows 4 and 5, and position 0 as row 2.
    for (ROWCOL line : {2, 4, 5})
        lines.Add(line);
    struct Case {
        const char* name;
        std::vector<int> positions;  // refused positions of the selection
        int selected;
        int kind;
        const char* text;            // the box, empty for none
        int answer;
        int result;
    };
    // Kind 0 stands for planograms that are not available, kind 1 for those already approved. When
    // the whole selection is refused there is nothing to go on with: one OK box and the result 0,
    // with a wording of its own for a selection of one. When a part is refused, the box asks, and
    // the answer becomes the result.
    const Case cases[] = {
        {"none refused", {}, 3, 0, "", 0, 1},
        {"the one selected is not available", {0}, 1, 0, "The planogram is not available for approval.", IDOK, 0},
        {"the one selected is approved", {0}, 1, 1, "The planogram is already approved for this store.", IDOK, 0},
        {"all not available", {0, 1, 2}, 3, 0, "Each of the planograms that you have selected are not available", IDOK, 0},
        {"all approved", {0, 1, 2}, 3, 1, "are already approved in their respective stores.", IDOK, 0},
        {"some not available, Yes", {1, 2}, 3, 0, "not available for approval: row(s) 4, 5.  Do you wish", IDYES, 1},
        {"some approved, No", {0}, 3, 1, "already approved: row(s) 2.  Do you wish", IDNO, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, CPogApprovalRow> rows;
        for (int position : c.positions)
            rows[position].lMasterKey = 31 + position;
        testsupport::MessageBoxScript boxes;
        if (*c.text)
            boxes.Expect(c.text, c.answer);
        EXPECT_EQ(m_pView->ReportRefused(rows, c.selected, c.kind, lines), c.result);
        EXPECT_EQ(boxes.Seen().size(), *c.text ? 1u : 0u);
        // The map is emptied whatever the answer was, so the same one can be filled again for the
        // next kind.
        EXPECT_TRUE(rows.empty());
    }
}

// The result tells whether anything was approved, and the box tells that something was not. Store
// 4802 closes in ten days, before the start in 20 days, so 32 and 33 are refused and 31 goes
// through.
TEST_F(PogListCommands, ApprovingSeveralSaysWhenRowsWereLeftOut)
{
    constexpr const char* kLeftOut = "did not meet business process requirements";
    Assign({{31, 4801, 7101, "current_date + 20", 0, 0}, {32, 4802, 7102, "current_date + 20", 0, 0},
            {33, 4802, 7103, "current_date + 20", 0, 0}});
    std::map<int, CPogApprovalRow> rows;
    // The map is keyed by the position in the selection and may have gaps, such as the one at 1
    // here. The master key is the one field this command is given; the start dates come from the
    // database.
    rows[0].lMasterKey = 31;
    rows[2].lMasterKey = 32;
    {
        testsupport::MessageBoxScript boxes;
        boxes.Expect(kLeftOut, IDOK);
        EXPECT_EQ(m_pView->ApproveSeveralAssignments(rows), 1);
        EXPECT_EQ(boxes.Seen().size(), 1u);
    }
    EXPECT_EQ(Approved(), "31");
    // Nothing approved: the same message, and the command reports nothing done.
    rows.clear();
    rows[0].lMasterKey = 32;
    rows[1].lMasterKey = 33;
    testsupport::MessageBoxScript boxes;
    boxes.Expect(kLeftOut, IDOK);
    EXPECT_EQ(m_pView->ApproveSeveralAssignments(rows), 0);
    EXPECT_EQ(Approved(), "31");
}

// Unlike the bulk run, approving one takes the start date from the row it is given: both
// assignments have a null start in the database, and the approval writes the date as well as the
// status.
TEST_F(PogListCommands, ApprovingOneRunsTheMasterRecordsChecks)
{
    Assign({{31, 4801, 7101, "NULL", 0, 0}, {32, 4802, 7102, "NULL", 0, 0}});
    CTime now = CTime::GetCurrentTime();
    // Noon keeps the day right across a clock change. Twenty days are 480 hours; counted from
    // midnight, an hour's shift could end at 23:00 the day before, while from noon it ends at
    // 11:00 or 13:00 of the wanted day. The time is then cut back to midnight for the date value.
    CTime day(now.GetYear(), now.GetMonth(), now.GetDay(), 12, 0, 0);
    day += CTimeSpan(20, 0, 0, 0);
    std::map<int, CPogApprovalRow> rows;
    rows[0].lMasterKey = 31;
    rows[0].actualStart = CDV(DV_DATE);
    rows[0].actualStart.SetDate(CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0));
    EXPECT_EQ(m_pView->ApproveOneAssignment(rows), 1);
    EXPECT_EQ(s_database->QueryValue("SELECT pog_actual_start - current_date FROM tsydata.pogmaster"
                                     " WHERE pog_master_id = 31"),
              "20");
    // The row keeps its start 20 days ahead and changes just its key. Assignment 32 belongs to the
    // store that closes in ten days, so the same date that passed for 31 is now refused with a
    // message.
    rows[0].lMasterKey = 32;
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Assignments to closed stores cannot be approved.", IDOK);
    EXPECT_EQ(m_pView->ApproveOneAssignment(rows), 0);
    EXPECT_EQ(Approved(), "31");
}

// The outside object is called when the preference asks for it and its server is registered.
// Neither condition decides the approval itself, which succeeds in all three cases.
TEST_F(PogListCommands, ApprovingOneHandsTheStoreToTheItemApprovalObjectWhenAsked)
{
    Assign({{41, 4801, 7101, "NULL", 0, 0}, {42, 4801, 7102, "NULL", 0, 0}, {43, 4801, 7103, "NULL", 0, 0}});
    const struct {
        long key;
        const char* preference;
        bool server;
        bool handed;
    } cases[] = {
        {41, "1", true, true},
        {42, "0", true, false},   // not asked for
        {43, "1", false, false},  // not installed: the approval goes on without it
    };
    // Grows with each case, because the rows are assigned once before the loop and stay approved:
    // "41", then "41,42", then "41,42,43".
    std::string approved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CPreference::WriteSetting("POGITEM_APPROVAL", c.preference);
        if (c.server)
            RegisterSkuReviewServers();
        else
            RevokeSkuReviewServers();
        // The recorded calls are kept outside this test, so they are cleared for the count below
        // to belong to this case alone.
        ClearItemApprovalCalls();
        std::map<int, CPogApprovalRow> rows;
        rows[0].lMasterKey = c.key;
        // The store comes from this row and is what the object is expected to receive as storeId.
        rows[0].lStore = 4801;
        const CTime day = CTime::GetCurrentTime() + CTimeSpan(20, 0, 0, 0);
        rows[0].actualStart = CDV(DV_DATE);
        rows[0].actualStart.SetDate(CTime(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0));
        EXPECT_EQ(m_pView->ApproveOneAssignment(rows), 1);
        approved += (approved.empty() ? "" : ",") + std::to_string(c.key);
        EXPECT_EQ(Approved(), approved);
        ASSERT_EQ(ItemApprovalCalls().size(), c.handed ? 1u : 0u);
        if (c.handed) {
            EXPECT_EQ(ItemApprovalCalls()[0].storeId, 4801);
            EXPECT_EQ(ItemApprovalCalls()[0].pDb, CTsyIntApi::GetDb());
        }
    }
    // The registration and the recorded calls live outside the database, and POGITEM_APPROVAL is
    // not among the preferences that SetUp deletes. All three are put back here for the tests that
    // follow.
    RegisterSkuReviewServers();
    ClearItemApprovalCalls();
    CPreference::WriteSetting("POGITEM_APPROVAL", "0");
}

// CanDeletePog returns 1 when the deletion may go on. It does more than check: after a Yes it has
// already removed the planogram's assignments, while the planogram itself is left to
// DeletePogRows.
TEST_F(PogListCommands, DeletionChecksRefuseOrRemoveTheAssignmentsFirst)
{
    struct Case {
        const char* name;
        int allowed;
        const char* prepare;
        std::vector<std::pair<std::string, int>> boxes;
        int result;
        const char* assignments;  // master rows left of planogram 9501
    };
    // The refusals come before the question: applied movement or an approval ends the check with
    // an OK box and leaves the assignment in place. The text for the approved case is given in
    // full because its second sentence is also the whole message of the case where deletion is not
    // allowed.
    const Case cases[] = {
        {"not assigned", 1, "", {}, 1, "0"},
        {"deletion not allowed", 0, "", {{"Cannot delete planogram.", IDOK}}, 0, "0"},
        {"movement applied", 1, "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_mvmt_applied) VALUES (31, 9501, 1)",
         {{"Read only planograms cannot be deleted.", IDOK}}, 0, "1"},
        {"approved", 1, "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, approval_status) VALUES (31, 9501, 1)",
         {{"Planogram has been approved for some stores.\nCannot delete planogram.", IDOK}}, 0, "1"},
        {"assigned, No", 1, "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (31, 9501), (32, 9501)",
         {{"Store Assignments have been made for this planogram.  Are you sure", IDNO}}, 0, "2"},
        {"assigned, Yes", 1, "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (31, 9501), (32, 9501)",
         {{"Store Assignments have been made for this planogram.  Are you sure", IDYES}}, 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_database->Execute("DELETE FROM tsydata.pogmaster");
        if (*c.prepare)
            s_database->Execute(c.prepare);
        CPreference::Cleanup();
        CPreference::WriteSetting("POG_DELETE_ALLOWED", c.allowed);
        testsupport::MessageBoxScript boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.Expect(text, answer);
        EXPECT_EQ(m_pView->CanDeletePog(9501), c.result);
        EXPECT_EQ(boxes.Seen().size(), c.boxes.size());
        EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.pogmaster WHERE pog_model_id = 9501"),
                  c.assignments);
    }
}

TEST_F(PogListCommands, DeletionRemovesThePlanogramRowsOfTheListsMode)
{
    // An empty list returns false and deletes nothing: all three planograms are still there for
    // the next call.
    EXPECT_FALSE(m_pView->DeletePogRows({}));
    EXPECT_TRUE(m_pView->DeletePogRows({9501, 9503}));
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(lv7loc_id::text, ',') FROM tsydata.lv7loc"), "9502");
    // The mode picks the table. The first deletion left the row of 9501 in bpt_mast alone, which
    // is why "9501" remains there after 9502 goes, and this deletion in turn leaves 9502 in
    // lv7loc.
    m_pView->m_bBptMode = 1;
    EXPECT_TRUE(m_pView->DeletePogRows({9502}));
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(lv7loc_id::text, ',') FROM tsydata.bpt_mast"), "9501");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.lv7loc"), "1");
}

TEST_F(PogListCommands, FixtureTypeNamesAreStoredWithTheirQuotes)
{
    // Three single quotes, each of which would end an SQL text early if it were not doubled. The
    // name is then looked up with the same quotes, so both the writing and the searching have to
    // treat them alike.
    const CString name = "O'Brien's 4' Gondola";
    long owner = -5;
    EXPECT_FALSE(m_pView->FindFixtureTypeByName(name, owner));
    EXPECT_FALSE(m_pView->FixtureTypeExists(9501));
    EXPECT_TRUE(m_pView->InsertFixtureType(name, 9501));
    EXPECT_TRUE(m_pView->InsertFixtureType("Shelf", 9502));
    // On a hit, owner receives the id of the planogram that holds the name, not the id of the
    // fixture type: 9501, where the type's own id is 1.
    EXPECT_TRUE(m_pView->FindFixtureTypeByName(name, owner));
    EXPECT_EQ(owner, 9501);
    EXPECT_TRUE(m_pView->FixtureTypeExists(9501));
    EXPECT_TRUE(m_pView->UpdateFixtureType("End cap 'A'", 9501));
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(fixture_type_id || '|' || fixture_type_name || '|' || lv7loc_id,"
                                     " ';' ORDER BY fixture_type_id) FROM tsydata.fixture_type_lkup"),
              "1|End cap 'A'|9501;2|Shelf|9502");
}

TEST_F(PogListCommands, DefiningAFixtureTypeRegistersTheIdTextOnce)
{
    // Both planograms get the same ID text, so the second one must collide with the first. The
    // doubled quote is SQL for the stored text GON-4'S. The cells are read after this update,
    // since they supply the text that becomes the name.
    s_database->Execute("UPDATE tsydata.lv7loc SET lv7loc_userid = 'GON-4''S', lv4loc_id = 4801 WHERE lv7loc_id IN (9501, 9502)");
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    const auto cells = SectionCells();
    const CCubeCell* pCell = cells.count(9501) ? cells.at(9501) : nullptr;
    const CCubeCell* pOther = cells.count(9502) ? cells.at(9502) : nullptr;
    ASSERT_NE(pCell, nullptr);
    ASSERT_NE(pOther, nullptr);
    {
        CRequest request(pDoc);
        // The type goes into the lookup table at once, while the change to the planogram's cell is
        // merely collected in the request. The cell shows -1 in field 101 after RequestApply has
        // run.
        EXPECT_EQ(m_pView->DefineFixtureType(pCell, request), 1);
        EXPECT_EQ(request.GetCount(), 1);
        ASSERT_TRUE(pDoc->RequestApply(request));
        EXPECT_EQ(pCell->GetLongValue(101, 0, HL_SECTION), -1);
    }
    EXPECT_EQ(s_database->QueryValue("SELECT fixture_type_name || '|' || lv7loc_id FROM tsydata.fixture_type_lkup"),
              "GON-4'S|9501");
    {
        // The same planogram again: nothing to do.
        CRequest request(pDoc);
        testsupport::MessageBoxScript boxes;
        EXPECT_EQ(m_pView->DefineFixtureType(pCell, request), 0);
        EXPECT_EQ(request.GetCount(), 0);
        EXPECT_TRUE(boxes.Seen().empty());
    }
    {
        // Another planogram with that ID text is told to change it.
        CRequest request(pDoc);
        testsupport::MessageBoxScript boxes;
        boxes.Expect("There is already a Fixture Type named 'GON-4'S'.\nChange the planogram's '", IDOK);
        EXPECT_EQ(m_pView->DefineFixtureType(pOther, request), 0);
        EXPECT_EQ(request.GetCount(), 0);
    }
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.fixture_type_lkup"), "1");
}

// DefineFixtureTypes wraps the single definitions in one transaction and ends it on both paths:
// committed when at least one planogram changed, rolled back when none did. The second call passes
// 9501 again, which is already registered, and so returns false.
TEST_F(PogListCommands, DefiningSeveralFixtureTypesCommitsOnlyWhenOneChanged)
{
    s_database->Execute("UPDATE tsydata.lv7loc SET lv4loc_id = 4801");
    CCubeDoc* pDoc = m_app->GetGlobalDocument();
    auto cells = SectionCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(m_pView->DefineFixtureTypes(pDoc, {cells[9501], cells[9503]}));
    EXPECT_FALSE(m_pView->m_pDb->IsInTransaction());
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(fixture_type_name || '|' || lv7loc_id, ';' ORDER BY lv7loc_id)"
                                     " FROM tsydata.fixture_type_lkup"),
              "CER-1|9501;COF-1|9503");
    EXPECT_EQ(cells[9503]->GetLongValue(101, 0, HL_SECTION), -1);
    // Nothing to change: rolled back, and the table is free again for others.
    EXPECT_FALSE(m_pView->DefineFixtureTypes(pDoc, {cells[9501]}));
    EXPECT_FALSE(m_pView->m_pDb->IsInTransaction());
    // A transaction that was still open with changes to the table would hold a lock that conflicts
    // with this one. The timeout turns such a wait into an error after two seconds, where the test
    // would otherwise hang.
    s_database->Execute("SET lock_timeout = '2s'; LOCK TABLE tsydata.fixture_type_lkup IN EXCLUSIVE MODE");
    EXPECT_EQ(s_database->QueryValue("SELECT count(*) FROM tsydata.fixture_type_lkup"), "2");
}

TEST_F(PogListCommands, OpeningAPlanogramAsksAboutItsStoresAndOpensAutoSplitOnesReadOnly)
{
    s_database->Execute("UPDATE tsydata.lv7loc SET lv4loc_id = 4801");
    struct Case {
        const char* name;
        const char* prepare;
        std::vector<std::pair<std::string, int>> boxes;
        int opened;    // layouts opened
        int readOnly;  // the layout's read-only flag
    };
    // Applied movement is looked at first: its row is approved too, and still no question comes,
    // just a read-only layout. The auto-split flag comes after the question, so that case asks and
    // then opens read-only. A No opens no layout, and its read-only value is not looked at.
    const Case cases[] = {
        {"not assigned", "", {}, 1, 0},
        {"approved somewhere, No",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, approval_status) VALUES (31, 9501, 1)",
         {{"This planogram has been approved for some stores.\nAre you sure", IDNO}}, 0, 0},
        {"approved somewhere, Yes",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, approval_status) VALUES (31, 9501, 1)",
         {{"This planogram has been approved for some stores.\nAre you sure", IDYES}}, 1, 0},
        {"assigned, Yes", "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (31, 9501)",
         {{"Store Assignments have been made for this planogram.\nAre you sure", IDYES}}, 1, 0},
        {"auto-split, asked first", "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id) VALUES (31, 9501);"
         "UPDATE tsydata.lv7loc SET auto_split = 1 WHERE lv7loc_id = 9501",
         {{"Store Assignments have been made", IDYES}}, 1, 1},
        {"movement applied: read-only, nothing asked",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_mvmt_applied, approval_status)"
         " VALUES (31, 9501, 1, 1)", {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_database->Execute("DELETE FROM tsydata.pogmaster; UPDATE tsydata.lv7loc SET auto_split = 0");
        if (*c.prepare)
            s_database->Execute(c.prepare);
        // Read after the case's rows are in place, because the cells carry the auto-split flag.
        const auto cells = SectionCells();
        ASSERT_EQ(cells.count(9501), 1u);
        testsupport::MessageBoxScript boxes;
        for (const auto& [text, answer] : c.boxes)
            boxes.Expect(text, answer);
        m_pView->OpenPlanogramOfCell(cells.at(9501));
        EXPECT_EQ(boxes.Seen().size(), c.boxes.size());
        const auto layouts = ViewsOf<CLayout>();
        ASSERT_EQ(static_cast<int>(layouts.size()), c.opened);
        // Each layout is closed before the next case, which counts the open layouts and would find
        // this one too. The pending events are then handled so that the closing is complete.
        for (CLayout* pLayout : layouts) {
            EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, c.readOnly);
            pLayout->GetParentFrame()->DestroyWindow();
        }
        testsupport::ProcessPendingEvents();
    }
}

TEST_F(PogListCommands, FinancialsRunTheProcedureOncePerPlanogramInOrder)
{
    // This table is made once for the suite and SetUp does not empty it.
    s_database->Execute("DELETE FROM tsydata.t13_analyzer_calls");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("Problem executing procedure to generate roll records for planogram.\n", IDOK);
    // The order is deliberately neither rising nor falling by chance of the key: the calls must
    // follow the list as given. The one that fails stands in the middle, so 9501 after it shows
    // that one failure does not end the run.
    m_pView->GenerateFinancials({9503, 9502, 9501});
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_NE(boxes.Seen()[0].text.find("no roll records for 9502"), std::string::npos);
    // The failed call's row went with its statement.
    EXPECT_EQ(s_database->QueryValue("SELECT string_agg(lv7loc_id::text, ',' ORDER BY n) FROM tsydata.t13_analyzer_calls"),
              "9503,9501");
}

TEST_F(PogListCommands, TheCopyOptionsToggleByCommand)
{
    // The products option belongs to the view and starts switched on in each new one. The
    // assignments option is kept by CAppOptions outside the view, so its state is noted first,
    // compared with its opposite, and toggled back at the end.
    const BOOL assignments = CAppOptions::IncludeAssignmentsOn();
    EXPECT_TRUE(m_pView->m_bIncludeProducts);
    m_pView->SendMessage(WM_COMMAND, 33055);
    EXPECT_FALSE(m_pView->m_bIncludeProducts);
    m_pView->SendMessage(WM_COMMAND, 33056);
    EXPECT_EQ(CAppOptions::IncludeAssignmentsOn(), !assignments);
    m_pView->SendMessage(WM_COMMAND, 33055);
    m_pView->SendMessage(WM_COMMAND, 33056);
    EXPECT_TRUE(m_pView->m_bIncludeProducts);
    EXPECT_EQ(CAppOptions::IncludeAssignmentsOn(), assignments);
}

TEST_F(PogListCommands, APlanogramOpensReadOnlyWithMovementOrWithoutTheEditRight)
{
    EXPECT_EQ(m_pView->IsPogReadOnly(9501), 0);
    s_database->Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, pog_mvmt_applied) VALUES (31, 9501, 1)");
    EXPECT_EQ(m_pView->IsPogReadOnly(9501), 1);
    EXPECT_EQ(m_pView->IsPogReadOnly(9502), 0);
    // The group may not edit planograms.
    s_database->Execute("INSERT INTO tsyapp.tsy_group_rights (tsy_group_id, module_level, right_mode, granted)"
                        " VALUES (42, 7, 2, 0)");
    // The rights are loaded again after the insert, so that the main frame's access object takes
    // in the new row.
    ASSERT_TRUE(m_pMain->GetAccess()->LoadRights(m_pView->m_pDb, 1042));
    // Planogram 9502 has no movement applied and was editable a moment ago, so the result can come
    // from the right alone.
    EXPECT_EQ(m_pView->IsPogReadOnly(9502), 1);
    // SetUp does not clear the group's rights, so the row is removed here for the tests that
    // follow.
    s_database->Execute("DELETE FROM tsyapp.tsy_group_rights WHERE tsy_group_id = 42");
}

}  // namespace
