// CDC: text output and measuring.
#include "gdi/DC.h"

#include "gdi/DeviceContext.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace afx::gdi;

namespace {

// A negative count means the text ends at its NUL. Otherwise count is an upper limit in bytes, and
// an earlier NUL still ends the text. The bytes are read as UTF-8, so the result can hold fewer
// characters than count.
QString toQString(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    if (count < 0)
        return QString::fromUtf8(text);
    return QString::fromUtf8(text, qsizetype(strnlen(text, size_t(count))));
}

// The default tab spacing: eight average character widths, in device pixels.
double defaultTab(const TextFont& m)
{
    return 8 * m.averageCharWidth;
}

// Width of a line with tabs expanded to stops every `tab` pixels (or at the given stops).
struct Tabs {
    std::vector<double> stops;  // device pixels from the origin; negative: right-aligned stop
    // Spacing of the stops that follow the last explicit one, or of all stops when the list is
    // empty.
    double every = 0;

    // Gives the first stop past x. With no explicit stops and a spacing of 40, x = 50 goes to
    // (floor(50 / 40) + 1) * 40 = 80.
    double next(double x) const
    {
        // The small tolerance makes text that ends on a stop move on to the following one, so a
        // tab there still has width.
        for (double s : stops)
            if (std::fabs(s) > x + 0.01)
                return std::fabs(s);
        // A spacing of zero would divide by zero below, so it counts as one pixel.
        double step = every > 0 ? every : 1;
        double base = stops.empty() ? 0 : std::fabs(stops.back());
        // Reached only when x is within the tolerance just short of the last stop.
        if (x < base)
            return base;
        return base + (std::floor((x - base) / step) + 1) * step;
    }
};

// Positions of the pieces of a line between tabs.
struct Piece {
    QString text;
    double x;
};

// Splits the line at its tabs and measures as it goes: each piece starts at the stop after the end
// of the one before. Two tabs in a row give an empty piece, which still moves on by a stop.
// Without tabs the line stays one piece at 0, so tabs is read only when it is non-null. The
// optional width receives the end of the last piece.
std::vector<Piece> layOutTabs(const QString& line, TextFont& m, const Tabs* tabs, double* width)
{
    std::vector<Piece> pieces;
    double x = 0;
    const QStringList parts = tabs ? line.split(QLatin1Char('\t')) : QStringList{line};
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            x = tabs->next(x);
        pieces.push_back({parts[i], x});
        x += m.advance(parts[i]);
    }
    if (width)
        *width = x;
    return pieces;
}

// The width of a line with its tabs expanded.
double textWidth(const QString& line, TextFont& m, const Tabs* tabs)
{
    // The common case without a tab skips building the pieces.
    if (!tabs || !line.contains(QLatin1Char('\t')))
        return m.advance(line);
    double width = 0;
    layOutTabs(line, m, tabs, &width);
    return width;
}

}  // namespace

