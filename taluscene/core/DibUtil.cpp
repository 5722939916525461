/*
 * Loads, creates, converts, saves and draws packed DIBs: one global memory block holding the
 * header, then the colour table or masks, then the pixel rows. Functions lock the block through
 * Locked and find the rows with ColorTableBytes and Pixels, so that arithmetic must agree with the
 * layout OpenDIB and the creating functions write. Conversion runs directly between two GDI
 * sections or by way of a screen bitmap, and saving builds on it. The functions at the end stretch
 * a DIB into a new 32-bit section. Returned DIBs, bitmaps and palettes belong to the caller.
 */
#include "DibUtil.h"

#include "gdi/DC.h"
#include "gdi/GdiApi.h"
#include "gdi/Palette.h"
#include "gdiplus/Gdiplus.h"
#include "win32/SystemInfo.h"
#include "window/PaintDC.h"
#include "window/WaitCursor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr WORD kBitmapSignature = 0x4D42;  // "BM"
constexpr int kMaxSide = 32768;

#pragma pack(push, 2)
// Read and written as raw bytes, so it must match the file layout. With default packing, size
// would move to offset 4 and the struct would grow to 16 bytes.
struct FileHeader {
    WORD type;
    DWORD size;
    WORD reserved1;
    WORD reserved2;
    DWORD offset;
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 14);

// The older 12-byte header with 16-bit sides; its colour table has three bytes per entry instead
// of four.
struct CoreHeader {
    DWORD size;
    WORD width;
    WORD height;
    WORD planes;
    WORD bitCount;
};

// A locked block, unlocked at the end of scope.
class Locked {
public:
    // A null handle or a failed lock leaves the pointer null: test the object before using
    // header() or info(), which just reinterpret the start of the block.
    explicit Locked(HDIB dib) : m_dib(dib), m_p(dib ? static_cast<BYTE*>(GlobalLock(dib)) : nullptr) {}
    ~Locked()
    {
        if (m_p)
            GlobalUnlock(m_dib);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    BITMAPINFOHEADER* header() const { return reinterpret_cast<BITMAPINFOHEADER*>(m_p); }
    BITMAPINFO* info() const { return reinterpret_cast<BITMAPINFO*>(m_p); }
    explicit operator bool() const { return m_p != nullptr; }

private:
    HDIB m_dib;
    BYTE* m_p;
};

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, which round up to 4
// units or 16 bytes.
int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

int ColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biSize == sizeof(CoreHeader))
        return 1 << reinterpret_cast<const CoreHeader&>(h).bitCount;
    if (h.biBitCount > 8)
        return 0;
    // A count of 0 in the header stands for a full table, so a 4-bit DIB then has 16 colours.
    return h.biClrUsed ? static_cast<int>(h.biClrUsed) : 1 << h.biBitCount;
}

int ColorTableBytes(const BITMAPINFOHEADER& h)
{
    // This decides where the pixels begin. A full 8-bit table takes 1024 bytes, so the rows start
    // at 40 + 1024 = 1064; a 16-bit bit-field DIB has no colours but three masks, which take 12
    // bytes.
    if (h.biSize == sizeof(CoreHeader))
        return ColorCount(h) * 3;
    if (h.biCompression == BI_BITFIELDS)
        return ColorCount(h) * 4 + 12;
    return ColorCount(h) * 4;
}

// A negative height marks rows stored from the top down; sizes and loops need the plain row count.
int Height(const BITMAPINFOHEADER& h) { return h.biHeight < 0 ? -h.biHeight : h.biHeight; }

BYTE* Pixels(const Locked& dib) { return reinterpret_cast<BYTE*>(dib.header()) + dib.header()->biSize + ColorTableBytes(*dib.header()); }

bool SaneSize(LONG width, LONG height)
{
    return width > 0 && width <= kMaxSide && height != 0 && height >= -kMaxSide && height <= kMaxSide;
}

