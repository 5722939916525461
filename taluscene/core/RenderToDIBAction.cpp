/*
 * Renders scenes into a bitmap in memory, which can then be saved or copied to another DC. Each of
 * the two actions owns a DIB and a render area drawing on that DIB's DC, so the area is always
 * dropped before the DIB is recreated or deleted. SetViewport sizes the bitmap and belongs before
 * Apply. One action draws the scene as its base class does; the other draws chart geometry flat
 * and unlit, in colours set from data indices, so that a pixel can be traced to a data point.
 */
#include "RenderToDIBAction.h"

#include "GLDevice.h"
#include "CacheManager.h"
#include "GLRenderArea.h"
#include "GeometryNode.h"
#include "IndexedLineSet.h"
#include "Node.h"
#include "Shape.h"
#include "SimpleDIB.h"

#include "chart/ElevationGrid.h"

#include "core/Geometry.h"
#include "gdi/GdiApi.h"

#include <GL/gl.h>

#include <memory>

namespace {

constexpr int kInitialDibSize = 32;

// A DIB of the size compatible with the reference DC, owned by the caller.
CSimpleDIB* NewDib(int width, int height, HDC referenceDC)
{
    // The smart pointer frees the DIB if Create throws; after release the caller has to delete it.
    auto dib = std::make_unique<CSimpleDIB>();
    dib->Create(width, height, referenceDC);
    return dib.release();
}

// A render area on a bitmap device over the DIB's DC; the device is needed only while the
// area is made.
CVGLRenderArea* NewDibArea(CSimpleDIB* dib)
{
    CVBitmapDevice device(dib->GetDC());
    return new CVGLRenderArea(&device);
}

}  // namespace

// The base starts with a null area because the area needs the DIB's DC, which does not exist yet.
// The reference DC is kept for later calls of Create, so it must outlive this use.
CVRenderToDIBAction::CVRenderToDIBAction(HDC referenceDC)
    : CVRenderAction(static_cast<CVGLRenderArea*>(nullptr)),
      m_pDIB(NewDib(kInitialDibSize, kInitialDibSize, referenceDC)),
      m_hReferenceDC(referenceDC)
{
    SetRenderArea(NewDibArea(m_pDIB));
    CVViewport viewport;
    GetRenderArea()->GetViewport(viewport);
    int x, y, width, height;
    viewport.Get(x, y, width, height);
    // The base version is named explicitly because it only stores the rectangle; this class's own
    // SetViewport could build the DIB and area anew.
    CVRenderAction::SetViewport(x, y, width, height);
}

CVRenderToDIBAction::~CVRenderToDIBAction()
{
    // The area draws on the DIB's DC: it goes first.
    SetRenderArea(nullptr);
    delete m_pDIB;
}

// Replaces the area as well as the DIB, so an area pointer fetched earlier must be fetched again.
// The bitmap flag makes PreApplyGL paint the background through GDI instead of clearing to a
// colour.
void CVRenderToDIBAction::CreateArea(int width, int height)
{
    SetRenderArea(nullptr);
    m_pDIB->Create(width, height, m_hReferenceDC);
    SetRenderArea(NewDibArea(m_pDIB));
    GetRenderArea()->SetRenderAreaToBitmap(1);
}

void CVRenderToDIBAction::SetViewport(int x, int y, int width, int height)
{
    int oldX, oldY, oldWidth, oldHeight;
    GetViewport().Get(oldX, oldY, oldWidth, oldHeight);
    // An unchanged rectangle keeps the DIB and its picture. Any change, even of x alone, makes a
    // new DIB of width by height.
    if (x == oldX && y == oldY && width == oldWidth && height == oldHeight)
        return;
    CreateArea(width, height);
    CVRenderAction::SetViewport(x, y, width, height);
}

BOOL CVRenderToDIBAction::SaveToDIBFile(LPCTSTR fileName)
{
    return m_pDIB->SaveToDIBFile(fileName);
}

BOOL CVRenderToDIBAction::BitBlt(CDC* destination, int x, int y)
{
    return m_pDIB->BitBlt(destination, x, y);
}

BOOL CVRenderToDIBAction::BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY)
{
    return m_pDIB->BitBlt(destination, x, y, width, height, sourceX, sourceY);
}

BOOL CVRenderToDIBAction::StretchBlt(CDC* destination, const CRect& to, const CRect& from)
{
    return m_pDIB->StretchBlt(destination, to.left, to.top, to.Width(), to.Height(), from.left, from.top,
                              from.Width(), from.Height());
}

BOOL CVRenderToDIBAction::TransparentBlt(CDC* destination, const CRect& to, const CRect& from, COLORREF transparent)
{
    return m_pDIB->TransparentBlt(destination, to.left, to.top, to.Width(), to.Height(), from.left, from.top,
                                  from.Width(), from.Height(), transparent);
}

void CVRenderToDIBAction::SetPalette(HPALETTE palette)
{
    m_pDIB->SetPalette(palette);
}

