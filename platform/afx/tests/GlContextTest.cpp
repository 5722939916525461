// The GL-context layer on Mesa's surfaceless EGL platform: pixel formats, contexts drawing
// into memory DCs and windows, GDI and OpenGL in one picture, shared display lists.
#include "afxwin.h"
#include "gdi/GdiApi.h"
#include "gl/Wgl.h"
#include "win32/Errors.h"

#include "DibSection.h"
#include "QtApp.h"
#include "WindowTestSupport.h"

#include <GL/gl.h>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Saves a picture for a person to look at when OXEL_TEST_IMAGES names a folder.
void Keep(const QImage& image, const char* name)
{
    if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
        image.save(QString::fromUtf8(dir) + "/" + name + ".png");
}

using DibDC = testsupport::DibSection;

PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE depth, BYTE stencil = 0)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cDepthBits = depth;
    pfd.cStencilBits = stencil;
    return pfd;
}

HGLRC ContextOn(HDC hdc)
{
    PIXELFORMATDESCRIPTOR pfd = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
    int format = ChoosePixelFormat(hdc, &pfd);
    EXPECT_TRUE(SetPixelFormat(hdc, format, &pfd));
    return wglCreateContext(hdc);
}

// A quad over the window's pixels from (x0, y0) to (x1, y1), in window coordinates from the top.
void Quad(int width, int height, int x0, int y0, int x1, int y1, float r, float g, float b)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex2i(x0, y0);
    glVertex2i(x1, y0);
    glVertex2i(x1, y1);
    glVertex2i(x0, y1);
    glEnd();
}

}  // namespace

TEST(GlContext, FormatsAreDescribedAsGiven)
{
    DibDC dib(8, 8);
    PIXELFORMATDESCRIPTOR pfd{};
    ASSERT_EQ(DescribePixelFormat(dib.hdc, 1, sizeof pfd, &pfd), 2);
    EXPECT_EQ(pfd.nSize, 40);
    EXPECT_EQ(pfd.dwFlags, DWORD(PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL |
                                 PFD_DOUBLEBUFFER | PFD_SWAP_COPY));
    EXPECT_EQ(pfd.cColorBits, 32);
    EXPECT_EQ(pfd.cRedShift, 16);
    EXPECT_EQ(pfd.cDepthBits, 32);
    EXPECT_EQ(pfd.cStencilBits, 0);
    EXPECT_EQ(pfd.cAccumBits, 0);
    ASSERT_EQ(DescribePixelFormat(dib.hdc, 2, sizeof pfd, &pfd), 2);
    EXPECT_EQ(pfd.cDepthBits, 24);
    EXPECT_EQ(pfd.cStencilBits, 8);
    EXPECT_EQ(DescribePixelFormat(dib.hdc, 3, sizeof pfd, &pfd), 0);
    EXPECT_EQ(DescribePixelFormat(dib.hdc, 0, 0, nullptr), 0);
    EXPECT_EQ(DescribePixelFormat(dib.hdc, 1, 0, nullptr), 2);

    struct Case {
        BYTE depth, stencil;
        int format;
    };
    for (const Case& c : {Case{32, 0, 1}, Case{24, 0, 2}, Case{16, 0, 2}, Case{32, 8, 2}, Case{0, 0, 2}}) {
        PIXELFORMATDESCRIPTOR request = Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, c.depth, c.stencil);
        EXPECT_EQ(ChoosePixelFormat(dib.hdc, &request), c.format) << int(c.depth);
    }
    PIXELFORMATDESCRIPTOR wrong = Request(0, 32);
    wrong.nSize = 20;
    EXPECT_EQ(ChoosePixelFormat(dib.hdc, &wrong), 0);

    EXPECT_EQ(GetPixelFormat(dib.hdc), 0);
    EXPECT_EQ(wglCreateContext(dib.hdc), nullptr);  // no format yet
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PIXEL_FORMAT));
    EXPECT_TRUE(SetPixelFormat(dib.hdc, 1, &pfd));
    EXPECT_TRUE(SetPixelFormat(dib.hdc, 1, &pfd));
    EXPECT_FALSE(SetPixelFormat(dib.hdc, 2, &pfd));  // set once
    EXPECT_EQ(GetPixelFormat(dib.hdc), 1);
}

