// A worksheet opened, seeded, saved and submitted on the real database: seeded from the
// submitted worksheets around it (top-down targets, bottom-up sums), from history or from its
// stored measures; saved with its working measures copied; submitted with its exceptions
// stored in the exception table; and, as a merchandise layout plan, joined to layout cells
// whose space flows into its totals.
#include "AppFixture.h"

#include "finplan/CalcEngine.h"
#include "finplan/ExceptionCursor.h"
#include "finplan/GlobalPlanDef.h"
#include "finplan/PlanContainer.h"
#include "finplan/PlanCursor.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/WorkingPlanDef.h"

#include "CubeDoc.h"
#include "FactCell.h"
#include "Plane.h"
#include "Request.h"

#include "EntityBits.h"
#include "ViewHints.h"

#include "afxwin.h"

#include "BoxRecorder.h"
#include "DV.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds its cubes in the constructor, so a sheet has them before Open() sets its mode and calls
// Initialize(). The using-declarations name two base members in the public section, so tests can
// call them through this class.
class Worksheet : public CPlanContainer {
public:
    Worksheet() { CreateCubes(); }
    using CPlanContainer::CalculateVariance;
    using CPlanContainer::FindIntersection;
};

// Chain 1 over regions 21 and 22; division 101 over groups 1201 and 1202; year 2009, last
// year 2008. Global plan 3 (tolerance 10%) over chain to region, division to group, the year.
// Worksheets, in the order of their names: "A top" (21, submitted) chain to region over the
// division; "B top" (25, submitted) the same, read second; "C group" (23, submitted) region
// 21 over group 1201; "D new" (22, new) region 21 over division to group; "E other" (24, in
// work) region 22 over the division; "F draft" (26, new, not submitted) region 21 over group
// 1202.
const char* const kTrees =
    // Working measures and bottom-up sales sum up and spread down; no other rule.
    "DELETE FROM tsyapp.calcrules; DELETE FROM tsyapp.aggregations_lkup;"
    "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type) VALUES"
    "  (1, 'Sum', 'SUM', 'SUM', 'SUM');"
    "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id) VALUES"
    "  ('Sales', 'Sales', '25226', '', 'WP', 1), ('Units', 'Units', '25227', '', 'WP', 1),"
    "  ('Margin', 'Margin', '25229', '', 'WP', 1), ('Inventory', 'Inventory', '25235', '', 'WP', 1),"
    "  ('Receipts', 'Receipts', '25238', '', 'WP', 1), ('Markdown', 'Markdowns', '25262', '', 'WP', 1),"
    "  ('Sales', 'Bottom-Up Sales', '15207', '', 'BU', 1), ('Space', 'Layout Space', '25337', '', 'WP', 1);"
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1, 1);"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv1loc_id, lv2mast_id) VALUES (21, 1, 1), (22, 1, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (101, 'Food');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Dairy'), (202, 'Bakery');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (1201, 201, 101), (1202, 202, 101);"
    "INSERT INTO tsyapp.lv4time (lv4time_lkup_id, lv4time_id, time_name, lv4time_start_date, lv4time_end_date) VALUES"
    "  (2008, 2008, 'Last', NULL, NULL), (2009, 2009, 'This', '2009-01-01', '2009-12-31');"
    "INSERT INTO tsydata.globalplan (globalplan_id, globalplan_name, plan_type, gplan_status, from_loc_level,"
    "  from_loc_id, to_loc_level, from_merch_level, from_merch_id, to_merch_level, from_time_level, from_time_id,"
    "  to_time_level, tolerance) VALUES (3, 'Year', 0, 1, 1, 1, 2, 11, 101, 12, 50, 2009, 50, 10);"
    "INSERT INTO tsydata.workingplan (workplan_id, globalplan_id, workplan_name, workplan_status, from_loc_level,"
    "  from_loc_id, to_loc_level, from_merch_level, from_merch_id, to_merch_level, from_hist_level, from_hist_id,"
    "  plan_type) VALUES"
    "  (21, 3, 'A top', 2, 1, 1, 2, 11, 101, 11, 50, 2008, 'Standard'),"
    "  (25, 3, 'B top', 2, 1, 1, 2, 11, 101, 11, 50, 2008, 'Standard'),"
    "  (23, 3, 'C group', 2, 2, 21, 2, 12, 1201, 12, 50, 2008, 'Standard'),"
    "  (22, 3, 'D new', 0, 2, 21, 2, 11, 101, 12, 50, 2008, 'Standard'),"
    "  (24, 3, 'E other', 1, 2, 22, 2, 11, 101, 11, 50, 2008, 'Standard'),"
    "  (26, 3, 'F draft', 0, 2, 21, 2, 12, 1202, 12, 50, 2008, 'Standard'),"
    "  (27, 3, 'G layout', 1, 2, 22, 2, 11, 101, 12, 50, 2008, 'MerchandiseLayout');"

    // Rows of "A top" (region 21: 200 sales, 40 inventory, 4 markdowns), of "B top" and of
    // "C group" (group 1201: 120 sales, 20 units, 30 margin, 365 days); "E other" was opened
    // before and keeps 55 in its stored sales.
    "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id,"
    "  measure1, measure2, measure3, measure4, measure5, measure6, days_in_period) VALUES"
    "  (801, 21, 1, 101, 1, 1, 50, 2009, 500, 50, 100, 60, 30, 10, 365),"
    "  (802, 21, 1, 101, 2, 21, 50, 2009, 200, 20, 50, 40, 10, 4, 365),"
    "  (803, 21, 1, 101, 2, 22, 50, 2009, 300, 30, 50, 20, 20, 6, 365),"
    "  (811, 25, 1, 101, 2, 21, 50, 2009, 999, 0, 0, 0, 0, 0, 365),"
    "  (821, 23, 2, 1201, 2, 21, 50, 2009, 120, 20, 30, 6, 0, 0, 365),"
    "  (841, 24, 1, 101, 2, 22, 50, 2009, 55, 5, 15, 0, 0, 0, 365);"
    // History of region 22 for last year.
    "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id, measure1,"
    "  measure2, measure7) VALUES (901, 1, 101, 2, 22, 50, 2008, 77, 7, 5);";

// What a plan window sees of its container's updates.
struct WorksheetUpdate {
    // Both values are kept just as the container passed them. The pointer is not owned, so tests
    // compare its address and do not read through it.
    LPARAM hint;
    CObject* pHint;
};

