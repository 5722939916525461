// The viewport's scene graph: made for a render area from the tiles' members, level by level;
// printed and saved through scene graphs of their own on off-screen bitmaps.
#include "TaluSceneGraph.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "PObject.h"

#include "core/Camera.h"
#include "core/Controller.h"
#include "core/GLRenderArea.h"
#include "core/RenderToDIBAction.h"

#include "afxwin.h"

#include <algorithm>

namespace {

// Index of the value that CreateTaluSceneGraph reads from cells at HL_PRODUCT; a value of 0 keeps
// such a cell out of the scene.
const WORD kSceneDisplayFlag = 439;

// A memory DC of the true-colour screen: a fresh memory DC holds a one-bit bitmap, and the
// off-screen bitmaps made to match it would have no colours.
class ScreenMemoryDC {
public:
    ScreenMemoryDC() : m_hdc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        // One pixel is enough, since only the colour format matters to bitmaps made to match this
        // DC.
        m_bitmap = CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_hdc, m_bitmap);
    }
    ~ScreenMemoryDC()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(m_hdc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_hdc);
    }
    // A copy would release the same handles twice.
    ScreenMemoryDC(const ScreenMemoryDC&) = delete;
    ScreenMemoryDC& operator=(const ScreenMemoryDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

}  // namespace

void VViewport::CreateTaluSceneGraph(CVGLRenderArea* renderArea, int projection, int drawStyle, int fontStyle,
                                     float scaleFactor, int, double labelSizeFactor)
{
    if (Dirty())
        RefreshAll();
    // Any graph still held is destroyed here. Callers that want to keep the current one must move
    // it out of m_pTaluSceneGraph first, as PrintTalu and SaveTaluImage do.
    DeleteTaluSceneGraph();
    m_pTaluSceneGraph = new TaluSceneGraph(renderArea, static_cast<TaluProjection>(projection), drawStyle, fontStyle,
                                           scaleFactor);
    m_pTaluSceneGraph->SetMinBitmapFontLabelSizeFactor(labelSizeFactor);
    m_conversion.SetViewport(this);
    for (INT_PTR i = 0; i < m_tiles.GetSize(); ++i)
        m_tiles[i]->CreateTaluSceneGraph(PVP_ALL);
}

void VViewport::DeleteTaluSceneGraph()
{
    delete m_pTaluSceneGraph;
    // The null pointer turns the selection methods into no-ops and makes a second call harmless.
    m_pTaluSceneGraph = nullptr;
}

VObject* VViewport::GetTaluSelectedObject(const CPoint& point, int unused, int width, int height)
{
    return m_pTaluSceneGraph ? m_pTaluSceneGraph->GetSelectedVObject(point, unused, width, height) : nullptr;
}

void VViewport::UnselectTaluObject(VObject* object)
{
    if (m_pTaluSceneGraph)
        m_pTaluSceneGraph->UnSetHighlight(object);
}

void VViewport::UnselectTaluObjects()
{
    if (m_pTaluSceneGraph)
        m_pTaluSceneGraph->UnSetHighlight();
}

// Walks the tile's members once per hierarchy level, so that objects of a higher level are created
// before those nested deeper. The start is the root's own level but at least 1: a root at level 0
// begins with pass 1.
void VPartialViewport::CreateTaluSceneGraph(int)
{
    const VObject* root = m_viewport.Root();
    const CCubeCell* rootCell = root ? root->Cell() : nullptr;
    if (!rootCell)
        return;
    const int start = rootCell->GetHierarchyLevel() >= 1 ? rootCell->GetHierarchyLevel() : 1;
    for (int level = start; level <= HL_PRODUCT; ++level) {
        // RepAt does not advance the position; the loop header does, so a continue below can't get
        // stuck on one member.
        for (POSITION pos = m_reps.GetHeadPosition(); pos; m_reps.GetNext(pos)) {
            VRep* rep = m_reps.RepAt(pos);
            VObject* object = rep ? rep->GetVObject() : nullptr;
            if (!object || object->GetAttribute(VSA_CLIPPED | VSA_HIDDEN))
                continue;
            const CCubeCell* cell = object->Cell();
            if (cell) {
                if (cell->GetHierarchyLevel() != level)
                    continue;
                // A cell without a physical object is not held back by this test.
                const PObject* physical = cell->GetPObject();
                if (physical && !(physical->m_dwFlags & PObject::flagDisplayable))
                    continue;
                if (level == HL_PRODUCT && cell->GetIntValue(kSceneDisplayFlag) == 0)
                    continue;
            } else if (level != start || object->Is_Associate_PrintSpecific_FOverlayTextItem()) {
                // Objects without a cell have no level to match, so they are taken in the first
                // pass only; otherwise each pass would create them again.
                continue;
            }
            rep->CreateTaluObject(&m_viewport.Drawer());
        }
    }
}

