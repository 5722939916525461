// The browsing tool on the sample planogram under the offscreen platform: Browse shows the
// view's item editor read-only, the pointer's cell of the view's level shows in it, a click
// leaves browse mode, a right double click edits the cell, and closing the editor then
// returns to browsing; driven by messages posted to the real window.
#include "LayoutTools.h"

#include "BrowsingTool.h"

#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"

#include <gtest/gtest.h>

namespace layouttools {

namespace {

// Two different commands start browsing: the tests use both ids, and either one must lead to the
// same tool state. The last two ids are ways out of it, ending in TOOL_SELECTING and TOOL_PAN.
constexpr UINT kPaletteBrowse = 617;
constexpr UINT kToolsBrowse = 32975;
constexpr UINT kPaletteSelect = 601;
constexpr UINT kPalettePan = 612;

}  // namespace

// The helpers post mouse messages to the view and run the message loop before they return, so a
// check written right after a helper sees the finished result. Selection, editor cell and tool
// state are then read directly from the view.
class LayoutBrowsingTool : public LayoutTools {
protected:
    void SetUp() override
    {
        CIEGridWnd::RegisterClass();
        OpenApp(*s_sample, "oxel_browsingtool", "ADMIN pw 1 1 dsn u p");
    }
    // Null both when the view has no editor and when the member points at another type, so
    // dereference it only once Browse has been started.
    static CItemEditor* Editor(CLayout& view) { return dynamic_cast<CItemEditor*>(view.m_pItemEditor); }
    // False for a frame never made, one whose window is gone and one merely hidden. A test that
    // must tell hidden from destroyed therefore checks the frame pointer as well.
    static bool EditorShown(CLayout& view)
    {
        return view.m_pItemEditorFrame && ::IsWindow(view.m_pItemEditorFrame->GetSafeHwnd()) &&
               view.m_pItemEditorFrame->IsWindowVisible();
    }
    static void Move(CLayout& view, CPoint point)
    {
        Post(view, WM_MOUSEMOVE, 0, point);
        testsupport::PumpMessages();
    }
    // A right double click as the window system posts it.
    static void RightDoubleClick(CLayout& view, CPoint point)
    {
        // The second press arrives as a double-click message in place of a second button-down. All
        // four messages are queued before Settle runs: settling after the first pair would give
        // the tool a lone right click, which ends browsing.
        Post(view, WM_RBUTTONDOWN, MK_RBUTTON, point);
        Post(view, WM_RBUTTONUP, 0, point);
        Post(view, WM_RBUTTONDBLCLK, MK_RBUTTON, point);
        Post(view, WM_RBUTTONUP, 0, point);
        Settle(&view);
    }
    // A point of a fixture that no product covers, with the fixture.
    static const VObject* BareFixturePoint(CLayout& view, CPoint& point)
    {
        // The probe lies just inside the lower right corner, because a CRect's right and bottom
        // edges are outside it: a box ending at (100, 50) is probed at (98, 48). It counts only if
        // the viewport finds this same fixture there, so a product covering the corner rules the
        // fixture out.
        for (const VObject* pFixture : ObjectsAt(view, HL_FIXTURE)) {
            const CRect box = WindowRectOf(view, pFixture);
            const CPoint probe(box.right - 2, box.bottom - 2);
            if (view.GetViewPort()->GetBackReference(probe) == pFixture) {
                point = probe;
                return pFixture;
            }
        }
        // With no bare fixture the point is left as the caller passed it, so callers assert on the
        // result before using the point.
        return nullptr;
    }
    // The planogram with a status bar of five panes for the prompts.
    CLayout* OpenWithStatusBar(CStatusBar& bar)
    {
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        if (!pLayout || !bar.Create(pLayout->GetParentFrame()))
            return nullptr;
        // An indicator id of 0 is MFC's separator, which needs no string resource; the panes start
        // without text and the view's prompts fill them.
        const UINT panes[] = {0, 0, 0, 0, 0};
        bar.SetIndicators(panes, 5);
        pLayout->SetStatusBar(&bar);
        return pLayout;
    }
};

TEST_F(LayoutBrowsingTool, TheEditorFollowsTheCellOfTheViewsLevelUnderThePointer)
{
    CStatusBar bar;
    CLayout* pLayout = OpenWithStatusBar(bar);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    // Two products are needed so that a later move can show the editor going on to a new cell
    // instead of keeping the first.
    ASSERT_GE(products.size(), 2u);
    CPoint onShelf;
    const VObject* pShelf = BareFixturePoint(*pLayout, onShelf);
    ASSERT_NE(pShelf, nullptr);

    // The cross acts as a marker: if the command itself set a cursor, the current one would no
    // longer be the cross.
    const HCURSOR before = ::LoadCursor(nullptr, IDC_CROSS);
    ::SetCursor(before);
    pLayout->SendMessage(WM_COMMAND, kPaletteBrowse);
    ASSERT_NE(dynamic_cast<CBrowsingTool*>(pLayout->m_pToolState), nullptr);
    EXPECT_EQ(::GetCursor(), before) << "Browse leaves the cursor to the tool";
    EXPECT_EQ(CursorNow(*pLayout), ProgramCursor(200));
    CString prompt;
    bar.GetPaneText(0, prompt);
    EXPECT_EQ(std::string(prompt),
              "Move cursor over layout to display data in Item Browse window. Click to exit Browse mode.");
    ASSERT_TRUE(EditorShown(*pLayout));
    ASSERT_NE(Editor(*pLayout), nullptr);
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);