CVRenderImageMapAction::CVRenderImageMapAction(HDC referenceDC)
    : CVGLAction(static_cast<CVGLRenderArea*>(nullptr)),
      m_pDIB(NewDib(kInitialDibSize, kInitialDibSize, referenceDC)),
      m_hReferenceDC(referenceDC),
      m_nBitsPerPixel(GetDeviceCaps(referenceDC, BITSPIXEL))
{
    SetRenderArea(NewDibArea(m_pDIB));
}

CVRenderImageMapAction::~CVRenderImageMapAction()
{
    SetRenderArea(nullptr);
    delete m_pDIB;
}

void CVRenderImageMapAction::SetViewport(int x, int y, int width, int height)
{
    // Unlike the other action, this one rebuilds the DIB and area on every call, even for the same
    // rectangle.
    SetRenderArea(nullptr);
    m_pDIB->Create(width, height, m_hReferenceDC);
    SetRenderArea(NewDibArea(m_pDIB));
    GetRenderArea()->SetRenderAreaToBitmap(1);
    m_viewport.Set(x, y, width, height);
}

int CVRenderImageMapAction::Apply(CVNode* node)
{
    return Apply(node, nullptr);
}

int CVRenderImageMapAction::Apply(CVNode* node, CVNode* second)
{
    CVGLRenderArea* area = GetRenderArea();
    if (!node || !area)
        return 0;
    // Lights do nothing and shapes draw their geometry without appearance.
    GetState()->SetRecordingPath(1);
    area->SetViewport(m_viewport);
    area->MakeCurrent();
    Reset();
    PreApplyGL();
    node->Traverse(this, nullptr, 0);
    // The second tree is drawn into the same buffers without another clear, so depth decides
    // between it and the first.
    if (second)
        second->Traverse(this, nullptr, 0);
    PostApplyGL();
    glFinish();
    area->SwapBuffers();
    // The flag is switched off again so that later use of the state draws lights and appearance as
    // usual.
    GetState()->SetRecordingPath(0);
    return 1;
}

void CVRenderImageMapAction::PreApplyGL()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    PushModelView();
    PushState();
    // Lighting, dithering and smooth shading would each alter the colours, and a pixel must keep
    // exactly the one its shape was given. White is the background, where no shape was drawn.
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glShadeModel(GL_FLAT);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void CVRenderImageMapAction::PostApplyGL()
{
    // These are set to fixed values, not to what was current before PreApplyGL.
    glEnable(GL_LIGHTING);
    glEnable(GL_DITHER);
    glShadeModel(GL_SMOOTH);
    PopModelView();
    PopState();
}

void CVRenderImageMapAction::PreActOn(CVNode* node)
{
    // Nodes other than shapes render as usual, so that transforms and the like still place the
    // geometry.
    if (!node->IsKindOf(RUNTIME_CLASS(CVShape))) {
        node->Render(GetState(), GetRenderArea());
        return;
    }
    auto* shape = static_cast<CVShape*>(node);
    CVGeometry* geometry = shape->geometry.GetValue();
    if (!geometry)
        return;
    const bool chart = geometry->IsGraphShape() || geometry->IsAnnotationNode() || geometry->IsTopoChart();
    if (!chart && !geometry->IsDataPointNode())
        return;
    // A plain data point needs an index of 0 or more: -1 is skipped, 0 is drawn. Chart shapes and
    // detail pie slices go on without one.
    if (geometry->GetCrdIndex() < 0 && !chart && !geometry->IsDetailPieSlice())
        return;
    CVGetCacheManagerPtr()->SetImageMapColor(m_nBitsPerPixel, geometry->GetCrdIndex(), geometry);
    // A topo chart's lines are drawn at least 3 wide, so that thin contours can be hit.
    auto* lines = geometry->IsTopoChart() && geometry->IsKindOf(RUNTIME_CLASS(CVIndexedLineSet))
                      ? static_cast<CVIndexedLineSet*>(geometry)
                      : nullptr;
    const float oldWidth = lines ? lines->lineWidth.GetValue() : 0;
    if (lines && oldWidth < 3) {
        // The node itself is changed for the drawing, so the old width is put back below, and it
        // is flagged as modified both times so that neither width goes unnoticed.
        lines->lineWidth.SetValue(3);
        lines->SetModifiedFlag(1);
    }
    // A topo chart's elevation grid names each of its cells in its own colour while drawn here.
    auto* grid = geometry->IsTopoChart() && geometry->IsKindOf(RUNTIME_CLASS(CVElevationGrid))
                     ? static_cast<CVElevationGrid*>(geometry)
                     : nullptr;
    if (grid)
        grid->SetImageMapColorInfo(m_nBitsPerPixel);
    shape->Render(GetState(), GetRenderArea());
    // The cell colours are taken off again at once, so that ordinary rendering of the same grid
    // keeps its own.
    if (grid)
        grid->UnsetImageMapColorInfo();
    if (lines) {
        lines->lineWidth.SetValue(oldWidth);
        lines->SetModifiedFlag(1);
    }
}

BOOL CVRenderImageMapAction::SaveToDIBFile(LPCTSTR fileName)
{
    return m_pDIB->SaveToDIBFile(fileName);
}

BOOL CVRenderImageMapAction::BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY)
{
    return m_pDIB->BitBlt(destination, x, y, width, height, sourceX, sourceY);
}
