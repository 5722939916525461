/*
 * Draws a node tree into the action's render area and, for bitmap targets, paints the background
 * behind it. Apply makes the area ready and runs OnePass once, or three jittered passes and a
 * final one when scene antialiasing is on. A pass clears or paints the target, traverses the tree,
 * then works off the transparent and annotation lists that the area holds. Bitmap targets get
 * their background through GDI and GDI+, so PaintBackground must run before OpenGL draws the
 * scene. The background image is loaded when first painted and kept for later passes together with
 * its size, alpha flag and ownership.
 */
#include "RenderAction.h"

#include "CacheManager.h"

#include "DibUtil.h"
#include "GLRenderArea.h"
#include "TextureSearchPath.h"

#include "gdi/GdiApi.h"
#include "gdi/GdiRecord.h"
#include "gdiplus/Gdiplus.h"
#include "win32/SystemInfo.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The three-sample jitter set with 0.4 taken from every coordinate.
const float kJitter[3][2] = {{0.10339227f, 0.43179670f}, {0.38060161f, -0.14956191f}, {-0.17381711f, 0.01315534f}};

constexpr char kBitmapPrefix[] = "HBITMAP:";

// Channels beyond 0..1 (a gradient's last stripe may step past its end colour) are clamped.
int Channel(float value) { return std::clamp(static_cast<int>(value * 255), 0, 255); }

// COLORREF has no room for alpha, so the colour's alpha plays no part in GDI fills. Channel
// truncates: 0.5 gives 127, not 128.
COLORREF ToColorRef(float red, float green, float blue) { return RGB(Channel(red), Channel(green), Channel(blue)); }

// Where one copy of the image goes in the rectangle for the placing fit styles.
POINT Placement(int style, int x, int y, int w, int h, int iw, int ih, const int offset[2])
{
    // An image larger than the rectangle gives negative margins and hangs over: with w 100 and iw
    // 140, cx is x - 20 and right is x - 40, so the centre or the right part shows.
    const int cx = x + (w - iw) / 2, cy = y + (h - ih) / 2;
    const int right = x + w - iw, bottom = y + h - ih;
    switch (style) {
    case 4: return {cx, cy};
    case 5: return {cx, y};
    case 6: return {cx, bottom};
    case 7: return {x, cy};
    case 8: return {right, cy};
    case 9: return {x, y};
    case 10: return {right, y};
    case 11: return {x, bottom};
    case 12: return {right, bottom};
    // The offset is taken as a position in the DC's own coordinates; x and y are not added to it.
    // Fit styles 1, 2 and 13 do not get here, as PaintImage handles them itself.
    default: return {offset[0], offset[1]};
    }
}

}  // namespace

CVRenderAction::CVRenderAction(CVGLDevice* device) : CVGLAction(device) { Init(); }

CVRenderAction::CVRenderAction(CVGLRenderArea* renderArea) : CVGLAction(renderArea) { Init(); }

void CVRenderAction::Init()
{
    // The action holds the embedded headlight itself, so no area's count ever deletes it.
    m_headlight.Ref();
    // The headlight starts switched off, with its other values already set, so SetHeadlightOn
    // needs to change just the switch. Its direction is down the negative z axis, the way an
    // OpenGL eye looks.
    m_headlight.on.SetValue(0);
    m_headlight.intensity.SetValue(1.0f);
    m_headlight.ambientIntensity.SetValue(0.2f);
    m_headlight.color.SetValue(1, 1, 1);
    m_headlight.direction.SetValue(0, 0, -1);
    // A subclass may construct with a null area and attach one later, as CVRenderToDIBAction does;
    // it must then fill in the viewport itself.
    if (GetRenderArea())
        GetRenderArea()->GetViewport(m_viewport);
}

CVRenderAction::~CVRenderAction()
{
    FreeBackgroundBitmap();
    // The area may still point at the headlight, which is a member and dies with this action, so
    // the pointer is cleared first. UnrefNoDelete then balances the Ref taken in Init without
    // trying to free memory that was not allocated on its own.
    if (GetRenderArea() && GetRenderArea()->GetLightNode() == &m_headlight)
        GetRenderArea()->SetLightNode(nullptr);
    m_headlight.UnrefNoDelete();
}