    // The moves run product 0, fixture, product 1, empty space. The selection empties at the
    // second and fourth stops while the editor keeps the last product's cell, so after the fixture
    // it still holds product 0 and at the end product 1.
    Move(*pLayout, PointOf(*pLayout, products[0]));
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[0]->Cell());
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{products[0]}) << "the object under the pointer";

    Move(*pLayout, onShelf);
    EXPECT_TRUE(Selection(*pLayout).empty()) << "a fixture is not of the view's level";
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[0]->Cell()) << "another level's cell is not shown";

    Move(*pLayout, PointOf(*pLayout, products[1]));
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[1]->Cell());

    Move(*pLayout, EmptyPoint(*pLayout));
    EXPECT_TRUE(Selection(*pLayout).empty()) << "empty space clears the selection";
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_NONE);
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[1]->Cell()) << "and only that";
    EXPECT_TRUE(EditorShown(*pLayout));
    // The bar is a local of this test, so the view must drop its pointer before the bar is
    // destroyed.
    pLayout->SetStatusBar(nullptr);
}

TEST_F(LayoutBrowsingTool, AClickLeavesBrowseModeAndAnotherToolHidesTheEditor)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT).at(0);
    // Each way out of either Browse command: a left click, a right click, the palette's Select
    // and Pan.
    const struct {
        const char* way;
        UINT browse;
        UINT command;
        bool right;
        TOOL_STATES after;
    } ways[] = {
        {"left click", kPaletteBrowse, 0, false, TOOL_SELECTING},
        {"right click", kToolsBrowse, 0, true, TOOL_SELECTING},
        {"Select", kPaletteBrowse, kPaletteSelect, false, TOOL_SELECTING},
        {"Pan", kToolsBrowse, kPalettePan, false, TOOL_PAN},
    };
    // The rounds share one view, so each Browse after the first starts from the tool the previous
    // round ended in and must show the hidden editor again.
    for (const auto& way : ways) {
        pLayout->SendMessage(WM_COMMAND, way.browse);
        ASSERT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSING)) << way.way;
        ASSERT_TRUE(EditorShown(*pLayout)) << way.way;
        Move(*pLayout, PointOf(*pLayout, pProduct));
        if (way.command) {
            pLayout->SendMessage(WM_COMMAND, way.command);
        } else {
            const UINT down = way.right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, up = way.right ? WM_RBUTTONUP : WM_LBUTTONUP;
            Post(*pLayout, down, way.right ? MK_RBUTTON : MK_LBUTTON, PointOf(*pLayout, pProduct));
            Post(*pLayout, up, 0, PointOf(*pLayout, pProduct));
            Settle(pLayout);
        }
        EXPECT_TRUE(pLayout->m_pToolState->IsState(way.after)) << way.way;
        EXPECT_FALSE(EditorShown(*pLayout)) << way.way << ": the editor is hidden";
        // Hiding must not destroy the frame; the visibility check alone could not tell the two
        // apart.
        EXPECT_NE(pLayout->m_pItemEditorFrame, nullptr) << way.way << ": and kept";
    }
}

