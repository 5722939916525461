/*
 * Fills, copies and draws a 32-bit pixel buffer whose size and alpha flag must always match its
 * contents. Create sets all of them together, and CreateFrom goes through it before copying pixels
 * from a Qt image. Draw hands the buffer to GDI without converting it.
 */
#include "IKBitmap.h"

#include "IKException.h"

#include "afxwin.h"

#include <QImage>

#include <cstring>

void IKBitmap::Create(int width, int height, bool hasAlpha)
{
    // Checked before any member changes, so a refused size leaves the current picture as it was.
    if (!afx::image::FitsLimits(width, height))
        throw IKException("picture size out of range");
    m_width = width;
    m_height = height;
    m_bAlpha = hasAlpha;
    // Four bytes a pixel, so 3 x 2 pixels take 24 bytes. assign also clears pixels left from an
    // earlier picture.
    m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
}

void IKBitmap::CreateCopy(const IKBitmap& other)
{
    if (&other == this)
        return;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bAlpha = other.m_bAlpha;
    m_pixels = other.m_pixels;
}

void IKBitmap::CreateFrom(const QImage& image, bool hasAlpha)
{
    if (image.isNull())
        throw IKException("no picture");
    // On a little-endian machine Format_ARGB32 lies in memory as blue, green, red, alpha, the
    // order this class keeps.
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    Create(argb.width(), argb.height(), hasAlpha);
    // Copied line by line, because a QImage has its own line length in bytes.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(GetLine(y), argb.constScanLine(y), static_cast<size_t>(m_width) * 4);
}

void IKBitmap::Clear()
{
    m_width = m_height = 0;
    m_bAlpha = false;
    m_pixels.clear();
}

bool IKBitmap::Draw(CDC* pDC, const CRect& rect) const
{
    if (!pDC || IsEmpty())
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_width;
    // A positive height would mean bottom-up rows and draw the picture upside down.
    info.bmiHeader.biHeight = -m_height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pDC->SetStretchBltMode(COLORONCOLOR);
    return pDC->StretchDIBits(rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, m_width, m_height, GetBits(),
                              &info, DIB_RGB_COLORS, SRCCOPY) != 0;
}
