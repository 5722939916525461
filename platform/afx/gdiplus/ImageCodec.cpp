/*
 * Turns image files into QImage pictures and back through libpng, libjpeg, libtiff, giflib and the
 * DIB layer. Read picks a reader by the file's first bytes, and Write picks a writer by MIME type.
 * A reader checks the declared size with FitsLimits before it allocates the picture, and reports
 * failure as a null image, while a writer returns false. The TIFF directory helpers serve both the
 * single-picture and the multi-page calls. The libtiff message handlers are process-wide state
 * that the TIFF readers switch off before opening a file.
 */
#include "gdiplus/ImageCodec.h"

#include "gdi/Dib.h"
#include "gdiplus/ImageLimits.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace afx::image {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed fopen gives an empty File, for which unique_ptr does not call fclose, so callers need
// only test it.
File Open(const std::string& path, const char* mode) { return File(std::fopen(path.c_str(), mode), std::fclose); }

enum class Kind { Unknown, Bmp, Png, Jpeg, Tiff, Gif };

// Decides by content, so the file's extension plays no part. A file shorter than four bytes is
// Unknown. Each reader opens the path again for itself, as this handle closes on return.
Kind Sniff(const std::string& path)
{
    File file = Open(path, "rb");
    unsigned char head[8] = {};
    if (!file || std::fread(head, 1, sizeof head, file.get()) < 4)
        return Kind::Unknown;
    if (std::memcmp(head, "\x89PNG", 4) == 0)
        return Kind::Png;
    if (head[0] == 0xFF && head[1] == 0xD8)
        return Kind::Jpeg;
    // The two byte orders of TIFF, little-endian "II" and big-endian "MM", each with the number 42
    // in that order.
    if (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0)
        return Kind::Tiff;
    if (std::memcmp(head, "GIF8", 4) == 0)
        return Kind::Gif;
    if (head[0] == 'B' && head[1] == 'M')
        return Kind::Bmp;
    return Kind::Unknown;
}

// Copies the bytes, since header fields may stand at unaligned offsets. The caller must make sure
// that at + 4 lies within the data.
DWORD Dword(const std::vector<unsigned char>& data, size_t at)
{
    DWORD value = 0;
    std::memcpy(&value, data.data() + at, 4);
    return value;
}

