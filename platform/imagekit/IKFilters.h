// The image kit's filters: each makes a new picture in `out` from `in` (the two may be the
// same object) and throws IKException when it can't.
#pragma once

class IKBitmap;

// Bilinear resampling to the given size.
class IKFilterResizeBilinear {
public:
    IKFilterResizeBilinear(int width, int height) : m_width(width), m_height(height) {}
    void Apply(const IKBitmap& in, IKBitmap& out) const;

private:
    int m_width, m_height;
};

// A turn by 90, 180 or 270 degrees, counter-clockwise as the picture is shown; other angles
// are refused.
class IKFilterRotate {
public:
    explicit IKFilterRotate(double degrees) : m_degrees(degrees) {}
    void Apply(const IKBitmap& in, IKBitmap& out) const;

private:
    double m_degrees;
};

// Contrast about a grey level: each colour channel becomes offset + (value - offset) x
// contrast, kept within 0 to 255; alpha stays.
class IKFilterContrast {
public:
    IKFilterContrast(double contrast, unsigned char offset) : m_contrast(contrast), m_offset(offset) {}
    void Apply(const IKBitmap& in, IKBitmap& out) const;

private:
    double m_contrast;
    unsigned char m_offset;
};
