// A memory DC with a 32-bit DIB section selected (bottom-up, as DIBs are by default), for
// tests that read back what was drawn from the section's own bits.
#pragma once

#include "gdi/GdiApi.h"

#include "QtApp.h"

#include <QImage>

namespace testsupport {

struct DibSection {
    DibSection(int width, int height) : width(width), height(height)
    {
        QtApp();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        hdc = CreateCompatibleDC(nullptr);
        section = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(hdc, section);
    }
    ~DibSection()
    {
        SelectObject(hdc, old);
        DeleteObject(section);
        DeleteDC(hdc);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    // The pixel at (x, y) from the top, read from the section's bits.
    COLORREF At(int x, int y) const
    {
        const auto* p = static_cast<const unsigned char*>(bits) + ((height - 1 - y) * width + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    QImage Picture() const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF c = At(x, y);
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }

    int width, height;
    HDC hdc;
    HBITMAP section;
    HGDIOBJ old;
    void* bits = nullptr;
};

}  // namespace testsupport
