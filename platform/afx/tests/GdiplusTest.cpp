// The GDI+ classes: bitmaps from files and device bitmaps, turns and flips, locked pixels,
// encoders by MIME type with files read back through the image libraries, and solid fills on
// a memory DC.
#include "gdi/GdiApi.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/ImageCodec.h"

#include "QtApp.h"
#include "TestEnvironment.h"

#include <QImage>
#include <QString>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// In a namespace of the file's own: other files compiled in one batch with it keep their
// names unambiguous.
namespace gdiplus_test {
using namespace Gdiplus;

namespace {

// The bitmap and encoder calls take UTF-16 strings. The result is a temporary, so a c_str() taken
// from it holds only until the end of the statement that makes the call.
std::u16string Wide(const std::string& text) { return QString::fromStdString(text).toStdU16String(); }

// A 3 × 2 picture of six colours: the colour of (x, y) is kPicture[y][x].
const QRgb kPicture[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF}};

// Every colour carries alpha 0xFF, so the picture is opaque even though the image format has an
// alpha channel.
QImage Picture()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, kPicture[y][x]);
    return image;
}

// A 24-bit bitmap file of the picture, written byte by byte.
void WriteBmp(const std::string& path)
{
    const int stride = 12;  // 3 × 3 bytes padded to 4
    // The 54 bytes are a 14-byte file header and a 40-byte info header, so the file is 54 + 24 =
    // 78 bytes. Starting from zeros leaves the row padding and the header fields not set below,
    // compression among them, at 0.
    std::vector<unsigned char> file(54 + stride * 2, 0);
    // Fields such as the one at offset 2 are not aligned for their type, hence memcpy. It stores
    // the host's byte order, which matches the format on a little-endian machine.
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&file[at], &v, 2); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 3);
    // A positive height declares the rows bottom-up, which is the order the loop below writes them
    // in.
    put32(22, 2);
    put16(26, 1);
    put16(28, 24);
    for (int row = 0; row < 2; ++row)  // bottom-up
        for (int x = 0; x < 3; ++x) {
            // File row 0 takes picture row 1. The blue pixel (2, 0) is in file row 1, at 54 + 12 +
            // 6 = 72, as the bytes FF 00 00.
            const QRgb c = kPicture[1 - row][x];
            unsigned char* p = &file[54 + size_t(row) * stride + size_t(x) * 3];
            p[0] = uchar(qBlue(c));
            p[1] = uchar(qGreen(c));
            p[2] = uchar(qRed(c));
        }
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be opened straight after.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

// The value is 0xAARRGGBB, the layout of QRgb, so callers compare it with kPicture directly. A
// failed read is reported without stopping the test.
QRgb PixelOf(const Bitmap& bitmap, int x, int y)
{
    Color c;
    EXPECT_EQ(bitmap.GetPixel(x, y, &c), Ok);
    return c.GetValue();
}

// Asks for the size first, then fills a block of that many bytes and searches it. The class id is
// returned by value, so it outlives the block.
CLSID EncoderFor(const std::string& mime)
{
    UINT count = 0, size = 0;
    EXPECT_EQ(GetImageEncodersSize(&count, &size), Ok);
    // The buffer is sized in bytes as reported, not as count times the structure size.
    std::vector<unsigned char> block(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.data());
    EXPECT_EQ(GetImageEncoders(count, size, codecs), Ok);
    for (UINT i = 0; i < count; ++i)
        if (std::u16string(codecs[i].MimeType) == Wide(mime))
            return codecs[i].Clsid;
    // Records a failure but lets the caller go on with an all-zero id.
    ADD_FAILURE() << "no encoder for " << mime;
    return CLSID{};
}

// Files read back straight through the libraries, as 0xAARRGGBB rows.
std::vector<QRgb> ReadPng(const std::string& path, int& width, int& height)
{
    png_image png{};
    // The simplified libpng interface requires the version to be set before the first call on the
    // structure.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return {};
    // Bytes in the order blue, green, red, alpha read as 0xAARRGGBB when taken as a little-endian
    // 32-bit value, so the rows can be decoded straight into QRgb.
    png.format = PNG_FORMAT_BGRA;
    std::vector<QRgb> pixels(size_t(png.width) * png.height);
    width = int(png.width);
    height = int(png.height);
    // A row stride of 0 means tightly packed rows, which matches the width × height vector.
    png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr);
    return pixels;
}

