// The layout view's bars and navigation on the sample data, with messages posted to its real
// windows: the tool bar, palette and status bar, the palette buttons' states, the return to
// the selecting tool, drilling down and up, the level and view boxes, and further layout
// windows and the layout editor opened on the object pointed at.
#include "LayoutTools.h"

#include "LEGridView.h"
#include "MultiLineToolTip.h"
#include "TSAccess.h"
#include "TSXStatusBar.h"
#include "VDrawer.h"

#include "DrillPogSelect.h"
#include "LayoutOverlayLink.h"
#include "layoutdlgs/StatusBarDlg.h"
#include "QAGraphView.h"
#include "MktFincPeriodDlg.h"
#include "QEGridView.h"
#include "CellBuilder.h"
#include "DV.h"
#include "Label.h"
#include "LabelSet.h"
#include "StatusBarSet.h"
#include "Hierarchy.h"

#include "bars/MiniDockFrameWnd.h"
#include "bars/ToolBar.h"
#include "controls/ComboBox.h"

namespace layouttools {
namespace {

// The expected names are asked of a CLocationHierarchy made for the call, so the level box tests
// compare with whatever the hierarchy calls its levels and need no change when a name does.
std::string LevelName(HL_TYPE level)
{
    CString name;
    CLocationHierarchy().GetName(level, name);
    return testsupport::Str(name);
}

// The entries keep the box's own order, so one comparison with a vector checks the texts, their
// number and their order. An empty box gives an empty vector.
std::vector<std::string> ComboEntries(CComboBox& combo)
{
    std::vector<std::string> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        entries.push_back(testsupport::Str(text));
    }
    return entries;
}

// Gives the width in the window's client pixels and in the window's own font. A fresh device
// context starts with the default font, so measuring without the selection would give a width that
// cannot be compared with the pane widths.
int TextWidthIn(CWnd& window, const char* text)
{
    CClientDC dc(&window);
    CFont* pOld = dc.SelectObject(window.GetFont());
    const int width = dc.GetTextExtent(text).cx;
    // The former font goes back in before the context is released at the end of the function. A
    // null pOld means that no selection took place, and then there is nothing to put back.
    if (pOld)
        dc.SelectObject(pOld);
    return width;
}

// The drill planes' cells, from the first step.
std::vector<const CCubeCell*> StackCells(const CLayout& view)
{
    // The cells are borrowed pointers and are compared by identity: two stacks are equal when they
    // hold the same cells in the same order. In the drill tests the last entry is the view's root
    // cell.
    std::vector<const CCubeCell*> cells;
    const auto* pPlanes = view.GetDrillPlaneArray();
    for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
        cells.push_back((*pPlanes)[i]->m_pCell);
    return cells;
}

// Changes the cell in memory. The assertion sits in a void helper, so a refused value marks the
// test as failed and leaves this helper, while the calling test carries on with its next line.
void SetNumber(CCubeCell& cell, WORD field, double value)
{
    CDV number(DV_DOUBLE);
    number.SetNum(value);
    ASSERT_TRUE(cell.SetValue(field, &number)) << field;
}

// The first shelf (a sub-fixture of type 2) holding products, below the cell.
CCubeCell* ShelfWithProducts(const CCubeCell* pCell)
{
    // A depth-first search that judges a cell by its children: when a child is a product and the
    // cell itself is a sub-fixture of type 2, the cell is the answer, not the child. Otherwise
    // each child cell is searched in turn, and null comes back when no branch holds such a shelf.
    // The result is not const because the caller changes the shelf's width.
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
        auto* pChildCell = dynamic_cast<CCubeCell*>(pChild);
        if (!pChildCell)
            continue;
        if (pChildCell->GetHierarchyLevel() == HL_PRODUCT && pCell->GetHierarchyLevel() == HL_SUBFIXTURE &&
            pCell->GetLongValue(25) == 2)
            return const_cast<CCubeCell*>(pCell);
        if (CCubeCell* pFound = ShelfWithProducts(pChildCell))
            return pFound;
    }
    return nullptr;
}

// Reads two protected members without making an object of this type. A derived class may name an
// inherited protected member, and the pointer to member it forms belongs to the base, so it can be
// applied to a plain CLEGridView with no cast. The Probe structs further down rest on the same
// rule.
struct ReadOnlyProbe : CLEGridView {
    static int ReadOnly(CLEGridView& v) { return v.*(&ReadOnlyProbe::m_bReadOnlyPlanogram); }
    static int ModelGrid(CLEGridView& v) { return v.*(&ReadOnlyProbe::m_bModelGrid); }
};

}  // namespace

// Each test starts the application anew in SetUp, so view, cell and object pointers hold for one
// test at most. The sample database is shared by the suite, and a test that changes its rows has
// to put them back before it ends, or the tests after it see the change.
class LayoutNavigation : public LayoutTools {
protected:
    // A data source of its own: each suite's database is a new one.
    void SetUp() override { OpenApp(*s_sample, "oxel_layoutnavigation", "ADMIN pw 1 1 dsn u p"); }
    // A store (or other location) from the catalogue's list, drawn with GDI at a fixed size.
    CLayout* OpenLocation(int list, const char* code)
    {
        // The answer IDYES goes with the GDI drawing; the tests that need the scene graph open
        // with IDNO and assert that UsingTalu() is 1. A failed opening returns null, which callers
        // must assert on before they use the view.
        CLayout* pLayout = OpenFromCatalogue(list, code, IDYES);
        if (pLayout) {
            // The fixed size comes before the refresh, so the picture is laid out for it and the
            // points and rectangles the tests compute belong to what is drawn.
            Size(*pLayout, 720, 540);
            pLayout->Refresh();
            testsupport::PumpMessages();
        }
        return pLayout;
    }
    // Posts what Windows sends for a double click: the second press arrives as WM_LBUTTONDBLCLK in
    // place of another WM_LBUTTONDOWN, after a whole single click. The button-up messages carry 0,
    // since the button is no longer held. Settle comes last, so the effects, a drill step among
    // them, are in place on return.
    static void DoubleClick(CLayout& view, CPoint point)
    {
        Post(view, WM_LBUTTONDOWN, MK_LBUTTON, point);
        Post(view, WM_LBUTTONUP, 0, point);
        Post(view, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        Post(view, WM_LBUTTONUP, 0, point);
        Settle(&view);
    }
    // A store's departments are not drawn in the GDI top view: they are chosen as a click
    // would choose them.
    static void Pick(CLayout& view, const VObject* pObject, bool add = false)
    {
        // Without add the former selection is dropped first, so exactly this object is selected;
        // with add it joins the others, which is how the tests get two selected objects. The
        // object belongs to the view, so it has to be looked up again after a drill step has
        // changed what the view shows.
        CSelectionManager& selection = view.GetSelectObjectList();
        if (!add)
            selection.UnselectObjects(true);
        selection.AddTail(const_cast<VObject*>(pObject));
    }
    // The object of the level whose cell has the code (field 67).
    static const VObject* ObjectCoded(CLayout& view, HL_TYPE level, const char* code)
    {
        // The first match in the order of ObjectsAt wins, and null means that the level shows no
        // such object. Whole codes are compared: "S001-1" would not find the section "S001-11".
        for (const VObject* pObject : ObjectsAt(view, level))
            if (testsupport::Str(pObject->Cell()->GetStringValue(67)) == code)
                return pObject;
        return nullptr;
    }
    // Asks the view's own update handler, as a menu or tool bar would, but records the answer
    // instead of greying a button. The FALSE tells DoUpdate not to disable a command merely
    // because it has no handler, so a false result comes from a handler's decision.
    static bool Enabled(CLayout& view, UINT id)
    {
        CCheckRecorder update(id);
        update.DoUpdate(&view, FALSE);
        return update.m_bEnabled != FALSE;
    }
    // The planogram chooser of a live section answered with its first version.
    static void ChooseFirstVersion(testsupport::DialogScript& script)
    {
        // Has to be called before the command that opens the chooser, because the dialog is modal
        // and runs inside that command. One call supplies one answer: a step that asks three times
        // needs three calls. The selection message goes first, so a version is chosen by the time
        // OK is pressed.
        script.OnDialog(cDrillPogSelect::IDD, [](CDialog& d) {
            d.SendMessage(WM_DLGGRID_SELCHANGE, 1, 1);
            testsupport::ClickButton(d, IDOK);
        });
    }
    // Counts the MDI children whose active view is a layout, so frames with grids or graphs do not
    // change the number. The tests compare it before and after a command instead of expecting a
    // fixed count.
    int LayoutFrames() const
    {
        int frames = 0;
        // FromHandle gives back the object already attached to a window, which is what lets
        // dynamic_cast tell the frame classes apart.
        for (CWnd* pChild = CWnd::FromHandle(::GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD)); pChild;
             pChild = pChild->GetNextWindow())
            if (auto* pFrame = dynamic_cast<CFrameWnd*>(pChild); pFrame && dynamic_cast<CLayout*>(pFrame->GetActiveView()))
                ++frames;
        return frames;
    }
};

// Bars. ----------------------------------------------------------------------------------

