/*
 * Each drawing function here checks its arguments, describes the call to the process-wide recorder
 * if one is set, then draws. Strokes and fills pass through Stroke or Fill into Paint, which sets
 * up a QPainter on the graphics' DC. Straight one-pixel lines, one-pixel rectangle outlines and
 * filled rectangles first try SolidSpans, which writes opaque pixels into the surface's memory,
 * and fall back to the painter when it is not open or a stroke does not fit. Graphics, pens and
 * brushes are heap objects the caller creates and deletes through the paired functions; the
 * recorder and its flag are the only state shared between calls.
 */
#include "gdiplus/GdiplusFlat.h"

#include "gdi/DeviceContext.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace Gdiplus {

// Keeps the DC handle without owning it: deleting the graphics leaves the DC alone, and the DC has
// to outlive the graphics' last drawing call.
class GpGraphics {
public:
    explicit GpGraphics(HDC dc) : hdc(dc) {}
    HDC hdc;
    SmoothingMode smoothing = SmoothingModeDefault;
};

// The width is kept as given; QtPen decides at drawing time that anything up to 1, zero and
// negative values included, is a one-pixel stroke.
class GpPen {
public:
    ARGB color;
    REAL width;
};

namespace {

// Guards drawRecorder. The flag beside it is read without the lock, so drawing with no recorder
// costs a single atomic load.
std::mutex recorderLock;
std::function<void(const GpDrawCall&)> drawRecorder;
std::atomic<bool> recording{false};  // a recorder is set: without one a call is not described

// Hands the call that `describe` makes to the recorder, when one is set.
template <class Describe>
void Record(GpGraphics* graphics, Describe describe)
{
    // Relaxed order is enough, as the function itself is read under the lock: a stale true finds
    // an empty function below and returns.
    if (!recording.load(std::memory_order_relaxed))
        return;
    std::function<void(const GpDrawCall&)> recorder;
    {
        // The recorder is copied under the lock but run after its release, so it may itself draw
        // or set another recorder without deadlocking on this non-recursive mutex.
        std::lock_guard<std::mutex> hold(recorderLock);
        recorder = drawRecorder;
    }
    if (!recorder)
        return;
    // Describing waits until a recorder is certain, which spares ordinary drawing the copy of its
    // points.
    GpDrawCall call = describe();
    call.smoothing = graphics->smoothing;
    recorder(call);
}

bool AntiAliased(const GpGraphics* graphics)
{
    return graphics->smoothing == SmoothingModeAntiAlias || graphics->smoothing == SmoothingModeHighQuality;
}

QPen QtPen(const GpPen* pen)
{
    // ARGB and QRgb share the layout 0xAARRGGBB, so the value passes unchanged, and fromRgba keeps
    // the alpha that the plain QRgb constructor would drop.
    QPen qt(QColor::fromRgba(pen->color));
    if (pen->width <= 1) {
        // One pixel wide, both end points drawn.
        qt.setWidth(1);
        // A square cap carries the stroke half a width past each end; a flat one would stop at the
        // end point's centre.
        qt.setCapStyle(Qt::SquareCap);
    } else {
        qt.setWidthF(pen->width);
        qt.setCapStyle(Qt::FlatCap);
    }
    // With the SVG rule the limit compares miter length to pen width, 1 / sin(angle / 2), so a
    // limit of 10 bevels corners sharper than about 11.5 degrees.
    qt.setJoinStyle(Qt::SvgMiterJoin);
    qt.setMiterLimit(10);  // as GDI+ pens: beyond it a join is bevelled
    return qt;
}

// Runs a drawing on the graphics' DC. Qt's aliased one-pixel strokes light the pixel right of
// and below their point, as GDI+ centres its strokes on pixel (x, y); its fills sample pixel
// centres at (x + 0.5, y + 0.5), as GDI+ fills do (a filled rectangle (x, y, w, h) takes
// columns x..x + w - 1). Anti-aliased strokes move by half a pixel to keep that centre.
template <class Draw>
GpStatus Paint(GpGraphics* graphics, bool fill, Draw draw)
{
    // The null graphics check for Stroke and Fill lies here, as those two look only at their pen
    // or brush.
    if (!graphics || !graphics->hdc)
        return InvalidParameter;
    const bool antiAliased = AntiAliased(graphics);
    graphics->hdc->render(
        [&](QPainter& p) {
            // Set either way, so the result does not hang on the state the painter arrives in.
            p.setRenderHint(QPainter::Antialiasing, antiAliased);
            // A one-pixel line along y = 5 spans 4.5 to 5.5 and would half cover rows 4 and 5;
            // moved, it spans 5 to 6 and covers row 5 alone. Fills stay put, as their coordinates
            // are edges.
            if (antiAliased && !fill)
                p.translate(0.5, 0.5);
            draw(p);
        },
        false);
    return Ok;
}

// Aliased figures in an opaque colour on a surface drawing may write straight into (a paint
// run's, a bitmap's): the pixels the painter would paint, as solid spans. Not open for anything
// else (smoothing, translucency, a scaled or printing DC), where the painter paints.
class SolidSpans {
public:
    SolidSpans(GpGraphics* graphics, ARGB color) : m_dc(graphics->hdc), m_pixel(color)
    {
        // Spans overwrite without blending, hence the demand for alpha 0xFF. The surface is asked
        // for last, only when the other conditions hold.
        m_open = !AntiAliased(graphics) && (color >> 24) == 0xFF && m_dc->directPixels(m_pixels);
    }
    // Tells the DC once, after all the spans of a figure. A SolidSpans that was opened but never
    // filled reports nothing, so the painter fallback starts with no drawing announced.
    ~SolidSpans()
    {
        if (m_used)
            m_dc->drew();
    }
    SolidSpans(const SolidSpans&) = delete;
    SolidSpans& operator=(const SolidSpans&) = delete;

