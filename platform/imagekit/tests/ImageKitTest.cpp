// Pictures of every format the kit reads, from files and from a web server on the loopback
// address, and the filters and the drawing of its bitmaps.
#include "IKBitmap.h"
#include "IKDecoder.h"
#include "IKException.h"
#include "IKFilters.h"

#include "DibSection.h"
#include "TestEnvironment.h"
#include "WebServer.h"

#include "afxwin.h"
#include "gdiplus/ImageCodec.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The test picture: 4 x 2, top row red then green, bottom row blue then white, two of each.
const QRgb kPixels[2][4] = {{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00},
                            {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF}};

QImage TestPicture()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, kPixels[y][x]);
    return image;
}

void Save(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

void Le(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void Be(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 24-bit bottom-up bitmap file.
std::vector<unsigned char> Bmp()
{
    std::vector<unsigned char> out = {'B', 'M'};
    Le(out, 14 + 40 + 2 * 12, 4);
    Le(out, 0, 4);
    Le(out, 54, 4);
    Le(out, 40, 4);
    Le(out, 4, 4);
    Le(out, 2, 4);
    Le(out, 1, 2);
    Le(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        Le(out, 0, 4);
    for (int y = 1; y >= 0; --y)
        for (int x = 0; x < 4; ++x) {
            const QRgb p = kPixels[y][x];
            out.push_back(qBlue(p));
            out.push_back(qGreen(p));
            out.push_back(qRed(p));
        }
    return out;
}

std::vector<unsigned char> TgaHeader(int type, int depth, int descriptor)
{
    std::vector<unsigned char> out = {0, 0, static_cast<unsigned char>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Le(out, 4, 2);
    Le(out, 2, 2);
    out.push_back(static_cast<unsigned char>(depth));
    out.push_back(static_cast<unsigned char>(descriptor));
    return out;
}

void TgaPixel(std::vector<unsigned char>& out, QRgb p, bool alpha)
{
    out.push_back(qBlue(p));
    out.push_back(qGreen(p));
    out.push_back(qRed(p));
    if (alpha)
        out.push_back(qAlpha(p));
}

// Uncompressed 24-bit, rows bottom-up.
std::vector<unsigned char> TgaRaw()
{
    std::vector<unsigned char> out = TgaHeader(2, 24, 0);
    for (int y = 1; y >= 0; --y)
        for (int x = 0; x < 4; ++x)
            TgaPixel(out, kPixels[y][x], false);
    return out;
}

// Run-length coded 32-bit, rows top-down: each pair of equal pixels one run packet.
std::vector<unsigned char> TgaRle()
{
    std::vector<unsigned char> out = TgaHeader(10, 32, 0x28);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; x += 2) {
            out.push_back(0x81);
            TgaPixel(out, kPixels[y][x], true);
        }
    return out;
}

// An RGB picture of 8-bit channels, raw (compression 0) or packed rows (1).
std::vector<unsigned char> Psd(int compression)
{
    std::vector<unsigned char> out = {'8', 'B', 'P', 'S'};
    Be(out, 1, 2);
    Be(out, 0, 6);
    Be(out, 3, 2);
    Be(out, 2, 4);
    Be(out, 4, 4);
    Be(out, 8, 2);
    Be(out, 3, 2);
    for (int section = 0; section < 3; ++section)
        Be(out, 0, 4);
    Be(out, static_cast<unsigned long>(compression), 2);
    auto channel = [](QRgb p, int c) { return c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p); };
    if (compression == 0) {
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    out.push_back(static_cast<unsigned char>(channel(kPixels[y][x], c)));
        return out;
    }
    // Each row: two runs of two, 4 bytes.
    for (int i = 0; i < 6; ++i)
        Be(out, 4, 2);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; x += 2) {
                out.push_back(0xFF);  // -1: the next byte twice
                out.push_back(static_cast<unsigned char>(channel(kPixels[y][x], c)));
            }
    return out;
}

QRgb PixelOf(const IKBitmap& bitmap, int x, int y)
{
    const uint8_t* p = bitmap.GetLine(y) + x * 4;
    return qRgba(p[2], p[1], p[0], p[3]);
}

void ExpectTestPicture(const IKBitmap& bitmap, const std::string& format)
{
    ASSERT_EQ(bitmap.GetWidth(), 4) << format;
    ASSERT_EQ(bitmap.GetHeight(), 2) << format;
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
    // JPEG is lossy: near enough.
    const int tolerance = format == "jpg" ? 60 : 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const QRgb got = PixelOf(bitmap, x, y), want = kPixels[y][x];
            EXPECT_NEAR(qRed(got), qRed(want), tolerance) << format << " " << x << "," << y;
            EXPECT_NEAR(qGreen(got), qGreen(want), tolerance) << format << " " << x << "," << y;
            EXPECT_NEAR(qBlue(got), qBlue(want), tolerance) << format << " " << x << "," << y;
        }
}

// Writes the test picture in every format; the files' names are <format>.<ext>.
std::vector<std::string> WriteEveryFormat(const testsupport::TempDir& dir)
{
    const QImage picture = TestPicture();
    EXPECT_TRUE(afx::image::Write((dir / "png.png").string(), picture, "image/png"));
    EXPECT_TRUE(afx::image::Write((dir / "jpg.jpg").string(), picture.scaled(64, 32), "image/jpeg", 100));
    EXPECT_TRUE(afx::image::Write((dir / "tif.tif").string(), picture, "image/tiff"));
    EXPECT_TRUE(afx::image::Write((dir / "gif.gif").string(), picture, "image/gif"));
    Save((dir / "bmp.bmp").string(), Bmp());
    Save((dir / "tga.tga").string(), TgaRaw());
    Save((dir / "tgarle.tga").string(), TgaRle());
    Save((dir / "psd.psd").string(), Psd(0));
    Save((dir / "psdrle.psd").string(), Psd(1));
    return {"png.png", "jpg.jpg", "tif.tif", "gif.gif", "bmp.bmp", "tga.tga", "tgarle.tga", "psd.psd", "psdrle.psd"};
}

IKBitmap Small(const IKBitmap& bitmap)
{
    // The JPEG was written larger, to keep its colours; bring it back to the test size.
    if (bitmap.GetWidth() == 4)
        return bitmap;
    IKBitmap small;
    IKFilterResizeBilinear(4, 2).Apply(bitmap, small);
    return small;
}

}  // namespace

