// Pens: cosmetic (one device pixel, styled) and geometric (width in logical units).
#pragma once

#include "gdi/GdiObject.h"

// Wraps a pen handle, with two ways to create one that the third argument tells apart: a colour
// gives a simple pen, a LOGBRUSH pointer an extended one. The constructors forward to the matching
// CreatePen.
class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int penStyle, int width, COLORREF color);
    CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* style = nullptr);

    static CPen* FromHandle(HPEN handle) { return static_cast<CPen*>(CGdiObject::FromHandle(handle)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int penStyle, int width, COLORREF color);
    // styleCount and style count only with PS_USERSTYLE, which needs 1 to 16 entries.
    BOOL CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* style = nullptr);
    BOOL CreatePenIndirect(LPLOGPEN logPen);
    int GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }
};
