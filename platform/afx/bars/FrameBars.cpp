// The frame's side of control bars: the bar list, docking, showing and hiding, the message bar
// and the key-state indicators.
#include "afxres.h"
#include "bars/DockBar.h"
#include "window/CmdUI.h"
#include "window/FrameResources.h"
#include "window/FrameWnd.h"
#include "window/MDIFrameWnd.h"
#include "win32/Input.h"

namespace {

// The sides in the order their dock bars are made (and laid out).
struct DockSide {
    DWORD align;
    UINT id;
};
constexpr DockSide kDockSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};

}  // namespace

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    // Adding a bar twice has no effect, so one RemoveControlBar is enough to take it off the list.
    if (pBar && !m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

// Bars whose window does not exist are passed over, since they have no id to compare. Null means
// no listed bar has the id.
CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (::IsWindow(pBar->m_hWnd) && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    for (const DockSide& side : kDockSides) {
        // A side that already has a bar with its id is skipped, so a later call adds just the
        // missing sides.
        if (!(dwDockStyle & side.align) || GetControlBar(side.id))
            continue;
        auto* pDockBar = new CDockBar;
        // The frame keeps no owning pointer to the dock bar; it is deleted in PostNcDestroy when
        // its window goes.
        pDockBar->m_bAutoDelete = TRUE;
        pDockBar->Create(this, side.align, side.id);   // a bar that is not made deletes itself
    }
    DelayRecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    if (!pBar)
        return;
    CDockBar* pDockBar = nullptr;
    for (const DockSide& side : kDockSides) {
        // With an id, only that side counts. With 0, the first side in table order that the bar
        // allows and the frame has is taken: a bar allowing left and bottom goes to the bottom, or
        // to the left if there is no bottom dock bar.
        if (nDockBarID ? side.id != nDockBarID : !(pBar->m_dwDockStyle & side.align))
            continue;
        CControlBar* found = GetControlBar(side.id);
        // The id alone does not prove the type, so IsDockBar guards the cast.
        if (found && found->IsDockBar()) {
            pDockBar = static_cast<CDockBar*>(found);
            break;
        }
    }
    DockControlBar(pBar, pDockBar, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT)
{
    // A bar docks only on a side it allows and where the frame has a dock bar.
    if (!pBar || !pDockBar || !(pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
        return;
    pDockBar->DockControlBar(pBar);
    DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    // The style changes before the layout, as OnSizeParent skips bars without WS_VISIBLE.
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

// Only raises a flag, so bars can call it repeatedly, even while being destroyed, without starting
// a layout from here.
void CFrameWnd::DelayRecalcLayout(BOOL) { m_bDelayedLayout = TRUE; }

// Toggles the bar that has the command's id, with an immediate layout. FALSE means that no bar has
// it.
BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (!pBar)
        return FALSE;
    ShowControlBar(pBar, !(pBar->GetStyle() & WS_VISIBLE), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        pCmdUI->ContinueRouting();
        return;
    }
    // Reads the bar's own style bit, the same one OnBarCheck toggles, so the check mark and the
    // command agree.
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nVK = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVK = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVK = VK_SCROLL; break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // The low bit of GetKeyState is the toggle state; the high bit, which tells whether the key is
    // down, is masked off.
    pCmdUI->Enable(::GetKeyState(nVK) & 1);
}

CWnd* CFrameWnd::GetMessageBar() { return GetDlgItem(AFX_IDW_STATUS_BAR); }

// A child frame borrows the message bar of its MDI frame, so prompts set on the child appear
// there.
CWnd* CMDIChildWnd::GetMessageBar()
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame ? pFrame->GetMessageBar() : nullptr;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The previous id is the result, and the new one is recorded even when there is no message bar
    // to show it.
    const UINT nIDLast = m_nIDLastMessage;
    m_nIDLastMessage = m_nIDTracking = static_cast<UINT>(wParam);
    CWnd* pMessageBar = GetMessageBar();
    if (!pMessageBar)
        return nIDLast;
    CString text;
    // Given text wins over the id. With neither, the string stays empty and the bar is cleared.
    if (lParam)
        text = reinterpret_cast<LPCTSTR>(lParam);
    else if (wParam)
        AfxLoadCommandPrompt(static_cast<UINT>(wParam), text);
    pMessageBar->SetWindowText(text);
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    // An id of 0 falls back to the idle message, so ending a prompt does not leave the bar blank.
    return SendMessage(WM_SETMESSAGESTRING, wParam ? wParam : AFX_IDS_IDLEMESSAGE, lParam);
}
