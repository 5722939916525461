// CSimpleDIB: an off-screen surface: a device-independent bitmap section selected into its
// own memory DC, with copy, stretch, transparent copy, palette and save operations.
#pragma once

#include "gdi/GdiTypes.h"

class CDC;

class CSimpleDIB {
public:
    CSimpleDIB() = default;
    virtual ~CSimpleDIB();
    CSimpleDIB(const CSimpleDIB&) = delete;
    CSimpleDIB& operator=(const CSimpleDIB&) = delete;

    // Releases what it held, then makes a bottom-up section of the reference DC's bits per
    // pixel (16 bits with the 5-6-5 masks) in a memory DC compatible with it. Raises the
    // framework's memory exception when no section can be had.
    void Create(int width, int height, HDC referenceDC);
    // The memory DC gets its first bitmap back; section and DC are deleted.
    void Release();

    // Source copies to (x, y) of the destination; a null destination draws nothing.
    BOOL BitBlt(CDC* destination, int x, int y);
    BOOL BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY);
    // In the destination's stretch mode.
    BOOL StretchBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight);
    // Pixels of the transparent colour leave the destination as it is.
    BOOL TransparentBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight, COLORREF transparent);
    // The palette's entries into the section's colour table from index 0.
    void SetPalette(HPALETTE palette);
    // Writes the bitmap in the format the file name's extension names; TRUE when written.
    BOOL SaveToDIBFile(LPCTSTR fileName);

    HBITMAP GetBitmap() const { return m_hBitmap; }
    HDC GetDC() const { return m_hMemDC; }
    void* GetBits() const { return m_pBits; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    void* m_pBits = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    HDC m_hMemDC = nullptr;
};
