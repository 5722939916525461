// The TGA and PSD readers: every read is checked against the file's end.
#include "IKBitmap.h"
#include "IKDecoder.h"
#include "IKException.h"

#include <cstring>
#include <vector>

namespace {

// A forward reader over memory it borrows, so the caller's buffer must outlive it. Skip and Take
// both call Need before moving m_at, which keeps m_at within m_size and Left() from wrapping below
// zero.
class Bytes {
public:
    Bytes(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    size_t Left() const { return m_size - m_at; }
    size_t At() const { return m_at; }
    void Skip(size_t count)
    {
        Need(count);
        m_at += count;
    }
    // Returns a pointer into the file's own bytes, not a copy, and it stays good after later
    // reads.
    const unsigned char* Take(size_t count)
    {
        Need(count);
        const unsigned char* start = m_data + m_at;
        m_at += count;
        return start;
    }
    unsigned Byte() { return *Take(1); }
    unsigned Le16()
    {
        const unsigned char* p = Take(2);
        return p[0] | (p[1] << 8);
    }
    unsigned Be16()
    {
        const unsigned char* p = Take(2);
        return (p[0] << 8) | p[1];
    }
    unsigned long Be32()
    {
        const unsigned char* p = Take(4);
        // The first byte is widened before its shift, because as an int a value of 128 or more
        // would run into the sign bit.
        return (static_cast<unsigned long>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    }

private:
    void Need(size_t count) const
    {
        // Compared with what is left, not as m_at + count, since that sum could wrap for a huge
        // count.
        if (count > Left())
            throw IKException("picture file ends early");
    }

    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// Takes blue first, the order in memory, and checks no bounds: x and y must already lie inside the
// bitmap.
void Put(IKBitmap& bitmap, int x, int y, unsigned blue, unsigned green, unsigned red, unsigned alpha)
{
    uint8_t* p = bitmap.GetLine(y) + static_cast<size_t>(x) * 4;
    p[0] = static_cast<uint8_t>(blue);
    p[1] = static_cast<uint8_t>(green);
    p[2] = static_cast<uint8_t>(red);
    p[3] = static_cast<uint8_t>(alpha);
}

// TGA ------------------------------------------------------------------------------------

struct TgaHeader {
    // The raw header, unchecked until IsValid has passed it. In the descriptor, a nonzero low four
    // bits mean 32-bit pixels carry alpha, 0x10 means rows run right to left and 0x20 means the
    // top row comes first.
    unsigned idLength, mapType, imageType, mapStart, mapLength, mapDepth, width, height, depth, descriptor;
};

// The fields take 18 bytes in exactly this order, and a shorter input throws.
TgaHeader ReadTgaHeader(Bytes& in)
{
    TgaHeader h{};
    h.idLength = in.Byte();
    h.mapType = in.Byte();
    h.imageType = in.Byte();
    h.mapStart = in.Le16();
    h.mapLength = in.Le16();
    h.mapDepth = in.Byte();
    in.Skip(4);  // the origin on the screen
    h.width = in.Le16();
    h.height = in.Le16();
    h.depth = in.Byte();
    h.descriptor = in.Byte();
    return h;
}

// Masking with 7 drops the packing bit, so types 1 and 9 are both colour mapped.
bool IsColourMapped(const TgaHeader& h) { return (h.imageType & 7) == 1; }
bool IsGrey(const TgaHeader& h) { return (h.imageType & 7) == 3; }

bool IsValid(const TgaHeader& h)
{
    const unsigned kind = h.imageType & 7;
    // Recognition rests on these field checks alone, as no signature is compared. Only bit 8 is
    // cleared here, so type 17 is refused although its low three bits look like type 1.
    if (h.mapType > 1 || (h.imageType & ~8u) < 1 || (h.imageType & ~8u) > 3 || h.width == 0 || h.height == 0)
        return false;
    // The index must be 8 bits deep because ReadTga looks at a single byte for it.
    if (kind == 1)
        return h.mapType == 1 && h.depth == 8 && h.mapLength > 0 &&
               (h.mapDepth == 15 || h.mapDepth == 16 || h.mapDepth == 24 || h.mapDepth == 32);
    if (kind == 3)
        return h.depth == 8 || h.depth == 16;
    return h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32;
}

// One colour of `depth` bits as blue, green, red, alpha.
void TgaColour(const unsigned char* p, unsigned depth, bool grey, unsigned out[4])
{
    if (grey) {
        out[0] = out[1] = out[2] = p[0];
        out[3] = depth == 16 ? p[1] : 255;
        return;
    }
    if (depth == 15 || depth == 16) {
        // Five bits a channel with blue lowest, stretched so that 31 becomes 255 and 16 becomes
        // 131. The top bit is ignored and the pixel is opaque.
        const unsigned v = p[0] | (p[1] << 8);
        out[0] = ((v & 0x1F) * 255) / 31;
        out[1] = (((v >> 5) & 0x1F) * 255) / 31;
        out[2] = (((v >> 10) & 0x1F) * 255) / 31;
        out[3] = 255;
        return;
    }
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    // A 24-bit pixel has no fourth byte, so p[3] is touched only at 32 bits.
    out[3] = depth == 32 ? p[3] : 255;
}

// PSD ------------------------------------------------------------------------------------

// One channel plane of height rows of width bytes (the high byte of 16-bit samples).
// `channels` planes are read of the `stored` ones the file holds.
void ReadPlanes(Bytes& in, unsigned compression, unsigned stored, unsigned channels, int width, int height,
                unsigned depth, std::vector<std::vector<uint8_t>>& planes)
{
    const size_t sampleBytes = depth / 8;
    const size_t rowBytes = static_cast<size_t>(width) * sampleBytes;
    if (compression == 0) {
        // Counts the whole planes still in the file, so width and height must not be zero. For 4 x
        // 2 at 8 bits with 23 bytes left, 23 / 4 / 2 is 2 planes, too few for 3.
        if (in.Left() / rowBytes / static_cast<size_t>(height) < channels)
            throw IKException("picture file ends early");
        planes.assign(channels, std::vector<uint8_t>(static_cast<size_t>(width) * height));
        for (unsigned c = 0; c < channels; ++c)
            for (int y = 0; y < height; ++y) {
                const unsigned char* row = in.Take(rowBytes);
                for (int x = 0; x < width; ++x)
                    planes[c][static_cast<size_t>(y) * width + x] = row[static_cast<size_t>(x) * sampleBytes];
            }
        return;
    }
    if (compression != 1 || depth != 8)
        throw IKException("unsupported PSD compression");
    // The row lengths of all stored channels come before the packed data, so they must be read
    // even for planes that are not used.
    std::vector<unsigned> counts(static_cast<size_t>(stored) * height);
    // A packed row takes at least two bytes for each 128 pixels: a file too short for its
    // size is refused before its planes are made.
    const size_t leastRow = 2 * ((static_cast<size_t>(width) + 127) / 128);
    size_t total = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        counts[i] = in.Be16();
        if (i < static_cast<size_t>(channels) * height && counts[i] < leastRow)
            throw IKException("PSD row too short");
        total += counts[i];
    }
    if (total > in.Left())
        throw IKException("picture file ends early");
    planes.assign(channels, std::vector<uint8_t>(static_cast<size_t>(width) * height));
    size_t index = 0;
    for (unsigned c = 0; c < channels; ++c)
        for (int y = 0; y < height; ++y, ++index) {
            // Each row has its own reader limited to its length, so a packet can't eat into the
            // next row, and bytes left over in a row are passed by.
            Bytes row(in.Take(counts[index]), counts[index]);
            uint8_t* out = planes[c].data() + static_cast<size_t>(y) * width;
            int x = 0;
            while (x < width && row.Left() > 0) {
                // As a signed byte, 0 to 127 means n + 1 literal bytes, and -1 to -127 means the
                // next byte repeated 1 - n times. FD 07 gives n = -3 and so four 7s. -128 writes
                // nothing.
                const int n = static_cast<signed char>(row.Byte());
                if (n >= 0) {
                    const int run = n + 1;
                    if (x + run > width)
                        throw IKException("PSD row overruns");
                    std::memcpy(out + x, row.Take(static_cast<size_t>(run)), static_cast<size_t>(run));
                    x += run;
                } else if (n != -128) {
                    const int run = 1 - n;
                    if (x + run > width)
                        throw IKException("PSD row overruns");
                    std::memset(out + x, static_cast<int>(row.Byte()), static_cast<size_t>(run));
                    x += run;
                }
            }
            if (x != width)
                throw IKException("PSD row ends early");
        }
}

}  // namespace

namespace imagekit {

bool LooksLikeTga(const unsigned char* data, size_t size)
{
    // The header reader throws on short input, while this test should simply answer no.
    if (size < 18)
        return false;
    Bytes in(data, size);
    return IsValid(ReadTgaHeader(in));
}

void ReadTga(const unsigned char* data, size_t size, IKBitmap& bitmap)
{
    Bytes in(data, size);
    const TgaHeader h = ReadTgaHeader(in);
    if (!IsValid(h))
        throw IKException("not a TGA file");
    in.Skip(h.idLength);
    std::vector<unsigned char> map;
    // The map is read whenever the header says there is one, even for pixels that don't use it,
    // since the pixels start after it.
    if (h.mapType == 1) {
        // Rounded up to whole bytes: a 15-bit entry takes 2.
        const size_t entry = (h.mapDepth + 7) / 8;
        const unsigned char* entries = in.Take(entry * h.mapLength);
        map.assign(entries, entries + entry * h.mapLength);
    }
    const bool mapped = IsColourMapped(h), grey = IsGrey(h), rle = (h.imageType & 8) != 0;
    const size_t pixelBytes = (h.depth + 7) / 8;
    const int width = static_cast<int>(h.width), height = static_cast<int>(h.height);
    const bool alpha = (h.depth == 32 && (h.descriptor & 0xF)) || (grey && h.depth == 16) ||
                       (mapped && h.mapDepth == 32);
    // A file too short for its size is refused before the picture is made: raw pixels take
    // their bytes, packets at most 128 pixels each.
    const long long pixels = static_cast<long long>(width) * height;
    // Worked in long long because 65535 x 65535 pixels overflow an int.
    if (rle ? static_cast<long long>(in.Left()) * 128 < pixels
            : static_cast<long long>(in.Left()) < pixels * static_cast<long long>(pixelBytes))
        throw IKException("picture file ends early");
    // A throw further down, such as for a bad colour index, leaves the caller's bitmap created but
    // only partly written.
    bitmap.Create(width, height, alpha);
    const bool topDown = (h.descriptor & 0x20) != 0, rightToLeft = (h.descriptor & 0x10) != 0;
    auto colour = [&](const unsigned char* p, unsigned out[4]) {
        if (!mapped) {
            TgaColour(p, h.depth, grey, out);
            return;
        }
        const unsigned index = p[0];
        // The map holds entries from mapStart on: with start 16 and length 4, index 18 is the
        // third entry. The first comparison must stay, since the unsigned subtraction would wrap
        // for a smaller index.
        if (index < h.mapStart || index - h.mapStart >= h.mapLength)
            throw IKException("TGA colour index out of the map");
        const size_t entry = (h.mapDepth + 7) / 8;
        TgaColour(map.data() + (index - h.mapStart) * entry, h.mapDepth, false, out);
    };
    const long long total = static_cast<long long>(width) * height;
    long long done = 0;
    // Turns the running count into a position, so runs may cross row ends. In a 4 x 2 picture
    // stored bottom up, pixel 5 is row 1, column 1, and lands at (1, 0).
    auto place = [&](const unsigned out[4]) {
        const int row = static_cast<int>(done / width), column = static_cast<int>(done % width);
        const int y = topDown ? row : height - 1 - row;
        const int x = rightToLeft ? width - 1 - column : column;
        Put(bitmap, x, y, out[0], out[1], out[2], alpha ? out[3] : 255);
        ++done;
    };
    unsigned out[4];
    while (done < total) {
        if (!rle) {
            colour(in.Take(pixelBytes), out);
            place(out);
            continue;
        }
        const unsigned packet = in.Byte();
        // The last packet may claim more pixels than remain, so it is cut to fit.
        const long long count = std::min<long long>((packet & 0x7F) + 1, total - done);
        // 0x83 is one colour repeated 4 times, 0x03 is 4 colours in a row.
        if (packet & 0x80) {
            colour(in.Take(pixelBytes), out);
            for (long long i = 0; i < count; ++i)
                place(out);
        } else {
            for (long long i = 0; i < count; ++i) {
                colour(in.Take(pixelBytes), out);
                place(out);
            }
        }
    }
}

bool LooksLikePsd(const unsigned char* data, size_t size)
{
    // The fixed header is 26 bytes; the version is left for ReadPsd to check.
    return size >= 26 && std::memcmp(data, "8BPS", 4) == 0;
}

void ReadPsd(const unsigned char* data, size_t size, IKBitmap& bitmap)
{
    Bytes in(data, size);
    // The signature is passed over without comparing it; LooksLikePsd does that.
    in.Skip(4);
    if (in.Be16() != 1)
        throw IKException("unsupported PSD version");
    in.Skip(6);
    const unsigned channels = in.Be16();
    // Height is stored before width, so the order of these two reads matters.
    const unsigned long height = in.Be32(), width = in.Be32();
    const unsigned depth = in.Be16(), mode = in.Be16();
    if (channels == 0 || channels > 56 || width == 0 || height == 0 || width > 30000 || height > 30000)
        throw IKException("PSD size out of range");
    if (depth != 8 && depth != 16)
        throw IKException("unsupported PSD depth");
    // 1 grey, 2 indexed, 3 RGB, 4 CMYK.
    const unsigned needed = mode == 3 ? 3 : mode == 4 ? 4 : 1;
    // An unknown mode gets a needed count of 1 above but is refused here. The channel count must
    // cover the planes that the pixel loop indexes.
    if ((mode != 1 && mode != 2 && mode != 3 && mode != 4) || channels < needed || (mode == 2 && depth != 8))
        throw IKException("unsupported PSD colour mode");
    const unsigned long modeLength = in.Be32();
    // Points into the caller's data. Outside indexed mode the block is only stepped over.
    const unsigned char* palette = in.Take(modeLength);
    if (mode == 2 && modeLength < 768)
        throw IKException("PSD palette missing");
    in.Skip(in.Be32());  // image resources
    in.Skip(in.Be32());  // layers and masks
    const unsigned compression = in.Be16();
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // The first channel after the colours is taken as alpha: RGB with 5 channels uses 4 planes.
    const bool alpha = channels > needed && mode != 2;
    const unsigned used = alpha ? needed + 1 : needed;
    // Must come before ReadPlanes, which allocates width x height bytes a plane.
    if (!afx::image::FitsLimits(w, h))
        throw IKException("picture size out of range");
    std::vector<std::vector<uint8_t>> planes;
    // Planes beyond the ones used are left unread: the composite picture's further channels.
    ReadPlanes(in, compression, channels, used, w, h, depth, planes);
    // Created only once the planes are complete, so damaged plane data throws before the caller's
    // bitmap is touched.
    bitmap.Create(w, h, alpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const unsigned a = alpha ? planes[needed][i] : 255;
            switch (mode) {
            case 1: Put(bitmap, x, y, planes[0][i], planes[0][i], planes[0][i], a); break;
            case 2: {
                const unsigned index = planes[0][i];
                // The palette is three runs of 256 bytes, red, green, then blue, hence the 768
                // required above.
                Put(bitmap, x, y, palette[512 + index], palette[256 + index], palette[index], 255);
                break;
            }
            case 3: Put(bitmap, x, y, planes[2][i], planes[1][i], planes[0][i], a); break;
            default: {
                // CMYK planes are stored inverted: 255 is no ink.
                const unsigned k = planes[3][i];
                // Black scales each colour: 128 with k at 128 gives 64.
                auto ink = [&](unsigned v) { return (v * k) / 255; };
                Put(bitmap, x, y, ink(planes[2][i]), ink(planes[1][i]), ink(planes[0][i]), a);
            }
            }
        }
}

}  // namespace imagekit
