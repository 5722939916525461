// The cells at the top of a subcube boundary's ranges, in the boundary's document or the
// application's global document, by level, entity and member key.
#include "AppFixture.h"

#include "finplan/SubcubeBoundary.h"

#include "CellBuilder.h"
#include "CellCursor.h"
#include "Plane.h"
#include "ViewCfg.h"
#include "EntityBits.h"
#include "Relative.h"

#include "afxcoll.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Cells are made by hand here, so a test knows the exact pointer each lookup has to return.
// Boundary() leaves m_pDoc unset, which sends the lookups to the global document that Cell fills.
class SubcubeBoundaryCells : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp("");
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pDoc, nullptr);
    }

    // A cell of the level and entity over a row with its key, in the cube's master list.
    CCubeCell* Cell(HL_TYPE level, DWORD entity, PLANE_TYPE plane, int keyField, long key)
    {
        CCube* pCube = m_pDoc->GetCube(level);
        EXPECT_NE(pCube, nullptr);
        if (!pCube)
            return nullptr;
        // The row carries a single field, its key, so a lookup that finds the cell can only have
        // matched on that key.
        CData* pRow = StoredRow(pCube, entity, {{keyField, key}});
        CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, plane);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(pRow);
        // The list has to hand back the very cell it was given. The tests compare addresses, so if
        // another cell stood in the list, every later comparison with the returned pointer would
        // be meaningless.
        EXPECT_EQ(pCube->AddCellToMasterCellList(pCube->GetMasterCellList(entity), pCell, 0), pCell);
        return pCell;
    }

    // Only the top of each range is filled in, with no lower levels, no document and no history
    // level. History is still found in this state, because last year's cell sits at the same
    // HL_TIME1 level as the year itself.
    static CSubcubeBoundary Boundary()
    {
        CSubcubeBoundary boundary;
        boundary.m_locFromLevel = HL_LOCATION2;
        boundary.m_locFromMember = 21;
        boundary.m_merchFromLevel = HL_MERCH1;
        boundary.m_merchFromMember = 101;
        boundary.m_timeFromLevel = HL_TIME1;
        boundary.m_timeFromMember = 2009;
        boundary.m_histMember = 2008;
        return boundary;
    }

    // Borrowed from the application, so the fixture never deletes it.
    CCubeDoc* m_pDoc = nullptr;
};

TEST_F(SubcubeBoundaryCells, TopCellsAreFoundByLevelEntityAndMember)
{
    // The entity and key field change with the level: a division is an ENTITY_TREE_NODE keyed on
    // 200, while the level 12 group is an ENTITY_MERCH_TREE keyed on 202. A lookup that kept one
    // entity for all merchandise levels would miss one of the two.
    const CCubeCell* pRegion = Cell(HL_LOCATION2, ENTITY_LOCATION, PLANE_LOCATION, 1, 21);
    const CCubeCell* pDivision = Cell(HL_MERCH1, ENTITY_TREE_NODE, PLANE_TREE, 200, 101);
    const CCubeCell* pGroup = Cell(static_cast<HL_TYPE>(12), ENTITY_MERCH_TREE, PLANE_TREE, 202, 1205);
    const CCubeCell* pYear = Cell(HL_TIME1, ENTITY_TIME, PLANE_TIME, 960, 2009);
    // Both years stand at the same level under the same entity, so only the key 2009 or 2008 tells
    // the time cell from the history cell.
    const CCubeCell* pLastYear = Cell(HL_TIME1, ENTITY_TIME, PLANE_TIME, 960, 2008);

    CSubcubeBoundary boundary = Boundary();
    EXPECT_EQ(boundary.GetFromLocationCell(), pRegion);
    EXPECT_EQ(boundary.GetFromMemLocationCell(), pRegion);
    EXPECT_EQ(boundary.GetFromMerchCell(), pDivision);
    EXPECT_EQ(boundary.GetFromTimeCell(), pYear);
    EXPECT_EQ(boundary.GetFromHistoryCell(), pLastYear);

    // Below level 11 the merchandise member is a tree node.
    boundary.m_merchFromLevel = static_cast<HL_TYPE>(12);
    // Level and member have to move together: 1205 exists only at level 12 and 101 only at
    // HL_MERCH1, so changing one alone would look for a key that the level does not have.
    boundary.m_merchFromMember = 1205;
    EXPECT_EQ(boundary.GetFromMerchCell(), pGroup);

    // Members the document does not have give no cell.
    boundary.m_locFromMember = 22;
    boundary.m_merchFromMember = 1299;
    boundary.m_histMember = 1999;
    // Each level still holds a cell of the right entity (21, 1205, and the years 2008 and 2009),
    // so the null results come from the key not matching and not from an empty list.
    EXPECT_EQ(boundary.GetFromLocationCell(), nullptr);
    EXPECT_EQ(boundary.GetFromMerchCell(), nullptr);
    EXPECT_EQ(boundary.GetFromHistoryCell(), nullptr);
}

