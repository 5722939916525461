/*
 * Measures text labels and draws them at the projected origin of the current model-view matrix, at
 * a size given in pixels. Render chooses the way: a polygon while picking, a bitmap made afresh
 * for OpenGL text, GDI text written straight to the area's device context for antialiased labels,
 * or else a one-bit mask stored in the CVText. UpdateTextBitmap remakes that mask only when the
 * text or the computed font has changed. Sizes start from ComputeLogfontHeight, and the measuring
 * and drawing methods have to be given the same font for the label to fit its bitmap.
 */
#include "BitmapFontStyle.h"

#include "Action.h"
#include "Box3f.h"
#include "CacheManager.h"
#include "GLRenderArea.h"
#include "Text.h"

#include "core/TypedArrays.h"
#include "gdi/DC.h"
#include "gdi/GdiApi.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

CV_IMPLEMENT_DYNAMIC(CVBitmapFontStyle, CVBaseFontStyle)

namespace {

const char kLineMarker[] = "^[n]^";

// Angles are in tenths of a degree, as in LOGFONT, and have to be swept into 0..3599 first: -900
// would not match, 2700 does.
bool IsVertical(int escapement)
{
    return escapement == 900 || escapement == 2700;
}

// The bounds are exclusive: text at exactly 45 degrees still stacks its lines along y, while text
// at 46 degrees stacks them along x.
bool IsNearVertical(int escapement)
{
    return (escapement > 450 && escapement < 1350) || (escapement > 2250 && escapement < 3150);
}

// A memory DC with the font selected, for measuring; everything goes with it.
class MeasuringDC {
public:
    explicit MeasuringDC(const LOGFONT& font)
        : m_hdc(CreateCompatibleDC(nullptr)), m_hFont(CreateFontIndirect(&font))
    {
        m_hOld = SelectObject(m_hdc, m_hFont);
        GetTextMetrics(m_hdc, &tm);
    }
    // The old font goes back in before the deletion, since GDI does not delete an object that is
    // still selected into a device context.
    ~MeasuringDC()
    {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
        DeleteDC(m_hdc);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

    // GetTextExtentPoint32 measures as if the text ran horizontally, whatever the font's
    // escapement. Callers handling vertical text therefore swap width and height themselves.
    SIZE Extent(const CString& text) const
    {
        SIZE size{0, 0};
        GetTextExtentPoint32(m_hdc, text.GetString(), text.GetLength(), &size);
        return size;
    }
    HDC Get() const { return m_hdc; }

    TEXTMETRIC tm{};

private:
    HDC m_hdc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

void LinesOf(const CVText* text, CStringArray& lines)
{
    lines.RemoveAll();
    for (int i = 0; i < text->string.GetNum(); ++i)
        lines.Add(text->string[i]);
}

}  // namespace

CVBitmapFontStyle::CVBitmapFontStyle() = default;

int CVBitmapFontStyle::SweepAngle(int angle)
{
    // The remainder of a negative number is negative or zero in C++, so one full turn is added:
    // -900 gives 2700, and 4500 gives 900.
    angle %= 3600;
    return angle < 0 ? angle + 3600 : angle;
}

void CVBitmapFontStyle::SplitLines(const CString& text, CStringArray& lines)
{
    lines.RemoveAll();
    const char* rest = text.GetString();
    for (;;) {
        const char* newline = std::strchr(rest, '\n');
        const char* marker = std::strstr(rest, kLineMarker);
        // Whichever separator comes first ends the line, so the two kinds can be mixed:
        // "a\nb^[n]^c" gives a, b and c. Empty text gives one empty line, and a separator at the
        // end gives a last empty line.
        const char* cut = newline && (!marker || newline < marker) ? newline : marker;
        if (!cut) {
            lines.Add(CString(rest));
            return;
        }
        lines.Add(CString(rest, static_cast<int>(cut - rest)));
        // sizeof counts the terminating null of the marker, hence the -1.
        rest = cut + (cut == newline ? 1 : sizeof kLineMarker - 1);
    }
}

// Gives the font height in the form LOGFONT uses for a character height, which is negative. The
// sign of the input does not matter. The minimum is applied before the maximum, so the maximum
// wins if the two conflict, and a maximum of 0 gives 0, which the drawing methods take as nothing
// to draw.
int CVBitmapFontStyle::ComputeLogfontHeight(int height, CVGLRenderArea* area, int scaled)
{
    int v = std::abs(height);
    if (scaled) {
        float a = 1;
        if (area)
            a = area->IsViewportFontScalingEnabled() ? area->GetViewportFontScaleFactor()
                                                     : std::min(area->GetGlobalScaleFactor(), 1.0f);
        if (scaleWithTransform.GetValue()) {
            GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            if (wglGetCurrentContext())
                glGetFloatv(GL_MODELVIEW_MATRIX, m);
            // The length of the first row of OpenGL's column-major matrix. Under a uniform scale
            // it is that scale, and rotation does not change it. Without a current context the
            // identity set above gives 1.
            float f = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
            if (m_bOpenGLBitmapText) {
                if (area && area->IsViewportFontScalingEnabled()) {
                    f *= 0.72f;
                } else if (area) {
                    int x, y, width, viewportHeight;
                    area->GetViewport(x, y, width, viewportHeight);
                    // Labels shrink with viewports less than 1024 high and never grow here: a
                    // height of 512 halves the factor, 2048 leaves it as it is.
                    f *= std::min(static_cast<float>(viewportHeight) / 1024.0f, 1.0f);
                }
            }
            // Adding 0.99 rounds fractions up while whole values stay: with a = 1, a height of 12
            // at factor 1.3 gives 15.6 and then 16, and at factor 2 gives 24.
            v = static_cast<int>(a * static_cast<float>(v) * f + 0.99f);
        } else {
            v = static_cast<int>(static_cast<float>(v) * a);
        }
    } else if (area) {
        if (!area->IsViewportFontScalingEnabled() || area->GetGlobalScaleFactor() < 1)
            v += 1;
    }
    v = std::max(v, minimumHeight.GetValue());
    return -std::min(v, maximumHeight.GetValue());
}

// Returns the width and the extent above and below the text origin, for lines drawn with this
// font. Text that is upright, or vertical with both angles equal, is added up from line extents;
// other angles are tried out on a memory device context. No lines give all zeros.
TextSizeStruct CVBitmapFontStyle::ComputeTextSize(const CStringArray& lines, const LOGFONT& font)
{
    TextSizeStruct result{0, 0, 0};
    const int count = static_cast<int>(lines.GetSize());
    if (count == 0)
        return result;
    const int escapement = SweepAngle(font.lfEscapement);
    const int orientation = SweepAngle(font.lfOrientation);
    MeasuringDC dc(font);
    const TEXTMETRIC& tm = dc.tm;
    const bool vertical = IsVertical(escapement) && orientation == escapement;
    if ((escapement == 0 && orientation == 0) || vertical) {
        int widest = 0, total = 0;
        for (int i = 0; i < count; ++i) {
            const SIZE extent = dc.Extent(lines[i]);
            widest = std::max(widest, static_cast<int>(extent.cx));
            total += extent.cy;
        }
        int ascent = tm.tmAscent - tm.tmInternalLeading;
        int descent = tm.tmDescent;
        // With several lines the origin stays on the baseline of the first line when topToBottom
        // is set, and of the last line otherwise. For three lines of height 16 with ascent 13,
        // internal leading 3 and descent 3, the total is 48: ascent and descent become 10 and 38,
        // or 45 and 3.
        if (count > 1) {
            if (topToBottom.GetValue()) {
                descent = total - ascent;
            } else {
                ascent = total - tm.tmDescent;
                descent = tm.tmDescent;
            }
        }
        float width = static_cast<float>(widest);
        float up = static_cast<float>(ascent), down = static_cast<float>(descent);
        // For vertical text the roles are exchanged: the stacked line heights become the width,
        // and the widest line becomes the extent below the origin.
        if (vertical) {
            width = up + down;
            up = static_cast<float>(tm.tmInternalLeading);
            down = static_cast<float>(widest);
            if ((font.lfHeight == -11 || font.lfHeight == -15) && std::strcmp(font.lfFaceName, "Arial") == 0)
                down *= 1.1f;
            if (m_bOpenGLBitmapText)
                width = static_cast<float>(count * (tm.tmHeight + 2));
        }
        if (m_bOpenGLBitmapText) {
            up += static_cast<float>(tm.tmInternalLeading);
            width += static_cast<float>(tm.tmInternalLeading);
        }
        return TextSizeStruct{width, up, down};
    }

    // Any other angle: the lines laid out as they are drawn, one line height apart.
    HDC hdc = dc.Get();
    // Only in advanced mode does GDI honour an orientation that differs from the escapement; in
    // compatible mode the escapement serves for both.
    SetGraphicsMode(hdc, GM_ADVANCED);
    if (escapement != orientation) {
        // Dividing by 5 instead of 10 doubles the angle, so the added spacing peaks on the
        // diagonals and vanishes at 0 and 90 degrees. At 450 the sine is 1, and an average width
        // of 8 adds 4 pixels between characters.
        const double sine = std::fabs(std::sin((escapement / 5) * std::numbers::pi / 180));
        SetTextCharacterExtra(hdc, static_cast<int>(tm.tmAveCharWidth * sine) >> 1);
    }
    // With TA_UPDATECP, TextOut ignores its own coordinates, starts at the current position and
    // moves it to the end of the text. That end position is what the loop reads back, so MoveToEx
    // has to come before each TextOut.
    SetTextAlign(hdc, TA_BOTTOM | TA_UPDATECP);
    int x = 0, y = 0, maxX = 0, maxY = 0;
    for (int i = count - 1; i >= 0; --i) {
        MoveToEx(hdc, x, y, nullptr);
        if (IsNearVertical(escapement))
            x += tm.tmHeight;
        else
            y += tm.tmHeight;
        TextOut(hdc, 0, 0, lines[i].GetString(), lines[i].GetLength());
        const CPoint at = CDC::FromHandle(hdc)->GetCurrentPosition();
        maxX = std::max(maxX, std::abs(static_cast<int>(at.x)));
        maxY = std::max(maxY, std::abs(static_cast<int>(at.y)));
    }
    const int avg = tm.tmAveCharWidth, asc = tm.tmAscent, desc = tm.tmDescent;
    if (escapement == 900)
        return TextSizeStruct{2.0f * avg, static_cast<float>(maxY - desc), static_cast<float>(desc)};
    if (escapement == 2700)
        return TextSizeStruct{2.0f * avg, static_cast<float>(asc), static_cast<float>(maxY - asc)};
    // The sine blends the two upright cases: at orientation 0 a character counts as twice the
    // average width across and the ascent high, at 900 the other way round. This is an estimate of
    // the room a turned character takes, not an exact bounding box.
    const double s = std::fabs(std::sin((orientation / 10) * std::numbers::pi / 180));
    const auto across = static_cast<float>(static_cast<int>(2 * avg * s + asc * (1 - s)));
    const auto width = static_cast<float>(static_cast<int>(asc * s + 2 * avg * (1 - s)) + maxX);
    const auto along = static_cast<float>(maxY);
    // The quadrant the text runs into decides where its height lies relative to the origin:
    // entirely above below 90 degrees, entirely below between 180 and 270, and split between the
    // two in the other quadrants.
    if (escapement < 900)
        return TextSizeStruct{width, across + along, 0};
    if (escapement < 1800)
        return TextSizeStruct{width, along, across};
    if (escapement < 2700)
        return TextSizeStruct{width, 0, across + along};
    return TextSizeStruct{width, across, along};
}

void CVBitmapFontStyle::GetTextSizeDC(const CString& text, TextSizeStruct& textSize, CVGLRenderArea* area)
{
    textSize = TextSizeStruct{0, 0, 0};
    if (text.IsEmpty())
        return;
    CStringArray lines;
    SplitLines(text, lines);
    // The lines are put into a temporary text so that both overloads share one measurement,
    // background margin included.
    CVText measured;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        measured.string.Add(lines[i]);
    GetTextSizeDC(&measured, textSize, area);
}

void CVBitmapFontStyle::GetTextSizeDC(const CVText* text, TextSizeStruct& textSize, CVGLRenderArea* area)
{
    textSize = TextSizeStruct{0, 0, 0};
    if (!text || text->string.GetNum() == 0)
        return;
    CStringArray lines;
    LinesOf(text, lines);
    LOGFONT font = GetLogfont();
    font.lfHeight = ComputeLogfontHeight(font.lfHeight, area, 1);
    textSize = ComputeTextSize(lines, font);
    if (!background.GetValue())
        return;
    float margin = backgroundMargin.GetValue();
    const float scale = area ? area->GetGlobalScaleFactor() : 1;
    // The margin grows as the global scale shrinks: 4 pixels at scale 0.5 count as 8 on each side.
    // A scale of 0 or less, or no area, leaves it unchanged and avoids a division by zero.
    if (scale > 0 && scale < 1)
        margin /= scale;
    textSize.width += 2 * margin;
    textSize.ascent += margin;
    textSize.descent += margin;
}

// Estimates the size of a text in which each run of newlines states how many lines the words
// before it may take. "one two\n\n" is one segment that may fill two lines. A text without a
// newline gets height 0, which ComputeClippedBitmapSize takes as nothing to draw.
void CVBitmapFontStyle::GetWrapAroundTextSize(const CString& text, const LOGFONT& font, int vertical, int& width,
                                              int& height)
{
    MeasuringDC dc(font);
    const int lineHeight = dc.tm.tmHeight;
    const char* p = text.GetString();
    height = lineHeight * static_cast<int>(std::count(p, p + text.GetLength(), '\n'));
    width = 0;
    while (*p) {
        const char* end = std::strchr(p, '\n');
        if (!end)
            end = p + std::strlen(p);
        const CString segment(p, static_cast<int>(end - p));
        int newlines = 0;
        while (end[newlines] == '\n')
            ++newlines;
        int extent = static_cast<int>(dc.Extent(segment).cx);
        const char* chars = segment.GetString();
        const int spaces = static_cast<int>(std::count(chars, chars + segment.GetLength(), ' '));
        if (newlines > 1) {
            // A segment breaks only at blanks, so it cannot fill more lines than it has words. "a
            // b" followed by four newlines has one blank, and two of the four lines are taken off
            // the height.
            if (spaces + 1 < newlines)
                height -= (newlines - spaces - 1) * lineHeight;
            // Guesses the width of the longest line after wrapping, without wrapping: a segment
            // 120 pixels wide with one blank and two newlines counts as 120 * 2 / 3 = 80.
            if (spaces > 0)
                extent = spaces < newlines ? static_cast<int>(extent * 2.0 / (spaces + 2))
                                           : static_cast<int>(extent * (1.0 / (3.0 * spaces) + 1.0 / newlines));
        }
        width = std::max(width, extent);
        p = end + newlines;
    }
    if (vertical)
        std::swap(width, height);
}

// Breaks each segment at blanks where it would grow wider than the box, spending the newlines that
// follow the segment as its allowance. Only text ended by a newline reaches the result; blank
// lines are left out. For vertical text the box height is the limit, as the lines run along it.
void CVBitmapFontStyle::ProcessWrapArounds(const CString& text, const LOGFONT& font, int boxWidth, int boxHeight,
                                           int vertical, CStringArray& lines)
{
    MeasuringDC dc(font);
    const int limit = (vertical ? boxHeight : boxWidth) + 2;
    std::string wrapped(text.GetString());
    for (size_t start = 0; start < wrapped.size();) {
        size_t end = wrapped.find('\n', start);
        if (end == std::string::npos)
            break;
        size_t runEnd = end;
        while (runEnd < wrapped.size() && wrapped[runEnd] == '\n')
            ++runEnd;
        // One newline of the run has to remain to end the segment's last line, so a run of three
        // allows two breaks.
        const int allowed = static_cast<int>(runEnd - end) - 1;
        int breaks = 0;
        size_t lineStart = start;
        for (size_t word = start; word < end && breaks < allowed;) {
            size_t wordEnd = wrapped.find(' ', word);
            if (wordEnd == std::string::npos || wordEnd > end)
                wordEnd = end;
            const CString upTo(wrapped.c_str() + lineStart, static_cast<int>(wordEnd - lineStart));
            if (dc.Extent(upTo).cx > limit) {
                // The last blank before this word is where the line can still be cut. It counts
                // only if it lies in the current line, since an earlier one would break a line
                // already settled.
                const size_t space = wrapped.rfind(' ', word == 0 ? 0 : word - 1);
                // A word too wide by itself breaks after it.
                const size_t cut = space != std::string::npos && space >= lineStart && space < word ? space : wordEnd;
                if (cut >= end)
                    break;
                wrapped[cut] = '\n';
                lineStart = cut + 1;
                ++breaks;
            }
            word = wordEnd + 1;
        }
        // Each break made takes one newline away from the run, which keeps the number of lines
        // within the allowance. If "aa bb" fits and "aa bb cc" does not, "aa bb cc\n\n" becomes
        // "aa bb\ncc \n" and yields two lines.
        for (int i = 0; i < breaks; ++i)
            wrapped[end + static_cast<size_t>(i)] = ' ';
        start = runEnd;
    }
    lines.RemoveAll();
    size_t lineStart = 0;
    bool afterNewline = false;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        const bool newline = wrapped[i] == '\n';
        const bool inRun = newline && afterNewline;
        afterNewline = newline;
        if (!newline)
            continue;
        // A run of newlines leaves one.
        if (inRun) {
            wrapped[i] = ' ';
            continue;
        }
        CString line(wrapped.c_str() + lineStart, static_cast<int>(i - lineStart));
        // Trimming also drops the blanks that took the place of surplus newlines, which would
        // otherwise lead the next line.
        line.Trim();
        if (!line.IsEmpty())
            lines.Add(line);
        lineStart = i + 1;
    }
}

namespace {

int MaskStride(int width)
{
    // Rounds up to whole 32-bit words and returns bytes: a width of 32 gives 4 and 33 gives 8. The
    // size of every mask and OpenGL's unpack alignment of 4 rest on this.
    return ((width + 31) / 32) * 4;
}

// A one-bit mask as glBitmap reads it: rows bottom-up, padded to 32 bits, first pixel in the
// high bit.
struct LabelMask {
    LabelMask(int w, int h, bool set) : width(w), height(h), bits(size_t(MaskStride(w)) * size_t(h), set ? 0xFF : 0) {}
    // Row 0 is the bottom row. Pixel 10 is found in byte 1 under the bit 0x80 >> 2 = 0x20. There
    // is no range check, so callers have to keep x and row inside the mask.
    void Set(int x, int row, bool on)
    {
        unsigned char& byte = bits[size_t(row) * size_t(MaskStride(width)) + size_t(x / 8)];
        const unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
        byte = on ? (byte | bit) : (byte & ~bit);
    }
    // Hands out a copy made with new[], which belongs to the caller; the mask keeps its own bits.
    unsigned char* Release() const
    {
        auto* owned = new unsigned char[bits.size()];
        std::memcpy(owned, bits.data(), bits.size());
        return owned;
    }
    int width, height;
    std::vector<unsigned char> bits;
};

// A memory DC with a bottom-up DIB section selected: one bit (colour 0 white, 1 black, all clear)
// or 32 bits.
class LabelCanvas {
public:
    LabelCanvas(int width, int height, int bitCount) : m_hdc(CreateCompatibleDC(nullptr))
    {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = height;
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bitCount);
        info.header.biCompression = BI_RGB;
        // Black text therefore writes ones, and glBitmap draws the ones. With the two entries
        // exchanged it would draw the surroundings of the letters instead.
        info.colors[0] = RGBQUAD{255, 255, 255, 0};
        info.colors[1] = RGBQUAD{0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(m_hdc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        if (m_hBitmap)
            m_hOld = SelectObject(m_hdc, m_hBitmap);
        // The same row padding as MaskStride for one bit per pixel, so the section's bytes can go
        // to glBitmap unchanged.
        m_nBytes = size_t(((width * bitCount + 31) / 32) * 4) * size_t(height);
    }
    // Putting the old font back returns the label font, which is then deleted. The bitmap is
    // likewise deselected before it is deleted, and its bits go with it, so Bits has to be copied
    // or used up while the canvas exists.
    ~LabelCanvas()
    {
        if (m_hFont)
            DeleteObject(SelectObject(m_hdc, m_hOldFont));
        if (m_hBitmap) {
            SelectObject(m_hdc, m_hOld);
            DeleteObject(m_hBitmap);
        }
        DeleteDC(m_hdc);
    }
    LabelCanvas(const LabelCanvas&) = delete;
    LabelCanvas& operator=(const LabelCanvas&) = delete;

    // Has to be checked before drawing or reading Bits, as creating the section can fail.
    bool IsValid() const { return m_hBitmap && m_pBits; }
    // The font selected, advanced graphics mode for turned text, transparent text background.
    void SelectLabelFont(const LOGFONT& font)
    {
        m_hFont = CreateFontIndirect(&font);
        m_hOldFont = SelectObject(m_hdc, m_hFont);
        if (font.lfEscapement || font.lfOrientation)
            SetGraphicsMode(m_hdc, GM_ADVANCED);
        SetBkMode(m_hdc, TRANSPARENT);
    }
    HDC Get() const { return m_hdc; }
    unsigned char* Bits() const { return static_cast<unsigned char*>(m_pBits); }
    size_t Bytes() const { return m_nBytes; }

private:
    HDC m_hdc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    HFONT m_hFont = nullptr;
    HGDIOBJ m_hOldFont = nullptr;
    void* m_pBits = nullptr;
    size_t m_nBytes = 0;
};

// glBitmap from the raster position of the text origin, moved by (x, y) first.
void DrawMaskAt(int x, int y, int width, int height, const unsigned char* bits)
{
    // glRasterPos takes over the current colour, so the colour has to be set before the call. The
    // position is valid only if the origin itself is in view; otherwise nothing is drawn.
    glRasterPos4d(0, 0, -1e-7, 1);
    // A bitmap of size 0 only moves the raster position, and the move does not make it invalid. A
    // label can thus start beyond the left or lower edge of the window and still show the rest.
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(x), static_cast<GLfloat>(y), nullptr);
    glBitmap(width, height, 0, 0, 0, 0, bits);
}

COLORREF ColorOf(const float rgb[3])
{
    // Clamps first, then rounds to the nearest step: 0.5 gives 128 and 1.5 gives 255, where an
    // unclamped value would overflow the byte.
    auto channel = [](float v) { return static_cast<BYTE>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return RGB(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
}

// The text's origin in window coordinates, through the current model-view matrix, the camera's
// projection (the area's while picking, where a pick matrix is current) and the GL viewport.
bool ProjectOrigin(CVGLRenderArea* area, CVState* state, const double object[3], double window[3], double model[16],
                   double projection[16], int viewport[4])
{
    // The matrices and the viewport stay in the caller's arrays, so that a gluUnProject with the
    // same values leads back into the same coordinates.
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    if (state && state->IsRecordingPath())
        std::memcpy(projection, area->GetProjectionMatrix(), 16 * sizeof(double));
    else
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
    area->GetGLViewport(viewport);
    return gluProject(object[0], object[1], object[2], model, projection, viewport, &window[0], &window[1],
                      &window[2]) == GL_TRUE;
}

// The lines of a label, each drawn one line height on from the one before (`step` pixels across
// the lines, along x for near-vertical text); an empty line gives its place back, so the next
// line lands on the line before it.
template <typename Draw>
void StackLabelLines(const CStringArray& lines, bool lastFirst, bool nearVertical, int step, int x, int y, Draw draw)
{
    const int count = static_cast<int>(lines.GetSize());
    for (int n = 0; n < count; ++n) {
        // A copy, so draw may change the line without touching the caller's array.
        CString line = lines[lastFirst ? count - 1 - n : n];
        if (n > 0)
            (nearVertical ? x : y) += step;
        // Starting at y 100 with a step of -16, the lines "A", "" and "B" draw A at 100 and B at
        // 84: the empty line leaves no gap.
        if (line.IsEmpty()) {
            (nearVertical ? x : y) -= step;
            continue;
        }
        draw(line, x, y);
    }
}

bool IsScriptFont(HDC hdc, const TEXTMETRIC& tm)
{
    char face[LF_FACESIZE] = {};
    GetTextFace(hdc, LF_FACESIZE, face);
    return tm.tmPitchAndFamily == 0x47 && std::strcmp(face, "Comic Sans MS") != 0;
}

}  // namespace

void CVBitmapFontStyle::CorrectVerticalTextSpacing(CString& line)
{
    CString spaced;
    for (int i = 0; i < line.GetLength(); ++i) {
        // Each blank becomes five, which widens the gaps between words in lines whose letters
        // stand upright while the line runs vertically.
        spaced += line[i];
        if (line[i] == ' ')
            spaced += "    ";
    }
    line = spaced;
}

// Brings the stored mask up to date and leaves the font it was made for in `font`. A return of 1
// does not promise a mask, because DrawGDIBitmapText can stop early with nothing stored, so
// callers still check the bits they get.
int CVBitmapFontStyle::UpdateTextBitmap(CVText* text, CVGLRenderArea* area, LOGFONT& font)
{
    font = GetLogfont();
    font.lfHeight = ComputeLogfontHeight(font.lfHeight, area, 1);
    font.lfEscapement = SweepAngle(font.lfEscapement);
    font.lfOrientation = SweepAngle(font.lfOrientation);
    if (font.lfHeight == 0)
        return 0;
    CVBitmapFontCacheElement wanted;
    wanted.SetLogfont(font);
    if (text->IsModified() || !m_lastFont.Matches(&wanted)) {
        text->SetModifiedFlag(0);
        m_lastFont.SetLogfont(font);
        DrawGDIBitmapText(text, font, area);
    }
    return 1;
}

void CVBitmapFontStyle::Render(CVState* state, CVGLRenderArea* area, CVAppearance*, CVText* text)
{
    if (!text || text->string.GetNum() == 0 || (text->string.GetNum() == 1 && text->string[0].IsEmpty()))
        return;
    // A pick needs an area that can be hit, so the label's rectangle is drawn as geometry in place
    // of its bitmap.
    if (state && state->IsRecordingPath()) {
        RenderBackgroundPolygon(text, area, state);
        return;
    }
    LOGFONT font = GetLogfont();
    font.lfHeight = ComputeLogfontHeight(font.lfHeight, area, 1);
    font.lfEscapement = SweepAngle(font.lfEscapement);
    font.lfOrientation = SweepAngle(font.lfOrientation);
    if (font.lfHeight == 0)
        return;
    if (m_bOpenGLBitmapText) {
        DrawOpenGLBitmapText(text, font, area);
        return;
    }
    const int escapement = font.lfEscapement, orientation = font.lfOrientation;
    // These are the angles that DrawAntialiasedText is used for; text at 30 degrees, for example,
    // goes through the mask even if antialiasing is asked for.
    const bool turnable = (escapement == 0 && orientation == 0) || (IsVertical(escapement) && orientation == 0) ||
                          ((escapement == 450 || escapement == 900 || escapement == 2700 || escapement == 3150) &&
                           escapement == orientation);
    const bool antialiased = text->IsAntialiased() && !background.GetValue() && turnable;
    // With a drop shadow the mask is still needed, since the shadow is drawn from it; the
    // antialiased text then goes on top further down.
    if (antialiased && !text->IsDropShadowed()) {
        DrawAntialiasedText(text, font, area);
        return;
    }
    // The bits are fetched only after this call, because it may free the old mask and store a new
    // one.
    UpdateTextBitmap(text, area, font);
    short x, y, width, height;
    unsigned char* bits;
    text->GetDIBInfo(x, y, width, height, bits);
    if (!bits || width <= 0 || height <= 0)
        return;
    // The masks take their colour from the current colour, and lighting would replace it. Neither
    // this state nor the depth test is switched back here.
    glDisable(GL_LIGHTING);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (drawOnTop.GetValue())
        glDisable(GL_DEPTH_TEST);
    // Background, shadow and text are drawn in this order because each is meant to cover the one
    // before.
    if (background.GetValue())
        DrawBackground(text, area);
    if (text->IsDropShadowed())
        DrawShadow(text, font, area);
    if (antialiased)
        DrawAntialiasedText(text, font, area);
    else
        DrawMaskAt(x, y, width, height, bits);
}

// Finds the label's rectangle in the coordinates of the current model-view matrix by projecting
// the origin, adding the pixel offsets and projecting back at the same depth. With x 4 and width
// 100, two corners lie 4 and two 104 pixels right of the origin. The corners are usable only when
// 1 is returned.
int CVBitmapFontStyle::GetTextWorldCoord(CVText* text, CVGLRenderArea* area, CVState* state, Point3fStruct corners[4])
{
    if (!area || !wglGetCurrentContext())
        return 0;
    LOGFONT font;
    if (!UpdateTextBitmap(text, area, font))
        return 0;
    short x, y, width, height;
    unsigned char* bits;
    // The background rectangle is preferred, as it surrounds the text; the text's own rectangle
    // serves when there is no background.
    text->GetBackDIBInfo(x, y, width, height, bits);
    if (!bits)
        text->GetDIBInfo(x, y, width, height, bits);
    if (!bits || width <= 0 || height <= 0)
        return 0;
    const double origin[3] = {0, 0, 0};
    double window[3], model[16], projection[16];
    int viewport[4];
    if (!ProjectOrigin(area, state, origin, window, model, projection, viewport))
        return 0;
    const double xs[4] = {double(x), double(x + width), double(x + width), double(x)};
    const double ys[4] = {double(y), double(y), double(y + height), double(y + height)};
    for (int i = 0; i < 4; ++i) {
        double world[3] = {0, 0, 0};
        if (gluUnProject(window[0] + xs[i], window[1] + ys[i], window[2], model, projection, viewport, &world[0],
                         &world[1], &world[2]) != GL_TRUE)
            return 0;
        corners[i] = Point3fStruct{float(world[0]), float(world[1]), float(world[2])};
    }
    return 1;
}

void CVBitmapFontStyle::ComputeBoundingBox(CVState* state, CVGLRenderArea* area, CVBox3f* box, CVText* text)
{
    Point3fStruct corners[4];
    // When the corners cannot be computed the box stays as it was, so the label adds nothing to
    // it.
    if (!box || !text || !GetTextWorldCoord(text, area, state, corners))
        return;
    for (const Point3fStruct& corner : corners)
        box->Union(corner);
}

void CVBitmapFontStyle::RenderBackgroundPolygon(CVText* text, CVGLRenderArea* area, CVState* state)
{
    Point3fStruct corners[4];
    if (!GetTextWorldCoord(text, area, state, corners))
        return;
    glPushAttrib(GL_ENABLE_BIT);
    // The quad has to show from either side, whichever way the transforms make it wind; the
    // attribute push brings culling back afterwards.
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS);
    for (const Point3fStruct& corner : corners)
        glVertex3f(corner.x, corner.y, corner.z);
    glEnd();
    glPopAttrib();
}

// Draws the lines in black on a one-bit canvas and stores a copy in the text. Two positions are
// worked out: originX and originY say where the text starts inside the canvas, offsetX and offsetY
// where the canvas lies relative to the raster position. The old bitmaps are freed first, so an
// early return leaves the text without one.
void CVBitmapFontStyle::DrawGDIBitmapText(CVText* text, const LOGFONT& font, CVGLRenderArea*)
{
    text->FreeDIB();
    text->FreeBackDIB();
    CStringArray lines;
    LinesOf(text, lines);
    const TextSizeStruct size = ComputeTextSize(lines, font);
    int W = static_cast<int>(size.width);
    int H = static_cast<int>(size.ascent + size.descent);
    if (W < 1 || H < 1)
        return;

    MeasuringDC measure(font);
    const TEXTMETRIC& tm = measure.tm;
    const int escapement = font.lfEscapement, orientation = font.lfOrientation;
    const int avg = tm.tmAveCharWidth, asc = tm.tmAscent, desc = tm.tmDescent, lead = tm.tmInternalLeading;
    const double s = std::fabs(std::sin((orientation / 10) * std::numbers::pi / 180));
    // F and B are the room one character takes horizontally and vertically at this orientation.
    // With ascent 13 and average width 7 they are 7 and 13 when upright, and 13 and 7 at 90
    // degrees.
    const int F = static_cast<int>(asc * s + avg * (1 - s));
    const int B = static_cast<int>(avg * s + asc * (1 - s));
    const bool script = IsScriptFont(measure.Get(), tm);
    UINT align = TA_BOTTOM;
    int originX = 0, originY = 0, offsetX = 0, offsetY = 0;
    if (escapement == 0) {
        W += avg / 2;
        H += lead;
        originX = script ? -(avg / 2) / 2 : avg / 2;
        // With TA_BOTTOM at H the lowest line rests on the canvas's lower edge, and the offset of
        // -desc then puts its baseline on the raster origin. The leading is added to H because
        // ComputeTextSize left it out of the ascent.
        originY = H;
        offsetX = -avg / 2;
        offsetY = -desc;
        if (orientation != 0) {
            originY = IsNearVertical(orientation) ? avg : 0;
            if (orientation > 900 && orientation <= 1800)
                originX += 2 * avg;
            else if (orientation > 1800)
                originX += avg;
            if (orientation < 900 || orientation > 2700)
                align = TA_TOP | TA_LEFT;
        }
    } else if (IsVertical(escapement) && orientation == escapement) {
        W += lead;
        H += avg / 2;
        offsetX = offsetY = -avg / 2;
        originY = script ? avg : 0;
        if (escapement == 900) {
            align = TA_BOTTOM | TA_RIGHT;
            originX = W;
        }
    } else if (IsVertical(escapement)) {
        W += lead;
        offsetX = -lead;
        offsetY = -desc;
        originX = avg;
        originY = desc;
        if (escapement == 900)
            align = TA_BOTTOM | TA_RIGHT;
    } else if (escapement == orientation) {
        offsetX = desc - F;
        offsetY = -B;
        // The starting corner follows the direction of the text so that it runs into the canvas:
        // lower left below 90 degrees, lower right up to 180, upper right up to 270 and upper left
        // beyond.
        if (escapement < 450) {
            originX = F, originY = H + desc;
        } else if (escapement < 900) {
            originX = F, originY = H;
        } else if (escapement <= 1350) {
            originX = W, originY = H - B;
        } else if (escapement < 1800) {
            originX = W, originY = H - B - desc;
        } else if (escapement < 2250) {
            originX = W - F, originY = -desc;
        } else if (escapement < 2700) {
            originX = W - F, originY = 0;
        } else {
            originX = F, originY = 0;
            align = TA_TOP | TA_LEFT;
        }
    } else {
        offsetX = -F;
        offsetY = -B;
        if (escapement < 900)
            originX = F, originY = H;
        else if (escapement < 1800)
            originX = W - F, originY = H;
        else if (escapement < 2700)
            originX = W - F, originY = B;
        else
            originX = F, originY = B;
    }

    const CString major = GetMajorJustify(), minor = GetMinorJustify();
    const int count = static_cast<int>(lines.GetSize());
    if (major == "MIDDLE")
        offsetX -= (W - originX) / 2;
    else if (major == "END")
        offsetX += originX - W;
    // offsetY starts at -desc. For three lines of height 16 with ascent 13 and descent 3, BASE
    // gives -35, which puts the top line's baseline on the origin, BEGIN gives -48, MIDDLE -24 and
    // END 0.
    if (escapement == 0) {
        if (minor == "BEGIN" || minor == "BASE") {
            if (minor == "BEGIN")
                offsetY -= tm.tmAscent;
            offsetY -= (count - 1) * tm.tmHeight;
        } else if (minor == "MIDDLE") {
            offsetY += tm.tmDescent - tm.tmHeight * count / 2;
        } else if (minor == "END") {
            offsetY += tm.tmDescent;
        }
    } else if (minor == "BEGIN") {
        offsetY += B - H;
    } else if (minor == "MIDDLE") {
        offsetY -= (H - B) / 2;
    } else if (escapement == orientation && escapement < 900) {
        offsetY = 0;
    }

    // Eight columns are added on the left for strokes that reach past the starting point. The text
    // is drawn at x + 8 and the offset reduced by 8, so the two cancel out. Italic text gets half
    // a character more on the right for its slant.
    const int bitmapWidth = W + 8 + (font.lfItalic ? avg / 2 : 0);
    LabelCanvas canvas(bitmapWidth, H, 1);
    if (!canvas.IsValid())
        return;
    HDC hdc = canvas.Get();
    canvas.SelectLabelFont(font);
    SetTextAlign(hdc, align);
    SetTextColor(hdc, RGB(0, 0, 0));

    const bool nearVertical = IsNearVertical(escapement);
    if (count == 1 && !nearVertical && escapement == 0) {
        TextOut(hdc, originX + 8, originY, lines[0].GetString(), lines[0].GetLength());
    } else {
        const bool spread = IsVertical(escapement) && orientation == 0;
        // The lines are stacked upwards from the lower edge, so the last line goes first when the
        // text reads from top to bottom.
        StackLabelLines(lines, topToBottom.GetValue(), nearVertical, -tm.tmHeight, originX, originY,
                        [&](CString& line, int x, int y) {
                            if (spread)
                                CorrectVerticalTextSpacing(line);
                            const int cx = static_cast<int>(measure.Extent(line).cx);
                            if (!nearVertical) {
                                if (major == "MIDDLE")
                                    x += (W - cx - originX) / 2;
                                else if (major == "END")
                                    x += W - cx - originX;
                            } else if (count > 1 && minor == "MIDDLE") {
                                y -= (H - cx - originX - 2) / 2;
                            }
                            TextOut(hdc, x + 8, y, line.GetString(), line.GetLength());
                        });
    }
    // GDI may still hold drawing calls in its batch; they have to be carried out before the
    // section's memory is read directly.
    GdiFlush();
    // The section's memory goes when the canvas is destroyed, so the text is given a copy of its
    // own.
    auto* bits = new unsigned char[canvas.Bytes()];
    std::memcpy(bits, canvas.Bits(), canvas.Bytes());
    text->SetDIBInfo(static_cast<short>(offsetX - 8), static_cast<short>(offsetY), static_cast<short>(bitmapWidth),
                     static_cast<short>(H), bits);
    if (background.GetValue())
        CreateBackgroundBitmap(text);
}

// Builds a mask larger than the text by the margin `a` on each side, and at least by 1. It also
// moves the text so that the outer edge of the background, not the text, meets the anchor, so it
// may run only once for each new text bitmap; a second run would move the text again.
void CVBitmapFontStyle::CreateBackgroundBitmap(CVText* text)
{
    text->FreeBackDIB();
    short x, y, width, height;
    unsigned char* bits;
    text->GetDIBInfo(x, y, width, height, bits);
    if (!bits)
        return;
    int a = backgroundMargin.GetValue() > 0 ? static_cast<int>(backgroundMargin.GetValue()) : 1;
    const bool ragged = backgroundStyle >= 6 && backgroundStyle <= 8;
    if (ragged)
        a += static_cast<int>(a * 0.5);
    // The eight spare columns at the left of the text bitmap are left out. With width 108, x -12
    // and a margin of 4, the background is 108 wide and starts at -8, while the text itself starts
    // at -4 and ends at 96.
    const int w = width + 2 * a - 8, h = height + 2 * a;
    if (w < 1 || h < 1)
        return;
    LabelMask mask(w, h, true);
    int backX = x - a + 8, backY = y - a;
    const CString major = GetMajorJustify(), minor = GetMinorJustify();
    if (major == "BEGIN") {
        backX = x + 8;
        x = static_cast<short>(x + a);
    } else if (major == "END") {
        backX = x - 2 * a + 8;
        x = static_cast<short>(x - a);
    }
    if (minor == "BEGIN") {
        y = static_cast<short>(y - a);
        backY -= a;
    } else if (minor == "END") {
        y = static_cast<short>(y + a);
        backY += a;
    }
    text->SetDIBInfo(x, y, width, height, bits);
    if (backgroundStyle == 1) {
        // Clearing all but the outermost pixels leaves a frame one pixel wide, which
        // DrawBackground draws in the border colour without filling it.
        for (int row = 1; row < h - 1; ++row)
            for (int col = 1; col < w - 1; ++col)
                mask.Set(col, row, false);
    } else if (ragged) {
        // Random depths along all four edges, smoothed twice, eaten in from each edge.
        const int n = 2 * (w + h) + 2 * a;
        std::vector<double> depth(static_cast<size_t>(n));
        for (double& d : depth)
            d = static_cast<int>(std::rand() / 32767.0 * a);
        // Each pass averages an entry with those after it, fewer of them near the end of the
        // array. At least the entry itself is counted, so `used` is never 0.
        for (int window : {8, 7}) {
            std::vector<double> smooth(depth.size());
            for (int i = 0; i < n; ++i) {
                double sum = 0;
                int used = 0;
                for (int k = i; k < i + window && k < n; ++k, ++used)
                    sum += depth[size_t(k)];
                smooth[size_t(i)] = sum / used;
            }
            depth.swap(smooth);
        }
        // The cap at `a` keeps the torn edge inside the margin, so it does not reach under the
        // text. The index runs on across the four edges, which gives each edge its own stretch of
        // depths.
        auto depthAt = [&](int i) { return std::min(static_cast<int>(depth[size_t(i)]), a); };
        int i = 0;
        for (int col = 0; col < w; ++col, ++i)
            for (int k = 0; k < depthAt(i); ++k)
                mask.Set(col, h - 1 - k, false);
        for (int row = h - 1; row >= 0; --row, ++i)
            for (int k = 0; k < depthAt(i); ++k)
                mask.Set(w - 1 - k, row, false);
        for (int col = w - 1; col >= 0; --col, ++i)
            for (int k = 0; k < depthAt(i); ++k)
                mask.Set(col, k, false);
        for (int row = 0; row < h; ++row, ++i)
            for (int k = 0; k < depthAt(i); ++k)
                mask.Set(k, row, false);
    }
    text->SetBackDIBInfo(static_cast<short>(backX), static_cast<short>(backY), static_cast<short>(w),
                         static_cast<short>(h), mask.Release());
}

void CVBitmapFontStyle::DrawBackground(CVText* text, CVGLRenderArea* area)
{
    short x, y, width, height;
    unsigned char* bits;
    text->GetBackDIBInfo(x, y, width, height, bits);
    if (!bits)
        return;
    // The text is drawn after the background in the current colour, so that colour is saved here
    // and set again at the end.
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    const int style = backgroundStyle;
    if (style == 4 || style == 5 || style == 7) {
        int vx, vy, vw, vh;
        area->GetViewport(vx, vy, vw, vh);
        // The shadow lies right of and below the label by half a percent of the viewport height,
        // but at least 3 pixels: 6 for a height of 1200, 3 for 400.
        const int shift = std::max(3, static_cast<int>(vh * 0.005));
        const RGBAColorStruct& shadow = area->GetDropShadowColor();
        glColor4f(shadow.red, shadow.green, shadow.blue, shadow.alpha);
        DrawMaskAt(x + shift, y - shift, width, height, bits);
    }
    const RGBColorStruct& back = backgroundColor.GetValue();
    if (style == 1 || style == 3 || style == 5 || style == 8) {
        const RGBColorStruct& border = borderColor.GetValue();
        glColor4f(border.red, border.green, border.blue, 1);
        DrawMaskAt(x, y, width, height, bits);
        // The border is what remains of the first mask when a smaller one is laid over it in the
        // background colour, one pixel in from each side. Style 1 is skipped because its mask is
        // already an empty frame.
        if (style != 1 && width > 2 && height > 2) {
            const LabelMask inside(width - 2, height - 2, true);
            glColor4f(back.red, back.green, back.blue, 1);
            DrawMaskAt(x + 1, y + 1, inside.width, inside.height, inside.bits.data());
        }
    } else {
        glColor4f(back.red, back.green, back.blue, 1);
        DrawMaskAt(x, y, width, height, bits);
    }
    glColor4fv(current);
}

void CVBitmapFontStyle::DrawShadow(CVText* text, const LOGFONT& font, CVGLRenderArea* area)
{
    short x, y, width, height;
    unsigned char* bits;
    text->GetDIBInfo(x, y, width, height, bits);
    if (!bits || width <= 0 || height <= 0)
        return;
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    GLfloat light[4] = {0, 0, 1, 0};
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    // Rounds the angle to the nearest ten degrees: 900 gives 9 and 2700 gives 27. For these the
    // label's thickness is its width, for 0 and 180 degrees its height, and for other angles it is
    // computed from the font and the number of lines.
    const int sector = (SweepAngle(font.lfEscapement) + 50) / 100;
    int extent;
    if (sector == 0 || sector == 18) {
        extent = height;
    } else if (sector == 9 || sector == 27) {
        extent = width;
    } else {
        MeasuringDC measure(font);
        extent = measure.tm.tmAscent + measure.tm.tmDescent > 0
                     ? std::max(1, text->string.GetNum()) * (measure.tm.tmAscent + measure.tm.tmDescent)
                     : height;
    }
    // The distance is a tenth of the thickness and at least 2, negated so that the shadow falls
    // away from the light. For a thickness of 40 it is -4; a light at (0, 0, 1) then gives a base
    // of 4 to the right and, after truncation, 0 vertically.
    const int d = -std::max(2, static_cast<int>(extent * 0.1));
    const int baseX = static_cast<int>((light[0] - 1) * d), baseY = static_cast<int>((light[1] - 0.1) * d);
    static const struct {
        int dx, dy;
        float factor;
    } copies[] = {{1, 1, 1.2f},  {-1, -1, 1.2f}, {3, -1, 1.2f}, {1, -3, 1.2f}, {0, 0, 1.15f},
                  {2, 0, 1.15f}, {0, -2, 1.15f}, {2, -2, 1.15f}, {1, -1, 1.1f}};
    const RGBAColorStruct& shadow = area->GetDropShadowColor();
    // The copies surround a point one pixel right of and below the base and overlap most near it,
    // which makes the shadow fade outwards. The alpha of 0.1 takes effect only with blending on,
    // which is not switched here.
    for (const auto& copy : copies) {
        glColor4f(shadow.red * copy.factor, shadow.green * copy.factor, shadow.blue * copy.factor, 0.1f);
        DrawMaskAt(x + baseX + copy.dx, y + baseY + copy.dy, width, height, bits);
    }
    glColor4fv(current);
}

// Writes the text with GDI into the area's device context, on top of what is there, without a
// bitmap. All positions are therefore in GDI's downward coordinates. If the area has no device
// context or the origin cannot be projected, nothing is drawn.
void CVBitmapFontStyle::DrawAntialiasedText(CVText* text, const LOGFONT& font, CVGLRenderArea* area)
{
    if (!area || !area->GetHdc())
        return;
    const double origin[3] = {0, 0, 0};
    double window[3], model[16], projection[16];
    int viewport[4];
    if (!ProjectOrigin(area, nullptr, origin, window, model, projection, viewport))
        return;
    int vx, vy, vw, vh;
    area->GetViewport(vx, vy, vw, vh);
    const double scale = std::min(area->GetGlobalScaleFactor(), 1.0f);
    int x = static_cast<int>(scale * window[0]);
    // OpenGL counts y from the bottom and GDI from the top: at scale 1 and viewport height 600, a
    // window y of 150 becomes 450.
    int y = static_cast<int>(scale * vh) - static_cast<int>(scale * window[1]);

    HDC hdc = area->GetHdc();
    const int escapement = font.lfEscapement, orientation = font.lfOrientation;
    if (escapement || orientation)
        SetGraphicsMode(hdc, GM_ADVANCED);
    LOGFONT selected = font;
    SelectFont(hdc, selected);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SetTextColor(hdc, ColorOf(CVGetCacheManagerPtr()->m_currentColor));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);

