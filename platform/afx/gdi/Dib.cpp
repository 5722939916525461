/*
 * Converts between packed bitmap memory and 32-bit pixel rows. Reading starts with the header
 * check, after which the rows are either expanded from run-length codes into indices or decoded
 * one at a time through the colour table and channel masks. Writing goes the other way: each pixel
 * is matched to its nearest table colour, then the indices are packed into padded rows or
 * run-length codes. A bitmap can also be made whose memory is shared between the caller and the
 * image drawn on. Picture rows count from the top here while DIB rows may run bottom-up, so each
 * path does its own flip.
 */
#include "gdi/Dib.h"

#include "gdi/GdiRecord.h"

#include <cstring>
#include <iterator>
#include <unordered_map>

namespace afx::gdi {

namespace {

// Bounds each side so that size arithmetic stays in range: the widest row, 32768 pixels of 32
// bits, is 1048576 bits, well inside an int. Products of stride or width with height still need
// size_t.
constexpr int maxSide = 32768;

// The position of the lowest set bit, for example 5 for 0x03E0. The test for a zero mask comes
// first, as the loop would otherwise not end.
int maskShift(DWORD mask)
{
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Counts the unbroken set bits from the lowest one up, so 0x07E0 gives 6. A mask with a gap is
// counted up to the gap.
int maskBits(DWORD mask)
{
    mask >>= maskShift(mask);
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return bits;
}

// Scales one masked channel to 0..255. Five-bit 16 under mask 0x03E0 becomes 16 * 255 / 31 = 131
// and 31 becomes 255, so full intensity stays full. Channels of eight bits or more keep their top
// eight; a zero mask gives 0, which also keeps the division away from a zero divisor.
int channel(DWORD pixel, DWORD mask)
{
    if (!mask)
        return 0;
    int bits = maskBits(mask);
    DWORD v = (pixel & mask) >> maskShift(mask);
    return bits >= 8 ? int(v >> (bits - 8)) : int((v * 255) / ((1u << bits) - 1));
}

// The gate before any size or pointer is derived from a header. A negative height means top-down
// rows; bounding it from below also makes negating it later safe from overflow. Passing here says
// nothing about the length of the memory behind the header.
bool validHeader(const BITMAPINFOHEADER& h)
{
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > maxSide || h.biHeight > maxSide ||
        h.biHeight < -maxSide || h.biPlanes != 1)
        return false;
    switch (h.biBitCount) {
    case 1:
    case 24: return h.biCompression == BI_RGB;
    // Run-length coded rows are bottom-up, with their coded size in the header.
    case 4: return h.biCompression == BI_RGB || (h.biCompression == BI_RLE4 && h.biHeight > 0 && h.biSizeImage > 0);
    case 8: return h.biCompression == BI_RGB || (h.biCompression == BI_RLE8 && h.biHeight > 0 && h.biSizeImage > 0);
    // Both depths may bring their own channel masks; the depths above may not.
    case 16:
    case 32: return h.biCompression == BI_RGB || h.biCompression == BI_BITFIELDS;
    default: return false;
    }
}

// Gives DibColorCount entries, so an index read from pixels can still be past the end when
// biClrUsed is small; callers check for that. With DIB_PAL_COLORS the entries are 16-bit indices
// into the palette, and one without a palette entry becomes black.
QList<QRgb> colorTable(const BITMAPINFO* info, UINT usage, const HGDIOBJ__* palette)
{
    const BITMAPINFOHEADER& h = info->bmiHeader;
    QList<QRgb> table;
    int n = DibColorCount(h);
    // The table starts biSize bytes in, not at a fixed offset, because longer headers are
    // accepted. Entries are copied out with memcpy since nothing guarantees their alignment.
    const auto* base = reinterpret_cast<const unsigned char*>(info) + h.biSize;
    for (int i = 0; i < n; ++i) {
        if (usage == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, base + i * 2, 2);
            if (palette && index < palette->palette.size()) {
                const PALETTEENTRY& e = palette->palette[index];
                table << qRgb(e.peRed, e.peGreen, e.peBlue);
            } else {
                table << qRgb(0, 0, 0);
            }
        } else {
            RGBQUAD q;
            std::memcpy(&q, base + i * 4, 4);
            table << qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
    return table;
}

void masksOf(const BITMAPINFO* info, DWORD masks[3])
{
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression == BI_BITFIELDS) {
        std::memcpy(masks, reinterpret_cast<const unsigned char*>(info) + h.biSize, 3 * sizeof(DWORD));
        return;
    }
    // The default 16-bit layout is five bits a channel with the top bit unused.
    if (h.biBitCount == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
}

// The indices of a run-length coded DIB (RLE8, or RLE4 with two pixels a byte), bottom-up
// rows of `width` indices, read from at most `size` bytes; pixels the code skips or leaves
// out keep index 0. Decoding ends at the end-of-bitmap code, past the last row, or at the end
// of the bytes.
std::vector<unsigned char> rleIndices(const unsigned char* code, size_t size, int width, int height, bool four)
{
    std::vector<unsigned char> indices(size_t(width) * size_t(height), 0);
    size_t at = 0;
    int x = 0, y = 0;  // y counts from the bottom row
    // x advances even when the pixel is dropped, so a run too long for its row is cut at the edge
    // instead of wrapping into the next one. This check is also what keeps moves made by delta
    // codes inside the buffer.
    auto put = [&](int index) {
        if (x < width && y < height)
            indices[size_t(y) * size_t(width) + size_t(x)] = static_cast<unsigned char>(index);
        ++x;
    };
    // Codes come in pairs of bytes, so a single byte left at the end is not read.
    while (at + 1 < size && y < height) {
        const int count = code[at], value = code[at + 1];
        at += 2;
        if (count > 0) {
            // In RLE4 the two nibbles alternate: count 3 with value 0x12 gives 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (at + 1 >= size)
                break;
            // The offsets are unsigned, so the position moves only right and up; what is passed
            // over keeps index 0.
            x += code[at];
            y += code[at + 1];
            at += 2;
        } else {  // absolute run of `value` pixels, padded to a whole word
            // Five RLE4 pixels take 3 bytes and then one of padding; three take 2 bytes and none.
            // A run whose bytes are cut short ends the decoding without any of its pixels being
            // written.
            const size_t bytes = four ? size_t(value + 1) / 2 : size_t(value);
            if (at + bytes > size)
                break;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 == 0 ? code[at + size_t(i / 2)] >> 4 : code[at + size_t(i / 2)] & 0x0F) : code[at + size_t(i)]);
            at += bytes + (bytes & 1);
        }
    }
    return indices;
}

// The colours of the standard 16-colour VGA palette, in their order.
const RGBQUAD kVgaColors[16] = {
    {0, 0, 0, 0},       {0, 0, 0x80, 0},    {0, 0x80, 0, 0},    {0, 0x80, 0x80, 0},
    {0x80, 0, 0, 0},    {0x80, 0, 0x80, 0}, {0x80, 0x80, 0, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0, 0, 0xFF, 0}, {0, 0xFF, 0, 0},    {0, 0xFF, 0xFF, 0},
    {0xFF, 0, 0, 0},    {0xFF, 0, 0xFF, 0}, {0xFF, 0xFF, 0, 0}, {0xFF, 0xFF, 0xFF, 0},
};

// The index of the table's colour nearest to a pixel (squared distance in RGB), kept for
// each colour met: drawn pictures hold few colours, in long runs.
class NearestTableIndex {
public:
    // Holds the table by reference: it must outlive this object and not change, or the remembered
    // indices would be stale.
    explicit NearestTableIndex(const std::vector<RGBQUAD>& table) : m_table(table) {}
    int operator()(QRgb c)
    {
        // Alpha plays no part in the match. Forcing it to 0xFF also keeps every looked-up colour
        // different from the initial m_last of 0, so the first call cannot return an index that
        // was never computed.
        c |= 0xFF000000;
        if (c == m_last)
            return m_lastIndex;
        m_last = c;
        if (auto found = m_seen.find(c); found != m_seen.end())
            return m_lastIndex = found->second;
        int best = 0;
        long long bestDistance = -1;
        // The comparison is strict, so of equally near entries the lowest index wins; an exact
        // match ends the search.
        for (size_t i = 0; i < m_table.size(); ++i) {
            const long long r = qRed(c) - m_table[i].rgbRed, g = qGreen(c) - m_table[i].rgbGreen,
                            b = qBlue(c) - m_table[i].rgbBlue;
            const long long distance = r * r + g * g + b * b;
            if (bestDistance < 0 || distance < bestDistance) {
                best = int(i);
                bestDistance = distance;
                if (distance == 0)
                    break;
            }
        }
        m_seen.emplace(c, best);
        return m_lastIndex = best;
    }

private:
    const std::vector<RGBQUAD>& m_table;
    std::unordered_map<QRgb, int> m_seen;
    QRgb m_last = 0;
    int m_lastIndex = 0;
};

// Appends one bottom-up row of indices, run-length coded, with its end-of-line code.
void rleRow(const unsigned char* row, int width, bool four, std::vector<unsigned char>& out)
{
    // Runs of one index in coded mode; stretches of changing indices of three or more pixels
    // in absolute mode.
    const int most = 255;
    int x = 0;
    // The length of the run starting at a position, cut at the row's end and at 255, the largest
    // count one byte can hold.
    auto runAt = [&](int from) {
        int n = 1;
        while (from + n < width && n < most && row[from + n] == row[from])
            ++n;
        return n;
    };
    while (x < width) {
        const int run = runAt(x);
        // Fewer than three pixels left are coded one by one, because after a zero byte the values
        // 0, 1 and 2 are escape codes and cannot be absolute counts.
        if (run >= 3 || width - x < 3) {
            const int n = run >= 3 ? run : 1;
            out.push_back(static_cast<unsigned char>(n));
            out.push_back(static_cast<unsigned char>(four ? (row[x] << 4) | row[x] : row[x]));
            x += n;
            continue;
        }
        // Absolute: up to the next run of three, at least three pixels.
        int end = x;
        // With indices 1 2 3 4 4 4 this stops at the first 4, three pixels in. RLE8 then gives 0 3
        // 1 2 3 and a padding 0, followed by 3 4 for the run.
        while (end < width && end - x < most && (runAt(end) < 3 || end - x < 3))
            ++end;
        const int n = end - x;
        if (n < 3) {
            for (; x < end; ++x) {
                out.push_back(1);
                out.push_back(static_cast<unsigned char>(four ? (row[x] << 4) | row[x] : row[x]));
            }
            continue;
        }
        out.push_back(0);
        out.push_back(static_cast<unsigned char>(n));
        size_t bytes = 0;
        if (four) {
            for (int i = 0; i < n; i += 2, ++bytes)
                out.push_back(static_cast<unsigned char>((row[x + i] << 4) | (i + 1 < n ? row[x + i + 1] : 0)));
        } else {
            out.insert(out.end(), row + x, row + x + n);
            bytes = size_t(n);
        }
        // rleIndices skips this padding byte by the same rule, counted on the bytes of the run and
        // not its pixels.
        if (bytes & 1)
            out.push_back(0);
        x = end;
    }
    out.push_back(0);
    out.push_back(0);
}

}  // namespace

