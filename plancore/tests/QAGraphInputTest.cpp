// The comparative analysis graph through the mouse, its context menu, its commands and its
// legend: selection, drilling, sending to the back, browse and edit modes, highlighting.
#include "helpers/QAGraphSample.h"

#include "qagraph/QAGraphShellLink.h"
#include "managers/IEGridWnd.h"
#include "managers/ItemEditor.h"
#include "Request.h"

#include "Highlight.h"
#include "Label.h"

#include "FieldIdConv.h"

#include "window/BeepRecorder.h"
#include "window/Menu.h"

#include <cmath>
#include <string>

namespace {

using qatest::SampleGraph;

// The items of every pop-up menu shown while it lives.
class GraphMenuRecorder {
public:
    // One menu line as the hook read it; a separator has an empty text.
    struct Item {
        std::string text;
        UINT id;
        bool grayed;
    };
    // Puts a hook in the place of the pop-up and keeps the one it replaced. The lambda holds this,
    // so the recorder must stay at one address, which is why copying is deleted.
    GraphMenuRecorder()
    {
        m_previous = AfxSetPopupMenuHook([this](HMENU hMenu, HWND hOwner) {
            std::vector<Item> items;
            // Read by position, since separators have no id to ask by. Text beyond 127 characters
            // would be cut.
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                char text[128] = {};
                ::GetMenuString(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
                items.push_back({text, ::GetMenuItemID(hMenu, i), (state & MF_GRAYED) != 0});
            }
            menus.push_back(items);
            owners.push_back(hOwner);
            // Hands back 0 instead of a command id; the tests send the commands they want
            // themselves.
            return 0u;
        });
    }
    // Gives the previous hook back, so recorders that live inside one another must end in reverse
    // order, as locals do.
    ~GraphMenuRecorder() { AfxSetPopupMenuHook(m_previous); }
    GraphMenuRecorder(const GraphMenuRecorder&) = delete;
    GraphMenuRecorder& operator=(const GraphMenuRecorder&) = delete;

    // Looks only in the menu shown last, so at least one must have been recorded. Null when it has
    // no such id.
    const Item* Find(UINT id) const
    {
        for (const Item& item : menus.back())
            if (item.id == id)
                return &item;
        return nullptr;
    }
    // Filled together: owners[i] is the window that menus[i] was opened for.
    std::vector<std::vector<Item>> menus;
    std::vector<HWND> owners;

private:
    AFX_POPUPMENU_HOOK m_previous;
};

// The shell's link, recording the drill-downs with the selection they found.
class DrillRecorder : public CQAGraphLink {
public:
    // The link is shared by all views, so it is replaced before a view is opened and stays
    // replaced for the recorder's life.
    DrillRecorder() { CQAGraphView::SetLink(this); }
    ~DrillRecorder() { CQAGraphView::SetLink(&CQAGraphShellLink::Instance()); }
    DrillRecorder(const DrillRecorder&) = delete;
    DrillRecorder& operator=(const DrillRecorder&) = delete;