// Background settings are left as they are, and the bitmap handle with its ownership flag stays
// with one action, so two actions do not come to delete the same bitmap.
void CVRenderAction::Clone(const CVRenderAction* other)
{
    if (!other)
        return;
    m_viewport = other->m_viewport;
    m_clearColor = other->m_clearColor;
    m_bSwapBuffers = other->m_bSwapBuffers;
    m_bClearColor = other->m_bClearColor;
    m_headlight.on.SetValue(other->m_headlight.on.GetValue());
}

void CVRenderAction::SetClearColor(float red, float green, float blue, float alpha)
{
    m_clearColor = {red, green, blue, alpha};
}

void CVRenderAction::SetHeadlightOn(int on) { m_headlight.on.SetValue(on); }

int CVRenderAction::IsHeadlightOn() const { return m_headlight.on.GetValue(); }

void CVRenderAction::SetViewport(int x, int y, int width, int height) { m_viewport.Set(x, y, width, height); }

int CVRenderAction::SetRenderCache(CVGLRenderArea* area)
{
    return GetRenderArea() ? GetRenderArea()->SetRenderCache(area) : 0;
}

CVGLRenderArea* CVRenderAction::GetRenderCache() const
{
    return GetRenderArea() ? GetRenderArea()->GetRenderCache() : nullptr;
}

void CVRenderAction::SetImageOffset(int x, int y)
{
    m_imageOffset[0] = x;
    m_imageOffset[1] = y;
}

int CVRenderAction::Apply(CVNode* node) { return Apply(node, 1); }

int CVRenderAction::Apply(CVNode* node, int setViewport)
{
    CVGLRenderArea* area = GetRenderArea();
    if (!node || !area)
        return 0;
    if (setViewport)
        area->SetViewport(m_viewport);
    else
        area->MakeCurrent();
    if (area->IsDropShadowsEnabled())
        area->InitShadowMatrix();
    const bool antialias = area->IsSceneAntialiasingEnabled() != 0;
    if (antialias) {
        int glViewport[4];
        area->GetGLViewport(glViewport);
        // A viewport side of 0 counts as 1, so the jitter below never divides by zero.
        const float w = static_cast<float>(glViewport[2] ? glViewport[2] : 1);
        const float h = static_cast<float>(glViewport[3] ? glViewport[3] : 1);
        area->SetAntialiasingMode(1);
        for (int i = 0; i < 3; ++i) {
            area->MakeCurrent();
            // The shift shrinks as the viewport grows: at 550 by 300 the first sample moves x by
            // about 0.00103 and y by about 0.0043. The push and pop around each pass keep the
            // three shifts from adding up.
            glPushMatrix();
            glTranslatef(kJitter[i][0] * 5.5f / w, kJitter[i][1] * 3.0f / h, 0);
            OnePass(node);
            glPopMatrix();
            // GL_LOAD replaces what the accumulation buffer held, so it needs no clearing; the
            // next two passes add their thirds, which brings the weights to 1.
            glAccum(i == 0 ? GL_LOAD : GL_ACCUM, 0.33333334f);
        }
        glAccum(GL_RETURN, 1.0f);
        area->SetAntialiasingMode(2);
        // GL_RETURN has just put the averaged picture into the colour buffer. With both flags at
        // 0, PreApplyGL clears nothing, and the final pass draws over that picture instead of
        // wiping it.
        m_bClearColor = 0;
        m_bClearDepth = 0;
    }
    // This is the whole rendering without antialiasing, and the fourth pass with it.
    OnePass(node);
    if (antialias) {
        area->SetAntialiasingMode(0);
        m_bClearColor = 1;
        m_bClearDepth = 1;
    }
    if (m_bSwapBuffers) {
        // glFinish returns when all drawing is complete, so the swap, or a reader of a bitmap
        // target, meets a finished picture.
        glFinish();
        area->SwapBuffers();
    }
    return 1;
}

void CVRenderAction::OnePass(CVNode* node)
{
    CVGetCacheManagerPtr()->InitMaterialState();
    // A frame lights with the lights its scene switches on: none left on in the context by
    // an earlier frame or another action adds to them.
    if (CVGLRenderArea* area = GetRenderArea())
        for (int i = 0; i < area->GetMaxLights(); ++i)
            glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    Reset();
    PreApplyGL();
    node->Traverse(this, nullptr, 0);
    // Annotations come after the first transparent batch and may queue transparent nodes of their
    // own, which the second call draws. The first call emptied the list, so nothing is drawn
    // twice, and an empty list makes the call return at once.
    RenderTransparentNodes();
    RenderAnnotationNodes();
    RenderTransparentNodes();
    PostApplyGL();
}