// Draws one run of text with its reference point at a device position, aligned, rotated by the
// font's escapement, over the text background when the background mode is opaque.
static double drawRun(HDC hdc, QPointF at, const QString& text, const std::vector<double>* advances,
                      const QRectF* opaque, const QRectF* clip)
{
    const bool rop = hdc->state.rop2 != R2_COPYPEN;
    TextFont& m = hdc->textFont(rop);
    const QFont& font = m.font;
    double width = 0;
    // Given advances replace the measured width, so alignment and the background follow the
    // caller's spacing.
    if (advances)
        for (double a : *advances)
            width += a;
    else
        width = m.advance(text);
    const double ascent = m.ascent, descent = m.descent;
    const UINT align = hdc->state.textAlign;
    double ox = 0;
    // TA_CENTER contains the TA_RIGHT bit, so it is compared as a whole and tested first; a plain
    // bit test would take centred text for right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        ox = -width / 2;
    else if (align & TA_RIGHT)
        ox = -width;
    // Distance from the reference point down to the baseline. With ascent 12 and descent 3, top
    // alignment gives 12, TA_BASELINE 0 and TA_BOTTOM -3. TA_BASELINE contains the TA_BOTTOM bit,
    // hence the same order of tests as above.
    double baseline = ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -descent;
    // lfEscapement counts tenths of a degree anticlockwise, while QPainter turns clockwise for
    // positive angles, so the rotation below negates it.
    const double angle = (hdc->state.font ? hdc->state.font->font.lfEscapement : 0) / 10.0;
    const QColor ink = hdc->color(hdc->state.textColor);
    const QColor bk = hdc->color(hdc->state.bkColor);
    const bool opaqueText = hdc->state.bkMode == OPAQUE;
    hdc->render([&](QPainter& p) {
        // The rectangle and the clip are in device coordinates, so both come before the painter is
        // moved and turned.
        if (opaque)
            p.fillRect(*opaque, bk);
        // An existing clip is narrowed, not replaced, so drawing stays inside it.
        if (clip)
            p.setClipRect(*clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        // Moving first makes the reference point the pivot of the rotation; from here on
        // coordinates are relative to it.
        p.translate(at);
        p.rotate(-angle);
        // Filled after the rotation, so the background turns with the text.
        if (opaqueText)
            p.fillRect(QRectF(ox, baseline - ascent, width, ascent + descent), bk);
        p.setFont(font);
        p.setPen(ink);
        if (!advances) {
            m.drawText(p, QPointF(ox, baseline), text);
            return;
        }
        // With explicit advances each character is placed by itself; one beyond the end of the
        // list takes the font's own advance.
        double x = ox;
        for (int i = 0; i < text.size(); ++i) {
            p.drawText(QPointF(x, baseline), QString(text[i]));
            x += i < int(advances->size()) ? (*advances)[size_t(i)] : m.metrics.horizontalAdvance(text[i]);
        }
    });
    return width;
}

// Moves the current position past text output with TA_UPDATECP.
static void advanceCurrent(HDC hdc, double width)
{
    // Tenths of a degree to radians: 900 becomes 90 degrees, about 1.571.
    const double angle = (hdc->state.font ? hdc->state.font->font.lfEscapement : 0) / 10.0 * 3.14159265358979323846 / 180;
    const UINT align = hdc->state.textAlign;
    // Left-aligned text moves the position forward along the baseline, right-aligned text moves it
    // back, and centred text leaves it in place.
    double sign = (align & TA_CENTER) == TA_CENTER ? 0 : ((align & TA_RIGHT) ? -1 : 1);
    // The width is in device pixels, so the step is taken in device space and converted back.
    // Device y grows downwards, which is why the sine is negated. The result is rounded to whole
    // logical units.
    QPointF dev = hdc->toDeviceF(hdc->state.current.x, hdc->state.current.y);
    dev += QPointF(std::cos(angle) * width * sign, -std::sin(angle) * width * sign);
    QPointF logical = hdc->toLogicalF(dev.x(), dev.y());
    hdc->state.current = {LONG(std::lround(logical.x())), LONG(std::lround(logical.y()))};
}

// A negative count fails here, unlike in DrawText and the extent methods, where it means text up
// to the NUL.
BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !text || count < 0)
        return FALSE;
    QString s = toQString(text, count);
    hdc->note("TextOut", {x, y}, s);
    const bool updateCP = hdc->state.textAlign & TA_UPDATECP;
    // With TA_UPDATECP the current position is the reference point and x and y are ignored.
    QPointF at = updateCP ? hdc->toDeviceF(hdc->state.current.x, hdc->state.current.y) : hdc->toDeviceF(x, y);
    double width = drawRun(hdc, at, s, nullptr, nullptr, nullptr);
    if (updateCP)
        advanceCurrent(hdc, width);
    return TRUE;
}

