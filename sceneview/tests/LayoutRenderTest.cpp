// A section with a fixture, a shelf and products read from the test database, drawn by the
// viewport into memory DCs: pixels of fills, outlines, patterns and views from the front, the
// top and the side; on the recording DC the order of the calls, pens and brushes; a store's
// floor-plan outline and its image map for the web layout.
#include "VDrawer.h"
#include "VObject.h"
#include "VPenSelector.h"
#include "VRep.h"
#include "VViewport.h"
#include "LineShape.h"

#include "CellBuilder.h"
#include "CubeCell.h"
#include "EntityBits.h"
#include "XMLLocData.h"
#include "XMLMgr.h"

#include "CellFixture.h"
#include "DibSection.h"

#include "OverlayItem.h"
#include "PObject.h"

#include "GenericData.h"
#include "Highlight.h"
#include "Label.h"

#include "FieldIdConv.h"
#include "Preference.h"

#include "afxwin.h"
#include "gdi/RecordingDC.h"

#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace {

const COLORREF kSection = RGB(224, 224, 224);
const COLORREF kFixture = RGB(0, 0, 255);
const COLORREF kRedProduct = RGB(255, 0, 0);
const COLORREF kGreenProduct = RGB(0, 160, 0);

class LayoutRender : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv4loc (lv4loc_id, x_coord, y_coord, z_coord, width, height, depth, loc_color, "
                "shape_lkup_id) VALUES (40, 0, 0, 0, 30, 4, 20, 255, 7)");
        Execute("INSERT INTO tsydata.tsxoutlinearea (area_id, area_name) VALUES (3, 'Sales floor')");
        Execute("INSERT INTO tsydata.tsxshape (shape_id, shape_name, top_view) VALUES (7, 'L shape', 3)");
        Execute("INSERT INTO tsydata.tsxcurve (area_id, sequence_num, point_1x, point_1y, point_1z) VALUES "
                "(3, 1, '0', '0', '0'), (3, 2, '300', '0', '0'), (3, 3, '300', '100', '0'), (3, 4, '150', '100', '0'),"
                " (3, 5, '150', '200', '0'), (3, 6, '0', '200', '0')");
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, x_coord, y_coord, z_coord, width, "
                "height, depth, loc_color) VALUES (70, 'Aisle 4 left', 'L', 10, 0, 2, 4, 2, 0.6, " +
                std::to_string(kSection) + ")");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, x_coord, y_coord, z_coord, width, "
                "height, depth, loc_color) VALUES (80, 70, 8, 1, 0, 0, 1.2, 1.8, 0.5, " + std::to_string(kFixture) + ")");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, x_coord, y_coord, z_coord, "
                "width, height, depth, loc_color) VALUES (91, 70, 80, 2, 0, 0.3, 0, 1.2, 0.03, 0.45, 8421504)");
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_shape) VALUES "
                "(100, 'Tin of beans', 0.4, 0.2, 0.3, NULL), (101, 'Soup', 0.24, 0.11, 0.3, 'soup.shp')");
        // The soup shows 3 facings across and 2 up.
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, loc_color, fill_pattern, facings_wide, facings_high) VALUES "
                "(1000, 100, 70, 80, 91, 0.1, 0.03, -0.05, 0.4, 0.2, 0.3, " + std::to_string(kRedProduct) + ", 0, 1, 1), "
                "(1001, 101, 70, 80, 91, 0.6, 0.03, -0.02, 0.24, 0.11, 0.3, " + std::to_string(kGreenProduct) +
                ", 3, 3, 2)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, 0x2, PLANE_LOCATION));
        cell->AddData(Read(level, 0x2, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    void SetUp() override
    {
        section = Cell(HL_SECTION, "lv7loc_id", 70);
        fixture = Cell(HL_FIXTURE, "lv8loc_id", 80);
        shelf = Cell(HL_SUBFIXTURE, "lv9loc_id", 91);
        red = Cell(HL_PRODUCT, "lv10loc_id", 1000);
        green = Cell(HL_PRODUCT, "lv10loc_id", 1001);
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        shelf->SetParent(fixture.get(), 0);
        red->SetParent(shelf.get(), 0);
        green->SetParent(shelf.get(), 0);
        viewport.SetUseTalu(0);
        // The products first: the depth sort, not the order of adding, puts them in front.
        for (CCubeCell* cell : {red.get(), green.get(), section.get(), fixture.get(), shelf.get()})
            viewport.AddObject(*cell);
        viewport.SetRootObject(*section);
    }

    void TearDown() override
    {
        for (CCubeCell* cell : {green.get(), red.get(), shelf.get(), fixture.get()})
            cell->SetParent(nullptr, 0);
        CellFixture::TearDown();
    }

    // The window point of a point of the section's own frame as the viewport shows it.
    CPoint At(double x, double y, double z = 0)
    {
        return viewport.Converter().Convert(MVector3D(x, y, z) * viewport.Camera().GetMatrix());
    }

    // Draws the viewport into a 400 x 200 picture, saved for a look.
    std::unique_ptr<testsupport::DibSection> Draw(const char* name)
    {
        auto dib = std::make_unique<testsupport::DibSection>(400, 200);
        CDC* pDC = CDC::FromHandle(dib->hdc);
        pDC->PatBlt(0, 0, 400, 200, WHITENESS);
        viewport.SetPage(CRect(0, 0, 400, 200));
        viewport.GetDC() = pDC;
        viewport.Render();
        viewport.GetDC() = nullptr;
        dib->Picture().save(QDir::temp().filePath(QString("sceneview_%1.png").arg(name)));
        return dib;
    }

    std::unique_ptr<CCubeCell> greenMaster;  // outlives the cells linked to it
    std::unique_ptr<CCubeCell> section, fixture, shelf, red, green;
    VViewport viewport;
};

TEST_F(LayoutRender, FrontViewFillsNearerObjectsOverFartherOnes)
{
    auto picture = Draw("front");
    EXPECT_EQ(picture->At(At(3.5, 1.5).x, At(3.5, 1.5).y), kSection);
    EXPECT_EQ(picture->At(At(1.6, 1.2).x, At(1.6, 1.2).y), kFixture);
    // The product overhangs the fixture's front, so it is drawn after the fixture.
    EXPECT_EQ(picture->At(At(1.3, 0.43).x, At(1.3, 0.43).y), kRedProduct);
    // The soup's middle unit of its lower row; the lines between its facings in the edges' pen.
    EXPECT_EQ(picture->At(At(1.72, 0.36).x, At(1.72, 0.36).y), kGreenProduct);
    EXPECT_EQ(picture->At(At(1.68, 0.36).x, At(1.72, 0.36).y), RGB(0, 0, 0));
    EXPECT_EQ(picture->At(At(1.76, 0.36).x, At(1.72, 0.36).y), RGB(0, 0, 0));
    const CPoint between = At(1.72, 0.385);  // the rows' line, to the pixel its rounding puts it
    EXPECT_TRUE(picture->At(between.x, between.y - 1) == RGB(0, 0, 0) || picture->At(between.x, between.y) == RGB(0, 0, 0) ||
                picture->At(between.x, between.y + 1) == RGB(0, 0, 0));
    EXPECT_EQ(picture->At(At(1.3, 0.36).x, At(1.3, 0.36).y), kRedProduct) << "one facing: no lines";
    // Edges in the default black pen.
    const CPoint corner = At(1.0, 1.2);
    EXPECT_EQ(picture->At(corner.x, corner.y), RGB(0, 0, 0));
    const VObject* productView = viewport.ViewObject(red.get());
    ASSERT_NE(productView, nullptr);
    EXPECT_EQ(productView->Reps().GetSize(), 1);  // one group of the product's visible face
}

TEST_F(LayoutRender, LabelsAndHighlightColoursShowInThePicture)
{
    // Products narrower than 0.3 in orange, the others in purple.
    const COLORREF narrow = RGB(255, 200, 0), wide = RGB(128, 0, 128);
    FHighlight highlight;
    highlight.SetField(CFieldIdConv::AppField2MapField(17, HL_PRODUCT, 0));
    highlight.GetInterval(0).SetColor(narrow);
    highlight.AddBreakpoint(CGenericData(0.3), 1, wide);
    viewport.Attach()(&highlight);
    // Products carry their id in black, in the middle of their face.
    FLabel label;
    label.AddValue(1, FALSE);
    label.SetHorizontalJustification(JUSTIFY_HCENTER);
    label.SetVerticalJustification(JUSTIFY_VCENTER);
    viewport.Attach()(&label, HL_PRODUCT);
    EXPECT_EQ(viewport.Drawer().GetLabel(HL_PRODUCT, red.get()), "1000");
    EXPECT_EQ(viewport.Drawer().GetLabel(HL_FIXTURE, fixture.get()), "");

    auto picture = Draw("labels");
    EXPECT_EQ(picture->At(At(1.12, 0.35).x, At(1.12, 0.35).y), wide);
    EXPECT_EQ(picture->At(At(1.62, 0.34).x, At(1.62, 0.34).y), narrow);
    // Cells the highlight leaves out keep their colour.
    EXPECT_EQ(picture->At(At(1.6, 1.2).x, At(1.6, 1.2).y), kFixture);
    // The label's ink is centred on the wide product's face.
    const CPoint from = At(1.1, 0.53), to = At(1.5, 0.33), centre = At(1.3, 0.43);
    auto darkPixels = [&](const testsupport::DibSection& dib, double& meanX, double& meanY) {
        int dark = 0;
        long sumX = 0, sumY = 0;
        for (int x = from.x + 2; x < to.x - 1; ++x)
            for (int y = from.y + 2; y < to.y - 1; ++y) {
                const COLORREF pixel = dib.At(x, y);
                if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 100) {
                    ++dark;
                    sumX += x;
                    sumY += y;
                }
            }
        meanX = dark ? double(sumX) / dark : 0;
        meanY = dark ? double(sumY) / dark : 0;
        return dark;
    };
    double meanX = 0, meanY = 0;
    ASSERT_GT(darkPixels(*picture, meanX, meanY), 10);
    EXPECT_NEAR(meanX, centre.x, 3);
    EXPECT_NEAR(meanY, centre.y, 3);
    // An object that does not show its label has none.
    viewport.SetFlag(red.get(), VSA_LABEL, 0);
    auto unlabelled = Draw("unlabelled");
    EXPECT_EQ(darkPixels(*unlabelled, meanX, meanY), 0);
    viewport.SetFlag(red.get(), VSA_LABEL, 1);

    // Detached, the products show their own colours and no labels.
    viewport.Attach()(static_cast<const FHighlight*>(nullptr));
    viewport.Attach()(nullptr, HL_PRODUCT);
    auto plain = Draw("nolabels");
    EXPECT_EQ(plain->At(At(1.12, 0.35).x, At(1.12, 0.35).y), kRedProduct);
    EXPECT_EQ(plain->At(centre.x, centre.y), kRedProduct);
    EXPECT_EQ(viewport.Drawer().GetLabel(HL_PRODUCT, red.get()), "");
}

TEST_F(LayoutRender, SelectionColourGoesBeforeTheHighlightOnlyWhenSet)
{
    FHighlight highlight;
    highlight.SetField(CFieldIdConv::AppField2MapField(17, HL_PRODUCT, 0));
    highlight.AddBreakpoint(CGenericData(0.3), 1, RGB(128, 0, 128));
    VPenSelector selector(viewport);
    selector.Attach(&highlight);
    VObject* product = viewport.ViewObject(red.get());
    product->SetAttribute(VSA_GDI_SELECTED, 1);
    EXPECT_EQ(selector.GetColor(product), RGB(128, 0, 128));
    // For the session only: no user is logged on.
    CPreference::WriteSetting("SELECTED_OBJECT_COLOR", int(RGB(0, 255, 255)));
    EXPECT_EQ(selector.GetColor(product), RGB(0, 255, 255));
    CPreference::Cleanup();
    product->SetAttribute(VSA_GDI_SELECTED, 0);
    selector.Attach(nullptr);
    EXPECT_EQ(selector.GetColor(product), kRedProduct);
}

