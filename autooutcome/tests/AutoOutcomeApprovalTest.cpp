/*
 * Runs CAutoOutcome's approval, dirty marking, mode, clearing and unstitching calls against a real
 * database. A test changes rows with Execute or SetSetting, calls the store, and reads the tables
 * back as short comma-separated strings through Result, Approval, Column and Flags. SetUp rebuilds
 * the rows, and the table-driven tests call it again for each case so that no case sees the
 * changes of the one before. Tests that alter the schema restore it before their assertions.
 */
#include "ApprovalFixture.h"

#include "DialogHooks.h"

#include "window/MessageBox.h"

#include <algorithm>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Whole days between two local midnights, whatever summer time does between them.
long long Days(CTimeSpan span) { return (span.GetTotalSeconds() + 43200) / 86400; }

// The shared store is not silent, so its errors go to message boxes; tests that expect a database
// error mostly build a silent store and capture standard output instead.
class AutoOutcomeApproval : public ApprovalFixture {
protected:
    void SetUp() override
    {
        ApprovalFixture::SetUp();
        // A store made after the rows, which knows the automation user.
        store = CAutoOutcome(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    }

    // Replaced by each SetUp, also inside the case loops, which drops whatever the previous store
    // had remembered, such as the current layer.
    CAutoOutcome store;
};

// Group (10, 500, 12) has links 100, 101 and 103 in the current layer. Link 101 also belongs to
// the unapproved group (10, 600, 12), so 1001 waits, while 1004 is left out because its model is
// in layer 1.
TEST_F(AutoOutcomeApproval, ApprovingApprovesThePlanogramsOfLinksNoUnapprovedGroupShares)
{
    EXPECT_TRUE(store.SetApproval(10, 500, 12, true, 7, false, 0));
    EXPECT_EQ(Result(1), "1,12,6,-,-");
    EXPECT_EQ(Approval(1000), "1,7,true,0");
    EXPECT_EQ(Approval(1003), "1,7,true,0");
    EXPECT_EQ(Approval(1001), "0,NULL,NULL,0");
    EXPECT_EQ(Approval(1004), "0,NULL,NULL,0");
    EXPECT_EQ(Flags("user_modify_flag"), "200=Y 201=- 203=Y 204=- 211=-");

    // Once the sharing group is approved, its approval approves the shared planogram.
    EXPECT_TRUE(store.SetApproval(10, 600, 12, true, 8, false, 0));
    EXPECT_EQ(Approval(1001), "1,8,true,0");
    // The flag goes to the model named by the planogram-master row. Row 1001 names 201, so 201
    // gets Y although group 600, whose own model is 211, triggered the approval.
    EXPECT_EQ(Flags("user_modify_flag"), "200=Y 201=Y 203=Y 204=- 211=-");
}

TEST_F(AutoOutcomeApproval, ApprovingEitherGroupApprovesASharedPlanogramWhenBothAreApproved)
{
    // Row 3 is the sharing group (10, 600, 12). Writing its approval directly leaves 1001
    // unapproved until ApprovePOG runs.
    Execute("UPDATE tsydata.auto_results SET approval_status = 1 WHERE auto_results_id = 3");
    EXPECT_TRUE(store.ApprovePOG(10, 500, 12, true, 7));
    EXPECT_EQ(Approval(1001), "1,7,true,0");
    // ApprovePOG leaves the results rows alone.
    EXPECT_EQ(Result(1), "1,45,47,52,failed");
}

TEST_F(AutoOutcomeApproval, APeriodOtherThanZeroMustBeTheRowsPeriod)
{
    // The row starts unapproved so that the first digit of Result shows whether the refused call
    // wrote anything.
    Execute("UPDATE tsydata.auto_results SET approval_status = 0 WHERE auto_results_id = 1");
    EXPECT_FALSE(store.SetApproval(10, 500, 12, true, 7, false, 99));
    EXPECT_EQ(Result(1), "0,45,47,52,failed");
    EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
    // 41 is the row's own period, so the call is accepted; the true before it skips the
    // planograms.
    EXPECT_TRUE(store.SetApproval(10, 500, 12, true, 7, true, 41));
    EXPECT_EQ(Result(1), "1,12,6,-,-");
    // Skipped: the planograms stay as they are.
    EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
    // Level 14 has no results row, so even period 0, which accepts any period, cannot make this
    // succeed.
    EXPECT_FALSE(store.SetApproval(10, 500, 14, true, 7, true, 0));
}

TEST_F(AutoOutcomeApproval, TheAutomationUserLeavesStatusFailureAndErrorsAsTheyAre)
{
    // User 3 is the automation user: the approval digit changes, but 45, 47, 52 and the message
    // stay.
    EXPECT_TRUE(store.SetApproval(10, 500, 12, false, 3, true, 0));
    EXPECT_EQ(Result(1), "0,45,47,52,failed");
    EXPECT_TRUE(store.SetApproval(10, 500, 12, true, 3, true, 0));
    EXPECT_EQ(Result(1), "1,45,47,52,failed");
    // Any other user, also user 0.
    EXPECT_TRUE(store.SetApproval(10, 500, 12, false, 0, true, 0));
    // A user other than the automation user also replaces the status (8 for unapproved, 12 for
    // approved), sets the failure to 6 and clears the error columns.
    EXPECT_EQ(Result(1), "0,8,6,-,-");
    EXPECT_TRUE(store.SetApproval(10, 600, 12, true, 0, true, 0));
    EXPECT_EQ(Result(3), "1,12,6,-,-");
}

TEST_F(AutoOutcomeApproval, WithoutAnAutomationUserEveryUserWritesTheStatus)
{
    Execute("DELETE FROM tsyapp.tsy_user WHERE userident = 'GA'");
    // The shared store was made while the user still existed, so this needs a new one.
    CAutoOutcome withoutGa(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
    EXPECT_TRUE(withoutGa.SetApproval(10, 500, 12, false, 3, true, 0));
    EXPECT_EQ(Result(1), "0,8,6,-,-");
}

// One value of AUTO_BUSINESS_CYCLE with its expected effects; a missing row has to behave like
// "1".
struct BusinessCycleCase {
    const char* setting;  // nullptr: no row
    // Expected replan_merch_grp of row 1 after the approval.
    const char* replanAfterApproval;
    // Either 1000 or 1005; the other one must stay unapproved.
    int approvedPogMaster;
};

TEST_F(AutoOutcomeApproval, TheBusinessCycleSettingChoosesThePlanogramMasterRowAndTheReplanFlag)
{
    // A later planogram of link 100, planned after the period.
    const BusinessCycleCase cases[] = {{nullptr, "1", 1000}, {"1", "1", 1000}, {"0", "0", 1005}};
    for (const BusinessCycleCase& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "no row");
        SetUp();
        // Both rows are current on link 100. The period ends 30 days ahead, so 1005, planned for
        // day 40, is outside it: the business cycle picks 1000, and without the cycle the later
        // 1005 is picked.
        Execute("INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_planned_start, "
                "pog_actual_start) VALUES (1005, 200, 100, current_date + 40, current_date + 12)");
        if (c.setting)
            SetSetting("AUTO_BUSINESS_CYCLE", c.setting);
        CAutoOutcome approving(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
        EXPECT_TRUE(approving.SetApproval(10, 500, 12, true, 7, false, 0));
        EXPECT_EQ(Column(1, "replan_merch_grp"), c.replanAfterApproval);
        EXPECT_EQ(Approval(c.approvedPogMaster), "1,7,true,0");
        EXPECT_EQ(Approval(c.approvedPogMaster == 1000 ? 1005 : 1000), "0,NULL,NULL,0");
    }
}

TEST_F(AutoOutcomeApproval, ThePeriodIsNeededOnlyInTheBusinessCycle)
{
    // No period 99 exists, so its dates cannot be found and the approval fails before any
    // planogram changes.
    Execute("UPDATE tsydata.auto_results SET period_lkup_id = 99 WHERE auto_results_id = 1");
    EXPECT_FALSE(store.ApprovePOG(10, 500, 12, true, 7));
    EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
    // The same store is used again, so ApprovePOG has to read this setting at the call and not
    // keep it from construction.
    SetSetting("AUTO_BUSINESS_CYCLE", "0");
    EXPECT_TRUE(store.ApprovePOG(10, 500, 12, true, 7));
    EXPECT_EQ(Approval(1000), "1,7,true,0");
}

TEST_F(AutoOutcomeApproval, ApprovingFailsWithoutAPeriodOrALinkInTheCurrentLayer)
{
    EXPECT_FALSE(store.ApprovePOG(10, 500, 13, true, 7));
    // No link is in layer 5. The store keeps a layer once it knows it, so this change counts only
    // if the failed call above ended before reading the layer.
    Execute("UPDATE tsyapp.tess_config SET auto_cycle_layer = 5");
    EXPECT_FALSE(store.ApprovePOG(10, 600, 12, true, 7));
    EXPECT_FALSE(store.ApprovePOG(10, 500, 14, true, 7));
}

// One lead time with the expected appr_exception of 1000, which starts in 10 days, and of 1003,
// which starts in 5. With "7", 10 days is outside the lead time and 5 is within it, giving 0 and
// 1.
struct LeadTimeCase {
    const char* days;  // nullptr: no row
    int exceptionIn10Days;
    int exceptionIn5Days;
};

TEST_F(AutoOutcomeApproval, APlanogramStartingWithinTheLeadTimeIsApprovedAsAnException)
{
    const LeadTimeCase cases[] = {{nullptr, 0, 0}, {"0", 0, 0}, {"7", 0, 1}, {"14", 1, 1}};
    for (const LeadTimeCase& c : cases) {
        SCOPED_TRACE(c.days ? c.days : "no row");
        SetUp();
        if (c.days)
            SetSetting("POG Lead Time - Days", c.days);
        EXPECT_TRUE(store.ApprovePOG(10, 500, 12, true, 7));
        EXPECT_EQ(Approval(1000), "1,7,true," + std::to_string(c.exceptionIn10Days));
        EXPECT_EQ(Approval(1003), "1,7,true," + std::to_string(c.exceptionIn5Days));
    }
}

// A label for the failure trace and the SQL that makes the planogram of link 100 impossible to
// approve.
struct SkipCase {
    const char* name;
    const char* change;
};

// A skipped link does not make the call fail. Row 1003 starts on day 5, before both closing dates
// used here (day 8 and day 10), so it is approved in each case. Row 1006 has already ended and is
// not current itself, but it is approved and starts on day 10 like 1000, which is enough to block
// it.
TEST_F(AutoOutcomeApproval, ALinkThatCannotStartIsSkippedAndTheOthersAreApproved)
{
    const SkipCase cases[] = {
        {"no actual start", "UPDATE tsydata.pogmaster SET pog_actual_start = NULL WHERE pog_master_id = 1000"},
        {"movement applied", "UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 1000"},
        {"store closed on the start", "UPDATE tsydata.lv4loc SET close_date = current_date + 10"},
        {"store closed before the start", "UPDATE tsydata.lv4loc SET close_date = current_date + 8"},
        {"an approved planogram starts the same day",
         "INSERT INTO tsydata.pogmaster (pog_master_id, pog_model_id, live_lv7loc_id, pog_planned_start, "
         "pog_actual_start, pog_end_date, approval_status) VALUES "
         "(1006, 200, 100, current_date - 100, current_date + 10, current_date - 50, 1)"},
        {"no current planogram", "UPDATE tsydata.pogmaster SET pog_end_date = current_date WHERE pog_master_id = 1000"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Execute(c.change);
        EXPECT_TRUE(store.ApprovePOG(10, 500, 12, true, 7));
        EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
        EXPECT_EQ(Approval(1003), "1,7,true,0");
        // 201 is blank for another reason: its link is shared with the unapproved group.
        EXPECT_EQ(Flags("user_modify_flag"), "200=- 201=- 203=Y 204=- 211=-");
    }
}

TEST_F(AutoOutcomeApproval, AStoreClosedAfterTheStartDoesNotStopTheApproval)
{
    // One day after the start on day 10. Together with the closing on day 10 in the test above,
    // this fixes the boundary: the store must close later than the start day.
    Execute("UPDATE tsydata.lv4loc SET close_date = current_date + 11");
    EXPECT_TRUE(store.ApprovePOG(10, 500, 12, true, 7));
    EXPECT_EQ(Approval(1000), "1,7,true,0");
}

TEST_F(AutoOutcomeApproval, UnapprovingLeavesPlanogramsWithAppliedMovementApproved)
{
    // Approves all the master rows first, then marks movement on 1003 alone, so a row that stays
    // approved was left out on purpose.
    Execute("UPDATE tsydata.pogmaster SET approval_status = 1, approved_by = 7, approval_date = current_date, "
            "appr_exception = 1; UPDATE tsydata.pogmaster SET pog_mvmt_applied = 1 WHERE pog_master_id = 1003");
    EXPECT_TRUE(store.SetApproval(10, 500, 12, false, 7, false, 0));
    EXPECT_EQ(Result(1), "0,8,6,-,-");
    EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
    // Link 101 is shared, yet its planogram is unapproved: the sharing group holds back an
    // approval, not its removal.
    EXPECT_EQ(Approval(1001), "0,NULL,NULL,0");
    EXPECT_EQ(Approval(1003), "1,7,true,1");
    EXPECT_EQ(Approval(1004), "1,7,true,1");
}

TEST_F(AutoOutcomeApproval, ApprovalStopsAtAPlanogramMasterRowThatCannotBeWritten)
{
    // The constraint can be added because 1000 is still unapproved, and it then rejects just the
    // update that approves it.
    Execute("ALTER TABLE tsydata.pogmaster ADD CONSTRAINT not_1000 CHECK (pog_master_id <> 1000 OR approval_status = 0)");
    CAutoOutcome silent(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    bool approved = silent.ApprovePOG(10, 500, 12, true, 7);
    std::string out = GetCapturedStdout();
    Execute("ALTER TABLE tsydata.pogmaster DROP CONSTRAINT not_1000");
    EXPECT_FALSE(approved);
    EXPECT_NE(out.find("not_1000"), std::string::npos) << out;
    // Row 1003 is not checked, since whether it was approved before the stop depends on the order
    // in which the links are visited.
    EXPECT_EQ(Approval(1000), "0,NULL,NULL,0");
}

TEST_F(AutoOutcomeApproval, TheCurrentLayerIsReadOnceItIsKnown)
{
    Execute("DELETE FROM tsyapp.tess_config");
    // 0 stands for an unknown layer and is not kept, so the next call asks the table again; 2 is
    // then kept although the table moves on to 3.
    EXPECT_EQ(store.GetCurrentLayer(), 0);
    Execute("INSERT INTO tsyapp.tess_config (config_id, auto_cycle_layer) VALUES (1, 2)");
    EXPECT_EQ(store.GetCurrentLayer(), 2);
    Execute("UPDATE tsyapp.tess_config SET auto_cycle_layer = 3");
    EXPECT_EQ(store.GetCurrentLayer(), 2);
}

TEST_F(AutoOutcomeApproval, TheQueriesOfTheApprovalAnswerFromTheTables)
{
    CTime start;
    CTime end;
    EXPECT_TRUE(store.GetPeriodStartEndDate(41, start, end));
    // If the clocks go forward within the period, the span is 5180400 seconds. Days adds half a
    // day before dividing and still gets 60, where plain division would give 59.
    EXPECT_EQ(Days(end - start), 60);
    // start and end are used again below, so the failed lookup has to leave them at the dates of
    // period 41.
    EXPECT_FALSE(store.GetPeriodStartEndDate(99, start, end));

    std::vector<int> links;
    EXPECT_TRUE(store.GetLocLinkVector(10, 500, 12, 2, links));
    // The order of the links is not part of the result, so they are sorted before comparing.
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<int>{100, 101, 103}));

    CString condition;
    EXPECT_TRUE(store.GetRelatedMLPs(101, 500, 12, 2, condition));
    // The group that asks is left out; the rest becomes an SQL condition that
    // CheckForUnapprovedMLPs can use as it is.
    EXPECT_EQ(std::string(condition), "merch_id = 600 and merch_level = 12");
    Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, merch_id, merch_level, layer, loc_link_id) "
            "VALUES (212, 700, 13, 2, 101)");
    condition.Empty();
    EXPECT_TRUE(store.GetRelatedMLPs(101, 500, 12, 2, condition));
    // With two related groups, either order is accepted.
    EXPECT_TRUE(condition == "merch_id = 600 and merch_level = 12 OR merch_id = 700 and merch_level = 13" ||
                condition == "merch_id = 700 and merch_level = 13 OR merch_id = 600 and merch_level = 12")
        << condition;
    EXPECT_TRUE(store.CheckForUnapprovedMLPs(10, condition));
    EXPECT_FALSE(store.CheckForUnapprovedMLPs(10, ""));
    Execute("UPDATE tsydata.auto_results SET approval_status = 1");
    EXPECT_FALSE(store.CheckForUnapprovedMLPs(10, condition));