// The rectangle serves as background, as clip, as both or as neither, depending on the options. dx
// gives the advance of each character in logical units and, when present, must have an entry for
// each character of the decoded text.
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    // Null text becomes an empty string and takes the fill-only path below, whatever count says.
    QString s = toQString(text, text ? int(count) : 0);
    hdc->note("ExtTextOut", {x, y, long(options)}, s);
    QRectF box;
    if (rect) {
        QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
        box = QRectF(r);
    }
    const QRectF* opaque = rect && (options & ETO_OPAQUE) ? &box : nullptr;
    const QRectF* clip = rect && (options & ETO_CLIPPED) ? &box : nullptr;
    // Without text a call can still fill the rectangle. The current position stays where it is,
    // and the call succeeds even if nothing was filled.
    if (s.isEmpty()) {
        if (opaque) {
            QColor bk = hdc->color(hdc->state.bkColor);
            hdc->render([&](QPainter& p) { p.fillRect(*opaque, bk); }, false);
        }
        return TRUE;
    }
    std::vector<double> advances;
    // Advances become device pixels: 10 units at a scale of 1.5 are 15 pixels. The absolute value
    // keeps them positive when the x axis is mirrored.
    if (dx)
        for (int i = 0; i < s.size(); ++i)
            advances.push_back(std::fabs(dx[i] * hdc->scaleX()));
    const bool updateCP = hdc->state.textAlign & TA_UPDATECP;
    QPointF at = updateCP ? hdc->toDeviceF(hdc->state.current.x, hdc->state.current.y) : hdc->toDeviceF(x, y);
    double width = drawRun(hdc, at, s, dx ? &advances : nullptr, opaque, clip);
    if (updateCP)
        advanceCurrent(hdc, width);
    return TRUE;
}

// A run's width in device pixels and the font's cell, in logical units: as high as the text
// metrics' tmHeight, so that the extents of plain and tabbed text agree with it.
static CSize logicalExtent(HDC hdc, const TextFont& m, double width)
{
    // Ascent and descent are rounded apart, as textMetrics does. At a scale of 2, an ascent of 11
    // and a descent of 3 give 6 + 2 = 8, while rounding their sum would give 7.
    const double sy = std::fabs(hdc->scaleY());
    return CSize(int(std::lround(width / std::fabs(hdc->scaleX()))),
                 int(std::lround(std::ceil(m.ascent) / sy) + std::lround(std::ceil(m.descent) / sy)));
}

// Tab stops in logical units as device pixels from the origin.
static Tabs makeTabs(HDC hdc, const TextFont& m, int tabPositions, LPINT tabStops, int origin)
{
    Tabs tabs;
    // No stops, or a count of zero or less, means the default spacing.
    if (tabPositions <= 0 || !tabStops) {
        tabs.every = defaultTab(m);
        return tabs;
    }
    const double sx = std::fabs(hdc->scaleX());
    // A single stop is a repeating distance, not a position: 20 units at a scale of 2 put a stop
    // at every 40 pixels. At least one pixel is kept, so a stop of 0 still gives a usable spacing.
    if (tabPositions == 1) {
        tabs.every = std::max(1.0, std::abs(tabStops[0]) * sx);
        return tabs;
    }
    // Both callers pass an origin of 0, so a stop is only scaled and keeps its sign: -30 at a
    // scale of 2 becomes -60.
    for (int i = 0; i < tabPositions; ++i)
        tabs.stops.push_back(double(tabStops[i] - (tabStops[i] < 0 ? -origin : origin) + origin) * sx);
    tabs.every = defaultTab(m);
    return tabs;
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR text, int count, int tabPositions, LPINT tabStops, int tabOrigin)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !text)
        return CSize(0, 0);
    QString s = toQString(text, count);
    hdc->note("TabbedTextOut", {x, y, long(tabPositions), long(tabOrigin)}, s);
    TextFont& m = hdc->textFont();
    Tabs tabs = makeTabs(hdc, m, tabPositions, tabStops, 0);
    // Stops are measured from tabOrigin; the text starts at x.
    const double shift = (x - tabOrigin) * std::fabs(hdc->scaleX());
    // layOutTabs counts from the start of the text, so explicit stops are made relative to it.
    // With x = 30, tabOrigin = 10 and a scale of 1, a stop at 100 becomes 80 and one at -100
    // becomes -80.
    for (double& stop : tabs.stops)
        stop = stop < 0 ? -(std::fabs(stop) - shift) : stop - shift;
    double width = 0;
    std::vector<Piece> pieces = layOutTabs(s, m, &tabs, &width);
    const bool updateCP = hdc->state.textAlign & TA_UPDATECP;
    QPointF at = updateCP ? hdc->toDeviceF(hdc->state.current.x, hdc->state.current.y) : hdc->toDeviceF(x, y);
    UINT align = hdc->state.textAlign;
    // drawRun reads the alignment from the state. Clearing both bits of TA_CENTER, which include
    // TA_RIGHT, makes each piece start at its own offset; vertical alignment stays in force.
    hdc->state.textAlign = (align & ~UINT(TA_CENTER)) | TA_LEFT;
    // On a mirrored x axis the pieces step to the left in device space.
    const double direction = hdc->scaleX() < 0 ? -1 : 1;
    for (const Piece& piece : pieces)
        drawRun(hdc, at + QPointF(piece.x * direction, 0), piece.text, nullptr, nullptr, nullptr);
    // Must be restored before advanceCurrent, which takes the direction of its move from the
    // alignment.
    hdc->state.textAlign = align;
    if (updateCP)
        advanceCurrent(hdc, width);
    return logicalExtent(hdc, m, width);
}