TEST_F(LayoutRender, PrepareToDrawFillsTheDrawersOverlayStateFromTheViewport)
{
    viewport.SetPage(CRect(0, 0, 400, 200));
    viewport.SetClipping(1);
    VDrawer& drawer = viewport.Drawer();
    drawer.PrepareToDraw();
    const FOverlayState& state = drawer.OverlayState();
    EXPECT_EQ(state.m_pRoot, section.get());
    EXPECT_TRUE(state.m_bWorldRect);
    EXPECT_TRUE(state.m_worldRect == viewport.GetBoundingRect());
    EXPECT_TRUE(state.m_bPageRect);
    EXPECT_TRUE(state.m_pageRect == viewport.GetPageRect());
    EXPECT_EQ(state.m_pConversion, &viewport.Converter());
    EXPECT_EQ(state.m_nZero, 0);
    // Unlike the viewport's overlay state: no clipping, the root rectangle left as it was.
    EXPECT_EQ(state.m_bClipping, 0);
    EXPECT_FALSE(state.m_bRootRect);
    EXPECT_EQ(viewport.GetOverlayState().m_bClipping, 1);
}

TEST_F(LayoutRender, TopAndSideViewsShowTheTopsAndTheSides)
{
    // The root is drawn as an outline, as the layout view shows it.
    viewport.SetFlag(section.get(), VSA_OUTLINE, 1);
    viewport.SetCameraPitch(90);
    auto top = Draw("top");
    // From above the fixture's top covers the products but for the strip by which they stand
    // out in front of it.
    const CPoint fixtureTop = At(1.6, 1.8, 0.25), redTop = At(1.3, 0.53, -0.025);
    EXPECT_EQ(top->At(fixtureTop.x, fixtureTop.y), kFixture);
    EXPECT_EQ(top->At(redTop.x, redTop.y), kRedProduct);
    viewport.SetCameraPitch(0);
    viewport.SetCameraYaw(90);
    auto side = Draw("side");
    const CPoint fixtureSide = At(1.0, 1.2, 0.25), redSide = At(1.1, 0.43, -0.025);
    EXPECT_EQ(side->At(fixtureSide.x, fixtureSide.y), kFixture);
    EXPECT_EQ(side->At(redSide.x, redSide.y), kRedProduct);
}

TEST_F(LayoutRender, PatternModeHatchesByTheFillPattern)
{
    viewport.SetAllFlags(VSA_PATTERN, 1);
    auto picture = Draw("pattern");
    // Fill pattern 3 crosses green lines over the background; 0 is a white fill.
    int greenPixels = 0, otherPixels = 0;
    const CPoint from = At(1.62, 0.35), to = At(1.82, 0.42);
    for (int x = from.x; x <= to.x; ++x)
        for (int y = to.y; y <= from.y; ++y)
            (picture->At(x, y) == kGreenProduct ? greenPixels : otherPixels)++;
    EXPECT_GT(greenPixels, 0);
    EXPECT_GT(otherPixels, greenPixels);
    EXPECT_EQ(picture->At(At(1.3, 0.43).x, At(1.3, 0.43).y), RGB(255, 255, 255));
}

TEST_F(LayoutRender, RecordedCallsFollowTheTilesAndThePenRules)
{
    CRecordingDC dc(400, 200);
    viewport.SetPage(CRect(0, 0, 400, 200));
    viewport.SetFlag(fixture.get(), VSA_SELECTED, 1);
    viewport.SetFlag(section.get(), VSA_WIREFRAME, 1);
    viewport.GetDC() = &dc;
    viewport.Render();
    viewport.GetDC() = nullptr;
    const std::vector<GdiCall>& calls = dc.Calls();
    ASSERT_GE(calls.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(calls[i].kind, "SelectObject");
    // The wireframe section is a closed polyline of five points in black; the selected
    // fixture is outlined dotted in its colour; the rest in the black inside-frame pen.
    const std::vector<GdiCall> polylines = dc.CallsOf("Polyline");
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].args[0], 5);
    EXPECT_EQ(polylines[0].pen.lopnColor, RGB(0, 0, 0));
    const std::vector<GdiCall> polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 4u);
    for (const GdiCall& polygon : polygons) {
        const bool isFixture = polygon.brush.lbColor == kFixture;
        EXPECT_EQ(polygon.pen.lopnStyle, static_cast<UINT>(isFixture ? PS_DOT : PS_INSIDEFRAME));
        EXPECT_EQ(polygon.pen.lopnColor, isFixture ? kFixture : RGB(0, 0, 0));
    }
    // The products lie in front of the fixture's face: drawn last, the nearest at the end.
    EXPECT_EQ(polygons[2].brush.lbColor, kGreenProduct);
    EXPECT_EQ(polygons[3].brush.lbColor, kRedProduct);
}

TEST_F(LayoutRender, PenSelectorReusesPensAndBrushesAndRestoresTheDC)
{
    CRecordingDC dc(10, 10);
    VPenSelector selector(viewport);
    VObject* a = viewport.ViewObject(red.get());
    VObject* b = viewport.ViewObject(green.get());
    CPen* stockPen = dc.GetCurrentPen();
    struct Case {
        VObject* object;
        DWORD flags;
        bool samePenAsBefore;
        bool sameBrushAsBefore;
    } cases[] = {
        {a, VSA_SELECTED, false, false},  // the first selection makes both
        {a, VSA_SELECTED, true, true},    // same colour: both reused
        {b, VSA_SELECTED, false, false},  // another colour: both made again
        {b, 0, false, true},              // not selected: the default pen, the same brush
    };
    CPen* lastPen = nullptr;
    CBrush* lastBrush = nullptr;
    for (const Case& c : cases) {
        c.object->SetAttribute(VSA_SELECTED, c.flags != 0);
        selector.SelectPen(&dc, c.object, 1, VPenSelector::IMAGE_NORMAL);
        if (lastPen) {
            EXPECT_EQ(dc.GetCurrentPen() == lastPen, c.samePenAsBefore);
            EXPECT_EQ(dc.GetCurrentBrush() == lastBrush, c.sameBrushAsBefore);
        }
        lastPen = dc.GetCurrentPen();
        lastBrush = dc.GetCurrentBrush();
        selector.ReleasePen(&dc);
        EXPECT_EQ(dc.GetCurrentPen(), stockPen);
    }
    // In wireframe mode at width 1 the outline stays black.
    b->SetAttribute(VSA_WIREFRAME, 1);
    selector.SelectPen(&dc, b, 1, VPenSelector::IMAGE_NORMAL);
    LOGPEN pen{};
    dc.GetCurrentPen()->GetLogPen(&pen);
    EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
    selector.ReleasePen(&dc);
}

TEST_F(LayoutRender, EdgeCasesOfTheBuilderOnRealCells)
{
    // An outline root draws no faces, only its twelve edges, in front exactly when their face
    // looks at the viewer; its back, side and bottom faces stay as background.
    viewport.SetFlag(section.get(), VSA_OUTLINE, 1);
    viewport.RefreshAll();
    const VObject* root = viewport.ViewObject(section.get());
    int edges = 0, frontEdges = 0, background = 0;
    for (const VRep* rep : root->Reps()) {
        if (dynamic_cast<const VSegment*>(rep)) {
            ++edges;
            frontEdges += rep->GetAttribute(VRA_ON_TOP) != 0;
            EXPECT_TRUE(rep->GetAttribute(VRA_FLOATING));
        } else if (!rep->GetAttribute(VRA_SUPPRESSED)) {
            ++background;
            EXPECT_TRUE(rep->GetAttribute(VRA_FLOATING));
        }
    }
    EXPECT_EQ(edges, 12);
    EXPECT_EQ(frontEdges, 4);
    EXPECT_EQ(background, 4);
    viewport.SetBackboard(0);
    viewport.RefreshAll();
    int kept = 0;
    for (const VRep* rep : viewport.ViewObject(section.get())->Reps())
        kept += dynamic_cast<const VFacet*>(rep) && !rep->GetAttribute(VRA_SUPPRESSED);
    EXPECT_EQ(kept, 0);
    // A product that is not displayed is not drawn.
    red->GetPObject()->m_dwFlags &= ~PObject::flagDisplayable;
    auto picture = Draw("hidden");
    EXPECT_NE(picture->At(At(1.3, 0.43).x, At(1.3, 0.43).y), kRedProduct);
    red->GetPObject()->m_dwFlags |= PObject::flagDisplayable;
}

TEST_F(LayoutRender, StoreOutlineDrawsInTheTopViewAndFillsTheImageMap)
{
    std::unique_ptr<CCubeCell> store = Cell(HL_STORE, "lv4loc_id", 40);
    store->Refresh();
    VViewport plan;
    plan.SetUseTalu(0);
    plan.AddObject(*store);
    plan.SetRootObject(*store);
    plan.SetCameraPitch(90);
    ASSERT_TRUE(CXMLMgr::Initialize());
    CRecordingDC dc(400, 300);
    plan.SetPage(CRect(0, 0, 400, 300));
    plan.GetDC() = &dc;
    plan.Render();
    plan.Render();
    plan.GetDC() = nullptr;
    // The root's outline: a closed line through the six corners, in its colour, width 2.
    const std::vector<GdiCall> lines = dc.CallsOf("LineTo");
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].pen.lopnColor, RGB(255, 0, 0));
    EXPECT_TRUE(dc.CallsOf("Polygon").empty());
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    ASSERT_NE(manager, nullptr);
    CXMLLocData* page = manager->GetLocDataObject(HL_STORE, 40);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPoints().size(), 6u);
    EXPECT_TRUE(page->IsLocked());
    CString href;
    EXPECT_TRUE(page->GetAttribute("HRef", href));
    CXMLMgr::Terminate();
}

}  // namespace

namespace {

TEST_F(LayoutRender, StretchesAndMovesOfAFixtureFollowTheWindowRectangles)
{
    viewport.SetPage(CRect(0, 0, 400, 200));
    viewport.RefreshAll();
    // The fixture's window rectangle; its origin is the bottom-left corner.
    const CPoint origin = At(1, 0), far = At(2.2, 1.8);
    const CRect old(origin.x, far.y, far.x, origin.y);
    MVector3D move, scale;
    struct Case {
        CRect newRect;
        int result;
        double moveX, scaleX, scaleY;
    } cases[] = {
        {CRect(old.left + 10, old.top, old.right + 10, old.bottom), 1, 10 / viewport.GetXScale(), 0, 0},
        {CRect(old.left, old.top, old.right + old.Width() / 2, old.bottom), 1, 0, 0.5, 0},
        {CRect(old.left, old.top - old.Height(), old.right, old.bottom), 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewport.GetStretchResult(old, c.newRect, *fixture, move, scale), c.result);
        EXPECT_NEAR(move.x, c.moveX, 1e-6);
        EXPECT_NEAR(scale[0], c.scaleX, 1e-6);
        EXPECT_NEAR(scale[1], c.scaleY, 1e-6);
    }
    // An anchor on neither edge, a rectangle without width, and an oblique view give 0.
    EXPECT_EQ(viewport.GetStretchResult(CRect(old.left, old.top - 5, old.right, old.bottom - 5), old, *fixture, move,
                                        scale), 0);
    EXPECT_EQ(viewport.GetStretchResult(CRect(old.left, old.top, old.left, old.bottom),
                                        CRect(old.left, old.top, old.right, old.bottom), *fixture, move, scale), 0);
    viewport.SetCameraYaw(30);
    EXPECT_EQ(viewport.GetStretchResult(old, old, *fixture, move, scale), 0);
}

TEST_F(LayoutRender, RootCoordinatesLiftOntoTheFloorOrTheFrontPlane)
{
    // Turned about two axes no root axis lies in the screen plane: a section as root is
    // lifted onto its front plane (z 0 in root coordinates).
    viewport.SetCameraPitch(20);
    viewport.SetCameraYaw(30);
    viewport.SetPage(CRect(0, 0, 400, 200));
    EXPECT_EQ(viewport.GetRootCoordinates(CPoint(200, 100)).z, 0);
    // A drag of a product seen from the top moves it in its horizontal plane.
    viewport.SetCameraPitch(90);
    viewport.SetCameraYaw(0);
    viewport.SetPage(CRect(0, 0, 400, 200));
    const MVector3D move = viewport.InterpolateMove(*red, CPoint(100, 100), CPoint(150, 60));
    EXPECT_NEAR(move.y, 0, 1e-9);
    EXPECT_GT(move.x, 0);
    EXPECT_NE(move.z, 0);
}

}  // namespace

