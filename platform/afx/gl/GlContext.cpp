#include "gl/Wgl.h"

#include "core/Diagnostics.h"
#include "gdi/DeviceContext.h"
#include "win32/Errors.h"
#include "window/WindowRecord.h"

#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

using afx::gdi::Validate;

namespace {

constexpr int kFormatCount = 2;

PIXELFORMATDESCRIPTOR Describe(int format)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL |
                  PFD_DOUBLEBUFFER | PFD_SWAP_COPY;
    pfd.iPixelType = PFD_TYPE_RGBA;
    // The byte order of a 32-bit DIB: blue, green, red, alpha.
    pfd.cColorBits = 32;
    pfd.cRedBits = 8;
    pfd.cRedShift = 16;
    pfd.cGreenBits = 8;
    pfd.cGreenShift = 8;
    pfd.cBlueBits = 8;
    pfd.cBlueShift = 0;
    pfd.cAlphaBits = 8;
    pfd.cAlphaShift = 24;
    pfd.cDepthBits = format == 1 ? 32 : 24;
    pfd.cStencilBits = format == 1 ? 0 : 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

GLenum DepthFormat(int format) { return format == 1 ? GL_DEPTH_COMPONENT32 : GL_DEPTH24_STENCIL8; }

GLenum DepthAttachment(int format) { return format == 1 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT; }

// The one EGL display of the process: Mesa's surfaceless platform, made on first use.
EGLDisplay EglDisplay()
{
    static EGLDisplay display = [] {
        EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY || !eglInitialize(d, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API)) {
            TRACE("EGL: no surfaceless display (error 0x%x)\n", eglGetError());
            return EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

EGLContext NewEglContext(EGLContext share);

// Every context of the process shares its objects with this one, which is never current:
// EGL shares only when a context is made, so all are made in one share group. Display-list
// and texture names come from the scene graph's id table or glGen*, so they never collide.
EGLContext RootContext()
{
    static EGLContext root = NewEglContext(EGL_NO_CONTEXT);
    return root;
}

EGLContext NewEglContext(EGLContext share)
{
    EGLDisplay display = EglDisplay();
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_CONTEXT;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, share, attributes);
    if (context == EGL_NO_CONTEXT)
        TRACE("EGL: eglCreateContext failed (error 0x%x)\n", eglGetError());
    return context;
}

struct GlDc;

}  // namespace

struct HGLRC__ {
    EGLContext context = EGL_NO_CONTEXT;
    int pixelFormat = 0;
    // The framebuffer: colour texture and depth renderbuffer of `size`.
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    QSize size;
    GlDc* dc = nullptr;             // the DC it draws on while current there
    GlDc* syncedDc = nullptr;       // the DC whose pixels the framebuffer last matched
    unsigned syncedGeneration = 0;
    bool everCurrent = false;
    // The accumulation buffer: four floats a pixel over the framebuffer, bottom row first.
    std::vector<float> accum;
    QSize accumSize;
    std::vector<quint32> frameRows;  // the framebuffer's pixels on their way to or from a DC
};

namespace {

std::set<HGLRC>& LiveContexts()
{
    static std::set<HGLRC> live;
    return live;
}

thread_local HGLRC tCurrent = nullptr;
thread_local HDC tCurrentDc = nullptr;

// The layer's record on a DC whose pixel format is set.
struct GlDc : DcGlLink {
    explicit GlDc(HDC dc, int format) : hdc(dc), pixelFormat(format) {}
    ~GlDc() override;
    void BeforeGdi() override;
    void AfterGdi() override;

    HDC hdc;
    int pixelFormat;
    HGLRC current = nullptr;  // the context current on this DC, if any
    unsigned generation = 1;  // counts changes of the DC's pixels
    bool syncing = false;
    int batchDepth = 0;       // open GlGdiBatch scopes
    bool batchRead = false;   // the batch brought the frame into the DC's pixels
    bool batchAhead = false;  // GDI drew in the batch what the framebuffer lacks
};

GlDc* Link(HDC hdc)
{
    HDC dc = Validate(hdc);
    return dc ? static_cast<GlDc*>(dc->gl.get()) : nullptr;
}

// The DC's size; a window DC follows its window's size.
QSize DcSize(GlDc& link)
{
    if (link.hdc->window)
        AfxWindowPixels(link.hdc->window);
    return link.hdc->deviceSize().expandedTo(QSize(1, 1));
}

// Pixel-store state of the caller's, put aside while the layer moves pixels.
class PixelStoreScope {
public:
    PixelStoreScope()
    {
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &m_pack);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &m_unpack);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        for (GLenum name : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES,
                            GL_PACK_LSB_FIRST, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                            GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_IMAGES,
                            GL_UNPACK_IMAGE_HEIGHT, GL_UNPACK_SKIP_IMAGES})
            glPixelStorei(name, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    ~PixelStoreScope()
    {
        glPopClientAttrib();
        glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(m_pack));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(m_unpack));
    }
    PixelStoreScope(const PixelStoreScope&) = delete;
    PixelStoreScope& operator=(const PixelStoreScope&) = delete;

