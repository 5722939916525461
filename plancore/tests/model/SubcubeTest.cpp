// A working plan in memory: a plan opened for the first time gets one fact cell per member
// combination of its boundary, in order, with consecutive ids and period data, and history
// rows made in memory; a plan with rows is read and linked by its coordinates.
#include "AppFixture.h"

#include "finplan/CalcEngine.h"
#include "finplan/PlanContainer.h"
#include "finplan/Subcube.h"
#include "finplan/SubcubeBoundary.h"

#include "FactCell.h"
#include "Plane.h"
#include "Request.h"

#include "EntityBits.h"
#include "IdGen.h"

#include "BoxRecorder.h"
#include "DV.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Makes its cubes on construction, so a boundary can use the plan as its document at once, without
// a document being opened first.
class OpenPlan : public CPlanContainer {
public:
    OpenPlan() { CreateCubes(); }
};

// Chain 1 over regions 21 and 22; division 101 over groups 1201 and 1202; year 2009 over
// seasons inserted out of order (the first 90 days long), last year 2008 over two seasons.
const char* const kPlanTrees =
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1, 1);"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv1loc_id, lv2mast_id) VALUES (21, 1, 1), (22, 1, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (101, 'Food');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Dairy'), (202, 'Bakery');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (1201, 201, 101), (1202, 202, 101);"
    "INSERT INTO tsyapp.lv4time (lv4time_lkup_id, lv4time_id, time_name, lv4time_start_date, lv4time_end_date) VALUES"
    "  (2008, 2008, 'Last', NULL, NULL), (2009, 2009, 'This', '2009-01-01', '2009-12-31');"
    "INSERT INTO tsyapp.lv5time (lv5time_lkup_id, lv5time_id, lv4time_lkup_id, lv5time_start_date, lv5time_end_date)"
    "  VALUES (20093, 3, 2009, NULL, NULL), (20091, 1, 2009, '2009-01-01', '2009-03-31'), (20092, 2, 2009, NULL, NULL),"
    "  (20082, 2, 2008, NULL, NULL), (20081, 1, 2008, NULL, NULL);";

