// Logical palettes. Every device here is true colour: a palette maps PALETTEINDEX colours and
// keeps its entries for the code that reads them back.
#pragma once

#include "gdi/GdiObject.h"

class CDC;

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE handle) { return static_cast<CPalette*>(CGdiObject::FromHandle(handle)); }
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(LPLOGPALETTE logPalette);
    BOOL CreateHalftonePalette(CDC* dc);
    int GetEntryCount() const;
    UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const;
    UINT SetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries);
    void AnimatePalette(UINT start, UINT count, LPPALETTEENTRY entries) { SetPaletteEntries(start, count, entries); }
    UINT GetNearestPaletteIndex(COLORREF color) const;
    BOOL ResizePalette(UINT count);
};
