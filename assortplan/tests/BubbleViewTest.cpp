// The bubble views of a clustering plan: the slot arithmetic and the clicks on a view over
// stores of its own, and the cluster analysis of the sample's cereal plan as a planner reaches
// it from the clustering criteria: zoom, the drawing by its pixels at the places the view's
// layout gives, excluding a store, the printed page and its header and footer.
#include "ClusterAnalysisFixture.h"

#include "cluster/AddCluster.h"
#include "cluster/AssortmentAxis.h"
#include "cluster/AxisStoreList.h"
#include "cluster/BubbleView.h"
#include "cluster/ClusterView.h"
#include "cluster/Clustman.h"
#include "cluster/Store.h"

#include "DV.h"
#include "IdGen.h"
#include "MapField.h"

#include "DialogHooks.h"
#include "PdfTools.h"
#include "WindowPictures.h"

#include "print/PrintDialog.h"
#include "print/Printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::MessageBoxScript;

// A bubble view over a document of the test's own, without a window: the page is its area.
class BubbleProbe : public CBubbleView {
public:
    // Sets the pointer and nothing else: no layout is made until OnUpdate runs, and the document
    // stays owned by the fixture.
    void SetDoc(CAssortmentDoc* pDoc) { m_pDoc = pDoc; }
    using CBubbleView::StoreOfSlot;
};

// A test fills the store list with AddStores and then calls OnUpdate with hint 0; the edges,
// counts and slots it reads are those of that last layout. The two X groups and one Y group of
// SetUp give two cells side by side, numbered row by row from 0.
class BubbleSlots : public plantest::PlanWindowTest {
protected:
    void SetUp() override
    {
        // The document is made after the base set-up and dropped before the base tear-down, so it
        // lives wholly inside the plan window fixture.
        PlanWindowTest::SetUp();
        m_doc = std::make_unique<CAssortmentDoc>();
        m_doc->m_XAxis.Level = HL_STORE;
        m_doc->m_YAxis.Level = HL_STORE;
        m_doc->m_XAxis.NumGroups = 2;
        m_doc->m_YAxis.NumGroups = 1;
        m_doc->m_pStoreList = new CAxisStoreList(m_doc.get());
        m_view.SetDoc(m_doc.get());
    }
    void TearDown() override
    {
        // The view still holds the plain pointer set by SetDoc, so a test may not use it once the
        // document is gone.
        m_doc.reset();
        PlanWindowTest::TearDown();
    }
    // Stores in the cells: each entry the X and Y group of one more store.
    void AddStores(const std::vector<std::pair<int, int>>& groups)
    {
        for (const auto& [x, y] : groups) {
            // The id is one more than the number of stores already in the X list, so the stores of
            // an empty list are numbered 1, 2, 3 in the order of the entries.
            auto* pStore = new CStore(static_cast<long>(m_doc->m_pStoreList->m_XStores.size()) + 1, m_doc.get());
            pStore->m_XGroup = x;
            pStore->m_YGroup = y;
            m_doc->m_pStoreList->AddStore(pStore);
        }
    }
    // The centre of a slot, and its top left corner just inside.
    CPoint SlotCentre(int row, int col) const
    {
        // Slots count from 1 because index 0 of the edges belongs to the label strip: slot n
        // reaches from edge n to edge n + 1. The arguments are row first, while the point takes
        // its x from the column.
        const auto& sx = m_view.GetSlotColumnEdges();
        const auto& sy = m_view.GetSlotRowEdges();
        return CPoint((sx[col] + sx[col + 1]) / 2, (sy[row] + sy[row + 1]) / 2);
    }
    CPoint SlotCorner(int row, int col) const
    {
        // One pixel inside the slot's rectangle is still in its cell but outside the ellipse drawn
        // in it, which the pick test relies on.
        return CPoint(m_view.GetSlotColumnEdges()[col] + 1, m_view.GetSlotRowEdges()[row] + 1);
    }

    std::unique_ptr<CAssortmentDoc> m_doc;
    BubbleProbe m_view;
};

}  // namespace

