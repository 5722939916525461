// The selecting tool and the layout view's routing of mouse and keys on the sample planograms
// under the offscreen platform: presses that become clicks or drags, the context menus of each
// kind of object read back through the chooser, the double-click wait of the GDI path, side
// views, the attach type, the scene graph's Alt drag and cursors, and the BPT layout's menu.
#include "LayoutTools.h"

#include "core/Controller.h"

#include <gtest/gtest.h>

namespace layoutinput {

using layouttools::CLoggingTool;
using layouttools::FindEntry;
using layouttools::FindPopup;
using layouttools::LayoutTools;
using layouttools::MenuChooser;
using layouttools::MenuEntry;

// All three fields must be empty. An item disabled by giving it id 0 still has its text, and a
// popup has its items, so neither is taken for a separator.
bool IsSeparator(const MenuEntry& entry) { return entry.id == 0 && entry.text.empty() && entry.items.empty(); }

// Separators neither stand twice in a row nor end a menu.
void ExpectTidy(const std::vector<MenuEntry>& menu, const char* what)
{
    // An empty menu passes with no check at all, so callers first assert that the menu has entries
    // or compare its exact contents. A separator standing first is not reported either; only the
    // end and direct neighbours are looked at.
    for (size_t i = 0; i < menu.size(); ++i) {
        if (!IsSeparator(menu[i]))
            continue;
        EXPECT_NE(i + 1, menu.size()) << what << ": the last entry";
        // EXPECT_NE lets the loop go on after a failure, so this guard keeps menu[i + 1] from
        // reading past the end when the last entry is a separator.
        if (i + 1 < menu.size())
            EXPECT_FALSE(IsSeparator(menu[i + 1])) << what << ": doubled at " << i;
    }
}

// Splits a click in two and looks at the tool in between: after the press the button is marked
// down and nothing is selected, and only the release changes the selection. A drag takes the other
// path, covered by the next test.
TEST_F(LayoutTools, APressAndReleaseWithoutMovementSelectsAtTheRelease)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    const CPoint at = PointOf(*pLayout, products[0]);
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // On the GDI path a press is held back for the double-click time. Pumping messages alone would
    // not deliver it, and m_bButtonDown would be read before the tool had seen the press.
    Settle(pLayout);
    auto* pTool = dynamic_cast<CSelectingTool*>(pLayout->m_pToolState);
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->m_bButtonDown, 1) << "the press waits for its release";
    EXPECT_TRUE(Selection(*pLayout).empty());
    Post(*pLayout, WM_LBUTTONUP, 0, at);
    testsupport::PumpMessages();
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{products[0]});
    EXPECT_EQ(pTool->m_bButtonDown, 0);
    // The same pointer as before the release: a plain click does not end the selecting tool or put
    // another one in its place.
    EXPECT_EQ(pLayout->m_pToolState, pTool);
}

