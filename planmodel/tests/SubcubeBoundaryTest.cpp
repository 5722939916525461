// The cells at the top of a subcube boundary's ranges, in the boundary's document or the
// application's global document, by level, entity and member key.
#include "AppFixture.h"

#include "finplan/SubcubeBoundary.h"

#include "CellBuilder.h"
#include "EntityBits.h"
#include "Relative.h"

#include "afxcoll.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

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
        CData* pRow = StoredRow(pCube, entity, {{keyField, key}});
        CCubeCell* pCell = CCellBuilder::CreateCell(level, entity, plane);
        EXPECT_NE(pCell, nullptr);
        pCell->AddData(pRow);
        EXPECT_EQ(pCube->AddCellToMasterCellList(pCube->GetMasterCellList(entity), pCell, 0), pCell);
        return pCell;
    }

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

    CCubeDoc* m_pDoc = nullptr;
};

TEST_F(SubcubeBoundaryCells, TopCellsAreFoundByLevelEntityAndMember)
{
    const CCubeCell* pRegion = Cell(HL_LOCATION2, ENTITY_LOCATION, PLANE_LOCATION, 1, 21);
    const CCubeCell* pDivision = Cell(HL_MERCH1, ENTITY_TREE_NODE, PLANE_TREE, 200, 101);
    const CCubeCell* pGroup = Cell(static_cast<HL_TYPE>(12), ENTITY_MERCH_TREE, PLANE_TREE, 202, 1205);
    const CCubeCell* pYear = Cell(HL_TIME1, ENTITY_TIME, PLANE_TIME, 960, 2009);
    const CCubeCell* pLastYear = Cell(HL_TIME1, ENTITY_TIME, PLANE_TIME, 960, 2008);

    CSubcubeBoundary boundary = Boundary();
    EXPECT_EQ(boundary.GetFromLocationCell(), pRegion);
    EXPECT_EQ(boundary.GetFromMemLocationCell(), pRegion);
    EXPECT_EQ(boundary.GetFromMerchCell(), pDivision);
    EXPECT_EQ(boundary.GetFromTimeCell(), pYear);
    EXPECT_EQ(boundary.GetFromHistoryCell(), pLastYear);

    // Below level 11 the merchandise member is a tree node.
    boundary.m_merchFromLevel = static_cast<HL_TYPE>(12);
    boundary.m_merchFromMember = 1205;
    EXPECT_EQ(boundary.GetFromMerchCell(), pGroup);

    // Members the document does not have give no cell.
    boundary.m_locFromMember = 22;
    boundary.m_merchFromMember = 1299;
    boundary.m_histMember = 1999;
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
    boundary.m_pDoc = pOther.get();
    EXPECT_EQ(boundary.GetFromLocationCell(), nullptr);
    EXPECT_NE(boundary.GetFromMemLocationCell(), nullptr);
}

// The member walks and the multi-level loads of a boundary over the database's trees: chain 1
// over regions 21 and 22 (29 belongs to chain 2) over districts 31, 32 (region 21) and 33
// (region 22); divisions 101 and 102 over groups 1201, 1202 (101) and 1203 (102); years 2008
// and 2009 over seasons numbered out of order.
const char* const kTrees =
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

