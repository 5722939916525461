/*
 * Runs a font dialog over the standard combo and check-box ids and turns the state of the controls
 * into a LOGFONT, a size in tenths of a point and a colour. DoModal copies the starting font into
 * m_lfStart, PreInitDialog fills the controls from it, and OnCommand refreshes the sample as they
 * change. ReadControls is the one path from the controls back to a font, shared by the sample,
 * GetCurrentFont and OnOK. The chosen font, size and colour are stored only at the end of OnOK,
 * once the checks there have passed.
 */
#include "dialog/FontDialog.h"

#include "afxres.h"
#include "resources/Resource.h"
#include "gdi/DC.h"
#include "gdi/GdiApi.h"
#include "window/MessageBox.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

namespace {

// The index is a code: 1 is added for italic and 2 for bold, so 3 is "Bold Italic". PreInitDialog,
// ReadControls and GetStyleName all count on this order.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

// Whole points. A size that is not listed, such as 10.5, is carried by the text of cmb3 instead of
// a selection.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColor {
    const char* name;
    COLORREF color;
};

// The colour list of the effects: the sixteen colours of the basic palette.
const NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},         {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},     {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},      {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},         {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},        {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// 105 gives "10.5" and 120 gives "12" without ".0", so that a whole size matches its list entry
// exactly.
std::string sizeText(int tenths)
{
    return tenths % 10 ? std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) : std::to_string(tenths / 10);
}

