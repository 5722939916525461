/*
 * Implements the handle-based GDI functions on top of the CDC and CGdiObject wrapper classes. A
 * drawing or state call looks up the CDC behind its handle, usually through onDC or setKeeping,
 * and passes its arguments on; an object creator builds a local wrapper through made and hands its
 * handle to the caller. GetDIBits, SetDIBits and the colour table calls work on the bitmap record
 * themselves. The first two settle the bitmap's pending paint run before they touch its pixels,
 * which keeps earlier drawing and the copied rows in order.
 */
#include "gdi/GdiApi.h"

#include "gl/Wgl.h"

#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/DC.h"
#include "gdi/DeviceContext.h"
#include "gdi/Dib.h"
#include "gdi/Font.h"
#include "gdi/Palette.h"
#include "gdi/Pen.h"
#include "gdi/Rgn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace afx::gdi;

namespace {

CDC* dc(HDC hdc)
{
    return CDC::FromHandle(hdc);
}

// Calls a member of the handle's DC; a handle that names no DC answers `failed`.
template <class R, class F>
R onDC(HDC hdc, R failed, F&& call)
{
    // `failed` is picked per function so that it can't be mistaken for a good result: a colour
    // call uses CLR_INVALID, because 0 is black.
    CDC* d = dc(hdc);
    return d ? R(call(*d)) : failed;
}

// Sets a value of the handle's DC and hands back, where asked, the one it replaced.
template <class T, class P, class F>
BOOL setKeeping(HDC hdc, P* old, F&& set)
{
    CDC* d = dc(hdc);
    if (!d)
        return FALSE;
    // The value is set before `old` is looked at, so a caller passing null still gets the change.
    // T is the wrapper type the member returns, P the plain struct the caller supplies.
    T previous = set(*d);
    if (old)
        *old = previous;
    return TRUE;
}

// Makes a handle with a wrapper class and hands it over to the caller.
template <class T, class F>
HGDIOBJ made(F&& create)
{
    T object;
    if (!create(object))
        return nullptr;
    // Detach takes the handle out of the local wrapper, whose destructor would otherwise delete
    // the new object on return. From here the caller owns it.
    return object.Detach();
}

}  // namespace

HGDIOBJ GetStockObject(int index)
{
    return Stock(index);
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    return onDC<HGDIOBJ>(hdc, nullptr, [&](CDC& d) { return d.SelectObject(object); });
}

BOOL DeleteObject(HGDIOBJ object)
{
    HGDIOBJ__* record = Record(object);
    if (!record)
        return FALSE;
    // A record with a permanent wrapper is deleted through that wrapper, so that the C++ object
    // does not go on holding a handle whose record is gone.
    if (record->permanent)
        return record->permanent->DeleteObject();
    return DeleteRecord(record) ? TRUE : FALSE;
}

int GetObject(HGDIOBJ object, int count, LPVOID buffer)
{
    CGdiObject* o = CGdiObject::FromHandle(object);
    return o ? o->GetObject(count, buffer) : 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // DCs are tried first because they are told apart by their kind, not by an object record's
    // type. A handle that is neither a DC nor an object gives 0.
    if (HDC hdc = Validate(static_cast<HDC>(object)))
        return hdc->kind == HDC__::Kind::Memory ? OBJ_MEMDC : OBJ_DC;
    HGDIOBJ__* record = Record(object);
    return record ? DWORD(record->type) : 0;
}

BOOL GdiFlush()
{
    // Paint runs and OpenGL drawing reach DIB sections' bits here.
    SettlePaintRuns();
    // The return value speaks for the OpenGL flush alone.
    return GlFlushToDCs();
}

HDC CreateCompatibleDC(HDC hdc)
{
    CDC made;
    // A null hdc is passed on as a null CDC pointer without a lookup. As in made(), Detach keeps
    // the local wrapper from taking the new DC with it.
    if (!made.CreateCompatibleDC(hdc ? dc(hdc) : nullptr))
        return nullptr;
    return made.Detach();
}

BOOL DeleteDC(HDC hdc)
{
    HDC record = Validate(hdc);
    if (!record)
        return FALSE;
    // As in DeleteObject, a permanent wrapper deletes its own DC and its result is returned; a DC
    // without one is destroyed directly and the answer is TRUE.
    if (record->permanent)
        return record->permanent->DeleteDC();
    DestroyDC(record);
    return TRUE;
}

