/*
 * Checks scroll views and a static splitter inside a real frame window, comparing the framework's
 * own state with the Qt scroll bars behind it. The fixture starts Qt, shows a frame for the test
 * and destroys it afterwards. MakeView puts a view in as the frame's first pane, and RecalcLayout
 * gives it its real size; expected positions are then worked out from the measured client area,
 * because bar and border sizes depend on the desktop. Where painting or resizing matters, pending
 * Qt events must run before the results are read.
 */
#include "afxwin.h"
#include "afxole.h"
#include "window/WindowRecord.h"

#include "QtApp.h"

#include <QApplication>
#include <QScrollBar>
#include <QTime>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CPoint> g_origins;   // viewport origins OnPrepareDC gave, one per call

class CPlanScrollView : public CScrollView {
    // The splitter creates its panes from a runtime class, so a view used as a pane needs this
    // macro and its IMPLEMENT_DYNCREATE partner.
    DECLARE_DYNCREATE(CPlanScrollView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlanScrollView, CScrollView)

class CPaneView : public CView {
    DECLARE_DYNCREATE(CPaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaneView, CView)

class CPaneDoc : public COleLinkingDoc {
    DECLARE_DYNCREATE(CPaneDoc)
};
IMPLEMENT_DYNCREATE(CPaneDoc, COleLinkingDoc)

// A view that asks its client size as it paints, as most views do, and counts its paints.
class CCountingScrollView : public CScrollView {
    DECLARE_DYNCREATE(CCountingScrollView)
public:
    void OnDraw(CDC*) override
    {
        // The rectangle is not used; asking for it is what matters. If measuring the client area
        // laid the bars out again, a paint would ask for another paint and the count would never
        // settle.
        CRect client;
        GetClientRect(&client);
        ++m_nPaints;
    }
    int m_nPaints = 0;
};
IMPLEMENT_DYNCREATE(CCountingScrollView, CScrollView)

QScrollBar* BarOf(CWnd* pWnd, int nBar)
{
    // SB_HORZ and SB_VERT index the array directly. qobject_cast passes a null through, so a bar
    // that was never made gives null and callers check for it; the window itself must exist.
    return qobject_cast<QScrollBar*>(AfxWindowRecord(pWnd->m_hWnd)->scrollBars[nBar].bar.data());
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt widgets can't be made before the application object, so this comes ahead of the
        // frame.
        testsupport::QtApp();
        m_pFrame = new CFrameWnd;
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs;
        // that is why it checks both the pointer and the window.
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Scrolling", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_pFrame && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // Runs what the destroyed windows left in the event queue, so that it does not spill into
        // the next test.
        testsupport::ProcessPendingEvents();
    }
    CPlanScrollView* MakeView()
    {
        auto* pView = new CPlanScrollView;
        // Created empty, and without a border so that the client area is not narrowed by one.
        // EXPECT is used because ASSERT returns without a value and can't stand in a function that
        // returns a pointer.
        EXPECT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 0, 0), m_pFrame,
                                  AFX_IDW_PANE_FIRST, nullptr));
        m_pFrame->RecalcLayout();
        return pView;
    }
    CSize ClientOf(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        return rc.Size();
    }
    CFrameWnd* m_pFrame = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, BarsShowWhenTheTotalIsLargerThanTheWindowAndTakeTheirRoom)
{
    CPlanScrollView* pView = MakeView();
    CSize whole = ClientOf(pView);
    pView->SetScrollSizes(MM_TEXT, CSize(2000, 1500), CSize(200, 100), CSize(20, 10));
    EXPECT_TRUE(pView->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
    CSize client = ClientOf(pView);
    // The bars take room crosswise: the vertical one narrows the view and the horizontal one
    // lowers it.
    EXPECT_EQ(client.cx, whole.cx - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.cy, whole.cy - GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(pView->GetTotalSize(), CSize(2000, 1500));
    ASSERT_NE(BarOf(pView, SB_VERT), nullptr);
    EXPECT_TRUE(BarOf(pView, SB_VERT)->isVisible());
    // The bar ends where the last row reaches the bottom of the window, not at the total: a client
    // height of 240 would give 1260.
    EXPECT_EQ(BarOf(pView, SB_VERT)->maximum(), 1500 - client.cy);

    // Past the end is the end.
    pView->ScrollToPosition(CPoint(5000, 300));
    // The axes are limited separately: x is cut back to its end while y keeps the 300 asked for.
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(2000 - client.cx, 300));
    EXPECT_EQ(BarOf(pView, SB_VERT)->value(), 300);

    // A total that fits takes the bars away and scrolls back to the start.
    pView->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(ClientOf(pView), whole);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, AnIdleViewWithBothBarsPaintsOnlyWhenAsked)
{
    auto* pView = new CCountingScrollView;
    ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, CRect(0, 0, 0, 0), m_pFrame,
                              AFX_IDW_PANE_FIRST, nullptr));
    m_pFrame->RecalcLayout();
    pView->SetScrollSizes(MM_TEXT, CSize(2000, 1500));
    ASSERT_TRUE(BarOf(pView, SB_HORZ) && BarOf(pView, SB_HORZ)->isVisible());
    ASSERT_TRUE(BarOf(pView, SB_VERT) && BarOf(pView, SB_VERT)->isVisible());
    // Forces one paint and lets pending events finish, so the count taken next includes the work
    // of showing the bars.
    pView->Invalidate();
    pView->UpdateWindow();
    testsupport::ProcessPendingEvents();
    const int settled = pView->m_nPaints;
    EXPECT_GE(settled, 1);
    // Idle for half a second: no paint asks for the next one.
    const QTime until = QTime::currentTime().addMSecs(500);
    // The loop keeps Qt handling events, 20 ms at most per call; merely sleeping would hide a
    // repaint waiting in the queue.
    while (QTime::currentTime() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(pView->m_nPaints, settled);
}