TEST_F(BubbleSlots, TheFullestCellGivesEveryCellItsSlotsAndEachStoreOneOfThem)
{
    struct Case {
        int m, columns, rows;
    };
    // The expected sizes follow from rows = the square root of m rounded up and columns = m / rows
    // rounded up. For m = 5 that is 3 rows and 2 columns, six slots with one left free; for m = 10
    // it is 4 rows and 3 columns.
    const Case cases[] = {{0, 0, 0},  {1, 1, 1},  {2, 1, 2},  {3, 2, 2},  {4, 2, 2},  {5, 2, 3}, {6, 2, 3},
                          {7, 3, 3},  {8, 3, 3},  {9, 3, 3},  {10, 3, 4}, {11, 3, 4}, {12, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m);
        // Stores of the case before have to go first, or the cell counts would add up from case to
        // case.
        m_doc->m_pStoreList->ReleaseStoreCells("S");
        // m stores in the left cell, one in the right one (none when m is 0).
        std::vector<std::pair<int, int>> groups(static_cast<size_t>(c.m), {0, 0});
        // With m = 0 the right cell stays empty too, so the case covers a plan without a single
        // store.
        if (c.m)
            groups.push_back({1, 0});
        AddStores(groups);
        // AddStores does not place the stores; this full update assigns the slots that the checks
        // below read.
        m_view.OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(m_view.GetSlotColumns(), c.columns);
        EXPECT_EQ(m_view.GetSlotRows(), c.rows);
        EXPECT_EQ(m_view.GetCellCounts(), (std::vector<int>{c.m, c.m ? 1 : 0}));
        if (c.m == 0) {
            // No slot edges beyond the label strips, no store placed.
            EXPECT_EQ(m_view.GetSlotColumnEdges().size(), 2u);
            EXPECT_EQ(m_view.GetSlotColumnEdges()[1], 40);
            continue;
        }
        // Every store in a slot of its own cell, none twice.
        std::vector<std::pair<int, int>> taken;
        for (CStore* pStore : m_doc->m_pStoreList->m_XStores) {
            // Slot columns run on across the cells, so the cell is found by division: with 3
            // columns a cell, slots 1 to 3 give 0 and slots 4 to 6 give 1. The single Y group lets
            // the row be checked against 1 to c.rows directly.
            const int cellColumn = (pStore->m_XSlot - 1) / c.columns;
            EXPECT_EQ(cellColumn, pStore->m_XGroup);
            EXPECT_GE(pStore->m_YSlot, 1);
            EXPECT_LE(pStore->m_YSlot, c.rows);
            // The store's own slot fields and the view's lookup by slot must name each other, or a
            // click would pick the wrong store.
            EXPECT_EQ(m_view.StoreOfSlot(pStore->m_YSlot, pStore->m_XSlot), pStore);
            taken.emplace_back(pStore->m_YSlot, pStore->m_XSlot);
        }
        // std::unique finds only neighbouring duplicates, hence the sort; it returns the end when
        // no slot was taken twice.
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end());
        // The layout fills the page: the last column edge at the page's width less its rest.
        const auto& xs = m_view.GetColumnEdges();
        EXPECT_EQ(xs[1], 40);
        // Each column is (1100 - 40) / 2 = 530 wide, so the edge comes to 1100. The whole-number
        // division is repeated here because it can lose a remainder at other sizes.
        EXPECT_EQ(xs[3], 40 + 2 * ((1100 - 40) / 2));
        EXPECT_EQ(m_view.GetRowEdges()[2], 40 + (760 - 40));
    }
    // The right cell's twelve slots take eleven more stores, then no more.
    for (int s = 0; s < 11; ++s)
        EXPECT_GE(m_view.PlaceStore(s, 1), 0) << s;
    // The last case is still in place, with 12 stores on the left and one on the right. Moving the
    // stores 0 to 10 leaves 12 - 11 = 1 on the left and makes 1 + 11 = 12 on the right, which is
    // all of its 3 x 4 slots.
    EXPECT_EQ(m_view.GetCellCounts(), (std::vector<int>{1, 12}));
    // The last store of the left cell finds no free slot: the call returns -1 and the store keeps
    // its old cell.
    EXPECT_EQ(m_view.PlaceStore(11, 1), -1);
    EXPECT_EQ(m_view.GetCellCounts(), (std::vector<int>{1, 12})) << "nothing changed";
}