    // All but the drill goes on to the shell's link, so the graph and its configuration are the
    // real ones.
    CQAGraphBase* NewGraph(CQAGraphView* pView) override { return CQAGraphShellLink::Instance().NewGraph(pView); }
    CCfgMgr* GetCfgMgr() override { return CQAGraphShellLink::Instance().GetCfgMgr(); }
    void Customize(CQAGraphView* pView) override { CQAGraphShellLink::Instance().Customize(pView); }
    // Takes the place of the shell's drill and opens nothing. The number selected is read during
    // the call, since it may have changed by the time the test looks.
    void DrillDown(CQAGraphView* pView, const CCubeCell* pCell) override
    {
        auto* pGraph = dynamic_cast<CQAGraph*>(pView->GetGraph());
        drills.push_back({pCell, pGraph ? pGraph->GetNumSelected() : 0});
    }
    struct Drill {
        const CCubeCell* pCell;
        int selected;
    };
    std::vector<Drill> drills;
};

// Drives a graph by messages to its window. HitPoint gives the pixel of a store, Click sends the
// button there, Selection reads the outcome in list order; ClickableStores and EmptyPoint find
// targets that do not depend on how the sample's bubbles happen to overlap.
class GraphInput : public SampleGraph {
protected:
    // The chain's comparative analysis, labels off, legend hidden.
    CQAGraph* ChainGraph()
    {
        // The view is kept in m_pView because the tests send commands to it, not to the graph. A
        // null graph is passed on for the caller to assert.
        m_pView = OpenChainGraph();
        CQAGraph* pGraph = GraphOf(m_pView);
        if (pGraph) {
            pGraph->SetShowLabels(0);
            pGraph->ToggleGraphLegend();
        }
        return pGraph;
    }
    // The hit-test centre of the store's bubble.
    static CPoint HitPoint(CQAGraph* pGraph, const CCubeCell* pCell)
    {
        CPoint point;
        pGraph->RangeValToPoint(pGraph->GetBubbleXVal(pCell), pGraph->GetBubbleYVal(pCell), &point, nullptr);
        return point;
    }
    // The bubble's topmost hit point: the cell whose bubble the point finds there.
    static const CCubeCell* HitAt(CQAGraph* pGraph, CPoint point)
    {
        const POSITION pos = pGraph->FindBubbleByPoint(point);
        return pos ? pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetBubbles().GetAt(pos))) : nullptr;
    }
    // A point in no bubble, inside the plot.
    static CPoint EmptyPoint(CQAGraph* pGraph)
    {
        // Tries points 5 pixels apart, row by row from (25, 70), which keeps clear of the title
        // and the edges. (-1, -1) means that the grid has no free point.
        CRect client;
        pGraph->GetClientRect(&client);
        for (int y = 70; y < client.bottom - 25; y += 5)
            for (int x = 25; x < client.right - 25; x += 5)
                if (!pGraph->FindBubbleByPoint(CPoint(x, y)))
                    return CPoint(x, y);
        return CPoint(-1, -1);
    }
    static void Click(CQAGraph* pGraph, CPoint point, UINT flags = 0, UINT message = WM_LBUTTONDOWN)
    {
        // SendMessage returns after the handler has run, so the result can be checked on the next
        // line. x goes in the low word and y in the high one; flags travel as the key state, such
        // as MK_CONTROL.
        pGraph->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    }
    std::vector<const CCubeCell*> Selection(CQAGraph* pGraph) const
    {
        std::vector<const CCubeCell*> cells;
        for (POSITION pos = pGraph->GetSelection().GetHeadPosition(); pos;)
            cells.push_back(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetSelection().GetNext(pos))));
        return cells;
    }
    // Two stores whose bubbles' hit points are each on their own bubble.
    std::vector<const CCubeCell*> ClickableStores(CQAGraph* pGraph)
    {
        // Tries stores 1 to 8 and leaves out those whose hit point another bubble covers, so the
        // number returned depends on the layout and the callers assert how many they need.
        std::vector<const CCubeCell*> cells;
        for (int id = 1; id <= 8; ++id)
            if (HitAt(pGraph, HitPoint(pGraph, Store(id))) == Store(id))
                cells.push_back(Store(id));
        return cells;
    }

    CQAGraphView* m_pView = nullptr;
};

TEST_F(GraphInput, WindowComparativeAnalysisShowsTheChainsStoresAsBubbles)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetBubbles().GetCount(), 9);
    EXPECT_EQ(m_pView->GetCurrentLocLevel(), HL_STORE);
    EXPECT_EQ(m_pView->GetCurrentProdLevel(), HL_MERCH1);
    ASSERT_NE(pGraph->GetGraphCfg(), nullptr);
    EXPECT_EQ(pGraph->GetGraphCfg()->GetGraphTitle(), "Stores by Sales and Margin");
    CRect view, graph;
    m_pView->GetClientRect(&view);
    pGraph->GetClientRect(&graph);
    EXPECT_EQ(graph.Size(), view.Size()) << "the graph fills the view";
    testsupport::SaveScreenshot(*pGraph, "qagraph-view");
}

