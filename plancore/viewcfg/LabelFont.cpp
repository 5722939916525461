/*
 * Extends the standard font dialog with a label's scaling, smallest size and background settings.
 * OnInitDialog copies the size and colour lists of the standard dialog into the lists added here
 * and selects the current values. While the dialog is open, OnCtlColor paints the sample from
 * m_nBackground and the colour selected in the background list. OnOK moves the selections into the
 * public members once the standard dialog has accepted the font.
 */
#include "viewcfg/LabelFont.h"

#include "shell/SmallDialogs.h"

#include <cstdlib>

namespace {
constexpr int kOpaque = 221;
constexpr int kTransparent = 222;
constexpr int kScaleToFit = 223;
constexpr int kMinSize = 1006;
constexpr int kStrikeOut = 1040;
constexpr int kUnderline = 1041;
constexpr int kEffects = 1072;
constexpr int kSampleGroup = 1073;
constexpr int kSample = 1092;
constexpr int kSizes = 1138;
constexpr int kTextColor = 1139;
constexpr int kBackgroundColor = 1141;
}  // namespace

BEGIN_MESSAGE_MAP(CLabelFont, CFontDialog)
    ON_BN_CLICKED(kTransparent, OnTransparent)
    ON_BN_CLICKED(kOpaque, OnOpaque)
    ON_CBN_CLOSEUP(kBackgroundColor, OnCloseupBackgroundColor)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CLabelFont::CLabelFont(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CFontDialog(lplfInitial, dwFlags, pdcPrinter, pParentWnd)
{
    if (lplfInitial)
        m_logFont = *lplfInitial;
}

CLabelFont::~CLabelFont() = default;

void CLabelFont::DoDataExchange(CDataExchange* pDX)
{
    CFontDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kScaleToFit, m_bScaleToFit);
    // DDX_Radio numbers the buttons from the first of the group, so kTransparent has to lead it: 0
    // is transparent and 1 opaque, the same values OnTransparent and OnOpaque set.
    DDX_Radio(pDX, kTransparent, m_nBackground);
}

BOOL CLabelFont::OnInitDialog()
{
    CenterDialog(this);
    for (int id : {kStrikeOut, kUnderline, kEffects})
        if (CWnd* pCtrl = GetDlgItem(id))
            pCtrl->ShowWindow(SW_HIDE);
    CFontDialog::OnInitDialog();

    // The smallest sizes offered are the sizes of the font; another number stays as typed.
    SendDlgItemMessage(kMinSize, CB_RESETCONTENT);
    const int sizes = static_cast<int>(SendDlgItemMessage(kSizes, CB_GETCOUNT));
    for (int i = 0; i < sizes; ++i) {
        CString size;
        // The length excludes the terminating null, hence the extra character in GetBuffer.
        const int length = static_cast<int>(SendDlgItemMessage(kSizes, CB_GETLBTEXTLEN, WPARAM(i)));
        SendDlgItemMessage(kSizes, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(size.GetBuffer(length + 1)));
        size.ReleaseBuffer();
        SendDlgItemMessage(kMinSize, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.GetString()));
    }
    CString minSize;
    minSize.Format("%d", m_nMinFontSize);
    // The match must be exact: a prefix search for "1" could select "10". The -1 starts the search
    // at the top of the list.
    const LRESULT at = SendDlgItemMessage(kMinSize, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(minSize.GetString()));
    if (at != CB_ERR)
        SendDlgItemMessage(kMinSize, CB_SETCURSEL, WPARAM(at));
    else
        SetDlgItemText(kMinSize, minSize);

    // This runs before the copy below, so a "Custom" entry added for the text colour also reaches
    // the background list.
    SelectColor(kTextColor, m_crText);
    SendDlgItemMessage(kBackgroundColor, CB_RESETCONTENT);
    const int colours = static_cast<int>(SendDlgItemMessage(kTextColor, CB_GETCOUNT));
    for (int i = 0; i < colours; ++i) {
        CString name;
        const int length = static_cast<int>(SendDlgItemMessage(kTextColor, CB_GETLBTEXTLEN, WPARAM(i)));
        SendDlgItemMessage(kTextColor, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name.GetBuffer(length + 1)));
        name.ReleaseBuffer();
        // The item data goes to the index CB_ADDSTRING returns, which differs from i if the list
        // sorts its entries.
        const LRESULT entry = SendDlgItemMessage(kBackgroundColor, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        SendDlgItemMessage(kBackgroundColor, CB_SETITEMDATA, WPARAM(entry),
                           SendDlgItemMessage(kTextColor, CB_GETITEMDATA, WPARAM(i)));
    }
    SelectColor(kBackgroundColor, m_crBackground);
    UpdateData(FALSE);
    return TRUE;
}

