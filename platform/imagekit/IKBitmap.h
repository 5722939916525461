// IKBitmap: the image kit's device-independent bitmap: 32-bit pixels (bytes blue, green, red,
// alpha), rows top-down without padding, and whether the file it came from has transparency.
#pragma once

#include "core/Geometry.h"
#include "gdiplus/ImageLimits.h"

#include <cstdint>
#include <vector>

class CDC;
class QImage;

class IKBitmap {
public:
    IKBitmap() = default;

    // A picture of the size, all pixels 0; throws IKException for a size of no pixels or of
    // more than the kit takes.
    void Create(int width, int height, bool hasAlpha = false);
    // A 32-bit copy of the other picture.
    void CreateCopy(const IKBitmap& other);
    // The pixels of a decoded picture (any format Qt holds).
    void CreateFrom(const QImage& image, bool hasAlpha);
    void Clear();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CSize GetSize() const { return CSize(m_width, m_height); }
    int GetBitsPerPixel() const { return 32; }
    bool HasAlpha() const { return m_bAlpha; }
    bool IsEmpty() const { return m_pixels.empty(); }
    uint8_t* GetBits() { return m_pixels.data(); }
    const uint8_t* GetBits() const { return m_pixels.data(); }
    uint8_t* GetLine(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width * 4; }
    const uint8_t* GetLine(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width * 4; }

    // Draws the whole picture into the rectangle (COLORONCOLOR stretching, StretchDIBits with
    // SRCCOPY); false when the DC draws nothing.
    bool Draw(CDC* pDC, const CRect& rect) const;

    // The most pixels a picture may have: 64 million (256 MB of pixels), the limit of every
    // reader (a side may be at most 32768).
    static constexpr long long kMaxPixels = afx::image::kMaxPixels;

private:
    int m_width = 0;
    int m_height = 0;
    bool m_bAlpha = false;
    std::vector<uint8_t> m_pixels;
};
