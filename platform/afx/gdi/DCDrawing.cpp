// CDC: lines, curves, filled shapes, frames, regions and single pixels.
#include "gdi/DC.h"

#include "gdi/Brush.h"
#include "gdi/DeviceContext.h"
#include "gdi/Rgn.h"
#include "win32/Input.h"

#include <QPainterPath>
#include <QPolygon>
#include <QVarLengthArray>

#include <cmath>
#include <deque>

using namespace afx::gdi;

namespace {

constexpr double pi = 3.14159265358979323846;

// The three-dimensional colours of edges and frame controls: the system's, as the user's
// colour scheme gives them.
COLORREF sysColor(int index) { return COLORREF(GetSysColor(index)); }

// Pixel runs of a cosmetic pen's style, in pixels (on, off, on, off ...).
std::vector<int> cosmeticStyle(const HGDIOBJ__* pen)
{
    // An empty list stands for an unbroken line: CosmeticLine then puts each pixel in `on`, and
    // DirectCosmeticLine gets a period of 0, which its on() answers with true. A missing pen and
    // the styles that reach the default case both end up that way.
    if (!pen)
        return {};
    switch (pen->penStyle & PS_STYLE_MASK) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    // The runs add up to the length after which the pattern repeats: here 9 on, 6 off, 3 on, 6
    // off, so pixel 24 of a line looks like pixel 0.
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
        std::vector<int> runs;
        // A length of zero counts as one pixel. CosmeticLine::plot uses up at least one pixel for
        // each run it enters, while onAt would get no entry for an empty run, so the two line
        // classes would fall out of step without the minimum.
        for (DWORD d : pen->userStyle)
            runs.push_back(std::max(1, int(d)));
        if (runs.size() % 2)
            runs.insert(runs.end(), runs.begin(), runs.end());
        return runs;
    }
    default: return {};
    }
}

// The pixels of one-pixel lines, GDI-fashion: each segment leaves out its last pixel and the
// style pattern runs on from one segment to the next.
struct CosmeticLine {
    // Even entries are drawn runs and odd entries are gaps. `run` is the index of the current
    // entry and `left` the pixels still to come in it; neither is reset between segments, which is
    // what carries the pattern round a corner.
    std::vector<int> style;
    size_t run = 0;
    int left = 0;
    // Pixels are gathered rather than drawn, so that the caller can paint the gaps and the ink as
    // two batches, each in its own colour.
    QList<QPoint> on;
    QList<QPoint> off;

    explicit CosmeticLine(std::vector<int> s) : style(std::move(s))
    {
        if (!style.empty())
            left = style[0];
    }

    // Files one pixel under ink or gap and steps the pattern. With the style {3, 3}, the first
    // three calls go to `on`, the next three to `off`, and then `run` wraps back to 0.
    void plot(int x, int y)
    {
        if (style.empty()) {
            on << QPoint(x, y);
            return;
        }
        (run % 2 == 0 ? on : off) << QPoint(x, y);
        if (--left <= 0) {
            run = (run + 1) % style.size();
            left = style[run];
        }
    }

    // Integer Bresenham walk: one pixel for each step of the longer axis, with `err` deciding when
    // the shorter axis moves too. From (0,0) to (5,2) it plots (0,0), (1,0), (2,1), (3,1) and
    // (4,2), and stops before (5,2). A segment whose ends coincide plots nothing.
    void segment(QPoint a, QPoint b)
    {
        int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
        int sx = b.x() > a.x() ? 1 : -1, sy = b.y() > a.y() ? 1 : -1;
        int x = a.x(), y = a.y();
        // An exact diagonal counts as running along x. DirectCosmeticLine::segment makes the same
        // choice and starts from the same half-length error; both must change together or the two
        // ways of drawing give different pixels.
        if (dx >= dy) {
            int err = dx / 2;
            for (int i = 0; i < dx; ++i) {
                plot(x, y);
                x += sx;
                err -= dy;
                if (err < 0) {
                    y += sy;
                    err += dx;
                }
            }
        } else {
            int err = dy / 2;
            for (int i = 0; i < dy; ++i) {
                plot(x, y);
                y += sy;
                err -= dx;
                if (err < 0) {
                    x += sx;
                    err += dy;
                }
            }
        }
    }
};

// The same pixels as CosmeticLine, written straight into a surface's rows and only inside the
// drawable rectangles: a long line clipped to a small part costs only the part.
struct DirectCosmeticLine {
    // The surface description and the rectangles are held by reference, so both must outlive this
    // object. The callers keep them as locals declared before the line.
    const DirectPixels& pixels;
    const std::vector<QRect>& rects;
    std::vector<int> style;
    int period = 0;
    QRgb ink, gap;
    // When this is false, gap pixels keep whatever the surface already shows; when true they are
    // written in `gap`.
    bool opaqueGaps;
    // Grows by the full length of each segment, including the parts that were clipped away, so the
    // pattern seen inside a clip does not depend on where the clip begins.
    long long plotted = 0;  // pixels of the segments before, for the style's phase

    QVarLengthArray<char, 64> onAt;  // for each pixel of one period of the style, whether it is "on"

    DirectCosmeticLine(const DirectPixels& p, const std::vector<QRect>& r, std::vector<int> s, QRgb i, QRgb g,
                       bool opaque)
        : pixels(p), rects(r), style(std::move(s)), ink(i), gap(g), opaqueGaps(opaque)
    {
        // Expands the run lengths into one flag for each pixel, so any position can be looked up
        // without walking the pattern from its start. The style {3, 3} becomes three true entries
        // and three false ones, a period of 6, and pixel 10 reads entry 4, a gap.
        for (size_t run = 0; run < style.size(); ++run)
            for (int i = 0; i < style[run]; ++i)
                onAt.append(run % 2 == 0);
        period = int(onAt.size());
    }

    // Whether the n-th pixel of the line falls in an "on" run of the style.
    bool on(long long n) const { return period == 0 || onAt[qsizetype(n % period)]; }

    // Takes the position n within the whole line, not within the segment, because the style lookup
    // needs it. The test against the rectangle matters mainly for the shorter axis; segment() has
    // already limited the longer one.
    void put(int x, int y, long long n, const QRect& r) const
    {
        if (y < r.top() || y > r.bottom() || x < r.left() || x > r.right())
            return;
        if (on(n))
            pixels.row(y)[x] = ink;
        else if (opaqueGaps)
            pixels.row(y)[x] = gap;
    }

    // Steps i of the major axis that land inside [low, high] when it runs from `from` by `step`.
    static void stepsWithin(int from, int step, int low, int high, long long count, long long& first, long long& last)
    {
        // Solves for the step range directly instead of testing each pixel. Going down from 10
        // with low 2, high 7 and count 20, first is 3 (pixel 7) and last is 8 (pixel 2). The bound
        // count - 1 leaves out the segment's end point, and a line that misses the range comes
        // back with first greater than last.
        if (step > 0) {
            first = std::max<long long>(0, low - from);
            last = std::min<long long>(count - 1, high - from);
        } else {
            first = std::max<long long>(0, from - high);
            last = std::min<long long>(count - 1, from - low);
        }
    }

