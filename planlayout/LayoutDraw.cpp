// The layout view's two drawing paths: GDI through the viewport's tiles, or the viewport's
// scene graph rendered with OpenGL into the window; painting, erasing, the projection of the
// scene and resizing.
#include "Layout.h"

#include "LayoutDialogs.h"
#include "LayoutShell.h"
#include "MapMerchToSectionDlg.h"

#include "Preference.h"

#include "MBounding.h"

#include "TaluSceneGraph.h"
#include "TaluWindowConversion.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Camera.h"
#include "core/Controller.h"
#include "core/GLDevice.h"
#include "core/GLRenderArea.h"
#include "core/RenderAction.h"

#include "afxext.h"
#include "afxwin.h"
#include "controls/RectTracker.h"
#include "print/PreviewView.h"

#include <vector>

namespace {

// A COLORREF holds blue in the high byte and red in the low one, so 0x9D8D89 is red 137, green
// 141, blue 157.
const COLORREF kDefaultBackground = 10325385;  // 0x9D8D89
const COLORREF kDefaultSelection = 0xFFFFFF;

// Shifts each byte out of the COLORREF, red lowest, and scales it to 0..1: 0x9D8D89 gives about
// 0.54, 0.55 and 0.62.
RGBColorStruct ColourOf(COLORREF c)
{
    return RGBColorStruct{(c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f};
}

COLORREF ColourRefOf(const RGBAColorStruct& c)
{
    // The cast drops the fraction instead of rounding, so 0.5 becomes 127. Components have to lie
    // in 0..1 to fit the byte.
    const auto byte = [](float v) { return static_cast<unsigned>(static_cast<BYTE>(v * 255)); };
    return RGB(byte(c.red), byte(c.green), byte(c.blue));
}

// Whether the DC draws on a printer.
bool IsPrinterDC(const CDC* pDC) { return pDC && pDC->IsPrinting(); }

}  // namespace

COLORREF CLayout::LayoutBackgroundColor()
{
    return static_cast<COLORREF>(
        CPreference::GetSetting("DEFAULT_LAYOUT_BACKGROUND_COLOR", static_cast<int>(kDefaultBackground)));
}

// Builds the OpenGL chain in order of dependence: client DC, window device on its HDC, render area
// on the device, render action on the area. If no rendering context results, everything is
// released again and the view falls back to GDI.
void CLayout::InitTalu()
{
    m_pController = new CVController(this);
    m_pClientDC = new CClientDC(this);
    // The device works on the HDC owned by m_pClientDC, so that DC has to outlive it; FreeTalu
    // deletes it last.
    m_pWindowDevice = new CVWindowDevice(m_pClientDC->GetSafeHdc(), 1);
    PIXELFORMATDESCRIPTOR pfd{};
    m_pWindowDevice->GetPFD(pfd);
    m_pRenderArea = new CVGLRenderArea(m_pWindowDevice);
    // This reference is given back by the Unref in FreeTalu, which is why the render area is not
    // deleted there.
    m_pRenderArea->Ref();
    if (!m_pRenderArea->GetHGLRC()) {
        // Without a rendering context the view draws with GDI.
        FreeTalu();
        // OnPaint, OnSize and OnEraseBkgnd test this flag to choose their path.
        m_bUsingTalu = 0;
        return;
    }
    m_pRenderAction = new CVRenderAction(m_pRenderArea);
    const RGBColorStruct clear = ColourOf(LayoutBackgroundColor());
    m_pRenderAction->SetClearColor(clear.red, clear.green, clear.blue, 1);
    m_pRenderAction->SetSwapBuffersAfterRender(1);
    // Clearing here stands in for the background erase, which OnEraseBkgnd skips while the scene
    // is in use.
    m_pRenderAction->SetClearColorBeforeRender(1);
    m_pRenderArea->SetMipmappingEnabled(1);
    CVGLRenderArea::SetInflateWorld(0);
    const COLORREF selection = static_cast<COLORREF>(
        CPreference::GetSetting("SELECTED_OBJECT_COLOR", static_cast<int>(kDefaultSelection)));
    m_pRenderArea->SetSelectionColor(ColourOf(selection));
    CRect client;
    GetClientRect(&client);
    SizeTalu(client.Width(), client.Height());
}

// Needs the render action and render area to exist; only the controller is optional. InitTalu
// calls it once both are built, and OnSize after testing the render action.
void CLayout::SizeTalu(int width, int height)
{
    m_pRenderAction->SetViewport(0, 0, width, height);
    m_pRenderArea->SetViewport(0, 0, width, height);
    if (m_pController)
        m_pController->InitCameraInfo(width, height);
}

// Releases users before what they use: the scene graph, created with the render area, goes first
// and the client DC last. Each pointer is nulled, so a second call finds nothing left to release.
void CLayout::FreeTalu()
{
    if (m_pViewport)
        m_pViewport->DeleteTaluSceneGraph();
    delete m_pRenderAction;
    m_pRenderAction = nullptr;
    if (m_pRenderArea)
        m_pRenderArea->Unref();
    m_pRenderArea = nullptr;
    delete m_pWindowDevice;
    m_pWindowDevice = nullptr;
    delete m_pController;
    m_pController = nullptr;
    delete m_pClientDC;
    m_pClientDC = nullptr;
}

Point3fStruct CLayout::GetRotation() const
{
    return m_pController ? m_pController->GetRotation() : Point3fStruct{0, 0, 0};
}

void CLayout::OnPaint()
{
    // Constructing the CPaintDC is what validates the window; without it Windows would keep
    // sending WM_PAINT.
    if (!AllowOnPaint() || !m_pViewport) {
        // Nothing to draw yet: the window is validated.
        CPaintDC dc(this);
        return;
    }
    CPaintDC dc(this);
    // The viewport holds a printer DC only while a page is being rendered, and the scene is not
    // painted during that time.
    const bool printing = IsPrinterDC(m_pViewport->GetDC());
    if (m_bUsingTalu && m_pRenderAction) {
        if (!printing)
            PaintScene(dc);
        SetStatusPane1();
        return;
    }
    CFrameWnd* pFrame = GetParentFrame();
    // While the frame shows a print preview, side views draw nothing.
    const bool previewed = pFrame && dynamic_cast<CPreviewView*>(pFrame->GetActiveView());
    if (previewed && m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    const CRect paint = dc.m_ps.rcPaint;
    // Limits GDI drawing to the invalid rectangle. DrawOnPrinter turns this clipping off for paper
    // and puts the flag back afterwards.
    m_pViewport->SetClippingRect(paint);
    m_pViewport->SetClipping(1);
    // Side views get no background from OnEraseBkgnd, so they fill it here: with the main view's
    // clear colour if that view renders a scene, else with their own if they have no parent, else
    // with white.
    if (m_nSideViewPos != LAYOUTPOS_MAIN) {
        COLORREF background = 0xFFFFFF;
        const CLayout* pMain = MainView();
        if (pMain && pMain != this && pMain->m_bUsingTalu && pMain->m_pRenderAction)
            background = ColourRefOf(pMain->m_pRenderAction->GetClearColor());
        else if (!GetParent() && m_pRenderAction)
            background = ColourRefOf(m_pRenderAction->GetClearColor());
        dc.FillSolidRect(&paint, background);
    }
    OnDraw(&dc);
    SetStatusPane1();
}

// Rebuilds the scene when it is missing or dirty, refits it when only the viewport changed, and
// otherwise reuses it. Camera and highlights are refreshed on every paint.
void CLayout::PaintScene(CDC& dc)
{
    TaluWindowConversion& conversion = m_pViewport->TaluConverter();
    TaluSceneGraph* pScene = m_pViewport->GetTaluSceneGraph();
    if (!pScene || m_pViewport->IsTaluSceneGraphDirty()) {
        m_pViewport->CreateTaluSceneGraph(m_pRenderArea, m_nProjection, m_nDrawStyle, m_nFontStyle,
                                          GetDefaultLayoutSize(m_nRootLevel) / 100.0f, 0, 0.0);
        pScene = m_pViewport->GetTaluSceneGraph();
        if (!pScene)
            return;
        FitScene();
        SetTaluGridLines();
        if (m_pController && m_pController->GetShowFloor())
            pScene->CreateFloor();
        // Cleared only after a successful build, so a failed one is tried again at the next paint.
        m_pViewport->SetTaluSceneGraphDirty(0);
        if (m_pController) {
            // The controller is given nodes of this particular scene, so a rebuild must hand it
            // the new ones.
            m_pController->SetDirectLightNode(pScene->GetDirectLight());
            m_pController->SetTopLevelTransformNode(pScene->GetTopLevelTransform());
        }
    } else if (m_pViewport->IsTaluViewportDirty()) {
        m_pViewport->SetTaluViewportDirty(0);
        // A changed viewport refits only the main view, and not while the floor is shown; the
        // scene itself is kept.
        if (m_nSideViewPos == LAYOUTPOS_MAIN && !(m_pController && m_pController->GetShowFloor()))
            FitScene();
    }
    if (m_pController)
        m_pController->SetCamera(pScene->GetCamera());
    // Highlights are rebuilt from the selection list each time; without this reset, objects
    // deselected since the last paint would stay highlighted.
    pScene->UnSetHighlight();
    std::vector<VObject*> selected;
    selected.reserve(static_cast<size_t>(m_SelectObjectList.GetCount()));
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;)
        selected.push_back(m_SelectObjectList.GetNextObject(pos));
    pScene->SetHighlights(selected);
    if (!m_bPrintInProgress)
        RestoreOverlayItems();
    m_pRenderAction->Apply(pScene->GetTopView());
    conversion.ComputeTaluScaleAndOffset();
    // Projection 6 is the top view. Its labels are drawn with GDI on the window DC, so they must
    // follow the render, which clears and swaps the buffers.
    if (m_nProjection == 6)
        DrawGridLabels(&dc);
}

void CLayout::FitScene()
{
    TaluSceneGraph* pScene = m_pViewport->GetTaluSceneGraph();
    if (!pScene)
        return;
    const TaluWindowConversion& conversion = m_pViewport->TaluConverter();
    // The stored zoom is used only if both its window rectangle and its world box are non-empty;
    // otherwise the scene is fitted without them, even when m_bZoomed is set.
    if (m_bZoomed && !conversion.GetWindowRect().IsRectEmpty() && !conversion.GetWorldBox().IsEmpty())
        pScene->ScaleAndCenterScene(nullptr, &conversion.GetWorldBox(), &conversion.GetWindowRect(),
                                    conversion.GetFitFlag());
    else
        pScene->ScaleAndCenterScene(nullptr, nullptr, nullptr, 1);
}

void CLayout::OnDraw(CDC* pDC)
{
    // A printer DC in the viewport means DrawOnPrinter is still rendering; going on would replace
    // that DC in the middle of a page.
    if (!m_pViewport || IsPrinterDC(m_pViewport->GetDC()))
        return;
    RestoreOverlayItems();
    if (ShouldDisplayOverlays())
        RescaleFloatingOverlayTexts(0);
    CWaitCursor wait;
    if (IsPrinterDC(pDC)) {
        DrawOnPrinter(pDC);
        return;
    }
    // GetDC returns a reference, so this assignment lends the DC to the viewport. It is reset to
    // null at the end because the caller's DC does not outlive the paint.
    m_pViewport->GetDC() = pDC;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // A redundant redraw skips the render, the selection outline and the tracker, but still draws
    // the grid.
    const bool redundant = pShell && pShell->IfThisIsRedundantRedrawing();
    if (!redundant)
        m_pViewport->Render();
    DrawGrid(pDC);
    if (!redundant && m_bSelectionOutlined == 1)
        DrawSelectionOutline(*pDC);
    if (!redundant && m_pRectTracker)
        m_pRectTracker->Draw(pDC);
    m_pViewport->GetDC() = nullptr;
}

void CLayout::DrawSelectionOutline(CDC& dc)
{
    // Only the last object in the selection list gets the outline; an empty list draws nothing.
    const VObject* pLast = m_SelectObjectList.GetTailObject();
    if (!pLast || !pLast->Object())
        return;
    CRect window;
    WorldToWindow(m_pViewport->GetBoundingRect(*pLast->Object()), window, 0);
    // Normalizing comes first because inflating an inverted rectangle would shrink it. Left 50 and
    // right 10 become 10 and 50, then 8 and 52.
    window.NormalizeRect();
    window.InflateRect(2, 2);
    DrawOutlineRect(dc, window, PS_DOT, GetColor(pLast));
}

// Borrows the window's viewport for one page: saves its state, switches it to GDI and the page
// rectangle, renders, then puts the window's settings back.
void CLayout::DrawOnPrinter(CDC* pDC)
{
    // The job's page; a printer DC outside a job gets its printable area less the margin.
    CRect page = m_bPrintingPrepared ? m_rectPage : CRect();
    if (page.IsRectEmpty())
        page = FittedPage(CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)));
    // Saved because fitting the viewport to the page replaces the window's zoom.
    const double xScale = m_pViewport->GetXScale(), yScale = m_pViewport->GetYScale();
    const double xOffset = m_pViewport->GetXOffset(), yOffset = m_pViewport->GetYOffset();
    // The page is drawn with GDI on both paths, and the window's last paint rectangle means
    // nothing on paper.
    const int scene = m_pViewport->GetUseTalu();
    const int clipping = m_pViewport->GetClipping();
    m_pViewport->SetUseTalu(0);
    m_pViewport->SetClipping(0);
    m_pViewport->GetDC() = pDC;
    m_pViewport->SetDirtyBounds();
    m_pViewport->SetPage(page);
    m_pViewport->Render();
    m_pViewport->GetDC() = nullptr;
    m_pViewport->SetUseTalu(scene);
    m_pViewport->SetDirtyBounds();
    CRect client;
    GetClientRect(&client);
    m_pViewport->SetPage(FittedPage(client));
    // Unzoomed, fitting the client area again is enough. A zoomed view needs its saved scale and
    // offsets, set after SetPage so that the fit does not overwrite them.
    if (m_bZoomed) {
        m_pViewport->SetXScale(xScale);
        m_pViewport->SetYScale(yScale);
        m_pViewport->SetXOffset(xOffset);
        m_pViewport->SetYOffset(yOffset);
    }
    m_pViewport->SetClipping(clipping);
    m_pViewport->SetOffscreenDirty(true);
}

