// The layout view's tools on the sample planograms under the offscreen platform: the tool state
// machine with a tool of the tests and the palette commands, and the selection manager's
// clicks, rectangles, sort, layer rule, root outline and arrow keys, driven by messages posted
// to the real window and checked by the selection and the pixels on the screen.
#include "LayoutTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace layouttools {

// The state machine. -----------------------------------------------------------------------

TEST_F(LayoutTools, ConstructingAToolIsTheSwitchAndTheOldOneLivesUntilTheNext)
{
    // The asserts on pointers in these tests use ASSERT and not EXPECT because the lines after
    // them follow the pointer: a layout that did not open ends the test here.
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CToolState* pFirst = pLayout->m_pToolState;
    ASSERT_NE(dynamic_cast<CSelectingTool*>(pFirst), nullptr) << "a view starts with the selecting tool";
    EXPECT_EQ(pFirst->IsState(TOOL_SELECTING), 1);
    std::vector<std::string> log;
    // The result of new is not handed to the view: the constructor puts the tool in place itself,
    // as the next check shows. From then on the chain of tools decides when it is deleted, so the
    // test must not delete it.
    auto* pTool = new CLoggingTool(pLayout, TOOL_FACINGS, log);
    EXPECT_EQ(pLayout->m_pToolState, pTool);
    EXPECT_EQ(pTool->m_pPrevious, pFirst) << "the replaced tool is kept";
    EXPECT_EQ(pTool->m_pView, pLayout);
    EXPECT_EQ(pTool->IsState(TOOL_FACINGS), 1);
    EXPECT_EQ(pTool->IsNextState(TOOL_FACINGS), 1);

    // Kinds without a class create nothing: the tool stays, its kept predecessor goes.
    for (TOOL_STATES kind : {TOOL_LASSO, TOOL_PLACE_FIXTURE}) {
        // The first pass drops pFirst, the second begins with no predecessor and has to leave the
        // null pointer as it is. pFirst points to a deleted tool from here on and is not used
        // again.
        pTool->ChangeState(kind);
        EXPECT_EQ(pLayout->m_pToolState, pTool) << kind;
        EXPECT_EQ(pTool->m_pPrevious, nullptr) << kind;
    }
    // Back to the selecting tool: a fresh one, which keeps the logging tool alive.
    pTool->ChangeState(TOOL_SELECTING);
    CToolState* pSecond = pLayout->m_pToolState;
    ASSERT_NE(dynamic_cast<CSelectingTool*>(pSecond), nullptr);
    EXPECT_EQ(pSecond->m_pPrevious, pTool) << "a new tool object";
    // The counter is static and goes on counting over the tests of the run, so the check at the
    // end compares with this starting value and not with zero.
    const int deleted = CLoggingTool::s_deleted;
    // The current kind keeps its object and its state.
    auto* pSelecting = static_cast<CSelectingTool*>(pSecond);
    // The button flag serves as a mark on the object. Command 601 asks for the selecting tool
    // while that tool is current; a tool built anew or reset would have lost the mark, even if it
    // happened to lie at the same address.
    pSelecting->m_bButtonDown = 1;
    pLayout->SendMessage(WM_COMMAND, 601);
    EXPECT_EQ(pLayout->m_pToolState, pSecond);
    EXPECT_EQ(pSelecting->m_bButtonDown, 1);
    // The mark is taken off again, so that the tool does not go on as if a mouse button were held.
    pSelecting->m_bButtonDown = 0;
    // The next switch deletes the logging tool.
    new CLoggingTool(pLayout, TOOL_FACINGS, log);
    // Two switches, one counted deletion. Constructing the second logging tool deletes pTool and
    // keeps pSecond; this switch deletes pSecond, which is a selecting tool and not counted, and
    // keeps the second logging tool. Hence deleted + 1 and not + 2.
    pLayout->m_pToolState->ChangeState(TOOL_SELECTING);
    EXPECT_EQ(CLoggingTool::s_deleted, deleted + 1);
}

