// The off-screen DIB and the packed-DIB utilities: sections re-created, masks of 16-bit
// sections, transparent copies, bitmap files written and read back (by Qt's reader and by
// OpenDIB), and power-of-two squares.
#include "DibSection.h"

#include "core/DibUtil.h"
#include "core/SimpleDIB.h"

#include "gdi/DC.h"
#include "gdi/GdiApi.h"
#include "gdiplus/ImageCodec.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using testsupport::DibSection;

namespace {

// Sizes and colour counts stay zero, which BI_RGB allows. A caller that wants biSizeImage in the
// header sets it afterwards.
BITMAPINFOHEADER Header(int width, int height, int bits, DWORD compression)
{
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = compression;
    return h;
}

// A memory DC over a section of the given bits per pixel.
struct ReferenceDC {
    // QtApp() runs before any GDI call here. The destructor undoes the rest in reverse, so a
    // ReferenceDC has to outlive the calls that take its hdc.
    explicit ReferenceDC(int bits)
    {
        testsupport::QtApp();
        // For BI_BITFIELDS, CreateDIBSection expects three DWORD masks straight after the header,
        // where a colour table would otherwise start. BITMAPINFO has room for one entry only, so
        // this struct supplies the space.
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{};
        // A 16-bit section with BI_RGB would mean 5-5-5, so the 5-6-5 layout has to come through
        // masks. At 32 bits the format is BI_RGB and the masks are ignored.
        info.header = Header(4, 4, bits, bits == 16 ? BI_BITFIELDS : BI_RGB);
        info.masks[0] = 0xF800;
        info.masks[1] = 0x07E0;
        info.masks[2] = 0x001F;
        hdc = CreateCompatibleDC(nullptr);
        void* bitsOut = nullptr;
        section = CreateDIBSection(hdc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bitsOut, nullptr, 0);
        old = SelectObject(hdc, section);
    }
    ~ReferenceDC()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(hdc, old);
        DeleteObject(section);
        DeleteDC(hdc);
    }
    HDC hdc;
    HBITMAP section;
    HGDIOBJ old;
};

// FillRect leaves out the right and bottom edges: 5, 2, 15, 8 paints columns 5 to 14 and rows 2 to
// 7. The pixel checks in the tests count on this.
void Fill(HDC hdc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT r{x0, y0, x1, y1};
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

std::string Path(const QTemporaryDir& dir, const char* name) { return QDir(dir.path()).filePath(name).toStdString(); }

// The ASSERT needs a void function and leaves only this helper, so a test whose file can't be
// opened carries on after the failure is recorded. Mode "wb" replaces a file that already exists.
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Appends the value's bytes as they lie in memory, little-endian on Windows. Adding fields one at
// a time keeps padding out: WORD, DWORD, DWORD, DWORD gives exactly the 14 bytes of a bitmap file
// header.
template <class T>
void Put(std::vector<unsigned char>& out, T value)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

}  // namespace