TEST_F(SubcubeBoundaryCells, TheBoundarysOwnDocumentIsAskedExceptForTheMemoryLocationCell)
{
    Cell(HL_LOCATION2, ENTITY_LOCATION, PLANE_LOCATION, 1, 21);
    // Another document of the same connection without cells.
    auto pOther = std::make_unique<CGlobalDoc>();
    ASSERT_TRUE(pOther->OnNewDocument());
    CSubcubeBoundary boundary = Boundary();
    // The boundary keeps a plain pointer. pOther is declared first and is therefore destroyed
    // after the boundary.
    boundary.m_pDoc = pOther.get();
    EXPECT_EQ(boundary.GetFromLocationCell(), nullptr);
    // Region 21 exists only in the global document, so a cell found here proves that this lookup
    // passes over m_pDoc.
    EXPECT_NE(boundary.GetFromMemLocationCell(), nullptr);
}

// The member walks and the multi-level loads of a boundary over the database's trees: chain 1
// over regions 21 and 22 (29 belongs to chain 2) over districts 31, 32 (region 21) and 33
// (region 22); divisions 101 and 102 over groups 1201, 1202 (101) and 1203 (102); years 2008
// and 2009 over seasons numbered out of order.
const char* const kSubcubeBoundaryTrees =
    "INSERT INTO tsydata.lv1mast (lv1mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv2mast (lv2mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv3mast (lv3mast_id) VALUES (1);"
    "INSERT INTO tsydata.lv1loc (lv1loc_id, lv1mast_id) VALUES (1, 1), (2, 1);"
    "INSERT INTO tsydata.lv2loc (lv2loc_id, lv1loc_id, lv2mast_id) VALUES (21, 1, 1), (22, 1, 1), (29, 2, 1);"
    "INSERT INTO tsydata.lv3loc (lv3loc_id, lv2loc_id, lv3mast_id) VALUES (31, 21, 1), (32, 21, 1), (33, 22, 1);"
    "INSERT INTO tsydata.lv1cmast (lv1cmast_id, name) VALUES (101, 'Food'), (102, 'Home');"
    "INSERT INTO tsydata.lv2cmast (lv2cmast_id, name) VALUES (201, 'Dairy'), (202, 'Bakery'), (203, 'Garden');"
    "INSERT INTO tsydata.lv2ctree (lv2ctree_id, lv2cmast_id, lv1cmast_id) VALUES (1201, 201, 101),"
    "  (1202, 202, 101), (1203, 203, 102);"
    "INSERT INTO tsyapp.lv4time (lv4time_lkup_id, lv4time_id, time_name) VALUES (2008, 2008, 'Last'), (2009, 2009, 'This');"
    "INSERT INTO tsyapp.lv5time (lv5time_lkup_id, lv5time_id, lv4time_lkup_id) VALUES (20083, 3, 2008),"
    "  (20081, 1, 2008), (20082, 2, 2008), (20092, 2, 2009), (20091, 1, 2009);";

