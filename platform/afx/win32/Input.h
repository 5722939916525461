// Keyboard and mouse state, cursors, system colours and metrics, the beep.
#pragma once

#include "core/Geometry.h"
#include "core/Types.h"
#include "win32/Handles.h"
#include "resources/Resource.h"
#include "win32/VirtualKeys.h"

// High bit (negative result): the key is down; low bit: a toggle key is on.
SHORT WINAPI GetKeyState(int nVirtKey);
SHORT WINAPI GetAsyncKeyState(int vKey);
UINT WINAPI GetDoubleClickTime();
BOOL WINAPI GetCursorPos(POINT* lpPoint);
BOOL WINAPI SetCursorPos(int x, int y);
// Confines the pointer to the screen rectangle: while one is set, GetCursorPos and the mouse
// messages of the windows see the pointer inside it (right and bottom excluded); null frees it.
BOOL WINAPI ClipCursor(const RECT* lpRect);
// The confining rectangle; the whole screen while none is set.
BOOL WINAPI GetClipCursor(RECT* lpRect);

// Standard cursors (LoadCursor with a null instance).
#define IDC_ARROW ((LPCTSTR)32512)
#define IDC_IBEAM ((LPCTSTR)32513)
#define IDC_WAIT ((LPCTSTR)32514)
#define IDC_CROSS ((LPCTSTR)32515)
#define IDC_UPARROW ((LPCTSTR)32516)
#define IDC_SIZENWSE ((LPCTSTR)32642)
#define IDC_SIZENESW ((LPCTSTR)32643)
#define IDC_SIZEWE ((LPCTSTR)32644)
#define IDC_SIZENS ((LPCTSTR)32645)
#define IDC_SIZEALL ((LPCTSTR)32646)
#define IDC_NO ((LPCTSTR)32648)
#define IDC_HAND ((LPCTSTR)32649)
#define IDC_APPSTARTING ((LPCTSTR)32650)
#define IDC_HELP ((LPCTSTR)32651)

// A standard cursor by id (null instance), or a cursor resource of the module; loading one
// twice gives the same handle.
HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
BOOL WINAPI DestroyCursor(HCURSOR hCursor);
// Shows the cursor over the window that has the mouse (or the capture); returns the previous one.
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor();
int WINAPI ShowCursor(BOOL bShow);

// Standard icons (LoadIcon with a null instance).
#define IDI_APPLICATION ((LPCTSTR)32512)
#define IDI_HAND ((LPCTSTR)32513)
#define IDI_QUESTION ((LPCTSTR)32514)
#define IDI_EXCLAMATION ((LPCTSTR)32515)
#define IDI_ASTERISK ((LPCTSTR)32516)
#define IDI_WINLOGO ((LPCTSTR)32517)
#define IDI_SHIELD ((LPCTSTR)32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// A standard icon by id (null instance), or an icon resource of the module at the system's
// icon size (SM_CXICON); loading one twice gives the same handle. Null when there is none.
HICON WINAPI LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
// Loaded icons are shared and live with the program: TRUE for an icon handle, FALSE otherwise.
BOOL WINAPI DestroyIcon(HICON hIcon);
// Draws the icon with its top left at the logical point, through its transparency mask.
BOOL WINAPI DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// System colours
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

// Colour of a system element from the application's palette.
DWORD WINAPI GetSysColor(int nIndex);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CMONITORS 80

int WINAPI GetSystemMetrics(int nIndex);

// SPI_GETWORKAREA: the primary screen's area not taken by the desktop's panels, into the RECT
// pvParam points to. Other actions are not supported (FALSE).
#define SPI_GETWORKAREA 0x0030
BOOL WINAPI SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

BOOL WINAPI MessageBeep(UINT uType);