int SaveDC(HDC hdc)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SaveDC(); });
}

BOOL RestoreDC(HDC hdc, int savedDC)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.RestoreDC(savedDC); });
}

int GetDeviceCaps(HDC hdc, int index)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.GetDeviceCaps(index); });
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    return static_cast<HPEN>(made<CPen>([&](CPen& p) { return p.CreatePen(style, width, color); }));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(made<CBrush>([&](CBrush& b) { return b.CreateSolidBrush(color); }));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    return static_cast<HBRUSH>(made<CBrush>([&](CBrush& b) { return b.CreateHatchBrush(hatch, color); }));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    // The brush is made from a CBitmap, so the handle is looked up first, and a handle that yields
    // none ends the call before a brush exists.
    CBitmap* source = CBitmap::FromHandle(bitmap);
    if (!source)
        return nullptr;
    return static_cast<HBRUSH>(made<CBrush>([&](CBrush& b) { return b.CreatePatternBrush(source); }));
}

// A null logFont makes CFont::CreateFontIndirect answer FALSE, which made() turns into a null
// handle.
HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    return static_cast<HFONT>(made<CFont>([&](CFont& f) { return f.CreateFontIndirect(logFont); }));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits)
{
    return static_cast<HBITMAP>(made<CBitmap>([&](CBitmap& b) { return b.CreateBitmap(width, height, planes, bitsPixel, bits); }));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    // The lookup result is not tested here: CBitmap::CreateCompatibleBitmap receives it as it is,
    // and its answer decides between a handle and null.
    CDC* d = dc(hdc);
    return static_cast<HBITMAP>(made<CBitmap>([&](CBitmap& b) { return b.CreateCompatibleBitmap(d, width, height); }));
}

// The DC and the last argument are ignored. When a section handle is refused, *bits is cleared so
// that the caller is not left with a stale pointer.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    if (section) {
        // Sections over file mappings are not made here.
        if (bits)
            *bits = nullptr;
        return nullptr;
    }
    return static_cast<HBITMAP>(static_cast<HGDIOBJ>(NewDibSection(info, usage, bits)));
}