// Stands in for a plan window. OnDraw is pure virtual in CView and needs a body, but no window is
// created here, so it has nothing to draw.
class CPlanHintView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Appends in the order of arrival, so updates.back() is the container's latest notification.
    void OnUpdate(CView*, LPARAM hint, CObject* pHint) override { updates.push_back({hint, pHint}); }
    std::vector<WorksheetUpdate> updates;
};

// Opens the application on the kTrees rows for each test and owns the worksheets a test opens.
// Tests go through Open() to load a plan, Cell() and Value() to look into it, Edit() to change it
// and Query() to see what reached the tables.
class PlanWorksheet : public AppFixture {
protected:
    void SetUp() override { OpenApp(kTrees); }
    // The order matters: worksheets are destroyed while the application they were opened in still
    // runs, and the tables are emptied last, so the next test can insert the same ids again.
    void TearDown() override
    {
        m_sheets.clear();
        AppFixture::TearDown();
        testsupport::EmptySchemaTables();
    }

    // Reads the definition as the application does: first the one global plan, then the worksheets
    // under it, of which the one with this id is picked. An unknown id leaves a default
    // definition, which the last expectation reports without ending the test.
    CWorkingPlanDef Definition(long id) const
    {
        CWorkingPlanList plans;
        CGlbPlanCursor global;
        CGlobalPlanList globals;
        EXPECT_EQ(global.ReadGlobalPlans(globals), 1);
        // A copy, because cleanup() on the next line releases the list's items while the
        // definition is still needed to read the worksheets.
        CGlobalPlanDef plan = *globals.GetHead();
        global.cleanup(globals);
        CWrkPlanCursor cursor;
        EXPECT_EQ(cursor.ReadWorkingPlans(plans, 3, plan, 0), 1);
        CWorkingPlanDef found;
        for (POSITION pos = plans.GetHeadPosition(); pos;) {
            CWorkingPlanDef* pPlan = plans.GetNext(pos);
            // Copied by value for the same reason: the result has to outlive the list it was found
            // in.
            if (pPlan->m_lWorkingPlanId == id)
                found = *pPlan;
        }
        cursor.cleanup(plans);
        EXPECT_EQ(found.m_lWorkingPlanId, id);
        return found;
    }
    // Loads a worksheet the way a window would. The returned reference stays good when further
    // sheets are opened, because the vector holds pointers and its growth does not move the sheets
    // themselves.
    Worksheet& Open(long id, MLP_GRIDVIEW_TYPE mode = MLP_GRIDVIEW_STANDALONE)
    {
        m_sheets.push_back(std::make_unique<Worksheet>());
        Worksheet& sheet = *m_sheets.back();
        // The mode is set before Initialize(), so that it is already in place while the plan
        // loads.
        sheet.SetGridViewType(mode);
        EXPECT_EQ(sheet.Initialize(Definition(id)), 1);
        return sheet;
    }

    // Gives 0 for a missing cell, for a field the cell cannot supply and for a null value alike.
    // An expected 0 therefore does not prove that a zero is stored; where the difference counts,
    // tests use IsNull().
    static double Value(const CCubeCell* pCell, WORD field)
    {
        CDV value;
        double number = 0;
        if (pCell && pCell->GetValue(field, &value) && !value.IsNull())
            value.GetNum(&number);
        return number;
    }
    // Also true when there is no cell or the field cannot be read, so a true result says that no
    // value is present, not why.
    static bool IsNull(const CCubeCell* pCell, WORD field)
    {
        CDV value;
        return !pCell || !pCell->GetValue(field, &value) || value.IsNull();
    }
    // Looks a cell up by its three keys. The period is fixed to the year 2009 because the plans
    // here do not go below the year. Merchandise groups are passed as level 12, the number their
    // rows carry in the plan tables.
    static CFactCell* Cell(Worksheet& sheet, long loc, HL_TYPE locLevel, long merch, HL_TYPE merchLevel)
    {
        return sheet.GetSubcube()->GetFactCell({loc, locLevel}, {merch, merchLevel}, {2009, HL_TIME1});
    }
    // Sets a working value through the engine, as a plan grid does.
    static void Edit(Worksheet& sheet, CFactCell* pCell, WORD field, double number)
    {
        // The change goes in two stages: the subcube's engine handles the request first, then the
        // container applies it. Setting the value on the cell directly would bypass both, and with
        // them the spreading and summing that later checks rely on.
        CRequest request(&sheet);
        const int index = request.AppendChangeItem(pCell);
        CDV value(DV_DOUBLE);
        value.SetNum(number);
        request.SetNewValue(index, field, &value);
        ASSERT_EQ(sheet.GetSubcube()->HandleRequest(&request), 1);
        // The request is a local object. The engine is told to drop it, so that it keeps no
        // pointer to it after this function returns.
        sheet.GetSubcube()->GetCalcEngine()->SetRequest(nullptr);
        // A failed ASSERT here returns from Edit() alone; the calling test runs on and is marked
        // as failed.
        ASSERT_EQ(sheet.RequestApply(request), 1);
    }
    // Returns a single value as text. That is why the statements in the tests join several columns
    // with '/' or gather rows with string_agg: one comparison then covers them together.
    static std::string Query(const std::string& sql) { return testsupport::SchemaDatabase().QueryValue(sql); }

    // Owns the open sheets. Clearing it destroys them, which the registry test also uses to see
    // them leave.
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
};

