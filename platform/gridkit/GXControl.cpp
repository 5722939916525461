/*
 * Carries a cell's value through an edit and paints cells, as the default behaviour that derived
 * controls build on. Init binds the control to a cell and loads its value, SetCurrentText opens
 * the edit and changes the text, and Store writes it back or Reset drops it. m_bEditing remembers
 * that the grid has already agreed to the edit. Painting takes its row and column as arguments,
 * because the same object draws cells other than the one it is bound to. Child rectangles are
 * shared by all those cells, so they are placed again before drawing or hit testing.
 */
#include "GXControl.h"

#include "GXGridCore.h"
#include "afxwin.h"

// A control's text in the style's font, colour and alignments, broken at words when wrap
// says so or it holds line breaks (DrawStyledText with the style's word wrap).
static void DrawTextOfStyle(CGXControl& control, CDC* pDC, const CRect& rect, const CString& text,
                            const CGXStyle& style, bool wrap);

// The grid is not owned and is used without a null check, so it must be valid and outlive the
// control.
CGXControl::CGXControl(CGXGridCore* pGrid) : m_pGrid(pGrid) {}

CGXControl::~CGXControl() = default;

void CGXControl::Init(ROWCOL nRow, ROWCOL nCol)
{
    m_nRow = nRow;
    m_nCol = nCol;
    // An edit still open in the previous cell is dropped here without being stored. The next
    // SetCurrentText asks the grid for permission again.
    m_bEditing = FALSE;
    SetValue(m_pGrid->GetValueRowCol(nRow, nCol));
    // Comes after SetValue, so an override that marks the control modified while loading does not
    // leave it so.
    SetModify(FALSE);
    SetActive(TRUE);
}

void CGXControl::SetValue(LPCTSTR pszRawValue) { m_text = pszRawValue; }

BOOL CGXControl::GetValue(CString& strResult)
{
    // Goes through the virtual GetCurrentText, so a control that keeps its text in a window need
    // not override this too.
    GetCurrentText(strResult);
    return TRUE;
}

void CGXControl::SetCurrentText(const CString& str)
{
    // The grid is asked once per edit: setting "1" and then "12" calls OnStartEditing once and
    // OnModifyCell twice. A refusal leaves the text and the modified flag as they were.
    if (!m_bEditing) {
        if (IsCellReadOnly(m_nRow, m_nCol) || !m_pGrid->OnStartEditing(m_nRow, m_nCol))
            return;
        m_bEditing = TRUE;
    }
    // The text changes before OnModifyCell, so the grid's handler can already read the new value.
    m_text = str;
    SetModify(TRUE);
    m_pGrid->OnModifyCell(m_nRow, m_nCol);
}

void CGXControl::GetCurrentText(CString& strResult) { strResult = m_text; }

BOOL CGXControl::OnValidate()
{
    CString text;
    GetCurrentText(text);
    // The grid is not asked about a text that the control itself rejects.
    if (!ValidateString(text))
        return FALSE;
    return m_pGrid->OnValidateCell(m_nRow, m_nCol);
}

BOOL CGXControl::ValidateString(const CString&) { return TRUE; }

// Does not call OnValidate. On failure both the modified flag and m_bEditing stay as they are, so
// the edit remains open with its text and can be stored again or reset.
BOOL CGXControl::Store()
{
    CString value;
    if (!GetValue(value))
        return FALSE;
    if (IsCellReadOnly(m_nRow, m_nCol))
        return FALSE;
    if (!m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol), value, gxOverride, 0, GX_INVALIDATE))
        return FALSE;
    SetModify(FALSE);
    m_bEditing = FALSE;
    return TRUE;
}

void CGXControl::Reset()
{
    m_bEditing = FALSE;
    SetValue(m_pGrid->GetValueRowCol(m_nRow, m_nCol));
    SetModify(FALSE);
}

BOOL CGXControl::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle&)
{
    strResult = pszRawValue;
    return TRUE;
}

BOOL CGXControl::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags, const CGXStyle*)
{
    if (IsCellReadOnly(nRow, nCol))
        return FALSE;
    return m_pGrid->SetValueRange(CGXRange(nRow, nCol), str, gxOverride, 0, nFlags);
}

BOOL CGXControl::IsCellReadOnly(ROWCOL nRow, ROWCOL nCol) const
{
    // A read-only grid settles the question without looking up the cell's style.
    return m_pGrid->IsReadOnly() || m_pGrid->LookupStyleRowCol(nRow, nCol).GetReadOnly();
}

BOOL CGXControl::StoreChosenValue(const CString& value)
{
    if (IsCellReadOnly(m_nRow, m_nCol) || !m_pGrid->OnStartEditing(m_nRow, m_nCol))
        return FALSE;
    // The grid takes the value before the control does, so a refusal leaves the control's own text
    // unchanged.
    if (!m_pGrid->SetValueRange(CGXRange(m_nRow, m_nCol), value, gxOverride, 0, GX_INVALIDATE))
        return FALSE;
    SetValue(value);
    // The edit state is cleared before the two notifications, so their handlers find an unmodified
    // control that already holds the new value.
    SetModify(FALSE);
    m_bEditing = FALSE;
    m_pGrid->OnModifyCell(m_nRow, m_nCol);
    m_pGrid->OnEndEditing(m_nRow, m_nCol);
    return TRUE;
}