TEST(GlContext, GdiAndGlOnAMemoryDcMakeOnePictureInCallOrder)
{
    DibDC dib(64, 48);
    HGLRC rc = ContextOn(dib.hdc);
    ASSERT_TRUE(rc);
    ASSERT_TRUE(wglMakeCurrent(dib.hdc, rc));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 48);

    // GDI first: the whole picture red.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 64, 48};
    FillRect(dib.hdc, &all, red);
    DeleteObject(red);
    // Then a green quad over the middle, without clearing.
    Quad(64, 48, 16, 8, 48, 40, 0, 1, 0);
    // Then GDI text across the quad, black on no background.
    SetBkMode(dib.hdc, TRANSPARENT);
    SetTextColor(dib.hdc, RGB(0, 0, 0));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 255));
    RECT bar{20, 20, 30, 26};  // a GDI fill after the quad, over it
    FillRect(dib.hdc, &bar, black);
    DeleteObject(black);
    TextOut(dib.hdc, 34, 14, "W", 1);
    ASSERT_TRUE(SwapBuffers(dib.hdc));
    Keep(dib.Picture(), "gl-memory-dc");

    EXPECT_EQ(dib.At(2, 2), RGB(255, 0, 0));      // GDI fill, outside the quad
    EXPECT_EQ(dib.At(17, 38), RGB(0, 255, 0));    // the quad over the fill
    EXPECT_EQ(dib.At(25, 23), RGB(0, 0, 255));    // GDI after GL lies over it
    int dark = 0;
    for (int y = 14; y < 40; ++y)
        for (int x = 34; x < 48; ++x)
            dark += dib.At(x, y) == RGB(0, 0, 0);
    EXPECT_GT(dark, 5);  // the text, drawn over the quad
    // Drawing GL again keeps the GDI parts below it.
    Quad(64, 48, 0, 0, 8, 8, 1, 1, 1);
    ASSERT_TRUE(SwapBuffers(dib.hdc));
    EXPECT_EQ(dib.At(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(25, 23), RGB(0, 0, 255));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_FALSE(wglDeleteContext(rc));
}

