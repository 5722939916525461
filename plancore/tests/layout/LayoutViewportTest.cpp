// The layout view's rebuild on real cells of the sample data set: which cells it draws and with
// which flags, the default views, the redraw command, the user's highlight, the update
// rectangle of a subtree, resizing, painting while printing, printed pages read back from
// PDF, and the settings a view leaves behind.
#include "LayoutViews.h"

#include "HighlightSet.h"
#include "LabelSet.h"

#include "Highlight.h"

#include "PdfTools.h"

#include "afxres.h"
#include "print/Printers.h"
#include "dialog/CommonDialogIds.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

namespace layouttest {

namespace fs = std::filesystem;

namespace {

// The view's own state that only its commands (zoom, the set commands) change.
struct LayoutState : CLayout {
    // A derived class may name the protected members of its base, and the resulting pointers have
    // the type of members of CLayout. They can therefore be applied to an ordinary view with ->*
    // and no cast, and no LayoutState object is made.
    static constexpr auto zoomed = &LayoutState::m_bZoomed;
    static constexpr auto highlightSet = &LayoutState::m_pHighlightSet;
    static constexpr auto labels = &LayoutState::m_bLabels;
    static constexpr auto labelSet = &LayoutState::m_pLabelSet;
};

const long kAisle = 101;  // S001-A1, with the sections 1011 and 1012

}  // namespace

TEST_F(LayoutViews, AnAisleDrawsItsSectionsByTheirLayerRemovalAndLock)
{
    // Two pairs of rows differ in one setting alone. Layer 3 is drawn with layering off and left
    // out with it on; the link to location 5 gives the pattern in block mode and none in image
    // mode. A NULL layer or a set delete flag hides the section even without layering.
    struct Case {
        const char* change;  // to the section 1011 before the aisle opens
        bool layering;
        int viewMode;
        bool drawn;
        DWORD pattern;  // the fill pattern's flag on it
    } cases[] = {
        {"", false, LAYOUT_VIEW_BLOCK, true, 0},
        {"layer = NULL", false, LAYOUT_VIEW_BLOCK, false, 0},
        {"delete_flag = 1", false, LAYOUT_VIEW_BLOCK, false, 0},
        {"layer = 3", false, LAYOUT_VIEW_BLOCK, true, 0},
        {"layer = 3", true, LAYOUT_VIEW_BLOCK, false, 0},
        {"layer = 1", true, LAYOUT_VIEW_BLOCK, true, 0},
        {"loc_link_id = 5", false, LAYOUT_VIEW_BLOCK, true, VSA_PATTERN},
        {"loc_link_id = 5", false, LAYOUT_VIEW_IMAGE, true, 0},
    };
    // The conflict clause lets the test run again on a data set that already has layer 3.
    s_sample->Execute("INSERT INTO tsyapp.layer_lkup (layer_id, layer_name) VALUES (3, 'Hidden Layer') "
                      "ON CONFLICT DO NOTHING");
    // The application reads its layers when it starts.
    CloseApp();
    // The start comes after the insert, so that layer 3 is among the layers the application knows.
    OpenApp(*s_sample, "oxel_layoutviews", "ADMIN pw 1 1 dsn u p");
    for (const Case& c : cases) {
        // The first character is 0 for the empty text of the first row, which leaves the section
        // alone; an UPDATE with nothing after SET would not be valid SQL.
        if (*c.change)
            s_sample->Execute(std::string("UPDATE tsydata.lv7loc SET ") + c.change + " WHERE lv7loc_id = 1011");
        CPreference::WriteSetting("LAYOUT_VIEW_MODE_DEFAULT", c.viewMode);
        // Layer 3 is hidden in the aisle level's settings; 0 and 1 are shown.
        CPreference::WriteSetting("Lvl7LayerSetting", ",0,1,1,1,3,0");
        // Layering is set before the aisle opens, because the sections to draw are chosen while
        // the view is built.
        CAppOptions::SetLayering(c.layering);
        CLayout* pLayout = OpenFromCatalogue(5, "S001-A1");
        ASSERT_NE(pLayout, nullptr) << c.change;
        EXPECT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
        EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SECTION) << "the level below the aisle";
        // The drawn sections are keyed by their id from field 1, so that each can be looked up
        // whatever order they are drawn in.
        std::map<long, const VObject*> sections;
        for (const VObject* pObject : ObjectsAt(*pLayout, HL_SECTION))
            sections[pObject->Cell()->GetLongValue(1)] = pObject;
        // Section 1012 is not changed by these rows and must be there each time. That tells a
        // hidden 1011 from an aisle that drew nothing at all.
        EXPECT_EQ(sections.count(1012), 1u) << c.change;
        EXPECT_EQ(sections.count(1011), c.drawn ? 1u : 0u) << c.change << ", layering " << c.layering;
        // The count is asked first because sections[1011] would add a null entry for a section
        // that is not drawn, and Cell() would then be called on it. A missing section has already
        // been reported by the check above.
        if (c.drawn && sections.count(1011)) {
            EXPECT_EQ(pLayout->GetViewPort()->GetFlag(sections[1011]->Cell(), VSA_PATTERN), c.pattern)
                << c.change << ", mode " << c.viewMode;
        }
        EXPECT_TRUE(ObjectsAt(*pLayout, HL_FIXTURE).empty()) << "one level only above the planogram";
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
        CAppOptions::SetLayering(FALSE);
        // A row changes one column at most, so the three columns are put back here; otherwise the
        // delete flag of the third row would still hide the section in the fourth.
        s_sample->Execute("UPDATE tsydata.lv7loc SET layer = 0, delete_flag = 0, loc_link_id = NULL "
                          "WHERE lv7loc_id = 1011");
    }
}