// Each case builds a selection by clicks, presses an object and moves with the button held. The
// first move settles both the selection and the tool that follows; the release then leads back to
// the selecting tool, which is also where the next case has to start.
TEST_F(LayoutTools, ADragSelectsWhatWasPressedAndAsksForTheMovingOrCopyingTool)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    const VObject* a = products[0];
    const VObject* b = products[2];
    const VObject* c = products[3];
    // In the last case c is selected and a is pressed with Ctrl. The result is {a}, not {c, a}:
    // Ctrl extends the selection on a click, but on a drag it only chooses copying, and an
    // unselected object still replaces what was selected.
    struct Case {
        const char* what;
        std::vector<const VObject*> before;  // selected by clicks first
        const VObject* pressed;
        UINT keys;
        std::vector<const VObject*> after;
        int nextKind;
    } cases[] = {
        {"an unselected object is dragged alone", {a}, b, 0, {b}, TOOL_MOVING},
        {"a member of a selection drags all", {a, b}, b, 0, {a, b}, TOOL_MOVING},
        {"Ctrl at the press copies", {c}, a, MK_CONTROL, {a}, TOOL_COPYING},
    };
    for (const Case& k : cases) {
        // The first click comes without Ctrl and so drops whatever the previous case left
        // selected; the Ctrl clicks after it add to the selection. The vectors are compared in
        // order, so the objects have to be clicked in the order listed in before.
        Click(*pLayout, PointOf(*pLayout, k.before[0]));
        for (size_t i = 1; i < k.before.size(); ++i)
            Click(*pLayout, PointOf(*pLayout, k.before[i]), MK_CONTROL);
        ASSERT_EQ(Selection(*pLayout), k.before) << k.what;
        const CPoint at = PointOf(*pLayout, k.pressed);
        Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON | k.keys, at);
        Settle(pLayout);
        // Four pixels to the side are enough for a drag. The key flags are repeated from the
        // press, as a real mouse message carries them each time.
        Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON | k.keys, at + CPoint(4, 0));
        testsupport::PumpMessages();
        EXPECT_EQ(Selection(*pLayout), k.after) << k.what;
        // The layout holds the mouse capture as long as the drag lasts. The check after the
        // release makes sure that it is given up again.
        EXPECT_EQ(CWnd::GetCapture(), pLayout) << k.what;
        ASSERT_NE(pLayout->m_pToolState, nullptr);
        EXPECT_EQ(pLayout->m_pToolState->m_State, k.nextKind) << k.what;
        // The tool that takes over keeps the one it replaced in m_pPrevious. The selecting tool is
        // therefore still alive and can be asked whether it cleared its button flag; left set, the
        // coming release would count as a click.
        auto* pSelecting = dynamic_cast<CSelectingTool*>(pLayout->m_pToolState->m_pPrevious);
        ASSERT_NE(pSelecting, nullptr) << k.what;
        EXPECT_EQ(pSelecting->m_bButtonDown, 0) << "a drag is no click";
        // Released where it was pressed: nothing moves and the selecting tool comes back.
        Post(*pLayout, WM_LBUTTONUP, k.keys, at);
        testsupport::PumpMessages();
        EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING) << k.what;
        EXPECT_NE(CWnd::GetCapture(), pLayout) << k.what;
    }
}

// The same gesture as in the drag test above, but in the scene graph with projection on. The
// pressed object still becomes the selection, while no capture is taken and no other tool is asked
// for.
TEST_F(LayoutTools, InPerspectiveADragSelectsButStartsNoMove)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    // The frame's height leaves the view the client height it had before the bars took theirs
    // (a client 403 pixels high shows the perspective scene far too small, bars or none).
    Size(*pLayout, 640, 530);
    pLayout->SetProjection(1);
    pLayout->Refresh();
    Shot(*pLayout, "tools_perspective");
    // The outcome depends on this setting: the test describes the case where moving in projection
    // is off, so it stops here if that does not hold.
    ASSERT_EQ(pLayout->GetMoveInProjection(), 0);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    const VObject* pObject = nullptr;
    CPoint at;
    CRect client;
    pLayout->GetClientRect(&client);
    // Walks the client area in steps of 7 pixels, starting 10 pixels inside, and asks the viewport
    // what lies under each point. Both loop conditions test pObject, so the search ends at the
    // first product, and at keeps the point where it was hit.
    for (int y = client.top + 10; y < client.bottom && !pObject; y += 7)
        for (int x = client.left + 10; x < client.right && !pObject; x += 7)
            if (const VObject* p = pLayout->GetViewPort()->GetTaluSelectedObject(CPoint(x, y), 1, 3, 3);
                p && p->Cell() && p->Cell()->GetHierarchyLevel() == HL_PRODUCT) {
                pObject = p;
                at = CPoint(x, y);
            }
    ASSERT_NE(pObject, nullptr) << "a product is under some point";
    // Moves already waiting at the press are the press's; the one after it is the drag.
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, at);
    testsupport::PumpMessages();
    Post(*pLayout, WM_MOUSEMOVE, MK_LBUTTON, at + CPoint(6, 0));
    testsupport::PumpMessages();
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pObject});
    EXPECT_NE(CWnd::GetCapture(), pLayout);
    // The selecting tool still names itself as the next state, so no change to a moving or copying
    // tool is pending.
    EXPECT_EQ(pLayout->m_pToolState->m_NextState, TOOL_SELECTING);
    Post(*pLayout, WM_LBUTTONUP, 0, at + CPoint(6, 0));
    testsupport::PumpMessages();
}

