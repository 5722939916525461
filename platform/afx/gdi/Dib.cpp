#include "gdi/Dib.h"

#include "gdi/GdiRecord.h"

#include <cstring>

namespace afx::gdi {

namespace {

constexpr int maxSide = 32768;

int maskShift(DWORD mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

int maskBits(DWORD mask)
{
    mask >>= maskShift(mask);
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return bits;
}

int channel(DWORD pixel, DWORD mask)
{
    if (!mask)
        return 0;
    int bits = maskBits(mask);
    DWORD v = (pixel & mask) >> maskShift(mask);
    return bits >= 8 ? int(v >> (bits - 8)) : int((v * 255) / ((1u << bits) - 1));
}

bool validHeader(const BITMAPINFOHEADER& h)
{
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > maxSide || h.biHeight > maxSide ||
        h.biHeight < -maxSide || h.biPlanes != 1)
        return false;
    switch (h.biBitCount) {
    case 1:
    case 4:
    case 8:
    case 24: return h.biCompression == BI_RGB;
    case 16:
    case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
    }
}

QList<QRgb> colorTable(const BITMAPINFO* info, UINT usage, const HGDIOBJ__* palette)
{
    const BITMAPINFOHEADER& h = info->bmiHeader;
    QList<QRgb> table;
    int n = DibColorCount(h);
    const auto* base = reinterpret_cast<const unsigned char*>(info) + h.biSize;
    for (int i = 0; i < n; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, base + i * 2, 2);
            if (palette && index < palette->palette.size()) {
                const PALETTEENTRY& e = palette->palette[index];
                table << qRgb(e.peRed, e.peGreen, e.peBlue);
            } else {
                table << qRgb(0, 0, 0);
            }
        } else {
            RGBQUAD q;
            std::memcpy(&q, base + i * 4, 4);
            table << qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    return table;
}

void masksOf(const BITMAPINFO* info, DWORD masks[3])
{
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression == BI_BITFIELDS) {
        std::memcpy(masks, reinterpret_cast<const unsigned char*>(info) + h.biSize, 3 * sizeof(DWORD));
        return;
    }
    if (h.biBitCount == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
}

}  // namespace

int DibStride(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

int DibColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    int full = 1 << h.biBitCount;
    // Compared unsigned: a count past INT_MAX is no smaller table, and never a negative one.
    return h.biClrUsed > 0 && h.biClrUsed < DWORD(full) ? int(h.biClrUsed) : full;
}

bool DibHeaderReadable(const BITMAPINFOHEADER& header)
{
    return validHeader(header);
}

QImage DibToImage(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette)
{
    if (!info || !bits || !validHeader(info->bmiHeader))
        return QImage();
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool bottomUp = h.biHeight > 0;
    const int stride = DibStride(width, h.biBitCount);
    const QList<QRgb> table = colorTable(info, usage, palette);
    DWORD masks[3];
    masksOf(info, masks);
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull())
        return QImage();
    const auto* data = static_cast<const unsigned char*>(bits);
    // 32-bit pixels in the default layout are the image's own: each row is one copy.
    const bool plain = h.biBitCount == 32 && masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + size_t(bottomUp ? height - 1 - y : y) * size_t(stride);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (plain) {
            std::memcpy(line, row, size_t(width) * 4);
            for (int x = 0; x < width; ++x)
                line[x] |= 0xFF000000;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            QRgb c = 0;
            switch (h.biBitCount) {
            case 1:
            case 4:
            case 8: {
                int perByte = 8 / h.biBitCount;
                int byte = row[x / perByte];
                int shift = 8 - h.biBitCount * (x % perByte + 1);
                int index = (byte >> shift) & ((1 << h.biBitCount) - 1);
                c = index < table.size() ? table[index] : qRgb(0, 0, 0);
                break;
            }
            case 16: {
                DWORD v = DWORD(row[x * 2]) | DWORD(row[x * 2 + 1]) << 8;
                c = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            case 24: c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
            case 32: {
                DWORD v;
                std::memcpy(&v, row + x * 4, 4);
                c = qRgb(channel(v, masks[0]), channel(v, masks[1]), channel(v, masks[2]));
                break;
            }
            default: break;
            }
            line[x] = c | 0xFF000000;
        }
    }
    return out;
}

HGDIOBJ__* NewDibSection(const BITMAPINFO* info, UINT usage, void** bitsOut)
{
    if (bitsOut)
        *bitsOut = nullptr;
    if (!info || !validHeader(info->bmiHeader))
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int stride = DibStride(width, h.biBitCount);
    auto data = std::make_unique<BitmapData>();
    data->dibBits.reset(new (std::nothrow) unsigned char[size_t(stride) * size_t(height)]);
    if (!data->dibBits)
        return nullptr;
    std::memset(data->dibBits.get(), 0, size_t(stride) * size_t(height));
    DWORD masks[3];
    masksOf(info, masks);
    QImage::Format format = QImage::Format_Invalid;
    switch (h.biBitCount) {
    case 1: format = QImage::Format_Mono; break;
    case 8: format = QImage::Format_Indexed8; break;
    case 16:
        format = masks[1] == 0x07E0 ? QImage::Format_RGB16 : QImage::Format_RGB555;
        break;
    case 24: format = QImage::Format_BGR888; break;
    case 32: format = QImage::Format_RGB32; break;
    default: return nullptr;  // 4-bit sections are not drawn on
    }
    if (h.biBitCount == 16 && masks[1] != 0x07E0 && masks[1] != 0x03E0)
        return nullptr;
    data->image = QImage(data->dibBits.get(), width, height, stride, format);
    if (data->image.isNull())
        return nullptr;
    if (h.biBitCount <= 8) {
        QList<QRgb> table = colorTable(info, usage, nullptr);
        for (const QRgb c : table)
            data->colorTable.push_back({BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0});
        data->image.setColorTable(table);
    }
    data->bitsPixel = h.biBitCount;
    data->monochrome = h.biBitCount == 1;
    data->bottomUp = h.biHeight > 0;
    data->dibSection = true;
    data->dibStride = stride;
    data->dibHeader = h;
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(data->bitfields, masks, sizeof(masks));
    if (bitsOut)
        *bitsOut = data->dibBits.get();
    HGDIOBJ__* r = NewObject(OBJ_BITMAP);
    r->bitmap = std::move(data);
    return r;
}

}  // namespace afx::gdi