TEST_F(BubbleSlots, OnlyTheLayoutHintsLayTheStoresOutAgain)
{
    AddStores({{0, 0}, {1, 0}});
    m_view.OnUpdate(nullptr, 0, nullptr);
    // The hints that move stores must lay out again, such as 1005 after a drop and 1012 and 1013
    // after a sort by KPI. Hint 1003, sent when a store is excluded, leaves each store in its cell
    // and must not.
    for (LPARAM hint : {0, 1005, 1006, 1008, 1012, 1013, 1017, 1, 1003, 1014, 1019, 1022}) {
        // Read afresh for each hint, so that one wrong answer does not spoil the checks of the
        // hints after it.
        const int before = m_view.GetLayoutCount();
        m_view.OnUpdate(nullptr, hint, nullptr);
        const bool laidOut = hint == 0 || hint == 1005 || hint == 1006 || hint == 1008 || hint == 1012 || hint == 1013 ||
                             hint == 1017;
        EXPECT_EQ(m_view.GetLayoutCount(), before + (laidOut ? 1 : 0)) << hint;
    }
}

TEST_F(BubbleSlots, ClicksSelectCellsAndPickStoresInsideTheirBubblesOnly)
{
    // The second Y group has to be set before the update, since the layout is made from the group
    // numbers.
    m_doc->m_YAxis.NumGroups = 2;
    AddStores({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}});
    m_view.OnUpdate(nullptr, 0, nullptr);
    // Cell (1, 1) holds two stores, so every cell is one slot wide and two high. Slot rows 1 and 2
    // therefore lie in cells 0 and 1, rows 3 and 4 in cells 2 and 3; the clicks below count on
    // this.
    ASSERT_EQ(m_view.GetSlotColumns(), 1);
    ASSERT_EQ(m_view.GetSlotRows(), 2);
    // Row and column label strips select nothing: without Ctrl the selection empties.
    m_view.OnLButtonDown(0, SlotCentre(1, 1));
    EXPECT_EQ(m_view.GetSelection(), std::vector<int>{0});
    m_view.OnLButtonDown(0, CPoint(10, SlotCentre(1, 1).y));
    // An empty selection is kept as the single entry -1, not as an empty vector.
    EXPECT_EQ(m_view.GetSelection(), std::vector<int>{-1}) << "the row label strip";
    m_view.OnLButtonDown(0, SlotCentre(3, 1));
    // The y of 10 lies in the 40 pixels of the header strip. Cell 2 was chosen just before so that
    // a wrongly emptied selection would show.
    m_view.OnLButtonDown(MK_CONTROL, CPoint(SlotCentre(1, 1).x, 10));
    EXPECT_EQ(m_view.GetSelection(), std::vector<int>{2}) << "Ctrl on the header strip changes nothing";
    // Ctrl+click adds a cell, and on a selected one moves it to the end.
    m_view.OnLButtonDown(MK_CONTROL, SlotCentre(1, 2));
    m_view.OnLButtonDown(MK_CONTROL, SlotCentre(3, 2));
    EXPECT_EQ(m_view.GetSelection(), (std::vector<int>{2, 1, 3}));
    m_view.OnLButtonDown(MK_CONTROL, SlotCentre(3, 1));
    EXPECT_EQ(m_view.GetSelection(), (std::vector<int>{1, 3, 2})) << "kept, and last";
    // A store is picked inside its ellipse only.
    CStore* pFirst = m_view.StoreOfSlot(1, 1);
    CStore* pOther = m_view.StoreOfSlot(1, 2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pOther, nullptr);
    // The other store is picked first: if the corner click that follows picked the first store or
    // cleared the pick, the comparison with pOther would fail.
    m_view.OnLButtonDown(0, SlotCentre(1, 2));
    EXPECT_EQ(m_view.GetPickedStore(), pOther);
    m_view.OnLButtonDown(0, SlotCorner(1, 1));
    EXPECT_EQ(m_view.GetPickedStore(), pOther) << "the slot's corner lies outside the bubble";
    EXPECT_EQ(m_view.GetSelection(), std::vector<int>{0}) << "the cell is still chosen";
    m_view.OnLButtonDown(0, SlotCentre(1, 1));
    EXPECT_EQ(m_view.GetPickedStore(), pFirst);
}

