// Planes over cells of real section rows: walking, finding values row by row, sorting by one
// field (cells without a value first ascending, last descending), by display texts of a sort
// map, by several sort columns, and clearing; the plane classes and the plane names.
#include "CellFixture.h"

#include "Plane.h"
#include "PlanmodelModule.h"
#include "Planes.h"

#include "EntityBits.h"

#include "SortDef.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Sections with a number (num_user1, nulls included) and a code (seg_set_id) to sort on.
const char* const kPlaneRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id, num_user1, seg_set_id) VALUES "
    "  (9001, 'A', 4001, 10, 7), (9002, 'B', 4001, NULL, 3), (9003, 'C', 4001, 5, 9),"
    "  (9004, 'D', 4001, 20, 3), (9005, 'E', 4001, 5, 7), (9006, 'F', 4001, NULL, 9);";

// A section cell that the plane of its own type may delete.
class SectionCell : public EntityCell {
public:
    // The plane type given below is what Clear compares with the plane's own type, so it decides
    // whether a cell is deleted.
    SectionCell() : EntityCell(ENTITY_LOCATION, ENTITY_MASTER) {}
    PLANE_TYPE GetPlaneType() const override { return PLANE_LOCATION; }
};

// Six cells, one for each section A to F, join the plane in id order, so m_cells[i] holds id 9001
// + i. In that order the numbers are 10, null, 5, 20, 5, null and the codes 7, 3, 9, 3, 7, 9; the
// expected orders below all follow from these two lists.
class Planes : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kPlaneRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        for (int id = 9001; id <= 9006; ++id) {
            m_cells.push_back(std::make_unique<EntityCell>(ENTITY_LOCATION, ENTITY_MASTER));
            m_cells.back()->AddData(Read(7, ENTITY_LOCATION, "lv7loc_id = " + std::to_string(id)));
            m_plane.AddCell(m_cells.back().get());
        }
        // The field ids are looked up by column name, so the tests hold no numbers of their own
        // for them.
        m_number = Column(7, ENTITY_LOCATION, "num_user1");
        m_code = Column(7, ENTITY_LOCATION, "seg_set_id");
    }

    // The section codes in plane order.
    std::string Order() const
    {
        std::string order;
        WORD userId = Column(7, ENTITY_LOCATION, "lv7loc_userid");
        // GetNext returns the cell at pos and moves pos on; it becomes null after the last cell,
        // which ends the loop.
        for (POSITION pos = m_plane.GetHeadPosition(); pos;)
            order += Text(*m_plane.GetNext(pos), userId);
        return order;
    }

    // The cells belong to this vector and the plane is given bare pointers. As the vector is
    // declared first it is destroyed last, so the plane goes while its cells still exist.
    std::vector<std::unique_ptr<EntityCell>> m_cells;
    CLocationPlane m_plane{HL_SECTION};
    WORD m_number = 0;
    WORD m_code = 0;
};

TEST_F(Planes, AnEmptyPlaneHasNothingToSortOrFind)
{
    CPlane plane(HL_SECTION);
    CDV value = Number(1);
    // A null position serves both as the start for a search and as the invalid position for the
    // calls below.
    POSITION pos = nullptr;
    WORD row = 0;
    EXPECT_EQ(plane.GetHeadPosition(), nullptr);
    // Sort answers 0 when there was nothing to order; a sort that took place answers 1 in the
    // tests below.
    EXPECT_EQ(plane.Sort(m_number, SORT_ASCENDING), 0);
    EXPECT_FALSE(plane.FindFirst(pos, row, m_number, &value));
    EXPECT_EQ(plane.RemoveHeadCell(), nullptr);
    // Looking up a null position gives a null cell or FALSE, while walking on from one raises an
    // exception. Loops must therefore test the position before GetNext.
    EXPECT_EQ(plane.GetCell(nullptr), nullptr);
    EXPECT_FALSE(plane.GetValue(nullptr, m_number, &value));
    // The cast selects the const overload, so both forms of GetNext are held to the same
    // exception.
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { static_cast<const CPlane&>(plane).GetNext(pos); }));
    EXPECT_TRUE(Raises<CInvalidArgException>([&] { plane.GetNext(pos); }));
}

TEST_F(Planes, FindNextCountsRowsOnFromTheMatch)
{
    CDV five = Number(5);
    POSITION pos = nullptr;
    WORD row = 0;
    // Rows count from 1: the first 5 belongs to C, the third cell, and the second to E, the fifth.
    // FindNext goes on from the position and the row left by the call before, so both variables
    // must be passed on unchanged.
    ASSERT_TRUE(m_plane.FindFirst(pos, row, m_number, &five));
    EXPECT_EQ(row, 3);
    EXPECT_EQ(m_plane.GetCell(pos), m_cells[2].get());
    ASSERT_TRUE(m_plane.FindNext(pos, row, m_number, &five));
    EXPECT_EQ(row, 5);
    EXPECT_EQ(m_plane.GetCell(pos), m_cells[4].get());
    // After E only F is left, whose number is null, so the search fails. Searching for no value at
    // all fails too and does not match the null cells.
    EXPECT_FALSE(m_plane.FindNext(pos, row, m_number, &five));
    EXPECT_FALSE(m_plane.FindFirst(pos, row, m_number, nullptr));
}

