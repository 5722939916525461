// Editing cells through their cubes on real rows: deleting by the map's delete rules (cascade
// under sections and fixtures, re-parent under sub-fixtures), undeleting with the cascade and
// the plain undelete alternating down the tree, modifying, adding into views, and the plane
// views that cubes lend and take back.
#include "CellFixture.h"

#include "Cube.h"
#include "FixtureCube.h"
#include "LocationCube.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "PlaneView.h"
#include "ProductCube.h"
#include "StoredCellList.h"
#include "TreeCube.h"
#include "ViewCfg.h"

#include "EntityBits.h"

#include "core/DumpContext.h"

#include <map>
#include <memory>
#include <string>

namespace {

// Section 9001 holds fixture 8101, which holds sub-fixture 9101, which holds products 7001
// and 7002.
const char* const kCubeEditingRows =
    "INSERT INTO tsydata.lv4loc (lv4loc_id, lv4loc_userid) VALUES (4001, 'S1');"
    "INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_userid, lv4loc_id) VALUES (9001, 'SEC1', 4001);"
    "INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, userid) VALUES (8101, 9001, 'F1'), (8102, 9001, 'F2');"
    "INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id) VALUES (9101, 9001, 8101);"
    "INSERT INTO tsydata.lv10mast (lv10mast_id, name) VALUES (8001, 'Cola');"
    "INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id) VALUES "
    "  (7001, 8001, 9001, 8101, 9101), (7002, 8001, 9001, 8101, 9101);";

// A placed cell of the location plane.
class PlacedCell : public EntityCell {
public:
    PlacedCell() : EntityCell(ENTITY_LOCATION, ENTITY_MASTER) {}
    // The views that the adding test creates are for this same plane type, and a cell of this
    // class is what it expects to be counted in them.
    PLANE_TYPE GetPlaneType() const override { return PLANE_LOCATION; }
};

// Gives each test four cubes, kept by level number 7 to 10, and one chain of cells across them:
// section, fixture, sub-fixture and, under that, two products. The rows are loaded once for the
// suite, while cubes and cells are made anew for each test, so states and parents changed by one
// test do not reach the next.
class CubeEditing : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(kCubeEditingRows); }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        m_cubes[7] = std::make_unique<CLocationCube>(s_db.get(), HL_SECTION, "Section");
        m_cubes[8] = std::make_unique<CFixtureCube>(s_db.get(), HL_FIXTURE, "Fixture");
        m_cubes[9] = std::make_unique<CFixtureCube>(s_db.get(), HL_SUBFIXTURE, "Sub-Fixture");
        m_cubes[10] = std::make_unique<CProductCube>(s_db.get(), HL_PRODUCT, "Product");
        // The list is filled before any cube receives it, so that each cube gets all four, itself
        // included. Deleting a section has to reach cells that belong to the other cubes.
        CMapDWordToOb all;
        for (auto& [level, cube] : m_cubes)
            all.SetAt(level, cube.get());
        for (auto& [level, cube] : m_cubes)
            cube->SetCubeList(all);
        // From the top down, because each cell needs its parent to exist already.
        m_section = Register(7, "lv7loc_id = 9001", nullptr);
        m_fixture = Register(8, "lv8loc_id = 8101", m_section);
        m_subfixture = Register(9, "lv9loc_id = 9101", m_fixture);
        m_product1 = Register(10, "lv10loc_id = 7001", m_subfixture);
        m_product2 = Register(10, "lv10loc_id = 7002", m_subfixture);
    }
    void TearDown() override
    {
        // The relatives go before the cubes free their cells.
        for (CCubeCell* pCell : {m_product1, m_product2, m_subfixture, m_fixture, m_section}) {
            // Goes from the products up to the section, so that a cell is unlinked from its parent
            // while both still exist. The tests move cells about, and this works from whatever
            // parent a cell has by then.
            pCell->CRelative::SetParent(nullptr);
        }
        // This destroys the cubes, and the cells registered in them with them; the m_ cell
        // pointers are not to be used afterwards.
        m_cubes.clear();
        CellFixture::TearDown();
    }

    // A master cell of the cube of its level over its row, under a parent.
    CCubeCell* Register(int level, const std::string& where, CCubeCell* pParent)
    {
        // The row goes to the cube and to the new cell alike, and the cell is entered in the
        // cube's location list before it gets its parent. The cube frees the cell, so callers keep
        // the returned pointer only for as long as the cube lives.
        CData* pRow = Read(level, ENTITY_LOCATION, where);
        Release(pRow);
        CCube* pCube = m_cubes[level].get();
        pCube->AddData(pRow);
        auto* pCell = new PlacedCell;
        pCell->AddData(pRow);
        // The list must answer with this very cell, since the tests go on to compare cells by
        // address.
        EXPECT_EQ(pCube->AddCellToMasterCellList(pCube->GetMasterCellList(ENTITY_LOCATION), pCell, 0), pCell);
        pCell->SetParent(pParent, 0);
        return pCell;
    }

    // The level must be one of the four made in SetUp; any other would add an empty entry to the
    // map and dereference it.
    CCube& Cube(int level) { return *m_cubes[level]; }

    // Owns the cubes, and through them the registered cells that the pointers below refer to.
    std::map<int, std::unique_ptr<CCube>> m_cubes;
    CCubeCell* m_section = nullptr;
    CCubeCell* m_fixture = nullptr;
    CCubeCell* m_subfixture = nullptr;
    CCubeCell* m_product1 = nullptr;
    CCubeCell* m_product2 = nullptr;
};

