/*
 * Draws small chart markers through the flat GDI+ functions. A glyph number is looked up in a
 * table that yields a figure and one of three modes; the size gives a pixel box, and a routine for
 * the figure turns the box into lines, arcs, polygons or fills. The smallest sizes are dealt with
 * before a box is made, since the figures' arithmetic needs a few pixels to work on. The pen and
 * brushes are kept by the painter object between glyphs, while colour and width belong to a single
 * glyph's drawing. Many filled glyphs are drawn twice over the same box: the fill first, then the
 * outline mode in the outline colour.
 */
#include "MarkerGlyph.h"

#include "gdiplus/GdiplusFlat.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Not a using-directive: the library is compiled in unity batches.
using Gdiplus::ARGB;
using Gdiplus::FillModeAlternate;
using Gdiplus::GdipCreatePen1;
using Gdiplus::GdipCreateSolidFill;
using Gdiplus::GdipDeleteBrush;
using Gdiplus::GdipDeletePen;
using Gdiplus::GdipDrawArcI;
using Gdiplus::GdipDrawEllipseI;
using Gdiplus::GdipDrawLineI;
using Gdiplus::GdipDrawLinesI;
using Gdiplus::GdipDrawPolygonI;
using Gdiplus::GdipDrawRectangleI;
using Gdiplus::GdipFillEllipseI;
using Gdiplus::GdipFillPieI;
using Gdiplus::GdipFillPolygonI;
using Gdiplus::GdipFillRectangleI;
using Gdiplus::GdipSetPenColor;
using Gdiplus::GdipSetPenWidth;
using Gdiplus::GpBrush;
using Gdiplus::GpGraphics;
using Gdiplus::GpPen;
using Gdiplus::GpPoint;
using Gdiplus::GpSolidFill;
using Gdiplus::REAL;
using Gdiplus::UnitWorld;

// A shape without its style. A new one needs both a row in kGlyphTable and a case in DrawFigure.
enum Figure {
    eCircle, ePlus, eTriangleUp, eSquare, eDiagonalCross, eTriangleDown, eDiamond, eFiveRay, eStar, eGreekCross,
    eThickX, eFemale, eMale, eCircledPlus, eHash, eSixRay, eTriangleLeft, eTriangleRight, eLessThan, eGreaterThan,
    eWave, eLetterU, eLetterI, eFramedSquare, ePentagonUp, eHeart, eLetterT, eCurledPlus, ePinwheel, ePentagonDown,
    ePostPair, eArrowUp, ePennant, eHourglass, eClub, eSpade, eBlockUp, eBlockDown, eBlockLeft, eBlockRight, eWoman,
    eMan, eArrowDown, eArrowLeft, eArrowRight, eFlatHexagon, eLetterY, eLetterZ,
};

// Modes the figures draw in.
enum Mode { eOutline = 0, eBold = 1, eFillOnly = 2 };

// Ties the three glyph numbers of one figure together, so that a number found in a row gives both
// the figure and the mode.
struct GlyphCodes {
    Figure figure;
    int outline, bold, filled;  // -1: the figure has no such style
};

// Searched from the top, first match wins. Glyph 13, for example, is found in the bold column of
// eTriangleDown.
const GlyphCodes kGlyphTable[] = {
    {eCircle, 0, 8, 17},          {ePlus, 1, 9, -1},           {eTriangleUp, 2, 10, 19},     {eSquare, 3, 11, 20},
    {eDiagonalCross, 4, 12, -1},  {eTriangleDown, 5, 13, 22},  {eDiamond, 6, 14, 23},        {eFiveRay, 7, 15, -1},
    {eStar, 55, 16, 24},          {eGreekCross, 53, 167, 18},  {eThickX, 54, 168, 21},       {eFemale, 25, 28, 31},
    {eMale, 26, 29, 32},          {eCircledPlus, 27, 30, 33},  {eHash, 57, 157, -1},         {eSixRay, 59, 93, -1},
    {eTriangleLeft, 60, 91, 106}, {eTriangleRight, 61, 92, 107}, {eLessThan, 62, 158, -1},   {eGreaterThan, 63, 155, -1},
    {eWave, 64, 156, -1},         {eLetterU, 66, 94, -1},      {eLetterI, 67, 95, -1},       {eFramedSquare, 68, 96, -1},
    {ePentagonUp, 69, 97, 108},   {eHeart, 70, 98, 122},       {eLetterT, 71, 99, -1},       {eCurledPlus, 72, 100, -1},
    {ePinwheel, 73, 101, -1},     {ePentagonDown, 74, 102, 109}, {ePostPair, 76, 104, -1},   {eArrowUp, 77, 105, -1},
    {ePennant, 82, 166, 113},     {eHourglass, 90, 171, 121},  {eClub, 145, 161, 123},       {eSpade, 146, 160, 124},
    {eBlockUp, 141, 162, 125},    {eBlockDown, 142, 163, 126}, {eBlockLeft, 143, 164, 127},  {eBlockRight, 144, 165, 128},
    {eWoman, 131, 170, 129},      {eMan, 132, 169, 130},       {eArrowDown, 135, 138, -1},   {eArrowLeft, 136, 139, -1},
    {eArrowRight, 137, 140, -1},  {eFlatHexagon, 147, 159, 149}, {eLetterY, 151, 153, -1},   {eLetterZ, 152, 154, -1},
};

bool In(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Filled glyphs drawn as a single outlined pixel at sizes up to 4.
bool IsTinyFilled(int glyph)
{
    // The ranges hold bold glyphs such as 8 to 15 as well as fill-only ones. Glyphs 16 and 17 are
    // outside, so these two go through the normal drawing from size 3.
    return (glyph >= 8 && glyph <= 15) || (glyph >= 18 && glyph <= 24) || (glyph >= 28 && glyph <= 33) ||
           (glyph >= 91 && glyph <= 102) || (glyph >= 104 && glyph <= 109) || glyph == 113 ||
           (glyph >= 121 && glyph <= 130) || (glyph >= 138 && glyph <= 140) || glyph == 149;
}

// The pixel box of a figure: centre, half size, edges and the size parameter s'.
struct Box {
    int x, y, s, h, L, R, T, B;
    Box(int cx, int cy, int size) : x(cx), y(cy), s(size), h((size - 1) / 2)
    {
        // h rounds down, so the edges span an odd number of pixels around the centre: size 7 gives
        // h 3 and 7 pixels, size 6 gives h 2 and only 5. Figures that use s directly can therefore
        // reach further than R and B on even sizes.
        L = x - h, R = x + h, T = y - h, B = y + h;
    }
};

// Derives the box from the requested size, which some glyphs shrink or enlarge. The fill and the
// outline pass of a glyph share one box, so they stay aligned.
Box BoxFor(int glyph, int size, int x, int y)
{
    int s = size;
    // These glyphs need a true centre pixel, so an even size drops by one: 8 becomes 7, and then 2
    // * h + 1 equals s.
    if (In(glyph, {0, 2, 6, 17, 18, 19, 23, 24, 53, 55, 59, 66, 67, 74, 109, 135, 167}) && s % 2 == 0)
        --s;
    const int k = (s - 1) / 2;
    // The outline and filled diamonds are enlarged by about a fifth: size 9 has k 4, which gives 5
    // after rounding and a box of 11. The bold one, 14, keeps its size.
    if (glyph == 6 || glyph == 23)
        s = 2 * static_cast<int>((k + 1.414 * k) * 0.5 + 0.5) + 1;
    else if (glyph == 24 || glyph == 55)
        s = 2 * static_cast<int>(std::ceil(k / std::cos(0.31415926538) + 0.1 * k)) + 1;
    return Box(x, y, s);
}

}  // namespace

// The pen and solid brushes glyphs are drawn with, kept from one glyph to the next: the pen
// takes each call's colour and width, and a brush is made once for each of the last few colours.
struct MarkerGlyphTools {
    // The colour and width given here must match the initial penColor and penWidth, or Pen would
    // skip a change that the pen still needs.
    MarkerGlyphTools() { GdipCreatePen1(0, 1.0f, UnitWorld, &pen); }
    ~MarkerGlyphTools()
    {
        if (pen)
            GdipDeletePen(pen);
        for (const Brush& b : brushes)
            if (b.brush)
                GdipDeleteBrush(b.brush);
    }
    // The object owns its GDI+ handles; a copy would delete them a second time.
    MarkerGlyphTools(const MarkerGlyphTools&) = delete;
    MarkerGlyphTools& operator=(const MarkerGlyphTools&) = delete;

    // Returns the shared pen after setting whatever differs from the last call. The pen stays
    // owned here, and the next call may change it.
    GpPen* Pen(ARGB color, REAL width)
    {
        if (!pen)
            return nullptr;
        if (color != penColor) {
            GdipSetPenColor(pen, color);
            penColor = color;
        }
        if (width != penWidth) {
            GdipSetPenWidth(pen, width);
            penWidth = width;
        }
        return pen;
    }
    // Returns a brush that stays owned here and is good only until its slot is reused. When no
    // colour matches, the slots are replaced in turn, by age of creation and not by last use.
    GpBrush* SolidBrush(ARGB color)
    {
        for (const Brush& b : brushes)
            if (b.brush && b.color == color)
                return b.brush;
        Brush& slot = brushes[next];
        next = (next + 1) % kBrushes;
        if (slot.brush)
            GdipDeleteBrush(slot.brush);
        // Cleared before the creation so that a failed one leaves null, not a deleted handle. The
        // search skips null slots, so the colour is tried again next time.
        slot.brush = nullptr;
        GdipCreateSolidFill(color, &slot.brush);
        slot.color = color;
        return slot.brush;
    }