    // Starts the Bresenham walk in the middle, at the first step inside each rectangle, with the
    // error and the shorter axis computed as if all earlier steps had been taken. The pixels
    // therefore match CosmeticLine::segment however the clip cuts the line.
    void segment(QPoint a, QPoint b)
    {
        const long long dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
        const int sx = b.x() > a.x() ? 1 : -1, sy = b.y() > a.y() ? 1 : -1;
        const bool xMajor = dx >= dy;
        const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        const long long half = major / 2;
        for (const QRect& r : rects) {
            long long first, last;
            if (xMajor)
                stepsWithin(a.x(), sx, r.left(), r.right(), major, first, last);
            else
                stepsWithin(a.y(), sy, r.top(), r.bottom(), major, first, last);
            // This also catches a segment of no length: count is 0, last is at most -1, and the
            // division by `major` below is not reached.
            if (first > last)
                continue;
            // The minor axis has moved once for each time the error fell below zero: the
            // least k with half - i * minor + k * major >= 0.
            const long long over = first * minor - half;
            // Division rounded up. For a 5 by 2 segment entered at step 3, half is 2 and over is 3
            // * 2 - 2 = 4, so moved is (4 + 4) / 5 = 1 and err becomes 2 - 6 + 5 = 1, the same
            // state a walk from step 0 has there.
            long long moved = over > 0 ? (over + major - 1) / major : 0;
            long long err = half - first * minor + moved * major;
            for (long long i = first; i <= last; ++i) {
                if (xMajor)
                    put(a.x() + int(i) * sx, a.y() + int(moved) * sy, plotted + i, r);
                else
                    put(a.x() + int(moved) * sx, a.y() + int(i) * sy, plotted + i, r);
                // The error is stepped even when put() rejected the pixel, since a later step may
                // bring the shorter axis into the rectangle.
                err -= minor;
                if (err < 0) {
                    ++moved;
                    err += major;
                }
            }
        }
        // Added once after all rectangles are done, not inside their loop: each rectangle shows a
        // piece of the same segment and needs the same starting phase.
        plotted += major;
    }
};

}  // namespace

// A hatch brush on an opaque background first paints the background colour between its lines.
static bool hatchUnderlay(HDC hdc, const HGDIOBJ__* brush)
{
    return brush && brush->brush.lbStyle == BS_HATCHED && hdc->state.bkMode == OPAQUE;
}

// Strokes an open or closed outline with the selected pen, in device pixels.
static void strokeOutline(HDC hdc, const QPolygon& points, bool closed)
{
    // A single point has no segment, and because segments leave out their last pixel there is
    // nothing to draw for it.
    if (hdc->penIsNull() || points.size() < 2)
        return;
    DirectPixels pixels;
    // A one-pixel pen straight into the pixels needs only its colour, not a QPen.
    if (hdc->penDeviceWidth() <= 1 && hdc->state.rop2 == R2_COPYPEN && hdc->directPixels(pixels)) {
        // Only the part of the drawable area that the outline's bounds touch is asked for; when
        // that is empty, the whole outline is clipped away and no row is visited.
        const QRect bounds = points.boundingRect();
        const std::vector<QRect> rects = hdc->drawableRects(pixels, &bounds);
        if (rects.empty())
            return;
        // The pen record is read here without a null test, which rests on the penIsNull check at
        // the top of the function.
        DirectCosmeticLine line(pixels, rects, cosmeticStyle(hdc->state.pen),
                                hdc->color(hdc->state.pen->pen.lopnColor).rgba(),
                                hdc->color(hdc->state.bkColor).rgba(), hdc->state.bkMode == OPAQUE);
        // Because each segment stops short of its end, a corner shared by two segments is written
        // once, by the segment that starts there. An open line thus leaves out its final point.
        for (int i = 0; i + 1 < points.size(); ++i)
            line.segment(points[i], points[i + 1]);
        // The closing segment starts at the last point, drawing the pixel the loop left out, and
        // stops just before the first point, which is already drawn.
        if (closed)
            line.segment(points.last(), points.first());
        hdc->drew();
        return;
    }
    int width = 0;
    QPen pen = hdc->qtPen(&width);
    // One-pixel lines that could not go straight into the pixels, for instance because another
    // raster operation than R2_COPYPEN is set. The positions are still worked out here so that
    // they agree with the direct way; the painter only places the points.
    if (width <= 1 && hdc->raster()) {
        CosmeticLine line(cosmeticStyle(hdc->state.pen));
        for (int i = 0; i + 1 < points.size(); ++i)
            line.segment(points[i], points[i + 1]);
        if (closed)
            line.segment(points.last(), points.first());
        QColor bk = hdc->color(hdc->state.bkColor);
        // An unbroken line has no gap pixels, so the background pass is left out for it even when
        // the mode is OPAQUE.
        bool opaqueGaps = hdc->state.bkMode == OPAQUE && !line.off.isEmpty();
        QColor ink = pen.color();
        hdc->render([&](QPainter& p) {
            if (opaqueGaps) {
                p.setPen(QPen(bk, 0));
                p.drawPoints(line.off.constData(), int(line.off.size()));
            }
            p.setPen(QPen(ink, 0));
            p.drawPoints(line.on.constData(), int(line.on.size()));
        });
        return;
    }
    QColor bk = hdc->color(hdc->state.bkColor);
    // Wide pens, and surfaces without a raster, leave the style to the painter. Its gaps stay
    // unpainted, so an opaque background is made by first drawing the same outline unbroken in the
    // background colour and then the styled pen over it.
    bool opaqueGaps = hdc->state.bkMode == OPAQUE && pen.style() != Qt::SolidLine;
    hdc->render([&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        if (opaqueGaps) {
            QPen under = pen;
            under.setStyle(Qt::SolidLine);
            under.setColor(bk);
            p.setPen(under);
            closed ? p.drawPolygon(points) : p.drawPolyline(points);
        }
        p.setPen(pen);
        closed ? p.drawPolygon(points) : p.drawPolyline(points);
    });
}

// Fills a device-pixel path with the selected brush.
static void fillPath(HDC hdc, const QPainterPath& path)
{
    // The brush is resolved once, before drawing, and a hollow one ends the call so that no
    // drawing is started for nothing.
    QBrush brush = hdc->qtBrush(hdc->state.brush);
    if (brush.style() == Qt::NoBrush)
        return;
    QColor bk = hdc->color(hdc->state.bkColor);
    bool underlay = hatchUnderlay(hdc, hdc->state.brush);
    hdc->render([&](QPainter& p) {
        // The background has to go down before the hatch; in the other order it would cover the
        // hatch lines.
        if (underlay)
            p.fillPath(path, bk);
        p.fillPath(path, brush);
    });
}

// Fills the device pixels of an upright rectangle (right and bottom excluded) with a solid
// brush straight into the surface, as fillPath does it; false where that can't be done.
static bool fillSolidRect(HDC hdc, const QRect& rect)
{
    const HGDIOBJ__* brush = hdc->state.brush;
    DirectPixels pixels;
    // Direct filling overwrites pixels, so it is allowed only for R2_COPYPEN and one flat colour.
    // A false result means that nothing was drawn and the caller still has to fill by another way.
    if (!brush || brush->brush.lbStyle != BS_SOLID || hdc->state.rop2 != R2_COPYPEN || !hdc->directPixels(pixels))
        return false;
    // An empty rectangle still returns true: the fill is complete, and the caller must not fall
    // back to fillPath for it.
    if (!rect.isEmpty())
        hdc->fillSolid(rect, hdc->color(brush->brush.lbColor));
    return true;
}

