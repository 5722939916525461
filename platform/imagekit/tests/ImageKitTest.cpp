// Pictures of every format the kit reads, from files and from a web server on the loopback
// address, and the filters and the drawing of its bitmaps.
#include "IKBitmap.h"
#include "IKDecoder.h"
#include "IKException.h"
#include "IKFilters.h"

#include "gdiplus/ImageCodec.h"

#include "DibSection.h"
#include "PictureFiles.h"
#include "TestEnvironment.h"
#include "WebServer.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <QImage>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace {

void PutLe(std::vector<unsigned char>& bytes, unsigned value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A little-endian TIFF of 138 bytes: 8-bit grey, `side` x `side`, one strip of 16 bytes.
std::vector<unsigned char> ShortTiff(unsigned side)
{
    std::vector<unsigned char> bytes = {'I', 'I', 42, 0};
    PutLe(bytes, 8, 4);  // the directory follows the header
    const unsigned entries = 9, strip = 8 + 2 + entries * 12 + 4;
    PutLe(bytes, entries, 2);
    const unsigned tags[entries][3] = {{256, 4, side}, {257, 4, side}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                                       {273, 4, strip}, {277, 3, 1}, {278, 4, side}, {279, 4, 16}};
    for (const auto& tag : tags) {
        PutLe(bytes, tag[0], 2);
        PutLe(bytes, tag[1], 2);
        PutLe(bytes, 1, 4);
        PutLe(bytes, tag[2], 4);
    }
    PutLe(bytes, 0, 4);
    bytes.resize(bytes.size() + 16, 0x80);
    return bytes;
}

// A PNG of `side` x `side` grey pixels, written row by row (the whole picture is never in memory).
bool WriteGreyPng(const std::string& path, unsigned side)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 9);
        png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(side, 0x80);
        for (unsigned y = 0; y < side; ++y)
            png_write_row(png, row.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// A 16 x 16 JPEG written by the kit, its frame header claiming `side` x `side` when given, the
// file cut `keep` bytes after the start of its scan.
std::vector<unsigned char> PatchedJpeg(unsigned side, size_t keep)
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(0xFF336699);
    std::vector<unsigned char> bytes = testsupport::PictureBytes(picture, "jpg");
    const unsigned char sof[] = {0xFF, 0xC0}, sos[] = {0xFF, 0xDA};
    const auto frame = std::search(bytes.begin(), bytes.end(), std::begin(sof), std::end(sof));
    const auto scan = std::search(bytes.begin(), bytes.end(), std::begin(sos), std::end(sos));
    EXPECT_NE(frame, bytes.end());
    EXPECT_NE(scan, bytes.end());
    if (frame == bytes.end() || scan == bytes.end())
        return bytes;
    if (side) {
        // FF C0, length (2), precision (1), height (2), width (2), big-endian.
        frame[5] = frame[7] = static_cast<unsigned char>(side >> 8);
        frame[6] = frame[8] = static_cast<unsigned char>(side);
    }
    bytes.resize(static_cast<size_t>(scan - bytes.begin()) + keep);
    return bytes;
}

// The process's memory use in kB, from /proc: "VmHWM" (its peak) or "VmRSS" (now).
long MemoryKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

struct ChildRead {
    bool refused = false;  // the decoder threw IKException
    long growthKb = -1;    // how far the peak rose above the memory in use before the read
};

// Reads the file in a child process, so that the peak of its memory belongs to the read alone.
ChildRead ReadInChild(const std::string& path)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak
        const long before = MemoryKb("VmRSS");
        ChildRead result;
        try {
            IKBitmap bitmap;
            IKAnyDecoder().MakeBmpFromFile(path, bitmap);
        } catch (const IKException&) {
            result.refused = true;
        }
        result.growthKb = MemoryKb("VmHWM") - before;
        const ssize_t written = write(channel[1], &result, sizeof result);
        _exit(written == sizeof result ? 0 : 1);
    }
    close(channel[1]);
    ChildRead result;
    if (child < 0 || read(channel[0], &result, sizeof result) != sizeof result)
        result = {};
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    return result;
}

}  // namespace