    static constexpr int kBrushes = 8;
    struct Brush {
        ARGB color = 0;
        GpSolidFill* brush = nullptr;
    };
    GpPen* pen = nullptr;
    // What the pen is currently set to, so that unchanged values cost no GDI+ call.
    ARGB penColor = 0;
    REAL penWidth = 1.0f;
    Brush brushes[kBrushes];
    // The slot to be replaced next; it wraps from 7 to 0.
    int next = 0;
    // The last glyph looked up: its entry in the glyph table (-1 for none) and mode.
    int lastGlyph = -1;
    int lastEntry = -1;
    // Meaningful only while lastEntry is not negative.
    int lastMode = 0;
};

namespace {

// One glyph's drawing: the colour in use (the fill colour first) and the pen width.
class GlyphPainter {
public:
    // Lives for one glyph, starting in the fill colour with width 1. It keeps a reference to the
    // tools, which must outlive it.
    GlyphPainter(GpGraphics* graphics, MarkerGlyphTools& tools, ARGB fill, ARGB outline)
        : m_graphics(graphics), m_tools(tools), m_fill(fill), m_outline(outline), m_color(fill)
    {
    }
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // Compares the full ARGB values. Some filled figures stroke their own outline only when this
    // holds.
    bool Contrast() const { return m_fill != m_outline; }
    ARGB Fill() const { return m_fill; }
    ARGB Outline() const { return m_outline; }
    // Applies to everything drawn afterwards, lines and fills alike, until it is set again.
    void Use(ARGB color) { m_color = color; }
    void Width(REAL width) { m_width = width; }

    void Line(int x1, int y1, int x2, int y2)
    {
        if (GpPen* pen = Pen())
            GdipDrawLineI(m_graphics, pen, x1, y1, x2, y2);
    }
    void Polyline(const std::vector<GpPoint>& points)
    {
        // Without a pen, or with fewer than two points, nothing is drawn.
        if (GpPen* pen = Pen(); pen && points.size() >= 2)
            GdipDrawLinesI(m_graphics, pen, points.data(), static_cast<INT>(points.size()));
    }
    // Closes the figure from the last point back to the first, unlike Polyline, whose callers
    // repeat the first point where they need it closed.
    void Polygon(const std::vector<GpPoint>& points)
    {
        if (GpPen* pen = Pen(); pen && points.size() >= 2)
            GdipDrawPolygonI(m_graphics, pen, points.data(), static_cast<INT>(points.size()));
    }
    void FillPolygon(const std::vector<GpPoint>& points)
    {
        // The alternate fill mode leaves areas that the outline encloses an even number of times
        // unfilled.
        if (GpBrush* brush = Brush(); brush && points.size() >= 3)
            GdipFillPolygonI(m_graphics, brush, points.data(), static_cast<INT>(points.size()), FillModeAlternate);
    }
    // With a one-pixel pen the frame covers w + 1 by h + 1 pixels, whereas FillRect covers w by h.
    // Figures that pair the two rely on this difference.
    void Rect(int x, int y, int w, int h)
    {
        if (GpPen* pen = Pen())
            GdipDrawRectangleI(m_graphics, pen, x, y, w, h);
    }
    void FillRect(int x, int y, int w, int h)
    {
        if (GpBrush* brush = Brush())
            GdipFillRectangleI(m_graphics, brush, x, y, w, h);
    }
    // Uses the brush, so the pen width does not affect it.
    void Pixel(int x, int y) { FillRect(x, y, 1, 1); }
    void Ellipse(int x, int y, int w, int h)
    {
        if (GpPen* pen = Pen())
            GdipDrawEllipseI(m_graphics, pen, x, y, w, h);
    }
    void FillEllipse(int x, int y, int w, int h)
    {
        if (GpBrush* brush = Brush())
            GdipFillEllipseI(m_graphics, brush, x, y, w, h);
    }
    // Angles are in degrees and run clockwise from the x axis; a sweep of -180 from 0 therefore
    // draws the upper half.
    void Arc(int x, int y, int w, int h, REAL start, REAL sweep)
    {
        if (GpPen* pen = Pen())
            GdipDrawArcI(m_graphics, pen, x, y, w, h, start, sweep);
    }
    void FillPie(int x, int y, int w, int h, REAL start, REAL sweep)
    {
        if (GpBrush* brush = Brush())
            GdipFillPieI(m_graphics, brush, x, y, w, h, start, sweep);
    }

private:
    // Hands the painter's current colour and width to the shared pen just before each stroke, so
    // setting them costs nothing until something is drawn.
    GpPen* Pen() { return m_tools.Pen(m_color, m_width); }
    GpBrush* Brush() { return m_tools.SolidBrush(m_color); }

    GpGraphics* m_graphics;
    MarkerGlyphTools& m_tools;
    ARGB m_fill, m_outline, m_color;
    REAL m_width = 1.0f;
};

// Leaves the pen width to the caller. Several other figures fall back on it when their size is too
// small for their own shape.
void Plus(GlyphPainter& p, const Box& b)
{
    p.Line(b.L, b.y, b.R, b.y);
    p.Line(b.x, b.T, b.x, b.B);
}

// The width of the pen for a mode: 2 for bold.
void BoldWidth(GlyphPainter& p, int mode) { p.Width(mode == eBold ? 2.0f : 1.0f); }

void Circle(GlyphPainter& p, const Box& b, int mode)
{
    if (mode == eFillOnly) {
        // The filled circle's size is always odd, so a fill s wide and a stroked ellipse 2 * h
        // wide cover the same pixels: s 7 goes with a stroke of 6. Draw adds no second pass for
        // this glyph, so the outline is stroked here.
        p.FillEllipse(b.L, b.T, b.s, b.s);
        if (p.Contrast()) {
            p.Use(p.Outline());
            p.Ellipse(b.L, b.T, 2 * b.h, 2 * b.h);
        }
        return;
    }
    BoldWidth(p, mode);
    p.Ellipse(b.L, b.T, 2 * b.h, 2 * b.h);
}

void Square(GlyphPainter& p, const Box& b, int mode)
{
    // One pixel short on the right and the bottom: at s 7 the fill is 6 by 6, and the outline pass
    // frames it to 7 by 7.
    if (mode == eFillOnly)
        return p.FillRect(b.L, b.T, 2 * b.h, 2 * b.h);
    BoldWidth(p, mode);
    p.Rect(b.L, b.T, 2 * b.h, 2 * b.h);
}

void DiagonalCross(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    p.Line(b.L, b.T, b.R, b.B);
    p.Line(b.R, b.T, b.L, b.B);
}

// The outline triangles (the up one as lines in bold).
void TriangleLines(GlyphPainter& p, const Box& b, Figure figure, bool bold)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    switch (figure) {
    case eTriangleUp:
        // The ends are offset so that each corner pixel belongs to one line only, and a
        // translucent colour is not laid on it twice.
        if (bold) {
            p.Line(x, T, L, B - 1);
            p.Line(x + 1, T + 1, R, B);
            p.Line(L, B, R - 1, B);
        } else {
            p.Polygon({{x, T}, {L, B}, {R, B}, {x + 1, T + 1}});
        }
        break;
    case eTriangleDown:
        p.Line(x, B, R, T + 1);
        p.Line(x - 1, B - 1, L, T);
        p.Line(R, T, L + 1, T);
        break;
    case eTriangleLeft:
        p.Line(L, y, R - 1, B);
        p.Line(L + 1, y - 1, R, T);
        p.Line(R, B, R, T + 1);
        break;
    default:
        p.Line(R, y, L + 1, B);
        p.Line(R - 1, y - 1, L, T);
        p.Line(L, B, L, T + 1);
        break;
    }
}

// The inner triangle of a bold one: a two-pixel stub at the apex, the inner sides (left out
// up to s' 6) and the inner base.
void InnerTriangle(GlyphPainter& p, const Box& b, Figure figure)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    // At s 7 the inner side is already down to two pixels, from T + 3, which is y, to B - 2, which
    // is y + 1.
    const bool sides = b.s > 6;
    switch (figure) {
    case eTriangleUp:
        p.Line(x, T + 1, x, T + 2);
        if (sides) {
            p.Line(x - 1, T + 3, L + 2, B - 2);
            p.Line(x + 1, T + 3, R - 2, B - 2);
        }
        p.Line(L + 1, B - 1, R - 1, B - 1);
        break;
    case eTriangleDown:
        p.Line(x, B - 1, x, B - 2);
        if (sides) {
            p.Line(x - 1, B - 3, L + 2, T + 2);
            p.Line(x + 1, B - 3, R - 2, T + 2);
        }
        p.Line(L + 1, T + 1, R - 1, T + 1);
        break;
    case eTriangleLeft:
        p.Line(L + 1, y, L + 2, y);
        if (sides) {
            p.Line(L + 3, y + 1, R - 2, B - 2);
            p.Line(L + 3, y - 1, R - 2, T + 2);
        }
        p.Line(R - 1, T + 1, R - 1, B - 1);
        break;
    default:
        p.Line(R - 1, y, R - 2, y);
        if (sides) {
            p.Line(R - 3, y + 1, L + 2, B - 2);
            p.Line(R - 3, y - 1, L + 2, T + 2);
        }
        p.Line(L + 1, T + 1, L + 1, B - 1);
        break;
    }
}