TEST_F(LayoutNavigation, TheMainViewHasItsToolBarWithBoxesItsPaletteAndFiveStatusPanes)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    CToolBar* pBar = pLayout->GetToolBar();
    ASSERT_NE(pBar, nullptr);
    CString text;
    pBar->GetWindowText(text);
    EXPECT_EQ(testsupport::Str(text), "Layout");
    EXPECT_EQ(pBar->GetItemID(3), 113u);
    EXPECT_EQ(pBar->GetItemID(10), 129u);
    // Positions 3 and 10 of the bar are separators that only keep room for the boxes. Each box
    // must carry the command number of its position and fill it exactly from left to right; its
    // height is not compared.
    for (int button : {3, 10}) {
        const UINT id = button == 3 ? 113 : 129;
        CComboBox* pCombo = id == 113 ? pLayout->GetLevelCombo() : pLayout->GetViewCombo();
        ASSERT_NE(pCombo, nullptr);
        EXPECT_EQ(pCombo->GetDlgCtrlID(), static_cast<int>(id));
        EXPECT_TRUE(pBar->GetButtonStyle(button) & TBBS_SEPARATOR);
        CRect place, box;
        pBar->GetItemRect(button, &place);
        pCombo->GetWindowRect(&box);
        // GetWindowRect answers in screen coordinates and GetItemRect in the bar's own, so the box
        // is converted before the two are compared.
        pBar->ScreenToClient(&box);
        EXPECT_EQ(box.left, place.left) << id << ": the box stands at its button";
        EXPECT_EQ(box.Width(), place.Width()) << id;
    }
    EXPECT_EQ(ComboEntries(*pLayout->GetViewCombo()),
              (std::vector<std::string>{"Front View", "Left View", "Right View", "Top View", "Orthographic", "Perspective"}));
    EXPECT_EQ(pLayout->GetViewCombo()->GetCurSel(), 0) << "a GDI store is drawn in the front view's projection";
    EXPECT_EQ(ComboEntries(*pLayout->GetLevelCombo()),
              (std::vector<std::string>{LevelName(HL_LOCATION5), LevelName(HL_LOCATION6), LevelName(HL_SECTION)}));
    // The list begins one level below the root: for a store that is HL_LOCATION5, the level first
    // shown, hence entry 0. The store's own level is not offered.
    EXPECT_EQ(pLayout->GetLevelCombo()->GetCurSel(), 0);

    CToolBar* pPalette = pLayout->GetPalette();
    ASSERT_NE(pPalette, nullptr);
    pPalette->GetWindowText(text);
    EXPECT_EQ(testsupport::Str(text), "Layout Palette");
    std::vector<UINT> ids;
    // Separators report the id 0. The twelve positions expected below are therefore ten commands
    // in groups of four, four and two, with the gaps at positions 4 and 9.
    for (int i = 0; i < pPalette->GetCount(); ++i)
        ids.push_back(pPalette->GetItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{601, 614, 612, 618, 0, 607, 613, 609, 610, 0, 617, 606}));
    // Each button has the next of bitmap 193's ten images, the separators none: the last two,
    // Browse and Scan, the ninth and tenth.
    std::vector<int> images;
    for (int i = 0; i < pPalette->GetCount(); ++i) {
        // The start values are ones a button with an image would not report, so output left
        // unwritten shows up in the comparison. Entries without a command are skipped because the
        // image value of a separator is not an index into the bitmap.
        UINT id = 0, style = 0;
        int image = -1;
        pPalette->GetButtonInfo(i, id, style, image);
        if (id)
            images.push_back(image);
    }
    EXPECT_EQ(images, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    CStatusBar* pStatus = pLayout->GetStatusBar();
    ASSERT_NE(pStatus, nullptr);
    EXPECT_NE(dynamic_cast<TSXStatusBar*>(pStatus), nullptr);
    ASSERT_EQ(pStatus->GetCount(), 5);
    // The coordinate panes are sized from this sample text in the bar's font, so the expected
    // widths are measured here and not written as numbers. If the text measured 90 pixels, pane 1
    // would have to be 180 wide and panes 2 to 4 would be 90 each.
    const int w = TextWidthIn(*pStatus, "X: 23456.78 ft ");
    ASSERT_GT(w, 0);
    struct Pane {
        UINT style;
        int width;
    } panes[] = {{0, 0}, {SBPS_STRETCH, 2 * w}, {0, w}, {0, w}, {0, w}};
    for (int i = 0; i < 5; ++i) {
        // The id starts at 1, so the check for 0 below also proves that GetPaneInfo wrote it. Pane
        // 0 is left out of the width check in the loop because its width follows the prompt and is
        // compared separately.
        UINT id = 1, style = 0;
        int width = 0;
        pStatus->GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, 0u) << i;
        EXPECT_EQ(style, panes[i].style) << i;
        if (i > 0)
            EXPECT_EQ(width, panes[i].width) << i;
    }
    // Pane 0 holds the selecting tool's prompt, sized to it.
    int width = 0;
    UINT id = 0, style = 0;
    pStatus->GetPaneInfo(0, id, style, width);
    EXPECT_EQ(width, TextWidthIn(*pStatus, "Click to select an item, CTRL click to multi-select."));

    // The frame with its bars, as the screen shows it.
    CFrameWnd* pFrame = pLayout->GetParentFrame();
    // The picture is written for a person to look at and is not compared with anything. The only
    // check on the drawn frame is that the tool bar is more than 10 pixels high.
    const QImage frame = AfxGetWidget(pFrame->m_hWnd)->grab().toImage();
    frame.save(QDir::temp().filePath("planlayout_bars.png"));
    CRect barRect;
    pBar->GetWindowRect(&barRect);
    pFrame->ScreenToClient(&barRect);
    EXPECT_GT(barRect.Height(), 10);
}

// Follows two floated bars through activation, the palette command and minimising. The order
// matters, since each part starts from the state the part before it left, with both bars showing.
TEST_F(LayoutNavigation, FloatingBarsGoWithTheViewAndTheFrameAndThePaletteCommandHidesOnlyItsOwnFrame)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    auto* pFrame = static_cast<CMDIChildWnd*>(pLayout->GetParentFrame());
    CMiniDockFrameWnd* pBarFloat = CMiniDockFrameWnd::Float(pFrame, pLayout->GetToolBar(), CPoint(40, 40));
    CMiniDockFrameWnd* pPaletteFloat = CMiniDockFrameWnd::Float(pFrame, pLayout->GetPalette(), CPoint(300, 40));
    ASSERT_NE(pBarFloat, nullptr);
    ASSERT_NE(pPaletteFloat, nullptr);
    // The lookup from a bar to its small frame must give the frame just made. The palette command
    // has to hide that one, and not the layout's own frame, which is a frame window too.
    EXPECT_EQ(CLayout::FloatingFrameOf(pLayout->GetPalette()), pPaletteFloat);
    testsupport::PumpMessages();
    EXPECT_TRUE(pBarFloat->IsWindowVisible());
    EXPECT_TRUE(pPaletteFloat->IsWindowVisible());

    // Another layout active: both small frames go; this one again: they come back.
    CLayout* pOther = OpenLocation(3, "S002");
    // Opening the second layout makes it the active one, and OpenLocation has already pumped the
    // messages, so the first layout's small frames can be checked at once.
    ASSERT_NE(pOther, nullptr);
    EXPECT_FALSE(pBarFloat->IsWindowVisible());
    EXPECT_FALSE(pPaletteFloat->IsWindowVisible());
    pFrame->MDIActivate();
    testsupport::PumpMessages();
    EXPECT_TRUE(pBarFloat->IsWindowVisible());
    EXPECT_TRUE(pPaletteFloat->IsWindowVisible());

    // Palette off: its small frame hides, the layout's frame stays; a hidden palette stays
    // hidden when the view is activated again.
    pLayout->SendMessage(WM_COMMAND, 32865);
    EXPECT_FALSE(pPaletteFloat->IsWindowVisible());
    EXPECT_TRUE(pFrame->IsWindowVisible()) << "the layout's frame is not the palette's";
    // Away and back again: coming back shows the tool bar's frame but must leave the palette
    // hidden. Activation therefore has to tell a bar hidden by the command from one hidden because
    // another layout was active.
    static_cast<CMDIChildWnd*>(pOther->GetParentFrame())->MDIActivate();
    testsupport::PumpMessages();
    pFrame->MDIActivate();
    testsupport::PumpMessages();
    EXPECT_TRUE(pBarFloat->IsWindowVisible());
    EXPECT_FALSE(pPaletteFloat->IsWindowVisible());
    // The second command shows the palette again. It has to be on before the frame is minimised,
    // or the checks that follow could not tell which of the two had hidden it.
    pLayout->SendMessage(WM_COMMAND, 32865);
    EXPECT_TRUE(pPaletteFloat->IsWindowVisible());

    // Minimised, no floating bar shows; restored, they do.
    pFrame->ShowWindow(SW_MINIMIZE);
    testsupport::PumpMessages();
    EXPECT_FALSE(pBarFloat->IsWindowVisible());
    EXPECT_FALSE(pPaletteFloat->IsWindowVisible());
    pFrame->ShowWindow(SW_RESTORE);
    pFrame->MDIActivate();
    testsupport::PumpMessages();
    EXPECT_TRUE(pBarFloat->IsWindowVisible());
    EXPECT_TRUE(pPaletteFloat->IsWindowVisible());
    testsupport::SaveScreenshot(*m_pMain, "layout-floating-bars");
}