// A bitmap file through the drawing layer's DIB reader: the header narrowed (V4 and V5) or
// widened (OS/2) to 40 bytes, with the masks or colour table after it.
QImage ReadBmp(const std::string& path)
{
    File file = Open(path, "rb");
    if (!file)
        return QImage();
    // The largest bitmap the limit allows, uncompressed at 32 bits, with room for its headers.
    constexpr size_t maxFileBytes = size_t(kMaxPixels) * 4 + 65536;
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    // Reads in chunks and tests the total after each, so an oversized file is dropped at most one
    // chunk past the limit.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        data.insert(data.end(), chunk, chunk + n);
        if (data.size() > maxFileBytes)
            return QImage();
    }
    constexpr size_t fileHeader = 14;
    // 14 + 12 = 26 bytes is the least that holds the file header and the shortest bitmap header.
    // It also covers the two Dword reads below, which end at byte 18.
    if (data.size() < fileHeader + 12)
        return QImage();
    const size_t pixels = Dword(data, 10);
    const size_t headerSize = Dword(data, fileHeader);
    BITMAPINFOHEADER header{};
    size_t table = fileHeader + headerSize;  // where the colour table or masks start
    size_t entry = 4;
    // The 12-byte OS/2 header has 16-bit sizes after its length field and no compression field, so
    // biCompression stays zero (BI_RGB). Its colour table has three bytes per entry instead of
    // four.
    if (headerSize == 12) {
        WORD word[4];
        std::memcpy(word, data.data() + fileHeader + 4, sizeof word);
        header.biWidth = word[0];
        header.biHeight = word[1];
        header.biPlanes = word[2];
        header.biBitCount = word[3];
        entry = 3;
    } else if (headerSize >= 40 && data.size() >= fileHeader + headerSize) {
        // Only the first 40 bytes are kept, and what a longer header adds is dropped, except for
        // the masks.
        std::memcpy(&header, data.data() + fileHeader, 40);
        // The masks of such a header start at 14 + 40 = 54, inside it. With a plain 40-byte header
        // they follow it, which is the same offset, so table needs no change there.
        if (header.biCompression == BI_BITFIELDS && headerSize >= 52)
            table = fileHeader + 40;  // the masks are the header's next members
    } else {
        return QImage();
    }
    // The copy in info has a 40-byte header whatever the file had, and biSize must say so for what
    // reads it to find the masks and colours.
    header.biSize = 40;
    const int colours = afx::gdi::DibColorCount(header);
    const size_t masks = header.biCompression == BI_BITFIELDS ? 12 : 0;
    // The masks and the whole colour table must lie in the file before they are copied below. A
    // width of zero or less is refused here too.
    if (header.biWidth <= 0 || table + masks + size_t(colours) * entry > data.size())
        return QImage();
    // Zero-filled, so the fourth byte of each colour stays 0. For 256 OS/2 colours, 768 bytes in
    // the file become 1024 here, after the 40 of the header.
    std::vector<unsigned char> info(40 + masks + size_t(colours) * 4);
    std::memcpy(info.data(), &header, 40);
    std::memcpy(info.data() + 40, data.data() + table, masks);
    for (int i = 0; i < colours; ++i)
        std::memcpy(info.data() + 40 + masks + size_t(i) * 4, data.data() + table + masks + size_t(i) * entry, 3);
    // A negative height marks rows stored top down. It is negated in 64 bits because the lowest
    // 32-bit value has no positive counterpart; the header itself keeps the sign for DibToImage.
    const long long rows = header.biHeight < 0 ? -(long long)(header.biHeight) : (long long)(header.biHeight);
    if (!FitsLimits(header.biWidth, rows))
        return QImage();
    // Run-length coded rows take the coded size the header gives.
    const bool coded = header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
    const size_t bytes = coded ? size_t(header.biSizeImage)
                               : size_t(afx::gdi::DibStride(int(header.biWidth), header.biBitCount)) * size_t(rows);
    // The order of the tests matters: once pixels is known to be within the data, the subtraction
    // can't wrap around.
    if (pixels < fileHeader || pixels > data.size() || data.size() - pixels < bytes)
        return QImage();
    const QImage image = afx::gdi::DibToImage(reinterpret_cast<const BITMAPINFO*>(info.data()), data.data() + pixels,
                                              DIB_RGB_COLORS, nullptr);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Uses libpng's simplified interface in two steps: the first reads the header, the second decodes
// into the picture's own memory. The size check stands between them.
QImage ReadPng(const std::string& path, bool& alpha)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return QImage();
    if (!FitsLimits(png.width, png.height)) {
        png_image_free(&png);
        return QImage();
    }
    // Must be read before the next line, which replaces the file's format with the one wanted for
    // output.
    alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA;  // the byte order of ARGB32 pixels
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
    // The picture's own stride is passed so that rows land where QImage expects them. No
    // background is given, since the alpha channel is kept and nothing has to be blended.
    if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return QImage();
    }
    return image;
}

bool WritePng(const std::string& path, const QImage& picture)
{
    // Opaque pictures are written without an alpha channel.
    bool alpha = false;
    // An alpha channel alone does not count: the scan looks for one pixel with alpha below 255 and
    // stops at the first.
    if (picture.hasAlphaChannel()) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && !alpha; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width() && !alpha; ++x)
                alpha = qAlpha(line[x]) != 255;
        }
    }
    const QImage image = picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_RGB;
    // The stride is needed because QImage pads rows to four bytes: five RGB888 pixels take 15
    // bytes but a row of 16.
    return png_image_write_to_file(&png, path.c_str(), 0, image.constBits(),
                                   static_cast<png_int_32>(image.bytesPerLine()), nullptr) != 0;
}

// The manager must stay the first member: libjpeg hands back only a pointer to it, and the
// callbacks cast that to the whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int warnings = 0;  // corrupt data libjpeg read past (it fills such rows with grey)
};

// libjpeg requires that error_exit never returns, so this jumps to the setjmp of the running
// ReadJpeg or WriteJpeg, which cleans up and reports failure.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Level -1 is a warning: the data is damaged. Trace messages (levels 0 and up) are dropped.
void JpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ++reinterpret_cast<JpegError*>(info->err)->warnings;
}