// Here the members come from database rows instead of hand-made cells, so the tests also cover
// loading children on demand.
class SubcubeMembers : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp(kSubcubeBoundaryTrees);
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pDoc, nullptr);
        // The start planes make the merchandise root.
        m_pDoc->Load(0);
    }
    // The application is taken down before its tables are emptied. Emptying them lets the next
    // test insert the same fixed ids, such as 1, 21 or 101, without meeting rows left by this one.
    void TearDown() override
    {
        AppFixture::TearDown();
        testsupport::EmptySchemaTables();
    }

    // The widest range of these tests: chain 1 down to level 3, the merchandise root down to level
    // 12, and 2009 down to level 51. No merchandise member is set because the root is the start,
    // and no document is set, so the global one is used.
    static CSubcubeBoundary Boundary()
    {
        CSubcubeBoundary boundary;
        boundary.m_locFromLevel = HL_LOCATION1;
        boundary.m_locFromMember = 1;
        boundary.m_locToLevel = HL_LOCATION3;
        boundary.m_merchFromLevel = HL_MERCH_ROOT;
        boundary.m_merchToLevel = static_cast<HL_TYPE>(12);
        boundary.m_timeFromLevel = HL_TIME1;
        boundary.m_timeFromMember = 2009;
        boundary.m_timeToLevel = static_cast<HL_TYPE>(51);
        boundary.m_histMember = 2008;
        return boundary;
    }

    // Each member as level:id, the id by the field the level's cells are keyed on.
    static std::vector<std::string> Members(const CCubeCellList& cells)
    {
        std::vector<std::string> members;
        for (POSITION pos = cells.GetHeadPosition(); pos;) {
            const CCubeCell* pCell = cells.GetNext(pos);
            const HL_TYPE level = pCell->GetHierarchyLevel();
            // The root has to be tested first. Its level is 70, above HL_TIME1 at 50, so the later
            // time test would otherwise give it field 960. Examples: level 3 gives 1, level 11
            // gives 200, level 12 gives 202, level 51 gives 960.
            const int field = level == HL_MERCH_ROOT ? 0 : level == HL_MERCH1 ? 200 : level > HL_MERCH1 && level < HL_TIME1 ? 202
                              : level >= HL_TIME1 ? 960 : 1;
            CDV value;
            long id = 0;
            // Field 0 skips the read, so the root comes out as "70:0". A value that cannot be read
            // also leaves the id at 0.
            if (field && pCell->GetValue(Fid(field, level, 0), &value))
                value.GetNum(&id);
            members.push_back(std::to_string(level) + ":" + std::to_string(id));
        }
        return members;
    }
    // The members of each level, in any order within the level.
    static std::vector<std::set<std::string>> ByLevel(const std::vector<std::string>& members)
    {
        std::vector<std::set<std::string>> levels;
        std::string last;
        // A new set is opened whenever the level differs from the previous member's, so "2:21",
        // "2:22", "3:31" gives two sets. If the walk came back to an earlier level, an extra set
        // would appear and the comparison would fail. Duplicates inside one run are not noticed.
        for (const std::string& member : members) {
            const std::string level = member.substr(0, member.find(':'));
            if (levels.empty() || level != last)
                levels.emplace_back();
            levels.back().insert(member);
            last = level;
        }
        return levels;
    }

    CCubeDoc* m_pDoc = nullptr;
};

// One list serves all the calls and is never emptied in between. The expected members hold nothing
// from the call before, so each call has to replace the list's contents.
TEST_F(SubcubeMembers, EveryMemberOfARangeComesLevelByLevelAfterTheTopCell)
{
    const CSubcubeBoundary boundary = Boundary();
    CCubeCellList cells;
    boundary.GetMembers(HT_LOCATION, cells, HL_NONE, 0);
    using Levels = std::vector<std::set<std::string>>;
    // Region 29 must not appear, as it hangs below chain 2. District 33 does appear, since its
    // parent is region 22.
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"2:21", "2:22"}, {"3:31", "3:32", "3:33"}}));
    // The level argument is the last one included: the regions are there, the districts are not.
    boundary.GetMembers(HT_LOCATION, cells, HL_LOCATION2, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"2:21", "2:22"}}));
    // The top cell stays in front even though only the last level is asked for. The regions
    // between them are left out.
    boundary.GetMembersofLastLevel(HT_LOCATION, cells, HL_NONE, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"3:31", "3:32", "3:33"}}));

    boundary.GetMembers(HT_PRODUCT, cells, HL_NONE, 0);
    // The root comes first although its level number 70 is higher than 11 and 12, so the walk
    // follows the tree and not the numbers.
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"70:0"}, {"11:101", "11:102"}, {"12:1201", "12:1202", "12:1203"}}));
    boundary.GetMembers(HT_PRODUCT, cells, HL_MERCH_ROOT, 0);
    EXPECT_EQ(Members(cells), (std::vector<std::string>{"70:0"}));

    boundary.GetMembers(HT_TIME, cells, HL_NONE, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"50:2009"}, {"51:20091", "51:20092"}}));
}