// Follows "D new" through its opening: targets for region 21 come from "A top", sums for group
// 1201 from "C group", and the root's working measures start as the targets.
TEST_F(PlanWorksheet, ANewWorksheetTakesItsTopDownTargetsAndTheBottomUpSums)
{
    // Opening a plan of status 0 turns it to in work in memory only. The row keeps 0 and the sheet
    // counts as unmodified, so merely looking at a new plan changes nothing in the database.
    Worksheet& sheet = Open(22);
    EXPECT_EQ(sheet.GetWorkngPlanDef()->m_nStatus, WorkPlanInWork) << "in memory";
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 22"), "0");
    EXPECT_FALSE(sheet.IsModified());

    // The first submitted plan whose location range ends where this one starts.
    ASSERT_NE(sheet.GetTopDownLocationPlanDef(), nullptr);
    // "B top" covers the same range and holds 999 sales for the same cell, so choosing it by
    // mistake would also show in the target of 200 checked below.
    EXPECT_EQ(sheet.GetTopDownLocationPlanDef()->m_lWorkingPlanId, 21);
    EXPECT_EQ(sheet.GetTopDownMerchPlanDef(), nullptr);
    ASSERT_NE(sheet.GetTopDownLocationPlane(), nullptr);
    // Plan 21 has three rows: the chain, region 21 and region 22. Row 802 is the one for this
    // worksheet's region.
    EXPECT_EQ(sheet.GetTopDownLocationPlane()->GetCount(), 1) << "only the region's row";
    // One bottom-up plan for group 1201; "F draft" is not submitted.
    EXPECT_EQ(sheet.GetBottomUpMerchPlanDefs().GetCount(), 1);
    CWorkingPlanDef* pGroup = nullptr;
    // The map is keyed by the merchandise member at which the lower plan starts, here group 1201,
    // and not by the plan's id.
    ASSERT_TRUE(sheet.GetBottomUpMerchPlanDefs().Lookup(1201, pGroup));
    EXPECT_EQ(pGroup->m_lWorkingPlanId, 23);

    CFactCell* pRoot = sheet.GetSubcube()->GetRootCell();
    ASSERT_EQ(pRoot, Cell(sheet, 21, HL_LOCATION2, 101, HL_MERCH1));
    // The targets come from row 802: 200 sales, 40 inventory and 4 markdowns. The two ratios after
    // them are worked out from these figures and are not stored in the row.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25304), 200);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25314), 40);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25312), 20) << "40 / 200 x 100";
    EXPECT_DOUBLE_EQ(Value(pRoot, 25324), 50) << "200 / 4";
    // The root's working measures are its top-down targets.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25226), 200);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25227), 20);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25262), 4);

    CFactCell* p1201 = Cell(sheet, 21, HL_LOCATION2, 1201, static_cast<HL_TYPE>(12));
    ASSERT_NE(p1201, nullptr);
    // Row 821 of "C group" supplies the bottom-up figures: 120 sales, 20 units, 30 margin and 6 in
    // the fourth measure.
    EXPECT_DOUBLE_EQ(Value(p1201, 15207), 120);
    EXPECT_DOUBLE_EQ(Value(p1201, 15208), 20);
    EXPECT_DOUBLE_EQ(Value(p1201, 25234), 5) << "6 / 120 x 100";
    // The row's sixth measure is 0, which would be the divisor here; the ratio comes out as 0
    // instead of failing.
    EXPECT_DOUBLE_EQ(Value(p1201, 25254), 0) << "markdowns 0";
    // (30 / 120 x 365 x 7) x ((120 - 20) / (365 x 7))
    EXPECT_NEAR(Value(p1201, 25231), 30.0 / 120 * 2555 * (100.0 / 2555), 1e-9);
    // Group 1202 has no submitted plan and adds nothing, so the division shows 120 + 0. This sum
    // stands beside the root's working sales of 200 and does not replace them.
    EXPECT_DOUBLE_EQ(Value(pRoot, 15207), 120) << "totalled into the division";
}

// Opens the same plan twice, first as in work with a stored row and then as new without one, to
// show that the status and rows decide where its numbers come from.
TEST_F(PlanWorksheet, AWorksheetWithoutNeighboursStartsFromHistoryAndAReopenedOneFromItsStoredMeasures)
{
    // "E other" is in work: its stored measures, not history.
    Worksheet& reopened = Open(24);
    CFactCell* pStored = reopened.GetSubcube()->GetRootCell();
    ASSERT_NE(pStored, nullptr);
    EXPECT_DOUBLE_EQ(Value(pStored, 25226), 55);
    EXPECT_DOUBLE_EQ(Value(pStored, 25229), 15);
    EXPECT_FALSE(reopened.IsModified());
    EXPECT_EQ(reopened.GetWorkngPlanDef()->m_nStatus, WorkPlanInWork);

    // The same worksheet new: no plan above or below it, so history.
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.workingplan SET workplan_status = 0 WHERE workplan_id = 24;"
                                          "DELETE FROM tsydata.mplan WHERE workplan_id = 24");
    // "A top" is still submitted, so the new plan takes its row 803: sales start at 300, although
    // history for the region offers 77.
    Worksheet& fresh = Open(24);
    EXPECT_EQ(fresh.GetTopDownLocationPlanDef()->m_lWorkingPlanId, 21);
    CFactCell* pRoot = fresh.GetSubcube()->GetRootCell();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25226), 300) << "top-down of region 22";
    EXPECT_EQ(fresh.GetWorkngPlanDef()->m_nStatus, WorkPlanInWork);
}

TEST_F(PlanWorksheet, AWorksheetWithoutAnyPlanAroundItStartsFromHistory)
{
    // Both "A top" and "B top" are set back to in work, since either one, if left submitted, could
    // still supply targets. Plan 24 becomes new and loses its row, which leaves last year's row
    // 901 as its source.
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.workingplan SET workplan_status = 1 WHERE workplan_id IN (21, 25);"
                                          "UPDATE tsydata.workingplan SET workplan_status = 0 WHERE workplan_id = 24;"
                                          "DELETE FROM tsydata.mplan WHERE workplan_id = 24");
    Worksheet& sheet = Open(24);
    EXPECT_EQ(sheet.GetTopDownLocationPlanDef(), nullptr);
    CFactCell* pRoot = sheet.GetSubcube()->GetRootCell();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25226), 77);
    EXPECT_DOUBLE_EQ(Value(pRoot, 25227), 7);
    // Read from measure7 of the history row; sales and units come from its first two measures.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25252), 5) << "working space from history space";
    EXPECT_FALSE(sheet.IsModified());
}