    explicit operator bool() const { return m_open; }
    // Strokes go straight into the pixels only where they lie wholly inside the surface: the
    // painter clips them to it as lines, which can leave a corner out.
    bool Inside(int x, int y, int width, int height) const
    {
        // Summed in 64 bits, as x + width may exceed an int. On a surface 100 wide, x = 98 with
        // width 2 fits (100), while x = 99 does not (101).
        return m_open && x >= 0 && y >= 0 && static_cast<long long>(x) + width <= m_pixels.width &&
               static_cast<long long>(y) + height <= m_pixels.height;
    }
    // Columns x..x + width - 1 of rows y..y + height - 1, inside the surface and the clipping.
    void Fill(int x, int y, int width, int height)
    {
        m_used = true;
        // Cuts the rectangle to the surface, since FillPart checks no bounds: x = -3 with width 10
        // gives left 0 and right 7, so columns 0 to 6 are filled.
        const long long left = std::max<long long>(x, 0), top = std::max<long long>(y, 0);
        const long long right = std::min<long long>(static_cast<long long>(x) + width, m_pixels.width);
        const long long bottom = std::min<long long>(static_cast<long long>(y) + height, m_pixels.height);
        if (left >= right || top >= bottom)
            return;
        const QRect rect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top));
        // Without a clip the cut rectangle is filled whole; otherwise only the parts of it the DC
        // reports as drawable.
        if (!m_dc->clipActive())
            return FillPart(rect);
        for (const QRect& part : m_dc->drawableRects(m_pixels, &rect))
            FillPart(part);
    }
    // The one-pixel ring from (x, y) to (x + width, y + height), which lies inside the surface.
    void Ring(int x, int y, int width, int height)
    {
        // Expects width and height of at least 1 and a prior Inside(x, y, width + 1, height + 1),
        // because the unclipped path writes rows without any check.
        m_used = true;
        if (m_dc->clipActive()) {
            Fill(x, y, width + 1, 1);
            Fill(x, y + height, width + 1, 1);
            // The sides leave out the corner rows already drawn; for height 1 nothing remains and
            // Fill returns on the empty rectangle.
            Fill(x, y + 1, 1, height - 1);
            Fill(x + width, y + 1, 1, height - 1);
            return;
        }
        // Ring(2, 3, 4, 2) fills columns 2 to 6 of rows 3 and 5 here, then columns 2 and 6 of row
        // 4 below: 12 pixels.
        for (const int edge : {y, y + height}) {
            QRgb* row = m_pixels.row(edge);
            std::fill(row + x, row + x + width + 1, m_pixel);
        }
        for (int r = y + 1; r < y + height; ++r) {
            QRgb* row = m_pixels.row(r);
            row[x] = m_pixel;
            row[x + width] = m_pixel;
        }
    }

private:
    void FillPart(const QRect& part)
    {
        // QRect's bottom() and right() are the last row and column inside, hence the <= here and
        // the + 1 on the end pointer.
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = m_pixels.row(y);
            std::fill(row + part.left(), row + part.right() + 1, m_pixel);
        }
    }

    HDC m_dc;
    QRgb m_pixel;
    DirectPixels m_pixels;
    bool m_open = false;
    bool m_used = false;  // drew, or may have
};

