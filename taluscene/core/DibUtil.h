// Packed device-independent bitmaps (one global block: the 40-byte info header, the colour
// table or bit masks, the rows bottom-up padded to 32 bits) and device bitmaps: read and
// write bitmap files, convert pixel formats, scale, tile or pad into power-of-two squares.
// Whoever receives a packed DIB frees it with GlobalFreeDIB.
#pragma once

#include "core/Guid.h"
#include "gdi/GdiTypes.h"
#include "win32/GlobalMemory.h"

#include <memory>

namespace Gdiplus {
class Bitmap;
}

typedef HGLOBAL HDIB;

// A bitmap file (with or without its 14-byte file header; OS/2 headers widened to 40
// bytes) as a packed DIB, or null.
HDIB OpenDIB(LPCTSTR fileName);
// Frees the block it is given.
void GlobalFreeDIB(HDIB dib);
// A zero-filled DIB of 8, 16, 24 or 32 bits, uncompressed or with bit fields (16 bits 5-6-5,
// 32 bits 8-8-8); null for other bit counts or run-length compression.
HDIB CreateRGBDIB(int width, int height, int bitsPerPixel, DWORD compression);
// The bitmap's pixels as a DIB of the bit count (0: the bitmap's own); null on failure.
HDIB DIBFromBitmap(HBITMAP bitmap, DWORD compression, WORD bitsPerPixel, HPALETTE palette);
// A device bitmap holding the DIB's picture.
HBITMAP BitmapFromDIB(HDIB dib, HPALETTE palette);
// A logical palette of the DIB's colours; the halftone palette for DIBs without a colour
// table; null for OS/2 headers.
HPALETTE CreateDIBPalette(HDIB dib);
// The DIB in another pixel format (the source is freed on success); null for combinations
// the format does not allow or that fail.
HDIB ConvertDIBFormat(HDIB dib, UINT bitsPerPixel, DWORD compression);
HDIB ConvertHighColorDIB(HDIB dib, DWORD compression, UINT bitsPerPixel);
// Writes the file header and the whole block.
BOOL WriteDIBFile(LPCTSTR fileName, HDIB dib);
// Writes the DIB, converted first unless it has the bit count and compression (or both are 0).
BOOL SaveDIBFile(LPCTSTR fileName, HDIB dib, WORD bitsPerPixel, DWORD compression);
// Saves the bitmap in the format of the name's last three characters: "BMP" as a 24-bit
// bitmap file; "JPG" and "PEG" as JPEG of quality 100, "GIF" as GIF, "IFF" as TIFF, any
// other as PNG, through the image encoders.
bool SaveBitmapFile(LPCTSTR fileName, HBITMAP bitmap);
// The index and class id of the first image encoder of exactly that MIME type; -1 for none.
int GetEncoderClsid(const WCHAR* format, CLSID* clsid);
// The DIB through a device bitmap into SaveBitmapFile.
bool WriteDIBtoJPEGEx(LPCTSTR fileName, HDIB dib);
// Draws the DIB's source rectangle stretched into the destination (bottom-up source rows
// counted from the bottom); without a DIB the raster operation fills the destination.
int StretchDIBBlt(HDC hdc, const RECT& destination, HDIB dib, const RECT& source, DWORD rop);
// Each makes a 32-bit DIB section in `bitmap` (deleting one it held, and then not reporting
// the new pixels) and reports its side in `size`: ScaleDIB stretches the DIB over a square of
// the floor power of two of its longer side (64 to 512); TileDIB repeats it (mode 2: 512);
// PadDIB centres it on white keeping its aspect. 0 without a DIB.
int ScaleDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits);
int TileDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits, int mode);
int PadDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits);
// The DIB stretched over a 32-bit section of the given size.
int ConvertDIBtoBMP(HDC hdc, HDIB dib, HBITMAP& bitmap, int width, int height, void** bits);
// The header of a bottom-up 32-bit DIB without compression.
BITMAPINFO DibInfo32(int width, int height);
// An image file as a GDI+ bitmap (the path in the process code page); null when it cannot
// be read.
std::unique_ptr<Gdiplus::Bitmap> OpenImageFile(const char* path);
// The largest power of two not above the value, at most 32768; 0 for 0 and below.
int FloorPowerOfTwo(int value);