// Outline and bold share the same strokes, with bold adding an inner triangle. The filled form
// handles its own outline, because Draw leaves the filled triangles out of its second pass.
void Triangle(GlyphPainter& p, const Box& b, int mode, Figure figure)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    if (mode != eFillOnly) {
        TriangleLines(p, b, figure, mode == eBold);
        if (mode == eBold)
            InnerTriangle(p, b, figure);
        return;
    }
    std::vector<GpPoint> polygon;
    switch (figure) {
    case eTriangleUp:
        polygon = {{x, T}, {L, B}, {R, B}, {x + 1, T + 1}};
        break;
    case eTriangleDown:
        polygon = {{x, B}, {L, T}, {R, T}};
        break;
    case eTriangleLeft:
        polygon = {{L, y}, {R, T}, {R, B}};
        break;
    default:
        polygon = {{R, y}, {L, T}, {L, B}};
        break;
    }
    // The same polygon is filled and then stroked, so the outline covers the ragged edge of the
    // fill.
    if (p.Contrast()) {
        p.FillPolygon(polygon);
        p.Use(p.Outline());
        p.Polygon(polygon);
        return;
    }
    // Without an outline the up triangle grows by a pixel on every side.
    if (figure == eTriangleUp)
        polygon = {{x, T - 1}, {L - 1, B + 1}, {R + 1, B + 1}, {x + 1, T}};
    p.FillPolygon(polygon);
}

// Strokes or fills the four tips of the box. Like the triangles, the filled form draws its own
// outline and gets no second pass.
void Diamond(GlyphPainter& p, const Box& b, int mode)
{
    const std::vector<GpPoint> polygon{{b.L, b.y}, {b.x, b.T}, {b.R, b.y}, {b.x, b.B}};
    if (mode != eFillOnly) {
        BoldWidth(p, mode);
        return p.Polygon(polygon);
    }
    // With no outline stroke to cover the edge, each tip moves out by one pixel instead.
    if (!p.Contrast())
        return p.FillPolygon({{b.L - 1, b.y}, {b.x, b.T - 1}, {b.R + 1, b.y}, {b.x, b.B + 1}});
    p.FillPolygon(polygon);
    p.Use(p.Outline());
    p.Polygon(polygon);
}

// Rounds towards positive infinity, so a positive offset never becomes smaller than its exact
// value.
int Ceil(double v) { return static_cast<int>(std::ceil(v)); }

// Uses fixed shapes up to s 5 and computed tips above that.
void Star(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, y = b.y, s = b.s;
    BoldWidth(p, mode);
    // Only the bold star can arrive this small: BoxFor enlarges the other two to at least 5.
    if (s <= 4) {
        p.Pixel(x, y - 1);
        p.Line(x - 1, y, x + 1, y);
        p.Pixel(x - 1, y + 1);
        p.Pixel(x + 1, y + 1);
        return;
    }
    std::vector<GpPoint> points;
    if (s == 5) {
        points = {{x, b.T},     {x + 1, b.T + 1}, {b.R, b.T + 1}, {x + 1, y + 1}, {x + 1, b.B},
                  {x, y + 1},   {x - 1, b.B},     {x - 1, b.T + 1}, {b.L, b.T + 1}, {x - 1, b.T + 1}};
    } else {
        // ro is the radius of the tips and ri that of the notches between them; a and c shift
        // single points by a pixel at small sizes. At s 11 both are 0, ro is 5 and ri is 2.
        const int ro = b.h, ri = s <= 8 ? 2 : b.h / 2;
        const int a = s < 11 ? 1 : 0, c = s < 9 ? 1 : 0;
        const double r18 = 0.31415926538, r54 = 0.9424777961;
        // Offsets of the tips and notches at 18 and 54 degrees, all rounded up. At s 11, C is 5
        // and D is 2, which puts the right tip at x + 5, y - 2.
        const int A = Ceil(ri * std::cos(r54)), B5 = Ceil(ri * std::sin(r54)), C = Ceil(ro * std::cos(r18)),
                  D = Ceil(ro * std::sin(r18)), E = Ceil(ri * std::cos(r18)), F = Ceil(ri * std::sin(r18)),
                  G = Ceil(ro * std::cos(r54)), H = Ceil(ro * std::sin(r54));
        // Tips and notches alternate, starting from the top tip and going clockwise. Both halves
        // use the same offsets, so the star stays symmetric about x.
        points = {{x, b.T + c - a},         {x + A - a, y + c - B5}, {x + C, y - D},
                  {x + E - c, y + c + F - a}, {x + G, y + H},        {x, y + ri - a},
                  {x - G, y + H},           {x + c - E, y + c + F - a}, {x - C, y - D},
                  {x + a - A, y + c - B5}};
    }
    if (mode == eFillOnly)
        return p.FillPolygon(points);
    p.Polygon(points);
}

// round(): the integer part of value + 0.5.
int Round(double v) { return static_cast<int>(v + 0.5); }

// Five strokes from the centre: one up, two to the sides and two down. The width stays 1 even in
// bold, where each ray is built from several lines next to each other.
void FiveRay(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, y = b.y, s = b.s, T = b.T;
    const double exact = 0.89442 * b.h;
    int hh = Round(exact);
    // hh is made even so that hh / 2 loses nothing, moving towards the exact value: h 6 gives
    // 5.37, rounded to 5 and raised to 6, while h 3 gives 2.68, rounded to 3 and lowered to 2.
    if (hh % 2)
        hh += hh > exact ? -1 : 1;
    const int o = Round(0.70711 * b.h);
    const int u1 = y - hh / 2;
    p.Width(1);
    if (mode != eBold) {
        // Small corrections per size: r is the reach of the lower rays, pp their distance below
        // the centre, and q and u shorten the side rays at both ends. At s 9, u is 1 and the right
        // ray runs from x + 1, y to x + 4, y - 1.
        const int r = o + (s > 12 ? 1 : 0), pp = s > 4 ? 1 : 0, q = (s == 5 || s == 6) ? 1 : 0;
        const int u = In(s, {9, 10, 13, 14, 17, 18}) ? 1 : 0;
        p.Line(x, T, x, y + 1);
        p.Line(x + q + u, y, x + hh + 1 - q - u, u1 + u);
        p.Line(x - q - u, y, x - hh - 1 + q + u, u1 + u);
        p.Line(x, y + pp, x + r, y + pp + r);
        p.Line(x, y + pp, x - r, y + pp + r);
        return;
    }
    // Sizes 5 and 6 are laid out by hand; smaller bold ones never get here, as DrawTiny takes
    // them.
    if (s == 5) {
        p.Line(x - 2, y - 1, x - 2, y);
        p.Line(x - 1, y - 1, x - 1, y + 2);
        p.Line(x, y - 2, x, y + 1);
        p.Line(x, y, x + 1, y + 2);
        p.Line(x, y, x + 2, y);
        return;
    }
    if (s == 6) {
        p.Line(x - 2, y - 1, x - 2, y);
        p.Line(x - 1, y - 1, x - 1, y + 3);
        p.Line(x, y - 2, x, y + 2);
        p.Line(x + 1, y - 2, x + 1, y + 2);
        p.Line(x + 2, y - 1, x + 2, y + 3);
        p.Line(x + 3, y - 1, x + 3, y);
        return;
    }
    const int r = o - (s == 11 ? 1 : 0) + ((s == 14 || s == 16 || s > 18) ? 1 : 0);
    // Moves the start and end of the side rays by a pixel at certain sizes, mirrored about the
    // two-pixel stem at x and x + 1.
    const int e = In(s, {8, 12, 16}) ? 1 : In(s, {9, 13, 17}) ? -1 : 0;
    p.Line(x, y + 2, x, T);
    p.Line(x + 1, y + 2, x + 1, T);
    p.Line(x + e, y, x + hh + e + 1, u1);
    p.Line(x - e + 1, y, x - e - hh, u1);
    p.Line(x + e, y + 1, x + hh + e + 1, u1 + 1);
    p.Line(x - e + 1, y + 1, x - e - hh, u1 + 1);
    p.Line(x - 1, y + 1, x - r, y + r);
    p.Line(x + 2, y + 1, x + r + 1, y + r);
    p.Line(x - 1, y + 2, x - r, y + r + 1);
    p.Line(x + 2, y + 2, x + r + 1, y + r + 1);
    p.Line(x - 1, y + 3, x - r + 1, y + r + 1);
    p.Line(x + 2, y + 3, x + r, y + r + 1);
}

void GreekCross(GlyphPainter& p, const Box& b, int mode)
{
    // w is half an arm's width without the centre row: s 11 gives 2, so the arms are 5 wide. At s
    // 3 it is 0 and the cross shrinks to two lines.
    const int s = b.s, x = b.x, y = b.y, w = (s + 1) / 6;
    if (mode == eFillOnly) {
        // Two rectangles as long as the box, matching the outline that the second pass strokes
        // over them; that needs the odd s which BoxFor ensures.
        p.FillRect(b.L, y - w, s, 2 * w + 1);
        p.FillRect(x - w, b.T, 2 * w + 1, s);
        return;
    }
    BoldWidth(p, mode);
    if (s <= 3)
        return Plus(p, b);
    // Bold with one-pixel arms moves the far sides a pixel further out.
    const int out = (mode == eBold && w == 1) ? 1 : 0;
    const int xw = x + w + out, yw = y + w + out, R = b.R + out, B = b.B + out;
    p.Polygon({{b.L, yw}, {b.L, y - w}, {x - w, y - w}, {x - w, b.T}, {xw, b.T}, {xw, y - w},
               {R, y - w}, {R, yw}, {xw, yw}, {xw, B}, {x - w, B}, {x - w, yw}});
}