TEST(BubbleHeaderFooter, TextsWrapAtTheirBandsWidths)
{
    // The first line holds width + 1 characters, the next ones width.
    const CString alphabet = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
    // The text has 46 characters, which split into 21 + 20 + 5.
    std::vector<CString> lines = CBubbleView::WrapText(alphabet, 20, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "abcdefghijklmnopqrstu");
    EXPECT_EQ(lines[1], "vwxyz0123456789ABCDE");
    EXPECT_EQ(lines[2], "FGHIJ");
    // A line feed ends a line early, whatever the width still allows.
    lines = CBubbleView::WrapText("Store plan   \nnext", 20, false);
    EXPECT_EQ(lines, (std::vector<CString>{"Store plan", "next"})) << "trailing blanks dropped";
    CString config;
    for (int i = 0; i < 450; ++i)
        config += static_cast<char>('a' + i % 26);
    // The 450 characters split into 201 + 200 + 49, so the longer first line holds with the last
    // argument true as well.
    lines = CBubbleView::WrapText(config, 200, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].GetLength(), 201);
    EXPECT_EQ(lines[1].GetLength(), 200);
    EXPECT_EQ(lines[2].GetLength(), 49);

    struct Case {
        int which;
        const char* left;
        const char* centre;
        const char* right;
        int width;
    };
    // The width depends on which other texts share the band. A side text alone has 70, next to a
    // centre text 20, opposite a text of 5 or 19 characters 42, and opposite one of 22 characters
    // 30. A centre text alone has 42, and 20 as soon as a left text is there.
    const Case cases[] = {
        {CBubbleView::kHeaderLeft, "L", "", "", 70},
        {CBubbleView::kHeaderLeft, "L", "", "a right text of twenty", 30},
        {CBubbleView::kHeaderLeft, "L", "", "short", 42},
        {CBubbleView::kHeaderLeft, "L", "C", "", 20},
        {CBubbleView::kFooterRight, "", "", "R", 70},
        {CBubbleView::kFooterRight, "nineteen characters", "", "R", 42},
        {CBubbleView::kHeaderCentre, "", "C", "", 42},
        {CBubbleView::kHeaderCentre, "L", "C", "", 20},
    };
    for (const Case& c : cases) {
        const CString band[3] = {c.left, c.centre, c.right};
        EXPECT_EQ(CBubbleView::WrapWidth(c.which, band), c.width) << c.which << " " << c.left << "|" << c.right;
    }
}

using ClusterAnalysis = plantest::ClusterAnalysisTest;