// When the file can't be opened, the result is empty and width and height keep the caller's
// values, as in the other readers.
std::vector<QRgb> ReadJpeg(const std::string& path, int& width, int& height)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before the decompressor is created, because creation
    // itself may report through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output colour space, so the override goes after it and
    // before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    std::vector<QRgb> pixels;
    std::vector<JSAMPLE> row(size_t(width) * 3);
    // Each read advances output_scanline, which ends the loop. Every row has to be consumed before
    // jpeg_finish_decompress is called.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < width; ++x)
            pixels.push_back(qRgb(row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2]));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The library reads from the stream but doesn't own it, so it is closed here.
    std::fclose(file);
    return pixels;
}

std::vector<QRgb> ReadTiff(const std::string& path, int& width, int& height)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return {};
    uint32_t w = 0, h = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    std::vector<uint32_t> raster(size_t(w) * h);
    // The top-left orientation makes the first raster row the top of the picture; the plain call
    // would put the origin at the lower left.
    TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0);
    TIFFClose(tiff);
    width = int(w);
    height = int(h);
    std::vector<QRgb> pixels;
    // libtiff packs red in the lowest byte and blue in the third, the reverse of QRgb, so each
    // pixel is taken apart and repacked.
    for (uint32_t p : raster)
        pixels.push_back(qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p))));
    return pixels;
}

std::vector<QRgb> ReadGif(const std::string& path, int& width, int& height)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return {};
    std::vector<QRgb> pixels;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        // A colour map belonging to the frame takes precedence over the file's shared one.
        const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        width = frame.ImageDesc.Width;
        height = frame.ImageDesc.Height;
        // Each raster byte is an index into the colour map, not a colour.
        for (int i = 0; i < width * height; ++i) {
            const GifColorType& c = map->Colors[frame.RasterBits[i]];
            pixels.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
    }
    // Closing also frees the saved frames, so the pixels are copied out before it.
    DGifCloseFile(gif, &error);
    return pixels;
}

}  // namespace

TEST(Gdiplus, StartupHandsOutTokensForVersionOneOnly)
{
    GdiplusStartupInput input;
    ULONG_PTR first = 0, second = 0;
    ASSERT_EQ(GdiplusStartup(&first, &input, nullptr), Ok);
    ASSERT_EQ(GdiplusStartup(&second, &input, nullptr), Ok);
    // Two startups in force at once must be told apart, since each is shut down by its own token.
    EXPECT_NE(first, second);
    GdiplusShutdown(second);
    GdiplusShutdown(first);
    input.GdiplusVersion = 2;
    ULONG_PTR token = 0;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
}