void CVRenderAction::PreActOn(CVNode* node) { node->Render(GetState(), GetRenderArea()); }

void CVRenderAction::PreApplyGL()
{
    CVGLRenderArea* area = GetRenderArea();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    PushModelView();
    PushState();
    GetState()->SetRenderPass(CVState::ePassMain);
    // The background of a bitmap target is painted by GDI straight into the DC. glClear is
    // therefore limited to depth here; clearing colour as well would wipe out what was just
    // painted.
    if (area->RenderAreaIsBitmap()) {
        if (m_bClearColor)
            PaintBackground();
        if (m_bClearDepth)
            glClear(GL_DEPTH_BUFFER_BIT);
    } else if (m_bClearColor || m_bClearDepth) {
        if (m_bClearColor)
            glClearColor(m_clearColor.red, m_clearColor.green, m_clearColor.blue, m_clearColor.alpha);
        glClear((m_bClearColor ? GL_COLOR_BUFFER_BIT : 0) | (m_bClearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    }
    // The headlight has to come after the loop in OnePass that disables every light, or it would
    // be switched off again before the scene is drawn.
    m_headlight.Render(GetState(), area);
}

void CVRenderAction::PostApplyGL()
{
    PopModelView();
    PopState();
    GetState()->SetRenderPass(CVState::ePassNone);
}

namespace {

// These groups cover the enable switches, polygon mode and offset, line width and point size that
// an entry may change. The depth mask belongs to another group, which is why
// RenderTransparentNodes sets it back by hand.
const GLbitfield kDeferredBits = GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT;

// An entry's own matrices, inside its own attribute push.
void EnterEntry(const double projection[16], const float modelView[16])
{
    // The caller must pop these attributes after drawing. The matrices are overwritten, not
    // pushed: the next entry loads its own, and EndDeferredPass restores both stacks. The
    // model-view matrix is left current, as node rendering expects.
    glPushAttrib(kDeferredBits);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelView);
}

}  // namespace

void CVRenderAction::BeginDeferredPass(int pass)
{
    CVGLRenderArea* area = GetRenderArea();
    GetState()->SetRenderPass(pass);
    glPushAttrib(kDeferredBits);
    PushProjection();
    glLoadMatrixd(area->GetProjectionMatrix());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glEnable(GL_LIGHTING);
    // OpenGL transforms a light by the model-view matrix current when the light is set, so this is
    // done before EnterEntry loads the matrices of the first entry.
    if (CVLight* light = area->GetLightNode())
        light->Render(GetState(), area);
}

void CVRenderAction::EndDeferredPass()
{
    // An entry may have left another matrix mode current, and glPopMatrix would then pop the wrong
    // stack. The steps undo BeginDeferredPass in reverse order.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    PopProjection();
    glPopAttrib();
}

void CVRenderAction::RenderTransparentNodes()
{
    CVGLRenderArea* area = GetRenderArea();
    if (area->GetTransparentNodeListSize() == 0)
        return;
    BeginDeferredPass(CVState::ePassTransparent);
    for (int i = 0; i < area->GetTransparentNodeListSize(); ++i) {
        // The entry is copied and the size read again on each turn, so the loop holds up if
        // rendering a node adds to the list. Entries are drawn in list order; no sorting happens
        // here.
        const TranspNodeInfoStruct info = *area->GetTransparentNodeInfo(i);
        EnterEntry(info.projectionMatrix, info.modelViewMatrix);
        // Entries of kind 2 get their matrices but none of the recorded drawing state below.
        if (info.kind == 2) {
            info.node->Render(GetState(), area);
            glPopAttrib();
            continue;
        }
        if (info.kind == 1) {
            glEnable(GL_LINE_SMOOTH);
            glEnable(GL_POINT_SMOOTH);
            glEnable(GL_BLEND);
            // Blended line edges are drawn without writing depth, so they do not hide what is
            // drawn behind them later. Smoothing widens a line, so 0.3 is taken off where
            // something remains: 1.0 becomes 0.7, while 0.3 stays 0.3.
            if (info.polygonMode == GL_LINE) {
                glDepthMask(GL_FALSE);
                const float width = info.lineWidth > 0.3f ? info.lineWidth - 0.3f : info.lineWidth;
                glLineWidth(width);
                glPointSize(width);
            }
        }
        // Clip planes are taken to be numbered from 0 without gaps: a count of 2 enables planes 0
        // and 1.
        for (int plane = 0; plane < info.clipPlaneCount; ++plane)
            glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(plane));
        glPolygonMode(GL_FRONT_AND_BACK, static_cast<GLenum>(info.polygonMode));
        // BeginDeferredPass switched lighting on, so only unlit entries need a change, and
        // glPopAttrib turns it on again for the next one.
        if (!info.lighting)
            glDisable(GL_LIGHTING);
        if (info.twoSidedLighting)
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
        // The mode is itself the OpenGL switch to enable, for fill, line or point offset; 0 means
        // no offset.
        if (info.polygonOffsetMode) {
            glEnable(static_cast<GLenum>(info.polygonOffsetMode));
            glPolygonOffset(info.offsetFactor, info.offsetUnits);
        }
        info.node->Render(GetState(), area);
        glDepthMask(GL_TRUE);
        glPopAttrib();
    }
    EndDeferredPass();
    // Emptying the list lets the next call, and each further antialiasing pass, start with its own
    // entries only.
    area->ResetTransparentNodeList();
}