// Lays the text out as TabbedTextOut does but draws nothing. There is no tab origin, so the stops
// count from the start of the text.
CSize CDC::GetTabbedTextExtent(LPCTSTR text, int count, int tabPositions, LPINT tabStops) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !text)
        return CSize(0, 0);
    TextFont& m = hdc->textFont();
    Tabs tabs = makeTabs(hdc, m, tabPositions, tabStops, 0);
    double width = 0;
    layOutTabs(toQString(text, count), m, &tabs, &width);
    return logicalExtent(hdc, m, width);
}

// Puts a question meant for the attribute context to the output context, as measuring what is
// drawn needs.
template <class F>
static CSize askingOutput(const CDC& dc, F&& ask)
{
    // The measuring methods prefer m_hAttribDC, so it is pointed at m_hDC for the length of the
    // call and then put back. The object does change meanwhile, although it is passed as const.
    CDC& d = const_cast<CDC&>(dc);
    const HDC attr = d.m_hAttribDC;
    d.m_hAttribDC = d.m_hDC;
    CSize size = ask();
    d.m_hAttribDC = attr;
    return size;
}

CSize CDC::GetOutputTabbedTextExtent(LPCTSTR text, int count, int tabPositions, LPINT tabStops) const
{
    return askingOutput(*this, [&] { return GetTabbedTextExtent(text, count, tabPositions, tabStops); });
}

// Tabs are not expanded here; GetTabbedTextExtent does that.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !text)
        return CSize(0, 0);
    TextFont& m = hdc->textFont();
    return logicalExtent(hdc, m, m.advance(toQString(text, count)));
}

CSize CDC::GetOutputTextExtent(LPCTSTR text, int count) const
{
    return askingOutput(*this, [&] { return GetTextExtent(text, count); });
}