// The view is first brought out of its normal state, with a product selected and the controller in
// another mouse mode, so that each reset can be seen to happen.
TEST_F(LayoutNavigation, SetPaletteNormalSelectsNothingAndShowsTheSelectingPrompt)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    ASSERT_NE(pLayout->GetController(), nullptr);
    Size(*pLayout, 640, 480);
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    pLayout->GetSelectObjectList().AddTail(const_cast<VObject*>(products[0]));
    pLayout->GetController()->SetMouseMode(static_cast<TaluMouseMode>(1));
    // Makes sure that the mode really changed; without this the later check for 0 would pass even
    // if SetPaletteNormal left the controller alone.
    ASSERT_NE(pLayout->GetController()->GetMouseMode(), 0);
    pLayout->SetPaletteNormal();
    EXPECT_TRUE(Selection(*pLayout).empty());
    EXPECT_EQ(pLayout->m_pToolState->m_State, TOOL_SELECTING);
    // The next tool is checked as well as the current one, so that no other tool is left waiting
    // to take over.
    EXPECT_EQ(pLayout->m_pToolState->m_NextState, TOOL_SELECTING);
    EXPECT_EQ(pLayout->GetController()->GetMouseMode(), 0);
    CStatusBar* pStatus = pLayout->GetStatusBar();
    ASSERT_NE(pStatus, nullptr);
    CString text;
    pStatus->GetPaneText(0, text);
    EXPECT_EQ(testsupport::Str(text), "Click to select an item, CTRL click to multi-select.");
    UINT id = 0, style = 0;
    int width = 0;
    pStatus->GetPaneInfo(0, id, style, width);
    // The pane's width must follow its new text; a pane left at an old width could cut the prompt
    // short or leave a gap.
    EXPECT_EQ(width, TextWidthIn(*pStatus, "Click to select an item, CTRL click to multi-select."));
}

// Compares a planogram, a store and a BPT layout, which differ in level and projection, and asks
// the update handlers directly instead of reading the painted buttons.
TEST_F(LayoutNavigation, ThePaletteButtonsFollowTheLevelTheToolAndTheProjection)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    // Returns whether the command is enabled together with its check mark. A new recorder is made
    // for each question, so nothing carries over from one command to the next.
    const auto state = [&](UINT command) {
        CCheckRecorder update(command);
        update.DoUpdate(pLayout, FALSE);
        return std::make_pair(update.m_bEnabled != FALSE, update.m_nCheck);
    };
    // At the products level scanning and facings may be chosen; the active one is checked.
    EXPECT_EQ(state(606), std::make_pair(true, 0));
    EXPECT_EQ(state(613), std::make_pair(true, 0));
    EXPECT_EQ(state(601), std::make_pair(true, 1)) << "the selecting tool is current";
    EXPECT_EQ(state(618), std::make_pair(true, 0)) << "the camera in the GDI path";
    // Away from the products level the scanning tool ends at its button's update.
    CLayout* pStore = OpenLocation(3, "S001");
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(state(613), std::make_pair(true, 0)) << "the planogram's view is unchanged";
    CCheckRecorder facings(613);
    facings.DoUpdate(pStore, FALSE);
    EXPECT_FALSE(facings.m_bEnabled);
    EXPECT_EQ(facings.m_nCheck, 0);
    EXPECT_TRUE(pStore->m_pToolState->IsState(TOOL_SELECTING)) << "the facings tool ended";
    // Overlay texts and lines: the store seen from the top allows them, the front does not.
    EXPECT_TRUE(Enabled(*pStore, 609));
    // The same store and the same command as just before, with the camera moved to the front: the
    // view direction alone turns the overlay commands off.
    pStore->OnViewFront(1);
    EXPECT_FALSE(Enabled(*pStore, 609));
    EXPECT_FALSE(Enabled(*pStore, 610));
    // Read-only: adding, sizing and overlay texts are refused.
    pLayout->SetToBeReadOnlyPlanogram();
    EXPECT_FALSE(Enabled(*pLayout, 607));
    EXPECT_FALSE(Enabled(*pLayout, 603));
    EXPECT_FALSE(Enabled(*pLayout, 606));
    // One command that stays enabled shows that the read-only state refuses particular commands
    // and does not switch off the whole palette.
    EXPECT_TRUE(Enabled(*pLayout, 612));

    // A BPT layout at the products level: adding is disabled and unchecked, even while active.
    m_app->LoadPlanogram(92001, 0, TSWA_BPT_LAYOUT);
    testsupport::ProcessPendingEvents();
    // The cast also checks that this layout kind opens a view of the CBPTLayout class, not a plain
    // layout.
    auto* pBpt = dynamic_cast<CBPTLayout*>(ActiveLayout());
    ASSERT_NE(pBpt, nullptr);
    ASSERT_EQ(pBpt->GetCurrentLevel(), HL_PRODUCT);
    // The state is written directly, without the button, because the button is the thing under
    // test: the handler has to refuse and uncheck a tool that is already active. The selecting
    // tool is put back at the end, so the view does not close in a made-up state.
    pBpt->m_pToolState->m_State = TOOL_ADDING;
    CCheckRecorder add(607);
    add.DoUpdate(pBpt, FALSE);
    EXPECT_FALSE(add.m_bEnabled);
    EXPECT_EQ(add.m_nCheck, 0);
    pBpt->m_pToolState->m_State = TOOL_SELECTING;
}

// Of the projections 2, 6 and 1 only 1 enables the camera, and the view box test shows 1 as its
// entry "Perspective". The GDI drawing has no such condition: there the same command is enabled on
// a freshly opened planogram.
TEST_F(LayoutNavigation, TheCameraButtonNeedsPerspectiveInTheSceneGraph)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    for (int projection : {2, 6, 1}) {
        pLayout->SetProjection(projection);
        EXPECT_EQ(Enabled(*pLayout, 618), projection == 1) << projection;
    }
}

TEST_F(LayoutNavigation, TheViewBoxShowsTheProjection)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // Each pair is a projection and the entry it must select, counted from 0 in the box's list: 1
    // gives entry 5, "Perspective", and 6 gives entry 3, "Top View". The numbers do not run in the
    // same order, so neither can be used for the other. Projection 0 shows as "Front View", like
    // projection 2.
    const std::pair<int, int> cases[] = {{1, 5}, {3, 4}, {4, 1}, {5, 2}, {6, 3}, {2, 0}, {0, 0}};
    for (const auto& [projection, entry] : cases) {
        pLayout->SetProjection(projection);
        pLayout->SetCurrentView();
        EXPECT_EQ(pLayout->GetViewCombo()->GetCurSel(), entry) << projection;
    }
}

TEST_F(LayoutNavigation, TheStatusBarsRightClickOffersEditStatusBar)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CStatusBar* pStatus = pLayout->GetStatusBar();
    ASSERT_NE(pStatus, nullptr);
    // The chooser has to exist before the click, because the pop-up menu is shown while the click
    // is being handled. It records each menu with its entries, so the size checks also prove that
    // a single menu came up with a single entry.
    MenuChooser chooser;
    pStatus->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 5));
    testsupport::PumpMessages();
    ASSERT_EQ(chooser.m_menus.size(), 1u);
    ASSERT_EQ(chooser.m_menus[0].size(), 1u);
    EXPECT_EQ(chooser.m_menus[0][0].text, "Edit Status Bar");
    EXPECT_EQ(chooser.m_menus[0][0].id, 50051u);
}

// Overlays. ------------------------------------------------------------------------------

TEST_F(LayoutNavigation, OverlaysNeedTheTopViewAboveAPlanogramAndTheFrontOnOne)
{
    CLayout* pStore = OpenLocation(3, "S001");
    ASSERT_NE(pStore, nullptr);
    CLayout* pSection = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pSection, nullptr);
    // The expected value depends on the root as well as on the camera: pitch 90 is right for the
    // store and wrong for the planogram, and level is the other way round. The pitch of 89.9999
    // shows that nearly from above is not enough, and the yaw of 10 that the front view must be
    // straight.
    struct Case {
        CLayout* pView;
        float yaw, pitch, roll;
        int expected;
    } cases[] = {
        {pStore, 0, 90, 0, 1},        {pStore, 0, 0, 0, 0},   {pStore, 0, 89.9999f, 0, 0},
        {pSection, 0, 0, 0, 1},       {pSection, 0, 90, 0, 0}, {pSection, 10, 0, 0, 0},
    };
    // The viewport keeps its camera between cases, so yaw, pitch and roll are all set each time;
    // otherwise an angle of the previous case would take part in the next.
    for (const Case& c : cases) {
        c.pView->GetViewPort()->SetCameraYaw(c.yaw);
        c.pView->GetViewPort()->SetCameraPitch(c.pitch);
        c.pView->GetViewPort()->SetCameraRoll(c.roll);
        EXPECT_EQ(c.pView->CanUseOverlays(), c.expected) << c.pView->GetRootLevel() << " " << c.yaw << " " << c.pitch;
    }
    pSection->m_bBPTLayout = 1;
    EXPECT_EQ(pSection->CanUseOverlays(), 0) << "never in a BPT";
    pSection->m_bBPTLayout = 0;
}

// Tips. ----------------------------------------------------------------------------------