TEST_F(GraphInput, ClicksSelectControlClicksToggleAndEmptySpaceClears)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    const auto stores = ClickableStores(pGraph);
    ASSERT_GE(stores.size(), 3u);
    const CPoint empty = EmptyPoint(pGraph);
    ASSERT_GE(empty.x, 0);

    // With A, B and C for stores 0, 1 and 2 the list goes: A, then A B C, then A C, unchanged by
    // Control on empty space, then C alone, then empty.
    Click(pGraph, HitPoint(pGraph, stores[0]));
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[0]}));
    Click(pGraph, HitPoint(pGraph, stores[1]), MK_CONTROL);
    Click(pGraph, HitPoint(pGraph, stores[2]), MK_CONTROL);
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[0], stores[1], stores[2]}));
    EXPECT_EQ(pGraph->GetSelected(), stores[0]) << "the first clicked stays primary";
    Click(pGraph, HitPoint(pGraph, stores[1]), MK_CONTROL);
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[0], stores[2]})) << "toggled off";
    Click(pGraph, empty, MK_CONTROL);
    EXPECT_EQ(pGraph->GetNumSelected(), 2) << "Control on empty space changes nothing";
    Click(pGraph, HitPoint(pGraph, stores[2]));
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[2]}));
    Click(pGraph, empty);
    EXPECT_EQ(pGraph->GetNumSelected(), 0);
    EXPECT_EQ(pGraph->GetSelected(), nullptr);

    // A compact graph ignores the left button.
    pGraph->SetMode(QAGRAPH_COMPACT);
    Click(pGraph, HitPoint(pGraph, stores[0]));
    EXPECT_EQ(pGraph->GetNumSelected(), 0);
}

TEST_F(GraphInput, TheRightButtonSelectsAndOpensTheMenuWithItsEnabling)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    const auto stores = ClickableStores(pGraph);
    ASSERT_GE(stores.size(), 2u);
    GraphMenuRecorder menus;

    Click(pGraph, EmptyPoint(pGraph), 0, WM_RBUTTONDOWN);
    ASSERT_EQ(menus.menus.size(), 1u);
    std::vector<std::string> texts;
    for (const auto& item : menus.menus[0])
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Customize...", "Overlay...", "", "Browse", "Send To Back", "Edit Bubble",
                                               "", "Zoom In", "Zoom Out"}));
    EXPECT_EQ(menus.owners[0], m_pView->GetSafeHwnd()) << "the commands go to the host";
    // 143 is the command that sends the selection to the back and 152 the one that edits a bubble;
    // the first needs a selection, the second exactly one.
    EXPECT_TRUE(menus.Find(143)->grayed) << "nothing selected";
    EXPECT_TRUE(menus.Find(152)->grayed);
    EXPECT_FALSE(menus.Find(32858)->grayed);

    Click(pGraph, HitPoint(pGraph, stores[0]));
    Click(pGraph, HitPoint(pGraph, stores[1]), MK_CONTROL);
    // A right click on empty space leaves the selection, where a left one would clear it;
    // otherwise the menu could not act on several bubbles.
    Click(pGraph, EmptyPoint(pGraph), 0, WM_RBUTTONDOWN);
    EXPECT_EQ(pGraph->GetNumSelected(), 2) << "empty space keeps the selection";
    EXPECT_FALSE(menus.Find(143)->grayed);
    EXPECT_TRUE(menus.Find(152)->grayed) << "two selected";

    Click(pGraph, HitPoint(pGraph, stores[1]), 0, WM_RBUTTONDOWN);
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[1]})) << "the only selection";
    EXPECT_FALSE(menus.Find(152)->grayed) << "one selected";
    EXPECT_EQ(menus.menus.size(), 3u);

    // Browse and edit modes as the commands switch them.
    pGraph->OnBrowseMode();
    // The modes from here on: browse, by 152 browse-edit, by KillBrowseMode(0) browse again, by
    // 399 normal, by OnEditBubble edit, by KillBrowseMode(1) normal. Editing started from browsing
    // thus returns to browsing first.
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_BROWSE);
    Click(pGraph, EmptyPoint(pGraph), 0, WM_RBUTTONDOWN);
    EXPECT_EQ(menus.Find(399)->text, "Kill Browse");
    m_pView->SendMessage(WM_COMMAND, 152);
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_BROWSE_EDIT);
    pGraph->KillBrowseMode(0);
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_BROWSE);
    m_pView->SendMessage(WM_COMMAND, 399);
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_NORMAL);
    pGraph->OnEditBubble();
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_EDIT);
    pGraph->KillBrowseMode(1);
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_NORMAL);
}