TEST_F(LayoutViews, UnplacedAndRemovedProductsAreNotDrawn)
{
    // The smallest and the largest id give two different products, one for each way of not being
    // drawn. The condition on lv9loc_id leaves out products without a shelf, which could not serve
    // as examples.
    const std::string first = s_sample->QueryValue(
        "SELECT min(lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv9loc_id IS NOT NULL");
    const std::string second = s_sample->QueryValue(
        "SELECT max(lv10loc_id) FROM tsydata.lv10loc WHERE lv7loc_id = 90001 AND lv9loc_id IS NOT NULL");
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The count is taken before the change, so the check below needs no fixed number; with the six
    // products of this planogram, four remain.
    const size_t all = ObjectsAt(*pLayout, HL_PRODUCT).size();
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    // The application is closed over the updates and opened again, so the second view is built
    // from the changed rows and not from cells loaded before.
    CloseApp();
    s_sample->Execute("UPDATE tsydata.lv10loc SET placed = 0 WHERE lv10loc_id = " + first);
    s_sample->Execute("UPDATE tsydata.lv10loc SET delete_flag = 1 WHERE lv10loc_id = " + second);
    OpenApp(*s_sample, "oxel_layoutviews", "ADMIN pw 1 1 dsn u p");
    pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The ids are collected so that the test can tell which two products are missing, and not just
    // that two are.
    std::set<long> shown;
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT))
        shown.insert(pObject->Cell()->GetLongValue(1));
    EXPECT_EQ(shown.size(), all - 2);
    EXPECT_EQ(shown.count(std::stol(first)), 0u) << "placed 0";
    EXPECT_EQ(shown.count(std::stol(second)), 0u) << "removed";
    // Both products get both columns back, although each had only one of them changed.
    s_sample->Execute("UPDATE tsydata.lv10loc SET placed = 1, delete_flag = 0 WHERE lv10loc_id IN (" + first + ", " +
                      second + ")");
}

