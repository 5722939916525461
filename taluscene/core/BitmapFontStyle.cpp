#include "BitmapFontStyle.h"

#include "GLRenderArea.h"

#include "core/TypedArrays.h"
#include "gdi/DC.h"
#include "gdi/GdiApi.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

CV_IMPLEMENT_DYNAMIC(CVBitmapFontStyle, CVBaseFontStyle)

namespace {

constexpr double kPi = 3.14159265358979323846;
const char kLineMarker[] = "^[n]^";

bool IsVertical(int escapement)
{
    return escapement == 900 || escapement == 2700;
}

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
    ~MeasuringDC()
    {
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
        DeleteDC(m_hdc);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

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

}  // namespace

CVBitmapFontStyle::CVBitmapFontStyle() = default;

int CVBitmapFontStyle::SweepAngle(int angle)
{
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
        const char* cut = newline && (!marker || newline < marker) ? newline : marker;
        if (!cut) {
            lines.Add(CString(rest));
            return;
        }
        lines.Add(CString(rest, static_cast<int>(cut - rest)));
        rest = cut + (cut == newline ? 1 : sizeof kLineMarker - 1);
    }
}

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
            float f = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
            if (m_bOpenGLBitmapText) {
                if (area && area->IsViewportFontScalingEnabled()) {
                    f *= 0.72f;
                } else if (area) {
                    int x, y, width, viewportHeight;
                    area->GetViewport(x, y, width, viewportHeight);
                    f *= std::min(static_cast<float>(viewportHeight) / 1024.0f, 1.0f);
                }
            }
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
    SetGraphicsMode(hdc, GM_ADVANCED);
    if (escapement != orientation) {
        const double sine = std::fabs(std::sin((escapement / 5) * kPi / 180));
        SetTextCharacterExtra(hdc, static_cast<int>(tm.tmAveCharWidth * sine) >> 1);
    }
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
    const double s = std::fabs(std::sin((orientation / 10) * kPi / 180));
    const auto across = static_cast<float>(static_cast<int>(2 * avg * s + asc * (1 - s)));
    const auto width = static_cast<float>(static_cast<int>(asc * s + 2 * avg * (1 - s)) + maxX);
    const auto along = static_cast<float>(maxY);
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
    LOGFONT font = GetLogfont();
    font.lfHeight = ComputeLogfontHeight(font.lfHeight, area, 1);
    textSize = ComputeTextSize(lines, font);
    if (!background.GetValue())
        return;
    float margin = backgroundMargin.GetValue();
    const float scale = area ? area->GetGlobalScaleFactor() : 1;
    if (scale > 0 && scale < 1)
        margin /= scale;
    textSize.width += 2 * margin;
    textSize.ascent += margin;
    textSize.descent += margin;
}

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
            if (spaces + 1 < newlines)
                height -= (newlines - spaces - 1) * lineHeight;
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
        const int allowed = static_cast<int>(runEnd - end) - 1;
        int breaks = 0;
        size_t lineStart = start;
        for (size_t word = start; word < end && breaks < allowed;) {
            size_t wordEnd = wrapped.find(' ', word);
            if (wordEnd == std::string::npos || wordEnd > end)
                wordEnd = end;
            const CString upTo(wrapped.c_str() + lineStart, static_cast<int>(wordEnd - lineStart));
            if (dc.Extent(upTo).cx > limit) {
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
        line.Trim();
        if (!line.IsEmpty())
            lines.Add(line);
        lineStart = i + 1;
    }
}