// The last argument, 1, switches the time walk to the history member 2008. The seasons were
// inserted as 20083, 20081, 20082, so the exact vector comparison fails if they merely come in
// insertion order.
TEST_F(SubcubeMembers, HistoryMembersComeInTimeOrderWithoutTheirYear)
{
    const CSubcubeBoundary boundary = Boundary();
    CCubeCellList cells;
    boundary.GetMembers(HT_TIME, cells, HL_NONE, 1);
    EXPECT_EQ(Members(cells), (std::vector<std::string>{"51:20081", "51:20082", "51:20083"}));
    boundary.GetMembersofLastLevel(HT_TIME, cells, HL_NONE, 1);
    // ByLevel compares sets, so this checks which seasons come and that the year 2008 is absent,
    // but not their order.
    EXPECT_EQ(ByLevel(Members(cells)), (std::vector<std::set<std::string>>{{"51:20081", "51:20082", "51:20083"}}));
}

TEST_F(SubcubeMembers, MembersByLevelAreListsOfTheirOwn)
{
    const CSubcubeBoundary boundary = Boundary();
    CMapWordToPtr levels;
    boundary.GetMembersByLevel(HT_PRODUCT, levels);
    // The map hands out its entries in no useful order, so they are gathered in a sorted std::map
    // before being compared.
    std::map<int, std::set<std::string>> found;
    for (POSITION pos = levels.GetStartPosition(); pos;) {
        WORD level = 0;
        void* pList = nullptr;
        levels.GetNextAssoc(pos, level, pList);
        auto* pCells = static_cast<CCubeCellList*>(pList);
        for (const std::string& member : Members(*pCells))
            found[level].insert(member);
        // The caller owns these lists. The cast back to CCubeCellList matters, because deleting
        // through the void pointer would not run the list's destructor. The iteration has already
        // moved on, and the map holds only the pointer.
        delete pCells;
    }
    EXPECT_EQ(found, (std::map<int, std::set<std::string>>{
                         {70, {"70:0"}}, {11, {"11:101", "11:102"}}, {12, {"12:1201", "12:1202", "12:1203"}}}));
    CMapWordToPtr times;
    boundary.GetMembersByLevel(HT_TIME, times);
    // With no entries there is also nothing for the caller to delete, unlike in the product case
    // above.
    EXPECT_TRUE(times.IsEmpty()) << "time has no lists by level";
}

TEST_F(SubcubeMembers, TheChildListEndsAtTheStopLevelAndLoadsOnlyWhatIsMissing)
{
    const CSubcubeBoundary boundary = Boundary();
    const CCubeCell* pChain = boundary.GetFromLocationCell();
    ASSERT_NE(pChain, nullptr);
    // Finding the chain must not load its regions yet. Otherwise the same check after GetChildList
    // would prove nothing about who loaded them.
    EXPECT_FALSE(pChain->IsDirectChildrenLoaded());
    CCubeCellList parents, children;
    parents.AddTail(pChain);
    boundary.GetChildList(HT_LOCATION, parents, children, HL_LOCATION3);
    // Only the direct children of the given parents are collected. The stop level is 3, yet no
    // district appears, as the caller steps down one level per call.
    EXPECT_EQ(ByLevel(Members(children)), (std::vector<std::set<std::string>>{{"2:21", "2:22"}}));
    EXPECT_TRUE(pChain->IsDirectChildrenLoaded());

    // A region at the stop level ends the walk before its district is asked for.
    CCubeCellList regions, below;
    regions.AddTail(children.GetHead());
    // The chain stands behind the region on purpose. Its regions are already loaded, so if the
    // walk merely skipped the region and went on, 21 and 22 would turn up in the result.
    regions.AddTail(pChain);
    boundary.GetChildList(HT_LOCATION, regions, below, HL_LOCATION2);
    EXPECT_TRUE(below.IsEmpty());
}

