// Window classes, creation, placement, state and text of windows by handle.
#pragma once

#include "win32/Messages.h"
#include "win32/Styles.h"

// Declares the window part of the Win32 interface: constants, the structures that describe
// windows, and the functions that act on them. A WNDCLASS registered under a name supplies the
// window procedure, CreateWindowEx makes a window of that class, and its HWND is then the key to
// the other calls. Placement, painting, focus and text are reached through that handle, while
// messages carry structures such as CREATESTRUCT and WINDOWPOS to the window procedure.
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands
#define SW_HIDE 0
// Two names for one value, as with SW_SHOWMAXIMIZED and SW_MAXIMIZE below, so a switch can list
// just one of each pair.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// WM_SHOWWINDOW status
#define SW_PARENTCLOSING 1
#define SW_PARENTOPENING 3

// SetWindowPos flags and insert-after values
#define SWP_NOSIZE 0x0001
// The SWP_NO flags switch parts of the call off. NOSIZE, NOMOVE and NOZORDER together are 0x0007;
// adding SWP_FRAMECHANGED gives 0x0027, which refreshes the frame and leaves place, size and order
// alone.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
// The same value as a null handle, so a null insert-after asks for the top; to keep the order,
// pass SWP_NOZORDER.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

// GetWindow relations
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

// Get/SetWindowLong indexes
#define GWL_WNDPROC (-4)
// The fixed indexes are negative so that they can't collide with offsets into a window's
// cbWndExtra bytes, which start at 0.
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA

// RedrawWindow flags
#define RDW_INVALIDATE 0x0001
// Flags come as opposites: INVALIDATE and VALIDATE, INTERNALPAINT and NOINTERNALPAINT, ERASE and
// NOERASE, FRAME and NOFRAME.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

// WINDOWPLACEMENT flags
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCTSTR lpszMenuName;
    LPCTSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

// The fields run in exactly the reverse order of CreateWindowEx's parameters, from lpParam back to
// dwExStyle. Height therefore stands before width and y before x, which matters when the structure
// is filled by position.
typedef struct tagCREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT, *LPCREATESTRUCT;

typedef struct tagWINDOWPLACEMENT {
    // The structure's own size, which callers set by Win32 convention before passing it on.
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    // The place the window has when restored, kept apart from where it is while minimised or
    // maximised.
    RECT rcNormalPosition;
} WINDOWPLACEMENT, *LPWINDOWPLACEMENT;

typedef struct tagWINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    // SWP_ flags, which decide what of the structure counts: with SWP_NOMOVE x and y mean nothing,
    // with SWP_NOSIZE cx and cy.
    UINT flags;
} WINDOWPOS, *LPWINDOWPOS;

typedef struct tagMINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
} MINMAXINFO, *LPMINMAXINFO;

// The common head of WM_NOTIFY data. Larger notification structures begin with it, so a handler
// reads `code` first and then casts the pointer to the fuller type.
typedef struct tagNMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
} NMHDR, *LPNMHDR;

// Returning FALSE ends the enumeration early.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

// Registers a class by name; a second registration of the same name fails.
BOOL WINAPI RegisterClass(const WNDCLASS* lpWndClass);
BOOL WINAPI UnregisterClass(LPCTSTR lpClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfo(HINSTANCE hInstance, LPCTSTR lpClassName, LPWNDCLASS lpWndClass);
int WINAPI GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount);

// For a child window hMenu carries the control's ID instead of a menu, the number GetDlgItem looks
// for. lpParam reaches the window procedure as CREATESTRUCT's lpCreateParams.
HWND WINAPI CreateWindowEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int x, int y,
                           int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// A macro with eleven arguments, so it also rewrites a call to a class method named CreateWindow
// wherever this header is included.
#define CreateWindow(c, n, s, x, y, w, h, p, m, i, l) CreateWindowEx(0, c, n, s, x, y, w, h, p, m, i, l)
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
LRESULT WINAPI DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

LONG_PTR WINAPI GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR WINAPI SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// The cast keeps only what fits a LONG. Where pointers are wider, window procedures and user data
// that hold pointers have to go through GetWindowLongPtr and SetWindowLongPtr.
#define GetWindowLong(h, i) ((LONG)GetWindowLongPtr(h, i))
#define SetWindowLong(h, i, v) ((LONG)SetWindowLongPtr(h, i, (LONG_PTR)(v)))

HWND WINAPI GetParent(HWND hWnd);
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
HWND WINAPI GetTopWindow(HWND hWnd);
HWND WINAPI GetDesktopWindow();
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
HWND WINAPI FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
int WINAPI GetDlgCtrlID(HWND hWnd);
LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT message, WPARAM wParam, LPARAM lParam);

// The result tells whether the window was visible before, not whether the call worked.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI IsIconic(HWND hWnd);
// Minimises the window (it is not destroyed).
BOOL WINAPI CloseWindow(HWND hWnd);
BOOL WINAPI IsZoomed(HWND hWnd);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL WINAPI BringWindowToTop(HWND hWnd);
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be converted as two points.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);
HWND WINAPI WindowFromPoint(POINT point);

HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus();
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetActiveWindow();
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetForegroundWindow();
HWND WINAPI SetCapture(HWND hWnd);
HWND WINAPI GetCapture();
BOOL WINAPI ReleaseCapture();

// A null rectangle means the whole client area.
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
BOOL WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, void* hrgnUpdate, UINT flags);
BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);

BOOL WINAPI SetWindowText(HWND hWnd, LPCTSTR lpString);
// nMaxCount includes the ending 0, so a buffer for the full text needs GetWindowTextLength plus
// one.
int WINAPI GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount);
int WINAPI GetWindowTextLength(HWND hWnd);

BOOL WINAPI SetProp(HWND hWnd, LPCTSTR lpString, HANDLE hData);
HANDLE WINAPI GetProp(HWND hWnd, LPCTSTR lpString);
HANDLE WINAPI RemoveProp(HWND hWnd, LPCTSTR lpString);