    int pogMasterId = 0;
    int modelId = 0;
    CTime actualStart;
    // Starts as true so that the false expected below must have been written by the call.
    bool movementApplied = true;
    EXPECT_TRUE(store.GetPogMasterData(103, start, end, pogMasterId, modelId, actualStart, movementApplied));
    EXPECT_EQ(pogMasterId, 1003);
    EXPECT_EQ(modelId, 203);
    // The period began 30 days ago and 1003 starts in 5 days, which makes 35.
    EXPECT_EQ(Days(actualStart - start), 35);
    EXPECT_FALSE(movementApplied);
    EXPECT_FALSE(store.GetPogMasterData(105, start, end, pogMasterId, modelId, actualStart, movementApplied));
}

// For all three checks true is the answer that holds an approval back, so a query that fails
// blocks the approval and does not let it through.
TEST_F(AutoOutcomeApproval, TheChecksOfALinkAnswerTrueOnADatabaseError)
{
    CAutoOutcome silent(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    // Renaming the columns makes the queries that use them fail while the tables stay in place.
    Execute("ALTER TABLE tsydata.lv4loc RENAME COLUMN close_date TO closed_on;"
            "ALTER TABLE tsydata.pogmaster RENAME COLUMN pog_actual_start TO actual_start");
    CaptureStdout();
    bool closed = silent.CheckIfStoreClosed(10, CTime::GetCurrentTime());
    bool overlaps = silent.CheckIfApprovalOverlaps(CTime::GetCurrentTime(), 100);
    bool unapproved = silent.CheckForUnapprovedMLPs(10, "no_such_column = 1");
    std::string out = GetCapturedStdout();
    Execute("ALTER TABLE tsydata.lv4loc RENAME COLUMN closed_on TO close_date;"
            "ALTER TABLE tsydata.pogmaster RENAME COLUMN actual_start TO pog_actual_start");
    EXPECT_TRUE(closed);
    EXPECT_TRUE(overlaps);
    EXPECT_TRUE(unapproved);
    EXPECT_NE(out.find("close_date"), std::string::npos) << out;
    EXPECT_NE(out.find("no_such_column"), std::string::npos) << out;
    // The same calls answer false once the columns are back, which shows that the true results
    // came from the errors.
    EXPECT_FALSE(silent.CheckIfStoreClosed(10, CTime::GetCurrentTime()));
    EXPECT_FALSE(silent.CheckIfApprovalOverlaps(CTime::GetCurrentTime(), 100));
}

// One value of AUTO_MERCH_SINGLE_LAYER and one time level passed to SetDirty. Level 50 matches the
// row; 51 does not, and marks it only when the setting is "1".
struct DirtyCase {
    const char* singleLayer;  // nullptr: no row
    int timeLevel;
    bool marked;
};

TEST_F(AutoOutcomeApproval, SetDirtyUnapprovesAndReplansARowOfTheSameTimeUnlessSingleLayered)
{
    const DirtyCase cases[] = {{nullptr, 50, true}, {nullptr, 51, false}, {"0", 51, false}, {"1", 51, true}};
    for (const DirtyCase& c : cases) {
        SCOPED_TRACE(std::string(c.singleLayer ? c.singleLayer : "no row") + " " + std::to_string(c.timeLevel));
        SetUp();
        if (c.singleLayer)
            SetSetting("AUTO_MERCH_SINGLE_LAYER", c.singleLayer);
        // Clears the replan flag and approves the planograms, so that each effect of SetDirty
        // shows as a change.
        Execute("UPDATE tsydata.auto_results SET replan_merch_grp = 0 WHERE auto_results_id = 1;"
                "UPDATE tsydata.pogmaster SET approval_status = 1, approved_by = 7, approval_date = current_date");
        CAutoOutcome dirtying(s_db.get(), PLAN_TYPE_PLANOGRAM, false);
        EXPECT_EQ(dirtying.SetDirty(10, 500, 12, 49, c.timeLevel), c.marked);
        // A marked row is unapproved, gets status 8 and the replan flag, and loses its available
        // space; otherwise the old 1, 45, 0 and 3.5 remain.
        EXPECT_EQ(Column(1, "approval_status || ',' || status_id || ',' || replan_merch_grp || ',' || "
                            "coalesce(avail_lin_meters::text, '-')"),
                  c.marked ? "0,8,1,-" : "1,45,0,3.5");
        EXPECT_EQ(Approval(1000), c.marked ? "0,NULL,NULL,0" : "1,7,true,0");
        // 1004 belongs to layer 1, so it stays approved even when the group is marked.
        EXPECT_EQ(Approval(1004), "1,7,true,0");
    }
    EXPECT_FALSE(store.SetDirty(10, 500, 14, 49, 50));
}

TEST_F(AutoOutcomeApproval, ChangingTheModesMarksTheModelPlanogramsOfTheCurrentLayerDirty)
{
    EXPECT_TRUE(store.SetFillMode(10, 500, 12, AUTO_FILL_MODE_OFF));
    EXPECT_EQ(Column(1, "auto_prod_fill_mode || ',' || replan_merch_grp || ',' || approval_status || ',' || status_id"),
              "0,1,0,8");
    // 204 is in layer 1 and 211 belongs to another group, although it shares link 101, so neither
    // is marked.
    EXPECT_EQ(Flags("auto_dirty_flag"), "200=1 201=1 203=1 204=0 211=0");

    // The same store must now mark 204 in layer 1, so the marking has to follow the table and not
    // the layer that GetCurrentLayer keeps.
    Execute("UPDATE tsydata.lv7loc SET auto_dirty_flag = 0; UPDATE tsyapp.tess_config SET auto_cycle_layer = 1");
    EXPECT_TRUE(store.SetGapMode(10, 500, 12, GAP_BETWEEN_PRODUCTS, 0.0125));
    EXPECT_EQ(Column(1, "auto_gap_mode || ',' || auto_min_gap_width"), "0,0.0125");
    EXPECT_EQ(Flags("auto_dirty_flag"), "200=0 201=0 203=0 204=1 211=0");

    EXPECT_TRUE(store.SetGapMode(10, 600, 12, GAP_BETWEEN_FACINGS, 0.5));
    // The gap mode is stored as a number: 0 between products, as in row 1 above, and 1 between
    // facings.
    EXPECT_EQ(Column(3, "auto_gap_mode || ',' || auto_min_gap_width || ',' || replan_merch_grp"), "1,0.5,1");

    EXPECT_FALSE(store.SetFillMode(10, 500, 14, AUTO_FILL_MODE_ON));
    EXPECT_FALSE(store.SetGapMode(10, 500, 14, GAP_BETWEEN_FACINGS, 1.0));
}

TEST_F(AutoOutcomeApproval, ClearingErrorsAndSpaceTouchesOnlyTheRow)
{
    EXPECT_TRUE(store.ClearErrorValues(10, 500, 12));
    // The error code and message go, while status 45 and failure 47 stay.
    EXPECT_EQ(Result(1), "1,45,47,-,-");
    EXPECT_EQ(Result(3), "0,1,6,9,again");
    EXPECT_TRUE(store.ClearAvailableSpace(10, 500, 12));
    EXPECT_EQ(Column(1, "coalesce(avail_lin_meters::text, '-')"), "-");
    EXPECT_EQ(Column(3, "avail_lin_meters"), "1.5");
    EXPECT_FALSE(store.ClearErrorValues(10, 500, 14));
    // Unlike ClearErrorValues, this call reports success even when no row matches.
    EXPECT_TRUE(store.ClearAvailableSpace(10, 500, 14));
}

TEST_F(AutoOutcomeApproval, UnstitchTakesTheCompositeApart)
{
    Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, record_type) VALUES (900, 'C');"
            "INSERT INTO tsydata.composite_shelf_map (lv7loc_id, lv9loc_id) VALUES (900, 1), (900, 2)");
    EXPECT_EQ(store.Unstitch(900), 0);
    // Adds the two counts, so 0 proves that both the composite and its two map rows are gone.
    EXPECT_EQ(Query("SELECT (SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 900) + "
                    "(SELECT count(*) FROM tsydata.composite_shelf_map)"),
              "0");
}

