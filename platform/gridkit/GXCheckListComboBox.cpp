/*
 * Edits a cell's set of choices in a list dropped below it. ShowEditor creates the list window
 * when needed, fills it with the marks of the current value and gives it the focus. Each change of
 * a mark comes back through OnCommand, which rebuilds the cell's text from the list. The list
 * passes Enter, Escape, Tab and the loss of focus on to the grid.
 */
#include "GXCheckListComboBox.h"

#include "GXComboBoxWnd.h"
#include "GXGridCore.h"
#include "afxwin.h"

#include <algorithm>

namespace {

constexpr int checkButtonWidth = 16;
constexpr int checkListHeight = 120;
const char separator[] = ", ";

// "A, B" gives "A" and "B"; an empty value gives no parts rather than one empty part.
std::vector<CString> SplitValue(const CString& value)
{
    std::vector<CString> parts;
    int start = 0;
    while (start <= value.GetLength() && !value.IsEmpty()) {
        int end = value.Find(separator, start);
        if (end < 0)
            end = value.GetLength();
        parts.push_back(value.Mid(start, end - start));
        // sizeof counts the terminating NUL, so minus one gives the separator's length of 2. After
        // the last part this moves start past the end and stops the loop.
        start = end + static_cast<int>(sizeof separator) - 1;
    }
    return parts;
}

// A grid may supply a plain list box through CreateListBox; its entries are selected instead,
// which SetSel does only for multiple-selection lists.
void MarkEntry(CListBox* lbox, int index)
{
    if (auto* checkList = dynamic_cast<CCheckListBox*>(lbox))
        checkList->SetCheck(index, BST_CHECKED);
    else
        lbox->SetSel(index, TRUE);
}

bool IsEntryMarked(CListBox* lbox, int index)
{
    if (auto* checkList = dynamic_cast<CCheckListBox*>(lbox))
        return checkList->GetCheck(index) == BST_CHECKED;
    // GetSel returns a negative value on error, so a plain truth test would take an error for a
    // selection.
    return lbox->GetSel(index) > 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGXCheckListComboLBox, CCheckListBox)

BEGIN_MESSAGE_MAP(CGXCheckListComboLBox, CCheckListBox)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CGXCheckListComboLBox::CGXCheckListComboLBox(CGXControl* pOwner) : m_pOwner(pOwner) {}

CGXCheckListComboLBox::~CGXCheckListComboLBox() = default;

void CGXCheckListComboLBox::OnKillFocus(CWnd* pNewWnd)
{
    CCheckListBox::OnKillFocus(pNewWnd);
    if (m_pOwner)
        m_pOwner->Grid()->DoFocusLeft(pNewWnd);
}

void CGXCheckListComboLBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // These keys end or move the editing, so the grid handles them; others, such as the arrows,
    // stay with the list.
    if (nChar == VK_RETURN || nChar == VK_ESCAPE || nChar == VK_TAB) {
        m_pOwner->Grid()->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Asks for all keys, so that a dialog does not use Tab, Enter or Escape for its own navigation
// before OnKeyDown sees them.
UINT CGXCheckListComboLBox::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

CGXCheckListComboBox::CGXCheckListComboBox(CGXGridCore* pGrid, UINT, UINT nListBoxID)
    : CGXStatic(pGrid), m_nListBoxID(nListBoxID != 0 ? nListBoxID : GX_IDS_CTRL_CHECKLIST_COMBOBOX)
{
}

// The control owns the list object, including one made by an overridden CreateListBox, which
// therefore has to come from new.
CGXCheckListComboBox::~CGXCheckListComboBox() { delete m_pListBox; }

const CGXControlClass* CGXCheckListComboBox::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXCheckListComboBox", CGXStatic::GetControlClass()};
    return &controlClass;
}

CWnd* CGXCheckListComboBox::GetWndPtr() const { return m_pListBox; }

CWnd* CGXCheckListComboBox::CreateListBox(CWnd* pParentWnd, UINT nID)
{
    auto* list = new CGXCheckListComboLBox(this);
    // Created hidden and tiny; ShowEditor places and shows it. LBS_NOTIFY is needed for the
    // selection messages OnCommand waits for.
    DWORD style = WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY;
    if (!list->Create(style, CRect(0, 0, 1, 1), pParentWnd, nID)) {
        delete list;
        return nullptr;
    }
    return list;
}

void CGXCheckListComboBox::OnFillDroppedList(CListBox* lbox)
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    CString value;
    GetCurrentText(value);
    std::vector<CString> checked = SplitValue(value);
    lbox->ResetContent();
    for (const CString& choice : CGXComboBoxWnd::SplitChoices(style.GetChoiceList())) {
        // Uses the index AddString returns, which stays right even if a list sorts its entries.
        int index = lbox->AddString(choice);
        if (std::find(checked.begin(), checked.end(), choice) != checked.end())
            MarkEntry(lbox, index);
    }
}

