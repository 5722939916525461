/*
 * Gives CBrush objects their brush records. Solid, hatched and system colour brushes are described
 * in a LOGBRUSH and go through CreateBrushIndirect, while a pattern brush builds its own record
 * because it also carries pixels. Both paths check their input before deleting the held brush, so
 * a refused call keeps it. The constructors drop the result, so a failure there shows only as a
 * missing brush.
 */
#include "gdi/Brush.h"

#include "gdi/Bitmap.h"
#include "gdi/GdiRecord.h"

using namespace afx::gdi;

namespace {

// The classic three-dimensional colours for brushes made from system colour indexes.
COLORREF sysColor(int index)
{
    // An index without a case gives light grey instead of failing.
    switch (index) {
    case 5: return RGB(255, 255, 255);   // window
    case 8: return RGB(0, 0, 0);         // window text
    case 15: return RGB(240, 240, 240);  // button face
    case 16: return RGB(160, 160, 160);  // button shadow
    case 20: return RGB(255, 255, 255);  // button highlight
    case 13: return RGB(0, 120, 215);    // highlight
    case 14: return RGB(255, 255, 255);  // highlight text
    case 21: return RGB(105, 105, 105);  // dark shadow
    case 22: return RGB(227, 227, 227);  // light
    default: return RGB(192, 192, 192);
    }
}

}  // namespace

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

CBrush::CBrush(int hatchIndex, COLORREF color)
{
    CreateHatchBrush(hatchIndex, color);
}

CBrush::CBrush(CBitmap* bitmap)
{
    CreatePatternBrush(bitmap);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    LOGBRUSH lb{BS_SOLID, color, 0};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF color)
{
    // The hatch styles are consecutive numbers, so two comparisons cover them.
    if (hatchIndex < HS_HORIZONTAL || hatchIndex > HS_DIAGCROSS)
        return FALSE;
    LOGBRUSH lb{BS_HATCHED, color, ULONG_PTR(hatchIndex)};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    HGDIOBJ__* source = bitmap ? Record(bitmap->m_hObject) : nullptr;
    if (!source || source->type != OBJ_BITMAP || source->bitmap->width() == 0)
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_BRUSH);
    r->brush = {BS_PATTERN, 0, ULONG_PTR(0)};
    const BitmapData& b = *source->bitmap;
    // The picture is taken from the source while building the record, before this object's old
    // brush is deleted.
    r->pattern = b.upright(QRect(0, 0, b.width(), b.height()));
    r->patternMono = b.monochrome;
    DeleteObject();
    return Attach(r);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush)
        return FALSE;
    // BS_PATTERN is refused here, as this path fills in no pixels; CreatePatternBrush does.
    if (logBrush->lbStyle != BS_SOLID && logBrush->lbStyle != BS_NULL && logBrush->lbStyle != BS_HATCHED)
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_BRUSH);
    r->brush = *logBrush;
    DeleteObject();
    return Attach(r);
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    return CreateSolidBrush(sysColor(index));
}