int TaluPrintDivisor(int dpiX, int dpiY, int colours, int width, int height, float& globalScale)
{
    // The divisor tells how many printer pixels one bitmap pixel covers. At 600 dpi in colour it
    // is 600 / 200 = 3 with a scale of 2; at 300 dpi it is 1.5 rounded to 2, with a scale of 1.5.
    // Devices up to 100 dpi keep 1 and 1.
    int divisor = 1;
    globalScale = 1.0f;
    if (dpiX > 100 || dpiY > 100) {
        // Colours of 2 or fewer (and devices reporting -1, more than 256) print at 300 dpi.
        const int target = colours <= 2 ? 300 : 200;
        divisor = std::max(1, static_cast<int>(std::max(dpiX, dpiY) / static_cast<double>(target) + 0.5));
        // A page of 5100 x 6600 is 33.66 million pixels, so a divisor of 3 becomes 4. The product
        // is taken as long long because it could overflow an int.
        if (static_cast<long long>(width) * height > 32000000LL)
            ++divisor;
        globalScale = dpiX > 450 && dpiY > 450 ? 2.0f : 1.5f;
    }
    return divisor;
}

// Renders the scene into an off-screen bitmap f times smaller than the target and stretches it
// onto the printing DC. Returns 0 without a DC, without a bitmap, or when the scene could not be
// built. The viewport's own graph is set aside meanwhile and put back at the end.
int VViewport::PrintTalu(CVController* controller, int projection, int drawStyle, int fontStyle, float scaleFactor,
                         int floor, int conversionBox)
{
    CDC* D = m_pDC;
    if (!D)
        return 0;
    const int colours = D->GetDeviceCaps(NUMCOLORS);
    const HDC O = D->GetSafeHdc();
    if (m_bClipping)
        D->SelectClipRgn(nullptr);
    CRect T = m_conversion.GetWindowRect();
    // With no window rectangle yet, the clipping rectangle serves as the target and the world box
    // is taken from m_worldRect, so that both are there for the fitting below.
    if (T.IsRectEmpty()) {
        m_conversion.SetWindowRect(m_clipRect);
        T = m_clipRect;
        m_conversion.WorldBox().SetSize(
            Point3fStruct{static_cast<float>(m_worldRect.Width()), static_cast<float>(m_worldRect.Height()), 0});
        m_conversion.WorldBox().SetCenter(
            Point3fStruct{static_cast<float>((m_worldRect.MinX() + m_worldRect.MaxX()) / 2),
                          static_cast<float>((m_worldRect.MinY() + m_worldRect.MaxY()) / 2), 0});
    }
    const int w = T.Width(), h = T.Height();
    const int dpiX = GetDeviceCaps(O, LOGPIXELSX), dpiY = GetDeviceCaps(O, LOGPIXELSY);
    const ScreenMemoryDC memory;
    const HDC M = memory.Get();
    float g = 1.0f;
    int f = 1;
    if (dpiX > 100 || dpiY > 100) {
        f = TaluPrintDivisor(dpiX, dpiY, colours, w, h, g);
    } else if (m_pTaluSceneGraph && m_pTaluSceneGraph->GetRenderArea()) {
        int vx, vy, vw, vh;
        m_pTaluSceneGraph->GetRenderArea()->GetViewport(vx, vy, vw, vh);
        // On a low-resolution device the bitmap is held to about the size of the existing render
        // area. Adding 0.99 rounds nearly every fraction up: 1600 over 600 is 2.67, giving 3.
        if (vw > 0 && vh > 0)
            f = std::max(1, static_cast<int>(std::max(static_cast<double>(w) / vw, static_cast<double>(h) / vh) + 0.99));
    }
    int bw = w / f, bh = h / f;
    CVRenderToDIBAction* action = nullptr;
    // Each failed attempt makes the bitmap coarser by one step and tries again. It gives up once
    // the resolution would fall to 60 dpi or less: at 600 dpi f = 9 is still tried, f = 10 is not.
    for (;;) {
        try {
            // An empty bitmap takes the same path as a failed allocation, and the handler then
            // returns at once, as a larger f could only shrink it further.
            if (bw <= 0 || bh <= 0)
                AfxThrowMemoryException();
            action = new CVRenderToDIBAction(M);
            action->SetViewport(0, 0, bw, bh);
            break;
        } catch (CException* e) {
            // MFC exceptions caught by pointer must be deleted by the handler. The action is
            // deleted and nulled too, so the early return leaves nothing behind.
            e->Delete();
            delete action;
            action = nullptr;
            ++f;
            if (std::max(dpiX, dpiY) / f <= 60 || bw <= 0 || bh <= 0)
                return 0;
            bw = w / f;
            bh = h / f;
        }
    }
    CVGLRenderArea* R = action->GetRenderArea();
    CVGLRenderArea::SetInflateWorld(0);
    R->SetViewport(0, 0, bw, bh);
    SetStretchBltMode(R->GetHdc(), COLORONCOLOR);
    R->SetViewportFontScalingEnabled(1);
    // The bitmap is enlarged by f when it is copied out, so viewport fonts are reduced by the same
    // factor.
    R->SetViewportFontScaleFactor(1.0f / f);
    R->SetGlobalScaleFactor(g);
    action->SetClearColor(1, 1, 1, 1);
    action->SetClearColorBeforeRender(1);
    R->SetMipmappingEnabled(1);

    TaluSceneGraph* kept = m_pTaluSceneGraph;
    // CreateTaluSceneGraph deletes whatever this pointer holds, so the current graph is detached
    // before the call.
    m_pTaluSceneGraph = nullptr;
    // Ratio of printer to screen resolution, reduced by f: 600 over 96 is 6.25, and with f = 3
    // about 2.08. The max keeps a reported 0 from being a divisor.
    const double labelFactor =
        (static_cast<double>(GetDeviceCaps(O, LOGPIXELSY)) / std::max(1, GetDeviceCaps(M, LOGPIXELSY))) / f;
    int built = 0;
    try {
        CreateTaluSceneGraph(R, projection, drawStyle, fontStyle, scaleFactor, floor, labelFactor);
        // Set only after the call has returned, so a graph left half made by an exception is not
        // rendered; DeleteTaluSceneGraph below still frees it.
        built = m_pTaluSceneGraph != nullptr;
    } catch (CException* e) {
        e->Delete();
    }
    if (built) {
        TaluSceneGraph* scene = m_pTaluSceneGraph;
        const CRect target(0, 0, bw, bh);
        const CVBox3f& box = m_conversion.GetWorldBox();
        // The conversion's box frames just the wanted part, such as one print segment; otherwise
        // the scene is scaled with no box given.
        if (conversionBox && !m_conversion.GetWindowRect().IsRectEmpty() && !box.IsEmpty())
            scene->ScaleAndCenterScene(nullptr, &box, &target, m_conversion.GetFitFlag());
        else
            scene->ScaleAndCenterScene(nullptr, nullptr, &target, m_conversion.GetFitFlag());
        if (CVObliqueTransform* top = scene->GetTopLevelTransform()) {
            // The controller now points into the temporary graph, so it has to be given the kept
            // graph's node again once this one is gone.
            if (controller)
                controller->SetTopLevelTransformNode(top);
            top->scale.SetValue(1, 1, 1);
            top->center.SetValue(0, 0, 0);
            top->translation.SetValue(0, 0, 0);
        }
        if (floor)
            scene->CreateFloor();
        const CRect& scissor = scene->GetScissorRect();
        if (conversionBox)
            R->SetScissor(scissor.left, scissor.top, scissor.Width(), scissor.Height());
        else
            R->SetScissor(0, 0, 0, 0);
        R->SetViewport(0, 0, bw, bh);
        if (controller && projection != TALU_PROJECTION_PERSPECTIVE)
            controller->SetCamera(scene->GetCamera());
        action->Apply(scene->GetTopView());
        scene->SetMinBitmapFontLabelSizeFactor(0);
    }
    R->SetViewportFontScalingEnabled(0);
    // The source leaves out the last column and row of the bitmap, while the target is the whole
    // rectangle T.
    StretchBlt(O, T.left, T.top, T.Width(), T.Height(), R->GetHdc(), 0, 0, bw - 1, bh - 1, SRCCOPY);
    // The graph goes before the action, because it was built on the action's render area.
    DeleteTaluSceneGraph();
    delete action;
    m_pTaluSceneGraph = kept;
    if (kept && controller && kept->GetTopLevelTransform())
        controller->SetTopLevelTransformNode(kept->GetTopLevelTransform());
    return built;
}

