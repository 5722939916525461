/*
 * Edits one overlay text in members that the caller fills before the dialog runs and reads after
 * OK. Font and alignment choices go into the members as they are made, while the text stays in the
 * edit until OnOK copies it back. OnOK then counts lines and characters and has the layout measure
 * the text, so that one too small to see keeps the dialog open.
 */
#include "reportpages/OverlayDlg.h"

#include "Layout.h"
#include "LayoutOverlayLink.h"

#include "Overlay.h"

#include "afxdlgs.h"

#include <algorithm>

namespace {

constexpr UINT kTextInvisible = 52046;
const char* const kTextTooLong = "Text should not exceed 250 characters";

// The lines of a text (each ended by a carriage return and the character after it) and the
// characters of its longest line.
void MeasureLines(const CString& text, int& lines, int& longest)
{
    lines = 1;
    longest = 0;
    int length = 0;
    const int count = text.GetLength();
    for (int i = 0; i < count; ++i) {
        if (text[i] == '\r') {
            ++lines;
            longest = std::max(longest, length);
            length = 0;
            ++i;
            continue;
        }
        ++length;
    }
    // The last line has no return after it, so it is compared here.
    longest = std::max(longest, length);
}

}  // namespace

BEGIN_MESSAGE_MAP(COverlayDlg, CDialog)
    ON_BN_CLICKED(COverlayDlg::kLeft, OnAlignLeft)
    ON_BN_CLICKED(COverlayDlg::kCentre, OnAlignCentre)
    ON_BN_CLICKED(COverlayDlg::kRight, OnAlignRight)
    ON_BN_CLICKED(COverlayDlg::kFont, OnFont)
END_MESSAGE_MAP()

COverlayDlg::COverlayDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void COverlayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kText, m_edText);
}

BOOL COverlayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    m_btnLeft.AutoLoad(kLeft, this);
    m_btnCentre.AutoLoad(kCentre, this);
    m_btnRight.AutoLoad(kRight, this);
    ShowAlignment();
    // The limit holds for typing but not for SetWindowText, so OnOK checks the length again.
    m_edText.LimitText(kMaxText);
    m_edText.SetWindowText(m_strText);
    return TRUE;
}

void COverlayDlg::ShowAlignment()
{
    m_btnLeft.SetState(m_nAlignment == 0);
    m_btnCentre.SetState(m_nAlignment == 2);
    m_btnRight.SetState(m_nAlignment == 1);
}

void COverlayDlg::OnAlignLeft()
{
    m_nAlignment = 0;
    ShowAlignment();
}

void COverlayDlg::OnAlignCentre()
{
    m_nAlignment = 2;
    ShowAlignment();
}

void COverlayDlg::OnAlignRight()
{
    m_nAlignment = 1;
    ShowAlignment();
}

void COverlayDlg::OnFont()
{
    LOGFONT font = m_logFont;
    CFontDialog dialog(&font, CF_TTONLY | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS, nullptr, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_logFont = dialog.m_lf;
}

// Both counts must be above zero, as they are divisors. A text 200 wide with 25 characters in its
// longest line gives 8 per character; at scale 0.5 that is 4, which passes the minimum of 3.
bool COverlayDlg::TextIsVisible(const CString& text, int lines, int longest)
{
    // Without a layout window there is nothing to measure against, so the text is accepted.
    if (!m_pLayout || !::IsWindow(m_pLayout->GetSafeHwnd()))
        return true;
    COverlayTextSpec spec;
    spec.text = text;
    spec.font = m_logFont;
    spec.alignment = m_nAlignment;
    FString string;
    FLabelFormat format;
    CSize size;
    {
        CClientDC dc(m_pLayout);
        size = m_pLayout->GetTextSizeFromEditDlg(spec, &dc, string, format);
    }
    const float scale = m_pLayout->GetLayoutScaleFactor();
    const int charWidth = static_cast<int>(static_cast<float>(size.cx / longest) * scale);
    const int lineHeight = static_cast<int>(static_cast<float>(size.cy / lines) * scale);
    return charWidth >= 3 && lineHeight >= 7;
}

void COverlayDlg::OnOK()
{
    CString text;
    m_edText.GetWindowText(text);
    if (text.GetLength() > kMaxText) {
        AfxMessageBox(kTextTooLong, MB_OK);
        return;
    }
    m_strText = text;
    // An empty text is a valid result: the caller gets IDOK and an empty m_strText.
    if (text.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    int lines = 0, longest = 0;
    MeasureLines(text, lines, longest);
    // A text of nothing but returns has no width to divide by and ends the dialog as a cancel.
    if (longest == 0) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!TextIsVisible(text, lines, longest)) {
        AfxMessageBox(kTextInvisible, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
