// GL devices: the device contexts on which rendering contexts are created, with the pixel
// format chosen and set for OpenGL. A device neither owns its DC nor makes a context; the
// render area does that on it.
#pragma once

#include "gl/Wgl.h"

struct tagCREATESTRUCT;

class CVGLDevice {
public:
    explicit CVGLDevice(HDC hdc);
    virtual ~CVGLDevice() = default;
    CVGLDevice(const CVGLDevice&) = default;
    CVGLDevice& operator=(const CVGLDevice&) = default;

    // Fills in the format request of this kind of device.
    virtual void GetPFD(PIXELFORMATDESCRIPTOR& pfd) = 0;

    HDC GetHdc() const { return m_hdc; }
    // The description of the format set on the DC.
    void GetChosenPFD(PIXELFORMATDESCRIPTOR& pfd) const { pfd = m_chosenPfd; }
    // Chooses, describes and sets the format closest to the request; 0, after tracing the
    // system's message, when a step fails.
    int bSetupPixelFormat(PIXELFORMATDESCRIPTOR& request);
    void Init(PIXELFORMATDESCRIPTOR& request) { bSetupPixelFormat(request); }

    // The template every request starts from: RGBA, double-buffered, OpenGL, 32 depth bits.
    static PIXELFORMATDESCRIPTOR m_pfd;

protected:
    HDC m_hdc;
    PIXELFORMATDESCRIPTOR m_chosenPfd{};
};

// A window's DC.
class CVWindowDevice : public CVGLDevice {
public:
    // Every window request asks for double buffering (the template has it); the flag is kept.
    CVWindowDevice(HDC hdc, int doubleBuffer);

    void GetPFD(PIXELFORMATDESCRIPTOR& pfd) override;
    int IsDoubleBuffer() const { return m_bDoubleBuffer; }

    // For the window that will carry the device: no style bit 0x80, clipped children and siblings.
    static void PreCreateWindow(tagCREATESTRUCT& cs);

private:
    int m_bDoubleBuffer;
};

// A memory DC with a DIB selected.
class CVBitmapDevice : public CVGLDevice {
public:
    explicit CVBitmapDevice(HDC hdc);

    void GetPFD(PIXELFORMATDESCRIPTOR& pfd) override;
};