static BOOL textMetrics(HDC hdc, LPTEXTMETRIC tm)
{
    if (!hdc || !tm)
        return FALSE;
    TextFont& textFont = hdc->textFont();
    const QFont& font = textFont.font;
    const QFontMetricsF& m = textFont.metrics;
    // With no font selected the fields stay zero, which gives FW_NORMAL and no italic, underline
    // or strikeout below.
    LOGFONT lf{};
    if (hdc->state.font)
        lf = hdc->state.font->font;
    const double sx = std::fabs(hdc->scaleX()), sy = std::fabs(hdc->scaleY());
    auto ly = [&](double v) { return LONG(std::lround(v / sy)); };
    auto lx = [&](double v) { return LONG(std::lround(v / sx)); };
    // Rounded up to whole pixels before scaling, as in logicalExtent, so that both give the same
    // height.
    const double ascent = std::ceil(m.ascent()), descent = std::ceil(m.descent());
    *tm = TEXTMETRIC{};
    tm->tmAscent = ly(ascent);
    tm->tmDescent = ly(descent);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    // The part of the cell above the em height: ascent 12 and descent 4 with a 13-pixel font leave
    // 3 pixels before scaling.
    tm->tmInternalLeading = std::max<LONG>(0, ly(ascent + descent - font.pixelSize()));
    tm->tmExternalLeading = std::max<LONG>(0, ly(m.leading()));
    // At least 1 even at large scales, so a caller can divide by it.
    tm->tmAveCharWidth = std::max<LONG>(1, lx(m.averageCharWidth()));
    tm->tmMaxCharWidth = std::max<LONG>(1, lx(m.maxWidth()));
    tm->tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = hdc->dpiX;
    tm->tmDigitizedAspectY = hdc->dpiY;
    // Fixed values spanning printable ASCII, not read from the font.
    tm->tmFirstChar = ' ';
    tm->tmLastChar = '~';
    tm->tmDefaultChar = '?';
    tm->tmBreakChar = ' ';
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    // The pitch bit set means a variable-pitch font.
    const bool fixed = font.fixedPitch() || QFontInfo(font).fixedPitch();
    tm->tmPitchAndFamily = BYTE((lf.lfPitchAndFamily & 0xF0) | TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    return textMetrics(Validate(m_hAttribDC ? m_hAttribDC : m_hDC), metrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC metrics) const
{
    return textMetrics(Validate(m_hDC), metrics);
}

// Without a buffer, or with a count of zero or less, returns the size needed including the NUL;
// otherwise copies at most count - 1 characters and returns how many. For "Arial", a null buffer
// gives 6, and a count of 4 stores "Ari" and returns 3. With no font selected the result is 0 and
// the buffer is left untouched.
int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !hdc->state.font)
        return 0;
    const char* face = hdc->state.font->font.lfFaceName;
    int length = int(strnlen(face, LF_FACESIZE));
    if (!faceName || count <= 0)
        return length + 1;
    int n = std::min(length, count - 1);
    std::memcpy(faceName, face, size_t(n));
    faceName[n] = '\0';
    return n;
}

int CDC::GetTextFace(CString& faceName) const
{
    // Zeroed so that faceName becomes empty when the call below fails and writes nothing.
    char buffer[LF_FACESIZE] = {};
    int n = GetTextFace(LF_FACESIZE, buffer);
    faceName = buffer;
    return n;
}

// buffer needs last - first + 1 entries. Values are taken as UTF-16 code units, not as bytes of
// UTF-8 text.
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT buffer) const
{
    HDC hdc = Validate(m_hAttribDC ? m_hAttribDC : m_hDC);
    if (!hdc || !buffer || last < first)
        return FALSE;
    const QFontMetricsF& m = hdc->textFont().metrics;
    for (UINT c = first; c <= last; ++c)
        buffer[c - first] = int(std::lround(m.horizontalAdvance(QChar(char16_t(c))) / std::fabs(hdc->scaleX())));
    return TRUE;
}

// ---- DrawText ------------------------------------------------------------------------------

namespace {

struct Line {
    QString text;
    // Counts in the text after the prefixes are gone; -1 when nothing is underlined.
    int underline = -1;  // index of the character after a prefix '&'
};

// Takes out prefix characters: "&x" underlines x, "&&" is one '&'.
QString stripPrefixes(const QString& s, int* underline)
{
    QString out;
    *underline = -1;
    // "a&b" becomes "ab" with index 1, and "R&&D" becomes "R&D" with none. With several prefixes
    // the last one wins.
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
            if (s[i] != QLatin1Char('&'))
                *underline = int(out.size());
        } else if (s[i] == QLatin1Char('&')) {
            // A lone '&' at the very end marks nothing and is dropped.
            continue;
        }
        out += s[i];
    }
    return out;
}