void ThickX(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, y = b.y;
    BoldWidth(p, mode);
    // The second diagonal is just two pixels, as the first line already covers the centre.
    if (b.s <= 4) {
        p.Line(x - 1, y - 1, x + 1, y + 1);
        p.Pixel(x - 1, y + 1);
        p.Pixel(x + 1, y - 1);
        return;
    }
    // a + c equals h at odd sizes, so the tips reach the box: s 11 gives 2 and 3, s 9 gives 2 and
    // 2.
    const int a = (b.s - 1) / 4, c = (b.s + 1) / 4;
    // Twelve corners and the first one again, because Polyline does not close the figure.
    const std::vector<GpPoint> points{{x - a - c, y - a}, {x - a, y - a - c}, {x, y - c},         {x + a, y - a - c},
                                      {x + a + c, y - a}, {x + c, y},         {x + a + c, y + a}, {x + a, y + a + c},
                                      {x, y + c},         {x - a, y + a + c}, {x - a - c, y + a}, {x - c, y},
                                      {x - a - c, y - a}};
    p.Polyline(points);
    if (mode == eFillOnly)
        p.FillPolygon(points);
}

// The ring's diameter for the three ring signs. It is odd, and so has a centre pixel, at every
// size but 6, where it is 4. From 20 on it is two thirds of the size, lowered to odd: 24 gives 16
// and so 15.
int SignDiameter(int s)
{
    if (s <= 5)
        return 3;
    if (s == 6)
        return 4;
    if (s <= 8)
        return 5;
    if (s <= 11)
        return 7;
    if (s <= 14)
        return 9;
    if (s <= 17)
        return 11;
    if (s <= 19)
        return 13;
    const int d = 2 * s / 3;
    return d % 2 ? d : d - 1;
}

// A bold sign's ring: the ellipse four times, a pixel apart.
void BoldRing(GlyphPainter& p, int x, int y, int w, int h)
{
    p.Width(1);
    p.Ellipse(x, y, w, h);
    p.Ellipse(x, y + 1, w, h);
    p.Ellipse(x + 1, y, w, h);
    p.Ellipse(x + 1, y + 1, w, h);
}

// A ring at the top of the box with a stem and a crossbar below. The filled form is only the disc;
// Draw's outline pass adds the ring, stem and bar.
void Female(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, T = b.T, d = SignDiameter(s), g = (d - 1) / 2;
    const int v = d <= 5 ? d / 2 : d <= 7 ? d / 3 : d / 4;
    // The row of the crossbar. At s 12, d is 9 and c is y + 5, while the ring ends at y + 3 and
    // the stem runs from y + 4 to y + 6.
    const int c = y + s / 2 - (s - d) / 2;
    if (mode == eFillOnly)
        return p.FillEllipse(x - g, T, d, d);
    if (mode == eBold) {
        BoldRing(p, x - g, T, 2 * g, 2 * g);
        p.FillRect(x - v, c, 2 * v + 2, 2);
        p.FillRect(x, T + d, 2, s - d);
        return;
    }
    p.Width(1);
    p.Ellipse(x - g, T, 2 * g, 2 * g);
    // The even diameter of this size has no centre column, so the bar and stem are placed by hand.
    if (s == 6) {
        p.Line(x - v + 1, c, x + v, c);
        p.Line(x, c + 1, x + 1, c + 1);
        return;
    }
    // The bar leaves out x, which the stem passes through.
    p.Line(x - v, c, x - 1, c);
    p.Line(x + 1, c, x + v, c);
    // True when T + d is not below the bottom end of the stem. At s 3 it fails, and there is no
    // stem.
    if (s / 2 >= d - b.h)
        p.Line(x, T + d, x, y + s / 2);
}

// A ring towards the lower left and an arrow to the upper right. As with Female, the filled form
// is only the disc and the outline pass draws the rest.
void Male(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, T = b.T, d = SignDiameter(s), g = (d - 1) / 2;
    // k draws the sign in from the box where the ring leaves room, k1 does the same for the arrow
    // tip but never goes below 0, and t is the length of the arrow's two barbs.
    const int k = (s - d) / 4, k1 = k - 1 > 0 ? k - 1 : 0, t = d <= 7 ? 2 * d / 3 : d / 2;
    // The shaft starts just outside the ring on its diagonal. With g 4, j is 3; at s 12 the shaft
    // runs from x + 2, y - 1 to x + 6, y - 5, an exact diagonal. e is 1 only for the even diameter
    // at size 6.
    const int j = 71 * g / 100 + 1, e = d % 2 == 0 ? 1 : 0;
    const int cx = x - b.h + k + g;
    int cy = y + s / 2 - k - d / 2;
    const int ax = x + s / 2 - k1, ay = T + k1;
    if (mode == eFillOnly)
        return p.FillEllipse(cx - g, cy - g, d, d);
    if (mode == eBold) {
        if (s == 6)
            --cy;
        BoldRing(p, cx - g, cy - g, 2 * g, 2 * g);
        const int fx = cx + j + e, fy = cy - j - e, tx = x + s / 2 - k, ty = T + k;
        p.Line(fx, fy, tx, ty);
        p.Line(fx - 1, fy, tx - 1, ty);
        p.Line(fx, fy + 1, tx, ty + 1);
        // Each barb is drawn twice, a pixel apart, to match the thick shaft.
        for (int i = 0; i <= 1; ++i) {
            p.Line(ax - t, ay + i, ax, ay + i);
            p.Line(ax - i, ay, ax - i, ay + t);
        }
        return;
    }
    p.Width(1);
    p.Ellipse(cx - g, cy - g, 2 * g, 2 * g);
    p.Line(cx + j + e, cy - j, ax, ay);
    if (s > 3) {
        // The barbs stop one pixel before the tip, which the shaft has already drawn.
        p.Line(ax - t, ay, ax - 1, ay);
        p.Line(ax, ay + 1, ax, ay + t);
    }
}

// A ring centred in the box with a cross inside. The disc of the filled form gets its ring and
// cross from the outline pass.
void CircledPlus(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, d = SignDiameter(s), g = (d - 1) / 2;
    if (mode == eFillOnly)
        return p.FillEllipse(x - g, y - g, d, d);
    if (mode == eBold) {
        BoldRing(p, x - g, y - g, 2 * g, 2 * g);
        p.FillRect(x - g, y, d, 2);
        p.FillRect(x, y - g, 2, d);
        return;
    }
    p.Width(1);
    p.Ellipse(x - g, y - g, 2 * g, 2 * g);
    if (s > 6) {
        // The arms end one pixel inside the ring, and the horizontal one skips the centre that the
        // vertical one covers.
        p.Line(x - g + 1, y, x - 1, y);
        p.Line(x + 1, y, x + g - 1, y);
        p.Line(x, y - g + 1, x, y + g - 1);
    } else {
        // Too little room for arms, so a small block marks the centre: one pixel up to s 5, two by
        // two at s 6.
        p.FillRect(x, y, s / 3, s / 3);
    }
}

void Hash(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    // At 3 and 4 both lines of a pair would fall on the same row or column, so a plus stands in.
    if (b.s <= 4)
        return Plus(p, b);
    // The distance of the lines from the box edges: s 9 gives 10 / 4, so 2.
    const int q = (b.s + b.s % 2) / 4;
    p.Line(b.L, b.T + q, b.R, b.T + q);
    p.Line(b.L, b.B - q, b.R, b.B - q);
    p.Line(b.L + q, b.T, b.L + q, b.B);
    p.Line(b.R - q, b.T, b.R - q, b.B);
}

// A vertical stem with two rays on each side. The thin form is five lines; the bold one is built
// with width 1 in three ways, for s up to 6, up to 12 and above.
void SixRay(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, L = b.L, T = b.T, h = b.h;
    p.Width(1);
    if (mode != eBold) {
        const int t = s / 3;
        // The side rays end at x - 1 and x + 1, leaving the centre column to the stem.
        p.Line(x, T, x, b.B);
        p.Line(L, y - t, x - 1, y);
        p.Line(L, y + t, x - 1, y);
        p.Line(b.R, y - t, x + 1, y);
        p.Line(b.R, y + t, x + 1, y);
        return;
    }
    // F is the stem's width, 1 at s 5 and 2 above. G and H are its reach above and below the
    // centre row, adjusted so that it fits the box: at s 9 they are 3 and 4, and the stem covers y
    // - 4 to y + 4.
    const int C = s > 5 ? 1 : 0, F = C + 1;
    const int a = (s < 7 || s == 8 || s == 12) ? 0 : 1;
    const int G = (s - F) / 2 - (s == 10 ? 1 : 0), H = G + a, o = (s - 3) / 4 + 1;
    if (s <= 6) {
        p.FillRect(x - 1, y, s - 2, s - 4);
        p.Line(x, T, x + C, T);
        p.Line(x, T + s - 1, x + C, T + s - 1);
        p.Line(L, T + 1, L + s - 1, T + 1);
        p.Line(L, T + s - 2, L + s - 1, T + s - 2);
        return;
    }
    if (s <= 12) {
        p.FillRect(x, y - a - G, F, 2 * H + 1);
        p.Line(x - 1, y - 1, x - o, y - o);
        p.Line(x - 1, y + 1, x - o, y + o);
        p.Line(x + 2, y - 1, x + o + 1, y - o);
        p.Line(x + 2, y + 1, x + o + 1, y + o);
        // Lines next to the first four rays thicken them; the loop draws the same pair on every
        // side.
        for (int i = 0; i <= 1; ++i) {
            p.Line(x - 1, y + i, x - o - 1, y - o + i);
            p.Line(x - 1, y - i, x - o - 1, y + o - i);
            p.Line(x + 2, y + i, x + o + 2, y - o + i);
            p.Line(x + 2, y - i, x + o + 2, y + o - i);
        }
        return;
    }
    // Above 12 the stem leaves out row y, where the rays meet. `even` and K choose where the rays
    // start and on which side their second line lies, depending on whether h is even.
    const int r = h / 2, even = h % 2 == 0 ? 1 : 0, K = even ? -1 : 1;
    p.FillRect(x, y - a - G, F, H);
    p.FillRect(x, y + 1, F, H);
    p.Line(x + even, y, x - h, y - r);
    p.Line(x + even, y, x - h, y + r);
    p.Line(x + 1 - even, y, x + 1 + h, y - r);
    p.Line(x + 1 - even, y, x + 1 + h, y + r);
    p.Line(x + even, y - K, x - h, y - r - K);
    p.Line(x + even, y + K, x - h, y + r + K);
    p.Line(x + 1 - even, y - K, x + 1 + h, y - r - K);
    p.Line(x + 1 - even, y + K, x + 1 + h, y + r + K);
}