GpStatus Stroke(GpGraphics* graphics, GpPen* pen, const std::function<void(QPainter&)>& draw)
{
    if (!pen)
        return InvalidParameter;
    return Paint(graphics, false, [&](QPainter& p) {
        p.setPen(QtPen(pen));
        // Without this, closed figures such as polygons, rectangles and ellipses could be filled
        // as well as outlined.
        p.setBrush(Qt::NoBrush);
        draw(p);
    });
}

GpStatus Fill(GpGraphics* graphics, GpBrush* brush, const std::function<void(QPainter&)>& draw)
{
    if (!brush)
        return InvalidParameter;
    return Paint(graphics, true, [&](QPainter& p) {
        // An outline would widen the figure beyond the pixels a fill is to take.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(brush->color));
        draw(p);
    });
}

QPolygonF Polygon(const GpPoint* points, INT count)
{
    QPolygonF polygon;
    polygon.reserve(count);
    for (INT i = 0; i < count; ++i)
        polygon << QPointF(points[i].X, points[i].Y);
    return polygon;
}

// Accepts a null pen, because calls are recorded before Stroke refuses one: such a call reaches
// the recorder with colour and width 0.
GpDrawCall PenCall(const char* function, const GpPen* pen)
{
    GpDrawCall call;
    call.function = function;
    call.color = pen ? pen->color : 0;
    call.penWidth = pen ? pen->width : 0;
    return call;
}

GpDrawCall BrushCall(const char* function, const GpBrush* brush)
{
    GpDrawCall call;
    call.function = function;
    call.color = brush ? brush->color : 0;
    return call;
}

// Figures without angles leave both at 0.
void SetBox(GpDrawCall& call, INT x, INT y, INT width, INT height, REAL start = 0, REAL sweep = 0)
{
    call.x = x, call.y = y, call.width = width, call.height = height;
    call.startAngle = start, call.sweepAngle = sweep;
}

// Qt counts angles anticlockwise in sixteenths of a degree.
int QtAngle(REAL degrees) { return static_cast<int>(-degrees * 16); }

}  // namespace

void GdipSetDrawRecorder(std::function<void(const GpDrawCall&)> recorder)
{
    // Function and flag change under one lock, so they agree once it is released. A drawing call
    // on another thread that has already copied the former recorder may still run it after this
    // returns, so what it captures must live that long.
    std::lock_guard<std::mutex> hold(recorderLock);
    drawRecorder = std::move(recorder);
    recording.store(static_cast<bool>(drawRecorder), std::memory_order_relaxed);
}

GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics)
{
    if (!graphics)
        return InvalidParameter;
    *graphics = hdc ? new GpGraphics(hdc) : nullptr;
    // A null DC also sets the caller's pointer to null, so it never keeps an old value.
    return hdc ? Ok : OutOfMemory;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics)
{
    if (!graphics)
        return InvalidParameter;
    delete graphics;
    return Ok;
}

GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode)
{
    // Takes 0 to 4 and refuses SmoothingModeInvalid (-1). The mode is stored as given, so the
    // getter returns HighQuality as 2, not as AntiAlias.
    if (!graphics || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias)
        return InvalidParameter;
    graphics->smoothing = mode;
    return Ok;
}

GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode)
{
    if (!graphics || !mode)
        return InvalidParameter;
    *mode = graphics->smoothing;
    return Ok;
}

// The unit has no influence: the width is stored as it comes, whichever unit is named.
GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit, GpPen** pen)
{
    if (!pen)
        return InvalidParameter;
    *pen = new GpPen{color, width};
    return Ok;
}

GpStatus GdipSetPenWidth(GpPen* pen, REAL width)
{
    if (!pen)
        return InvalidParameter;
    pen->width = width;
    return Ok;
}

GpStatus GdipSetPenColor(GpPen* pen, ARGB color)
{
    if (!pen)
        return InvalidParameter;
    pen->color = color;
    return Ok;
}