// The screen's device context (a memory DC would make bitmaps of its one-bit default bitmap).
HDC ScreenDC() { return ::GetDC(nullptr); }
void EndScreenDC(HDC screen) { ::ReleaseDC(nullptr, screen); }

// A 32-bit top-down-free (bottom-up) section of the size in `bitmap`, selected into a new
// memory DC; the old bitmap is deleted first and its pixel pointer then not reported.
HDC NewSection(HDC hdc, HBITMAP& bitmap, int width, int height, void** bits, HGDIOBJ& old)
{
    bool replaced = false;
    if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
        replaced = true;
    }
    const BITMAPINFO info = DibInfo32(width, height);
    void* pixels = nullptr;
    // The pixels belong to the section, so the pointer handed out is valid until the bitmap is
    // deleted.
    bitmap = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits && !replaced)
        *bits = pixels;
    HDC memory = CreateCompatibleDC(hdc);
    old = SelectObject(memory, bitmap);
    return memory;
}

void EndSection(HDC memory, HGDIOBJ old)
{
    // GDI may still hold queued drawing; the flush completes it before anyone reads the pixels
    // directly. Selecting the old object back releases the section from the context before that is
    // deleted.
    GdiFlush();
    SelectObject(memory, old);
    DeleteDC(memory);
}

int DrawWhole(HDC hdc, int x, int y, int width, int height, const Locked& dib)
{
    const BITMAPINFOHEADER& h = *dib.header();
    // The destination may differ in shape from the picture, which is then distorted; the stretch
    // mode is whatever the caller set on the context.
    return StretchDIBits(hdc, x, y, width, height, 0, 0, h.biWidth, Height(h), Pixels(dib), dib.info(),
                         DIB_RGB_COLORS, SRCCOPY);
}

// A short read counts as failure. Asking for 0 bytes succeeds, which OpenDIB relies on for
// pictures without a colour table.
bool Read(std::FILE* file, void* into, size_t bytes) { return std::fread(into, 1, bytes, file) == bytes; }