void Chevron(GlyphPainter& p, const Box& b, int mode, bool lessThan)
{
    BoldWidth(p, mode);
    if (lessThan)
        p.Polyline({{b.R, b.T}, {b.L, b.y}, {b.R, b.B}});
    else
        p.Polyline({{b.L, b.T}, {b.R, b.y}, {b.L, b.B}});
}

void LetterY(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    p.Line(b.x, b.y, b.x, b.B);
    p.Line(b.L, b.T, b.x, b.y);
    p.Line(b.R, b.T, b.x, b.y);
}

void LetterZ(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    p.Polyline({{b.L, b.T}, {b.R, b.T}, {b.L, b.B}, {b.R, b.B}});
}

void LetterT(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    p.Line(b.L, b.T, b.R, b.T);
    // Starts a row below the bar, so the joint is not painted twice.
    p.Line(b.x, b.T + 1, b.x, b.B);
}

void LetterI(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, T = b.T, B = b.B, t = b.s / 3;
    if (mode == eBold) {
        // Filled blocks give exact two-pixel strokes. At s 9 the stem takes rows T + 2 to T + 6,
        // just between the bars at T and T + 1 and at B - 1 and B.
        p.FillRect(x, T + 2, 2, 2 * b.h - 3);
        p.FillRect(x - t, T, 2 * t + 2, 2);
        p.FillRect(x - t, B - 1, 2 * t + 2, 2);
        return;
    }
    p.Width(1);
    p.Line(x, T + 1, x, B - 1);
    p.Line(x - t, T, x + t, T);
    p.Line(x - t, B, x + t, B);
}

// One octant of a midpoint circle of radius r: its corner points from (0, r).
std::vector<GpPoint> CircleOctant(int r)
{
    // Only the ends of straight runs are recorded, which keeps the polyline short. Radius 5 gives
    // (0,5), (2,5), (3,4), (4,3); the last point is the mirror image of the one before.
    std::vector<GpPoint> points{{0, r}};
    int y = r, d = 1 - r, j = 0;
    // Set while a horizontal run is open whose end is not in the list yet; it is written before
    // the next diagonal step or after the loop.
    bool pending = false;
    for (; j < y; ++j) {
        if (d > 0) {
            if (pending)
                points.push_back({j, y});
            points.push_back({j + 1, y - 1});
            d += 2 * (j - y) + 5;
            --y;
            pending = false;
        } else {
            d += 2 * j + 3;
            pending = true;
        }
    }
    if (pending)
        points.push_back({j, y});
    return points;
}

// Two posts joined by a rounded bottom, whose corners get finer with size: a single pixel at 3,
// one-pixel bevels up to 6, three-part bevels up to 14 and circle arcs above.
void LetterU(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, L = b.L, R = b.R, T = b.T, B = b.B, t = s / 3;
    BoldWidth(p, mode);
    if (s == 3) {
        p.Line(L, T, L, B - 1);
        p.Line(R, T, R, B - 1);
        p.Pixel(x, B);
        return;
    }
    if (s <= 6)
        return p.Polyline({{L, T}, {L, B - 1}, {L + 1, B}, {R - 1, B}, {R, B - 1}, {R, T}});
    if (s <= 14) {
        // Moves the middle of each corner outwards to round it. At s 9, t is 3 and v is 1, so the
        // left corner passes through L, B - 3, then L + 2, B - 1, then L + 3, B.
        const int v = (2 * t + 1) / 4;
        return p.Polyline(
            {{L, T}, {L, B - t}, {L + t - v, B - v}, {L + t, B}, {R - t, B}, {R - t + v, B - v}, {R, B - t}, {R, T}});
    }
    const std::vector<GpPoint> octant = CircleOctant(t);
    const int n = static_cast<int>(octant.size());
    const int cl = L + t, cr = R - t, cb = B - t;
    std::vector<GpPoint> points{{L, T}};
    // Each quarter circle is the octant with its coordinates swapped, then the octant itself read
    // backwards. The first loop leaves out the last point, which the second one supplies from the
    // other side of the diagonal.
    for (int k = 0; k <= n - 2; ++k)
        points.push_back({cl - octant[k].Y, cb + octant[k].X});
    for (int k = n - 1; k >= 0; --k)
        points.push_back({cl - octant[k].X, cb + octant[k].Y});
    for (int k = 0; k <= n - 2; ++k)
        points.push_back({cr + octant[k].X, cb + octant[k].Y});
    for (int k = n - 1; k >= 0; --k)
        points.push_back({cr + octant[k].Y, cb + octant[k].X});
    points.push_back({R, T});
    p.Polyline(points);
}

void FramedSquare(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B, c = (b.s + 1) / 4;
    // False only at sizes 3 and 4, where no pixel is left between the inner square and the box for
    // the corner lines.
    const bool corners = x - c - 1 >= L;
    p.Width(1);
    p.Rect(x - c, y - c, 2 * c, 2 * c);
    if (corners) {
        p.Line(L, T, x - c - 1, y - c - 1);
        p.Line(R, T, x + c + 1, y - c - 1);
        p.Line(L, B, x - c - 1, y + c + 1);
        p.Line(R, B, x + c + 1, y + c + 1);
    }
    if (mode != eBold)
        return;
    // Bold adds a second square one pixel inside the first, and then flanks each corner line with
    // a parallel one on either side.
    p.Rect(x - c + 1, y - c + 1, 2 * c - 2, 2 * c - 2);
    if (!corners)
        return;
    p.Line(L, T + 1, x - c - 1, y - c);
    p.Line(L + 1, T, x - c, y - c - 1);
    p.Line(R, T + 1, x + c + 1, y - c);
    p.Line(R - 1, T, x + c, y - c - 1);
    p.Line(L, B - 1, x - c - 1, y + c);
    p.Line(L + 1, B, x - c, y + c + 1);
    p.Line(R, B - 1, x + c + 1, y + c);
    p.Line(R - 1, B, x + c, y + c + 1);
}

// Draws, bold or fills a polygon by the mode.
void Shape(GlyphPainter& p, int mode, const std::vector<GpPoint>& points)
{
    // Does not stroke an outline of its own; for the filled glyphs that use it, Draw's second pass
    // does.
    if (mode == eFillOnly)
        return p.FillPolygon(points);
    BoldWidth(p, mode);
    p.Polygon(points);
}

// A roof over a rectangle, its point at the top or the bottom of the box and its shoulders on the
// centre row.
void Pentagon(GlyphPainter& p, const Box& b, int mode, bool up)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    // True at sizes 3 and 4, where the walls would be a single step; three points then replace the
    // five.
    if (B - 1 < y + 1)
        return Shape(p, mode, up ? std::vector<GpPoint>{{x, T}, {L, y}, {R, B}} : std::vector<GpPoint>{{x, B}, {L, y}, {R, T}});
    Shape(p, mode, up ? std::vector<GpPoint>{{x, T}, {L, y}, {L, B}, {R, B}, {R, y}}
                      : std::vector<GpPoint>{{x, B}, {L, y}, {L, T}, {R, T}, {R, y}});
}

// Two half ellipses side by side form the top, and one polyline forms the sides and the point
// below.
void Heart(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, h = b.h;
    const int q = (s + 1) / 4, e = (s % 4 == 0 || s % 4 == 3) ? 1 : 0, q1 = q - e;
    // a is the ellipses' height, chosen so that they end on row y - q1: T + a / 2 is y + e - q. At
    // s 11 that is 6, so the arcs run from y - 5 and end at y - 2.
    const int a = 2 * (y + e - q - T), c8 = (s - 1) / 8, u = c8 + e;
    // The row where the slopes begin. Upright sides exist only if there is room above it: at s 13,
    // dd is y - 2 and v is y - 3, which equals y - q1, while at s 11 there are none.
    const int dd = y + 4 * q - u - 2 * h - e - 1, v = dd - 1;
    std::vector<GpPoint> points;
    if (v >= y - q1)
        points.insert(points.end(), {{L, y - q1}, {L, v}});
    points.insert(points.end(), {{L, dd},
                                 {x + u - 2 * q, y + c8},
                                 {x + u - 2 * q + 1, y + c8 + 1},
                                 {x, y + 2 * q - e},
                                 {x + 1, y + 2 * q - e - 1},
                                 {x + 2 * q - u - 1, y + c8 + 1},
                                 {x + 2 * q - u, y + c8},
                                 {R, dd}});
    if (v >= y - q1)
        points.insert(points.end(), {{R, v}, {R, y - q1}});
    BoldWidth(p, mode);
    p.Arc(L, T, x - L, a, 0, -180);
    p.Arc(x, T, R - x, a, 0, -180);
    if (mode == eFillOnly) {
        // The full ellipses fill the lobes, and the polygon below fills the rest, closed by a
        // straight edge between its two upper ends.
        p.FillPie(L, T, x - L, a, 0, -360);
        p.FillPie(x, T, R - x, a, 0, -360);
    }
    p.Polyline(points);
    if (mode == eFillOnly)
        p.FillPolygon(points);
}

