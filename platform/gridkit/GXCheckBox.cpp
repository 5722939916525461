/*
 * Draws and operates two kinds of cell button. A mouse press only arms the control; the release
 * inside the cell, or a typed space, leads to OnClickedButton. The check box overrides that to
 * store the opposite value before passing the click on, while the push button leaves it to the
 * base class.
 */
#include "GXCheckBox.h"

#include "GXGridCore.h"
#include "afxwin.h"

namespace {

constexpr int boxSize = 13;

// Exactly "1" counts as checked; an empty or other value is unchecked, so the next toggle makes it
// "1".
bool IsChecked(const CString& value) { return value == "1"; }

}  // namespace

CGXCheckBox::CGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT, UINT) : CGXStatic(pGrid), m_bDraw3d(bDraw3d) {}

CGXCheckBox::~CGXCheckBox() = default;

const CGXControlClass* CGXCheckBox::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXCheckBox", CGXStatic::GetControlClass()};
    return &controlClass;
}

// In a cell 40 wide and 20 high at the origin, top is (20 - 13) / 2 = 3. Left is 3 by default, 13
// when centred and 40 - 13 - 3 = 24 when right-aligned. With a label the alignment is ignored,
// which leaves the room to the right of the box for the text.
CRect CGXCheckBox::GetBoxRect(const CRect& cellRect, const CGXStyle& style) const
{
    int top = cellRect.top + (cellRect.Height() - boxSize) / 2;
    int left = cellRect.left + 3;
    // A check box without a label sits where the alignment puts it.
    if (style.GetChoiceList().IsEmpty()) {
        if (style.GetHorizontalAlignment() & DT_CENTER)
            left = cellRect.left + (cellRect.Width() - boxSize) / 2;
        else if (style.GetHorizontalAlignment() & DT_RIGHT)
            left = cellRect.right - boxSize - 3;
    }
    return CRect(left, top, left + boxSize, top + boxSize);
}

void CGXCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    CRect box = GetBoxRect(inside, style);
    UINT state = DFCS_BUTTONCHECK;
    if (IsChecked(style.GetValue()))
        state |= DFCS_CHECKED;
    if (!m_bDraw3d)
        state |= DFCS_FLAT;
    if (!style.GetEnabled())
        state |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&box, DFC_BUTTON, state);
    if (!style.GetChoiceList().IsEmpty()) {
        CRect label = inside;
        label.left = box.right + 2;
        // Works on a copy, so the forced left alignment and single line affect the label alone.
        CGXStyle labelStyle = style;
        labelStyle.SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE);
        DrawStyledText(pDC, label, style.GetChoiceList(), labelStyle);
    }
}

// Returns the stored value unformatted, so the cell's text is its raw value and not the label.
BOOL CGXCheckBox::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle&)
{
    strResult = pszRawValue;
    return TRUE;
}

BOOL CGXCheckBox::LButtonDown(UINT, CPoint, UINT)
{
    m_bPressed = TRUE;
    return TRUE;
}

// A release without a press before it is not handled. One outside the cell cancels the click but
// still counts as handled. The whole cell is the target, not just the box.
BOOL CGXCheckBox::LButtonUp(UINT, CPoint pt, UINT)
{
    if (!m_bPressed)
        return FALSE;
    m_bPressed = FALSE;
    if (GetCellRect(GetRow(), GetCol()).PtInRect(pt))
        OnClickedButton(nullptr);
    return TRUE;
}

BOOL CGXCheckBox::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    // Reacts to the character message alone, so the key-down of the same space does not toggle a
    // second time.
    if (nMessage != WM_CHAR || nChar != ' ')
        return FALSE;
    OnClickedButton(nullptr);
    return TRUE;
}

void CGXCheckBox::OnClickedButton(CGXChild* pChild)
{
    // Stored before the base class is called, so whoever is told of the click finds the new value.
    StoreChosenValue(IsChecked(Grid()->GetValueRowCol(GetRow(), GetCol())) ? "0" : "1");
    CGXStatic::OnClickedButton(pChild);
}

// --- Push button ----------------------------------------------------------------------------

CGXPushbutton::CGXPushbutton(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

CGXPushbutton::~CGXPushbutton() = default;

const CGXControlClass* CGXPushbutton::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXPushbutton", CGXStatic::GetControlClass()};
    return &controlClass;
}

void CGXPushbutton::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CRect button = rect;
    button.DeflateRect(1, 1);
    // The pressed flag belongs to the control, not to a cell; without the current-cell test other
    // cells drawn by it would look pushed too.
    bool pressed = m_bPressed && Grid()->IsCurrentCell(nRow, nCol);
    // The fill covers the whole cell because the button is one pixel smaller on each side.
    pDC->FillSolidRect(&rect, style.GetInterior().GetColor());
    pDC->DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    CGXStyle label = style;
    label.SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER).SetWrapText(FALSE);
    DrawStyledText(pDC, button, style.GetChoiceList(), label);
}

BOOL CGXPushbutton::LButtonDown(UINT, CPoint, UINT)
{
    m_bPressed = TRUE;
    Grid()->RedrawRowCol(CGXRange(GetRow(), GetCol()), GX_INVALIDATE);
    return TRUE;
}

BOOL CGXPushbutton::LButtonUp(UINT, CPoint pt, UINT)
{
    if (!m_bPressed)
        return FALSE;
    // Cleared before the redraw, otherwise the button would be painted as still pushed.
    m_bPressed = FALSE;
    Grid()->RedrawRowCol(CGXRange(GetRow(), GetCol()), GX_INVALIDATE);
    if (GetCellRect(GetRow(), GetCol()).PtInRect(pt))
        OnClickedButton(nullptr);
    return TRUE;
}

BOOL CGXPushbutton::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    if (nMessage != WM_CHAR || nChar != ' ')
        return FALSE;
    OnClickedButton(nullptr);
    return TRUE;
}