// Each case puts two handler levels on the stack, sends its commands from the inner one and looks
// at the current tool three times: after the commands, after the inner exit and after the outer
// exit. The last look alone may find another tool.
TEST_F(LayoutTools, ASwitchAskedInsideARaisedTransitionHappensAtTheOutermostExitTheLaterWinning)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    struct Case {
        std::vector<UINT> commands;  // palette commands chosen while the handler runs
        bool selectingAfter;         // 601 last: the selecting tool; else the last one's tool
    } cases[] = {
        {{612, 601}, true},
        {{601, 612}, false},
        {{601}, true},
        {{614, 618, 601}, true},
    };
    // A case begins by constructing its own logging tool, which replaces whatever the case before
    // left behind, so the cases do not depend on each other's result.
    for (const Case& c : cases) {
        std::vector<std::string> log;
        auto* pTool = new CLoggingTool(pLayout, TOOL_FACINGS, log);
        bool stillCurrent = false;
        pTool->Nested([&] {
            pTool->Nested([&] {
                for (UINT command : c.commands)
                    pLayout->SendMessage(WM_COMMAND, command);
                // Read inside the handler, since after both exits the switch has already happened
                // and could no longer be told from one that came too early.
                stillCurrent = pLayout->m_pToolState == pTool;
            });
            // The inner handler's exit only records the switch again.
            stillCurrent = stillCurrent && pLayout->m_pToolState == pTool;
        });
        EXPECT_TRUE(stillCurrent) << "no switch while a handler runs";
        if (c.selectingAfter) {
            EXPECT_NE(dynamic_cast<CSelectingTool*>(pLayout->m_pToolState), nullptr) << c.commands.back();
            // The predecessor shows that a single switch took place. With {614, 618, 601}, a tool
            // built for 614 or 618 on the way would now stand here in place of pTool.
            EXPECT_EQ(pLayout->m_pToolState->m_pPrevious, pTool);
        } else {
            EXPECT_NE(pLayout->m_pToolState, pTool) << "the later kind wins";
            EXPECT_EQ(pLayout->m_pToolState->IsState(TOOL_PAN), 1);
            EXPECT_EQ(pLayout->m_pToolState->m_pPrevious, pTool);
            // The pan tool is replaced here, so that the next case starts from the selecting tool
            // as the other cases do.
            pLayout->m_pToolState->ChangeState(TOOL_SELECTING);
        }
    }
}

// The first loop takes commands that are accepted and reads pane 0 and the cursor after each; the
// block in the middle repeats commands under the two browse-edit kinds, where they are refused;
// the end looks at the check marks of the palette items.
TEST_F(LayoutTools, PaletteCommandsSetThePromptAndCursorAndTheBrowseEditToolsOnlyBeep)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(pLayout->GetParentFrame()));
    // An indicator ID of 0 is a separator, whose text does not come from a string resource. Pane 0
    // therefore shows what a command writes there and nothing of its own.
    const UINT panes[] = {0, 0, 0, 0, 0};
    bar.SetIndicators(panes, 5);
    // The view is given the address of a local object. SetStatusBar(nullptr) at the end takes it
    // back before the bar goes out of scope, as the layout lives longer than this function's
    // locals.
    pLayout->SetStatusBar(&bar);
    const HCURSOR palette = ProgramCursor(191);
    ASSERT_NE(palette, nullptr) << "cursor 191 is a resource of the program";
    struct Case {
        UINT command;
        const char* prompt;
    } cases[] = {
        {612, "Click and drag cursor to move layout around within window."},
        {614, "Left click and drag rectangle to zoom in, right click to zoom out."},
        {609, "Use cursor to select an area to place overlay text."},
        {621, "Select multiple objects."},
        {601, "Click to select an item, CTRL click to multi-select."},
    };
    for (const Case& c : cases) {
        ::SetCursor(::LoadCursor(nullptr, IDC_CROSS));
        // The cross set just before is needed because the previous case has already left the
        // palette cursor: without it, a command that does not touch the cursor would pass the
        // check below.
        pLayout->SendMessage(WM_COMMAND, c.command);
        CString text;
        bar.GetPaneText(0, text);
        EXPECT_EQ(std::string(text), c.prompt) << c.command;
        EXPECT_EQ(::GetCursor(), palette) << c.command;
    }
    {
        BeepRecording beeps;
        std::vector<std::string> log;
        for (TOOL_STATES kind : {TOOL_BROWSE_EDIT_BROWSING, TOOL_BROWSE_EDIT}) {
            // Emptied for each kind: the list is compared whole, and the six entries of the first
            // kind would otherwise stand before those of the second.
            g_toolBeeps.clear();
            auto* pTool = new CLoggingTool(pLayout, kind, log);
            // A text that no command writes, so that a refused command which still showed its
            // prompt, or blanked the pane, would be noticed.
            bar.SetPaneText(0, "before");
            for (UINT command : {601u, 617u, 606u, 607u, 612u, 602u})
                pLayout->SendMessage(WM_COMMAND, command);
            EXPECT_EQ(pLayout->m_pToolState, pTool) << kind;
            // One entry for each command, in the order sent. 606 and 607 are refused with code 0,
            // the other four (601, 617, 612 and 602) with 0xFFFFFFFF, so the two groups cannot be
            // mixed up without failing here.
            EXPECT_EQ(g_toolBeeps, (std::vector<UINT>{0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF})) << kind;
            CString text;
            bar.GetPaneText(0, text);
            EXPECT_EQ(std::string(text), "before") << "a refused command shows nothing";
            EXPECT_EQ(pLayout->GetPaletteMode(), 0);
        }
        // The browse-edit kinds refuse 601, so the command could not bring the selecting tool
        // back. Writing another kind into the current tool's state lets the next command through
        // and returns the view to its normal tool.
        pLayout->m_pToolState->m_State = TOOL_FACINGS;
        pLayout->SendMessage(WM_COMMAND, 601);
    }
    pLayout->SendMessage(WM_COMMAND, 602);
    // 602 has no tool of its own, so the selecting tool stays current while the palette mode
    // changes. That is why two items, 602 and 601, carry a check mark at the same time below.
    EXPECT_EQ(pLayout->GetPaletteMode(), 13) << "the lasso only marks the palette";
    CCheckRecorder lasso(602), select(601), zoom(614);
    lasso.DoUpdate(pLayout, FALSE);
    select.DoUpdate(pLayout, FALSE);
    zoom.DoUpdate(pLayout, FALSE);
    EXPECT_EQ(lasso.m_nCheck, 1);
    EXPECT_EQ(select.m_nCheck, 1);
    EXPECT_EQ(zoom.m_nCheck, 0);
    pLayout->SetStatusBar(nullptr);
}