TEST_F(LayoutNavigation, TheTipNamesTheObjectUnderThePointerHidesOverEmptySpaceAndShowsAgain)
{
    CLayout* pLayout = OpenPlanogramAnswering(layouttest::kCereal, IDNO);
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->UsingTalu(), 1);
    Size(*pLayout, 640, 530);
    pLayout->Refresh();
    // The view is drawn before the search below asks which object lies under a point.
    Shot(*pLayout, "tips");
    ASSERT_EQ(pLayout->GetToolTip(), nullptr) << "made on the first tip";
    const VObject* pObject = nullptr;
    CPoint at, empty(-1, -1);
    CRect client;
    pLayout->GetClientRect(&client);
    // Scans the window in steps of 7 pixels, starting 4 pixels in, until it has both a point over
    // a suitable product and a point over nothing. An x of -1 stands for "no empty point yet",
    // which is unambiguous because the scan's own x values start at 4.
    for (int y = client.top + 4; y < client.bottom && (!pObject || empty.x < 0); y += 7)
        for (int x = client.left + 4; x < client.right && (!pObject || empty.x < 0); x += 7) {
            const VObject* p = pLayout->GetViewPort()->GetTaluSelectedObject(CPoint(x, y), 0, 3, 3);
            if (!p && empty.x < 0)
                empty = CPoint(x, y);
            else if (p && !pObject && p->Cell() && p->Cell()->GetHierarchyLevel() == HL_PRODUCT && p->GetAttribute(1024))
                pObject = p, at = CPoint(x, y);
        }
    ASSERT_NE(pObject, nullptr) << "a product of the displayed layer under some point";
    ASSERT_GE(empty.x, 0);
    // The products' label names each product by its id (the sample has no default label set).
    struct Probe : CLayout {
        static void GiveLabels(CLayout& v, CLabelSet* pSet)
        {
            // The old set is deleted before its pointer is overwritten, or it would be lost. The
            // new one, made with new, belongs to the view from here on, so the test must not
            // delete it.
            delete (v.*(&Probe::m_pLabelSet));
            v.*(&Probe::m_pLabelSet) = pSet;
        }
    };
    auto* pLabels = new CLabelSet(0, "tips", 10);
    auto pProductLabel = std::make_unique<FLabel>();
    // The label is a fixed word, a tab and the value of field 1. For a product whose field 1 is
    // 17, the tip has to begin with "Product" and contain "17", which is what the checks on the
    // tip's text look for.
    pProductLabel->AddString("Product\t", FALSE);
    pProductLabel->AddValue(1, FALSE);
    pLabels->SetLabel(HL_PRODUCT, std::move(pProductLabel));
    // Both marks are cleared so that the set built here does not count as a changed one.
    pLabels->SetDirty(FALSE);
    pLabels->MarkLevelAsDirty(HL_PRODUCT, FALSE);
    Probe::GiveLabels(*pLayout, pLabels);
    pLayout->AttachLabelsToViewport();
    // Asks the drawer for the label first. If this is empty, the labels did not reach the
    // viewport, and the fault does not lie with the tip.
    const CString label = pLayout->GetViewPort()->Drawer().GetLabel(HL_PRODUCT, pObject->Cell());
    ASSERT_FALSE(label.IsEmpty());

    const auto move = [&](CPoint point) {
        Post(*pLayout, WM_MOUSEMOVE, 0, point);
        testsupport::PumpMessages();
        // The tip needs both things: the time has to pass, and the event loop has to run
        // afterwards so that the timer is delivered. Sleeping alone would not show it.
        QThread::msleep(30);  // the tip's initial delay
        testsupport::ProcessPendingEvents();
    };
    // Counts the dark pixels, with a grey value under 96, in a picture of the tip window. The
    // tip's text could be set correctly and still not be painted, and that is what this catches.
    const auto tipPixels = [&] {
        QWidget* pTip = AfxGetWidget(pLayout->GetToolTip()->GetSafeHwnd());
        const QImage image = pTip->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    };
    move(at);
    CMultiLineToolTip* pTip = pLayout->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_TRUE(pTip->IsShown()) << "shown on the first move";
    EXPECT_NE(testsupport::Str(pTip->GetTipText()).find(std::to_string(pObject->Cell()->GetLongValue(1))), std::string::npos)
        << testsupport::Str(pTip->GetTipText()) << " names the product";
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests that the text begins with the word.
    EXPECT_EQ(testsupport::Str(pTip->GetTipText()).rfind("Product", 0), 0u);
    EXPECT_GT(tipPixels(), 20) << "the tip's text is drawn";
    const CString shown = pTip->GetTipText();
    // Over empty space the tip goes.
    move(empty);
    EXPECT_FALSE(pTip->IsShown());
    EXPECT_TRUE(pTip->GetTipText().IsEmpty());
    // Back over the object, it comes again with the same text.
    move(at);
    EXPECT_TRUE(pTip->IsShown());
    EXPECT_EQ(testsupport::Str(pTip->GetTipText()), testsupport::Str(shown));
    // With tips off the pointer's moves change nothing.
    move(empty);
    // Tips are switched off while the pointer is over empty space and the tip is hidden, so a tip
    // shown by the following move would be noticed.
    pLayout->SetTipsEnabled(0);
    move(at);
    EXPECT_FALSE(pTip->IsShown());
    pLayout->SetTipsEnabled(1);
}

// A product reaching past its shelf. -----------------------------------------------------

TEST_F(LayoutNavigation, AProductEndingAtTheShelfsWidthIsOffItAndOneOnASectionAlways)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    CCubeCell* pSection = const_cast<CCubeCell*>(pLayout->GetRootCell());
    ASSERT_EQ(pSection->GetHierarchyLevel(), HL_SECTION);
    CCubeCell* pShelf = ShelfWithProducts(pSection);
    ASSERT_NE(pShelf, nullptr);
    // The extent of the product reaching furthest (its x is the middle of its first facing);
    // the shelf's gaps are off.
    ASSERT_EQ(pShelf->GetLongValue(305), 0);
    double reach = 0;
    CCubeCell* pProduct = nullptr;
    POSITION pos = nullptr;
    for (CRelative* pChild = pShelf->GetFirstChild(pos); pChild; pChild = pShelf->GetNextChild(pos)) {
        auto* pCell = dynamic_cast<CCubeCell*>(pChild);
        if (!pCell || pCell->GetHierarchyLevel() != HL_PRODUCT)
            continue;
        // Ends up as the last product on the shelf, which need not be the one that reaches
        // furthest. It serves later as a product to move to another parent, and for that the
        // choice does not matter.
        pProduct = pCell;
        const double x = pCell->GetDoubleValue(14), w = pCell->GetDoubleValue(17);
        // The right edge of the product's row of facings. With x = 0.5, a width of 0.2 and 3
        // facings, the first facing spans 0.4 to 0.6 and the row ends at 0.5 + 0.6 - 0.1 = 1.0.
        reach = std::max(reach, x + pCell->GetLongValue(403) * w - w * 0.5);
    }
    ASSERT_NE(pProduct, nullptr);
    ASSERT_GT(reach, 0.0);
    struct Case {
        const char* what;
        double width;
        bool off;
    };
    // The widths sit closely around the limit. For a reach of 1.0 they are 1.0, 1.001, 0.95 and
    // 2.0: the first and third count as off the shelf, the second and fourth do not, so an extra
    // thousandth is enough to be on it.
    const Case cases[] = {
        {"ending exactly at the width", reach, true},
        {"a little short of it", reach + 0.001, false},
        {"well past it", reach - 0.05, true},
        {"far short of it", reach + 1.0, false},
    };
    for (const Case& c : cases) {
        SetNumber(*pShelf, 17, c.width);
        EXPECT_EQ(CLayout::CheckForProductOffShelf(pShelf), c.off) << c.what;
        // The section is asked only in the cases that are off. One product off one shelf is enough
        // for the section's answer to be true, whereas a false answer would also depend on its
        // other shelves, which are not measured here.
        if (c.off)
            EXPECT_TRUE(CLayout::CheckForProductOffShelf(pSection)) << c.what << ", through the section";
    }
    EXPECT_FALSE(CLayout::CheckForProductOffShelf(nullptr));
    // A product standing straight on a section is off any shelf, whatever its place.
    std::unique_ptr<CCubeCell> pBare(CCellBuilder::CreateCell(HL_SECTION, ENTITY_LOCATION, PLANE_LOCATION));
    ASSERT_NE(pBare, nullptr);
    EXPECT_FALSE(CLayout::CheckForProductOffShelf(pBare.get())) << "an empty section";
    // The holder is kept so that the product can go back to its shelf. That has to happen before
    // pBare is destroyed at the end of the test, as otherwise a product of the open planogram
    // would hang below a deleted cell.
    CRelative* pHolder = pProduct->GetParent();
    pProduct->SetParent(pBare.get(), 0);
    EXPECT_TRUE(CLayout::CheckForProductOffShelf(pBare.get()));
    pProduct->SetParent(pHolder, 0);
    // With the product gone the section is bare again, which shows that the answer is worked out
    // from the present children at each call.
    EXPECT_FALSE(CLayout::CheckForProductOffShelf(pBare.get()));
}

// Drill navigation. ----------------------------------------------------------------------