TEST(SimpleDIB, CreatedAgainWithAnotherSizeAndTheReferenceDepth)
{
    ReferenceDC reference(32);
    CSimpleDIB dib;
    EXPECT_EQ(dib.GetBitmap(), nullptr);
    dib.Create(32, 32, reference.hdc);
    // Created again with no Release between, so the second call has to replace the first section
    // along with its size.
    dib.Create(40, 20, reference.hdc);
    EXPECT_EQ(dib.GetWidth(), 40);
    EXPECT_EQ(dib.GetHeight(), 20);
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a DIB section. A device-dependent bitmap would
    // return the smaller size of BITMAP, so the returned count proves the kind of bitmap.
    ASSERT_EQ(GetObject(dib.GetBitmap(), sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biWidth, 40);
    EXPECT_EQ(ds.dsBmih.biHeight, 20);  // bottom-up
    EXPECT_EQ(ds.dsBmih.biBitCount, 32);
    EXPECT_EQ(ds.dsBmih.biCompression, DWORD(BI_RGB));

    ReferenceDC reference16(16);
    // The depth follows the DC that is passed in: the same object goes from 32 bits to 16 and
    // takes over the 5-6-5 masks of the new reference.
    dib.Create(8, 8, reference16.hdc);
    ASSERT_EQ(GetObject(dib.GetBitmap(), sizeof ds, &ds), int(sizeof ds));
    EXPECT_EQ(ds.dsBmih.biBitCount, 16);
    EXPECT_EQ(ds.dsBmih.biCompression, DWORD(BI_BITFIELDS));
    EXPECT_EQ(ds.dsBitfields[0], 0xF800u);
    EXPECT_EQ(ds.dsBitfields[1], 0x07E0u);
    EXPECT_EQ(ds.dsBitfields[2], 0x001Fu);
    dib.Release();
    EXPECT_EQ(dib.GetDC(), nullptr);
}

TEST(SimpleDIB, CopiesAndTransparentCopies)
{
    ReferenceDC reference(32);
    CSimpleDIB dib;
    dib.Create(20, 10, reference.hdc);
    Fill(dib.GetDC(), 0, 0, 20, 10, RGB(255, 0, 255));
    // Green covers columns 5 to 14 and rows 2 to 7, leaving a magenta frame around it.
    Fill(dib.GetDC(), 5, 2, 15, 8, RGB(0, 200, 0));
    DibSection target(60, 40);
    Fill(target.hdc, 0, 0, 60, 40, RGB(10, 20, 30));
    CDC* destination = CDC::FromHandle(target.hdc);
    // A null destination is reported as false.
    EXPECT_FALSE(dib.BitBlt(nullptr, 0, 0));
    // The magenta ground leaves the destination as it was.
    ASSERT_TRUE(dib.TransparentBlt(destination, 10, 20, 20, 10, 0, 0, 20, 10, RGB(255, 0, 255)));
    EXPECT_EQ(target.At(10, 20), RGB(10, 20, 30));
    // The copy starts at (10, 20), so target (20, 25) is source (10, 5), inside the green. Target
    // (14, 21) is source (4, 1), still in the magenta frame.
    EXPECT_EQ(target.At(20, 25), RGB(0, 200, 0));
    EXPECT_EQ(target.At(14, 21), RGB(10, 20, 30));
    // All transparent: nothing changes.
    Fill(dib.GetDC(), 0, 0, 20, 10, RGB(255, 0, 255));
    ASSERT_TRUE(dib.TransparentBlt(destination, 10, 20, 20, 10, 0, 0, 20, 10, RGB(255, 0, 255)));
    // The green is left from the first copy. The source is wholly magenta by now, so a copy that
    // ignored the key colour would have painted over it.
    EXPECT_EQ(target.At(20, 25), RGB(0, 200, 0));
    EXPECT_EQ(target.At(12, 22), RGB(10, 20, 30));
    ASSERT_TRUE(dib.BitBlt(destination, 0, 0));
    // The 20 x 10 copy ends at (19, 9). Its neighbour (20, 9) must still show the ground colour,
    // which catches a copy one column too wide.
    EXPECT_EQ(target.At(19, 9), RGB(255, 0, 255));
    EXPECT_EQ(target.At(20, 9), RGB(10, 20, 30));
    ASSERT_TRUE(dib.StretchBlt(destination, 0, 0, 60, 40, 0, 0, 20, 10));
    EXPECT_EQ(target.At(59, 39), RGB(255, 0, 255));
}

TEST(SimpleDIB, SavesABitmapFileThatReadsBack)
{
    ReferenceDC reference(32);
    QTemporaryDir dir;
    CSimpleDIB dib;
    dib.Create(7, 5, reference.hdc);
    Fill(dib.GetDC(), 0, 0, 7, 5, RGB(0, 0, 255));
    // Only the top left corner is orange, so a file written upside down would give blue at (1, 1).
    Fill(dib.GetDC(), 0, 0, 3, 2, RGB(255, 128, 0));
    for (const char* name : {"picture.bmp", "PICTURE.BMP"}) {
        const std::string path = Path(dir, name);
        ASSERT_TRUE(dib.SaveToDIBFile(path.c_str())) << name;
        QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(7, 5));
        EXPECT_EQ(image.pixel(1, 1), qRgb(255, 128, 0));
        EXPECT_EQ(image.pixel(6, 4), qRgb(0, 0, 255));
        HDIB read = OpenDIB(path.c_str());
        ASSERT_TRUE(read);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(read));
        // The section has 32 bits per pixel, but the saved file has 24.
        EXPECT_EQ(header->biBitCount, 24);
        EXPECT_EQ(header->biWidth, 7);
        EXPECT_EQ(header->biSizeImage, 24u * 5);  // rows of 21 bytes padded to 24
        // The header pointer holds only while the block is locked, so all reads come before the
        // unlock, and the unlock before the free.
        GlobalUnlock(read);
        GlobalFreeDIB(read);
    }
    EXPECT_FALSE(dib.SaveToDIBFile(Path(dir, "no-such-folder/picture.bmp").c_str()));
}