// 24 or 32 bits, or 1, 4 and 8 bits with the colour table IndexedColorTable gives (each pixel
// the nearest colour; at 8 bits the DC's palette), uncompressed or run-length coded (the whole
// bitmap, bottom-up; biSizeImage becomes the coded size). Without bits: the header's size
// fields (and the format, when biBitCount is 0) and the table.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT)
{
    HGDIOBJ__* record = Record(bitmap);
    if (!record || record->type != OBJ_BITMAP || !info)
        return 0;
    // Drawing still waiting in a paint run has to reach the bitmap first, or the rows read below
    // would lack it.
    SettlePaintRunOf(record);
    const BitmapData& b = *record->bitmap;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // This is taken from the bit count the caller passed, before the query below may fill it in. A
    // query with biBitCount 0 therefore gets an empty table and no colours are written, even for a
    // 1-bit bitmap, so a bare header is enough for it.
    const bool indexed = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8;
    // The colour table of an indexed DIB follows the header: the DC's palette at 8 bits.
    HDC d = Validate(hdc);
    const std::vector<RGBQUAD> table = indexed ? IndexedColorTable(h.biBitCount, d ? d->state.palette : nullptr)
                                               : std::vector<RGBQUAD>();
    // The table goes biSize bytes after the start of info, which also suits headers longer than
    // BITMAPINFOHEADER. The caller must leave room for it: at 8 bits that is 256 entries of 4
    // bytes, 1024 bytes.
    auto writeTable = [&] {
        if (!table.empty())
            std::memcpy(reinterpret_cast<unsigned char*>(info) + h.biSize, table.data(), table.size() * sizeof(RGBQUAD));
    };
    if (!bits) {
        // No bit count asked: the bitmap's own format; else the size (and table) of the one asked.
        if (h.biBitCount == 0) {
            // A bitmap of 1 bit is reported as such and other depths as 32, so a 24-bit bitmap is
            // offered as 32-bit rows.
            h.biBitCount = WORD(b.bitsPixel == 1 ? 1 : 32);
            h.biCompression = BI_RGB;
        }
        // The height is written as a positive number, so the header now describes a bottom-up DIB
        // whatever sign it had before.
        h.biWidth = b.width();
        h.biHeight = b.height();
        h.biPlanes = 1;
        // Rows are padded to 4 bytes: 10 pixels at 24 bits take 30 bytes, stored as 32. For a
        // run-length format the size depends on the pixels, so the field is left as it was.
        if (h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS)
            h.biSizeImage = DWORD(DibStride(b.width(), h.biBitCount) * b.height());
        writeTable();
        return b.height();
    }
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const bool bottomUp = h.biHeight > 0;
    // Nothing is scaled or cropped: the header must give the bitmap's exact size, with the sign of
    // biHeight choosing the row order.
    if (h.biWidth != b.width() || height != b.height())
        return 0;
    if (indexed) {
        const bool coded = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
        // Each run-length code goes with one bit count, BI_RLE8 with 8 and BI_RLE4 with 4. Coded
        // output is also one stream for the whole picture, so it can't be top-down or begin at a
        // later scan line.
        if ((h.biCompression != BI_RGB && !coded) || (h.biCompression == BI_RLE8 && h.biBitCount != 8) ||
            (h.biCompression == BI_RLE4 && h.biBitCount != 4) || (coded && (!bottomUp || start != 0)))
            return 0;
        // The caller's block holds the image size it gave (at least the uncompressed rows).
        const size_t uncompressed = size_t(DibStride(b.width(), h.biBitCount)) * size_t(height);
        // A non-zero biSizeImage is taken as the room behind bits, so a caller must not leave a
        // larger stale value there. The limit matters for coded output, which can grow beyond the
        // plain rows when neighbouring pixels differ.
        const size_t capacity = h.biSizeImage ? size_t(h.biSizeImage) : uncompressed;
        // Straight from the bitmap's rows, a row at a time.
        std::vector<QRgb> scratch;
        const long long written =
            PackIndexedRows([&](int y) { return b.uprightRow(y, scratch); }, b.width(), b.height(), h.biBitCount,
                            h.biCompression, table, bottomUp, start, lines, static_cast<unsigned char*>(bits), capacity);
        // Output that did not fit leaves the header and the colour table untouched, though part of
        // bits may have been written.
        if (written < 0)
            return 0;
        // The coded size replaces the caller's figure, since a reader needs the true length. For
        // plain rows a size the caller gave is kept, and 0 is filled in with the size of the whole
        // picture.
        if (coded)
            h.biSizeImage = DWORD(written);
        else if (h.biSizeImage == 0)
            h.biSizeImage = DWORD(uncompressed);
        writeTable();
        return coded ? height : int(std::min<UINT>(lines, UINT(height) - std::min<UINT>(start, UINT(height))));
    }
    if (h.biBitCount != 24 && h.biBitCount != 32)
        return 0;
    const int stride = DibStride(b.width(), h.biBitCount);
    const int bytes = h.biBitCount / 8;
    auto* out = static_cast<unsigned char*>(bits);
    std::vector<QRgb> scratch;
    UINT done = 0;
    for (UINT i = 0; i < lines && start + i < UINT(height); ++i, ++done) {
        // Scan line numbers count from the bottom for bottom-up DIBs.
        int dibRow = int(start + i);
        // With height 10 and start 2, the first bottom-up line is picture row 7, while top-down it
        // is row 2.
        int pictureRow = bottomUp ? height - 1 - dibRow : dibRow;
        unsigned char* row = out + size_t(i) * size_t(stride);
        const QRgb* in = b.uprightRow(pictureRow, scratch);
        for (int x = 0; x < b.width(); ++x) {
            const QRgb c = in[x];
            // DIB pixels are stored blue, green, red; at 32 bits the fourth byte is unused and set
            // to 0.
            row[x * bytes] = BYTE(qBlue(c));
            row[x * bytes + 1] = BYTE(qGreen(c));
            row[x * bytes + 2] = BYTE(qRed(c));
            if (bytes == 4)
                row[x * bytes + 3] = 0;
        }
    }
    return int(done);
}

