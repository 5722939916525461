// The cells at the top of a subcube boundary's ranges, in the boundary's document or the
// application's global document, by level, entity and member key.
#include "AppFixture.h"

#include "finplan/SubcubeBoundary.h"

#include "CellBuilder.h"
#include "EntityBits.h"
#include "Relative.h"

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

}  // namespace