// One 2 x 2 picture written three ways: a bitmap file, a bare DIB, an OS/2 bitmap of 8 bits.
TEST(DibUtil, OpenDIBReadsFilesBareDibsAndOs2Bitmaps)
{
    QTemporaryDir dir;
    // Two pixels take 6 bytes and each row is padded to a multiple of four, so 8 bytes a row and
    // 16 in all. Bytes run blue, green, red.
    std::vector<unsigned char> pixels24 = {0, 0, 255, 0, 255, 0, 0, 0,   // bottom row: red, green
                                           255, 0, 0, 255, 255, 255, 0, 0};  // top row: blue, white
    const BITMAPINFOHEADER h = Header(2, 2, 24, BI_RGB);
    std::vector<unsigned char> bare;
    Put(bare, h);
    bare.insert(bare.end(), pixels24.begin(), pixels24.end());
    std::vector<unsigned char> file;
    Put(file, WORD(0x4D42));
    // The file header is 14 bytes: 2 for the signature and three DWORDs. With the 40-byte info
    // header and no colour table, the pixels start at 54.
    Put(file, DWORD(14 + bare.size()));
    Put(file, DWORD(0));
    Put(file, DWORD(14 + 40));
    file.insert(file.end(), bare.begin(), bare.end());
    // OS/2: a 12-byte header and three-byte colours.
    std::vector<unsigned char> os2;
    Put(os2, DWORD(12));
    Put(os2, WORD(2));
    Put(os2, WORD(2));
    Put(os2, WORD(1));
    Put(os2, WORD(8));
    for (int i = 0; i < 256; ++i) {
        os2.push_back(static_cast<unsigned char>(i));  // blue
        os2.push_back(0);
        os2.push_back(static_cast<unsigned char>(255 - i));  // red
    }
    // Two rows, each with two indexes and two bytes of padding.
    for (unsigned char index : {0, 1, 0, 0, 2, 3, 0, 0})
        os2.push_back(index);
    WriteBytes(Path(dir, "file.bmp"), file);
    WriteBytes(Path(dir, "bare.dib"), bare);
    WriteBytes(Path(dir, "os2.bmp"), os2);
    // The right signature, but five bytes are too few for even the file header.
    WriteBytes(Path(dir, "bad.bmp"), {'B', 'M', 1, 2, 3});
    for (const char* name : {"file.bmp", "bare.dib"}) {
        HDIB dib = OpenDIB(Path(dir, name).c_str());
        ASSERT_TRUE(dib) << name;
        const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        // The header was written with biSizeImage zero, so OpenDIB has to work out the 16 itself.
        EXPECT_EQ(header->biSizeImage, 16u);
        EXPECT_EQ(std::memcmp(header + 1, pixels24.data(), 16), 0) << name;
        GlobalUnlock(dib);
        GlobalFreeDIB(dib);
    }
    HDIB dib = OpenDIB(Path(dir, "os2.bmp").c_str());
    ASSERT_TRUE(dib);
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biBitCount, 8);
    EXPECT_EQ(header->biClrUsed, 256u);
    // The three-byte colours must come back as four-byte RGBQUADs under a 40-byte header. Entry 1
    // was written as blue 1, red 255 - 1 = 254, and the added fourth byte is zero.
    const auto* colours = reinterpret_cast<const RGBQUAD*>(header + 1);
    EXPECT_EQ(colours[1].rgbBlue, 1);
    EXPECT_EQ(colours[1].rgbRed, 254);
    EXPECT_EQ(colours[1].rgbReserved, 0);
    const auto* rows = reinterpret_cast<const unsigned char*>(colours + 256);
    EXPECT_EQ(rows[1], 1);
    // Rows stay four bytes apart, so index 5 is the second pixel of the second row, written as 3.
    EXPECT_EQ(rows[5], 3);
    GlobalUnlock(dib);
    GlobalFreeDIB(dib);
    EXPECT_EQ(OpenDIB(Path(dir, "bad.bmp").c_str()), nullptr);
    EXPECT_EQ(OpenDIB(Path(dir, "missing.bmp").c_str()), nullptr);
}