// Text in the process code page as zero-terminated UTF-16.
std::vector<WCHAR> Wide(const char* text)
{
    // The length of -1 makes the count include the terminator. If conversion fails, the minimum of
    // 1 leaves a single zero, an empty string.
    std::vector<WCHAR> wide(static_cast<size_t>(std::max(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 1)));
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> OpenImageFile(const char* path)
{
    const int units = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (units <= 0)
        return nullptr;
    std::vector<WCHAR> wide(static_cast<size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), units);
    auto image = std::make_unique<Gdiplus::Bitmap>(wide.data());
    // The constructor reports a missing or unreadable file through the status alone. GDI+ must
    // have been started before this call, and it keeps the file locked while the returned bitmap
    // lives.
    if (image->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return image;
}

BITMAPINFO DibInfo32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // A positive height makes the rows run from the bottom up; the fields left at zero mean
    // uncompressed pixels.
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

int FloorPowerOfTwo(int value)
{
    if (value <= 0)
        return 0;
    int power = 1;
    // 100 gives 64 and 64 stays 64. Stopping at 32768 also keeps the doubling from overflowing for
    // very large values.
    while (power * 2 <= value && power < 32768)
        power *= 2;
    return power;
}

void GlobalFreeDIB(HDIB dib)
{
    if (dib)
        GlobalFree(dib);
}

HDIB OpenDIB(LPCTSTR fileName)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fileName ? std::fopen(fileName, "rb") : nullptr, std::fclose);
    if (!file)
        return nullptr;
    std::fseek(file.get(), 0, SEEK_END);
    const long length = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    FileHeader fileHeader{};
    long start = 0;
    // Without the signature the file is taken to start with the info header: reading begins again
    // at 0, and the cleared offset means that the pixels follow the table directly.
    if (!Read(file.get(), &fileHeader, sizeof fileHeader) || fileHeader.type != kBitmapSignature) {
        fileHeader = {};  // a bare DIB
        std::fseek(file.get(), 0, SEEK_SET);
    } else {
        start = sizeof(FileHeader);
    }
    BITMAPINFOHEADER h{};
    // The size field is read alone because it tells which header layout follows; sizes other than
    // the two known ones are refused.
    if (!Read(file.get(), &h, sizeof(DWORD)))
        return nullptr;
    bool core = false;
    if (h.biSize == sizeof(CoreHeader)) {
        CoreHeader c{};
        c.size = h.biSize;
        if (!Read(file.get(), reinterpret_cast<BYTE*>(&c) + sizeof(DWORD), sizeof c - sizeof(DWORD)))
            return nullptr;
        // The short header is widened into the long one, so the DIB in memory has a single header
        // form.
        h = {};
        h.biWidth = c.width;
        h.biHeight = c.height;
        h.biPlanes = c.planes;
        h.biBitCount = c.bitCount;
        core = true;
    } else if (h.biSize == sizeof(BITMAPINFOHEADER)) {
        if (!Read(file.get(), reinterpret_cast<BYTE*>(&h) + sizeof(DWORD), sizeof h - sizeof(DWORD)))
            return nullptr;
    } else {
        return nullptr;
    }
    h.biSize = sizeof(BITMAPINFOHEADER);
    const WORD bits = h.biBitCount;
    if (!SaneSize(h.biWidth, h.biHeight) || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return nullptr;
    // Readers of the DIB walk its rows: an uncompressed one must hold them all, whatever its
    // header says its pixels take.
    const DWORD rowsBytes = static_cast<DWORD>(RowBytes(h.biWidth, bits)) * static_cast<DWORD>(Height(h));
    const bool runLength = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    // Run-length data may be shorter than its rows, so it is exempt from the size test. For a
    // 24-bit picture of 3 by 2 pixels, a row takes 12 bytes and the data must be at least 24.
    if (h.biSizeImage == 0)
        h.biSizeImage = rowsBytes;
    else if (!runLength && h.biSizeImage < rowsBytes)
        return nullptr;
    if (h.biClrUsed == 0 && bits <= 8)
        h.biClrUsed = static_cast<DWORD>(1 << bits);
    // Checked before allocating, so a false header cannot ask for a block far larger than the
    // file.
    if (h.biClrUsed > 256 || h.biSizeImage > static_cast<DWORD>(length))
        return nullptr;  // more than the file can hold
    // Masks only follow the header of a bit-field DIB.
    const size_t tableBytes = bits <= 8 ? h.biClrUsed * 4 : (h.biCompression == BI_BITFIELDS ? 12 : 0);
    // GHND zeroes the block. The three-byte colours of the short header are read into four-byte
    // slots, and their fourth byte relies on that zero.
    HDIB dib = GlobalAlloc(GHND, sizeof h + tableBytes + h.biSizeImage);
    if (!dib)
        return nullptr;
    Locked block(dib);
    *block.header() = h;
    BYTE* table = reinterpret_cast<BYTE*>(block.header()) + sizeof h;
    bool ok = true;
    if (core) {
        for (DWORD i = 0; ok && i < h.biClrUsed; ++i)
            ok = Read(file.get(), table + i * 4, 3);
    } else {
        ok = Read(file.get(), table, tableBytes);
    }
    // The file may have a gap between table and pixels, so a given offset takes precedence over
    // the current position.
    if (ok && fileHeader.offset)
        ok = std::fseek(file.get(), static_cast<long>(fileHeader.offset), SEEK_SET) == 0;
    (void)start;
    if (ok)
        ok = Read(file.get(), table + tableBytes, h.biSizeImage);
    if (!ok) {
        GlobalUnlock(dib);
        GlobalFree(dib);
        return nullptr;
    }
    return dib;
}