TEST_F(LayoutNavigation, DrillDownGoesFromTheStoreDownToASectionsProductsAndDrillUpComesBack)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pStore = pLayout->GetRootCell();
    ASSERT_NE(pStore, nullptr);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_STORE);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_LOCATION5);
    // Each step names the level and code of the object to drill into and the level shown
    // afterwards. That level is also the one from which the next step picks its object.
    struct Step {
        HL_TYPE level;
        const char* code;
        HL_TYPE shown;
    } steps[] = {{HL_LOCATION5, "S001-D1", HL_LOCATION6}, {HL_LOCATION6, "S001-A1", HL_SECTION},
                 {HL_SECTION, "S001-11", HL_PRODUCT}};
    // The test's own record of the drill stack. It begins with the store and gains one cell per
    // step, so after three steps it holds four; on the way up one is taken off at a time until the
    // store is left.
    std::vector<const CCubeCell*> path = {pStore};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        const VObject* pObject = ObjectCoded(*pLayout, step.level, step.code);
        ASSERT_NE(pObject, nullptr);
        const CCubeCell* pCell = pObject->Cell();
        testsupport::DialogScript script;
        // Sections alone ask for a version. For the other levels the script stays empty.
        if (step.level == HL_SECTION)
            ChooseFirstVersion(script);
        Pick(*pLayout, pObject);
        pLayout->SendMessage(WM_COMMAND, 125);
        testsupport::PumpMessages();
        EXPECT_EQ(pLayout->GetRootLevel(), step.level);
        EXPECT_EQ(pLayout->GetCurrentLevel(), step.shown);
        // For the section, the root is not compared with the picked cell. It is checked after the
        // loop by its code and against m_pPlanogramCell.
        if (step.level != HL_SECTION)
            EXPECT_EQ(pLayout->GetRootCell(), pCell);
        path.push_back(pLayout->GetRootCell());
        EXPECT_EQ(StackCells(*pLayout), path);
        EXPECT_FALSE(ObjectsAt(*pLayout, step.shown).empty());
        EXPECT_TRUE(Selection(*pLayout).empty());
    }
    Shot(*pLayout, "drilled_products");
    EXPECT_EQ(testsupport::Str(pLayout->GetRootCell()->GetStringValue(67)), "S001-11");
    EXPECT_EQ(pLayout->m_pPlanogramCell, pLayout->GetRootCell());
    // Back up: each step pops one plane.
    const std::pair<HL_TYPE, HL_TYPE> up[] = {{HL_LOCATION6, HL_SECTION}, {HL_LOCATION5, HL_LOCATION6}, {HL_STORE, HL_LOCATION5}};
    for (const auto& [root, shown] : up) {
        ASSERT_TRUE(Enabled(*pLayout, 124));
        pLayout->SendMessage(WM_COMMAND, 124);
        path.pop_back();
        EXPECT_EQ(pLayout->GetRootLevel(), root);
        EXPECT_EQ(pLayout->GetCurrentLevel(), shown);
        EXPECT_EQ(pLayout->GetRootCell(), path.back());
        EXPECT_EQ(StackCells(*pLayout), path);
    }
    // Back above the section, the view must not be left with a planogram's read-only state.
    EXPECT_EQ(pLayout->m_bReadOnlyPlanogram, 0);
    // With one plane left it is kept and re-targeted at its cell's parent.
    ASSERT_TRUE(Enabled(*pLayout, 124));
    pLayout->SendMessage(WM_COMMAND, 124);
    ASSERT_EQ(pLayout->GetDrillPlaneArray()->GetSize(), 1);
    EXPECT_EQ(pLayout->GetRootCell(), pStore->GetParent());
    EXPECT_EQ(pLayout->GetRootLevel(), HL_LOCATION3);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_STORE);
    // A step's m_Level is the level shown, here the stores, and not the level of the step's cell,
    // which is an HL_LOCATION3 cell.
    EXPECT_EQ((*pLayout->GetDrillPlaneArray())[0]->m_Level, HL_STORE);
    EXPECT_EQ(StackCells(*pLayout), std::vector<const CCubeCell*>{pLayout->GetRootCell()});
    EXPECT_EQ(ObjectsAt(*pLayout, HL_STORE).size(), 2u) << "the district's two stores";
}

// A changed overlay is offered for saving before each drill step; drilling into a section with both
// cuts shows its side views when the application shows side views, and drilling up above the
// section closes them and forgets the cuts.
TEST_F(LayoutNavigation, DrillingOffersTheOverlayAndOpensAndClosesTheSectionsSideViews)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    // Walks down to the aisle before anything is changed, so the question about the overlay can
    // come from the drill step under test and not from these two.
    for (const auto& [level, code] : {std::pair{HL_LOCATION5, "S001-D1"}, std::pair{HL_LOCATION6, "S001-A1"}}) {
        const VObject* pObject = ObjectCoded(*pLayout, level, code);
        ASSERT_NE(pObject, nullptr) << code;
        Pick(*pLayout, pObject);
        pLayout->SendMessage(WM_COMMAND, 125);
    }
    const VObject* pSection = ObjectCoded(*pLayout, HL_SECTION, "S001-11");
    ASSERT_NE(pSection, nullptr);
    auto* pSectionCell = const_cast<CCubeCell*>(pSection->Cell());
    // The cuts are written to the section's cell before the drill, since the drill reads them.
    // AppField2MapField turns the application's field numbers into the numbers a section's cell
    // uses; writing to 86 or 85 directly would address other fields.
    SetNumber(*pSectionCell, CFieldIdConv::AppField2MapField(86, HL_SECTION, ENTITY_LOCATION), 0.3);
    SetNumber(*pSectionCell, CFieldIdConv::AppField2MapField(85, HL_SECTION, ENTITY_LOCATION), 0.6);
    // This option belongs to the application and not to the view, so its former value is kept and
    // put back at the end.
    const BOOL sideViews = CAppOptions::DisplaySideViewOn();
    CAppOptions::SetDisplaySideView(TRUE);
    ASSERT_NE(pLayout->GetLayOver(), nullptr);
    pLayout->GetLayOver()->SetModified(1);
    {
        // Both scripts have to stay alive until the messages are pumped, because the message box
        // and the choosers open inside the drill command. The answer IDNO leaves the changed
        // overlay unsaved and lets the drill go on.
        testsupport::MessageBoxScript boxes;
        boxes.Expect("The current overlay has been changed.  Do you want to save it?", IDNO);
        testsupport::DialogScript script;
        // The main view's drill and each side view's read of the live section ask for its
        // planogram.
        for (int view = 0; view < 3; ++view)
            ChooseFirstVersion(script);
        Pick(*pLayout, pSection);
        pLayout->SendMessage(WM_COMMAND, 125);
        testsupport::PumpMessages();
    }
    ASSERT_EQ(pLayout->GetRootLevel(), HL_SECTION);
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(pLayout->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_NE(pFrame->m_pSideView1, nullptr) << "the right side view at field 86's cut";
    EXPECT_NE(pFrame->m_pSideView2, nullptr) << "the left side view at field 85's cut";
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), 0.3);
    Shot(*pLayout, "drilled_section_side_views");

    pLayout->SendMessage(WM_COMMAND, 124);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    // The frame's pointers must be cleared as well as the windows closed, because a pointer left
    // behind would refer to a view that no longer exists. The value -2000.0 checked below is what
    // GetSideCut gives once a cut has been forgotten.
    EXPECT_EQ(pFrame->m_pSideView1, nullptr);
    EXPECT_EQ(pFrame->m_pSideView2, nullptr);
    EXPECT_EQ(pLayout->IsRightSideView(), 0);
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_RIGHT), -2000.0);
    EXPECT_DOUBLE_EQ(pLayout->GetSideCut(CLayout::LAYOUTPOS_LEFT), -2000.0);
    CAppOptions::SetDisplaySideView(sideViews);
}

// The double click is the same in both halves; what differs is field 25 of the product's parent.
// On a shelf the view stays where it is, on a parent of type 4 or 6 it drills in.
TEST_F(LayoutNavigation, AProductOnAPegHolderDrillsIntoItOneOnAShelfDoesNot)
{
    CLayout* pShelves = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pShelves, nullptr);
    const auto shelved = ObjectsAt(*pShelves, HL_PRODUCT);
    ASSERT_FALSE(shelved.empty());
    const CCubeCell* pRoot = pShelves->GetRootCell();
    DoubleClick(*pShelves, PointOf(*pShelves, shelved[0]));
    EXPECT_EQ(pShelves->GetRootCell(), pRoot);
    EXPECT_EQ(pShelves->GetRootLevel(), HL_SECTION);
    EXPECT_EQ(pShelves->GetDrilledFromProduct(), 0);
    EXPECT_EQ(pShelves->GetDrillPlaneArray()->GetSize(), 1);

    CLayout* pPegs = OpenGdi(90005);  // the batteries' pegboard
    ASSERT_NE(pPegs, nullptr);
    const auto pegged = ObjectsAt(*pPegs, HL_PRODUCT);
    ASSERT_FALSE(pegged.empty());
    // The drill leads to the product's parent and not to something below the product. The root
    // becomes this holder while the shown level stays HL_PRODUCT, and GetDrilledFromProduct()
    // reports that the step was made this way.
    const CCubeCell* pBoard = static_cast<const CCubeCell*>(pegged[0]->Cell()->GetParent());
    ASSERT_NE(pBoard, nullptr);
    ASSERT_TRUE(pBoard->GetLongValue(25) == 4 || pBoard->GetLongValue(25) == 6) << pBoard->GetLongValue(25);
    DoubleClick(*pPegs, PointOf(*pPegs, pegged[0]));
    EXPECT_EQ(pPegs->GetRootCell(), pBoard);
    EXPECT_EQ(pPegs->GetRootLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(pPegs->GetCurrentLevel(), HL_PRODUCT);
    EXPECT_EQ(pPegs->GetDrilledFromProduct(), 1);
    EXPECT_EQ(pPegs->GetDrillPlaneArray()->GetSize(), 2);
    EXPECT_FALSE(ObjectsAt(*pPegs, HL_PRODUCT).empty());
}