// Decodes row by row into an RGB buffer and packs each row into 32-bit pixels. A single warning
// voids the whole picture, so a damaged file gives null and not a partly grey image.
QImage ReadJpeg(const std::string& path)
{
    File file = Open(path, "rb");
    if (!file)
        return QImage();
    // Zeroed so that jpeg_destroy_decompress finds nothing to release if jpeg_create_decompress
    // itself fails and jumps.
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegMessage;
    // Made before the jump point, so that a failure's jump back does not skip their release.
    QImage image;
    std::vector<JSAMPLE> row;
    // Zero on the first pass, and 1 when JpegFail jumps back here from any libjpeg call below.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file.get());
    jpeg_read_header(&info, TRUE);
    if (!FitsLimits(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return QImage();
    }
    // Has to come after jpeg_read_header, which sets a default, and before jpeg_start_decompress,
    // which acts on it. Greyscale files thus also give three samples per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB32);
    row.resize(static_cast<size_t>(info.output_width) * 3);
    while (!image.isNull() && error.warnings == 0 && info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (JDIMENSION x = 0; x < info.output_width; ++x)
            line[x] = qRgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    // Finishing before all rows are read is an error to libjpeg, so a decode cut short by a
    // warning goes straight to the destroy call. Finishing may itself raise a warning, hence the
    // second test below.
    if (error.warnings == 0)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return error.warnings == 0 ? image : QImage();
}

bool WriteJpeg(const std::string& path, const QImage& picture, int quality)
{
    // Opening empties an existing file at once, so a later failure leaves it incomplete.
    File file = Open(path, "wb");
    if (!file)
        return false;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    std::vector<JSAMPLE> row;  // before the jump point, as in ReadJpeg
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
    // jpeg_set_quality comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    row.resize(static_cast<size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>(qRed(line[x]));
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(qGreen(line[x]));
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(qBlue(line[x]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Write errors may show only when buffered bytes reach the file, and the File's closing
    // discards the result of fclose, so the flush is what reports them.
    return std::fflush(file.get()) == 0;
}

// The picture of the directory the file stands at; null when it cannot be read.
QImage ReadTiffDirectory(TIFF* tiff, bool& alpha)
{
    uint32_t width = 0, height = 0;
    uint16_t extra = 0;
    uint16_t* kinds = nullptr;
    // A missing tag leaves the zero set above, which FitsLimits refuses.
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    alpha = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra, &kinds) && extra > 0;
    if (!FitsLimits(width, height))
        return QImage();
    // libtiff writes its packed pixels straight into the picture's rows (32-bit pixels leave
    // no padding), so no raster is zero-filled ahead of a read that may fail.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    auto* raster = reinterpret_cast<uint32_t*>(image.bits());
    // The final 1 makes libtiff stop at the first error, so a damaged page counts as unreadable.
    // The orientation asks for the top row first, as QImage stores it.
    if (image.isNull() || !TIFFReadRGBAImageOriented(tiff, width, height, raster, ORIENTATION_TOPLEFT, 1))
        return QImage();
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = raster[i];
        // libtiff packs red in the lowest byte and QRgb has blue there, so red and blue trade
        // places: 0xFF3366CC becomes 0xFFCC6633. The change is made in place.
        raster[i] = qRgba(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p), TIFFGetA(p));
    }
    return image;
}

QImage ReadTiff(const std::string& path, bool& alpha)
{
    // These handlers hold for the whole process, not just this file, so other users of libtiff
    // lose its messages too.
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return QImage();
    QImage image = ReadTiffDirectory(tiff, alpha);
    TIFFClose(tiff);
    return image;
}

// One page as an RGB directory of the open file.
bool WriteTiffDirectory(TIFF* tiff, const QImage& picture, int dpi, uint16_t compression, int page, int pages)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(image.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The default strip size is worked out from the tags already set, such as width and samples
    // per pixel, so this must follow them.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (dpi > 0) {
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
    }
    if (pages > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Pages count from zero beside their total: the three pages of a file are marked 0, 1 and
        // 2 of 3.
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(page), static_cast<uint16_t>(pages));
    }
    std::vector<unsigned char> row(static_cast<size_t>(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            row[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(qRed(line[x]));
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(qGreen(line[x]));
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>(qBlue(line[x]));
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1)
            return false;
    }
    // Ends this page and leaves an empty directory for the next one, which is why the tags are set
    // anew on every call.
    return TIFFWriteDirectory(tiff) == 1;
}

