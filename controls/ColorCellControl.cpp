/*
 * Paints a cell's value as a framed colour swatch: Draw fills the background, converts the style's
 * text with CellColorValue and hands the colour to DrawColorSwatch.
 */
#include "ColorCellControl.h"

#include "GXStyle.h"

#include <cstdlib>

void DrawColorSwatch(CDC* pDC, CRect rect, COLORREF colour)
{
    rect.top += 1;
    const int dx = rect.Width() / 10;
    const int dy = rect.Height() / 10;
    // A 50 by 21 cell, now 50 by 20, loses 5 and 2 on each side and becomes 40 by 16; a side under
    // 10 pixels divides to 0 and is not shrunk.
    rect.DeflateRect(dx, dy);
    if (rect.IsRectEmpty())
        return;
    // The frame's four sides as solid fills: a screen has many swatches.
    const COLORREF black = RGB(0, 0, 0);
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, black);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, black);
    pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), black);
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), black);
    // A swatch one or two pixels wide or high is all frame and has no inside left to fill.
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        pDC->FillSolidRect(&rect, colour);
}

COLORREF CellColorValue(const CString& value) { return static_cast<COLORREF>(std::atol(value)); }

CColorCellControl::CColorCellControl(CGXGridCore* pGrid) : CGXStatic(pGrid) {}

const CGXControlClass* CColorCellControl::GetControlClass() const
{
    // Static, so the pointer handed out stays valid after the call.
    static const CGXControlClass controlClass{"CColorCellControl", CGXStatic::GetControlClass()};
    return &controlClass;
}

void CColorCellControl::Draw(CDC* pDC, CRect rect, ROWCOL, ROWCOL, const CGXStyle& style, const CGXStyle*)
{
    DrawBackground(pDC, rect, style);
    DrawColorSwatch(pDC, rect, CellColorValue(style.GetValue()));
}