BOOL CLayout::OnEraseBkgnd(CDC* pDC)
{
    // TRUE tells Windows the background is dealt with, which avoids flicker: the scene clears
    // itself when rendered, and OnPaint fills side views.
    if (m_bUsingTalu || m_nSideViewPos != LAYOUTPOS_MAIN)
        return TRUE;
    return CView::OnEraseBkgnd(pDC);
}

void CLayout::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    CRect client;
    GetClientRect(&client);
    if (m_bUsingTalu && m_pRenderAction) {
        SizeTalu(client.Width(), client.Height());
        // The scene is refitted only when neither the zoom flag nor the controller's scale has
        // been changed, so resizing keeps the user's zoom.
        if (m_pViewport && !m_bZoomed && m_pController && m_pController->GetScale() == 1.0f) {
            m_pViewport->SetTaluViewportDirty(1);
            m_pViewport->SetPage(FittedPage(client));
        }
    } else if (m_pViewport) {
        m_pViewport->SetOffscreenDirty(true);
        if (!m_bZoomed)
            m_pViewport->SetPage(FittedPage(client));
        ResetScrollSize();
    }
    if (nType == SIZE_MINIMIZED) {
        HideFloatingWindows();
        ShowFloatingBars(false);
    } else if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED) {
        ShowFloatingWindows();
        auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        CFrameWnd* pActive = pMain ? pMain->GetActiveFrame() : nullptr;
        // The bars come back only for the active view of the active frame, so other layouts being
        // resized do not bring theirs up.
        if (pActive && pActive->GetActiveView() == this)
            ShowFloatingBars(true);
    }
    // Resizing a side view makes the main view arrange all layouts again. The m_bLayingOut test
    // keeps size messages raised by that arrangement from starting another.
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        if (CLayout* pMain = MainView(); pMain && pMain != this && !pMain->m_bLayingOut)
            pMain->ResizeLayouts(0, 0);
}