// Copies scan lines of a DIB into a bitmap, lined up at the top left corner. Parts of the DIB
// beyond the bitmap are dropped, and bitmap pixels beyond the DIB keep their values. The DC serves
// just to supply the palette, so an invalid hdc does not fail the call.
int SetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    HGDIOBJ__* record = Record(bitmap);
    if (!record || record->type != OBJ_BITMAP || !info || !bits)
        return 0;
    HDC d = Validate(hdc);
    const HGDIOBJ__* palette = d ? d->state.palette : nullptr;
    // Uncompressed rows are read one at a time; run-length coded ones only as a whole picture.
    const DibRows rows(info, bits, usage, palette);
    QImage picture;
    // Rows are not valid both for run-length coded DIBs and for unreadable headers; DibToImage
    // settles which, giving a null picture for the latter.
    if (!rows.valid()) {
        picture = DibToImage(info, bits, usage, palette);
        if (picture.isNull())
            return 0;
    }
    // Pending drawing is put into the bitmap before the new rows, or it would later land on top of
    // them. Waiting until the DIB has proved readable means a failed call does not reach this
    // step.
    SettlePaintRunOf(record);
    BitmapData& b = *record->bitmap;
    const int height = rows.valid() ? rows.height() : picture.height();
    const int width = rows.valid() ? rows.width() : picture.width();
    const int across = std::min(b.width(), width);
    const bool bottomUp = info->bmiHeader.biHeight > 0;
    // Rows of a 32-bit bitmap take the picture's rows whole.
    const bool wide = !b.monochrome && b.wideRows();
    // The buffer is as wide as the DIB, not the bitmap, because DibRows::read writes a full DIB
    // row.
    std::vector<QRgb> scratch(static_cast<size_t>(width));
    int done = 0;
    for (UINT i = 0; i < lines && start + i < UINT(height); ++i, ++done) {
        int dibRow = int(start + i);
        int pictureRow = bottomUp ? height - 1 - dibRow : dibRow;
        // A row below the bitmap's last one is skipped but still counted, since continue runs
        // ++done too. A DIB of 10 rows set whole into a bitmap of 6 returns 10.
        if (pictureRow >= b.height())
            continue;
        const QRgb* in = nullptr;
        if (!rows.valid()) {
            in = reinterpret_cast<const QRgb*>(picture.constScanLine(pictureRow));
        } else if (wide && width == b.width()) {
            // Read straight into the bitmap's row.
            rows.read(pictureRow, reinterpret_cast<QRgb*>(b.image.scanLine(b.bottomUp ? b.height() - 1 - pictureRow
                                                                                      : pictureRow)));
            continue;
        } else {
            // A DIB of another width goes through scratch: read into the bitmap directly, a wider
            // one would run past the end of the row.
            rows.read(pictureRow, scratch.data());
            in = scratch.data();
        }
        if (wide) {
            // An image kept bottom-up holds the picture's top row last, so in a bitmap of height
            // 10 picture row 0 is image row 9.
            const int row = b.bottomUp ? b.height() - 1 - pictureRow : pictureRow;
            std::memcpy(b.image.scanLine(row), in, size_t(across) * 4);
            continue;
        }
        for (int x = 0; x < across; ++x) {
            QRgb c = in[x];
            // A monochrome bitmap takes black or white by brightness, split at 128. Qt's qGray
            // weighs red, green and blue 11, 16 and 5 out of 32, so pure green gives 127 and turns
            // black, while yellow gives 215 and turns white.
            if (b.monochrome)
                c = qGray(c) >= 128 ? 0xFFFFFFFF : 0xFF000000;
            b.setPixel(x, pictureRow, c);
        }
    }
    return done;
}