// Walks one sheet through four cases: unchanged, unchanged with a different status in the table,
// edited, and edited but read-only.
TEST_F(PlanWorksheet, SavingCopiesTheWorkingMeasuresAndWritesNothingWhenUnchanged)
{
    Worksheet& sheet = Open(24);
    EXPECT_EQ(sheet.Save(0, 0, 0), 0) << "not modified";
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "1");
    // The table is given a status that differs from the one in memory. If an unchanged save wrote
    // the plan's row, the 1 held in memory would replace this 0.
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.workingplan SET workplan_status = 0 WHERE workplan_id = 24");
    EXPECT_EQ(sheet.Save(0, 0, 0), 0);
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "0")
        << "not even the working plan row";

    CFactCell* pRoot = sheet.GetSubcube()->GetRootCell();
    // One changed measure is enough for a real save. Sales go from 55 to 70, while margin stays at
    // its stored 15.
    Edit(sheet, pRoot, 25226, 70);
    EXPECT_TRUE(sheet.IsModified());
    EXPECT_EQ(sheet.Save(0, 0, 0), 1);
    EXPECT_FALSE(sheet.IsModified());
    // The copy columns take the value just saved, and do so for the margin as well, which was not
    // edited: 70/70/15.
    EXPECT_EQ(Query("SELECT measure1 || '/' || measure1_copy || '/' || measure3_copy FROM tsydata.mplan"
                    " WHERE mplan_id = 841"),
              "70/70/15");
    // The save also writes the plan's own row, so the 0 put there above gives way to the in-work
    // status held in memory.
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "1");

    // A read-only worksheet writes nothing.
    Edit(sheet, pRoot, 25226, 90);
    // Set after the edit, so the sheet has a pending change of 90. Both calls must refuse because
    // of the flag and not for want of something to write; the table keeps 70 and status 1.
    sheet.GetWorkngPlanDef()->m_bReadOnly = 1;
    EXPECT_EQ(sheet.Save(0, 0, 0), 0);
    EXPECT_EQ(sheet.SubmitPlan(0, 0), 0);
    EXPECT_EQ(Query("SELECT measure1 FROM tsydata.mplan WHERE mplan_id = 841"), "70");
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "1");
}

// Here "D new" stands on both sides of an exception: as the lower plan against "A top" (kind 1)
// and as the upper plan against "C group" (kind 0).
TEST_F(PlanWorksheet, SubmittingStoresTheExceptionsOnceAndMarksThePlanSubmitted)
{
    Worksheet& sheet = Open(22);
    CFactCell* pRoot = sheet.GetSubcube()->GetRootCell();
    // 230 against the target 200: 15% off, beyond 10% / 100.
    Edit(sheet, pRoot, 25226, 230);
    // The second round submits again with a new value. A count of still one row of kind 1 shows
    // that the earlier row is replaced and not joined by another.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            Edit(sheet, pRoot, 25226, 231);
        ASSERT_EQ(sheet.SubmitPlan(0, 0), 1);
        EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 22"), "2");
        EXPECT_EQ(Query("SELECT count(*) FROM tsydata.fp_exception WHERE kind = 1"), "1") << round;
        // Reads as upper plan 21, lower plan 22, region 21 at level 2, division 101 at level 11,
        // the year 2009, then the target and the working sales.
        EXPECT_EQ(Query("SELECT upper_plan_id || '/' || lower_plan_id || '/' || loc_id || '/' || loc_level || '/' ||"
                        " merch_id || '/' || merch_level || '/' || time_id || '/' || upper_measure1 || '/' ||"
                        " lower_measure1 FROM tsydata.fp_exception WHERE kind = 1"),
                  round == 0 ? "21/22/21/2/101/11/2009/200/230" : "21/22/21/2/101/11/2009/200/231");
        // The bottom-up plan of group 1201: upper is this worksheet.
        EXPECT_EQ(Query("SELECT string_agg(upper_plan_id || '/' || lower_plan_id || '/' || merch_id || '/' ||"
                        " lower_measure1, ',') FROM tsydata.fp_exception WHERE kind = 0"),
                  "22/23/1201/120");
    }
    EXPECT_EQ(Query("SELECT measure1 FROM tsydata.mplan WHERE workplan_id = 22 AND merch_id = 101"), "231");
    CExceptionArray items;
    // Finds the rows where the plan is the upper one as well as those where it is the lower one,
    // hence two.
    ASSERT_EQ(CExceptionCursor().ReadThisPlanExceptions(items, sheet.GetWorkngPlanDef()), 1);
    EXPECT_EQ(items.GetSize(), 2);
}

TEST_F(PlanWorksheet, SubmittingWithoutPlansAroundRemovesTheEarlierRowsAndSavingAsSubmittedSetsTheStatus)
{
    // With no submitted plan above, this submission yields no exceptions of its own. The two rows
    // put in share location, merchandise, time and global plan and differ in their plan ids, so
    // they show by what the removal selects.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.workingplan SET workplan_status = 1 WHERE workplan_id IN (21, 25);"
        "INSERT INTO tsydata.fp_exception (loc_id, loc_level, merch_id, merch_level, globalplan_id, upper_plan_id,"
        "  lower_plan_id, time_id, time_level, kind) VALUES (22, 2, 101, 11, 3, 24, 99, 2009, 50, 0),"
        "  (22, 2, 101, 11, 3, 98, 97, 2009, 50, 0)");
    Worksheet& sheet = Open(24);
    Edit(sheet, sheet.GetSubcube()->GetRootCell(), 25226, 60);
    // Row 24/99 goes although nothing takes its place; row 98/97 stays because plan 24 is on
    // neither side of it.
    EXPECT_EQ(sheet.SubmitPlan(0, 0), 1);
    EXPECT_EQ(Query("SELECT string_agg(upper_plan_id::text, ',') FROM tsydata.fp_exception"), "98")
        << "only the rows of other plans stay";
    EXPECT_EQ(Query("SELECT workplan_status || '/' || (SELECT measure1 FROM tsydata.mplan WHERE mplan_id = 841)"
                    " FROM tsydata.workingplan WHERE workplan_id = 24"),
              "2/60");

    // The status is put back to 1, so that the 2 expected below can come only from SavePlan().
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.workingplan SET workplan_status = 1 WHERE workplan_id = 24");
    Worksheet& again = Open(24);
    // This sheet was not edited, yet the call succeeds and the status is written: marking a plan
    // as submitted does not depend on changed cells.
    EXPECT_EQ(CWorkingPlanDef::SavePlan(again), 1);
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "2");
    again.GetWorkngPlanDef()->m_bReadOnly = 1;
    testsupport::SchemaDatabase().Execute("UPDATE tsydata.workingplan SET workplan_status = 1 WHERE workplan_id = 24");
    // The read-only flag makes it return 0 and leave the row at 1, as it does for Save() and
    // SubmitPlan().
    EXPECT_EQ(CWorkingPlanDef::SavePlan(again), 0);
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "1");
}