// The colours written pixels are matched against. Bit counts other than 1, 4 and 8 give an empty
// table, which PackIndexedRows refuses.
std::vector<RGBQUAD> IndexedColorTable(int bitCount, const HGDIOBJ__* palette)
{
    std::vector<RGBQUAD> table;
    if (bitCount == 1) {
        table = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    } else if (bitCount == 4) {
        table.assign(std::begin(kVgaColors), std::end(kVgaColors));
    } else if (bitCount == 8) {
        if (palette && !palette->palette.empty()) {
            for (size_t i = 0; i < palette->palette.size() && i < 256; ++i) {
                const PALETTEENTRY& e = palette->palette[i];
                table.push_back({e.peBlue, e.peGreen, e.peRed, 0});
            }
        } else {
            // A 6 x 6 x 6 cube in steps of 51, blue changing fastest: the index is red * 36 +
            // green * 6 + blue, so pure red is 180. Its 216 colours are then filled up to 256 with
            // black.
            for (int red = 0; red < 6; ++red)
                for (int green = 0; green < 6; ++green)
                    for (int blue = 0; blue < 6; ++blue)
                        table.push_back({BYTE(blue * 51), BYTE(green * 51), BYTE(red * 51), 0});
        }
        table.resize(256, RGBQUAD{0, 0, 0, 0});
    }
    return table;
}