// The size typed, in tenths of a point; -1 when it is not a number.
int parseSize(const CString& text)
{
    std::string s = text.GetString();
    // For a text of spaces only, the search returns npos and the erase empties the string, which
    // the test below then catches.
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    if (s.empty())
        return -1;
    char* end = nullptr;
    double value = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12pt" leaves end on the "p" and is
    // refused.
    if (*end || value <= 0 || value > 1638)
        return -1;
    // 10.25 gives 102.5 and is rounded to 103. A tiny value such as 0.04 becomes 0, which
    // ReadControls refuses just as it does -1.
    return int(std::lround(value * 10));
}

}  // namespace

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    m_cf.lStructSize = sizeof(CHOOSEFONT);
    m_cf.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    if (lplfInitial) {
        // A copy: the caller's structure is not changed by the dialog, so the result has to be
        // read from m_lf or the getters.
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter) {
        // The handle is only queried for its resolution and tested for null, so the attribute DC
        // is taken first.
        m_cf.hDC = pdcPrinter->m_hAttribDC ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog()
{
    if (m_hSampleFont)
        ::DeleteObject(m_hSampleFont);
}

INT_PTR CFontDialog::DoModal()
{
    SetExtendedError(0);
    if (!m_cf.lpLogFont)
        m_cf.lpLogFont = &m_lf;
    // Refused before a window is made. Equal limits are allowed and leave a single size.
    if ((m_cf.Flags & CF_LIMITSIZE) && m_cf.nSizeMax < m_cf.nSizeMin) {
        SetExtendedError(CFERR_MAXLESSTHANMIN);
        return IDCANCEL;
    }
    // Read through the pointer, since the caller may have changed m_lf or pointed lpLogFont
    // elsewhere after construction. It must come before the dialog runs, because PreInitDialog and
    // ReadControls both start from this copy.
    m_lfStart = *m_cf.lpLogFont;
    LPCTSTR templateName = (m_cf.Flags & CF_ENABLETEMPLATE) && m_cf.lpTemplateName ? m_cf.lpTemplateName
                                                                                     : MAKEINTRESOURCE(AFX_IDD_FONT);
    INT_PTR result = RunTemplateDialog(templateName);
    // The sample control uses this font while the dialog is up, so it is deleted only after the
    // run.
    if (m_hSampleFont) {
        ::DeleteObject(m_hSampleFont);
        m_hSampleFont = nullptr;
    }
    return result;
}

int CFontDialog::PixelsPerInch() const
{
    // Without a DC, or when the query gives 0, heights are worked out at 96 pixels per inch.
    int dpi = m_cf.hDC ? ::GetDeviceCaps(m_cf.hDC, LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

void CFontDialog::PreInitDialog()
{
    CCommonDialog::PreInitDialog();
    const LOGFONT& lf = m_lfStart;
    const bool init = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0;

    // Faces: TrueType-only and scalable-only lists keep the outline fonts.
    SendDlgItemMessage(cmb1, CB_RESETCONTENT);
    for (const QString& family : QFontDatabase::families()) {
        if ((m_cf.Flags & (CF_TTONLY | CF_SCALABLEONLY)) && !QFontDatabase::isSmoothlyScalable(family))
            continue;
        if ((m_cf.Flags & CF_FIXEDPITCHONLY) && !QFontDatabase::isFixedPitch(family))
            continue;
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // lfFaceName has room for 31 bytes and the closing zero, so a longer family name is cut to
        // what the structure can return.
        std::string name = family.toStdString().substr(0, LF_FACESIZE - 1);
        // Tested after the cut, so that two families with the same first 31 bytes make one entry.
        if (SendDlgItemMessage(cmb1, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR)
            SendDlgItemMessage(cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    if (init && lf.lfFaceName[0]) {
        // A face that is not in the list is shown as text, so that ReadControls still returns its
        // name.
        LRESULT at = SendDlgItemMessage(cmb1, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(lf.lfFaceName));
        if (at != CB_ERR)
            SendDlgItemMessage(cmb1, CB_SETCURSEL, WPARAM(at));
        else
            SetDlgItemText(cmb1, lf.lfFaceName);
    } else {
        SendDlgItemMessage(cmb1, CB_SETCURSEL, 0);
    }

    SendDlgItemMessage(cmb2, CB_RESETCONTENT);
    for (const char* style : kStyles)
        SendDlgItemMessage(cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
    // Weight 700 with italic gives 2 + 1 = 3, "Bold Italic". The weight is reduced to two classes
    // here: 600 counts as bold and comes back from ReadControls as 700.
    int style = init ? (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0) : 0;
    SendDlgItemMessage(cmb2, CB_SETCURSEL, WPARAM(style));

    SendDlgItemMessage(cmb3, CB_RESETCONTENT);
    for (int size : kSizes) {
        if ((m_cf.Flags & CF_LIMITSIZE) && (size < m_cf.nSizeMin || size > m_cf.nSizeMax))
            continue;
        std::string text = std::to_string(size);
        SendDlgItemMessage(cmb3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // 10 points when no starting height is given.
    int tenths = 100;
    if (init && lf.lfHeight != 0)
        tenths = int(std::lround(std::abs(double(lf.lfHeight)) * 720.0 / PixelsPerInch()));
    std::string size = sizeText(tenths);
    LRESULT at = SendDlgItemMessage(cmb3, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(size.c_str()));
    if (at != CB_ERR)
        SendDlgItemMessage(cmb3, CB_SETCURSEL, WPARAM(at));
    else
        SetDlgItemText(cmb3, size.c_str());

    const bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
    CheckDlgButton(chx1, init && lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(chx2, init && lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    SendDlgItemMessage(cmb4, CB_RESETCONTENT);
    int chosen = -1;
    for (const NamedColor& c : kColors) {
        LRESULT i = SendDlgItemMessage(cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
        // ChosenColor reads the colour back from the item data, so the names serve only for
        // display.
        SendDlgItemMessage(cmb4, CB_SETITEMDATA, WPARAM(i), LPARAM(c.color));
        if (c.color == m_cf.rgbColors)
            chosen = int(i);
    }
    // A colour outside the list keeps an entry of its own, so that OK returns it unchanged.
    if (chosen < 0) {
        chosen = int(SendDlgItemMessage(cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Custom")));
        SendDlgItemMessage(cmb4, CB_SETITEMDATA, WPARAM(chosen), LPARAM(m_cf.rgbColors));
    }
    SendDlgItemMessage(cmb4, CB_SETCURSEL, WPARAM(chosen));
    // A program's own template may lack some of these controls, so each is looked up before use.
    for (int id : {grp1, chx1, chx2, stc4, cmb4})
        if (CWnd* pCtrl = GetDlgItem(id))
            pCtrl->ShowWindow(effects ? SW_SHOW : SW_HIDE);
    if (CWnd* pApply = GetDlgItem(psh3))
        pApply->ShowWindow((m_cf.Flags & CF_APPLY) ? SW_SHOW : SW_HIDE);
    if (CWnd* pHelp = GetDlgItem(pshHelp))
        pHelp->ShowWindow((m_cf.Flags & CF_SHOWHELP) ? SW_SHOW : SW_HIDE);
    // Comes last, because it reads back all the controls set above.
    UpdateSample();
}

bool CFontDialog::ReadControls(LOGFONT& lf, int& pointSize) const
{
    // Fields that have no control here, such as the character set, pass through from the starting
    // font. When the size cannot be read, the starting height stays too, while face and style are
    // still filled in.
    lf = m_lfStart;
    CString face;
    GetDlgItemText(cmb1, face);
    // strncpy writes no closing zero when the name fills all 31 bytes; the cleared array supplies
    // it.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    int style = int(SendDlgItemMessage(cmb2, CB_GETCURSEL));
    // Without a selection the index is -1, and the starting weight and slant are kept.
    if (style >= 0) {
        lf.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style & 1) ? 1 : 0;
    }
    CString size;
    GetDlgItemText(cmb3, size);
    pointSize = parseSize(size);
    if (pointSize > 0) {
        // A negative height asks for character height instead of cell height. 12 points is 120,
        // which gives -16 at 96 pixels per inch and -100 at 600.
        lf.lfHeight = -LONG(std::lround(pointSize * PixelsPerInch() / 720.0));
        // The starting width belonged to the old height; 0 lets the font mapper choose one that
        // fits.
        lf.lfWidth = 0;
    }
    if (m_cf.Flags & CF_EFFECTS) {
        lf.lfStrikeOut = IsDlgButtonChecked(chx1) ? 1 : 0;
        lf.lfUnderline = IsDlgButtonChecked(chx2) ? 1 : 0;
    }
    return pointSize > 0;
}

COLORREF CFontDialog::ChosenColor() const
{
    int sel = int(SendDlgItemMessage(cmb4, CB_GETCURSEL));
    return sel >= 0 ? COLORREF(SendDlgItemMessage(cmb4, CB_GETITEMDATA, WPARAM(sel))) : m_cf.rgbColors;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    if (!lplf)
        return;
    int pointSize = 0;
    // The result is ignored, so with an unreadable size the caller gets the starting height.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ReadControls(*lplf, pointSize);
    else
        *lplf = *m_cf.lpLogFont;
}

CString CFontDialog::GetStyleName() const
{
    // Reads the stored font, not the controls, so an open dialog does not affect it until OK.
    const LOGFONT& lf = *m_cf.lpLogFont;
    return CString(kStyles[(lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) + (lf.lfItalic ? 1 : 0)]);
}

void CFontDialog::UpdateSample()
{
    LOGFONT lf;
    int pointSize = 0;
    ReadControls(lf, pointSize);
    // While the size typed cannot be read, the last sample stays.
    if (pointSize <= 0)
        return;
    // The sample is shown at screen size.
    lf.lfHeight = -LONG(std::lround(pointSize * 96 / 720.0));
    HFONT font = ::CreateFontIndirect(&lf);
    if (!font)
        return;
    if (HWND sample = ::GetDlgItem(m_hWnd, stc5))
        ::SendMessage(sample, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The old font is deleted only after the control has been given the new one.
    if (m_hSampleFont)
        ::DeleteObject(m_hSampleFont);
    m_hSampleFont = font;
}

BOOL CFontDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (((id == cmb1 || id == cmb2 || id == cmb3 || id == cmb4) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
        ((id == chx1 || id == chx2) && code == BN_CLICKED))
        UpdateSample();
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CFontDialog::OnOK()
{
    LOGFONT lf;
    int pointSize = 0;
    if (!ReadControls(lf, pointSize)) {
        AfxMessageBox("Size must be a number.", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* pSize = GetDlgItem(cmb3))
            GotoDlgCtrl(pSize);
        return;
    }
    // Compared in tenths: limits of 8 and 12 allow 80 to 120, so 12.5 points, 125, is refused.
    if ((m_cf.Flags & CF_LIMITSIZE) && (pointSize < m_cf.nSizeMin * 10 || pointSize > m_cf.nSizeMax * 10)) {
        CString text;
        text.Format("Size must be between %d and %d points.", m_cf.nSizeMin, m_cf.nSizeMax);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* pSize = GetDlgItem(cmb3))
            GotoDlgCtrl(pSize);
        return;
    }
    // The last check that can keep the dialog open; nothing has been stored before it.
    if (!UpdateData(TRUE))
        return;
    *m_cf.lpLogFont = lf;
    m_cf.iPointSize = pointSize;
    if (m_cf.Flags & CF_EFFECTS)
        m_cf.rgbColors = ChosenColor();
    // The regular bit is set only when neither bold nor italic is. Bold italic for a printer gives
    // 0x4000 + 0x0100 + 0x0200 = 0x4300.
    m_cf.nFontType = WORD((m_cf.hDC ? PRINTER_FONTTYPE : SCREEN_FONTTYPE) |
                          (lf.lfWeight >= FW_SEMIBOLD ? BOLD_FONTTYPE : 0) | (lf.lfItalic ? ITALIC_FONTTYPE : 0) |
                          (lf.lfWeight < FW_SEMIBOLD && !lf.lfItalic ? REGULAR_FONTTYPE : 0));
    EndDialog(IDOK);
}
