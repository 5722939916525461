// Icons: icon resources and the system's icons loaded, drawn on windows and shown as their icons.
#include "afxwin.h"
#include "resources/views.h"
#include "window/WindowRecord.h"

#include "QtApp.h"
#include "WindowTestSupport.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using wndtest::At;
using wndtest::OnScreen;

// Paints a grey background and the icon at (10, 10).
class CIconWnd : public CWnd {
public:
    // Read by OnPaint, so it has to be set before Open creates the window visible.
    HICON m_hIcon = nullptr;

    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "Icon", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, 0);
    }

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        // The fill comes first, so that pixels the icon leaves transparent keep the grey the tests
        // compare with.
        dc.FillSolidRect(0, 0, 100, 80, RGB(200, 200, 200));
        dc.DrawIcon(10, 10, m_hIcon);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CIconWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr COLORREF kGrey = RGB(200, 200, 200);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class IconTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::QtApp(); }
    // Built anew with the fixture for each test, before SetUp runs.
    CWinApp m_app;
};

}  // namespace

TEST_F(IconTest, AnIconResourceLoadsOnceAtTheSystemsIconSize)
{
    HICON hIcon = ::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_SWATCH));
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_SWATCH)), hIcon);
    EXPECT_EQ(m_app.LoadIcon(IDI_SWATCH), hIcon);   // found along the resource chain
    EXPECT_EQ(::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(m_app.LoadIcon(9999), nullptr);
    EXPECT_TRUE(::DestroyIcon(hIcon));
    // Loaded icons are shared: destroying one leaves it to the others who loaded it.
    EXPECT_EQ(::LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(IDI_SWATCH)), hIcon);
    // The address of a local variable is a non-null handle that no load returned; DestroyIcon has
    // to refuse it.
    int notAnIcon = 0;
    EXPECT_FALSE(::DestroyIcon(reinterpret_cast<HICON>(&notAnIcon)));
}

TEST_F(IconTest, DrawIconPaintsTheIconsPixelsThroughItsMask)
{
    CIconWnd wnd;
    wnd.m_hIcon = m_app.LoadIcon(IDI_SWATCH);
    ASSERT_NE(wnd.m_hIcon, nullptr);
    ASSERT_TRUE(wnd.Open());
    // Makes the pending paint run now, so that the picture taken next already contains the icon.
    wnd.UpdateWindow();
    QImage shown = OnScreen(wnd.m_hWnd);
    // The icon is 32 by 32: blue top-left corner, red left half, a transparent right half.
    EXPECT_EQ(At(shown, 12, 12), kBlue);
    EXPECT_EQ(At(shown, 20, 30), kRed);
    // Drawn at (10, 10), the icon covers 10 to 41 on both axes: row 41 is its last one and row 42
    // is background again.
    EXPECT_EQ(At(shown, 10, 41), kRed);
    // This is pixel (20, 10) of the icon, in the transparent right half, so the fill shows
    // through.
    EXPECT_EQ(At(shown, 30, 20), kGrey);
    EXPECT_EQ(At(shown, 41, 41), kGrey);
    EXPECT_EQ(At(shown, 10, 42), kGrey);
    EXPECT_EQ(At(shown, 5, 5), kGrey);
    wnd.DestroyWindow();
}

TEST_F(IconTest, TheSystemsIconsAreDistinctAndDrawable)
{
    HICON hWarning = m_app.LoadStandardIcon(IDI_WARNING);
    HICON hError = ::LoadIcon(nullptr, IDI_ERROR);
    ASSERT_NE(hWarning, nullptr);
    ASSERT_NE(hError, nullptr);
    EXPECT_NE(hWarning, hError);
    // IDI_WARNING and IDI_EXCLAMATION are two names for one identifier, hence the same handle.
    EXPECT_EQ(::LoadIcon(nullptr, IDI_EXCLAMATION), hWarning);
    EXPECT_EQ(::LoadIcon(nullptr, MAKEINTRESOURCE(1)), nullptr);
    // With a null instance the system's icons are found by their predefined identifiers, not by a
    // text name.
    EXPECT_EQ(::LoadIcon(nullptr, "WARNING"), nullptr);

    CIconWnd wnd;
    wnd.m_hIcon = hWarning;
    ASSERT_TRUE(wnd.Open());
    wnd.UpdateWindow();
    QImage shown = OnScreen(wnd.m_hWnd);
    // Counts the changed pixels in the icon's 32 by 32 area. Asking for more than 100 of 1024
    // proves that something was drawn without tying the test to the artwork.
    int drawn = 0;
    for (int y = 10; y < 42; ++y)
        for (int x = 10; x < 42; ++x)
            drawn += At(shown, x, y) != kGrey;
    EXPECT_GT(drawn, 100);
    wnd.DestroyWindow();
}

TEST_F(IconTest, AWindowKeepsItsBigAndSmallIconsAndShowsOne)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "Plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                             nullptr, 0));
    HICON hSwatch = m_app.LoadIcon(IDI_SWATCH);
    HICON hWarning = m_app.LoadStandardIcon(IDI_WARNING);
    EXPECT_EQ(wnd.SetIcon(hSwatch, TRUE), nullptr);
    // SetIcon returns the icon that was in the same slot before. The small slot is still empty
    // although the big one is filled, so the result is null again.
    EXPECT_EQ(wnd.SetIcon(hWarning, FALSE), nullptr);
    EXPECT_EQ(wnd.GetIcon(TRUE), hSwatch);
    EXPECT_EQ(wnd.GetIcon(FALSE), hWarning);
    EXPECT_EQ(wnd.SetIcon(nullptr, FALSE), hWarning);

    // With the small icon gone the title shows the big one.
    QWidget* widget = AfxGetWidget(wnd.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // Asking for 32 by 32 makes the positions below the icon's own pixels: (8, 20) in the red
    // half, (2, 2) in the blue corner, (20, 8) in the transparent half.
    QImage shown = widget->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(8, 20), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(shown.pixel(20, 8)), 0);
    wnd.DestroyWindow();
}
