// Pictures of every format the kit reads, from files and from a web server on the loopback
// address, and the filters and the drawing of its bitmaps.
#include "IKBitmap.h"
#include "IKDecoder.h"
#include "IKException.h"
#include "IKFilters.h"

#include "DibSection.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"
#include "WebServer.h"

#include "afxwin.h"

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

// Writes the test picture in every format; the files' names are <format>.<format>.
std::vector<std::string> WriteEveryFormat(const testsupport::TempDir& dir)
{
    std::vector<std::string> names;
    for (const std::string& format : testsupport::PictureFormats()) {
        // JPEG is written larger, to keep its colours.
        const QImage picture = format == "jpg" ? TestPicture().scaled(64, 32) : TestPicture();
        const std::string name = format + "." + format;
        EXPECT_TRUE(testsupport::WritePicture((dir / name).string(), picture, format)) << format;
        names.push_back(name);
    }
    return names;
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
    const QImage picture = TestPicture();
    std::vector<unsigned char> shortTga = testsupport::PictureBytes(picture, "tga"),
                               shortPsd = testsupport::PictureBytes(picture, "psdrle"), runOver = shortPsd,
                               hugeTga = shortTga;
    shortTga.resize(shortTga.size() - 1);
    shortPsd.resize(shortPsd.size() - 3);
    runOver[runOver.size() - 5] = 0x10;  // a packet of 17 in a row of 4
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