#include "VShellServices.h"

#include "AppOptions.h"

#include "afxwin.h"

namespace {

// The application's layer list as the engine reaches it: layer 2, then layer 1.
class LayerApp : public CWinApp, public VShellServices {
public:
    void GetLayerIds(std::vector<long>& ids) override { ids = {2, 1}; }
    CRgn& GetSharedClipRegion() override { return m_region; }
    CRgn m_region;
};

TEST_F(LayoutRender, WithLayeringTheListedLayersAreDrawnLastInListOrder)
{
    Execute("UPDATE tsydata.lv8loc SET layer = 1 WHERE lv8loc_id = 80");
    Execute("UPDATE tsydata.lv9loc SET layer = 2 WHERE lv9loc_id = 91");
    auto layeredFixture = Cell(HL_FIXTURE, "lv8loc_id", 80), layeredShelf = Cell(HL_SUBFIXTURE, "lv9loc_id", 91);
    Execute("UPDATE tsydata.lv8loc SET layer = 0 WHERE lv8loc_id = 80");
    Execute("UPDATE tsydata.lv9loc SET layer = 0 WHERE lv9loc_id = 91");
    layeredFixture->SetParent(section.get(), 0);
    layeredShelf->SetParent(layeredFixture.get(), 0);
    VViewport layered;
    layered.SetUseTalu(0);
    layered.SetClipping(1);
    layered.SetClippingRect(CRect(0, 0, 400, 200));
    for (CCubeCell* cell : {section.get(), layeredShelf.get(), layeredFixture.get(), red.get()})
        layered.AddObject(*cell);
    layered.SetRootObject(*section);
    LayerApp app;
    CAppOptions::SetLayering(TRUE);
    CRecordingDC dc(400, 200);
    layered.SetPage(CRect(0, 0, 400, 200));
    layered.GetDC() = &dc;
    layered.Render();
    layered.GetDC() = nullptr;
    CAppOptions::SetLayering(FALSE);
    // Without a layer the section and the product keep their depth order; then layer 2, then 1.
    const std::vector<GdiCall> polygons = dc.CallsOf("Polygon");
    ASSERT_EQ(polygons.size(), 4u);
    EXPECT_EQ(polygons[0].brush.lbColor, kSection);
    EXPECT_EQ(polygons[1].brush.lbColor, kRedProduct);
    EXPECT_EQ(polygons[2].brush.lbColor, RGB(128, 128, 128));
    EXPECT_EQ(polygons[3].brush.lbColor, kFixture);
    // With clipping on the tile made the application's shared region its clip region.
    EXPECT_NE(app.m_region.GetSafeHandle(), nullptr);
    layeredShelf->SetParent(nullptr, 0);
    layeredFixture->SetParent(nullptr, 0);
}

}  // namespace

#include "DialogHooks.h"
#include "VDrawer.h"
#include "VImageBitmap.h"

namespace {

TEST_F(LayoutRender, AShapeWithoutOutlineRowsIsReportedOnceAndDrawsNothing)
{
    Execute("INSERT INTO tsydata.tsxshape (shape_id, shape_name, top_view) VALUES (8, 'Empty', 4) "
            "ON CONFLICT DO NOTHING");
    Execute("INSERT INTO tsydata.lv4loc (lv4loc_id, width, height, depth, shape_lkup_id) VALUES (41, 30, 4, 20, 8) "
            "ON CONFLICT DO NOTHING");
    std::unique_ptr<CCubeCell> store = Cell(HL_STORE, "lv4loc_id", 41);
    store->Refresh();
    testsupport::MessageBoxScript boxes;
    boxes.Expect("No outlines data", IDOK);
    VViewport plan;
    plan.SetUseTalu(0);
    plan.AddObject(*store);
    plan.RemoveObject(*store);
    plan.AddObject(*store);
    plan.SetRootObject(*store);
    plan.SetCameraPitch(90);
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].buttons, static_cast<unsigned>(MB_OK));
    CRecordingDC dc(300, 200);
    plan.SetPage(CRect(0, 0, 300, 200));
    plan.GetDC() = &dc;
    plan.Render();
    plan.GetDC() = nullptr;
    EXPECT_TRUE(plan.ViewObject(store.get())->GetAttribute(VSA_OUTLINE_SHAPE));
    EXPECT_TRUE(dc.CallsOf("LineTo").empty());
    EXPECT_TRUE(dc.CallsOf("Polygon").empty());
}

TEST_F(LayoutRender, ARootWithoutPhysicalObjectGivesNoRootInverse)
{
    CCubeCell bare;
    auto box = std::make_unique<PObject>(1);
    box->SetValue(PObject::posX, 5);
    box->SetValue(PObject::width, 1);
    box->SetValue(PObject::height, 1);
    box->SetValue(PObject::depth, 1);
    VViewport viewport;
    viewport.SetUseTalu(0);
    viewport.AddObject(bare);
    viewport.SetRootObject(bare);
    viewport.AddObject(*box);
    EXPECT_TRUE(viewport.ViewObject(&bare)->Reps().IsEmpty());
    EXPECT_EQ(viewport.ViewObject(box.get())->GetBoundingBox().GetMin().x, 5);
}

TEST_F(LayoutRender, AnImageBitmapIsBlastedUnscaledAndFlushedAfterRendering)
{
    CRecordingDC dc(50, 50);
    auto* bitmap = new VImageBitmap("front.png", &dc, 20, 10);
    bitmap->MemoryDC()->PatBlt(0, 0, 20, 10, BLACKNESS);
    bitmap->Blast(&dc, CRect(5, 5, 25, 15));
    const std::vector<GdiCall> blits = dc.CallsOf("BitBlt");
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].args[0], 5);
    EXPECT_EQ(blits[0].args[2], 20);
    EXPECT_EQ(bitmap->Filename(), "front.png");
    // The drawer keeps it until the render has flushed it (the sanitizer build sees a leak).
    viewport.Drawer().AddImageBitmap(bitmap);
    viewport.GetDC() = &dc;
    viewport.Render();
    viewport.GetDC() = nullptr;
}

}  // namespace

namespace {

TEST_F(LayoutRender, AnOutlineQueryThatRaisesIsReportedAndItsObjectDropped)
{
    std::unique_ptr<CCubeCell> store = Cell(HL_STORE, "lv4loc_id", 40);
    store->Refresh();
    Execute("ALTER TABLE tsydata.tsxcurve RENAME TO tsxcurve_away");
    testsupport::MessageBoxScript boxes;
    boxes.Expect("tsxcurve", IDOK);
    VViewport plan;
    plan.AddObject(*store);
    Execute("ALTER TABLE tsydata.tsxcurve_away RENAME TO tsxcurve");
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(plan.ViewObject(store.get()), nullptr);
    EXPECT_TRUE(plan.VObjects().IsEmpty());
    EXPECT_TRUE(plan.VReps().IsEmpty());
}

}  // namespace

TEST_F(LayoutRender, CellsUnderAPointAreListedTopmostFirst)
{
    viewport.SetPage(CRect(0, 0, 400, 200));
    const CPoint onRed = At(1.3, 0.43);
    EXPECT_EQ(viewport.GetBackReference(onRed), viewport.ViewObject(red.get()));
    CObList cells;
    viewport.GetCellsAtPoint(onRed, cells);
    ASSERT_GE(cells.GetCount(), 3);
    EXPECT_EQ(cells.GetHead(), red.get());
    EXPECT_NE(cells.Find(fixture.get()), nullptr);
    EXPECT_EQ(cells.GetTail(), section.get());

    viewport.SetFlag(red.get(), VSA_HIDDEN, 1);
    EXPECT_EQ(viewport.GetBackReference(onRed), viewport.ViewObject(fixture.get()));
}

#include "DV.h"
#include "PdfTools.h"
#include "QtApp.h"
#include "print/Printers.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Widths of variable segments, owned by the test.
struct SegmentWidths {
    explicit SegmentWidths(std::initializer_list<double> widths)
    {
        for (double width : widths) {
            values.push_back(std::make_unique<CDV>());
            values.back()->SetNum(width);
            array.Add(values.back().get());
        }
    }
    std::vector<std::unique_ptr<CDV>> values;
    CObArray array;
};

}  // namespace

TEST_F(LayoutRender, SegmentCountsFollowTheFixedOrTheVariableWidths)
{
    // The section is 4 wide.
    struct {
        float fixedWidth;
        unsigned total;
    } cases[] = {{1.5f, 3}, {4.0f, 1}, {1.0f, 4}, {0.0f, 0}};
    for (const auto& c : cases) {
        viewport.SetFixedSegmentWidth(c.fixedWidth);
        viewport.CalculateTotalSegments();
        EXPECT_EQ(viewport.GetTotalSegments(), c.total) << c.fixedWidth;
    }
    SegmentWidths widths{1.0, 2.5};
    viewport.SetFixedSegmentWidth(1.5f);
    viewport.UseFixedSegments(0);
    viewport.SetVariableSegmentWidths(&widths.array);
    viewport.CalculateTotalSegments();
    EXPECT_EQ(viewport.GetTotalSegments(), 2u);
    EXPECT_EQ(viewport.GetSegmentBoundingRect(2, 0, 0).MinX(), 1.0);
    // Recounting with variable widths dropped the fixed width.
    viewport.UseFixedSegments(1);
    viewport.CalculateTotalSegments();
    EXPECT_EQ(viewport.GetTotalSegments(), 0u);
}

TEST_F(LayoutRender, SegmentRectanglesReachUpToTheHighestCellAndTheEndsTakeInWhatLiesBeyond)
{
    // One segment of 1: everything to its left and up to the section's top, not the cells to
    // its right.
    SegmentWidths one{1.0};
    viewport.UseFixedSegments(0);
    viewport.SetVariableSegmentWidths(&one.array);
    viewport.CalculateTotalSegments();
    EXPECT_EQ(viewport.GetSegmentBoundingRect(1, 1, 1), MBoundingRect(0, 0, 1, 2));

    // Three of 1.5: the middle one keeps its piece, the last reaches its own end.
    viewport.UseFixedSegments(1);
    viewport.SetFixedSegmentWidth(1.5f);
    viewport.CalculateTotalSegments();
    EXPECT_EQ(viewport.GetSegmentBoundingRect(2, 1, 1), MBoundingRect(1.5, 0, 3, 2));
    EXPECT_EQ(viewport.GetSegmentBoundingRect(3, 1, 1), MBoundingRect(3, 0, 4.5, 2));
}

