// CMiniDockFrameWnd: the small tool window a floating bar lives in: a captioned pop-up owned by
// the bar's frame, holding one floating dock bar sized to the bar. Made by Float (what the
// framework's CFrameWnd::FloatControlBar does); it destroys itself when its last bar docks
// elsewhere. The bar stays its frame's (GetDockingFrame, the bar state, the commands).
#pragma once

#include "bars/DockBar.h"
#include "window/FrameWnd.h"

class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();

    // Takes the bar out of its side into a new floating frame at the screen point, laid out
    // along dwStyle's side (CBRS_ALIGN_TOP when none); a floating bar's frame is moved there.
    // The frame, or null when none could be made.
    static CMiniDockFrameWnd* Float(CFrameWnd* pDockSite, CControlBar* pBar, CPoint point,
                                    DWORD dwStyle = CBRS_ALIGN_TOP);
    ~CMiniDockFrameWnd() override;

    // The window owned by the dock site's top-level frame, with its floating dock bar laying
    // out along dwBarAlign (CBRS_ALIGN_TOP: the buttons run across). FALSE leaves a window
    // made without its dock bar to the caller to destroy.
    BOOL Create(CFrameWnd* pDockSite, DWORD dwBarAlign);
    // The client area fitted to the docked bar; the window keeps its top-left corner.
    void FitToBar();
    // Closing the window hides its bars with it (the bars stay the dock site's).
    afx_msg void OnClose();
    // Its dock bar left empty: the window goes (a bar docked again in the meantime keeps it).
    afx_msg LRESULT OnDestroyEmpty(WPARAM, LPARAM);

    CDockBar m_wndDockBar;          // the floating dock bar (AFX_IDW_DOCKBAR_FLOAT)
    CFrameWnd* m_pDockSite = nullptr;  // the frame the bars belong to

protected:
    DECLARE_MESSAGE_MAP()
};
