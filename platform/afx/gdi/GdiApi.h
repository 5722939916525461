// The drawing functions of the window system's API that the system's code calls on handles
// directly. Each works on the same records as CDC and the GDI object classes.
#pragma once

#include "gdi/GdiTypes.h"

// The index is one of the stock constants of GdiTypes.h, from 0 to DC_PEN (19). The record behind
// it is shared and survives DeleteObject, so code that selects it has nothing to free afterwards.
HGDIOBJ GetStockObject(int index);
// HGDIOBJ is void*, so typed handles pass without a cast, but the previous object that comes back
// needs one before it fits a typed variable. Callers keep that result so that they can select it
// again before deleting their own object.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Inside members of CGdiObject the unqualified name finds the member without arguments, so a call
// to this one has to be written with :: there.
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int count, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
BOOL GdiFlush();

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int savedDC);
int GetDeviceCaps(HDC hdc, int index);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirect(const LOGFONT* logFont);
// Rows of bits are padded to 16 bits here but to 32 bits in a DIB: a monochrome row of 10 pixels
// takes 2 bytes here and 4 there.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// The address stored through bits points to rows that the bitmap's record owns
// (BitmapData::dibBits), so the caller must neither free it nor use it once the bitmap is gone.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Reads rows of a bitmap as a DIB (bits null: fills in the header's size fields only).
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
// The colour table of the DIB section selected into a memory DC (1, 4 and 8 bits); the entries
// set or read, 0 without such a section.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors);
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
// The target must already be a region, whose old content is replaced; src2 plays no part with
// RGN_COPY. An empty result is NULLREGION (1), which is a success, unlike ERROR (0).
int CombineRgn(HRGN target, HRGN src1, HRGN src2, int mode);
// Takes device units, while IntersectClipRect takes logical ones.
int SelectClipRgn(HDC hdc, HRGN region);
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
int SetROP2(HDC hdc, int rop2);
int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
int SetGraphicsMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);
int SetTextCharacterExtra(HDC hdc, int extra);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);
int IntersectClipRect(HDC hdc, int x1, int y1, int x2, int y2);
int GetClipBox(HDC hdc, LPRECT rect);

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL LineTo(HDC hdc, int x, int y);
// In the default graphics mode the right and bottom edges are exclusive: 0, 0, 10, 10 covers
// pixels 0 to 9.
BOOL Rectangle(HDC hdc, int x1, int y1, int x2, int y2);
BOOL Ellipse(HDC hdc, int x1, int y1, int x2, int y2);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Polyline(HDC hdc, const POINT* points, int count);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);
COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx);
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
int GetTextFace(HDC hdc, int count, LPSTR faceName);