// The text follows the order of the list, not that of the old value: with the choices A, B, C, a
// value "C, A" is stored as "A, C" after a change. With nothing marked it becomes empty.
void CGXCheckListComboBox::OnStoreDroppedList(CListBox* lbox)
{
    CString value;
    for (int i = 0; i < lbox->GetCount(); ++i) {
        if (!IsEntryMarked(lbox, i))
            continue;
        CString text;
        lbox->GetText(i, text);
        if (!value.IsEmpty())
            value += separator;
        value += text;
    }
    SetCurrentText(value);
}

void CGXCheckListComboBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                                const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    // The maximum keeps the button inside a narrow cell: if only 10 pixels are available, the
    // button takes those 10.
    CRect button(std::max<LONG>(inside.left, inside.right - checkButtonWidth), inside.top, inside.right, inside.bottom);
    DrawDropDownText(pDC, inside, button, nRow, nCol, style);
}

BOOL CGXCheckListComboBox::ShowEditor(LPCTSTR)
{
    CGXGridCore* grid = Grid();
    ROWCOL row = GetRow(), col = GetCol();
    CWnd* gridWnd = grid->GridWnd();
    if (!grid->IsCurrentCell(row, col) || IsCellReadOnly(row, col) || gridWnd == nullptr)
        return FALSE;
    // Asked after the cheaper checks and before any window is made, so the grid can still refuse
    // the edit.
    if (!grid->OnStartEditing(row, col))
        return FALSE;
    // The window can be gone while its object remains, so the handle is tested as well and the old
    // object deleted before a new one is made.
    if (m_pListBox == nullptr || !::IsWindow(m_pListBox->m_hWnd)) {
        delete m_pListBox;
        // The cast is unchecked: an override of CreateListBox must return a CListBox or null.
        m_pListBox = static_cast<CListBox*>(CreateListBox(gridWnd, m_nListBoxID));
        if (m_pListBox == nullptr)
            return FALSE;
    }
    CRect rect = GetCellRect(row, col);
    if (rect.IsRectEmpty())
        return FALSE;
    // While this is set OnCommand stores nothing, so marking entries cannot overwrite the cell
    // with a half-filled list.
    m_bFilling = TRUE;
    OnFillDroppedList(m_pListBox);
    m_bFilling = FALSE;
    // At least 120 wide: a cell of 80 gets a list of 120, a cell of 200 one of 200.
    m_pListBox->MoveWindow(rect.left, rect.bottom, std::max<int>(rect.Width(), 120), checkListHeight);
    m_bShown = TRUE;
    m_pListBox->ShowWindow(SW_SHOW);
    m_pListBox->SetFocus();
    return TRUE;
}

void CGXCheckListComboBox::HideEditor()
{
    if (!m_bShown)
        return;
    // Cleared before the window is hidden, so a nested call returns at once.
    m_bShown = FALSE;
    HideEditorWnd(m_pListBox);
}

BOOL CGXCheckListComboBox::LButtonDown(UINT, CPoint pt, UINT)
{
    CRect rect = GetCellRect(GetRow(), GetCol());
    CRect button(std::max<LONG>(rect.left, rect.right - checkButtonWidth - 1), rect.top, rect.right, rect.bottom);
    if (!button.PtInRect(pt))
        return FALSE;
    // A second click on the button closes the list; a click elsewhere in the cell is left
    // unhandled.
    if (m_bShown) {
        HideEditor();
        return TRUE;
    }
    return ShowEditor(nullptr);
}

BOOL CGXCheckListComboBox::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    bool dropKey = nMessage == WM_KEYDOWN && (nChar == VK_F4 || (nChar == VK_DOWN && (::GetKeyState(VK_MENU) & 0x8000)));
    return dropKey && ShowEditor(nullptr);
}

BOOL CGXCheckListComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the handle of the sending control, so messages from other controls are left
    // to others.
    if (m_pListBox == nullptr || reinterpret_cast<HWND>(lParam) != m_pListBox->m_hWnd)
        return FALSE;
    UINT code = HIWORD(wParam);
    // A check list reports CLBN_CHKCHANGE and a plain list LBN_SELCHANGE; either one updates the
    // cell at once, without waiting for the list to close.
    if ((code == CLBN_CHKCHANGE || code == LBN_SELCHANGE) && !m_bFilling)
        OnStoreDroppedList(m_pListBox);
    return TRUE;
}
