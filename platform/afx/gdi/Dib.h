// Device-independent bitmaps: reading the packed rows a BITMAPINFO describes, and DIB sections.
#pragma once

#include "gdi/GdiTypes.h"

#include <QImage>

struct HGDIOBJ__;

namespace afx::gdi {

// Bytes per row of a DIB of the given width and bit count (rows padded to 32 bits).
int DibStride(int width, int bitCount);
// The colour table size a header implies (0 for 16, 24 and 32 bits).
int DibColorCount(const BITMAPINFOHEADER& header);
// Whether a header describes a DIB that can be read (sizes, planes, bit count, compression).
bool DibHeaderReadable(const BITMAPINFOHEADER& header);
// The picture of a DIB, upright, as 32-bit pixels; null for a header it cannot read. Indexed
// colours come from the table after the header (DIB_RGB_COLORS) or from `palette` by index
// (DIB_PAL_COLORS).
QImage DibToImage(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette);
// A DIB section: pixels in a buffer the caller may write, in the header's row order.
HGDIOBJ__* NewDibSection(const BITMAPINFO* info, UINT usage, void** bits);

}  // namespace afx::gdi