TEST(DibUtil, OpenDIBRefusesAHeaderWhosePixelsCannotHoldItsRows)
{
    QTemporaryDir dir;
    BITMAPINFOHEADER h = Header(1000, 1000, 24, BI_RGB);
    // The size field agrees with the four bytes that follow, so checking it against the file
    // length is not enough. The rows need 3000 x 1000 = 3,000,000 bytes, which only width, height
    // and depth reveal.
    h.biSizeImage = 4;
    std::vector<unsigned char> bare;
    Put(bare, h);
    bare.insert(bare.end(), {1, 2, 3, 4});
    WriteBytes(Path(dir, "short.dib"), bare);
    EXPECT_EQ(OpenDIB(Path(dir, "short.dib").c_str()), nullptr);
}

TEST(DibUtil, CreateRGBDIBLayouts)
{
    HDIB dib = CreateRGBDIB(3, 2, 24, BI_RGB);
    ASSERT_TRUE(dib);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biSizeImage, 24u);  // rows of 12 bytes
    EXPECT_EQ(GlobalSize(dib), 40u + 24u);
    GlobalUnlock(dib);
    GlobalFreeDIB(dib);
    dib = CreateRGBDIB(3, 2, 16, BI_BITFIELDS);
    ASSERT_TRUE(dib);
    header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    const auto* masks = reinterpret_cast<const DWORD*>(header + 1);
    EXPECT_EQ(masks[0], 0xF800u);
    EXPECT_EQ(masks[2], 0x001Fu);
    // 40 bytes of header and 12 of masks make 52. Three 16-bit pixels take 6 bytes, padded to 8,
    // for two rows.
    EXPECT_EQ(GlobalSize(dib), 52u + 2 * 4 * 2);
    GlobalUnlock(dib);
    GlobalFreeDIB(dib);
    // Four bits per pixel and run-length compression are refused with null.
    EXPECT_EQ(CreateRGBDIB(3, 2, 4, BI_RGB), nullptr);
    EXPECT_EQ(CreateRGBDIB(3, 2, 8, BI_RLE8), nullptr);
}

TEST(DibUtil, HighColourConversionKeepsThePicture)
{
    HDIB dib = CreateRGBDIB(2, 1, 24, BI_RGB);
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
    auto* px = reinterpret_cast<unsigned char*>(header + 1);
    px[0] = 0; px[1] = 0; px[2] = 255;  // red
    px[3] = 255; px[4] = 0; px[5] = 0;  // blue
    GlobalUnlock(dib);
    HDIB converted = ConvertDIBFormat(dib, 16, BI_BITFIELDS);
    ASSERT_TRUE(converted);
    header = static_cast<BITMAPINFOHEADER*>(GlobalLock(converted));
    EXPECT_EQ(header->biBitCount, 16);
    // The pixels start after the three DWORD masks, 12 bytes past the header.
    const auto* words = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(header + 1) + 12);
    // Full red fills the top five bits and full blue the bottom five, so both words equal their
    // masks.
    EXPECT_EQ(words[0], 0xF800);
    EXPECT_EQ(words[1], 0x001F);
    GlobalUnlock(converted);
    EXPECT_EQ(ConvertDIBFormat(converted, 24, BI_BITFIELDS), nullptr);  // not a combination
    GlobalFreeDIB(converted);
}