TEST_F(LayoutRender, SegmentsPrintOnPagesOfAPdfPrinterAndThePageFitIsRestored)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sceneview_segments_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "segments.pdf";

    testsupport::QtApp();
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, afx::print::PdfPrinterName, nullptr, nullptr));
    const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Segments";
    const std::string output = file.string();
    info.lpszOutput = output.c_str();
    ASSERT_GT(printer.StartDoc(&info), 0);

    viewport.GetDC() = &printer;
    ASSERT_EQ(viewport.SetPage(page), 1);
    const MBoundingRect fit = viewport.GetPageRect();
    viewport.SetFixedSegmentWidth(2.0f);
    viewport.CalculateTotalSegments();
    ASSERT_EQ(viewport.GetTotalSegments(), 2u);
    for (unsigned segment = 1; segment <= 2; ++segment) {
        printer.StartPage();
        viewport.RenderSegment(segment, 1, page);
        printer.EndPage();
        EXPECT_EQ(viewport.GetPageRect(), fit);
        EXPECT_TRUE(viewport.GetClipping());
    }
    printer.EndDoc();
    viewport.GetDC() = nullptr;

    ASSERT_EQ(testsupport::PdfPageCount(file), 2);
    // The red product stands in the first two metres: on page 1 only; the fixture spans both.
    auto count = [](const QImage& picture, COLORREF colour) {
        int pixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                pixels += qRed(p) == GetRValue(colour) && qGreen(p) == GetGValue(colour) && qBlue(p) == GetBValue(colour);
            }
        return pixels;
    };
    const QImage first = testsupport::PdfPageImage(file, 1, 30, folder);
    const QImage second = testsupport::PdfPageImage(file, 2, 30, folder);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    first.save(QDir::temp().filePath("sceneview_segment1.png"));
    second.save(QDir::temp().filePath("sceneview_segment2.png"));
    EXPECT_GT(count(first, kRedProduct), 0);
    EXPECT_EQ(count(second, kRedProduct), 0);
    EXPECT_GT(count(first, kFixture), 0);
    EXPECT_GT(count(second, kFixture), 0);
    std::filesystem::remove_all(folder);
}

#include "Dot.h"

// A pegboard fixture with notched uprights, in a section of its own.
class FixtureDetails : public CellFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(71, 'Pegboard run', 'L', 0.8, 1.2, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, x_coord, width, height, depth, "
                "hole_spacing_x, hole_spacing_y, has_notches, first_notch, notch_pitch, notch_height, notch_width, "
                "notch_inset, notch_place) VALUES "
                "(81, 71, 3, 0.1, 0.6096, 1.0, 0.05, 0.0254, 0.05, 1, 0.1, 0.25, 0.02, 0.01, 0.02, 0)");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    void SetUp() override
    {
        section.reset(CCellBuilder::CreateCell(HL_SECTION, 0x2, PLANE_LOCATION));
        section->AddData(Read(HL_SECTION, 0x2, "lv7loc_id = 71"));
        fixture.reset(CCellBuilder::CreateCell(HL_FIXTURE, 0x2, PLANE_LOCATION));
        fixture->AddData(Read(HL_FIXTURE, 0x2, "lv8loc_id = 81"));
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        viewport.SetUseTalu(0);
        viewport.AddObject(*section);
        viewport.AddObject(*fixture);
        viewport.SetRootObject(*section);
        viewport.SetPage(CRect(0, 0, 400, 400));
        CAppOptions::SetViewNotches(TRUE);
        CAppOptions::SetViewPegholes(TRUE);
    }
    void TearDown() override
    {
        CAppOptions::SetViewNotches(FALSE);
        CAppOptions::SetViewPegholes(FALSE);
        fixture->SetParent(nullptr, 0);
        CellFixture::TearDown();
    }

    std::vector<GdiCall> Render()
    {
        CRecordingDC dc(400, 400);
        viewport.GetDC() = &dc;
        viewport.Render();
        viewport.GetDC() = nullptr;
        std::vector<GdiCall> details;
        for (const GdiCall& call : dc.Calls())
            if (call.kind == "Ellipse" || call.kind == "Rectangle")
                details.push_back(call);
        return details;
    }

    std::unique_ptr<CCubeCell> section, fixture;
    VViewport viewport;
};

TEST_F(FixtureDetails, PegHolesThenNotchesAreDrawnInBlackOnTheFrontOfThePegboard)
{
    const std::vector<GdiCall> calls = Render();
    // 23 columns ((0.6096 - 0.0127) / 0.0254 = 23.5) of 19 holes, then 4 rows of two notches.
    ASSERT_EQ(calls.size(), 23u * 19u + 8u);
    for (size_t i = 0; i < 23u * 19u; ++i)
        ASSERT_EQ(calls[i].kind, "Ellipse") << i;
    const int dot = GetWinThickness(0.00635, viewport.Converter());
    EXPECT_GT(dot, 1);
    EXPECT_EQ(calls[0].args[2] - calls[0].args[0], dot);
    EXPECT_EQ(calls[0].brush.lbColor, RGB(0, 0, 0));

    const MVector3D origin = MVector3D::origin * viewport.GetTotalTransform(fixture->GetPObject());
    const CPoint holeCentre = viewport.Converter().Convert(origin + MVector3D(0.0254, 0.05, 0, 0));
    EXPECT_EQ(calls[0].args[0], holeCentre.x - dot / 2);
    EXPECT_EQ(calls[0].args[1], holeCentre.y - dot / 2);

    const GdiCall& notch = calls[23 * 19];
    EXPECT_EQ(notch.kind, "Rectangle");
    const CPoint a = viewport.Converter().Convert(MVector3D(origin.x + 0.02, origin.y + 0.1, origin.z));
    const CPoint b = viewport.Converter().Convert(MVector3D(origin.x + 0.03, origin.y + 0.12, origin.z));
    EXPECT_EQ(notch.args, (std::vector<long>{a.x, a.y, b.x, b.y}));
    EXPECT_EQ(notch.brush.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(notch.pen.lopnColor, RGB(0, 0, 0));
}

TEST_F(FixtureDetails, NoNotchesInATiltedViewAndNoDetailsWithTheirOptionsOff)
{
    // Tilted, the holes follow the board; the notches are left out.
    viewport.SetCameraPitch(30);
    const std::vector<GdiCall> tilted = Render();
    EXPECT_EQ(tilted.size(), 23u * 19u);
    EXPECT_EQ(std::count_if(tilted.begin(), tilted.end(), [](const GdiCall& c) { return c.kind == "Rectangle"; }), 0);
    viewport.SetCameraPitch(0);
    CAppOptions::SetViewNotches(FALSE);
    CAppOptions::SetViewPegholes(FALSE);
    EXPECT_TRUE(Render().empty());
    CAppOptions::SetViewPegholes(TRUE);
    EXPECT_EQ(Render().size(), 23u * 19u);
}

TEST_F(FixtureDetails, HoleSpacingsOfAFixtureThatIsNoPegboardDrawNoHoles)
{
    // A fixture of type 8 keeps the spacings it has: neither holes nor notches.
    PObject* physical = fixture->GetPObject();
    physical->SetValue(PObject::fixtureType, 8);
    EXPECT_TRUE(Render().empty());
    physical->SetValue(PObject::fixtureType, 3);
    EXPECT_EQ(Render().size(), 23u * 19u + 8u);
}

#include "Preference.h"

#include <fstream>

TEST_F(LayoutRender, LineShapeModeTilesAProductsFaceWithItsShapeOneAFacing)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sceneview_walls_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "soup.shp") << "0 0 10 5\n";
    CPreference::WriteSetting("LINESHAPES_PATH", (folder.string() + "/").c_str());
    // The shape's name comes with the product's master.
    greenMaster.reset(CCellBuilder::CreateCell(HL_PRODUCT, 0x1, PLANE_LOCATION));
    greenMaster->AddData(Read(HL_PRODUCT, 0x1, "lv10mast_id = 101"));
    green->UpdateLinkTo(greenMaster.get(), 0, 1);
    viewport.SetFlag(green.get(), VSA_LINE_SHAPE, 1);
    viewport.SetFlag(red.get(), VSA_LINE_SHAPE, 1);
    viewport.SetPage(CRect(0, 0, 400, 200));

    CRecordingDC dc(400, 200);
    viewport.GetDC() = &dc;
    viewport.Render();
    // Six rising lines, one a facing: three columns of two rows.
    std::vector<std::pair<CPoint, CPoint>> lines;
    const std::vector<GdiCall>& calls = dc.Calls();
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].kind == "MoveTo" && calls[i + 1].kind == "LineTo" && calls[i].args[1] > calls[i + 1].args[1])
            lines.push_back({CPoint(calls[i].args[0], calls[i].args[1]), CPoint(calls[i + 1].args[0], calls[i + 1].args[1])});
    ASSERT_EQ(lines.size(), 6u);
    const int cw = lines[0].second.x - lines[0].first.x;
    const int ch = lines[0].first.y - lines[0].second.y;
    EXPECT_GT(cw, 2);
    EXPECT_GT(ch, 2);
    std::set<long> columns, rows;
    for (const auto& line : lines) {
        columns.insert(line.first.x);
        rows.insert(line.first.y);
        EXPECT_EQ(line.second.x - line.first.x, cw);
    }
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(viewport.ViewObject(green.get())->GetAttribute(VSA_IMAGE_DRAWN));
    // The beans have no line shape: a plain polygon in their colour.
    const std::vector<GdiCall> polygons = dc.CallsOf("Polygon");
    EXPECT_TRUE(std::any_of(polygons.begin(), polygons.end(),
                            [](const GdiCall& c) { return c.brush.lbColor == kRedProduct; }));
    EXPECT_FALSE(viewport.ViewObject(red.get())->GetAttribute(VSA_IMAGE_DRAWN));

    // At an oblique angle the faces are plain polygons.
    dc.ClearCalls();
    viewport.SetCameraPitch(20);
    viewport.Render();
    viewport.GetDC() = nullptr;
    EXPECT_FALSE(viewport.ViewObject(green.get())->GetAttribute(VSA_IMAGE_DRAWN));
    viewport.SetCameraPitch(0);
    Draw("lineshapes");

    CPreference::WriteSetting("LINESHAPES_PATH", ".\\");
    CLineShapeHolder::Instance()->Flush();
    std::filesystem::remove_all(folder);
}

TEST_F(FixtureDetails, ANotchPitchTooSmallToMoveOnEndsTheColumnAfterItsFirstRow)
{
    fixture->GetPObject()->SetValue(303, 1e-30);
    const std::vector<GdiCall> calls = Render();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const GdiCall& c) { return c.kind == "Rectangle"; }), 2);
}

#include "OverlayItem.h"
#include "VPartialViewport.h"

TEST_F(LayoutRender, OverlaysAreDrawnAfterTheSortedGeometryAndTheirBoxesFollowAZoom)
{
    testsupport::QtApp();
    FOverlayTextItem text(new FRootRatioAttachment(0.1, 0.9), new FRootRatioAttachment(0.4, 0.7), "Soups");
    FOverlayArrowItem arrow(new FRootRatioAttachment(0.5, 0.5), new FRootRatioAttachment(0.9, 0.5));
    FOverlayArrowItem dot(new FRootRatioAttachment(0.2, 0.2), new FRootRatioAttachment(0.2, 0.2));
    // Overlays are placed in window terms: they join a viewport whose page is set.
    viewport.SetPage(CRect(0, 0, 400, 200));
    viewport.AddObject(text);
    viewport.AddObject(arrow);
    viewport.AddObject(dot);
    viewport.SetPage(CRect(0, 0, 400, 200));
    VObject* textView = viewport.ViewObject(&text);
    VObject* arrowView = viewport.ViewObject(&arrow);
    ASSERT_NE(textView, nullptr);
    ASSERT_NE(arrowView, nullptr);
    const VRep* textRep = textView->Reps()[0];
    EXPECT_TRUE(textRep->GetAttribute(VRA_FLOATING));
    EXPECT_TRUE(textRep->GetAttribute(VRA_ON_TOP));

    // The box is the item's window rectangle for the current zoom, without a rebuild.
    auto windowBox = [&] {
        CRect box = viewport.Converter().Convert(textRep->GetBoundingBox().GetRect());
        box.NormalizeRect();
        return box;
    };
    const CRect before = windowBox();
    EXPECT_EQ(before, text.GetWinRect(viewport.GetOverlayState()));
    viewport.ZoomToRect(CRect(100, 50, 300, 150), CRect(0, 0, 400, 200));
    EXPECT_EQ(windowBox(), text.GetWinRect(viewport.GetOverlayState()));
    EXPECT_NE(windowBox(), before);
    viewport.SetPage(CRect(0, 0, 400, 200));

    // Hit tests: the arrow within its line's thickness, the text inside its box, never an
    // arrow of one point.
    const FOverlayState state = viewport.GetOverlayState();
    const CPoint start = arrow.GetStart().GetPoint(state), end = arrow.GetEnd().GetPoint(state);
    ASSERT_GT(end.x - start.x, 4);
    const CPoint onArrow((start.x + end.x) / 2, start.y);
    EXPECT_EQ(viewport.GetBackReference(onArrow), arrowView);
    EXPECT_FALSE(arrowView->Reps()[0]->ContainsPoint(viewport.Converter().Convert(onArrow + CPoint(0, 5))));
    EXPECT_FALSE(viewport.ViewObject(&dot)->Reps()[0]->ContainsPoint(
        viewport.Converter().Convert(dot.GetStart().GetPoint(state))));
    EXPECT_EQ(viewport.GetBackReference(text.GetWinRect(state).CenterPoint()), textView);

    // Drawn after every polygon of the tile; the selected text inside a dotted frame.
    viewport.SetFlag(&text, VSA_SELECTED, 1);
    CRecordingDC dc(400, 200);
    viewport.GetDC() = &dc;
    viewport.Render();
    viewport.GetDC() = nullptr;
    const std::vector<GdiCall>& calls = dc.Calls();
    size_t lastPolygon = 0, firstOverlay = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == "Polygon" && calls[i].brush.lbColor != RGB(0, 0, 0))
            lastPolygon = i;
        if ((calls[i].kind == "DrawText" || (calls[i].kind == "Rectangle" && calls[i].pen.lopnStyle == PS_DOT)) &&
            firstOverlay == calls.size())
            firstOverlay = i;
    }
    ASSERT_LT(firstOverlay, calls.size());
    EXPECT_GT(firstOverlay, lastPolygon);
    EXPECT_EQ(dc.CallsOf("DrawText").size(), 1u);
    EXPECT_EQ(dc.CallsOf("DrawText")[0].text, "Soups");
    Draw("overlays");

    for (const CObject* item : {static_cast<const CObject*>(&text), static_cast<const CObject*>(&arrow),
                                static_cast<const CObject*>(&dot)})
        viewport.RemoveObject(*item);
}