// Makes the database refuse statements by renaming a column for a moment. Each rename is undone
// right after the call, because the following steps and other tests need the schema whole.
TEST_F(PlanWorksheet, AFailedSaveLeavesThePlanUnsubmittedAndUnreadableExceptionsAreNotReplaced)
{
    Worksheet& sheet = Open(24);
    Edit(sheet, sheet.GetSubcube()->GetRootCell(), 25226, 65);
    auto& database = testsupport::SchemaDatabase();
    database.Execute("ALTER TABLE tsydata.mplan RENAME COLUMN measure1_copy TO measure1_gone");
    // Starts at 1, so the 0 expected later has to come from the call itself.
    int submitted = 1;
    {
        // Catches the message boxes raised while it is in scope, so a failing statement does not
        // stop the run at a dialog.
        BoxRecorder boxes;
        submitted = sheet.SubmitPlan(0, 0);
    }
    database.Execute("ALTER TABLE tsydata.mplan RENAME COLUMN measure1_gone TO measure1_copy");
    EXPECT_EQ(submitted, 0);
    EXPECT_EQ(Query("SELECT workplan_status FROM tsydata.workingplan WHERE workplan_id = 24"), "1");
    EXPECT_TRUE(sheet.IsModified()) << "nothing of it is lost";
    // Works without another edit: the failed attempt left the sheet modified, so the pending 65 is
    // written now and the status follows.
    EXPECT_EQ(sheet.SubmitPlan(0, 0), 1);
    EXPECT_EQ(Query("SELECT workplan_status || '/' || (SELECT measure1 FROM tsydata.mplan WHERE mplan_id = 841)"
                    " FROM tsydata.workingplan WHERE workplan_id = 24"),
              "2/65");

    // Earlier rows that cannot be read are not replaced: nothing is written.
    database.Execute("INSERT INTO tsydata.fp_exception (loc_id, loc_level, merch_id, merch_level, globalplan_id,"
                     "  upper_plan_id, lower_plan_id, time_id, time_level, kind) VALUES (22, 2, 101, 11, 3, 24, 99,"
                     "  2009, 50, 0);"
                     "ALTER TABLE tsydata.fp_exception RENAME COLUMN note TO note_gone");
    // A local item whose address goes into the list. The list holds pointers and does not delete
    // them, so the item only has to live until the call is over.
    CExceptionItem item;
    item.m_lGlobalPlanId = 3;
    item.m_lUpperPlanId = 24;
    CExceptionList items;
    items.AddTail(&item);
    int saved = 1;
    {
        BoxRecorder boxes;
        // Saving first reads the plan's earlier rows, which fails while the column note is
        // missing. It then stops before deleting or inserting, so row 24/99 is still there
        // afterwards.
        saved = CExceptionCursor().SaveExceptions(&items, sheet.GetWorkngPlanDef(), nullptr);
        EXPECT_EQ(boxes.boxes.size(), 1u) << "the driver's text";
    }
    database.Execute("ALTER TABLE tsydata.fp_exception RENAME COLUMN note_gone TO note");
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(Query("SELECT string_agg(lower_plan_id::text, ',') FROM tsydata.fp_exception WHERE upper_plan_id = 24"),
              "99");
}

TEST_F(PlanWorksheet, TheLayoutSaveLimitKeepsTheOtherPeriodsChangedForALaterSave)
{
    // With the limit on, a save of a layout plan is confined to the period passed to it. Without
    // it the same calls would not show the split between written and waiting cells.
    Setting("MERCH_LAYOUT_DDLIMIT", "1");
    Worksheet& sheet = Open(27);
    Edit(sheet, sheet.GetSubcube()->GetRootCell(), 25226, 80);
    // Period 7 is asked for: the plan's cells are of 2009, at the plan's lowest time level.
    EXPECT_EQ(sheet.Save(0, 51, 7), 1);
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.mplan WHERE workplan_id = 27"), "0");
    EXPECT_TRUE(sheet.IsModified()) << "the cells left wait for a later save";
    EXPECT_EQ(sheet.Save(1, 51, 2009), 1);
    // Three rows for region 22: the division and its groups 1201 and 1202. The highest sales value
    // is the division's 80. With nothing left to write, the sheet is unmodified again.
    EXPECT_EQ(Query("SELECT count(*) || '/' || max(measure1) FROM tsydata.mplan WHERE workplan_id = 27"), "3/80");
    EXPECT_FALSE(sheet.IsModified());
}

// Adds "E other" to "G layout". Both cover region 22 and the year, so the root of one meets the
// root of the other.
TEST_F(PlanWorksheet, AddingAnotherContainerAddsItsStoredMeasuresToTheFirstCellOfTheSameMerchandiseAndTime)
{
    Worksheet& layout = Open(27);
    Worksheet& other = Open(24);
    CFactCell* pRoot = layout.GetSubcube()->GetRootCell();
    // Taken first, since the check is on the amount added: 55 is the stored sales of row 841.
    const double before = Value(pRoot, 15204);
    // A layout plan is left modified by its opening steps.
    EXPECT_TRUE(layout.IsModified());
    // Cleared by hand, because the sheet is already modified after opening. Only then does the
    // last check show that the addition itself leaves the flag alone.
    layout.SetModifiedFlag(FALSE);
    layout += other;
    EXPECT_DOUBLE_EQ(Value(pRoot, 15204), before + 55);
    EXPECT_DOUBLE_EQ(Value(pRoot, 15206), 15);
    // The added plan stops at the division and the amount is not spread down, so the group stays
    // at 0.
    EXPECT_DOUBLE_EQ(Value(Cell(layout, 22, HL_LOCATION2, 1201, static_cast<HL_TYPE>(12)), 15204), 0);
    EXPECT_FALSE(layout.IsModified());
}

// The result is (a - b) / b in percent, with its sign: 50 against 100 gives -50. Against a zero b
// it is 100 when a is not zero, and 0 when both are.
TEST_F(PlanWorksheet, TheVarianceComparesWithTheOtherPlanAndATotalOfZero)
{
    struct Case {
        double a, b, variance;
    };
    // Compared with a small margin, since 100.2 has no exact binary form and the quotient is
    // slightly off 0.2.
    for (const Case& c : {Case{100.2, 100, 0.2}, Case{5, 0, 100}, Case{0, 0, 0}, Case{50, 100, -50}})
        EXPECT_NEAR(Worksheet::CalculateVariance(c.a, c.b), c.variance, 1e-9) << c.a << " " << c.b;
}