// Each test picks a depth for the boundary, inserts any plan or history rows and then calls Build.
// That order matters, because the subcube takes in its rows while it is being constructed.
class SubcubeBuild : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp(kPlanTrees);
        m_pPlan = std::make_unique<OpenPlan>();
    }
    void TearDown() override
    {
        // The subcube works on the plan through a plain pointer, so it goes first, then the plan,
        // then the application. The tables are emptied last, when nothing is left that works on
        // them.
        m_pSubcube.reset();
        m_pPlan.reset();
        AppFixture::TearDown();
        testsupport::EmptySchemaTables();
    }

    // The top cell is always chain 1, division 101 and year 2009; the arguments set only how deep
    // each dimension goes. Passing the top level itself, as in HL_MERCH1 for merchandise, leaves a
    // single member there.
    CSubcubeBoundary Boundary(HL_TYPE locTo, HL_TYPE merchTo, HL_TYPE timeTo) const
    {
        CSubcubeBoundary boundary;
        boundary.m_locFromLevel = HL_LOCATION1;
        boundary.m_locFromMember = 1;
        boundary.m_locToLevel = locTo;
        boundary.m_merchFromLevel = HL_MERCH1;
        boundary.m_merchFromMember = 101;
        boundary.m_merchToLevel = merchTo;
        boundary.m_timeFromLevel = HL_TIME1;
        boundary.m_timeFromMember = 2009;
        boundary.m_timeToLevel = timeTo;
        boundary.m_histLevel = HL_TIME1;
        boundary.m_histMember = 2008;
        // Plan id 5 decides which stored rows belong to the subcube: a row with workplan_id 6
        // stays out. Cells that are made carry this 5, and the 3 of the line below.
        boundary.m_lWorkingPlanId = 5;
        boundary.m_lGlobalPlanId = 3;
        // The subcube's member cells are looked up in the plan's own cubes and not in the global
        // document.
        boundary.m_pDoc = m_pPlan.get();
        return boundary;
    }
    void Build(const CSubcubeBoundary& boundary)
    {
        // Construction does all the work, reading the plan's rows or making them if there are
        // none, so the subcube can be checked right after it.
        m_pSubcube = std::make_unique<CSubcube>(m_pPlan.get(), boundary);
        ASSERT_EQ(m_pSubcube->IsInitialized(), 1);
    }

    // A null cell, a missing field and a null value all come back as 0. Where a test has to tell
    // an empty value from a zero, it calls GetValue itself.
    static long Value(const CCubeCell* pCell, WORD field)
    {
        CDV value;
        long number = 0;
        if (pCell && pCell->GetValue(field, &value))
            value.GetNum(&number);
        return number;
    }
    // The short field numbers used with Plan and History are turned into full field ids for their
    // table. Numbers such as 15111 are full ids already and go straight to Value.
    static long Plan(const CCubeCell* pCell, int appField) { return Value(pCell, CSubcube::PlanField(appField)); }
    static long History(const CCubeCell* pCell, int appField) { return Value(pCell, CSubcube::HistoryField(appField)); }

    // location level/member, merchandise level/member, time level/member.
    static std::string Coordinates(const CCubeCell* pCell)
    {
        // Levels appear as the row stores them, so merchandise level 12 shows as 2. Region 21 with
        // group 1201 in the first season reads "2/21 2/1201 51/20091".
        return std::to_string(Plan(pCell, 360)) + "/" + std::to_string(Plan(pCell, 999)) + " " +
               std::to_string(Plan(pCell, 933)) + "/" + std::to_string(Plan(pCell, 202)) + " " +
               std::to_string(Plan(pCell, 362)) + "/" + std::to_string(Plan(pCell, 960));
    }
    // Keeps the order of the plane, which the test on cell order relies on. The pointers are
    // borrowed from the plane.
    std::vector<const CCubeCell*> FactCells() const
    {
        std::vector<const CCubeCell*> cells;
        const CPlane* pPlane = m_pSubcube->GetFactPlane();
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;)
            cells.push_back(pPlane->GetNext(pos));
        return cells;
    }

    // Declared before the subcube so that, even without TearDown, the subcube would be destroyed
    // first.
    std::unique_ptr<OpenPlan> m_pPlan;
    std::unique_ptr<CSubcube> m_pSubcube;
};

