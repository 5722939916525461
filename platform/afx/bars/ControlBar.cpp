/*
 * Gives the bars of a frame their common life: creation, placement along a side, message routing
 * and command prompts. CreateBar records the frame in m_pDockSite and joins its bar list. Layout
 * then arrives as WM_SIZEPARENT: OnSizeParent gets a size from the virtual CalcFixedLayout, and
 * PlaceInParent cuts it out of the free rectangle that the bars consume in turn. Style and
 * visibility changes only ask the frame for a later layout. OnDestroy drops the links to the frame
 * and the dock bar.
 */
#include "bars/ControlBar.h"

#include "bars/DockBar.h"
#include "afxres.h"
#include "window/FrameWnd.h"
#include "window/MDIFrameWnd.h"
#include "win32/Input.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kStatusCheckTimer = 0xE000;   // ends a fly-by prompt once the mouse has left

}  // namespace

CControlBar::CControlBar() = default;

// Serves a bar that goes without having passed through OnDestroy, which leaves both pointers null.
// Without it the frame's list or the dock bar would keep a dangling pointer.
CControlBar::~CControlBar()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwCtrlStyle,
                            const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    if (!pParentWnd || !::IsWindow(pParentWnd->m_hWnd))
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame that lays the bar out: the parent itself, or the parent's frame.
    if (pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    else
        m_pDockSite = pParentWnd->GetParentFrame();
    // The CBRS_ bits share the low word with control styles, so they are masked out here and only
    // dwCtrlStyle fills that word. For example WS_VISIBLE | CBRS_TOP (0x10002800) leaves 0x2800 in
    // m_dwStyle and, with no control styles, gives the window 0x50000000.
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | WS_CHILD;
    if (!CreateEx(0, lpszClassName, lpszWindowName, dwWindowStyle, rect, pParentWnd, nID, lpParam)) {
        m_pDockSite = nullptr;
        return FALSE;
    }
    // WindowProc and SetStatusText send to this owner, so a bar whose parent is not a frame still
    // reaches the frame above it.
    SetOwner(m_pDockSite ? static_cast<CWnd*>(m_pDockSite) : pParentWnd);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    return TRUE;
}

int CControlBar::GetCount() const { return 0; }

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle == (dwStyle & CBRS_ALL))
        return;
    m_dwStyle = dwStyle & CBRS_ALL;
    Invalidate();
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

BOOL CControlBar::IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }

BOOL CControlBar::IsFloating() const { return m_pDockBar && m_pDockBar->m_bFloating; }

// A floating bar's parent frame is the small one around it, so the recorded dock site is preferred
// then. Null is possible when there is neither a parent frame nor a dock site.
CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (IsFloating() && m_pDockSite)
        return m_pDockSite;
    CFrameWnd* pFrame = GetParentFrame();
    return pFrame ? pFrame : m_pDockSite;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The base knows only its borders, by default 12 by 2. A stretched extent is given as 32767,
    // meaning as long as possible, and PlaceInParent clips it to the free room.
    CSize size(m_cxLeftBorder + m_cxRightBorder, m_cyTopBorder + m_cyBottomBorder);
    if (bStretch)
        (bHorz ? size.cx : size.cy) = 32767;
    return size;
}