TEST_F(Planes, SortingByOneFieldPutsCellsWithoutAValueFirstAscendingAndLastDescending)
{
    struct Case {
        SORT_TYPE type;
        const char* order;  // stable among equal values
    };
    // Ascending gives the nulls B and F, the fives C and E, then A with 10 and D with 20. The
    // descending sort starts from that result and yet keeps C before E and B before F, so ties
    // hold their order and are not merely reversed.
    for (Case c : {Case{SORT_ASCENDING, "BFCEAD"}, Case{SORT_DESCENDING, "DACEBF"}}) {
        EXPECT_EQ(m_plane.Sort(m_number, c.type), 1);
        EXPECT_EQ(Order(), c.order) << c.type;
    }
    // A field no cell has changes nothing.
    EXPECT_EQ(m_plane.Sort(Column(4, ENTITY_LOCATION, "lv4loc_userid"), SORT_ASCENDING), 0);
    // The order of the descending sort still stands, as a sort that answers 0 moves no cell.
    EXPECT_EQ(Order(), "DACEBF");
}

TEST_F(Planes, ASortMapSortsByTheTextsOfTheIds)
{
    // Id 7 reads B, id 3 reads A, id 9 is missing and sorts as an empty text.
    CPlane::CTextMap texts;
    // The texts turn the codes of A to F into B, A, empty, A, B, empty. Ascending this gives C and
    // F, then B and D, then A and E; by the bare codes B and D would come first.
    texts.SetAt(7, "B");
    texts.SetAt(3, "A");
    m_plane.SetSortMap(&texts);
    EXPECT_EQ(m_plane.Sort(m_code, SORT_ASCENDING), 1);
    EXPECT_EQ(Order(), "CFBDAE");
    EXPECT_EQ(m_plane.Sort(m_code, SORT_DESCENDING), 1);
    EXPECT_EQ(Order(), "AEBDCF");
    // The map is local to this test and the plane outlives it, so the plane must not keep the
    // pointer.
    m_plane.SetSortMap(nullptr);
}

TEST_F(Planes, MultiKeySortOrdersByEachColumnInTurn)
{
    struct Case {
        std::vector<std::pair<WORD, SORT_TYPE>> columns;
        const char* order;
    };
    // Section cells have no value in this field of another table. As a sort column it leaves all
    // cells tied, so the next column decides.
    WORD missing = Column(4, ENTITY_LOCATION, "lv4loc_userid");
    const Case cases[] = {
        {{{m_code, SORT_ASCENDING}, {m_number, SORT_ASCENDING}}, "BDEAFC"},
        {{{m_code, SORT_DESCENDING}, {m_number, SORT_DESCENDING}}, "CFAEDB"},
        {{{missing, SORT_ASCENDING}, {m_number, SORT_ASCENDING}, {m_code, SORT_DESCENDING}}, "FBCEAD"},
    };
    // Each case starts from the order the last one left. In the first, code 3 gives B (null)
    // before D (20), code 7 gives E (5) before A (10), and code 9 gives F (null) before C (5). In
    // the third, the two nulls are split by descending code, F with 9 before B with 3.
    for (const Case& c : cases) {
        CSortCols cols;
        for (auto [field, type] : c.columns)
            cols.Add(field, type);
        EXPECT_EQ(m_plane.MultiKeySort(cols), 1);
        EXPECT_EQ(Order(), c.order);
    }
    // Without columns there is nothing to sort by and the answer is 0, as with an empty plane.
    CSortCols none;
    EXPECT_EQ(m_plane.MultiKeySort(none), 0);
}

TEST_F(Planes, SortColumnsHoldSevenAndRefuseAnEighth)
{
    CSortCols cols;
    for (WORD field = 1; field <= 7; ++field)
        EXPECT_TRUE(cols.Add(field, SORT_ASCENDING));
    // A refused column is not stored: the size stays 7, and the seventh column is still the last
    // one, at index 6.
    EXPECT_FALSE(cols.Add(8, SORT_ASCENDING));
    ASSERT_EQ(cols.GetSize(), 7);
    EXPECT_EQ(cols.GetAt(6)->m_wFieldId, 7);
    CSortCols copy(cols);
    EXPECT_TRUE(copy == cols);
}