TEST_F(LayoutRender, ANewPageOrZoomKeepsTheCellsRepresentationsAndMovesTheOverlaysTiles)
{
    testsupport::QtApp();
    const CRect page(0, 0, 400, 200);
    FOverlayTextItem text(new FRootRatioAttachment(0.1, 0.9), new FRootRatioAttachment(0.4, 0.7), "Soups");
    viewport.SetPage(page);
    viewport.AddObject(text);
    viewport.SetPage(page);
    const auto drawn = [&] {
        CRecordingDC dc(400, 200);
        viewport.GetDC() = &dc;
        viewport.Render();
        viewport.GetDC() = nullptr;
        std::vector<std::string> calls;
        for (const GdiCall& call : dc.Calls()) {
            std::string line = call.kind + " " + call.text;
            for (long arg : call.args)
                line += " " + std::to_string(arg);
            calls.push_back(line);
        }
        return calls;
    };
    const std::vector<std::string> fitted = drawn();
    const VRep* redRep = viewport.ViewObject(red.get())->Reps()[0];
    const VRep* sectionRep = viewport.ViewObject(section.get())->Reps()[0];

    // Zoomed: the cells' representations stand in view space and stay; the text follows the
    // window, in the tiles of its new place.
    viewport.ZoomToPoint(CPoint(100, 50), 2.0, page);
    const std::vector<std::string> zoomed = drawn();
    EXPECT_NE(zoomed, fitted);
    EXPECT_EQ(viewport.ViewObject(red.get())->Reps()[0], redRep);
    EXPECT_EQ(viewport.ViewObject(section.get())->Reps()[0], sectionRep);
    const CRect textPlace = text.GetWinRect(viewport.GetOverlayState());
    EXPECT_EQ(viewport.GetBackReference(textPlace.CenterPoint()), viewport.ViewObject(&text));

    // Fitted again, the drawing is the fitted one.
    viewport.SetPage(page);
    EXPECT_EQ(drawn(), fitted);
    EXPECT_EQ(viewport.ViewObject(red.get())->Reps()[0], redRep);
    viewport.RemoveObject(text);
}

TEST_F(LayoutRender, AnOverlayAboveAMiddleSegmentRaisesTheFirstAndTheLastSegment)
{
    viewport.SetPage(CRect(0, 0, 400, 200));
    // Over the middle of three segments of 1.5, above the section's top of 2.
    FOverlayTextItem header(new FRootRatioAttachment(0.45, 1.4), new FRootRatioAttachment(0.55, 1.2), "Header");
    header.SetFormatted(TRUE);
    viewport.AddObject(header);
    viewport.SetFixedSegmentWidth(1.5f);
    viewport.CalculateTotalSegments();
    ASSERT_EQ(viewport.GetTotalSegments(), 3u);
    for (unsigned segment = 1; segment <= 3; ++segment) {
        EXPECT_NEAR(viewport.GetSegmentBoundingRect(segment, 1, 1).MaxY(), 2.8, 0.05) << segment;
        EXPECT_NEAR(viewport.GetSegmentBoundingRect(segment, 1, 0).MaxY(), 2.8, 0.05) << segment;  // a title
        EXPECT_EQ(viewport.GetSegmentBoundingRect(segment, 0, 0).MaxY(), 2.0) << segment;
    }
    // The first segment also reaches left to the header only when it lies beyond its start.
    EXPECT_EQ(viewport.GetSegmentBoundingRect(1, 1, 1).MinX(), 0.0);
    // A header of printed pages only does not count.
    header.SetAssociation(FOverlayItem::associatePrintSpecific);
    EXPECT_EQ(viewport.GetSegmentBoundingRect(1, 1, 1).MaxY(), 2.0);
    viewport.RemoveObject(header);
}

#include "ImageHolder.h"
#include "MRoundOff.h"
#include "PictureFiles.h"
#include "AppOptions.h"
#include "TestEnvironment.h"

// A shelf of products shown in image mode: one product for each picture format the kit reads,
// two facings wide, and products that show the turns, the derived names and the fallbacks.
class ImageWalls : public CellFixture {
protected:
    static constexpr int kFormats = 9;

    static void SetUpTestSuite()
    {
        OpenDatabase();
        Execute("INSERT INTO tsydata.lv7loc (lv7loc_id, lv7loc_name, record_type, width, height, depth) VALUES "
                "(72, 'Picture run', 'L', 3.0, 1.0, 0.6)");
        Execute("INSERT INTO tsydata.lv8loc (lv8loc_id, lv7loc_id, phys_type, width, height, depth, loc_color) VALUES "
                "(82, 72, 8, 3.0, 1.0, 0.5, 12632256)");
        Execute("INSERT INTO tsydata.lv9loc (lv9loc_id, lv7loc_id, lv8loc_id, phys_type, y_coord, width, height, depth, "
                "loc_color) VALUES (92, 72, 82, 2, 0.2, 3.0, 0.03, 0.45, 8421504), "
                "(93, 72, 82, 2, 0.6, 3.0, 0.03, 0.45, 8421504)");
        // The format products on the lower shelf.
        for (int i = 0; i < kFormats; ++i) {
            const std::string id = std::to_string(i);
            const std::string& format = testsupport::PictureFormats()[size_t(i)];
            Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, width, height, depth, front_image) VALUES (" +
                    std::to_string(200 + i) + ", 'Format " + format + "', 0.15, 0.2, 0.3, '" + format + ".picture')");
            Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                    "y_coord, z_coord, width, height, depth, loc_color, facings_wide, facings_high) VALUES (" +
                    std::to_string(2000 + i) + ", " + std::to_string(200 + i) + ", 72, 82, 92, " +
                    std::to_string(0.02 + 0.33 * i) + ", 0.03, -0.01, 0.3, 0.2, 0.3, 0, 2, 1)");
        }
        // On the upper shelf: a product turned about z; one named by its UPC; one whose picture is
        // missing but which has a line shape; one with neither.
        Execute("INSERT INTO tsydata.lv10mast (lv10mast_id, name, upc, width, height, depth, front_image, front_shape) "
                "VALUES (220, 'Turned', NULL, 0.2, 0.3, 0.3, 'bands.png', NULL), "
                "(221, 'By UPC', '0123456789012', 0.2, 0.2, 0.3, NULL, NULL), "
                "(222, 'Shape instead', NULL, 0.2, 0.2, 0.3, 'gone.png', 'box.shp'), "
                "(223, 'Nothing', NULL, 0.2, 0.2, 0.3, 'gone.png', NULL), "
                "(224, 'Nested', NULL, 0.1, 0.2, 0.3, 'bands.png', NULL)");
        Execute("INSERT INTO tsydata.lv10loc (lv10loc_id, lv10mast_id, lv7loc_id, lv8loc_id, lv9loc_id, x_coord, "
                "y_coord, z_coord, width, height, depth, rotate, loc_color, facings_wide, facings_high) VALUES "
                "(2020, 220, 72, 82, 93, 0.4, 0.03, -0.01, 0.2, 0.3, 0.3, 90, 255, 1, 1), "
                "(2021, 221, 72, 82, 93, 0.6, 0.03, -0.01, 0.2, 0.2, 0.3, 0, 255, 1, 1), "
                "(2022, 222, 72, 82, 93, 1.0, 0.03, -0.01, 0.2, 0.2, 0.3, 0, 65280, 1, 1), "
                "(2023, 223, 72, 82, 93, 1.4, 0.03, -0.01, 0.2, 0.2, 0.3, 0, 16711680, 1, 1), "
                "(2024, 224, 72, 82, 93, 1.8, 0.03, -0.01, 0.3, 0.2, 0.3, 0, 255, 3, 1)");
        // Nested 10 millimetres from left to right.
        Execute("UPDATE tsydata.lv10loc SET nest_direction = 1, nest_visible = 0.01 WHERE lv10loc_id = 2024");
        // The product named by its UPC has an order code too.
        Execute("UPDATE tsydata.lv10mast SET order_code = 'OC77' WHERE lv10mast_id = 221");
    }
    static void TearDownTestSuite() { CloseDatabase(); }

    // The colour of the left half of format i's picture; the right half is white.
    static QRgb FormatColour(int i)
    {
        static const QRgb colours[kFormats] = {0xFFFF0000, 0xFF00C000, 0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF,
                                               0xFF00FFFF, 0xFFFF8000, 0xFF800080, 0xFF808000};
        return colours[i];
    }

    std::unique_ptr<CCubeCell> Cell(HL_TYPE level, DWORD entity, const char* key, long id)
    {
        std::unique_ptr<CCubeCell> cell(CCellBuilder::CreateCell(level, entity, PLANE_LOCATION));
        cell->AddData(Read(level, entity, std::string(key) + " = " + std::to_string(id)));
        return cell;
    }

    void SetUp() override
    {
        for (int i = 0; i < kFormats; ++i) {
            QImage picture(20, 10, QImage::Format_ARGB32);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 20; ++x)
                    picture.setPixel(x, y, x < 10 ? FormatColour(i) : 0xFFFFFFFF);
            const std::string& format = testsupport::PictureFormats()[size_t(i)];
            ASSERT_TRUE(testsupport::WritePicture((folder / (format + ".picture")).string(), picture, format));
        }
        QImage bands(20, 30, QImage::Format_ARGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 20; ++x)
                bands.setPixel(x, y, y < 15 ? 0xFFFF0000 : 0xFF0000FF);
        ASSERT_TRUE(testsupport::WritePicture((folder / "bands.png").string(), bands, "png"));
        ASSERT_TRUE(testsupport::WritePicture((folder / "0123456789012.f").string(), bands.scaled(20, 20), "bmp"));
        QImage green(20, 20, QImage::Format_ARGB32);
        green.fill(0xFF00C000);
        ASSERT_TRUE(testsupport::WritePicture((folder / "OC77.f").string(), green, "png"));
        std::ofstream(folder / "box.shp") << "0 0 10 10\n";
        CPreference::WriteSetting("IMAGES_PATH", (folder.str() + "/").c_str());
        CPreference::WriteSetting("LINESHAPES_PATH", (folder.str() + "/").c_str());

        section = Cell(HL_SECTION, 0x2, "lv7loc_id", 72);
        fixture = Cell(HL_FIXTURE, 0x2, "lv8loc_id", 82);
        lower = Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id", 92);
        upper = Cell(HL_SUBFIXTURE, 0x2, "lv9loc_id", 93);
        section->Refresh();
        fixture->SetParent(section.get(), 0);
        lower->SetParent(fixture.get(), 0);
        upper->SetParent(fixture.get(), 0);
        for (int i = 0; i < kFormats + 5; ++i) {
            const int k = i < kFormats ? i : 20 + i - kFormats;
            masters.push_back(Cell(HL_PRODUCT, 0x1, "lv10mast_id", 200 + k));
            products.push_back(Cell(HL_PRODUCT, 0x2, "lv10loc_id", 2000 + k));
            products.back()->UpdateLinkTo(masters.back().get(), 0, 1);
            products.back()->SetParent(i < kFormats ? lower.get() : upper.get(), 0);
        }
        viewport.SetUseTalu(0);
        for (auto& product : products)
            viewport.AddObject(*product);
        for (CCubeCell* cell : {section.get(), fixture.get(), lower.get(), upper.get()})
            viewport.AddObject(*cell);
        viewport.SetRootObject(*section);
        for (auto& product : products)
            viewport.SetFlag(product.get(), VSA_IMAGE, 1);
        viewport.SetPage(CRect(0, 0, 800, 300));
    }

    void TearDown() override
    {
        for (auto& product : products)
            product->SetParent(nullptr, 0);
        for (CCubeCell* cell : {lower.get(), upper.get(), fixture.get()})
            cell->SetParent(nullptr, 0);
        CImageHolder::Instance()->Flush();
        CLineShapeHolder::Instance()->Flush();
        CPreference::WriteSetting("IMAGES_PATH", ".\\");
        CPreference::WriteSetting("LINESHAPES_PATH", ".\\");
        CellFixture::TearDown();
    }

    CPoint At(double x, double y)
    {
        return viewport.Converter().Convert(MVector3D(x, y, 0) * viewport.Camera().GetMatrix());
    }

    std::unique_ptr<testsupport::DibSection> Draw(const char* name)
    {
        auto dib = std::make_unique<testsupport::DibSection>(800, 300);
        CDC* pDC = CDC::FromHandle(dib->hdc);
        pDC->PatBlt(0, 0, 800, 300, WHITENESS);
        viewport.GetDC() = pDC;
        viewport.Render();
        viewport.GetDC() = nullptr;
        dib->Picture().save(QDir::temp().filePath(QString("sceneview_%1.png").arg(name)));
        return dib;
    }

    testsupport::TempDir folder;
    std::unique_ptr<CCubeCell> section, fixture, lower, upper;
    std::vector<std::unique_ptr<CCubeCell>> masters, products;
    VViewport viewport;
};