// An upright figure with a solid or no brush and a pen of one pixel or none, straight into the
// pixels: the interior (right and bottom excluded) filled, then the closed frame stroked, as
// fillSolidRect and strokeOutline draw them, clipped once for both; false where that can't be
// done.
static bool drawUprightDirect(HDC hdc, const QRect& interior, const QPolygon& frame)
{
    const HGDIOBJ__* brush = hdc->state.brush;
    const bool filled = brush && brush->brush.lbStyle != BS_NULL;
    // The tests that can refuse come before the first pixel is written, so a false result leaves
    // the surface untouched and the caller can start over with another way.
    if (hdc->state.rop2 != R2_COPYPEN || (filled && brush->brush.lbStyle != BS_SOLID))
        return false;
    const bool stroked = !hdc->penIsNull();
    if (stroked && hdc->penDeviceWidth() > 1)
        return false;
    DirectPixels pixels;
    if (!hdc->directPixels(pixels))
        return false;
    // The frame may reach one pixel beyond the interior to the right and below, so the clip
    // rectangles are asked for over the union of both.
    const QRect bounds = frame.boundingRect().united(interior);
    const std::vector<QRect> rects = hdc->drawableRects(pixels, &bounds);
    // The fill comes first because the interior includes the left column and the top row, where
    // the frame runs too; the pen has to end up on top.
    if (filled && !interior.isEmpty()) {
        const QRgb pixel = hdc->color(brush->brush.lbColor).rgba();
        // The rectangles were cut to the union, not to the interior, so each is cut again here;
        // otherwise the brush would also colour the frame's right column and bottom row.
        for (const QRect& part : rects)
            pixels.fill(part.intersected(interior), pixel);
    }
    if (stroked && !rects.empty() && frame.size() >= 2) {
        DirectCosmeticLine line(pixels, rects, cosmeticStyle(hdc->state.pen),
                                hdc->color(hdc->state.pen->pen.lopnColor).rgba(),
                                hdc->color(hdc->state.bkColor).rgba(), hdc->state.bkMode == OPAQUE);
        for (int i = 0; i + 1 < frame.size(); ++i)
            line.segment(frame[i], frame[i + 1]);
        line.segment(frame.last(), frame.first());
    }
    hdc->drew();
    return true;
}

// A figure on a device that keeps figures (a printer or a picture, not pixels): filled and
// outlined in one drawing with the brush and a solid pen (or none), as a page describes a
// figure; false where the brush needs its background first, the pen its gaps filled or the
// raster operation a mix.
static bool drawFigureOnce(HDC hdc, const QPolygon& outline)
{
    // A surface with pixels is left to the other ways, which place lines pixel by pixel. The
    // combined drawing also cannot insert a background between brush and hatch lines or mix with
    // what lies below.
    if (hdc->raster() || hdc->state.rop2 != R2_COPYPEN || hatchUnderlay(hdc, hdc->state.brush))
        return false;
    const bool stroked = !hdc->penIsNull();
    QPen pen = stroked ? hdc->qtPen() : QPen(Qt::NoPen);
    // A dashed or dotted pen is refused because strokeOutline may have to paint its gaps in the
    // background colour, which needs a second pass.
    if (stroked && pen.style() != Qt::SolidLine)
        return false;
    const QBrush brush = hdc->qtBrush(hdc->state.brush);
    const Qt::FillRule rule = hdc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    hdc->render([&](QPainter& p) {
        p.setPen(pen);
        p.setBrush(brush);
        p.drawPolygon(outline, rule);
    });
    return true;
}

// The device rectangle a four-cornered outline with upright sides encloses.
static bool uprightRectangle(const QPolygon& p, QRect& rect)
{
    if (p.size() != 4)
        return false;
    // The two halves cover the two ways round: the first side vertical or the first side
    // horizontal. Each adjoining pair of corners has to share the right coordinate, so a slanted
    // or crossed order of the points fails.
    const bool upright = (p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y()) ||
                         (p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x());
    if (!upright)
        return false;
    const QRect bounds = p.boundingRect();
    // The bounds of integer points include the last one, and taking one off each extent drops the
    // right column and the bottom row. Corners at 10 and 30 give bounds 21 wide and a result 20
    // wide, columns 10 to 29. Corners in a single column give an empty rectangle.
    rect = QRect(bounds.left(), bounds.top(), bounds.width() - 1, bounds.height() - 1);
    return true;
}

// Thin pens on a pixel surface are sent to strokeOutline as flattened polygons, so curves get the
// same pixel rules and style runs as straight lines. Wider pens, and surfaces without a raster,
// have the painter stroke the true curve.
static void strokePath(HDC hdc, const QPainterPath& path)
{
    if (hdc->penIsNull())
        return;
    int width = 0;
    QPen pen = hdc->qtPen(&width);
    if (width <= 1 && hdc->raster()) {
        for (const QPolygonF& poly : path.toSubpathPolygons()) {
            // Rounding to whole pixels comes before the comparison of first and last point, so
            // ends that differ by a fraction of a pixel still count as closed.
            QPolygon points = poly.toPolygon();
            bool closed = points.size() > 2 && points.first() == points.last();
            // strokeOutline draws the closing segment itself, so the repeated first point is
            // dropped. An open sub-path keeps all its points.
            if (closed)
                points.removeLast();
            strokeOutline(hdc, points, closed);
        }
        return;
    }
    hdc->render([&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        p.drawPath(path);
    });
}

// The device rectangle a closed figure's outline runs on: right and bottom edges one pixel in,
// and a wide inside-frame pen kept within the bounding rectangle.
static QRectF figureRect(HDC hdc, int x1, int y1, int x2, int y2, int* penWidth)
{
    QRect r = hdc->deviceRect(x1, y1, x2, y2);
    int width = 0;
    // Called only for the width it reports; the pen itself is not used here.
    hdc->qtPen(&width);
    // A null pen must not shrink the figure, so its width counts as 0 from here on, for the caller
    // as well.
    if (hdc->penIsNull())
        width = 0;
    if (penWidth)
        *penWidth = width;
    // The outline runs through pixel positions, not around them: for r covering columns 0 to 9 it
    // goes from 0 to 9, a width of 9.
    QRectF f(r.left(), r.top(), r.width() - 1, r.height() - 1);
    if (width > 1 && hdc->penIsInsideFrame()) {
        // Half the pen lies on each side of the line it follows, so the line moves inwards by that
        // half less half a pixel. A pen 5 wide gives an inset of 2, and an outline from 0 to 9
        // becomes one from 2 to 7.
        double inset = (width - 1) / 2.0;
        f.adjust(inset, inset, -inset, -inset);
    }
    return f;
}

CPoint CDC::GetCurrentPosition() const
{
    HDC hdc = Validate(m_hDC);
    return hdc ? CPoint(hdc->state.current) : CPoint(0, 0);
}

CPoint CDC::MoveTo(int x, int y)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return CPoint(0, 0);
    hdc->note("MoveTo", {x, y});
    CPoint old(hdc->state.current);
    hdc->state.current = {x, y};
    // The current position is kept in each DC's own state. When a separate attribute DC is
    // attached, it gets the same position so that both answer alike.
    if (HDC attr = Validate(m_hAttribDC); attr && attr != hdc)
        attr->state.current = {x, y};
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("LineTo", {x, y});
    QPolygon line;
    // The current position is stored in logical units and converted only here, so a mapping change
    // made between MoveTo and LineTo affects where the line starts.
    line << hdc->toDevice(hdc->state.current.x, hdc->state.current.y) << hdc->toDevice(x, y);
    strokeOutline(hdc, line, false);
    // The position moves to the end point although that pixel is not drawn: the next LineTo starts
    // there and draws it. It also moves when the pen is null.
    hdc->state.current = {x, y};
    if (HDC attr = Validate(m_hAttribDC); attr && attr != hdc)
        attr->state.current = {x, y};
    return TRUE;
}