TEST_F(ScrollViewTest, OneBarCanMakeTheOtherNeeded)
{
    CPlanScrollView* pView = MakeView();
    CSize whole = ClientOf(pView);
    // Wider than the window, and just as high as it: the horizontal bar leaves too little height.
    pView->SetScrollSizes(MM_TEXT, CSize(whole.cx * 2, whole.cy));
    EXPECT_TRUE(pView->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL);
}

TEST_F(ScrollViewTest, ScrollBarActionsAndTheWheelMoveTheView)
{
    CPlanScrollView* pView = MakeView();
    pView->SetScrollSizes(MM_TEXT, CSize(3000, 3000), CSize(200, 150), CSize(20, 15));
    QScrollBar* vbar = BarOf(pView, SB_VERT);
    ASSERT_NE(vbar, nullptr);
    struct Case {
        QAbstractSlider::SliderAction action;
        LONG expectedY;
    };
    // The rows run in order, each starting where the last one ended: 0 + 150, + 15, - 15, - 150,
    // and a further page up stays at 0. Page and line sizes come from the SetScrollSizes call
    // above.
    const Case cases[] = {
        {QAbstractSlider::SliderPageStepAdd, 150},
        {QAbstractSlider::SliderSingleStepAdd, 165},
        {QAbstractSlider::SliderSingleStepSub, 150},
        {QAbstractSlider::SliderPageStepSub, 0},
        {QAbstractSlider::SliderPageStepSub, 0},
        {QAbstractSlider::SliderToMaximum, 3000 - ClientOf(pView).cy},
        {QAbstractSlider::SliderToMinimum, 0},
    };
    for (const Case& c : cases) {
        // Acts as a click on the bar would. View position and bar value are both checked, since
        // either could move without the other.
        vbar->triggerAction(c.action);
        EXPECT_EQ(pView->GetScrollPosition().y, c.expectedY) << c.action;
        EXPECT_EQ(vbar->value(), c.expectedY) << c.action;
    }

    // Dragging the thumb follows it.
    vbar->setSliderDown(true);
    vbar->setSliderPosition(700);
    EXPECT_EQ(pView->GetScrollPosition().y, 700);
    vbar->setSliderDown(false);
    EXPECT_EQ(pView->GetScrollPosition().y, 700);

    // One notch down moves the lines the desktop sets per notch.
    pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(pView->GetScrollPosition().y, 700 + 15 * QApplication::wheelScrollLines());
}