    CStringArray lines;
    LinesOf(text, lines);
    const int count = static_cast<int>(lines.GetSize());
    const CString major = GetMajorJustify(), minor = GetMinorJustify();
    const bool nearVertical = IsNearVertical(escapement);
    UINT align = TA_LEFT;
    if (!nearVertical) {
        if (major == "MIDDLE")
            align = TA_CENTER;
        else if (major == "END")
            align = TA_RIGHT;
        if (escapement == 450)
            x += tm.tmDescent;
        else if (escapement == 3150)
            x -= 2 * tm.tmDescent;
        const int slant = (escapement == 450 || escapement == 3150) ? tm.tmDescent : 0;
        if (minor == "BEGIN") {
            align |= TA_BOTTOM;
            y += tm.tmHeight - slant;
        } else if (minor == "BASE") {
            align |= TA_BASELINE;
        } else if (minor == "MIDDLE") {
            align |= TA_BOTTOM;
            y += tm.tmHeight * count / 2;
        } else if (minor == "END") {
            align |= TA_BOTTOM;
        } else {
            align |= TA_TOP;
        }
        if (count > 1 && (minor == "MIDDLE" || minor == "END"))
            y -= (count - 1) * tm.tmHeight;
    } else {
        // For near-vertical text the flags change places: the major justification chooses top or
        // bottom, and the minor one left, centre or right, which act along the running direction.
        align = major == "END" ? TA_TOP : TA_BOTTOM;
        if (count == 1 && major == "MIDDLE")
            x += tm.tmHeight / 2;
        if (escapement == 2700 || (major == "MIDDLE" && escapement == 900))
            x -= tm.tmAscent;
        if ((escapement == 900 || escapement == 2700) && orientation == 0)
            x += tm.tmDescent + 1;
        if (minor == "BEGIN") {
            if (escapement < 1800) {
                align |= TA_RIGHT;
                y += tm.tmDescent - 1;
            } else if (escapement == 2700) {
                y += tm.tmDescent;
            }
        } else if (minor == "MIDDLE") {
            align |= TA_CENTER;
            if (escapement == 2700 && orientation == 0)
                y += tm.tmDescent;
        } else {
            if (escapement >= 1800)
                align |= TA_RIGHT;
            if ((escapement == 900 || escapement == 2700) && orientation == 0)
                y += 2 * tm.tmDescent;
        }
    }
    const UINT oldAlign = SetTextAlign(hdc, align);
    StackLabelLines(lines, topToBottom.GetValue(), nearVertical, -tm.tmHeight, x, y, [&](CString& line, int at, int row) {
        if (nearVertical && orientation == 0)
            CorrectVerticalTextSpacing(line);
        TextOut(hdc, at, row, line.GetString(), line.GetLength());
    });
    // Flushing completes the GDI drawing before the device context's settings go back and other
    // drawing to the window follows.
    GdiFlush();
    SetTextAlign(hdc, oldAlign);
    SetBkMode(hdc, oldMode);
    UnSelectFont(hdc);
    if (escapement || orientation)
        SetGraphicsMode(hdc, GM_COMPATIBLE);
}

// Fits the text into its maximum width and height and returns 1 if it still had to be cut. It may
// shrink or turn the caller's font, so the angle has to be read afterwards. Without a box the
// natural size is used. A width and height of 0 mean that there is nothing to draw. With a box,
// only the first string is used.
int CVBitmapFontStyle::ComputeClippedBitmapSize(CVText* text, LOGFONT& font, CVGLRenderArea* area,
                                                CStringArray& lines, int& width, int& height)
{
    width = height = 0;
    const float boxW = text->GetMaxWidth(), boxH = text->GetMaxHeight();
    if (boxW == 0 || boxH == 0) {
        LinesOf(text, lines);
        const TextSizeStruct size = ComputeTextSize(lines, font);
        width = static_cast<int>(size.width);
        height = static_cast<int>(size.ascent + size.descent);
        return 0;
    }
    lines.RemoveAll();
    if (text->string.GetNum() == 0)
        return 0;
    double origin[3] = {0, 0, 0}, corner[3] = {boxW, boxH, 0};
    // A negative size says in which plane the box stands: width -3 and height 2 give the corner
    // (0, 2, 3), in the y-z plane, and a negative height one in the x-z plane.
    if (boxW < 0)
        corner[0] = 0, corner[1] = std::fabs(boxH), corner[2] = std::fabs(boxW);
    else if (boxH < 0)
        corner[0] = std::fabs(boxW), corner[1] = 0, corner[2] = std::fabs(boxH);
    double projectedOrigin[3], projectedCorner[3], model[16], projection[16];
    int viewport[4];
    if (!ProjectOrigin(area, nullptr, origin, projectedOrigin, model, projection, viewport) ||
        gluProject(corner[0], corner[1], corner[2], model, projection, viewport, &projectedCorner[0],
                   &projectedCorner[1], &projectedCorner[2]) != GL_TRUE)
        return 0;
    const int spanX = static_cast<int>(std::fabs(projectedCorner[0] - projectedOrigin[0]));
    const int boxWidth = spanX - 2;
    const int boxHeight = static_cast<int>(std::fabs(projectedCorner[1] - projectedOrigin[1]));
    int vx, vy, vw, vh;
    area->GetViewport(vx, vy, vw, vh);
    // A box too small on the screen, or an origin on or outside the viewport's edge, ends here
    // with both sizes 0.
    if (spanX < 3 || boxHeight < 1 || projectedOrigin[0] <= vx || projectedOrigin[0] >= vx + vw ||
        projectedOrigin[1] <= vy || projectedOrigin[1] >= vy + vh)
        return 0;

    const CString first = text->string[0];
    int vertical = IsVertical(SweepAngle(font.lfEscapement));
    int textW = 0, textH = 0;
    GetWrapAroundTextSize(first, font, vertical, textW, textH);
    if (textW < 1 || textH < 1)
        return 0;
    // The text is turned upright when it is more than a tenth too wide and when text and box have
    // opposite shapes. Text of 200 by 50 in a box of 60 by 200 qualifies: 66 is less than 200, and
    // both long sides exceed 1.2 times the short ones.
    if (language.GetValue() == "BESTFIT" && !vertical && 1.1 * boxWidth < textW &&
        ((textW >= 1.2 * textH && boxHeight >= 1.2 * boxWidth) || (textH >= 1.2 * textW && boxWidth >= 1.2 * boxHeight))) {
        font.lfEscapement = font.lfOrientation = 900;
        vertical = 1;
        GetWrapAroundTextSize(first, font, vertical, textW, textH);
    }
    const float minSize = text->GetMinFontSize();
    auto shrink = [&]() {
        if (minSize <= 0 || (textW <= boxWidth && textH <= boxHeight))
            return;
        // The first size is estimated from the worse of the two ratios: height 20 with text 200
        // wide in a box 100 wide gives 20.99 * 0.5, so 10. From there it goes down one by one, as
        // measured sizes do not follow the font height exactly, until the text fits or the next
        // size would reach the minimum.
        const double ratio = std::min({1.0, double(boxHeight) / textH, double(boxWidth) / textW});
        int S = std::max(static_cast<int>(minSize), static_cast<int>((std::abs(font.lfHeight) + 0.99) * ratio));
        for (;; --S) {
            font.lfHeight = -S;
            GetWrapAroundTextSize(first, font, vertical, textW, textH);
            if ((textW <= boxWidth && textH <= boxHeight) || S - 1 <= minSize)
                break;
        }
    };
    shrink();
    ProcessWrapArounds(first, font, boxWidth, boxHeight, vertical, lines);
    GetWrapAroundTextSize(first, font, vertical, textW, textH);
    shrink();
    width = textW;
    height = textH;
    // The caller uses this flag to start a cut label at its beginning, where centring would lose
    // both ends.
    int clipped = 0;
    if (width > boxWidth)
        width = boxWidth, clipped = 1;
    if (height > boxHeight)
        height = boxHeight, clipped = 1;
    return clipped;
}

// Makes the bitmap anew on each call and stores nothing in the text. Without a background it is a
// one-bit mask drawn in the current colour; with one it is a 32-bit image holding both colours,
// drawn with glDrawPixels.
void CVBitmapFontStyle::DrawOpenGLBitmapText(CVText* text, LOGFONT& font, CVGLRenderArea* area)
{
    CStringArray lines;
    int W = 0, H = 0;
    const int clipped = ComputeClippedBitmapSize(text, font, area, lines, W, H);
    if (W <= 0 || H <= 0 || lines.GetSize() == 0)
        return;
    // Read only now, because ComputeClippedBitmapSize may have turned the font.
    const int escapement = SweepAngle(font.lfEscapement);
    const bool nearVertical = IsNearVertical(escapement);
    const CString major = GetMajorJustify(), minor = GetMinorJustify();
    int originX = 0, originY = 0, offsetX = 0, offsetY = 0;
    UINT align = TA_LEFT | TA_TOP;
    if (nearVertical) {
        if (major == "MIDDLE")
            offsetX = -W / 2;
        else if (major == "END")
            offsetX = -W;
        if (minor == "BEGIN") {
            offsetY = -H;
            align |= TA_RIGHT;
        } else if (minor == "MIDDLE") {
            offsetY = -H / 2;
            // An uncut label is centred about the middle of the canvas. A cut one starts at the
            // lower edge, so that the beginning of upward-running text stays visible.
            if (!clipped) {
                originY = H / 2;
                align |= TA_CENTER;
            } else {
                originY = H;
            }
        } else if (minor == "END") {
            originY = H;
        }
    } else {
        if (major == "END") {
            originX = W;
            offsetX = -W;
            align = (align & ~TA_CENTER) | TA_RIGHT;
        } else if (major == "MIDDLE") {
            offsetX = -W / 2;
            if (!clipped) {
                originX = W / 2 + 1;
                align |= TA_CENTER;
            }
        }
        // Raster offsets count upwards, so -H hangs the label below the origin and 0 stands it on
        // top. A label of 100 by 20 with MIDDLE both ways is moved by (-50, -10).
        if (minor == "BEGIN")
            offsetY = -H;
        else if (minor == "MIDDLE")
            offsetY = -H / 2;
    }

    const bool filled = background.GetValue();
    LabelCanvas canvas(W, H, filled ? 32 : 1);
    if (!canvas.IsValid())
        return;
    HDC hdc = canvas.Get();
    canvas.SelectLabelFont(font);
    const COLORREF color = ColorOf(CVGetCacheManagerPtr()->m_currentColor);
    if (filled) {
        // Red and blue swapped, so that the section's bytes read as RGBA.
        const RGBColorStruct& back = backgroundColor.GetValue();
        const float backRgb[3] = {back.blue, back.green, back.red};
        HBRUSH brush = CreateSolidBrush(ColorOf(backRgb));
        const RECT all{0, 0, W, H};
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        SetTextColor(hdc, RGB(GetBValue(color), GetGValue(color), GetRValue(color)));
    } else {
        SetTextColor(hdc, RGB(0, 0, 0));
    }
    SetTextAlign(hdc, align);
    const int count = static_cast<int>(lines.GetSize());
    if (count == 1 && escapement == 0) {
        TextOut(hdc, originX, originY, lines[0].GetString(), lines[0].GetLength());
    } else {
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        // The stacking runs down from the upper edge, opposite to DrawGDIBitmapText, and the line
        // order is reversed to match: with topToBottom set, the first line again ends up on top.
        StackLabelLines(lines, !topToBottom.GetValue(), nearVertical, tm.tmHeight, originX, originY,
                        [&](CString& line, int x, int y) { TextOut(hdc, x, y, line.GetString(), line.GetLength()); });
    }
    GdiFlush();

    glDisable(GL_LIGHTING);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (drawOnTop.GetValue())
        glDisable(GL_DEPTH_TEST);
    glRasterPos4d(0, 0, -1e-7, 1);
    glBitmap(0, 0, 0, 0, static_cast<GLfloat>(offsetX), static_cast<GLfloat>(offsetY), nullptr);
    // The section's memory can be passed directly, because OpenGL has read the pixels by the time
    // the call returns and the canvas lives until the end of the method. Its bottom-up rows are in
    // the order OpenGL expects.
    if (filled)
        glDrawPixels(W, H, GL_RGBA, GL_UNSIGNED_BYTE, canvas.Bits());
    else
        glBitmap(W, H, 0, 0, 0, 0, canvas.Bits());
}
