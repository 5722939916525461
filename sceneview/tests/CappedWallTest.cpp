// A shelf of two products, the first capped: the caps stand on top of its facings, laid on
// their side (a unit's height across, its width up), in the GDI drawing and in the scene.
#include "SceneFrame.h"
#include "TaluSceneGraph.h"
#include "VViewport.h"

#include "CellBuilder.h"
#include "CubeCell.h"

#include "CellFixture.h"
#include "DibSection.h"
#include "QtApp.h"

#include "PObject.h"
#include "PRep.h"

#include "afxwin.h"

#include <memory>
#include <string>

namespace {

// Red and green products (loc_color 255 and 49152), the fixture light grey.
const COLORREF kCappedRed = RGB(255, 0, 0);
// A COLORREF keeps red in the lowest byte and green in the next: 49152 is 192 * 256, hence green
// 192.
const COLORREF kCappedGreen = RGB(0, 192, 0);

// Brings scene pixels into the form the GDI bitmap gives, so both drawings go through the same
// comparison.
COLORREF AsColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Adds the differences of the three channels and accepts a sum below 60, which leaves room for
// shading. RGB(230, 10, 10) is 45 away from the red and passes; the fixture's grey, 192 in each
// channel, is 384 away from the green and does not.
bool NearCapped(COLORREF seen, COLORREF expected)
{
    return std::abs(GetRValue(seen) - GetRValue(expected)) + std::abs(GetGValue(seen) - GetGValue(expected)) +
               std::abs(GetBValue(seen) - GetBValue(expected)) <
           60;
}

// The rows are inserted once for the suite, while each test builds its own cells from them and
// hangs them together as section, fixture, shelf and products. The tests then look at the physical
// facets, the GDI drawing and the scene of that same small wall.
class CappedWall : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(75, 'Capped run', 'L', 1.0, 1.0, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(85, 75, 8, 1.0, 1.0, 0.5, 12632256)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) VALUES (95, 75, 85, 2, 0.2, 1.0, 0.03, 0.45, 8421504)");
        // Units of 0.15 across, 0.2 high, 0.3 deep: the red one two facings wide with one cap
        // (0.2 across, 0.15 up on its top), the green one uncapped.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, y_coord, z_coord, "
                "width, height, depth, loc_color, facings_wide, facings_high, caps_wide, caps_high, caps_deep) VALUES "
                "(2050, 75, 85, 95, 0.1, 0.03, -0.01, 0.3, 0.2, 0.3, 255, 2, 1, 1, 1, 1), "
                "(2051, 75, 85, 95, 0.6, 0.03, -0.01, 0.15, 0.2, 0.3, 49152, 1, 1, 0, 0, 0)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, const char* key, long id)
    {
        // An empty cell of the level is made first and then filled from the one row that the key
        // selects.
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, 0x2, PLANE_LOCATION));
        cell->AddData(Read(level, 0x2, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    void SetUp() override
    {
        testsupport::QtApp();
        section = Cell(HL_SECTION, "lv7loc_id", 75);
        fixture = Cell(HL_FIXTURE, "lv8loc_id", 85);
        shelf = Cell(HL_SUBFIXTURE, "lv9loc_id", 95);
        section->Refresh();
        // The chain is built from the top down, so the shelf already hangs in the section when the
        // products are attached to it.
        fixture->SetParent(section.get(), 0);
        shelf->SetParent(fixture.get(), 0);
        capped = Cell(HL_PRODUCT, "lv10loc_id", 2050);
        plain = Cell(HL_PRODUCT, "lv10loc_id", 2051);
        capped->SetParent(shelf.get(), 0);
        plain->SetParent(shelf.get(), 0);
    }
    void TearDown() override
    {
        // The scene goes first, while the cells it was built from still exist.
        viewport.DeleteTaluSceneGraph();
        // Cells are detached from the bottom up, products before shelf and shelf before fixture.
        // The section was given no parent and needs no detaching.
        for (CCubeCell* cell : {capped.get(), plain.get(), shelf.get(), fixture.get()})
            cell->SetParent(nullptr, 0);
        CellFixture::TearDown();
    }

    // The scene switch is set before any object is added, and the root is named last, when its
    // cell is already among the viewport's objects.
    void Show(int scene)
    {
        viewport.SetUseTalu(scene);
        for (CCubeCell* cell : {capped.get(), plain.get(), section.get(), fixture.get(), shelf.get()})
            viewport.AddObject(*cell);
        viewport.SetRootObject(*section);
    }

    // Members are destroyed in reverse order, so the viewport, declared after the cells, goes
    // before the cells it was given. Keep it last.
    std::unique_ptr<CCubeCell> section, fixture, shelf, capped, plain;
    VViewport viewport;
};

// Points of the section (metres): above the capped product, inside its cap, beside its cap
// over its second facing, and above the plain product.
struct CappedPoint {
    const char* where;
    float x, y;
    // Which product colour must be seen at the point; with both false neither may show.
    bool red, green;
};
// The products stand at 0.2 + 0.03 = 0.23 and are 0.2 high, so the facings end at 0.43 and the cap
// at 0.58. Across, the capped product runs from 0.1 to 0.4 but its cap only to 0.3, which puts x =
// 0.36 beside the cap.
const CappedPoint kCappedPoints[] = {
    {"the capped facings", 0.18f, 0.33f, true, false},
    {"inside the cap", 0.2f, 0.5f, true, false},
    {"over the second facing, past the cap", 0.36f, 0.5f, false, false},
    {"above the cap", 0.2f, 0.62f, false, false},
    {"the plain product", 0.675f, 0.33f, false, true},
    {"above the plain product", 0.675f, 0.5f, false, false},
};

}  // namespace

