// The page setup area of the report page composer in a real dialog under the offscreen
// platform: the page drawn in letter proportions (pixels), clicks that select panes, and
// edges dragged with the mouse, kept a gap-free tiling or refused and restored.
#include "reportpages/MultiPaneLayout.h"
#include "reportpages/ReportPageFixture.h"

#include "DialogHooks.h"
#include "WindowPictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using reportpagetest::CTestPageManager;
using reportpagetest::MakePane;

namespace {

// The page is a modeless dialog whose layout control is resized to a fixed area, and mouse input
// is sent straight to that control as window messages. Tests give positions as page fractions,
// which the control's own conversion turns into pixels, and then read panes, drag state, cursor or
// picture back.
class PaneLayout : public reportpagetest::ReportPageTest {
protected:
    void SetUp() override
    {
        // The base goes first because it provides the main window that the page is created on;
        // TearDown runs in the opposite order.
        ReportPageTest::SetUp();
        m_page = std::make_unique<CTestPageManager>(m_pMain);
        ASSERT_TRUE(m_page->Create(CMultiPaneManager::IDD, m_pMain));
        m_pLayout = m_page->GetLayoutControl();
        ASSERT_NE(m_pLayout, nullptr);
        ASSERT_NE(m_pLayout->GetSafeHwnd(), nullptr);
        m_page->ShowWindow(SW_SHOW);
        // The pixel numbers in the drawing test depend on this 300 by 300 area.
        m_pLayout->MoveWindow(0, 0, 300, 300);
        Paint();
    }
    void TearDown() override
    {
        // The window is destroyed before its C++ object. Both checks are needed because a failed
        // assertion in SetUp can leave no page, or a page without a window.
        if (m_page && m_page->GetSafeHwnd())
            m_page->DestroyWindow();
        m_page.reset();
        ReportPageTest::TearDown();
    }
    void Paint()
    {
        m_pLayout->Invalidate();
        // UpdateWindow paints at once instead of waiting for the queue; the pump then handles
        // whatever else is pending.
        m_pLayout->UpdateWindow();
        testsupport::PumpMessages();
    }
    // The pixel of the page at the fractions x, y.
    CPoint At(double x, double y) const
    {
        CPaneDef point;
        // A rectangle without area, left equal to right and top equal to bottom, so its top left
        // corner is the wanted point.
        point.SetRect(x, y, x, y);
        return m_pLayout->PaneToPixels(point).TopLeft();
    }
    // SendMessage returns after the control has handled the message, so state and cursor can be
    // checked on the next line.
    void Move(CPoint p, UINT flags = 0) { m_pLayout->SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(p.x, p.y)); }
    void Down(CPoint p, UINT flags = MK_LBUTTON) { m_pLayout->SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(p.x, p.y)); }
    void Up(CPoint p) { m_pLayout->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
    // Drags the edge under `from` to `to`.
    void Drag(CPoint from, CPoint to)
    {
        // The move comes first because hovering is what makes an edge hot, and a press then starts
        // the drag. The assertion stops a drag that would really be a click on a pane.
        Move(from);
        ASSERT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_HOT);
        Down(from);
        Move(to, MK_LBUTTON);
        Up(to);
    }
    std::vector<CPaneDef>& Panes() { return m_pLayout->GetPanes(); }
    // The pixel on the middle edge (between panes 2 and 3) at the height fraction y, and on
    // the top band's lower edge at the width fraction x, as the control draws them.
    CPoint MiddleEdge(double y) const { return CPoint(m_pLayout->PaneToPixels(m_pLayout->GetPanes()[2]).right, At(0, y).y); }
    CPoint BandEdge(double x) const { return CPoint(At(x, 0).x, m_pLayout->PaneToPixels(m_pLayout->GetPanes()[0]).bottom); }

    std::unique_ptr<CTestPageManager> m_page;
    // Taken from m_page and not freed here; it must not be used once the page is gone.
    CMultiPaneLayout* m_pLayout = nullptr;
};

