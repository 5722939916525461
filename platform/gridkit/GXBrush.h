// CGXBrush and CGXPen: the interior and the border lines of a cell's style.
#pragma once

#include "core/Types.h"

// Brush styles and hatches with the window system's numbers.
#define GX_BS_SOLID 0
// With this style the colours and the hatch are still stored and still count in comparisons.
#define GX_BS_NULL 1
#define GX_BS_HATCHED 2

// Pen styles with the window system's numbers.
#define GX_PS_SOLID 0
#define GX_PS_DASH 1
#define GX_PS_DOT 2
#define GX_PS_DASHDOT 3
// The value 4 has no name here, so the styles are not a continuous range.
#define GX_PS_NULL 5

// A plain value type: setters store what they are given without checking it and return the brush,
// so calls can be chained.
class CGXBrush {
public:
    CGXBrush() = default;
    explicit CGXBrush(COLORREF color) : m_color(color) {}
    CGXBrush(UINT style, COLORREF color, int hatch = 0) : m_style(style), m_color(color), m_hatch(hatch) {}

    CGXBrush& SetStyle(UINT style) { m_style = style; return *this; }
    CGXBrush& SetColor(COLORREF color) { m_color = color; return *this; }
    // No constructor takes the background colour; without this call it stays white.
    CGXBrush& SetBkColor(COLORREF color) { m_bkColor = color; return *this; }
    CGXBrush& SetHatch(int hatch) { m_hatch = hatch; return *this; }

    UINT GetStyle() const { return m_style; }
    COLORREF GetColor() const { return m_color; }
    COLORREF GetBkColor() const { return m_bkColor; }
    int GetHatch() const { return m_hatch; }

    // Compares every field, so two solid brushes that differ only in hatch or background colour
    // are unequal.
    bool operator==(const CGXBrush& other) const = default;

private:
    UINT m_style = GX_BS_SOLID;
    COLORREF m_color = RGB(255, 255, 255);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_hatch = 0;
};

// Works like CGXBrush; a default pen is solid, one unit wide and black.
class CGXPen {
public:
    CGXPen() = default;
    CGXPen(UINT style, int width, COLORREF color) : m_style(style), m_width(width), m_color(color) {}

    CGXPen& SetStyle(UINT style) { m_style = style; return *this; }
    CGXPen& SetWidth(int width) { m_width = width; return *this; }
    CGXPen& SetColor(COLORREF color) { m_color = color; return *this; }

    UINT GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

    bool operator==(const CGXPen& other) const = default;

private:
    UINT m_style = GX_PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};
