// Plan definitions: range relations and level orders, plan type texts, ownership of the
// global plan, the overlap of worksheets, the plan size on the test database's location and
// merchandise trees and the memory test on memory figures the test sets.
#include "RivletFixture.h"

#include "BoxRecorder.h"

#include "finplan/GlobalPlanDef.h"
#include "finplan/SubcubeBoundary.h"
#include "finplan/SubcubeRange.h"
#include "finplan/WorkingPlanDef.h"

#include "PlanmodelModule.h"

#include "finplan/AggregateWPDlg.h"
#include "finplan/TreeNode.h"

#include "TsyLogon.h"

#include "TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Builds a range from plain numbers so that the tables below stay readable. A range starts at one
// member of its upper level and runs down to its lower level: Range(2, 21, 4) starts at member 21
// of level 2 and ends at level 4.
CSubcubeRange Range(int from, long member, int to)
{
    CSubcubeRange range;
    range.m_fromLevel = static_cast<HL_TYPE>(from);
    range.m_fromMember = member;
    range.m_toLevel = static_cast<HL_TYPE>(to);
    return range;
}

TEST(PlanLevels, LevelToIntOrdersTheMerchandiseRootJustAboveLevelEleven)
{
    // LevelToInt gives sort keys in which a smaller number is higher in the tree, so level 70
    // becomes 10 and sorts before 11. NormalizeLevel counts depth within one dimension: 11 to 20
    // lose 9 (20 becomes 11), 50 to 55 lose 49 (55 becomes 6), and 0 to 10 stay as they are. The
    // rows just outside these bands (21, 49, 56, 71) give 0.
    const struct {
        int level, ordered, normalized;
    } cases[] = {{70, 10, 1}, {11, 11, 2}, {20, 20, 11}, {50, 50, 1}, {55, 55, 6}, {10, 10, 10}, {1, 1, 1},
                 {0, 0, 0},   {21, 21, 0}, {49, 49, 0},  {56, 56, 0}, {71, 71, 0},  {7, 7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(CSubcubeRange::LevelToInt(static_cast<HL_TYPE>(c.level)), c.ordered) << c.level;
        EXPECT_EQ(CSubcubeRange::NormalizeLevel(static_cast<HL_TYPE>(c.level)), c.normalized) << c.level;
    }
}

TEST(PlanLevels, RangeRelations)
{
    // The relations are asked of a about b, so swapping the two can change the answer. Ranges 2-4
    // and 4-6 share level 4 and still count as disjoint; the upper one reports IsParent, and with
    // the order swapped the lower one reports IsChild. Disjoint and parent or child can therefore
    // hold together.
    const struct {
        CSubcubeRange a, b;
        int disjoint, child, parent;
    } cases[] = {
        {Range(70, 0, 70), Range(11, 5, 13), 1, 0, 0},   // the root alone is above every range from 11
        {Range(70, 0, 70), Range(12, 5, 14), 1, 0, 0},
        {Range(4, 7, 4), Range(4, 7, 4), 0, 0, 1},       // one level, same member
        {Range(4, 7, 4), Range(4, 8, 4), 1, 0, 1},       // one level, other member
        {Range(2, 1, 4), Range(4, 9, 6), 1, 0, 1},       // touching: the first spans several levels
        {Range(4, 9, 6), Range(2, 1, 4), 1, 1, 0},       // the same the other way round
        {Range(4, 9, 4), Range(2, 1, 4), 1, 1, 0},       // a single level where the other ends
        {Range(4, 9, 4), Range(4, 9, 6), 0, 0, 1},       // a single level where the other starts
        {Range(2, 1, 4), Range(3, 5, 5), 0, 0, 0},       // intersecting spans, different members
        {Range(2, 1, 4), Range(2, 5, 5), 1, 0, 0},       // same start, different members
        {Range(2, 1, 4), Range(2, 1, 5), 0, 0, 0},       // same start, same member
        {Range(1, 1, 2), Range(3, 5, 5), 1, 0, 0},       // above
        {Range(5, 1, 6), Range(2, 5, 3), 1, 0, 0},       // below
        {Range(70, 0, 12), Range(11, 3, 12), 0, 0, 0},
        {Range(13, 4, 14), Range(70, 0, 13), 1, 1, 0},
        {Range(70, 0, 70), Range(70, 0, 12), 0, 0, 1},
    };
    for (const auto& c : cases) {
        // The label shows levels without members, so two rows that differ just in their members,
        // such as the pair of 4-4 rows, print the same text on a failure.
        const std::string at = std::to_string(c.a.m_fromLevel) + "-" + std::to_string(c.a.m_toLevel) + " / " +
                               std::to_string(c.b.m_fromLevel) + "-" + std::to_string(c.b.m_toLevel);
        EXPECT_EQ(c.a.IsDisjoint(c.b), c.disjoint) << at;
        EXPECT_EQ(c.a.IsChild(c.b), c.child) << at;
        EXPECT_EQ(c.a.IsParent(c.b), c.parent) << at;
    }
    // Equality takes the member into account: the levels match in both lines and a different
    // member alone makes the ranges unequal.
    EXPECT_EQ(Range(4, 7, 6) == Range(4, 7, 6), 1);
    EXPECT_EQ(Range(4, 7, 6) == Range(4, 8, 6), 0);
}

// Fixture for the tests that need a database, a started plan module or faked memory figures. SetUp
// loads the trees, Worksheet supplies a plan that spans them, and Memory redirects the memory
// figures until TearDown.
class PlanDefinitions : public RivletFixture {
protected:
    void SetUp() override
    {
        // The application is opened on the test trees before the plan module starts. A failed
        // assertion here also keeps the test body from running.
        OpenApp(Trees());
        ASSERT_NE(__InitPlanmodelDll(), nullptr);
    }

    // A chain (1) over three regions over six districts; the merchandise root over three
    // divisions over sixteen groups.
    static std::string Trees()
    {
        std::string sql = "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1loc_userid) VALUES (1, 'CH1');";
        for (int region = 21; region <= 23; ++region)
            sql += "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv1loc_id) VALUES (" + std::to_string(region) +
                   ", 'R" + std::to_string(region) + "', 1);";
        // Integer division puts two districts under each region: 31 and 32 give 21, 33 and 34 give
        // 22, 35 and 36 give 23. The size test relies on region 21 having exactly two.
        for (int district = 31; district <= 36; ++district)
            sql += "INSERT INTO tsydata.lv3loc (lv3loc_id, lv3loc_userid, lv2loc_id) VALUES (" +
                   std::to_string(district) + ", 'D" + std::to_string(district) + "', " +
                   std::to_string(21 + (district - 31) / 2) + ");";
        // Another chain's region: not in the tree of chain 1.
        sql += "INSERT INTO tsydata.lv2loc (lv2loc_id, lv2loc_userid, lv1loc_id) VALUES (29, 'R29', 2);";
        for (int division = 101; division <= 103; ++division)
            sql += "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name, lv1cmast_userid) VALUES (" +
                   std::to_string(division) + ", 'Division', 'V" + std::to_string(division) + "');";
        // Each group gets a master row (201 to 216) and a tree row (1201 to 1216) that hangs it
        // under a division. The remainder deals the groups out in turn, so division 101 gets
        // groups 0, 3, 6, 9, 12 and 15, six in all, and the other two get five each.
        for (int group = 0; group < 16; ++group)
            sql += "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name, lv2cmast_userid) VALUES (" +
                   std::to_string(201 + group) + ", 'Group', 'G" + std::to_string(group) + "');"
                   "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (" +
                   std::to_string(1201 + group) + ", " + std::to_string(201 + group) + ", " +
                   std::to_string(101 + group % 3) + ");";
        return sql;
    }

    // A worksheet from chain 1 down to level 3 and from the merchandise root down to level 12. The
    // caller picks just the lowest time level. The global plan is a local here, so tests that read
    // it from the returned worksheet depend on the worksheet holding its own copy.
    static CWorkingPlanDef Worksheet(int globalTimeTo)
    {
        CWorkingPlanDef plan;
        plan.m_locRange = Range(1, 1, 3);
        plan.m_merchRange = Range(70, 0, 12);
        CGlobalPlanDef global;
        global.m_timeRange = Range(50, 2009, globalTimeTo);
        plan.SetGlobalPlan(global);
        return plan;
    }

    // The memory figures the system reports, in bytes.
    void Memory(const char* available, const char* swapFree)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any plan code can read it. A second call in the same test replaces the
        // old figures.
        std::ofstream(m_folder / "meminfo") << "MemTotal: 900000000000\nMemAvailable: " << available
                                            << "\nSwapFree: " << swapFree << "\n";
        setenv("OXEL_MEMINFO", (m_folder / "meminfo").c_str(), 1);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process and would otherwise stay set for the tests
        // that run afterwards.
        unsetenv("OXEL_MEMINFO");
        RivletFixture::TearDown();
    }

    testsupport::TempDir m_folder;
};