HDIB CreateRGBDIB(int width, int height, int bits, DWORD compression)
{
    // Run-length formats are refused because their size depends on the picture and cannot be
    // worked out from the sides.
    if (compression == BI_RLE8 || compression == BI_RLE4 || !SaneSize(width, height))
        return nullptr;
    const int rows = RowBytes(width, bits);
    const int h = height < 0 ? -height : height;
    size_t pixels = 0;
    switch (bits) {
    // The extra 1024 bytes hold 256 colours of four bytes; they start out zeroed, and the caller
    // fills them.
    case 8: pixels = static_cast<size_t>(rows) * h + 1024; break;
    // Rounding the width up to even gives the same padding as RowBytes: 5 pixels become 6, or 12
    // bytes per row.
    case 16: pixels = static_cast<size_t>(h) * (width + (width % 2)) * 2; break;
    case 24: pixels = static_cast<size_t>(rows) * h; break;
    case 32: pixels = static_cast<size_t>(width) * h * 4; break;
    default: return nullptr;
    }
    const bool fields = compression == BI_BITFIELDS;
    HDIB dib = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + (fields ? 12 : 0) + pixels);
    if (!dib)
        return nullptr;
    Locked block(dib);
    BITMAPINFOHEADER& header = *block.header();
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = compression;
    header.biSizeImage = static_cast<DWORD>(rows) * static_cast<DWORD>(h);
    if (fields) {
        const DWORD masks16[3] = {0xF800, 0x07E0, 0x001F}, masks32[3] = {0xFF0000, 0x00FF00, 0x0000FF};
        // The masks sit directly behind the header, where ColorTableBytes counts their 12 bytes.
        std::memcpy(&header + 1, bits == 16 ? masks16 : masks32, 12);
    }
    return dib;
}

HDIB DIBFromBitmap(HBITMAP bitmap, DWORD compression, WORD bits, HPALETTE palette)
{
    BITMAP info{};
    if (!bitmap || GetObject(bitmap, sizeof info, &info) == 0)
        return nullptr;
    // Zero asks for the bitmap's own depth.
    if (bits == 0)
        bits = static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = info.bmWidth;
    h.biHeight = info.bmHeight;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = compression;
    h.biSizeImage = static_cast<DWORD>(RowBytes(h.biWidth, bits)) * static_cast<DWORD>(h.biHeight);
    // Run-length code can come out longer than the plain rows, so half as much again is reserved:
    // 10000 bytes become 15000.
    if (compression != BI_RGB)
        h.biSizeImage = h.biSizeImage * 3 / 2;
    const int table = ColorTableBytes(h);
    HDIB dib = GlobalAlloc(GHND, sizeof h + static_cast<size_t>(table) + h.biSizeImage);
    if (!dib)
        return nullptr;
    HDC screen = ScreenDC();
    // The palette is realised before the pixels are read so that colours are matched against it;
    // the old one goes back before the screen context is released.
    HPALETTE oldPalette = palette ? SelectPalette(screen, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(screen);
    int rows = 0;
    size_t coded = 0;
    {
        // The inner scope ends the lock before the block is resized, since resizing may move it.
        // The final size is read from the header after GetDIBits has run.
        Locked block(dib);
        *block.header() = h;
        rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(h.biHeight), Pixels(block), block.info(), DIB_RGB_COLORS);
        if (compression != BI_RGB && compression != BI_BITFIELDS)
            coded = sizeof h + static_cast<size_t>(table) + block.header()->biSizeImage;
    }
    // A run-length code ends where its size says: the block keeps no room past it.
    if (rows != 0 && coded != 0 && coded < GlobalSize(dib))
        if (HDIB fitted = GlobalReAlloc(dib, coded, GMEM_MOVEABLE))
            dib = fitted;
    if (oldPalette)
        SelectPalette(screen, oldPalette, FALSE);
    EndScreenDC(screen);
    // No rows copied means failure, and the unfinished block is freed here.
    if (rows == 0) {
        GlobalFree(dib);
        return nullptr;
    }
    return dib;
}

