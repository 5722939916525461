// Window messages: numbers, the message record and the queue functions.
#pragma once

#include "core/Types.h"
#include "core/Geometry.h"
#include "win32/Handles.h"

// Declares the numbers, packing macros and functions by which windows are told of events. A
// message is either sent, which calls the window procedure and waits for its result, or posted to
// a thread's queue as a MSG record. A message loop takes records out with GetMessage or
// PeekMessage, passes them to TranslateMessage and then hands them to DispatchMessage, which calls
// the window procedure.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// The arguments are the window, WM_TIMER, the timer's id and the current tick count.
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// One queued message. The meaning of wParam and lParam depends on the message number; time and pt
// record when it was posted and where the cursor was, in screen coordinates.
typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG, *LPMSG, *PMSG;

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_SETTINGCHANGE 0x001A
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Which icon of a window WM_SETICON and WM_GETICON name.
#define ICON_SMALL 0
#define ICON_BIG 1
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// Same value as WM_KEYDOWN: with WM_KEYLAST it bounds a filter range for GetMessage and
// PeekMessage, 0x0100 to 0x0108, which takes in the character and system key messages too.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0108
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
// The seven color messages are consecutive, so subtracting this one gives the kind of control:
// WM_CTLCOLORSTATIC is 0x0138 - 0x0132 = 6.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
// The range up to WM_MOUSELAST covers mouse messages of the client area; the frame's button
// messages (0x00A1 to 0x00A7) and WM_MOUSELEAVE lie outside it.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_NCLBUTTONDOWN 0x00A1  // button presses on a window's frame and title
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_DROPFILES 0x0233
#define WM_MDIREFRESHMENU 0x0234
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
// Numbers from here up to 0x7FFF belong to the window class that defines them, so the same number
// can mean different things to two classes. The framework's own messages below stay under this
// limit.
#define WM_USER 0x0400
// Numbers from here to 0xBFFF are the application's; RegisterWindowMessage hands out those above.
#define WM_APP 0x8000

// The framework's own messages.
#define WM_QUERYAFXWNDPROC 0x0360
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E

// WM_ACTIVATE states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
// Activated by a mouse click. Both active states are nonzero, so a test against WA_INACTIVE covers
// them.
#define WA_CLICKACTIVE 2

// WM_SIZE kinds
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_MOUSEACTIVATE results
#define MA_ACTIVATE 1
// The "eat" results discard the click that caused the message; the others let it reach the window
// as a normal button press.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// WM_NCHITTEST results used with WM_SETCURSOR
#define HTERROR (-2)
// WM_SETCURSOR carries the hit-test code in the low word of lParam, so HTERROR arrives there as
// 0xFFFE and equals -2 only after a cast to short.
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTHSCROLL 6
#define HTVSCROLL 7

// WM_SYSCOMMAND
#define SC_SIZE 0xF000
// The low four bits of WM_SYSCOMMAND's wParam are used by the system, so mask it with 0xFFF0
// before comparing with these values.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// PeekMessage options
#define PM_NOREMOVE 0x0000
// A flag bit; PM_NOREMOVE is 0 and so cannot be tested for with &.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// The step through DWORD keeps a high word with its top bit set from being sign-extended into a
// wider result: (0, 0xFFFF) gives 0xFFFF0000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short keeps coordinates left of or above the origin negative: a low word of 0xFFFF
// is -1, where LOWORD alone would give 65535.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Signed distance in units of WHEEL_DELTA per notch: a high word of 0xFF88 is -120, one notch
// towards the user.
#define GET_WHEEL_DELTA_WPARAM(wParam) ((short)HIWORD(wParam))
#define WHEEL_DELTA 120

LRESULT WINAPI SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message for the window's thread; a null window posts to the calling thread.
BOOL WINAPI PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The record has a null hwnd, so DispatchMessage finds no window procedure for it; the receiving
// loop must handle it itself.
BOOL WINAPI PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam);
// The exit code comes back as wParam of the WM_QUIT that ends the message loop.
void WINAPI PostQuitMessage(int nExitCode);
// Processes pending window-system events, then looks at the calling thread's queue.
BOOL WINAPI PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits for the next queued message; FALSE for WM_QUIT.
BOOL WINAPI GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Turns key presses into WM_CHAR messages in the queue and leaves the record as it is, so it
// belongs before DispatchMessage.
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessage(const MSG* lpMsg);
// Unique number (0xC000 to 0xFFFF) for a message name, the same for every caller.
UINT WINAPI RegisterWindowMessage(LPCTSTR lpString);
DWORD WINAPI GetCurrentThreadId();
DWORD WINAPI GetMessageTime();
// Screen position packed in one value; unpack it with GET_X_LPARAM and GET_Y_LPARAM, since it can
// be negative with several monitors.
DWORD WINAPI GetMessagePos();
BOOL WINAPI InSendMessage();

// The period is in milliseconds. With a null window nIDEvent does not name the new timer, and the
// returned id is the one KillTimer needs.
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Keyboard and mouse state flags of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_ALT 0x0020  // drag and drop key state only