TEST_F(LayoutNavigation, TheLevelBoxSwitchesTheShownLevelAndItsReadOnlyState)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    CComboBox* pCombo = pLayout->GetLevelCombo();
    ASSERT_NE(pCombo, nullptr);
    CToolBar* pBar = pLayout->GetToolBar();
    // Choosing the current level does nothing.
    const VViewport* pBefore = pLayout->GetViewPort();
    testsupport::ChooseEntry(*pBar, 113, 0);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetViewPort(), pBefore);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_LOCATION5);
    // The group may not edit sections: once the box chose them, the level is read-only.
    s_sample->Execute("UPDATE tsyapp.tsy_group_rights SET granted = 0 WHERE tsy_group_id = 1 AND module_level = 7 "
                      "AND right_mode = 2");
    // The access object works from rights it has loaded, so changing the table has no effect until
    // they are read again. The same holds for the return of the right below.
    m_pMain->GetAccess()->LoadRights(nullptr, 1);
    // Entry 2 is HL_SECTION: for a store the box lists HL_LOCATION5, HL_LOCATION6 and HL_SECTION,
    // counted from 0.
    testsupport::ChooseEntry(*pBar, 113, 2);
    testsupport::PumpMessages();
    // The right is given back before the checks. The view settles m_bReadOnlyLevel when the level
    // is chosen, so it still reads 1 below, and the shared database is as it was for the other
    // tests.
    s_sample->Execute("UPDATE tsyapp.tsy_group_rights SET granted = 1 WHERE tsy_group_id = 1 AND module_level = 7 "
                      "AND right_mode = 2");
    m_pMain->GetAccess()->LoadRights(nullptr, 1);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_STORE);
    EXPECT_TRUE(ObjectsAt(*pLayout, HL_LOCATION5).empty());
    EXPECT_EQ(pLayout->m_bReadOnlyLevel, 1);
    // The level box changes the current drill step in place. The root stays the store and no step
    // is added, unlike a drill down.
    EXPECT_EQ((*pLayout->GetDrillPlaneArray())[0]->m_Level, HL_SECTION);
    testsupport::ChooseEntry(*pBar, 113, 0);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_LOCATION5);
    EXPECT_EQ(pLayout->m_bReadOnlyLevel, 0);
}

TEST_F(LayoutNavigation, AStoresSectionsStandInTheirAislesSeenFromTheTop)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    testsupport::ChooseEntry(*pLayout->GetToolBar(), 113, 2);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    const auto sections = ObjectsAt(*pLayout, HL_SECTION);
    ASSERT_EQ(sections.size(), 8u) << "four aisles of two sections";
    // The sample's aisle a stands at x = 2 + 4a metres, 2 metres into its department (the
    // household department 15 metres behind the grocery one); its sections at 0 and 1.22 m.
    const double gondola = 1.22;
    std::map<std::string, CRect> drawn;
    for (const VObject* pObject : sections) {
        const CCubeCell* pCell = pObject->Cell();
        const std::string name = testsupport::Str(pCell->GetStringValue(67));
        ASSERT_EQ(name.size(), 7u) << name;  // S001-ak
        // The last two characters give the aisle and the section's place in it. "S001-32" is aisle
        // 3 with k = 1, so its left side is expected at 2 + 4 * 3 + 1.22 = 15.22 metres.
        const int aisle = name[5] - '0', k = name[6] - '1';
        const MBoundingRect world = pLayout->GetViewPort()->GetBoundingRect(*pObject->Object());
        // The smaller of the two sides is taken, so the check does not depend on the direction in
        // which the rectangle runs.
        const double left = std::min(world.MinX(), world.MaxX());
        EXPECT_NEAR(left, 2.0 + 4.0 * aisle + k * gondola, 0.01) << name;
        drawn[name] = WindowRectOf(*pLayout, pObject);
    }
    // On the screen: eight separate rectangles, the aisles left to right.
    for (const auto& [name, rect] : drawn)
        for (const auto& [other, otherRect] : drawn)
            if (name != other) {
                // Each rectangle is shrunk by a pixel on every side, since neighbouring sections
                // of an aisle stand edge to edge and may share a column of pixels after rounding.
                CRect inner = rect, otherInner = otherRect, both;
                inner.DeflateRect(1, 1);
                otherInner.DeflateRect(1, 1);
                EXPECT_FALSE(both.IntersectRect(&inner, &otherInner)) << name << " and " << other << " overlap";
            }
    EXPECT_LT(drawn.at("S001-12").right, drawn.at("S001-21").left + 2);
    EXPECT_LT(drawn.at("S001-32").right, drawn.at("S001-41").left + 2);
    // Their pixels: each section's outline is drawn where it stands, the floor between two
    // aisles is left as it is.
    const QImage shot = Shot(*pLayout, "store_sections_top");
    // The reference colour comes from halfway between the right side of the last section in aisle
    // 1 and the left side of the first in aisle 2, where nothing stands.
    const QColor floor = shot.pixelColor((drawn.at("S001-12").right + drawn.at("S001-21").left) / 2,
                                         drawn.at("S001-12").CenterPoint().y);
    for (const auto& [name, rect] : drawn) {
        const int y = rect.CenterPoint().y;
        ASSERT_TRUE(shot.rect().contains(rect.left, y) && shot.rect().contains(rect.right, y)) << name;
        bool outlined = false;
        // Looks one pixel to either side of the computed edge, because rounding may put the drawn
        // line next to it. One pixel that differs from the floor is enough.
        for (int x = rect.left - 1; x <= rect.left + 1; ++x)
            outlined = outlined || shot.pixelColor(x, y) != floor;
        EXPECT_TRUE(outlined) << name << "'s left edge at " << rect.left << ", " << y;
    }
}

// In both layouts the box starts below the section and the last entry is the one selected: entry 1
// of two for the fixtures, entry 2 of three with products. The second layout shows that it is the
// layout kind that removes the product entry.
TEST_F(LayoutNavigation, AFixtureOnlyPlanogramsLevelBoxHasNoProducts)
{
    m_app->LoadPlanogram(91001, 0, TSWA_FIXT_ASSEMB_LAYOUT);
    testsupport::ProcessPendingEvents();
    CLayout* pLayout = ActiveLayout();
    ASSERT_NE(pLayout, nullptr);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SUBFIXTURE);
    EXPECT_EQ(ComboEntries(*pLayout->GetLevelCombo()),
              (std::vector<std::string>{LevelName(HL_FIXTURE), LevelName(HL_SUBFIXTURE)}));
    EXPECT_EQ(pLayout->GetLevelCombo()->GetCurSel(), 1);

    CLayout* pProducts = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pProducts, nullptr);
    EXPECT_EQ(ComboEntries(*pProducts->GetLevelCombo()),
              (std::vector<std::string>{LevelName(HL_FIXTURE), LevelName(HL_SUBFIXTURE), LevelName(HL_PRODUCT)}));
    EXPECT_EQ(pProducts->GetLevelCombo()->GetCurSel(), 2);
}

TEST_F(LayoutNavigation, APlanogramThatCannotLoadLeavesTheViewAsItWas)
{
    CLayout* pLayout = OpenLocation(5, "S001-A1");
    ASSERT_NE(pLayout, nullptr);
    ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    const auto sections = ObjectsAt(*pLayout, HL_SECTION);
    ASSERT_FALSE(sections.empty());
    const CCubeCell* pRoot = pLayout->GetRootCell();
    Click(*pLayout, PointOf(*pLayout, sections[0]));
    ASSERT_EQ(Selection(*pLayout).size(), 1u);
    {
        testsupport::DialogScript script;
        // Cancelling the chooser is how this test makes the planogram fail to load.
        script.OnDialog(cDrillPogSelect::IDD, [](CDialog& d) { testsupport::ClickButton(d, IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 125);
    }
    EXPECT_EQ(pLayout->GetRootCell(), pRoot);
    EXPECT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    EXPECT_EQ(pLayout->GetDrillPlaneArray()->GetSize(), 1);
    // The selection is the one thing the failed drill does change. This is why the section has to
    // be clicked again before the next command, which would otherwise have nothing to open.
    EXPECT_TRUE(Selection(*pLayout).empty());
    // Layout Window on it opens nothing and clears the selection too.
    Click(*pLayout, PointOf(*pLayout, sections[0]));
    const int frames = LayoutFrames();
    {
        testsupport::DialogScript script;
        script.OnDialog(cDrillPogSelect::IDD, [](CDialog& d) { testsupport::ClickButton(d, IDCANCEL); });
        pLayout->SendMessage(WM_COMMAND, 32871);
    }
    EXPECT_EQ(LayoutFrames(), frames);
    EXPECT_TRUE(Selection(*pLayout).empty());
}

TEST_F(LayoutNavigation, DrillUpWithoutADrillStepShowsTheTopLevelsFirstCell)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    struct Probe : CLayout {
        // The view's steps taken away, as a view opened without one has them.
        static void DropSteps(CLayout& v)
        {
            auto& planes = v.*(&Probe::m_DrillPlanes);
            // The plane has to be given back to the document before its step is deleted, because
            // the step holds the only pointer used here to find it. The array is emptied last, so
            // the view keeps no pointers to deleted steps.
            for (INT_PTR i = 0; i < planes.GetSize(); ++i) {
                if (auto* pDoc = dynamic_cast<CCubeDoc*>(v.GetDocument()); pDoc && planes[i]->m_pPlane)
                    pDoc->ReleasePlane(planes[i]->m_pPlane);
                delete planes[i];
            }
            planes.RemoveAll();
        }
        static const CPlane* TopPlane(CLayout& v) { return v.*(&Probe::m_pTopPlane); }
    };
    Probe::DropSteps(*pLayout);
    ASSERT_TRUE(pLayout->GetDrillPlaneArray()->IsEmpty());
    ASSERT_TRUE(Enabled(*pLayout, 124)) << "a store is below the top level";
    pLayout->SendMessage(WM_COMMAND, 124);
    testsupport::PumpMessages();
    CLocationHierarchy hierarchy;
    HL_TYPE top = HL_NONE;
    CString name;
    // The top level is asked of the hierarchy and not written down, so the test holds for whatever
    // levels are set up.
    ASSERT_TRUE(hierarchy.GetTop(top, name));
    ASSERT_NE(pLayout->GetRootCell(), nullptr);
    EXPECT_EQ(pLayout->GetRootLevel(), top);
    EXPECT_EQ(pLayout->GetRootCell()->GetHierarchyLevel(), top);
    const CPlane* pTop = Probe::TopPlane(*pLayout);
    ASSERT_NE(pTop, nullptr);
    // Looking at the level alone would accept any cell of the top level; this also fixes which
    // one, namely the cell at the head of the top plane.
    EXPECT_EQ(pTop->GetCell(pTop->GetHeadPosition()), pLayout->GetRootCell()) << "the top level's first cell";
    EXPECT_FALSE(Enabled(*pLayout, 124)) << "nothing above the top";
}

TEST_F(LayoutNavigation, DrillDownIsEnabledForOneObjectBelowTheRootOnly)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    const auto departments = ObjectsAt(*pLayout, HL_LOCATION5);
    ASSERT_EQ(departments.size(), 2u);
    EXPECT_FALSE(Enabled(*pLayout, 125)) << "nothing selected";
    Pick(*pLayout, departments[0]);
    EXPECT_TRUE(Enabled(*pLayout, 125));
    // Added to the first, so that two departments are selected. Drill down, Layout Window and the
    // layout editor each need a single object to work on.
    Pick(*pLayout, departments[1], true);
    ASSERT_EQ(Selection(*pLayout).size(), 2u);
    EXPECT_FALSE(Enabled(*pLayout, 125)) << "two selected";
    EXPECT_FALSE(Enabled(*pLayout, 32871));
    EXPECT_FALSE(Enabled(*pLayout, 32924));
}

