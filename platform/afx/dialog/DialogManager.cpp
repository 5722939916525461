// The dialog manager over handles: the dialog window procedure, the dialog keys, tab and group
// order, the check functions and the dialog-item texts and numbers.
#include "dialog/Dialog.h"
#include "dialog/DialogInternal.h"

#include "controls/ControlClasses.h"
#include "window/WindowRecord.h"
#include "win32/Input.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Answers the dialog messages and turns keys into focus moves and button presses, working on
// window handles and the record kept for each dialog. IsDialogMessage asks the control which keys
// it wants, then sends WM_NEXTDLGCTL or WM_COMMAND to the dialog, where DefDlgProc moves the
// focus. The tab and group searches rebuild the control list from the window tree on each call, so
// they see controls added, hidden or disabled since the last one. The functions at the end find a
// control by id and send it a message or read its text.
bool isUsable(HWND hWnd)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    return rec && (rec->style & WS_VISIBLE) && !(rec->style & WS_DISABLED);
}

DWORD styleOf(HWND hWnd) { return static_cast<DWORD>(::GetWindowLongPtr(hWnd, GWL_STYLE)); }

bool isClass(HWND hWnd, const char* name)
{
    char buf[64];
    return ::GetClassName(hWnd, buf, sizeof buf) > 0 && strcasecmp(buf, name) == 0;
}

// The controls of a dialog in tab order, with the children of control-parent children in place.
void collectControls(HWND hParent, std::vector<HWND>& out)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // A control parent stands for its children and is itself left out; when it is hidden or
        // disabled its whole branch is skipped. Plain controls go in whatever their state, so
        // callers test isUsable themselves.
        if (::GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
            if (isUsable(h))
                collectControls(h, out);
            continue;
        }
        out.push_back(h);
    }
}

// Passing the message lets a control answer for that one key; with null it reports its general
// kind, such as static, radio button or edit.
UINT dlgCode(HWND hCtl, const MSG* pMsg)
{
    return static_cast<UINT>(::SendMessage(hCtl, WM_GETDLGCODE, pMsg ? pMsg->wParam : 0, reinterpret_cast<LPARAM>(pMsg)));
}