TEST_F(LayoutViews, TheDefaultViewFollowsTheSectionsTopSwitchAndThePegFixtures)
{
    // The same switch is tried on both drawing paths, as the angle has to agree while the
    // projection number is checked for the scene graph alone. default_view 1 gives the top,
    // projection 6, and 0 gives the front, projection 2.
    struct Case {
        const char* change;
        int answer;  // IDYES GDI, IDNO the scene graph
        LAYOUTANGLEMODE angle;
        int projection;  // on the scene-graph path
    } cases[] = {
        {"UPDATE tsydata.lv7loc SET default_view = 1 WHERE lv7loc_id = 90001", IDYES, LAYOUT_ANGLE_TOP, 0},
        {"UPDATE tsydata.lv7loc SET default_view = 1 WHERE lv7loc_id = 90001", IDNO, LAYOUT_ANGLE_TOP, 6},
        {"UPDATE tsydata.lv7loc SET default_view = 0 WHERE lv7loc_id = 90001", IDYES, LAYOUT_ANGLE_FRONT, 0},
        {"UPDATE tsydata.lv7loc SET default_view = 0 WHERE lv7loc_id = 90001", IDNO, LAYOUT_ANGLE_FRONT, 2},
    };
    for (const Case& c : cases) {
        s_sample->Execute(c.change);
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, c.answer);
        ASSERT_NE(pLayout, nullptr);
        EXPECT_EQ(pLayout->GetViewAngle(), c.angle) << c.change << " " << c.answer;
        // 0 marks the GDI rows, for which the projection is not compared.
        if (c.projection) {
            EXPECT_EQ(pLayout->GetProjection(), c.projection) << c.change;
        }
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    s_sample->Execute("UPDATE tsydata.lv7loc SET default_view = 0 WHERE lv7loc_id = 90001");

    // Fixture roots: a peg holder (types 4 and 6) is seen from the side, a shelf from the front,
    // on both paths.
    struct FixtureCase {
        // The view follows the type of its root fixture: 4 and 6 open from the side, which is
        // projection 4 in the scene graph, and 2 from the front, which is projection 2.
        int type;
        int answer;
        LAYOUTANGLEMODE angle;
        int projection;
    } fixtureCases[] = {
        {4, IDYES, LAYOUT_ANGLE_SIDE, 0}, {6, IDYES, LAYOUT_ANGLE_SIDE, 0}, {2, IDYES, LAYOUT_ANGLE_FRONT, 0},
        {4, IDNO, LAYOUT_ANGLE_SIDE, 4},  {2, IDNO, LAYOUT_ANGLE_FRONT, 2},
    };
    for (const FixtureCase& c : fixtureCases) {
        // The type is changed while the application is closed, so the planogram opened below loads
        // the fixture with its new type.
        CloseApp();
        s_sample->Execute("UPDATE tsydata.lv8loc SET phys_type = " + std::to_string(c.type) +
                          " WHERE lv8loc_id = 900011");
        OpenApp(*s_sample, "oxel_layoutviews", "ADMIN pw 1 1 dsn u p");
        CLayout* pPlanogram = OpenPlanogram(kCereal);
        ASSERT_NE(pPlanogram, nullptr);
        CObList cells;
        // The fixture's own cell from the open planogram becomes the root of the second view.
        // CObList takes pointers that are not const, hence the cast.
        cells.AddTail(const_cast<CCubeCell*>(ObjectsAt(*pPlanogram, HL_FIXTURE).at(0)->Cell()));
        testsupport::MessageBoxScript boxes;
        boxes.Expect("Use GDI?", c.answer);
        // The keys are held around the opening call alone, the one the expected "Use GDI?" box
        // belongs to, and are released before pending events run.
        HoldShiftAndCtrl(true);
        m_app->OnGlobalViewOpen(&cells, TSWA_LAYOUT, 0, 0, nullptr);
        HoldShiftAndCtrl(false);
        testsupport::ProcessPendingEvents();
        CLayout* pFixture = ActiveLayout();
        ASSERT_NE(pFixture, nullptr) << c.type;
        // The active view must have changed. If the opening had failed, the checks below would
        // otherwise look at the planogram's view.
        ASSERT_NE(pFixture, pPlanogram);
        EXPECT_EQ(pFixture->GetRootLevel(), HL_FIXTURE);
        EXPECT_EQ(pFixture->UsingTalu(), c.answer == IDNO);
        EXPECT_EQ(pFixture->GetViewAngle(), c.angle) << c.type << " " << c.answer;
        if (c.projection) {
            EXPECT_EQ(pFixture->GetProjection(), c.projection) << c.type;
        }
    }
    // The last case leaves type 2 behind, so the fixture gets its own type back for the tests that
    // read it later.
    s_sample->Execute("UPDATE tsydata.lv8loc SET phys_type = 8 WHERE lv8loc_id = 900011");
}

