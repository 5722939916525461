// CWnd: the object behind a window handle, with its message handlers.
#pragma once

#include "core/Geometry.h"
#include "core/String.h"
#include "window/CmdTarget.h"
#include "win32/Window.h"
#include "win32/ScrollInfo.h"

class CDC;
class CFont;
class CMenu;
class CFrameWnd;
class CScrollBar;
class CDataExchange;
struct CCreateContext;
struct tagPAINTSTRUCT;
typedef tagPAINTSTRUCT* LPPAINTSTRUCT;
namespace afxres {
struct DialogTemplate;
}

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool operator==(const CWnd& wnd) const { return m_hWnd == wnd.m_hWnd; }
    bool operator!=(const CWnd& wnd) const { return m_hWnd != wnd.m_hWnd; }

    // The object of a handle: the attached CWnd, else a temporary one that lives until the
    // next idle pass. Null for a null handle.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // Only the attached CWnd, or null.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    // The object of a handle as an object of pClass: the attached one when it is of that class,
    // else a temporary one that pfnMake makes, living until the next idle pass. Null for a
    // null handle. Casting what FromHandle returns to a class it is not would be unsound.
    static CWnd* PASCAL FromHandleAs(HWND hWnd, const CRuntimeClass* pClass, CWnd* (*pfnMake)());
    // Deletes the temporary objects FromHandle and FromHandleAs made (called on idle).
    static void PASCAL DeleteTempMap();

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Routes the window's messages through this object from now on.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation and destruction
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                          int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Adjusts the creation parameters; the default registers the framework's window class.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called after the last message (WM_NCDESTROY); frames and views delete themselves here.
    virtual void PostNcDestroy();
    virtual void PreSubclassWindow();

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Runs the default window procedure on the message being handled.
    LRESULT Default();
    static const MSG* PASCAL GetCurrentMessage();

    // Style and identity
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);

    // Relatives
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    // The frame window that holds this window (by default not counting MDI children' own frame).
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    BOOL IsChild(const CWnd* pWnd) const;
    static CWnd* PASCAL GetDesktopWindow();
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    static CWnd* PASCAL GetFocus();
    static CWnd* PASCAL GetCapture();
    static CWnd* PASCAL GetActiveWindow();
    static CWnd* PASCAL GetForegroundWindow();

    // Placement
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();

    // State
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    CWnd* SetCapture();

    // Painting
    CDC* GetDC();                 // a client DC; give it back with ReleaseDC
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // The window's own scroll bars (SB_HORZ, SB_VERT).
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;
    // The largest position the bar reaches (its range less a page).
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    // Shows (or hides) the bar.
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);

    // Text and font
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    // The window's big (title and task switcher) or small icon; returns the one it had.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Dialog data and dialog controls (dialogs, form views, dialog bars, property pages)
    // Runs DoDataExchange: controls to members (TRUE, validating) or members to controls;
    // FALSE when a validation failed (the user has been told, the control has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and unchecks the others of the range.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The id of the checked button of the range, 0 when none is.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // Sends the initial data (DLGINIT: combo and list entries) of the resource to the controls;
    // TRUE when there is none, FALSE when it cannot be read.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    // Makes this window from a dialog template of the resources: a child of pParentWnd when
    // the template has WS_CHILD (form views, dialog bars, pages), else an owned pop-up.
    // WM_INITDIALOG is sent once the controls exist.
    BOOL CreateDlg(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    BOOL CreateDlgIndirect(const afxres::DialogTemplate& dialogTemplate, CWnd* pParentWnd, HINSTANCE hInst = nullptr);
    // The dialog keys (Tab, arrows, Enter, mnemonics) of a window made from a template that is
    // not a dialog (form views, dialog bars): the frames' accelerators go first. TRUE when used.
    BOOL PreTranslateInput(LPMSG lpMsg);

    // Reflection: a control's notifications and owner-draw messages, sent to its parent,
    // come back to the control's own message map (ON_CONTROL_REFLECT and kin).
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Reflects the message being handled to the child that sent it; TRUE when it took it.
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);

    // Menu of a top-level window
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // Timers
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);

    // A message box owned by this window (the caption defaults to the application's title).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // Updates the command state of child controls that carry command ids (bars, dialog bars).
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // Window procedure of the object: OnWndMsg, else DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND: a menu, accelerator or bar command whose update handler disables it is not run.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Default message handlers (each runs the default window procedure)
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSysColorChange();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnDrawItem(int nIDCtl, struct tagDRAWITEMSTRUCT* lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, struct tagMEASUREITEMSTRUCT* lpMeasureItemStruct);
    afx_msg int OnCompareItem(int nIDCtl, struct tagCOMPAREITEMSTRUCT* lpCompareItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, struct tagDELETEITEMSTRUCT* lpDeleteItemStruct);
    // Colours of a child control (nCtlColor: CTLCOLOR_EDIT ...); the brush paints its background.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