// Replaces entries in the colour table of the DIB section selected into the DC. The colours are
// held twice, as RGBQUADs in the record and as QRgb in the image, and both must change together or
// GetDIBColorTable would disagree with what is drawn.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colors)
{
    HDC dc = Validate(hdc);
    BitmapData* b = dc ? dc->bitmapData() : nullptr;
    if (!b || !b->dibSection || !colors || b->colorTable.empty() || start >= b->colorTable.size())
        return 0;
    // The count is cut at the end of the table: start 250 and count 10 in a table of 256 change 6
    // entries. The test on start above keeps this subtraction from wrapping.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(b->colorTable.size()) - start);
    // This is a copy, so the changes take effect when setColorTable hands it back. It may be
    // shorter than the record's table, hence the separate bound in the loop.
    QList<QRgb> table = b->image.colorTable();
    for (UINT i = 0; i < n; ++i) {
        b->colorTable[start + i] = colors[i];
        if (start + i < static_cast<UINT>(table.size()))
            table[static_cast<qsizetype>(start + i)] = qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    }
    b->image.setColorTable(table);
    // New colours alter what the bitmap shows although no pixel was written, so the DC is told as
    // after drawing.
    dc->drew();
    return n;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colors)
{
    HDC dc = Validate(hdc);
    BitmapData* b = dc ? dc->rawBitmapData() : nullptr;
    // An empty table is refused here as well, since start can't be below a size of 0.
    if (!b || !b->dibSection || !colors || start >= b->colorTable.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(b->colorTable.size()) - start);
    for (UINT i = 0; i < n; ++i)
        colors[i] = b->colorTable[start + i];
    return n;
}

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return static_cast<HRGN>(made<CRgn>([&](CRgn& r) { return r.CreateRectRgn(x1, y1, x2, y2); }));
}

int CombineRgn(HRGN target, HRGN src1, HRGN src2, int mode)
{
    // The target must already be a region, as its contents are replaced and no handle is made. The
    // source lookups are passed on untested.
    CRgn* t = CRgn::FromHandle(target);
    return t ? t->CombineRgn(CRgn::FromHandle(src1), CRgn::FromHandle(src2), mode) : ERROR;
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    return onDC<int>(hdc, ERROR, [&](CDC& d) { return d.SelectClipRgn(CRgn::FromHandle(region)); });
}

HPALETTE CreatePalette(const LOGPALETTE* logPalette)
{
    // The const_cast is there because the member takes a non-const pointer.
    return static_cast<HPALETTE>(
        made<CPalette>([&](CPalette& p) { return p.CreatePalette(const_cast<LPLOGPALETTE>(logPalette)); }));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground)
{
    CDC* d = dc(hdc);
    CPalette* p = CPalette::FromHandle(palette);
    if (!d || !p)
        return nullptr;
    CPalette* old = d->SelectPalette(p, forceBackground);
    // Null can mean a failed call or that the DC gave back no earlier palette; the two can't be
    // told apart by the result.
    return old ? static_cast<HPALETTE>(old->m_hObject) : nullptr;
}

// Failure is GDI_ERROR because 0 is a good answer here: it means that no palette entries were
// remapped.
UINT RealizePalette(HDC hdc)
{
    return onDC<UINT>(hdc, GDI_ERROR, [&](CDC& d) { return d.RealizePalette(); });
}

COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return onDC<COLORREF>(hdc, CLR_INVALID, [&](CDC& d) { return d.SetTextColor(color); });
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return onDC<COLORREF>(hdc, CLR_INVALID, [&](CDC& d) { return d.SetBkColor(color); });
}

// 0 can stand for failure here and in the mode calls that follow, because their valid modes start
// at 1, as with TRANSPARENT, R2_BLACK and MM_TEXT.
int SetBkMode(HDC hdc, int mode)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SetBkMode(mode); });
}

int SetROP2(HDC hdc, int rop2)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SetROP2(rop2); });
}

int SetMapMode(HDC hdc, int mode)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SetMapMode(mode); });
}

int GetMapMode(HDC hdc)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.GetMapMode(); });
}

// TA_LEFT and TA_TOP are both 0, so a 0 result is a valid earlier alignment and failure needs
// GDI_ERROR.
UINT SetTextAlign(HDC hdc, UINT align)
{
    return onDC<UINT>(hdc, GDI_ERROR, [&](CDC& d) { return d.SetTextAlign(align); });
}

int SetGraphicsMode(HDC hdc, int mode)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SetGraphicsMode(mode); });
}

int SetStretchBltMode(HDC hdc, int mode)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.SetStretchBltMode(mode); });
}

int SetTextCharacterExtra(HDC hdc, int extra)
{
    // Extra spacing may be 0 or negative, so failure is the lowest 32-bit integer, which is no
    // sensible spacing.
    return onDC<int>(hdc, int(0x80000000), [&](CDC& d) { return d.SetTextCharacterExtra(extra); });
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setKeeping<CPoint>(hdc, old, [&](CDC& d) { return d.SetViewportOrg(x, y); });
}

BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setKeeping<CPoint>(hdc, old, [&](CDC& d) { return d.SetWindowOrg(x, y); });
}

BOOL SetViewportExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    return setKeeping<CSize>(hdc, old, [&](CDC& d) { return d.SetViewportExt(cx, cy); });
}

BOOL SetWindowExtEx(HDC hdc, int cx, int cy, LPSIZE old)
{
    return setKeeping<CSize>(hdc, old, [&](CDC& d) { return d.SetWindowExt(cx, cy); });
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count)
{
    // The points are converted in place. The member's result is not used, so TRUE says that the DC
    // was found.
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) {
        d.LPtoDP(points, count);
        return TRUE;
    });
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) {
        d.DPtoLP(points, count);
        return TRUE;
    });
}

int IntersectClipRect(HDC hdc, int x1, int y1, int x2, int y2)
{
    return onDC<int>(hdc, ERROR, [&](CDC& d) { return d.IntersectClipRect(x1, y1, x2, y2); });
}

int GetClipBox(HDC hdc, LPRECT rect)
{
    return onDC<int>(hdc, ERROR, [&](CDC& d) { return d.GetClipBox(rect); });
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    return setKeeping<CPoint>(hdc, old, [&](CDC& d) { return d.MoveTo(x, y); });
}

BOOL LineTo(HDC hdc, int x, int y)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.LineTo(x, y); });
}

BOOL Rectangle(HDC hdc, int x1, int y1, int x2, int y2)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.Rectangle(x1, y1, x2, y2); });
}

BOOL Ellipse(HDC hdc, int x1, int y1, int x2, int y2)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.Ellipse(x1, y1, x2, y2); });
}

BOOL Polygon(HDC hdc, const POINT* points, int count)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.Polygon(points, count); });
}

BOOL Polyline(HDC hdc, const POINT* points, int count)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.Polyline(points, count); });
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    CDC* d = dc(hdc);
    CBrush* b = CBrush::FromHandle(brush);
    // The brush and rectangle are tested as well as the DC, which is why this does not go through
    // onDC. Once past the test the answer is 1, whatever was painted.
    if (!d || !b || !rect)
        return 0;
    d->FillRect(rect, b);
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.PatBlt(x, y, width, height, rop); });
}

BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop)
{
    // The source may be null for raster operations that read no source, such as BLACKNESS or
    // PATCOPY, and is then passed on as a null CDC.
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) {
        return d.BitBlt(x, y, width, height, source ? dc(source) : nullptr, xSrc, ySrc, rop);
    });
}

BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) {
        return d.StretchBlt(x, y, width, height, source ? dc(source) : nullptr, xSrc, ySrc, srcWidth, srcHeight, rop);
    });
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    return onDC<int>(hdc, 0, [&](CDC& d) {
        return d.StretchDIBits(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, bits, info, usage, rop);
    });
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    return onDC<int>(hdc, 0, [&](CDC& d) {
        return d.SetDIBitsToDevice(x, y, width, height, xSrc, ySrc, startScan, scanLines, bits, info, usage);
    });
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    return onDC<COLORREF>(hdc, CLR_INVALID, [&](CDC& d) { return d.GetPixel(x, y); });
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    return onDC<COLORREF>(hdc, CLR_INVALID, [&](CDC& d) { return d.SetPixel(x, y, color); });
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.TextOut(x, y, text, count); });
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    // The const_cast fits dx to the member's non-const parameter; a null dx passes through
    // unchanged.
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) {
        return d.ExtTextOut(x, y, options, rect, text, count, const_cast<LPINT>(dx));
    });
}

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.DrawText(text, count, rect, format); });
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    CDC* d = dc(hdc);
    // The size is tested too because it is written through directly. On failure it is left as it
    // was.
    if (!d || !size)
        return FALSE;
    *size = d->GetTextExtent(text, count);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics)
{
    return onDC<BOOL>(hdc, FALSE, [&](CDC& d) { return d.GetTextMetrics(metrics); });
}

int GetTextFace(HDC hdc, int count, LPSTR faceName)
{
    return onDC<int>(hdc, 0, [&](CDC& d) { return d.GetTextFace(count, faceName); });
}