// Further windows. -----------------------------------------------------------------------

TEST_F(LayoutNavigation, LayoutWindowOpensAViewOnTheObjectsChildrenAndHandsOnReadOnly)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    const VObject* pDepartment = ObjectCoded(*pLayout, HL_LOCATION5, "S001-D2");
    ASSERT_NE(pDepartment, nullptr);
    // A copy of the stack from before the command. It serves twice: the new window must have these
    // cells and one more, and the opener must still have exactly these.
    const std::vector<const CCubeCell*> before = StackCells(*pLayout);
    // Several selected: nothing opens.
    const auto departments = ObjectsAt(*pLayout, HL_LOCATION5);
    Pick(*pLayout, departments[0]);
    Pick(*pLayout, departments[1], true);
    const int frames = LayoutFrames();
    pLayout->SendMessage(WM_COMMAND, 32871);
    EXPECT_EQ(LayoutFrames(), frames);
    EXPECT_EQ(ActiveLayout(), pLayout);
    // One: a new window on its children, its drill stack this one's and one more.
    Pick(*pLayout, pDepartment);
    // Set just for the command and cleared once the new window is complete. The 1 found on the new
    // view below must therefore have been handed over when it was opened, not read from the opener
    // later.
    pLayout->m_bReadOnlyPlanogram = 1;
    pLayout->SendMessage(WM_COMMAND, 32871);
    testsupport::ProcessPendingEvents();
    pLayout->m_bReadOnlyPlanogram = 0;
    CLayout* pNew = nullptr;
    for (CWnd* pChild = CWnd::FromHandle(::GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD)); pChild && !pNew;
         pChild = pChild->GetNextWindow())
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pChild))
            if (auto* pView = dynamic_cast<CLayout*>(pFrame->GetActiveView()); pView && pView != pLayout)
                pNew = pView;
    EXPECT_EQ(LayoutFrames(), frames + 1);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetRootCell(), pDepartment->Cell());
    EXPECT_EQ(pNew->GetRootLevel(), HL_LOCATION5);
    EXPECT_EQ(pNew->GetCurrentLevel(), HL_LOCATION6);
    // The opener's steps followed by the department: with the store as the only step, the new
    // window's stack is the store and then "S001-D2".
    std::vector<const CCubeCell*> expected = before;
    expected.push_back(pDepartment->Cell());
    EXPECT_EQ(StackCells(*pNew), expected);
    EXPECT_EQ(StackCells(*pLayout), before) << "the opener's stack is unchanged";
    EXPECT_EQ(pNew->m_bReadOnlyPlanogram, 1) << "the opener's read-only state goes with it";
    EXPECT_NE(pNew->GetToolBar(), nullptr) << "a frame of its own has bars of its own";
}