TEST_F(LayoutViews, ANewViewsStateAndTheSetsItLeavesBehind)
{
    {
        // The view is made through its runtime class and gets no window, so what it holds comes
        // from its construction alone. Without a window nothing else deletes it, which is why the
        // unique_ptr owns it.
        std::unique_ptr<CLayout> pNew(static_cast<CLayout*>(RUNTIME_CLASS(CLayout)->CreateObject()));
        EXPECT_EQ(pNew->UsingTalu(), 1);
        EXPECT_EQ(pNew->GetProjection(), 2);
        EXPECT_EQ(pNew->GetCameraAngle(), 4);
        EXPECT_EQ(pNew.get()->*LayoutState::labels, 1) << "labels on";
        EXPECT_EQ(pNew->GetHighlighting(), 0);
        EXPECT_EQ(pNew->GetTipsEnabled(), 1);
        EXPECT_EQ(pNew->GetDimMethod(), 1);
        EXPECT_TRUE(pNew->GetPrintHeaderFooter());
        EXPECT_DOUBLE_EQ(pNew->GetSideCut(CLayout::LAYOUTPOS_LEFT), -2000.0);
        EXPECT_DOUBLE_EQ(pNew->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0);
        // The viewport comes only with opening; code that can meet a view before that has to
        // expect null here.
        EXPECT_EQ(pNew->GetViewPort(), nullptr);
    }
    // These two are static members, so they can be read after the view above has gone.
    EXPECT_EQ(CLayout::m_XScale, 0.0f);
    EXPECT_EQ(CLayout::m_bBitmapWasMoved, 0);
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetViewPort()->GetShowLabels(), 1);

    // The merchandise-layout-plan highlight's layer texts become the planogram level's
    // settings when the view goes; a view without them writes none.
    CPreference::WriteSetting("Lvl7LayerSetting", ",0,1,1,1");
    CPreference::WriteSetting("Lvl7SeqSetting", ",0,1,1,2");
    // The texts differ from the settings written just before, so finding them afterwards proves
    // that closing the view wrote them.
    pLayout->KeepMLPLayerSettings(",0,1,1,0,2,1", ",2,1,0,2,1,3");
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(std::string(CPreference::GetSetting("Lvl7LayerSetting", "")), ",0,1,1,0,2,1");
    EXPECT_EQ(std::string(CPreference::GetSetting("Lvl7SeqSetting", "")), ",2,1,0,2,1,3");
    // The setting is changed to a text that the first view did not leave, so a write by the second
    // view would show.
    CPreference::WriteSetting("Lvl7LayerSetting", ",0,1,1,1");
    pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->GetParentFrame()->DestroyWindow();
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(std::string(CPreference::GetSetting("Lvl7LayerSetting", "")), ",0,1,1,1");
}

TEST_F(LayoutViews, TheRedrawCommandRebuildsTheViewportAndKeepsWhatItShows)
{
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 700, 450);
    // Only the number of products is kept over the redraw. The objects themselves belong to the
    // old viewport, so they are fetched again afterwards.
    const size_t products = ObjectsAt(*pLayout, HL_PRODUCT).size();
    // A mark the rebuild does not set: a new viewport has none.
    pLayout->GetViewPort()->SetAllFlags(VSA_HIDDEN, 1);
    // SendMessage returns after the command has been handled, so the new viewport is in place when
    // the loop below asks for its objects.
    pLayout->SendMessage(WM_COMMAND, 32940);
    for (const VObject* pObject : ObjectsAt(*pLayout, HL_PRODUCT))
        EXPECT_EQ(pLayout->GetViewPort()->GetFlag(pObject->Cell(), VSA_HIDDEN), 0u) << "a new viewport";
    EXPECT_EQ(ObjectsAt(*pLayout, HL_PRODUCT).size(), products);
    // The redraw must not ask for the drawing path again or fall back to the scene graph: the view
    // was opened with GDI and stays with it.
    EXPECT_EQ(pLayout->UsingTalu(), 0) << "the path of the last rebuild";
    EXPECT_EQ(pLayout->IsZoomed(), 0);
    const QImage shot = Shot(*pLayout, "cereal_redrawn");
    const VObject* pFixture = ObjectsAt(*pLayout, HL_FIXTURE).at(0);
    CPoint at;
    // The fixture stands behind its shelves and products, so the comparison needs a point where
    // its own colour shows.
    ASSERT_TRUE(VisiblePoint(*pLayout, pFixture, at));
    EXPECT_EQ(shot.pixelColor(at.x, at.y).name(), Colour(pLayout->GetColor(pFixture)).name());
}