// Fact rows in and out of the subcube of division 101 down to its groups, chain 1 down to
// its regions, and year 2009 (history 2008).
const char* const kFacts =
    "INSERT INTO tsydata.mplan (mplan_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id) VALUES"
    "  (601, 1, 101, 1, 1, 50, 2009), (602, 2, 1201, 2, 21, 50, 2009), (603, 2, 1202, 1, 1, 50, 2009),"
    "  (604, 2, 1203, 1, 1, 50, 2009), (605, 1, 101, 2, 29, 50, 2009), (606, 1, 101, 1, 1, 50, 2008);"
    "INSERT INTO tsydata.mfinc (mfinc_id, merch_level, merch_id, loc_level, loc_id, time_level, time_id) VALUES"
    "  (701, 1, 101, 1, 1, 50, 2008), (702, 1, 101, 1, 1, 50, 2009);";

// Adds fact rows to the trees, to test which of them a boundary lets into a plane and what
// condition text it produces.
class SubcubeLoads : public SubcubeMembers {
protected:
    void SetUp() override
    {
        SubcubeMembers::SetUp();
        // The facts are inserted after the document has loaded, so the first read of them is the
        // one a test asks for.
        testsupport::SchemaDatabase().Execute(kFacts);
    }
    static CSubcubeBoundary Division101()
    {
        // Narrows the wide boundary to division 101 with its two groups and chain 1 with its two
        // regions. Time starts and ends at HL_TIME1, so that dimension has a single level.
        CSubcubeBoundary boundary = Boundary();
        boundary.m_merchFromLevel = HL_MERCH1;
        boundary.m_merchFromMember = 101;
        boundary.m_locToLevel = HL_LOCATION2;
        boundary.m_timeToLevel = HL_TIME1;
        return boundary;
    }
    std::string Condition(PLANE_TYPE type, Dimension dimension, const CSubcubeBoundary& boundary)
    {
        CCellCursor cursor(m_app->GetLorvantiDb(), HL_LOCATION1);
        m_pDoc->GetCube(HL_LOCATION1)->SetFilter(&cursor, type, dimension, &boundary);
        // The condition is only built, never run. It is copied into a std::string because the
        // cursor and its text end with this function.
        return static_cast<LPCTSTR>(cursor.GetWhereClause());
    }
    // The ids of the fact or history rows of the plane.
    static std::set<long> Rows(const CPlane* pPlane, int appField, DWORD entity)
    {
        std::set<long> ids;
        // A null plane gives an empty set, the same as a plane without matching rows.
        for (POSITION pos = pPlane ? pPlane->GetHeadPosition() : nullptr; pos;) {
            CDV value;
            long id = 0;
            if (pPlane->GetNext(pos)->GetValue(Fid(appField, 1, entity), &value) && value.GetNum(&id))
                ids.insert(id);
        }
        return ids;
    }
    static CViewCfg FactFields(int appField, DWORD entity)
    {
        CViewCfg cfg;
        // Besides the row's own id, the view names the merchandise (202), location (999) and time
        // (960) members of the row.
        for (int field : {appField, 202, 999, 960})
            cfg.AddField(Fid(field, 1, entity));
        return cfg;
    }
};