bool isPushButton(HWND hCtl)
{
    if (!isClass(hCtl, "BUTTON"))
        return false;
    DWORD type = styleOf(hCtl) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Moves the focus to a control as the dialog does: the whole text of an edit is selected.
void focusControl(HWND hDlg, HWND hCtl)
{
    if (!hCtl)
        return;
    ::SetFocus(hCtl);
    if (AfxDialogInfo* info = AfxGetDialogInfo(hDlg))
        info->lastFocus = hCtl;
    if (dlgCode(hCtl, nullptr) & DLGC_HASSETSEL)
        ::SendMessage(hCtl, EM_SETSEL, 0, -1);
}

HWND defaultButton(HWND hDlg)
{
    LRESULT def = ::SendMessage(hDlg, DM_GETDEFID, 0, 0);
    UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    return ::GetDlgItem(hDlg, static_cast<int>(id));
}

void pressButton(HWND hDlg, UINT id, HWND hButton)
{
    // A missing button still sends the command, with a null handle, so Enter and Escape work in
    // dialogs without OK or Cancel. Only a disabled one stops it, with a beep.
    if (hButton && !::IsWindowEnabled(hButton)) {
        ::MessageBeep(0);
        return;
    }
    ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

// Gives the default-button look to the button of id (and takes it from the others).
void showDefaultButton(HWND hDlg, UINT id)
{
    std::vector<HWND> controls;
    collectControls(hDlg, controls);
    for (HWND h : controls) {
        // Owner-drawn buttons are passed over: their type bits hold BS_OWNERDRAW, and writing a
        // push-button type there would end their own drawing.
        if (!isPushButton(h) || (styleOf(h) & BS_TYPEMASK) == BS_OWNERDRAW)
            continue;
        DWORD type = static_cast<UINT>(::GetDlgCtrlID(h)) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        DWORD style = styleOf(h);
        if ((style & BS_TYPEMASK) != type)
            ::SendMessage(h, BM_SETSTYLE, ((style & 0xFFFF) & ~BS_TYPEMASK) | type, TRUE);
    }
}

HWND firstFocusable(HWND hDlg)
{
    HWND first = ::GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (first)
        return first;
    std::vector<HWND> controls;
    collectControls(hDlg, controls);
    for (HWND h : controls)
        if (isUsable(h) && !(dlgCode(h, nullptr) & DLGC_STATIC))
            return h;
    return nullptr;
}

}  // namespace

LRESULT WINAPI DefDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // TRUE asks the creating code to put the focus on the first tab stop; a handler that set
        // the focus itself returns FALSE instead.
        return TRUE;
    case WM_CLOSE: {
        // Closing is Cancel, when the dialog has a usable Cancel button or none at all.
        HWND hCancel = ::GetDlgItem(hDlg, IDCANCEL);
        if (!hCancel || ::IsWindowEnabled(hCancel))
            ::SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
        return 0;
    }
    case DM_GETDEFID: {
        AfxDialogInfo* info = AfxGetDialogInfo(hDlg);
        // Zero has no DC_HASDEFID in its high word, which is how callers tell that no default was
        // set and use IDOK.
        if (!info || !info->hasDefId)
            return 0;
        return MAKELONG(info->defId, DC_HASDEFID);
    }
    case DM_SETDEFID: {
        AfxDialogInfo& info = AfxMakeDialogInfo(hDlg);
        info.defId = static_cast<UINT>(wParam);
        info.hasDefId = true;
        showDefaultButton(hDlg, info.defId);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        HWND target = nullptr;
        // A nonzero low word of lParam means wParam is the handle of the control to focus;
        // otherwise wParam is the direction, zero for next and nonzero for previous.
        if (LOWORD(lParam))
            target = reinterpret_cast<HWND>(wParam);
        else
            target = ::GetNextDlgTabItem(hDlg, ::GetFocus(), wParam != 0);
        focusControl(hDlg, target);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(hDlg, focus))
                AfxMakeDialogInfo(hDlg).lastFocus = focus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS: {
        AfxDialogInfo* info = AfxGetDialogInfo(hDlg);
        // The remembered control may since have been destroyed or moved to another parent, so both
        // are tested before it is used; failing that, the first focusable control gets the focus.
        HWND target = info && ::IsWindow(info->lastFocus) && ::IsChild(hDlg, info->lastFocus) ? info->lastFocus
                                                                                                : firstFocusable(hDlg);
        if (target && ::GetFocus() != target)
            ::SetFocus(target);
        return 0;
    }
    case WM_NCDESTROY:
        // Records are keyed by handle, and a new window could be given the same value, so the
        // record and its font go with the window.
        AfxForgetDialogInfo(hDlg);
        return ::DefWindowProc(hDlg, message, wParam, lParam);
    case WM_GETDLGCODE:
        return 0;
    default:
        return ::DefWindowProc(hDlg, message, wParam, lParam);
    }
}

void AfxRegisterDialogClasses()
{
    AfxRegisterControlClasses();
    if (AfxFindWindowClass(AFX_WNDDIALOG))
        return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = AFX_WNDDIALOG;
    ::RegisterClass(&wc);
}