TEST_F(LayoutViews, TheUsersHighlightListsTheShownCellsAndColoursTheLowest)
{
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 700, 450);
    // This is a reference to the view's own pointer, so a set made in the next lines becomes the
    // set the view draws with.
    CHighlightSet*& pSet = pLayout->*LayoutState::highlightSet;
    if (!pSet)
        pSet = new CHighlightSet(0, "Test", 13);
    const WORD facingsWide = 403;
    auto* pHighlight = new FHighlight;
    pHighlight->SetMode(HLT_LOWEST_N);
    pHighlight->SetField(facingsWide);
    // In this mode the threshold is a count and not a value: 2 colours the two products with the
    // fewest facings.
    pHighlight->SetThreshold(2);
    pHighlight->SetThresholdColor(RGB(255, 0, 0));
    pSet->SetHighlight(HL_PRODUCT, pHighlight);

    // The set already has a highlight for products, so the 0 comes from the switch alone.
    EXPECT_EQ(pLayout->FindBoundsForViewPlane(), 0) << "highlighting off";
    pLayout->SetHighlighting(1);
    // The list is filled while the viewport is built, so highlighting has to be switched on before
    // this call.
    pLayout->MakeNewViewport();
    const FSortCubeList& list = pHighlight->GetSortList();
    const std::vector<const VObject*> products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_EQ(list.GetCount(), static_cast<int>(products.size())) << "every product has facings; no shelf has";
    // Neighbours are compared in pairs. The list must rise, equal values allowed, for its first
    // entries to be the lowest.
    for (int i = 1; i < list.GetCount(); ++i)
        EXPECT_LE(list.GetAt(i - 1).GetValue().GetDouble(), list.GetAt(i).GetValue().GetDouble());
    // With a threshold of 2 these are entries 0 and 1. They are taken from the list and not worked
    // out from the facings, so equal values leave no doubt about which products should be red.
    std::set<const FValueSource*> lowest = {list.GetAt(0).GetCell(), list.GetAt(1).GetCell()};
    const QImage shot = Shot(*pLayout, "cereal_highlight");
    for (const VObject* pObject : products) {
        CPoint at;
        ASSERT_TRUE(VisiblePoint(*pLayout, pObject, at));
        // Products outside the lowest two must keep their usual colour, so a highlight that
        // coloured too many would fail as well.
        const QColor expected = lowest.count(pObject->Cell()) ? QColor(255, 0, 0) : Colour(pLayout->GetColor(pObject));
        EXPECT_EQ(shot.pixelColor(at.x, at.y).name(), expected.name()) << at.x << ", " << at.y;
    }

    // A mode that needs no list: nothing listed, and still 1.
    auto* pActual = new FHighlight;
    pActual->SetField(facingsWide);
    pSet->SetHighlight(HL_PRODUCT, pActual);
    // The 1 says that the level has a highlight, not that cells were listed.
    EXPECT_EQ(pLayout->FindBoundsForViewPlane(), 1);
    EXPECT_EQ(pActual->GetSortList().GetCount(), 0);
    pSet->SetHighlight(HL_PRODUCT, nullptr);
    EXPECT_EQ(pLayout->FindBoundsForViewPlane(), 0) << "no highlight of the level";
}

TEST_F(LayoutViews, TheUpdateRectangleOfASubtreeCoversItsShownDescendants)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    VViewport& viewport = *pLayout->GetViewPort();
    // The expected rectangle is the union of the boxes of the three drawn levels below the root.
    // The section's own rectangle is not stretched into it.
    MBoundingRect expected;
    for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
        for (const VObject* pObject : ObjectsAt(*pLayout, level))
            expected.Stretch(viewport.GetBoundingRect(*pObject->Cell()));
    // Both values of the last argument have to give the same rectangle. Each round starts with a
    // new one, so the first result cannot help the second.
    for (int update : {0, 1}) {
        MBoundingRect rect;
        pLayout->GetHierarchicalUpdateRect(pLayout->GetRootCell(), rect, update);
        ASSERT_TRUE(rect.IsValid()) << update;
        EXPECT_NEAR(rect.MinX(), expected.MinX(), 1e-9) << update;
        EXPECT_NEAR(rect.MinY(), expected.MinY(), 1e-9);
        EXPECT_NEAR(rect.MaxX(), expected.MaxX(), 1e-9);
        EXPECT_NEAR(rect.MaxY(), expected.MaxY(), 1e-9);
    }
    // A shelf's rectangle holds its products and nothing of the other shelves.
    const VObject* pShelf = ObjectsAt(*pLayout, HL_SUBFIXTURE).at(0);
    MBoundingRect shelf;
    pLayout->GetHierarchicalUpdateRect(pShelf->Cell(), shelf, 0);
    for (const VObject* pProduct : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const MBoundingRect box = viewport.GetBoundingRect(*pProduct->Cell());
        // The result is compared with this flag in both directions: a product of the shelf must
        // lie fully inside the rectangle, and a product of another shelf must stick out on at
        // least one side.
        const bool on = pProduct->Cell()->GetParent() == pShelf->Cell();
        EXPECT_EQ(shelf.IsValid() && box.MinX() >= shelf.MinX() - 1e-9 && box.MaxX() <= shelf.MaxX() + 1e-9 &&
                      box.MinY() >= shelf.MinY() - 1e-9 && box.MaxY() <= shelf.MaxY() + 1e-9,
                  on)
            << pProduct->Cell()->GetLongValue(1);
    }
}

