// Zooming about a point, the scroll bars and the wheel, and the auto-scroll timer of a drag that
// leaves a zoomed view.
#include "Layout.h"
#include "ToolState.h"

#include "MBounding.h"
#include "MRoundOff.h"
#include "VViewport.h"

#include "core/Controller.h"

#include <algorithm>

void CLayout::Zoom(float factor, CPoint point)
{
    if (!m_pViewport)
        return;
    CRect client;
    GetClientRect(&client);
    m_bZoomed = 1;
    {
        CWaitCursor wait;
        // Zooming out stops once the content is shown at less than a quarter of its fitted size.
        const double scale = m_pViewport->GetXScale();
        if (factor < 0 && scale != 0 && m_fFitScale / scale > 4) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
        if (point == CPoint(0, 0))
            point = CPoint(client.right / 2, client.bottom / 2);
        m_pViewport->ZoomToPoint(point, 1.0 + factor, client);
        ResetScrollSize();
        // The scene is fitted by the scene itself and drawn through its controller's scale:
        // the zoom goes there too, which every rebuild of the scene applies again.
        if (m_bUsingTalu && m_pController)
            m_pController->SetScale(m_pController->GetScale() * (1.0f + factor), 1);
    }
    RedrawAll();
    if (m_pToolState && (m_pToolState->IsState(TOOL_ZOOM_POINT) || m_pToolState->IsNextState(TOOL_ZOOM_POINT))) {
        CRect window;
        GetWindowRect(&window);
        SetCursorPos((window.left + window.right) / 2, (window.top + window.bottom) / 2);
    }
}

void CLayout::ResetScrollSize()
{
    // A bar shown or hidden here resizes the client area, which asks again: the outer call
    // finishes with the final client area.
    if (m_bUsingTalu || !m_pViewport || !::IsWindow(GetSafeHwnd()) || m_bResettingScroll)
        return;
    m_bResettingScroll = 1;
    SetScrollBarsFromContent();
    SetScrollBarsFromContent();
    m_bResettingScroll = 0;
}

void CLayout::SetScrollBarsFromContent()
{
    CRect content;
    WorldToWindow(m_pViewport->GetBoundingRect(), content, 1);
    content.NormalizeRect();
    long height = content.top > 0 ? content.bottom : content.Height();
    long width = content.left > 0 ? content.right : content.Width();
    int hPos = content.left, vPos = content.top;
    CRect client;
    GetClientRect(&client);
    if (content.right < client.right)
        width += client.right - content.right;
    if (content.bottom < client.bottom)
        height += client.bottom - content.bottom;
    int hMax = 0, vMax = 0;
    if (width > client.Width()) {
        hMax = static_cast<int>(width - client.right);
        hPos = content.left < 0 ? -content.left : 0;
    }
    if (height > client.Height()) {
        vMax = static_cast<int>(height - client.bottom);
        vPos = content.top < 0 ? -content.top : 0;
    }
    SetScrollRange(SB_HORZ, 0, hMax, FALSE);
    SetScrollPos(SB_HORZ, hPos, TRUE);
    SetScrollRange(SB_VERT, 0, vMax, FALSE);
    SetScrollPos(SB_VERT, vPos, TRUE);
}