TEST_F(GraphInput, BrowsingShowsTheBubbleUnderTheMouseInTheItemEditorAndEditBubbleEditsIt)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    const auto stores = ClickableStores(pGraph);
    ASSERT_GE(stores.size(), 2u);

    pGraph->OnBrowseMode();
    CIEFrameWnd* pFrame = pGraph->GetItemEditorFrame();
    CItemEditor* pEditor = pGraph->GetItemEditor();
    ASSERT_NE(pFrame, nullptr);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeBrowse);
    EXPECT_EQ(pFrame->m_pOwnerWnd, pGraph);
    for (const CCubeCell* pStore : {stores[0], stores[1]}) {
        const CPoint at = HitPoint(pGraph, pStore);
        // No button is down: moving alone must change the shown cell, and the second store proves
        // that it follows.
        pGraph->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        EXPECT_EQ(pEditor->GetShownCell(), pStore);
    }
    EXPECT_EQ(pEditor->GetCurrentLevel(), pGraph->GetCurrentLevel());

    // Edit Bubble: the selected store, editable; closing goes back to browsing, read-only.
    Click(pGraph, HitPoint(pGraph, stores[0]));
    pGraph->OnEditBubble();
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_BROWSE_EDIT);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeEdit);
    // The last mouse move was over stores[1]; editing takes the selected store instead.
    EXPECT_EQ(pEditor->GetShownCell(), stores[0]);
    ASSERT_NE(pEditor->GetGrid(), nullptr);
    EXPECT_EQ(pEditor->GetGrid()->GetRequest()->GetOldCell(0), stores[0]);
    pEditor->SendMessage(WM_COMMAND, 337);  // Cancel
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_BROWSE);
    EXPECT_EQ(pEditor->GetMode(), CItemEditor::modeBrowse);
    EXPECT_TRUE(pFrame->IsWindowVisible());

    // The close box: the graph forgets the window, which goes.
    pFrame->SendMessage(WM_CLOSE);
    // pFrame and pEditor are not used from here on, since the close destroys the window; the graph
    // must have dropped its own pointer.
    EXPECT_EQ(pGraph->GetItemEditorFrame(), nullptr);
    EXPECT_EQ(pGraph->GetMode(), QAGRAPH_NORMAL);
    pGraph->OnBrowseMode();
    EXPECT_NE(pGraph->GetItemEditorFrame(), nullptr) << "made anew";
}

TEST_F(GraphInput, ADoubleClickDrillsWithTheBubbleAtTheHeadOfTheSelection)
{
    DrillRecorder recorder;
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    const auto stores = ClickableStores(pGraph);
    ASSERT_GE(stores.size(), 2u);
    Click(pGraph, HitPoint(pGraph, stores[0]));
    Click(pGraph, HitPoint(pGraph, stores[1]), MK_CONTROL);
    Click(pGraph, HitPoint(pGraph, stores[1]), 0, WM_LBUTTONDBLCLK);
    ASSERT_EQ(recorder.drills.size(), 1u);
    EXPECT_EQ(recorder.drills[0].pCell, stores[1]);
    // The count of 2 shows that the bubble was moved to the head and not added a second time, and
    // that this had happened before the drill was called.
    EXPECT_EQ(recorder.drills[0].selected, 2) << "once, at the head";
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{stores[1], stores[0]}));
    Click(pGraph, EmptyPoint(pGraph), 0, WM_LBUTTONDBLCLK);
    EXPECT_EQ(recorder.drills.size(), 1u) << "empty space drills nowhere";
}