// The plan has no stored rows here, so the subcube has to make the whole set of combinations.
TEST_F(SubcubeBuild, ANewPlanMakesItsCellsInOrderWithIdsFromOneBlock)
{
    Build(Boundary(HL_LOCATION2, static_cast<HL_TYPE>(12), static_cast<HL_TYPE>(51)));
    // Chain and two regions make 3, division and two groups make 3, the year and its three seasons
    // make 4, so 36 cells.
    EXPECT_EQ(m_pSubcube->GetExpectedCellCount(), 3 * 3 * 4);
    const std::vector<const CCubeCell*> cells = FactCells();
    ASSERT_EQ(cells.size(), 36u);

    // Location by location, merchandise by merchandise, the year first, then its seasons in
    // time order.
    // Regions and groups come in their parent's child order.
    auto members = [](const CCubeCell* pTop, const std::string& top, const std::string& level, int field) {
        // The parent goes in front as a fixed text, then its children follow as GetFirstChild and
        // GetNextChild return them, with the position kept in "at". The level text is the stored
        // one, "2", although the groups' key is read at level 12.
        std::vector<std::string> found{top};
        POSITION at = nullptr;
        for (CRelative* pChild = pTop ? pTop->GetFirstChild(at) : nullptr; pChild; pChild = pTop->GetNextChild(at))
            found.push_back(level + "/" + std::to_string(Value(static_cast<CCubeCell*>(pChild), field)));
        return found;
    };
    const CSubcubeBoundary* pBoundary = m_pSubcube->GetBoundary();
    // The expected order is read from the loaded trees, because the test does not fix in which
    // order siblings come.
    const std::vector<std::string> locations = members(pBoundary->GetFromLocationCell(), "1/1", "2", Fid(1, 2, 0));
    const std::vector<std::string> merchandise = members(pBoundary->GetFromMerchCell(), "1/101", "2", Fid(202, 12, 0));
    ASSERT_EQ(locations.size(), 3u);
    ASSERT_EQ(merchandise.size(), 3u);
    std::vector<std::string> order;
    // Time changes fastest and location slowest, so a cell's index is 12 times its location, plus
    // 4 times its merchandise, plus its time. Index 17, for instance, is the second location,
    // second merchandise member and first season.
    for (const std::string& loc : locations)
        for (const std::string& merch : merchandise)
            for (const std::string time : {"50/2009", "51/20091", "51/20092", "51/20093"})
                order.push_back(loc + " " + merch + " " + time);
    std::vector<std::string> made;
    for (const CCubeCell* pCell : cells)
        made.push_back(Coordinates(pCell));
    EXPECT_EQ(made, order);

    // The first id is taken as it comes, and only the distance to it is checked. The last cell,
    // index 35, has to carry first + 35.
    const long first = Plan(cells.front(), 959);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Plan(cells[i], 959), first + static_cast<long>(i));
        EXPECT_EQ(Plan(cells[i], 363), 5);
        EXPECT_EQ(Value(cells[i], 15191), 3);
        // A made plan cell counts as new, in contrast to the history rows made in memory, which
        // are expected to be unchanged.
        EXPECT_EQ(cells[i]->GetCellState(), CELL_NEW);
    }
    // The block was reserved whole: the next plan id comes after it.
    EXPECT_EQ(CIdGen(m_app->GetLorvantiDb()).GetNextId(1, 12, 1), first + 36);

    // Period data: days of the period (1 without dates), the season's numbers, the history
    // member of the same rank (none for the third season).
    EXPECT_EQ(Value(cells[0], 15111), 365);
    // Both end dates count: 1 January to 31 March 2009 is 31 + 28 + 31 = 90 days.
    EXPECT_EQ(Value(cells[1], 15111), 90);
    EXPECT_EQ(Value(cells[2], 15111), 1);
    // Cell 2 is season 20092. Its number within the year is 2 and its year is 2009, both taken
    // from the time rows and not from the position of the cell.
    EXPECT_EQ(Plan(cells[2], 967), 2);
    EXPECT_EQ(Plan(cells[2], 968), 2009);
    // Ranks are matched within the year: the year goes to 2008, the first season to 20081, the
    // second to 20082. The third has no partner because 2008 has only two seasons, and Value shows
    // that as 0. The pattern repeats every four cells.
    const std::vector<long> history{2008, 20081, 20082, 0};
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(Value(cells[i], 15210), history[i % 4]) << i;
    CDV created;
    // Null is asked for directly, since Value would turn a missing entry into 0 and hide it.
    EXPECT_TRUE(cells[0]->GetValue(15102, &created) && !created.IsNull());
}

TEST_F(SubcubeBuild, MissingHistoryRowsAreMadeInMemoryAndNeverSaved)
{
    Build(Boundary(HL_LOCATION1, HL_MERCH1, static_cast<HL_TYPE>(51)));
    // The history table has no rows in this test. One loaded row is enough to turn this answer to
    // false, as the test on stored plan rows shows.
    EXPECT_TRUE(m_pSubcube->IsHistoryMissing());
    const std::vector<const CCubeCell*> cells = FactCells();
    // One location and one merchandise member over the year and three seasons, so the index in the
    // loop below is the time rank.
    ASSERT_EQ(cells.size(), 4u);
    std::vector<long> ids;
    for (size_t i = 0; i < cells.size(); ++i) {
        const CCubeCell* pHistory = cells[i]->GetSingleLink(ENTITY_HISTORY);
        if (i == 3) {
            EXPECT_EQ(pHistory, nullptr) << "the third season has no history member";
            continue;
        }
        ASSERT_NE(pHistory, nullptr) << i;
        // The history row takes the location and merchandise of its plan cell, and only the time
        // is swapped for the history member: the plan cell of season 20091 gets a row at 20081.
        EXPECT_EQ(History(pHistory, 960), (std::vector<long>{2008, 20081, 20082})[i]);
        EXPECT_EQ(History(pHistory, 999), 1);
        EXPECT_EQ(History(pHistory, 933), 1);
        EXPECT_EQ(History(pHistory, 202), 101);
        // These rows are made in memory just like the plan cells, but they must not look new or
        // changed, since that state is what would mark them for saving.
        EXPECT_EQ(pHistory->GetCellState(), CELL_UNCHANGED);
        ids.push_back(History(pHistory, 958));
    }
    ASSERT_EQ(ids.size(), 3u);
    // The ids are consecutive as well, and again only relative to the first one.
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[0] + 2);
    // Exactly the three linked rows are in the plane, so no stray row was made for the season
    // without a partner.
    EXPECT_EQ(m_pSubcube->GetHistoryPlane()->GetCount(), 3);
}