// Neither reads nor changes the current position; PolylineTo is the variant that does both.
BOOL CDC::Polyline(const POINT* points, int count)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !points || count < 2)
        return FALSE;
    hdc->note("Polyline", {long(count)});
    QPolygon line;
    for (int i = 0; i < count; ++i)
        line << hdc->toDevice(points[i].x, points[i].y);
    strokeOutline(hdc, line, false);
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* points, int count)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !points || count < 1)
        return FALSE;
    QPolygon line;
    // The current position is the extra first point, which is why a single given point is enough
    // here while Polyline needs two.
    line << hdc->toDevice(hdc->state.current.x, hdc->state.current.y);
    for (int i = 0; i < count; ++i)
        line << hdc->toDevice(points[i].x, points[i].y);
    strokeOutline(hdc, line, false);
    hdc->state.current = points[count - 1];
    return TRUE;
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
{
    if (!points || !counts)
        return FALSE;
    const POINT* p = points;
    // All the lines lie one after another in one array. A count below 2 draws nothing, but the
    // pointer still moves past its points so the next line starts at the right place.
    for (int i = 0; i < polylines; ++i) {
        Polyline(p, int(counts[i]));
        p += counts[i];
    }
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* points, int count)
{
    HDC hdc = Validate(m_hDC);
    // One starting point and then three for each curve, so the valid counts are 4, 7, 10 and so
    // on; others are refused before anything is drawn.
    if (!hdc || !points || count < 4 || (count - 1) % 3)
        return FALSE;
    QPainterPath path(hdc->toDevice(points[0].x, points[0].y));
    // Takes two control points and an end point at a time, and each curve starts where the one
    // before ended. With count 7 the rounds begin at i = 1 and i = 4.
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(hdc->toDevice(points[i].x, points[i].y), hdc->toDevice(points[i + 1].x, points[i + 1].y),
                     hdc->toDevice(points[i + 2].x, points[i + 2].y));
    strokePath(hdc, path);
    return TRUE;
}

// Tries the cheapest way that fits and falls through to the next: an upright rectangle straight
// into the pixels, then a single drawing on a device without pixels, then fill and outline
// separately. Each early way reports false before drawing, so nothing is painted twice.
BOOL CDC::Polygon(const POINT* points, int count)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !points || count < 2)
        return FALSE;
    hdc->note("Polygon", {long(count)});
    QPolygon outline(count);
    for (int i = 0; i < count; ++i)
        outline[i] = hdc->toDevice(points[i].x, points[i].y);
    QRect upright;
    const bool rectangle = uprightRectangle(outline, upright);
    if (rectangle && drawUprightDirect(hdc, upright, outline))
        return TRUE;
    if (drawFigureOnce(hdc, outline))
        return TRUE;
    // fillSolidRect is tried only for an upright rectangle, since `upright` is not set for other
    // shapes. Where it succeeds, the path fill is skipped.
    if (!rectangle || !fillSolidRect(hdc, upright)) {
        QPainterPath path;
        path.addPolygon(QPolygonF(outline));
        path.closeSubpath();
        path.setFillRule(hdc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        fillPath(hdc, path);
    }
    // The outline follows the fill so that the pen covers the brush along the edges.
    strokeOutline(hdc, outline, true);
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !points || !counts || polygons < 1)
        return FALSE;
    hdc->note("PolyPolygon", {long(polygons)});
    QPainterPath path;
    path.setFillRule(hdc->state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    std::vector<QPolygon> outlines;
    const POINT* p = points;
    for (int i = 0; i < polygons; ++i) {
        QPolygon outline;
        // The point pointer runs on through all polygons; counts[i] only tells how many points
        // belong to this one.
        for (int k = 0; k < counts[i]; ++k, ++p)
            outline << hdc->toDevice(p->x, p->y);
        path.addPolygon(QPolygonF(outline));
        path.closeSubpath();
        outlines.push_back(outline);
    }
    // All polygons are filled as one path so that the fill mode works across them. With the
    // odd-even rule, a square inside another leaves a hole; filled one by one, both would be
    // solid.
    fillPath(hdc, path);
    // The outlines wait until the whole fill is done, since a later polygon's interior could
    // otherwise cover an earlier one's outline.
    for (const QPolygon& outline : outlines)
        strokeOutline(hdc, outline, true);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("Rectangle", {x1, y1, x2, y2});
    QRect r = hdc->deviceRect(x1, y1, x2, y2);
    // A rectangle without area draws nothing and still counts as success.
    if (r.width() <= 0 || r.height() <= 0)
        return TRUE;
    int width = 0;
    QRectF outline = figureRect(hdc, x1, y1, x2, y2, &width);
    // The interior reaches the right and bottom edges less one pixel.
    const QRect interior(r.left(), r.top(), r.width() - 1, r.height() - 1);
    QPolygon corners;
    // A pen of one pixel or none uses whole-pixel corners on the first and last row and column of
    // r. The order round the rectangle matters, because the segments are drawn from corner to
    // corner.
    if (width <= 1) {
        corners << QPoint(r.left(), r.top()) << QPoint(r.right(), r.top()) << QPoint(r.right(), r.bottom())
                << QPoint(r.left(), r.bottom());
        if (drawUprightDirect(hdc, interior, corners))
            return TRUE;
    }
    // Reached for wide pens and where the direct way was refused. The same interior is used in
    // both fills, so the choice between them does not change its extent.
    if (!fillSolidRect(hdc, interior)) {
        QPainterPath path;
        path.addRect(QRectF(interior));
        fillPath(hdc, path);
    }
    if (width <= 1) {
        strokeOutline(hdc, corners, true);
        return TRUE;
    }
    // Wide pens follow the outline from figureRect, which is already moved inwards for an
    // inside-frame pen; `corners` is empty in this case.
    QPainterPath frame;
    frame.addRect(outline);
    strokePath(hdc, frame);
    return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("RoundRect", {x1, y1, x2, y2, x3, y3});
    QRectF outline = figureRect(hdc, x1, y1, x2, y2, nullptr);
    // x3 and y3 are the full width and height of the corner ellipse, hence the halves: 20 at a
    // scale of 1 gives a radius of 10. The absolute value is needed because an axis that runs the
    // other way has a negative scale.
    double rx = std::fabs(x3 * hdc->scaleX()) / 2, ry = std::fabs(y3 * hdc->scaleY()) / 2;
    QPainterPath path;
    path.addRoundedRect(outline, rx, ry);
    fillPath(hdc, path);
    strokePath(hdc, path);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    hdc->note("Ellipse", {x1, y1, x2, y2});
    const QRectF outline = figureRect(hdc, x1, y1, x2, y2, nullptr);
    const QBrush brush = hdc->qtBrush(hdc->state.brush);
    const bool filled = brush.style() != Qt::NoBrush;
    const QPen pen = hdc->qtPen();
    const bool stroked = pen.style() != Qt::NoPen;
    // Shared by the two cases that draw the outline alone: over a separate fill, and for a hollow
    // brush.
    const auto stroke = [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        p.drawEllipse(outline);
    };
    if (hdc->state.rop2 != R2_COPYPEN || (filled && hatchUnderlay(hdc, hdc->state.brush))) {
        // Interior and outline each on their own: a raster operation combines each with the
        // surface, and a hatch lies over its background.
        QPainterPath path;
        path.addEllipse(outline);
        fillPath(hdc, path);
        if (stroked)
            hdc->render(stroke);
        return TRUE;
    }
    if (!filled && !stroked)
        return TRUE;
    // The interior filled and the outline stroked over it in one drawing, as the painter
    // draws a filled ellipse.
    hdc->render([&](QPainter& p) {
        if (!filled)
            return stroke(p);
        p.setPen(pen);
        p.setBrush(brush);
        p.drawEllipse(outline);
    });
    return TRUE;
}