// "A top" spans the chain with regions 21 and 22; "D new" has region 21 alone. What they share is
// that one region, so the map has an entry for the region level and none for the chain.
TEST_F(PlanWorksheet, IntersectionsHoldTheSharedMembersByLevel)
{
    // The sheet is needed just to make the call; the two ranges compared come from the definitions
    // passed in.
    Worksheet& sheet = Open(24);
    const CWorkingPlanDef top = Definition(21);
    const CWorkingPlanDef other = Definition(22);
    CMapWordToPtr levels;
    sheet.FindIntersection(&top, &other, HT_LOCATION, levels);
    void* pList = nullptr;
    EXPECT_FALSE(levels.Lookup(HL_LOCATION1, pList)) << "only the first holds the chain";
    ASSERT_TRUE(levels.Lookup(HL_LOCATION2, pList));
    auto* pShared = static_cast<CCubeCellList*>(pList);
    ASSERT_EQ(pShared->GetCount(), 1);
    EXPECT_DOUBLE_EQ(Value(pShared->GetHead(), Fid(1, 2, 0)), 21);
    // The lists in the map belong to the caller. The map stores them as void pointers, so each is
    // cast back to its type before deletion; the cells they point to are left alone.
    for (POSITION pos = levels.GetStartPosition(); pos;) {
        WORD level = 0;
        levels.GetNextAssoc(pos, level, pList);
        delete static_cast<CCubeCellList*>(pList);
    }
}

// "H layout" (28), a layout plan of region 22 opened before with one row marked modified; the
// map shares the region's id with the plan's working space (kind 4, to the plan's root) and
// its receipts (kind 5, to the root's periods).
const char* const kLayoutSteps =
    "INSERT INTO tsydata.workingplan (workplan_id, globalplan_id, workplan_name, workplan_status, from_loc_level,"
    "  from_loc_id, to_loc_level, from_merch_level, from_merch_id, to_merch_level, from_hist_level, from_hist_id,"
    "  plan_type, modified_flag) VALUES (28, 3, 'H layout', 1, 2, 22, 2, 11, 101, 11, 50, 2008,"
    "  'MerchandiseLayout', 1);"
    "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id,"
    "  measure1, modified_flag) VALUES (851, 28, 1, 101, 2, 22, 50, 2009, 40, 1);"
    "INSERT INTO tsyapp.map_shared_attributes (pair_no, kind, source_level, source_entity, source_field_id,"
    "  target_level, target_entity, target_field_id) SELECT 901, 4, 2, 2, field_id, 1, 2048, 25252"
    "  FROM tsyapp.map_fields WHERE table_no = 4 AND column_name = 'lv2loc_id';"
    "INSERT INTO tsyapp.map_shared_attributes (pair_no, kind, source_level, source_entity, source_field_id,"
    "  target_level, target_entity, target_field_id) SELECT 902, 5, 2, 2, field_id, 1, 2048, 25238"
    "  FROM tsyapp.map_fields WHERE table_no = 4 AND column_name = 'lv2loc_id';";

// Adds an already opened layout plan and two shared-attribute pairs to the usual rows.
class PlanLayoutSteps : public PlanWorksheet {
protected:
    // Takes the place of the base version instead of calling it, so that the application is opened
    // once, with both scripts already in the tables.
    void SetUp() override { OpenApp(std::string(kTrees) + kLayoutSteps); }
    // The map's pairs stay with the database the next suites share.
    void TearDown() override
    {
        // The base part runs first, so no sheet or application is left that could use the pairs
        // when they are deleted. The delete names the two pair numbers and spares the other rows
        // of the map.
        PlanWorksheet::TearDown();
        testsupport::SchemaDatabase().Execute("DELETE FROM tsyapp.map_shared_attributes WHERE pair_no IN (901, 902)");
    }
};

TEST_F(PlanLayoutSteps, ALayoutPlanTakesItsLocationsSharedValuesAndClearsItsModifiedCells)
{
    Worksheet& sheet = Open(28);
    CFactCell* pRoot = sheet.GetSubcube()->GetRootCell();
    ASSERT_NE(pRoot, nullptr);
    // The value is the id of region 22, carried by the first pair from the location into the
    // plan's space field.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25252), 22) << "kind 4 reaches the root without periods";
    // This plan ends at the year and has no periods below its root, so the second pair finds no
    // target.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25238), 0) << "kind 5 goes to the root's periods only";
    EXPECT_DOUBLE_EQ(Value(pRoot, 15181), 0);
    // The stored sales of row 851 are left as they were; the shared values touch their own target
    // fields.
    EXPECT_DOUBLE_EQ(Value(pRoot, 25226), 40);
    // The row was inserted with modified_flag 1. Opening uses that mark up, while the sheet itself
    // counts as modified and so can be saved.
    EXPECT_EQ(sheet.GetWorkngPlanDef()->m_lModifiedFlag, 0);
    EXPECT_TRUE(sheet.IsModified());
    EXPECT_EQ(sheet.GetLayerTimeLevel(), 0) << "no layout view open";
}

// Adds a layout object with a space of 12 and a view that records updates. Joins tie that object
// to a cell of the layout plan "G layout".
class PlanJoins : public PlanWorksheet {
protected:
    void SetUp() override
    {
        // The setting has to precede the first Open(), since the table of join levels is filled
        // from the settings when a worksheet opens.
        PlanWorksheet::SetUp();
        // The first join level becomes (time 50, group level 12).
        Setting("AUTO_MLP_LEVEL", "2");
        m_pLayout = NewLayoutObject(71);
        ASSERT_NE(m_pLayout, nullptr);
        ASSERT_DOUBLE_EQ(Value(m_pLayout, 1715), 12);
    }
    // Sheets go before the layout objects, because their joins refer to those objects, and the
    // objects go before the application whose document made them.
    void TearDown() override
    {
        for (auto& pSheet : m_sheets) {
            // By default an MFC document deletes itself when its last view is removed. The
            // unique_ptr already owns the sheet, so without this line it would be deleted twice.
            pSheet->m_bAutoDelete = FALSE;
            pSheet->RemoveView(&m_view);
        }
        m_sheets.clear();
        for (auto& pObject : m_objects)
            pObject->ClearData();
        m_objects.clear();
        PlanWorksheet::TearDown();
    }
    // A layout object of the global document with a space of 12.
    CCubeCell* NewLayoutObject(long id)
    {
        CCubeDoc* pGlobal = m_app->GetGlobalDocument();
        CData* pRow = StoredRow(pGlobal->GetCube(HL_SECTION), ENTITY_MASTER, {{1, id}, {1715, 12}});
        m_objects.emplace_back(pGlobal->CreateNewCell(HL_SECTION, ENTITY_MASTER, PLANE_NONE));
        if (!m_objects.back() || !pRow)
            return nullptr;
        m_objects.back()->AddData(pRow);
        return m_objects.back().get();
    }
    // The view is attached after loading and its record cleared, so a test sees just the updates
    // of its own steps. A view belongs to one document at a time, so one sheet per test can be
    // watched.
    Worksheet& OpenWatched(long id)
    {
        Worksheet& sheet = Open(id);
        sheet.AddView(&m_view);
        m_view.updates.clear();
        return sheet;
    }
    // Group 1201 in region 22, a cell at merchandise level 12 and thus at the first join level set
    // up by this fixture.
    static CFactCell* Group(Worksheet& sheet) { return Cell(sheet, 22, HL_LOCATION2, 1201, static_cast<HL_TYPE>(12)); }

