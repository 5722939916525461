// The cell factory's table, the cell classes it makes and what each class declares, with the
// preferences that change them read from the database.
#include "CellBuilder.h"

#include "CubeCell.h"

#include "CellFixture.h"

#include "Preference.h"

#include "AppOptions.h"

#include <memory>
#include <string>

namespace {

// One call of the factory and the class it must answer with. The level and the plane are plain
// ints so that a row can be written in numbers; Create casts them to HL_TYPE and PLANE_TYPE and
// passes the entity through unchanged.
struct Made {
    int level;
    DWORD entity;
    int plane;
    const char* cellClass;  // null: no cell
};

// Rows that share a level and an entity show where the plane decides: level 7 with 0x800 gives
// CMktFCPlanCell at plane 16, CFinPlanCell at 13 and CPlanCell at 0, while level 4 with 0x200000
// gives a cell at plane 12 and none at 3. Each row makes its own cell, so their order does not
// matter.
const Made kTable[] = {
    // Location levels.
    {1, 0x1, 0, "CLocMstCell"},
    {7, 0x2, 2, "CLocLocCell"},
    {5, 0x10, 3, "CLocFinCell"},
    {4, 0x20, 0, "CLocLrlCell"},
    {4, 0x40, 4, "CLocMrlCell"},
    {2, 0x200, 6, "CMovementCell"},
    {7, 0x400, 15, "CMktFCHistCell"},
    {7, 0x400, 7, "CHistCell"},
    {7, 0x800, 16, "CMktFCPlanCell"},
    {7, 0x800, 13, "CFinPlanCell"},
    {1, 0x800, 13, "CFinPlanCell"},
    {7, 0x800, 0, "CPlanCell"},
    {7, 0x1000, 20, "CPogMasterCell"},
    {4, 0x200000, 12, "CMarketFincCell"},
    {4, 0x200000, 3, nullptr},
    {7, 0x1000000, 0, "CSkuReviewMCell"},
    {7, 0x2000000, 23, "CAdjustmentCell"},
    {7, 0x4000000, 25, "CBPTCell"},
    {4, 0x8000000, 26, "CAutoOutcomeCell"},
    {4, 0x10000000, 27, "CAutoModelingCell"},
    {7, 0x20000000, 28, "CPogMaintenanceCell"},
    {7, 0x4, 0, nullptr},
    {7, 0x3, 0, nullptr},  // one bit, not a mask
    // Fixture levels take the location levels' roll cells; the plane is not looked at.
    {8, 0x1, 5, "CFixtureMstCell"},
    {9, 0x2, 0, "CFixtureLocCell"},
    {8, 0x10, 0, "CFixtureFinCell"},
    {9, 0x20, 0, "CLocLrlCell"},
    {8, 0x40, 0, "CLocMrlCell"},
    {9, 0x200, 0, "CMovementCell"},
    {8, 0x4, 0, nullptr},
    {8, 0x4000000, 25, nullptr},
    // Products.
    {10, 0x1, 1, "CProductMstCell"},
    {10, 0x2, 2, "CProductLocCell"},
    {10, 0x4, 0, "CProductMktCell"},
    {10, 0x10, 0, "CProductFinCell"},
    {10, 0x20, 0, "CProductLrlCell"},
    {10, 0x40, 0, "CProductMrlCell"},
    {10, 0x200, 0, "CMovementCell"},
    {10, 0x10000, 0, "CMasterAssortmentCell"},
    {10, 0x20000, 0, "CSubAssCell"},
    {10, 0x40000, 0, "CSubAssPdCell"},
    {10, 0x80000, 0, "CAssortmentByPdCell"},
    {10, 0x100000, 0, "CAssortmentCell"},
    {10, 0x800000, 0, "CProductMerchCell"},
    {10, 0x400, 7, nullptr},
    // Merchandise levels.
    {15, 0x100000, 22, "CSbassortAupCell"},
    {15, 0x100000, 5, nullptr},
    {15, 0x2, 22, "CTreeCell"},
    {15, 0x1, 24, "CCmastCell"},
    {11, 0x100, 5, "CTreeCell"},
    {20, 0x80, 5, "CTreeCell"},
    {12, 0x1, 5, nullptr},
    // Time, the merchandise root, and levels without cells.
    {51, 0x400000, 0, "CTimeCell"},
    {50, 0x400000, 17, "CTimeCell"},
    {52, 0x400000, 17, nullptr},
    {70, 0x100, 5, "CTreeCell"},
    {70, 0x80, 5, nullptr},
    {0, 0x1, 1, nullptr},
    {21, 0x2, 2, nullptr},
    {23, 0x1000, 20, nullptr},
};

// The database is opened once for the suite, but the preferences are set anew for each test: user
// 5 starts with product version 5.1 and no separate merchandise table. A test that needs other
// values calls Preferences again before it makes its cells.
class CellFactory : public CellFixture {
protected:
    static void SetUpTestSuite() { OpenDatabase(); }
    static void TearDownTestSuite() { CloseDatabase(); }
    void SetUp() override
    {
        // Rows of every user go, since the database outlives the single test. The user is then set
        // before Preferences loads anything, so that the current user and the owner of the new
        // rows are both 5.
        Execute("DELETE FROM tsyapp.userpref");
        CAppOptions::SetUser(5);
        Preferences("5.1", "0");
    }
    void TearDown() override
    {
        // Loaded preferences and the user are global state, so both are reset here, ahead of the
        // base class.
        CPreference::Cleanup();
        CAppOptions::SetUser(0);
        CellFixture::TearDown();
    }
    // The two preferences the cells read, as the user's rows.
    static void Preferences(const char* productVersion, const char* separateMerchTable)
    {
        // A test may call this several times; without the delete, a second call would add a second
        // pair of rows for the same user.
        Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id = 5");
        Execute(std::string("INSERT INTO tsyapp.userpref VALUES (5, 'product version', '") + productVersion +
                "'), (5, 'SEPARATE_MERCH_TABLE', '" + separateMerchTable + "')");
        CPreference::Cleanup();
        // A failed ASSERT leaves only this function, so the calling test would still run on after
        // the failure is recorded.
        ASSERT_TRUE(CPreference::Initialize());
    }
    // The caller owns the cell. A refusal by the factory arrives as an empty pointer, which the
    // tests compare with nullptr.
    static std::unique_ptr<CCubeCell> Create(int level, DWORD entity, int plane)
    {
        return std::unique_ptr<CCubeCell>(
            CCellBuilder::CreateCell(static_cast<HL_TYPE>(level), entity, static_cast<PLANE_TYPE>(plane)));
    }
    // GetRuntimeClass is virtual, so this names the object's real class even through a base
    // pointer. The object must not be null.
    static std::string ClassOf(const CObject* object) { return object->GetRuntimeClass()->m_lpszClassName; }
};

TEST_F(CellFactory, LevelEntityAndPlaneChooseTheCellClass)
{
    for (const Made& made : kTable) {
        // The trace shows the entity in decimal: 0x200000 appears as 2097152.
        SCOPED_TRACE("level " + std::to_string(made.level) + ", entity " + std::to_string(made.entity) + ", plane " +
                     std::to_string(made.plane));
        std::unique_ptr<CCubeCell> cell = Create(made.level, made.entity, made.plane);
        if (!made.cellClass) {
            EXPECT_EQ(cell, nullptr);
            continue;
        }
        // A missing cell ends the whole test, because the checks below dereference it; a wrong
        // class name only fails its row and the loop goes on.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ClassOf(cell.get()), made.cellClass);
        EXPECT_EQ(cell->GetHierarchyLevel(), HL_NONE);  // rows give it its level
    }
}

// What a class made by name must report about itself. The class of the cell from NewCell has its
// own column because it can differ: CShelfLocCell gives a CFixtureLocCell and CFinPlanCell a
// CFactCell.
struct Declared {
    const char* cellClass;
    DWORD entities;
    DWORD linkEntities;
    int plane;
    DWORD primary;
    const char* newCellClass;
};

// Entities and links are bit masks: 0x225 of CProductLocCell is the 0x221 of CLocationCell plus
// 0x4. The primary entity need not equal the mask: CTreeCell covers 0x180 but answers 0x80, and
// CMarketFincCell answers 0x200000, which is not in its 0xC00. The values hold for the preferences
// from SetUp.
const Declared kClasses[] = {
    {"CMasterCell", 0x1, 0, 1, 0x1, "CCubeCell"},
    {"CLocMstCell", 0x1, 0, 1, 0x1, "CLocMstCell"},
    {"CFixtureMstCell", 0x1, 0, 1, 0x1, "CFixtureMstCell"},
    {"CProductMstCell", 0x1, 0x4, 1, 0x1, "CProductMstCell"},
    {"CLocationCell", 0x2, 0x221, 2, 0x2, "CLocationCell"},
    {"CLocLocCell", 0x2, 0x221, 2, 0x2, "CLocLocCell"},
    {"CFixtureLocCell", 0x2, 0x221, 2, 0x2, "CFixtureLocCell"},
    {"CShelfLocCell", 0x2, 0x221, 2, 0x2, "CFixtureLocCell"},
    {"CProductLocCell", 0x2, 0x225, 2, 0x2, "CProductLocCell"},
    {"CMarketingCell", 0x4, 0, 0, 0x4, "CCubeCell"},
    {"CProductMktCell", 0x4, 0, 0, 0x4, "CProductMktCell"},
    {"CFinancialCell", 0x10, 0x2, 3, 0x10, "CCubeCell"},
    {"CLocFinCell", 0x10, 0x2, 3, 0x10, "CLocFinCell"},
    {"CFixtureFinCell", 0x10, 0x2, 3, 0x10, "CFixtureFinCell"},
    {"CProductFinCell", 0x10, 0x2, 3, 0x10, "CProductFinCell"},
    {"CLocationRollCell", 0x20, 0, 0, 0x20, "CCubeCell"},
    {"CLocLrlCell", 0x20, 0, 0, 0x20, "CLocLrlCell"},
    {"CProductLrlCell", 0x20, 0, 0, 0x20, "CProductLrlCell"},
    {"CMarketRollCell", 0x40, 0x183, 4, 0x40, "CCubeCell"},
    {"CLocMrlCell", 0x40, 0x183, 4, 0x40, "CLocMrlCell"},
    {"CProductMrlCell", 0x40, 0x183, 4, 0x40, "CProductMrlCell"},
    {"CMovementCell", 0x200, 0x2, 0, 0x200, "CMovementCell"},
    {"CHistCell", 0x400, 0, 7, 0x400, "CHistCell"},
    {"CPlanCell", 0x800, 0, 7, 0x800, "CPlanCell"},
    {"CMarketFincCell", 0xC00, 0x182, 12, 0x200000, "CMarketFincCell"},
    {"CMktFCHistCell", 0x400, 0x182, 15, 0x400, "CMktFCHistCell"},
    {"CMktFCPlanCell", 0x800, 0x182, 16, 0x800, "CMktFCPlanCell"},
    {"CFactCell", 0, 0, 0, 0, "CFactCell"},
    {"CFinPlanCell", 0x800, 0x400582, 13, 0x800, "CFactCell"},
    {"CPlanRootCell", 0, 0, 0, 0, "CCubeCell"},
    {"CPogMasterCell", 0x1000, 0x23, 20, 0x1000, "CPogMasterCell"},
    {"CMasterAssortmentCell", 0x10000, 0x7, 14, 0x10000, "CMasterAssortmentCell"},
    {"CSubAssCell", 0x20000, 0x10003, 9, 0x20000, "CSubAssCell"},
    {"CSubAssPdCell", 0x40000, 0x30001, 10, 0x40000, "CSubAssPdCell"},
    {"CAssortmentByPdCell", 0x80000, 0, 11, 0x80000, "CAssortmentByPdCell"},
    {"CAssortmentCell", 0x100000, 0, 8, 0x100000, "CAssortmentCell"},
    {"CSbassortAupCell", 0x100000, 0x181, 22, 0x100000, "CSbassortAupCell"},
    {"CTimeCell", 0x400000, 0, 17, 0x400000, "CTimeCell"},
    {"CProductMerchCell", 0x800000, 0x5, 19, 0x800000, "CProductMerchCell"},
    {"CAdjustmentCell", 0x2000000, 0, 23, 0x2000000, "CAdjustmentCell"},
    {"CBPTCell", 0x4000000, 0x3, 25, 0x4000000, "CBPTCell"},
    {"CAutoOutcomeCell", 0x8000000, 0x83, 26, 0x8000000, "CAutoOutcomeCell"},
    {"CAutoModelingCell", 0x10000000, 0x83, 27, 0x10000000, "CAutoModelingCell"},
    {"CPogMaintenanceCell", 0x20000000, 0x3, 28, 0x20000000, "CPogMaintenanceCell"},
    {"CTreeCell", 0x180, 0, 5, 0x80, "CTreeCell"},
    {"CCmastCell", 0x100, 0, 24, 0x100, "CCmastCell"},
    {"CSkuReviewMCell", 0x1000000, 0x2, 0, 0x1000000, "CSkuReviewMCell"},
};

// Making the cells by name goes round the factory, so classes absent from kTable, such as
// CMasterCell and CShelfLocCell, are checked too.
TEST_F(CellFactory, EveryCellClassIsMadeByNameWithItsEntitiesPlaneAndNewCell)
{
    for (const Declared& declared : kClasses) {
        SCOPED_TRACE(declared.cellClass);
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(declared.cellClass));
        // The cast gives null both for an object that was not made and for one that is no cell, so
        // the next check covers both. Ownership stays with object.
        CCubeCell* cell = dynamic_cast<CCubeCell*>(object.get());
        ASSERT_NE(cell, nullptr);
        // This follows the MFC runtime class chain, which is declared separately from the C++
        // inheritance the cast has tested.
        EXPECT_TRUE(cell->IsKindOf(RUNTIME_CLASS(CCubeCell)));
        EXPECT_EQ(ClassOf(cell), declared.cellClass);
        EXPECT_EQ(cell->GetEntities(), declared.entities);
        EXPECT_EQ(cell->GetLinkEntities(), declared.linkEntities);
        EXPECT_EQ(cell->GetPlaneType(), declared.plane);
        EXPECT_EQ(cell->GetPrimaryEntity(), declared.primary);
        std::unique_ptr<CCubeCell> fresh(cell->NewCell());
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(ClassOf(fresh.get()), declared.newCellClass);
    }
}