TEST(DibUtil, PowerOfTwoSquares)
{
    EXPECT_EQ(FloorPowerOfTwo(0), 0);
    EXPECT_EQ(FloorPowerOfTwo(1), 1);
    EXPECT_EQ(FloorPowerOfTwo(1000), 512);
    // 65536 would still fit below 100000, so the result is capped at 32768.
    EXPECT_EQ(FloorPowerOfTwo(100000), 32768);
    ReferenceDC reference(32);
    struct Case {
        // The padded size is the longer side rounded down to a power of two: 40 gives 32. The
        // scaled and tiled sizes can round up instead, as 40 gives 64, while 1000 gives 512 for
        // all three.
        int width, height, scaled, tiled, padded;
    } cases[] = {{1000, 300, 512, 512, 512}, {40, 10, 64, 64, 32}, {300, 150, 256, 256, 256}, {100, 50, 64, 64, 64}};
    for (const Case& c : cases) {
        HDIB dib = CreateRGBDIB(c.width, c.height, 24, BI_RGB);
        HBITMAP bitmap = nullptr;
        int size = 0;
        void* bits = nullptr;
        ASSERT_EQ(ScaleDIB(reference.hdc, dib, bitmap, size, &bits), 1);
        EXPECT_EQ(size, c.scaled);
        EXPECT_TRUE(bits);
        // Bitmap and size are passed on from call to call, so TileDIB and PadDIB start with the
        // previous result in them, not with a null bitmap.
        ASSERT_EQ(TileDIB(reference.hdc, dib, bitmap, size, &bits, 0), 1);
        EXPECT_EQ(size, c.tiled);
        ASSERT_EQ(PadDIB(reference.hdc, dib, bitmap, size, &bits), 1);
        EXPECT_EQ(size, c.padded);
        DeleteObject(bitmap);
        GlobalFreeDIB(dib);
    }
    HBITMAP none = nullptr;
    int size = 0;
    // A null DIB returns 0, here with a null bits pointer as well.
    EXPECT_EQ(ScaleDIB(reference.hdc, nullptr, none, size, nullptr), 0);
    EXPECT_EQ(PadDIB(reference.hdc, nullptr, none, size, nullptr), 0);
}

// 300 x 150 of black padded into 256: white margins of 64 above and below.
TEST(DibUtil, PadKeepsTheAspectOnWhite)
{
    ReferenceDC reference(32);
    // No pixels are written: the black picture relies on CreateRGBDIB handing out zeroed memory.
    HDIB dib = CreateRGBDIB(300, 150, 24, BI_RGB);
    HBITMAP bitmap = nullptr;
    int size = 0;
    void* bits = nullptr;
    ASSERT_EQ(PadDIB(reference.hdc, dib, bitmap, size, &bits), 1);
    ASSERT_TRUE(bits);
    // The section is bottom-up with four bytes per pixel, so rows need no padding and the top row
    // lies last. For size 256, row 63 from the top is row 192 in memory. Bytes are blue, green,
    // red, hence the swapped order for RGB.
    auto at = [&](int x, int yFromTop) {
        const auto* p = static_cast<const unsigned char*>(bits) + ((size - 1 - yFromTop) * size + x) * 4;
        return RGB(p[2], p[1], p[0]);
    };
    // The width 300 shrinks to 256 and the height 150 to 128, leaving (256 - 128) / 2 = 64 rows on
    // each side. The picture fills rows 64 to 191, and the four checks sit on both sides of its
    // two edges.
    EXPECT_EQ(at(128, 63), RGB(255, 255, 255));
    EXPECT_EQ(at(128, 64), RGB(0, 0, 0));
    EXPECT_EQ(at(128, 191), RGB(0, 0, 0));
    EXPECT_EQ(at(128, 192), RGB(255, 255, 255));
    DeleteObject(bitmap);
    GlobalFreeDIB(dib);
}

