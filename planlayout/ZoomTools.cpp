/*
 * Turns the mouse and key messages that reach the current tool into zoom calls on the layout view,
 * its viewport or its controller. The point tool zooms in one step; the band tool takes a
 * rectangle from the view's rubber band and zooms through the controller in a rotated perspective,
 * otherwise through the viewport. The button and key handlers finish with ExitStateTransition, so
 * that a tool switch recorded meanwhile can take place. The pan tool moves nothing itself: it sets
 * its cursor and resets the camera.
 */
#include "ZoomTools.h"

#include "Layout.h"

#include "TaluSceneGraph.h"
#include "VViewport.h"

#include "core/Controller.h"
#include "core/Transform.h"

#include "controls/RectTracker.h"

#include <algorithm>
#include <cmath>

// Dynamic creation uses the default constructors, which leave m_pView null, so no handler may run
// on such an object.
IMPLEMENT_DYNCREATE(CZoomPointTool, COperationTool)
IMPLEMENT_DYNCREATE(CZoomRectTool, COperationTool)
IMPLEMENT_DYNCREATE(CPanTool, COperationTool)

namespace {

const UINT kZoomCursor = 190;
const UINT kSceneZoomCursor = 242;
const UINT kSceneZoomDownCursor = 243;
const UINT kBandCursor = 191;
const UINT kPanCursor = 244;
// A band must be wider and higher than this to zoom to.
const int kSmallestBand = 16;

// GetKeyState is negative while the key is down, as of the message being handled.
bool CtrlHeld() { return ::GetKeyState(VK_CONTROL) < 0; }

}  // namespace

// Zooming about a point. -------------------------------------------------------------------

void CZoomPointTool::OnLButtonDown(UINT, CPoint point)
{
    m_pView->Zoom(m_pView->GetZoomStep(), point);
    ExitStateTransition();
}

void CZoomPointTool::OnRButtonDown(UINT, CPoint point)
{
    m_pView->Zoom(-m_pView->GetZoomStep(), point);
    ExitStateTransition();
}

int CZoomPointTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(m_pView->UsingTalu() ? kSceneZoomCursor : kZoomCursor);
    return 1;
}

void CZoomPointTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The plain plus and minus characters are the operation tool's (OnChar).
    if (nChar == VK_ADD && CtrlHeld())
        m_pView->Zoom(m_pView->GetZoomStep(), CPoint(0, 0));
    else if (nChar == VK_SUBTRACT && CtrlHeld())
        m_pView->Zoom(-m_pView->GetZoomStep(), CPoint(0, 0));
    COperationTool::OnKeyDown(nChar, nRepCnt, nFlags);
    ExitStateTransition();
}

// Zooming to a rubber band. ----------------------------------------------------------------

BOOL CZoomRectTool::ControllerZoom(const CRect& band, const CRect& client, float scale, float topAngle, float& dx,
                                   float& dy, float& newScale)
{
    const int width = band.right - band.left, height = band.bottom - band.top;
    if (width == 0 || height == 0)
        return FALSE;
    // Centre to centre in client pixels: a band from x 100 to 300 in a client 800 wide gives dx =
    // 200 - 400 = -200.
    dx = static_cast<float>(band.left + band.right) / 2.0f - static_cast<float>(client.left + client.right) / 2.0f;
    dy = static_cast<float>(band.top + band.bottom) / 2.0f - static_cast<float>(client.top + client.bottom) / 2.0f;
    float k = 0.8f;
    // A scene turned far aside shows an off-centre band nearer the edge than it lies.
    if (std::fabs(topAngle) > 0.5235988f && std::fabs(dx) > client.Width() / 4.0f &&
        std::fabs(dy) > client.Height() / 4.0f)
        k -= 0.2f;
    // The smaller ratio lets the whole band fit: a 200 x 100 band in an 800 x 600 client gives
    // min(4, 6) = 4, so the scale grows 0.8 x 4 = 3.2 times.
    const float r = std::min(static_cast<float>(client.Width()) / static_cast<float>(width),
                             static_cast<float>(client.Height()) / static_cast<float>(height));
    newScale = k * scale * r;
    return TRUE;
}

void CZoomRectTool::OnLButtonDown(UINT nFlags, CPoint point)
{
    CLayout* pView = m_pView;
    if (!pView->IsRotatedPerspective())
        pView->SetZoomed(1);
    CLayout::SetResourceCursor(pView->UsingTalu() ? kSceneZoomDownCursor : kBandCursor);
    pView->GetRubberBand().TrackRubberBand(pView, point, TRUE);
    // The tracking took the button's release.
    OnLButtonUp(nFlags, point);
    ExitStateTransition();
}

void CZoomRectTool::OnLButtonUp(UINT, CPoint)
{
    CLayout* pView = m_pView;
    CRectTracker& tracker = pView->GetRubberBand();
    // A copy, because the tracker's own rectangle is emptied next.
    const CRect band = tracker.m_rect;
    // Each band zooms once, however many releases reach the tool.
    tracker.m_rect.SetRectEmpty();
    VViewport* pViewport = pView->GetViewPort();
    // The differences are signed, so a band dragged up or left is negative and ends here, as does
    // a plain click; 16 pixels are too few, 17 are enough.
    if (!pViewport || band.right - band.left <= kSmallestBand || band.bottom - band.top <= kSmallestBand) {
        ExitStateTransition();
        return;
    }
    {
        // The hourglass lasts to the end of this block, before the repaint.
        CWaitCursor wait;
        CRect client;
        pView->GetClientRect(&client);
        CVController* pController = pView->GetController();
        if (pView->IsRotatedPerspective()) {
            // Stays 0 without a scene or top transform, which keeps the factor at 0.8.
            float topAngle = 0;
            if (TaluSceneGraph* pScene = pViewport->GetTaluSceneGraph())
                if (CVObliqueTransform* pTop = pScene->GetTopLevelTransform())
                    topAngle = pTop->rotation.GetValue().angle;
            float dx = 0, dy = 0, scale = 0;
            if (ControllerZoom(band, client, pController->GetScale(), topAngle, dx, dy, scale)) {
                pController->OnTranslate(dx, dy);
                pController->SetScale(scale, 1);
            }
        } else {
            pViewport->ZoomToRect(band, client);
            if (pView->UsingTalu() && pController)
                pController->SetTranslation(0, 0, 0, 1);
            else
                pView->ResetScrollSize();
        }
    }
    // Both flags must be set before UpdateWindow, which paints at once.
    pViewport->SetPartialRedraw(0);
    pViewport->SetOffscreenDirty(true);
    pView->Invalidate(TRUE);
    pView->UpdateWindow();
    ExitStateTransition();
}

void CZoomRectTool::OnRButtonDown(UINT, CPoint)
{
    m_pView->ResetCameraController();
    ExitStateTransition();
}

int CZoomRectTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(m_pView->UsingTalu() ? kSceneZoomCursor : kBandCursor);
    return 1;
}

// Panning. ---------------------------------------------------------------------------------

void CPanTool::OnLButtonDown(UINT, CPoint)
{
    CLayout::SetResourceCursor(kPanCursor);
    ExitStateTransition();
}

void CPanTool::OnLButtonUp(UINT, CPoint) { ExitStateTransition(); }

void CPanTool::OnRButtonDown(UINT, CPoint)
{
    m_pView->ResetCameraController();
    ExitStateTransition();
}

int CPanTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kPanCursor);
    return 1;
}