TEST(ImageKit, EveryFormatIsReadFromAFileByItsContent)
{
    testsupport::TempDir dir;
    const IKAnyDecoder decoder;
    for (const std::string& name : WriteEveryFormat(dir)) {
        IKBitmap bitmap;
        // The ending says nothing: the content chooses the reader.
        const std::string renamed = (dir / (name + ".picture")).string();
        std::filesystem::rename(dir / name, renamed);
        decoder.MakeBmpFromFile(renamed, bitmap);
        ExpectTestPicture(Small(bitmap), name.substr(0, 3));
    }
}

TEST(ImageKit, EveryFormatIsReadFromAWebServer)
{
    testsupport::TempDir dir;
    const std::vector<std::string> names = WriteEveryFormat(dir);
    testsupport::WebServer server(dir.str());
    ASSERT_GT(server.Port(), 0);
    const IKAnyDecoder decoder;
    for (const std::string& name : names) {
        IKBitmap bitmap;
        decoder.MakeBmpFromURL(server.Url(name), bitmap);
        ExpectTestPicture(Small(bitmap), name.substr(0, 3));
    }
    IKBitmap bitmap;
    EXPECT_THROW(decoder.MakeBmpFromURL(server.Url("missing.png"), bitmap), IKException);
    EXPECT_THROW(decoder.MakeBmpFromURL("ftp://127.0.0.1/png.png", bitmap), IKException);
}

