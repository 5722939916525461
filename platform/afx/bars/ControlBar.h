// CControlBar: the base of the bars a frame lays out around its client pane (tool bars, status
// bars, dialog bars and the dock bars that hold docked bars).
#pragma once

#include "window/Wnd.h"

class CCmdUI;
class CDockBar;
class CFrameWnd;

// Bar styles (the low word of a bar's style and the gripper bit), kept in m_dwStyle.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

#ifndef WM_POPMESSAGESTRING
#define WM_POPMESSAGESTRING 0x0375
#endif

// What a frame hands its bars in WM_SIZEPARENT: the part of the client area still free.
struct AFX_SIZEPARENTPARAMS {
    void* hDWP = nullptr;
    RECT rect{};            // shrinks by each bar that takes its side
    SIZE sizeTotal{0, 0};   // the room the bars took
    BOOL bStretch = TRUE;   // bars stretch along their side
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    BOOL m_bAutoDelete = FALSE;   // the object is deleted with its window
    DWORD m_dwStyle = 0;          // CBRS_ styles
    DWORD m_dwDockStyle = 0;      // the sides it may dock on (CBRS_ALIGN_)
    CFrameWnd* m_pDockSite = nullptr;   // the frame that lays it out
    CDockBar* m_pDockBar = nullptr;     // the dock bar holding it, or null
    int m_cxLeftBorder = 6, m_cxRightBorder = 6, m_cyTopBorder = 1, m_cyBottomBorder = 1;

    // The number of items (buttons or panes).
    virtual int GetCount() const;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
    // Allows docking on the given sides (CBRS_ALIGN_); 0 docks nowhere.
    void EnableDocking(DWORD dwDockStyle);
    // Docked in the dock bar of a floating frame (CMiniDockFrameWnd::Float).
    BOOL IsFloating() const;
    BOOL IsDockBar() const { return m_bDockBar; }
    BOOL IsVisible() const;
    BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || !(m_dwStyle & CBRS_ORIENT_VERT); }
    // The frame the bar docks in (for a floating bar, the frame it belongs to, not the small
    // frame it floats in).
    CFrameWnd* GetDockingFrame() const;

    // The bar's size on its side (the other extent is the frame's when bStretch).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Updates the items from the command handlers of the target (idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    // Shows a command's prompt in the frame's message bar while the mouse is over it (-1 ends).
    BOOL SetStatusText(INT_PTR nHit);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    BOOL m_bDockBar = FALSE;
    INT_PTR m_nStatusShown = -1;   // the command whose prompt the bar shows, or -1

    // Creates the window of the bar in pParentWnd: the CBRS_ part of dwStyle stays in m_dwStyle,
    // the window gets the rest with the control's own styles dwCtrlStyle.
    BOOL CreateBar(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwCtrlStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // Where the bar is placed in the area it is given (its alignment); moves the window.
    virtual void PlaceInParent(AFX_SIZEPARENTPARAMS* pParams, CSize size);

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    friend class CFrameWnd;
    friend class CDockBar;
};