TEST_F(CellFactory, TreeCellIsARootNodeAtTheHighestMerchandiseLevelAndAtTheRoot)
{
    std::unique_ptr<CCubeCell> node = Create(12, 0x80, 5);
    // The same node goes through all three levels. Level 12 comes last, so the answer must return
    // to 0x80 and not stay at 0x100 from the levels before.
    for (const auto& [level, primary] : {std::pair{HL_MERCH1, 0x100u}, {HL_MERCH_ROOT, 0x100u}, {HL_TYPE(12), 0x80u}}) {
        node->SetLevel(level);
        EXPECT_EQ(node->GetPrimaryEntity(), primary) << "level " << level;
    }
}

// Each expected mask is the one in kClasses plus 0x800000, for example 0x10003 becomes 0x810003.
TEST_F(CellFactory, SeparateMerchandiseTableAddsTheMerchandiseLinks)
{
    // The preference has to change before the cells are made, since a cell keeps the masks it was
    // made with.
    Preferences("5.1", "1");
    for (const auto& [cellClass, links] : {std::pair{"CProductLocCell", 0x800225u}, {"CMasterAssortmentCell", 0x800007u},
                                          {"CSubAssCell", 0x810003u}, {"CSubAssPdCell", 0x830001u}}) {
        SCOPED_TRACE(cellClass);
        std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(cellClass));
        EXPECT_EQ(static_cast<CCubeCell*>(object.get())->GetLinkEntities(), links);
    }
}