TEST_F(LayoutViews, AnUnzoomedResizeFitsThePageAndAZoomedOneKeepsIt)
{
    CLayout* pLayout = OpenPlanogramAnswering(kCereal, IDYES);
    ASSERT_NE(pLayout, nullptr);
    // The reference is held over the resizes below, which work on the existing viewport. The
    // redraw command, by contrast, replaces it, and a reference kept over that would no longer be
    // valid.
    VViewport& viewport = *pLayout->GetViewPort();
    // The sizes differ in their proportions, so the fit has to be worked out anew each time and
    // may be limited by the width or by the height.
    for (const CSize size : {CSize(700, 450), CSize(640, 520), CSize(900, 380)}) {
        Size(*pLayout, size.cx, size.cy);
        CRect client;
        pLayout->GetClientRect(&client);
        // The margin comes from the height for all four sides and is cut to whole pixels: a client
        // 450 high gives 22, from 22.5.
        const int margin = static_cast<int>(client.Height() * 0.05);
        // The layout inside the margin on every side, touching it across or up and down.
        CRect drawn = viewport.Converter().Convert(viewport.GetBoundingRect());
        // The conversion may return top and bottom in reverse order; the comparisons below need
        // them sorted.
        drawn.NormalizeRect();
        EXPECT_GE(drawn.left, margin - 1) << size.cx;
        EXPECT_GE(drawn.top, margin - 1) << size.cx;
        EXPECT_LE(drawn.right, client.right - margin + 1) << size.cx;
        EXPECT_LE(drawn.bottom, client.bottom - margin + 1) << size.cx;
        // The layout keeps its proportions, so it can be expected to reach the margin on one axis
        // only. Both edges of that axis must be within a pixel of it, which also shows that the
        // layout is centred there.
        const bool across = std::abs(drawn.left - margin) <= 1 && std::abs(drawn.right - (client.right - margin)) <= 1;
        const bool up = std::abs(drawn.top - margin) <= 1 && std::abs(drawn.bottom - (client.bottom - margin)) <= 1;
        EXPECT_TRUE(across || up) << size.cx << ": " << drawn.left << " " << drawn.top << " " << drawn.right << " "
                                  << drawn.bottom;
    }
    // The flag is set directly and no zoom command is sent, so scale and offset are still those of
    // the last fit and a new fit to 500 by 400 would change them.
    pLayout->*LayoutState::zoomed = 1;
    const double scale = viewport.GetXScale();
    const double offset = viewport.GetXOffset();
    Size(*pLayout, 500, 400);
    EXPECT_DOUBLE_EQ(viewport.GetXScale(), scale) << "zoomed: the page stays";
    EXPECT_DOUBLE_EQ(viewport.GetXOffset(), offset);
}