// Open is the bare curve and is not filled. Chord joins its two ends by a straight line, and Pie
// joins both to the centre.
enum class ArcKind { Open, Chord, Pie };

// The path of an arc of the ellipse in the device rectangle, from the radial through start to
// the radial through end, in the DC's arc direction.
static QPainterPath arcPath(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ArcKind kind)
{
    QRectF box = figureRect(hdc, x1, y1, x2, y2, nullptr);
    QPointF c = box.center();
    QPointF s = hdc->toDeviceF(x3, y3), e = hdc->toDeviceF(x4, y4);
    // Device y grows downwards while the painter's angles grow counterclockwise, so y is negated.
    // With the centre at (50,50), a start point (100,50) gives 0 degrees and an end point (50,0)
    // gives 90.
    double start = std::atan2(-(s.y() - c.y()), s.x() - c.x()) * 180 / pi;
    double end = std::atan2(-(e.y() - c.y()), e.x() - c.x()) * 180 / pi;
    double span = end - start;
    // The sign of the span tells arcTo which way to go. Start 0 and end 90 give 90
    // counterclockwise but -270 clockwise. Equal angles give a full turn of 360 either way,
    // because a span of 0 does not leave the loops.
    if (hdc->state.arcDirection == AD_CLOCKWISE) {
        while (span >= 0)
            span -= 360;
    } else {
        while (span <= 0)
            span += 360;
    }
    QPainterPath path;
    // For a pie, arcTo adds the line from the centre to the start of the arc by itself. The other
    // kinds must first move to that start, or a line from the path's origin would appear.
    if (kind == ArcKind::Pie)
        path.moveTo(c);
    else
        path.arcMoveTo(box, start);
    path.arcTo(box, start, span);
    if (kind != ArcKind::Open)
        path.closeSubpath();
    return path;
}

// Draws an arc, a chord or a pie: the closed figures filled with the brush, all outlined with the pen.
static BOOL arcFigure(HDC hdc, const char* call, ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                      int y4)
{
    // The three callers pass the result of Validate straight on, so the test for an unusable DC is
    // made here for all of them.
    if (!hdc)
        return FALSE;
    hdc->note(call, {x1, y1, x2, y2, x3, y3, x4, y4});
    QPainterPath path = arcPath(hdc, x1, y1, x2, y2, x3, y3, x4, y4, kind);
    if (kind != ArcKind::Open)
        fillPath(hdc, path);
    strokePath(hdc, path);
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return arcFigure(Validate(m_hDC), "Arc", ArcKind::Open, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    // A null rectangle returns FALSE through the short circuit, before any of its members is read.
    return rect && Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return FALSE;
    QPainterPath path = arcPath(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Open);
    // The line from the current position and the arc are joined into one path, so that they are
    // stroked together and a styled pen runs on from the line into the curve.
    QPainterPath withLine(hdc->toDeviceF(hdc->state.current.x, hdc->state.current.y));
    withLine.lineTo(path.pointAtPercent(0));
    withLine.connectPath(path);
    strokePath(hdc, withLine);
    // The path is in device units and the current position in logical ones, so the arc's end is
    // converted back and rounded before it is stored.
    QPointF endPoint = hdc->toLogicalF(path.currentPosition().x(), path.currentPosition().y());
    hdc->state.current = {LONG(std::lround(endPoint.x())), LONG(std::lround(endPoint.y()))};
    return TRUE;
}

BOOL CDC::AngleArc(int x, int y, int radius, float startAngle, float sweepAngle)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || radius < 0)
        return FALSE;
    // The arc runs counterclockwise in logical space for a positive sweep.
    int steps = std::max(2, int(std::fabs(sweepAngle)));
    QPolygon line;
    // The current position comes first, so a straight line leads to the start of the arc. After it
    // come steps + 1 points: a sweep of 90 degrees uses 90 steps of one degree, and a tiny sweep
    // still gets two steps.
    line << hdc->toDevice(hdc->state.current.x, hdc->state.current.y);
    double lx = x, ly = y;
    for (int i = 0; i <= steps; ++i) {
        double a = (startAngle + sweepAngle * i / steps) * pi / 180;
        lx = x + radius * std::cos(a);
        // The sign keeps a positive angle pointing up on the device for either direction of the y
        // axis. For y = 100, radius 50 and 90 degrees, ly is 50 when logical y grows downwards and
        // 150 when it grows upwards.
        ly = y - radius * std::sin(a) * (hdc->scaleY() < 0 ? -1 : 1);
        line << hdc->toDevice(lx, ly);
    }
    strokeOutline(hdc, line, false);
    // The loop leaves the last arc point in lx and ly, still in logical units, and that becomes
    // the current position.
    hdc->state.current = {LONG(std::lround(lx)), LONG(std::lround(ly))};
    return TRUE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return arcFigure(Validate(m_hDC), "Chord", ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT rect, POINT start, POINT end)
{
    return rect && Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return arcFigure(Validate(m_hDC), "Pie", ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT rect, POINT start, POINT end)
{
    return rect && Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

// ---- rectangles without the pen ---------------------------------------------------------------

static void fillDeviceRect(HDC hdc, const QRect& r, HGDIOBJ__* brushRecord)
{
    // FrameRect may be called for any size, but an empty strip or rectangle ends here before the
    // brush is even resolved.
    if (r.isEmpty())
        return;
    QBrush brush = hdc->qtBrush(brushRecord);
    if (brush.style() == Qt::NoBrush)
        return;
    QColor bk = hdc->color(hdc->state.bkColor);
    bool underlay = hatchUnderlay(hdc, brushRecord);
    hdc->render(
        [&](QPainter& p) {
            if (underlay)
                p.fillRect(r, bk);
            p.fillRect(r, brush);
        },
        false);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    HDC hdc = Validate(m_hDC);
    // The brush comes from the argument; the one selected into the DC is neither used nor
    // replaced. Without a brush nothing is drawn.
    HGDIOBJ__* b = brush ? Record(brush->m_hObject) : nullptr;
    if (!hdc || !rect || !b)
        return;
    hdc->note("FillRect", {rect->left, rect->top, rect->right, rect->bottom});
    fillDeviceRect(hdc, hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom)), b);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* b = brush ? Record(brush->m_hObject) : nullptr;
    if (!hdc || !rect || !b)
        return;
    hdc->note("FrameRect", {rect->left, rect->top, rect->right, rect->bottom});
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    if (r.isEmpty())
        return;
    // The strips are cut after the conversion to device units, so the frame is one device pixel
    // thick whatever the mapping mode. right() and bottom() name the last column and row inside
    // the rectangle.
    fillDeviceRect(hdc, QRect(r.left(), r.top(), r.width(), 1), b);
    fillDeviceRect(hdc, QRect(r.left(), r.bottom(), r.width(), 1), b);
    fillDeviceRect(hdc, QRect(r.left(), r.top(), 1, r.height()), b);
    fillDeviceRect(hdc, QRect(r.right(), r.top(), 1, r.height()), b);
}