TEST_F(GraphInput, SendToBackPutsTheSelectedBehindTheRestAndClearsTheSelection)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    // Colours of their own for every store: the highlight of the sales by each store's value.
    FHighlight highlight;
    highlight.SetField(pGraph->GetGraphCfg()->GetSalesFieldId());
    highlight.GetInterval(0).SetColor(RGB(10, 10, 10));
    const double sales[] = {690000, 960000, 1240000, 1510000, 1830000, 2450000, 2780000, 3120000};
    // Each value starts a new interval, so a store's sales pick the colour given here for them.
    // Red rises by 30 a step, from 20 to 230, which keeps the eight colours apart; for i = 4 the
    // colour is RGB(140, 135, 24).
    for (int i = 0; i < 8; ++i)
        highlight.AddBreakpoint(CGenericData(sales[i]), 1, RGB(30 * i + 20, 255 - 30 * i, (i * 70) % 256));
    pGraph->SetHighlight(&highlight);
    pGraph->OnViewHighlighting();
    CRect client;
    pGraph->GetClientRect(&client);
    // A pixel where a bubble covers one drawn before it and no other bubble is.
    const CPtrList& bubbles = pGraph->GetBubbles();
    const CCubeCell* pFront = nullptr;
    const CCubeCell* pBehind = nullptr;
    CPoint overlap(-1, -1);
    // True when p lies in the drawn disc by more than margin pixels: a diameter of 100 and a
    // margin of 3 leave less than 42 around the centre.
    auto inside = [&](const CCubeCell* pCell, CPoint p, double margin) {
        const CPoint c = pGraph->GetDrawnCentre(pCell, client);
        return std::hypot(p.x - c.x, p.y - c.y) < pGraph->GetBubbleDiameter(pCell) * 0.9 / 2 - margin;
    };
    std::vector<const CCubeCell*> drawn;
    for (POSITION pos = bubbles.GetHeadPosition(); pos;)
        drawn.push_back(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetNext(pos))));
    // Counts down from the bubble drawn last; the decrement inside the test ends the unsigned
    // index at 0 without another round below it. The search stops at the first pixel that
    // qualifies.
    for (size_t front = drawn.size(); front-- > 0 && !pBehind;)
        for (int y = 62; y < client.bottom - 20 && !pBehind; y += 3)
            for (int x = 22; x < client.right - 20 && !pBehind; x += 3) {
                const CPoint p(x, y);
                // Pixels near an axis or near the rim of the front disc are passed over, as their
                // colour might be the axis's or the outline's.
                if (std::abs(x - pGraph->GetOriginPixel().x) < 8 || std::abs(y - pGraph->GetOriginPixel().y) < 8 ||
                    !inside(drawn[front], p, 3))
                    continue;
                std::vector<const CCubeCell*> under;
                for (size_t other = 0; other < drawn.size(); ++other) {
                    if (other == front)
                        continue;
                    const CPoint c = pGraph->GetDrawnCentre(drawn[other], client);
                    const double r = pGraph->GetBubbleDiameter(drawn[other]) * 0.9 / 2;
                    const double d = std::hypot(p.x - c.x, p.y - c.y);
                    // Any other disc that reaches within 3 pixels of p is counted, but as null
                    // unless it clearly holds p and was drawn earlier. With a radius of 40, a
                    // distance of 30 counts as below, 39 spoils the pixel and 50 is ignored.
                    if (d < r + 3)
                        under.push_back(d < r - 3 && other < front ? drawn[other] : nullptr);
                }
                // One entry and not null: exactly two discs matter at this pixel, and swapping
                // them must change its colour.
                if (under.size() == 1 && under[0]) {
                    pFront = drawn[front];
                    pBehind = under[0];
                    overlap = p;
                }
            }
    ASSERT_NE(pBehind, nullptr) << "two sample bubbles overlap";
    QImage picture = Picture(*pGraph);
    EXPECT_EQ(PixelAt(picture, overlap), pGraph->GetBubbleColor(pFront));

    GraphMenuRecorder menus;
    Click(pGraph, HitPoint(pGraph, pFront), 0, WM_RBUTTONDOWN);
    ASSERT_EQ(pGraph->GetSelected(), pFront);
    m_pView->SendMessage(WM_COMMAND, 143);
    EXPECT_EQ(pGraph->GetNumSelected(), 0);
    // The head is drawn first. bubbles refers to the graph's own list, so it shows the new order.
    EXPECT_EQ(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(bubbles.GetHead())), pFront);
    picture = Picture(*pGraph);
    EXPECT_EQ(PixelAt(picture, overlap), pGraph->GetBubbleColor(pBehind)) << "now behind";
    testsupport::SaveScreenshot(*pGraph, "qagraph-sent-back");
}