void CGXControl::HideEditorWnd(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || !::IsWindow(pWnd->m_hWnd))
        return;
    // Read before hiding, since a hidden window loses the focus. The grid takes the focus only if
    // this window had it, so a move to another window is not undone.
    bool hadFocus = CWnd::GetFocus() == pWnd;
    pWnd->ShowWindow(SW_HIDE);
    CWnd* gridWnd = m_pGrid->GridWnd();
    if (hadFocus && gridWnd != nullptr && ::IsWindow(gridWnd->m_hWnd))
        gridWnd->SetFocus();
    m_pGrid->RedrawRowCol(CGXRange(m_nRow, m_nCol), GX_INVALIDATE);
}

void CGXControl::DrawDropDownText(CDC* pDC, const CRect& inside, const CRect& button, ROWCOL nRow, ROWCOL nCol,
                                  const CGXStyle& style)
{
    CRect textRect = inside;
    // The button's width is kept free even on read-only or disabled cells, where no button is
    // drawn, so text lines up down a column.
    textRect.right = button.left;
    CString text;
    GetControlText(text, nRow, nCol, style.GetValue(), style);
    // The style's word wrap is ignored here, though text that contains line breaks is still drawn
    // on several lines.
    DrawTextOfStyle(*this, pDC, textRect, text, style, false);
    CRect drop = button;
    if (!style.GetReadOnly() && style.GetEnabled())
        pDC->DrawFrameControl(&drop, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
}

void CGXControl::AddChild(CGXChild* pChild)
{
    // The control deletes the child later, so it must come from new and be added once.
    if (pChild != nullptr)
        m_children.emplace_back(pChild);
}

// A control places its children itself; the base has none to place.
void CGXControl::OnInitChildren(ROWCOL, ROWCOL, const CRect&) {}

void CGXControl::DrawChildren(CDC* pDC, const CRect& rect, ROWCOL nRow, ROWCOL nCol)
{
    if (m_children.empty())
        return;
    OnInitChildren(nRow, nCol, rect);
    // A control also paints cells it is not editing; a child is drawn active just in the current
    // one.
    const BOOL active = IsActive() && m_pGrid->IsCurrentCell(nRow, nCol);
    for (const auto& child : m_children)
        child->Draw(pDC, active);
}

CGXChild* CGXControl::ChildAt(CPoint pt)
{
    if (m_children.empty())
        return nullptr;
    CRect cell = m_pGrid->CalcRectFromRowColEx(m_nRow, m_nCol);
    cell.right -= 1;  // the grid lines, as the cell is drawn
    cell.bottom -= 1;
    // The children may still lie where the last painted cell put them, so they are placed in the
    // current cell before the point is tested. Where they overlap, the one added first is found.
    OnInitChildren(m_nRow, m_nCol, cell);
    for (const auto& child : m_children)
        if (child->GetRect().PtInRect(pt))
            return child.get();
    return nullptr;
}

CRect CGXControl::GetCellRect(ROWCOL nRow, ROWCOL nCol, LPRECT rectItem, const CGXStyle*)
{
    if (rectItem != nullptr)
        return CRect(*rectItem);
    return m_pGrid->CalcRectFromRowColEx(nRow, nCol);
}

BOOL CGXControlClass::IsDerivedFrom(const CGXControlClass* pClass) const
{
    // Records are compared by address, not by name. A null pClass gives FALSE, because the loop
    // ends before null is compared.
    for (const CGXControlClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == pClass)
            return TRUE;
    return FALSE;
}

const CGXControlClass* CGXControl::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXControl", nullptr};
    return &controlClass;
}

// --- Drawing --------------------------------------------------------------------------

void CGXControl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    CString text;
    GetControlText(text, nRow, nCol, style.GetValue(), style);
    // The frame's inside passes through GetCellRect, so an override can narrow the text area.
    DrawStyledText(pDC, GetCellRect(nRow, nCol, &inside, &style), text, style);
    // Drawn last to lie over the text, and placed in the full rectangle rather than inside the
    // frame, to match ChildAt.
    DrawChildren(pDC, rect, nRow, nCol);
}