protected:
    WNDPROC m_pfnSuper = nullptr;   // the class's procedure that DefWindowProc passes on to

    DECLARE_MESSAGE_MAP()

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend void AfxAttachCreatingWindow(HWND hWnd);
};

// The scroll-bar control of a handle as a CScrollBar (WM_HSCROLL and WM_VSCROLL handlers get
// it), or null for a window's own scroll bars.
CScrollBar* AFXAPI AfxScrollBarFromHandle(HWND hWnd);

// The window procedure of every window with a permanent CWnd.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class with these attributes and returns its name.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                                   HICON hIcon = nullptr);

// Registers the framework's own classes below (done by PreCreateWindow when needed).
void AfxEnsureFrameworkClasses();

// The framework's own class names (registered on first use).
#define AFX_WND "AfxWnd"
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView"
#define AFX_WNDMDIFRAME "AfxMDIFrame"
#define AFX_WNDCONTROLBAR "AfxControlBar"

// Window message map entries. Handlers have the framework's signatures.
#define AFX_WM_ENTRY(msg, body) AFX_MSG_ENTRY(msg, 0, 0, 0, nullptr, body)
#define AFX_PT_LPARAM CPoint(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam))
#define ON_WM_CREATE() \
    AFX_WM_ENTRY(WM_CREATE, call.result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, self->OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_WM_ENTRY(WM_ERASEBKGND, call.result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))))
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, self->OnSize((UINT)call.wParam, (short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, self->OnMove((short)LOWORD(call.lParam), (short)HIWORD(call.lParam)))
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, self->OnClose())
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, self->OnTimer((UINT_PTR)call.wParam))
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, self->OnShowWindow((BOOL)call.wParam, (UINT)call.lParam))
#define ON_WM_ACTIVATE()                                                                              \
    AFX_WM_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(call.wParam), CWnd::FromHandle((HWND)call.lParam), \
                                               (BOOL)HIWORD(call.wParam)))
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle((HWND)call.wParam)))
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle((HWND)call.wParam)))
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, self->OnEnable((BOOL)call.wParam))
#define ON_WM_SETCURSOR()                                                                                  \
    AFX_WM_ENTRY(WM_SETCURSOR, call.result = self->OnSetCursor(CWnd::FromHandle((HWND)call.wParam),       \
                                                               (short)LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MOUSEACTIVATE()                                                                                   \
    AFX_WM_ENTRY(WM_MOUSEACTIVATE, call.result = self->OnMouseActivate(CWnd::FromHandle((HWND)call.wParam),    \
                                                                       (short)LOWORD(call.lParam), HIWORD(call.lParam)))
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, self->OnMouseMove((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, self->OnLButtonDown((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, self->OnLButtonUp((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, self->OnLButtonDblClk((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, self->OnRButtonDown((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, self->OnRButtonUp((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_RBUTTONDBLCLK() AFX_WM_ENTRY(WM_RBUTTONDBLCLK, self->OnRButtonDblClk((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_MBUTTONDOWN() AFX_WM_ENTRY(WM_MBUTTONDOWN, self->OnMButtonDown((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_MBUTTONUP() AFX_WM_ENTRY(WM_MBUTTONUP, self->OnMButtonUp((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_MBUTTONDBLCLK() AFX_WM_ENTRY(WM_MBUTTONDBLCLK, self->OnMButtonDblClk((UINT)call.wParam, AFX_PT_LPARAM))
#define ON_WM_MOUSEWHEEL()                                                                             \
    AFX_WM_ENTRY(WM_MOUSEWHEEL, call.result = self->OnMouseWheel(LOWORD(call.wParam),                \
                                                                 (short)HIWORD(call.wParam), AFX_PT_LPARAM))
#define AFX_KEY_ARGS (UINT) call.wParam, LOWORD(call.lParam), HIWORD(call.lParam)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, self->OnKeyDown(AFX_KEY_ARGS))
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, self->OnKeyUp(AFX_KEY_ARGS))
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, self->OnChar(AFX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() AFX_WM_ENTRY(WM_SYSKEYDOWN, self->OnSysKeyDown(AFX_KEY_ARGS))
#define ON_WM_SYSKEYUP() AFX_WM_ENTRY(WM_SYSKEYUP, self->OnSysKeyUp(AFX_KEY_ARGS))
#define ON_WM_SYSCHAR() AFX_WM_ENTRY(WM_SYSCHAR, self->OnSysChar(AFX_KEY_ARGS))
#define ON_WM_CONTEXTMENU() \
    AFX_WM_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle((HWND)call.wParam), AFX_PT_LPARAM))
#define ON_WM_HSCROLL()                                                                         \
    AFX_WM_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam),  \
                                             AfxScrollBarFromHandle((HWND)call.lParam)))
#define ON_WM_VSCROLL()                                                                         \
    AFX_WM_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam),  \
                                             AfxScrollBarFromHandle((HWND)call.lParam)))
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange())
#define ON_WM_PALETTECHANGED() AFX_WM_ENTRY(WM_PALETTECHANGED, self->OnPaletteChanged(CWnd::FromHandle((HWND)call.wParam)))
#define ON_WM_QUERYNEWPALETTE() AFX_WM_ENTRY(WM_QUERYNEWPALETTE, call.result = self->OnQueryNewPalette())
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, self->OnParentNotify(LOWORD(call.wParam), call.lParam))
#define ON_WM_INITMENU() AFX_WM_ENTRY(WM_INITMENU, self->OnInitMenu(CMenu::FromHandle((HMENU)call.wParam)))
#define ON_WM_INITMENUPOPUP()                                                                                \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, self->OnInitMenuPopup(CMenu::FromHandle((HMENU)call.wParam),             \
                                                         LOWORD(call.lParam), (BOOL)HIWORD(call.lParam)))
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(CWnd::FromHandle((HWND)call.lParam)))
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, call.result = self->OnGetDlgCode())
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, self->OnSysCommand((UINT)call.wParam, call.lParam))
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
#define ON_WM_MDIACTIVATE()                                                                                 \
    AFX_WM_ENTRY(WM_MDIACTIVATE, self->OnMDIActivate(reinterpret_cast<HWND>(call.lParam) == self->m_hWnd,  \
                                                     CWnd::FromHandle((HWND)call.lParam),                  \
                                                     CWnd::FromHandle((HWND)call.wParam)))
#define ON_WM_DRAWITEM() \
    AFX_WM_ENTRY(WM_DRAWITEM, self->OnDrawItem((int)call.wParam, reinterpret_cast<struct tagDRAWITEMSTRUCT*>(call.lParam)))
#define ON_WM_MEASUREITEM()                     \
    AFX_WM_ENTRY(WM_MEASUREITEM,                \
                 self->OnMeasureItem((int)call.wParam, reinterpret_cast<struct tagMEASUREITEMSTRUCT*>(call.lParam)))
#define ON_WM_COMPAREITEM()                                                                           \
    AFX_WM_ENTRY(WM_COMPAREITEM, call.result = self->OnCompareItem(                                       \
                                     (int)call.wParam, reinterpret_cast<struct tagCOMPAREITEMSTRUCT*>(call.lParam)))
#define ON_WM_DELETEITEM() \
    AFX_WM_ENTRY(WM_DELETEITEM, self->OnDeleteItem((int)call.wParam, reinterpret_cast<struct tagDELETEITEMSTRUCT*>(call.lParam)))
#define ON_WM_CTLCOLOR()                                                                                          \
    AFX_MSG_ENTRY(WM_CTLCOLORMSGBOX, 0, 0, 0, nullptr,                                                            \
                  call.result = reinterpret_cast<LRESULT>(self->OnCtlColor(                                      \
                      CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), CWnd::FromHandle((HWND)call.lParam),   \
                      call.message - WM_CTLCOLORMSGBOX)))

// Control colour kinds (nCtlColor of OnCtlColor)
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Reflected messages reach the control's map as WM_REFLECT_BASE plus the message.
#define WM_REFLECT_BASE 0xBC00
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, self->memberFxn())
// The handler returns FALSE to let the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, return self->memberFxn())
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                      \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,               \
                  self->memberFxn(static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR,                       \
                                  static_cast<AFX_NOTIFY*>(call.pExtra)->pResult))
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                   \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr,               \
                  return self->memberFxn(static_cast<AFX_NOTIFY*>(call.pExtra)->pNMHDR,                \
                                         static_cast<AFX_NOTIFY*>(call.pExtra)->pResult))
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor): a non-null brush is the control's background.
#define ON_WM_CTLCOLOR_REFLECT()                                                                        \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                       \
                 call.result = reinterpret_cast<LRESULT>(self->CtlColor(                                \
                     CDC::FromHandle(reinterpret_cast<HDC>(call.wParam)), (UINT)call.lParam)))
// Owner drawing handled by the control itself: void DrawItem(LPDRAWITEMSTRUCT) and
// void MeasureItem(LPMEASUREITEMSTRUCT).
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, self->DrawItem(reinterpret_cast<struct tagDRAWITEMSTRUCT*>(call.lParam)))
#define ON_WM_MEASUREITEM_REFLECT()                 \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, \
                 self->MeasureItem(reinterpret_cast<struct tagMEASUREITEMSTRUCT*>(call.lParam)))
#define ON_WM_HSCROLL_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, self->HScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam)))
#define ON_WM_VSCROLL_REFLECT() \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, self->VScroll(LOWORD(call.wParam), (short)HIWORD(call.wParam)))