TEST_F(ClusterAnalysis, TheCellsAndBubblesAreDrawnWhereTheLayoutPutsThemAndZoomOffShowsThePage)
{
    CClusterView* pView = OpenAnalysis();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(m_pDoc->m_pStoreList, nullptr);
    ASSERT_EQ(m_pDoc->m_pStoreList->m_XStores.size(), 4u) << "the stores of the plan's region";
    EXPECT_TRUE(pView->IsWindowVisible());
    EXPECT_EQ(pView->GetXGroups(), 3);
    EXPECT_EQ(pView->GetYGroups(), 2);
    CRect client;
    pView->GetClientRect(&client);
    EXPECT_EQ(pView->GetZoom(), 1);
    EXPECT_EQ(pView->GetTotalSize(), client.Size()) << "fitted to the window";
    // These are references to the view's own edges, not copies: the checks after each zoom change
    // read the new layout through them.
    const auto& xs = pView->GetColumnEdges();
    const auto& ys = pView->GetRowEdges();
    // Three columns end at edge 4, because edge 1 is the end of the label strip. The division
    // drops a remainder, so the grid can stop up to two pixels short of the client width.
    EXPECT_EQ(xs[4], 40 + 3 * ((client.Width() - 40) / 3));
    EXPECT_EQ(ys[3], 40 + 2 * ((client.Height() - 40) / 2));
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_cluster_analysis");

    // Each cell's background is the cell brush, its store count in the cell's plan colour.
    QImage picture = Picture(*pView);
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        const CRect rect = pView->CellRect(cell);
        EXPECT_EQ(At(picture, CPoint(rect.left + 5, rect.top + 5)), RGB(0xC0, 0xC0, 0xC0));
        const CRect countArea(rect.right - 40, rect.bottom - 20, rect.right - 1, rect.bottom - 1);
        // The count is looked for by colour alone, in the bottom right corner of the cell; a few
        // pixels of the exact colour are enough, whatever the digits.
        EXPECT_GT(Count(picture, countArea, CAssortmentDoc::ClusterColor(cell)), 3) << "the count";
    }
    // Each bubble's fill is its store's colour (below its label at the centre).
    COLORREF colour = RGB(10, 20, 30);
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores) {
        pStore->m_Highlighted = 1;
        pStore->m_HighlightFillColor = colour;
        // The step raises each colour byte without a carry into the next one, so the four stores
        // get four different fills, up to RGB(70, 50, 45), and a swapped bubble shows.
        colour += RGB(20, 10, 5);
    }
    // The stores were changed directly, without a hint to the view, so the picture has to be drawn
    // and taken again.
    picture = Picture(*pView);
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores) {
        const CRect slot = SlotOf(*pView, *pStore);
        EXPECT_EQ(At(picture, CPoint(slot.CenterPoint().x, slot.CenterPoint().y + slot.Height() / 4)), pStore->m_HighlightFillColor)
            << pStore->m_StoreId;
        EXPECT_EQ(At(picture, CPoint(slot.left + 6, slot.top + 6)), RGB(0xC0, 0xC0, 0xC0)) << "outside the bubble";
    }
    // The highlight must be off before the "X" is measured. A filled bubble already counts as
    // pixels other than the cell grey, and an "X" drawn over it would hardly raise that number.
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores)
        pStore->m_Highlighted = 0;

    // An excluded store's label gains its "X".
    CStore* pStore = m_pDoc->m_pStoreList->m_XStores.front();
    const CRect slot = SlotOf(*pView, *pStore);
    const CRect inside(slot.left + 12, slot.top + 8, slot.right - 12, slot.bottom - 8);
    const int before = CountOther(Picture(*pView), inside, RGB(0xC0, 0xC0, 0xC0));
    // The log receives only hints sent from here on, so it is attached before the click whose
    // silence is checked.
    LogHints();
    Click(*pView, Centre(slot), Centre(slot));
    EXPECT_EQ(pView->GetPickedStore(), pStore);
    EXPECT_TRUE(m_log.hints.empty()) << "dropped on its own cell: nothing moved";
    // The command toggles m_Included of the picked store, so the click has to come first; sent a
    // second time below, it includes the store again.
    pView->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pStore->m_Included, 0);
    EXPECT_EQ(m_log.hints, std::vector<int>{1003});
    EXPECT_EQ(pStore->LabelText().Right(2), "X\n");
    EXPECT_GT(CountOther(Picture(*pView), inside, RGB(0xC0, 0xC0, 0xC0)), before + 10) << "the X drawn";
    pView->SendMessage(WM_COMMAND, 33043);
    EXPECT_EQ(pStore->m_Included, 1);

    // Zoom off: the fixed page with scroll bars; on again: fitted.
    m_pFrame->MoveWindow(0, 0, 700, 500);
    testsupport::ProcessPendingEvents();
    // The same command switches both ways: zoom goes from 1 to 0 here and back to fitted at the
    // end.
    pView->SendMessage(WM_COMMAND, 817);
    EXPECT_EQ(pView->GetZoom(), 0);
    EXPECT_EQ(pView->GetTotalSize(), CSize(1100, 760));
    // (1100 - 40) / 3 is 353, so the last edge is at 1099, one pixel less than the page width.
    EXPECT_EQ(xs[4], 40 + 3 * ((1100 - 40) / 3));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    pView->GetScrollInfo(SB_HORZ, &info);
    // Scroll ranges count from 0, so the highest position is the page size less one.
    EXPECT_EQ(info.nMax, 1099);
    pView->GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(info.nMax, 759);
    testsupport::SaveScreenshot(*m_pFrame, "assortplan_cluster_analysis_page");
    pView->SendMessage(WM_COMMAND, 817);
    // The client area is read again, as the window was resized since the first reading.
    pView->GetClientRect(&client);
    EXPECT_EQ(pView->GetTotalSize(), client.Size());
    EXPECT_EQ(xs[4], 40 + 3 * ((client.Width() - 40) / 3));
}