TEST_F(ScrollViewTest, LogicalUnitsOfTheMappingModeAndTheViewportOrigin)
{
    CPlanScrollView* pView = MakeView();
    // Ten by ten inches in hundredths of an inch; y grows upwards, so positions below the top are negative.
    pView->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    // The expected pixels come from the screen's resolution: 1000 hundredths are ten inches, or
    // 960 pixels at 96 per inch.
    int dpiY = screen.GetDeviceCaps(LOGPIXELSY);
    int nMapMode = 0;
    SIZE total{}, page{}, line{};
    pView->GetDeviceScrollSizes(nMapMode, total, page, line);
    EXPECT_EQ(nMapMode, MM_LOENGLISH);
    EXPECT_EQ(total.cy, dpiY * 10);

    pView->ScrollToPosition(CPoint(0, -200));
    // Device positions grow downwards and stay positive while the logical ones are negative: -200
    // is two inches down, 192 pixels at 96 per inch.
    EXPECT_EQ(pView->GetDeviceScrollPosition(), CPoint(0, dpiY * 2));
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, -200));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    pView->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    // The origin is the scroll position negated, which shifts the drawing up. At 96 per inch,
    // logical -200 maps to 192 and the origin takes 192 away, leaving row 0.
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, -dpiY * 2));
    // The logical point at the top of the window lands on the window's first pixel row.
    CPoint top(0, -200);
    dc.LPtoDP(&top);
    EXPECT_EQ(top, CPoint(0, 0));
}

TEST_F(ScrollViewTest, ScaleToFitDrawsTheWholeSizeIntoTheWindowWithoutBars)
{
    CPlanScrollView* pView = MakeView();
    // A total larger than the window comes first, so there are bars for the scaling call to
    // remove.
    pView->SetScrollSizes(MM_TEXT, CSize(3000, 3000));
    pView->SetScaleToFitSize(CSize(1100, 760));
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 0));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    pView->OnPrepareDC(&dc);
    CPoint corner(1100, 760);
    dc.LPtoDP(&corner);
    CSize client = ClientOf(pView);
    // Both far edges meet the client corner, so width and height are scaled separately and the
    // drawing may be stretched out of proportion.
    EXPECT_EQ(corner, CPoint(client.cx, client.cy));
}