CRect CGXControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style)
{
    CRect inside = rect;
    const CGXBrush& interior = style.GetInterior();
    // A null interior leaves whatever is already on the device context.
    if (interior.GetStyle() != GX_BS_NULL)
        pDC->FillSolidRect(&rect, interior.GetColor());
    // A frame costs one pixel on each side, so a 100 by 20 cell leaves 98 by 18. Borders are drawn
    // later along the outer edge and do not reduce the returned rectangle.
    switch (style.GetDraw3dFrame()) {
    case gxFrameRaised:
        pDC->Draw3dRect(&inside, RGB(255, 255, 255), RGB(128, 128, 128));
        inside.DeflateRect(1, 1);
        break;
    case gxFrameInset:
        pDC->Draw3dRect(&inside, RGB(128, 128, 128), RGB(255, 255, 255));
        inside.DeflateRect(1, 1);
        break;
    default:
        break;
    }
    struct Side {
        GXBorderType side;
        LONG x1, y1, x2, y2;
    };
    // Right and bottom are exclusive, hence the minus one: a cell from 0 to 100 has its last
    // column at 99.
    const Side sides[] = {
        {gxBorderLeft, rect.left, rect.top, rect.left, rect.bottom},
        {gxBorderTop, rect.left, rect.top, rect.right, rect.top},
        {gxBorderRight, rect.right - 1, rect.top, rect.right - 1, rect.bottom},
        {gxBorderBottom, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1},
    };
    for (const Side& side : sides) {
        if (!style.GetIncludeBorders(side.side))
            continue;
        const CGXPen& border = style.GetBorders(side.side);
        if (border.GetStyle() == GX_PS_NULL || border.GetWidth() <= 0)
            continue;
        CPen pen(static_cast<int>(border.GetStyle()), border.GetWidth(), border.GetColor());
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(side.x1, side.y1);
        pDC->LineTo(side.x2, side.y2);
        // The pen must be out of the device context before its destructor deletes it at the end of
        // the pass.
        pDC->SelectObject(old);
    }
    return inside;
}

void CGXControl::DrawStyledText(CDC* pDC, const CRect& rect, const CString& text, const CGXStyle& style)
{
    DrawTextOfStyle(*this, pDC, rect, text, style, style.GetWrapText() != FALSE);
}

void DrawTextOfStyle(CGXControl& control, CDC* pDC, const CRect& rect, const CString& text, const CGXStyle& style,
                     bool wrap)
{
    if (text.IsEmpty() || rect.IsRectEmpty())
        return;
    CRect area = rect;
    area.DeflateRect(2, 1);
    CFont* font = control.Grid()->LookupFont(style.GetFont());
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    COLORREF color = style.GetEnabled() ? style.GetTextColor() : RGB(128, 128, 128);
    COLORREF oldColor = pDC->SetTextColor(color);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    // Left and top have no bits of their own, so a result of zero means those. The masks keep
    // other alignment bits from changing how DrawText works.
    UINT horz = style.GetHorizontalAlignment() & (DT_CENTER | DT_RIGHT);
    UINT vert = style.GetVerticalAlignment() & (DT_VCENTER | DT_BOTTOM);
    UINT format = horz | DT_NOPREFIX;
    bool multiLine = wrap || text.Find('\n') >= 0;
    if (!multiLine) {
        pDC->DrawText(text, &area, format | vert | DT_SINGLELINE);
    } else {
        // Wrapped text is placed vertically by its measured height.
        CRect measured = area;
        // DT_CALCRECT only measures. It is needed because DrawText honours vertical centring and
        // bottom alignment for single lines alone.
        pDC->DrawText(text, &measured, format | DT_WORDBREAK | DT_CALCRECT);
        CRect target = area;
        // With 40 pixels of height and 16 of text, 24 are free: centred text moves down 12, bottom
        // text 24. Text taller than the area starts at the top.
        int free = area.Height() - measured.Height();
        if (free > 0 && (vert & DT_VCENTER))
            target.top += free / 2;
        else if (free > 0 && (vert & DT_BOTTOM))
            target.top += free;
        pDC->DrawText(text, &target, format | DT_WORDBREAK);
    }
    // The device context goes on to other cells, so mode, colour and font are put back.
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

// --- Mouse, keys and the control's window ------------------------------------------------

BOOL CGXControl::LButtonDown(UINT, CPoint pt, UINT)
{
    m_pPressedChild = ChildAt(pt);
    return m_pPressedChild != nullptr;
}

BOOL CGXControl::LButtonUp(UINT, CPoint pt, UINT)
{
    CGXChild* pressed = m_pPressedChild;
    // Cleared before the click is reported, so a handler that causes more mouse messages finds no
    // old press.
    m_pPressedChild = nullptr;
    if (pressed == nullptr)
        return FALSE;
    // Releasing elsewhere cancels the click, yet the release is still taken because the press was.
    if (ChildAt(pt) == pressed)
        OnClickedButton(pressed);
    return TRUE;
}

BOOL CGXControl::LButtonDblClk(UINT, CPoint) { return FALSE; }

BOOL CGXControl::KeyPressed(UINT, UINT, UINT, UINT) { return FALSE; }

BOOL CGXControl::OnCommand(WPARAM, LPARAM) { return FALSE; }

// The grid learns the cell but not which child was clicked; a control with several buttons must
// override this to tell them apart.
void CGXControl::OnClickedButton(CGXChild*) { m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol); }

BOOL CGXControl::ShowEditor(LPCTSTR) { return FALSE; }

void CGXControl::HideEditor() {}