GpStatus GdipDeletePen(GpPen* pen)
{
    if (!pen)
        return InvalidParameter;
    delete pen;
    return Ok;
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush)
{
    if (!brush)
        return InvalidParameter;
    *brush = new GpSolidFill(color);
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush)
{
    if (!brush)
        return InvalidParameter;
    // The virtual destructor lets a GpSolidFill be deleted through its base.
    delete brush;
    return Ok;
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2)
{
    // Checked ahead of Record, which reads the graphics' smoothing mode.
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawLineI", pen);
        call.points = {{x1, y1}, {x2, y2}};
        return call;
    });
    // True when exactly one coordinate pair is equal. Slanted lines and single points, where
    // neither or both are, go to the painter.
    if (pen && pen->width <= 1 && (x1 == x2) != (y1 == y2)) {
        // Across or down: the run of pixels from end to end.
        const int left = std::min(x1, x2), top = std::min(y1, y2);
        // Both ends count: from (7, 4) to (3, 4) gives left 3, width 5, height 1, so columns 3 to
        // 7, whichever end comes first.
        const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
        if (SolidSpans spans(graphics, pen->color); spans.Inside(left, top, width, height)) {
            spans.Fill(left, top, width, height);
            return Ok;
        }
    }
    return Stroke(graphics, pen, [&](QPainter& p) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); });
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    // Must precede Record, which copies the range points to points + count.
    if (!graphics || !points || count < 2)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawLinesI", pen);
        call.points.assign(points, points + count);
        return call;
    });
    return Stroke(graphics, pen, [&](QPainter& p) { p.drawPolyline(Polygon(points, count)); });
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    if (!graphics || !points || count < 2)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawPolygonI", pen);
        call.points.assign(points, points + count);
        return call;
    });
    // drawPolygon joins the last point back to the first, which drawPolyline does not.
    return Stroke(graphics, pen, [&](QPainter& p) { p.drawPolygon(Polygon(points, count)); });
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode)
{
    if (!graphics || !points || count < 3)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = BrushCall("GdipFillPolygonI", brush);
        call.points.assign(points, points + count);
        return call;
    });
    // Any mode but winding counts as alternate. In a five-pointed star drawn in one stroke,
    // winding fills the middle pentagon and odd-even leaves it empty.
    const Qt::FillRule rule = fillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    return Fill(graphics, brush, [&](QPainter& p) { p.drawPolygon(Polygon(points, count), rule); });
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawRectangleI", pen);
        SetBox(call, x, y, width, height);
        return call;
    });
    // An outline of width 4 and height 3 needs 5 by 4 pixels, hence the + 1 in the test below.
    // Flat or negative sizes are left to the painter.
    if (pen && pen->width <= 1 && width > 0 && height > 0) {
        // The ring of pixels from (x, y) to (x + width, y + height).
        if (SolidSpans spans(graphics, pen->color); spans.Inside(x, y, width + 1, height + 1)) {
            spans.Ring(x, y, width, height);
            return Ok;
        }
    }
    return Stroke(graphics, pen, [&](QPainter& p) { p.drawRect(QRectF(x, y, width, height)); });
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = BrushCall("GdipFillRectangleI", brush);
        SetBox(call, x, y, width, height);
        return call;
    });
    if (brush && width > 0 && height > 0) {
        // Being open is enough here, unlike for strokes: a fill cut at the surface's edge loses
        // only pixels that lie outside it.
        if (SolidSpans spans(graphics, brush->color); spans) {
            spans.Fill(x, y, width, height);
            return Ok;
        }
    }
    return Fill(graphics, brush, [&](QPainter& p) { p.drawRect(QRectF(x, y, width, height)); });
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawEllipseI", pen);
        SetBox(call, x, y, width, height);
        return call;
    });
    return Stroke(graphics, pen, [&](QPainter& p) { p.drawEllipse(QRectF(x, y, width, height)); });
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = BrushCall("GdipFillEllipseI", brush);
        SetBox(call, x, y, width, height);
        return call;
    });
    return Fill(graphics, brush, [&](QPainter& p) { p.drawEllipse(QRectF(x, y, width, height)); });
}

GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = PenCall("GdipDrawArcI", pen);
        SetBox(call, x, y, width, height, startAngle, sweepAngle);
        return call;
    });
    return Stroke(graphics, pen, [&](QPainter& p) {
        // Start 0 and sweep 90 become 0 and -1440: Qt's negative sweep runs clockwise, from the
        // right end to the bottom. Fractions below a sixteenth of a degree are cut off.
        p.drawArc(QRectF(x, y, width, height), QtAngle(startAngle), QtAngle(sweepAngle));
    });
}

GpStatus GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle,
                      REAL sweepAngle)
{
    if (!graphics)
        return InvalidParameter;
    Record(graphics, [&] {
        GpDrawCall call = BrushCall("GdipFillPieI", brush);
        SetBox(call, x, y, width, height, startAngle, sweepAngle);
        return call;
    });
    return Fill(graphics, brush, [&](QPainter& p) {
        // Takes the same angles as the arc, but closes the figure through the centre of the box.
        p.drawPie(QRectF(x, y, width, height), QtAngle(startAngle), QtAngle(sweepAngle));
    });
}

}  // namespace Gdiplus