TEST_F(LayoutViews, APaintWhilePrintingLeavesThePrinterAlone)
{
    for (int answer : {IDYES, IDNO}) {
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, answer);
        ASSERT_NE(pLayout, nullptr);
        // No device is attached to this context. Its printing flag and its place in the viewport
        // are enough to look like a print under way.
        CDC printer;
        printer.m_bPrinting = TRUE;
        // GetDC returns a reference to the viewport's pointer, which is why it can be assigned
        // here and cleared below.
        pLayout->GetViewPort()->GetDC() = &printer;
        pLayout->Invalidate(TRUE);
        // Invalidate only marks the window; UpdateWindow makes the paint happen now, while the
        // printer's context is still in the viewport.
        pLayout->UpdateWindow();
        EXPECT_EQ(pLayout->GetViewPort()->GetDC(), &printer) << answer;
        // The second check calls the drawing directly with the printing context, without a paint
        // message before it.
        pLayout->OnDraw(&printer);
        EXPECT_EQ(pLayout->GetViewPort()->GetDC(), &printer);
        // The context is a local variable, so the viewport has to let go of it before the view
        // closes and the variable ends.
        pLayout->GetViewPort()->GetDC() = nullptr;
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
}

TEST_F(LayoutViews, PrintedPagesShowTheLayoutFittedIntoThePage)
{
    // The process id in the name keeps runs at the same time apart, and the removal below clears
    // what an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("oxel-layoutprint-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    afx::print::SetPdfOutputFolder(folder.string());
    for (int answer : {IDYES, IDNO}) {
        CLayout* pLayout = OpenPlanogramAnswering(kCereal, answer);
        ASSERT_NE(pLayout, nullptr);
        Size(*pLayout, 700, 450);
        // Printing fits the layout to the paper with another scale, so the window's scale is noted
        // here and compared after the command.
        const double screenScale = pLayout->GetViewPort()->GetXScale();
        testsupport::DialogScript dialogs;
        // The handler is registered before the command is sent, because SendMessage does not
        // return until the print dialog has been answered.
        dialogs.OnDialog(438, [](CDialog& dialog) {
            const int pdf = static_cast<int>(dialog.SendDlgItemMessage(
                cmb4, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(afx::print::PdfPrinterName)));
            // The search gives the entry's index, or -1 when no printer has exactly this name.
            ASSERT_GE(pdf, 0);
            testsupport::ChooseEntry(dialog, cmb4, pdf);
            testsupport::ClickButton(dialog, IDOK);
        });
        pLayout->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        // The tolerance is relative to the scale, as the fit may be calculated again and need not
        // come back to the last bit.
        EXPECT_NEAR(pLayout->GetViewPort()->GetXScale(), screenScale, std::fabs(screenScale) * 1e-6)
            << "the window's fit is back";
        fs::path file;
        // The folder is emptied at the end of each round, so a PDF found here was printed in this
        // one.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".pdf")
                file = entry.path();
        ASSERT_FALSE(file.empty()) << answer;
        const QImage page = testsupport::PdfPageImage(file, 1, 50, folder);
        ASSERT_FALSE(page.isNull());
        page.save(QDir::temp().filePath(QString("planlayout_printed_%1.png").arg(answer == IDYES ? "gdi" : "scene")));
        // The colours of the fixture, the shelves and the products (other than the paper's
        // white), each on many pixels, inside a box that fills the page less its margin across.
        std::map<QRgb, int> colours;
        // Each colour is a key with a pixel count starting at 0, and objects of the same colour
        // share one entry. White is left out because it cannot be told from the paper.
        for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
            for (const VObject* pObject : ObjectsAt(*pLayout, level))
                if (Colour(pLayout->GetColor(pObject)).rgb() != 0xFFFFFFFF)
                    colours[Colour(pLayout->GetColor(pObject)).rgb()] = 0;
        ASSERT_FALSE(colours.empty());
        // The start values are turned round so that the first coloured pixel sets both. On a blank
        // page they stay as they are, and right - left is negative and fails the width check.
        int left = page.width(), right = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                // The alpha byte is filled in so that white paper compares equal to 0xFFFFFFFF
                // whatever alpha the image holds.
                const QRgb pixel = page.pixel(x, y) | 0xFF000000;
                if (pixel == 0xFFFFFFFF)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                // The scene graph prints its own shading of each colour: near it counts.
                for (auto& [colour, count] : colours)
                    if (std::abs(qRed(colour) - qRed(pixel)) <= 12 && std::abs(qGreen(colour) - qGreen(pixel)) <= 12 &&
                        std::abs(qBlue(colour) - qBlue(pixel)) <= 12)
                        ++count;
            }
        // A channel of 192 accepts values from 180 to 204, so one pixel may count for two colours
        // that lie close together.
        for (const auto& [colour, pixels] : colours)
            EXPECT_GT(pixels, 100) << answer << ": " << QColor(colour).name().toStdString();
        EXPECT_GT(right - left, page.width() / 2) << "fitted into the page, not at the window's scale";
        // The margin follows from the page's height, as it does in the window, with 2 pixels
        // allowed for rounding.
        EXPECT_GE(left, static_cast<int>(page.height() * 0.05) - 2) << "inside the margin";
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST_F(LayoutViews, InTheSceneEveryProductStandsOnItsShelfInsideTheGondola)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    Size(*pLayout, 700, 450);
    pLayout->SetProjection(3);  // straight from the front, without the depth
    pLayout->Refresh();
    const QImage shot = Shot(*pLayout, "cereal_scene_front");
    // The gondola's rectangle marks where drawing may happen; in this projection no depth sticks
    // out beside it.
    const CRect gondola = WindowRectOf(*pLayout, ObjectsAt(*pLayout, HL_FIXTURE).at(0));
    int rows = 0;
    for (const VObject* pProduct : ObjectsAt(*pLayout, HL_PRODUCT)) {
        const CCubeCell* pShelf = static_cast<const CCubeCell*>(pProduct->Cell()->GetParent());
        // Products that do not hang directly below a shelf are passed over, and the count after
        // the loop makes sure that enough were left.
        if (!pShelf || pShelf->GetHierarchyLevel() != HL_SUBFIXTURE)
            continue;
        const CRect rect = WindowRectOf(*pLayout, pProduct);
        const int y = rect.CenterPoint().y;
        EXPECT_NE(shot.pixelColor(rect.CenterPoint().x, y).name(), kClearColour.name());
        // Beside the gondola, at the height of the product, the background only.
        for (long x = gondola.right + 3; x < std::min<long>(shot.width() - 2, gondola.right + gondola.Width() / 2); ++x)
            ASSERT_EQ(shot.pixelColor(x, y).name(), kClearColour.name()) << "right of the gondola at " << x << ", " << y;
        // The strip is half a gondola wide, ends 3 pixels before its edge and stays 2 pixels
        // inside the picture. A gondola 300 wide with its left edge at 200 is checked from 50 to
        // 196.
        for (long x = std::max<long>(2, gondola.left - gondola.Width() / 2); x < gondola.left - 3; ++x)
            ASSERT_EQ(shot.pixelColor(x, y).name(), kClearColour.name()) << "left of the gondola at " << x << ", " << y;
        ++rows;
    }
    // Without this the test would pass if the loop had skipped all the products.
    EXPECT_GT(rows, 3);
}