// The selection manager. -------------------------------------------------------------------

TEST_F(LayoutTools, ClicksReplaceCtrlClicksAddAndEmptySpaceClears)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The steps describe the GDI path, for example that a second Ctrl-click on b keeps it
    // selected. A view drawing through the scene graph would be judged by the wrong table, so the
    // test stops here.
    ASSERT_EQ(pLayout->UsingTalu(), 0);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 3u);
    const VObject* a = products[0];
    const VObject* b = products[2];
    const VObject* c = products[3];
    const QImage before = Shot(*pLayout, "tools_before_click");
    struct Step {
        const char* what;
        const VObject* target;  // null: empty space
        UINT keys;
        // Compared as a vector, so the order counts too: {a, b} says that a was taken first and b
        // added after it.
        std::vector<const VObject*> selected;
    } steps[] = {
        {"click a", a, 0, {a}},
        {"ctrl-click b", b, MK_CONTROL, {a, b}},
        {"ctrl-click b again (GDI keeps it)", b, MK_CONTROL, {a, b}},
        {"click b (selected: the selection stays)", b, 0, {a, b}},
        {"click c", c, 0, {c}},
        {"click empty space", nullptr, 0, {}},
        {"click a again", a, 0, {a}},
    };
    VViewport* pViewport = pLayout->GetViewPort();
    // The steps run on one selection that is not reset in between. The plain click on b leaves {a,
    // b} because the Ctrl-clicks before it put b there; the same click on c, which is not
    // selected, replaces both.
    for (const Step& step : steps) {
        Click(*pLayout, step.target ? PointOf(*pLayout, step.target) : EmptyPoint(*pLayout), step.keys);
        EXPECT_EQ(Selection(*pLayout), step.selected) << step.what;
        // All products are looked at, not just the selected ones, so that a flag left behind on an
        // object that has dropped out of the selection is found as well.
        for (const VObject* p : products) {
            const bool on = std::find(step.selected.begin(), step.selected.end(), p) != step.selected.end();
            EXPECT_EQ(pViewport->GetFlag(p->Cell(), VSA_SELECTED) != 0, on) << step.what;
        }
    }
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_CELLS);
    EXPECT_EQ(pViewport->GetFlag(a->Cell(), VSA_GDI_SELECTED), DWORD(VSA_GDI_SELECTED));
    EXPECT_EQ(pLayout->GetSelectObjectList().m_rectCurrent, pLayout->HierarchicalWindowRect(*a->Cell()))
        << "a plain click makes the product the arrow keys' reference";
    // The selected product is drawn otherwise than before, the others as they were.
    const QImage after = Shot(*pLayout, "tools_after_click");
    // Counts the pixels that differ between the picture taken before the first click and the one
    // after the last, inside the product's rectangle grown by a pixel. The last step leaves a
    // alone selected, so any difference comes from its marks.
    const auto changed = [&](const VObject* p) {
        CRect r = WindowRectOf(*pLayout, p);
        r.InflateRect(1, 1);
        int n = 0;
        // The rectangle is cut to the picture, since a product may reach past the window's edge
        // and QImage::pixel must be given coordinates inside the image.
        for (int y = std::max(0, int(r.top)); y < std::min(int(r.bottom), before.height()); ++y)
            for (int x = std::max(0, int(r.left)); x < std::min(int(r.right), before.width()); ++x)
                n += before.pixel(x, y) != after.pixel(x, y);
        return n;
    };
    EXPECT_GT(changed(a), 0);
    // The others as they were: one clear of the selected product's marks (the set order of the
    // viewport's objects puts any product next to it).
    const VObject* apart = nullptr;
    for (const VObject* p : products) {
        // Four pixels are added around a, while changed() adds one around the product it counts. A
        // product accepted here therefore has a counted area that keeps clear of a's own edge and
        // the marks close to it.
        CRect near = WindowRectOf(*pLayout, a), other = WindowRectOf(*pLayout, p);
        near.InflateRect(4, 4);
        if (p != a && !CRect().IntersectRect(&near, &other)) {
            apart = p;
            break;
        }
    }
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(changed(apart), 0);
    // Empty space returns null.
    EXPECT_EQ(pLayout->GetSelectObjectList().GetSelectedObject(EmptyPoint(*pLayout), 0), nullptr);
    EXPECT_TRUE(Selection(*pLayout).empty());
}