// A plan with rows: chain 1 with regions 21 and 22 over division 101 and year 2009, and a
// row at a location that does not exist; one history row of region 21.
const char* const kPlanRows =
    "INSERT INTO tsydata.mplan (mplan_id, workplan_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id,"
    "  history_time) VALUES (601, 5, 1, 101, 1, 1, 50, 2009, 2008), (602, 5, 1, 101, 2, 99, 50, 2009, 2008),"
    "  (603, 5, 1, 101, 2, 21, 50, 2009, 2008), (604, 5, 1, 101, 2, 22, 50, 2009, 2008),"
    "  (605, 6, 1, 101, 1, 1, 50, 2009, 2008);"
    "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id) VALUES"
    "  (701, 1, 101, 2, 21, 50, 2008);";

TEST_F(SubcubeBuild, APlanWithRowsIsLinkedByItsCoordinates)
{
    // The rows have to be there before Build: finding them is what makes the subcube read the plan
    // instead of making cells.
    testsupport::SchemaDatabase().Execute(kPlanRows);
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    std::set<long> ids;
    for (const CCubeCell* pCell : FactCells())
        ids.insert(Plan(pCell, 959));
    // Row 605 belongs to plan 6 and is left out. Row 602 is kept although no location 99 exists,
    // so a row is not dropped for an unknown member.
    EXPECT_EQ(ids, (std::set<long>{601, 602, 603, 604})) << "only the plan's own rows, none made";

    // The set goes in with HL_MERCH1 and comes back with the stored level 1, so a caller who needs
    // the old value afterwards has to keep it.
    CSubcubeCoordinateSet at(1, HL_LOCATION1, 101, HL_MERCH1, 2009, HL_TIME1);
    CFactCell* pRoot = m_pSubcube->ApplyFilter(at);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(at.m_merchLevel, 1) << "the set's merchandise level is made the stored one";
    EXPECT_EQ(m_pSubcube->GetRootCell(), pRoot);
    // Cells are asked for with hierarchy levels, while the rows store merchandise level 1. The
    // lookup has to bridge the two.
    CFactCell* p21 = m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    CFactCell* p22 = m_pSubcube->GetFactCell({22, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    CFactCell* p99 = m_pSubcube->GetFactCell({99, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    ASSERT_TRUE(p21 && p22 && p99);
    // The year 2008 exists as a member and is the history period, but the plan has no row there,
    // so nothing is found.
    EXPECT_EQ(m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2008, HL_TIME1}), nullptr);

    // Links: the unknown location stays unlinked, the cells after it are linked.
    EXPECT_EQ(p99->GetSingleLink(ENTITY_LOCATION), nullptr);
    // Merchandise 101 and year 2009 do exist. They stay unlinked because the failed location link
    // ends the work on this cell.
    EXPECT_EQ(p99->GetSingleLink(ENTITY_TREE_NODE), nullptr);
    EXPECT_EQ(p99->GetSingleLink(ENTITY_TIME), nullptr);
    EXPECT_EQ(m_pSubcube->GetDimenParent(p99, DIM_LOCATION), nullptr);
    ASSERT_NE(p22->GetSingleLink(ENTITY_LOCATION), nullptr);
    EXPECT_NE(p22->GetSingleLink(ENTITY_TREE_NODE), nullptr);
    EXPECT_NE(p22->GetSingleLink(ENTITY_TIME), nullptr);
    EXPECT_EQ(m_pSubcube->GetDimenParent(p21, DIM_LOCATION), pRoot);
    EXPECT_EQ(m_pSubcube->GetDimenParent(p22, DIM_LOCATION), pRoot);
    // Three rows lie at region level but only two count. Cell 99 has no location link and so no
    // parent to be counted under.
    EXPECT_EQ(m_pSubcube->GetNumDimenChildren(pRoot, DIM_LOCATION), 2);
    EXPECT_EQ(m_pSubcube->GetNumDimenChildren(pRoot, DIM_MERCHANDISE), 0);

    CSubcubeCoordinateSet linked;
    // The coordinates come back with the hierarchy levels, so merchandise is HL_MERCH1 here and
    // not the stored 1.
    m_pSubcube->GetCoordinates(p22, linked);
    EXPECT_EQ(linked.m_locMember, 22);
    EXPECT_EQ(linked.m_locLevel, HL_LOCATION2);
    EXPECT_EQ(linked.m_merchMember, 101);
    EXPECT_EQ(linked.m_merchLevel, HL_MERCH1);
    EXPECT_EQ(linked.m_timeMember, 2009);
    EXPECT_EQ(m_pSubcube->GetHierarchyLevel(p22, DIM_MERCHANDISE), HL_MERCH1);
    // Without a location link there is no level to report.
    EXPECT_EQ(m_pSubcube->GetHierarchyLevel(p99, DIM_LOCATION), HL_NONE);

    // The loaded history row, or one made in memory at the history period.
    EXPECT_FALSE(m_pSubcube->IsHistoryMissing());
    const CCubeCell* pHistory21 = p21->GetSingleLink(ENTITY_HISTORY);
    ASSERT_NE(pHistory21, nullptr);
    // Row 701 lies at region 21, division 101 and year 2008, which are the coordinates of this
    // cell with the year swapped for the history member.
    EXPECT_EQ(History(pHistory21, 958), 701);
    const CCubeCell* pHistoryRoot = pRoot->GetSingleLink(ENTITY_HISTORY);
    ASSERT_NE(pHistoryRoot, nullptr);
    // No stored history row matches the root, so its row is one made in memory, with an id of its
    // own.
    EXPECT_NE(History(pHistoryRoot, 958), 701);
    EXPECT_EQ(History(pHistoryRoot, 960), 2008);

    // Bottom cells and child planes.
    CCubeCellList bottom;
    m_pSubcube->GetBottomLocationCells(bottom);
    // Regions 21 and 22. The unlinked cell 99 is not reached.
    EXPECT_EQ(bottom.GetCount(), 2);
    CCubeCellList bottomMerch;
    m_pSubcube->GetBottomMerchCells(bottomMerch);
    ASSERT_EQ(bottomMerch.GetCount(), 1);
    // The root has no merchandise children, so it is itself the bottom cell in that dimension.
    EXPECT_EQ(bottomMerch.GetHead(), pRoot);

    // The returned plane belongs to the caller. A cell without children in the dimension gives
    // null instead of an empty plane, as the time dimension shows below.
    std::unique_ptr<CPlane> pChildren(m_pSubcube->GetChildPlane(pRoot, DIM_LOCATION));
    ASSERT_NE(pChildren, nullptr);
    EXPECT_EQ(pChildren->GetCount(), 2);
    EXPECT_EQ(m_pSubcube->GetChildPlane(pRoot, DIM_TIME), nullptr);
    std::unique_ptr<CPlane> pOne(m_pSubcube->GetPlane(p21, DIM_LOCATION));
    ASSERT_NE(pOne, nullptr);
    EXPECT_EQ(pOne->GetCount(), 1);
    EXPECT_EQ(m_pSubcube->GetPlane(nullptr, DIM_LOCATION), nullptr);

    // Here a plane serves as a list of planes. The inner ones are deleted before the outer one,
    // and CObList::GetNext is called by name because CPlane's own GetNext returns its elements as
    // cells.
    auto freePlanes = [](CPlane* pPlanes) {
        for (POSITION pos = pPlanes->GetHeadPosition(); pos;)
            delete static_cast<CPlane*>(pPlanes->CObList::GetNext(pos));
        delete pPlanes;
    };
    // One inner plane for each member at the level: two for the regions, and one for the root when
    // its own level is asked for.
    CPlane* pByLevel = m_pSubcube->GetPlaneForLevel(pRoot, DIM_LOCATION, HL_LOCATION2);
    EXPECT_EQ(pByLevel->GetCount(), 2);
    freePlanes(pByLevel);
    CPlane* pSelf = m_pSubcube->GetPlaneForLevel(pRoot, DIM_LOCATION, HL_LOCATION1);
    EXPECT_EQ(pSelf->GetCount(), 1);
    freePlanes(pSelf);
    // Grouped by parent instead: the root is the only parent above level 2, so there is one inner
    // plane with both regions in it.
    CPlane* pChildPlanes = m_pSubcube->GetChildPlaneForLevel(pRoot, DIM_LOCATION, HL_LOCATION2);
    ASSERT_EQ(pChildPlanes->GetCount(), 1);
    EXPECT_EQ(static_cast<CPlane*>(pChildPlanes->GetHead())->GetCount(), 2);
    freePlanes(pChildPlanes);
}

TEST_F(SubcubeBuild, HistoryWithoutSalesIsMadeValidWithoutBeingChanged)
{
    testsupport::SchemaDatabase().Execute(kPlanRows);
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    m_pSubcube->SetValidHistoryData();
    const CPlane* pHistory = m_pSubcube->GetHistoryPlane();
    // Without this check an empty plane would skip the loop and the test would pass without
    // testing anything.
    ASSERT_GT(pHistory->GetCount(), 0);
    for (POSITION pos = pHistory->GetHeadPosition(); pos;) {
        const CCubeCell* pCell = pHistory->GetNext(pos);
        EXPECT_EQ(Value(pCell, 19133), 1);
        // Setting the flag must leave the state alone, otherwise history rows would count as
        // changed.
        EXPECT_EQ(pCell->GetCellState(), CELL_UNCHANGED);
    }
}

TEST_F(SubcubeBuild, ASpreadRequestIsCalculatedAndARefusedOneIsEmptied)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
        "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
        "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id)"
        "  VALUES ('Sales', 'Sales', '15204', '', 'WP', 1);");
    testsupport::SchemaDatabase().Execute(kPlanRows);
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    CFactCell* p21 = m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    ASSERT_TRUE(pRoot && p21);

    CRequest request(m_pPlan.get());
    CDV number(DV_DOUBLE);
    number.SetNum(80.0);
    request.SetNewValue(request.AppendChangeItem(pRoot), 15204, &number);
    // The 80 entered at the root is spread over its two regions, and 1 reports that there is
    // something to apply.
    ASSERT_EQ(m_pSubcube->HandleRequest(&request), 1);
    // Both regions hold 0 without history: each takes half.
    CDV value;
    CCalcEngine* pEngine = m_pSubcube->GetCalcEngine();
    pEngine->GetCellValue(p21, 15204, &value);
    double share = 0;
    value.GetNum(&share);
    EXPECT_DOUBLE_EQ(share, 40);
    // The request starts with the root alone and grows by one item for each region. Cell 99 gets
    // none, as it is not a child of the root.
    EXPECT_EQ(request.GetCount(), 3);

    // A cell and its own parent in one request: refused, emptied, nothing to apply.
    request.ClearItems();
    // The same request is used again, so its three items have to be cleared first or the old
    // changes would mix with the new ones.
    request.SetNewValue(request.AppendChangeItem(pRoot), 15204, &number);
    request.SetNewValue(request.AppendChangeItem(p21), 15204, &number);
    // The recorder has to exist before the call, so that it takes the message box the refusal
    // raises.
    BoxRecorder boxes;
    EXPECT_EQ(m_pSubcube->HandleRequest(&request), 0);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(request.GetCount(), 0);
    // Read from the cell itself and not through the engine. The 40 of the first request was never
    // written to the cell, so clearing the request leaves nothing behind.
    EXPECT_EQ(Value(p21, 15204), 0);
}