void CDC::InvertRect(LPCRECT rect)
{
    // DSTINVERT depends on the destination alone, so PatBlt accepts it and neither the selected
    // brush nor its origin plays a part. Inverting the same rectangle twice restores it.
    if (rect)
        PatBlt(int(rect->left), int(rect->top), int(rect->right - rect->left), int(rect->bottom - rect->top), DSTINVERT);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return;
    hdc->note("FillSolidRect", {rect->left, rect->top, rect->right, rect->bottom, long(color)});
    // As ExtTextOut with ETO_OPAQUE does it: the background colour stays set.
    SetBkColor(color);
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    hdc->fillSolid(r, hdc->color(color));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(int(rect->left), int(rect->top), int(rect->right - rect->left), int(rect->bottom - rect->top), topLeft,
                   bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The top strip stops one short of the right edge and the left strip one short of the bottom,
    // leaving those two corners to the bottomRight colour. Since each strip sets the background
    // colour, that colour is left as bottomRight at the end.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    // The negative width counts back from the far edge: for x = 10 and cx = 5 the rectangle has
    // left 15 and right 14, which means column 14. This relies on deviceRect taking edges in
    // reverse order.
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return;
    hdc->note("DrawFocusRect", {rect->left, rect->top, rect->right, rect->bottom});
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    if (r.isEmpty())
        return;
    // Every other pixel of the frame inverted; drawing it again takes it away.
    QList<QPoint> dots;
    // Whether a pixel belongs to the pattern depends on the parity of its device x + y, so the
    // dots run evenly round the corners and a second call for the same rectangle hits exactly the
    // same pixels.
    for (int x = r.left(); x <= r.right(); ++x) {
        if ((x + r.top()) % 2 == 0)
            dots << QPoint(x, r.top());
        // When the frame is a single row, top and bottom are the same pixels. Listing them twice
        // would invert them twice and make them vanish.
        if (r.bottom() != r.top() && (x + r.bottom()) % 2 == 0)
            dots << QPoint(x, r.bottom());
    }
    // Starts below the top row and ends above the bottom row, because the corners were handled by
    // the loop before and must not be listed again.
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        if ((r.left() + y) % 2 == 0)
            dots << QPoint(r.left(), y);
        if (r.right() != r.left() && (r.right() + y) % 2 == 0)
            dots << QPoint(r.right(), y);
    }
    int rop = hdc->state.rop2;
    // render() works with the DC's current drawing mode, so R2_NOT is set just for this drawing
    // and the caller's mode is put back afterwards.
    hdc->state.rop2 = R2_NOT;
    hdc->render([&](QPainter& p) {
        p.setPen(QPen(Qt::black, 0));
        p.drawPoints(dots.constData(), int(dots.size()));
    });
    hdc->state.rop2 = rop;
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return FALSE;
    hdc->note("DrawEdge", {rect->left, rect->top, rect->right, rect->bottom, long(edge), long(flags)});
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    // Draws one ring, a pixel thick, along the sides named in the flags and then shrinks r by
    // those sides. The outer and inner rings are two calls of it, and what is left of r afterwards
    // is the middle.
    auto band = [&](COLORREF topLeft, COLORREF bottomRight) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        // Mono takes precedence over flat, and either one replaces both colours, so the light and
        // dark sides no longer differ.
        if (flags & BF_MONO)
            topLeft = bottomRight = sysColor(COLOR_WINDOWTEXT);
        else if (flags & BF_FLAT)
            topLeft = bottomRight = sysColor(COLOR_BTNSHADOW);
        QColor tl = hdc->color(topLeft), br = hdc->color(bottomRight);
        if (flags & BF_TOP)
            hdc->fillSolid(QRect(r.left(), r.top(), r.width(), 1), tl);
        if (flags & BF_LEFT)
            hdc->fillSolid(QRect(r.left(), r.top(), 1, r.height()), tl);
        // Bottom and right are drawn after top and left, so the corners they share take the
        // bottomRight colour.
        if (flags & BF_BOTTOM)
            hdc->fillSolid(QRect(r.left(), r.bottom(), r.width(), 1), br);
        if (flags & BF_RIGHT)
            hdc->fillSolid(QRect(r.right(), r.top(), 1, r.height()), br);
        // A side that was not drawn does not move, so an inner ring or the middle reaches right up
        // to that edge.
        r.adjust((flags & BF_LEFT) ? 1 : 0, (flags & BF_TOP) ? 1 : 0, (flags & BF_RIGHT) ? -1 : 0,
                 (flags & BF_BOTTOM) ? -1 : 0);
    };
    // Raised is tested first and wins if both outer bits are set; the inner pair works the same
    // way. With neither bit, r keeps its size for the next step.
    if (edge & BDR_RAISEDOUTER)
        band(sysColor(COLOR_3DLIGHT), sysColor(COLOR_3DDKSHADOW));
    else if (edge & BDR_SUNKENOUTER)
        band(sysColor(COLOR_BTNSHADOW), sysColor(COLOR_BTNHIGHLIGHT));
    if (edge & BDR_RAISEDINNER)
        band(sysColor(COLOR_BTNHIGHLIGHT), sysColor(COLOR_BTNSHADOW));
    else if (edge & BDR_SUNKENINNER)
        band(sysColor(COLOR_3DDKSHADOW), sysColor(COLOR_3DLIGHT));
    if ((flags & BF_MIDDLE) && r.width() > 0 && r.height() > 0) {
        QColor face = hdc->color((flags & BF_MONO) ? sysColor(COLOR_WINDOW) : sysColor(COLOR_BTNFACE));
        hdc->fillSolid(r, face);
    }
    if (flags & BF_ADJUST) {
        // Hands back the area inside the rings in logical units. At one unit for each pixel, a
        // rectangle 0, 0, 100, 20 with both rings on all sides comes back as 2, 2, 98, 18. left()
        // + width() is used because right() is the last column inside, one less than the edge.
        QPointF a = hdc->toLogicalF(r.left(), r.top());
        QPointF b = hdc->toLogicalF(r.left() + r.width(), r.top() + r.height());
        *rect = RECT{LONG(std::lround(a.x())), LONG(std::lround(a.y())), LONG(std::lround(b.x())), LONG(std::lround(b.y()))};
    }
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc || !rect)
        return FALSE;
    hdc->note("DrawFrameControl", {rect->left, rect->top, rect->right, rect->bottom, long(type), long(state)});
    QRect r = hdc->deviceRect(int(rect->left), int(rect->top), int(rect->right), int(rect->bottom));
    if (r.isEmpty())
        return FALSE;
    // A checked control counts as pushed here, so a push button that is checked is drawn sunken.
    // The box and radio branch tests the two bits separately.
    const bool pushed = state & (DFCS_PUSHED | DFCS_CHECKED);
    const bool inactive = state & DFCS_INACTIVE;
    // The low byte holds which control is meant; the state bits such as pushed, checked and
    // inactive lie above it.
    const UINT kind = state & 0xFF;
    QColor ink = hdc->color(inactive ? sysColor(COLOR_BTNSHADOW) : sysColor(COLOR_WINDOWTEXT));
    auto edged = [&](UINT edge, UINT more) {
        // DrawEdge can write to the rectangle it is given, so it gets a copy and the caller's
        // stays as it was.
        RECT box{rect->left, rect->top, rect->right, rect->bottom};
        DrawEdge(&box, (state & DFCS_FLAT) ? BDR_SUNKENOUTER : edge, BF_RECT | BF_MIDDLE | BF_SOFT | more);
    };
    if (type == DFC_BUTTON && (kind & DFCS_BUTTONPUSH)) {
        edged(pushed ? EDGE_SUNKEN : EDGE_RAISED, 0);
        return TRUE;
    }
    if (type == DFC_BUTTON) {
        // The box or circle is a square of the shorter side, at the left and centred vertically:
        // in a rectangle 13 wide and 17 high the side is 13 and the top moves down by 2.
        int side = std::min(r.width(), r.height());
        QRect box(r.left(), r.top() + (r.height() - side) / 2, side, side);
        const bool radio = (kind & DFCS_BUTTONRADIO) != 0;
        QColor face = hdc->color((state & DFCS_PUSHED) || inactive ? sysColor(COLOR_BTNFACE) : sysColor(COLOR_WINDOW));
        QColor shadow = hdc->color(sysColor(COLOR_BTNSHADOW));
        const bool checked = state & DFCS_CHECKED;
        hdc->render(
            [&](QPainter& p) {
                p.setPen(QPen(shadow, 0));
                p.setBrush(face);
                // The outline is drawn on the far edge of the figure, so the extents are one pixel
                // less to keep the right and bottom lines inside the box.
                if (radio)
                    p.drawEllipse(QRectF(box).adjusted(0, 0, -1, -1));
                else
                    p.drawRect(QRectF(box).adjusted(0, 0, -1, -1));
                if (!checked)
                    return;
                p.setPen(Qt::NoPen);
                p.setBrush(ink);
                if (radio) {
                    // An inset of 0.3 on each side leaves a dot of 0.4 of the side, 8 pixels for a
                    // side of 20.
                    p.drawEllipse(QRectF(box).adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3));
                    return;
                }
                QPolygonF tick;
                // The first three points are the upper edge of the tick from left to right, the
                // last three the lower edge on the way back, each 0.15 of the side below its
                // partner.
                tick << QPointF(box.left() + side * 0.2, box.top() + side * 0.5)
                     << QPointF(box.left() + side * 0.4, box.top() + side * 0.7)
                     << QPointF(box.left() + side * 0.8, box.top() + side * 0.25)
                     << QPointF(box.left() + side * 0.8, box.top() + side * 0.4)
                     << QPointF(box.left() + side * 0.4, box.top() + side * 0.85)
                     << QPointF(box.left() + side * 0.2, box.top() + side * 0.65);
                p.drawPolygon(tick);
            },
            false);
        return TRUE;
    }
    if (type == DFC_SCROLL || type == DFC_CAPTION || type == DFC_MENU) {
        // Menu glyphs are drawn on whatever is already there, while scroll and caption buttons
        // first get their edge and face.
        if (type != DFC_MENU)
            edged(pushed ? EDGE_SUNKEN : EDGE_RAISED, 0);
        // The glyph takes the middle 40 percent of the rectangle in each direction; a pushed
        // button moves it one pixel right and down, along with its sunken look.
        QRectF g = QRectF(r).adjusted(r.width() * 0.3, r.height() * 0.3, -r.width() * 0.3, -r.height() * 0.3);
        if (pushed && type != DFC_MENU)
            g.translate(1, 1);
        hdc->render(
            [&](QPainter& p) {
                p.setPen(Qt::NoPen);
                p.setBrush(ink);
                QPolygonF glyph;
                if (type == DFC_SCROLL || (type == DFC_MENU && kind == DFCS_MENUARROW)) {
                    // A menu arrow has no direction of its own in `kind`, so it borrows the
                    // right-pointing triangle. Scroll kinds without a case of their own get the
                    // one pointing down.
                    UINT dir = type == DFC_MENU ? DFCS_SCROLLRIGHT : kind;
                    switch (dir) {
                    case DFCS_SCROLLUP: glyph << g.bottomLeft() << g.bottomRight() << QPointF(g.center().x(), g.top()); break;
                    case DFCS_SCROLLLEFT: glyph << g.topRight() << g.bottomRight() << QPointF(g.left(), g.center().y()); break;
                    case DFCS_SCROLLRIGHT: glyph << g.topLeft() << g.bottomLeft() << QPointF(g.right(), g.center().y()); break;
                    default: glyph << g.topLeft() << g.topRight() << QPointF(g.center().x(), g.bottom()); break;
                    }
                    p.drawPolygon(glyph);
                    return;
                }
                // The line thickness grows with the glyph, a sixth of its width, but never falls
                // below one pixel in small controls.
                QPen stroke(ink, std::max(1.0, g.width() / 6));
                p.setPen(stroke);
                p.setBrush(Qt::NoBrush);
                if (type == DFC_MENU) {
                    p.drawPolyline(QPolygonF() << QPointF(g.left(), g.center().y()) << QPointF(g.center().x(), g.bottom())
                                               << g.topRight());
                } else if (kind == DFCS_CAPTIONCLOSE) {
                    p.drawLine(g.topLeft(), g.bottomRight());
                    p.drawLine(g.topRight(), g.bottomLeft());
                } else if (kind == DFCS_CAPTIONMIN) {
                    p.drawLine(g.bottomLeft(), g.bottomRight());
                } else {
                    p.drawRect(g);
                }
            },
            false);
        return TRUE;
    }
    return FALSE;
}