bool WriteTiff(const std::string& path, const QImage& picture)
{
    // The defaults apply here: no resolution and LZW. With one page, no page tags are written.
    return afx::image::WriteTiffPages(path, {picture});
}

// The first frame of a GIF, its size checked before its pixels are allocated (giflib's own
// slurp allocates whatever a frame declares).
QImage ReadGif(const std::string& path, bool& alpha)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return QImage();
    QImage image;
    // Filled by a graphics control extension, which comes before the frame it describes, so it
    // must outlive the loop step that reads it.
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; image.isNull() && record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif, &record) != GIF_OK)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                break;
            // The first byte of a block is its length and the data follows. A graphics control
            // block needs four bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                DGifExtensionToGCB(block[0], block + 1, &control);
            // All sub-blocks must be consumed to reach the next record. giflib sets block to null
            // at the end of the chain, so a block still set afterwards means a failed read.
            while (block && DGifGetExtensionNext(gif, &block) == GIF_OK) {
            }
            if (block)
                break;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif) != GIF_OK)
            break;
        const GifImageDesc& frame = gif->Image;
        // A frame's own colour map takes precedence over the file's shared one; with neither, the
        // indices have no meaning and the read fails.
        const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        const int width = frame.Width, height = frame.Height;
        if (!map || !FitsLimits(width, height))
            break;
        std::vector<GifPixelType> indices(static_cast<size_t>(width) * height);
        bool ok = true;
        if (frame.Interlace) {
            // The four passes of an interlaced frame: rows from 0 step 8, 4 step 8, 2 step 4, 1 step 2.
            constexpr int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            // Rows arrive in pass order and go straight to their final place. With a height of 10
            // that is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            for (int pass = 0; ok && pass < 4; ++pass)
                for (int y = start[pass]; ok && y < height; y += step[pass])
                    ok = DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
        } else {
            for (int y = 0; ok && y < height; ++y)
                ok = DGifGetLine(gif, indices.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
        }
        if (!ok)
            break;
        alpha = control.TransparentColor != NO_TRANSPARENT_COLOR;
        image = QImage(width, height, QImage::Format_ARGB32);
        for (int y = 0; !image.isNull() && y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const int index = indices[static_cast<size_t>(y) * width + x];
                // An index beyond the colour map becomes a transparent pixel, and testing it first
                // keeps the lookup below within the map. Without a transparent colour the first
                // comparison does not match, as that marker is negative.
                if (index == control.TransparentColor || index >= map->ColorCount) {
                    line[x] = 0;
                    continue;
                }
                const GifColorType& c = map->Colors[index];
                line[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        }
    }
    // Closing frees the colour maps that map points into, so it has to follow the pixel loop.
    DGifCloseFile(gif, &error);
    return image;
}

