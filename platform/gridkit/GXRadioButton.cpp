/*
 * Draws and operates cells whose value is an option number. The options are split from the style's
 * choice list whenever they are needed, so nothing has to be refreshed when the list changes.
 * GetOptionRects divides the space for both drawing and hit testing. A mouse press is remembered
 * until the release, and mouse and space bar both end in StoreChosenValue, followed by
 * OnClickedButton if the value was stored.
 */
#include "GXRadioButton.h"

#include "GXComboBoxWnd.h"
#include "GXGridCore.h"
#include "afxwin.h"

#include <cstdlib>

namespace {

// Side of the square that holds the round button.
constexpr int buttonSize = 13;

// The chosen option of a value, -1 for none or a value that is no option number.
int ChosenOption(const CString& value, size_t options)
{
    // strtol turns an empty text into 0, which would choose the first option instead of none.
    if (value.IsEmpty())
        return -1;
    char* end = nullptr;
    long n = std::strtol(value, &end, 10);
    // The whole text must be a number within the list: with three options "2" gives 2, while "3",
    // "-1" and "1x" give -1.
    if (*end != '\0' || n < 0 || static_cast<size_t>(n) >= options)
        return -1;
    return static_cast<int>(n);
}

// PtInRect leaves out the right and bottom edges, so a point on the border of two options belongs
// to the right-hand one.
int OptionAt(const std::vector<CRect>& rects, CPoint pt)
{
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

CGXRadioButton::CGXRadioButton(CGXGridCore* pGrid, BOOL bDraw3d) : CGXStatic(pGrid), m_bDraw3d(bDraw3d) {}

CGXRadioButton::~CGXRadioButton() = default;

const CGXControlClass* CGXRadioButton::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXRadioButton", CGXStatic::GetControlClass()};
    return &controlClass;
}

std::vector<CRect> CGXRadioButton::GetOptionRects(const CRect& cellRect, const CGXStyle& style) const
{
    std::vector<CString> options = CGXComboBoxWnd::SplitChoices(style.GetChoiceList());
    std::vector<CRect> rects;
    // Also keeps the division below from dividing by zero.
    if (options.empty())
        return rects;
    // The division drops the remainder: 100 pixels for three options give 33 each, and the last
    // pixel belongs to no option.
    int width = cellRect.Width() / static_cast<int>(options.size());
    for (size_t i = 0; i < options.size(); ++i) {
        int left = cellRect.left + static_cast<int>(i) * width;
        rects.emplace_back(left, cellRect.top, left + width, cellRect.bottom);
    }
    return rects;
}

void CGXRadioButton::Draw(CDC* pDC, CRect rect, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    std::vector<CString> options = CGXComboBoxWnd::SplitChoices(style.GetChoiceList());
    std::vector<CRect> rects = GetOptionRects(inside, style);
    int chosen = ChosenOption(style.GetValue(), options.size());
    // A copy, so that labels stay left-aligned on one line beside their buttons whatever alignment
    // the cell has.
    CGXStyle labelStyle = style;
    labelStyle.SetHorizontalAlignment(DT_LEFT).SetWrapText(FALSE);
    for (size_t i = 0; i < rects.size(); ++i) {
        const CRect& option = rects[i];
        // Centres the button: in an option 21 high it starts 4 below the top. In one lower than
        // the button the offset is negative and the button sticks out.
        int top = option.top + (option.Height() - buttonSize) / 2;
        CRect button(option.left + 3, top, option.left + 3 + buttonSize, top + buttonSize);
        UINT state = DFCS_BUTTONRADIO;
        if (static_cast<int>(i) == chosen)
            state |= DFCS_CHECKED;
        if (!m_bDraw3d)
            state |= DFCS_FLAT;
        if (!style.GetEnabled())
            state |= DFCS_INACTIVE;
        pDC->DrawFrameControl(&button, DFC_BUTTON, state);
        CRect label = option;
        label.left = button.right + 2;
        DrawStyledText(pDC, label, options[i], labelStyle);
    }
}

BOOL CGXRadioButton::GetControlText(CString& strResult, ROWCOL, ROWCOL, LPCTSTR pszRawValue, const CGXStyle& style)
{
    std::vector<CString> options = CGXComboBoxWnd::SplitChoices(style.GetChoiceList());
    int chosen = ChosenOption(pszRawValue, options.size());
    // A value that names no option gives an empty text, and the call still succeeds.
    strResult = chosen >= 0 ? options[chosen] : CString();
    return TRUE;
}

BOOL CGXRadioButton::SetControlText(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags, const CGXStyle*)
{
    if (IsCellReadOnly(nRow, nCol))
        return FALSE;
    CGXStyle style = Grid()->LookupStyleRowCol(nRow, nCol);
    std::vector<CString> options = CGXComboBoxWnd::SplitChoices(style.GetChoiceList());
    int chosen = -1;
    // Option texts are tried before numbers, and the first match wins: with the options "1" and
    // "0", the text "1" chooses option 0.
    for (size_t i = 0; i < options.size() && chosen < 0; ++i)
        if (options[i] == str)
            chosen = static_cast<int>(i);
    if (chosen < 0)
        chosen = ChosenOption(str, options.size());
    // An empty text passes and clears the choice; other text that matches nothing is refused and
    // the cell keeps its value.
    if (chosen < 0 && !str.IsEmpty())
        return FALSE;
    CString value;
    if (chosen >= 0)
        value.Format("%d", chosen);
    return Grid()->SetValueRange(CGXRange(nRow, nCol), value, gxOverride, 0, nFlags);
}

BOOL CGXRadioButton::LButtonDown(UINT, CPoint pt, UINT)
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    // A press outside the options leaves -1 here, so the matching release is not taken either.
    m_nPressed = OptionAt(GetOptionRects(GetCellRect(GetRow(), GetCol()), style), pt);
    return m_nPressed >= 0;
}

BOOL CGXRadioButton::LButtonUp(UINT, CPoint pt, UINT)
{
    if (m_nPressed < 0)
        return FALSE;
    int pressed = m_nPressed;
    // Cleared before the position is tested, so the press ends even when the button is released
    // elsewhere.
    m_nPressed = -1;
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    // Moving to another option before the release cancels the choice, but the click still counts
    // as handled.
    if (OptionAt(GetOptionRects(GetCellRect(GetRow(), GetCol()), style), pt) != pressed)
        return TRUE;
    CString value;
    value.Format("%d", pressed);
    if (StoreChosenValue(value))
        OnClickedButton(nullptr);
    return TRUE;
}

BOOL CGXRadioButton::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT)
{
    // Acting on WM_CHAR alone makes one key stroke advance once, although WM_KEYDOWN comes as
    // well.
    if (nMessage != WM_CHAR || nChar != ' ')
        return FALSE;
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    size_t options = CGXComboBoxWnd::SplitChoices(style.GetChoiceList()).size();
    if (options == 0)
        return TRUE;
    // No choice is -1, so the first stroke picks option 0; with three options, option 2 wraps
    // round to (2 + 1) % 3 = 0.
    int next = (ChosenOption(style.GetValue(), options) + 1) % static_cast<int>(options);
    CString value;
    value.Format("%d", next);
    if (StoreChosenValue(value))
        OnClickedButton(nullptr);
    return TRUE;
}