void CVRenderAction::RenderAnnotationNodes()
{
    CVGLRenderArea* area = GetRenderArea();
    if (area->GetAnnotationNodeListSize() == 0)
        return;
    BeginDeferredPass(CVState::ePassAnnotation);
    for (int i = 0; i < area->GetAnnotationNodeListSize(); ++i) {
        const AnnotateNodeInfoStruct info = *area->GetAnnotationNodeInfo(i);
        EnterEntry(info.projectionMatrix, info.modelViewMatrix);
        // An annotation is traversed, not just rendered, so its whole subtree passes through
        // PreActOn under the annotation pass.
        info.node->Traverse(this, nullptr, 0);
        glPopAttrib();
    }
    EndDeferredPass();
    area->ResetAnnotationNodeList();
}

void CVRenderAction::FillSolid(HDC hdc, const RECT& rect)
{
    HBRUSH brush = CreateSolidBrush(ToColorRef(m_clearColor.red, m_clearColor.green, m_clearColor.blue));
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

void CVRenderAction::FillGradient(HDC hdc, int x, int y, int w, int h)
{
    const bool fromEnd = m_nGradientType == 5 || m_nGradientType == 6 || m_nGradientType == 9;
    const bool vertical = m_nGradientType == 1 || m_nGradientType == 4 || m_nGradientType == 5;
    const RGBAColorStruct first = fromEnd ? m_endGradientColor : m_startGradientColor;
    const RGBAColorStruct second = fromEnd ? m_startGradientColor : m_endGradientColor;
    // Stripes are 2 pixels thick, so half the extent is the number of colour steps. An extent of 0
    // leaves before the division.
    const float half = static_cast<float>(vertical ? w : h) * 0.5f;
    if (half <= 0)
        return;
    const float step[3] = {(second.red - first.red) / half, (second.green - first.green) / half,
                           (second.blue - first.blue) / half};
    float running[3] = {first.red, first.green, first.blue};
    const int n = static_cast<int>(half);
    Gdiplus::Graphics graphics(hdc);
    // The colour is stepped before drawing. From black to white over 100 pixels the step is 0.02,
    // so the first stripe is already at about 5 of 255. The loop includes 2 * n: an odd width
    // needs that stripe for its last column, and horizontal stripes, which run from the bottom up,
    // need it for the top rows.
    for (int i = 0; i <= 2 * n; i += 2) {
        for (int c = 0; c < 3; ++c)
            running[c] += step[c];
        Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(Channel(running[0])),
                                                 static_cast<BYTE>(Channel(running[1])),
                                                 static_cast<BYTE>(Channel(running[2]))));
        if (vertical)
            graphics.FillRectangle(&brush, x + i, y, 2, h);
        else
            graphics.FillRectangle(&brush, x, y + h - i, w, 2);
    }
}