TEST_F(GraphInput, TheLegendListsThePlaneAndItsLabelIsTheBubbleLabelsLead)
{
    CQAGraph* pGraph = Graph(m_pCfg, 700, 500);
    CPlane* pPlane = Plane({5, 1, 7, 3});
    pGraph->SetPlane(pPlane, HL_STORE, HL_MERCH1);
    CQAGraphLegend* pLegend = pGraph->GetGraphLegend();
    ASSERT_NE(pLegend, nullptr);
    ASSERT_NE(pLegend->GetSafeHwnd(), nullptr);
    ASSERT_EQ(pLegend->GetCount(), 4);
    // Sorted after the legend was filled: its lines must still match the plane's positions from
    // head to tail.
    pPlane->Sort(29, static_cast<SORT_TYPE>(0));
    int line = 0;
    for (POSITION pos = pPlane->GetHeadPosition(); pos; pPlane->GetNext(pos))
        EXPECT_EQ(pLegend->ItemAt(line++)->pos, pos) << "line " << line;
    CRect legend;
    pLegend->GetWindowRect(&legend);
    pGraph->ScreenToClient(&legend);
    // The right edge is 3 pixels inside the graph, at 697, and the left at 564 or more, so the
    // legend is at most 133 wide.
    EXPECT_EQ(legend.right, 700 - 3);
    EXPECT_GE(legend.left, 700 - 130 - 6);

    const WORD name = CFieldIdConv::AppField2MapField(73, HL_STORE, ENTITY_MASTER);
    const WORD code = CFieldIdConv::AppField2MapField(67, HL_STORE, ENTITY_LOCATION);
    FLabel mixed;
    mixed.AddString("Store ", 0);
    mixed.AddValue(name, 0);
    mixed.AddString(" code ", 0);
    mixed.AddValue(code, 0);
    // The label has text, a value, text and a value; the legend takes the part up to and including
    // the first value and closes with an item of type 3 and empty text.
    pGraph->SetBubbleLabel(&mixed);
    auto items = [&] {
        std::vector<std::pair<int, std::string>> shown;
        for (int i = 0; i < pLegend->GetLabel()->GetNumItems(); ++i) {
            FTextItemDefinition item;
            pLegend->GetLabel()->GetItemDefinition(i, item);
            shown.emplace_back(item.m_type, item.m_type == FTextItemDefinition::ITEM_VALUE ? std::to_string(item.m_field)
                                                                                           : item.m_text.GetString());
        }
        return shown;
    };
    using Items = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(items(), (Items{{2, "Store "}, {1, std::to_string(name)}, {3, ""}}));
    FLabel strings;
    strings.AddString("A", 0);
    strings.AddString("B", 0);
    // With no value in it the whole label is taken, and the closing item follows again.
    pGraph->SetBubbleLabel(&strings);
    EXPECT_EQ(items(), (Items{{2, "A"}, {2, "B"}, {3, ""}}));

    // Without a plane the legend is empty.
    pGraph->SetPlane(nullptr, HL_STORE, HL_MERCH1);
    EXPECT_EQ(pLegend->GetCount(), 0);
    EXPECT_EQ(pGraph->GetLegendCount(), 0);
}