TEST(ImageKit, DamagedAndUnknownFilesAreRefused)
{
    testsupport::TempDir dir;
    const IKAnyDecoder decoder;
    IKBitmap bitmap;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> shortTga = TgaRaw(), shortPsd = Psd(1), runOver = Psd(1), hugeTga = TgaHeader(2, 24, 0);
    shortTga.resize(shortTga.size() - 1);
    shortPsd.resize(shortPsd.size() - 3);
    runOver[runOver.size() - 2] = 0xF0;  // a run of 17 in a row of 4
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = 0xFF;
    const std::vector<Case> cases = {{"text", {'h', 'e', 'l', 'l', 'o'}},
                                     {"short.tga", shortTga},
                                     {"short.psd", shortPsd},
                                     {"runover.psd", runOver},
                                     {"huge.tga", hugeTga},
                                     {"empty", {}}};
    for (const Case& c : cases) {
        Save((dir / c.name).string(), c.bytes);
        EXPECT_THROW(decoder.MakeBmpFromFile((dir / c.name).string(), bitmap), IKException) << c.name;
    }
    EXPECT_THROW(decoder.MakeBmpFromFile((dir / "none.png").string(), bitmap), IKException);
}

TEST(ImageKit, FiltersResizeTurnAndChangeContrast)
{
    IKBitmap picture;
    picture.CreateFrom(TestPicture(), false);

    IKBitmap large;
    IKFilterResizeBilinear(8, 4).Apply(picture, large);
    ASSERT_EQ(large.GetSize(), CSize(8, 4));
    EXPECT_EQ(PixelOf(large, 0, 0), kPixels[0][0]);
    EXPECT_EQ(PixelOf(large, 7, 3), kPixels[1][3]);
    // Between red and green, halfway: both at half.
    const QRgb middle = PixelOf(large, 3, 0);
    EXPECT_GT(qRed(middle), 0);
    EXPECT_GT(qGreen(middle), 0);

    struct Turn {
        double degrees;
        CSize size;
        CPoint redCorner;  // where the top-left red pixel goes
    };
    for (const Turn& t : {Turn{90, CSize(2, 4), CPoint(0, 3)}, Turn{180, CSize(4, 2), CPoint(3, 1)},
                          Turn{270, CSize(2, 4), CPoint(1, 0)}}) {
        IKBitmap turned;
        IKFilterRotate(t.degrees).Apply(picture, turned);
        EXPECT_EQ(turned.GetSize(), t.size) << t.degrees;
        EXPECT_EQ(PixelOf(turned, t.redCorner.x, t.redCorner.y), kPixels[0][0]) << t.degrees;
    }
    IKBitmap turned;
    EXPECT_THROW(IKFilterRotate(45).Apply(picture, turned), IKException);
    EXPECT_THROW(IKFilterRotate(360).Apply(picture, turned), IKException);

    IKBitmap grey;
    grey.Create(1, 1);
    grey.GetBits()[0] = 100;
    grey.GetBits()[1] = 150;
    grey.GetBits()[2] = 250;
    IKFilterContrast(2.0, 128).Apply(grey, grey);
    EXPECT_EQ(grey.GetBits()[0], 72);   // 128 + (100 - 128) x 2
    EXPECT_EQ(grey.GetBits()[1], 172);  // 128 + (150 - 128) x 2
    EXPECT_EQ(grey.GetBits()[2], 255);  // kept within 255
}

TEST(ImageKit, ABitmapIsDrawnStretchedIntoARectangle)
{
    IKBitmap picture;
    picture.CreateFrom(TestPicture(), false);
    testsupport::DibSection dib(20, 10);
    CDC* pDC = CDC::FromHandle(dib.hdc);
    pDC->PatBlt(0, 0, 20, 10, BLACKNESS);
    ASSERT_TRUE(picture.Draw(pDC, CRect(2, 2, 18, 6)));
    EXPECT_EQ(dib.At(3, 2), RGB(255, 0, 0));
    EXPECT_EQ(dib.At(16, 2), RGB(0, 255, 0));
    EXPECT_EQ(dib.At(3, 5), RGB(0, 0, 255));
    EXPECT_EQ(dib.At(17, 5), RGB(255, 255, 255));
    EXPECT_EQ(dib.At(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(dib.At(18, 6), RGB(0, 0, 0));
    EXPECT_FALSE(IKBitmap().Draw(pDC, CRect(0, 0, 5, 5)));
}
