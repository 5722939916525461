// A window device under Qt's offscreen platform: the frame a render area swaps shows on the
// window's widget.
#include "GLFixture.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include <GL/gl.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace {

class CSceneWnd : public CWnd {
public:
    BOOL Open(int width, int height)
    {
        // The style passes through PreCreateWindow before CreateEx reads it back from cs.
        // WS_CLIPCHILDREN is not among the flags set here, so finding it on the window shows that
        // the hook's change got through.
        CREATESTRUCT cs{};
        cs.style = WS_POPUP | WS_VISIBLE | 0x80;
        CVWindowDevice::PreCreateWindow(cs);
        return CreateEx(0, AfxRegisterWndClass(0), "Scene", static_cast<DWORD>(cs.style), 0, 0, width, height,
                        nullptr, 0);
    }
};

// QRgb keeps red in the high colour byte and COLORREF in the lowest, so the channels are repacked
// one by one before comparing.
COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

}  // namespace

TEST(WindowDevice, SwappedFrameShowsOnTheWindow)
{
    testsupport::QtApp();
    CSceneWnd wnd;
    ASSERT_TRUE(wnd.Open(160, 90));
    EXPECT_TRUE(wnd.GetStyle() & WS_CLIPCHILDREN);
    testsupport::ProcessPendingEvents();
    HDC hdc = ::GetDC(wnd.GetSafeHwnd());
    ASSERT_TRUE(hdc);
    {
        // The inner block ends the device's life before ReleaseDC gives back the context it was
        // built on, and the area is let go before the device it points to.
        CVWindowDevice device(hdc, 1);
        auto* area = new CVGLRenderArea(&device);
        area->Ref();
        ASSERT_TRUE(area->GetHGLRC());
        area->SetViewport(0, 0, 160, 90);
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1, 1, 0);
        glBegin(GL_TRIANGLES);  // the lower left half of the window
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(-1, 1);
        glEnd();
        EXPECT_EQ(area->SwapBuffers(), 1);
        testsupport::ProcessPendingEvents();
        // What the screen shows of the client area.
        QWidget* client = AfxGetClientWidget(wnd.GetSafeHwnd());
        // grabWindow takes coordinates within the top-level window, so the client widget's corner
        // is mapped there first.
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(client->window()->winId(), at.x(), at.y(), client->width(),
                                             client->height())
                                .toImage();
        if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
            shot.save(QString::fromUtf8(dir) + "/window-device.png");
        // Image rows count from the top: (10, 80) of 160 by 90 lies near the lower left corner,
        // inside the yellow triangle. (150, 10) lies outside it and keeps the clear colour: 0.2,
        // 0.4 and 0.6 of 255 are 51, 102 and 153.
        EXPECT_EQ(At(shot, 10, 80), RGB(255, 255, 0));
        EXPECT_EQ(At(shot, 150, 10), RGB(51, 102, 153));
        area->Unref();
    }
    ::ReleaseDC(wnd.GetSafeHwnd(), hdc);
    wnd.DestroyWindow();
}