TEST(Gdiplus, BitmapsLoadFromEveryFormatUpright)
{
    testsupport::TempDir dir;
    const std::string bmp = (dir / "p.bmp").string();
    WriteBmp(bmp);
    std::vector<std::string> files{bmp};
    for (const char* mime : {"image/png", "image/tiff", "image/gif"}) {
        // Skipping the 6 characters of "image/" leaves the extension: "image/png" gives p.png.
        files.push_back((dir / ("p." + std::string(mime + 6))).string());
        ASSERT_TRUE(afx::image::Write(files.back(), Picture(), mime));
    }
    for (const std::string& file : files) {
        Bitmap bitmap(Wide(file).c_str());
        ASSERT_EQ(bitmap.GetLastStatus(), Ok) << file;
        EXPECT_EQ(bitmap.GetWidth(), 3u) << file;
        EXPECT_EQ(bitmap.GetHeight(), 2u) << file;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(PixelOf(bitmap, x, y), kPicture[y][x]) << file << " " << x << "," << y;
        // The files written from Picture() come from an image with an alpha channel, yet opaque
        // pixels must load as a format without one.
        EXPECT_FALSE(IsAlphaPixelFormat(bitmap.GetPixelFormat())) << file;
    }
    // JPEG is lossy: the colours come out near.
    const std::string jpeg = (dir / "p.jpeg").string();
    // A single flat colour leaves no edges for the compression to blur, so a tolerance of 3 per
    // channel is enough.
    QImage big(16, 16, QImage::Format_ARGB32);
    big.fill(0xFF3060C0);
    ASSERT_TRUE(afx::image::Write(jpeg, big, "image/jpeg", 100));
    Bitmap photo(Wide(jpeg).c_str());
    ASSERT_EQ(photo.GetLastStatus(), Ok);
    const QRgb c = PixelOf(photo, 8, 8);
    EXPECT_NEAR(qRed(c), 0x30, 3);
    EXPECT_NEAR(qGreen(c), 0x60, 3);
    EXPECT_NEAR(qBlue(c), 0xC0, 3);
    // Transparency makes an alpha format.
    QImage clear = Picture();
    // One clear pixel among six is enough to make the whole bitmap an alpha format.
    clear.setPixel(1, 1, 0x00000000);
    const std::string png = (dir / "clear.png").string();
    ASSERT_TRUE(afx::image::Write(png, clear, "image/png"));
    Bitmap seeThrough(Wide(png).c_str());
    EXPECT_EQ(seeThrough.GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(qAlpha(PixelOf(seeThrough, 1, 1)), 0);
}

TEST(Gdiplus, MissingAndUnreadableFilesGiveTheirStatus)
{
    testsupport::TempDir dir;
    Bitmap missing(Wide((dir / "none.png").string()).c_str());
    EXPECT_EQ(missing.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(missing.GetLastStatus(), Ok);  // asking resets it
    EXPECT_EQ(missing.GetWidth(), 0u);
    const std::string text = (dir / "text.png").string();
    std::ofstream(text) << "not a picture";
    // FromFile hands back an object even when decoding fails, so the status can be asked of it;
    // the caller owns that object.
    std::unique_ptr<Bitmap> unreadable(Bitmap::FromFile(Wide(text).c_str()));
    EXPECT_EQ(unreadable->GetLastStatus(), OutOfMemory);
}

TEST(Gdiplus, BitmapFromAnHbitmapIsUprightAndOpaque)
{
    testsupport::QtApp();
    // A bottom-up 32-bit section: its first row in memory is the picture's bottom row.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(section);
    auto* pixels = static_cast<uint32_t*>(bits);
    // Picture row y goes to memory row 1 - y: pixel (2, 0) is stored at index 3 + 2 = 5. Rows of
    // 32-bit pixels need no padding.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels[(1 - y) * 3 + x] = kPicture[y][x] & 0xFFFFFF;  // no alpha in the section
    Bitmap bitmap(section, nullptr);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat32bppRGB);
    // The section holds alpha 0, while kPicture has 0xFF, so equality also proves that the pixels
    // read as opaque.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelOf(bitmap, x, y), kPicture[y][x]);
    DeleteObject(section);
    // The handle now names a deleted object, and the constructor must report that through the
    // status.
    Bitmap gone(section, nullptr);
    EXPECT_EQ(gone.GetLastStatus(), InvalidParameter);
}

TEST(Gdiplus, RotateFlipMovesEveryPixel)
{
    testsupport::TempDir dir;
    const std::string bmp = (dir / "p.bmp").string();
    WriteBmp(bmp);
    // Where source (x, y) of a w × h picture lands: quarter turns clockwise, then the mirror.
    for (int type = 0; type < 8; ++type) {
        // RotateFlip changes the bitmap in place, so each type starts from a freshly loaded one.
        Bitmap bitmap(Wide(bmp).c_str());
        ASSERT_EQ(bitmap.RotateFlip(RotateFlipType(type)), Ok);
        // The low two bits of the type count quarter turns and bit 4 adds a left-right mirror,
        // which covers the values 0 to 7.
        const int turns = type & 3;
        const int w = 3, h = 2;
        const int outW = turns % 2 ? h : w;
        ASSERT_EQ(int(bitmap.GetWidth()), outW) << type;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int px = x, py = y, pw = w, ph = h;
                for (int t = 0; t < turns; ++t) {
                    // One clockwise quarter turn. In the 3 × 2 picture, (0, 0) goes to (2 - 1 - 0,
                    // 0) = (1, 0), the top right corner of the 2 × 3 result.
                    const int nx = ph - 1 - py, ny = px;
                    px = nx;
                    py = ny;
                    std::swap(pw, ph);
                }
                // The mirror uses the width after turning. For type 5, (0, 0) turns to (1, 0) and
                // is then mirrored to 2 - 1 - 1 = 0, giving (0, 0).
                if (type & 4)
                    px = pw - 1 - px;
                EXPECT_EQ(PixelOf(bitmap, px, py), kPicture[y][x]) << "type " << type << " from " << x << "," << y;
            }
    }
    // The flip the background images take: upside down.
    Bitmap bitmap(Wide(bmp).c_str());
    bitmap.RotateFlip(RotateNoneFlipY);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), kPicture[1][0]);
    EXPECT_EQ(PixelOf(bitmap, 2, 1), kPicture[0][2]);
    EXPECT_EQ(bitmap.RotateFlip(RotateFlipType(8)), InvalidParameter);
}