// Right-clicks a product, a shelf and empty space in turn. Each right-click also selects what lies
// under the pointer, and the menu is built for that selection, so the checks on Selection and on
// the entries belong together.
TEST_F(LayoutTools, EachKindOfObjectGetsItsOwnContextMenu)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // A product.
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    auto menu = ContextMenu(*pLayout, PointOf(*pLayout, products[0]));
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].text, "&Edit Product Data...");
    EXPECT_EQ(menu[0].id, 32957u);
    EXPECT_EQ(FindEntry(menu, 50049), nullptr);
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{products[0]});
    ExpectTidy(menu, "product");
    // A shelf: "Percentage Used" third.
    const auto shelves = ObjectsAt(*pLayout, HL_SUBFIXTURE);
    CPoint shelfPoint;
    // The shelf is pressed at a point where VisiblePoint found it in view. Without such a point
    // shelfPoint has no useful value, hence the assertion before the click.
    ASSERT_TRUE(VisiblePoint(*pLayout, shelves[0], shelfPoint));
    menu = ContextMenu(*pLayout, shelfPoint);
    ASSERT_GT(menu.size(), 2u);
    EXPECT_EQ(menu[0].text, "Edit Subfixture &Data...");
    EXPECT_EQ(menu[2].id, 33028u);
    EXPECT_EQ(menu[2].text, "Percentage Used");
    EXPECT_EQ(FindEntry(menu, 52033), nullptr) << "no assembly";
    ExpectTidy(menu, "shelf");
    // Empty space: the root, a section, with its layers and side views.
    menu = ContextMenu(*pLayout, EmptyPoint(*pLayout));
    // Where nothing is hit, the root takes the place of the object: it becomes the sole selection,
    // the active layer flag is set and the selection type is cells.
    EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pLayout->GetViewPort()->Root()});
    EXPECT_EQ(CLayout::m_bActiveLayer, 1);
    EXPECT_EQ(pLayout->GetSelectObjectList().m_SelectionType, SELECTION_CELLS);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].text, "Edit Section &Data...");
    EXPECT_EQ(FindEntry(menu, 33189), nullptr) << "Rescore Composite";
    EXPECT_EQ(FindEntry(menu, 33179), nullptr) << "no scorecard without a highlight";
    const MenuEntry* pLayers = FindPopup(menu, "Set &Layer");
    ASSERT_NE(pLayers, nullptr);
    std::vector<std::string> names;
    std::vector<UINT> ids;
    for (const MenuEntry& layer : pLayers->items) {
        names.push_back(layer.text);
        ids.push_back(layer.id);
    }
    // Names and ids are gathered separately but in the same order, so together they tie each layer
    // to its command: the base layer comes last with the lowest id, 5151, and the ids rise by one
    // towards the top of the menu.
    EXPECT_EQ(names, (std::vector<std::string>{"Winter 2026 Plan", "Autumn 2026", "Spring 2026", "Base Layer"}));
    EXPECT_EQ(ids, (std::vector<UINT>{5154, 5153, 5152, 5151}));
    const MenuEntry* pSide = FindPopup(menu, "Side Views");
    ASSERT_NE(pSide, nullptr);
    std::vector<std::string> sideTexts;
    for (const MenuEntry& item : pSide->items)
        sideTexts.push_back(item.text);
    EXPECT_EQ(sideTexts, (std::vector<std::string>{"Set Left", "Set Right", "Reset", "View Left", "View Right",
                                                   "View Both", "View Products", "", "Top to Top", "Top to Bottom",
                                                   "Bottom to Bottom", "Ground to Top", "Notch Number"}));
    // These five items act as one choice. The checked one is 52014 plus the dimension method: with
    // method 3 only 52017 is checked, and a method of 0 would leave all five unchecked.
    for (const MenuEntry& item : pSide->items)
        if (item.id >= 52015 && item.id <= 52019)
            EXPECT_EQ(item.checked, item.id == 52014u + UINT(pLayout->GetDimMethod())) << item.text;
    // The expected state is taken from the layout's own cuts rather than fixed: an item is grayed
    // exactly when the cut of its side equals -2000.0. The item with id 51711 must be enabled
    // whatever the cuts are.
    EXPECT_EQ(FindEntry(pSide->items, 51713)->grayed, pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT) == -2000.0);
    EXPECT_EQ(FindEntry(pSide->items, 51712)->grayed, pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT) == -2000.0);
    EXPECT_FALSE(FindEntry(pSide->items, 51711)->grayed);
    ExpectTidy(menu, "section");
    ExpectTidy(pSide->items, "side views");
}