// ---- regions ----------------------------------------------------------------------------------

static void fillRegion(HDC hdc, const QRegion& region, const QBrush& brush, bool underlay)
{
    if (region.isEmpty() || brush.style() == Qt::NoBrush)
        return;
    QColor bk = hdc->color(hdc->state.bkColor);
    hdc->render(
        [&](QPainter& p) {
            // The region narrows a clip that is already set on the painter; replacing it would let
            // the fill spill out of the DC's clipping area. Only a painter without a clip takes
            // the region as it is.
            p.setClipRegion(region, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            if (underlay)
                p.fillRect(region.boundingRect(), bk);
            // Filling the bounding rectangle is enough, because the clip gives the fill its shape.
            p.fillRect(region.boundingRect(), brush);
        },
        false);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    HGDIOBJ__* b = brush ? Record(brush->m_hObject) : nullptr;
    if (!hdc || !r || !b)
        return FALSE;
    hdc->note("FillRgn", {});
    fillRegion(hdc, r->region, hdc->qtBrush(b), hatchUnderlay(hdc, b));
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region)
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    if (!hdc || !r || !hdc->state.brush)
        return FALSE;
    fillRegion(hdc, r->region, hdc->qtBrush(hdc->state.brush), hatchUnderlay(hdc, hdc->state.brush));
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    HGDIOBJ__* b = brush ? Record(brush->m_hObject) : nullptr;
    if (!hdc || !r || !b || width < 1 || height < 1)
        return FALSE;
    // The frame is what the region loses when shrunk by width and height from every side.
    QRegion inner = r->region;
    // A pixel stays in `inner` only if all pixels up to `width` to its left and right belong to
    // the region. Trying each offset, not just the two outermost, lets narrow holes get a frame
    // too. With width 2, a row covering columns 0 to 9 keeps 2 to 7.
    for (int dx = -width; dx <= width; ++dx)
        inner = inner.intersected(r->region.translated(dx, 0));
    // Shifts the original region again, not the narrowed one, so the vertical test looks at the
    // full shape and the corners are not eaten away further.
    for (int dy = -height; dy <= height; ++dy)
        inner = inner.intersected(r->region.translated(0, dy));
    fillRegion(hdc, r->region.subtracted(inner), hdc->qtBrush(b), false);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region)
{
    HDC hdc = Validate(m_hDC);
    HGDIOBJ__* r = region ? Record(region->m_hObject) : nullptr;
    if (!hdc || !r)
        return FALSE;
    int rop = hdc->state.rop2;
    // The colour of the fill below does not matter under R2_NOT; the mode is put back after
    // drawing, as it belongs to the caller's state.
    hdc->state.rop2 = R2_NOT;
    QRegion area = r->region;
    hdc->render([&](QPainter& p) {
        p.setClipRegion(area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        p.fillRect(area.boundingRect(), Qt::black);
    });
    hdc->state.rop2 = rop;
    return TRUE;
}

// ---- pixels -----------------------------------------------------------------------------------

COLORREF CDC::GetPixel(int x, int y) const
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return CLR_INVALID;
    QPoint p = hdc->toDevice(x, y);
    if (BitmapData* b = hdc->bitmapData()) {
        // A position outside the bitmap gives CLR_INVALID and must not reach pixel(), which is
        // called with unchecked coordinates below.
        if (p.x() < 0 || p.y() < 0 || p.x() >= b->width() || p.y() >= b->height())
            return CLR_INVALID;
        return ToColorRef(b->pixel(p.x(), p.y()));
    }
    // A window DC counts from the window's corner; its surface is the client area's.
    QImage* image = hdc->raster();
    const QPoint at = hdc->deviceTransform.map(p);
    if (!image || !image->rect().contains(at))
        return CLR_INVALID;
    return ToColorRef(image->pixel(at));
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    HDC hdc = Validate(m_hDC);
    if (!hdc)
        return CLR_INVALID;
    hdc->note("SetPixel", {x, y, long(color)});
    QPoint p = hdc->toDevice(x, y);
    // A pixel outside the clipping region is not drawn, and the caller learns this from
    // CLR_INVALID.
    if (hdc->clipActive() && !hdc->effectiveClip().contains(p))
        return CLR_INVALID;
    QColor c = hdc->color(color);
    if (BitmapData* b = hdc->bitmapData()) {
        if (p.x() < 0 || p.y() < 0 || p.x() >= b->width() || p.y() >= b->height())
            return CLR_INVALID;
        b->setPixel(p.x(), p.y(), c.rgb());
        // The returned colour is the one the device made of the request, which may differ from the
        // colour passed in.
        return ToColorRef(c.rgb());
    }
    if (QImage* image = hdc->raster()) {
        const QPoint at = hdc->deviceTransform.map(p);
        if (!image->rect().contains(at))
            return CLR_INVALID;
        image->setPixel(at, c.rgb());
        hdc->drew();
        return ToColorRef(c.rgb());
    }
    // Surfaces without a raster have no pixel to write, so the painter draws a point there
    // instead.
    hdc->render([&](QPainter& painter) {
        painter.setPen(QPen(c, 0));
        painter.drawPoint(p);
    }, false);
    return ToColorRef(c.rgb());
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    return SetPixel(x, y, color) != CLR_INVALID;
}

