/*
 * Adds whole-number stepping to the edit control. Bounds, step and wrapping are read afresh from
 * the cell's style whenever they are needed, so nothing is cached here. A click is matched to a
 * button, StepValue works out the new text and the base class stores it. Typed text is checked
 * loosely while it is being typed and against the bounds only in ValidateString.
 */
#include "GXSpinEdit.h"

#include "GXGridCore.h"
#include "GXResources.h"
#include "afxwin.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

constexpr int spinButtonWidth = 14;

// A whole number written with an optional sign and digits only.
std::optional<long> ParseWhole(const CString& text)
{
    if (text.IsEmpty())
        return std::nullopt;
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    // strtol skips leading blanks by itself, hence the separate test of the first character: "-5"
    // and "+7" pass, " 12", "12a" and a lone "-" do not.
    if (*end != '\0' || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    return n;
}

struct SpinBounds {
    std::optional<long> min;
    std::optional<long> max;
    long step = 1;
    bool wrap = false;
};

// An attribute that is empty or not a whole number leaves its bound open; a step that is missing,
// zero or negative stays 1.
SpinBounds BoundsOf(const CGXStyle& style)
{
    SpinBounds b;
    b.min = ParseWhole(style.GetUserAttribute(GX_IDS_UA_SPINBOUND_MIN).GetValue());
    b.max = ParseWhole(style.GetUserAttribute(GX_IDS_UA_SPINBOUND_MAX).GetValue());
    if (auto step = ParseWhole(style.GetUserAttribute(GX_IDS_UA_SPINSTEP).GetValue()); step && *step > 0)
        b.step = *step;
    b.wrap = style.GetUserAttribute(GX_IDS_UA_SPINWRAP).GetValue() == "1";
    return b;
}

}  // namespace

CGXSpinEdit::CGXSpinEdit(CGXGridCore* pGrid, UINT nID) : CGXEditControl(pGrid, nID) {}

CGXSpinEdit::~CGXSpinEdit() = default;

const CGXControlClass* CGXSpinEdit::GetControlClass() const
{
    static const CGXControlClass controlClass{"CGXSpinEdit", CGXEditControl::GetControlClass()};
    return &controlClass;
}

int CGXSpinEdit::GetButtonsWidth() const { return spinButtonWidth; }

void CGXSpinEdit::ButtonRects(const CRect& cellRect, CRect& up, CRect& down)
{
    // In a cell narrower than the buttons they shrink to its width instead of reaching into the
    // neighbour.
    int left = std::max<int>(cellRect.left, cellRect.right - spinButtonWidth);
    // Halving rounds down, so with a height of 21 the upper button gets 10 pixels and the lower
    // one 11.
    int middle = cellRect.top + cellRect.Height() / 2;
    up.SetRect(left, cellRect.top, cellRect.right, middle);
    down.SetRect(left, middle, cellRect.right, cellRect.bottom);
}

CRect CGXSpinEdit::EditorRect(const CRect& cellRect)
{
    CRect rect = CGXEditControl::EditorRect(cellRect);
    rect.right = std::max<int>(rect.left, rect.right - spinButtonWidth);
    return rect;
}

void CGXSpinEdit::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style, const CGXStyle*)
{
    CRect inside = DrawBackground(pDC, rect, style);
    CRect up, down;
    ButtonRects(inside, up, down);
    CRect textRect = inside;
    // The text ends where the buttons begin, so a long number is not drawn beneath them.
    textRect.right = up.left;
    CString text;
    GetControlText(text, nRow, nCol, style.GetValue(), style);
    DrawStyledText(pDC, textRect, text, style);
    UINT inactive = style.GetReadOnly() || !style.GetEnabled() ? DFCS_INACTIVE : 0;
    pDC->DrawFrameControl(&up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
    pDC->DrawFrameControl(&down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
}

BOOL CGXSpinEdit::StepValue(int nDirection, CString& strResult)
{
    CGXStyle style = Grid()->LookupStyleRowCol(GetRow(), GetCol());
    SpinBounds b = BoundsOf(style);
    CString current;
    GetCurrentText(current);
    std::optional<long> value = ParseWhole(current);
    // Text that is no number starts at the minimum, or at 0 without one, whichever button was
    // pressed.
    long next = value ? *value + nDirection * b.step : b.min.value_or(0);
    // With bounds 1 and 10 and step 3, going up from 9 gives 12, which becomes 10, or 1 when
    // wrapping. Wrapping needs both bounds; with one alone the value stops there.
    if (b.max && next > *b.max)
        next = b.wrap && b.min ? *b.min : *b.max;
    if (b.min && next < *b.min)
        next = b.wrap && b.max ? *b.max : *b.min;
    // At a bound without wrapping the result equals the present value, so the caller has nothing
    // to store.
    if (value && next == *value)
        return FALSE;
    strResult.Format("%ld", next);
    return TRUE;
}

BOOL CGXSpinEdit::LButtonDown(UINT nFlags, CPoint pt, UINT nHitState)
{
    CRect up, down;
    ButtonRects(GetCellRect(GetRow(), GetCol()), up, down);
    int direction = up.PtInRect(pt) ? 1 : down.PtInRect(pt) ? -1 : 0;
    if (direction == 0)
        return CGXEditControl::LButtonDown(nFlags, pt, nHitState);
    CString value;
    if (StepValue(direction, value))
        StoreChosenValue(value);
    // The click is used up even when a bound stopped the step; it does not go on to the edit
    // control.
    return TRUE;
}

BOOL CGXSpinEdit::AcceptsTypedText(const CString& text)
{
    // A sign alone is a number being typed.
    return text.IsEmpty() || text == "-" || text == "+" || ParseWhole(text).has_value();
}

BOOL CGXSpinEdit::ValidateString(const CString& sEdit)
{
    // An empty cell skips the number and bounds checks; the base class decides on it.
    if (sEdit.IsEmpty())
        return CGXEditControl::ValidateString(sEdit);
    std::optional<long> value = ParseWhole(sEdit);
    if (!value) {
        Grid()->SetWarningText(GXLoadString(GX_IDS_WARN_NOTANUMBER));
        return FALSE;
    }
    // Bounds are checked here and not during typing, because with a minimum of 10 the "1" of "15"
    // must be allowed on the way.
    SpinBounds b = BoundsOf(Grid()->LookupStyleRowCol(GetRow(), GetCol()));
    if ((b.min && *value < *b.min) || (b.max && *value > *b.max)) {
        CString text = GXLoadString(GX_IDS_WARN_OUTOFRANGE);
        text.Replace("%1", sEdit);
        Grid()->SetWarningText(text);
        return FALSE;
    }
    return CGXEditControl::ValidateString(sEdit);
}
