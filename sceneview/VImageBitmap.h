// VImageBitmap: an off-screen picture of a given size in a memory DC compatible with a
// reference DC, blitted unscaled into a rectangle.
#pragma once

#include "core/Geometry.h"
#include "core/String.h"

#include <memory>

class CBitmap;
class CDC;

class VImageBitmap {
public:
    VImageBitmap(const CString& fileName, CDC* pReference, int width, int height);
    // Puts the displaced bitmap back, deletes the bitmap and the memory DC.
    ~VImageBitmap();
    VImageBitmap(const VImageBitmap&) = delete;
    VImageBitmap& operator=(const VImageBitmap&) = delete;

    const CString& Filename() const { return m_fileName; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The memory DC, to draw the picture into.
    CDC* MemoryDC() const { return m_dc.get(); }
    // Copies the picture to the rectangle's position (SRCCOPY, the rectangle's size).
    void Blast(CDC* pDC, const CRect& rect) const;

private:
    CString m_fileName;
    int m_width;
    int m_height;
    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
    CBitmap* m_pDisplaced = nullptr;
};