// Returns the bytes written, or -1 for an empty table or size or when `capacity` is too small.
// `start` and `lines` count DIB rows and, like `bottomUp`, affect uncompressed output only.
// Without compression bitCount must be 1, 4 or 8, and the table must not hold more colours than
// that depth can index.
long long PackIndexedRows(const std::function<const QRgb*(int)>& pictureRow, int width, int height, int bitCount,
                          DWORD compression, const std::vector<RGBQUAD>& table, bool bottomUp, UINT start, UINT lines,
                          unsigned char* out, size_t capacity)
{
    if (table.empty() || width <= 0 || height <= 0)
        return -1;
    NearestTableIndex nearest(table);
    std::vector<unsigned char> indices(static_cast<size_t>(width));
    // Runs of one colour take the index of their first pixel.
    QRgb last = 0xFF000000;
    // Looked up in advance so that `last` and `lastIndex` agree before the first pixel; a picture
    // starting in black would otherwise use an index never set.
    unsigned char lastIndex = static_cast<unsigned char>(nearest(last));
    auto indexRow = [&](int y) {
        const QRgb* in = pictureRow(y);
        for (int x = 0; x < width; ++x) {
            const QRgb c = in[x] | 0xFF000000;
            if (c != last) {
                last = c;
                lastIndex = static_cast<unsigned char>(nearest(c));
            }
            indices[size_t(x)] = lastIndex;
        }
    };
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        // The whole picture, bottom row first, then the end-of-bitmap code.
        std::vector<unsigned char> code;
        for (int dibRow = 0; dibRow < height; ++dibRow) {
            indexRow(height - 1 - dibRow);
            rleRow(indices.data(), width, compression == BI_RLE4, code);
        }
        code.push_back(0);
        code.push_back(1);
        // The coded size is known only now, so the code is built aside and `out` stays untouched
        // when it does not fit.
        if (code.size() > capacity)
            return -1;
        std::memcpy(out, code.data(), code.size());
        return static_cast<long long>(code.size());
    }
    const int stride = DibStride(width, bitCount);
    const int perByte = 8 / bitCount;
    size_t written = 0;
    for (UINT i = 0; i < lines && start + i < UINT(height); ++i) {
        // Checked row by row: on -1 the earlier rows are already in `out`.
        if (written + size_t(stride) > capacity)
            return -1;
        const int dibRow = int(start + i);
        // With bottom-up rows and height 10, DIB row 2 is picture row 7.
        indexRow(bottomUp ? height - 1 - dibRow : dibRow);
        unsigned char* row = out + written;
        // Clears the padding at the row's end, which the packing below does not reach: three 8-bit
        // pixels fill 3 bytes of a 4-byte row.
        std::memset(row, 0, size_t(stride));
        if (bitCount == 8) {
            std::memcpy(row, indices.data(), size_t(width));
        } else {
            // The first pixel of a byte in its high bits; a byte is stored once it is full.
            int byte = 0, filled = 0;
            unsigned char* at = row;
            for (int x = 0; x < width; ++x) {
                byte = (byte << bitCount) | indices[size_t(x)];
                if (++filled == perByte) {
                    *at++ = static_cast<unsigned char>(byte);
                    byte = filled = 0;
                }
            }
            // A last, partly filled byte is moved up to the high bits: 4-bit indices 1, 2, 3 give
            // 0x12 and then 0x30.
            if (filled)
                *at = static_cast<unsigned char>(byte << (bitCount * (perByte - filled)));
        }
        written += size_t(stride);
    }
    return static_cast<long long>(written);
}