TEST_F(PlanDefinitions, PlanTypesReadAndWriteTheirTextsExactly)
{
    // The first three rows must stay in the order of their type numbers, because the loop below
    // uses the type as an index into this table. The remaining rows show that matching is
    // case-sensitive and that empty or unknown text reads as type 0.
    const struct {
        const char* text;
        int type;
    } cases[] = {{"Standard", 0}, {"Consolidated", 1}, {"MerchandiseLayout", 2}, {"standard", 0},
                 {"CONSOLIDATED", 0}, {"merchandiselayout", 0}, {"", 0}, {"Other", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CWorkingPlanDef::PlanTypeFromStr(c.text), c.type) << c.text;
    CWorkingPlanDef plan;
    for (int type : {0, 1, 2}) {
        plan.m_planType = static_cast<CWorkingPlanDef::WorkingPlanTypes>(type);
        CString text;
        plan.PlanTypeToStr(text);
        EXPECT_EQ(AsText(text), cases[type].text);
        EXPECT_EQ(plan.IsPlanStandard(), type == 0);
        EXPECT_EQ(plan.IsPlanMerLayout(), type == 2);
    }
    plan.m_planType = static_cast<CWorkingPlanDef::WorkingPlanTypes>(5);
    // Filled beforehand so that a string left untouched can be told from one that was cleared: a
    // type with no text of its own leaves the caller's string alone.
    CString kept = "kept";
    plan.PlanTypeToStr(kept);
    EXPECT_EQ(AsText(kept), "kept");
    EXPECT_EQ(plan.GetBytesPerFinCell(), 62000);
}

TEST_F(PlanDefinitions, CopiesOwnTheirGlobalPlanAndConsolidationBorrowsTheDialogs)
{
    CWorkingPlanDef source = Worksheet(52);
    source.m_strName = "North";
    source.m_lWorkingPlanId = 4;
    CWorkingPlanDef copy(source);
    ASSERT_NE(copy.GetGlobalPlan(), nullptr);
    // Different addresses show that the plan was copied and not shared, so either worksheet can be
    // destroyed without affecting the other.
    EXPECT_NE(copy.GetGlobalPlan(), source.GetGlobalPlan());
    EXPECT_TRUE(copy.OwnsGlobalPlan());
    EXPECT_EQ(copy.GetGlobalPlan()->m_timeRange.m_toLevel, 52);
    EXPECT_EQ(AsText(copy.m_strName), "North");

    // Starts with a global plan of its own that ends at level 50, so reading 52 afterwards proves
    // that the assignment replaced the old contents.
    CWorkingPlanDef assigned = Worksheet(50);
    assigned = source;
    EXPECT_NE(assigned.GetGlobalPlan(), source.GetGlobalPlan());
    EXPECT_EQ(assigned.GetGlobalPlan()->m_timeRange.m_toLevel, 52);
    EXPECT_EQ(assigned.m_lWorkingPlanId, 4);

    CWorkingPlanDef empty;
    CWorkingPlanDef emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetGlobalPlan(), nullptr);

    // Declared ahead of the worksheets that will borrow it, so it is destroyed after them.
    // Borrowers hold its plain address and must not outlive it.
    CGlobalPlanDef dialogPlan;
    dialogPlan.m_lGlobalPlanId = 77;
    dialogPlan.m_timeRange = Range(51, 3001, 53);
    CAggregateWPDlg dialog;
    dialog.m_strName = "All stores";
    dialog.m_strDescription = "Consolidation";
    dialog.m_pGlobalPlan = &dialogPlan;
    dialog.m_locRange = Range(2, 21, 4);
    dialog.m_merchRange = Range(11, 101, 13);
    // Assigning from the dialog takes the user id from the logon, so a user has to be set first.
    // The 42 in this text is the id expected below.
    ASSERT_TRUE(CTsyLogon::InitUserInfo("planner secret 42 1 oxel_planmodel dbuser dbpass"));
    {
        // The inner block destroys both borrowing worksheets before the last check, which then
        // reads the dialog's plan. The worksheet starts with an owned plan, so the assignment also
        // covers going from owning to borrowing.
        CWorkingPlanDef consolidated = Worksheet(50);
        // The dialog supplies neither id nor status. Setting them to 9 and 1 beforehand shows that
        // the assignment leaves them as they were.
        consolidated.m_lWorkingPlanId = 9;
        consolidated.m_nStatus = 1;
        consolidated = dialog;
        EXPECT_EQ(consolidated.GetGlobalPlan(), &dialogPlan);
        EXPECT_FALSE(consolidated.OwnsGlobalPlan());
        EXPECT_EQ(consolidated.m_lGlobalPlanId, 77);
        // The history level and member come from the start of the global plan's time range, here
        // level 51 and member 3001.
        EXPECT_EQ(consolidated.m_histLevel, 51);
        EXPECT_EQ(consolidated.m_lHistMember, 3001);
        EXPECT_TRUE(consolidated.m_locRange == Range(2, 21, 4));
        EXPECT_TRUE(consolidated.m_merchRange == Range(11, 101, 13));
        EXPECT_EQ(AsText(consolidated.m_strName), "All stores");
        EXPECT_EQ(consolidated.m_lUserId, 42);
        EXPECT_EQ(consolidated.m_planType, CWorkingPlanDef::Consolidated);
        EXPECT_EQ(consolidated.m_lWorkingPlanId, 9);
        EXPECT_EQ(consolidated.m_nStatus, 1);
        // Assigning from a worksheet that borrows passes the same address on, unlike assigning
        // from one that owns its plan, which makes a copy.
        CWorkingPlanDef borrowedCopy;
        borrowedCopy = consolidated;
        EXPECT_EQ(borrowedCopy.GetGlobalPlan(), &dialogPlan);
    }
    // The logon data is static and would otherwise carry over into later tests.
    CTsyLogon::ClearUserInfo();
    // The dialog's object outlives the worksheets that borrowed it.
    EXPECT_EQ(dialogPlan.m_lGlobalPlanId, 77);
}