COLORREF CLabelFont::SelectedColor(int nId, COLORREF fallback)
{
    const LRESULT sel = SendDlgItemMessage(nId, CB_GETCURSEL);
    return sel == CB_ERR ? fallback : static_cast<COLORREF>(SendDlgItemMessage(nId, CB_GETITEMDATA, WPARAM(sel)));
}

void CLabelFont::SelectColor(int nId, COLORREF colour)
{
    const int count = static_cast<int>(SendDlgItemMessage(nId, CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        if (static_cast<COLORREF>(SendDlgItemMessage(nId, CB_GETITEMDATA, WPARAM(i))) == colour) {
            SendDlgItemMessage(nId, CB_SETCURSEL, WPARAM(i));
            return;
        }
    }
    // A colour of no entry keeps one of its own, so that OK gives it back unchanged.
    const LRESULT entry = SendDlgItemMessage(nId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Custom"));
    SendDlgItemMessage(nId, CB_SETITEMDATA, WPARAM(entry), LPARAM(colour));
    SendDlgItemMessage(nId, CB_SETCURSEL, WPARAM(entry));
}

void CLabelFont::OnTransparent()
{
    // Set before the repaint, because OnCtlColor reads it while the sample is being painted.
    m_nBackground = 0;
    RepaintSample();
}

void CLabelFont::OnOpaque()
{
    m_nBackground = 1;
    RepaintSample();
}

void CLabelFont::OnCloseupBackgroundColor() { RepaintSample(); }

void CLabelFont::RepaintSample()
{
    for (int id : {kSampleGroup, kSample}) {
        if (CWnd* pCtrl = GetDlgItem(id)) {
            pCtrl->Invalidate();
            pCtrl->UpdateWindow();
        }
    }
}

HBRUSH CLabelFont::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base call prepares the device context and supplies the brush for the other controls and
    // for a transparent sample.
    HBRUSH brush = CFontDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (!pWnd || pWnd->GetDlgCtrlID() != kSample || m_nBackground != 1)
        return brush;
    // Read from the list rather than from m_crBackground, which changes only at OK, so the sample
    // follows the selection.
    const COLORREF colour = SelectedColor(kBackgroundColor, m_crBackground);
    // One brush, made again only when the colour changes.
    if (!m_brSample.GetSafeHandle() || m_crSampleBrush != colour) {
        // The old handle must go first, since a CBrush can't take a new one while it holds
        // another. The brush is a member because Windows still paints with it after this handler
        // returns.
        m_brSample.DeleteObject();
        m_brSample.CreateSolidBrush(colour);
        m_crSampleBrush = colour;
    }
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(colour);
    return static_cast<HBRUSH>(m_brSample);
}

void CLabelFont::OnOK()
{
    // Held in locals so that a refused OK leaves the colour and size members as they were.
    const COLORREF text = SelectedColor(kTextColor, m_crText);
    const COLORREF background = SelectedColor(kBackgroundColor, m_crBackground);
    CString minSize;
    GetDlgItemText(kMinSize, minSize);
    // The standard checks of the font come first; a refused size keeps the dialog open.
    CFontDialog::OnOK();
    // A modal loop that is still running means the base class did not close the dialog.
    if (ContinueModal())
        return;
    m_crText = text;
    m_crBackground = background;
    // Text that doesn't start with a number gives 0, and "4.5" gives 4.
    m_nMinFontSize = std::atoi(minSize);
    m_logFont = *m_cf.lpLogFont;
}
