// Property sheets: the header and page records, their flags, the sheet's messages and the
// wizard's buttons.
#pragma once

#include "win32/Messages.h"

// Header flags (PROPSHEETHEADER::dwFlags).
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000

// Page flags (PROPSHEETPAGE::dwFlags).
#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400

// The wizard's buttons (PSM_SETWIZBUTTONS): Back and Next enabled, Finish shown in Next's
// place, enabled or not.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// Buttons of PSM_PRESSBUTTON.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)           // wParam page index, lParam 0
#define PSM_REMOVEPAGE (WM_USER + 102)          // wParam page index
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)             // wParam the page's window: Apply becomes usable
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)           // wParam the page's window
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLE (WM_USER + 111)            // wParam PSH_PROPTITLE or 0, lParam the text
#define PSM_SETWIZBUTTONS (WM_USER + 112)       // lParam the PSWIZB_ flags
#define PSM_PRESSBUTTON (WM_USER + 113)         // wParam PSBTN_
#define PSM_SETFINISHTEXT (WM_USER + 115)       // lParam the text
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

// Results a page's Next or Back handler gives the sheet: stay on the page.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

typedef struct _PROPSHEETPAGE {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;   // the dialog template: MAKEINTRESOURCE(id) or a name
    HICON hIcon;
    LPCSTR pszTitle;      // the tab's text with PSP_USETITLE, else the template's caption
    void* pfnDlgProc;
    LPARAM lParam;
    void* pfnCallback;
    UINT* pcRefParent;
} PROPSHEETPAGE, *LPPROPSHEETPAGE;
typedef const PROPSHEETPAGE* LPCPROPSHEETPAGE;

typedef struct _PROPSHEETHEADER {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    HICON hIcon;
    LPCSTR pszCaption;    // the sheet's caption
    UINT nPages;
    UINT nStartPage;      // the page shown first
    LPCPROPSHEETPAGE ppsp;
    void* pfnCallback;
} PROPSHEETHEADER, *LPPROPSHEETHEADER;
typedef const PROPSHEETHEADER* LPCPROPSHEETHEADER;
