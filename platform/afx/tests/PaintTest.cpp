// Drawing on real windows: paint DCs in WM_PAINT, client DCs outside painting, views painted
// through OnPrepareDC and OnDraw; what the window shows is read back from the screen.
#include "afxwin.h"
#include "window/WindowRecord.h"

#include "QtApp.h"
#include "WindowTestSupport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using wndtest::At;
using wndtest::OnScreen;

// Paints a blue square on white and counts its paints.
class CSquareWnd : public CWnd {
public:
    int m_nPaints = 0;
    CRect m_clipBox;

    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "Square", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, 0);
    }

protected:
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        dc.GetClipBox(&m_clipBox);
        dc.FillSolidRect(0, 0, 200, 150, RGB(255, 255, 255));
        dc.FillSolidRect(20, 20, 40, 40, RGB(0, 0, 255));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSquareWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// A view drawing in MM_LOENGLISH: a red inch-wide square one inch from the top-left corner.
class CInchView : public CView {
public:
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(MM_LOENGLISH);
    }
    void OnDraw(CDC* pDC) override
    {
        CBrush red(RGB(255, 0, 0));
        CBrush* old = pDC->SelectObject(&red);
        pDC->SelectStockObject(NULL_PEN);
        pDC->Rectangle(100, -100, 200, -200);
        pDC->SelectObject(old);
    }
};

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::QtApp(); }
    void TearDown() override { testsupport::ProcessPendingEvents(); }

    void Painted(CSquareWnd& wnd)
    {
        ASSERT_TRUE(wnd.Open());
        ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return wnd.m_nPaints > 0; }));
        testsupport::ProcessPendingEvents();
    }
};

}  // namespace

TEST_F(PaintTest, PaintDCDrawsWhatTheWindowShows)
{
    CSquareWnd wnd;
    Painted(wnd);
    QImage shot = OnScreen(wnd.m_hWnd);
    EXPECT_EQ(At(shot, 30, 30), RGB(0, 0, 255));
    EXPECT_EQ(At(shot, 100, 100), RGB(255, 255, 255));
    wnd.DestroyWindow();
}

TEST_F(PaintTest, PaintDCIsLimitedToTheInvalidPart)
{
    CSquareWnd wnd;
    Painted(wnd);
    CRect part(10, 10, 50, 40);
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_clipBox, part);
    wnd.DestroyWindow();
}

namespace {

// Paints the invalid part in tiles: each tile's clip region selected in turn, the whole window
// filled in the tile's colour, as the layout view draws its partial viewports.
class CTiledWnd : public CSquareWnd {
protected:
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        CPaintDC dc(this);
        const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
        for (int i = 0; i < 4; ++i) {
            CRgn tile;
            tile.CreateRectRgn(i * 50, 0, i * 50 + 50, 150);
            dc.SelectClipRgn(&tile);
            CBrush brush(colours[i]);
            CBrush* old = dc.SelectObject(&brush);
            dc.SelectStockObject(NULL_PEN);
            dc.Rectangle(0, 0, 201, 151);
            dc.SelectObject(old);
        }
        dc.SelectClipRgn(nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTiledWnd, CSquareWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(PaintTest, EachClipRegionOfAPaintLimitsItsDrawingWithinTheInvalidPart)
{
    CTiledWnd wnd;
    Painted(wnd);
    QImage shot = OnScreen(wnd.m_hWnd);
    EXPECT_EQ(At(shot, 25, 75), RGB(200, 0, 0));
    EXPECT_EQ(At(shot, 175, 75), RGB(200, 200, 0));
    // Repainting a part across the second and third tiles changes only that part.
    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(0, 0, 200, 150, RGB(255, 255, 255));
    }
    CRect part(60, 20, 140, 60);
    wnd.InvalidateRect(&part, FALSE);
    wnd.UpdateWindow();
    testsupport::ProcessPendingEvents();
    shot = OnScreen(wnd.m_hWnd);
    EXPECT_EQ(At(shot, 60, 20), RGB(0, 200, 0));
    EXPECT_EQ(At(shot, 99, 59), RGB(0, 200, 0));
    EXPECT_EQ(At(shot, 100, 20), RGB(0, 0, 200));
    EXPECT_EQ(At(shot, 139, 59), RGB(0, 0, 200));
    EXPECT_EQ(At(shot, 59, 30), RGB(255, 255, 255));
    EXPECT_EQ(At(shot, 140, 30), RGB(255, 255, 255));
    EXPECT_EQ(At(shot, 100, 60), RGB(255, 255, 255));
    EXPECT_EQ(At(shot, 25, 75), RGB(255, 255, 255));
    wnd.DestroyWindow();
}

TEST_F(PaintTest, ClientDCDrawsVisiblyWithoutRepainting)
{
    CSquareWnd wnd;
    Painted(wnd);
    int paints = wnd.m_nPaints;
    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(100, 80, 30, 20, RGB(0, 160, 0));
    }
    testsupport::ProcessPendingEvents();
    QImage shot = OnScreen(wnd.m_hWnd);
    EXPECT_EQ(At(shot, 110, 90), RGB(0, 160, 0));
    EXPECT_EQ(At(shot, 30, 30), RGB(0, 0, 255));
    EXPECT_EQ(wnd.m_nPaints, paints);
    wnd.DestroyWindow();
}

TEST_F(PaintTest, XorRubberBandOnAClientDCDrawnTwiceLeavesTheWindowAsItWas)
{
    CSquareWnd wnd;
    Painted(wnd);
    QImage before = OnScreen(wnd.m_hWnd);
    auto band = [&] {
        CClientDC dc(&wnd);
        dc.SetROP2(R2_NOT);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(10, 10, 120, 90);
    };
    band();
    QImage during = OnScreen(wnd.m_hWnd);
    EXPECT_EQ(At(during, 10, 50), RGB(0, 0, 0));   // white inverted
    EXPECT_EQ(At(during, 15, 50), RGB(255, 255, 255));  // inside untouched
    band();
    EXPECT_EQ(OnScreen(wnd.m_hWnd), before);
    wnd.DestroyWindow();
}

TEST_F(PaintTest, ClientDCReadsTheWindowsPixels)
{
    CSquareWnd wnd;
    Painted(wnd);
    CDC* dc = wnd.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetPixel(30, 30), RGB(0, 0, 255));
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, 40, 40);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, 40, 40, dc, 20, 20, SRCCOPY);
    EXPECT_EQ(memory.GetPixel(5, 5), RGB(0, 0, 255));
    memory.SelectObject(old);
    EXPECT_EQ(wnd.ReleaseDC(dc), 1);
    wnd.DestroyWindow();
}