TEST_F(LayoutTools, RectanglesTakeProductsTouchedOrEnclosedAndSortThemTopRowFirst)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    const VObject* target = products[1];
    const CRect window = pLayout->HierarchicalWindowRect(*target->Cell());
    CRect half = window;
    // Half the width touches the product without enclosing it: a product from 100 to 140 gets a
    // rectangle from 100 to 120. This is the one rectangle on which the two rules disagree.
    half.right = window.left + window.Width() / 2;
    CRect around = window;
    // A pixel larger on every side, so that the product's own edges lie strictly inside and the
    // enclosing rule accepts it without depending on how equal edges are treated.
    around.InflateRect(1, 1);
    // The rule is a static member shared by all views, so a changed value would reach the tests
    // that follow. It is saved here and written back after the last rectangle.
    const int savedRule = CSelectionManager::m_Touched;
    struct Case {
        int touched;
        CRect rect;
        bool taken;
    } cases[] = {{1, half, true}, {0, half, false}, {1, around, true}, {0, around, true}};
    for (const Case& c : cases) {
        CSelectionManager::m_Touched = c.touched;
        // The result is 1 in the second case too, where the target is not taken, so it does not
        // tell whether a given product was selected. The selection itself has to be read.
        EXPECT_EQ(selection.SelectObjsInRect(c.rect), 1);
        const auto got = Selection(*pLayout);
        EXPECT_EQ(std::find(got.begin(), got.end(), target) != got.end(), c.taken) << c.touched;
        for (const VObject* p : got)
            EXPECT_EQ(p->Cell()->GetHierarchyLevel(), HL_PRODUCT) << "only the current level";
    }
    // The whole planogram: every product once, from the top row down, left to right.
    CRect client;
    pLayout->GetClientRect(&client);
    CSelectionManager::m_Touched = 1;
    selection.SelectObjsInRect(client);
    const auto all = Selection(*pLayout);
    EXPECT_EQ(all.size(), products.size());
    // The equal size alone would allow one product twice and another missing; the set, which drops
    // duplicates, rules that out.
    EXPECT_EQ(std::set<const VObject*>(all.begin(), all.end()).size(), all.size());
    for (size_t i = 1; i < all.size(); ++i) {
        // Neighbours in the list are compared by the lower corner of their boxes in the model,
        // where a larger y is higher. The tolerance is the one of the sort keys, as two products
        // on a shelf may differ in y by a rounding error and still form one row.
        const MVector3D p = all[i - 1]->Cell()->GetPObject()->GetBoundingBox().GetMin();
        const MVector3D q = all[i]->Cell()->GetPObject()->GetBoundingBox().GetMin();
        EXPECT_TRUE(p.y > q.y + 0.00001 || (std::fabs(p.y - q.y) <= 0.00001 && p.x <= q.x)) << i;
    }
    EXPECT_FALSE(pLayout->GetSelectionBounds().IsRectEmpty());
    CSelectionManager::m_Touched = savedRule;

    // Sort keys: within 0.00001 equal, by more the higher first.
    using Entry = CSelectionManager::SortEntry;
    struct Order {
        Entry a, b;
        // The sign is that of a qsort comparison: -1 puts a first, 1 puts b first. In the first
        // entry y differs by 0.00001, which counts as equal, so x decides: 0.5 against 0.2 gives
        // 1. In the third, a is higher by 0.00002 and comes first.
        int result;
    } orders[] = {
        {{nullptr, 0.5, 1.0, 0}, {nullptr, 0.2, 1.00001, 0}, 1},  // same row: smaller x first
        {{nullptr, 0.5, 1.0, 0}, {nullptr, 0.2, 1.00002, 0}, 1},  // b higher: first
        {{nullptr, 0.2, 1.00002, 0}, {nullptr, 0.5, 1.0, 0}, -1},
        {{nullptr, 0.2, 1.0, 0}, {nullptr, 0.5, 1.0, 0}, -1},
        {{nullptr, 0.2, 1.0, 0.3}, {nullptr, 0.200005, 1.0, 0.1}, 1},  // same x: front first
        {{nullptr, 0.2, 1.0, 0.1}, {nullptr, 0.2, 1.0, 0.100001}, 0},
    };
    for (const Order& o : orders)
        EXPECT_EQ(CSelectionManager::Compare(&o.a, &o.b), o.result) << o.a.x << " " << o.a.y << " " << o.a.z;
}