// A plus whose two strokes are slanted through the centre and hooked at the ends. Each stroke is
// one polyline, assembled from parts that exist only when the size has room for them.
void CurledPlus(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    const int l = s / 8 > 1 ? s / 8 : 1, m = (s + 1) / 10 > 1 ? (s + 1) / 10 : 1;
    // Hooks need s 5. The straight middles need a pixel between hook and centre: at s 9 with l and
    // m of 1 they just fit, at s 7 they do not.
    const bool hooks = s >= 5, middles = x - l - 1 >= L + m + 1;
    auto add = [](std::vector<GpPoint>& points, bool on, std::initializer_list<GpPoint> more) {
        if (on)
            points.insert(points.end(), more);
    };
    p.Width(1);
    std::vector<GpPoint> across;
    add(across, hooks, {{L, y + m - l}, {L + m, y - l}});
    add(across, middles, {{L + m + 1, y - l}, {x - l - 1, y - l}});
    add(across, true, {{x - l, y - l}, {x + l, y + l}});
    add(across, middles, {{x + l + 1, y + l}, {R - m - 1, y + l}});
    add(across, hooks, {{R - m, y + l}, {R, y + l - m}});
    p.Polyline(across);
    // The second stroke runs a pixel beside the first to double its weight; the same is done for
    // the downward stroke below.
    if (mode == eBold) {
        std::vector<GpPoint> inner;
        add(inner, hooks, {{L, y + m - l + 1}, {L + m, y - l + 1}});
        add(inner, middles, {{L + m + 1, y - l + 1}, {x - l, y - l + 1}});
        add(inner, true, {{x - l + 1, y - l}, {x, y - 1}, {x, y + 1}, {x + l - 1, y + l}});
        add(inner, middles, {{x + l, y + l - 1}, {R - m - 1, y + l - 1}});
        add(inner, hooks, {{R - m, y + l - 1}, {R, y + l - m - 1}});
        p.Polyline(inner);
    }
    std::vector<GpPoint> down;
    add(down, hooks, {{x + m - l, B}});
    add(down, middles, {{x - l, B - m}});
    add(down, true, {{x - l, y + l}, {x + l, y - l}});
    add(down, middles, {{x + l, T + m}});
    add(down, hooks, {{x + l - m, T}});
    p.Polyline(down);
    if (mode == eBold) {
        std::vector<GpPoint> inner;
        add(inner, hooks, {{x + m - l + 1, B}, {x - l + 1, B - m}});
        add(inner, middles, {{x - l + 1, B - m - 1}, {x - l + 1, y + l}});
        add(inner, true, {{x - l, y + l - 1}, {x - 1, y}, {x + 1, y}, {x + l, y - l + 1}});
        add(inner, middles, {{x + l - 1, y - l}, {x + l - 1, T + m + 1}});
        add(inner, hooks, {{x + l - 1, T + m}, {x + l - m - 1, T}});
        p.Polyline(inner);
    }
}

// Four lines, each starting near one line's path and running out to a different edge of the box,
// with the same shape after a quarter turn.
void Pinwheel(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y;
    const bool bold = mode == eBold;
    // m is the stroke's thickness: each line stops that far short of the one it meets, so they
    // touch without overlapping. l is the distance from the centre, 2 at s 9.
    const int l = bold && s < 13 ? (s + 1) / 4 : (s - 1) / 4, m = bold ? 2 : 1;
    p.Width(1);
    p.Line(x - l, b.T, x - l, y + l - m);
    p.Line(x - l + m, y - l, b.R, y - l);
    p.Line(x + l, b.B, x + l, y - l + m);
    p.Line(x + l - m, y + l, b.L, y + l);
    if (!bold)
        return;
    p.Line(x - l + 1, b.T, x - l + 1, y + l - m);
    p.Line(x - l + m, y - l + 1, b.R, y - l + 1);
    p.Line(x + l - 1, b.B, x + l - 1, y - l + m);
    p.Line(x + l - m, y + l - 1, b.L, y + l - 1);
}

// Two upright posts joined by a bar, with arms from their ends out to the box edges once s exceeds
// 4.
void PostPair(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, L = b.L, R = b.R, g = (s + 1) / 4;
    p.Width(1);
    p.Line(x - g + 1, y, x + g - 1, y);
    if (s > 4) {
        p.Line(x - g - 1, y - g, L, y - g);
        p.Line(x - g - 1, y + g, L, y + g);
        p.Line(x + g + 1, y - g, R, y - g);
        p.Line(x + g + 1, y + g, R, y + g);
    }
    p.Line(x - g, y - g, x - g, y + g);
    p.Line(x + g, y - g, x + g, y + g);
    if (mode != eBold)
        return;
    p.Line(x - g + 1, y + 1, x + g - 1, y + 1);
    p.Line(x - g - 1, y - g + 1, L, y - g + 1);
    p.Line(x - g, y + g + 1, L, y + g + 1);
    p.Line(x + g + 1, y - g + 1, R, y - g + 1);
    p.Line(x + g, y + g + 1, R, y + g + 1);
    // At 5 and 6 g is 1, so both inner columns would fall on x and close the gap; from 7 they are
    // apart. Their lines skip rows y and y + 1, which the bar already covers.
    if (s > 6) {
        p.Line(x - g + 1, y - g, x - g + 1, y - 1);
        p.Line(x - g + 1, y + 2, x - g + 1, y + g + 1);
        p.Line(x + g - 1, y - g, x + g - 1, y - 1);
        p.Line(x + g - 1, y + 2, x + g - 1, y + g + 1);
    }
}

// A shaft with two slanted head strokes. k is the length of the head in pixels, and bold builds
// its weight from extra one-pixel lines.
void LineArrow(GlyphPainter& p, const Box& b, int mode, Figure figure)
{
    const int s = b.s, x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B;
    int k = (s + 1) / 3;
    p.Width(1);
    if (mode != eBold) {
        switch (figure) {
        case eArrowUp:
            p.Line(x, T, x, B);
            // The head starts one pixel away from the tip, which the shaft covers.
            p.Line(x - 1, T + 1, x - k, T + k);
            p.Line(x + 1, T + 1, x + k, T + k);
            break;
        case eArrowDown:
            p.Line(x, T, x, B + 1);
            p.Polyline({{L, y + 1}, {x, B + 1}, {R, y + 1}});
            break;
        case eArrowLeft:
            p.Line(L, y, R, y);
            p.Line(L + 1, y + 1, L + k, y + k);
            p.Line(L + 1, y - 1, L + k, y - k);
            break;
        default:
            p.Line(R, y, L, y);
            p.Line(R - 1, y - 1, R - k, y - k);
            p.Line(R - 1, y + 1, R - k, y + k);
            break;
        }
        return;
    }
    // The bold head is 2 * k + 2 pixels wide, for it flanks a two-pixel shaft. At s 5, k is 2 and
    // needs 6, so it drops to 1; at s 8, k is 3 and exactly fits.
    if (s < 2 * k + 2)
        --k;
    switch (figure) {
    case eArrowUp:
        p.Line(x, T, x, B);
        p.Line(x + 1, T, x + 1, B);
        // Three strokes stacked along the shaft give the head its weight; the other directions do
        // the same.
        for (int i = 0; i <= 2; ++i) {
            p.Line(x - 1, T + 1 + i, x - k, T + k + i);
            p.Line(x + 2, T + 1 + i, x + k + 1, T + k + i);
        }
        break;
    case eArrowDown:
        p.Line(x, B, x, T);
        p.Line(x - 1, B, x - 1, T);
        for (int i = 0; i <= 2; ++i) {
            p.Line(x + 1, B - 1 - i, x + k, B - k - i);
            p.Line(x - 2, B - 1 - i, x - k - 1, B - k - i);
        }
        break;
    case eArrowLeft:
        p.Line(L, y - 1, R, y - 1);
        p.Line(L, y, R, y);
        for (int i = 0; i <= 2; ++i) {
            p.Line(L + 1 + i, y + 1, L + k + i, y + k);
            p.Line(L + 1 + i, y - 2, L + k + i, y - k - 1);
        }
        break;
    default:
        p.Line(R, y, L, y);
        p.Line(R, y - 1, L, y - 1);
        for (int i = 0; i <= 2; ++i) {
            p.Line(R - 1 - i, y - 2, R - k - i, y - k - 1);
            p.Line(R - 1 - i, y + 1, R - k - i, y + k);
        }
        break;
    }
}

void Pennant(GlyphPainter& p, const Box& b, int mode)
{
    const int s = b.s, x = b.x, y = b.y, T = b.T, B = b.B;
    // The flag's height, made even so that its point lies on a whole row halfway down: s 9 gives
    // 3, raised to 4, with f 2.
    int n = (3 * s + 3) / 8;
    if (n % 2)
        ++n;
    const int f = n / 2;
    if (mode == eFillOnly) {
        // Only the inside of the flag is filled, row by row, widest in the middle: with n 4 the
        // lines run to x + 2, x + 4 and x + 2. The outline pass adds the pole and the flag's
        // edges.
        for (int row = 0; row < n - 1; ++row) {
            const int i = 1 - f + row;
            p.Line(x, T + 1 + row, x + 2 * (f - std::abs(i)), T + 1 + row);
        }
        return;
    }
    BoldWidth(p, mode);
    if (s <= 4) {
        p.Line(x, T, x, B);
        p.Pixel(x + 1, T);
        return;
    }
    if (s <= 6) {
        p.Line(x, T, x, B);
        p.Line(x + 1, T, x + 2, T + 1);
        p.Pixel(x + 1, y);
        return;
    }
    p.Line(x, T, x, T + n);
    p.Line(x, T + n, x, B);
    p.Line(x, T, x + n, T + f);
    p.Line(x, T + n, x + n, T + f);
    p.Pixel(x + n, T + f);
}

