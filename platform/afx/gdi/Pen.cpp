/*
 * Builds pen records of two kinds: OBJ_PEN from a style, width and colour, and OBJ_EXTPEN from a
 * brush with an optional dash array. Both ways check the arguments first and only then replace the
 * object held, so a refused call keeps the old pen.
 */
#include "gdi/Pen.h"

#include "gdi/GdiRecord.h"

using namespace afx::gdi;

CPen::CPen(int penStyle, int width, COLORREF color)
{
    CreatePen(penStyle, width, color);
}

CPen::CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* style)
{
    CreatePen(penStyle, width, brush, styleCount, style);
}

BOOL CPen::CreatePen(int penStyle, int width, COLORREF color)
{
    // PS_USERSTYLE and PS_ALTERNATE are numbered above PS_INSIDEFRAME and need the brush overload.
    if ((penStyle & PS_STYLE_MASK) > PS_INSIDEFRAME || width < 0)
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_PEN);
    r->pen = {UINT(penStyle & PS_STYLE_MASK), {width, 0}, color};
    r->penStyle = DWORD(penStyle & PS_STYLE_MASK);
    DeleteObject();
    return Attach(r);
}

BOOL CPen::CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* style)
{
    if (!brush || width < 0)
        return FALSE;
    int kind = penStyle & PS_STYLE_MASK;
    bool geometric = (penStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    // A cosmetic pen is accepted with width 1 only.
    if (!geometric && width != 1)
        return FALSE;
    if (kind == PS_USERSTYLE && (styleCount <= 0 || styleCount > 16 || !style))
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_EXTPEN);
    // The plain description carries only the brush's colour; penBrush keeps the whole brush, and
    // penStyle the type, cap and join bits too.
    r->pen = {UINT(kind), {geometric ? width : 1, 0}, brush->lbColor};
    r->penStyle = DWORD(penStyle);
    r->penBrush = *brush;
    if (kind == PS_USERSTYLE)
        r->userStyle.assign(style, style + styleCount);
    DeleteObject();
    return Attach(r);
}

BOOL CPen::CreatePenIndirect(LPLOGPEN logPen)
{
    return logPen ? CreatePen(int(logPen->lopnStyle), int(logPen->lopnWidth.x), logPen->lopnColor) : FALSE;
}