bool CVRenderAction::PaintImage(HDC hdc, int x, int y, int w, int h)
{
    if (!GetRenderArea()->IsTexturingEnabled() || !LoadBackgroundTextureImage())
        return false;
    HDC memory = CreateCompatibleDC(hdc);
    // GDI lets a bitmap be selected into one DC at a time, so it is selected out again before this
    // memory DC is deleted.
    HGDIOBJ oldBitmap = SelectObject(memory, m_hBackground);
    DWORD rop = SRCCOPY;
    HBRUSH brush = nullptr;
    HGDIOBJ oldBrush = nullptr;
    // MERGECOPY combines the image with the selected brush by a bitwise AND, so the clear colour
    // tints it: white leaves the image unchanged, black turns it black, and a channel of 0xF0
    // under 0x3C gives 0x30.
    if (m_nFillStyle == 3 || m_nFillStyle == 4 || m_bImageHasAlpha) {
        rop = MERGECOPY;
        brush = CreateSolidBrush(ToColorRef(m_clearColor.red, m_clearColor.green, m_clearColor.blue));
        oldBrush = SelectObject(hdc, brush);
    }
    int iw = m_nImageWidth, ih = m_nImageHeight;
    // An image scale of 1 or less does not shrink the image; the area's global factor is used in
    // its place. A side can truncate to 0: one pixel at 0.5 gives 0.9995, hence the size test
    // before tiling.
    const float scale = m_fImageScale > 1.0f ? m_fImageScale : GetRenderArea()->GetGlobalScaleFactor();
    if (scale != 1.0f) {
        iw = static_cast<int>((iw + 0.999f) * scale);
        ih = static_cast<int>((ih + 0.999f) * scale);
    }
    SetStretchBltMode(hdc, COLORONCOLOR);
    const RECT all{x, y, x + w, y + h};
    if (m_nImageFitStyle == 1) {
        StretchBlt(hdc, x, y, w, h, memory, 0, 0, m_nImageWidth, m_nImageHeight, rop);
    } else if (m_nImageFitStyle == 2 || m_nImageFitStyle == 13) {
        if (iw <= 0 || ih <= 0)
            FillSolid(hdc, all);  // nothing to tile with
        // Both sides must be positive or the loops would never advance. Tiles start at the top
        // left corner, and the last ones may run past the rectangle: 30 wide tiles in a width of
        // 100 start at 0, 30, 60 and 90.
        for (int left = x; iw > 0 && ih > 0 && left < x + w; left += iw)
            for (int top = y; top < y + h; top += ih)
                StretchBlt(hdc, left, top, iw, ih, memory, 0, 0, m_nImageWidth, m_nImageHeight, rop);
    } else {
        // The uncovered margin must be filled before the image is drawn, as the fill covers the
        // whole rectangle.
        if (iw < w || ih < h)
            FillSolid(hdc, all);
        const POINT at = Placement(m_nImageFitStyle, x, y, w, h, iw, ih, m_imageOffset);
        StretchBlt(hdc, at.x, at.y, iw, ih, memory, 0, 0, m_nImageWidth, m_nImageHeight, rop);
    }
    if (brush) {
        // GDI does not delete a brush that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(hdc, oldBrush);
        DeleteObject(brush);
    }
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    return true;
}

void CVRenderAction::PaintBackground()
{
    CVGLRenderArea* area = GetRenderArea();
    HDC hdc = area->GetHdc();
    int x, y, w, h;
    area->GetViewport(x, y, w, h);
    // Only factors below 1 scale the viewport; larger ones leave the rectangle as it is.
    const float s = std::min(area->GetGlobalScaleFactor(), 1.0f);
    if (s != 1.0f) {
        x = static_cast<int>(s * (x + 0.999f));
        y = static_cast<int>(s * (y + 0.999f));
        w = static_cast<int>(s * (w + 0.999f));
        h = static_cast<int>(s * (h + 0.999f));
    }
    if (m_nFillStyle == 1) {
        FillGradient(hdc, x, y, w, h);
        return;
    }
    // When texturing is off or the image does not load, PaintImage paints nothing and returns
    // false, and the clear colour below is the fallback.
    if ((m_nFillStyle == 2 || m_nFillStyle == 3 || m_nFillStyle == 4) && PaintImage(hdc, x, y, w, h))
        return;
    FillSolid(hdc, RECT{x, y, x + w, y + h});
}

void CVRenderAction::FreeBackgroundBitmap()
{
    // A bitmap passed in by handle belongs to its giver and is merely forgotten here.
    if (m_hBackground && m_bOwnsBackground)
        DeleteObject(m_hBackground);
    m_hBackground = nullptr;
    m_bOwnsBackground = false;
}

