/*
 * Moves values between a window's controls and variables, in the direction m_bSaveAndValidate
 * gives: TRUE reads the controls, FALSE fills them. An exchange gets its control through
 * PrepareCtrl or PrepareEditCtrl, which remember it as the last control. The range and length
 * checks have no control id of their own and rely on that memory, so a check belongs right after
 * the exchange of its value. Bad input goes to AfxFailDataExchange, which prompts and then throws
 * through Fail, so the rest of the exchange does not run.
 */
#include "dialog/DataExchange.h"

#include "dialog/DialogInternal.h"
#include "core/Exception.h"
#include "core/OleDateTime.h"
#include "core/Time.h"
#include "win32/CommCtrl.h"
#include "window/MessageBox.h"
#include "window/Wnd.h"
#include "win32/ControlMessages.h"
#include "afxres.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

CString controlText(HWND hCtl)
{
    int n = ::GetWindowTextLength(hCtl);
    // One byte more than the length, for the terminator; an empty control still gets a buffer of
    // one byte.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(hCtl, buf.data(), n + 1);
    return CString(buf.c_str());
}


// Accepts a whole decimal number within lo and hi, blanks around it aside, and leaves value alone
// on failure. For a short, "40000" parses but exceeds 32767 and is refused; "12x" and "0x10" are
// refused because parsing stops at the x.
bool readSigned(const CString& text, long long lo, long long hi, long long& value)
{
    std::string s = AfxTrimBlanks(text.GetString());
    if (s.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success. The test is needed besides
    // the range: an overflowing number comes back as the largest long long, which is a legal value
    // where long has 64 bits.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end || errno == ERANGE || v < lo || v > hi)
        return false;
    value = v;
    return true;
}

bool readUnsigned(const CString& text, unsigned long long hi, unsigned long long& value)
{
    std::string s = AfxTrimBlanks(text.GetString());
    // strtoull takes a minus sign and wraps the number round, so "-18446744073709551615" would
    // come back as 1 without an error. The sign is therefore refused beforehand.
    if (s.empty() || s[0] == '-')
        return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (*end || errno == ERANGE || v > hi)
        return false;
    value = v;
    return true;
}

bool readReal(const CString& text, double& value)
{
    std::string s = AfxTrimBlanks(text.GetString());
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also reads words such as "inf" and "nan" without an error, which the isfinite test
    // refuses.
    if (*end || errno == ERANGE || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

template <class T>
void exchangeSigned(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hCtl, std::to_string(static_cast<long long>(value)).c_str());
        return;
    }
    long long v = 0;
    // The limits come from the variable's own type, so a short is held to -32768 to 32767 and an
    // int to its wider range.
    if (!readSigned(controlText(hCtl), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
        AfxFailDataExchange(pDX, nIDPrompt);
    // Reached only after a good read, since AfxFailDataExchange throws; the range check has made
    // sure that the cast loses nothing.
    value = static_cast<T>(v);
}

template <class T>
void exchangeUnsigned(CDataExchange* pDX, int nIDC, T& value, UINT nIDPrompt)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hCtl, std::to_string(static_cast<unsigned long long>(value)).c_str());
        return;
    }
    unsigned long long v = 0;
    // Only an upper limit is needed, as readUnsigned refuses negative input: for a BYTE, "255"
    // passes and "256" fails.
    if (!readUnsigned(controlText(hCtl), std::numeric_limits<T>::max(), v))
        AfxFailDataExchange(pDX, nIDPrompt);
    value = static_cast<T>(v);
}

// Reals are shown with the digits their type holds (FLT_DIG, DBL_DIG), as the framework does.
void exchangeReal(CDataExchange* pDX, int nIDC, double& value, int digits)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        char buf[64];
        // With 6 digits 0.5 shows as "0.5" and 1234567 as "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        ::SetWindowText(hCtl, buf);
        return;
    }
    double v = 0;
    if (!readReal(controlText(hCtl), v))
        AfxFailDataExchange(pDX, AFX_IDP_PARSE_REAL);
    value = v;
}

// A long long holds the full range of int and of the 32-bit unsigned types, so one function serves
// the bounds of all the whole-number checks.
CString numberText(long long v) { return CString(std::to_string(v).c_str()); }

// Uses the same format as exchangeReal, so that the bounds in a prompt look like the numbers in
// the edit fields.
CString realText(double v, int digits)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return CString(buf);
}

void failRange(CDataExchange* pDX, UINT nIDPrompt, const CString& lo, const CString& hi)
{
    AfxFailDataExchange(pDX, nIDPrompt, lo, hi);
}

// The index passes through as the control gives it. No selection is -1 in both directions: the get
// messages return it, and setting it clears the selection.
int exchangeIndex(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hCtl, getMessage, 0, 0));
    else
        ::SendMessage(hCtl, setMessage, static_cast<WPARAM>(index), 0);
    return index;
}