void CLayout::HideFloatingWindows()
{
    // Returns 1 only for a window that was visible and is now hidden, so windows the user had
    // already hidden are not recorded for reopening.
    const auto hide = [](CWnd* pWnd) {
        if (!pWnd || !pWnd->GetSafeHwnd() || !pWnd->IsWindowVisible())
            return 0;
        pWnd->ShowWindow(SW_HIDE);
        return 1;
    };
    if (hide(m_pItemEditorFrame))
        m_bItemEditorHiddenByMinimise = 1;
    if (hide(m_pMapMerchDlg))
        m_bMapMerchHiddenByMinimise = 1;
    if (m_pAddProductDlg)
        m_bAddProductDlgOpen = hide(m_pAddProductDlg->GetWindow());
    hide(m_pLegendBox);
}

void CLayout::ShowFloatingWindows()
{
    const auto show = [](CWnd* pWnd) {
        // SW_SHOWNA shows the window without activating it, so the focus stays where it is.
        if (pWnd && pWnd->GetSafeHwnd())
            pWnd->ShowWindow(SW_SHOWNA);
    };
    if (m_bItemEditorHiddenByMinimise)
        show(m_pItemEditorFrame);
    // SIZE_RESTORED also arrives on ordinary resizes. With the flag cleared, those do not reopen a
    // window closed since the restore.
    m_bItemEditorHiddenByMinimise = 0;
    if (m_bMapMerchHiddenByMinimise)
        show(m_pMapMerchDlg);
    m_bMapMerchHiddenByMinimise = 0;
    if (m_pAddProductDlg && m_bAddProductDlgOpen)
        show(m_pAddProductDlg->GetWindow());
    show(m_pLegendBox);
}

