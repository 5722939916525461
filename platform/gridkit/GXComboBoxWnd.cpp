/*
 * Lets the user pick a cell's value from a combo box window laid over the current cell, and paints
 * the other cells with plain drawing. ShowEditor creates the window on first use, fills the list,
 * then places and shows it; HideEditor hides it but keeps it for the next cell. A selection comes
 * back through OnCommand, which turns the entry into text or an index and hands it to CGXStatic as
 * an edit. The m_bFilling flag separates list changes made here from the user's, and m_bShown
 * guards against hiding twice.
 */
#include "GXComboBoxWnd.h"

#include "GXGridCore.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

constexpr int buttonWidth = 16;
constexpr int listHeight = 160;  // the dropped list below the cell

}  // namespace

IMPLEMENT_DYNAMIC(CGXComboBoxWnd, CComboBox)

BEGIN_MESSAGE_MAP(CGXComboBoxWnd, CComboBox)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CGXComboBoxWnd::CGXComboBoxWnd(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

CGXComboBoxWnd::~CGXComboBoxWnd() = default;

const CGXControlClass* CGXComboBoxWnd::GetControlClass() const
{
    // IsDerivedFrom compares record addresses, so this must stay one static object. The base
    // record is asked for by qualified name, since a virtual call would come back here.
    static const CGXControlClass controlClass{"CGXComboBoxWnd", CGXStatic::GetControlClass()};
    return &controlClass;
}

// An empty line in the middle keeps its place, so later indexes stay right, but a final line break
// adds no entry: "a\r\nb\n" gives "a" and "b", because start then equals length.
std::vector<CString> CGXComboBoxWnd::SplitChoices(const CString& choiceList)
{
    std::vector<CString> choices;
    int start = 0;
    int length = choiceList.GetLength();
    while (start < length) {
        int end = choiceList.Find('\n', start);
        if (end < 0)
            end = length;
        CString choice = choiceList.Mid(start, end - start);
        choice.TrimRight("\r");
        choices.push_back(choice);
        start = end + 1;
    }
    return choices;
}

BOOL CGXComboBoxWnd::Create(DWORD dwStyle, UINT nID)
{
    // The two low style bits hold the combo box type (simple, drop-down or drop-down list); if
    // both are clear, the drop-down list is added.
    if ((dwStyle & 0x3) != 0)
        m_dwStyle = dwStyle;
    else
        m_dwStyle = dwStyle | CBS_DROPDOWNLIST;
    m_nID = nID;
    // ShowEditor calls this each time it opens, so an existing window counts as success. Such a
    // window keeps the styles it was created with.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        return TRUE;
    CWnd* gridWnd = Grid()->GridWnd();
    if (gridWnd == nullptr || !::IsWindow(gridWnd->m_hWnd))
        return FALSE;
    // The one-pixel rectangle is a placeholder until ShowEditor moves the window over the cell.
    return CComboBox::Create((m_dwStyle | WS_CHILD) & ~WS_VISIBLE, CRect(0, 0, 1, 1), gridWnd, nID);
}

CWnd* CGXComboBoxWnd::GetWndPtr() const { return m_hWnd != nullptr ? const_cast<CGXComboBoxWnd*>(this) : nullptr; }

int CGXComboBoxWnd::GetButtonsWidth() const { return buttonWidth; }

CRect CGXComboBoxWnd::GetButtonRect(const CRect& cellRect) const
{
    // In a cell narrower than the button, the button takes the whole width instead of reaching
    // into the cell on the left.
    int width = std::min<int>(buttonWidth, cellRect.Width());
    return CRect(cellRect.right - width, cellRect.top, cellRect.right, cellRect.bottom);
}

BOOL CGXComboBoxWnd::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle& style)
{
    strResult = pszRawValue;
    if (m_nIndexValue < 0 || !m_bDispChoice || strResult.IsEmpty())
        return TRUE;
    char* end = nullptr;
    // With one-based indexes the value "3" becomes 2, the third choice.
    long index = std::strtol(pszRawValue, &end, 10) - m_nIndexValue;
    std::vector<CString> choices = SplitChoices(style.GetChoiceList());
    // The number must reach the end of the value and lie within the list; otherwise the raw value
    // is shown, as with "3x".
    if (end != nullptr && *end == '\0' && index >= 0 && index < static_cast<long>(choices.size()))
        strResult = choices[static_cast<size_t>(index)];
    return TRUE;
}

BOOL CGXComboBoxWnd::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags,
                                    const CGXStyle* pOldStyle)
{
    // Empty text skips the lookup, so an index cell can be cleared although no choice matches.
    if (m_nIndexValue < 0 || str.IsEmpty())
        return CGXStatic::SetControlText(nRow, nCol, str, nFlags, pOldStyle);
    CGXStyle style = Grid()->LookupStyleRowCol(nRow, nCol);
    std::vector<CString> choices = SplitChoices(style.GetChoiceList());
    // Case is ignored and the first match wins. With m_nIndexValue 1, the text of the second
    // choice is stored as "2".
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].CompareNoCase(str) == 0)
            return CGXStatic::SetControlText(nRow, nCol, CString(std::to_string(i + m_nIndexValue).c_str()), nFlags,
                                             pOldStyle);
    return FALSE;
}

void CGXComboBoxWnd::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    // The button is measured inside the 3-D frame so that it does not paint over it.
    CRect button = GetButtonRect(inside);
    DrawDropDownText(pDC, inside, button, nRow, nCol, style);
}