HBITMAP BitmapFromDIB(HDIB dib, HPALETTE palette)
{
    CWaitCursor wait;
    Locked block(dib);
    if (!block)
        return nullptr;
    const BITMAPINFOHEADER& h = *block.header();
    HDC screen = ScreenDC();
    HPALETTE oldPalette = palette ? SelectPalette(screen, palette, FALSE) : nullptr;
    if (palette)
        RealizePalette(screen);
    // The bitmap takes the screen's colour format, not the DIB's, so a conversion that passes
    // through here is limited to what the screen can hold.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, h.biWidth, Height(h));
    if (bitmap && !SetDIBits(screen, bitmap, 0, static_cast<UINT>(Height(h)), Pixels(block), block.info(), DIB_RGB_COLORS)) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (oldPalette)
        SelectPalette(screen, oldPalette, FALSE);
    EndScreenDC(screen);
    return bitmap;
}

HPALETTE CreateDIBPalette(HDIB dib)
{
    Locked block(dib);
    // The short header's three-byte colours do not fit the four-byte reading below, so such a DIB
    // gets no palette.
    if (!block || block.header()->biSize == sizeof(CoreHeader))
        return nullptr;
    const int count = ColorCount(*block.header());
    if (count <= 0) {
        HDC screen = ScreenDC();
        CPalette halftone;
        halftone.CreateHalftonePalette(CDC::FromHandle(screen));
        EndScreenDC(screen);
        // Detach hands the palette to the caller; otherwise the destructor of the local object
        // would delete it.
        return static_cast<HPALETTE>(halftone.Detach());
    }
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    const auto* colors = reinterpret_cast<const RGBQUAD*>(block.header() + 1);
    // The table stores blue first and a palette entry red first, so the parts are copied by name
    // and not as a block.
    for (int i = 0; i < count; ++i)
        palette->palPalEntry[i] = {colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    return CreatePalette(palette);
}

HDIB ConvertHighColorDIB(HDIB dib, DWORD compression, UINT bits)
{
    Locked source(dib);
    if (!source || source.header()->biBitCount < 16 || bits < 16)
        return nullptr;
    const BITMAPINFOHEADER& h = *source.header();
    // Keeping the sign of the height gives both DIBs the same row order.
    HDIB target = CreateRGBDIB(h.biWidth, h.biHeight, static_cast<int>(bits), compression);
    if (!target)
        return nullptr;
    Locked out(target);
    HDC sourceDC = CreateCompatibleDC(nullptr), targetDC = CreateCompatibleDC(nullptr);
    void* sourceBits = nullptr;
    void* targetBits = nullptr;
    // Each section has pixel memory of its own, so the source rows are copied in, BitBlt converts
    // between the two depths, and the result is copied out.
    HBITMAP sourceSection = CreateDIBSection(sourceDC, source.info(), DIB_RGB_COLORS, &sourceBits, nullptr, 0);
    HBITMAP targetSection = CreateDIBSection(targetDC, out.info(), DIB_RGB_COLORS, &targetBits, nullptr, 0);
    bool ok = sourceSection && targetSection;
    if (ok) {
        std::memcpy(sourceBits, Pixels(source), static_cast<size_t>(RowBytes(h.biWidth, h.biBitCount)) * Height(h));
        HGDIOBJ oldSource = SelectObject(sourceDC, sourceSection);
        HGDIOBJ oldTarget = SelectObject(targetDC, targetSection);
        ok = BitBlt(targetDC, 0, 0, h.biWidth, Height(h), sourceDC, 0, 0, SRCCOPY);
        // Without the flush, the copy below could read the target before the blit has finished.
        GdiFlush();
        std::memcpy(Pixels(out), targetBits, out.header()->biSizeImage);
        SelectObject(sourceDC, oldSource);
        SelectObject(targetDC, oldTarget);
    }
    if (sourceSection)
        DeleteObject(sourceSection);
    if (targetSection)
        DeleteObject(targetSection);
    DeleteDC(sourceDC);
    DeleteDC(targetDC);
    if (!ok) {
        GlobalUnlock(target);
        GlobalFree(target);
        return nullptr;
    }
    return target;
}

// The DIB converted to the bits and compression as a new DIB; the DIB itself is only read.
// Null for a combination that is not allowed or a conversion that fails.
static HDIB ConvertedDIB(HDIB dib, UINT bits, DWORD compression)
{
    WORD own = 0;
    {
        Locked block(dib);
        if (!block)
            return nullptr;
        own = block.header()->biBitCount;
    }
    // Run-length coding exists for 4 and 8 bits alone and bit fields for 16 and 32. A depth of 0
    // keeps the DIB's own, so it can be coded just if that depth fits.
    bool allowed = false;
    switch (bits) {
    case 0: allowed = compression == BI_RGB || (compression == BI_RLE4 && own == 4) || (compression == BI_RLE8 && own == 8); break;
    case 1:
    case 24: allowed = compression == BI_RGB; break;
    case 4: allowed = compression == BI_RGB || compression == BI_RLE4; break;
    case 8: allowed = compression == BI_RGB || compression == BI_RLE8; break;
    case 16:
    case 32: allowed = compression == BI_RGB || compression == BI_BITFIELDS; break;
    default: break;
    }
    if (!allowed)
        return nullptr;
    const UINT target = bits ? bits : own;
    HDIB converted = nullptr;
    // 24 to 16 bits goes straight from DIB to DIB. When either side has a palette, as in 8 to 24,
    // or the direct way fails, a screen bitmap serves as the step between.
    if (own > 8 && target > 8)
        converted = ConvertHighColorDIB(dib, compression, target);
    if (!converted) {
        HPALETTE palette = CreateDIBPalette(dib);
        HBITMAP bitmap = BitmapFromDIB(dib, palette);
        converted = bitmap ? DIBFromBitmap(bitmap, compression, static_cast<WORD>(target), palette) : nullptr;
        if (bitmap)
            DeleteObject(bitmap);
        if (palette)
            DeleteObject(palette);
    }
    return converted;
}

HDIB ConvertDIBFormat(HDIB dib, UINT bits, DWORD compression)
{
    // On success the old DIB is freed and its handle must not be used again; on null the caller
    // still owns it.
    HDIB converted = ConvertedDIB(dib, bits, compression);
    if (converted)
        GlobalFreeDIB(dib);
    return converted;
}

BOOL WriteDIBFile(LPCTSTR fileName, HDIB dib)
{
    Locked block(dib);
    if (!block || !fileName)
        return FALSE;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName, "wb"), std::fclose);
    if (!file)
        return FALSE;
    const size_t size = GlobalSize(dib);
    FileHeader header{};
    header.type = kBitmapSignature;
    header.size = static_cast<DWORD>(size + sizeof header);
    // With a full 8-bit table the pixels start at 14 + 40 + 1024 = 1078.
    header.offset = static_cast<DWORD>(sizeof header + block.header()->biSize + ColorTableBytes(*block.header()));
    // The block in memory has the same layout as the rest of the file, so it is written in one
    // piece. Its size is that of the allocation, which may be slightly more than was asked for.
    const bool ok = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
                    std::fwrite(block.header(), 1, size, file.get()) == size;
    // fwrite may just fill a buffer; a full disk can first show up at the flush, so that result
    // counts too.
    return ok && std::fflush(file.get()) == 0 ? TRUE : FALSE;
}

