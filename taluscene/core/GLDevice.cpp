/*
 * Prepares a device context for OpenGL: a constructor fills in a pixel-format request from the
 * shared template, and Init has it matched, described and set on the DC. The description kept in
 * m_chosenPfd is what a render area later copies, so the device has to be built before a context
 * is made on its DC. A failed step is only traced; construction goes on.
 */
#include "GLDevice.h"

#include "core/Diagnostics.h"
#include "win32/Errors.h"
#include "win32/FormatMessage.h"
#include "win32/Styles.h"
#include "win32/Window.h"

namespace {

// Traces the system's message for the last error of a failed pixel-format step.
void TraceLastError(const char* step)
{
    // Read first, before another system call can overwrite the thread's last error.
    const DWORD error = GetLastError();
    char text[256] = "";
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                  nullptr);
    TRACE("%s failed (%u): %s\n", step, static_cast<unsigned>(error), text);
}

}  // namespace

PIXELFORMATDESCRIPTOR CVGLDevice::m_pfd = {
    sizeof(PIXELFORMATDESCRIPTOR),
    1,
    PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER,
    PFD_TYPE_RGBA,
    0,                 // any colour depth
    0, 0, 0, 0, 0, 0,  // colour bits and shifts
    0, 0,              // no alpha
    0, 0, 0, 0, 0,     // no accumulation
    32,                // depth bits
    0,                 // no stencil
    0,                 // no auxiliary buffers
    PFD_MAIN_PLANE,
    0,
    0, 0, 0,
};

CVGLDevice::CVGLDevice(HDC hdc) : m_hdc(hdc) {}

int CVGLDevice::bSetupPixelFormat(PIXELFORMATDESCRIPTOR& request)
{
    // Format indices start at 1, so 0 can only mean failure.
    const int format = ChoosePixelFormat(m_hdc, &request);
    if (format == 0) {
        TraceLastError("ChoosePixelFormat");
        return 0;
    }
    if (DescribePixelFormat(m_hdc, format, sizeof(PIXELFORMATDESCRIPTOR), &m_chosenPfd) == 0) {
        TraceLastError("DescribePixelFormat");
        return 0;
    }
    if (!SetPixelFormat(m_hdc, format, &m_chosenPfd)) {
        TraceLastError("SetPixelFormat");
        return 0;
    }
    return 1;
}

CVWindowDevice::CVWindowDevice(HDC hdc, int doubleBuffer) : CVGLDevice(hdc), m_bDoubleBuffer(doubleBuffer)
{
    PIXELFORMATDESCRIPTOR request;
    // Called from a constructor, GetPFD resolves to this class's version even in a derived object.
    GetPFD(request);
    if (doubleBuffer)
        request.dwFlags |= PFD_DOUBLEBUFFER;
    Init(request);
}

void CVWindowDevice::GetPFD(PIXELFORMATDESCRIPTOR& pfd)
{
    pfd = m_pfd;
    pfd.dwFlags |= PFD_DRAW_TO_WINDOW;
}

void CVWindowDevice::PreCreateWindow(tagCREATESTRUCT& cs)
{
    cs.style &= ~0x80L;
    // A window that carries OpenGL needs both clip styles, or drawing could spill over child and
    // sibling windows.
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

CVBitmapDevice::CVBitmapDevice(HDC hdc) : CVGLDevice(hdc)
{
    PIXELFORMATDESCRIPTOR request;
    GetPFD(request);
    Init(request);
}

void CVBitmapDevice::GetPFD(PIXELFORMATDESCRIPTOR& pfd)
{
    pfd = m_pfd;
    pfd.dwFlags |= PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI;
}