bool WriteGif(const std::string& path, const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // An exact palette when the picture has at most 256 colours, else a 6-7-6 cube.
    std::map<QRgb, int> exact;
    // Counting stops at the 257th distinct colour, which is enough to know that an exact palette
    // won't do and keeps the map small.
    for (int y = 0; y < image.height() && exact.size() <= 256; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width() && exact.size() <= 256; ++x)
            exact.emplace(line[x] & 0xFFFFFF, 0);
    }
    const bool cube = exact.size() > 256;
    std::vector<GifColorType> colours;
    if (cube) {
        // 6 * 7 * 6 = 252 colours, in an order that gives colour (r, g, b) the index r * 42 + g *
        // 6 + b. The pixel loop below relies on that order.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 7; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back({static_cast<GifByteType>(r * 51), static_cast<GifByteType>(g * 255 / 6),
                                       static_cast<GifByteType>(b * 51)});
    } else {
        // Stores each colour's place in the palette as the map's value, to be looked up per pixel
        // below.
        for (auto& [rgb, index] : exact) {
            index = static_cast<int>(colours.size());
            colours.push_back({static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                               static_cast<GifByteType>(qBlue(rgb))});
        }
    }
    // giflib wants a power of two as the map's size, so unused entries are filled with black.
    colours.resize(256, GifColorType{0, 0, 0});
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        return false;
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(image.width()));
    for (int y = 0; ok && y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The same mask as for the keys of exact. Without it the lookup would miss and insert
            // a new entry with index 0.
            const QRgb c = line[x] & 0xFFFFFF;
            // Rounds each channel to its nearest level. Grey 200 gives red 225 / 51 = 4, green
            // 1327 / 255 = 5 and blue 4, so index 4 * 42 + 5 * 6 + 4 = 202, the colour (204, 212,
            // 204).
            row[static_cast<size_t>(x)] = static_cast<GifPixelType>(
                cube ? ((qRed(c) + 25) / 51) * 42 + ((qGreen(c) * 6 + 127) / 255) * 6 + (qBlue(c) + 25) / 51
                     : exact[c]);
        }
        ok = EGifPutLine(gif, row.data(), image.width()) == GIF_OK;
    }
    if (map)
        GifFreeMapObject(map);
    // The close stands first so that it runs even when ok is false; it also writes the end of the
    // file, so its result counts.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

}  // namespace

QImage Read(const std::string& path, bool* hasAlpha)
{
    bool alpha = false;
    QImage image;
    switch (Sniff(path)) {
    case Kind::Bmp: image = ReadBmp(path); break;
    case Kind::Png: image = ReadPng(path, alpha); break;
    case Kind::Jpeg: image = ReadJpeg(path); break;
    case Kind::Tiff: image = ReadTiff(path, alpha); break;
    case Kind::Gif: image = ReadGif(path, alpha); break;
    case Kind::Unknown: break;
    }
    // A reader may set alpha and then fail, as ReadTiffDirectory can, so a null picture reports
    // none. Bitmap and JPEG files leave it false.
    if (hasAlpha)
        *hasAlpha = !image.isNull() && alpha;
    return image;
}

// Must list the same types as the chain in Write. Bitmaps are read but not written.
bool CanWrite(const std::string& mime)
{
    return mime == "image/png" || mime == "image/jpeg" || mime == "image/tiff" || mime == "image/gif";
}

// The quality matters for JPEG alone. A null picture or an unknown type returns false before any
// file is opened.
bool Write(const std::string& path, const QImage& image, const std::string& mime, int quality)
{
    if (image.isNull())
        return false;
    if (mime == "image/png")
        return WritePng(path, image);
    if (mime == "image/jpeg")
        return WriteJpeg(path, image, quality);
    if (mime == "image/tiff")
        return WriteTiff(path, image);
    if (mime == "image/gif")
        return WriteGif(path, image);
    return false;
}

std::vector<QImage> ReadTiffPages(const std::string& path)
{
    std::vector<QImage> pages;
    TIFFSetWarningHandler(nullptr);
    TIFFSetErrorHandler(nullptr);
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return pages;
    // TIFFOpen has already loaded the first directory, so the body runs once before
    // TIFFReadDirectory moves on.
    do {
        bool alpha = false;
        QImage page = ReadTiffDirectory(tiff, alpha);
        // One unreadable page discards those already read, so a caller never takes part of a
        // document for the whole.
        if (page.isNull()) {
            pages.clear();
            break;
        }
        pages.push_back(std::move(page));
    } while (TIFFReadDirectory(tiff) == 1);
    TIFFClose(tiff);
    return pages;
}

bool WriteTiffPages(const std::string& path, const std::vector<QImage>& pages, int dpi, bool compressed)
{
    // Tested before the open, which would empty an existing file.
    if (pages.empty())
        return false;
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        return false;
    const uint16_t compression = compressed ? COMPRESSION_ADOBE_DEFLATE : COMPRESSION_LZW;
    bool ok = true;
    // Stops at the first page that fails. The file is still closed below and stays on disk with
    // what was written.
    for (size_t i = 0; ok && i < pages.size(); ++i)
        ok = WriteTiffDirectory(tiff, pages[i], dpi, compression, static_cast<int>(i), static_cast<int>(pages.size()));
    TIFFClose(tiff);
    return ok;
}

}  // namespace afx::image