TEST(Gdiplus, LockedPixelsReadAndWriteBack)
{
    testsupport::TempDir dir;
    const std::string bmp = (dir / "p.bmp").string();
    WriteBmp(bmp);
    Bitmap bitmap(Wide(bmp).c_str());
    const Rect right(1, 0, 2, 2);
    BitmapData data;
    ASSERT_EQ(bitmap.LockBits(&right, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 2u);
    EXPECT_EQ(data.Height, 2u);
    // The stride is that of the locked rectangle, 2 pixels × 4 bytes, not of the whole bitmap.
    // That makes argb[2] the start of the second row, pixel (1, 1).
    EXPECT_EQ(data.Stride, 8);
    const auto* argb = static_cast<const uint32_t*>(data.Scan0);
    EXPECT_EQ(argb[0], kPicture[0][1]);
    EXPECT_EQ(argb[1], kPicture[0][2]);
    EXPECT_EQ(argb[2], kPicture[1][1]);
    BitmapData second;
    // A bitmap holds one lock at a time, and unlocking twice is refused in the same way.
    EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &second), WrongState);
    ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
    EXPECT_EQ(bitmap.UnlockBits(&data), WrongState);

    // 24-bit rows are blue, green, red, padded to 4 bytes; written rows go back on unlock.
    ASSERT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat24bppRGB, &data), Ok);
    EXPECT_EQ(data.Stride, 12);
    auto* bgr = static_cast<unsigned char*>(data.Scan0);
    EXPECT_EQ(bgr[12 + 2 * 3 + 0], 0xFF);  // (2, 1) magenta: blue
    EXPECT_EQ(bgr[12 + 2 * 3 + 1], 0x00);
    EXPECT_EQ(bgr[12 + 2 * 3 + 2], 0xFF);
    // The bytes 10, 20, 30 are blue, green and red, so the pixel reads back as 0xFF302010 with
    // full alpha.
    bgr[0] = 0x10;
    bgr[1] = 0x20;
    bgr[2] = 0x30;
    ASSERT_EQ(bitmap.UnlockBits(&data), Ok);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), 0xFF302010u);
    EXPECT_EQ(PixelOf(bitmap, 1, 0), kPicture[0][1]);

    // Columns 2 and 3 are asked for, but the picture ends at column 2. No lock is held here, so
    // the refusal is about the rectangle and not the state.
    const Rect outside(2, 1, 2, 1);
    EXPECT_EQ(bitmap.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);
    EXPECT_EQ(bitmap.LockBits(nullptr, ImageLockModeRead, PixelFormat8bppIndexed, &data), NotImplemented);
}

