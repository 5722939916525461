// Where the layout view draws a planogram's products: each on top of its own shelf, inside the
// shelf's width, in its own colour (pixels read back from the screen).
#include "LayoutViews.h"

#include <gtest/gtest.h>

#include <map>

namespace layouttest {

TEST_F(LayoutViews, ProductsStandOnTheirShelves)
{
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 900, 600);
    const QImage shot = Shot(*pLayout, "cereal_shelved");
    std::map<const CCubeCell*, const VObject*> shelves;
    for (const VObject* pShelf : ObjectsAt(*pLayout, HL_SUBFIXTURE))
        shelves[pShelf->Cell()] = pShelf;
    ASSERT_EQ(shelves.size(), 5u);
    std::map<const CCubeCell*, int> onShelf;
    const CRect fixture = WindowRectOf(*pLayout, ObjectsAt(*pLayout, HL_FIXTURE).at(0));
    for (const VObject* pProduct : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const auto* pParent = dynamic_cast<const CCubeCell*>(pProduct->Cell()->GetParent());
        const auto shelf = shelves.find(pParent);
        const CRect product = WindowRectOf(*pLayout, pProduct);
        if (shelf == shelves.end()) {
            // The aisle header stands on the fixture's top.
            EXPECT_NEAR(product.bottom, fixture.top, 1);
            continue;
        }
        ++onShelf[pParent];
        const CRect rect = WindowRectOf(*pLayout, shelf->second);
        EXPECT_NEAR(product.bottom, rect.top, 1) << "its bottom on the shelf's top";
        EXPECT_GE(product.left, rect.left - 1);
        EXPECT_LE(product.right, rect.right + 1);
        EXPECT_GT(product.Height(), rect.Height()) << "a product is taller than a shelf is thick";
        // Just above the shelf, inside the product: the product's colour.
        const QColor colour = Colour(pLayout->GetColor(pProduct));
        EXPECT_EQ(shot.pixelColor(FacingMiddle(*pLayout, pProduct).x, product.bottom - 3).name(), colour.name());
        CPoint at;
        ASSERT_TRUE(VisiblePoint(*pLayout, pProduct, at));
        EXPECT_EQ(shot.pixelColor(at.x, at.y).name(), colour.name());
    }
    EXPECT_EQ(onShelf.size(), shelves.size()) << "every shelf holds products";
    // Each shelf is drawn in its own colour where no product covers it.
    for (const auto& [pCell, pShelf] : shelves) {
        CPoint at;
        ASSERT_TRUE(VisiblePoint(*pLayout, pShelf, at));
        EXPECT_EQ(shot.pixelColor(at.x, at.y).name(), Colour(pLayout->GetColor(pShelf)).name());
    }
}

// A store shows its departments, a department its aisles, each in its own colour.
TEST_F(LayoutViews, StoresAndDepartmentsDrawTheLevelBelow)
{
    struct Case {
        int list;  // of the Database Catalog
        const char* code;
        HL_TYPE shown;
        size_t count;
    } cases[] = {{3, "S001", HL_LOCATION5, 2}, {4, "S001-D1", HL_LOCATION6, 2}};
    for (const Case& c : cases) {
        CLayout* pLayout = OpenFromCatalogue(c.list, c.code, IDYES);
        ASSERT_NE(pLayout, nullptr) << c.code;
        Size(*pLayout, 900, 600);
        EXPECT_EQ(pLayout->GetCurrentLevel(), c.shown) << c.code;
        const QImage shot = Shot(*pLayout, c.code);
        const std::vector<const VObject*> objects = ObjectsAt(*pLayout, c.shown);
        ASSERT_EQ(objects.size(), c.count) << c.code;
        CRect client;
        pLayout->GetClientRect(&client);
        for (const VObject* pObject : objects) {
            const CRect rect = WindowRectOf(*pLayout, pObject);
            EXPECT_GT(rect.Width(), 10) << c.code;
            EXPECT_GT(rect.Height(), 10) << c.code;
            EXPECT_TRUE(CRect().IntersectRect(rect, client)) << c.code << ": in the window";
            CPoint at;
            ASSERT_TRUE(VisiblePoint(*pLayout, pObject, at)) << c.code;
            EXPECT_EQ(shot.pixelColor(at.x, at.y).name(), Colour(pLayout->GetColor(pObject)).name()) << c.code;
        }
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

}  // namespace layouttest
