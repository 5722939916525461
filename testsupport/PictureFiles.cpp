/*
 * Builds the bytes of a picture file in memory from a QImage and, on request, saves them to a
 * path. PictureBytes converts the picture to 32-bit ARGB, then either calls one of the writers
 * below or lets the framework encode it into a scratch file that is read back and deleted. The
 * writers append to one growing vector, so the order of their calls is the layout of the file. An
 * empty result is the sign of failure that WritePicture relies on.
 */
#include "PictureFiles.h"

#include "gdiplus/ImageCodec.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace testsupport {

namespace {

// Appends the low bytes of value, lowest first: Le(out, 54, 4) adds 54, 0, 0, 0. Higher bits are
// dropped.
void Le(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Highest byte first, as PSD wants it: Be(out, 3, 2) adds 0, 3.
void Be(std::vector<unsigned char>& out, unsigned long value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::vector<unsigned char> Bmp(const QImage& p)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a
    // stride of 16.
    const int stride = (p.width() * 3 + 3) & ~3;
    std::vector<unsigned char> out = {'B', 'M'};
    // The file header takes 14 bytes and the info header 40, so the pixels start at 54.
    Le(out, 54 + static_cast<unsigned long>(stride) * p.height(), 4);
    Le(out, 0, 4);
    Le(out, 54, 4);
    Le(out, 40, 4);
    Le(out, static_cast<unsigned long>(p.width()), 4);
    Le(out, static_cast<unsigned long>(p.height()), 4);
    Le(out, 1, 2);
    Le(out, 24, 2);
    for (int i = 0; i < 6; ++i)
        Le(out, 0, 4);
    // The positive height in the header declares the rows bottom-up, so the last row goes first.
    for (int y = p.height() - 1; y >= 0; --y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            out.insert(out.end(), {static_cast<unsigned char>(qBlue(c)), static_cast<unsigned char>(qGreen(c)),
                                   static_cast<unsigned char>(qRed(c))});
        }
        out.resize(out.size() + static_cast<size_t>(stride - p.width() * 3), 0);
    }
    return out;
}

std::vector<unsigned char> Tga(const QImage& p, bool rle)
{
    // The third byte is the image type: 2 for raw true colour, 10 for run-length coded.
    std::vector<unsigned char> out = {0, 0, static_cast<unsigned char>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Le(out, static_cast<unsigned long>(p.width()), 2);
    Le(out, static_cast<unsigned long>(p.height()), 2);
    out.push_back(rle ? 32 : 24);
    // 0x28 declares a top-left origin and 8 alpha bits, 0 a bottom-left origin without alpha. The
    // row order below must agree with it, or the picture reads upside down.
    out.push_back(rle ? 0x28 : 0);
    auto pixel = [&](QRgb c) {
        out.insert(out.end(), {static_cast<unsigned char>(qBlue(c)), static_cast<unsigned char>(qGreen(c)),
                               static_cast<unsigned char>(qRed(c))});
        if (rle)
            out.push_back(static_cast<unsigned char>(qAlpha(c)));
    };
    for (int row = 0; row < p.height(); ++row) {
        const int y = rle ? row : p.height() - 1 - row;
        for (int x = 0; x < p.width();) {
            if (!rle) {
                pixel(p.pixel(x++, y));
                continue;
            }
            // Runs of equal pixels, at most 128, within the row.
            int run = 1;
            // A row of 300 equal pixels becomes runs of 128, 128 and 44 with the headers 0xFF,
            // 0xFF and 0xAB. A lone pixel is a run of one, so raw packets are not needed.
            while (x + run < p.width() && run < 128 && p.pixel(x + run, y) == p.pixel(x, y))
                ++run;
            out.push_back(static_cast<unsigned char>(0x80 | (run - 1)));
            pixel(p.pixel(x, y));
            x += run;
        }
    }
    return out;
}

std::vector<unsigned char> Psd(const QImage& p, bool rle)
{
    std::vector<unsigned char> out = {'8', 'B', 'P', 'S'};
    Be(out, 1, 2);
    Be(out, 0, 6);
    Be(out, 3, 2);
    Be(out, static_cast<unsigned long>(p.height()), 4);
    Be(out, static_cast<unsigned long>(p.width()), 4);
    Be(out, 8, 2);
    Be(out, 3, 2);
    // The colour mode, resource and layer sections are present but empty, each just a zero length.
    for (int section = 0; section < 3; ++section)
        Be(out, 0, 4);
    Be(out, rle ? 1 : 0, 2);
    auto channel = [](QRgb c, int k) { return static_cast<unsigned char>(k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c)); };
    if (!rle) {
        for (int k = 0; k < 3; ++k)
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x)
                    out.push_back(channel(p.pixel(x, y), k));
        return out;
    }
    // Every row as literal packets of at most 128 bytes.
    std::vector<std::vector<unsigned char>> rows;
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < p.height(); ++y) {
            std::vector<unsigned char> row;
            for (int x = 0; x < p.width(); x += 128) {
                // A literal packet is count - 1 followed by count bytes; a row of 300 pixels takes
                // 303 bytes.
                const int count = std::min(128, p.width() - x);
                row.push_back(static_cast<unsigned char>(count - 1));
                for (int i = 0; i < count; ++i)
                    row.push_back(channel(p.pixel(x + i, y), k));
            }
            rows.push_back(row);
        }
    // The lengths of all rows of all three channels come before the first packed byte, which is
    // why the rows are collected first.
    for (const auto& row : rows)
        Be(out, row.size(), 2);
    for (const auto& row : rows)
        out.insert(out.end(), row.begin(), row.end());
    return out;
}

}  // namespace

const std::vector<std::string>& PictureFormats()
{
    static const std::vector<std::string> formats = {"png", "jpg", "tif", "gif", "bmp", "tga", "tgarle", "psd", "psdrle"};
    return formats;
}

std::vector<unsigned char> PictureBytes(const QImage& picture, const std::string& format)
{
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    if (format == "bmp")
        return Bmp(p);
    if (format == "tga" || format == "tgarle")
        return Tga(p, format == "tgarle");
    if (format == "psd" || format == "psdrle")
        return Psd(p, format == "psdrle");
    const std::string mime = format == "png" ? "image/png" : format == "jpg" ? "image/jpeg" : format == "tif" ? "image/tiff"
                                                           : format == "gif" ? "image/gif" : "";
    if (mime.empty())
        return {};
    // The process id keeps parallel test processes apart, the counter successive calls within one.
    static int written = 0;
    const std::string scratch = (std::filesystem::temp_directory_path() /
                                 ("picture_" + std::to_string(getpid()) + "_" + std::to_string(++written) + "." + format))
                                    .string();
    if (!afx::image::Write(scratch, p, mime, 100))
        return {};
    std::ifstream in(scratch, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::remove(scratch.c_str());
    return bytes;
}

bool WritePicture(const std::string& path, const QImage& picture, const std::string& format)
{
    const std::vector<unsigned char> bytes = PictureBytes(picture, format);
    // Returning before the file is opened leaves an existing file at the path untouched.
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace testsupport