TEST_F(LayoutTools, ARectangleSelectionMeasuresAsTheViewDoesAndSortsByTheModelAsItIsNow)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    VViewport& viewport = *pLayout->GetViewPort();
    // The bounds kept for a selection are those measured one cell at a time, at every level.
    std::vector<const CCubeCell*> cells;
    // Fixtures come before their shelves and these before the products, so walking the list
    // backwards later asks for the contents before the things that hold them.
    for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE, HL_PRODUCT})
        for (const VObject* pObject : ObjectsAt(*pLayout, level))
            cells.push_back(pObject->Cell());
    ASSERT_GT(cells.size(), 10u);
    std::vector<MBoundingRect> alone;
    for (const CCubeCell* pCell : cells)
        alone.push_back(viewport.GetHierarchicalBoundingRect(*pCell));
    viewport.KeepHierarchicalBounds(true);
    // The index is unsigned, so it is tested before it is lowered: the body sees the last index
    // down to 0, and the loop ends without passing below zero.
    for (size_t i = cells.size(); i-- > 0;) {  // the products first: their boxes come alone
        const MBoundingRect kept = viewport.GetHierarchicalBoundingRect(*cells[i]);
        ASSERT_EQ(kept.IsValid(), alone[i].IsValid()) << i;
        // Compared for equality and not within a tolerance: keeping the bounds may save work but
        // must not change a single digit of the result.
        EXPECT_EQ(kept.MinX(), alone[i].MinX()) << i;
        EXPECT_EQ(kept.MinY(), alone[i].MinY()) << i;
        EXPECT_EQ(kept.MaxX(), alone[i].MaxX()) << i;
        EXPECT_EQ(kept.MaxY(), alone[i].MaxY()) << i;
    }
    viewport.KeepHierarchicalBounds(false);

    // A second selection after a product moved to the top sorts it first: the kept sort keys
    // go with the model's change.
    const auto selectWindow = [pLayout] {
        CRect client;
        pLayout->GetClientRect(&client);
        // exchange sets the touching rule and hands back the old one in a single step; it is
        // restored before the return, so the lambda can be called three times without leaving a
        // trace in the static member.
        const int savedRule = std::exchange(CSelectionManager::m_Touched, 1);
        pLayout->GetSelectObjectList().SelectObjsInRect(client);
        CSelectionManager::m_Touched = savedRule;
        return Selection(*pLayout);
    };
    const auto before = selectWindow();
    ASSERT_GT(before.size(), 2u);
    const VObject* last = before.back();
    PObject* pSolid = last->Cell()->GetPObject();
    const double y = pSolid->GetDouble(PObject::posY);
    // The position is written straight to the solid and not through a request, so no hint is sent
    // to the views. The next sort still has to see it. Ten units put the last product above all
    // the others, and so at the front.
    pSolid->SetValue(PObject::posY, y + 10.0);
    const auto after = selectWindow();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.front(), last);
    pSolid->SetValue(PObject::posY, y);
    EXPECT_EQ(selectWindow(), before) << "moved back";
}

TEST_F(LayoutTools, AnUnplacedProductIsNeverSelected)
{
    CLayout* pLayout = OpenGdi(90002);  // POG-SNK-4
    ASSERT_NE(pLayout, nullptr);
    // Its own unplaced product has no shelf and is not in the view; one of its shelved products
    // is unplaced while the view shows it.
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_GE(products.size(), 2u);
    const VObject* pObject = products[0];
    // The cell is changed directly, around the request mechanism. An unplacing request would take
    // the object out of the viewport; here the object stays and can be hit, so the selection has
    // to look at field 439 itself.
    auto* pCell = const_cast<CCubeCell*>(pObject->Cell());
    ASSERT_TRUE(pCell->HasField(439));
    CDV placed;
    placed.SetNum(0L);
    ASSERT_TRUE(pCell->SetValue(439, &placed));
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    // The point is worked out once and clicked twice, before and after the product is placed
    // again, so the two clicks differ in nothing but the field.
    const CPoint at = PointOf(*pLayout, pObject);
    Click(*pLayout, at);
    EXPECT_TRUE(Selection(*pLayout).empty());
    EXPECT_EQ(selection.m_SelectionType, SELECTION_NONE);
    CRect client;
    pLayout->GetClientRect(&client);
    const int savedRule = CSelectionManager::m_Touched;
    CSelectionManager::m_Touched = 1;
    selection.SelectObjsInRect(client);
    const auto all = Selection(*pLayout);
    // Exactly one fewer: the unplaced product is left out of the rectangle's result without
    // spoiling the selection of the rest.
    EXPECT_EQ(all.size(), products.size() - 1);
    EXPECT_TRUE(std::find(all.begin(), all.end(), pObject) == all.end());
    CSelectionManager::m_Touched = savedRule;
    placed.SetNum(1L);
    pCell->SetValue(439, &placed);
    // The control for the first click. Had the point missed the product, the empty selection above
    // would have proved nothing.
    Click(*pLayout, at);
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pObject}) << "placed again";
}