TEST_F(ScrollViewTest, GrowingTheWindowKeepsThePositionWithinTheNewRange)
{
    CPlanScrollView* pView = MakeView();
    pView->SetScrollSizes(MM_TEXT, CSize(600, 1000));
    pView->ScrollToPosition(CPoint(0, 1000));
    LONG before = pView->GetScrollPosition().y;
    // Makes sure the view really is scrolled, as the upper limit below would hold trivially at 0.
    EXPECT_GT(before, 0);
    m_pFrame->MoveWindow(0, 0, 700, 800);
    testsupport::ProcessPendingEvents();
    CSize client = ClientOf(pView);
    // A taller window lowers the largest position, so the old one has to be pulled back, and never
    // below 0.
    EXPECT_LE(pView->GetScrollPosition().y, std::max<LONG>(1000 - client.cy, 0));
    m_pFrame->MoveWindow(0, 0, 900, 1300);
    testsupport::ProcessPendingEvents();
    // The window is now larger than the 600 by 1000 total in both directions, so the bar goes and
    // the position returns to the start.
    EXPECT_FALSE(pView->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(pView->GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollViewTest, StaticSplitterMakesItsPanesForTheDocument)
{
    CPaneDoc doc;
    // The document is on the stack. Left on, auto-delete would have it delete itself when its last
    // view goes.
    doc.m_bAutoDelete = FALSE;
    CCreateContext context;
    context.m_pCurrentDoc = &doc;
    auto* pSplitter = new CSplitterWnd;
    ASSERT_TRUE(pSplitter->CreateStatic(m_pFrame, 1, 2));
    // The splitter takes the first pane's id, which lets the frame's layout give it the client
    // area as it would a view.
    EXPECT_EQ(pSplitter->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    ASSERT_TRUE(pSplitter->CreateView(0, 0, RUNTIME_CLASS(CPaneView), CSize(150, 200), &context));
    ASSERT_TRUE(pSplitter->CreateView(0, 1, RUNTIME_CLASS(CPlanScrollView), CSize(100, 200), &context));
    // A place that is taken, or outside the grid, is refused.
    EXPECT_FALSE(pSplitter->CreateView(0, 1, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    EXPECT_FALSE(pSplitter->CreateView(1, 0, RUNTIME_CLASS(CPaneView), CSize(10, 10), &context));
    m_pFrame->RecalcLayout();

    CWnd* left = pSplitter->GetPane(0, 0);
    CWnd* right = pSplitter->GetPane(0, 1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(pSplitter->GetPane(0, 2), nullptr);
    EXPECT_TRUE(left->IsKindOf(RUNTIME_CLASS(CPaneView)));
    EXPECT_EQ(right->GetDlgCtrlID(), pSplitter->IdFromRowCol(0, 1));
    // Ids step by 16 for a row and 1 for a column, so row 1, column 2 is 16 + 2. It is plain
    // arithmetic and accepts a place outside this 1 by 2 grid.
    EXPECT_EQ(pSplitter->IdFromRowCol(1, 2), AFX_IDW_PANE_FIRST + 18);
    EXPECT_EQ(static_cast<CView*>(left)->GetDocument(), &doc);
    EXPECT_EQ(left->GetParentFrame(), m_pFrame);
    int row = -1, col = -1;
    EXPECT_TRUE(pSplitter->IsChildPane(right, &row, &col));
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    POSITION pos = doc.GetFirstViewPosition();
    int views = 0;
    while (pos) {
        doc.GetNextView(pos);
        ++views;
    }
    EXPECT_EQ(views, 2);

    // The first column keeps its width, the last takes the rest beyond the bar.
    CRect splitterRect, leftRect, rightRect;
    pSplitter->GetClientRect(&splitterRect);
    left->GetWindowRect(&leftRect);
    right->GetWindowRect(&rightRect);
    EXPECT_EQ(leftRect.Width(), 150);
    // Window rectangles share screen coordinates, so the gap between the panes can be read off
    // directly; the splitter's client rectangle is used just for its size.
    EXPECT_EQ(rightRect.left - leftRect.right, CSplitterWnd::kBarSize);
    EXPECT_EQ(rightRect.Width(), splitterRect.Width() - 150 - CSplitterWnd::kBarSize);
    EXPECT_EQ(leftRect.Height(), splitterRect.Height());

    // The new width, 220 with a minimum of 10, is applied to the panes by the RecalcLayout that
    // follows.
    pSplitter->SetColumnInfo(0, 220, 10);
    pSplitter->RecalcLayout();
    int cur = 0, min = 0;
    pSplitter->GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 220);
    EXPECT_EQ(min, 10);

    // Dragging the bar moves the border to the pointer.
    pSplitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(222, 50));
    pSplitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 50));
    pSplitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(170, 50));
    pSplitter->GetColumnInfo(0, cur, min);
    EXPECT_EQ(cur, 170);
    // The drag captured the mouse; the release has to give it back.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    pSplitter->SetActivePane(0, 1);
    EXPECT_EQ(m_pFrame->GetActiveView(), right);
    EXPECT_EQ(pSplitter->GetActivePane(&row, &col), right);
    m_pFrame->DestroyWindow();
    // The frame object must not be used after its window is destroyed, so TearDown is kept away
    // from it. The splitter is deleted by hand, after its window has gone with the frame.
    m_pFrame = nullptr;
    delete pSplitter;
    // Destroying the views takes them off the document's list, which must be empty before doc goes
    // out of scope.
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr);
}

TEST_F(ScrollViewTest, AWindowKeepsTheFontItWasGiven)
{
    CPlanScrollView* pView = MakeView();
    EXPECT_EQ(pView->GetFont(), nullptr);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Sans Serif"));
    pView->SetFont(&font);
    ASSERT_NE(pView->GetFont(), nullptr);
    // Handles are compared, not CFont pointers, because GetFont may return another object that
    // wraps the same font.
    EXPECT_EQ(pView->GetFont()->GetSafeHandle(), font.GetSafeHandle());
}
