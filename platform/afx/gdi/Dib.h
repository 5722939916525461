// Device-independent bitmaps: reading the packed rows a BITMAPINFO describes, and DIB sections.
#pragma once

#include "gdi/GdiTypes.h"

#include <QImage>

#include <functional>
#include <vector>

struct HGDIOBJ__;

namespace afx::gdi {

// Bytes per row of a DIB of the given width and bit count (rows padded to 32 bits).
int DibStride(int width, int bitCount);
// The colour table size a header implies (0 for 16, 24 and 32 bits).
int DibColorCount(const BITMAPINFOHEADER& header);
// Whether a header describes a DIB that can be read (sizes, planes, bit count, compression;
// run-length coded 4- and 8-bit DIBs bottom-up, with their coded size in biSizeImage).
bool DibHeaderReadable(const BITMAPINFOHEADER& header);
// The picture of a DIB, upright, as 32-bit pixels; null for a header it cannot read. Indexed
// colours come from the table after the header (DIB_RGB_COLORS) or from `palette` by index
// (DIB_PAL_COLORS).
QImage DibToImage(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette);
// The rows of an uncompressed DIB read one at a time as 32-bit pixels, colours as DibToImage
// takes them, without the whole picture being made. Not valid for a header DibToImage cannot
// read, nor for a run-length coded DIB (its rows are known only once the code is read).
class DibRows {
public:
    DibRows(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette);
    bool valid() const { return m_valid; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Picture row y (top = 0) as `width()` opaque pixels into out.
    void read(int y, QRgb* out) const;

private:
    bool m_valid = false;
    int m_width = 0, m_height = 0, m_stride = 0, m_bitCount = 0;
    bool m_bottomUp = false, m_plain = false;
    const unsigned char* m_data = nullptr;
    QList<QRgb> m_table;
    DWORD m_masks[3] = {0, 0, 0};
};
// The colour table GetDIBits gives a DIB of 1, 4 or 8 bits: black and white; the 16 colours
// of the standard VGA palette; the entries of `palette` (the device context's) or, without
// one, the halftone cube, padded with black to 256. Empty for other bit counts.
std::vector<RGBQUAD> IndexedColorTable(int bitCount, const HGDIOBJ__* palette);
// Scan lines start .. start + lines of a picture of width x height 32-bit pixels, whose row y
// (top = 0) `pictureRow` gives, as indices of the table's nearest colours, packed at bitCount
// in DIB rows (bottom-up when asked), written to out; run-length coded (BI_RLE8, BI_RLE4) the
// whole picture bottom-up, with its end code. The bytes written, or -1 when they need more
// than `capacity`.
long long PackIndexedRows(const std::function<const QRgb*(int)>& pictureRow, int width, int height, int bitCount,
                          DWORD compression, const std::vector<RGBQUAD>& table, bool bottomUp, UINT start, UINT lines,
                          unsigned char* out, size_t capacity);
// A DIB section: pixels in a buffer the caller may write, in the header's row order.
HGDIOBJ__* NewDibSection(const BITMAPINFO* info, UINT usage, void** bits);

}  // namespace afx::gdi
