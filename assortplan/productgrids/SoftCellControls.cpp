/*
 * Cell controls that filter and format input, then pass the edit to the CSoftAssView that owns the
 * grid. That view is found with a dynamic_cast on each use, so under another grid the hand-over is
 * skipped. The percent edit commits after the kit has stored the value, the check box on the
 * click, and the lists on selection or text changes, before the kit handles the same notification.
 */
#include "productgrids/SoftCellControls.h"
#include "productgrids/SoftAssView.h"

#include "GXStyle.h"

#include <cstdio>
#include <cstdlib>

// --- The percent edit ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPercentEdit, CGXEditControl)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CPercentEdit::CPercentEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

CPercentEdit::~CPercentEdit() = default;

const CGXControlClass* CPercentEdit::GetControlClass() const
{
    // Built once on the first call, so every instance returns the same address; the second member
    // links to the base control's class.
    static const CGXControlClass controlClass{"CPercentEdit", CGXEditControl::GetControlClass()};
    return &controlClass;
}

BOOL CPercentEdit::AcceptsKey(UINT nChar, const CString& current)
{
    // Codes up to 64 pass, which lets control keys such as backspace (8) through along with the
    // digits, while letters start at 65.
    if (nChar > 64 || nChar == ' ' || nChar == '+' || nChar == '-')
        return FALSE;
    return nChar != '.' || current.Left(7).Find('.') < 0;
}

BOOL CPercentEdit::AcceptsTypedText(const CString& text)
{
    // Typed text as the keys would have let it grow: one point in the first line at most.
    CString grown;
    // Each character is tested against the text accepted before it: in "1.5.2" the second point
    // meets "1.5" and the whole text is refused.
    for (int i = 0; i < text.GetLength(); ++i) {
        const UINT c = static_cast<unsigned char>(text[i]);
        if (!AcceptsKey(c, grown))
            return FALSE;
        grown += text[i];
    }
    return TRUE;
}

void CPercentEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CString current;
    GetWindowText(current);
    if (!AcceptsKey(nChar, current))
        return;
    // Calls CEdit directly, bypassing CGXEditControl's handler, so the modified flag is set here.
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    SetModify(TRUE);
}

BOOL CPercentEdit::ValidateString(const CString& sEdit) { return std::strtod(sEdit, nullptr) <= 100.0; }

BOOL CPercentEdit::GetControlText(CString& strResult, ROWCOL nRow, ROWCOL nCol, LPCTSTR pszRawValue, const CGXStyle& style)
{
    CGXEditControl::GetControlText(strResult, nRow, nCol, pszRawValue, style);
    // strtod runs before Format overwrites the string and stops at a percent sign, so both "7.5"
    // and "7.50%" give "7.50%".
    if (!strResult.IsEmpty())
        strResult.Format("%.2f%%", std::strtod(strResult, nullptr));
    return TRUE;
}

BOOL CPercentEdit::Store()
{
    // If the kit refuses to store, the view is not told and the modified flag stays as it was.
    if (!CGXEditControl::Store())
        return FALSE;
    if (auto* pView = dynamic_cast<CSoftAssView*>(Grid()))
        pView->CommitPercent();
    SetModify(FALSE);
    return TRUE;
}

// --- The share check box --------------------------------------------------------------------------

CTikBox::CTikBox(CGXGridCore* pGrid) : CGXCheckBox(pGrid, TRUE, 0, 0) {}

CTikBox::~CTikBox() = default;

const CGXControlClass* CTikBox::GetControlClass() const
{
    static const CGXControlClass controlClass{"CTikBox", CGXCheckBox::GetControlClass()};
    return &controlClass;
}

void CTikBox::OnClickedButton(CGXChild*)
{
    if (auto* pView = dynamic_cast<CSoftAssView*>(Grid()))
        pView->ToggleShareFlag();
}

// --- The lists --------------------------------------------------------------------------------------

CSLComboBox::CSLComboBox(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid)
{
    m_bWantArrowKeys = FALSE;
    // The view adds the items, with their ids as item data.
    m_bFillWithChoiceList = FALSE;
}

CSLComboBox::~CSLComboBox() = default;

const CGXControlClass* CSLComboBox::GetControlClass() const
{
    static const CGXControlClass controlClass{"CSLComboBox", CGXComboBoxWnd::GetControlClass()};
    return &controlClass;
}

CSoftAssView* CSLComboBox::View() const { return dynamic_cast<CSoftAssView*>(const_cast<CSLComboBox*>(this)->Grid()); }

BOOL CSLComboBox::ShowEditor(LPCTSTR pszTyped)
{
    CSoftAssView* pView = View();
    if (pView && pView->IsPlanReadOnly())
        return FALSE;
    // The items must be in place before the kit opens the editor and the list drops down below.
    if (pView && m_nListMode == 1)
        pView->FillPresentationModeList();
    if (!CGXComboBoxWnd::ShowEditor(pszTyped))
        return FALSE;
    if (m_nListMode == 1)
        ShowDropDown(TRUE);
    return TRUE;
}

BOOL CSLComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CSoftAssView* pView = View();
    // TRUE marks the command as handled, so neither the view nor the kit acts on it.
    if (pView && pView->IsPlanReadOnly())
        return TRUE;
    // For a control notification lParam holds the control's window and the high word of wParam the
    // code; other windows' commands go straight to the kit.
    if (pView && m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd) {
        const UINT code = HIWORD(wParam);
        if (code == CBN_SETFOCUS && m_nListMode == 1)
            pView->FillPresentationModeList();
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
            if (m_nListMode == 0)
                pView->CommitFixture();
            else
                pView->CommitPresentationMode();
        }
    }
    return CGXComboBoxWnd::OnCommand(wParam, lParam);
}