// Saved by extension, in any case, and read back with the image libraries: the file's
// signature names the format, the pixels come back (JPEG within its loss).
TEST(DibUtil, BitmapsSaveByExtension)
{
    ReferenceDC reference(32);
    QTemporaryDir dir;
    CSimpleDIB dib;
    dib.Create(16, 8, reference.hdc);
    Fill(dib.GetDC(), 0, 0, 16, 8, RGB(0, 0, 255));
    Fill(dib.GetDC(), 0, 0, 8, 4, RGB(255, 255, 0));
    // Only the ending "tiff" gives a TIFF. The endings "tif" and "xyz" are both saved as PNG, so
    // the signature can differ from what the name suggests.
    struct Case {
        const char* name;
        const char* signature;
        bool lossy;
    } cases[] = {{"a.jpg", "\xFF\xD8", true},   {"b.JPEG", "\xFF\xD8", true}, {"c.tiff", "II*", false},
                 {"d.tif", "\x89PNG", false}, {"e.png", "\x89PNG", false},  {"f.Gif", "GIF8", false},
                 {"g.xyz", "\x89PNG", false}};
    for (const Case& c : cases) {
        const std::string path = Path(dir, c.name);
        ASSERT_TRUE(dib.SaveToDIBFile(path.c_str())) << c.name;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        char head[4] = {};
        ASSERT_EQ(std::fread(head, 1, 4, f), 4u);
        std::fclose(f);
        // The length comes from strlen, so a signature must not contain a zero byte. That is why
        // the TIFF entry stops after three characters.
        EXPECT_EQ(std::memcmp(head, c.signature, std::strlen(c.signature)), 0) << c.name;
        const QImage image = afx::image::Read(path);
        ASSERT_EQ(image.size(), QSize(16, 8)) << c.name;
        const int tolerance = c.lossy ? 6 : 0;
        // One point lies in the yellow corner and one in the blue, both clear of the edges at x =
        // 8 and y = 4, where JPEG loss is greatest.
        const QRgb corner = image.pixel(2, 1), other = image.pixel(13, 6);
        EXPECT_NEAR(qRed(corner), 255, tolerance) << c.name;
        EXPECT_NEAR(qBlue(corner), 0, tolerance) << c.name;
        EXPECT_NEAR(qRed(other), 0, tolerance) << c.name;
        EXPECT_NEAR(qBlue(other), 255, tolerance) << c.name;
    }
    // Qt's own readers agree for the formats it knows.
    EXPECT_EQ(QImage(QString::fromStdString(Path(dir, "e.png"))).pixel(2, 1), qRgb(255, 255, 0));
    EXPECT_EQ(QImage(QString::fromStdString(Path(dir, "f.Gif"))).pixel(13, 6), qRgb(0, 0, 255));
}

TEST(DibUtil, EncoderClassIdsByExactMimeType)
{
    CLSID png{}, jpeg{};
    const int pngIndex = GetEncoderClsid(u"image/png", &png);
    const int jpegIndex = GetEncoderClsid(u"image/jpeg", &jpeg);
    EXPECT_GE(pngIndex, 0);
    EXPECT_GE(jpegIndex, 0);
    EXPECT_NE(pngIndex, jpegIndex);
    EXPECT_NE(png, jpeg);
    CLSID untouched{};
    // The match is case-sensitive. A miss returns -1 and leaves the output CLSID as it was, which
    // the last check confirms.
    EXPECT_EQ(GetEncoderClsid(u"IMAGE/PNG", &untouched), -1);
    EXPECT_EQ(GetEncoderClsid(u"image/x-unknown", &untouched), -1);
    EXPECT_EQ(untouched, CLSID{});
}

