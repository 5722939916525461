/*
 * Creates palettes and reads or changes the colour table kept in their GDI record. Every method
 * that touches existing entries first resolves the handle through entriesOf, and a handle without
 * a palette record ends in 0, FALSE or CLR_INVALID. The two creating methods fill a new record
 * before they drop the object held so far.
 */
#include "gdi/Palette.h"

#include "gdi/GdiRecord.h"

#include <climits>

using namespace afx::gdi;

namespace {
// The pointer leads into the record itself, so writes through it change the palette, and it must
// not outlive the record.
std::vector<PALETTEENTRY>* entriesOf(HGDIOBJ handle)
{
    HGDIOBJ__* r = Record(handle);
    return r && r->type == OBJ_PAL ? &r->palette : nullptr;
}
}  // namespace

BOOL CPalette::CreatePalette(LPLOGPALETTE logPalette)
{
    if (!logPalette || logPalette->palNumEntries == 0)
        return FALSE;
    HGDIOBJ__* r = NewObject(OBJ_PAL);
    r->palette.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    // Reached only after the input passed its check, so a refused call keeps the old palette.
    DeleteObject();
    return Attach(r);
}

BOOL CPalette::CreateHalftonePalette(CDC*)
{
    // Blue runs fastest, so a colour sits at 36 * red + 6 * green + blue: levels (1, 2, 3) are
    // entry 51. Level 5 gives 5 * 51 = 255.
    HGDIOBJ__* r = NewObject(OBJ_PAL);
    // 6 x 6 x 6 colour cube.
    for (int red = 0; red < 6; ++red)
        for (int green = 0; green < 6; ++green)
            for (int blue = 0; blue < 6; ++blue)
                r->palette.push_back({BYTE(red * 51), BYTE(green * 51), BYTE(blue * 51), 0});
    DeleteObject();
    return Attach(r);
}

int CPalette::GetEntryCount() const
{
    auto* e = entriesOf(m_hObject);
    return e ? int(e->size()) : 0;
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const
{
    auto* e = entriesOf(m_hObject);
    if (!e || start >= e->size())
        return 0;
    // start is below the size here, so the subtraction cannot wrap: start 250, count 10 of 256
    // entries gives 6.
    UINT n = std::min<UINT>(count, UINT(e->size()) - start);
    // Without a buffer the result is the number of entries that would have been copied.
    if (entries)
        std::copy(e->begin() + start, e->begin() + start + n, entries);
    return n;
}

UINT CPalette::SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries)
{
    auto* e = entriesOf(m_hObject);
    if (!e || !entries || start >= e->size())
        return 0;
    UINT n = std::min<UINT>(count, UINT(e->size()) - start);
    std::copy(entries, entries + n, e->begin() + start);
    return n;
}

UINT CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    auto* e = entriesOf(m_hObject);
    if (!e || e->empty())
        return CLR_INVALID;
    UINT best = 0;
    long bestDistance = LONG_MAX;
    for (UINT i = 0; i < e->size(); ++i) {
        long dr = long((*e)[i].peRed) - GetRValue(color);
        long dg = long((*e)[i].peGreen) - GetGValue(color);
        long db = long((*e)[i].peBlue) - GetBValue(color);
        long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index when two entries are equally near.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

BOOL CPalette::ResizePalette(UINT count)
{
    auto* e = entriesOf(m_hObject);
    if (!e || count == 0)
        return FALSE;
    // Growing appends black entries and shrinking cuts the tail; the entries that remain keep
    // their index.
    e->resize(count, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}