// The rule changes on the way down. Section and fixture cascade, so the fixture and the
// sub-fixture are deleted too. The sub-fixture's rule moves its children to its parent instead, so
// the cascade stops there and the products are not deleted.
TEST_F(CubeEditing, DeletingASectionCascadesAndKeepsTheSubtreesShape)
{
    Cube(7).DeleteCell(m_section);
    EXPECT_EQ(m_section->GetCellState(), CELL_DELETED);
    EXPECT_EQ(m_fixture->GetCellState(), CELL_DELETED);
    EXPECT_EQ(m_subfixture->GetCellState(), CELL_DELETED);
    EXPECT_EQ(m_fixture->GetParent(), m_section);     // a cascaded cell keeps its parent
    EXPECT_EQ(m_subfixture->GetParent(), m_fixture);
    // The sub-fixture's rule moves its products up to the fixture; they stay as they were.
    EXPECT_EQ(m_product1->GetParent(), m_fixture);
    // The products end up under a fixture that is itself deleted: being moved to it does not give
    // them its state.
    EXPECT_EQ(m_product2->GetParent(), m_fixture);
    EXPECT_EQ(m_product1->GetCellState(), CELL_UNCHANGED);
    EXPECT_EQ(m_subfixture->GetNumChildren(), 0);
}

TEST_F(CubeEditing, DeletingWithRuleTwoReparentsTheChildrenAndUndeletingTakesThemBack)
{
    Cube(9).DeleteCell(m_subfixture);
    EXPECT_EQ(m_subfixture->GetCellState(), CELL_DELETED);
    // The cell on which the delete was called loses its parent, unlike a cell reached by a
    // cascade, which keeps it.
    EXPECT_EQ(m_subfixture->GetParent(), nullptr);
    EXPECT_EQ(m_subfixture->GetNumChildren(), 0);
    // The products go to the parent that the sub-fixture had before the delete, one level up.
    EXPECT_EQ(m_product1->GetParent(), m_fixture);
    EXPECT_EQ(m_product2->GetParent(), m_fixture);

    // The undelete brings back what the delete moved, its keys with it.
    Cube(9).UnDeleteCell(m_subfixture);
    EXPECT_EQ(m_subfixture->GetCellState(), CELL_UNCHANGED);
    // The parent was null after the delete, so the undelete must take it from what the delete
    // remembered.
    EXPECT_EQ(m_subfixture->GetParent(), m_fixture);
    EXPECT_EQ(m_product1->GetParent(), m_subfixture);
    EXPECT_EQ(m_product2->GetParent(), m_subfixture);
    EXPECT_EQ(m_subfixture->GetNumChildren(), 2);
    // Value 12 of the product's row is again 9101, the id of the sub-fixture: moving a cell back
    // also sets the key in its data, not just the link between the cells.
    EXPECT_EQ(m_product1->GetLongValue(12), 9101);
}