TEST_F(LayoutTools, WithLayeringAnObjectOfAnotherLayerClearsTheSelection)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    const VObject* a = products[0];
    const VObject* b = products[2];
    CCubeCell* pRoot = pLayout->GetRootCell();
    CCubeCell* pB = const_cast<CCubeCell*>(b->Cell());
    CDV layer;
    layer.SetNum(3L);
    CDV active;
    active.SetNum(2L);
    ASSERT_TRUE(pB->SetValue(79, &layer));
    ASSERT_TRUE(pRoot->SetValue(80, &active));
    // Layering is an option of the whole program, so its former value is kept and set again at the
    // end for the tests that follow.
    const BOOL wasLayering = CAppOptions::LayeringOn();
    CAppOptions::SetLayering(TRUE);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    struct Case {
        long objectLayer;
        // The active layer is 2, set on the root. Layer 3 differs from it and is refused, layer 2
        // matches, and layer 0 is accepted although it differs as well.
        bool refused;
    } cases[] = {{3, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        layer.SetNum(c.objectLayer);
        pB->SetValue(79, &layer);
        selection.UnselectObjects(true);
        // Something has to be selected first: the refused case shows that this selection is lost,
        // the accepted ones that b is added to it.
        Click(*pLayout, PointOf(*pLayout, a));
        ASSERT_EQ(Selection(*pLayout), std::vector<const VObject*>{a});
        // The flag is static and keeps its value between calls, so it is cleared for each case; a
        // 1 found afterwards can then come from this call alone.
        CLayout::m_bInContainer = 0;
        const VObject* pGot = selection.GetSelectedObject(PointOf(*pLayout, b), 1);
        if (c.refused) {
            EXPECT_EQ(pGot, nullptr);
            EXPECT_TRUE(Selection(*pLayout).empty()) << "the selection is cleared";
            EXPECT_EQ(CLayout::m_bInContainer, 1);
        } else {
            EXPECT_EQ(pGot, b) << c.objectLayer;
            EXPECT_EQ(Selection(*pLayout), (std::vector<const VObject*>{a, b}));
            EXPECT_EQ(CLayout::m_bInContainer, 0);
        }
    }
    CAppOptions::SetLayering(wasLayering);
    CLayout::m_bInContainer = 0;
}