TEST_F(PlanDefinitions, OverlappingWorksheetIsNamedAndTheWorksheetItselfSkipped)
{
    // None of these worksheets is given a global plan, so the overlap has to be decided from the
    // location and merchandise ranges alone.
    CWorkingPlanDef self, east, north, west;
    self.m_lWorkingPlanId = 5;
    self.m_locRange = Range(2, 21, 4);
    self.m_merchRange = Range(11, 101, 13);
    // A separate object with the same id, so the skipping must go by id and not by address.
    CWorkingPlanDef selfStored = self;
    east.m_lWorkingPlanId = 6;
    east.m_strName = "East";
    // The merchandise range is the same as that of self, so a difference in one dimension is
    // enough to make two worksheets disjoint.
    east.m_locRange = Range(2, 22, 4);  // another region
    east.m_merchRange = self.m_merchRange;
    north.m_lWorkingPlanId = 7;
    north.m_strName = "North";
    north.m_locRange = Range(2, 21, 4);
    north.m_merchRange = Range(11, 101, 12);
    // West overlaps just as North does. With both in the list, the check below shows that the
    // first match in list order is the one reported.
    west = north;
    west.m_strName = "West";
    west.m_lWorkingPlanId = 8;

    CWorkingPlanList list;
    list.AddTail(&selfStored);
    list.AddTail(&east);
    CString message;
    CWorkingPlanDef* pOverlapping = nullptr;
    EXPECT_EQ(self.IsDisjointFromList(list, message, pOverlapping), 1);
    EXPECT_EQ(pOverlapping, nullptr);
    EXPECT_TRUE(message.IsEmpty());

    list.AddTail(&north);
    list.AddTail(&west);
    EXPECT_EQ(self.IsDisjointFromList(list, message, pOverlapping), 0);
    EXPECT_EQ(pOverlapping, &north);
    EXPECT_EQ(AsText(message), "The plan levels in this consolidated worksheet overlap another existing worksheet "
                               "(North). Please change the plan levels to be consistent with other worksheet levels.");

    // A new worksheet (id 0) is compared with every entry.
    CWorkingPlanDef fresh = self;
    fresh.m_lWorkingPlanId = 0;
    CWorkingPlanList one;
    one.AddTail(&selfStored);
    EXPECT_EQ(fresh.IsDisjointFromList(one, message, pOverlapping), 0);
    EXPECT_EQ(pOverlapping, &selfStored);
    EXPECT_EQ(self.IsDisjoint(east), 1);
    EXPECT_EQ(self.IsDisjoint(north), 0);
}