void Hourglass(GlyphPainter& p, const Box& b, int mode)
{
    // f is the largest even number not above h, so f2 is exact and the sides climb two rows per
    // column: h 5 and h 4 both give 4.
    const int x = b.x, y = b.y, T = b.T, B = b.B, f = (b.h - 1) % 2 == 0 ? b.h - 1 : b.h, f2 = f / 2;
    if (mode == eFillOnly)
        return p.FillPolygon({{x - f2, T}, {x - 1, y - 1}, {x - 1, y + 1}, {x - f2, B}, {x + f2, B}, {x + 1, y + 1},
                              {x + 1, y - 1}, {x + f2, T}});
    BoldWidth(p, mode);
    p.Line(x - 1, y - 1, x + 1, y + 1);
    p.Line(x - 1, y + 1, x + 1, y - 1);
    p.Line(x - 1, y - 1, x - f2, y - f);
    p.Line(x - 1, y + 1, x - f2, y + f);
    p.Line(x + 1, y - 1, x + f2, y - f);
    p.Line(x + 1, y + 1, x + f2, y + f);
    p.Line(x - f2 - 1, T, x + f2 + 1, T);
    p.Line(x - f2 - 1, B, x + f2 + 1, B);
}

// An upper half arc over the left half and a lower one under the right, joined by uprights.
// `shift` moves everything left.
void WaveStrokes(GlyphPainter& p, const Box& b, int shift)
{
    const int x = b.x - shift, L = b.L - shift, R = b.R - shift, T = b.T, B = b.B, h = b.h;
    p.Line(L, T + h / 2, L, B - h / 2 + 1);
    p.Line(x, T + h / 2, x, B - h / 2);
    p.Line(R, T + h / 2 - 1, R, B - h / 2);
    p.Arc(L, T, x - L, h, 0, -180);
    p.Arc(x, B - h, R - x, h, 0, 180);
}

void Wave(GlyphPainter& p, const Box& b, int mode)
{
    // Up to s 6 a two-pixel pen is not used; the wave is drawn twice instead, the second time a
    // pixel to the left.
    const bool wide = mode == eBold && b.s > 6;
    p.Width(wide ? 2.0f : 1.0f);
    WaveStrokes(p, b, 0);
    if (mode == eBold && !wide)
        WaveStrokes(p, b, 1);
}

void BlockArrow(GlyphPainter& p, const Box& b, int mode, Figure figure)
{
    if (b.s <= 4) {
        BoldWidth(p, mode);
        return Plus(p, b);
    }
    // o is how far above the centre the head ends, m half the shaft's width and w half the head's.
    // At s 11 they are 1, 2 and 4, with the tip at -5.
    const int h = b.h, o = h / 3, m = (h + 1) / 3, w = h - o;
    // The up arrow relative to the centre.
    const GpPoint up[] = {{w, -o}, {1, -h + 1}, {0, -h},     {-w, -o}, {-w + 1, -o}, {-m, -o}, {-m, -o + 1},
                          {-m, h}, {-m + 1, h}, {m, h},      {m, h - 1}, {m, -o + 1}, {m, -o}, {w - 1, -o}};
    std::vector<GpPoint> points;
    for (const GpPoint& q : up) {
        // Each case turns the up arrow about the centre. The tip (0, -h) lands at y + h for down,
        // x - h for left and x + h for right.
        switch (figure) {
        case eBlockDown:
            points.push_back({b.x - q.X, b.y - q.Y});
            break;
        case eBlockLeft:
            points.push_back({b.x + q.Y, b.y - q.X});
            break;
        case eBlockRight:
            points.push_back({b.x - q.Y, b.y + q.X});
            break;
        default:
            points.push_back({b.x + q.X, b.y + q.Y});
            break;
        }
    }
    Shape(p, mode, points);
}

// People: f and g from s', checked against the figure's height as the small sizes need.
void Person(GlyphPainter& p, const Box& b, int mode, bool man)
{
    const int s = b.s, x = b.x, y = b.y, T = b.T;
    int f = s / 5;
    int g = s / 10 > 1 ? s / 10 : 1;
    // Needs 6 * g + 3 * f to fit into s, giving up f first. Size 10 starts with 2 and 1, which
    // needs 12, so f becomes 1 and 9 fits; size 20 has to lower both.
    if (6 * g + 3 * f > s)
        --f;
    if (6 * g + 3 * f > s)
        --g;
    const int m = s / 2;
    // The outline starts at the head and runs down the left side, through the legs or skirt, and
    // back up the right side, so the parts must be appended in this order.
    std::vector<GpPoint> points{{x + g - f, T},         {x - f, T + g},     {x - f, T + f + g}, {x + g - f, T + f + 2 * g},
                                {x - g, T + f + 2 * g}, {x - g, y - g},     {x - f - g, y - g}, {x - f - g, y + g},
                                {x - g, y + g}};
    if (man)
        points.insert(points.end(), {{x - g, y + g},
                                     {x - g, y + g},
                                     {x - f - g, y + m},
                                     {x - f + 1, y + m},
                                     {x, y + g + m - 2 * f},
                                     {x + f - 1, y + m},
                                     {x + f + g, y + m},
                                     {x + g, y + g},
                                     {x + g, y + g}});
    else
        points.insert(points.end(), {{x - g - 1, y + g + 1},
                                     {x - f - g, y + g + 2 * f},
                                     {x - g, y + g + 2 * f},
                                     {x - g, y + m},
                                     {x, y + m},
                                     {x + g, y + m},
                                     {x + g, y + g + 2 * f},
                                     {x + g + f, y + g + 2 * f},
                                     {x + g + 1, y + g + 1}});
    points.insert(points.end(), {{x + g, y + g},
                                 {x + f + g, y + g},
                                 {x + f + g, y - g},
                                 {x + g, y - g},
                                 {x + g, T + f + 2 * g},
                                 {x - g + f, T + f + 2 * g},
                                 {x + f, T + f + g},
                                 {x + f, T + g},
                                 {x - g + f, T}});
    Shape(p, mode, points);
}

void FlatHexagon(GlyphPainter& p, const Box& b, int mode)
{
    // How far the upper and lower edges are drawn in from the sides: s 9 gives 2.
    const int c = (b.h + 1) / 2;
    Shape(p, mode, {{b.L, b.y}, {b.L + c, b.T}, {b.R - c, b.T}, {b.R, b.y}, {b.R - c, b.B}, {b.L + c, b.B}});
}

void Spade(GlyphPainter& p, const Box& b, int mode)
{
    BoldWidth(p, mode);
    if (b.s <= 4)
        return Plus(p, b);
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B, h = b.h;
    // The half width h is divided into steps i, j, m, n and o, which follow each other from the
    // left edge to the stem. Each starts at a fifth of h.
    int l = h / 5, n = l, i = l, j = l, m = l, o = l, t = 0;
    if (h % 5 >= 1) {
        int d = h - l;
        // Hands out the remainder pixel by pixel until i + j + m + n + o equals h; otherwise the
        // left and right halves would not meet the stem. With h 7, i and j become 2 and the others
        // stay 1.
        do {
            if (d - i - m - l - o > 0)
                ++i;
            if (d - i - m - l - o > 0) {
                ++j;
                --d;
            }
            if (d - i - m - l - o > 0)
                ++m;
            t = d - i - m - l;
            if (t - o >= 1)
                ++o;
        } while (t - o > 0);
    }
    // t is reused as a row from here on: the one where the stem begins, counted up from the
    // bottom.
    t = B - 2 * m - l;
    if (b.s < 11) {
        --t;
        if (b.s < 9) {
            // One step gives what the other takes, so the sum stays h.
            --j;
            ++o;
        }
    }
    const int A = t + m, u = t + m - j, e = B - m;
    std::vector<GpPoint> points{{x, T}, {L, y}};
    // Adds a straight run only where it has a length; the corners themselves are added
    // unconditionally.
    auto add = [&](bool on, std::initializer_list<GpPoint> more) {
        if (on)
            points.insert(points.end(), more);
    };
    add(u - 1 >= y + 1, {{L, y + 1}, {L, u - 1}});
    add(true, {{L, u}, {L + j, A}});
    add(i > 1, {{L + j + 1, A}, {L + i + j - 1, A}});
    add(true, {{x - m - n - o, A}, {x - n - o, t}});
    add(n >= 2, {{x - n - o + 1, t}, {x - o, t}});
    add(e - 1 >= t + 1, {{x - o, t + 1}, {x - o, e - 1}});
    add(true, {{x - o, e}, {x - m - o, B}, {x - m - o + 1, B}, {x + o + m - 1, B}, {x + o + m, B}, {x + o, e}});
    add(e - 1 >= t + 1, {{x + o, e - 1}, {x + o, t + 1}});
    add(n >= 2, {{x + o, t}, {x + o + n - 1, t}});
    add(true, {{x + o + n, t}, {x + o + n + m, A}});
    add(i > 1, {{R - j - i + 1, A}, {R - j - 1, A}});
    add(true, {{R - j, A}, {R, u}});
    add(u - 1 >= y + 1, {{R, u - 1}, {R, y + 1}});
    add(true, {{R, y}, {x, T}});
    // The bold outline overshoots the tip by a pixel, while the others end where they began. The
    // polyline is not closed for it.
    points.push_back(mode == eBold ? GpPoint{x - 1, T - 1} : GpPoint{x, T});
    if (mode == eFillOnly)
        p.FillPolygon(points);
    p.Polyline(points);
}

