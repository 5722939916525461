// CGXGridWnd: a grid in a child window, made by Create or over a dialog control of the kit's
// window class "GXWND" (SubclassDlgItem, then Initialize). It draws, scrolls, selects and
// edits through its grid core.
#pragma once

#include "GXGridHost.h"

// The window class of grid controls in dialog templates (registered by GXInit).
#define GX_GRID_WNDCLASS "GXWND"

class CGXGridWnd : public CGXGridHost<CWnd> {
    DECLARE_DYNCREATE(CGXGridWnd)
public:
    CGXGridWnd();
    ~CGXGridWnd() override;

    // Registers "GXWND" (once) for the module and returns the name.
    static LPCTSTR RegisterClass(HINSTANCE hInstance = nullptr);

    // A child grid window; call Initialize before using the grid.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwExStyle = 0);
    using CWnd::Create;
    // Completes the grid once its window exists: the kit's cell controls, the initial update
    // (OnGridInitialUpdate) and the scroll bars. Further calls do nothing.
    virtual void Initialize();
    BOOL IsInitialized() const { return m_bInitDone; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInitDone = FALSE;
};