BOOL CDC::FloodFill(int x, int y, COLORREF border)
{
    return ExtFloodFill(x, y, border, FLOODFILLBORDER);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF color, UINT fillType)
{
    HDC hdc = Validate(m_hDC);
    // The fill has to read the surface to find its borders, so a device without a raster is
    // refused.
    if (!hdc || !hdc->raster() || !hdc->state.brush)
        return FALSE;
    hdc->note("ExtFloodFill", {x, y, long(color), long(fillType)});
    QPoint start = hdc->toDevice(x, y);
    QSize size = hdc->deviceSize();
    if (!QRect(QPoint(0, 0), size).contains(start))
        return FALSE;
    QRegion allowed = hdc->clipActive() ? hdc->effectiveClip() : QRegion(QRect(QPoint(0, 0), size));
    if (!allowed.contains(start))
        return FALSE;
    // The alpha byte is dropped here and in pixelAt, so that only the colour decides whether two
    // pixels match.
    const QRgb target = hdc->color(color).rgb() & 0xFFFFFF;
    auto pixelAt = [&](int px, int py) -> QRgb {
        if (BitmapData* b = hdc->bitmapData())
            return b->pixel(px, py) & 0xFFFFFF;
        return hdc->raster()->pixel(px, py) & 0xFFFFFF;
    };
    // For a surface fill the given colour is what gets replaced; otherwise it is the border at
    // which the fill stops. The start pixel has to pass the same test, so starting on a border
    // fails.
    auto fillable = [&](int px, int py) {
        QRgb c = pixelAt(px, py);
        return fillType == FLOODFILLSURFACE ? c == target : c != target;
    };
    if (!fillable(start.x(), start.y()))
        return FALSE;
    // `seen` marks each pixel that has been tested, `filled` only those that passed and left the
    // queue. Marking before the test keeps a pixel from being queued twice or read again after it
    // was turned down.
    std::vector<bool> seen(size_t(size.width()) * size_t(size.height()), false);
    std::deque<QPoint> queue{start};
    seen[size_t(start.y()) * size_t(size.width()) + size_t(start.x())] = true;
    std::vector<bool> filled(seen.size(), false);
    while (!queue.empty()) {
        QPoint p = queue.front();
        queue.pop_front();
        filled[size_t(p.y()) * size_t(size.width()) + size_t(p.x())] = true;
        // Only the four direct neighbours are visited, so the fill does not slip diagonally
        // between two border pixels that touch at a corner.
        const QPoint next[4] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
        for (const QPoint& n : next) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= size.width() || n.y() >= size.height())
                continue;
            size_t i = size_t(n.y()) * size_t(size.width()) + size_t(n.x());
            if (seen[i])
                continue;
            seen[i] = true;
            if (fillable(n.x(), n.y()) && allowed.contains(n))
                queue.push_back(n);
        }
    }
    // Row by row, left to right: the order a region's rectangles must come in.
    std::vector<QRect> spans;
    // Turns each unbroken stretch of a row into a rectangle one pixel high: filled columns 3, 4, 5
    // and 8 give one starting at 3 with width 3 and one at 8 with width 1. Stretches of a row thus
    // never touch or overlap.
    for (int py = 0; py < size.height(); ++py) {
        int px = 0;
        while (px < size.width()) {
            if (!filled[size_t(py) * size_t(size.width()) + size_t(px)]) {
                ++px;
                continue;
            }
            int from = px;
            while (px < size.width() && filled[size_t(py) * size_t(size.width()) + size_t(px)])
                ++px;
            spans.emplace_back(from, py, px - from, 1);
        }
    }
    QRegion area;
    area.setRects(spans.data(), int(spans.size()));
    HGDIOBJ__* b = hdc->state.brush;
    // Painting starts only after the search is complete, so the new pixels cannot be mistaken for
    // a border or for the colour being replaced.
    fillRegion(hdc, area, hdc->qtBrush(b), hatchUnderlay(hdc, b));
    return TRUE;
}