TEST_F(Planes, ClearingWithDeleteFreesOnlyTheCellsOfThePlanesOwnType)
{
    // The two SectionCells are created with new and handed over, so Clear(1) has to delete them.
    // The plain EntityCell between them belongs to m_cells and must only leave the plane, or it
    // would be freed twice.
    CLocationPlane plane(HL_SECTION);
    plane.AddCell(new SectionCell);
    plane.AddCell(m_cells[0].get());
    plane.AddCell(new SectionCell);
    plane.Clear(1);
    EXPECT_TRUE(plane.IsEmpty());
    EXPECT_EQ(Text(*m_cells[0], Column(7, ENTITY_LOCATION, "lv7loc_userid")), "A");  // still alive
    plane.AddCell(m_cells[1].get());
    // A plane takes the same cell twice, and RemoveCell takes out one of the two entries.
    plane.AddCell(m_cells[1].get());
    plane.RemoveCell(m_cells[1].get());
    EXPECT_EQ(plane.GetCount(), 1);
    // Clear(0) empties the plane without deleting; the remaining cell is still owned by the
    // fixture.
    plane.Clear(0);
    EXPECT_EQ(plane.GetNumRows(), 0);
}

TEST(PlaneClasses, EachClassNamesItsTypeAndBaseEntity)
{
    struct Case {
        std::unique_ptr<CPlane> plane;
        PLANE_TYPE type;
        DWORD base;
    };
    // Most classes answer 0 as base entity; the market financials, market history, market plan and
    // merchandise sub-assortment planes name a bit of their own. The level must come back as it
    // was passed to the constructor.
    Case cases[] = {
        {std::make_unique<CPlane>(HL_STORE), PLANE_NONE, 0},
        {std::make_unique<CMasterPlane>(HL_STORE), PLANE_MASTER, 0},
        {std::make_unique<CLocationPlane>(HL_STORE), PLANE_LOCATION, 0},
        {std::make_unique<CFinancialPlane>(HL_STORE), PLANE_FINANCIAL, 0},
        {std::make_unique<CMarketRollPlane>(HL_STORE), PLANE_MARKET_ROLL, 0},
        {std::make_unique<CTreePlane>(HL_STORE), PLANE_TREE, 0},
        {std::make_unique<CAssortmentPlane>(HL_STORE), PLANE_ASSORTMENT, 0},
        {std::make_unique<CSubAssPlane>(HL_STORE), PLANE_SUBASSORTMENT, 0},
        {std::make_unique<CSubAssPDPlane>(HL_STORE), PLANE_SUBASSORTMENT_PERIOD, 0},
        {std::make_unique<CAssortmentByPdPlane>(HL_STORE), PLANE_ASSORTMENT_PERIOD, 0},
        {std::make_unique<CMarketFincPlane>(HL_STORE), PLANE_MARKET_FINANCIALS, 0x200000},
        {std::make_unique<CFinPlanPlane>(HL_STORE), PLANE_FINANCIAL_PLAN, 0},
        {std::make_unique<CMasterAssortmentPlane>(HL_STORE), PLANE_MASTER_ASSORTMENT, 0},
        {std::make_unique<CMktFCHistPlane>(HL_STORE), PLANE_MARKET_HISTORY, 1024},
        {std::make_unique<CMktFCPlanPlane>(HL_STORE), PLANE_MARKET_PLAN, 2048},
        {std::make_unique<CTimePlane>(HL_STORE), PLANE_TIME, 0},
        {std::make_unique<CSbassortAupPlane>(HL_STORE), PLANE_SUBASSORTMENT_MERCH, 0x100000},
    };
    // Taken by reference, because a case owns its plane through a unique_ptr and cannot be copied.
    for (const Case& c : cases) {
        EXPECT_EQ(c.plane->GetPlaneType(), c.type);
        EXPECT_EQ(c.plane->GetBaseEntity(), c.base) << c.type;
        EXPECT_EQ(c.plane->HierarchyLevel(), HL_STORE);
    }
}

TEST(PlaneClasses, PlaneNamesByType)
{
    ASSERT_NE(__InitPlanmodelDll(), nullptr);
    struct Case {
        int type;
        const char* name;
    };
    // Two types can share a name, as 1 and 19 or 5 and 24 do. A type without a name gives an empty
    // text, and so does 0.
    const Case cases[] = {{1, "Master"},   {19, "Master"},   {2, "Location"}, {3, "History"},
                          {4, "Marketing"}, {5, "Category"}, {24, "Category"}, {6, "Movement"},
                          {25, "BPT"},      {7, ""},         {0, ""},         {17, ""}};
    for (Case c : cases)
        EXPECT_EQ(AsText(CPlane::GetPlaneName(static_cast<PLANE_TYPE>(c.type))), c.name) << c.type;
}

}  // namespace