TEST_F(LayoutViews, ClosingAsksToSaveTheChangedSetsInTurn)
{
    CLayout* pLayout = OpenPlanogram(kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The view may have opened with sets of its own. New ones are made only where there are none,
    // and the references put them into the view.
    CHighlightSet*& pHighlights = pLayout->*LayoutState::highlightSet;
    if (!pHighlights)
        pHighlights = new CHighlightSet(0, "Shown Highlights", 13);
    CLabelSet*& pLabels = pLayout->*LayoutState::labelSet;
    if (!pLabels)
        pLabels = new CLabelSet(0, "Shown Labels", 10);
    pLabels->SetDirty(TRUE);
    pHighlights->SetDirty(TRUE);
    // The names are read from the sets in use, so the expected questions fit whether a set came
    // with the view or was made above.
    const std::string labels = static_cast<LPCTSTR>(pLayout->GetLabelSet()->GetName());
    const std::string highlights = static_cast<LPCTSTR>(pHighlights->GetName());
    testsupport::MessageBoxScript boxes;
    // The order counts: the labels are asked about first, then the highlights. IDNO lets the
    // closing go on without saving; the second question still has to come after the first was
    // declined.
    boxes.Expect("Do you want to save the changes to " + labels + "?", IDNO);
    boxes.Expect("Do you want to save the changes to " + highlights + "?", IDNO);
    // WM_CLOSE is sent in place of the DestroyWindow used by other tests, since the questions
    // belong to closing the frame.
    pLayout->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::ProcessPendingEvents();
    // Exactly two boxes: neither set may be skipped or asked about twice.
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_TRUE(ViewsOf<CLayout>().empty()) << "the frame went";
}

}  // namespace layouttest