BOOL WINAPI IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!hDlg || !lpMsg || !::IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !::IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_CHAR)
        return FALSE;
    HWND target = lpMsg->hwnd;
    UINT code = target ? dlgCode(target, lpMsg) : 0;
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    UINT key = static_cast<UINT>(lpMsg->wParam);
    if (lpMsg->message == WM_CHAR) {
        // The characters of the keys handled below do not reach the control.
        return (key == '\t' && !(code & DLGC_WANTTAB)) || key == '\r' || key == 27;
    }
    switch (key) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        bool back = ::GetKeyState(VK_SHIFT) < 0;
        ::SendMessage(hDlg, WM_NEXTDLGCTL, back ? 1 : 0, 0);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (code & DLGC_WANTARROWS)
            return FALSE;
        HWND next = ::GetNextDlgGroupItem(hDlg, target, key == VK_LEFT || key == VK_UP);
        if (!next || next == target)
            return TRUE;
        focusControl(hDlg, next);
        // An automatic radio button is checked when the arrows reach it.
        if ((dlgCode(next, nullptr) & DLGC_RADIOBUTTON) && (styleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            ::SendMessage(next, BM_CLICK, 0, 0);
        return TRUE;
    }
    case VK_RETURN: {
        if (target && isPushButton(target) && ::IsChild(hDlg, target)) {
            pressButton(hDlg, static_cast<UINT>(::GetDlgCtrlID(target)), target);
            return TRUE;
        }
        LRESULT def = ::SendMessage(hDlg, DM_GETDEFID, 0, 0);
        UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        pressButton(hDlg, id, defaultButton(hDlg));
        return TRUE;
    }
    case VK_ESCAPE: {
        HWND hCancel = ::GetDlgItem(hDlg, IDCANCEL);
        pressButton(hDlg, IDCANCEL, hCancel);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

namespace {

// A radio button is a tab stop of its group only while it is the checked one (or, with none
// checked, the group's first).
bool radioStandsForGroup(HWND hDlg, HWND h, HWND origin)
{
    // The control the search starts from stays in as well, checked or not, so that
    // GetNextDlgTabItem can find its position among the stops.
    if (!(dlgCode(h, nullptr) & DLGC_RADIOBUTTON) || h == origin)
        return true;
    bool checked = ::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked)
        return true;
    HWND first = h;
    // Walks once round the group. The caller has tested h as usable, so the walk comes back to it
    // and ends.
    for (HWND g = ::GetNextDlgGroupItem(hDlg, h, FALSE); g && g != h; g = ::GetNextDlgGroupItem(hDlg, g, FALSE)) {
        // When the search starts inside this group, its other unchecked buttons are left out, so
        // Tab does not step through them one by one.
        if (g == origin)
            return false;
        if ((dlgCode(g, nullptr) & DLGC_RADIOBUTTON) && ::SendMessage(g, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return false;
    }
    // None checked: the group's first radio button.
    HWND prev = ::GetWindow(first, GW_HWNDPREV);
    // Only a button that opens the group or follows something other than a radio button counts as
    // first. In a group A, B, C with WS_GROUP on A, only A passes.
    return (styleOf(first) & WS_GROUP) || !prev || !(dlgCode(prev, nullptr) & DLGC_RADIOBUTTON);
}

}  // namespace

// Builds two lists: the controls in order and, drawn from them, the usable tab stops. The search
// wraps at both ends. With a null or unknown hCtl it gives the first stop, or the last when going
// back; with no stops at all, null.
HWND WINAPI GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> controls;
    collectControls(hDlg, controls);
    std::vector<HWND> stops;
    for (HWND h : controls)
        if (isUsable(h) && (styleOf(h) & WS_TABSTOP) && radioStandsForGroup(hDlg, h, hCtl))
            stops.push_back(h);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), hCtl);
    if (it == stops.end()) {
        // From a control that is no tab stop: the stop that follows it in the dialog's order.
        auto at = std::find(controls.begin(), controls.end(), hCtl);
        if (at == controls.end())
            return bPrevious ? stops.back() : stops.front();
        // Walks the full list from the control to the nearest stop in the direction asked. For
        // controls A, B, C with stops A and C, going forward from B gives C and going back gives
        // A.
        if (!bPrevious) {
            for (auto c = std::next(at); c != controls.end(); ++c)
                if (auto s = std::find(stops.begin(), stops.end(), *c); s != stops.end())
                    return *s;
            return stops.front();
        }
        for (auto c = at; c != controls.begin();) {
            --c;
            if (auto s = std::find(stops.begin(), stops.end(), *c); s != stops.end())
                return *s;
        }
        return stops.back();
    }
    if (bPrevious)
        return it == stops.begin() ? stops.back() : *std::prev(it);
    return std::next(it) == stops.end() ? stops.front() : *std::next(it);
}

