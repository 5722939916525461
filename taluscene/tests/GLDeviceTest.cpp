/*
 * Runs GL devices and render areas on real memory DCs, from the pixel format a device requests up
 * to an area's viewport, scissor and display lists. Plain tests build their own objects; GLScene
 * tests start with the fixture's 200 x 100 area already current. Many expected values are read
 * back from the system, GL or the DIB's pixels, so a value that was stored but never reached the
 * driver shows up.
 */
#include "GLFixture.h"

#include "core/GLDevice.h"
#include "core/GLRenderArea.h"

#include "win32/Styles.h"

#include <cstring>
#include "win32/Window.h"

#include <GL/gl.h>

using scenetest::DibSection;
using scenetest::GLScene;

namespace {

// Asks the system for the reference descriptor. The struct starts zeroed, so a format index of 0,
// which DescribePixelFormat rejects, leaves zeros in the comparison and not stack garbage.
PIXELFORMATDESCRIPTOR Described(HDC hdc, int format)
{
    PIXELFORMATDESCRIPTOR pfd{};
    DescribePixelFormat(hdc, format, sizeof pfd, &pfd);
    return pfd;
}

}  // namespace

TEST(GLDevice, RequestBitsAndChosenDescriptorsOfBothDevices)
{
    struct Case {
        const char* what;
        DWORD requested;
        int doubleBuffer;
    };
    // Both window cases expect PFD_DOUBLEBUFFER in the request whatever the flag; the flag itself
    // comes back through IsDoubleBuffer. 0x3D is the window bits (0x25) plus PFD_DRAW_TO_BITMAP
    // (0x8) and PFD_SUPPORT_GDI (0x10). A doubleBuffer of -1 picks the bitmap device.
    const Case cases[] = {
        {"window, flag 1", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 1},
        {"window, flag 0", PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 0},
        {"bitmap", 0x3D, -1},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh DC, since one that has a format refuses a different one.
        DibSection dib(8, 8);
        CVGLDevice* device = c.doubleBuffer < 0 ? static_cast<CVGLDevice*>(new CVBitmapDevice(dib.hdc))
                                                : new CVWindowDevice(dib.hdc, c.doubleBuffer);
        PIXELFORMATDESCRIPTOR request;
        device->GetPFD(request);
        EXPECT_EQ(request.dwFlags, c.requested) << c.what;
        EXPECT_EQ(request.cDepthBits, 32);
        EXPECT_EQ(request.cColorBits, 0);
        PIXELFORMATDESCRIPTOR chosen;
        device->GetChosenPFD(chosen);
        // Choosing again with the same request must land on the format the DC already has, which
        // shows that construction set it.
        const int format = ChoosePixelFormat(dib.hdc, &request);
        EXPECT_EQ(GetPixelFormat(dib.hdc), format) << c.what;
        const PIXELFORMATDESCRIPTOR described = Described(dib.hdc, format);
        EXPECT_EQ(std::memcmp(&chosen, &described, sizeof chosen), 0) << c.what;
        EXPECT_EQ(chosen.cDepthBits, 32);
        EXPECT_TRUE(chosen.dwFlags & PFD_DOUBLEBUFFER);
        if (c.doubleBuffer >= 0) {
            EXPECT_EQ(static_cast<CVWindowDevice*>(device)->IsDoubleBuffer(), c.doubleBuffer);
        }
        EXPECT_EQ(device->GetHdc(), dib.hdc);
        // A second device on a DC whose format is set. It outlives the first, so the deletion
        // below happens while the DC is still in use.
        CVBitmapDevice copy(dib.hdc);
        delete device;
        // The DC stays as it was: its format set, still drawing.
        EXPECT_EQ(GetPixelFormat(dib.hdc), format);
        EXPECT_EQ(SetPixel(dib.hdc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    }
}

TEST(GLDevice, SetupReturnsZeroWhenAStepFails)
{
    DibSection dib(8, 8);
    CVBitmapDevice first(dib.hdc);
    PIXELFORMATDESCRIPTOR request;
    first.GetPFD(request);
    EXPECT_EQ(first.bSetupPixelFormat(request), 1);  // the same format again
    request.cStencilBits = 8;                        // another format on a DC that has one
    EXPECT_EQ(first.bSetupPixelFormat(request), 0);
    CVBitmapDevice nowhere(nullptr);
    // Refills the request, dropping the stencil bits, so that the null DC is the one cause left
    // for the 0.
    first.GetPFD(request);
    EXPECT_EQ(nowhere.bSetupPixelFormat(request), 0);
}

TEST(GLDevice, WindowsForADeviceClipTheirChildrenAndSiblings)
{
    CREATESTRUCT cs{};
    cs.style = WS_CHILD | 0x80 | WS_VISIBLE;
    CVWindowDevice::PreCreateWindow(cs);
    EXPECT_EQ(cs.style, LONG(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
}

TEST_F(GLScene, RenderAreaHoldsACurrentContextWithTheDevicesDescriptors)
{
    ASSERT_TRUE(area->GetHGLRC());
    EXPECT_EQ(wglGetCurrentContext(), area->GetHGLRC());
    EXPECT_EQ(area->GetHdc(), dib.hdc);
    EXPECT_EQ(area->GetMaxLights(), 8);
    PIXELFORMATDESCRIPTOR pfd;
    area->GetPFD(pfd);
    EXPECT_EQ(pfd.dwFlags, DWORD(0x3D));
    area->GetChosenPFD(pfd);
    EXPECT_EQ(pfd.cDepthBits, 32);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint depthFunc;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_EQ(area->MakeCurrent(), 1);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(area->SwapBuffers(), 1);
    // Read after SwapBuffers has brought the frame to the DIB. Magenta has equal red and blue, so
    // 255, 0, 255 holds in either channel order.
    const auto* p = static_cast<const unsigned char*>(dib.bits);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
}

TEST(GLRenderArea, WithoutAContextItHoldsNone)
{
    CVBitmapDevice nowhere(nullptr);
    auto* area = new CVGLRenderArea(&nowhere);
    area->Ref();
    EXPECT_EQ(area->GetHGLRC(), nullptr);
    EXPECT_EQ(area->MakeCurrent(), 0);
    area->SetViewport(0, 0, 10, 10);  // stored, nothing drawn
    EXPECT_EQ(area->GetViewportAspectRatio(), 1.0f);
    area->Unref();
}

TEST_F(GLScene, ViewportScaledAndInflated)
{
    struct Case {
        float scale, inflation;
        int x, y, w, h;
        int scissor[4];
        int gl[4];
        bool scissorOn;
        int box[4];
    };
    // GL counts y from the bottom: scale 0.5 turns 200 x 100 into 100 x 50 starting at y = 100 -
    // 50 = 50, which keeps the top edge in place, while scale 2 changes nothing. Inflated by 3,
    // the viewport gains its own size on each side (x = -200, width 600), and the scissor becomes
    // the plain 200 x 100 area in place of the given box.
    const Case cases[] = {
        {1.0f, 1, 0, 0, 200, 100, {0, 0, 0, 0}, {0, 0, 200, 100}, false, {0, 0, 0, 0}},
        {0.5f, 1, 0, 0, 200, 100, {0, 0, 0, 0}, {0, 50, 100, 50}, false, {0, 0, 0, 0}},
        {2.0f, 1, 0, 0, 200, 100, {0, 0, 0, 0}, {0, 0, 200, 100}, false, {0, 0, 0, 0}},
        {1.0f, 1, 0, 0, 200, 100, {5, 6, 70, 80}, {0, 0, 200, 100}, true, {5, 6, 70, 80}},
        {1.0f, 3, 0, 0, 200, 100, {5, 6, 70, 80}, {-200, -100, 600, 300}, true, {0, 0, 200, 100}},
    };
    for (const Case& c : cases) {
        CVGLRenderArea::SetInflateWorld(c.inflation != 1);
        area->SetGlobalScaleFactor(c.scale);
        area->SetScissor(c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3]);
        area->SetViewport(c.x, c.y, c.w, c.h);
        GLint gl[4], box[4];
        glGetIntegerv(GL_VIEWPORT, gl);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(gl[i], c.gl[i]) << c.scale << " " << c.inflation << " " << i;
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissorOn);
        for (int i = 0; c.scissorOn && i < 4; ++i)
            EXPECT_EQ(box[i], c.box[i]);
        int stored[4];
        // The area keeps the unscaled size: at scale 0.5 GL has width 100, but 200 is stored.
        area->GetViewport(stored);
        EXPECT_EQ(stored[2], c.w);
        EXPECT_FLOAT_EQ(area->GetViewportAspectRatio(), 2.0f);
    }
    int inflated[4];
    // The last case left inflation on. GetGLViewport follows the static switch at once, without
    // another SetViewport.
    area->GetGLViewport(inflated);
    EXPECT_EQ(inflated[0], -200);
    EXPECT_EQ(inflated[1], -100);
    EXPECT_EQ(inflated[2], 600);
    EXPECT_EQ(inflated[3], 300);
    CVGLRenderArea::SetInflateWorld(0);
    area->GetGLViewport(inflated);
    EXPECT_EQ(inflated[0], 0);
    EXPECT_EQ(inflated[2], 200);
    CVGLRenderArea::SetInflateWorld(1);
    EXPECT_EQ(CVGLRenderArea::GetWorldInflationFactor(), 3.0f);
}

TEST(Viewport, AspectRatioAndEdges)
{
    CVViewport viewport;
    EXPECT_EQ(viewport.GetWidth(), 1);
    EXPECT_EQ(viewport.GetAspectRatio(), 1.0f);
    viewport.Set(10, 20, 100, 0);
    EXPECT_EQ(viewport.GetAspectRatio(), 1.0f);
    viewport.Set(10, 20, 100, 50);
    EXPECT_EQ(viewport.GetAspectRatio(), 2.0f);
    struct Case {
        int x, y, inside;
    };
    // Far edges count as inside: x runs from 10 to 10 + 100 = 110 and y from 20 to 70, so 111 and
    // 71 are out.
    for (const Case& c : {Case{10, 20, 1}, Case{110, 70, 1}, Case{111, 70, 0}, Case{9, 20, 0}, Case{50, 71, 0}})
        EXPECT_EQ(viewport.PointInViewport(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(GLScene, RenderCacheSharesWithALiveAreaAndDisplayListsAreSeenInBoth)
{
    DibSection other(8, 8);
    CVBitmapDevice otherDevice(other.hdc);
    auto* second = new CVGLRenderArea(&otherDevice, area);
    second->Ref();
    int viewport[4];
    second->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 1);
    // Passing area to the constructor does not make it the render cache. That stays null until
    // SetRenderCache is given an area, and until then MakeCacheCurrent answers with the second
    // area itself.
    EXPECT_EQ(second->SetRenderCache(nullptr), 0);
    EXPECT_EQ(second->GetRenderCache(), nullptr);
    EXPECT_EQ(CVNode::MakeCacheCurrent(second), second);
    // Current since it was made, the second area still shares: all contexts share one group.
    EXPECT_EQ(second->SetRenderCache(area), 1);
    EXPECT_EQ(second->GetRenderCache(), area);
    EXPECT_EQ(CVNode::MakeCacheCurrent(second), area);
    ASSERT_TRUE(area->MakeCurrent());
    glNewList(5000, GL_COMPILE);
    glEndList();
    ASSERT_TRUE(second->MakeCurrent());
    EXPECT_TRUE(glIsList(5000));
    glDeleteLists(5000, 1);
    // Keeps a render cache when given none.
    EXPECT_EQ(second->SetRenderCache(nullptr), 0);
    EXPECT_EQ(second->GetRenderCache(), area);
    second->Unref();
}