TEST_F(PaneLayout, ThePortraitPageIsDrawnInLetterProportionsInsideTheArea)
{
    m_page->SetPageOrientation(1);
    Paint();
    const CRect page = m_pLayout->GetPageRect();
    // Letter paper is 8.5 by 11, so a height of 300 gives a width of about 231. The inset
    // rectangle is 230 by 298, which keeps that ratio.
    EXPECT_EQ(page, CRect(35, 1, 265, 299)) << "x 34..266 (W 231) before the 1-pixel inset";
    const QImage picture = testsupport::ClientPicture(*m_pLayout);
    // The background is sampled rather than written as a number, so the test does not depend on
    // the button colour in use.
    const QRgb face = picture.pixel(10, 150);
    EXPECT_EQ(picture.pixel(34, 150), face) << "button face left of the page";
    EXPECT_EQ(qRed(picture.pixel(35, 150)), 192) << "the page's grey outline (borders off)";
    EXPECT_EQ(picture.pixel(100, 20), qRgb(255, 255, 255)) << "white inside";
    // The right coordinate itself carries the outline: 265 is grey and 266 is background again.
    EXPECT_EQ(qRed(picture.pixel(265, 150)), 192);
    EXPECT_EQ(picture.pixel(266, 150), face);

    m_page->SetPageOrientation(2);
    Paint();
    EXPECT_EQ(m_pLayout->GetPageRect(), CRect(1, 35, 299, 265)) << "landscape: y 34..266";
}

TEST_F(PaneLayout, AClickSelectsPanesAndControlClickTakesOneOff)
{
    // The page's middle edge lies at 0.5, so 0.25 falls in pane 2 and 0.75 in pane 3.
    Down(At(0.25, 0.5), MK_LBUTTON);
    EXPECT_EQ(m_pLayout->GetSelectedPanes(), std::vector<int>({2}));
    EXPECT_EQ(Panes()[2].GetPrimary(), 1);
    // No move precedes this press, so the edge is not hot and the press selects instead of
    // dragging.
    Down(At(0.5, 0.5), MK_LBUTTON);
    EXPECT_EQ(m_pLayout->GetSelectedPanes(), std::vector<int>({2, 3})) << "a click on the shared edge hits both";
    Down(At(0.75, 0.5), MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(m_pLayout->GetSelectedPanes(), std::vector<int>({2}));
    const QImage picture = testsupport::ClientPicture(*m_pLayout);
    // Both points lie well away from the pane edges, so the samples show the fill and not a line.
    const CPoint selected = At(0.25, 0.5), other = At(0.75, 0.5);
    EXPECT_EQ(picture.pixel(selected.x, selected.y), qRgb(192, 192, 192)) << "the selected pane is grey";
    EXPECT_EQ(picture.pixel(other.x, other.y), qRgb(255, 255, 255));
}

TEST_F(PaneLayout, TheCursorChangesOverADraggableEdgeOnly)
{
    // Windows hands out the same handle when a cursor resource is loaded again, which lets the
    // test compare handles with what the control has set.
    const HCURSOR vertical = AfxGetApp()->LoadCursor(143);
    const HCURSOR horizontal = AfxGetApp()->LoadCursor(144);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    Move(At(0.25, 0.5));
    const HCURSOR before = ::GetCursor();
    ASSERT_NE(before, vertical);
    Move(MiddleEdge(0.5));
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_HOT);
    EXPECT_EQ(::GetCursor(), vertical);
    Move(At(0.25, 0.5));
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_IDLE);
    EXPECT_EQ(::GetCursor(), before) << "the cursor before is back";
    Move(BandEdge(0.3));
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_HOT);
    EXPECT_EQ(::GetCursor(), horizontal) << "the top band's edge, the whole width";
    Move(At(0.3, 0.3));
    EXPECT_EQ(::GetCursor(), before);
    // At this crossing either edge could be meant, so neither becomes hot.
    Move(CPoint(MiddleEdge(0.5).x, BandEdge(0.5).y));
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_IDLE) << "where the middle edge meets the band";
}

