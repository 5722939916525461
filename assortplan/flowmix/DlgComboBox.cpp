/*
 * Provides the drop-down cell control of a grid and passes a pick in it on to the dialog that owns
 * the grid. MakeOn creates, configures and registers the control. On a pick, OnCommand gets the
 * line's text from the owner, writes it into the current cell and has the owner check that cell
 * before the base class handles the message.
 */
#include "flowmix/DlgComboBox.h"

#include "GXGridCore.h"
#include "GXRange.h"

CDlgComboBox::CDlgComboBox(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid)
{
    m_bFillWithChoiceList = TRUE;
    m_nIndexValue = -1;
    m_bDispChoice = TRUE;
    m_bWantArrowKeys = TRUE;
}

CDlgComboBox::~CDlgComboBox() = default;

const CGXControlClass* CDlgComboBox::GetControlClass() const
{
    static const CGXControlClass controlClass{"CDlgComboBox", CGXComboBoxWnd::GetControlClass()};
    return &controlClass;
}

void CDlgComboBox::PrepareFor(int ownerKind)
{
    m_nOwnerKind = ownerKind;
    m_bFillWithChoiceList = TRUE;
    m_nIndexValue = -1;
    m_bDispChoice = TRUE;
    m_bWantArrowKeys = TRUE;
}

CDlgComboBox* CDlgComboBox::MakeOn(CGXGridCore* pGrid, int ownerKind)
{
    auto* pCombo = new CDlgComboBox(pGrid);
    pCombo->PrepareFor(ownerKind);
    pCombo->Create(WS_VSCROLL | CBS_DROPDOWNLIST, kWindowId);
    // The grid owns it from here.
    pGrid->RegisterControl(kControlId, pCombo);
    return pCombo;
}

CString CDlgComboBox::ChoiceLine(const CString& list, int n)
{
    // GetCurSel answers -1 when nothing is selected, and that ends here as an empty text.
    if (n < 0)
        return CString();
    // With the list "RED\nBLUE\n", n = 1 starts at 4 and gives BLUE; n = 2 starts at 9, the list's
    // length, and gives an empty text.
    int start = 0;
    for (int i = 0; i < n; ++i) {
        const int next = list.Find('\n', start);
        if (next < 0)
            return CString();
        start = next + 1;
    }
    if (start >= list.GetLength())
        return CString();
    const int end = list.Find('\n', start);
    return end < 0 ? list.Mid(start) : list.Mid(start, end - start);
}

CComboCellOwner* CDlgComboBox::Owner() const
{
    // Looked up at the time of the pick: combo, grid, dialog. A dialog that is no CComboCellOwner
    // gives null, and OnCommand then skips the write.
    CWnd* pGridWnd = m_hWnd ? const_cast<CDlgComboBox*>(this)->GetParent() : nullptr;
    CWnd* pDialog = pGridWnd ? pGridWnd->GetParent() : nullptr;
    return dynamic_cast<CComboCellOwner*>(pDialog);
}

BOOL CDlgComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    if (m_hWnd && reinterpret_cast<HWND>(lParam) == m_hWnd && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) &&
        (m_nOwnerKind == kSizeOwner || m_nOwnerKind == kColorOwner)) {
        CGXGridCore* pGrid = Grid();
        ROWCOL row = 0, col = 0;
        CComboCellOwner* pOwner = Owner();
        if (pGrid && pOwner && pGrid->GetCurrentCell(row, col)) {
            const CString text = pOwner->ComboChoiceLine(GetCurSel());
            pGrid->SetValueRange(CGXRange(row, col), text);
            pOwner->ComboCellChosen(row, col);
        }
    }
    return CGXComboBoxWnd::OnCommand(wParam, lParam);
}