TEST_F(ImageWalls, EveryFormatShowsItsPictureInEachFacing)
{
    auto picture = Draw("imagewalls");
    for (int i = 0; i < kFormats; ++i) {
        const std::string& format = testsupport::PictureFormats()[size_t(i)];
        const double left = 0.02 + 0.33 * i, y = 0.2 + 0.03 + 0.1;
        // Two facings of 0.15: the left half of each shows the colour, the right half white.
        for (int facing = 0; facing < 2; ++facing) {
            const CPoint coloured = At(left + 0.15 * facing + 0.0375, y), white = At(left + 0.15 * facing + 0.1125, y);
            const COLORREF got = picture->At(coloured.x, coloured.y);
            const QRgb want = FormatColour(i);
            const int tolerance = format == "jpg" ? 40 : 0;
            EXPECT_NEAR(GetRValue(got), qRed(want), tolerance) << format << " facing " << facing;
            EXPECT_NEAR(GetGValue(got), qGreen(want), tolerance) << format << " facing " << facing;
            EXPECT_NEAR(GetBValue(got), qBlue(want), tolerance) << format << " facing " << facing;
            const COLORREF blank = picture->At(white.x, white.y);
            EXPECT_GE(GetRValue(blank) + GetGValue(blank) + GetBValue(blank), 3 * 255 - 3 * tolerance) << format;
        }
        EXPECT_TRUE(viewport.ViewObject(products[size_t(i)].get())->GetAttribute(VSA_IMAGE_DRAWN)) << format;
    }
}

// The picture folders are read once a render: a folder changed between renders is the one
// searched by the next.
TEST_F(ImageWalls, APictureFolderChangedBetweenRendersIsSearchedByTheNext)
{
    Draw("imagefolder");
    EXPECT_TRUE(viewport.ViewObject(products[0].get())->GetAttribute(VSA_IMAGE_DRAWN));
    testsupport::TempDir empty;
    CPreference::WriteSetting("IMAGES_PATH", (empty.str() + "/").c_str());
    CImageHolder::Instance()->Flush();
    Draw("imagefolderempty");
    EXPECT_FALSE(viewport.ViewObject(products[0].get())->GetAttribute(VSA_IMAGE_DRAWN));
    CPreference::WriteSetting("IMAGES_PATH", (folder.str() + "/").c_str());
    CImageHolder::Instance()->Flush();
    Draw("imagefolderagain");
    EXPECT_TRUE(viewport.ViewObject(products[0].get())->GetAttribute(VSA_IMAGE_DRAWN));
}

// What a render reads of the cells is kept only for that render: values changed in the rows
// between renders show in the next.
TEST_F(ImageWalls, FacingsAndPictureNamesChangedBetweenRendersShowInTheNext)
{
    const double left = 0.02, y = 0.2 + 0.03 + 0.1;
    auto colourAt = [&](const testsupport::DibSection& picture, double x) {
        const CPoint at = At(x, y);
        return picture.At(at.x, at.y);
    };
    auto first = Draw("changedbefore");
    // Two facings: the right half of the first is white.
    EXPECT_EQ(colourAt(*first, left + 0.1125), RGB(255, 255, 255));
    products[0]->Field(Column(10, ENTITY_LOCATION, "facings_wide"))->SetNum(1);
    auto second = Draw("changedfacings");
    // One facing over the whole face: its left half is coloured.
    const QRgb red = FormatColour(0);
    EXPECT_EQ(colourAt(*second, left + 0.1125), RGB(qRed(red), qGreen(red), qBlue(red)));
    EXPECT_EQ(colourAt(*second, left + 0.225), RGB(255, 255, 255));
    CDV name(DV_TEXT, FMT_TEXT);
    name.SetString((testsupport::PictureFormats()[1] + ".picture").c_str());
    *masters[0]->Field(Column(10, ENTITY_MASTER, "front_image")) = name;
    auto third = Draw("changedname");
    const COLORREF got = colourAt(*third, left + 0.1125);
    const QRgb green = FormatColour(1);
    const int tolerance = testsupport::PictureFormats()[1] == "jpg" ? 40 : 2;
    EXPECT_NEAR(GetRValue(got), qRed(green), tolerance);
    EXPECT_NEAR(GetGValue(got), qGreen(green), tolerance);
    EXPECT_NEAR(GetBValue(got), qBlue(green), tolerance);
}

TEST_F(ImageWalls, WithTransparencyTheClearedPartOfEachFacingShowsTheFixtureBehind)
{
    // White is cleared to the key colour white; both are put back whatever the outcome.
    struct Restore {
        ~Restore()
        {
            CImageHolder::Instance()->SetClearColors(1, 0, 255, 1, 0, 255, 1, 0, 255);
            CPreference::WriteSetting("SHOW_TRANSPARENCY", 0);
        }
    } restore;
    CImageHolder::Instance()->SetClearColors(250, 255, 255, 250, 255, 255, 250, 255, 255);
    CPreference::WriteSetting("SHOW_TRANSPARENCY", 1);
    auto picture = Draw("imagetransparent");
    for (int i = 0; i < kFormats; ++i) {
        const std::string& format = testsupport::PictureFormats()[size_t(i)];
        if (format == "jpg")
            continue;  // its white is not exactly white
        const double left = 0.02 + 0.33 * i, y = 0.2 + 0.03 + 0.1;
        for (int facing = 0; facing < 2; ++facing) {
            const CPoint coloured = At(left + 0.15 * facing + 0.0375, y), cleared = At(left + 0.15 * facing + 0.1125, y);
            const QRgb want = FormatColour(i);
            EXPECT_EQ(picture->At(coloured.x, coloured.y), RGB(qRed(want), qGreen(want), qBlue(want)))
                << format << " facing " << facing;
            EXPECT_EQ(picture->At(cleared.x, cleared.y), RGB(192, 192, 192)) << format << " facing " << facing;
        }
    }
    // Off again, the cleared part shows the key colour.
    CPreference::WriteSetting("SHOW_TRANSPARENCY", 0);
    auto opaque = Draw("imagecleared");
    const CPoint cleared = At(0.02 + 0.1125, 0.2 + 0.03 + 0.1);
    EXPECT_EQ(opaque->At(cleared.x, cleared.y), RGB(255, 255, 255));
}

TEST_F(ImageWalls, TurnedProductsDerivedNamesAndTheFallbacksShowAsThePartsSay)
{
    auto picture = Draw("imagecases");
    const double y = 0.6 + 0.03;
    // Turned a quarter about z, the box stands 0.3 wide and 0.2 high left of its position, and its
    // picture turns with it: the red top half on the left.
    const CPoint red = At(0.4 - 0.3 + 0.07, y + 0.1), blue = At(0.4 - 0.3 + 0.23, y + 0.1);
    EXPECT_EQ(picture->At(red.x, red.y), RGB(255, 0, 0));
    EXPECT_EQ(picture->At(blue.x, blue.y), RGB(0, 0, 255));
    // The UPC names the file "0123456789012.f".
    const CPoint upcTop = At(0.7, y + 0.15), upcBottom = At(0.7, y + 0.05);
    EXPECT_EQ(picture->At(upcTop.x, upcTop.y), RGB(255, 0, 0));
    EXPECT_EQ(picture->At(upcBottom.x, upcBottom.y), RGB(0, 0, 255));
    EXPECT_TRUE(viewport.ViewObject(products[kFormats + 1].get())->GetAttribute(VSA_IMAGE_DRAWN));
    // A missing picture gives way to the line shape, a diagonal in the product's colour with
    // the fixture behind showing through; without a shape, to the plain polygon in its colour.
    const CPoint diagonal = At(1.1, y + 0.1), corner = At(1.03, y + 0.17);
    int green = 0;
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            green += picture->At(diagonal.x + dx, diagonal.y + dy) == RGB(0, 255, 0);
    EXPECT_GT(green, 0);
    EXPECT_EQ(picture->At(corner.x, corner.y), RGB(192, 192, 192));
    EXPECT_FALSE(viewport.ViewObject(products[kFormats + 2].get())->GetAttribute(VSA_IMAGE_DRAWN));
    const CPoint plain = At(1.5, y + 0.1);
    EXPECT_EQ(picture->At(plain.x, plain.y), RGB(0, 0, 255));
    EXPECT_FALSE(viewport.ViewObject(products[kFormats + 3].get())->GetAttribute(VSA_IMAGE_DRAWN));

    // Seen at an angle, faces are plain polygons again.
    viewport.SetCameraPitch(20);
    Draw("imagetilted");
    EXPECT_FALSE(viewport.ViewObject(products[0].get())->GetAttribute(VSA_IMAGE_DRAWN));
}

// The naming rule is read once a process: each rule other than the default is tried in a
// process of its own, running the test below.
TEST_F(ImageWalls, OrderCodeAndUnderivedNamingTakeEffectInTheProcessThatReadsThem)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (const char* rule : {"ORDER_CODE", "NOT_DERIVED"}) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("OXEL_TEST_IMAGE_NAMES", rule);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QString::fromStdString(self), {"--gtest_filter=ImageWalls.PicturesAreNamedByTheRuleOfTheProcess"});
        ASSERT_TRUE(child.waitForFinished(120000)) << rule;
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << rule << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << rule << "\n" << output.toStdString();
    }
}