TEST_F(CubeEditing, AChildMovedElsewhereAfterTheDeleteStaysThereOnTheUndelete)
{
    Cube(9).DeleteCell(m_subfixture);
    // Product 2 leaves the fixture, where the delete had put it, before the undelete runs.
    m_product2->SetParent(m_section, 1);
    // Takes back product 1, which is still where the delete left it, and leaves product 2 alone
    // because it has another parent now.
    Cube(9).UnDeleteCell(m_subfixture);
    EXPECT_EQ(m_product1->GetParent(), m_subfixture);
    EXPECT_EQ(m_product2->GetParent(), m_section);
    // A second delete and undelete moves only what it moved itself.
    Cube(9).DeleteCell(m_subfixture);
    // At this delete product 1 is the sub-fixture's only child. What the first delete moved must
    // be forgotten by now, or the undelete below could pull product 2 back from the section.
    EXPECT_EQ(m_product1->GetParent(), m_fixture);
    Cube(9).UnDeleteCell(m_subfixture);
    EXPECT_EQ(m_product1->GetParent(), m_subfixture);
    EXPECT_EQ(m_product2->GetParent(), m_section);
}

TEST_F(CubeEditing, UndeletingAlternatesBetweenCascadeAndPlainUndeleteDownTheTree)
{
    struct Case {
        const char* name;
        // These are set by hand between the delete and the undelete, to show which states each
        // kind of undelete looks at.
        int fixtureBefore, subfixtureBefore;  // states set after the delete
        int fixtureAfter, subfixtureAfter;
    };
    // The fixture is undeleted by the cascade whatever its state; the sub-fixture by the plain
    // undelete, only when it is in the deleted state.
    const Case cases[] = {
        {"both deleted", CELL_DELETED, CELL_DELETED, CELL_UNCHANGED, CELL_UNCHANGED},
        {"fixture changed since", CELL_CHANGED, CELL_DELETED, CELL_UNCHANGED, CELL_UNCHANGED},
        {"sub-fixture changed since", CELL_DELETED, CELL_CHANGED, CELL_UNCHANGED, CELL_CHANGED},
    };
    // All cases run on the same cells, so each one has to end with the tree in a state from which
    // the section can be deleted again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cube(7).DeleteCell(m_section);
        m_fixture->SetCellState(c.fixtureBefore);
        m_subfixture->SetCellState(c.subfixtureBefore);
        // In the second case the fixture goes from changed to unchanged, since the cascade does
        // not ask for its state. In the third the sub-fixture stays changed, since the plain
        // undelete passes over a cell that is not deleted.
        Cube(7).UnDeleteCell(m_section);
        EXPECT_EQ(m_section->GetCellState(), CELL_UNCHANGED);
        EXPECT_EQ(m_fixture->GetCellState(), c.fixtureAfter);
        EXPECT_EQ(m_subfixture->GetCellState(), c.subfixtureAfter);
        EXPECT_EQ(m_fixture->GetParent(), m_section);
        // The third case leaves the sub-fixture changed; this clears it so that no state is
        // carried into a later round.
        m_subfixture->ClearCellState();
    }
    // Undeleting a cell that is not deleted does nothing.
    m_section->SetCellState(CELL_CHANGED);
    Cube(7).UnDeleteCell(m_section);
    EXPECT_EQ(m_section->GetCellState(), CELL_CHANGED);
}

TEST_F(CubeEditing, ModifyingWithoutANewParentDetachesTheCell)
{
    // A null parent means that the cell is to have none, not that the parent is to be left as it
    // is.
    Cube(8).ModifyCell(m_fixture, nullptr, nullptr);
    EXPECT_EQ(m_fixture->GetParent(), nullptr);
    // The link has two ends, so the section must have dropped the child as well.
    EXPECT_FALSE(m_section->IsChild(m_fixture));
    Cube(8).ModifyCell(m_fixture, nullptr, m_section);
    EXPECT_EQ(m_fixture->GetParent(), m_section);
}

