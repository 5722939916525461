// Bitmaps: device-dependent (compatible, monochrome, from bits) and DIB sections.
#pragma once

#include "gdi/GdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP handle) { return static_cast<CBitmap*>(CGdiObject::FromHandle(handle)); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    // Planes must be 1; bits per pixel 1 (monochrome), 24 or 32. Rows of `bits` are top-down and
    // padded to a multiple of 16 bits.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
    BOOL CreateBitmapIndirect(LPBITMAP bitmap);
    // A colour bitmap matching dc; a monochrome one when dc holds a monochrome bitmap.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateDiscardableBitmap(CDC* dc, int width, int height) { return CreateCompatibleBitmap(dc, width, height); }
    // A bitmap from the application's resources (the resource layer provides the pixels).
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(LPCTSTR resourceName);

    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    DWORD SetBitmapBits(DWORD count, const void* bits);
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
    CSize SetBitmapDimension(int width, int height);
    CSize GetBitmapDimension() const;
};