private:
    GLint m_pack = 0;
    GLint m_unpack = 0;
};

bool Is32Bit(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
}

void MakeOpaque(uchar* pixels, qsizetype bytes)
{
    for (qsizetype x = 3; x < bytes; x += 4)
        pixels[x] = 0xFF;
}

// The DC's pixels into the framebuffer as 32-bit ARGB, what lies beyond them opaque black, in
// one pass into the framebuffer's row order (bottom row first); straight from the pixels where
// they already run that way.
void WriteFrame(HGLRC rc, const QImage& pixels, bool bottomUp)
{
    const bool rgb32 = pixels.format() == QImage::Format_RGB32;
    const QImage source = Is32Bit(pixels) ? pixels : pixels.convertToFormat(QImage::Format_ARGB32);
    const int width = rc->size.width();
    const int height = rc->size.height();
    PixelStoreScope store;
    if (bottomUp && !rgb32 && source.size() == rc->size) {
        glTextureSubImage2D(rc->color, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, source.constBits());
        return;
    }
    std::vector<quint32>& rows = rc->frameRows;
    rows.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (source.size() != rc->size)
        std::fill(rows.begin(), rows.end(), 0xFF000000u);
    const int columns = std::min(width, source.width());
    for (int y = 0; y < std::min(height, source.height()); ++y) {
        const auto* from = reinterpret_cast<const quint32*>(
            source.constScanLine(bottomUp ? source.height() - 1 - y : y));
        quint32* to = rows.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
        if (rgb32)
            std::transform(from, from + columns, to, [](quint32 p) { return p | 0xFF000000u; });
        else
            std::copy(from, from + columns, to);
    }
    glTextureSubImage2D(rc->color, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
}

// The framebuffer into the DC's pixels (or through its painter), keeping the surface's row
// order and format; straight into 32-bit pixels whose rows run bottom-up as GL's do.
void ReadFrame(HGLRC rc, HDC hdc)
{
    QImage* target = hdc->rawRaster();
    const bool bottomUp = hdc->flipped();
    const int width = rc->size.width();
    const int height = rc->size.height();
    PixelStoreScope store;
    if (target && Is32Bit(*target) && bottomUp && target->size() == rc->size) {
        glGetTextureImage(rc->color, 0, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(target->sizeInBytes()),
                          target->bits());
        if (target->format() == QImage::Format_RGB32)
            MakeOpaque(target->bits(), target->sizeInBytes());
        return;
    }
    std::vector<quint32>& rows = rc->frameRows;
    rows.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glGetTextureImage(rc->color, 0, GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(rows.size() * 4), rows.data());
    if (target && Is32Bit(*target)) {
        const int columns = std::min(width, target->width());
        for (int y = 0; y < std::min(height, target->height()); ++y) {
            const quint32* from = rows.data() + static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width);
            auto* to = reinterpret_cast<quint32*>(target->scanLine(bottomUp ? target->height() - 1 - y : y));
            std::copy(from, from + columns, to);
            if (target->format() == QImage::Format_RGB32)
                MakeOpaque(reinterpret_cast<uchar*>(to), columns * 4);
        }
        return;
    }
    // Other surfaces take the picture through a painter; the rows as GL keeps them are the
    // picture upside down, which is how a bottom-up surface holds it.
    const QImage glRows(reinterpret_cast<const uchar*>(rows.data()), width, height, QImage::Format_ARGB32);
    const QImage picture = bottomUp && target ? glRows : glRows.mirrored(false, true);
    if (!target) {
        if (hdc->painter)
            hdc->painter->drawImage(0, 0, picture);
        return;
    }
    QPainter painter(target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
}

// The DC's pixels into the framebuffer.
void Upload(HGLRC rc, GlDc& link)
{
    const QImage* pixels = link.hdc->rawRaster();
    if (pixels && !pixels->isNull())
        WriteFrame(rc, *pixels, link.hdc->flipped());
    rc->syncedDc = &link;
    rc->syncedGeneration = link.generation;
}

// The framebuffer into the DC's pixels. Inside a batch the DC's pixels, once read, are the
// picture until the batch ends.
void Readback(HGLRC rc, GlDc& link)
{
    if (link.batchRead)
        return;
    link.syncing = true;
    ReadFrame(rc, link.hdc);
    link.syncing = false;
    link.batchRead = link.batchDepth > 0;
    ++link.generation;
    rc->syncedDc = &link;
    rc->syncedGeneration = link.generation;
}

void DeleteFramebuffer(HGLRC rc)
{
    if (rc->fbo)
        glDeleteFramebuffers(1, &rc->fbo);
    if (rc->color)
        glDeleteTextures(1, &rc->color);
    if (rc->depth)
        glDeleteRenderbuffers(1, &rc->depth);
    rc->fbo = rc->color = rc->depth = 0;
    rc->size = QSize();
    rc->syncedDc = nullptr;
}

// Gives the framebuffer the DC's size (a new one holds the DC's pixels) and binds it.
bool PrepareFramebuffer(HGLRC rc, GlDc& link)
{
    const QSize size = DcSize(link);
    if (rc->fbo && rc->size == size)
        return true;
    DeleteFramebuffer(rc);
    glCreateFramebuffers(1, &rc->fbo);
    glCreateTextures(GL_TEXTURE_2D, 1, &rc->color);
    glTextureStorage2D(rc->color, 1, GL_RGBA8, size.width(), size.height());
    glCreateRenderbuffers(1, &rc->depth);
    glNamedRenderbufferStorage(rc->depth, DepthFormat(rc->pixelFormat), size.width(), size.height());
    glNamedFramebufferTexture(rc->fbo, GL_COLOR_ATTACHMENT0, rc->color, 0);
    glNamedFramebufferRenderbuffer(rc->fbo, DepthAttachment(rc->pixelFormat), GL_RENDERBUFFER, rc->depth);
    rc->size = size;
    if (glCheckNamedFramebufferStatus(rc->fbo, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        TRACE("GL: framebuffer of %dx%d incomplete\n", size.width(), size.height());
        DeleteFramebuffer(rc);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, rc->fbo);
    return true;
}

// Brings what the current context drew into its DC and lets go of the DC.
void ReleaseCurrent()
{
    HGLRC rc = tCurrent;
    if (!rc)
        return;
    if (rc->dc) {
        Readback(rc, *rc->dc);
        // What GDI drew in a batch is the DC's; the next context made current takes it up.
        rc->dc->batchRead = false;
        rc->dc->batchAhead = false;
        rc->dc->current = nullptr;
        rc->dc = nullptr;
    }
    eglMakeCurrent(EglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    tCurrent = nullptr;
    tCurrentDc = nullptr;
}

bool IsCurrentHere(const GlDc& link) { return link.current && link.current == tCurrent && tCurrentDc == link.hdc; }

GlDc::~GlDc()
{
    // The DC goes, perhaps while a context draws on it: that context keeps its frame and
    // draws nowhere; no context takes a later DC at this address for this one.
    for (HGLRC rc : LiveContexts()) {
        if (rc->dc == this)
            rc->dc = nullptr;
        if (rc->syncedDc == this)
            rc->syncedDc = nullptr;
    }
    if (tCurrentDc == hdc)
        tCurrentDc = nullptr;
}

void GlDc::BeforeGdi()
{
    if (syncing || !IsCurrentHere(*this))
        return;
    Readback(current, *this);
}

void GlDc::AfterGdi()
{
    if (syncing)
        return;
    ++generation;
    if (!IsCurrentHere(*this))
        return;
    if (batchDepth > 0) {
        batchAhead = true;
        return;
    }
    Upload(current, *this);
}

HGLRC ValidContext(HGLRC hglrc) { return hglrc && LiveContexts().count(hglrc) ? hglrc : nullptr; }

}  // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    if (!Validate(hdc) || !ppfd || ppfd->nSize != sizeof(PIXELFORMATDESCRIPTOR) || ppfd->nVersion != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return ppfd->cStencilBits > 0 || ppfd->cDepthBits <= 24 ? 2 : 1;
}

int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd)
{
    if (!Validate(hdc) || iPixelFormat < 1 || iPixelFormat > kFormatCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (ppfd) {
        const PIXELFORMATDESCRIPTOR pfd = Describe(iPixelFormat);
        std::memcpy(ppfd, &pfd, std::min<size_t>(nBytes, sizeof pfd));
    }
    return kFormatCount;
}

BOOL SetPixelFormat(HDC hdc, int iPixelFormat, const PIXELFORMATDESCRIPTOR*)
{
    HDC dc = Validate(hdc);
    if (!dc || iPixelFormat < 1 || iPixelFormat > kFormatCount) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    if (auto* link = static_cast<GlDc*>(dc->gl.get())) {
        if (link->pixelFormat == iPixelFormat)
            return TRUE;
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    dc->gl = std::make_unique<GlDc>(dc, iPixelFormat);
    return TRUE;
}

int GetPixelFormat(HDC hdc)
{
    GlDc* link = Link(hdc);
    return link ? link->pixelFormat : 0;
}

BOOL SwapBuffers(HDC hdc)
{
    GlDc* link = Link(hdc);
    if (!link) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (IsCurrentHere(*link)) {
        glFinish();
        Readback(link->current, *link);
    }
    if (link->hdc->onDraw)
        link->hdc->onDraw();
    return TRUE;
}

GlGdiBatch::GlGdiBatch(HDC hdc) : m_hdc(hdc)
{
    if (HDC dc = Validate(hdc))
        dc->beginPaintRun();
    if (GlDc* link = Link(hdc))
        ++link->batchDepth;
}

GlGdiBatch::~GlGdiBatch()
{
    if (HDC dc = Validate(m_hdc))
        dc->endPaintRun();
    GlDc* link = Link(m_hdc);
    if (!link || link->batchDepth == 0 || --link->batchDepth > 0)
        return;
    if (link->batchAhead && IsCurrentHere(*link))
        Upload(link->current, *link);
    link->batchRead = false;
    link->batchAhead = false;
}

BOOL GlFlushToDCs()
{
    if (tCurrent && tCurrent->dc)
        Readback(tCurrent, *tCurrent->dc);
    return TRUE;
}

HGLRC wglCreateContext(HDC hdc)
{
    GlDc* link = Link(hdc);
    if (!link) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    EGLContext root = RootContext();
    EGLContext context = root == EGL_NO_CONTEXT ? EGL_NO_CONTEXT : NewEglContext(root);
    if (context == EGL_NO_CONTEXT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* rc = new HGLRC__;
    rc->context = context;
    rc->pixelFormat = link->pixelFormat;
    LiveContexts().insert(rc);
    return rc;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    if (!hglrc) {
        ReleaseCurrent();
        return TRUE;
    }
    HGLRC rc = ValidContext(hglrc);
    GlDc* link = Link(hdc);
    if (!rc || !link || link->pixelFormat != rc->pixelFormat) {
        SetLastError(rc ? ERROR_INVALID_PIXEL_FORMAT : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Current already: still current, unless the window was resized since, when the
    // framebuffer takes the new size.
    if (tCurrent == rc && tCurrentDc == hdc && rc->dc == link && rc->size == DcSize(*link))
        return TRUE;
    if (link->current && link->current != rc && link->current != tCurrent) {
        SetLastError(ERROR_BUSY);  // another thread's context draws on this DC
        return FALSE;
    }
    ReleaseCurrent();
    if (!eglMakeCurrent(EglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, rc->context)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    tCurrent = rc;
    tCurrentDc = hdc;
    const bool first = !rc->everCurrent;
    rc->everCurrent = true;
    const bool fresh = !rc->fbo || rc->size != DcSize(*link);
    if (!PrepareFramebuffer(rc, *link)) {
        ReleaseCurrent();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, rc->fbo);
    rc->dc = link;
    link->current = rc;
    if (fresh || rc->syncedDc != link || rc->syncedGeneration != link->generation)
        Upload(rc, *link);
    if (first)
        glViewport(0, 0, rc->size.width(), rc->size.height());
    return TRUE;
}

HGLRC wglGetCurrentContext() { return tCurrent; }

HDC wglGetCurrentDC() { return tCurrentDc; }

BOOL wglDeleteContext(HGLRC hglrc)
{
    HGLRC rc = ValidContext(hglrc);
    if (!rc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Its framebuffer is freed in the context itself; the thread's context comes back after.
    const HGLRC previous = tCurrent == rc ? nullptr : tCurrent;
    const HDC previousDc = previous ? tCurrentDc : nullptr;
    if (tCurrent == rc)
        ReleaseCurrent();
    if (eglMakeCurrent(EglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, rc->context)) {
        DeleteFramebuffer(rc);
        eglMakeCurrent(EglDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       previous ? previous->context : EGL_NO_CONTEXT);
    }
    if (previous)
        glBindFramebuffer(GL_FRAMEBUFFER, previous->fbo);
    tCurrentDc = previousDc;
    eglDestroyContext(EglDisplay(), rc->context);
    LiveContexts().erase(rc);
    delete rc;
    return TRUE;
}

BOOL wglShareLists(HGLRC hglrc1, HGLRC hglrc2)
{
    HGLRC first = ValidContext(hglrc1);
    HGLRC second = ValidContext(hglrc2);
    if (!first || !second || first == second) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;  // all contexts share one group from their making
}

namespace {

// The part of the framebuffer an accumulation operation covers: all of it, or the scissor box.
QRect AccumRect(HGLRC rc)
{
    const QRect all(QPoint(0, 0), rc->size);
    if (!glIsEnabled(GL_SCISSOR_TEST))
        return all;
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return all.intersected(QRect(box[0], box[1], box[2], box[3]));
}

}  // namespace

// The framebuffers have no accumulation buffer, so the layer keeps one per context on the
// CPU: GL_LOAD, GL_ACCUM, GL_MULT, GL_ADD and GL_RETURN as OpenGL defines them.
extern "C" void GLAPIENTRY glAccum(GLenum op, GLfloat value)
{
    HGLRC rc = tCurrent;
    if (!rc || !rc->fbo || rc->size.isEmpty())
        return;
    if (rc->accumSize != rc->size) {
        rc->accum.assign(static_cast<size_t>(rc->size.width()) * static_cast<size_t>(rc->size.height()) * 4, 0.0f);
        rc->accumSize = rc->size;
    }
    const QRect part = AccumRect(rc);
    if (part.isEmpty())
        return;
    const size_t stride = static_cast<size_t>(rc->size.width()) * 4;
    const size_t rowFloats = static_cast<size_t>(part.width()) * 4;
    auto accumRow = [&](int y) { return rc->accum.data() + static_cast<size_t>(part.y() + y) * stride + static_cast<size_t>(part.x()) * 4; };
    std::vector<float> colour(rowFloats * static_cast<size_t>(part.height()));
    PixelStoreScope store;
    switch (op) {
    case GL_LOAD:
    case GL_ACCUM: {
        glGetTextureSubImage(rc->color, 0, part.x(), part.y(), 0, part.width(), part.height(), 1, GL_RGBA, GL_FLOAT,
                             static_cast<GLsizei>(colour.size() * sizeof(float)), colour.data());
        for (int y = 0; y < part.height(); ++y) {
            float* a = accumRow(y);
            const float* c = colour.data() + static_cast<size_t>(y) * rowFloats;
            for (size_t i = 0; i < rowFloats; ++i)
                a[i] = op == GL_LOAD ? value * c[i] : a[i] + value * c[i];
        }
        return;
    }
    case GL_MULT:
    case GL_ADD:
        for (int y = 0; y < part.height(); ++y) {
            float* a = accumRow(y);
            for (size_t i = 0; i < rowFloats; ++i)
                a[i] = op == GL_MULT ? a[i] * value : a[i] + value;
        }
        return;
    case GL_RETURN:
        for (int y = 0; y < part.height(); ++y) {
            const float* a = accumRow(y);
            float* c = colour.data() + static_cast<size_t>(y) * rowFloats;
            for (size_t i = 0; i < rowFloats; ++i)
                c[i] = std::clamp(a[i] * value, 0.0f, 1.0f);
        }
        glTextureSubImage2D(rc->color, 0, part.x(), part.y(), part.width(), part.height(), GL_RGBA, GL_FLOAT,
                            colour.data());
        return;
    default: return;
    }
}