// The read-only mark is set on an open layout before any menu is asked for. The edit item then
// keeps its id 32957 and changes only its wording, while items that would alter the planogram are
// grayed and lose their id.
TEST_F(LayoutTools, ReadOnlyViewsSayViewAndGrayWhatWouldChange)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    pLayout->SetToBeReadOnlyPlanogram();
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    auto menu = ContextMenu(*pLayout, PointOf(*pLayout, products[0]));
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].text, "View Product Data...");
    EXPECT_EQ(menu[0].id, 32957u);
    menu = ContextMenu(*pLayout, EmptyPoint(*pLayout));
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].text, "View Section &Data...");
    const MenuEntry* pSide = FindPopup(menu, "Side Views");
    ASSERT_NE(pSide, nullptr);
    ASSERT_GE(pSide->items.size(), 3u);
    // The first three side view items are the ones that set or reset a side; the items for viewing
    // come after them and are not checked here.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(pSide->items[i].grayed) << pSide->items[i].text;
        EXPECT_EQ(pSide->items[i].id, 0u) << "the frame's update cannot enable it again";
    }
    // Two products selected: the single-object items are grayed.
    Click(*pLayout, PointOf(*pLayout, products[0]));
    // The right-click carries Ctrl, so it adds the second product to the one just clicked instead
    // of replacing it. That gives the two selected objects the menu is checked for.
    menu = ContextMenu(*pLayout, PointOf(*pLayout, products[2]), MK_CONTROL);
    EXPECT_EQ(Selection(*pLayout).size(), 2u);
    ASSERT_GT(menu.size(), 1u);
    EXPECT_TRUE(menu[0].grayed);
    EXPECT_EQ(menu[0].id, 0u);
    EXPECT_TRUE(menu[1].grayed) << "Format";
    ExpectTidy(menu, "two products");
}