BOOL SaveDIBFile(LPCTSTR fileName, HDIB dib, WORD bits, DWORD compression)
{
    WORD own = 0;
    DWORD ownCompression = 0;
    {
        Locked block(dib);
        if (!block)
            return FALSE;
        own = block.header()->biBitCount;
        ownCompression = block.header()->biCompression;
    }
    // A depth and compression of 0 together mean "as it is", even for a run-length DIB.
    if ((own == bits && ownCompression == compression) || (bits == 0 && compression == 0))
        return WriteDIBFile(fileName, dib);
    // Converted as a copy would be: the caller keeps its DIB, which the conversion only reads
    // (no copy of a large picture is made for it).
    CWaitCursor wait;
    HDIB converted = ConvertedDIB(dib, bits, compression);
    if (!converted)
        return FALSE;
    const BOOL written = WriteDIBFile(fileName, converted);
    GlobalFreeDIB(converted);
    return written;
}

bool SaveBitmapFile(LPCTSTR fileName, HBITMAP bitmap)
{
    const std::string name = fileName ? fileName : "";
    // The last three characters decide the format, without looking for a dot: "photo.jpeg" gives
    // "PEG" and "scan.tiff" gives "IFF". Shorter names fall through to PNG.
    std::string extension = name.size() > 2 ? name.substr(name.size() - 3) : "";
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == "BMP") {
        HDIB dib = DIBFromBitmap(bitmap, BI_RGB, 0, nullptr);
        if (!dib)
            return false;
        const BOOL written = SaveDIBFile(fileName, dib, 24, BI_RGB);
        GlobalFreeDIB(dib);
        return written != FALSE;
    }
    // ".tif" names come out as PNG: only "IFF" names TIFF.
    const char* mime = extension == "JPG" || extension == "PEG" ? "image/jpeg"
                       : extension == "GIF"                     ? "image/gif"
                       : extension == "IFF"                     ? "image/tiff"
                                                                : "image/png";
    CLSID encoder{};
    if (GetEncoderClsid(Wide(mime).data(), &encoder) < 0)
        return false;
    Gdiplus::Bitmap picture(bitmap, nullptr);
    if (std::string(mime) != "image/jpeg")
        return picture.Save(Wide(name.c_str()).data(), &encoder) == Gdiplus::Ok;
    // The parameters hold a pointer to this variable, so it has to live until Save returns.
    ULONG quality = 100;
    Gdiplus::EncoderParameters parameters{1, {{Gdiplus::EncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &quality}}};
    return picture.Save(Wide(name.c_str()).data(), &encoder, &parameters) == Gdiplus::Ok;
}