namespace {

// A window and where its client area starts inside it, for drawing through a window DC.
struct WindowDCCase {
    const char* name;
    std::function<void(CSquareWnd& square, CMenu& menu)> open;
    bool clientLower;  // the client area starts below the window's top
};

class WindowDC : public PaintTest, public ::testing::WithParamInterface<WindowDCCase> {};

}  // namespace

TEST_P(WindowDC, CountsFromTheWindowsCornerAndDrawsWhatTheClientShows)
{
    CSquareWnd square;
    CMenu menu;
    GetParam().open(square, menu);
    HWND h = square.m_hWnd;
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return square.m_nPaints > 0; }));
    testsupport::ProcessPendingEvents();
    CWnd* wnd = CWnd::FromHandle(h);
    CRect window;
    wnd->GetWindowRect(&window);
    CPoint client(0, 0);
    wnd->ClientToScreen(&client);
    const CSize frame = client - window.TopLeft();
    EXPECT_EQ(frame.cy > 0, GetParam().clientLower) << frame.cy;
    {
        CWindowDC dc(wnd);
        EXPECT_TRUE(dc.GetSafeHdc());
        dc.FillSolidRect(frame.cx + 4, frame.cy + 6, 10, 8, RGB(200, 0, 100));
    }
    testsupport::ProcessPendingEvents();
    QImage shot = OnScreen(h);
    EXPECT_EQ(At(shot, 4, 6), RGB(200, 0, 100));
    EXPECT_EQ(At(shot, 13, 13), RGB(200, 0, 100));
    EXPECT_NE(At(shot, 15, 15), RGB(200, 0, 100));
    // It reads what it drew at the same window coordinates, and as a client DC reads it.
    CWindowDC again(wnd);
    EXPECT_EQ(again.GetPixel(frame.cx + 5, frame.cy + 7), RGB(200, 0, 100));
    CClientDC clientDC(wnd);
    EXPECT_EQ(clientDC.GetPixel(5, 7), RGB(200, 0, 100));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowDC,
    ::testing::Values(WindowDCCase{"FramelessPopup", [](CSquareWnd& square, CMenu&) { EXPECT_TRUE(square.Open()); }, false},
                      // The menu bar sits above the client area, inside the window.
                      WindowDCCase{"WindowWithAMenu",
                                   [](CSquareWnd& square, CMenu& menu) {
                                       ASSERT_TRUE(square.Open());
                                       ASSERT_TRUE(menu.CreateMenu());
                                       menu.AppendMenu(MF_STRING, 1, "&Plan");
                                       ASSERT_TRUE(square.SetMenu(&menu));
                                       square.DrawMenuBar();
                                   },
                                   true}),
    [](const ::testing::TestParamInfo<WindowDCCase>& info) { return std::string(info.param.name); });

TEST_F(PaintTest, ViewPaintsThroughOnPrepareDCAndOnDraw)
{
    auto* view = new CInchView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "Inch", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, 0));
    HWND h = view->m_hWnd;
    ASSERT_TRUE(testsupport::ProcessEventsUntil([&] { return At(OnScreen(h), 144, 144) == RGB(255, 0, 0); }, 3000));
    QImage shot = OnScreen(h);
    // One inch is 96 pixels; a rectangle without a pen fills one pixel less.
    EXPECT_NE(At(shot, 95, 144), RGB(255, 0, 0));
    EXPECT_EQ(At(shot, 96, 96), RGB(255, 0, 0));
    EXPECT_EQ(At(shot, 190, 190), RGB(255, 0, 0));
    EXPECT_NE(At(shot, 192, 192), RGB(255, 0, 0));
    ::DestroyWindow(h);
}