TEST(Gdiplus, EncodersByMimeTypeSaveFilesTheLibrariesRead)
{
    UINT count = 0, size = 0;
    ASSERT_EQ(GetImageEncodersSize(&count, &size), Ok);
    EXPECT_EQ(count, 4u);
    // One byte less than the reported size must be refused rather than partly filled.
    std::vector<unsigned char> small(size - 1);
    EXPECT_EQ(GetImageEncoders(count, size - 1, reinterpret_cast<ImageCodecInfo*>(small.data())), GenericError);

    testsupport::TempDir dir;
    const std::string source = (dir / "p.bmp").string();
    WriteBmp(source);
    Bitmap bitmap(Wide(source).c_str());
    using Reader = std::vector<QRgb> (*)(const std::string&, int&, int&);
    // These three formats keep the six colours exactly, so they share one exact comparison; JPEG
    // is checked apart, with a tolerance.
    const struct {
        const char* mime;
        Reader read;
    } cases[] = {{"image/png", ReadPng}, {"image/tiff", ReadTiff}, {"image/gif", ReadGif}};
    for (const auto& c : cases) {
        const std::string path = (dir / ("out." + std::string(c.mime + 6))).string();
        const CLSID encoder = EncoderFor(c.mime);
        ASSERT_EQ(bitmap.Save(Wide(path).c_str(), &encoder), Ok) << c.mime;
        int w = 0, h = 0;
        const std::vector<QRgb> pixels = c.read(path, w, h);
        // A reader that fails to open its file leaves both sizes at 0, so these assertions stop
        // the test before the empty vector is indexed.
        ASSERT_EQ(w, 3) << c.mime;
        ASSERT_EQ(h, 2) << c.mime;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pixels[size_t(y) * 3 + size_t(x)], kPicture[y][x]) << c.mime << " " << x << "," << y;
    }

    // JPEG at the quality asked for: 100 keeps a flat colour within a step or two.
    QImage flat(16, 16, QImage::Format_ARGB32);
    flat.fill(0xFF3060C0);
    const std::string png = (dir / "flat.png").string();
    ASSERT_TRUE(afx::image::Write(png, flat, "image/png"));
    Bitmap photo(Wide(png).c_str());
    const std::string jpeg = (dir / "flat.jpg").string();
    const CLSID jpegEncoder = EncoderFor("image/jpeg");
    ULONG quality = 100;
    // The parameter holds the address of quality, not its value, so assigning a new number later
    // changes what the next Save sees.
    EncoderParameters parameters{1, {{EncoderQuality, 1, EncoderParameterValueTypeLong, &quality}}};
    ASSERT_EQ(photo.Save(Wide(jpeg).c_str(), &jpegEncoder, &parameters), Ok);
    int w = 0, h = 0;
    const std::vector<QRgb> pixels = ReadJpeg(jpeg, w, h);
    ASSERT_EQ(w, 16);
    EXPECT_NEAR(qRed(pixels[8 * 16 + 8]), 0x30, 2);
    EXPECT_NEAR(qGreen(pixels[8 * 16 + 8]), 0x60, 2);
    EXPECT_NEAR(qBlue(pixels[8 * 16 + 8]), 0xC0, 2);

    quality = 101;
    EXPECT_EQ(photo.Save(Wide(jpeg).c_str(), &jpegEncoder, &parameters), InvalidParameter);
    const CLSID unknown{0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    EXPECT_EQ(photo.Save(Wide((dir / "x.png").string()).c_str(), &unknown), UnknownImageFormat);
    // The encoder must be rejected before the output file is created.
    EXPECT_FALSE(std::ifstream((dir / "x.png").string()).good());
    const CLSID pngEncoder = EncoderFor("image/png");
    EXPECT_EQ(photo.Save(Wide((dir / "no-folder" / "x.png").string()).c_str(), &pngEncoder), Win32Error);
}

TEST(Gdiplus, SolidFillsLandOnTheDcsPixels)
{
    testsupport::QtApp();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateBitmap(20, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    {
        Graphics graphics(dc);
        SolidBrush white(Color(255, 255, 255));
        ASSERT_EQ(graphics.FillRectangle(&white, 0, 0, 20, 10), Ok);
        SolidBrush red(Color(200, 10, 20));
        // The rectangle covers x from 2 to 5 and y from 3 to 7, which fixes the edge pixels
        // checked below.
        ASSERT_EQ(graphics.FillRectangle(&red, Rect(2, 3, 4, 5)), Ok);
        // Half-transparent blue over white.
        SolidBrush glass(Color(128, 0, 0, 255));
        ASSERT_EQ(graphics.FillRectangle(&glass, 10, 0, 5, 2), Ok);
        EXPECT_EQ(graphics.FillRectangle(nullptr, 0, 0, 1, 1), InvalidParameter);
        EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    }
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(200, 10, 20));
    EXPECT_EQ(GetPixel(dc, 5, 7), RGB(200, 10, 20));
    EXPECT_EQ(GetPixel(dc, 6, 7), RGB(255, 255, 255));  // right edge excluded
    EXPECT_EQ(GetPixel(dc, 5, 8), RGB(255, 255, 255));  // bottom edge excluded
    EXPECT_EQ(GetPixel(dc, 1, 3), RGB(255, 255, 255));
    // Red is 255 × (1 - 128 / 255) = 127 over white, while blue is 255 in both colours and stays
    // so. The fill covers rows 0 and 1, so (12, 2) is still white.
    const COLORREF blended = GetPixel(dc, 12, 1);
    EXPECT_NEAR(GetRValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 255, 1);
    EXPECT_EQ(GetPixel(dc, 12, 2), RGB(255, 255, 255));

    // The DC's clipping holds.
    HRGN clip = CreateRectRgn(0, 0, 3, 10);
    SelectClipRgn(dc, clip);
    Graphics graphics(dc);
    SolidBrush green(Color(0, 255, 0));
    graphics.FillRectangle(&green, 0, 9, 20, 1);
    EXPECT_EQ(GetPixel(dc, 2, 9), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 3, 9), RGB(255, 255, 255));
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    // The old bitmap goes back first, because a bitmap must not be deleted while it is selected
    // into a DC.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}

}  // namespace gdiplus_test