TEST_F(PlanDefinitions, PlanSizeCountsTheTreesOfTheRanges)
{
    const struct {
        int timeTo, factor;
        long kilobytes;
    } cases[] = {{52, 7, 84765}, {50, 1, 12109}};
    for (const auto& c : cases) {
        CWorkingPlanDef plan = Worksheet(c.timeTo);
        int locations = 0, merchandise = 0, factor = 0;
        // Size is locations times merchandise times factor times 62000 bytes per cell, in whole
        // kilobytes. For time level 52 that is 10 * 20 * 7 * 62000 = 86800000 bytes, or 84765 KB
        // after dropping the fraction; with factor 1 it is 12109 KB.
        EXPECT_EQ(plan.CalcPlanSize(locations, merchandise, factor), c.kilobytes);
        // One chain, three regions and six districts. Region 29 belongs to chain 2 and is not
        // counted. Merchandise is the root, three divisions and sixteen groups.
        EXPECT_EQ(locations, 10);
        EXPECT_EQ(merchandise, 20);
        EXPECT_EQ(factor, c.factor);
    }
    // Without a global plan there is no time range to read, and the factor comes out as 7, the
    // same as for a range from 50 to 52.
    CWorkingPlanDef noGlobal;
    noGlobal.m_locRange = Range(2, 21, 3);
    noGlobal.m_merchRange = Range(11, 101, 12);
    int locations = 0, merchandise = 0, factor = 0;
    noGlobal.CalcPlanSize(locations, merchandise, factor);
    EXPECT_EQ(locations, 3);    // region 21 and its two districts
    EXPECT_EQ(merchandise, 7);  // division 101 and its six groups
    EXPECT_EQ(factor, 7);
}