TEST_F(LayoutNavigation, TheAnalysisWindowsCompareTheCurrentDrillStepsLocation)
{
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    const CCubeCell* pStore = pLayout->GetRootCell();
    ASSERT_NE(pStore, nullptr);
    ASSERT_EQ(pStore->GetHierarchyLevel(), HL_STORE);
    // Collects the cells that the filters of all the steps name as locations, so an expected
    // vector of one store also proves that nothing else is being compared. A null array gives an
    // empty result.
    const auto compared = [](const CArray<CDrillPlane*, CDrillPlane*>* pPlanes) {
        std::vector<const CCubeCell*> cells;
        for (INT_PTR i = 0; pPlanes && i < pPlanes->GetSize(); ++i)
            for (INT_PTR e = 0; e < (*pPlanes)[i]->m_Filter.GetNumLocationExpressions(); ++e)
                cells.push_back((*pPlanes)[i]->m_Filter.GetLocationExpression(e));
        return cells;
    };
    const auto activeView = [&]() -> CView* {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        return pChild ? pChild->GetActiveView() : nullptr;
    };
    // The edition without analysis views opens nothing.
    m_app->m_AppType = 0;
    pLayout->SendMessage(WM_COMMAND, 32936);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(activeView(), pLayout);
    // The same command follows at once with this application type and opens the graph, which shows
    // that the type alone held it back before.
    m_app->m_AppType = 2;

    pLayout->SendMessage(WM_COMMAND, 32936);
    testsupport::ProcessPendingEvents();
    auto* pGraph = dynamic_cast<CQAGraphView*>(activeView());
    ASSERT_NE(pGraph, nullptr) << "the comparative analysis graph";
    EXPECT_EQ(compared(pGraph->GetDrillPlaneArray()), std::vector<const CCubeCell*>{pStore});
    EXPECT_EQ(pGraph->GetCurrentLocLevel(), HL_STORE) << "the compared locations' level";

    // The graph is the active window now, so the layout is brought back first; the next look at
    // the active view then starts from the layout.
    pLayout->GetParentFrame()->ActivateFrame();
    pLayout->SendMessage(WM_COMMAND, 32938);
    testsupport::ProcessPendingEvents();
    auto* pSheet = dynamic_cast<CQEGridView*>(activeView());
    ASSERT_NE(pSheet, nullptr) << "the comparative spreadsheet";
    EXPECT_EQ(compared(pSheet->GetDrillPlaneArray()), std::vector<const CCubeCell*>{pStore});

    // The performance analysis compares whole chains: from a store it is greyed and the
    // command asks nothing.
    const auto windows = [&] {
        int count = 0;
        for (CWnd* pChild = CWnd::FromHandle(::GetWindow(m_pMain->m_hWndMDIClient, GW_CHILD)); pChild;
             pChild = pChild->GetNextWindow())
            ++count;
        return count;
    };
    pLayout->GetParentFrame()->ActivateFrame();
    EXPECT_FALSE(Enabled(*pLayout, 32939)) << "a store's layout shows no chains";
    {
        // The script has no answers prepared. It is there to show through Seen() that no dialog
        // appeared at all.
        testsupport::DialogScript script;
        pLayout->SendMessage(WM_COMMAND, 32939);
        testsupport::ProcessPendingEvents();
        EXPECT_TRUE(script.Seen().empty());
    }
    int asked = 0;

    // A view showing the top location level itself (its frame opened above the chain, the
    // level every chain compares at) offers it: it asks for its periods first; Cancel opens
    // nothing.
    struct LevelProbe : CLayout {
        // Changes the shown level and nothing else: root, stack and objects stay those of the
        // store. That is enough for a command that decides by the shown level.
        static void ShowLevel(CLayout& v, HL_TYPE level) { v.*(&LevelProbe::m_nCurrentLevel) = level; }
    };
    LevelProbe::ShowLevel(*pLayout, HL_LOCATION1);
    EXPECT_TRUE(Enabled(*pLayout, 32939));
    const int before = windows();
    {
        testsupport::DialogScript script;
        script.OnDialog(0, [&](CDialog& d) {
            // The dialog is recognised by its class, so a count of 1 means that the period dialog
            // itself came up, once.
            asked += dynamic_cast<CMktFincPeriodDlg*>(&d) != nullptr;
            testsupport::ClickButton(d, IDCANCEL);
        });
        pLayout->SendMessage(WM_COMMAND, 32939);
        testsupport::ProcessPendingEvents();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(windows(), before);
}

TEST_F(LayoutNavigation, LayoutEditorOnAProductOpensOnTheViewsOwnStackAsAModelGrid)
{
    CLayout* pLayout = OpenGdi(layouttest::kCereal);
    ASSERT_NE(pLayout, nullptr);
    // The flags are set by hand on an ordinary planogram, so that the editor can be seen to open
    // read-only because of the level's state.
    pLayout->m_bSinglePlanogram = 1;
    pLayout->m_bReadOnlyLevel = 1;
    const auto products = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(products.empty());
    Click(*pLayout, PointOf(*pLayout, products[0]));
    ASSERT_TRUE(Enabled(*pLayout, 32924));
    pLayout->SendMessage(WM_COMMAND, 32924);
    testsupport::ProcessPendingEvents();
    CMDIChildWnd* pChild = m_pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    auto* pEditor = dynamic_cast<CLEGridView*>(pChild->GetActiveView());
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(ReadOnlyProbe::ReadOnly(*pEditor), 1);
    EXPECT_EQ(ReadOnlyProbe::ModelGrid(*pEditor), 1);
    const auto* pPlanes = pEditor->GetDrillPlaneArray();
    // Unlike Layout Window, the editor gets no further step for the selected object. Both stacks
    // have the same length and end at the planogram's cell, although a product was selected.
    ASSERT_EQ(pPlanes->GetSize(), pLayout->GetDrillPlaneArray()->GetSize());
    EXPECT_EQ((*pPlanes)[pPlanes->GetSize() - 1]->m_pCell, pLayout->GetRootCell()) << "not the product";
    EXPECT_EQ(pLayout->GetDrillPlaneArray()->GetSize(), 1) << "the opener's stack is unchanged";
    pLayout->m_bReadOnlyLevel = 0;
}

// The planner's way through a store. ---------------------------------------------------------

TEST_F(LayoutNavigation, APlannerDrillsFromTheCataloguesStoreToProductsAndReadsTheirStatusBar)
{
    // The catalogue's Layout Window on the store; its departments are picked as a click picks
    // them (they are not drawn in the top view), the rest is double-clicked.
    CLayout* pLayout = OpenLocation(3, "S001");
    ASSERT_NE(pLayout, nullptr);
    Shot(*pLayout, "walk_1_store");
    // The level box shows the store's aisles instead of its departments, and back.
    ASSERT_EQ(pLayout->GetLevelCombo()->GetCurSel(), 0);
    testsupport::ChooseEntry(*pLayout->GetToolBar(), 113, 1);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_LOCATION6);
    EXPECT_FALSE(ObjectsAt(*pLayout, HL_LOCATION6).empty()) << "the store's aisles, below its departments";
    Shot(*pLayout, "walk_1_store_aisles");
    testsupport::ChooseEntry(*pLayout->GetToolBar(), 113, 0);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_LOCATION5);
    const VObject* pDepartment = ObjectCoded(*pLayout, HL_LOCATION5, "S001-D1");
    ASSERT_NE(pDepartment, nullptr);
    Pick(*pLayout, pDepartment);
    // The command goes to the frame this time, as a menu or tool bar would send it, and the frame
    // passes it on to its active view. The other drill tests send it straight to the view.
    pLayout->GetParentFrame()->SendMessage(WM_COMMAND, 125);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION5);
    const VObject* pAisle = ObjectCoded(*pLayout, HL_LOCATION6, "S001-A1");
    ASSERT_NE(pAisle, nullptr);
    Pick(*pLayout, pAisle);
    pLayout->GetParentFrame()->SendMessage(WM_COMMAND, 125);
    testsupport::PumpMessages();
    ASSERT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    // Kept for two later comparisons: the products must look different from it, and after drilling
    // up the picture must be the same again, pixel for pixel.
    const QImage aisle = Shot(*pLayout, "walk_2_aisle");
    const VObject* pSection = ObjectCoded(*pLayout, HL_SECTION, "S001-11");
    ASSERT_NE(pSection, nullptr);
    {
        // The chooser opens while DoubleClick settles the view, so the script has to cover that
        // call.
        testsupport::DialogScript script;
        ChooseFirstVersion(script);
        DoubleClick(*pLayout, PointOf(*pLayout, pSection));
    }
    ASSERT_EQ(pLayout->GetRootLevel(), HL_SECTION);
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    const QImage products = Shot(*pLayout, "walk_3_products");
    EXPECT_NE(products, aisle) << "the section's products are drawn";
    // The shelves' grey faces: none in the aisle's outlines of its sections.
    const auto shelfPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // A pixel counts when its red, green and blue are equal and lie between 100 and
                // 230. A mid grey such as (192, 192, 192) counts, while black lines and a white
                // ground do not.
                const QRgb p = image.pixel(x, y);
                count += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 100 && qRed(p) < 230;
            }
        return count;
    };
    EXPECT_GT(shelfPixels(products), 500);
    EXPECT_LT(shelfPixels(aisle), 50);
    // Up again.
    pLayout->GetParentFrame()->SendMessage(WM_COMMAND, 124);
    testsupport::PumpMessages();
    EXPECT_EQ(pLayout->GetRootLevel(), HL_LOCATION6);
    EXPECT_EQ(pLayout->GetCurrentLevel(), HL_SECTION);
    EXPECT_EQ(Shot(*pLayout, "walk_4_up"), aisle) << "the aisle as it was";
    // Down to the products again; the status bar's menu sets up the products' bar in a set of
    // the planner's own.
    pSection = ObjectCoded(*pLayout, HL_SECTION, "S001-11");
    ASSERT_NE(pSection, nullptr);
    {
        testsupport::DialogScript script;
        ChooseFirstVersion(script);
        DoubleClick(*pLayout, PointOf(*pLayout, pSection));
    }
    ASSERT_EQ(pLayout->GetCurrentLevel(), HL_PRODUCT);
    s_sample->Execute("INSERT INTO tsyapp.cfg_sets (cfg_set_id, cfg_set_name, cfgmgr_type, owner_scope, owner_id, "
                      "default_flag) VALUES (4101, 'Walk', 74, 1, 1, 0)");
    s_sample->Execute("INSERT INTO tsyapp.cfg_status_bars (cfg_set_id, level_id, delimiter) VALUES (4101, 10, '')");
    std::string title;
    {
        testsupport::DialogScript script;
        script.OnDialog(CStatusBarDlg::IDD, [&](CDialog& shown) {
            auto& dialog = dynamic_cast<CStatusBarDlg&>(shown);
            // The search starts before the first entry and gives a negative result when there is
            // no match. The assertion then leaves this handler and not the whole test.
            const int walk = dialog.m_cbSets.FindStringExact(-1, "Walk");
            ASSERT_GE(walk, 0);
            testsupport::ChooseEntry(dialog, 228, walk);
            CString text;
            dialog.GetWindowText(text);
            title = testsupport::Str(text);
            const int upc = dialog.m_lbDbFields.FindStringExact(-1, "UPC");
            ASSERT_GE(upc, 0);
            dialog.m_lbDbFields.SetSel(upc, TRUE);
            // Selecting an entry from code sends no notification to the dialog, so the one a
            // user's click would cause is sent by hand. Without it the dialog would not learn of
            // the selection before the button is pressed.
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(197, LBN_SELCHANGE), LPARAM(dialog.m_lbDbFields.GetSafeHwnd()));
            testsupport::ClickButton(dialog, 181);
            testsupport::ClickButton(dialog, IDOK);
        });
        // The hook answers for the user: it chooses the command when the menu starts with it and
        // returns 0, no choice, for any other menu. The former hook is put back afterwards, so
        // later menus are not answered by this one.
        const AFX_POPUPMENU_HOOK previous = AfxSetPopupMenuHook([](HMENU hMenu, HWND) {
            return GetMenuItemID(hMenu, 0) == 50051 ? 50051u : 0u;
        });
        pLayout->GetStatusBar()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 5));
        testsupport::PumpMessages();
        AfxSetPopupMenuHook(previous);
    }
    EXPECT_EQ(title, "Edit Status Bar: Walk");
    ASSERT_NE(pLayout->GetStatusBarSet(), nullptr);
    EXPECT_EQ(testsupport::Str(pLayout->GetStatusBarSet()->GetName()), "Walk");
    const auto shown = ObjectsAt(*pLayout, HL_PRODUCT);
    ASSERT_FALSE(shown.empty());
    Click(*pLayout, PointOf(*pLayout, shown[0]));
    CString pane;
    pLayout->GetStatusBar()->GetPaneText(1, pane);
    EXPECT_EQ(testsupport::Str(pane), testsupport::Str(shown[0]->Cell()->GetStringValue(438))) << "the product's UPC";
    // Two empty texts would pass the comparison above, so the pane must also hold something.
    EXPECT_FALSE(pane.IsEmpty());
    // The frame as the planner sees it, the UPC in the status bar.
    CFrameWnd* pFrame = pLayout->GetParentFrame();
    // The frame is repainted and the events are processed before the picture is taken, so that it
    // includes the status bar's new text.
    pFrame->Invalidate(TRUE);
    pFrame->UpdateWindow();
    testsupport::ProcessPendingEvents();
    QWidget* pTop = AfxGetWidget(pFrame->GetSafeHwnd());
    ASSERT_NE(pTop, nullptr);
    pTop->grab().save(QDir::temp().filePath("planlayout_walk_6_status.png"));
    // No item rows were inserted by this test directly; any that are here were written through the
    // dialog. The rows that refer to the set go first and the set itself last, which leaves the
    // shared database as it was.
    s_sample->Execute("DELETE FROM tsyapp.cfg_status_bar_items WHERE cfg_set_id = 4101");
    s_sample->Execute("DELETE FROM tsyapp.cfg_status_bars WHERE cfg_set_id = 4101");
    s_sample->Execute("DELETE FROM tsyapp.cfg_sets WHERE cfg_set_id = 4101");
}

}  // namespace layouttools