    std::vector<std::unique_ptr<CCubeCell>> m_objects;
    CCubeCell* m_pLayout = nullptr;
    CPlanHintView m_view;
};

TEST_F(PlanJoins, JoinsAreAllowedAtTheLevelsOfTheJoinLevelTableOnlyUnderTheLimit)
{
    // The table is static in CSubcube and shared by the open worksheets. With the fixture's
    // setting its rows allow levels 12 and 15.
    Worksheet& sheet = Open(27);
    EXPECT_EQ(CSubcube::s_joinLevels[0].timeLevel, 50);
    EXPECT_EQ(CSubcube::s_joinLevels[0].merchLevel, 12) << "AUTO_MLP_LEVEL + 10";
    EXPECT_EQ(CSubcube::s_joinLevels[1].merchLevel, 15) << "AUTO_MERCH_LEVEL_LOW + 10";
    CFactCell* pDivision = sheet.GetSubcube()->GetRootCell();
    ASSERT_NE(Group(sheet), nullptr);
    EXPECT_TRUE(sheet.CanMakeJoin(*Group(sheet), DIM_MERCHANDISE));
    // The division is at level 11, which is not in the table, yet the join is allowed as long as
    // no limit is set.
    EXPECT_TRUE(sheet.CanMakeJoin(*pDivision, DIM_MERCHANDISE)) << "no limit";
    // Takes effect on the sheet already open: the limit is looked up when a join is asked for,
    // unlike the level table.
    Setting("MERCH_LAYOUT_DDLIMIT", "1");
    EXPECT_TRUE(sheet.CanMakeJoin(*Group(sheet), DIM_MERCHANDISE));
    EXPECT_FALSE(sheet.CanMakeJoin(*pDivision, DIM_MERCHANDISE));
    // Another time level gives the other merchandise level of the table's first row.
    Setting("AUTO_TIME_LEVEL", "52");
    // A new worksheet has to be opened for the changed time level to reach the table. Level 12 is
    // then gone from both rows, so the group that could take a join before is refused under the
    // limit.
    Worksheet& other = Open(27);
    EXPECT_EQ(CSubcube::s_joinLevels[0].merchLevel, 15) << "AUTO_MERCH_LEVEL_LOW + 10";
    EXPECT_EQ(CSubcube::s_joinLevels[1].merchLevel, 0);
    EXPECT_FALSE(other.CanMakeJoin(*Group(other), DIM_MERCHANDISE));
}