TEST_F(PlanDefinitions, DimensionTextNamesTheTopMembersAndTheLowestLevels)
{
    CWorkingPlanDef plan = Worksheet(52);
    CTreeNode locations(HL_LOCATION1, 1, CString());
    ASSERT_TRUE(locations.LoadChildren(HL_LOCATION3, 1, CTreeNode::LocationTree));
    CTreeNode merchandise(HL_MERCH_ROOT, 0, CString());
    ASSERT_TRUE(merchandise.LoadChildren(static_cast<HL_TYPE>(12), 1, CTreeNode::MerchandiseTree));
    CString text;
    plan.GetDimensionsAsString(text, locations, merchandise);
    EXPECT_EQ(AsText(text), "CH1 to Districts; Total Merchandise to Groups");
    // Nodes at level 12 are found by their tree id, not by the id of the master row: 1205 is 1201
    // + 4, so it carries the user id of group 4.
    ASSERT_NE(merchandise.FindNode(static_cast<HL_TYPE>(12), 1205), nullptr);
    EXPECT_EQ(AsText(merchandise.FindNode(static_cast<HL_TYPE>(12), 1205)->GetLocUserId()), "G4");
    EXPECT_EQ(AsText(locations.FindNode(HL_LOCATION3, 34)->GetLocUserId()), "D34");
    EXPECT_EQ(locations.FindNode(HL_LOCATION2, 29), nullptr);

    // Member 29 was not loaded into this tree and 109 does not exist, so neither top member is
    // found. Levels 0 and 70 yield no name as a lowest level either, and each part falls back to
    // N/A.
    plan.m_locRange = Range(2, 29, 0);
    plan.m_merchRange = Range(11, 109, 70);
    plan.GetDimensionsAsString(text, locations, merchandise);
    EXPECT_EQ(AsText(text), "N/A to N/A; N/A to N/A");
}

TEST_F(PlanDefinitions, AvailableMemoryKeepsReservesOfMemoryAndPagingSpace)
{
    // In these rows the result equals available memory plus free swap minus 30 million: 50 + 150 -
    // 30 = 170 million. It is not cut off at zero, so a system with nothing free reports -30
    // million.
    const struct {
        const char *available, *swapFree;
        float result;
    } cases[] = {
        {"100000000", "100000000", 170000000.0f},  // reserves 10 million and 30 million
        {"50000000", "150000000", 170000000.0f},   // the RAM reserve is MinRAM
        {"50000000", "0", 20000000.0f},            // usable paging space below zero
        {"0", "0", -30000000.0f},
    };
    for (const auto& c : cases) {
        Memory(c.available, c.swapFree);
        EXPECT_FLOAT_EQ(CWorkingPlanDef::AvailableMem(), c.result) << c.available << " " << c.swapFree;
    }
}