TEST_F(ClusterAnalysis, APrintedPageShowsTheGridWithTheHeaderAndFooterOfThePlan)
{
    CClusterView* pView = OpenAnalysis();
    ASSERT_NE(pView, nullptr);
    const fs::path file = PrintToPdf(*pView, "oxel-bubbleprint");
    const fs::path folder = file.parent_path();
    EXPECT_EQ(testsupport::Str(pView->GetHeaderText(CBubbleView::kHeaderCentre)), "Cluster Analysis of AS-CER-27");
    EXPECT_EQ(testsupport::Str(pView->GetHeaderText(CBubbleView::kFooterLeft)), "Larkfield Stores planning");
    EXPECT_EQ(testsupport::Str(pView->GetHeaderText(CBubbleView::kConfigText)), "Larkfield Stores - Space Planning");
    // PrintToPdf returns an empty path when no file came. Stopping here keeps the reads and the
    // folder's removal below to a real path.
    ASSERT_FALSE(file.empty());
    const std::string text = testsupport::PdfText(file);
    EXPECT_NE(text.find("Cluster Analysis of AS-CER-27"), std::string::npos) << text;
    EXPECT_NE(text.find("Stores planning"), std::string::npos) << text; // "fi" may come out as its ligature
    const QImage page = testsupport::PdfPageImage(file, 1, 50, folder);
    ASSERT_FALSE(page.isNull());
    page.save(QDir::temp().filePath("assortplan_cluster_analysis_printed.png"));
    // The grid's black lines across most of the page: its bounding box of dark pixels.
    int left = page.width(), right = -1, top = page.height(), bottom = -1, dark = 0;
    // left and top start beyond the page and right and bottom at -1, so the first dark pixel sets
    // all four. Without any dark pixel the spans are negative and the checks below fail.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 60) {
                ++dark;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // Two stray pixels far apart would satisfy the span checks, so a fair number of dark ones is
    // asked for as well.
    EXPECT_GT(dark, 200);
    EXPECT_GT(right - left, page.width() / 2) << "the grid spans the page";
    EXPECT_GT(bottom - top, page.height() / 2);
    fs::remove_all(folder);
}