void Club(GlyphPainter& p, const Box& b, int mode)
{
    const int x = b.x, y = b.y, L = b.L, R = b.R, T = b.T, B = b.B, h = b.h;
    if (b.s <= 4) {
        p.Width(1);
        return Plus(p, b);
    }
    // l and n are the bevels of the three lobes and m is half the flat top. Whatever h leaves
    // beyond these fifths is shared out by the loop below.
    int l = h / 5, n = l, m = l;
    if (h - 4 * l >= 1) {
        int d = h - 2 * l, o = l;
        // With h 7 one pass raises the bevel from 1 to 2 and leaves m at 1. The l used within the
        // loop is only a trial value; o holds the result that both bevels take.
        do {
            const int t = l + (d - l - m > 0 ? 1 : 0);
            if (d - t - m > 1) {
                d -= 2;
                ++o;
            }
            if (d - t - m >= 1)
                ++m;
            l = t;
        } while (d - l - m > 0);
        n = o;
        l = o;
    }
    // k is half the stem's width and also lifts the side lobes above the centre row: s 11 gives 1.
    const int k = (b.s + 7) / 16, c = y - k;
    std::vector<GpPoint> points;
    auto add = [&](bool on, std::initializer_list<GpPoint> more) {
        if (on)
            points.insert(points.end(), more);
    };
    // Whether a straight run fits between two neighbouring bevels. Without these checks the
    // outline would double back on itself at small sizes.
    const bool sides = c - l - 1 >= T + l + 1, waist = x - m - 1 >= L + l + 1, lobes = y + l + m - 1 >= c + l + 1,
               bottoms = x - l - m - 1 >= L + l + 1;
    add(m >= 1, {{x - m + 1, T}});
    add(true, {{mode == eBold ? x + m + 1 : x + m - 1, T}, {x - m, T}, {x - l - m, T + l}});
    add(sides, {{x - l - m, T + l + 1}, {x - l - m, c - l - 1}});
    add(true, {{x - l - m, c - l}, {x - m, c}});
    add(waist, {{x - m - 1, c}, {L + l + 1, c}});
    add(true, {{L + l, c}, {L, c + l}});
    add(lobes, {{L, c + l + 1}, {L, y + l + m - 1}});
    add(true, {{L, y + l + m}, {L + l, y + m + 2 * l}});
    add(bottoms, {{L + l + 1, y + m + 2 * l}, {x - l - m - 1, y + m + 2 * l}});
    add(true, {{x - l - m, y + m + 2 * l}, {x - k, y + k + n}, {x - k, y + k + n + 1}, {x - k, B}, {x + k, B},
               {x + k, y + k + n + 1}, {x + k, y + k + n}, {x + l + m, y + m + 2 * l}});
    add(bottoms, {{x + l + m + 1, y + m + 2 * l}, {R - n - 1, y + m + 2 * l}});
    add(true, {{R - n, y + m + 2 * l}, {R, y + l + m}});
    add(lobes, {{R, y + l + m - 1}, {R, c + l + 1}});
    add(true, {{R, c + l}, {R - n, c}});
    add(waist, {{R - n - 1, c}, {x + m + 1, c}});
    add(true, {{x + m, c}, {x + l + m, c - l}});
    add(sides, {{x + l + m, c - l - 1}, {x + l + m, T + l + 1}});
    add(true, {{x + l + m, T + l}, {x + m, T}});
    Shape(p, mode, points);
}

// Passes the box and mode on to the figure's routine. Draw may call it twice for a glyph, so a
// routine must not count on being the first to use the painter.
void DrawFigure(GlyphPainter& p, Figure figure, const Box& b, int mode)
{
    switch (figure) {
    case eCircle: return Circle(p, b, mode);
    case ePlus:
        // Set here because Plus itself never touches the width.
        BoldWidth(p, mode);
        return Plus(p, b);
    case eTriangleUp:
    case eTriangleDown:
    case eTriangleLeft:
    case eTriangleRight: return Triangle(p, b, mode, figure);
    case eSquare: return Square(p, b, mode);
    case eDiagonalCross: return DiagonalCross(p, b, mode);
    case eDiamond: return Diamond(p, b, mode);
    case eFiveRay: return FiveRay(p, b, mode);
    case eStar: return Star(p, b, mode);
    case eGreekCross: return GreekCross(p, b, mode);
    case eThickX: return ThickX(p, b, mode);
    case eFemale: return Female(p, b, mode);
    case eMale: return Male(p, b, mode);
    case eCircledPlus: return CircledPlus(p, b, mode);
    case eHash: return Hash(p, b, mode);
    case eSixRay: return SixRay(p, b, mode);
    case eLessThan: return Chevron(p, b, mode, true);
    case eGreaterThan: return Chevron(p, b, mode, false);
    case eWave: return Wave(p, b, mode);
    case eLetterU: return LetterU(p, b, mode);
    case eLetterI: return LetterI(p, b, mode);
    case eFramedSquare: return FramedSquare(p, b, mode);
    case ePentagonUp: return Pentagon(p, b, mode, true);
    case ePentagonDown: return Pentagon(p, b, mode, false);
    case eHeart: return Heart(p, b, mode);
    case eLetterT: return LetterT(p, b, mode);
    case eCurledPlus: return CurledPlus(p, b, mode);
    case ePinwheel: return Pinwheel(p, b, mode);
    case ePostPair: return PostPair(p, b, mode);
    case eArrowUp:
    case eArrowDown:
    case eArrowLeft:
    case eArrowRight: return LineArrow(p, b, mode, figure);
    case ePennant: return Pennant(p, b, mode);
    case eHourglass: return Hourglass(p, b, mode);
    case eClub: return Club(p, b, mode);
    case eSpade: return Spade(p, b, mode);
    case eBlockUp:
    case eBlockDown:
    case eBlockLeft:
    case eBlockRight: return BlockArrow(p, b, mode, figure);
    case eWoman: return Person(p, b, mode, false);
    case eMan: return Person(p, b, mode, true);
    case eFlatHexagon: return FlatHexagon(p, b, mode);
    case eLetterY: return LetterY(p, b, mode);
    case eLetterZ: return LetterZ(p, b, mode);
    }
}

// Sizes up to 4 of the filled glyphs and up to 2 of all: a pixel or a short line.
bool DrawTiny(GlyphPainter& p, int glyph, int s, int x, int y)
{
    // Returns true when the glyph is finished, even if nothing was drawn, and false when it needs
    // a box and a figure.
    if (s <= 4 && IsTinyFilled(glyph)) {
        if (s <= 0)
            return true;
        // At 3 and 4 a centre pixel in the fill colour sits inside a three-pixel frame in the
        // outline colour; at 1 and 2 only the outline colour appears.
        if (s > 2)
            p.Pixel(x, y);
        p.Use(p.Outline());
        p.Width(1);
        if (s == 1)
            p.Line(x, y, x + 1, y);
        else if (s == 2)
            p.Rect(x, y, 1, 1);
        else
            p.Rect(x - 1, y - 1, 2, 2);
        return true;
    }
    if (s > 2)
        return false;
    if (s > 0) {
        // From size 3 the strokes of outline and bold glyphs use the fill colour, which a painter
        // starts with; this short line uses the outline colour.
        p.Use(p.Outline());
        p.Width(1);
        p.Line(x, y, x + s - 1, y);
    }
    return true;
}

}  // namespace

MarkerGlyphPainter::MarkerGlyphPainter(GpGraphics* graphics)
    : m_graphics(graphics), m_tools(std::make_unique<MarkerGlyphTools>())
{
}

// Defined after MarkerGlyphTools, as deleting the tools needs the complete type.
MarkerGlyphPainter::~MarkerGlyphPainter() = default;

void MarkerGlyphPainter::Draw(unsigned int fill, unsigned int outline, int glyph, int size, int x, int y)
{
    MarkerGlyphTools& tools = *m_tools;
    // Runs of the same glyph skip the table search. An unknown number is remembered too, with
    // entry -1, so it is not searched for again either.
    if (glyph != tools.lastGlyph) {
        tools.lastGlyph = glyph;
        tools.lastEntry = -1;
        for (const GlyphCodes& entry : kGlyphTable) {
            if (glyph == entry.outline || glyph == entry.bold || glyph == entry.filled) {
                tools.lastEntry = static_cast<int>(&entry - kGlyphTable);
                tools.lastMode = glyph == entry.outline ? eOutline : glyph == entry.bold ? eBold : eFillOnly;
                break;
            }
        }
    }
    if (tools.lastEntry < 0 || !m_graphics)
        return;
    const GlyphCodes* codes = &kGlyphTable[tools.lastEntry];
    const int mode = tools.lastMode;
    // A new painter per call, so colour and width never carry over from the last glyph; only the
    // pen and brushes do.
    GlyphPainter painter(m_graphics, tools, fill, outline);
    // Must come before BoxFor: every size below 3 ends here, so the figures can count on at least
    // that.
    if (DrawTiny(painter, glyph, size, x, y))
        return;
    const Box box = BoxFor(glyph, size, x, y);
    DrawFigure(painter, codes->figure, box, mode);
    // Filled glyphs other than the circle, the triangles and the diamond (which outline
    // themselves only with contrast) always get the outline pass in the outline colour.
    if (mode == eFillOnly && !In(glyph, {17, 19, 22, 106, 107, 23})) {
        painter.Use(painter.Outline());
        DrawFigure(painter, codes->figure, box, eOutline);
    }
}

// For a single marker: the pen and brushes are created and released on every call. For many
// markers, one MarkerGlyphPainter kept across the calls reuses them.
void DrawMarkerGlyph(GpGraphics* graphics, unsigned int fill, unsigned int outline, int glyph, int size, int x, int y)
{
    MarkerGlyphPainter(graphics).Draw(fill, outline, glyph, size, x, y);
}
