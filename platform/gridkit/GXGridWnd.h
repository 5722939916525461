// CGXGridWnd: a grid in a child window, made by Create or over a dialog control of the kit's
// window class "GXWND" (SubclassDlgItem, then Initialize). It draws, scrolls, selects and
// edits through its grid core.
#pragma once

#include "GXGridCore.h"
#include "window/Wnd.h"

// The window class of grid controls in dialog templates (registered by GXInit).
#define GX_GRID_WNDCLASS "GXWND"

class CGXGridWnd : public CWnd, public CGXGridCore {
    DECLARE_DYNCREATE(CGXGridWnd)
public:
    CGXGridWnd();
    ~CGXGridWnd() override;

    // Registers "GXWND" (once) for the module and returns the name.
    static LPCTSTR RegisterClass(HINSTANCE hInstance = nullptr);

    // A child grid window; call Initialize before using the grid.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExStyle = 0);
    // Completes the grid once its window exists: the kit's cell controls, the initial update
    // (OnGridInitialUpdate) and the scroll bars. Further calls do nothing.
    virtual void Initialize();
    BOOL IsInitialized() const { return m_bInitDone; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitDone = FALSE;
};