// Returns the text unchanged if it fits; otherwise shortens it until it fits with the dots added,
// measuring again after each cut.
QString elide(const QString& s, TextFont& m, double width, UINT format, const Tabs* tabs)
{
    auto measure = [&](const QString& t) { return textWidth(t, m, tabs); };
    if (measure(s) <= width)
        return s;
    const QString dots = QStringLiteral("...");
    // Keeps the last path component and cuts before it, so "C:\dir\file.txt" may become
    // "C:\d...\file.txt". If even the dots and the last component are too wide, the code falls
    // through to cutting at the end.
    if (format & DT_PATH_ELLIPSIS) {
        int slash = int(std::max(s.lastIndexOf(QLatin1Char('\\')), s.lastIndexOf(QLatin1Char('/'))));
        QString tail = slash >= 0 ? s.mid(slash) : QString();
        QString head = slash >= 0 ? s.left(slash) : s;
        while (!head.isEmpty() && measure(head + dots + tail) > width)
            head.chop(1);
        if (!head.isEmpty() || measure(dots + tail) <= width)
            return head + dots + tail;
    }
    QString head = s;
    while (!head.isEmpty() && measure(head + dots) > width) {
        if (format & DT_WORD_ELLIPSIS) {
            // Cuts back to the last blank. Without one, or with one only at the start, a single
            // character goes instead, so each pass shortens the text and the loop ends.
            int space = int(head.lastIndexOf(QLatin1Char(' ')));
            head = space > 0 ? head.left(space) : head.left(head.size() - 1);
        } else {
            head.chop(1);
        }
    }
    // If nothing fits, the dots alone are returned, even when they are wider than the space.
    return head + dots;
}

// Greedy word breaking of one paragraph into lines no wider than `width` where possible; a word
// wider than the whole line is broken between characters.
QStringList breakWords(const QString& paragraph, TextFont& m, double width, const Tabs* tabs)
{
    auto measure = [&](const QString& t) { return textWidth(t, m, tabs); };
    QStringList lines;
    QString line;
    int i = 0;
    const int n = int(paragraph.size());
    // Blanks belong to the word after them. Where five characters fit, "aa bb cc" is read as "aa",
    // " bb", " cc" and gives the lines "aa bb" and "cc".
    while (i < n) {
        // The next word with the blanks before it.
        int start = i;
        while (i < n && paragraph[i] == QLatin1Char(' '))
            ++i;
        while (i < n && paragraph[i] != QLatin1Char(' '))
            ++i;
        QString word = paragraph.mid(start, i - start);
        // An empty line takes any word, so blanks that open the paragraph are kept.
        if (measure(line + word) <= width || line.isEmpty()) {
            line += word;
        } else {
            lines << line;
            line = word;
            // Blanks at a break are dropped, so the new line starts with its word.
            while (line.startsWith(QLatin1Char(' ')))
                line.remove(0, 1);
        }
        // Splits off as many characters as fit, but at least one, so the loop ends even at width
        // 0. The rest stays the current line and the next word may join it.
        while (measure(line) > width && line.size() > 1) {
            int fit = 1;
            while (fit < line.size() && measure(line.left(fit + 1)) <= width)
                ++fit;
            lines << line.left(fit);
            line = line.mid(fit);
        }
    }
    // Added even when empty, so an empty paragraph still takes up a line.
    lines << line;
    return lines;
}