// Sets the state for the new projection, then calls the matching OnView handler. Projection 1 is
// the perspective view, 4 and 5 are the two sides, 6 is the top, and other values give the front.
void CLayout::SetProjection(int projection)
{
    if (m_pController) {
        m_pController->SetProjection(static_cast<TaluProjection>(projection));
        // Mouse mode 4 keeps the view in perspective whichever projection was asked for.
        if (m_pController->GetMouseMode() == 4)
            projection = 1;
        // Rotating is a tool of the perspective view.
        if (projection != 1 && m_pController->GetMouseMode() == 1)
            OnPaletteSelect();
    }
    m_nProjection = projection;
    m_bMoveInProjection = 1;
    switch (projection) {
    case 1:
        // Perspective is the one case that turns this off and uses font style 1; PaintScene passes
        // the font style on when it builds the scene.
        m_bMoveInProjection = 0;
        m_nFontStyle = 1;
        if (m_pController)
            m_pController->SetRotation(0, 0, 0, 0);
        OnViewFront(1);
        if (CStatusBar* pBar = GetStatusBar())
            for (int pane : {2, 3, 4})
                pBar->SetPaneText(pane, "");
        break;
    case 4:
        m_nFontStyle = 0;
        // The two side views turn by 90 and -90 in the first argument; the top view uses 90 in the
        // second.
        if (m_pController)
            m_pController->SetRotation(90, 0, 0, 0);
        OnViewSide(1);
        if (m_pViewport)
            m_pViewport->SetCameraYaw(90);
        break;
    case 5:
        m_nFontStyle = 0;
        OnViewRightSide(1);
        if (m_pController)
            m_pController->SetRotation(-90, 0, 0, 0);
        break;
    case 6:
        m_nFontStyle = 0;
        if (m_pController)
            m_pController->SetRotation(0, 90, 0, 0);
        OnViewTop(1);
        break;
    // Same zero rotation and front view as projection 1, but with font style 0,
    // m_bMoveInProjection left on and the status panes untouched.
    default:
        m_nFontStyle = 0;
        if (m_pController)
            m_pController->SetRotation(0, 0, 0, 0);
        OnViewFront(1);
        break;
    }
}
