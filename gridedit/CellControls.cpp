/*
 * Decides which texts two grid edit cells accept and prepares the drop-down of a third. Both
 * ValidateString overrides also answer AcceptsTypedText, so one rule covers typed and finished
 * text. The filter rule depends on the text alone, while the length rule reads the cell's styles
 * from the grid on each call.
 */
#include "CellControls.h"

#include "NumericEditControl.h"
#include "TsyViewGrid.h"

#include "GXGridCore.h"
#include "GXStyle.h"

#include <cstdlib>

CNumEditControl::CNumEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

const CGXControlClass* CNumEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CNumEditControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

BOOL CNumEditControl::ValidateString(const CString& sEdit)
{
    bool less = false;     // a "<" came before
    bool greater = false;  // a ">" came before
    bool equals = false;
    const int n = sEdit.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = sEdit[i];
        // Operators are judged by their direct neighbour; the null character at the start matches
        // none of them. Thus "<>5" and "=<5" pass, "><5" and "5<" fail. Number form is not
        // checked, and empty text passes.
        const char before = i > 0 ? sEdit[i - 1] : '\0';
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ' ' || c == ',')
            continue;
        if (c == '<') {
            if ((i != 0 && before != '=') || less || greater)
                return FALSE;
            less = true;
        } else if (c == '>') {
            if (i != 0 && before != '<' && before != '=')
                return FALSE;
            if (greater || (less && before != '<'))
                return FALSE;
            greater = true;
        } else if (c == '=') {
            // In "<5=" the character before is "5", so the "=" is refused; "<=5" passes.
            if (equals || ((less || greater) && before != '<' && before != '>'))
                return FALSE;
            equals = true;
        } else {
            return FALSE;
        }
    }
    return TRUE;
}

BEGIN_MESSAGE_MAP(CFullSelEditControl, CGXEditControl)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CFullSelEditControl::CFullSelEditControl(CTsyViewGrid* pView, UINT nID) : CGXEditControl(pView, nID), m_pView(pView)
{
}

CFullSelEditControl::CFullSelEditControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

const CGXControlClass* CFullSelEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CFullSelEditControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

BOOL CFullSelEditControl::ValidateString(const CString& sEdit)
{
    CGXGridCore* pGrid = Grid();
    if (!pGrid)
        return FALSE;
    CGXStyle column;
    CGXStyle cell;
    pGrid->GetStyleRowCol(0, GetCol(), column, gxCopy, -1);
    pGrid->GetStyleRowCol(GetRow(), GetCol(), cell, gxCopy, 0);
    CString value;
    // Without a length attribute the text is unlimited, whereas a missing grid above refuses
    // everything.
    if (!GetCellUserAttribute(column, cell, IDS_UA_FIELDLENGTH, value))
        return TRUE;
    // atoi gives 0 for text that does not start with a number, which also means no limit.
    int length = std::atoi(value);
    if (length == 0)
        return TRUE;
    // A stored -5 becomes 3, so "abc" fits and "abcd" does not.
    if (length < 0)
        length = 3;
    return sEdit.GetLength() <= length;
}

// The base handler is not called, so the edit control's own word selection does not replace this
// one.
void CFullSelEditControl::OnLButtonDblClk(UINT, CPoint) { SetSel(0, -1); }

CMyComboBoxControl::CMyComboBoxControl(CTsyViewGrid* pView) : CGXComboBoxWnd(pView), m_pView(pView) {}

CMyComboBoxControl::CMyComboBoxControl(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid) {}

BOOL CMyComboBoxControl::CreateDropDownList(UINT nID, DWORD dwStyle)
{
    // The flags are set before Create so that anything running during window creation already sees
    // them.
    m_bFillWithChoiceList = TRUE;
    m_bWantArrowKeys = TRUE;
    m_bDispChoice = TRUE;
    return Create(dwStyle, nID);
}

const CGXControlClass* CMyComboBoxControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CMyComboBoxControl", CGXComboBoxWnd::GetControlClass()};
    return &controlClass;
}