// The lines DrawText shows of a text in a box of the given width: its paragraphs, prefixes
// taken out, broken at words and shortened as the format asks.
std::vector<Line> layOutLines(const QString& all, TextFont& m, int width, UINT format, bool wordBreak, const Tabs* tabs)
{
    const bool single = format & DT_SINGLELINE;
    QStringList paragraphs;
    const bool lineBreaks = all.contains(QLatin1Char('\n')) || all.contains(QLatin1Char('\r'));
    if (!lineBreaks) {
        paragraphs << all;
    } else if (single) {
        QString flat = all;
        // The pair goes first, so that it becomes one blank and not two.
        flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
        flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        paragraphs << flat;
    } else {
        QString unified = all;
        // The pair goes first here too; otherwise each CR LF would add an empty paragraph.
        unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = unified.split(QLatin1Char('\n'));
    }

    std::vector<Line> lines;
    for (const QString& paragraph : paragraphs) {
        Line base;
        base.text = paragraph;
        // Prefixes go before breaking and measuring, so that '&' takes up no width. DT_HIDEPREFIX
        // removes them as well but leaves no underline.
        if (!(format & DT_NOPREFIX))
            base.text = stripPrefixes(paragraph, &base.underline);
        if (format & (DT_HIDEPREFIX | DT_NOPREFIX))
            base.underline = -1;
        if (wordBreak) {
            int offset = 0;
            for (const QString& piece : breakWords(base.text, m, width, tabs)) {
                Line line{piece, -1};
                // Breaking drops blanks, so each piece is looked up in the paragraph, starting
                // after the previous one so that repeated words are not confused. In "Open File"
                // with index 5 underlined, "File" is found at 5 and its own index becomes 0.
                int at = int(base.text.indexOf(piece, offset));
                if (base.underline >= at && base.underline < at + piece.size())
                    line.underline = base.underline - at;
                offset = at < 0 ? offset : at + int(piece.size());
                lines.push_back(line);
            }
        } else {
            lines.push_back(base);
        }
    }
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (Line& line : lines) {
            QString shortened = elide(line.text, m, width, format, tabs);
            if (shortened != line.text) {
                line.text = shortened;
                // When the end was cut, an underline that would fall on the dots or beyond goes
                // away: in "Sav..." that is index 3 and up.
                if (line.underline >= int(shortened.size()) - 3)
                    line.underline = -1;
            }
        }
    return lines;
}

// The lines of the last text laid out: a cell's text is laid out to be measured and then
// again to be drawn. Fonts are told apart by their serial, which no other font shares.
std::vector<Line> linesOf(const QString& all, TextFont& m, int width, UINT format, bool wordBreak, const Tabs* tabs)
{
    struct LaidOut {
        std::uint64_t font = 0;
        QString text;
        UINT format = 0;
        bool wordBreak = false;
        int width = 0;
        std::vector<Line> lines;
    };
    // One entry for each thread, so no lock is needed; a different text replaces it.
    thread_local LaidOut last;
    // Layout does not depend on DT_CALCRECT, so dropping it lets the drawing call reuse what the
    // measuring call laid out. The flag's effect on breaking is covered by wordBreak. The tabs are
    // not compared because DrawText derives them from the format and the font alone; tabs from any
    // other source would have to join the key.
    const UINT layoutFormat = format & ~UINT(DT_CALCRECT);
    if (last.font != m.serial || last.format != layoutFormat || last.wordBreak != wordBreak || last.width != width ||
        last.text != all) {
        last.lines = layOutLines(all, m, width, format, wordBreak, tabs);
        last.font = m.serial;
        last.text = all;
        last.format = layoutFormat;
        last.wordBreak = wordBreak;
        last.width = width;
    }
    // Returned as a copy, so the caller can cut the list without harming the stored one.
    return last.lines;
}

}  // namespace