TEST_F(PaneLayout, DraggingTheMiddleEdgeMovesBothHalvesAndMarksThePageChanged)
{
    Drag(MiddleEdge(0.5), At(0.3, 0.5));
    // The page is 230 pixels wide in portrait and 298 in landscape, so this is the larger size of
    // a pixel. Two of them, about 0.0087, allow for the mouse position being a whole pixel.
    const double pixel = 1.0 / 230;
    EXPECT_NEAR(Panes()[2].Left(), 0, 1e-9);
    EXPECT_NEAR(Panes()[2].Right(), 0.3, 2 * pixel);
    // Far tighter than the check before it: wherever rounding puts the edge, both panes must share
    // it exactly or a gap or overlap appears.
    EXPECT_NEAR(Panes()[3].Left(), Panes()[2].Right(), 1e-9);
    EXPECT_NEAR(Panes()[3].Right(), 1, 1e-9);
    EXPECT_NEAR(Panes()[0].Bottom(), 0.1, 1e-9) << "the bands stay";
    EXPECT_EQ(m_page->GetDirty(), 1);
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_IDLE);
}

TEST_F(PaneLayout, EdgesDraggedTooFarAreRefusedAndEveryPaneRestored)
{
    struct Case {
        const char* message;
        double toX;
    };
    // At 1.2 the edge would pass pane 3's right side at 1. At 0.996 pane 3 would keep a width of
    // 0.004.
    for (const Case& c : {Case{"overlapping panes", 1.2}, Case{"a pane that is too small", 0.996}}) {
        // A copy, not a reference, since the drag changes the control's own vector.
        const std::vector<CPaneDef> before = Panes();
        testsupport::MessageBoxScript boxes;
        if (std::string(c.message) == "a pane that is too small")
            boxes.Expect("Moving the pane margin created a pane that is too small.", IDOK);
        else
            boxes.Expect("Moving the page margin created overlapping panes.", IDOK);
        // The script must already be in place, because the refusal's message box opens while the
        // drag's messages are being handled.
        Drag(MiddleEdge(0.5), At(c.toX, 0.5));
        for (size_t i = 0; i < before.size(); ++i) {
            // Compared as exact doubles: the old values must be put back, since recalculating them
            // from pixels would be off by a fraction.
            EXPECT_DOUBLE_EQ(Panes()[i].Left(), before[i].Left()) << c.message << " " << i;
            EXPECT_DOUBLE_EQ(Panes()[i].Right(), before[i].Right()) << c.message << " " << i;
        }
        EXPECT_EQ(m_page->GetDirty(), 0) << c.message;
    }
}

TEST_F(PaneLayout, EscapeCancelsADragAndTheNextButtonUpDoesNothing)
{
    Move(MiddleEdge(0.5));
    Down(MiddleEdge(0.5));
    Move(At(0.3, 0.5), MK_LBUTTON);
    // The message is built by hand and given to PreTranslateMessage, because SendMessage would
    // bypass that step. If it were not consumed there, the dialog would treat Escape as Cancel and
    // close.
    MSG escape{m_pLayout->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(m_page->PreTranslateMessage(&escape)) << "not passed on to the dialog";
    // The cancelled state lasts until the button is released, so that release ends the drag
    // without applying the position.
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_CANCELLED);
    Up(At(0.3, 0.5));
    EXPECT_EQ(m_pLayout->GetDragState(), CMultiPaneLayout::DRAG_IDLE);
    EXPECT_DOUBLE_EQ(Panes()[2].Right(), 0.5);
    EXPECT_EQ(m_page->GetDirty(), 0);
    EXPECT_TRUE(::IsWindow(m_page->GetSafeHwnd()));
}

}  // namespace