TEST_F(GraphInput, TheLegendsSwatchesFollowHighlightingAndItsLinesSelectAndDrill)
{
    DrillRecorder recorder;
    m_pView = OpenChainGraph();
    CQAGraph* pGraph = GraphOf(m_pView);
    ASSERT_NE(pGraph, nullptr);
    CQAGraphLegend* pLegend = pGraph->GetGraphLegend();
    ASSERT_NE(pLegend, nullptr);
    ASSERT_EQ(pLegend->GetCount(), 9);
    const CCubeCell* pFirst = pGraph->GetPlane()->GetCell(pLegend->ItemAt(0)->pos);
    CRect item;
    pLegend->GetItemRect(0, &item);
    // The middle of a swatch from 2 to 17 pixels right of the line's edge; with left at 0 that is
    // x = 9.
    const CPoint swatch((item.left + 2 + item.left + 17) / 2, (item.top + item.bottom) / 2);
    QImage picture = Picture(*pLegend);
    // In the band at the right of the graph at the size the frame got after opening.
    CRect placed, band;
    pLegend->GetWindowRect(&placed);
    pGraph->ScreenToClient(&placed);
    pGraph->GetGraphLegendRect(band);
    EXPECT_EQ(placed, band);
    // Placed by the user it stays where it was put when the frame is sized again.
    CFrameWnd* pFrame = m_pView->GetParentFrame();
    // MoveWindow on the legend itself counts as placing by the user; the frame's new size must
    // then not pull it back into the band.
    const CRect moved(30, 60, 160, 300);
    pLegend->MoveWindow(&moved);
    pFrame->MoveWindow(0, 0, 800, 560);
    testsupport::ProcessPendingEvents();
    pLegend->GetWindowRect(&placed);
    pGraph->ScreenToClient(&placed);
    EXPECT_EQ(placed, moved);
    pFrame->MoveWindow(0, 0, 760, 540);
    testsupport::ProcessPendingEvents();
    EXPECT_EQ(PixelAt(picture, swatch), pGraph->GetBubbleColor(pFirst));
    FHighlight highlight;
    highlight.SetField(pGraph->GetGraphCfg()->GetSalesFieldId());
    highlight.GetInterval(0).SetColor(RGB(200, 0, 200));
    pGraph->SetHighlight(&highlight);
    pGraph->OnViewHighlighting();
    // Reads the screen instead of asking for a paint, so the colour is new only if highlighting
    // had the legend repainted.
    picture = testsupport::ScreenPicture(*pLegend);
    EXPECT_EQ(PixelAt(picture, swatch), RGB(200, 0, 200)) << "at the repaint that highlighting asked for";

    // A line chosen: its bubble in front and the only selection; a double click drills.
    const int line = 3;
    const CCubeCell* pChosen = pGraph->GetPlane()->GetCell(pLegend->ItemAt(line)->pos);
    // SetCurSel sends no notification to the parent, so LBN_SELCHANGE is sent by hand, with the
    // control id and code in wParam and the list's window in lParam.
    pLegend->SetCurSel(line);
    pGraph->SendMessage(WM_COMMAND, MAKEWPARAM(CQAGraphLegend::kControlId, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(pLegend->GetSafeHwnd()));
    EXPECT_EQ(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetBubbles().GetTail())), pChosen);
    EXPECT_EQ(Selection(pGraph), (std::vector<const CCubeCell*>{pChosen}));
    std::vector<const CCubeCell*> order;
    for (POSITION pos = pGraph->GetBubbles().GetHeadPosition(); pos;)
        order.push_back(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetBubbles().GetNext(pos))));
    pLegend->SetCurSel(1);
    pGraph->SendMessage(WM_COMMAND, MAKEWPARAM(CQAGraphLegend::kControlId, LBN_DBLCLK),
                        reinterpret_cast<LPARAM>(pLegend->GetSafeHwnd()));
    ASSERT_EQ(recorder.drills.size(), 1u);
    EXPECT_EQ(recorder.drills[0].pCell, pGraph->GetPlane()->GetCell(pLegend->ItemAt(1)->pos));
    EXPECT_EQ(recorder.drills[0].selected, 1);
    std::vector<const CCubeCell*> after;
    for (POSITION pos = pGraph->GetBubbles().GetHeadPosition(); pos;)
        after.push_back(pGraph->CellOf(static_cast<const BUBBLE_INFO*>(pGraph->GetBubbles().GetNext(pos))));
    EXPECT_EQ(after, order) << "drilling does not reorder";
}

// At namespace level because the beep recorder's lambda captures nothing; cleared by the test
// before it counts.
std::vector<UINT> g_zoomBeeps;