TEST_F(ClusterAnalysis, ADroppedStoreMovesOnTheAxesWhoseGroupChanged)
{
    CClusterView* pView = OpenAnalysis();
    ASSERT_NE(pView, nullptr);
    CAxisStoreList& list = *m_pDoc->m_pStoreList;
    // The store of cell (X 0, Y 0) with the highest sales moves one cell right: its X group only.
    CStore* pStore = list.m_XStores.front();
    // Both groups are checked first because the move to cell 1 is a pure X move only from cell 0:
    // the number of a cell is Y group * 3 + X group.
    ASSERT_EQ(pStore->m_XGroup, 0);
    ASSERT_EQ(pStore->m_YGroup, 0);
    const std::vector<long> yBefore = Ids(list.m_YStores);
    const int targetCount = pView->GetCellCounts()[1];
    LogHints();
    const CRect target = pView->CellRect(1);
    // The press must hit the bubble, since a press beside it picks no store. The release only has
    // to lie in the target cell; the slot under it does not matter.
    Click(*pView, Centre(SlotOf(*pView, *pStore)), CPoint(target.left + 3, target.top + 3));
    EXPECT_EQ(pStore->m_XGroup, 1);
    EXPECT_EQ(pStore->m_YGroup, 0);
    EXPECT_EQ(Ids(list.m_YStores), yBefore) << "the Y order untouched";
    EXPECT_EQ(pView->GetMoved(), 1);
    // One hint for the whole drop, and one that makes the views lay out again.
    EXPECT_EQ(m_log.hints, std::vector<int>{1005});
    EXPECT_TRUE(m_pDoc->IsModified());
    // The X array stays ordered by group and, in a group, by falling sales: the store, which
    // sells most, is the first of group 1.
    const CMapField* pSales = m_app->GetMapField(plantest::kBubbleSales);
    ASSERT_NE(pSales, nullptr);
    // The sales come from the store as text and are converted, because comparing the strings would
    // order "900" above "1000".
    auto sales = [&](CStore* p) {
        CDV value;
        p->GetValue(pSales, value, 0, HL_STORE);
        return CAssortmentDoc::TrimStringAndConvert(value.GetString());
    };
    bool first = true;
    for (size_t i = 0; i < list.m_XStores.size(); ++i) {
        CStore* p = list.m_XStores[i];
        // Each store carries its own index in the X array, so a move has to renumber the stores it
        // shifts as well as the moved one.
        EXPECT_EQ(p->m_XPosition, static_cast<int>(i));
        if (i > 0) {
            // Comparing neighbours is enough for the whole order: groups may not fall, and within
            // a group sales may not rise, while equal sales are allowed.
            CStore* q = list.m_XStores[i - 1];
            EXPECT_LE(q->m_XGroup, p->m_XGroup) << i;
            if (q->m_XGroup == p->m_XGroup)
                EXPECT_GE(sales(q), sales(p)) << i;
        }
        if (p->m_XGroup == 1 && first) {
            EXPECT_EQ(p, pStore);
            first = false;
        }
    }
    EXPECT_EQ(pView->GetCellCounts()[1], targetCount + 1) << "laid out again with the store in its new cell";

    // Sort by KPI puts it back and tells the other views 1012, then 1013.
    m_log.hints.clear();
    {
        MessageBoxScript boxes;
        boxes.Expect("Do you want to recalculate the original store positions?", IDYES);
        pView->SendMessage(WM_COMMAND, 810);
    }
    EXPECT_EQ(m_log.hints, (std::vector<int>{1012, 1013}));
    EXPECT_EQ(pStore->m_XGroup, 0);
    EXPECT_EQ(pView->GetMoved(), 0);
}