TEST_F(AutoOutcomeApproval, AFailingUnstitcherIsReportedWithTheDriversText)
{
    // The trigger raises an exception when a planogram row is deleted, which makes the unstitching
    // fail with a text the test can recognise.
    Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, record_type) VALUES (900, 'C');"
            "CREATE FUNCTION public.keep_composite() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "  RAISE EXCEPTION 'composite 900 is locked'; END $$;"
            "CREATE TRIGGER keep_composite BEFORE DELETE ON tsydata.lv7loc "
            "  FOR EACH ROW EXECUTE FUNCTION public.keep_composite()");
    int boxed = 0;
    std::string boxText;
    {
        // The script answers the message box in place of a user and lives only in this block, so
        // the text is copied out before the block ends.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Error occurred when calling unstitcher.\n", IDOK);
        boxed = store.Unstitch(900);
        if (!boxes.Seen().empty())
            boxText = boxes.Seen()[0].text;
    }
    // The second attempt goes through a silent store, which has to print the same report instead
    // of opening a box.
    CAutoOutcome silent(s_db.get(), PLAN_TYPE_PLANOGRAM, true);
    CaptureStdout();
    int printed = silent.Unstitch(900);
    std::string out = GetCapturedStdout();
    Execute("DROP TRIGGER keep_composite ON tsydata.lv7loc; DROP FUNCTION public.keep_composite()");
    EXPECT_EQ(boxed, -1);
    EXPECT_EQ(printed, -1);
    // rfind with position 0 tests that the text begins with the message; the driver's own text may
    // follow anywhere after it.
    EXPECT_EQ(boxText.rfind("Error occurred when calling unstitcher.\n", 0), 0u) << boxText;
    EXPECT_NE(boxText.find("composite 900 is locked"), std::string::npos) << boxText;
    EXPECT_EQ(out.rfind("Error occurred when calling unstitcher.\n", 0), 0u) << out;
    EXPECT_NE(out.find("composite 900 is locked"), std::string::npos) << out;
    // The composite is still there after both failed attempts.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.lv7loc WHERE lv7loc_id = 900"), "1");
}

}  // namespace