TEST_F(LayoutTools, TheRootIsOutlinedTwoPixelsOutsideAndErasedInWhiteWithNothingInvalidated)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    testsupport::ClientPicture(*pLayout);
    VViewport* pViewport = pLayout->GetViewPort();
    VObject* pRoot = pViewport->Root();
    // The outline in the section's own colour, here red.
    CDV red;
    red.SetNum(long(RGB(255, 0, 0)));
    ASSERT_TRUE(pLayout->GetRootCell()->SetValue(13, &red));
    ASSERT_EQ(pLayout->GetColor(pRoot), RGB(255, 0, 0));
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    selection.UnselectObjects(true);
    selection.m_SelectionType = SELECTION_NONE;
    selection.SelectObject(pRoot);
    EXPECT_EQ(pLayout->IsSelectionOutlined(), 1);
    // Products carry VSA_SELECTED while they are selected; the root does not, so code that looks
    // for selected objects by the flag will not find it.
    EXPECT_EQ(pViewport->GetFlag(pRoot->Object(), VSA_SELECTED), 0u) << "outlined, not flagged";
    CRect outline;
    pLayout->WorldToWindow(pViewport->GetBoundingRect(*pRoot->Object()), outline, 0);
    // World y grows upwards and window y downwards, so the converted rectangle may have top and
    // bottom exchanged. InflateRect would shrink such a rectangle instead of growing it, so it is
    // put in order first.
    outline.NormalizeRect();
    outline.InflateRect(2, 2);
    const QColor colour = Colour(pLayout->GetColor(pRoot));
    // The four sides of the outline (a GDI rectangle: its right and bottom edges one pixel in),
    // each pixel's place given by its index along the side, and a line one pixel further out.
    struct Side {
        const char* name;
        int length;
        std::function<QPoint(int)> at;
    };
    // The corners belong to two sides and are left out. With left 10 and right 110 the width is
    // 100 and the length 98: the index runs over x from 11 to 108, while the corners lie at 10 and
    // 109.
    const int inner = outline.Width() - 2, across = outline.Height() - 2;
    const std::vector<Side> sides = {
        {"top", inner, [&](int i) { return QPoint(outline.left + 1 + i, outline.top); }},
        {"bottom", inner, [&](int i) { return QPoint(outline.left + 1 + i, outline.bottom - 1); }},
        {"left", across, [&](int i) { return QPoint(outline.left, outline.top + 1 + i); }},
        {"right", across, [&](int i) { return QPoint(outline.right - 1, outline.top + 1 + i); }},
    };
    // Counts the pixels of a side that have exactly the given colour. The shift moves the whole
    // side, which serves for the line one pixel further out; places outside the picture are not
    // counted.
    const auto count = [&](const QImage& image, const Side& side, const QColor& c, QPoint shift = QPoint()) {
        int n = 0;
        for (int i = 0; i < side.length; ++i) {
            const QPoint p = side.at(i) + shift;
            n += image.rect().contains(p) && QColor(image.pixel(p)) == c;
        }
        return n;
    };
    // A client DC's pixels reach the screen at the next pass of the event loop; nothing is
    // invalid, so that pass paints nothing over them.
    EXPECT_FALSE(::GetUpdateRect(pLayout->GetSafeHwnd(), nullptr, FALSE)) << "nothing invalidated";
    testsupport::PumpMessages();
    const QImage outlined = ScreenNow(*pLayout);
    outlined.save(QDir::temp().filePath("planlayout_tools_root_outline.png"));
    ASSERT_GT(inner, 10);
    ASSERT_GT(across, 10);
    for (const Side& side : sides) {
        // A wide band, since the exact pattern of the dots is not fixed here: on a side of 200
        // pixels, 51 to 149 of them must have the colour. That rules out both a missing and a
        // solid line.
        const int dots = count(outlined, side, colour);
        EXPECT_GT(dots, side.length / 4) << side.name << ": dotted in the root's colour 2 pixels outside";
        EXPECT_LT(dots, side.length * 3 / 4) << side.name << ": a dotted line, not a solid one";
    }
    // One step outwards for each side, in the order of the list of sides (top, bottom, left,
    // right), because the two are paired by index below.
    const QPoint outwards[] = {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)};
    for (size_t i = 0; i < sides.size(); ++i)
        EXPECT_EQ(count(outlined, sides[i], colour, outwards[i]), 0) << sides[i].name << ": nothing further out";
    selection.UnselectObjects(false);
    EXPECT_EQ(pLayout->IsSelectionOutlined(), 0);
    EXPECT_FALSE(::GetUpdateRect(pLayout->GetSafeHwnd(), nullptr, FALSE)) << "nothing invalidated";
    testsupport::PumpMessages();
    const QImage erased = ScreenNow(*pLayout);
    // The count has to equal the full length, so the gaps between the dots must be white as well
    // as the places where the dots were.
    for (const Side& side : sides)
        EXPECT_EQ(count(erased, side, QColor(Qt::white)), side.length) << side.name << ": erased in white";
}

