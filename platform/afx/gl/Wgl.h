// The GL-context functions of the window system: pixel formats of device contexts, rendering
// contexts, making them current, sharing their objects, and swapping buffers.
//
// Every context is an EGL context of Mesa's surfaceless platform (desktop OpenGL,
// compatibility profile, no display) drawing into a framebuffer object of its DC's size.
// SwapBuffers brings the frame to the DC: into a memory DC's bitmap (its DIB section), onto a
// window's widget. GDI and OpenGL on one DC make one picture in call order: before GDI reads or
// draws on a DC whose context is current the frame is brought into the DC's pixels, and what
// GDI drew goes back into the framebuffer. A DIB section's bits hold the OpenGL drawing after
// SwapBuffers, GdiFlush, a GDI call on the DC, or the context's release from the DC.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

struct HGLRC__;
typedef HGLRC__* HGLRC;

typedef struct tagPIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR, *PPIXELFORMATDESCRIPTOR, *LPPIXELFORMATDESCRIPTOR;

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_OVERLAY_PLANE 1
#define PFD_UNDERLAY_PLANE (-1)

#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_NEED_PALETTE 0x00000080
#define PFD_NEED_SYSTEM_PALETTE 0x00000100
#define PFD_SWAP_EXCHANGE 0x00000200
#define PFD_SWAP_COPY 0x00000400
#define PFD_SWAP_LAYER_BUFFERS 0x00000800
#define PFD_GENERIC_ACCELERATED 0x00001000
#define PFD_DEPTH_DONTCARE 0x20000000
#define PFD_DOUBLEBUFFER_DONTCARE 0x40000000
#define PFD_STEREO_DONTCARE 0x80000000

// The formats every DC offers, numbered from 1: RGBA with 8 bits a channel, double-buffered
// (the framebuffer is the back buffer, the DC's pixels the front; a swap copies), drawing to
// windows and bitmaps with GDI; format 1 has a 32-bit depth buffer, format 2 a 24-bit depth
// buffer with 8 stencil bits. No auxiliary buffers, no palette. The layer itself supplies
// glAccum on its contexts (an accumulation buffer of floats per context, GL_LOAD, GL_ACCUM,
// GL_MULT, GL_ADD, GL_RETURN, inside the scissor box when the scissor test is on).
// The format closest to the request: 2 when it asks for stencil bits or at most 24 depth bits,
// else 1; 0 for a bad DC or a descriptor of the wrong size or version.
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
// The number of formats; fills ppfd (up to nBytes) for a format in range. 0 for a bad DC or
// format index (ERROR_INVALID_PARAMETER).
int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd);
// A DC's format is set once; setting another fails (ERROR_INVALID_PIXEL_FORMAT).
BOOL SetPixelFormat(HDC hdc, int iPixelFormat, const PIXELFORMATDESCRIPTOR* ppfd);
int GetPixelFormat(HDC hdc);
// Brings the frame of the context drawing on the DC into the DC and shows it.
BOOL SwapBuffers(HDC hdc);
// Brings the frames of current contexts into their DCs' pixels.
BOOL GlFlushToDCs();

// While it lives, GDI and GDI+ calls on the DC bring the frame of the context current there
// into the DC's pixels once, before the first of them, and the DC's pixels back into the
// framebuffer once, when it ends, in place of both around every call; and they paint on one
// painter kept over the DC's pixels (the DC's paint run), whose drawing reaches the DC's own
// pixels (a DIB section's bits) when the batch ends, at GdiFlush, or before anything else
// reads them: the same picture for a run of many small drawings. It must not span OpenGL
// drawing on the DC: GDI calls after it would not see that drawing, and the end of the batch
// overwrites it. Batches on a DC nest; on a DC without a current context only the paint run
// remains.
class GlGdiBatch {
public:
    explicit GlGdiBatch(HDC hdc);
    ~GlGdiBatch();
    GlGdiBatch(const GlGdiBatch&) = delete;
    GlGdiBatch& operator=(const GlGdiBatch&) = delete;

private:
    HDC m_hdc;
};

// A context for DCs of the DC's pixel format; null without a format or when EGL fails.
HGLRC wglCreateContext(HDC hdc);
BOOL wglDeleteContext(HGLRC hglrc);
// Draws with the context on the DC (of the context's format) from now on; null releases the
// thread's context. The first time a context is current its viewport is the DC's size.
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Every context of the process is made in one share group (EGL shares only when a context is
// made), so display lists and textures of one are seen by all: sharing two live contexts
// succeeds, an unknown context or a context with itself fails (ERROR_INVALID_HANDLE).
BOOL wglShareLists(HGLRC hglrc1, HGLRC hglrc2);

typedef struct _POINTFLOAT {
    FLOAT x;
    FLOAT y;
} POINTFLOAT, *PPOINTFLOAT;

// A glyph's measures in em units (the font's em square is 1), y up: the black box, the upper
// left corner of the black box from the glyph's origin, and the advance to the next origin.
typedef struct _GLYPHMETRICSFLOAT {
    FLOAT gmfBlackBoxX;
    FLOAT gmfBlackBoxY;
    POINTFLOAT gmfptGlyphOrigin;
    FLOAT gmfCellIncX;
    FLOAT gmfCellIncY;
} GLYPHMETRICSFLOAT, *PGLYPHMETRICSFLOAT, *LPGLYPHMETRICSFLOAT;

#define WGL_FONT_LINES 0
#define WGL_FONT_POLYGONS 1

// Display lists listBase .. listBase + count - 1 in the current context, one per character
// first .. first + count - 1 of the font selected into the DC, in em units: the glyph's
// outlines (from Qt's font engine, as the DC maps the font) flattened so that no chord strays
// more than `deviation` em from the curve (0: one design unit), drawn as line loops
// (WGL_FONT_LINES) or filled through GLU's tessellator with normal (0, 0, 1)
// (WGL_FONT_POLYGONS); an extrusion above 0 adds the back at z = -extrusion and the side
// walls. Each list ends by translating to the next glyph's origin. lpgmf, when given, gets
// count metrics. Characters without a glyph in the font (controls among them) get an empty
// list and zero metrics. FALSE without a current context,
// for a bad DC, format, deviation or count (ERROR_INVALID_PARAMETER), or when the font has no
// outlines.
BOOL wglUseFontOutlines(HDC hdc, DWORD first, DWORD count, DWORD listBase, FLOAT deviation, FLOAT extrusion,
                        int format, LPGLYPHMETRICSFLOAT lpgmf);

#define ERROR_BUSY 170L
#define ERROR_INVALID_PIXEL_FORMAT 2000L