// Runs the same right-click on empty space for four record types. The type is written to the
// sample before the planogram is opened, and each case opens its own layout, so the menu reflects
// the type stored at that moment.
TEST_F(LayoutTools, PlanogramKindsDecideTheSectionItems)
{
    struct Case {
        const char* kind;
        bool assign;        // Assign and Approve Planogram offered
        bool disassemble;   // 50046
        bool editing;       // Cut, Paste, Open New Layout and the layers stay
    } cases[] = {
        {"M", true, false, true}, {"C", false, false, true}, {"D", false, true, true}, {"F", false, false, false},
    };
    for (const Case& c : cases) {
        s_sample->Execute(std::string("UPDATE tsydata.lv7loc SET record_type = '") + c.kind +
                          "' WHERE lv7loc_id = 90001");
        CLayout* pLayout = OpenGdi(layouttest::kCereal);
        ASSERT_NE(pLayout, nullptr) << c.kind;
        // Marked as a model view, as the model planogram's opener titles it.
        CString model;
        model.LoadString(55198);
        pLayout->SetFileDistributionTitle(model + " " + pLayout->GetTitle());
        ASSERT_EQ(pLayout->IsModelView(), 1);
        const auto menu = ContextMenu(*pLayout, EmptyPoint(*pLayout));
        ASSERT_FALSE(menu.empty()) << c.kind;
        // Only type M can offer the two items, and even then not for a fixture assembly. For the
        // other types offered is false and both ids must be missing from the menu.
        const bool offered = c.assign && !pLayout->m_bFixtureAssembly;
        EXPECT_EQ(FindEntry(menu, 33038) != nullptr, offered) << c.kind;
        EXPECT_EQ(FindEntry(menu, 33039) != nullptr, offered) << c.kind;
        if (offered) {
            // The position is needed here, not just the entry, because the neighbours are checked
            // as well. If the id is missing, at ends at menu.size() and ASSERT_LT stops the test;
            // ASSERT_GT keeps at - 1 from wrapping below zero.
            size_t at = 0;
            while (at < menu.size() && menu[at].id != 33038)
                ++at;
            ASSERT_GT(at, 0u);
            ASSERT_LT(at + 1, menu.size());
            EXPECT_TRUE(IsSeparator(menu[at - 1])) << "a separator before them";
            EXPECT_EQ(menu[at].text, "Assign Planogram");
            EXPECT_EQ(menu[at + 1].text, "Approve Planogram");
        }
        EXPECT_EQ(FindEntry(menu, 33189), nullptr) << c.kind << ": Rescore Composite never stays";
        EXPECT_EQ(FindEntry(menu, 50046) != nullptr, c.disassemble) << c.kind;
        // 57635 is the standard MFC id of Cut and stands for the editing items. Type F is the only
        // case where it and the layer popup are both gone.
        EXPECT_EQ(FindEntry(menu, 57635) != nullptr, c.editing) << c.kind;
        EXPECT_EQ(FindPopup(menu, "Set &Layer") != nullptr, c.editing) << c.kind;
        ExpectTidy(menu, c.kind);
        // Closes the case's frame and lets the pending events run, so that the next case does not
        // open its layout beside the old one.
        pLayout->GetParentFrame()->DestroyWindow();
        testsupport::ProcessPendingEvents();
    }
    // The last case leaves the row at F. Type M is written back for whatever uses the sample
    // afterwards.
    s_sample->Execute("UPDATE tsydata.lv7loc SET record_type = 'M' WHERE lv7loc_id = 90001");
}

// The routing. -----------------------------------------------------------------------------

TEST_F(LayoutTools, AGdiDoubleClickReachesTheToolOnlyAsADoubleClick)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    std::vector<std::string> log;
    // Constructing the tool installs it on the layout, so the pointer is not kept. It goes on
    // writing to the local log, which is why the test ends by changing to the selecting tool
    // before log goes out of scope.
    new CLoggingTool(pLayout, TOOL_FACINGS, log);
    const CPoint at(200, 200);
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(*pLayout, WM_LBUTTONUP, 0, at);
    Post(*pLayout, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    Post(*pLayout, WM_LBUTTONUP, 0, at);
    testsupport::PumpMessages();
    // Four messages go in and three come out: the first press is dropped once the double-click
    // arrives, but its release still gets through. A tool must therefore cope with a release that
    // had no press before it.
    EXPECT_EQ(log, (std::vector<std::string>{"up", "dblclk", "up"}));
    log.clear();
    // A single click: the press waits for the double-click time, then both come in order.
    Post(*pLayout, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Post(*pLayout, WM_LBUTTONUP, 0, at);
    Post(*pLayout, WM_MOUSEMOVE, 0, at + CPoint(3, 3));
    testsupport::PumpMessages();
    // The release and the move are held back too, not just the press. If they went ahead, the tool
    // would see the release before the press it belongs to.
    EXPECT_TRUE(log.empty()) << "nothing before the double-click time";
    Settle(pLayout);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "move"}));
    log.clear();
    // The right button likewise.
    Post(*pLayout, WM_RBUTTONDOWN, MK_RBUTTON, at);
    Post(*pLayout, WM_RBUTTONUP, 0, at);
    Post(*pLayout, WM_RBUTTONDBLCLK, MK_RBUTTON, at);
    Settle(pLayout);
    EXPECT_EQ(log, (std::vector<std::string>{"rup", "rdblclk"}));
    pLayout->m_pToolState->ChangeState(TOOL_SELECTING);
}