int CVRenderAction::LoadBackgroundTextureImage()
{
    const size_t prefix = std::strlen(kBitmapPrefix);
    if (m_strImageFile.Left(static_cast<int>(prefix)) == kBitmapPrefix) {
        // Only a live bitmap of the GDI layer counts; any other number is an image that
        // does not load.
        const CString digits = m_strImageFile.Mid(static_cast<int>(prefix));
        char* end = nullptr;
        const unsigned long long value = std::strtoull(digits.GetString(), &end, 10);
        HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(value));
        // The old bitmap is dropped before the checks, so a refused handle leaves none behind.
        // Handles are checked on every call because their owner may have deleted the bitmap since.
        // The text must be digits to its end: "12x" is refused, and an empty number needs its own
        // test since it also stops at the terminator.
        FreeBackgroundBitmap();
        m_strLoadedImage = m_strImageFile;
        if (digits.IsEmpty() || *end || !afx::gdi::Record(handle) || GetObjectType(handle) != OBJ_BITMAP)
            return 0;
        BITMAP info{};
        GetObject(handle, sizeof info, &info);
        m_hBackground = static_cast<HBITMAP>(handle);
        m_nImageWidth = info.bmWidth;
        m_nImageHeight = info.bmHeight;
        m_bImageHasAlpha = 0;
        return 1;
    }
    // The same name is not loaded twice, so a file changed on disk is not noticed while its bitmap
    // is held. A failed load leaves the handle null and is tried again at the next paint.
    if (m_strImageFile == m_strLoadedImage && m_hBackground)
        return 1;
    m_strLoadedImage = m_strImageFile;
    FreeBackgroundBitmap();
    return LoadBackgroundFile() ? 1 : 0;
}

namespace {

// A name used as it is: a network share, a drive letter and colon, or an absolute path.
bool UsedUnchanged(const CString& name)
{
    // In names this short only a leading slash counts: "/a" is used as it is, while "c:" goes to
    // the search path.
    if (name.GetLength() <= 2)
        return name.GetLength() > 0 && name[0] == '/';
    return name.Left(2) == "\\\\" || name.Left(2) == "//" || name[1] == ':' || name[0] == '/';
}

// The image file turned upside down into a bottom-up 32-bit section; null when it does not
// load. `hasAlpha` says whether the image's pixel format has an alpha channel.
HBITMAP SectionFromFile(const char* path, HDC reference, int& width, int& height, int& hasAlpha)
{
    const std::unique_ptr<Gdiplus::Bitmap> opened = OpenImageFile(path);
    if (!opened)
        return nullptr;
    Gdiplus::Bitmap& image = *opened;
    width = static_cast<int>(image.GetWidth());
    height = static_cast<int>(image.GetHeight());
    if (width <= 0 || height <= 0)
        return nullptr;
    // Flipped, the locked rows run bottom-up as the section's do.
    image.RotateFlip(Gdiplus::Rotate180FlipX);
    const Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData pixels;
    if (image.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &pixels) != Gdiplus::Ok)
        return nullptr;
    const BITMAPINFO info = DibInfo32(width, height);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section) {
        // Rows of 32-bit pixels need no padding, so the section's rows are exactly width * 4 bytes
        // apart. The locked image has its own stride, hence the copy row by row.
        const size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<unsigned char*>(bits) + row * static_cast<size_t>(y),
                        static_cast<const unsigned char*>(pixels.Scan0) + static_cast<ptrdiff_t>(pixels.Stride) * y, row);
    }
    image.UnlockBits(&pixels);
    // The image's own format is asked, since the locked copy is in a format with alpha whatever
    // the file holds.
    hasAlpha = Gdiplus::IsAlphaPixelFormat(image.GetPixelFormat()) ? 1 : 0;
    return section;
}

}  // namespace

bool CVRenderAction::LoadBackgroundFile()
{
    if (m_strImageFile.IsEmpty())
        return false;
    char path[kTexturePathSize] = {};
    if (UsedUnchanged(m_strImageFile))
        std::snprintf(path, sizeof path, "%s", m_strImageFile.GetString());
    else
        CVGetURLTextureSearchPath(GetRenderArea()->GetIUnknownInterface(), m_strImageFile, path);
    int width = 0, height = 0;
    int hasAlpha = 0;
    // The buffer starts zeroed, so an empty path means the search gave no name. The members are
    // set only after success, and the caller has already released the previous bitmap, which this
    // would otherwise overwrite.
    HBITMAP section = path[0] ? SectionFromFile(path, GetRenderArea()->GetHdc(), width, height, hasAlpha) : nullptr;
    if (!section)
        return false;
    m_hBackground = section;
    m_bOwnsBackground = true;
    m_nImageWidth = width;
    m_nImageHeight = height;
    m_bImageHasAlpha = hasAlpha;
    return true;
}