TEST_F(SubcubeLoads, EachDimensionIsItsFirstLevelOrTheChildrenOfTheLevelsBelow)
{
    const CSubcubeBoundary boundary = Division101();
    const std::string merch = Condition(PLANE_FINANCIAL_PLAN, DIM_MERCHANDISE, boundary);
    // The order of the children is not fixed, so both orders of the two group ids are accepted and
    // the rest of the text is compared exactly.
    const std::string groups[] = {"1201 ,1202", "1202 ,1201"};
    EXPECT_TRUE(merch == " ( (TSYDATA.MPLAN.merch_level = 1 AND TSYDATA.MPLAN.merch_id = 101) OR "
                         "(TSYDATA.MPLAN.merch_level = 2 AND TSYDATA.MPLAN.merch_id  IN  ( " + groups[0] + " )) ) " ||
                merch == " ( (TSYDATA.MPLAN.merch_level = 1 AND TSYDATA.MPLAN.merch_id = 101) OR "
                         "(TSYDATA.MPLAN.merch_level = 2 AND TSYDATA.MPLAN.merch_id  IN  ( " + groups[1] + " )) ) ")
        << merch;
    const std::string regions = Condition(PLANE_MULTI_HISTORY, DIM_LOCATION, boundary);
    // The search stops after the first digit of the id list, so it holds whether 21 or 22 comes
    // first. Each call uses a fresh cursor, so the leading AND belongs to the location and time
    // conditions themselves; the merchandise one has none.
    EXPECT_NE(regions.find(" AND  ( (TSYDATA.MFINC.loc_level = 1 AND TSYDATA.MFINC.loc_id = 1) OR (TSYDATA.MFINC.loc_level"
                           " = 2 AND TSYDATA.MFINC.loc_id  IN  ( 2"),
              std::string::npos)
        << regions;
    // One level: its group only. The plan's time is its time member, history's the history
    // period, other planes' no member.
    EXPECT_EQ(Condition(PLANE_FINANCIAL_PLAN, DIM_TIME, boundary),
              " AND  ( (TSYDATA.MPLAN.time_level = 50 AND TSYDATA.MPLAN.time_id = 2009) ) ");
    EXPECT_EQ(Condition(PLANE_MULTI_HISTORY, DIM_TIME, boundary),
              " AND  ( (TSYDATA.MFINC.time_level = 50 AND TSYDATA.MFINC.time_id = 2008) ) ");
    EXPECT_EQ(Condition(PLANE_MARKET_FINANCIALS, DIM_TIME, boundary),
              " AND  ( (TSYDATA.MFINC.time_level = 50 AND TSYDATA.MFINC.time_id = 0) ) ");
    // Down to the root level, or from the root: the first level's group only.
    CSubcubeBoundary root = Boundary();
    root.m_merchToLevel = HL_MERCH_ROOT;
    EXPECT_EQ(Condition(PLANE_FINANCIAL_PLAN, DIM_MERCHANDISE, root),
              " ( (TSYDATA.MPLAN.merch_level = 70 AND TSYDATA.MPLAN.merch_id = 0) ) ");
}

TEST_F(SubcubeLoads, AMultiLevelPlaneHoldsTheFactRowsInsideTheSubcube)
{
    CSubcubeBoundary boundary = Division101();
    CCube* pCube = m_pDoc->GetCube(HL_LOCATION1);
    const CViewCfg plan = FactFields(959, ENTITY_PLAN);
    boundary.m_bUseFilter = 1;
    const CPlane* pInside = pCube->GetMultiLevelPlane(PLANE_FINANCIAL_PLAN, &plan, nullptr, &boundary);
    // Row 604 is out because group 1203 belongs to division 102, 605 because region 29 belongs to
    // chain 2, and 606 because its year is 2008. Row 602 shows that a lower level in two
    // dimensions at once is still inside.
    EXPECT_EQ(Rows(pInside, 959, ENTITY_PLAN), (std::set<long>{601, 602, 603}));
    for (POSITION pos = pInside ? pInside->GetHeadPosition() : nullptr; pos;)
        EXPECT_EQ(pInside->GetNext(pos)->GetPlaneType(), PLANE_FINANCIAL_PLAN);

    // Without the boundary's filter every row is read; the rows of another view stay there.
    boundary.m_bUseFilter = 0;
    const CPlane* pAll = pCube->GetMultiLevelPlane(PLANE_FINANCIAL_PLAN, &plan, nullptr, &boundary);
    // Rows 601 to 603 already sit in the plane of the first call, so only the other three show up
    // here. The result therefore depends on the order of the two calls.
    EXPECT_EQ(Rows(pAll, 959, ENTITY_PLAN), (std::set<long>{604, 605, 606}));

    // History is always kept to the subcube, at the history period.
    const CViewCfg history = FactFields(958, ENTITY_HISTORY);
    const CPlane* pHistory = pCube->GetMultiLevelPlane(PLANE_MULTI_HISTORY, &history, nullptr, &boundary);
    // Row 702 differs from 701 only in its year 2009. It stays out although m_bUseFilter is 0 at
    // this point.
    EXPECT_EQ(Rows(pHistory, 958, ENTITY_HISTORY), (std::set<long>{701}));
    EXPECT_EQ(pCube->GetMultiLevelPlane(PLANE_NONE, &plan, nullptr, &boundary), nullptr);
}

}  // namespace