// Measuring and drawing share the layout, so a rectangle computed with DT_CALCRECT matches what is
// drawn later. Returns the height in logical units, or 0 if the context, text or rectangle is
// missing. The text alignment and current position of the context play no part.
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !text || !rect)
        return 0;
    QString all = toQString(text, count);
    hdc->note("DrawText", {rect->left, rect->top, rect->right, rect->bottom, long(format)}, all);
    const QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    TextFont& m = hdc->textFont(hdc->state.rop2 != R2_COPYPEN);
    const QFont& font = m.font;
    const double lineHeight = std::ceil(m.ascent) + std::ceil(m.descent) +
                              ((format & DT_EXTERNALLEADING) ? std::max(0.0, m.leading) : 0);
    Tabs tabStops;
    // DT_TABSTOP carries the tab length in bits 8 to 15 of the format: 0x0400 means 4 average
    // character widths.
    tabStops.every = (format & DT_TABSTOP) ? ((format >> 8) & 0xFF) * m.averageCharWidth : defaultTab(m);
    const Tabs* tabs = (format & DT_EXPANDTABS) ? &tabStops : nullptr;
    const bool single = format & DT_SINGLELINE;

    // Measuring with a zero-width rectangle asks for the natural width; breaking there would put
    // each character on its own line.
    const bool wordBreak = (format & DT_WORDBREAK) && !single && !(format & DT_CALCRECT && r.width() == 0);
    std::vector<Line> lines = linesOf(all, m, r.width(), format, wordBreak, tabs);
    if (format & DT_EDITCONTROL) {
        // No partly visible last line.
        size_t fits = size_t(std::max(1.0, std::floor(r.height() / lineHeight)));
        // Only drawing drops lines; measuring reports them all. A height of 50 with lines of 15
        // keeps 3, and the first line stays even if it is too tall.
        if (lines.size() > fits && !(format & DT_CALCRECT))
            lines.resize(fits);
    }

    double widest = 0;
    std::vector<double> widths;
    widths.reserve(lines.size());
    for (const Line& line : lines) {
        double w = textWidth(line.text, m, tabs);
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    const double total = lineHeight * double(lines.size());
    double top = r.top();
    // Vertical placement applies only to DT_SINGLELINE; other text starts at the top. Text taller
    // than the rectangle gets a top above it.
    if (single && (format & DT_VCENTER))
        top = r.top() + (r.height() - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = r.top() + r.height() - lineHeight;
    // Whole pixels, like x further down.
    top = std::floor(top);

    const double sx = std::fabs(hdc->scaleX()), sy = std::fabs(hdc->scaleY());
    // Nothing is drawn: only right and bottom are changed, and on a mirrored axis they move the
    // other way. A width of 100.2 pixels at a scale of 2 rounds up to 101 and gives 51 units.
    if (format & DT_CALCRECT) {
        const LONG w = LONG(std::lround(std::ceil(widest) / sx));
        const LONG h = LONG(std::lround(total / sy));
        const bool leftToRight = hdc->scaleX() > 0, downward = hdc->scaleY() > 0;
        // Word-broken text with no width, such as an empty string, leaves the right edge alone.
        if (!(format & DT_WORDBREAK) || single || widest > 0)
            rect->right = rect->left + (leftToRight ? w : -w);
        rect->bottom = rect->top + (downward ? h : -h);
        return int(h);
    }

    const QColor ink = hdc->color(hdc->state.textColor);
    const QColor bk = hdc->color(hdc->state.bkColor);
    const bool opaqueText = hdc->state.bkMode == OPAQUE;
    const double ascent = std::ceil(m.ascent);
    hdc->render([&](QPainter& p) {
        if (!(format & DT_NOCLIP))
            p.setClipRect(r, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.setFont(font);
        for (size_t i = 0; i < lines.size(); ++i) {
            double x = r.left();
            // A line wider than the rectangle sticks out on both sides when centred, and on the
            // left when right-aligned.
            if (format & DT_CENTER)
                x = r.left() + (r.width() - widths[i]) / 2;
            else if (format & DT_RIGHT)
                x = r.left() + r.width() - widths[i];
            x = std::floor(x);
            const double y = top + lineHeight * double(i);
            // As high as the line spacing, so the backgrounds of successive lines leave no gap.
            if (opaqueText)
                p.fillRect(QRectF(x, y, widths[i], lineHeight), bk);
            p.setPen(ink);
            if (!tabs || !lines[i].text.contains(QLatin1Char('\t'))) {
                m.drawText(p, QPointF(x, y + ascent), lines[i].text);
            } else {
                for (const Piece& piece : layOutTabs(lines[i].text, m, tabs, nullptr))
                    m.drawText(p, QPointF(x + piece.x, y + ascent), piece.text);
            }
            if (lines[i].underline >= 0 && !(format & DT_PREFIXONLY)) {
                double ux = x + m.advance(lines[i].text.left(lines[i].underline));
                double uw = m.advance(lines[i].text.mid(lines[i].underline, 1));
                // One pixel below the baseline and at least one pixel thick, so it shows at small
                // sizes too.
                p.fillRect(QRectF(ux, y + ascent + 1, uw, std::max(1.0, m.lineWidth)), ink);
            }
        }
    });
    // For centred or bottom-aligned text the result runs from the top of the rectangle to the
    // bottom of the text: a 16-pixel line centred in 40 starts at 12 and gives 28 at a scale of 1.
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return int(std::lround((top + total - r.top()) / sy));
    return int(std::lround(total / sy));
}