TEST_F(CubeEditing, AddingRegistersANewCellUnderItsParentAndIntoTheViews)
{
    CViewCfg cfg;
    cfg.AddField(Fid(1, 8, ENTITY_LOCATION));
    CPlaneSel sel;
    sel.AddSelection(m_section);
    // Without a selection the view is a top one; with the section selected, the next one is a
    // child plane. Both are created before the cell is added, so that adding has views to put it
    // into.
    CPlaneView* pTop = Cube(8).CreatePlaneView(PLANE_LOCATION, nullptr, &cfg, nullptr, HL_FIXTURE);
    CPlaneView* pChildren = Cube(8).CreatePlaneView(PLANE_LOCATION, &sel, &cfg, nullptr, HL_FIXTURE);
    ASSERT_NE(pTop, nullptr);
    EXPECT_FALSE(pTop->IsChildPlane());
    EXPECT_TRUE(pChildren->IsChildPlane());
    EXPECT_TRUE(pTop->GetCfg().HasField(Fid(1, 8, ENTITY_LOCATION)));

    // The second fixture row, for which SetUp registers no cell, so its key is new to the cube.
    CData* pRow = Read(8, ENTITY_LOCATION, "lv8loc_id = 8102");
    auto* pNew = new PlacedCell;
    pNew->AddData(pRow);
    // Getting back the cell that was passed in means that it was registered. From then on it
    // belongs to the cube, which is why pNew is not deleted here.
    EXPECT_EQ(Cube(8).AddCell(pNew, m_section), pNew);
    EXPECT_EQ(pNew->GetParent(), m_section);
    // The key is given as text, and the search finds the cell by the primary key of its row.
    EXPECT_EQ(Cube(8).FindMasterCell(ENTITY_LOCATION, "8102", KEYSEARCH_PRIMARY), pNew);
    // The plane counts one cell, although m_fixture is a master cell of the same cube.
    EXPECT_EQ(pTop->GetLoadedPlane()->GetCount(), 1);
    EXPECT_TRUE(Cube(8).IsInOtherPlaneViews(pNew));

    // A second cell of the same key is not registered and stays the caller's.
    std::unique_ptr<PlacedCell> twin(new PlacedCell);
    twin->AddData(pRow);
    // For a key already registered, the answer is the cell that holds it. A caller must compare
    // the result with what it passed in to know whether it still owns its cell; here the
    // unique_ptr frees the twin.
    EXPECT_EQ(Cube(8).AddCell(twin.get(), m_section), pNew);
    EXPECT_EQ(twin->GetParent(), nullptr);
    EXPECT_EQ(pTop->GetLoadedPlane()->GetCount(), 1);
    // TearDown unlinks only the five cells it knows, so this one has to be taken from its parent
    // here, before the cubes free their cells.
    pNew->CRelative::SetParent(nullptr);
}

TEST_F(CubeEditing, PlanesAreLentAndTakenBackThroughTheirViews)
{
    CViewCfg cfg;
    CPlaneView* pView = Cube(7).CreatePlaneView(PLANE_LOCATION, nullptr, &cfg, nullptr, HL_SECTION);
    // This view is never given a user, so its count stays at zero for the last check of the test.
    CPlaneView* pIdle = Cube(7).CreatePlaneView(PLANE_MASTER, nullptr, &cfg, nullptr, HL_SECTION);
    const CPlane* pPlane = pView->GetLoadedPlane();
    ASSERT_NE(pPlane, nullptr);
    EXPECT_EQ(pPlane->GetPlaneType(), PLANE_LOCATION);
    EXPECT_EQ(Cube(7).GetPlaneView(PLANE_LOCATION, nullptr, nullptr, HL_SECTION), pView);
    // Type and selection match the view, and the level alone does not, which is enough for it not
    // to be found.
    EXPECT_EQ(Cube(7).GetPlaneView(PLANE_LOCATION, nullptr, nullptr, HL_FIXTURE), nullptr);
    EXPECT_EQ(Cube(7).GetRWPlane(pPlane), pPlane);
    // A plane the cube did not make, to show that it recognises its own planes and not any plane
    // of its level.
    CPlane stranger(HL_SECTION);
    EXPECT_FALSE(Cube(7).HasView(&stranger));

    // Two users, so the count runs from 2 to 1 to 0 over the two releases. The view remains in the
    // cube even at 0 and can be found again.
    pView->IncrementAccess();
    pView->IncrementAccess();
    Cube(7).ReleasePlane(pPlane);  // never frees
    EXPECT_EQ(pView->GetAccessCount(), 1);
    Cube(7).ReleasePlane(pPlane);
    EXPECT_FALSE(pView->InUse());
    EXPECT_EQ(Cube(7).GetPlaneView(PLANE_LOCATION, nullptr, nullptr, HL_SECTION), pView);

    pView->IncrementAccess();
    // One user is left, so this release brings the count to nothing and removes the view. pView is
    // not used after this, and pPlane serves only as the value to look for.
    Cube(7).ReleasePlaneView(pPlane, 1);  // the last user: the view goes
    EXPECT_EQ(Cube(7).GetPlaneView(PLANE_LOCATION, nullptr, nullptr, HL_SECTION), nullptr);
    EXPECT_FALSE(Cube(7).HasView(pPlane));
    // A view not in use is left alone by a forced release.
    Cube(7).ReleasePlaneView(pIdle->GetLoadedPlane(), 1);
    EXPECT_EQ(Cube(7).GetPlaneView(PLANE_MASTER, nullptr, nullptr, HL_SECTION), pIdle);
}