void CControlBar::PlaceInParent(AFX_SIZEPARENTPARAMS* p, CSize size)
{
    if (!(m_dwStyle & CBRS_ALIGN_ANY))
        return;   // a bar without alignment stays where it was put
    CRect rect(p->rect);
    // Sizes are clamped to what is left, and a negative remainder counts as 0, so a crowded frame
    // gives a bar less room instead of an inverted rectangle.
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        const LONG cy = std::min<LONG>(size.cy, std::max<LONG>(0, rect.Height()));
        rect.right = rect.left + std::min<LONG>(size.cx, std::max<LONG>(0, rect.Width()));
        // One assignment sets both the bar's inner edge and the new edge of the free area. With
        // free rows 0 to 300 and cy 26, a top bar gets 0 to 26 and leaves 26 to 300; a bottom bar
        // gets 274 to 300 and leaves 0 to 274.
        if (m_dwStyle & CBRS_ALIGN_TOP)
            p->rect.top = rect.bottom = rect.top + cy;
        else
            p->rect.bottom = rect.top = rect.bottom - cy;
        p->sizeTotal.cy += cy;
    } else {
        const LONG cx = std::min<LONG>(size.cx, std::max<LONG>(0, rect.Width()));
        rect.bottom = rect.top + std::min<LONG>(size.cy, std::max<LONG>(0, rect.Height()));
        if (m_dwStyle & CBRS_ALIGN_LEFT)
            p->rect.left = rect.right = rect.left + cx;
        else
            p->rect.right = rect.left = rect.right - cx;
        p->sizeTotal.cx += cx;
    }
    CRect current;
    GetWindowRect(&current);
    GetParent()->ScreenToClient(&current);
    // An unchanged bar is not moved, which spares it a repaint on each layout.
    if (current != rect)
        MoveWindow(&rect, TRUE);
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* p = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar leaves the free rectangle untouched, so its neighbours close the gap.
    if (!p || !(GetStyle() & WS_VISIBLE))
        return 0;
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    PlaceInParent(p, CalcFixedLayout(p->bStretch, bHorz));
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars keep their state until they show again.
    if (!(GetStyle() & WS_VISIBLE))
        return 0;
    CWnd* pOwner = GetOwner();
    CFrameWnd* pTarget = pOwner && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pOwner)
                                                                              : GetParentFrame();
    // Items without a handler are disabled only if both the sender asks for it and the target
    // frame has m_bAutoMenuEnable set.
    if (pTarget)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam) && pTarget->m_bAutoMenuEnable);
    return 0;
}

void CControlBar::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CWnd::OnShowWindow(bShow, nStatus);
    if (m_pDockSite && !m_bDockBar)
        m_pDockSite->DelayRecalcLayout();
}

void CControlBar::OnDestroy()
{
    // Must come first: ending the prompt kills a timer of this window and messages the owner.
    if (m_nStatusShown != -1)
        SetStatusText(-1);
    if (m_pDockBar)
        m_pDockBar->RemoveControlBar(this);
    // The frame may go before this object does.
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    CWnd::OnDestroy();
}

// Returns TRUE only when the prompt changed. The shown id is remembered, so repeated calls while
// the mouse stays on one item send nothing.
BOOL CControlBar::SetStatusText(INT_PTR nHit)
{
    CWnd* pOwner = GetOwner();
    if (!pOwner)
        return FALSE;
    if (nHit == -1) {
        KillTimer(kStatusCheckTimer);
        if (m_nStatusShown == -1)
            return FALSE;
        m_nStatusShown = -1;
        pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return TRUE;
    }
    if (m_nStatusShown == nHit)
        return FALSE;
    m_nStatusShown = nHit;
    pOwner->SendMessage(WM_SETMESSAGESTRING, static_cast<WPARAM>(nHit));
    SetTimer(kStatusCheckTimer, 200, nullptr);
    return TRUE;
}

void CControlBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStatusCheckTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    POINT pt{};
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(&rect);
    // The timer repeats until the cursor is outside the whole bar; SetStatusText(-1) then stops
    // it.
    if (!rect.PtInRect(pt))
        SetStatusText(-1);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The notifications of the bar's controls go to the bar's owner, which routes them as
    // commands (a combo box in a tool bar reaches the view through the frame).
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM: {
        LRESULT lResult = 0;
        // The bar's own handlers come first; only what they decline goes on to the owner.
        if (OnWndMsg(message, wParam, lParam, &lResult))
            return lResult;
        CWnd* pOwner = GetOwner();
        // A bar that is its own owner would otherwise send the message to itself without end.
        if (pOwner && pOwner->m_hWnd != m_hWnd)
            return pOwner->SendMessage(message, wParam, lParam);
        return DefWindowProc(message, wParam, lParam);
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CControlBar::PostNcDestroy()
{
    // The window is already gone here, and no member may be touched after the delete.
    if (m_bAutoDelete)
        delete this;
}