TEST_F(ImageWalls, PicturesAreNamedByTheRuleOfTheProcess)
{
    const char* rule = std::getenv("OXEL_TEST_IMAGE_NAMES");
    if (!rule)
        GTEST_SKIP() << "run in a process of its own by the test above";
    struct Restore {
        ~Restore() { CPreference::WriteSetting("IMAGE_NAMES", "UPC_DERIVED"); }
    } restore;
    CPreference::WriteSetting("IMAGE_NAMES", rule);
    const bool byOrderCode = std::string(rule) == "ORDER_CODE";
    const CCubeCell* named = products[kFormats + 1].get();
    // A name in the field is taken as it is under every rule.
    EXPECT_EQ(GetImageFileName(products[0].get(), 49), "png.picture");
    EXPECT_EQ(GetImageFileName(named, 49), byOrderCode ? "OC77.f" : "");
    EXPECT_EQ(GetImageFileName(named, 53), byOrderCode ? "OC77.l" : "");
    CPreference::WriteSetting("IMAGE_NAMES", "UPC_DERIVED");  // read once: no change now
    EXPECT_EQ(GetImageFileName(named, 49), byOrderCode ? "OC77.f" : "");

    auto picture = Draw(byOrderCode ? "imageordercode" : "imagenotderived");
    const CPoint middle = At(0.7, 0.6 + 0.03 + 0.1);
    // By order code the green picture shows; not derived, the plain polygon in its colour.
    EXPECT_EQ(picture->At(middle.x, middle.y), byOrderCode ? RGB(0, 192, 0) : RGB(255, 0, 0));
    EXPECT_EQ(viewport.ViewObject(named)->GetAttribute(VSA_IMAGE_DRAWN) != 0, byOrderCode);
}

namespace {

// The rectangles of the pictures drawn inside a window rectangle, in drawing order.
std::vector<CRect> PicturesIn(const CRecordingDC& dc, const CRect& area)
{
    std::vector<CRect> rects;
    for (const GdiCall& call : dc.Calls())
        if (call.kind == "StretchDIBits" && area.PtInRect(CPoint(call.args[0], call.args[1])))
            rects.emplace_back(call.args[0], call.args[1], call.args[0] + call.args[2], call.args[1] + call.args[3]);
    return rects;
}

}  // namespace

TEST_F(ImageWalls, FacingsTileTheFaceAndNestingAndGappedShelvesChangeTheCells)
{
    // The product named by its UPC, made 3 wide and 2 high.
    CCubeCell* product = products[kFormats + 1].get();
    PObject* physical = product->GetPObject();
    physical->SetValue(403, 3);
    physical->SetValue(404, 2);
    auto record = [&](const CCubeCell* cell, CRect& area) {
        CRecordingDC dc(800, 300);
        viewport.GetDC() = &dc;
        viewport.Render();
        viewport.GetDC() = nullptr;
        area = viewport.Converter().Convert(viewport.ViewObject(cell)->GetBoundingBox().GetRect());
        area.NormalizeRect();
        area.InflateRect(1, 1);
        return PicturesIn(dc, area);
    };
    CRect area;
    std::vector<CRect> cells = record(product, area);
    ASSERT_EQ(cells.size(), 6u);
    const int w = cells[0].Width(), h = cells[0].Height();
    EXPECT_EQ(cells[1], CRect(cells[0].left, cells[0].top + h, cells[0].right, cells[0].bottom + h));  // rows inner
    EXPECT_EQ(cells[2].left, cells[0].left + w);
    EXPECT_EQ(cells[4].left, cells[0].left + 2 * w);
    EXPECT_NEAR(3 * w, area.Width() - 2, 3);

    // On a shelf that places its products at x gaps the pictures are not tiled across.
    PObject* shelf = upper->GetPObject();
    for (auto [field, value] : {std::pair{26, 1.0}, {305, 1.0}, {312, 1.0}, {309, 2.0}})
        shelf->SetValue(WORD(field), value);
    cells = record(product, area);
    EXPECT_EQ(cells.size(), 2u);
    for (WORD field : {26, 305, 312, 309})
        shelf->RemoveValue(field);

    // Nested from left to right: each picture starts the step further right, all but the last
    // W - step x (across - 1) wide, the last ending at the right edge.
    CCubeCell* nested = products[kFormats + 4].get();
    cells = record(nested, area);
    ASSERT_EQ(cells.size(), 3u);
    const double millimetres = CAppOptions::Metric() ? 10.0 : 10.0 / 25.4 * 25.40220152413209;
    const int step = MRoundOff(millimetres * std::fabs(viewport.Converter().m_xScale) / 1000.0);
    ASSERT_GT(step, 0);
    const int width = cells[2].right - cells[0].left;
    EXPECT_EQ(cells[1].left, cells[0].left + step);
    EXPECT_EQ(cells[2].left, cells[0].left + 2 * step);
    EXPECT_EQ(cells[0].Width(), width - 2 * step);
    EXPECT_EQ(cells[2].right, cells[0].left + width);
    Draw("imagenesting");
}

TEST_F(ImageWalls, SeenFromTheSideTheSidesPictureTilesTheFacingsDeepAndHigh)
{
    // The product named by its UPC, 2 deep and 2 high, with a picture of each side in a colour
    // of its own.
    QImage right(20, 20, QImage::Format_ARGB32);
    right.fill(0xFFFF8000);
    ASSERT_TRUE(testsupport::WritePicture((folder / "0123456789012.r").string(), right, "png"));
    right.fill(0xFF00FF00);
    ASSERT_TRUE(testsupport::WritePicture((folder / "0123456789012.l").string(), right, "png"));
    right.fill(0xFF0000FF);
    ASSERT_TRUE(testsupport::WritePicture((folder / "0123456789012.o").string(), right, "png"));
    right.fill(0xFF000000);
    ASSERT_TRUE(testsupport::WritePicture((folder / "0123456789012.b").string(), right, "png"));
    CCubeCell* product = products[kFormats + 1].get();
    PObject* physical = product->GetPObject();
    physical->SetValue(402, 2);
    physical->SetValue(404, 2);
    // Seen from the right, the fixture's end and the products nearer to the eye hide it: they
    // are hidden here.
    for (CCubeCell* cell : {section.get(), fixture.get(), lower.get(), upper.get()})
        viewport.SetFlag(cell, VSA_HIDDEN, 1);
    for (auto& other : products)
        if (other.get() != product)
            viewport.SetFlag(other.get(), VSA_HIDDEN, 1);
    viewport.SetCameraYaw(90);
    viewport.SetPage(CRect(0, 0, 800, 300));
    CRecordingDC dc(800, 300);
    viewport.GetDC() = &dc;
    viewport.Render();
    viewport.GetDC() = nullptr;
    CRect area = viewport.Converter().Convert(viewport.ViewObject(product)->GetBoundingBox().GetRect());
    area.NormalizeRect();
    area.InflateRect(1, 1);
    std::vector<CRect> cells = PicturesIn(dc, area);
    ASSERT_EQ(cells.size(), 4u);
    const int w = cells[0].Width(), h = cells[0].Height();
    EXPECT_EQ(cells[1], CRect(cells[0].left, cells[0].top + h, cells[0].right, cells[0].bottom + h));
    EXPECT_EQ(cells[2].left, cells[0].left + w);
    EXPECT_EQ(cells[3], CRect(cells[2].left, cells[2].top + h, cells[2].right, cells[2].bottom + h));
    EXPECT_TRUE(viewport.ViewObject(product)->GetAttribute(VSA_IMAGE_DRAWN));
    // The face turned to the eye is the product's left one: each cell shows the left picture.
    auto picture = Draw("imageside");
    for (const CRect& cell : cells) {
        const CPoint middle = cell.CenterPoint();
        EXPECT_EQ(picture->At(middle.x, middle.y), RGB(0, 255, 0));
    }
}

TEST_F(ImageWalls, PictureNamesComeFromTheFieldOrFromTheUpcByThePreferences)
{
    const CCubeCell* byUpc = products[kFormats + 1].get();
    struct Case {
        const CCubeCell* cell;
        WORD field;
        int legacy;
        const char* name;
    };
    const Case cases[] = {
        {products[0].get(), 49, 0, "png.picture"},      // the field's own name
        {byUpc, 49, 0, "0123456789012.f"},              // the UPC, a dot and the side
        {byUpc, 50, 0, "0123456789012.b"},
        {byUpc, 52, 0, "0123456789012.o"},
        {byUpc, 55, 0, "0123456789012."},               // line shapes get no side letter
        {byUpc, 49, 1, "01234567.89f"},                 // legacy: cut to 10, split after 8
        {products[kFormats + 3].get(), 50, 0, ""},      // neither a name nor a UPC
    };
    for (const Case& c : cases) {
        CPreference::WriteSetting("USE_LEGACY_IMAGE_NAMING", c.legacy);
        EXPECT_EQ(GetImageFileName(c.cell, c.field), c.name) << c.field << " legacy " << c.legacy;
    }
    CPreference::WriteSetting("USE_LEGACY_IMAGE_NAMING", 0);
    EXPECT_EQ(GetTextValue(byUpc, 438), "0123456789012");
    EXPECT_EQ(GetTextValue(byUpc, 17), "");  // not text
}

#include "SceneFrame.h"
#include "TaluSceneGraph.h"

#include "core/Extrusion.h"
#include "core/GLRenderArea.h"
#include "core/Light.h"
#include "core/MFields.h"
#include "core/RenderToDIBAction.h"
#include "core/Shape.h"
#include "core/SimpleDIB.h"

#include <QTemporaryDir>


namespace {

// The scene fitted into the frame and rendered; the picture saved for a look.
QImage RenderScene(SceneFrame& frame, TaluSceneGraph& scene, const char* name)
{
    scene.ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
    frame.action.Apply(scene.GetTopView());
    QImage image = frame.Picture();
    image.save(QDir::temp().filePath(QString("sceneview_scene_%1.png").arg(name)));
    return image;
}

}  // namespace

TEST_F(LayoutRender, AStoresOwnFloorPlanIsDrawnInTheSceneAsLinesFromItsOutlineRows)
{
    std::unique_ptr<CCubeCell> store = Cell(HL_STORE, "lv4loc_id", 40);
    store->Refresh();
    VViewport plan;
    plan.AddObject(*store);
    plan.SetRootObject(*store);
    plan.SetPage(CRect(0, 0, 200, 100));
    ASSERT_TRUE(CXMLMgr::Initialize());
    SceneFrame frame;
    plan.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = plan.GetTaluSceneGraph();
    VObject* view = plan.ViewObject(store.get());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->Reps().GetSize() == 0);
    const auto* facet = dynamic_cast<const VFacet*>(view->Reps()[0]);
    ASSERT_NE(facet, nullptr);
    CVGroup* content = scene->GetContentTransform();
    const int before = content->children.GetNum();
    plan.Drawer().CreateTaluPolygonEx(*facet);
    ASSERT_EQ(content->children.GetNum(), before + 1);
    auto* node = dynamic_cast<CVSelectableNode*>(content->children[before]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetVObject(), view);
    // The root's own area: lines only, not pickable, no polygon offset and no extra outline.
    ASSERT_EQ(node->children.GetNum(), 2);
    EXPECT_EQ(dynamic_cast<CVDrawStyle*>(node->children[0])->style.GetValue(), 1);
    auto* extrusion = dynamic_cast<CVExtrusion*>(dynamic_cast<CVShape*>(node->children[1])->geometry.GetValue());
    ASSERT_NE(extrusion, nullptr);
    EXPECT_TRUE(extrusion->IsNotSelectable());
    EXPECT_EQ(extrusion->solid.GetValue(), 0);
    // Six rows closed by the first again, scaled into the 30 x 20 store; the spine is the height.
    ASSERT_EQ(extrusion->crossSection.GetNum(), 7);
    EXPECT_FLOAT_EQ(extrusion->crossSection[1].x, 30.0f);
    EXPECT_FLOAT_EQ(extrusion->crossSection[4].y, 20.0f);
    EXPECT_FLOAT_EQ(extrusion->crossSection[6].x, extrusion->crossSection[0].x);
    ASSERT_EQ(extrusion->spine.GetNum(), 2);
    EXPECT_FLOAT_EQ(extrusion->spine[0].y, 4.0f);
    // Counter-clockwise rows: ccw stays off.
    EXPECT_EQ(extrusion->ccw.GetValue(), 0);
    // The web layout gets the outline once, the closing point left out.
    CXMLLocData* page = CXMLMgr::GetXMLMgr()->GetLocDataObject(HL_STORE, 40);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPoints().size(), 6u);
    CXMLMgr::Terminate();

    const QImage image = RenderScene(frame, *scene, "floorplan");
    // The L's outline in the store's red: its lower edge across the picture, nothing inside the
    // notch of the L.
    EXPECT_GT(CountPixels(image, [](const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }),
              200);
    EXPECT_EQ(image.pixelColor(150, 20), QColor(255, 255, 255));
}

