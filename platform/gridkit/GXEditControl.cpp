#include "GXEditControl.h"

#include "GXGridCore.h"
#include "afxwin.h"

#include <cctype>

IMPLEMENT_DYNAMIC(CGXEditControl, CEdit)

BEGIN_MESSAGE_MAP(CGXEditControl, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CGXEditControl::CGXEditControl(CGXGridCore* pGrid, UINT nID) : CGXStatic(pGrid), m_nID(nID) {}

CGXEditControl::~CGXEditControl() = default;

const CGXControlClass* CGXEditControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXEditControl", CGXStatic::GetControlClass()};
    return &controlClass;
}

BOOL CGXEditControl::CreateControl(DWORD dwStyle)
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        return TRUE;
    CWnd* gridWnd = Grid()->GridWnd();
    if (gridWnd == nullptr || !::IsWindow(gridWnd->m_hWnd))
        return FALSE;
    return CEdit::Create(WS_CHILD | ES_AUTOHSCROLL | dwStyle, CRect(0, 0, 1, 1), gridWnd, m_nID);
}

CWnd* CGXEditControl::GetWndPtr() const { return m_hWnd != nullptr ? const_cast<CGXEditControl*>(this) : nullptr; }

void CGXEditControl::SetEditorText(const CString& text)
{
    if (m_hWnd == nullptr)
        return;
    m_bSettingText = TRUE;
    SetWindowText(text);
    m_bSettingText = FALSE;
}

void CGXEditControl::SetValue(LPCTSTR pszRawValue)
{
    CGXStatic::SetValue(pszRawValue);
    if (m_bShown)
        SetEditorText(pszRawValue);
}

void CGXEditControl::SetCurrentText(const CString& str)
{
    CGXStatic::SetCurrentText(str);
    if (!m_bShown)
        return;
    CString text;
    GetCurrentText(text);
    CString shown;
    GetWindowText(shown);
    if (shown != text)
        SetEditorText(text);
}

BOOL CGXEditControl::AcceptsTypedText(const CString&) { return TRUE; }

CRect CGXEditControl::EditorRect(const CRect& cellRect)
{
    CRect rect = cellRect;
    rect.right -= 1;
    rect.bottom -= 1;
    rect.DeflateRect(1, 1);
    return rect;
}

BOOL CGXEditControl::ValidateString(const CString& sEdit)
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    WORD maxLength = style.GetIncludeMaxLength() ? style.GetMaxLength() : 0;
    return maxLength == 0 || sEdit.GetLength() <= static_cast<int>(maxLength);
}

BOOL CGXEditControl::ShowEditor(LPCTSTR pszTyped)
{
    CGXGridCore* grid = Grid();
    ROWCOL row = GetRow(), col = GetCol();
    if (!grid->IsCurrentCell(row, col) || !CreateControl())
        return FALSE;
    if (IsCellReadOnly(row, col))
        return FALSE;
    CGXStyle style = grid->LookupStyleRowCol(row, col);
    if (pszTyped != nullptr) {
        CString typed(pszTyped);
        if (!AcceptsTypedText(typed))
            return TRUE;  // the key is used up, nothing changes
        CGXStatic::SetCurrentText(typed);
        CString now;
        GetCurrentText(now);
        if (now != typed)
            return FALSE;  // OnStartEditing refused
    }
    CRect rect = GetCellRect(row, col);
    if (rect.IsRectEmpty())
        return FALSE;
    rect = EditorRect(rect);
    if (CFont* font = grid->LookupFont(style.GetFont()))
        SetFont(font, FALSE);
    WORD maxLength = style.GetIncludeMaxLength() ? style.GetMaxLength() : 0;
    LimitText(maxLength);
    CString text;
    GetCurrentText(text);
    SetEditorText(text);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    m_bShown = TRUE;
    ShowWindow(SW_SHOW);
    SetFocus();
    if (pszTyped != nullptr)
        SetSel(text.GetLength(), text.GetLength());
    else
        SetSel(0, -1);
    grid->RedrawRowCol(CGXRange(row, col), GX_INVALIDATE);
    return TRUE;
}

void CGXEditControl::HideEditor()
{
    if (!m_bShown)
        return;
    m_bShown = FALSE;
    HideEditorWnd(static_cast<CEdit*>(this));
}

BOOL CGXEditControl::Paste()
{
    if (!m_bShown)
        return FALSE;
    CEdit::Paste();
    return TRUE;
}

BOOL CGXEditControl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != m_hWnd || m_hWnd == nullptr)
        return CEdit::OnCommand(wParam, lParam);
    if (HIWORD(wParam) != EN_CHANGE || m_bSettingText || !m_bShown)
        return TRUE;
    CString typed;
    GetWindowText(typed);
    CString current;
    GetCurrentText(current);
    if (!AcceptsTypedText(typed)) {
        SetEditorText(current);
        SetSel(current.GetLength(), current.GetLength());
        return TRUE;
    }
    CGXStatic::SetCurrentText(typed);
    GetCurrentText(current);
    if (current != typed)
        SetEditorText(current);  // the cell refused the edit
    return TRUE;
}

void CGXEditControl::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    Grid()->DoFocusLeft(pNewWnd);
}

void CGXEditControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_TAB:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // Keys that end or move the edit belong to the grid.
        Grid()->ProcessKeys(this, WM_KEYDOWN, nChar, nRepCnt, nFlags);
        return;
    default:
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

UINT CGXEditControl::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS; }

// --- Masked edit ---------------------------------------------------------------------------

CGXMaskControl::CGXMaskControl(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

CGXMaskControl::~CGXMaskControl() = default;

const CGXControlClass* CGXMaskControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXMaskControl", CGXEditControl::GetControlClass()};
    return &controlClass;
}

BOOL CGXMaskControl::FitsMask(const CString& text, const CString& mask)
{
    if (mask.IsEmpty())
        return TRUE;
    if (text.GetLength() > mask.GetLength())
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char m = mask[i];
        bool fits;
        switch (m) {
        case '#':
            fits = std::isdigit(c) != 0;
            break;
        case '?':
            fits = std::isalpha(c) != 0;
            break;
        case 'A':
            fits = std::isalnum(c) != 0;
            break;
        case '&':
            fits = c >= 0x20;
            break;
        default:
            fits = c == static_cast<unsigned char>(m);
            break;
        }
        if (!fits)
            return FALSE;
    }
    return TRUE;
}

CString CGXMaskControl::CellMask()
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    return style.GetUserAttribute(GX_IDS_UA_INPUTMASK).GetValue();
}

BOOL CGXMaskControl::AcceptsTypedText(const CString& text) { return FitsMask(text, CellMask()); }

BOOL CGXMaskControl::ValidateString(const CString& sEdit)
{
    return FitsMask(sEdit, CellMask()) && CGXEditControl::ValidateString(sEdit);
}