int VViewport::PrintTaluSegment(CVController* controller, unsigned segment, int fillPage, const CRect& page,
                                int projection, int drawStyle, int fontStyle, float scaleFactor, int)
{
    const MBoundingRect r = GetSegmentBoundingRect(segment, 1, 1);
    // Taken before the scaling below changes the conversion, so that SetPage can restore the page
    // from it afterwards.
    const CRect P = m_conversion.Convert(m_pageRect);
    if (fillPage)
        m_conversion.ScaleToFillPage(r, page);
    else
        m_conversion.ScaleToFit(r, P);
    // The last argument makes PrintTalu frame the scene by the conversion's world box, and so by
    // this segment.
    const int printed = PrintTalu(controller, projection, drawStyle, fontStyle, scaleFactor, 0, 1);
    SetPage(P);
    return printed;
}

// Works like PrintTalu but at exactly the given size, with no divisor and no retries: a bitmap
// that can't be made returns 0 at once. The result is 1 only when the file was written.
int VViewport::SaveTaluImage(LPCTSTR path, int width, int height, CVController* controller, int projection,
                             int drawStyle, int fontStyle, float scaleFactor, COLORREF background, int)
{
    const ScreenMemoryDC memory;
    CVRenderToDIBAction* action = nullptr;
    try {
        action = new CVRenderToDIBAction(memory.Get());
        action->SetViewport(0, 0, width, height);
    } catch (CException* e) {
        e->Delete();
        delete action;
        return 0;
    }
    // Colour bytes from 0 to 255 become fractions from 0 to 1; 51 gives 0.2.
    action->SetClearColor(GetRValue(background) / 255.0f, GetGValue(background) / 255.0f,
                          GetBValue(background) / 255.0f, 1);
    action->SetClearColorBeforeRender(1);
    CVGLRenderArea* area = action->GetRenderArea();
    CVGLRenderArea::SetInflateWorld(0);
    area->SetViewport(0, 0, width, height);
    area->SetMipmappingEnabled(1);

    TaluSceneGraph* kept = m_pTaluSceneGraph;
    m_pTaluSceneGraph = nullptr;
    int saved = 0;
    try {
        CreateTaluSceneGraph(area, projection, drawStyle, fontStyle, scaleFactor, 0, 0.0);
    } catch (CException* e) {
        e->Delete();
    }
    if (TaluSceneGraph* scene = m_pTaluSceneGraph) {
        const CRect target(0, 0, width, height);
        scene->ScaleAndCenterScene(nullptr, nullptr, &target, 1);
        if (controller && scene->GetTopLevelTransform()) {
            controller->SetTopLevelTransformNode(scene->GetTopLevelTransform());
            if (projection != TALU_PROJECTION_PERSPECTIVE)
                controller->SetCamera(scene->GetCamera());
        }
        action->Apply(scene->GetTopView());
        saved = action->SaveToDIBFile(path) ? 1 : 0;
        DeleteTaluSceneGraph();
    }
    delete action;
    m_pTaluSceneGraph = kept;
    // The temporary graph's transform node has been deleted by now, so the controller is turned
    // back to the kept graph, if there is one.
    if (kept && controller && kept->GetTopLevelTransform())
        controller->SetTopLevelTransformNode(kept->GetTopLevelTransform());
    return saved;
}