TEST(ScenePolygonAreas, OutlinesOnALineAreDegenerateAndTheTurningSenseSetsCcw)
{
    CVMFVec3f line, clockwise, counter;
    for (float x : {0.0f, 1.0f, 2.0f, 0.0f})
        line.Add(x, 2 * x, 0);
    for (auto p : {Point2fStruct{0, 0}, Point2fStruct{0, 1}, Point2fStruct{1, 1}, Point2fStruct{1, 0}})
        clockwise.Add(p.x, p.y, 0);
    for (auto p : {Point2fStruct{0, 0}, Point2fStruct{1, 0}, Point2fStruct{1, 1}, Point2fStruct{0, 1}})
        counter.Add(p.x, p.y, 0);
    EXPECT_EQ(TaluSceneGraph::OutlineOrientation(line), 2);
    EXPECT_EQ(TaluSceneGraph::OutlineOrientation(clockwise), 0);
    EXPECT_EQ(TaluSceneGraph::OutlineOrientation(counter), 1);
    EXPECT_EQ(TaluSceneGraph::OutlineOrientation(CVMFVec3f()), 2);
}

#include "core/Box.h"
#include "core/SearchAction.h"

namespace {

bool IsRed(const QColor& c) { return c.red() > 120 && c.green() < 60 && c.blue() < 60; }
bool IsBlue(const QColor& c) { return c.blue() > 120 && c.red() < 60 && c.green() < 60; }

}  // namespace

TEST_F(LayoutRender, TheSectionsCellsBecomeSceneBlocksWithTheirFacingsNestedUnderTheirFixture)
{
    SceneFrame frame;
    viewport.SetUseTalu(1);
    viewport.SetPage(CRect(0, 0, 200, 100));
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* scene = viewport.GetTaluSceneGraph();
    ASSERT_NE(scene, nullptr);

    // One block a cell, whatever the number of its faces; the root section itself is not drawn.
    const std::vector<CVSelectableNode*> greens = NodesOf(*scene, viewport.ViewObject(green.get()));
    ASSERT_EQ(greens.size(), 1u);
    EXPECT_TRUE(NodesOf(*scene, viewport.ViewObject(section.get())).empty());
    // Three facings across and two up: one box of the position's block (its width and height
    // hold all the facings), three units of 0.08 across and two of 0.055 up.
    CVShape* shape = nullptr;
    for (int i = 0; i < greens[0]->children.GetNum() && !shape; ++i)
        shape = dynamic_cast<CVShape*>(greens[0]->children[i]);
    ASSERT_NE(shape, nullptr);
    auto* box = dynamic_cast<CVBox*>(shape->geometry.GetValue());
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.GetValue().x, 0.24f, 1e-5f);
    EXPECT_NEAR(box->size.GetValue().y, 0.11f, 1e-5f);
    EXPECT_NEAR(box->size.GetValue().z, 0.3f, 1e-5f);
    // The fixture's block is the parent group of the shelf's, the shelf's of the products'.
    CVGroup* fixtureGroup = scene->LookupParentNode(fixture->GetPObject());
    CVGroup* shelfGroup = scene->LookupParentNode(shelf->GetPObject());
    ASSERT_NE(fixtureGroup, nullptr);
    ASSERT_NE(shelfGroup, nullptr);
    bool shelfUnderFixture = false;
    for (int i = 0; i < fixtureGroup->children.GetNum(); ++i)
        if (auto* group = dynamic_cast<CVGroup*>(fixtureGroup->children[i]))
            for (int j = 0; j < group->children.GetNum(); ++j)
                shelfUnderFixture = shelfUnderFixture || group->children[j] == shelfGroup;
    EXPECT_TRUE(shelfUnderFixture);

    const QImage image = RenderScene(frame, *scene, "section");
    EXPECT_GT(CountPixels(image, IsRed), 20);
    EXPECT_GT(CountPixels(image, [](const QColor& c) { return c.green() > 80 && c.red() < 60 && c.blue() < 60; }), 20);
    EXPECT_GT(CountPixels(image, IsBlue), 200);
}

TEST_F(LayoutRender, TurnedProductsAreLaidOutSquareOrBuiltUnitByUnit)
{
    SceneFrame frame;
    PObject* turned = red->GetPObject();
    ASSERT_NE(turned, nullptr);
    // A quarter turn about y without a picture: drawn unturned with width and depth swapped.
    turned->SetValue(PObject::rotY, 90);
    viewport.SetUseTalu(1);
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    std::vector<CVSelectableNode*> nodes = NodesOf(*viewport.GetTaluSceneGraph(), viewport.ViewObject(red.get()));
    ASSERT_EQ(nodes.size(), 1u);
    Point3fStruct axis;
    float angle = 1;
    nodes[0]->rotation.GetValue(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    CVShape* shape = nullptr;
    for (int i = 0; i < nodes[0]->children.GetNum() && !shape; ++i)
        shape = dynamic_cast<CVShape*>(nodes[0]->children[i]);
    ASSERT_NE(shape, nullptr);
    auto* box = dynamic_cast<CVBox*>(shape->geometry.GetValue());
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size.GetValue().x, 0.3f, 1e-5f);
    EXPECT_NEAR(box->size.GetValue().z, 0.4f, 1e-5f);

    // Turned by 30 degrees, each facing is its own turned block.
    turned->SetValue(PObject::rotY, 30);
    green->GetPObject()->SetValue(PObject::rotY, 30);
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    nodes = NodesOf(*viewport.GetTaluSceneGraph(), viewport.ViewObject(green.get()));
    ASSERT_EQ(nodes.size(), 6u);
    nodes[0]->rotation.GetValue(axis, angle);
    EXPECT_NEAR(angle, 30 * 3.14159265f / 180, 1e-4f);
    turned->SetValue(PObject::rotY, 0);
    green->GetPObject()->SetValue(PObject::rotY, 0);
    RenderScene(frame, *viewport.GetTaluSceneGraph(), "turned");
}

TEST(ScenePrinting, ThePrintBitmapDivisorFollowsThePrintersResolutionAndColours)
{
    struct {
        int dpiX, dpiY, colours, width, height, divisor;
        float scale;
    } cases[] = {
        {600, 600, -1, 4800, 6600, 2, 2.0f},  // colour printer: 200 dpi
        {300, 300, 256, 2400, 3300, 2, 1.5f}, // 1.5 + 0.5 truncated
        {600, 600, -1, 8000, 6000, 3, 2.0f},  // 48,000,000 pixels: one step coarser
        {300, 300, 2, 2400, 3300, 1, 1.5f},   // black and white at 300 dpi
        {96, 96, -1, 800, 600, 1, 1.0f},      // a screen
    };
    for (const auto& c : cases) {
        float scale = 0;
        EXPECT_EQ(TaluPrintDivisor(c.dpiX, c.dpiY, c.colours, c.width, c.height, scale), c.divisor) << c.dpiX;
        EXPECT_EQ(scale, c.scale) << c.dpiX;
    }
}

TEST_F(LayoutRender, TheSceneIsSavedAsAnImageAndPrintedOntoAPdfPageKeepingTheShownScene)
{
    SceneFrame frame;
    viewport.SetUseTalu(1);
    viewport.SetPage(CRect(0, 0, 200, 100));
    QTemporaryDir dir;
    // Without a scene shown, none is left behind.
    const QString png = dir.filePath("section.png");
    ASSERT_EQ(viewport.SaveTaluImage(png.toUtf8().constData(), 300, 200, nullptr, TALU_PROJECTION_FRONT, 0, 0, 1.0f,
                                     RGB(255, 0, 0), 0),
              1);
    EXPECT_EQ(viewport.GetTaluSceneGraph(), nullptr);
    QImage saved(png);
    ASSERT_FALSE(saved.isNull());
    saved.save(QDir::temp().filePath("sceneview_scene_saved.png"));
    EXPECT_EQ(saved.size(), QSize(300, 200));
    EXPECT_EQ(saved.pixelColor(2, 2), QColor(255, 0, 0));  // the background
    EXPECT_GT(CountPixels(saved, IsBlue), 1000);

    // Printed while a scene is shown: the shown one stays.
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* shown = viewport.GetTaluSceneGraph();
    const std::string pdf = dir.filePath("print.pdf").toStdString();
    testsupport::QtApp();
    CDC printer;
    ASSERT_TRUE(StartPdfDocument(printer, pdf, "Scene"));
    const CRect page(0, 0, printer.GetDeviceCaps(HORZRES), printer.GetDeviceCaps(VERTRES));
    printer.StartPage();
    viewport.GetDC() = &printer;
    // The page fit while the scene is shown only records the page the print fills.
    viewport.SetPage(page);
    EXPECT_EQ(viewport.TaluConverter().GetWindowRect(), page);
    EXPECT_EQ(viewport.PrintTalu(nullptr, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0), 1);
    printer.EndPage();
    printer.EndDoc();
    viewport.GetDC() = nullptr;
    EXPECT_EQ(viewport.GetTaluSceneGraph(), shown);
    ASSERT_EQ(testsupport::PdfPageCount(pdf), 1);
    const QImage printed = testsupport::PdfPageImage(pdf, 1, 30, dir.path().toStdString());
    ASSERT_FALSE(printed.isNull());
    printed.save(QDir::temp().filePath("sceneview_scene_printed.png"));
    EXPECT_GT(CountPixels(printed, IsBlue), 100);
}

TEST_F(LayoutRender, WithoutAnOffscreenBitmapPrintingAndSavingTheSceneReturnZeroAndKeepTheShownScene)
{
    SceneFrame frame;
    viewport.SetUseTalu(1);
    viewport.CreateTaluSceneGraph(frame.area, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0.0);
    TaluSceneGraph* shown = viewport.GetTaluSceneGraph();
    ASSERT_NE(shown, nullptr);
    // No DC to print on.
    EXPECT_EQ(viewport.PrintTalu(nullptr, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0), 0);
    // A DC, but neither a page nor a clipping rectangle: no bitmap has any pixels.
    testsupport::DibSection dib(50, 50);
    viewport.GetDC() = CDC::FromHandle(dib.hdc);
    EXPECT_EQ(viewport.PrintTalu(nullptr, TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0, 0), 0);
    EXPECT_EQ(viewport.GetTaluSceneGraph(), shown);
    // A segment onto an empty page.
    EXPECT_EQ(viewport.PrintTaluSegment(nullptr, 0, 1, CRect(), TALU_PROJECTION_FRONT, 0, 0, 1.0f, 0), 0);
    viewport.GetDC() = nullptr;
    EXPECT_EQ(viewport.GetTaluSceneGraph(), shown);
    // An image of no pixels is not written.
    QTemporaryDir dir;
    const QString png = dir.filePath("none.png");
    EXPECT_EQ(viewport.SaveTaluImage(png.toUtf8().constData(), 0, 0, nullptr, TALU_PROJECTION_FRONT, 0, 0, 1.0f,
                                     RGB(255, 255, 255), 0),
              0);
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_EQ(viewport.GetTaluSceneGraph(), shown);
}
