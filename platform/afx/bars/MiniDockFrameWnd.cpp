/*
 * Lets a bar float in a small popup frame that contains a single dock bar. Float creates the
 * frame, docks the bar in it, sizes the frame around it and then lays out the site the bar left.
 * When the last bar leaves, the dock bar posts WM_DESTROYEMPTYFLOAT and OnDestroyEmpty ends the
 * frame.
 */
#include "bars/MiniDockFrameWnd.h"

#include "afxres.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_DESTROYEMPTYFLOAT, OnDestroyEmpty)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CFrameWnd* pDockSite, DWORD dwBarAlign)
{
    if (!pDockSite || !::IsWindow(pDockSite->m_hWnd))
        return FALSE;
    m_pDockSite = pDockSite;
    CFrameWnd* pOwner = pDockSite->GetTopLevelFrame();
    if (!CFrameWnd::Create(nullptr, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 100, 40),
                           pOwner ? static_cast<CWnd*>(pOwner) : pDockSite, nullptr, WS_EX_TOOLWINDOW))
        return FALSE;
    // Without a side the bars lie horizontally, as on top. On failure the frame window already
    // exists, so the caller has to destroy it.
    if (!m_wndDockBar.Create(this, (dwBarAlign & CBRS_ALIGN_ANY) ? dwBarAlign & CBRS_ALIGN_ANY : CBRS_ALIGN_TOP,
                             AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    // IsFloating reads this flag, and Float relies on it when it casts a bar's parent frame to
    // this class.
    m_wndDockBar.m_bFloating = TRUE;
    // The bars' commands and notifications still go to their own frame.
    m_wndDockBar.SetOwner(pDockSite);
    return TRUE;
}

void CMiniDockFrameWnd::FitToBar()
{
    const BOOL bHorz = (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, bHorz);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    // The difference between window and client size is the caption and borders. With a window 116
    // wide, a client 100 wide and a bar of 200, the new width is 216. At least one client pixel
    // remains when no bar is visible.
    const int cx = window.Width() - client.Width() + std::max(1, static_cast<int>(size.cx));
    const int cy = window.Height() - client.Height() + std::max(1, static_cast<int>(size.cy));
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

void CMiniDockFrameWnd::OnClose()
{
    // The bars stay docked and alive. Destroying the frame here would destroy their windows as its
    // children.
    for (CControlBar* pBar : m_wndDockBar.GetBars())
        pBar->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

LRESULT CMiniDockFrameWnd::OnDestroyEmpty(WPARAM, LPARAM)
{
    // Checked again because a bar may have been docked here after the message was posted.
    if (m_wndDockBar.GetBars().empty())
        DestroyWindow();
    return 0;
}

CMiniDockFrameWnd* CMiniDockFrameWnd::Float(CFrameWnd* pDockSite, CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pDockSite || !pBar || !::IsWindow(pBar->m_hWnd))
        return nullptr;
    // A bar that already floats just has its frame moved; dwStyle is not applied then.
    if (pBar->IsFloating()) {
        auto* pFloat = static_cast<CMiniDockFrameWnd*>(pBar->GetParentFrame());
        pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return pFloat;
    }
    auto* pFloat = new CMiniDockFrameWnd;
    if (!pFloat->Create(pDockSite, dwStyle)) {
        // A window deletes its object when destroyed; one never made is deleted here.
        if (pFloat->m_hWnd)
            pFloat->DestroyWindow();
        else
            delete pFloat;
        return nullptr;
    }
    // The small frame's caption is the bar's.
    CString caption;
    pBar->GetWindowText(caption);
    pFloat->SetWindowText(caption);
    pFloat->m_wndDockBar.DockControlBar(pBar);
    pFloat->FitToBar();
    // A hidden bar keeps its new frame hidden too.
    if (pBar->IsVisible())
        pFloat->ShowWindow(SW_SHOWNOACTIVATE);
    // Placed once shown, when the window's frame is known.
    pFloat->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Closes the room the bar took up in its former place.
    pDockSite->RecalcLayout();
    return pFloat;
}