TEST_F(CubeEditing, PlanesOfEachCubeClass)
{
    struct Case {
        int level;
        int type;
        // The type the new plane reports, which need not be the type asked for.
        int made;  // -1: no plane
    };
    // Stands outside m_cubes, as SetUp makes no tree cube; it joins the others in the map of plain
    // pointers below.
    CTreeCube tree(s_db.get(), static_cast<HL_TYPE>(12), "Category");
    std::map<int, CCube*> cubes = {{7, &Cube(7)}, {8, &Cube(8)}, {10, &Cube(10)}, {12, &tree}};
    // Whether a type is kept depends on the cube. Type 5 gives no plane from the product cube and
    // a plane of type 0 from the fixture cube; the tree cube turns type 1 into 5 but keeps 22; the
    // section cube turns the unknown 99 into 0.
    const Case cases[] = {{10, 5, -1}, {8, 5, 0},  {12, 1, 5},  {12, 22, 22}, {7, 16, 16},
                          {7, 99, 0},  {10, 14, 14}, {10, 1, 1}, {8, 3, 3}};
    for (Case c : cases) {
        // The caller owns a plane from CreatePlane, unlike the planes lent through views.
        std::unique_ptr<CPlane> plane(cubes[c.level]->CreatePlane(static_cast<PLANE_TYPE>(c.type)));
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.type));
        if (c.made < 0) {
            EXPECT_EQ(plane, nullptr);
            continue;
        }
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->GetPlaneType(), c.made);
        // The plane takes its level from the cube that made it, whatever its type.
        EXPECT_EQ(plane->HierarchyLevel(), c.level);
    }
    CWordArray types;
    CCube::PossiblePlaneTypes(ENTITY_MERCH_TREE | ENTITY_TREE_NODE | ENTITY_LOCATION, types);
    // Three entity bits give three entries, though two of them lead to the same type: equal types
    // are not merged.
    ASSERT_EQ(types.GetSize(), 3);
    EXPECT_EQ(types[0], PLANE_LOCATION);
    EXPECT_EQ(types[1], PLANE_TREE);
    EXPECT_EQ(types[2], PLANE_TREE);
}

TEST_F(CubeEditing, TheDiagnosticsDumpCountsListsAndViews)
{
    CViewCfg cfg;
    Cube(9).CreatePlaneView(PLANE_LOCATION, nullptr, &cfg, nullptr, HL_SUBFIXTURE);
    std::string text;
    CDumpContext dc(&text);
    Cube(9).Dump(dc);
    // A search backwards from position 0 can match only at the very start, so this checks how the
    // text begins; the checks below accept their text anywhere.
    EXPECT_EQ(text.rfind("\n- CUBE DIAGNOSTICS ------------------------------\n\n Sub-Fixture cube : level = 9\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(" Total number of master CData object lists: 5\n"), std::string::npos);
    // This counts lists and not cells: the cube has five of them while a single cell is registered
    // in it.
    EXPECT_NE(text.find(" Total number of master CCubeCell object lists: 5\n"), std::string::npos);
    EXPECT_NE(text.find(" Total number of view objects: 1\n"), std::string::npos);
    // The text ends before the number of fields, so that number is left open.
    EXPECT_NE(text.find(" Entity type: 2\n Num Fields:  "), std::string::npos);
    // The heading of the views follows that of the master cell lists at once, so the dump prints
    // no line for the sub-fixture cell that SetUp registered.
    EXPECT_NE(text.find("- Master Cell Lists -----------------------------\n- Views ----"), std::string::npos);
}

}  // namespace