// Returns hCtl itself when no other control of its group is usable, and null when hCtl is not
// among the dialog's controls. WS_TABSTOP plays no part here.
HWND WINAPI GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    std::vector<HWND> controls;
    collectControls(hDlg, controls);
    auto at = std::find(controls.begin(), controls.end(), hCtl);
    if (at == controls.end())
        return nullptr;
    // The group runs from a control with WS_GROUP to the one before the next such control.
    auto start = at;
    while (start != controls.begin() && !(styleOf(*start) & WS_GROUP))
        --start;
    auto end = std::next(at);
    while (end != controls.end() && !(styleOf(*end) & WS_GROUP))
        ++end;
    std::vector<HWND> group(start, end);
    size_t index = static_cast<size_t>(at - start);
    for (size_t step = 1; step < group.size(); ++step) {
        // Adding the size before subtracting keeps the unsigned value from wrapping below zero: in
        // a group of 4, one step back from index 0 is (0 + 4 - 1) % 4 = 3.
        size_t i = bPrevious ? (index + group.size() - step) % group.size() : (index + step) % group.size();
        if (isUsable(group[i]))
            return group[i];
    }
    return hCtl;
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND h = ::GetDlgItem(hDlg, nIDButton);
    if (!h)
        return FALSE;
    ::SendMessage(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND h = ::GetDlgItem(hDlg, nIDButton);
    return h ? static_cast<UINT>(::SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (HWND h = ::GetDlgItem(hDlg, id))
            ::SendMessage(h, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL WINAPI SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCTSTR lpString)
{
    HWND h = ::GetDlgItem(hDlg, nIDDlgItem);
    return h ? ::SetWindowText(h, lpString) : FALSE;
}

UINT WINAPI GetDlgItemText(HWND hDlg, int nIDDlgItem, LPTSTR lpString, int cchMax)
{
    HWND h = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!h) {
        if (lpString && cchMax > 0)
            lpString[0] = 0;
        return 0;
    }
    return static_cast<UINT>(::GetWindowText(h, lpString, cchMax));
}

BOOL WINAPI SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(uValue));
    else
        std::snprintf(buf, sizeof buf, "%u", uValue);
    return ::SetDlgItemText(hDlg, nIDDlgItem, buf);
}

// Zero is both a valid number and the failure result; lpTranslated tells them apart, and starts as
// FALSE so that each early return reports failure.
UINT WINAPI GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND h = ::GetDlgItem(hDlg, nIDDlgItem);
    if (!h)
        return 0;
    int n = ::GetWindowTextLength(h);
    std::string text(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(h, text.data(), n + 1);
    const char* s = text.c_str();
    while (*s == ' ' || *s == '\t')
        ++s;
    // strtoull accepts a minus sign and wraps the value, so a negative text is refused before it
    // is parsed.
    if (!bSigned && *s == '-')
        return 0;
    char* end = nullptr;
    errno = 0;
    long long v = bSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // Parsing in 64 bits makes 32-bit overflow visible: 3000000000 fails as signed and passes as
    // unsigned. Unsigned values past the signed 64-bit range turn negative in the cast and fail v
    // >= 0.
    bool fits = bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= static_cast<long long>(UINT32_MAX));
    // end == s means there were no digits; a character left at *end after the blanks means
    // trailing text, so "12 " is read and "12a" is refused.
    if (!end || end == s || *end || errno == ERANGE || !fits)
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    return static_cast<UINT>(v);
}

// The CWnd forms of the dialog functions.

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

// Returns the first checked id in the range, or 0 when none is, so a button with id 0 could not be
// told from no choice.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