TEST_F(LayoutTools, ArrowKeysWalkFromTheirFirstProbesDownSixteenBelowTheOthersOneBeside)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    CSelectionManager& selection = pLayout->GetSelectObjectList();
    // The target: the second product of the top shelf; the current one elsewhere.
    const VObject* target = nullptr;
    const VObject* current = nullptr;
    for (const VObject* p : products) {
        // Found by the value of field 1 and not by their place in the list, as that place is not
        // the same in every run.
        if (p->Cell()->GetLongValue(1) == 9000102)
            target = p;
        if (p->Cell()->GetLongValue(1) == 9000105)
            current = p;
    }
    ASSERT_NE(target, nullptr);
    ASSERT_NE(current, nullptr);
    const CRect t = WindowRectOf(*pLayout, target);
    ASSERT_GT(t.Height(), 24);
    struct Case {
        UINT key;
        CRect reference;
        // Down starts 16 below the reference: a bottom of t.bottom - 18 probes t.bottom - 2,
        // inside the target, while t.bottom - 14 probes t.bottom + 2, already past it. The other
        // keys start one pixel beside it: a right edge of t.right - 3 probes t.right - 2.
        bool reached;
    } cases[] = {
        {VK_DOWN, CRect(t.left + 1, t.bottom - 24, t.right - 1, t.bottom - 18), true},   // first row t.bottom - 2
        {VK_DOWN, CRect(t.left + 1, t.bottom - 20, t.right - 1, t.bottom - 14), false},  // first row t.bottom + 2
        {VK_RIGHT, CRect(t.left - 20, t.top, t.right - 3, t.bottom), true},              // first column t.right - 2
        {VK_RIGHT, CRect(t.left - 20, t.top, t.right, t.bottom), false},
        {VK_LEFT, CRect(t.left + 3, t.top, t.right + 20, t.bottom), true},  // first column t.left + 2
        {VK_LEFT, CRect(t.left, t.top, t.right + 20, t.bottom), false},
        {VK_UP, CRect(t.left + 1, t.top + 3, t.right - 1, t.top + 10), true},  // first row t.top + 2
        {VK_UP, CRect(t.left + 1, t.top, t.right - 1, t.top + 10), false},
    };
    for (const Case& c : cases) {
        selection.UnselectObjects(true);
        Click(*pLayout, PointOf(*pLayout, current));
        ASSERT_EQ(Selection(*pLayout), std::vector<const VObject*>{current});
        // Written after the click, because the click puts the clicked product's rectangle here and
        // would overwrite the chosen reference.
        selection.m_rectCurrent = c.reference;
        EXPECT_EQ(selection.ChangeSelection(c.key), 1);
        const auto got = Selection(*pLayout);
        ASSERT_EQ(got.size(), 1u) << c.key;
        EXPECT_EQ(got[0] == target, c.reached) << c.key << " " << c.reference.top << " " << c.reference.bottom;
        // A successful step makes the product it reached the new reference, so that the next arrow
        // key goes on from there.
        if (got[0] == target)
            EXPECT_EQ(selection.m_rectCurrent, pLayout->HierarchicalWindowRect(*target->Cell()));
    }
    // Through the keyboard: down from the top shelf's first product reaches a lower shelf
    // (with no modifier an earlier key left down: Ctrl with an arrow is the nudge). The
    // viewport holds its objects in the cube's set order, which differs from run to run.
    const VObject* topLeft = *std::min_element(products.begin(), products.end(), [&](const VObject* p, const VObject* q) {
        // Pairs compare their first members and then, if these are equal, their second: the
        // topmost product is found, and among those at the same height the leftmost.
        const CRect r = WindowRectOf(*pLayout, p), s = WindowRectOf(*pLayout, q);
        return std::pair(r.top, r.left) < std::pair(s.top, s.left);
    });
    selection.UnselectObjects(true);
    Click(*pLayout, PointOf(*pLayout, topLeft));
    ASSERT_EQ(Selection(*pLayout), std::vector<const VObject*>{topLeft});
    const VObject* first = topLeft;
    HoldKeys(*pLayout, Qt::NoModifier);
    pLayout->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(Selection(*pLayout).size(), 1u);
    const VObject* next = Selection(*pLayout)[0];
    EXPECT_NE(next, first);
    EXPECT_EQ(next->Cell()->GetHierarchyLevel(), HL_PRODUCT);
    EXPECT_GT(WindowRectOf(*pLayout, next).top, WindowRectOf(*pLayout, first).top);
    // A reference of one pixel does not stall the search.
    selection.m_rectCurrent = CRect(5, 5, 6, 6);
    EXPECT_EQ(selection.ChangeSelection(VK_RIGHT), 1);
}

TEST_F(LayoutTools, ChoosingTheCheckedRuleSwitchesToTheOther)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A known start: the enclosing rule, for which m_Touched is 0. The expected values of all the
    // cases follow from it.
    m_app->SeteOptionsMultiselect(CRivletApp::OPTIONS_MULTISELECT_ENCLOSED);
    struct Case {
        UINT command;
        // Starting at 0, 33021 is the checked item and gives way to the other rule, 1. Now
        // unchecked, it sets its own rule, 0. 33022 sets 1, and 33021 goes back to 0.
        int touchedAfter;
    } cases[] = {{33021, 1}, {33021, 0}, {33022, 1}, {33021, 0}};
    for (const Case& c : cases) {
        CCheckRecorder enclosed(33021), touched(33022);
        // The marks are read before the command is sent, so each pass checks the state that the
        // pass before has left.
        enclosed.DoUpdate(pLayout, FALSE);
        touched.DoUpdate(pLayout, FALSE);
        EXPECT_EQ(enclosed.m_nCheck, CSelectionManager::m_Touched == 0 ? 1 : 0);
        EXPECT_EQ(touched.m_nCheck, CSelectionManager::m_Touched != 0 ? 1 : 0);
        pLayout->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(CSelectionManager::m_Touched, c.touchedAfter) << c.command;
        // The rule is held in two places, the static member used by the selection and the
        // application's option; a command has to change both together.
        EXPECT_EQ(m_app->GeteOptionsMultiselect(), c.touchedAfter) << c.command;
    }
    m_app->SeteOptionsMultiselect(CRivletApp::OPTIONS_MULTISELECT_ENCLOSED);
}

}  // namespace layouttools
