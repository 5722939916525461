/*
 * Draws dots with GDI and turns world thicknesses into bounded pixel counts.
 */
#include "Dot.h"

#include "VWindowConversion.h"

#include "afxwin.h"

#include <cmath>

void DrawDot(CDC* pDC, const CPoint& point, int size, COLORREF colour)
{
    if (!pDC)
        return;
    if (size <= 1) {
        pDC->SetPixel(point.x, point.y, colour);
        return;
    }
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    // Ellipse leaves out the right and bottom edges: size 5 at x 10 spans 8 to 12.
    const int left = point.x - size / 2, top = point.y - size / 2;
    pDC->Ellipse(left, top, left + size, top + size);
    // Deselected before the local pen and brush are destroyed.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

int GetWinThickness(double thickness, const VWindowConversion& conversion)
{
    const double pixels = std::round(std::fabs(thickness * conversion.m_xScale));
    // Written negated so that NaN also gives 1.
    if (!(pixels >= 1.0))
        return 1;
    // Capped before the cast, as an out-of-range double has no defined int value.
    return pixels > 1e6 ? 1000000 : static_cast<int>(pixels);
}
