// Dots and line thicknesses of the decorations, in window terms.
#pragma once

#include "core/Geometry.h"
#include "core/Types.h"

class CDC;
class VWindowConversion;

// A filled round dot of `size` pixels across centred on the point, in the colour; a dot of
// 1 pixel or less is one pixel. The DC's pen and brush are as before afterwards.
void DrawDot(CDC* pDC, const CPoint& point, int size, COLORREF colour);

// A thickness in world units as whole pixels of the conversion's horizontal scale, at least 1.
int GetWinThickness(double thickness, const VWindowConversion& conversion);