// Follows one join through its life: made, saved, changed with its layout object and deleted,
// checking the space in the cell, the totals above it and the update sent to the views at each
// stage.
TEST_F(PlanJoins, AJoinCarriesTheLayoutSpaceIntoThePlanUntilItIsRemoved)
{
    Worksheet& sheet = OpenWatched(27);
    CFactCell* pGroup = Group(sheet);
    CFactCell* pDivision = sheet.GetSubcube()->GetRootCell();
    CFactCell* pJoin = sheet.MakeCFactJoin(DIM_MERCHANDISE, pGroup, m_pLayout, 1);
    ASSERT_NE(pJoin, nullptr);
    EXPECT_TRUE(pJoin->IsLocationJoinCell());
    EXPECT_EQ(pJoin->GetDimenParent(DIM_MERCHANDISE), pGroup);
    // The join hangs below the group in the merchandise dimension only. It has no location parent
    // and instead shares the group's location link, so its space is totalled along one path.
    EXPECT_EQ(pJoin->GetDimenParent(DIM_LOCATION), nullptr);
    EXPECT_EQ(pJoin->GetSingleLink(ENTITY_LOCATION), pGroup->GetSingleLink(ENTITY_LOCATION));
    // The join gets a made-up merchandise member from 3000000 upwards, which keeps it apart from
    // the stored members and lets the cell be found by key like the others.
    const long member = static_cast<long>(Value(pJoin, CSubcube::PlanField(202)));
    EXPECT_GE(member, 3000000);
    EXPECT_DOUBLE_EQ(Value(pJoin, CSubcube::PlanField(933)), 3) << "the level after the group's";
    // The group has level 2, the join gets 3, and the key adds 10 to it: level 13.
    EXPECT_EQ(sheet.GetSubcube()->GetFactCell({22, HL_LOCATION2}, {member, static_cast<HL_TYPE>(13)}, {2009, HL_TIME1}),
              pJoin);
    EXPECT_DOUBLE_EQ(Value(pJoin, 25334), 1);
    EXPECT_DOUBLE_EQ(Value(pJoin, 25335), 0);
    EXPECT_DOUBLE_EQ(Value(pJoin, 25337), 12);
    EXPECT_TRUE(IsNull(pJoin, 25338));
    // 12 reaches the group and, through it, the division; the groups without a join add nothing.
    EXPECT_DOUBLE_EQ(Value(pGroup, 25337), 12) << "totalled into the parents";
    EXPECT_DOUBLE_EQ(Value(pDivision, 25337), 12);
    ASSERT_FALSE(m_view.updates.empty());
    EXPECT_EQ(m_view.updates.back().hint, HINT_PLAN_FACT_JOINED);
    // A new join is announced without a cell, whereas changes and deletions below pass the parent
    // group as the hint.
    EXPECT_EQ(m_view.updates.back().pHint, nullptr);
    CPlanContainer* pFound = nullptr;
    CFactCell* pFoundJoin = nullptr;
    // Static, so the caller needs nothing but the layout object: both the open container and the
    // join cell are handed back.
    ASSERT_TRUE(CPlanContainer::FindRelatedJoinCell(m_pLayout, pFound, pFoundJoin));
    EXPECT_EQ(pFound, &sheet);
    EXPECT_EQ(pFoundJoin, pJoin);

    // A join at a level outside the table takes no space; the next synthetic member.
    CCubeCell* pOther = NewLayoutObject(72);
    // The division is at level 11, outside the table. The cell is created and numbered, but its
    // space fields stay null, so the totals remain at 12.
    CFactCell* pPlain = sheet.GetSubcube()->MakeCFactJoin(DIM_MERCHANDISE, pDivision, pOther);
    ASSERT_NE(pPlain, nullptr);
    EXPECT_EQ(static_cast<long>(Value(pPlain, CSubcube::PlanField(202))), member + 1);
    EXPECT_TRUE(IsNull(pPlain, 25334));
    EXPECT_TRUE(IsNull(pPlain, 25337));

    // Saving writes the plan's rows, never a join.
    EXPECT_EQ(sheet.Save(0, 0, 0), 1);
    // Join members are recognisable by their number, so counting from 3000000 upwards covers both
    // joins made here.
    EXPECT_EQ(Query("SELECT count(*) FROM tsydata.mplan WHERE merch_id >= 3000000"), "0");
    // The space itself is not lost by this: it is stored as the total in the group's own row.
    EXPECT_EQ(Query("SELECT layout_space1 FROM tsydata.mplan WHERE workplan_id = 27 AND merch_id = 1201"), "12");

    // The layout object's space changes: the join and the totals follow.
    m_view.updates.clear();
    CDV space = Number(20);
    // Changes the layout object alone. The plan follows with the call on the next line, which
    // finds the join from the object.
    ASSERT_TRUE(m_pLayout->SetValue(1715, &space));
    EXPECT_TRUE(CPlanContainer::ChangeCFactJoin(m_pLayout));
    EXPECT_DOUBLE_EQ(Value(pJoin, 25337), 20);
    // The new space replaces the old one in the totals: 20, not 12 + 20.
    EXPECT_DOUBLE_EQ(Value(pDivision, 25337), 20);
    EXPECT_EQ(pJoin->GetCellState(), CELL_CHANGED);
    ASSERT_FALSE(m_view.updates.empty());
    EXPECT_EQ(m_view.updates.back().hint, HINT_PLAN_FACT_CHANGED);
    EXPECT_EQ(m_view.updates.back().pHint, pGroup);

    // The layout object goes: its space leaves the plan.
    m_view.updates.clear();
    // Cleared so that the flag checked after the deletion was set by the deletion. The save above
    // and the change since then would otherwise blur it.
    sheet.SetModifiedFlag(FALSE);
    EXPECT_TRUE(CPlanContainer::DeleteCFactJoin(m_pLayout, 1));
    EXPECT_TRUE(sheet.IsModified());
    // Taking 20 away leaves 0, also in the division, because the second join never carried any
    // space.
    EXPECT_DOUBLE_EQ(Value(pGroup, 25337), 0);
    EXPECT_DOUBLE_EQ(Value(pDivision, 25337), 0);
    ASSERT_FALSE(m_view.updates.empty());
    EXPECT_EQ(m_view.updates.back().hint, HINT_PLAN_FACT_DELETED);
    EXPECT_EQ(m_view.updates.back().pHint, pGroup);
    EXPECT_FALSE(CPlanContainer::FindRelatedJoinCell(m_pLayout, pFound, pFoundJoin));
    // Without a join left, deleting and changing answer false and do no harm, so callers may try
    // them for an object that is in no plan.
    EXPECT_FALSE(CPlanContainer::DeleteCFactJoin(m_pLayout, 1));
    EXPECT_FALSE(CPlanContainer::ChangeCFactJoin(m_pLayout));
}

TEST_F(PlanJoins, EveryOpenContainerIsInTheRegistryAndLetsADeletedLayoutCellGo)
{
    // Counted first, so that the test depends on the difference and not on the registry being
    // empty.
    const INT_PTR before = CPlanContainer::m_docMap.GetCount();
    Worksheet& first = Open(27);
    // The same plan opened twice gives two containers, each with its own entry and its own join to
    // the one layout object.
    Worksheet& second = Open(27);
    EXPECT_EQ(CPlanContainer::m_docMap.GetCount(), before + 2);
    ASSERT_NE(first.MakeCFactJoin(DIM_MERCHANDISE, Group(first), m_pLayout, 0), nullptr);
    ASSERT_NE(second.MakeCFactJoin(DIM_MERCHANDISE, Group(second), m_pLayout, 0), nullptr);
    // The container met last in the registry's walk answers.
    CPlanContainer* pLast = nullptr;
    // Repeats the walk over the map to learn which sheet comes last. The order of a hash map does
    // not follow the order of opening, so the test cannot simply expect the second one.
    for (POSITION pos = CPlanContainer::m_docMap.GetStartPosition(); pos;) {
        CPlanContainer* pOpen = nullptr;
        bool open = false;
        CPlanContainer::m_docMap.GetNextAssoc(pos, pOpen, open);
        if (pOpen == &first || pOpen == &second)
            pLast = pOpen;
    }
    CPlanContainer* pFound = nullptr;
    CFactCell* pJoin = nullptr;
    ASSERT_TRUE(CPlanContainer::FindRelatedJoinCell(m_pLayout, pFound, pJoin));
    EXPECT_EQ(pFound, pLast);
    EXPECT_EQ(pJoin, pLast->GetJoinCell(m_pLayout));

    // Neither keeps a join of the deleted cell.
    EXPECT_TRUE(CPlanContainer::DeleteCFactJoin(m_pLayout, 0));
    EXPECT_EQ(first.GetJoinCell(m_pLayout), nullptr);
    EXPECT_EQ(second.GetJoinCell(m_pLayout), nullptr);
    EXPECT_DOUBLE_EQ(Value(Group(first), 25337), 0);
    EXPECT_DOUBLE_EQ(Value(Group(second), 25337), 0);
    // Destroying the sheets takes them out of the registry. The loop in TearDown() then finds an
    // empty vector and has nothing to do.
    m_sheets.clear();
    EXPECT_EQ(CPlanContainer::m_docMap.GetCount(), before);
}

}  // namespace