TEST_F(CellFactory, ProductVersionFromFivePointTwoMakesPeriodProductsProductRows)
{
    Preferences("5.2", "0");
    // Under 5.1 the same arguments give a cell without a level and with the entity 0x40000; here
    // it has the product level from the start.
    std::unique_ptr<CCubeCell> product = Create(10, 0x40000, 0);
    EXPECT_EQ(product->GetHierarchyLevel(), HL_PRODUCT);
    EXPECT_EQ(product->GetPlaneType(), PLANE_MASTER);
    EXPECT_EQ(product->GetPrimaryEntity(), 0x1u);
    EXPECT_EQ(product->GetEntities(), 0x1u);
    EXPECT_EQ(product->GetLinkEntities(), 0x986u);

    Preferences("5.2", "1");
    // The first cell is kept beside this one, so that a cell made before the change can be
    // compared with one made after it.
    std::unique_ptr<CCubeCell> merchandise = Create(10, 0x40000, 0);
    EXPECT_EQ(merchandise->GetEntities(), 0x800000u);
    EXPECT_EQ(merchandise->GetLinkEntities(), 0x987u);
    EXPECT_EQ(merchandise->GetPlaneType(), PLANE_MERCH_MASTER);
    EXPECT_EQ(merchandise->GetPrimaryEntity(), 0x800000u);
    // The answers follow the preferences; the masks stay as made.
    EXPECT_EQ(product->GetPlaneType(), PLANE_MERCH_MASTER);
    EXPECT_EQ(product->GetEntities(), 0x1u);

    Preferences("5.1", "1");
    // The separate table is still on, yet the plane is that of the period subassortment: below 5.2
    // that preference does not move the cell to the merchandise plane.
    EXPECT_EQ(product->GetPlaneType(), PLANE_SUBASSORTMENT_PERIOD);
    EXPECT_EQ(product->GetPrimaryEntity(), 0x40000u);
}

}  // namespace