// Bytes in a row, rounded up to a multiple of four: 3 pixels of 24 bits are 72 bits, hence 12
// bytes.
int DibStride(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

// Zero for depths without a table. A biClrUsed of 0 means the full table: at 8 bits, 0 gives 256,
// 20 gives 20 and 300 gives 256.
int DibColorCount(const BITMAPINFOHEADER& h)
{
    if (h.biBitCount > 8)
        return 0;
    int full = 1 << h.biBitCount;
    // Compared unsigned: a count past INT_MAX is no smaller table, and never a negative one.
    return h.biClrUsed > 0 && h.biClrUsed < DWORD(full) ? int(h.biClrUsed) : full;
}

// True for run-length coded headers too, which DibToImage can read but DibRows and NewDibSection
// turn away.
bool DibHeaderReadable(const BITMAPINFOHEADER& header)
{
    return validHeader(header);
}

// Gives an opaque, upright picture, or a null image when the input is refused or the pixels cannot
// be allocated. For run-length data, biSizeImage is taken as the number of bytes at `bits`.
QImage DibToImage(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette)
{
    if (!info || !bits || !validHeader(info->bmiHeader))
        return QImage();
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull())
        return QImage();
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
        const QList<QRgb> table = colorTable(info, usage, palette);
        const auto* data = static_cast<const unsigned char*>(bits);
        const std::vector<unsigned char> indices =
            rleIndices(data, h.biSizeImage, width, height, h.biCompression == BI_RLE4);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            // The decoded indices run bottom-up, so the picture's top row is the last one in the
            // buffer.
            const unsigned char* row = indices.data() + size_t(height - 1 - y) * size_t(width);
            for (int x = 0; x < width; ++x)
                line[x] = (row[x] < table.size() ? table[row[x]] : qRgb(0, 0, 0)) | 0xFF000000;
        }
        return out;
    }
    // The header check and the branch above have ruled out everything the constructor refuses, so
    // the rows can be read without asking again.
    const DibRows rows(info, bits, usage, palette);
    for (int y = 0; y < height; ++y)
        rows.read(y, reinterpret_cast<QRgb*>(out.scanLine(y)));
    return out;
}