TEST_F(PlanDefinitions, APlanThatDoesNotFitIsRefusedWithTheMessage)
{
    CWorkingPlanDef plan = Worksheet(52);  // 84765 KB, 86799360 bytes
    CString message;
    // These figures give 170 million usable bytes, well above the plan's need. The later pair
    // gives 20 million, which is too little. A plan that fits leaves the message empty.
    Memory("100000000", "100000000");
    EXPECT_EQ(plan.IsThereEnoughMemoryForPlan(message), 1);
    EXPECT_TRUE(message.IsEmpty());
    Memory("50000000", "0");
    EXPECT_EQ(plan.IsThereEnoughMemoryForPlan(message), 0);
    EXPECT_EQ(AsText(message), "Do not have enough memory to open/create plan");

    CTreeNode locations(HL_LOCATION1, 1, CString());
    locations.LoadChildren(HL_LOCATION3, 1, CTreeNode::LocationTree);
    CTreeNode merchandise(HL_MERCH_ROOT, 0, CString());
    merchandise.LoadChildren(static_cast<HL_TYPE>(12), 1, CTreeNode::MerchandiseTree);
    // This overload works on trees that are already loaded and returns the verdict without a
    // message. The figures change between the two calls, so the answer depends on memory being
    // read afresh each time.
    EXPECT_EQ(plan.IsThereEnoughMemoryForPlan(locations, merchandise), 0);
    Memory("100000000", "100000000");
    EXPECT_EQ(plan.IsThereEnoughMemoryForPlan(locations, merchandise), 1);
}

TEST_F(PlanDefinitions, ABoundaryTakesTheWorksheetsRangesAndTheGlobalTimeRange)
{
    CWorkingPlanDef plan = Worksheet(52);
    // The history start (2008) differs from the start of the global time range (2009), so a
    // boundary that mixed up the two would fail the checks below.
    plan.m_histLevel = HL_TIME1;
    plan.m_lHistMember = 2008;
    plan.m_lWorkingPlanId = 12;
    plan.m_lGlobalPlanId = 3;
    const CSubcubeBoundary boundary(plan);
    EXPECT_EQ(boundary.GetFromMerchLevel(), HL_MERCH_ROOT);
    EXPECT_EQ(boundary.GetFromMerchMember(), 0);
    EXPECT_EQ(boundary.GetToMerchLevel(), 12);
    EXPECT_EQ(boundary.GetFromLocationLevel(), 1);
    EXPECT_EQ(boundary.GetFromLocationMember(), 1);
    EXPECT_EQ(boundary.GetToLocationLevel(), 3);
    EXPECT_EQ(boundary.GetFromTimeLevel(), 50);
    EXPECT_EQ(boundary.GetFromTimeMember(), 2009);
    EXPECT_EQ(boundary.GetToTimeLevel(), 52);
    EXPECT_EQ(boundary.m_histLevel, 50);
    EXPECT_EQ(boundary.GetFromHistMember(), 2008);
    EXPECT_EQ(boundary.GetWorkingPlanId(), 12);
    EXPECT_EQ(boundary.m_lGlobalPlanId, 3);
    // A boundary built from a worksheet starts with no filter and no document attached.
    EXPECT_EQ(boundary.UseFilter(), 0);
    EXPECT_EQ(boundary.m_pDoc, nullptr);
    CSubcubeBoundary copy;
    copy = boundary;
    EXPECT_EQ(copy.GetFromTimeMember(), 2009);

    // The arguments come in pairs of member and then level, for location, merchandise and time.
    // This is the reverse of Range, which takes the level first.
    const CSubcubeCoordinateSet at(7101, HL_SECTION, 1205, static_cast<HL_TYPE>(12), 2009, HL_TIME1);
    EXPECT_EQ(at.m_locMember, 7101);
    EXPECT_EQ(at.m_locLevel, HL_SECTION);
    EXPECT_EQ(at.m_merchMember, 1205);
    EXPECT_EQ(at.m_merchLevel, 12);
    EXPECT_EQ(at.m_timeMember, 2009);
    EXPECT_EQ(at.m_timeLevel, HL_TIME1);
}

}  // namespace