int CLayout::ScrollBy(int bar, UINT code, UINT thumb)
{
    if (m_bUsingTalu || !m_pViewport)
        return 0;
    int low = 0, high = 0;
    GetScrollRange(bar, &low, &high);
    if (low == high)
        return 0;
    const int range = high - low;
    const int line = std::max(range / 100, 1);
    // A horizontal range below 10 pixels has no page step.
    const int page = bar == SB_VERT ? std::max(range / 10, 1) : range / 10;
    const int p = GetScrollPos(bar);
    int d = 0;
    int newPos = p;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (p <= low)
            return 0;
        d = std::min(code == SB_LINEUP ? line : page, p - low);
        newPos = p - d;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (p >= high)
            return 0;
        d = -std::min(code == SB_LINEDOWN ? line : page, high - p);
        newPos = p - d;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        d = p - static_cast<int>(thumb);
        newPos = static_cast<int>(thumb);
        break;
    default: return 0;
    }
    // d is the content's movement: positive moves it right or down. A drag picture is taken
    // off the screen first and drawn again over the moved content, its place of origin and
    // press point moved with the content (the restore takes the movement's opposite).
    TakeDownBitmap();
    if (bar == SB_VERT) {
        ScrollWindow(0, d);
        m_pViewport->SetYOffset(m_pViewport->GetYOffset() + d);
    } else {
        ScrollWindow(d, 0);
        m_pViewport->SetXOffset(m_pViewport->GetXOffset() + d);
    }
    SetScrollPos(bar, newPos, TRUE);
    UpdateWindow();
    RestoreBitmap(bar == SB_VERT ? 0 : -d, bar == SB_VERT ? -d : 0);
    return d;
}

void CLayout::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)pScrollBar;
    EraseVertGridLabels();
    ScrollBy(SB_VERT, nSBCode, nPos);
}

void CLayout::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
    EraseHorzGridLabels();
    ScrollBy(SB_HORZ, nSBCode, nPos);
}

BOOL CLayout::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_bUsingTalu) {
        if (m_pController)
            m_pController->OnMouseWheel(nFlags, zDelta, pt);
        return TRUE;
    }
    const UINT code = zDelta > 0 ? SB_LINEUP : SB_LINEDOWN;
    if (nFlags & MK_SHIFT)
        OnHScroll(code, 0, nullptr);
    else
        OnVScroll(code, 0, nullptr);
    return TRUE;
}

void CLayout::StartAutoScroll()
{
    m_nAutoScrollTimer = SetTimer(kAutoScrollTimer, static_cast<UINT>(m_nAutoScrollDelay), nullptr);
}

void CLayout::AutoScroll(UINT_PTR nIDEvent)
{
    if (!m_nAutoScrollTimer || nIDEvent != m_nAutoScrollTimer)
        return;
    if (!m_bZoomed) {
        KillTimer(m_nAutoScrollTimer);
        m_nAutoScrollTimer = 0;
        return;
    }
    const DWORD at = GetMessagePos();
    CPoint point(static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at)));
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    const bool scene = m_bUsingTalu && m_pController;
    const float step = scene ? m_pController->GetScale() * 50 : 0;
    float dx = 0, dy = 0;
    bool moved = false;
    if (point.y < client.top) {
        dy = -step;
        moved = scene || ScrollBy(SB_VERT, SB_LINEUP, 0) != 0;
    } else if (point.y > client.bottom) {
        dy = step;
        moved = scene || ScrollBy(SB_VERT, SB_LINEDOWN, 0) != 0;
    }
    if (point.x < client.left) {
        dx = -step;
        moved = ScrollBy(SB_HORZ, SB_LINEUP, 0) != 0 || scene || moved;
    } else if (point.x > client.right) {
        dx = step;
        moved = ScrollBy(SB_HORZ, SB_LINEDOWN, 0) != 0 || scene || moved;
    }
    if (scene && (dx != 0 || dy != 0)) {
        // The drag picture's place of origin follows the content by as many pixels as the
        // drawn scene moved the world's origin.
        const double x = m_pViewport->GetXOffset(), y = m_pViewport->GetYOffset();
        TakeDownBitmap();
        m_pController->OnTranslate(dx, dy);
        UpdateWindow();
        RestoreBitmap(MRoundOff(x - m_pViewport->GetXOffset()), MRoundOff(y - m_pViewport->GetYOffset()));
    } else if (scene) {
        moved = false;
    }
    KillTimer(m_nAutoScrollTimer);
    m_nAutoScrollTimer = moved ? SetTimer(kAutoScrollTimer, static_cast<UINT>(m_nAutoScrollRepeat), nullptr) : 0;
}