// Prepares what read needs for each row. The pixels are not copied, so `bits` must outlive the
// object. Refused input, run-length codes included since their rows have no fixed stride, returns
// before m_valid is set.
DibRows::DibRows(const BITMAPINFO* info, const void* bits, UINT usage, const HGDIOBJ__* palette)
{
    if (!info || !bits || !validHeader(info->bmiHeader) || info->bmiHeader.biCompression == BI_RLE8 ||
        info->bmiHeader.biCompression == BI_RLE4)
        return;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    m_width = h.biWidth;
    m_height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    m_bottomUp = h.biHeight > 0;
    m_bitCount = h.biBitCount;
    m_stride = DibStride(m_width, m_bitCount);
    m_data = static_cast<const unsigned char*>(bits);
    m_table = colorTable(info, usage, palette);
    masksOf(info, m_masks);
    // 32-bit pixels in the default layout are the image's own: each row is one copy.
    m_plain = m_bitCount == 32 && m_masks[0] == 0xFF0000 && m_masks[1] == 0x00FF00 && m_masks[2] == 0x0000FF;
    m_valid = true;
}

// Decodes picture row y, 0 being the top one, into m_width opaque pixels. Neither y nor the
// object's validity is checked here, so both are up to the caller.
void DibRows::read(int y, QRgb* line) const
{
    const unsigned char* row = m_data + size_t(m_bottomUp ? m_height - 1 - y : y) * size_t(m_stride);
    if (m_plain) {
        // Copied and made opaque in one pass.
        for (int x = 0; x < m_width; ++x) {
            QRgb c;
            std::memcpy(&c, row + size_t(x) * 4, 4);
            line[x] = c | 0xFF000000;
        }
        return;
    }
    for (int x = 0; x < m_width; ++x) {
        QRgb c = 0;
        switch (m_bitCount) {
        case 1:
        case 4:
        case 8: {
            int perByte = 8 / m_bitCount;
            int byte = row[x / perByte];
            // The leftmost pixel sits in the highest bits: at 1 bit, x = 10 is in byte 1 at shift
            // 8 - 3 = 5; at 4 bits, x = 3 is in byte 1 at shift 0.
            int shift = 8 - m_bitCount * (x % perByte + 1);
            int index = (byte >> shift) & ((1 << m_bitCount) - 1);
            c = index < m_table.size() ? m_table[index] : qRgb(0, 0, 0);
            break;
        }
        case 16: {
            // Put together low byte first, which needs no alignment of the row.
            DWORD v = DWORD(row[x * 2]) | DWORD(row[x * 2 + 1]) << 8;
            c = qRgb(channel(v, m_masks[0]), channel(v, m_masks[1]), channel(v, m_masks[2]));
            break;
        }
        // The bytes are stored blue, green, red.
        case 24: c = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
        case 32: {
            DWORD v;
            std::memcpy(&v, row + x * 4, 4);
            c = qRgb(channel(v, m_masks[0]), channel(v, m_masks[1]), channel(v, m_masks[2]));
            break;
        }
        default: break;
        }
        line[x] = c | 0xFF000000;
    }
}

