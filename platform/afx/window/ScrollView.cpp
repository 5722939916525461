/*
 * Scrolls a drawing by keeping its position in the window's bars, in device pixels; the view
 * itself stores sizes but no position. SetScrollSizes converts the logical sizes to pixels, and
 * UpdateBars derives from them which bars are needed and their ranges, again after each size
 * change unless the drawing is scaled to fit. Bar messages pass through OnScroll, which turns a
 * code into a distance, then OnScrollBy, which limits it, and ScrollToDevicePosition, which moves
 * the bars and the contents; the wheel enters at OnScrollBy. OnPrepareDC reads the same position
 * back as the drawing's origin. Until a mapping mode is set there are no bars.
 */
#include "window/ScrollView.h"

#include "gdi/DC.h"
#include "win32/Input.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

CScrollView::~CScrollView() = default;

// At 96 pixels per inch, 850 units of MM_LOENGLISH (a hundredth of an inch each) become about 816
// pixels. The absolute values are taken because a mode whose y axis points up can turn a height
// negative.
CSize CScrollView::ToDevice(SIZE size) const
{
    if (m_nMapMode == MM_TEXT)
        return CSize(size);
    // The screen's resolution decides how many pixels a logical unit takes.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(m_nMapMode);
    CSize dev(size);
    dc.LPtoDP(&dev);
    return CSize(std::abs(dev.cx), std::abs(dev.cy));
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int oldMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = CSize(std::max<LONG>(sizeTotal.cx, 0), std::max<LONG>(sizeTotal.cy, 0));
    m_totalDev = ToDevice(m_totalLog);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    // Each direction gets its default separately, and the page comes before the line that is
    // derived from it: a total of 2000 pixels gives a page of 200 and a line of 20.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Before the window exists the sizes are just stored; OnSize sets up the bars from them later.
    if (!::IsWindow(m_hWnd))
        return;
    UpdateBars();
    // Another mapping mode moves everything drawn, so the whole view is repainted.
    if (oldMode != m_nMapMode)
        Invalidate(TRUE);
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = CSize(sizeTotal);
    m_totalDev = m_pageDev = m_lineDev = CSize(0, 0);
    if (!::IsWindow(m_hWnd))
        return;
    // In this mode no bar is needed, so this removes those left from scrolling.
    UpdateBars();
    Invalidate(TRUE);
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    DWORD style = GetStyle();
    // A direction without a bar counts as position 0.
    return CPoint((style & WS_HSCROLL) ? GetScrollPos(SB_HORZ) : 0, (style & WS_VSCROLL) ? GetScrollPos(SB_VERT) : 0);
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetMapMode(m_nMapMode);
        // In modes whose y axis points up, positions below the top are negative: 96 pixels down is
        // y -100 in MM_LOENGLISH at 96 pixels per inch.
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == MM_SCALETOFIT || m_nMapMode == 0)
        return;
    CPoint dev(pt);
    if (m_nMapMode != MM_TEXT) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SetMapMode(m_nMapMode);
        // A point above or left of the drawing becomes negative here and is limited to 0 in
        // ScrollToDevicePosition.
        dc.LPtoDP(&dev);
    }
    ScrollToDevicePosition(dev);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    CPoint old = GetDeviceScrollPosition();
    DWORD style = GetStyle();
    CPoint pos((style & WS_HSCROLL) ? std::clamp<LONG>(ptDev.x, 0, GetScrollLimit(SB_HORZ)) : 0,
               (style & WS_VSCROLL) ? std::clamp<LONG>(ptDev.y, 0, GetScrollLimit(SB_VERT)) : 0);
    if (pos == old)
        return;
    // The bars move before the contents, so that painting the uncovered strip finds the new
    // position in OnPrepareDC.
    if (style & WS_HSCROLL)
        SetScrollPos(SB_HORZ, pos.x);
    if (style & WS_VSCROLL)
        SetScrollPos(SB_VERT, pos.y);
    // The contents move against the position: going from 0 to 30 shifts them by -30.
    ScrollWindow(old.x - pos.x, old.y - pos.y);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (!pDC)
        return;
    if (m_nMapMode == MM_SCALETOFIT) {
        CRect rc;
        GetClientRect(&rc);
        // This mode has to be set first, since the fixed modes ignore extents. Each axis is scaled
        // by itself, so proportions are not kept: 1000 x 500 units in a 200 x 200 window take 0.2
        // and 0.4 pixels per unit. An extent of 0 is not valid, hence the minimum of 1.
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(std::max<LONG>(m_totalLog.cx, 1), std::max<LONG>(m_totalLog.cy, 1));
        pDC->SetViewportExt(rc.Width(), rc.Height());
    } else if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
        // On paper the drawing starts at the page's origin; on the screen it scrolls.
        if (!pDC->IsPrinting()) {
            CPoint pos = GetDeviceScrollPosition();
            // The viewport origin is in pixels, so the bar position fits it in any mapping mode.
            pDC->SetViewportOrg(-pos.x, -pos.y);
        }
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar below sends WM_SIZE, and OnSize calls this method again; the flag
    // ends that inner call.
    if (m_bInsideUpdate || !::IsWindow(m_hWnd))
        return;
    m_bInsideUpdate = true;
    CPoint old = GetDeviceScrollPosition();
    CRect rc;
    GetClientRect(&rc);
    DWORD style = GetStyle();
    int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    // The room there would be without bars.
    CSize room(rc.Width() + ((style & WS_VSCROLL) ? cxBar : 0), rc.Height() + ((style & WS_HSCROLL) ? cyBar : 0));
    bool scroll = m_nMapMode != MM_SCALETOFIT && m_nMapMode != 0;
    bool needH = scroll && m_totalDev.cx > room.cx;
    bool needV = scroll && m_totalDev.cy > room.cy;
    // One bar takes room from the other direction.
    if (needH && !needV)
        needV = m_totalDev.cy > room.cy - cyBar;
    // Example with 16-pixel bars, room for 200 x 100 and a total of 190 x 120: the height needs a
    // vertical bar, which leaves a width of 184, so the horizontal bar is needed too.
    if (needV && !needH)
        needH = m_totalDev.cx > room.cx - cxBar;
    CSize client(room.cx - (needV ? cxBar : 0), room.cy - (needH ? cyBar : 0));

    // An unneeded bar gets the range 0..0, which makes SetScrollInfo hide it.
    auto setBar = [&](int nBar, bool need, LONG total, LONG page, LONG pos) {
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (need) {
            // The range includes its end: a total of 500 with a page of 200 is 0..499, with 300 as
            // the last position.
            si.nMax = total - 1;
            si.nPage = static_cast<UINT>(std::max<LONG>(page, 0));
            si.nPos = std::clamp<LONG>(pos, 0, std::max<LONG>(total - page, 0));
        }
        SetScrollInfo(nBar, &si, TRUE);
    };
    setBar(SB_HORZ, needH, m_totalDev.cx, client.cx, old.x);
    setBar(SB_VERT, needV, m_totalDev.cy, client.cy, old.y);
    // A larger window can pull the position back: with a total of 500, position 300 and a client
    // width of 260, the last position is 240, and the contents move right by 60.
    CPoint pos = GetDeviceScrollPosition();
    if (pos != old)
        ScrollWindow(old.x - pos.x, old.y - pos.y);
    m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The scale depends on the window's size, so the whole drawing changes.
    if (m_nMapMode == MM_SCALETOFIT) {
        Invalidate(TRUE);
        return;
    }
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // 0xFF marks the direction that does not scroll. OnScroll does not use nPos, which holds just
    // 16 bits of a thumb position.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT, BOOL bDoScroll)
{
    // Gives a distance from the current position, not a position. A thumb code uses nTrackPos,
    // which has the full range; SB_ENDSCROLL falls to the default and moves nothing.
    auto target = [&](int nBar, UINT code, LONG line, LONG page) -> LONG {
        SCROLLINFO si{};
        GetScrollInfo(nBar, &si, SIF_ALL);
        LONG cur = si.nPos;
        switch (code) {
        case SB_TOP: return -cur;
        case SB_BOTTOM: return GetScrollLimit(nBar) - cur;
        case SB_LINEUP: return -line;
        case SB_LINEDOWN: return line;
        case SB_PAGEUP: return -page;
        case SB_PAGEDOWN: return page;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return si.nTrackPos - cur;
        default: return 0;
        }
    };
    CRect rc;
    GetClientRect(&rc);
    // A page is what the window shows when no page size was given that fits it.
    LONG pageX = m_pageDev.cx > 0 ? m_pageDev.cx : rc.Width();
    LONG pageY = m_pageDev.cy > 0 ? m_pageDev.cy : rc.Height();
    CSize by(0, 0);
    UINT hCode = LOBYTE(nScrollCode);
    UINT vCode = HIBYTE(nScrollCode);
    if (hCode != 0xFF)
        by.cx = target(SB_HORZ, hCode, m_lineDev.cx, pageX);
    if (vCode != 0xFF)
        by.cy = target(SB_VERT, vCode, m_lineDev.cy, pageY);
    return OnScrollBy(by, bDoScroll);
}