// Sends six button messages while the layout is marked as a left side view. Both presses and the
// left double-click are dropped; the two releases and the right double-click still reach the tool.
TEST_F(LayoutTools, ASideViewTakesNoPresses)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    std::vector<std::string> log;
    new CLoggingTool(pLayout, TOOL_FACINGS, log);
    pLayout->m_nSideViewPos = CLayout::LAYOUTPOS_LEFT;
    const CPoint at(200, 200);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK})
        Post(*pLayout, message, 0, at);
    // Waits out the double-click time before the log is read, so a press that was merely delayed
    // would show up as well.
    Settle(pLayout);
    pLayout->m_nSideViewPos = CLayout::LAYOUTPOS_MAIN;
    EXPECT_EQ(log, (std::vector<std::string>{"up", "rup", "rdblclk"}));
    pLayout->m_pToolState->ChangeState(TOOL_SELECTING);
}

// Each case sets the main frame's attach type by command and the layout's forced type directly,
// then sends a single release. No press is needed, since the keys are read at the release.
TEST_F(LayoutTools, ShiftAtTheReleaseFlipsTheAttachTypeAgainstTheMainFrames)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // With Shift the result depends on the frame alone: 33029 ends at 2 whether the forced type
    // was 1 or 2, and 33030 ends at 1. Without Shift the forced type stays as it was, even where
    // it differs from the frame's choice.
    struct Case {
        UINT frameCommand;  // 33029 open shelf, 33030 pegboard
        UINT keys;
        int forcedBefore;
        int forcedAfter;
    } cases[] = {
        {33029, MK_SHIFT, 1, 2}, {33029, MK_SHIFT, 2, 2}, {33030, MK_SHIFT, 2, 1},
        {33030, MK_SHIFT, 1, 1}, {33030, 0, 1, 1},        {33029, 0, 2, 2},
    };
    for (const Case& c : cases) {
        m_pMain->SendMessage(WM_COMMAND, c.frameCommand);
        pLayout->SetForcedAttachType(c.forcedBefore);
        Post(*pLayout, WM_LBUTTONUP, c.keys, EmptyPoint(*pLayout));
        testsupport::PumpMessages();
        EXPECT_EQ(pLayout->GetForcedAttachType(), c.forcedAfter) << c.frameCommand << " " << c.keys;
        // The main frame reports the layout's forced type as the current one, so both have to
        // agree after the release.
        EXPECT_EQ(m_pMain->GetCurrentLayoutAttachType(), c.forcedAfter);
    }
    // Puts the frame back to open shelf, since the cases switch it to pegboard along the way.
    m_pMain->SendMessage(WM_COMMAND, 33029);
}

