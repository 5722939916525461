// Message boxes: AfxMessageBox and ::MessageBox, shown with a Qt message box, and the
// process-wide hook that answers them instead (tests, unattended runs).
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <functional>
#include <vector>

// Buttons (MB_TYPEMASK)
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL

// Icons (MB_ICONMASK)
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L

// Default button (MB_DEFMASK)
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L

// Modality and placement
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// Answers
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// One message box as it would be shown, with its type flags decoded.
struct AFX_MSGBOX_REQUEST {
    CString text;
    CString caption;
    UINT type = MB_OK;        // the flags as given
    UINT icon = 0;            // MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK or 0
    UINT buttons = MB_OK;     // MB_OK ... MB_RETRYCANCEL
    std::vector<int> buttonIds;  // the buttons' answers (IDOK ...), left to right
    int defaultButton = IDOK;    // the answer of the default button
    HWND owner = nullptr;
    UINT helpId = 0;
};

using AFX_MSGBOX_HOOK = std::function<int(const AFX_MSGBOX_REQUEST&)>;

// Sets the hook that answers every message box of the process instead of showing it
// (an empty function removes it); returns the previous hook.
AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK hook);

// Decodes a message box's type flags.
AFX_MSGBOX_REQUEST AfxDecodeMessageBox(LPCTSTR text, LPCTSTR caption, UINT type);

// A message box with the application's title as caption, owned by the active window;
// returns the answer (IDOK ...).
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with the text of a string resource (the id is the help context by default).
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// The application's title as message boxes show it: the application object's, else the
// Qt application's name.
CString AfxMessageBoxCaption();

// A message box owned by the window; a NULL caption gives "Error".
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