TEST_F(SubcubeBuild, HistoryMixIsSeededFromTheRootDown)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
        "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
        "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id) VALUES"
        "  ('Sales', 'History Sales', '15205', '', 'Hist', 1),"
        "  ('Sales', 'History Location Mix', '15121', 'MIX({15205},1)', 'Hist', 1);");
    // The rules and the plan rows are both in the tables before Build.
    testsupport::SchemaDatabase().Execute(kPlanRows);
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    CFactCell* p21 = m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    CFactCell* p22 = m_pSubcube->GetFactCell({22, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    ASSERT_TRUE(pRoot && p21 && p22);
    // The element type of the list is deduced from its first entry, the only one that names
    // std::pair; the others are converted to it. The history sales are set on the plan cells
    // directly, without a request.
    for (const auto& [pCell, history] : {std::pair{pRoot, 100.0}, {p21, 30.0}, {p22, 70.0}}) {
        CDV number(DV_DOUBLE);
        number.SetNum(history);
        pCell->SetValue(15205, &number);
    }
    CRequest request(m_pPlan.get());
    CCalcEngine* pEngine = m_pSubcube->GetCalcEngine();
    pEngine->SeedHistoryMix(&request);
    // Reads through the engine, which also sees values that so far exist only in the request.
    auto seen = [&](CFactCell* pCell) {
        CDV value;
        double number = 0;
        pEngine->GetCellValue(pCell, 15121, &value);
        value.GetNum(&number);
        return number;
    };
    // The root has no parent to be a share of and gets 100. Each region is its sales over the
    // root's: 30 of 100 gives 30 and 70 of 100 gives 70.
    EXPECT_DOUBLE_EQ(seen(pRoot), 100);
    EXPECT_DOUBLE_EQ(seen(p21), 30);
    EXPECT_DOUBLE_EQ(seen(p22), 70);
    EXPECT_EQ(request.GetCount(), 3);
}

TEST_F(SubcubeBuild, PendingJoinSpaceIsHeldAtTheAutoTimeLevelAndAppliedOtherwise)
{
    testsupport::SchemaDatabase().Execute(kPlanRows);
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    CFactCell* p21 = m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    ASSERT_NE(p21, nullptr);
    CCalcEngine* pEngine = m_pSubcube->GetCalcEngine();
    // The value is put into the waiting map by hand, keyed by the cell it is meant for.
    m_pSubcube->PendingMlpValues()[p21] = 12.5;
    // The cell stays at the year level, 50, throughout the test. Only the flush level changes,
    // from 51, where the value is held, to 0, where it is applied.
    pEngine->SetFlushTimeLevel(51);
    pEngine->FlushPendingMlpValues();
    EXPECT_EQ(m_pSubcube->PendingMlpValues().size(), 1u) << "held for a later flush";
    EXPECT_EQ(Value(p21, 15121), 0);

    pEngine->SetFlushTimeLevel(0);
    pEngine->FlushPendingMlpValues();
    EXPECT_TRUE(m_pSubcube->PendingMlpValues().empty());
    // Applying the value needs a request, which has to be gone again once the flush is done.
    EXPECT_EQ(m_pSubcube->GetPendingRequest(), nullptr);
    CDV value;
    double applied = 0;
    // Read from the cell and not through the engine, so the value has really been stored and does
    // not just wait in a request.
    p21->GetValue(15121, &value);
    value.GetNum(&applied);
    EXPECT_DOUBLE_EQ(applied, 12.5);
}

TEST_F(SubcubeBuild, ARemovedJoinLeavesTheTotalsTheLinksTheKeysAndThePlane)
{
    testsupport::SchemaDatabase().Execute(
        "INSERT INTO tsyapp.aggregations_lkup (agg_rule_id, agg_name, loc_type, merch_type, time_type)"
        "  VALUES (1, 'Sum', 'SUM', 'SUM', 'SUM');"
        "INSERT INTO tsyapp.calcrules (field_type, title, field_id, calculation, field_version, agg_rule_id)"
        "  VALUES ('Space', 'Layout Space', '25337', '', 'WP', 1);");
    testsupport::SchemaDatabase().Execute(kPlanRows);
    // Region 22 carries layout space through its first flag only.
    testsupport::SchemaDatabase().Execute(
        "UPDATE tsydata.mplan SET layout_space1 = 10 WHERE mplan_id = 601;"
        "UPDATE tsydata.mplan SET space_flag1 = 1, layout_space1 = 4 WHERE mplan_id = 603;"
        "UPDATE tsydata.mplan SET space_flag1 = 1, layout_space1 = 6, space_flag2 = 0, layout_space2 = 3"
        "  WHERE mplan_id = 604;");
    // The stored layout space adds up before the removal: 4 for region 21 and 6 for region 22 give
    // the root's 10.
    Build(Boundary(HL_LOCATION2, HL_MERCH1, HL_TIME1));
    CFactCell* pRoot = m_pSubcube->GetRootCell();
    CFactCell* p21 = m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    CFactCell* p22 = m_pSubcube->GetFactCell({22, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1});
    ASSERT_TRUE(pRoot && p21 && p22);
    ASSERT_EQ(m_pSubcube->GetNumDimenChildren(pRoot, DIM_LOCATION), 2);
    const size_t cells = FactCells().size();
    // Waits on the cell that stays, to show that a removal also flushes values meant for other
    // cells.
    m_pSubcube->PendingMlpValues()[p21] = 2.5;

    m_pSubcube->DeleteFactCell(p22);

    CDV space;
    // Null is checked for explicitly, because Value would give 0 for an emptied field as well as
    // for a stored zero. The removed cell can still be read, so it is taken out of the subcube but
    // not destroyed.
    EXPECT_TRUE(!p22->GetValue(25337, &space) || space.IsNull()) << "the flagged space is emptied";
    EXPECT_EQ(Value(p22, 25338), 3) << "the unflagged one stays";
    // 10 less the 6 of region 22. The 3 behind its unset second flag takes no part in this.
    EXPECT_EQ(Value(pRoot, 25337), 4) << "the parent's total no longer counts it";
    EXPECT_EQ(m_pSubcube->GetNumDimenChildren(pRoot, DIM_LOCATION), 1);
    EXPECT_EQ(m_pSubcube->GetDimenParent(p22, DIM_LOCATION), nullptr);
    EXPECT_EQ(m_pSubcube->GetFactCell({22, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1}), nullptr);
    // Only the key of the removed cell may go. Its neighbour still has to be found, as the same
    // object.
    EXPECT_EQ(m_pSubcube->GetFactCell({21, HL_LOCATION2}, {101, HL_MERCH1}, {2009, HL_TIME1}), p21);
    const std::vector<const CCubeCell*> after = FactCells();
    EXPECT_EQ(after.size(), cells - 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), p22), 0);
    EXPECT_EQ(m_pSubcube->GetPendingRequest(), nullptr);
    // Flushed at the removed cell's time level, which is not the automatic one.
    EXPECT_TRUE(m_pSubcube->PendingMlpValues().empty());
    CDV width;
    double applied = 0;
    m_pSubcube->GetCalcEngine()->GetCellValue(p21, 15121, &width);
    width.GetNum(&applied);
    EXPECT_DOUBLE_EQ(applied, 2.5);
    EXPECT_EQ(m_pSubcube->GetCalcEngine()->GetRequest(), nullptr) << "no request left behind to read from";
}

TEST_F(SubcubeBuild, ThePlanTypeSetsTheOrderOfTheDimensionPasses)
{
    // No subcube is needed, since the order of the passes depends on nothing but the plan type set
    // on the engine.
    CCalcEngine engine(nullptr);
    EXPECT_EQ(engine.GetPassDimension(0), DIM_MERCHANDISE);
    EXPECT_EQ(engine.GetPassDimension(1), DIM_LOCATION);
    // Plan type 1 swaps merchandise and location; time comes third.
    engine.SetDimensionOrder(1);
    EXPECT_EQ(engine.GetPassDimension(0), DIM_LOCATION);
    EXPECT_EQ(engine.GetPassDimension(1), DIM_MERCHANDISE);
    EXPECT_EQ(engine.GetPassDimension(2), DIM_TIME);
}

}  // namespace