int GetEncoderClsid(const WCHAR* format, CLSID* clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (count == 0 || size == 0)
        return -1;
    // The size covers the encoder records and the strings they point to, so the block must outlive
    // the reading of MimeType.
    std::vector<unsigned char> block(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(block.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        if (std::u16string_view(encoders[i].MimeType) == std::u16string_view(format)) {
            *clsid = encoders[i].Clsid;
            // 0 is a valid position, so callers test for a negative result.
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool WriteDIBtoJPEGEx(LPCTSTR fileName, HDIB dib)
{
    // SaveBitmapFile picks the format from the file name, so JPEG comes out just for names that
    // end in "jpg" or "jpeg".
    HBITMAP bitmap = BitmapFromDIB(dib, nullptr);
    if (!bitmap)
        return false;
    const bool written = SaveBitmapFile(fileName, bitmap);
    DeleteObject(bitmap);
    return written;
}

int StretchDIBBlt(HDC hdc, const RECT& d, HDIB dib, const RECT& s, DWORD rop)
{
    // Without a picture the rectangle is filled with the current brush, so rop must then be a code
    // that needs no source.
    if (!dib)
        return PatBlt(hdc, d.left, d.top, d.right - d.left, d.bottom - d.top, rop);
    Locked block(dib);
    if (!block)
        return 0;
    return StretchDIBits(hdc, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left,
                         s.bottom - s.top, Pixels(block), block.info(), DIB_RGB_COLORS, rop);
}

int ScaleDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits)
{
    Locked block(dib);
    if (!block)
        return 0;
    const BITMAPINFOHEADER& h = *block.header();
    // The larger side sets the square: 300 by 200 gives 256, 40 by 30 is raised from 32 to 64, and
    // 2000 by 100 is cut from 1024 to 512. The picture is stretched to fill it.
    size = std::clamp(FloorPowerOfTwo(std::max<int>(h.biWidth, Height(h))), 64, 512);
    HGDIOBJ old = nullptr;
    HDC memory = NewSection(hdc, bitmap, size, size, bits, old);
    SetStretchBltMode(memory, COLORONCOLOR);
    DrawWhole(memory, 0, 0, size, size, block);
    EndSection(memory, old);
    return 1;
}

int TileDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits, int mode)
{
    Locked block(dib);
    if (!block)
        return 0;
    const BITMAPINFOHEADER& h = *block.header();
    const int width = h.biWidth, height = Height(h);
    size = mode == 2 ? 512 : std::min(FloorPowerOfTwo(std::max(width, height)), 512);
    size = std::max(size, 64);
    // The repeat count is rounded so that tiles stay near the picture's own size. A picture 100
    // wide in a square of 512 gives 5 columns of 102; at least one is drawn even when the picture
    // is larger than the square.
    const int columns = std::max(1, static_cast<int>(std::lround(double(size) / width)));
    const int rows = std::max(1, static_cast<int>(std::lround(double(size) / height)));
    const int tileWidth = size / columns, tileHeight = size / rows;
    HGDIOBJ old = nullptr;
    HDC memory = NewSection(hdc, bitmap, size, size, bits, old);
    // HALFTONE averages pixels when shrinking, and Windows asks for the brush origin to be set
    // again after choosing it.
    SetStretchBltMode(memory, HALFTONE);
    CDC::FromHandle(memory)->SetBrushOrg(0, 0);
    for (int c = 0; c < columns; ++c) {
        // The last column takes what the division left over, 512 - 4 * 102 = 104, so no strip
        // stays undrawn; rows do the same.
        const int w = c == columns - 1 ? size - c * tileWidth : tileWidth;
        for (int r = 0; r < rows; ++r) {
            const int tileH = r == rows - 1 ? size - r * tileHeight : tileHeight;
            DrawWhole(memory, c * tileWidth, r * tileHeight, w, tileH, block);
        }
    }
    EndSection(memory, old);
    return 1;
}

int PadDIB(HDC hdc, HDIB dib, HBITMAP& bitmap, int& size, void** bits)
{
    Locked block(dib);
    if (!block)
        return 0;
    const BITMAPINFOHEADER& h = *block.header();
    const int width = h.biWidth, height = Height(h);
    // There is no lower limit of 64 here: 30 by 20 gives a square of 16.
    size = std::min(FloorPowerOfTwo(std::max(width, height)), 512);
    HGDIOBJ old = nullptr;
    HDC memory = NewSection(hdc, bitmap, size, size, bits, old);
    PatBlt(memory, 0, 0, size, size, WHITENESS);
    // Keeps the picture's proportions: 400 by 200 gives a square of 256, a ratio of 0.5 and a
    // margin of 64, so it is drawn 256 by 128 between two white bands. A square picture has no
    // margin.
    const double ratio = double(std::min(width, height)) / std::max(width, height);
    const int margin = static_cast<int>((size - ratio * size) / 2);
    SetStretchBltMode(memory, COLORONCOLOR);
    if (width >= height)
        DrawWhole(memory, 0, margin, size, size - 2 * margin, block);
    else
        DrawWhole(memory, margin, 0, size - 2 * margin, size, block);
    EndSection(memory, old);
    return 1;
}

int ConvertDIBtoBMP(HDC hdc, HDIB dib, HBITMAP& bitmap, int width, int height, void** bits)
{
    Locked block(dib);
    if (!block)
        return 0;
    HGDIOBJ old = nullptr;
    // The caller chooses both sides, with no rounding to a power of two. As in the functions
    // above, bitmap must be null or a bitmap that may be deleted.
    HDC memory = NewSection(hdc, bitmap, width, height, bits, old);
    SetStretchBltMode(memory, COLORONCOLOR);
    DrawWhole(memory, 0, 0, width, height, block);
    EndSection(memory, old);
    return 1;
}