// The distance is tested on each axis alone: 5 pixels start nothing, 6 start the rubber band.
// Messages are sent rather than posted, so each one is handled before the next line runs.
TEST_F(LayoutTools, TheSceneGraphsAltDragStartsARubberBandBeyondFivePixels)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    Size(*pLayout, 640, 480);
    pLayout->Refresh();
    Shot(*pLayout, "tools_scene");
    CSelectionManager::m_Touched = 1;
    CRect client;
    pLayout->GetClientRect(&client);
    // The drag starts 4 pixels inside the top left corner and, for a band, ends 4 pixels inside
    // the opposite one. The band thus spans nearly the whole view, which is why all products are
    // expected in it.
    const CPoint from(client.left + 4, client.top + 4);
    QWidget* widget = AfxGetClientWidget(pLayout->GetSafeHwnd());
    struct Case {
        CPoint move;
        bool band;
    } cases[] = {{CPoint(5, 0), false}, {CPoint(0, 5), false}, {CPoint(6, 0), true}, {CPoint(0, 6), true}};
    for (const Case& c : cases) {
        // Clears what an earlier case selected, so that the selection read below can only come
        // from this case's own drag.
        pLayout->GetSelectObjectList().UnselectObjects(true);
        HoldKeys(*pLayout, Qt::AltModifier);
        // The flags of a mouse message have no bit for Alt, so the key has to show in the key
        // state. A negative value means that it is down.
        ASSERT_LT(::GetKeyState(VK_MENU), 0);
        pLayout->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        // What the rubber band's own loop reads: a drag to the far corner and the release.
        const QPoint corner(client.right - 4, client.bottom - 4);
        // The band runs its own loop inside the WM_MOUSEMOVE sent below, so its input must already
        // be queued by then, or the loop would find no release to end it. Without a band nothing
        // is queued, as the events would otherwise be delivered as an ordinary drag.
        if (c.band) {
        // Qt takes ownership of a posted event and deletes it after delivery, so it has to come
        // from new and must not be touched again here.
        QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseMove, QPointF(corner),
                                                            QPointF(widget->mapToGlobal(corner)), Qt::NoButton,
                                                            Qt::LeftButton, Qt::AltModifier));
        QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(corner),
                                                            QPointF(widget->mapToGlobal(corner)), Qt::LeftButton,
                                                            Qt::NoButton, Qt::AltModifier));
        }
        const CPoint to = from + c.move;
        pLayout->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        testsupport::PumpMessages();
        HoldKeys(*pLayout, Qt::NoModifier);
        const auto got = Selection(*pLayout);
        if (c.band) {
            // The count and the level check work together: as many objects as there are products,
            // and each of them a product, so no shelf or section was caught by the band.
            EXPECT_EQ(got.size(), ObjectsAt(*pLayout, HL_PRODUCT).size()) << c.move.x << "," << c.move.y;
            for (const VObject* p : got)
                EXPECT_EQ(p->Cell()->GetHierarchyLevel(), HL_PRODUCT);
        } else {
            EXPECT_TRUE(got.empty()) << c.move.x << "," << c.move.y;
        }
        pLayout->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        testsupport::PumpMessages();
    }
}

// Held keys win over the mouse mode. Ctrl gives the zoom pair 242 and 243, Shift the pan pair and
// Alt the rotate pair, where the second of each pair is for a pressed button. Ctrl with Alt gives
// 247 with or without the button, even in pan mode.
TEST_F(LayoutTools, TheControllersCursorFollowsItsModeAndTheKeys)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_NE(pLayout->GetController(), nullptr);
    const auto cursor = [](UINT id) { return layouttools::ProgramCursor(id); };
    // A system cursor that is not among the expected ones. It is set before each call, so a row
    // with 0 can tell that SetTaluCursor left the cursor alone.
    const HCURSOR unchanged = ::LoadCursor(nullptr, IDC_CROSS);
    struct Case {
        TaluMouseMode mode;
        Qt::KeyboardModifiers keys;
        UINT flags;
        UINT expected;  // 0: left as it was
    } cases[] = {
        {TALU_MOUSE_NONE, Qt::ControlModifier | Qt::AltModifier, 0, 247},
        {TALU_MOUSE_PAN, Qt::ControlModifier | Qt::AltModifier, MK_LBUTTON, 247},
        {TALU_MOUSE_LIGHT, Qt::NoModifier, 0, 247},
        {TALU_MOUSE_NONE, Qt::NoModifier, 0, 0},
        {TALU_MOUSE_NONE, Qt::NoModifier, MK_LBUTTON, 0},
        {TALU_MOUSE_NONE, Qt::ControlModifier, 0, 242},
        {TALU_MOUSE_ROTATE, Qt::ControlModifier, MK_LBUTTON, 243},
        {TALU_MOUSE_NONE, Qt::ShiftModifier, MK_LBUTTON, 245},
        {TALU_MOUSE_NONE, Qt::AltModifier, 0, 240},
        {TALU_MOUSE_ROTATE, Qt::NoModifier, MK_LBUTTON, 241},
        {TALU_MOUSE_ZOOM, Qt::NoModifier, 0, 242},
        {TALU_MOUSE_ZOOM, Qt::NoModifier, MK_LBUTTON, 243},
        {TALU_MOUSE_PAN, Qt::NoModifier, 0, 244},
        {TALU_MOUSE_PAN, Qt::NoModifier, MK_LBUTTON, 245},
    };
    for (const Case& c : cases) {
        pLayout->GetController()->SetMouseMode(c.mode);
        HoldKeys(*pLayout, c.keys);
        ::SetCursor(unchanged);
        // Only the button flags are passed in. The mode comes from the controller and the keys
        // from the key state, so both have to be set before this call.
        pLayout->SetTaluCursor(c.flags);
        EXPECT_EQ(::GetCursor(), c.expected ? cursor(c.expected) : unchanged) << c.mode << " " << c.expected;
        // If the cursor could not be loaded, the comparison above might hold with null on both
        // sides. This check rules that out.
        if (c.expected)
            EXPECT_NE(cursor(c.expected), nullptr);
    }
    HoldKeys(*pLayout, Qt::NoModifier);
    pLayout->GetController()->SetMouseMode(TALU_MOUSE_NONE);
}

