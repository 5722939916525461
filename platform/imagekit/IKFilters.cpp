/*
 * Resizes pictures, turns them by quarters and changes their contrast, working on pixels of four
 * bytes each. The three filters follow one path: refuse an empty source, build the answer in a
 * local bitmap, then move it into the output. Since the source is read to the end before that last
 * step, one object can serve as both, and a throw before it leaves the output as it was.
 */
#include "IKFilters.h"

#include "IKBitmap.h"
#include "IKException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Where each target column (or row) samples the source: the lower source index and the weight
// of the next one, in 1/256.
struct Tap {
    int index;
    int weight;
};

std::vector<Tap> Taps(int target, int source)
{
    std::vector<Tap> taps(static_cast<size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        // Pixel centres are lined up, not corners. From 4 to 8 columns, target 3 samples at 3.5 x
        // 0.5 - 0.5 = 1.25: index 1, weight 64. Target 0 would sample at -0.25 and is held at 0.
        const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(source - 1));
        const int index = std::min(static_cast<int>(at), source - 1);
        taps[static_cast<size_t>(i)] = {index, static_cast<int>((at - index) * 256.0 + 0.5)};
    }
    return taps;
}

}  // namespace

void IKFilterResizeBilinear::Apply(const IKBitmap& in, IKBitmap& out) const
{
    if (in.IsEmpty())
        throw IKException("no picture to resize");
    IKBitmap result;
    result.Create(m_width, m_height, in.HasAlpha());
    const std::vector<Tap> columns = Taps(m_width, in.GetWidth()), rows = Taps(m_height, in.GetHeight());
    const int lastColumn = in.GetWidth() - 1, lastRow = in.GetHeight() - 1;
    for (int y = 0; y < m_height; ++y) {
        const Tap row = rows[static_cast<size_t>(y)];
        const uint8_t* upper = in.GetLine(row.index);
        // On the last source row the weight is 0, but the neighbour's pointer is still read, so it
        // must stay inside the picture.
        const uint8_t* lower = in.GetLine(std::min(row.index + 1, lastRow));
        uint8_t* target = result.GetLine(y);
        for (int x = 0; x < m_width; ++x) {
            const Tap column = columns[static_cast<size_t>(x)];
            const size_t left = static_cast<size_t>(column.index) * 4;
            const size_t right = static_cast<size_t>(std::min(column.index + 1, lastColumn)) * 4;
            for (int c = 0; c < 4; ++c) {
                const int top = upper[left + c] * (256 - column.weight) + upper[right + c] * column.weight;
                const int bottom = lower[left + c] * (256 - column.weight) + lower[right + c] * column.weight;
                // Both passes scale by 256, so the sum is in 1/65536 and 32768 rounds it. The
                // largest sum, 255 x 65536 + 32768, fits an int.
                target[x * 4 + c] = static_cast<uint8_t>((top * (256 - row.weight) + bottom * row.weight + 32768) >> 16);
            }
        }
    }
    out = std::move(result);
}

void IKFilterRotate::Apply(const IKBitmap& in, IKBitmap& out) const
{
    if (in.IsEmpty())
        throw IKException("no picture to turn");
    const int turns = static_cast<int>(m_degrees / 90.0);
    // 45 truncates to 0 turns and fails the comparison; 0, 360 and negative quarters fail the
    // range.
    if (turns * 90.0 != m_degrees || turns < 1 || turns > 3)
        throw IKException("only quarter turns");
    const int w = in.GetWidth(), h = in.GetHeight();
    IKBitmap result;
    if (turns == 2)
        result.Create(w, h, in.HasAlpha());
    else
        result.Create(h, w, in.HasAlpha());
    // Walking the target and looking up its source leaves no gaps. In a 4 x 2 picture turned once,
    // target (0, 3) takes source (0, 0).
    for (int y = 0; y < result.GetHeight(); ++y) {
        uint8_t* target = result.GetLine(y);
        for (int x = 0; x < result.GetWidth(); ++x) {
            int sx, sy;
            if (turns == 1) {  // the top edge becomes the left edge
                sx = w - 1 - y;
                sy = x;
            } else if (turns == 2) {
                sx = w - 1 - x;
                sy = h - 1 - y;
            } else {  // the top edge becomes the right edge
                sx = y;
                sy = h - 1 - x;
            }
            std::memcpy(target + static_cast<size_t>(x) * 4, in.GetLine(sy) + static_cast<size_t>(sx) * 4, 4);
        }
    }
    out = std::move(result);
}

void IKFilterContrast::Apply(const IKBitmap& in, IKBitmap& out) const
{
    if (in.IsEmpty())
        throw IKException("no picture for contrast");
    // An infinite contrast times zero, at the offset itself, has no number to round.
    if (!std::isfinite(m_contrast))
        throw IKException("contrast out of range");
    uint8_t table[256];
    for (int v = 0; v < 256; ++v)
        table[v] = static_cast<uint8_t>(std::clamp(std::lround(m_offset + (v - m_offset) * m_contrast), 0L, 255L));
    IKBitmap result;
    result.CreateCopy(in);
    for (int y = 0; y < result.GetHeight(); ++y) {
        uint8_t* line = result.GetLine(y);
        for (int x = 0; x < result.GetWidth(); ++x)
            for (int c = 0; c < 3; ++c)
                line[x * 4 + c] = table[line[x * 4 + c]];
    }
    out = std::move(result);
}