class SubcubeMembers : public AppFixture {
protected:
    void SetUp() override
    {
        OpenApp(kTrees);
        m_pDoc = m_app->GetGlobalDocument();
        ASSERT_NE(m_pDoc, nullptr);
        // The start planes make the merchandise root.
        m_pDoc->Load(0);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        testsupport::EmptySchemaTables();
    }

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
            const int field = level == HL_MERCH_ROOT ? 0 : level == HL_MERCH1 ? 200 : level > HL_MERCH1 && level < HL_TIME1 ? 202
                              : level >= HL_TIME1 ? 960 : 1;
            CDV value;
            long id = 0;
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

TEST_F(SubcubeMembers, EveryMemberOfARangeComesLevelByLevelAfterTheTopCell)
{
    const CSubcubeBoundary boundary = Boundary();
    CCubeCellList cells;
    boundary.GetMembers(HT_LOCATION, cells, HL_NONE, 0);
    using Levels = std::vector<std::set<std::string>>;
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"2:21", "2:22"}, {"3:31", "3:32", "3:33"}}));
    boundary.GetMembers(HT_LOCATION, cells, HL_LOCATION2, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"2:21", "2:22"}}));
    boundary.GetMembersofLastLevel(HT_LOCATION, cells, HL_NONE, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"1:1"}, {"3:31", "3:32", "3:33"}}));

    boundary.GetMembers(HT_PRODUCT, cells, HL_NONE, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"70:0"}, {"11:101", "11:102"}, {"12:1201", "12:1202", "12:1203"}}));
    boundary.GetMembers(HT_PRODUCT, cells, HL_MERCH_ROOT, 0);
    EXPECT_EQ(Members(cells), (std::vector<std::string>{"70:0"}));

    boundary.GetMembers(HT_TIME, cells, HL_NONE, 0);
    EXPECT_EQ(ByLevel(Members(cells)), (Levels{{"50:2009"}, {"51:20091", "51:20092"}}));
}

TEST_F(SubcubeMembers, HistoryMembersComeInTimeOrderWithoutTheirYear)
{
    const CSubcubeBoundary boundary = Boundary();
    CCubeCellList cells;
    boundary.GetMembers(HT_TIME, cells, HL_NONE, 1);
    EXPECT_EQ(Members(cells), (std::vector<std::string>{"51:20081", "51:20082", "51:20083"}));
    boundary.GetMembersofLastLevel(HT_TIME, cells, HL_NONE, 1);
    EXPECT_EQ(ByLevel(Members(cells)), (std::vector<std::set<std::string>>{{"51:20081", "51:20082", "51:20083"}}));
}

TEST_F(SubcubeMembers, MembersByLevelAreListsOfTheirOwn)
{
    const CSubcubeBoundary boundary = Boundary();
    CMapWordToPtr levels;
    boundary.GetMembersByLevel(HT_PRODUCT, levels);
    std::map<int, std::set<std::string>> found;
    for (POSITION pos = levels.GetStartPosition(); pos;) {
        WORD level = 0;
        void* pList = nullptr;
        levels.GetNextAssoc(pos, level, pList);
        auto* pCells = static_cast<CCubeCellList*>(pList);
        for (const std::string& member : Members(*pCells))
            found[level].insert(member);
        delete pCells;
    }
    EXPECT_EQ(found, (std::map<int, std::set<std::string>>{
                         {70, {"70:0"}}, {11, {"11:101", "11:102"}}, {12, {"12:1201", "12:1202", "12:1203"}}}));
    CMapWordToPtr times;
    boundary.GetMembersByLevel(HT_TIME, times);
    EXPECT_TRUE(times.IsEmpty()) << "time has no lists by level";
}

TEST_F(SubcubeMembers, TheChildListEndsAtTheStopLevelAndLoadsOnlyWhatIsMissing)
{
    const CSubcubeBoundary boundary = Boundary();
    const CCubeCell* pChain = boundary.GetFromLocationCell();
    ASSERT_NE(pChain, nullptr);
    EXPECT_FALSE(pChain->IsDirectChildrenLoaded());
    CCubeCellList parents, children;
    parents.AddTail(pChain);
    boundary.GetChildList(HT_LOCATION, parents, children, HL_LOCATION3);
    EXPECT_EQ(ByLevel(Members(children)), (std::vector<std::set<std::string>>{{"2:21", "2:22"}}));
    EXPECT_TRUE(pChain->IsDirectChildrenLoaded());

    // A region at the stop level ends the walk before its district is asked for.
    CCubeCellList regions, below;
    regions.AddTail(children.GetHead());
    regions.AddTail(pChain);
    boundary.GetChildList(HT_LOCATION, regions, below, HL_LOCATION2);
    EXPECT_TRUE(below.IsEmpty());
}

}  // namespace