// One pixel counts as one unit on either axis. The drag goes 30 pixels right and 10 up: y grows
// downwards, so moving up raises the pitch from 10 to 20, and moving right raises the yaw from 20
// to 50.
TEST_F(LayoutTools, TheCameraToolsDragTurnsPitchAndYaw)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    VViewport* pViewport = pLayout->GetViewPort();
    pViewport->SetCameraPitch(10);
    pViewport->SetCameraYaw(20);
    pLayout->SetPitchAndYaw(CPoint(100, 100), CPoint(130, 90));
    EXPECT_FLOAT_EQ(pViewport->GetCameraPitch(), 20.0f);  // + (100 - 90)
    EXPECT_FLOAT_EQ(pViewport->GetCameraYaw(), 50.0f);    // - (100 - 130)
}

// The layout is opened once and only the database row and the active flag change between cases, so
// the menu has to look both up each time it is built.
TEST_F(LayoutTools, ABptLayoutsRightClickOnEmptySpaceShowsItsOwnMenu)
{
    m_app->LoadPlanogram(92001, 1, TSWA_BPT_LAYOUT);
    testsupport::ProcessPendingEvents();
    auto* pLayout = dynamic_cast<CBPTLayout*>(ActiveLayout());
    ASSERT_NE(pLayout, nullptr);
    Size(*pLayout, 640, 480);
    pLayout->Refresh();
    // Without the row the flag picks the wording, Inactivate for 1 and Activate for 0, and the
    // item is enabled. With the row the item is grayed and reads Activate although the flag is 1.
    struct Case {
        bool row;     // the BPT has its tsydata.BPT_mast row
        int active;
        const char* text;
        bool grayed;
    } cases[] = {{true, 1, "Activate BPT", true}, {false, 1, "Inactivate BPT", false}, {false, 0, "Activate BPT", false}};
    for (const Case& c : cases) {
        if (!c.row)
            s_sample->Execute("DELETE FROM tsydata.bpt_mast WHERE lv7loc_id = 92001");
        pLayout->m_bBPTActive = c.active;
        // The flag is static and keeps its value between menus. Clearing it first means that the 1
        // found afterwards was set by this right-click.
        CLayout::m_bActiveLayer = 0;
        const auto menu = ContextMenu(*pLayout, EmptyPoint(*pLayout));
        EXPECT_EQ(Selection(*pLayout), std::vector<const VObject*>{pLayout->GetViewPort()->Root()});
        EXPECT_EQ(CLayout::m_bActiveLayer, 1);
        const MenuEntry* pItem = FindEntry(menu, 33182);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->text, c.text);
        EXPECT_EQ(pItem->grayed, c.grayed);
        EXPECT_EQ(FindEntry(menu, 33178)->grayed, c.row);
        // Puts the deleted row back after each case that removed it, so the next case and later
        // users of the sample find it again.
        if (!c.row)
            s_sample->Execute("INSERT INTO tsydata.bpt_mast (lv7loc_id, merch_level, merch_id, location_level, "
                              "location_id, profile_id, active_status, valid_status, merch_name, location_name, "
                              "bpt_sequence) VALUES (92001, 4, 31, 1, 1, 1, 1, 1, 'Cereal', 'Larkfield Stores', 1)");
    }
}

}  // namespace layoutinput