// The distance is in pixels. Limiting comes before the comparison, so a step at the end of the
// drawing returns FALSE. With bDoScroll FALSE the method just tells whether the view could move.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    DWORD style = GetStyle();
    CPoint old = GetDeviceScrollPosition();
    CPoint pos = old;
    if (style & WS_HSCROLL)
        pos.x = std::clamp<LONG>(old.x + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
    if (style & WS_VSCROLL)
        pos.y = std::clamp<LONG>(old.y + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
    if (pos == old)
        return FALSE;
    if (bDoScroll)
        ScrollToDevicePosition(pos);
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    DWORD style = GetStyle();
    if (!(style & (WS_HSCROLL | WS_VSCROLL)) || m_nMapMode == MM_SCALETOFIT)
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    int lines = QApplication::wheelScrollLines();
    // The wheel scrolls sideways when the horizontal bar is the only one.
    bool vertical = style & WS_VSCROLL;
    LONG line = vertical ? m_lineDev.cy : m_lineDev.cx;
    // Rolling forward is positive and moves up: 120 with 3 lines of 20 pixels gives -60.
    // Multiplying first keeps the part steps of fine wheels, so 40 gives -20, and the wide type
    // keeps the product from overflowing. A line can be 0 for a small total and then counts as 1
    // pixel.
    LONG distance = static_cast<LONG>(-static_cast<long long>(zDelta) * lines * std::max<LONG>(line, 1) / WHEEL_DELTA);
    CSize by = vertical ? CSize(0, distance) : CSize(distance, 0);
    OnScrollBy(by, TRUE);
    // The message counts as handled even at the end of the drawing, where nothing moves.
    return TRUE;
}