// Headers that declare gigabytes of pixels in a few bytes: each refused before the pixels
// are allocated.
TEST(ImageKit, PicturesDeclaringMoreThanTheLimitAreRefusedWithoutTheirMemory)
{
    testsupport::TempDir dir;
    const std::string tiff = (dir / "huge.tif").string(), png = (dir / "huge.png").string(),
                      jpeg = (dir / "huge.jpg").string(), cut = (dir / "cut.jpg").string();
    const std::vector<unsigned char> shortTiff = ShortTiff(20000);
    ASSERT_EQ(shortTiff.size(), 138u);
    Save(tiff, shortTiff);
    ASSERT_TRUE(WriteGreyPng(png, 16384));
    Save(jpeg, PatchedJpeg(20000, 40));
    Save(cut, PatchedJpeg(0, 16));  // of its own size, cut inside its scan: libjpeg only warns
    for (const std::string& path : {tiff, png, jpeg, cut}) {
        SCOPED_TRACE(path);
        const ChildRead read = ReadInChild(path);
        EXPECT_TRUE(read.refused);
        EXPECT_GE(read.growthKb, 0);
        EXPECT_LT(read.growthKb, 100 * 1024);
    }
}

TEST(ImageKit, APictureWithinTheLimitStillReads)
{
    testsupport::TempDir dir;
    const std::string png = (dir / "large.png").string();
    ASSERT_TRUE(WriteGreyPng(png, 8000));
    IKBitmap bitmap;
    IKAnyDecoder().MakeBmpFromFile(png, bitmap);
    EXPECT_EQ(bitmap.GetSize(), CSize(8000, 8000));
    EXPECT_EQ(PixelOf(bitmap, 7999, 7999), qRgba(0x80, 0x80, 0x80, 0xFF));
}

namespace {

// A seed of the codec fuzz target: the format's number (BMP, PNG, JPEG, TIFF, GIF), then the file.
struct CodecSeed {
    std::string name;
    unsigned char format;
    std::vector<unsigned char> file;
    bool reads;  // a picture, not refused
};

std::vector<CodecSeed> CodecSeeds(const testsupport::TempDir& dir)
{
    const QImage picture = TestPicture();
    std::vector<CodecSeed> seeds = {{"bmp", 0, testsupport::PictureBytes(picture, "bmp"), true},
                                    {"png", 1, testsupport::PictureBytes(picture, "png"), true},
                                    {"jpeg", 2, testsupport::PictureBytes(picture, "jpg"), true},
                                    {"tiff", 3, testsupport::PictureBytes(picture, "tif"), true},
                                    {"gif", 4, testsupport::PictureBytes(picture, "gif"), true},
                                    {"huge-tiff", 3, ShortTiff(20000), false},
                                    {"huge-jpeg", 2, PatchedJpeg(20000, 40), false}};
    const std::string png = (dir / "huge.png").string();
    EXPECT_TRUE(WriteGreyPng(png, 16384));
    std::ifstream in(png, std::ios::binary);
    seeds.push_back({"huge-png", 1, std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), false});
    return seeds;
}

}  // namespace

TEST(ImageKitSeeds, TheCodecSeedsAreWhatTheKitWritesAndReadAsTheySay)
{
    testsupport::TempDir dir;
    const std::filesystem::path corpus = IMAGEKIT_CODEC_CORPUS;
    const bool write = std::getenv("OXEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const CodecSeed& seed : CodecSeeds(dir)) {
        SCOPED_TRACE(seed.name);
        std::vector<unsigned char> bytes{seed.format};
        bytes.insert(bytes.end(), seed.file.begin(), seed.file.end());
        if (write)
            Save((corpus / seed.name).string(), bytes);
        std::ifstream in(corpus / seed.name, std::ios::binary);
        EXPECT_EQ(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), bytes);
        const std::string path = (dir / seed.name).string();
        Save(path, seed.file);
        EXPECT_EQ(!afx::image::Read(path).isNull(), seed.reads);
    }
}