TEST_F(CappedWall, TheCappedProductHasTheSixFacesOfItsCapBlockOnTopOfItsFacings)
{
    // The pointer is kept for the whole test: the check after the caps are taken off reads the
    // same object again.
    const PObject* physical = capped->GetPObject();
    ASSERT_NE(physical, nullptr);
    int caps = 0;
    for (const PRep* rep : physical->GetReps()) {
        const auto* facet = dynamic_cast<const PFacet*>(rep);
        if (!facet || facet->GetType() != PFacet::typeCap)
            continue;
        ++caps;
        if (facet->GetSide() == PSIDE_FRONT) {
            // Unit box of the block 0.3 x 0.2: the cap 0.2 across (2/3) and 0.15 up (0.75 more).
            EXPECT_NEAR(facet->GetVertex(2).x, 0.2 / 0.3, 1e-9);
            EXPECT_NEAR(facet->GetVertex(0).y, 1.0, 1e-9);
            EXPECT_NEAR(facet->GetVertex(2).y, 1.0 + 0.15 / 0.2, 1e-9);
        }
    }
    // One cap across, up and deep makes a single block, so the count is that of one box's faces.
    EXPECT_EQ(caps, 6);
    for (const PRep* rep : plain->GetPObject()->GetReps())
        if (const auto* facet = dynamic_cast<const PFacet*>(rep))
            EXPECT_NE(facet->GetType(), PFacet::typeCap);
    // Caps taken off: the faces go with them.
    CDV none(DV_LONG);
    none.SetNum(0);
    for (WORD field : {WORD(406), WORD(407), WORD(408)})
        ASSERT_TRUE(capped->SetValue(field, &none));
    for (const PRep* rep : physical->GetReps())
        if (const auto* facet = dynamic_cast<const PFacet*>(rep))
            EXPECT_NE(facet->GetType(), PFacet::typeCap);
}

TEST_F(CappedWall, TheGdiDrawingShowsTheCapsWhereTheyStand)
{
    Show(0);
    viewport.SetPage(CRect(0, 0, 400, 400));
    testsupport::DibSection dib(400, 400);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    // White is far from both product colours, so a spot that nothing paints counts as neither.
    pDC->PatBlt(0, 0, 400, 400, WHITENESS);
    viewport.GetDC() = pDC;
    viewport.Render();
    // The viewport outlives the local bitmap, so the device context is taken away before the
    // bitmap goes.
    viewport.GetDC() = nullptr;
    for (const CappedPoint& p : kCappedPoints) {
        // The camera matrix is applied to the section point first, and only its result can be
        // converted to a pixel.
        const CPoint at = viewport.Converter().Convert(MVector3D(p.x, p.y, 0) * viewport.Camera().GetMatrix());
        const COLORREF seen = dib.At(at.x, at.y);
        // Comparing with the expected flag also fails when a colour shows where it should not, for
        // instance a cap drawn over both facings.
        EXPECT_EQ(NearCapped(seen, kCappedRed), p.red) << p.where << ": " << std::hex << seen;
        EXPECT_EQ(NearCapped(seen, kCappedGreen), p.green) << p.where << ": " << std::hex << seen;
    }
}

TEST_F(CappedWall, TheSceneShowsTheCapsWhereTheyStand)
{
    Show(1);
    viewport.SetPage(CRect(0, 0, 200, 100));
    SceneFrame frame;
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    ASSERT_NE(scene, nullptr);
    // The scene must be fitted to the frame before it is drawn and before points are converted, or
    // the pixels looked up would not belong to the picture.
    scene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    frame.action.Apply(scene->GetTopView());
    // Saved only to be looked at; the test does not depend on the file.
    frame.Picture().save(QDir::temp().filePath("sceneview_capped_wall.png"));
    for (const CappedPoint& p : kCappedPoints) {
        float wx = 0, wy = 0, wz = 0;
        scene->ConvertObjectToWindow(p.x, p.y, 0, wx, wy, wz);
        const int x = static_cast<int>(wx), y = static_cast<int>(wy);
        // Ends the test when a point falls outside the 200 x 100 picture, before a pixel is read
        // there.
        ASSERT_TRUE(x >= 0 && x < 200 && y >= 0 && y < 100) << p.where;
        const COLORREF seen = AsColorRef(frame.At(x, y));
        EXPECT_EQ(NearCapped(seen, kCappedRed), p.red) << p.where << " at " << x << "," << y << ": " << std::hex << seen;
        EXPECT_EQ(NearCapped(seen, kCappedGreen), p.green) << p.where << ": " << std::hex << seen;
    }
}