namespace {

// A bitmap file of 5 x 3 pixels of the bit count: the file header, the info header, the
// colour table of a palette DIB and rows of a pattern.
std::vector<unsigned char> SeedBitmapFile(int bits)
{
    // Palette depths get a full table, 2 colours for 1 bit and 256 for 8. Deeper formats get none.
    const int width = 5, height = 3, colours = bits <= 8 ? 1 << bits : 0;
    // Rounds a row up to whole DWORDs: 5 pixels of 1 bit give 36 / 32 = 1, so 4 bytes, and of 24
    // bits give 151 / 32 = 4, so 16 bytes.
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    std::vector<unsigned char> dib;
    BITMAPINFOHEADER h = Header(width, height, bits, BI_RGB);
    h.biSizeImage = static_cast<DWORD>(rowBytes * height);
    Put(dib, h);
    for (int i = 0; i < colours; ++i)
        dib.insert(dib.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 0x40, 0});
    // The cast keeps the low byte, so i = 7 gives 259 - 256 = 3. The pattern is the same on each
    // run, as the comparison with the stored seeds requires.
    for (int i = 0; i < rowBytes * height; ++i)
        dib.push_back(static_cast<unsigned char>(i * 37));
    std::vector<unsigned char> file;
    Put(file, WORD(0x4D42));
    Put(file, DWORD(14 + dib.size()));
    Put(file, DWORD(0));
    // The pixel offset has to count the colour table: 14 + 40 + 256 * 4 = 1078 for 8 bits.
    Put(file, DWORD(14 + 40 + colours * 4));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// A bare DIB of 3 x 2 pixels with a 12-byte core header and 8-bit indexes into 256 colours.
std::vector<unsigned char> SeedCoreDib()
{
    std::vector<unsigned char> dib;
    Put(dib, DWORD(12));
    Put(dib, WORD(3));
    Put(dib, WORD(2));
    Put(dib, WORD(1));
    Put(dib, WORD(8));
    for (int i = 0; i < 256; ++i)
        dib.insert(dib.end(), {static_cast<unsigned char>(i), 0, static_cast<unsigned char>(255 - i)});
    // Each row has three indexes and one byte of padding.
    for (unsigned char index : {0, 1, 2, 0, 3, 4, 5, 0})
        dib.push_back(index);
    return dib;
}

}  // namespace

// The seeds of the DIB fuzz target: each reads.
TEST(DibUtil, TheDibSeedsAreWhatTheTestWritesAndRead)
{
    QTemporaryDir dir;
    const std::string corpus = TALUSCENE_DIB_CORPUS;
    // Setting the variable, to any value, rewrites the stored seeds before they are compared. Do
    // this after changing a seed builder, or the comparison below fails.
    const bool write = std::getenv("OXEL_WRITE_FUZZ_SEEDS") != nullptr;
    const std::vector<std::pair<std::string, std::vector<unsigned char>>> seeds = {
        {"dib-1bit.bmp", SeedBitmapFile(1)},   {"dib-8bit.bmp", SeedBitmapFile(8)}, {"dib-24bit.bmp", SeedBitmapFile(24)},
        {"dib-32bit.bmp", SeedBitmapFile(32)}, {"dib-core.dib", SeedCoreDib()}};
    for (const auto& [name, bytes] : seeds) {
        SCOPED_TRACE(name);
        const std::string committed = corpus + "/" + name;
        if (write)
            WriteBytes(committed, bytes);
        // A missing seed file reads as an empty vector, so it shows up as a mismatch.
        std::ifstream in(committed, std::ios::binary);
        EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), bytes);
        const std::string path = Path(dir, name.c_str());
        WriteBytes(path, bytes);
        HDIB dib = OpenDIB(path.c_str());
        // EXPECT lets the remaining seeds run after one fails, which is why the free below is
        // guarded.
        EXPECT_TRUE(dib);
        if (dib)
            GlobalFreeDIB(dib);
    }
}