void CGXComboBoxWnd::FillList(const CGXStyle& style)
{
    // While this is set, OnCommand ignores selection changes, so filling the list cannot become an
    // edit of the cell.
    m_bFilling = TRUE;
    CString value;
    GetCurrentText(value);
    // When this setting is off, the entries already in the list stay and just the selection is
    // updated.
    if (m_bFillWithChoiceList) {
        ResetContent();
        for (const CString& choice : SplitChoices(style.GetChoiceList()))
            AddString(choice);
    }
    int selection = -1;
    if (m_nIndexValue >= 0 && !value.IsEmpty())
        selection = std::atoi(value) - m_nIndexValue;
    else
        selection = FindStringExact(-1, value);
    // An index outside the list clears the selection; with one-based indexes and four entries, "5"
    // gives 4, which is not below the count.
    SetCurSel(selection >= 0 && selection < GetCount() ? selection : -1);
    m_bFilling = FALSE;
}

BOOL CGXComboBoxWnd::ShowEditor(LPCTSTR pszTyped)
{
    CGXGridCore* grid = Grid();
    ROWCOL row = GetRow(), col = GetCol();
    if (!grid->IsCurrentCell(row, col) || IsCellReadOnly(row, col) || !Create(m_dwStyle, m_nID))
        return FALSE;
    CGXStyle style = grid->LookupStyleRowCol(row, col);
    CRect rect = GetCellRect(row, col);
    if (rect.IsRectEmpty())
        return FALSE;
    // One window serves many cells, so the font is set at each opening. No redraw is asked for, as
    // the window is shown further down.
    if (CFont* font = grid->LookupFont(style.GetFont()))
        SetFont(font, FALSE);
    FillList(style);
    if (pszTyped != nullptr) {
        // A typed character picks the first choice beginning with it.
        int found = FindString(-1, pszTyped);
        if (found >= 0) {
            SetCurSel(found);
            // SetCurSel sends no CBN_SELCHANGE, so the notification is passed on by hand; without
            // it the typed choice would show in the list but never reach the cell.
            OnCommand(MAKEWPARAM(m_nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
        }
    }
    rect.right -= 1;
    // A combo box's height includes its dropped list: an 80 by 20 cell gets a window 79 wide and
    // 180 high. The pixel taken off the width leaves the grid line visible.
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height() + listHeight);
    // Set before the focus moves, so a HideEditor call made during the focus change is not
    // ignored.
    m_bShown = TRUE;
    ShowWindow(SW_SHOW);
    SetFocus();
    grid->RedrawRowCol(CGXRange(row, col), GX_INVALIDATE);
    return TRUE;
}

void CGXComboBoxWnd::HideEditor()
{
    if (!m_bShown)
        return;
    // Cleared first because hiding moves the focus, and a nested call through OnKillFocus must
    // return at once.
    m_bShown = FALSE;
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ShowDropDown(FALSE);
    HideEditorWnd(static_cast<CComboBox*>(this));
}

BOOL CGXComboBoxWnd::LButtonDown(UINT, CPoint pt, UINT)
{
    // A click on the drop button of the current cell opens the list.
    CRect rect = GetCellRect(GetRow(), GetCol());
    if (!GetButtonRect(rect).PtInRect(pt) || !ShowEditor(nullptr))
        return FALSE;
    ShowDropDown(TRUE);
    return TRUE;
}

BOOL CGXComboBoxWnd::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    bool dropKey = nMessage == WM_KEYDOWN && (nChar == VK_F4 || (nChar == VK_DOWN && (::GetKeyState(VK_MENU) & 0x8000)));
    if (!dropKey)
        return FALSE;
    if (!ShowEditor(nullptr))
        return FALSE;
    ShowDropDown(TRUE);
    return TRUE;
}

BOOL CGXComboBoxWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu and accelerator commands carry a zero lParam, which would equal m_hWnd before the
    // window exists; the null test sends them to the base class.
    if (reinterpret_cast<HWND>(lParam) != m_hWnd || m_hWnd == nullptr)
        return CComboBox::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != CBN_SELCHANGE || m_bFilling)
        return TRUE;
    int selection = GetCurSel();
    if (selection < 0)
        return TRUE;
    CString value;
    // The reverse of FillList's calculation: entry 2 is stored as "3" when indexes are one-based.
    if (m_nIndexValue >= 0)
        value = CString(std::to_string(selection + m_nIndexValue).c_str());
    else
        GetLBText(selection, value);
    CGXStatic::SetCurrentText(value);
    // SetCurrentText returns nothing, so a refusal is found by reading the text back.
    CString now;
    GetCurrentText(now);
    if (now != value) {
        // The cell refused the edit: the list shows its value again.
        CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
        FillList(style);
    }
    return TRUE;
}

void CGXComboBoxWnd::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Grid()->DoFocusLeft(pNewWnd);
}

void CGXComboBoxWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Up and Down stay with the combo box while its list is open, even when arrow keys otherwise
    // belong to the grid. Return, Escape and Tab go to the grid in either state.
    bool toGrid = nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB ||
                  (!m_bWantArrowKeys && !GetDroppedState() && (nChar == VK_UP || nChar == VK_DOWN));
    if (toGrid) {
        Grid()->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Inside a dialog, this keeps the dialog's own navigation from taking Tab, Return, Escape and the
// arrows before OnKeyDown sees them.
UINT CGXComboBoxWnd::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS; }