TEST_F(LayoutBrowsingTool, ARightDoubleClickEditsTheCellAndClosingTheEditorReturnsToBrowsing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    CPoint onShelf;
    ASSERT_NE(BareFixturePoint(*pLayout, onShelf), nullptr);
    pLayout->SendMessage(WM_COMMAND, kPaletteBrowse);

    // The fixture comes first because it must leave the tool browsing: the double click on the
    // product then starts from browse mode without another command.
    RightDoubleClick(*pLayout, onShelf);
    EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSING)) << "a fixture is not edited";
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);

    RightDoubleClick(*pLayout, PointOf(*pLayout, products[1]));
    ASSERT_NE(dynamic_cast<CItemBrowseEditingTool*>(pLayout->m_pToolState), nullptr);
    EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING));
    ASSERT_TRUE(EditorShown(*pLayout));
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 0) << "editable";
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[1]->Cell());
    {
        // While the cell is being edited, the palette command is refused: the state stays the same
        // and exactly one beep is recorded.
        BeepRecording beeps;
        pLayout->SendMessage(WM_COMMAND, kPaletteSelect);
        EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING)) << "not left through the palette";
        EXPECT_EQ(g_toolBeeps, std::vector<UINT>{0xFFFFFFFF});
    }

    // The close box: browsing again, with a read-only editor.
    pLayout->m_pItemEditorFrame->SendMessage(WM_CLOSE);
    // Pending events run before the checks, so anything the close left queued is done by then.
    testsupport::ProcessPendingEvents();
    ASSERT_TRUE(EditorShown(*pLayout));
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);
    // The editor last showed product 1, so moving to product 0 proves that it follows the pointer
    // again.
    Move(*pLayout, PointOf(*pLayout, products[0]));
    EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSING));
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), products[0]->Cell()) << "browsing, read-only";
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);
}

TEST_F(LayoutBrowsingTool, AReadOnlyLayoutBrowsesAndEditsNothing)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Set before Browse, so that both the browsing editor and the later editing state come up
    // under the flag.
    pLayout->m_bReadOnlyPlanogram = 1;
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT).at(0);
    pLayout->SendMessage(WM_COMMAND, kToolsBrowse);
    ASSERT_NE(Editor(*pLayout), nullptr);
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1);
    RightDoubleClick(*pLayout, PointOf(*pLayout, pProduct));
    // The editing state is still entered, as on a writable layout; only the editor's read-only
    // flag differs, 1 here against 0 there.
    EXPECT_TRUE(pLayout->m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING));
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), pProduct->Cell());
    EXPECT_EQ(Editor(*pLayout)->IsReadOnly(), 1) << "a read-only layout's editor stays read-only";
}

TEST_F(LayoutBrowsingTool, InTheSceneGraphAnotherLevelsObjectIsSelectedButNotShown)
{
    CLayout* pLayout = OpenPlanogram(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    if (!pLayout->UsingTalu())
        GTEST_SKIP() << "no rendering context";
    // Points are computed from window rectangles, so the view gets its size and is redrawn before
    // one is taken.
    Size(*pLayout, 640, 480);
    pLayout->Refresh();
    testsupport::PumpMessages();
    const VObject* pProduct = ObjectsAt(*pLayout, HL_PRODUCT).at(0);
    pLayout->SendMessage(WM_COMMAND, kPaletteBrowse);
    Move(*pLayout, PointOf(*pLayout, pProduct));
    // Puts a known cell in the editor, so that the last check can tell an unchanged editor from an
    // empty one.
    ASSERT_EQ(Editor(*pLayout)->GetShownCell(), pProduct->Cell());

    // A point the scene graph picks a fixture at.
    const VObject* pFixture = nullptr;
    CPoint onFixture;
    for (const VObject* pCandidate : ObjectsAt(*pLayout, HL_FIXTURE)) {
        const CRect box = WindowRectOf(*pLayout, pCandidate);
        const CPoint probe(box.right - 3, box.bottom - 3);
        // The scene graph's own pick decides here, not the back reference used for the GDI view,
        // and a candidate counts only if the pick returns that very fixture.
        if (pLayout->GetViewPort()->GetTaluSelectedObject(probe, 1, 3, 3) == pCandidate) {
            pFixture = pCandidate;
            onFixture = probe;
            break;
        }
    }
    ASSERT_NE(pFixture, nullptr);
    Move(*pLayout, onFixture);
    // This differs from the GDI view, where a fixture under the pointer leaves the selection
    // empty. In both, the editor keeps the product's cell.
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pFixture}) << "the fixture is selected";
    EXPECT_EQ(Editor(*pLayout)->GetShownCell(), pProduct->Cell()) << "but not shown";
}

}  // namespace layouttools