TEST(GlContext, GlDrawingReachesTheBitsWhenTheContextIsReleased)
{
    DibDC dib(16, 16);
    HGLRC rc = ContextOn(dib.hdc);
    ASSERT_TRUE(wglMakeCurrent(dib.hdc, rc));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(GetPixel(dib.hdc, 3, 3), RGB(0, 0, 255));  // GDI reads what GL drew
    glClearColor(1, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_EQ(dib.At(3, 3), RGB(255, 255, 0));
    wglDeleteContext(rc);
}

TEST(GlContext, DisplayListCompiledInOneContextIsCalledInOneSharingWithIt)
{
    DibDC first(16, 16), second(16, 16);
    HGLRC one = ContextOn(first.hdc);
    HGLRC two = ContextOn(second.hdc);
    HGLRC three = ContextOn(second.hdc);
    ASSERT_TRUE(one && two && three);
    EXPECT_TRUE(wglShareLists(one, two));
    ASSERT_TRUE(wglMakeCurrent(first.hdc, one));
    const GLuint list = 4711;
    glNewList(list, GL_COMPILE);
    glClearColor(0, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEndList();
    ASSERT_TRUE(wglMakeCurrent(second.hdc, two));
    EXPECT_TRUE(glIsList(list));
    glCallList(list);
    ASSERT_TRUE(SwapBuffers(second.hdc));
    EXPECT_EQ(second.At(8, 8), RGB(0, 255, 255));
    // Sharing again changes nothing; a context that has been current shares too: all
    // contexts are in one share group.
    EXPECT_TRUE(wglShareLists(one, two));
    EXPECT_TRUE(wglShareLists(two, one));
    ASSERT_TRUE(wglMakeCurrent(second.hdc, three));
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_TRUE(wglShareLists(one, three));
    EXPECT_FALSE(wglShareLists(one, one));
    EXPECT_FALSE(wglShareLists(one, reinterpret_cast<HGLRC>(&first)));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    ASSERT_TRUE(wglMakeCurrent(second.hdc, three));
    EXPECT_TRUE(glIsList(list));
    glDeleteLists(list, 1);
    wglMakeCurrent(nullptr, nullptr);
    for (HGLRC rc : {one, two, three})
        EXPECT_TRUE(wglDeleteContext(rc));
}

TEST(GlContext, AccumulationAveragesPassesInsideTheScissorBox)
{
    DibDC dib(20, 10);
    HGLRC rc = ContextOn(dib.hdc);
    ASSERT_TRUE(rc && wglMakeCurrent(dib.hdc, rc));
    const float passes[3][3] = {{0.9f, 0.0f, 0.3f}, {0.3f, 0.6f, 0.3f}, {0.0f, 0.3f, 0.3f}};
    for (int i = 0; i < 3; ++i) {
        glClearColor(passes[i][0], passes[i][1], passes[i][2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glAccum(i == 0 ? GL_LOAD : GL_ACCUM, 1.0f / 3.0f);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the left half (GL rows from the bottom) gets the average back.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    glAccum(GL_RETURN, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    ASSERT_TRUE(SwapBuffers(dib.hdc));
    const COLORREF left = dib.At(2, 5);
    EXPECT_NEAR(GetRValue(left), 102, 1);
    EXPECT_NEAR(GetGValue(left), 77, 1);
    EXPECT_NEAR(GetBValue(left), 77, 1);
    EXPECT_EQ(dib.At(15, 5), RGB(0, 0, 255));
    // GL_MULT and GL_ADD act on the buffer; the return clamps to 1.
    glAccum(GL_MULT, 2.0f);
    glAccum(GL_ADD, 0.5f);
    glAccum(GL_RETURN, 1.0f);
    ASSERT_TRUE(SwapBuffers(dib.hdc));
    EXPECT_EQ(dib.At(15, 5), RGB(255, 255, 255));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}

TEST(GlContext, AContextOutlivesTheDcItDrewOn)
{
    HGLRC rc = nullptr;
    {
        DibDC gone(8, 8);
        rc = ContextOn(gone.hdc);
        ASSERT_TRUE(wglMakeCurrent(gone.hdc, rc));
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }  // the DC is deleted while the context is current on it
    EXPECT_EQ(wglGetCurrentDC(), nullptr);
    DibDC next(8, 8);
    PIXELFORMATDESCRIPTOR pfd = Request(PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32);
    ASSERT_TRUE(SetPixelFormat(next.hdc, ChoosePixelFormat(next.hdc, &pfd), &pfd));
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all{0, 0, 8, 8};
    FillRect(next.hdc, &all, white);
    DeleteObject(white);
    ASSERT_TRUE(wglMakeCurrent(next.hdc, rc));
    Quad(8, 8, 0, 0, 4, 8, 0, 0, 1);
    ASSERT_TRUE(SwapBuffers(next.hdc));
    EXPECT_EQ(next.At(1, 1), RGB(0, 0, 255));
    EXPECT_EQ(next.At(6, 1), RGB(255, 255, 255));  // the new DC's own pixels, not the old frame
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_TRUE(wglDeleteContext(rc));
}

namespace {

class CPlainWnd : public CWnd {
public:
    BOOL Open(int width, int height)
    {
        return CreateEx(0, AfxRegisterWndClass(0), "GL", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, 0);
    }
};

}  // namespace

TEST(GlContext, SwapBuffersOnAWindowShowsTheFrameOnItsWidget)
{
    testsupport::QtApp();
    CPlainWnd wnd;
    ASSERT_TRUE(wnd.Open(120, 80));
    testsupport::ProcessPendingEvents();
    HDC hdc = ::GetDC(wnd.GetSafeHwnd());
    ASSERT_TRUE(hdc);
    PIXELFORMATDESCRIPTOR pfd = Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32);
    ASSERT_TRUE(SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd));
    HGLRC rc = wglCreateContext(hdc);
    ASSERT_TRUE(wglMakeCurrent(hdc, rc));
    glClearColor(0.0f, 0.0f, 0.5f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Quad(120, 80, 60, 0, 120, 40, 1, 0.5f, 0);
    ASSERT_TRUE(SwapBuffers(hdc));
    QImage shot = wndtest::OnScreen(wnd.GetSafeHwnd());
    Keep(shot, "gl-window");
    EXPECT_EQ(wndtest::At(shot, 10, 70), RGB(0, 0, 128));
    EXPECT_EQ(wndtest::At(shot, 100, 10), RGB(255, 128, 0));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    ::ReleaseDC(wnd.GetSafeHwnd(), hdc);
    wnd.DestroyWindow();
}