TEST_F(ClusterAnalysis, CreateClusterWritesTheSelectedCellsStoresAsANewCluster)
{
    CClusterView* pView = OpenAnalysis();
    ASSERT_NE(pView, nullptr);
    // No cell chosen: no store.
    {
        // The script lives in its own block, so it covers just the one command sent inside it.
        MessageBoxScript boxes;
        boxes.Expect("Cluster must contain at least one store.", IDOK);
        pView->SendMessage(WM_COMMAND, 32773);
    }
    // Cell 0 chosen, its stores excluded: the cluster still takes them.
    const CRect cell = pView->CellRect(0);
    Click(*pView, CPoint(cell.left + 3, cell.top + 3), CPoint(cell.left + 3, cell.top + 3));
    std::vector<std::string> members;
    // m_ClusterIndex holds the number of the store's cell, so this gathers the stores of the
    // selected cell 0.
    for (CStore* pStore : m_pDoc->m_pStoreList->m_XStores)
        if (pStore->m_ClusterIndex == 0) {
            pStore->m_Included = 0;
            members.push_back(std::to_string(pStore->m_StoreId));
        }
    ASSERT_FALSE(members.empty());
    // Sorted as text, like the query's ORDER BY on lv4loc_id::text, which puts "10" before "9"; a
    // numeric order could differ.
    std::sort(members.begin(), members.end());
    int shown = 0;
    testsupport::DialogScript dialogs;
    const auto newCluster = [&](CDialog& dialog) {
        ++shown;
        if (shown == 1) {
            testsupport::TypeText(dialog, 20736, "LARGE");
            testsupport::TypeText(dialog, 20737, "Top sellers");
        } else {
            // Only the code is typed again. The description "Top sellers" found in the database
            // later therefore shows that the refused dialog kept it too.
            CString typed;
            dialog.GetDlgItemText(20736, typed);
            EXPECT_EQ(testsupport::Str(typed), "LARGE") << "the typed values again";
            testsupport::TypeText(dialog, 20736, "TOPSALES");
            testsupport::ClickButton(dialog, 1025);
        }
        testsupport::ClickButton(dialog, IDOK);
    };
    // The handler is registered once for each expected opening: the first entry is refused as not
    // unique and the dialog opens again. The counter shown tells the two apart.
    dialogs.OnDialog(assortplan::AddCluster::IDD, newCluster).OnDialog(assortplan::AddCluster::IDD, newCluster);
    {
        MessageBoxScript boxes;
        boxes.Expect("This is not a unique 'Cluster Id'.", IDOK);
        pView->SendMessage(WM_COMMAND, 32773);
    }
    EXPECT_EQ(shown, 2);
    const std::string key = Query("SELECT cluster_id FROM tsydata.cluster WHERE cluster_code = 'TOPSALES'");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(Query("SELECT description || ' ' || assortment_id || ' ' || worksheet_choice FROM tsydata.cluster WHERE"
                    " cluster_id = " + key),
              "Top sellers 3 2");
    std::string expected;
    for (const std::string& id : members)
        expected += (expected.empty() ? "" : ",") + id;
    EXPECT_EQ(Query("SELECT string_agg(lv4loc_id::text, ',' ORDER BY lv4loc_id::text) FROM tsydata.cluster_store WHERE"
                    " cluster_id = " + key),
              expected);
    EXPECT_EQ(pView->GetSelection(), std::vector<int>{-1}) << "the selection emptied";
    // The key came from the id generator of cluster master rows: its next key follows it.
    EXPECT_EQ(std::atol(CIdGen(m_app->GetLorvantiDb()).GetNextId(21, 0x8000)), std::stol(key) + 1);

    // The Cluster Manager (command 114) lists the new cluster, with its stores.
    int managed = 0;
    dialogs.OnDialog(CClustman::IDD, [&](CDialog& dialog) {
        ++managed;
        auto& manager = dynamic_cast<CClustman&>(dialog);
        int index = -1;
        for (int i = 0; i < manager.m_clusterBox.GetCount(); ++i) {
            CString entry;
            manager.m_clusterBox.GetLBText(i, entry);
            if (entry == "TOPSALES - Top sellers")
                index = i;
        }
        EXPECT_GE(index, 0) << "the new cluster listed";
        // A missing entry is only reported, not asserted, so that the handler still reaches the
        // click on IDCANCEL and closes the dialog.
        if (index >= 0) {
            testsupport::ChooseEntry(manager, 20810, index);
            EXPECT_EQ(manager.m_selectedList.GetCount(), static_cast<int>(members.size()));
        }
        testsupport::ClickButton(manager, IDCANCEL);
    });
    EXPECT_EQ(assortplan::OnMessage(114), 1);
    EXPECT_EQ(managed, 1);
}

TEST_F(ClusterAnalysis, AColourAnotherCellHasIsRefusedItsOwnAccepted)
{
    CClusterView* pView = OpenAnalysis();
    ASSERT_NE(pView, nullptr);
    const CRect cell = pView->CellRect(0);
    Click(*pView, CPoint(cell.left + 3, cell.top + 3), CPoint(cell.left + 3, cell.top + 3));
    const COLORREF own = CAssortmentDoc::ClusterColor(0);
    struct Case {
        COLORREF chosen;
        bool accepted;
    };
    // The order matters: a refused colour must leave cell 0 at its own one, which holds only until
    // the last case changes it to RGB(1, 2, 3).
    for (const Case& c : {Case{CAssortmentDoc::ClusterColor(1), false}, Case{own, true}, Case{RGB(1, 2, 3), true}}) {
        testsupport::DialogScript dialogs;
        dialogs.OnDialog(0, [&](CDialog& dialog) { testsupport::ChooseColor(dialog, c.chosen); });
        // The scripts are made anew for each case, and a message box is expected only where the
        // colour is refused.
        MessageBoxScript boxes;
        if (!c.accepted)
            boxes.Expect("The color is in use.", IDOK);
        pView->SendMessage(WM_COMMAND, 32776);
        EXPECT_EQ(CAssortmentDoc::ClusterColor(0), c.accepted ? c.chosen : own);
    }
    // The colours are reached through static functions and so outlast this document; putting the
    // first one back keeps the change from later tests.
    CAssortmentDoc::SetClusterColor(0, own);
}