// Makes a bitmap object whose image lies directly over the memory returned through `bitsOut`, so
// writes through that pointer and drawing on the image meet in the same pixels. BitmapData owns
// the memory, and the pointer is good only as long as that lives. Failure gives null for both.
HGDIOBJ__* NewDibSection(const BITMAPINFO* info, UINT usage, void** bitsOut)
{
    if (bitsOut)
        *bitsOut = nullptr;
    if (!info || !validHeader(info->bmiHeader) || info->bmiHeader.biCompression == BI_RLE8 ||
        info->bmiHeader.biCompression == BI_RLE4)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    const int stride = DibStride(width, h.biBitCount);
    auto data = std::make_unique<BitmapData>();
    // The size is multiplied as size_t because the largest accepted section exceeds an int. The
    // non-throwing new turns lack of memory into the null return below.
    data->dibBits.reset(new (std::nothrow) unsigned char[size_t(stride) * size_t(height)]);
    if (!data->dibBits)
        return nullptr;
    std::memset(data->dibBits.get(), 0, size_t(stride) * size_t(height));
    DWORD masks[3];
    masksOf(info, masks);
    QImage::Format format = QImage::Format_Invalid;
    switch (h.biBitCount) {
    case 1: format = QImage::Format_Mono; break;
    case 8: format = QImage::Format_Indexed8; break;
    case 16:
        // The green mask tells the layouts apart: six bits (0x07E0) for 5-6-5, five for 5-5-5. Any
        // other green mask is refused after the switch.
        format = masks[1] == 0x07E0 ? QImage::Format_RGB16 : QImage::Format_RGB555;
        break;
    case 24: format = QImage::Format_BGR888; break;
    case 32: format = QImage::Format_RGB32; break;
    default: return nullptr;  // 4-bit sections are not drawn on
    }
    if (h.biBitCount == 16 && masks[1] != 0x07E0 && masks[1] != 0x03E0)
        return nullptr;
    // QImage does not take ownership of a buffer passed in this way, so dibBits must stay in place
    // while the image exists. The stride is passed explicitly to match the DIB's padded rows.
    data->image = QImage(data->dibBits.get(), width, height, stride, format);
    if (data->image.isNull())
        return nullptr;
    if (h.biBitCount <= 8) {
        // The colours are kept twice: as RGBQUADs in the bitmap's record and as the image's own
        // table for drawing.
        QList<QRgb> table = colorTable(info, usage, nullptr);
        for (const QRgb c : table)
            data->colorTable.push_back({BYTE(qBlue(c)), BYTE(qGreen(c)), BYTE(qRed(c)), 0});
        data->image.setColorTable(table);
    }
    data->bitsPixel = h.biBitCount;
    data->monochrome = h.biBitCount == 1;
    // The image has its rows in memory order, so for a positive height its row 0 is the bottom of
    // the picture; this flag records that.
    data->bottomUp = h.biHeight > 0;
    data->dibSection = true;
    data->dibStride = stride;
    data->dibHeader = h;
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(data->bitfields, masks, sizeof(masks));
    if (bitsOut)
        *bitsOut = data->dibBits.get();
    // The object is created after the last check that can fail, so no early return leaves one
    // behind. Moving the unique_ptr does not move the pixels, and the pointer already handed out
    // stays valid.
    HGDIOBJ__* r = NewObject(OBJ_BITMAP);
    r->bitmap = std::move(data);
    return r;
}

}  // namespace afx::gdi