TEST_F(GraphInput, ZoomInHalvesTheRangesAboutTheSelectionAndZoomOutGoesBackToTheFit)
{
    CQAGraph* pGraph = ChainGraph();
    ASSERT_NE(pGraph, nullptr);
    const auto stores = ClickableStores(pGraph);
    ASSERT_GE(stores.size(), 1u);
    const CCubeCell* pChosen = stores[0];
    Click(pGraph, HitPoint(pGraph, pChosen));
    CRect client;
    pGraph->GetClientRect(&client);
    double x0, x1, y0, y1;
    pGraph->GetXRange(&x0, &x1);
    pGraph->GetYRange(&y0, &y1);
    // Taken with the bubble already selected, so the picture after zooming out can match it pixel
    // for pixel.
    const QImage fitted = Picture(*pGraph);
    g_zoomBeeps.clear();
    // Only EXPECT checks follow, so a failing one cannot leave the test before the previous
    // recorder is put back at its end.
    const AFX_BEEP_RECORDER previous = AfxSetMessageBeepRecorder([](UINT type) { g_zoomBeeps.push_back(type); });
    const auto command = [&](UINT id) { m_pView->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); };

    // The host's Zoom In: half of each range, about the selected bubble, which shows its
    // colour at its centre.
    command(32878);
    EXPECT_EQ(pGraph->GetZoomLevel(), 1);
    double z0, z1, w0, w1;
    pGraph->GetXRange(&z0, &z1);
    pGraph->GetYRange(&w0, &w1);
    EXPECT_NEAR(z1 - z0, (x1 - x0) / 2, 1e-6 * (x1 - x0));
    EXPECT_NEAR(w1 - w0, (y1 - y0) / 2, 1e-6 * (y1 - y0));
    // Centring on a bubble near the edge could reach past the fitted range, so the window has to
    // be shifted back inside.
    EXPECT_TRUE(x0 <= z0 && z1 <= x1 && y0 <= w0 && w1 <= y1) << "within the fitted ranges";
    const double x = pGraph->GetBubbleXVal(pChosen), y = pGraph->GetBubbleYVal(pChosen);
    EXPECT_TRUE(z0 <= x && x <= z1 && w0 <= y && y <= w1) << "the selection stays in sight";
    QImage zoomed = Picture(*pGraph);
    testsupport::SaveScreenshot(*pGraph, "qagraph-zoomed");
    EXPECT_EQ(PixelAt(zoomed, pGraph->GetDrawnCentre(pChosen, client)), pGraph->GetBubbleColor(pChosen));
    EXPECT_NE(zoomed, fitted);
    // A new size keeps the zoom.
    pGraph->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    pGraph->GetXRange(&z0, &z1);
    EXPECT_NEAR(z1 - z0, (x1 - x0) / 2, 1e-6 * (x1 - x0));

    // Zoom Out goes back to the fitted ranges and the same picture; no further out than that.
    command(32864);
    EXPECT_EQ(pGraph->GetZoomLevel(), 0);
    pGraph->GetXRange(&z0, &z1);
    pGraph->GetYRange(&w0, &w1);
    EXPECT_DOUBLE_EQ(z0, x0);
    EXPECT_DOUBLE_EQ(z1, x1);
    EXPECT_DOUBLE_EQ(w0, y0);
    EXPECT_DOUBLE_EQ(w1, y1);
    EXPECT_EQ(Picture(*pGraph), fitted);
    EXPECT_TRUE(g_zoomBeeps.empty());
    command(32864);
    EXPECT_EQ(pGraph->GetZoomLevel(), 0);
    EXPECT_EQ(g_zoomBeeps.size(), 1u) << "nothing further out";

    // Without a selection about the middle of what shows; the deepest zoom goes no further.
    Click(pGraph, EmptyPoint(pGraph));
    // kMaxZoomLevel rounds from level 0 reach the deepest level; the middle of the x range must
    // not have drifted on the way.
    for (int i = 0; i < CQAGraph::kMaxZoomLevel; ++i)
        command(32878);
    EXPECT_EQ(pGraph->GetZoomLevel(), CQAGraph::kMaxZoomLevel);
    pGraph->GetXRange(&z0, &z1);
    EXPECT_NEAR((z0 + z1) / 2, (x0 + x1) / 2, 1e-6 * (x1 - x0));
    command(32878);
    EXPECT_EQ(pGraph->GetZoomLevel(), CQAGraph::kMaxZoomLevel);
    // One beep from zooming out at the fit and one from this last zoom in, so the rounds of the
    // loop were silent.
    EXPECT_EQ(g_zoomBeeps.size(), 2u);
    AfxSetMessageBeepRecorder(previous);
}

}  // namespace
