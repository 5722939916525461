/*
 * Wraps a scroll-bar window in a CWnd whose members call the Win32 scroll functions on m_hWnd, so
 * range, page and position live in the control. Creation goes through CWnd::Create by class name,
 * and AfxScrollBarFromHandle gives a window made elsewhere the same class.
 */
#include "controls/ScrollBar.h"

#include "win32/CommCtrl.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar::~CScrollBar() { DestroyWindow(); }

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    InitCommonControls();
    return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) { ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw); }

// Fills in cbSize itself but leaves fMask to the caller, and reports TRUE once the call is made,
// since ::SetScrollInfo returns a position and not a success flag.
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

// The highest position the thumb can reach: with nMax 100 and nPage 10 it is 100 - 9 = 91; a page
// of 0 or 1 leaves nMax as it is.
int CScrollBar::GetScrollLimit()
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(&si, SIF_RANGE | SIF_PAGE))
        return 0;
    return si.nMax - (si.nPage > 1 ? static_cast<int>(si.nPage) - 1 : 0);
}

void CScrollBar::ShowScrollBar(BOOL bShow) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags); }

CScrollBar* AFXAPI AfxScrollBarFromHandle(HWND hWnd)
{
    // The object is a CScrollBar either way: the attached one, or a temporary one made here.
    CWnd* pWnd = CWnd::FromHandleAs(hWnd, RUNTIME_CLASS(CScrollBar), []() -> CWnd* { return new CScrollBar; });
    return static_cast<CScrollBar*>(pWnd);
}