CString entryText(HWND hCtl, int index, UINT lenMessage, UINT textMessage)
{
    LRESULT length = ::SendMessage(hCtl, lenMessage, static_cast<WPARAM>(index), 0);
    // The length message answers with a negative number for an index that has no entry.
    if (length < 0)
        return CString();
    // A list that keeps no strings can answer the text message with the entry's item data, a
    // ULONG_PTR, so there is room for that as well as for the text and its terminator.
    std::string buf(static_cast<size_t>(length) + sizeof(ULONG_PTR) + 1, '\0');
    ::SendMessage(hCtl, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    return CString(buf.c_str());
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Does not return a null handle: without the window or the control it throws, so callers use the
// result unchecked. The last control is recorded only once it has been found.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hCtl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC) : nullptr;
    if (!hCtl) {
        // A program error: the exchange names a control the window does not have.
        TRACE("Error: no data exchange control with id %d.\n", nIDC);
        AfxThrowNotSupportedException();
    }
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return hCtl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hCtl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it for controls of other kinds.
    m_bEditLastControl = TRUE;
    return hCtl;
}

// Throws in either direction, and does not return. When saving, it first puts the focus on the
// last prepared control, so that the user lands on the entry that was refused.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl && m_pDlgWnd) {
        HWND hCtl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), m_idLastControl);
        if (hCtl) {
            ::SetFocus(hCtl);
            // Selecting from 0 to -1 marks the whole text, so typing replaces the bad entry.
            if (m_bEditLastControl)
                ::SendMessage(hCtl, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

// Shows the prompt, then lets Fail throw; code after a call to it runs only when the input was
// good. A prompt with "%1" and "%2" gets the two texts in their place, for example the bounds 1
// and 10, and a null text counts as empty.
void AFXAPI AfxFailDataExchange(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString prompt;
    if (!prompt.LoadString(nIDPrompt))
        prompt = "Please enter a valid value.";
    prompt.Replace("%1", lpsz1 ? lpsz1 : "");
    prompt.Replace("%2", lpsz2 ? lpsz2 : "");
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = controlText(hCtl);
    else
        ::SetWindowText(hCtl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { exchangeSigned(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { exchangeSigned(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) { exchangeSigned(pDX, nIDC, value, AFX_IDP_PARSE_INT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { exchangeUnsigned(pDX, nIDC, value, AFX_IDP_PARSE_UINT); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { exchangeUnsigned(pDX, nIDC, value, AFX_IDP_PARSE_BYTE); }

// Goes through a double, which exchangeReal leaves unchanged when loading.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    double v = value;
    exchangeReal(pDX, nIDC, v, 6);
    if (pDX->m_bSaveAndValidate) {
        // A double reaches further than a float: "1e39" parses well but is above the float maximum
        // of about 3.4e38, so it is refused before the cast.
        if (std::fabs(v) > std::numeric_limits<float>::max())
            AfxFailDataExchange(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<float>(v);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { exchangeReal(pDX, nIDC, value, 15); }

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hCtl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowText(hCtl, value.Format());
        return;
    }
    CString text = controlText(hCtl);
    COleDateTime parsed;
    // Parsing goes into a separate object, so a refused text leaves the caller's value as it was.
    if (!parsed.ParseDateTime(text))
        AfxFailDataExchange(pDX, AFX_IDP_PARSE_DATETIME);
    value = parsed;
}

// The check state is passed as a number and not as a yes or no, so a three-state box keeps its
// third state, 2.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hCtl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hCtl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Maps a group of radio buttons to the 0-based position of the checked one; nIDC must be the
// group's first button. With three buttons, saving with the third checked gives 2, and saving with
// none checked gives -1. Loading 1 checks the second and clears the others, and loading -1 clears
// them all.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from this button to the next control that starts a group.
    int index = 0;
    for (HWND h = hCtl; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The first button usually carries WS_GROUP itself, so it is exempt; otherwise the walk
        // would end before it began.
        if (h != hCtl && (::GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls between the buttons, such as a label, are passed over without using up a
        // position.
        if (!(::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    exchangeIndex(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    exchangeIndex(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The edit part's text, or the selected entry of a drop-down list.
        value = controlText(hCtl);
        return;
    }
    // Matches by beginning, so "Re" can select an entry "Red"; -1 makes the search start at the
    // top of the list. DDX_CBStringExact is the variant that needs the whole text to match.
    if (::SendMessage(hCtl, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        CB_ERR) {
        // No entry begins with it: an edit part shows it as it is.
        if ((::GetWindowLongPtr(hCtl, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
            ::SetWindowText(hCtl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = controlText(hCtl);
        return;
    }
    // The search only finds the entry, so selecting it takes a message of its own.
    LRESULT found = ::SendMessage(hCtl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (found != CB_ERR) {
        ::SendMessage(hCtl, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
        return;
    }
    // The two low style bits hold the combo box's kind as a number from 1 to 3, so they are masked
    // out and compared as a whole. A drop-down list has no edit part to show a foreign text, and
    // its selection is cleared instead.
    if ((::GetWindowLongPtr(hCtl, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        ::SetWindowText(hCtl, value);
    else
        ::SendMessage(hCtl, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// Saving without a selection gives an empty string. Loading selects the first entry that begins
// with the value, and clears the selection when there is none, so that an old one does not stay
// behind.
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        auto index = static_cast<int>(::SendMessage(hCtl, LB_GETCURSEL, 0, 0));
        value = index == LB_ERR ? CString() : entryText(hCtl, index, LB_GETTEXTLEN, LB_GETTEXT);
        return;
    }
    if (::SendMessage(hCtl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR)
        ::SendMessage(hCtl, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Reading the selected entry is the same for both variants; exactness matters only when
        // looking an entry up.
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    LRESULT found = ::SendMessage(hCtl, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    ::SendMessage(hCtl, LB_SETCURSEL, static_cast<WPARAM>(found == LB_ERR ? -1 : found), 0);
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st{};
    if (pDX->m_bSaveAndValidate) {
        LRESULT got = ::SendMessage(hCtl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        if (got == GDT_VALID) {
            value = COleDateTime(st);
        } else {
            // A picker without a date is stored as a null value, which the loading branch shows as
            // no date again, so the empty state survives the round trip.
            value = COleDateTime();
            value.SetStatus(COleDateTime::null);
        }
        return;
    }
    // A null or invalid value, or one that has no SYSTEMTIME form, shows as no date.
    if (value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(st)) {
        ::SendMessage(hCtl, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        return;
    }
    ::SendMessage(hCtl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void AFXAPI DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    SYSTEMTIME st{};
    if (pDX->m_bSaveAndValidate) {
        // A picker without a date leaves the value as it was.
        if (::SendMessage(hCtl, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
            value = CTime(st);
        return;
    }
    // A time that cannot be converted shows as no date.
    if (!value.GetAsSystemTime(st)) {
        ::SendMessage(hCtl, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        return;
    }
    ::SendMessage(hCtl, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs many times in a window's life, but the object is attached only the first
    // time; later runs, in either direction, stop here. They do not reach PrepareCtrl, so the last
    // control stays the one before.
    if (rControl.GetSafeHwnd())
        return;
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hCtl)) {
        TRACE("Error: DDX_Control cannot attach the control %d (it has an object already).\n", nIDC);
        AfxThrowNotSupportedException();
    }
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->m_bSaveAndValidate) {
        // Characters, not bytes: a UTF-8 text counts each of its characters once.
        int count = 0;
        // The continuation bytes of UTF-8 have the form 10xxxxxx, which the mask 0xC0 turns into
        // 0x80; they are not counted. "né" has three bytes, 6E C3 A9, and counts as two
        // characters.
        for (const char* p = value.GetString(); *p; ++p)
            if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
                ++count;
        if (count > nChars)
            AfxFailDataExchange(pDX, AFX_IDP_PARSE_STRING_SIZE, numberText(nChars));
        return;
    }
    // Loading: the edit is limited to the length at once.
    if (pDX->m_idLastControl && pDX->m_bEditLastControl)
        ::SendDlgItemMessage(pDX->m_pDlgWnd->GetSafeHwnd(), pDX->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars),
                             0);
}

// The bounds themselves are allowed: with 1 to 10, both 1 and 10 pass while 0 and 11 bring up the
// prompt naming the two bounds. Nothing is checked when loading, so a value outside the range can
// still be shown.
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_INT_RANGE, numberText(minVal), numberText(maxVal));
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_INT_RANGE, numberText(minVal), numberText(maxVal));
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_INT_RANGE, numberText(minVal), numberText(maxVal));
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    // DWORD and UINT are both 32 bits wide in Win32, so the UINT check covers the full range.
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_INT_RANGE, numberText(minVal), numberText(maxVal));
}

void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_INT_RANGE, numberText(minVal), numberText(maxVal));
}

void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal)
{
    // Six digits hide the error of a float: the bound 0.1f reads "0.1" in the prompt and not
    // "0.100000001490116", as it would with fifteen.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_REAL_RANGE, realText(minVal, 6), realText(maxVal, 6));
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal)
{
    // Fifteen digits match what DDX_Text shows for a double.
    if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
        failRange(pDX, AFX_IDP_PARSE_REAL_RANGE, realText(minVal, 15), realText(maxVal, 15));
}
