// Drawing into memory device contexts and reading the pixels back.
#include "afxwin.h"
#include "gdi/Dib.h"
#include "gdi/RecordingDC.h"
#include "resources/resource.h"

#include "QtApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The process's one application, which lives until the process ends: destroyed at exit, a
// static one takes Qt's devices with it before their own clean-up.
void EnsureApplication() { testsupport::QtApp(); }

// A white 32-bit picture selected into a memory DC.
struct Canvas {
    // The destructor body runs before the members go. The bitmap is therefore out of the DC when
    // it is destroyed, and the DC follows last, since members are destroyed in reverse order of
    // declaration.
    CDC dc;
    CBitmap bitmap;
    // What the DC held before the picture was selected. The destructor needs it to put the DC back
    // as it was.
    CBitmap* old = nullptr;

    Canvas(int width, int height)
    {
        // Comes before the DC and bitmap are created. Tests that create GDI objects without a
        // Canvas make this call themselves.
        EnsureApplication();
        dc.CreateCompatibleDC(nullptr);
        // The depth is given outright because a bitmap compatible with a fresh memory DC would be
        // monochrome. With no initial bits passed, the fill below is what makes the paper white.
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        CRect all(0, 0, width, height);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }

    COLORREF at(int x, int y) const
    {
        POINT p{x, y};
        dc.LPtoDP(&p);
        return const_cast<CDC&>(dc).GetPixel(x, y);
    }
    // Pixel in device coordinates whatever the mapping mode.
    COLORREF device(int x, int y)
    {
        // Saves the whole mapping, because logical and device coordinates are made equal for the
        // one read and the caller's mapping must survive it. The world transform is not part of
        // what is saved or reset, so a test using one has to return to the identity before reading
        // pixels.
        int mode = dc.GetMapMode();
        CPoint vo = dc.GetViewportOrg(), wo = dc.GetWindowOrg();
        CSize ve = dc.GetViewportExt(), we = dc.GetWindowExt();
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        COLORREF c = dc.GetPixel(x, y);
        // The mode goes back first, since extents can be set only in the isotropic and anisotropic
        // modes. The window extent precedes the viewport extent because isotropic mode fits the
        // viewport to the window already set.
        dc.SetMapMode(mode);
        dc.SetWindowExt(we);
        dc.SetViewportExt(ve);
        dc.SetViewportOrg(vo);
        dc.SetWindowOrg(wo);
        return c;
    }
    // Row by row from the top, so two pictures of the same size can be compared with a plain
    // vector comparison.
    std::vector<COLORREF> pixels()
    {
        BITMAP bm;
        bitmap.GetBitmap(&bm);
        std::vector<COLORREF> out;
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x)
                out.push_back(device(x, y));
        return out;
    }
    // Bounding box of the pixels that are not white.
    CRect inked()
    {
        BITMAP bm;
        bitmap.GetBitmap(&bm);
        // Starts inside out, with left and top at the far edges and right and bottom at -1. A
        // blank picture therefore returns right == -1, which several tests use as the sign of no
        // ink. Right and bottom are exclusive: a single dot at (3, 4) gives (3, 4, 4, 5).
        CRect box(bm.bmWidth, bm.bmHeight, -1, -1);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x)
                if (device(x, y) != RGB(255, 255, 255)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }
};

const COLORREF white = RGB(255, 255, 255);
const COLORREF black = RGB(0, 0, 0);

// Lengths of the alternating runs of ink and paper along row y from x = 0.
std::vector<int> runs(Canvas& c, int y, int width)
{
    // A run is stored when the colour changes, so the one still open at the right edge is left
    // out, its length being cut off by the width. With dashes of 18 and gaps of 6 over 200 pixels,
    // eight periods end at 192 and the 8 pixels of ink after them are not reported.
    std::vector<int> out;
    // Starting from the first pixel's own colour means no run of length zero is stored at x = 0.
    // The result does not say whether the first run is ink or paper, so callers check that
    // separately.
    COLORREF current = c.device(0, y);
    int length = 0;
    for (int x = 0; x < width; ++x) {
        COLORREF p = c.device(x, y);
        if (p != current) {
            out.push_back(length);
            length = 0;
            current = p;
        }
        ++length;
    }
    return out;
}

}  // namespace

struct DashCase {
    int style;
    // Lengths in pixels, ink and gap in turn, beginning with ink.
    std::vector<int> pattern;
};

class PenStyle : public ::testing::TestWithParam<DashCase> {};

TEST_P(PenStyle, CosmeticPenRepeatsItsDashPattern)
{
    Canvas c(200, 5);
    // Width 0 asks for a cosmetic pen, one pixel wide whatever the mapping.
    CPen pen(GetParam().style, 0, black);
    c.dc.SelectObject(&pen);
    // In opaque mode the gaps would be painted in the background colour. Transparent mode leaves
    // the paper in them.
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.MoveTo(0, 2);
    c.dc.LineTo(200, 2);
    std::vector<int> seen = runs(c, 2, 200);
    const std::vector<int>& p = GetParam().pattern;
    // The loop below indexes two whole periods of the pattern, so a shorter result has to end the
    // test here.
    ASSERT_GE(seen.size(), p.size() * 2);
    for (size_t i = 0; i < p.size() * 2; ++i)
        EXPECT_EQ(seen[i], p[i % p.size()]) << "run " << i;
    // The run lengths alone would also match a pattern that began with a gap. This settles that it
    // begins with ink.
    EXPECT_EQ(c.device(0, 2), black);
}

// The periods are 24, 6, 24 and 24 pixels, so a line of 200 holds at least eight of them, well
// over the two that are compared.
INSTANTIATE_TEST_SUITE_P(Styles, PenStyle,
                         ::testing::Values(DashCase{PS_DASH, {18, 6}}, DashCase{PS_DOT, {3, 3}},
                                           DashCase{PS_DASHDOT, {9, 6, 3, 6}},
                                           DashCase{PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}}));

TEST(Gdi, OpaqueBackgroundFillsTheGapsOfAStyledPen)
{
    Canvas c(40, 3);
    CPen pen(PS_DOT, 0, black);
    c.dc.SelectObject(&pen);
    // No background mode is set because a new DC starts out opaque. The dots are 3 on and 3 off,
    // so pixels 0 to 2 are black, 3 to 5 red, and 6 is black again.
    c.dc.SetBkColor(RGB(255, 0, 0));
    c.dc.MoveTo(0, 1);
    c.dc.LineTo(40, 1);
    EXPECT_EQ(c.device(0, 1), black);
    EXPECT_EQ(c.device(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.device(6, 1), black);
}

TEST(Gdi, LineToLeavesOutItsLastPixel)
{
    Canvas c(20, 20);
    // Uses the black pen a new DC comes with. The line covers x = 2 to 11, ten pixels.
    c.dc.MoveTo(2, 5);
    c.dc.LineTo(12, 5);
    EXPECT_EQ(c.device(2, 5), black);
    EXPECT_EQ(c.device(11, 5), black);
    EXPECT_EQ(c.device(12, 5), white);
    // The position still moves to the end point that was not drawn, so a following LineTo begins
    // with that pixel and joined lines have no hole at the corner.
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(12, 5));
}

TEST(Gdi, WidePenIsDrawnSolidWhateverItsStyle)
{
    Canvas c(100, 20);
    // A dashed style applies to pens one pixel wide. At width 3 the line has to come out unbroken.
    CPen pen(PS_DASH, 3, black);
    c.dc.SelectObject(&pen);
    c.dc.MoveTo(10, 10);
    c.dc.LineTo(90, 10);
    // Two pixels at either end are left out, so the check does not depend on how the line's ends
    // are shaped.
    for (int x = 12; x < 88; ++x)
        ASSERT_EQ(c.device(x, 10), black) << x;
    // Three pixels centred on row 10 cover rows 9 to 11. Row 13 lies clear of them.
    EXPECT_EQ(c.device(50, 9), black);
    EXPECT_EQ(c.device(50, 11), black);
    EXPECT_EQ(c.device(50, 13), white);
}

struct HatchCase {
    int hatch;
    // Tells whether the pixel at a position inside the 8 x 8 cell, both coordinates 0 to 7,
    // belongs to a hatch line.
    bool (*inked)(int x, int y);
};

class HatchBrush : public ::testing::TestWithParam<HatchCase> {};

TEST_P(HatchBrush, FillsItsEightByEightPattern)
{
    Canvas c(32, 32);
    CBrush brush(GetParam().hatch, RGB(0, 0, 255));
    c.dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 32, 32);
    c.dc.FillRect(&r, &brush);
    int lines = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool ink = c.device(x, y) == RGB(0, 0, 255);
            // The pattern is anchored at the canvas origin, so the remainder by 8 gives the place
            // in the cell: pixel (17, 15) is compared with cell position (1, 7).
            ASSERT_EQ(ink, GetParam().inked(x % 8, y % 8)) << x << "," << y;
            lines += ink;
        }
    // Guards against a pattern that is empty in both the brush and the expectation. The horizontal
    // hatch, for one, inks rows 7, 15, 23 and 31, which is 128 pixels.
    EXPECT_GT(lines, 0);
}

// The predicates state the exact cell. The straight lines lie on its last row or column, the
// forward diagonal falls to the right, and the backward one rises from (0, 7) to (7, 0).
INSTANTIATE_TEST_SUITE_P(
    Hatches, HatchBrush,
    ::testing::Values(HatchCase{HS_HORIZONTAL, [](int, int y) { return y == 7; }},
                      HatchCase{HS_VERTICAL, [](int x, int) { return x == 7; }},
                      HatchCase{HS_FDIAGONAL, [](int x, int y) { return x == y; }},
                      HatchCase{HS_BDIAGONAL, [](int x, int y) { return x == 7 - y; }},
                      HatchCase{HS_CROSS, [](int x, int y) { return x == 7 || y == 7; }},
                      HatchCase{HS_DIAGCROSS, [](int x, int y) { return x == y || x == 7 - y; }}));

TEST(Gdi, OpaqueHatchBrushFillsBetweenTheLinesWithTheBackgroundColour)
{
    Canvas c(16, 16);
    CBrush brush(HS_HORIZONTAL, black);
    // With the background mode left opaque, the pixels between the hatch lines take this colour
    // instead of keeping the paper.
    c.dc.SetBkColor(RGB(0, 255, 0));
    CRect r(0, 0, 16, 16);
    c.dc.FillRect(&r, &brush);
    EXPECT_EQ(c.device(3, 7), black);
    EXPECT_EQ(c.device(3, 3), RGB(0, 255, 0));
}

TEST(Gdi, PatternBrushTakesTextColourForZeroBits)
{
    Canvas c(16, 16);
    // Rows of an 8 x 8 monochrome pattern, padded to 16 bits.
    const WORD rows[8] = {0x0F, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    // A WORD is stored low byte first here, so the low byte supplies the row's eight pixels,
    // leftmost in the highest bit, and the high byte is the padding.
    CBitmap pattern;
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, rows));
    CBrush brush;
    ASSERT_TRUE(brush.CreatePatternBrush(&pattern));
    // The bitmap goes before the brush is used, so the brush has to hold the pattern on its own.
    pattern.DeleteObject();
    c.dc.SetTextColor(RGB(255, 0, 0));
    c.dc.SetBkColor(white);
    CRect r(0, 0, 16, 16);
    c.dc.FillRect(&r, &brush);
    EXPECT_EQ(c.device(0, 0), RGB(255, 0, 0));   // 0x0F: the left four bits are 0
    EXPECT_EQ(c.device(4, 0), white);
    EXPECT_EQ(c.device(8, 4), white);            // 0xF0: the left four bits are 1
    EXPECT_EQ(c.device(12, 4), RGB(255, 0, 0));
    // Pixel (13, 12) falls in the repeated cell at column 5 of row 4. That bit is 0 in 0xF0, so it
    // takes the text colour.
    EXPECT_EQ(c.device(13, 12), RGB(255, 0, 0));
    EXPECT_EQ(c.device(3, 1), white);
}

TEST(Gdi, RectangleInLoEnglishLandsWhereTheMappingSays)
{
    Canvas c(300, 300);
    // The pixel positions below all follow from 96 dots per inch, so another resolution ends the
    // test.
    ASSERT_EQ(c.dc.GetDeviceCaps(LOGPIXELSX), 96);
    c.dc.SetMapMode(MM_LOENGLISH);
    CBrush red(RGB(255, 0, 0));
    c.dc.SelectObject(&red);
    // One inch is 100 units, 96 pixels; y grows upwards.
    c.dc.Rectangle(100, -100, 200, -200);
    // 100 units become 100 * 96 / 100 = 96 pixels and 200 become 192. The right and bottom edges
    // are exclusive, which makes 191 the last pixel of the outline.
    EXPECT_EQ(c.device(96, 96), black);
    EXPECT_EQ(c.device(95, 96), white);
    EXPECT_EQ(c.device(96, 95), white);
    EXPECT_EQ(c.device(191, 191), black);
    EXPECT_EQ(c.device(192, 192), white);
    EXPECT_EQ(c.device(150, 150), RGB(255, 0, 0));
    // The conversion is checked in both directions: y = -200 is 192 rows down, and the way back
    // must return the same logical point without loss.
    CPoint corner(200, -200);
    c.dc.LPtoDP(&corner);
    EXPECT_EQ(corner, CPoint(192, 192));
    c.dc.DPtoLP(&corner);
    EXPECT_EQ(corner, CPoint(200, -200));
}

TEST(Gdi, IsotropicMappingKeepsUnitsSquare)
{
    Canvas c(200, 100);
    c.dc.SetMapMode(MM_ISOTROPIC);
    c.dc.SetWindowExt(1000, 1000);
    // A square window of 1000 x 1000 needs the same scale on both axes, so the viewport shrinks to
    // the shorter side: 200 x -100 becomes 100 x -100. The minus sign, which turns the y axis, is
    // kept.
    c.dc.SetViewportExt(200, -100);
    EXPECT_EQ(c.dc.GetViewportExt(), CSize(100, -100));
    // Here the axes scale independently and the extents stay as given: 500 * 200 / 1000 = 100
    // across and 500 * 100 / 1000 = 50 down.
    c.dc.SetMapMode(MM_ANISOTROPIC);
    c.dc.SetWindowExt(1000, 1000);
    c.dc.SetViewportExt(200, 100);
    CPoint p(500, 500);
    c.dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(100, 50));
}

TEST(Gdi, NullPenRectangleFillsOnePixelLess)
{
    Canvas c(20, 20);
    c.dc.SelectStockObject(NULL_PEN);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // Without a pen the row and column where the right and bottom border would lie stay unpainted.
    // The fill covers 2 to 8 on both axes, so the exclusive edge is 9 and not 10.
    c.dc.Rectangle(2, 2, 10, 10);
    EXPECT_EQ(c.inked(), CRect(2, 2, 9, 9));
}

TEST(Gdi, InsideFramePenStaysWithinTheBoundingRectangle)
{
    Canvas c(40, 40);
    CPen pen(PS_INSIDEFRAME, 5, black);
    c.dc.SelectObject(&pen);
    c.dc.SelectStockObject(NULL_BRUSH);
    // An ordinary wide pen is centred on the outline and would spill outside it. This style moves
    // the stroke inwards: its five pixels on the left are columns 10 to 14, and column 16 is
    // already paper.
    c.dc.Rectangle(10, 10, 30, 30);
    EXPECT_EQ(c.inked(), CRect(10, 10, 30, 30));
    EXPECT_EQ(c.device(14, 20), black);
    EXPECT_EQ(c.device(16, 20), white);
}

struct RubberCase {
    int rop;
    // For R2_XORPEN and R2_NOTXORPEN the colour has to be the one that makes the operation an
    // inversion.
    COLORREF pen;
};

class Rop2Rubber : public ::testing::TestWithParam<RubberCase> {};

TEST_P(Rop2Rubber, RubberBandDrawnTwiceLeavesThePictureUnchanged)
{
    Canvas c(60, 60);
    CBrush blue(RGB(30, 60, 200));
    CRect block(10, 10, 40, 30);
    // The inner rectangle of the band runs over this block, so the inversion is tried on a colour
    // as well as on white paper.
    c.dc.FillRect(&block, &blue);
    c.dc.SetPixel(20, 20, RGB(250, 10, 10));
    std::vector<COLORREF> before = c.pixels();

    CPen pen(PS_SOLID, 0, GetParam().pen);
    c.dc.SelectObject(&pen);
    // A filled rectangle would put its whole interior through the raster operation as well. With
    // no brush the band is outlines alone.
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.SetROP2(GetParam().rop);
    // The four lines form a closed loop in which no corner is drawn twice: a line omits its end
    // point and the next one starts with it, and the last omits (5, 5), which the first drew.
    auto band = [&] {
        c.dc.MoveTo(5, 5);
        c.dc.LineTo(50, 5);
        c.dc.LineTo(50, 45);
        c.dc.LineTo(5, 45);
        c.dc.LineTo(5, 5);
        c.dc.Rectangle(15, 15, 35, 25);
    };
    band();
    // Shows that the first pass did draw something. Without it, a band that drew nothing would
    // pass the final comparison.
    EXPECT_NE(c.pixels(), before);
    EXPECT_EQ(c.device(50, 20), black);  // white paper inverted
    band();
    EXPECT_EQ(c.pixels(), before);
}

// Three ways to invert: XOR with white, NOT of the screen, and NOT of the XOR with black. The odd
// colour given with R2_NOT shows that this mode pays no attention to the pen.
INSTANTIATE_TEST_SUITE_P(Modes, Rop2Rubber,
                         ::testing::Values(RubberCase{R2_XORPEN, white}, RubberCase{R2_NOT, RGB(12, 34, 56)},
                                           RubberCase{R2_NOTXORPEN, black}));

TEST(Gdi, BinaryRasterOperationsCombinePenAndScreen)
{
    struct Case {
        int rop;
        COLORREF pen, screen, result;
    };
    // The operations work bit by bit on the colour channels. R2_MASKPENNOT, for example, is the
    // pen AND NOT the screen: yellow with the inverse of red, which is cyan, leaves green.
    const Case cases[] = {
        {R2_MERGEPEN, RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255)},
        {R2_MASKPEN, RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0)},
        {R2_NOTCOPYPEN, RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 255, 255)},
        {R2_MASKPENNOT, RGB(255, 255, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
        {R2_BLACK, RGB(255, 255, 255), RGB(9, 9, 9), RGB(0, 0, 0)},
        {R2_NOP, RGB(255, 255, 255), RGB(9, 9, 9), RGB(9, 9, 9)},
    };
    // A fresh canvas per case keeps one operation's result out of the next one's screen colour.
    for (const Case& k : cases) {
        Canvas c(10, 10);
        CRect all(0, 0, 10, 10);
        c.dc.FillSolidRect(&all, k.screen);
        CPen pen(PS_SOLID, 0, k.pen);
        c.dc.SelectObject(&pen);
        c.dc.SetROP2(k.rop);
        c.dc.MoveTo(0, 5);
        c.dc.LineTo(10, 5);
        EXPECT_EQ(c.device(4, 5), k.result) << "rop " << k.rop;
        // A row the line does not touch must keep the screen colour.
        EXPECT_EQ(c.device(4, 2), k.screen) << "rop " << k.rop;
    }
}

TEST(Gdi, RotatedTextRunsAlongItsEscapement)
{
    // Returns the box of the ink alone, so the three directions can be compared by shape and
    // position without knowing the glyphs.
    auto inkOf = [](int escapement) {
        Canvas c(200, 200);
        CFont font;
        // The negative height asks for 20 pixels of character height without the leading.
        // Escapement and orientation are in tenths of a degree anticlockwise and are given the
        // same value, so the letters turn together with their line.
        font.CreateFont(-20, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "DejaVu Sans");
        c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        // Puts the reference point on the baseline at the start of the text, so the rotation turns
        // about (100, 100) and the boxes can be tested against that point.
        c.dc.SetTextAlign(TA_BASELINE | TA_LEFT);
        c.dc.TextOut(100, 100, "HHHHHHHH", 8);
        return c.inked();
    };
    CRect flat = inkOf(0);
    CRect up = inkOf(900);
    CRect down = inkOf(2700);
    EXPECT_GT(flat.Width(), 3 * flat.Height());
    // One pixel of slack is allowed around the reference point here and below. The letter H has no
    // part under the baseline, so level text ends at about row 100.
    EXPECT_GE(flat.left, 99);
    EXPECT_LE(flat.bottom, 101);
    // Rotated a quarter turn anticlockwise the text climbs from the reference point.
    EXPECT_GT(up.Height(), 3 * up.Width());
    // After the turn the tops of the letters point left, so the text lies above and to the left of
    // the reference point.
    EXPECT_LE(up.bottom, 101);
    EXPECT_LE(up.right, 101);
    // A quarter turn clockwise it descends.
    EXPECT_GT(down.Height(), 3 * down.Width());
    // Now the tops point right, and the text lies below and to the right of the point.
    EXPECT_GE(down.top, 99);
    EXPECT_GE(down.left, 99);
}

TEST(Gdi, DrawTextBreaksWordsIntoLines)
{
    Canvas c(200, 200);
    CFont font;
    // The size is in tenths of a point, so 100 is a 10 point font, converted with the resolution
    // of the DC passed in.
    font.CreatePointFont(100, "DejaVu Sans", &c.dc);
    c.dc.SelectObject(&font);
    TEXTMETRIC tm;
    ASSERT_TRUE(c.dc.GetTextMetrics(&tm));
    const char* text = "one two three four five six";
    // The box is sized from the font's own measure, which makes the expected line breaks hold
    // without fixed pixel widths. Two pixels are spare, too few for a further word.
    const int wordWidth = c.dc.GetTextExtent("three four", 10).cx;
    // The height starts at zero because the measuring call fills it in.
    CRect box(10, 10, 10 + wordWidth + 2, 10);
    // With DT_CALCRECT the call measures and draws nothing, so the ink examined further down comes
    // from the second call alone.
    int height = c.dc.DrawText(text, -1, &box, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 3 * tm.tmHeight);  // "one two" / "three four" / "five six"
    EXPECT_EQ(box.Height(), height);
    EXPECT_LE(box.Width(), wordWidth + 2);

    c.dc.DrawText(text, -1, &box, DT_WORDBREAK);
    CRect ink = c.inked();
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.bottom, box.bottom);
    // Ink taller than two line heights can come only from a third line having been drawn.
    EXPECT_GT(ink.Height(), 2 * tm.tmHeight);
    EXPECT_LE(ink.right, box.right);
}

TEST(Gdi, DrawTextShortensWithEndEllipsis)
{
    Canvas c(300, 40);
    CFont font;
    font.CreatePointFont(100, "DejaVu Sans", &c.dc);
    c.dc.SelectObject(&font);
    const char* text = "A rather long caption that does not fit";
    CRect box(0, 0, 100, 20);
    // DT_NOCLIP matters: with clipping on, overlong text would also end at 100, and the test could
    // not tell shortening from cutting off.
    c.dc.DrawText(text, -1, &box, DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
    CRect shortened = c.inked();
    EXPECT_LE(shortened.right, 100);
    // The text must also use most of the room, not be shortened more than necessary.
    EXPECT_GT(shortened.right, 80);

    Canvas full(300, 40);
    full.dc.SelectObject(&font);
    // The control case: the same text without the ellipsis runs far past the box, so the text
    // really was too long for it.
    full.dc.DrawText(text, -1, &box, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(full.inked().right, 150);

    CRect centred(0, 0, 300, 40);
    Canvas middle(300, 40);
    middle.dc.SelectObject(&font);
    middle.dc.DrawText("Mid", -1, &centred, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    CRect m = middle.inked();
    // The ink's centre only approximates the centre of the text cell, since a letter does not fill
    // its cell evenly. The vertical tolerance is the larger one.
    EXPECT_NEAR(m.CenterPoint().x, 150, 3);
    EXPECT_NEAR(m.CenterPoint().y, 20, 4);
}

TEST(Gdi, TabbedTextOutPlacesTextAtTheTabStops)
{
    Canvas c(300, 30);
    CFont font;
    font.CreatePointFont(100, "DejaVu Sans", &c.dc);
    c.dc.SelectObject(&font);
    int stops[] = {150};
    // The last argument is the x position from which tab stops are measured, so the stop at 150
    // puts the b at 10 + 150 = 160.
    CSize size = c.dc.TabbedTextOut(10, 5, "a\tb", 3, 1, stops, 10);
    EXPECT_GE(size.cx, 150);
    CRect ink = c.inked();
    EXPECT_LT(ink.left, 20);
    EXPECT_GE(ink.right, 160);
    // The space between the two letters must be blank. The scan stops at column 154, a few pixels
    // short of the b at 160, and ends at the first ink found.
    bool gap = true;
    for (int x = 30; x < 155 && gap; ++x)
        for (int y = 0; y < 30; ++y)
            if (c.device(x, y) != white)
                gap = false;
    EXPECT_TRUE(gap);
}

TEST(Gdi, TextExtentIsInLogicalUnits)
{
    Canvas c(100, 100);
    CSize pixels = c.dc.GetTextExtent("Planogram", 9);
    c.dc.SetMapMode(MM_TWIPS);
    // Takes the DC's own current font as the starting point, so both measurements are of the same
    // face.
    LOGFONT lf{};
    CFont* current = c.dc.GetCurrentFont();
    current->GetLogFont(&lf);
    // The same font in twips: 15 twips per pixel at 96 dots per inch.
    lf.lfHeight *= 15;
    // A font height is in logical units. Selected unscaled in twips, the font would come out one
    // fifteenth of the size.
    CFont twips;
    twips.CreateFontIndirect(&lf);
    c.dc.SelectObject(&twips);
    CSize logical = c.dc.GetTextExtent("Planogram", 9);
    // The tolerance of 30 twips equals two pixels, room for rounding the font and its widths to
    // whole pixels.
    EXPECT_NEAR(logical.cx, pixels.cx * 15, 30);
    EXPECT_NEAR(logical.cy, pixels.cy * 15, 30);
}

TEST(Gdi, TextOnOneContextFollowsEachChangeOfFontAndMapping)
{
    Canvas c(400, 200);
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = c.dc.SelectObject(&font);
    const CSize small = c.dc.GetTextExtent("Planogram", 9);

    // The same object made again as a larger font: measured and drawn as the new one.
    c.dc.SelectObject(old);
    // The font is out of the DC before its GDI object is deleted. The CFont keeps its address
    // while the object behind it changes, so a measurement remembered by address alone would
    // return the small size.
    font.DeleteObject();
    lf.lfHeight = -24;
    font.CreateFontIndirect(&lf);
    c.dc.SelectObject(&font);
    const CSize large = c.dc.GetTextExtent("Planogram", 9);
    // The height doubles, but glyph widths are rounded to the pixel grid. Asking for more than one
    // and a half times is enough to tell the two fonts apart.
    EXPECT_GT(large.cx, small.cx * 3 / 2);
    EXPECT_GT(large.cy, small.cy * 3 / 2);
    CRect box(0, 0, 400, 100);
    c.dc.DrawText("Planogram", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(c.inked().Height(), small.cy);

    // Twice the scale: the same logical extent, drawn twice as large.
    Canvas scaled(400, 200);
    scaled.dc.SelectObject(&font);
    scaled.dc.DrawText("Planogram", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    const CRect once = scaled.inked();
    // A window of 1 x 1 on a viewport of 2 x 2 makes one logical unit two pixels. The font's
    // logical height stays 24, so the extent must stay nearly the same while the drawing doubles.
    scaled.dc.SetMapMode(MM_ANISOTROPIC);
    scaled.dc.SetWindowExt(1, 1);
    scaled.dc.SetViewportExt(2, 2);
    const CSize logical = scaled.dc.GetTextExtent("Planogram", 9);
    EXPECT_NEAR(logical.cx, large.cx, 2);
    // Logical row 40 is device row 80, which puts the second text below the first. The ink box
    // then covers both texts, and its width is that of the wider, scaled one.
    CRect below(0, 40, 200, 100);
    scaled.dc.DrawText("Planogram", -1, &below, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(scaled.inked().Width(), once.Width() * 3 / 2);
}

TEST(Gdi, ExtTextOutOpaqueFillsItsRectangleAndClips)
{
    Canvas c(100, 40);
    c.dc.SetBkColor(RGB(0, 255, 0));
    CRect r(10, 10, 40, 30);
    // The twelve letters are far wider than the rectangle, so ETO_CLIPPED has to stop them at
    // column 39, while ETO_OPAQUE fills the rectangle with the background colour behind them.
    c.dc.ExtTextOut(12, 12, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWWWW", 12, nullptr);
    // The text begins two pixels inside the rectangle, so this corner shows the fill and not a
    // glyph.
    EXPECT_EQ(c.device(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(c.device(39, 29), RGB(0, 255, 0));
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 100; ++x)
            ASSERT_EQ(c.device(x, y), white);
}

TEST(Gdi, TransparentCopyThroughAMonochromeMask)
{
    // The picture: red on a key colour of magenta.
    Canvas picture(20, 20);
    CRect all(0, 0, 20, 20);
    picture.dc.FillSolidRect(&all, RGB(255, 0, 255));
    CRect spot(5, 5, 15, 15);
    picture.dc.FillSolidRect(&spot, RGB(255, 0, 0));

    // Mask: white where the picture has the key colour.
    CDC maskDC;
    maskDC.CreateCompatibleDC(&picture.dc);
    CBitmap mask;
    mask.CreateBitmap(20, 20, 1, 1, nullptr);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    // Copying colour to monochrome turns pixels equal to the source DC's background colour into 1
    // and the others into 0. The key colour therefore has to be set on the picture's DC, before
    // the copy.
    picture.dc.SetBkColor(RGB(255, 0, 255));
    maskDC.BitBlt(0, 0, 20, 20, &picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(maskDC.GetPixel(0, 0), white);
    EXPECT_EQ(maskDC.GetPixel(10, 10), black);

    // Destination: green stripes; the key colour leaves them showing.
    Canvas dest(20, 20);
    CRect stripe(0, 0, 20, 4);
    dest.dc.FillSolidRect(&stripe, RGB(0, 128, 0));
    // Going from monochrome to colour, bits of 1 take the destination's background colour and bits
    // of 0 its text colour. White and black are needed so that the AND keeps or clears a whole
    // pixel.
    dest.dc.SetBkColor(white);
    dest.dc.SetTextColor(black);
    // XOR, AND, XOR. Where the mask is white, the destination XORed with the key twice is the
    // destination again. Where it is black, the AND clears the pixel and the last XOR writes the
    // picture into it.
    dest.dc.BitBlt(0, 0, 20, 20, &picture.dc, 0, 0, SRCINVERT);
    dest.dc.BitBlt(0, 0, 20, 20, &maskDC, 0, 0, SRCAND);
    dest.dc.BitBlt(0, 0, 20, 20, &picture.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(dest.device(1, 1), RGB(0, 128, 0));
    // Bare paper under the key colour has to stay white, just as the stripe stays green.
    EXPECT_EQ(dest.device(1, 10), white);
    EXPECT_EQ(dest.device(10, 10), RGB(255, 0, 0));
    maskDC.SelectObject(oldMask);

    Canvas keyed(20, 20);
    keyed.dc.FillSolidRect(&stripe, RGB(0, 128, 0));
    keyed.dc.TransparentBlt(0, 0, 20, 20, &picture.dc, 0, 0, 20, 20, RGB(255, 0, 255));
    // The single call must give, pixel for pixel, what the three steps through the mask gave.
    EXPECT_EQ(keyed.pixels(), dest.pixels());
}

// Every bit of a raster operation of source and destination is the operation's index byte
// looked up by that bit of the two (the pattern bit taken as 0, no brush being used).
COLORREF ByIndex(DWORD rop, COLORREF source, COLORREF dest)
{
    // Bits 16 to 23 of the code are the truth table of the operation.
    const unsigned index = (rop >> 16) & 0xFF;
    COLORREF result = 0;
    // Covers the three colour channels and leaves the top byte zero, as in a colour read back by
    // GetPixel.
    for (int bit = 0; bit < 24; ++bit) {
        const unsigned s = (source >> bit) & 1, d = (dest >> bit) & 1;
        // Source and destination select one of the table's four low bits. For SRCAND the index is
        // 0x88, whose low half is 1000 in binary, so the result bit is 1 for s = d = 1 alone. A
        // set pattern bit would add 4 to the position.
        result |= static_cast<COLORREF>((index >> (s * 2 + d)) & 1) << bit;
    }
    return result;
}

TEST(Gdi, BlocksCombineWithSourceAndDestinationBitByBit)
{
    // The copy is placed at (3, 2) with the full width and height, so its last three columns and
    // two rows fall outside the destination and have to be dropped.
    const int w = 37, h = 11;
    // These codes combine source and destination without a brush, which ByIndex relies on.
    for (const DWORD rop : {SRCAND, SRCINVERT, SRCPAINT, SRCERASE, NOTSRCCOPY, NOTSRCERASE, MERGEPAINT}) {
        SCOPED_TRACE(rop);
        Canvas source(w, h), dest(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The two pictures vary along different axes and at different rates, so many
                // combinations of source and destination bits occur.
                source.dc.SetPixel(x, y, RGB(x * 7, y * 23, (x * y) & 0xFF));
                dest.dc.SetPixel(x, y, RGB(255 - y * 19, x * 5, (x + y * 3) * 11 & 0xFF));
            }
        // Worked out before the copy, because the copy overwrites the destination pixels it is
        // computed from.
        std::vector<COLORREF> expected;
        for (int y = 2; y < h; ++y)
            for (int x = 3; x < w; ++x)
                expected.push_back(ByIndex(rop, source.dc.GetPixel(x - 3, y - 2), dest.dc.GetPixel(x, y)));
        dest.dc.BitBlt(3, 2, w, h, &source.dc, 0, 0, rop);
        std::vector<COLORREF> got;
        for (int y = 2; y < h; ++y)
            for (int x = 3; x < w; ++x)
                got.push_back(dest.dc.GetPixel(x, y));
        EXPECT_EQ(got, expected);
    }
}

TEST(Gdi, PatBltInvertsAndPaints)
{
    Canvas c(20, 20);
    CBrush brush(RGB(0, 0, 255));
    c.dc.SelectObject(&brush);
    c.dc.PatBlt(0, 0, 10, 10, PATCOPY);
    EXPECT_EQ(c.device(5, 5), RGB(0, 0, 255));
    // Covers the whole canvas, so both the painted quarter and the bare paper are inverted: blue
    // to yellow and white to black.
    c.dc.PatBlt(0, 0, 20, 20, DSTINVERT);
    EXPECT_EQ(c.device(5, 5), RGB(255, 255, 0));
    EXPECT_EQ(c.device(15, 15), black);
    // XOR with the same brush twice cancels out, so the pixel is still yellow after the pair.
    c.dc.PatBlt(0, 0, 20, 20, PATINVERT);
    c.dc.PatBlt(0, 0, 20, 20, PATINVERT);
    EXPECT_EQ(c.device(5, 5), RGB(255, 255, 0));
    c.dc.PatBlt(0, 0, 20, 20, WHITENESS);
    EXPECT_EQ(c.device(5, 5), white);
    CRect r(2, 2, 6, 6);
    c.dc.InvertRect(&r);
    EXPECT_EQ(c.device(3, 3), black);
}

TEST(Gdi, StretchBltScalesAndMirrors)
{
    Canvas source(2, 1);
    source.dc.SetPixel(0, 0, RGB(255, 0, 0));
    source.dc.SetPixel(1, 0, RGB(0, 0, 255));
    Canvas c(20, 10);
    // Makes the stretched pixels plain copies without blending, so the two halves have exact
    // colours.
    c.dc.SetStretchBltMode(COLORONCOLOR);
    // Each of the two source pixels becomes a block ten columns wide.
    c.dc.StretchBlt(0, 0, 20, 10, &source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(c.device(2, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.device(17, 5), RGB(0, 0, 255));
    // A negative width mirrors the picture. It starts at column 19 and runs leftwards to column 0,
    // so the colours change sides.
    c.dc.StretchBlt(19, 0, -20, 10, &source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(c.device(2, 5), RGB(0, 0, 255));
    EXPECT_EQ(c.device(17, 5), RGB(255, 0, 0));
}

TEST(Gdi, StretchDIBitsReadsBottomUpAndTopDownRows)
{
    // 2 x 2, 24 bits: the first stored row is the bottom one for a positive height.
    struct {
        // A 24-bit DIB needs no colour table, so the header by itself is enough for the calls that
        // take a BITMAPINFO.
        BITMAPINFOHEADER header;
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 2;
    info.header.biHeight = 2;
    info.header.biPlanes = 1;
    info.header.biBitCount = 24;
    // Pixels are stored as blue, green, red. Two of them take 6 bytes, and DIB rows are padded to
    // a multiple of 4, hence 8.
    const unsigned char bits[] = {
        0, 0, 255, 0, 255, 0, 0, 0,      // bottom: red, green (row padded to 8 bytes)
        255, 0, 0, 255, 255, 255, 0, 0,  // top: blue, white
    };
    Canvas c(20, 20);
    c.dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    // The four pixels become blocks of 10 x 10, and the points tested are their middles. The
    // second stored row, blue and white, appears at the top.
    EXPECT_EQ(c.device(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(c.device(15, 5), RGB(255, 255, 255));
    EXPECT_EQ(c.device(5, 15), RGB(255, 0, 0));
    EXPECT_EQ(c.device(15, 15), RGB(0, 255, 0));

    // The same bytes with a negative height read top-down, so red is now at the upper left and
    // white at the lower right.
    info.header.biHeight = -2;
    c.dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(c.device(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.device(15, 15), RGB(255, 255, 255));

    Canvas d(2, 2);
    info.header.biHeight = 2;
    // Returns the number of scan lines set, here both rows. The pixels are placed unscaled.
    EXPECT_EQ(d.dc.SetDIBitsToDevice(0, 0, 2, 2, 0, 0, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS), 2);
    EXPECT_EQ(d.device(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(d.device(1, 0), RGB(255, 255, 255));
}

TEST(Gdi, DibColourCountIsTheUsedCountOnlyWhenItIsSmallerThanTheFullTable)
{
    struct Case {
        WORD bitCount;
        DWORD used;
        // The full table has 2 to the power of the bit count entries: 256 for 8 bits, 16 for 4. A
        // used count of 0 means the full table, 300 of 256 is held to 256, and 24 bits have no
        // table whatever the header claims.
        int count;
    };
    // A count past INT_MAX is no smaller table: read as an int it was negative, and a reader
    // sized its table by it.
    for (const Case& c : {Case{8, 0, 256}, Case{8, 16, 16}, Case{8, 256, 256}, Case{8, 300, 256}, Case{4, 0xFFFFFFFF, 16},
                          Case{8, 0x80000000, 256}, Case{1, 1, 1}, Case{24, 5, 0}}) {
        BITMAPINFOHEADER header{};
        header.biBitCount = c.bitCount;
        header.biClrUsed = c.used;
        EXPECT_EQ(afx::gdi::DibColorCount(header), c.count) << c.bitCount << " bits, " << c.used << " used";
    }
}

TEST(Gdi, DibSectionBitsFollowTheDrawing)
{
    EnsureApplication();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 3;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    // Returns the bitmap and, through bits, the address of its pixel memory, which the caller and
    // the DC share from here on.
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(section);
    ASSERT_TRUE(bits);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = dc.SelectObject(section);
    CRect top(0, 0, 4, 1);
    dc.FillSolidRect(&top, RGB(10, 20, 30));
    // Four pixels of 4 bytes make a row of 16 bytes, so the third row in memory starts at byte 32.
    auto* p = static_cast<unsigned char*>(bits);
    // The picture's top row is the last row in memory: blue, green, red, unused.
    EXPECT_EQ(p[2 * 16 + 0], 30);
    EXPECT_EQ(p[2 * 16 + 1], 20);
    EXPECT_EQ(p[2 * 16 + 2], 10);
    // The bottom row of the picture comes first in memory and is still zero, as the fill touched
    // the top row alone.
    EXPECT_EQ(p[0], 0);
    // Pixels written by the caller show through the DC.
    p[0] = 255;
    // The first byte in memory is the blue channel of the lower left pixel, which is (0, 2) in a
    // picture three rows high.
    EXPECT_EQ(dc.GetPixel(0, 2), RGB(0, 0, 255));
    // Draws again after the caller's direct write. The check of bmBits below then shows that
    // drawing has not moved the picture to other memory.
    dc.TextOut(0, 0, "x", 1);
    BITMAP bm;
    CBitmap::FromHandle(section)->GetBitmap(&bm);
    EXPECT_EQ(bm.bmBits, bits);
    EXPECT_EQ(bm.bmWidthBytes, 16);
    // A bitmap has to leave the DC before it is deleted.
    dc.SelectObject(old);
    DeleteObject(section);
}

TEST(Gdi, BitmapBitsRoundTrip)
{
    EnsureApplication();
    CBitmap bitmap;
    const BYTE rows[4] = {0xA0, 0x00, 0x50, 0x00};  // two rows of a 4 x 2 monochrome bitmap
    // Rows are padded to 16 bits, so four pixels still take two bytes. 0xA0 starts with the bits
    // 1010: white, black, white, black.
    ASSERT_TRUE(bitmap.CreateBitmap(4, 2, 1, 1, rows));
    BITMAP bm;
    bitmap.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidthBytes, 2);
    BYTE back[4] = {};
    // The return value counts bytes: two rows of two.
    EXPECT_EQ(bitmap.GetBitmapBits(4, back), 4u);
    EXPECT_EQ(std::memcmp(rows, back, 4), 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(0, 0), white);
    EXPECT_EQ(dc.GetPixel(1, 0), black);
    // The DC reports the depth of the bitmap selected into it, so here it is a two-colour device.
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 1);
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), 2);
    // Colours drawn on a monochrome bitmap become black or white.
    dc.SetPixel(1, 1, RGB(250, 240, 230));
    EXPECT_EQ(dc.GetPixel(1, 1), white);
    dc.SelectObject(old);
}

TEST(Gdi, PolygonFillModesDifferInsideAStar)
{
    const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    for (int mode : {ALTERNATE, WINDING}) {
        Canvas c(100, 100);
        c.dc.SelectStockObject(BLACK_BRUSH);
        c.dc.SelectStockObject(NULL_PEN);
        c.dc.SetPolyFillMode(mode);
        c.dc.Polygon(star, 5);
        // The outline goes round the centre twice in the same direction. Alternate mode counts two
        // crossings and leaves a hole, while winding mode sees a count other than zero and fills.
        EXPECT_EQ(c.device(50, 50), mode == WINDING ? black : white);
        // The tip of an arm is enclosed once, so both modes fill it.
        EXPECT_EQ(c.device(50, 15), black);

        // A region made from the same points must follow the same fill rule as the drawn polygon.
        CRgn region;
        ASSERT_TRUE(region.CreatePolygonRgn(star, 5, mode));
        EXPECT_EQ(region.PtInRegion(50, 50), mode == WINDING);
        EXPECT_TRUE(region.PtInRegion(50, 15));
    }
}

TEST(Gdi, RegionsCombineOffsetAndClip)
{
    EnsureApplication();
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 20, 20);
    b.CreateEllipticRgn(10, 10, 30, 30);
    // CombineRgn writes into an existing region, so an empty one is created to receive the result.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(2, 2));
    EXPECT_FALSE(both.PtInRegion(18, 18));
    // The result replaces what the region held, so the two test points change places.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(18, 18));
    EXPECT_FALSE(both.PtInRegion(2, 2));
    both.OffsetRgn(100, 0);
    EXPECT_TRUE(both.PtInRegion(118, 18));
    CRect box;
    both.GetRgnBox(&box);
    // The overlap lies between x = 10 and 20 before the move by 100. Its right edge is exactly
    // that of the square, as the ellipse reaches across it.
    EXPECT_GE(box.left, 110);
    EXPECT_EQ(box.right, 120);

    Canvas c(40, 40);
    c.dc.SelectClipRgn(&a);
    // Cuts a corner out of the clip. What is left is no rectangle, so GetClipBox reports a complex
    // region, although its bounding box is still the full square.
    c.dc.ExcludeClipRect(0, 0, 5, 5);
    CRect all(0, 0, 40, 40);
    c.dc.FillSolidRect(&all, black);
    EXPECT_EQ(c.device(10, 10), black);
    EXPECT_EQ(c.device(25, 25), white);
    EXPECT_EQ(c.device(2, 2), white);
    CRect clip;
    EXPECT_EQ(c.dc.GetClipBox(&clip), COMPLEXREGION);
    EXPECT_EQ(clip, CRect(0, 0, 20, 20));
    // The clip has to be lifted first: intersecting (30, 30, 35, 35) with the old square, which
    // ends at 20, would leave nothing to draw in.
    c.dc.SelectClipRgn(nullptr);
    c.dc.IntersectClipRect(30, 30, 35, 35);
    c.dc.FillSolidRect(&all, RGB(255, 0, 0));
    EXPECT_EQ(c.device(32, 32), RGB(255, 0, 0));
    EXPECT_EQ(c.device(36, 36), white);
}

TEST(Gdi, SaveDCRestoresObjectsAndMapping)
{
    Canvas c(10, 10);
    CPen red(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* original = c.dc.SelectObject(&red);
    ASSERT_TRUE(original);
    int level = c.dc.SaveDC();
    CPen blue(PS_SOLID, 0, RGB(0, 0, 255));
    // Selecting returns the very CPen object that was selected before, not a new wrapper for the
    // same handle.
    EXPECT_EQ(c.dc.SelectObject(&blue), &red);
    c.dc.SetMapMode(MM_LOMETRIC);
    c.dc.SetTextColor(RGB(1, 2, 3));
    // Brings back the state at the time of SaveDC, which is the red pen and not the DC's first
    // one, together with the mapping mode and the text colour.
    EXPECT_TRUE(c.dc.RestoreDC(level));
    EXPECT_EQ(c.dc.GetCurrentPen(), &red);
    EXPECT_EQ(c.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(c.dc.GetTextColor(), black);
    // Restoring used up the saved level, so asking for it a second time has to fail.
    EXPECT_FALSE(c.dc.RestoreDC(level));
    c.dc.SelectObject(original);
}

TEST(Gdi, DeletingASelectedObjectWaitsUntilItIsDeselected)
{
    Canvas c(10, 10);
    auto* pen = new CPen(PS_SOLID, 0, RGB(0, 255, 0));
    CPen* old = c.dc.SelectObject(pen);
    // The C++ object is gone here while its pen is still selected. The DC must go on drawing with
    // the pen until another one takes its place. Tests that declare a pen or brush after their
    // Canvas and leave it selected depend on this too.
    delete pen;
    c.dc.MoveTo(0, 5);
    c.dc.LineTo(10, 5);
    EXPECT_EQ(c.device(3, 5), RGB(0, 255, 0));
    c.dc.SelectObject(old);
}

TEST(Gdi, ThreeDimensionalFramesAndEdges)
{
    Canvas c(40, 40);
    CRect r(5, 5, 25, 25);
    c.dc.Draw3dRect(&r, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.device(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(c.device(24, 24), RGB(0, 0, 255));
    // The upper right corner belongs to the second colour, that of the right and bottom sides.
    EXPECT_EQ(c.device(24, 5), RGB(0, 0, 255));
    EXPECT_EQ(c.device(10, 10), white);

    Canvas e(40, 40);
    CRect edge(5, 5, 25, 25);
    // BF_ADJUST shrinks the rectangle to the area inside the edge. A sunken edge is two pixels
    // thick, so 5 becomes 7 and 25 becomes 23.
    e.dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(edge, CRect(7, 7, 23, 23));
    // A sunken edge: shadow outside at the top left, highlight outside at the bottom right,
    // in the system's colours.
    EXPECT_EQ(e.device(5, 10), COLORREF(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(e.device(24, 10), COLORREF(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(e.device(6, 10), COLORREF(GetSysColor(COLOR_3DDKSHADOW)));

    Canvas f(20, 20);
    CRect focus(2, 2, 12, 12);
    // The focus rectangle is a dotted line drawn by XOR, so drawing it a second time in the same
    // place removes it.
    f.dc.DrawFocusRect(&focus);
    EXPECT_EQ(f.device(2, 2), black);
    EXPECT_EQ(f.device(3, 2), white);
    f.dc.DrawFocusRect(&focus);
    // No ink is left at all.
    EXPECT_EQ(f.inked().right, -1);
}

TEST(Gdi, FloodFillStopsAtTheBorder)
{
    Canvas c(30, 30);
    // Leaves the inside of the outline white, so there is something for the flood fill to fill.
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.Rectangle(5, 5, 20, 20);
    CBrush red(RGB(255, 0, 0));
    c.dc.SelectObject(&red);
    // Spreads from the start point until it meets black. The border keeps its colour and the paper
    // outside is not reached.
    EXPECT_TRUE(c.dc.FloodFill(10, 10, black));
    EXPECT_EQ(c.device(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(c.device(6, 18), RGB(255, 0, 0));
    EXPECT_EQ(c.device(5, 5), black);
    EXPECT_EQ(c.device(25, 25), white);
}

TEST(Gdi, DeviceCapsOfAMemoryDC)
{
    Canvas c(10, 10);
    EXPECT_EQ(c.dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(c.dc.GetDeviceCaps(BITSPIXEL), 32);
    // A device with more than 8 bits per pixel reports -1 in place of a number of colours.
    EXPECT_EQ(c.dc.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_EQ(c.dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_TRUE(c.dc.GetDeviceCaps(RASTERCAPS) & RC_STRETCHBLT);
    EXPECT_EQ(c.dc.GetDeviceCaps(PHYSICALWIDTH), 0);
    EXPECT_FALSE(c.dc.IsPrinting());
}

TEST(Gdi, PointFontHeightFollowsTheMapping)
{
    Canvas c(10, 10);
    CFont font;
    font.CreatePointFont(120, "DejaVu Sans", &c.dc);
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16);  // 12 points at 96 dots per inch
    c.dc.SetMapMode(MM_TWIPS);
    CFont twips;
    twips.CreatePointFont(120, "DejaVu Sans", &c.dc);
    twips.GetLogFont(&lf);
    // 12 points of 20 twips each. The sign stays negative in both mappings, meaning character
    // height and not cell height.
    EXPECT_EQ(lf.lfHeight, -240);
}

TEST(Gdi, ApiFunctionsWorkOnTheSameHandles)
{
    EnsureApplication();
    HDC hdc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 10, 10);
    // A memory DC starts with a monochrome bitmap, so its compatible bitmaps are monochrome.
    BITMAP bm;
    GetObject(bitmap, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(bitmap);
    bitmap = CreateBitmap(10, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    // SelectObject on a raw handle returns the previous object, here the bitmap the memory DC was
    // created with.
    EXPECT_EQ(GetObjectType(old), DWORD(OBJ_BITMAP));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    RECT r{0, 0, 10, 10};
    FillRect(hdc, &r, brush);
    EXPECT_EQ(GetPixel(hdc, 4, 4), RGB(1, 2, 3));
    EXPECT_EQ(GetObjectType(hdc), DWORD(OBJ_MEMDC));
    // 10 * 96 / 72 is 13.33 and rounds to 13. In the next line -1.5 rounds to -2, so halves go
    // away from zero.
    EXPECT_EQ(MulDiv(10, 96, 72), 13);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    // The old bitmap goes back in first, so that the test's own can be deleted.
    SelectObject(hdc, old);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    // A handle already deleted must be answered with an error value.
    EXPECT_EQ(GetPixel(hdc, 0, 0), CLR_INVALID);
}

TEST(Gdi, RecordingDCKeepsCallsWithTheirObjects)
{
    EnsureApplication();
    CRecordingDC dc(50, 50);
    CPen pen(PS_DOT, 0, RGB(10, 20, 30));
    dc.SelectObject(&pen);
    dc.Rectangle(1, 2, 30, 40);
    dc.TextOut(5, 6, "label", 5);
    std::vector<GdiCall> rects = dc.CallsOf("Rectangle");
    ASSERT_EQ(rects.size(), 1u);
    // The arguments are kept in the order in which they were passed.
    EXPECT_EQ(rects[0].args, (std::vector<long>{1, 2, 30, 40}));
    // The recorded call carries the pen that was selected when it was made, so a test can check
    // the style without looking at pixels.
    EXPECT_EQ(rects[0].pen.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(rects[0].pen.lopnColor, RGB(10, 20, 30));
    std::vector<GdiCall> texts = dc.CallsOf("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "label");
    EXPECT_EQ(dc.GetPixel(1, 2), RGB(10, 20, 30));  // it draws as well
}

TEST(Gdi, ArcsPiesAndEllipsesStayInTheirBox)
{
    Canvas c(60, 60);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // The upper half: from the right radial to the left one, anticlockwise.
    c.dc.Pie(10, 10, 50, 50, 50, 30, 10, 30);
    EXPECT_EQ(c.device(30, 20), black);
    EXPECT_EQ(c.device(30, 40), white);
    CRect ink = c.inked();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 50);
    EXPECT_GE(ink.top, 10);

    Canvas e(60, 60);
    e.dc.Ellipse(10, 20, 50, 40);
    CRect box = e.inked();
    // The outline touches all four sides of the box, with right and bottom exclusive as for a
    // rectangle.
    EXPECT_EQ(box, CRect(10, 20, 50, 40));
    EXPECT_EQ(e.device(30, 30), white);  // the stock white brush
}

TEST(Gdi, LoadBitmapReadsTheBitmapResourceOfTheChain)
{
    EnsureApplication();
    CBitmap logo;
    ASSERT_TRUE(logo.LoadBitmap(IDB_LOGO));
    BITMAP bm{};
    logo.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&logo);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 255, 0));
    dc.SelectObject(old);
    CBitmap missing;
    // An identifier with no bitmap behind it makes the load fail.
    EXPECT_FALSE(missing.LoadBitmap(IDB_LOGO + 999));
}

namespace {

const COLORREF gray = RGB(128, 128, 128);
const COLORREF red = RGB(255, 0, 0);

// Expected colours of frames and controls are asked of the system, so the tests hold whatever its
// colour scheme is.
COLORREF sys(int index) { return COLORREF(GetSysColor(index)); }

// Pixels of the colour in the rectangle [x1, x2) x [y1, y2) of the canvas.
int count(Canvas& c, COLORREF color, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += c.device(x, y) == color;
    return n;
}

struct Pixel {
    int x;
    int y;
    COLORREF color;
};

// A call drawn on a 60 x 60 white canvas with a black pen and a grey brush, and pixels it must leave.
struct ShapeCase {
    const char* name;
    // Receives the canvas's DC with the pen and brush already selected. It may change modes
    // freely, as the canvas is not used for another case.
    std::function<void(CDC&)> draw;
    std::vector<Pixel> pixels;
};

class Shape : public ::testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(Shape, LeavesItsPixels)
{
    Canvas c(60, 60);
    CBrush brush(gray);
    CBrush* oldBrush = c.dc.SelectObject(&brush);
    c.dc.SelectStockObject(BLACK_PEN);
    GetParam().draw(c.dc);
    for (const Pixel& p : GetParam().pixels)
        EXPECT_EQ(c.device(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;
    // The brush is deselected before it goes out of scope.
    c.dc.SelectObject(oldBrush);
}

// The corners of both squares in one row. nestedCounts divides them into two polygons of four.
const POINT nestedSquares[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {20, 20}, {40, 20}, {40, 40}, {20, 40}};
const INT nestedCounts[] = {4, 4};

INSTANTIATE_TEST_SUITE_P(
    Calls, Shape,
    ::testing::Values(
        // Nested squares run the same way round: the inner one is a hole only in alternate mode.
        ShapeCase{"PolyPolygonAlternate",
                  [](CDC& dc) {
                      // Point (30, 30) lies inside both squares. Two crossings are an even number,
                      // so it is left white.
                      dc.SetPolyFillMode(ALTERNATE);
                      dc.PolyPolygon(nestedSquares, nestedCounts, 2);
                  },
                  {{15, 15, gray}, {30, 30, white}, {20, 30, black}, {10, 30, black}, {55, 30, white}}},
        ShapeCase{"PolyPolygonWinding",
                  [](CDC& dc) {
                      // Both outlines turn the same way, so the inner area counts 2, which is not
                      // zero, and it is filled.
                      dc.SetPolyFillMode(WINDING);
                      dc.PolyPolygon(nestedSquares, nestedCounts, 2);
                  },
                  {{15, 15, gray}, {30, 30, gray}, {20, 30, black}}},
        ShapeCase{"RoundRectCutsItsCorners", [](CDC& dc) { dc.RoundRect(10, 10, 50, 50, 20, 20); },
                  {{11, 11, white}, {48, 48, white}, {30, 10, black}, {10, 30, black}, {49, 30, black},
                   {30, 49, black}, {50, 30, white}, {30, 30, gray}}},
        // The upper half from the right radial to the left one, anticlockwise; an arc fills nothing.
        ShapeCase{"ArcStrokesOnlyItsCurve", [](CDC& dc) { dc.Arc(10, 10, 50, 50, 50, 30, 10, 30); },
                  {{30, 10, black}, {30, 49, white}, {30, 20, white}, {30, 40, white}}},
        ShapeCase{"ChordFillsUpToItsLine", [](CDC& dc) { dc.Chord(10, 10, 50, 50, 50, 30, 10, 30); },
                  {{30, 10, black}, {30, 20, gray}, {30, 40, white}, {30, 49, white}}},
        ShapeCase{"ClockwiseChordTakesTheOtherHalf",
                  [](CDC& dc) {
                      // The radials are the same as in the case above. Turning the other way
                      // between them picks the lower half.
                      dc.SetArcDirection(AD_CLOCKWISE);
                      dc.Chord(10, 10, 50, 50, 50, 30, 10, 30);
                  },
                  {{30, 49, black}, {30, 40, gray}, {30, 20, white}, {30, 10, white}}},
        // A one-pixel frame of the brush, inside the rectangle; the pen plays no part.
        ShapeCase{"FrameRectPaintsTheBorderWithTheBrush",
                  [](CDC& dc) {
                      // Red differs from the canvas's grey brush and black pen, so the pixels show
                      // that the brush passed in is the one used.
                      CBrush frame(red);
                      CRect r(5, 5, 25, 25);
                      dc.FrameRect(&r, &frame);
                  },
                  {{5, 5, red}, {24, 24, red}, {24, 10, red}, {10, 24, red}, {6, 6, white}, {25, 25, white},
                   {15, 15, white}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

namespace {

// A frame control drawn into (10, 10, 40, 40) and what a person would see of it.
struct FrameControlCase {
    const char* name;
    UINT type;
    UINT state;
    // Runs on the finished canvas and makes its own expectations there.
    std::function<void(Canvas&)> check;
};

class FrameControl : public ::testing::TestWithParam<FrameControlCase> {};

}  // namespace

TEST_P(FrameControl, DrawsItsKind)
{
    Canvas c(50, 50);
    CRect r(10, 10, 40, 40);
    EXPECT_TRUE(c.dc.DrawFrameControl(&r, GetParam().type, GetParam().state));
    // The kind's own check comes first, then the check common to all kinds that the strips above
    // and below the rectangle are still white.
    GetParam().check(c);
    // Nothing outside the rectangle.
    EXPECT_EQ(count(c, white, 0, 0, 50, 10) + count(c, white, 0, 40, 50, 50), 2 * 50 * 10);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FrameControl,
    ::testing::Values(
        FrameControlCase{"RaisedPushButton", DFC_BUTTON, DFCS_BUTTONPUSH,
                         [](Canvas& c) {
                             EXPECT_EQ(c.device(25, 25), sys(COLOR_BTNFACE));
                             // Raised means the dark shadow lies on the right, away from the
                             // light. The next line makes sure it is not on the left as well.
                             EXPECT_EQ(c.device(39, 25), sys(COLOR_3DDKSHADOW));
                             EXPECT_NE(c.device(10, 25), sys(COLOR_3DDKSHADOW));
                         }},
        FrameControlCase{"PushedPushButton", DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED,
                         [](Canvas& c) {
                             EXPECT_EQ(c.device(25, 25), sys(COLOR_BTNFACE));
                             // Pushed in, the shadow moves to the left side.
                             EXPECT_EQ(c.device(10, 25), sys(COLOR_BTNSHADOW));
                         }},
        FrameControlCase{"UncheckedBoxIsEmpty", DFC_BUTTON, DFCS_BUTTONCHECK,
                         [](Canvas& c) {
                             EXPECT_EQ(c.device(25, 25), sys(COLOR_WINDOW));
                             // The area counted starts two pixels inside the rectangle, so the
                             // box's own edge is not taken for a tick.
                             EXPECT_EQ(count(c, sys(COLOR_WINDOWTEXT), 12, 12, 38, 38), 0);
                         }},
        FrameControlCase{"CheckedBoxShowsItsTick", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED,
                         [](Canvas& c) { EXPECT_GT(count(c, sys(COLOR_WINDOWTEXT), 12, 12, 38, 38), 30); }},
        FrameControlCase{"CheckedRadioShowsItsDot", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED,
                         [](Canvas& c) {
                             EXPECT_EQ(c.device(25, 25), sys(COLOR_WINDOWTEXT));
                             EXPECT_EQ(c.device(10, 10), white);  // round, not square
                         }},
        // The arrow's point is its narrow end.
        FrameControlCase{"ScrollUpPointsUp", DFC_SCROLL, DFCS_SCROLLUP,
                         [](Canvas& c) {
                             // Compares two bands of rows, one near the top and one near the
                             // bottom of the arrow. The band nearer the point holds fewer pixels.
                             EXPECT_LT(count(c, sys(COLOR_WINDOWTEXT), 10, 20, 40, 22),
                                       count(c, sys(COLOR_WINDOWTEXT), 10, 28, 40, 30));
                         }},
        FrameControlCase{"ScrollDownPointsDown", DFC_SCROLL, DFCS_SCROLLDOWN,
                         [](Canvas& c) {
                             EXPECT_GT(count(c, sys(COLOR_WINDOWTEXT), 10, 20, 40, 22),
                                       count(c, sys(COLOR_WINDOWTEXT), 10, 28, 40, 30));
                         }},
        FrameControlCase{"InactiveArrowIsGrey", DFC_SCROLL, DFCS_SCROLLRIGHT | DFCS_INACTIVE,
                         [](Canvas& c) {
                             // An inactive arrow has nothing in the text colour. It must still be
                             // visible, in the shadow colour.
                             EXPECT_EQ(count(c, sys(COLOR_WINDOWTEXT), 12, 12, 38, 38), 0);
                             EXPECT_GT(count(c, sys(COLOR_BTNSHADOW), 18, 18, 32, 32), 10);
                         }},
        FrameControlCase{"CaptionCloseCrossesItsMiddle", DFC_CAPTION, DFCS_CAPTIONCLOSE,
                         [](Canvas& c) { EXPECT_EQ(c.device(25, 25), sys(COLOR_WINDOWTEXT)); }}),
    [](const ::testing::TestParamInfo<FrameControlCase>& info) { return std::string(info.param.name); });

TEST(Gdi, UnknownFrameControlDrawsNothing)
{
    Canvas c(20, 20);
    CRect r(2, 2, 18, 18);
    // A kind that is not known returns FALSE and leaves the canvas blank.
    EXPECT_FALSE(c.dc.DrawFrameControl(&r, 99, 0));
    EXPECT_EQ(c.inked().right, -1);
}

namespace {

// Tab stops given to the tabbed extent and where the text after the last tab starts.
struct TabCase {
    const char* name;
    const char* text;
    // An empty list is passed on as a count of 0 and a null pointer.
    std::vector<INT> stops;
    int lastStart;  // -1: no tab, the plain extent
};

class TabbedExtent : public ::testing::TestWithParam<TabCase> {};

}  // namespace

TEST_P(TabbedExtent, EndsWhereTheTextAfterTheLastStopEnds)
{
    Canvas c(10, 10);
    CFont font;
    font.CreatePointFont(100, "DejaVu Sans", &c.dc);
    CFont* old = c.dc.SelectObject(&font);
    const TabCase& tab = GetParam();
    // A copy of the list, since the test parameter is const and the copy can be handed over as a
    // plain pointer.
    std::vector<INT> stops = tab.stops;
    CSize size = c.dc.GetTabbedTextExtent(tab.text, int(std::strlen(tab.text)), int(stops.size()),
                                          stops.empty() ? nullptr : stops.data());
    const char* tail = std::strrchr(tab.text, '\t');
    CSize plain = c.dc.GetTextExtent(tail ? tail + 1 : tab.text);
    // The extent runs from the start of the text to the end of its last piece: the stop that piece
    // begins at plus its own width. With stops every 70 and two tabs that is 140 plus the width of
    // the last word.
    EXPECT_EQ(size.cx, tab.lastStart < 0 ? plain.cx : tab.lastStart + plain.cx);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(size.cy, tm.tmHeight);
    EXPECT_EQ(size.cy, plain.cy);
    c.dc.SelectObject(old);
}

// A single stop value repeats at its multiples, 70 and then 140, whereas several values are
// positions of their own. In the last case the label is already past 10, so the tab goes on to
// 150.
INSTANTIATE_TEST_SUITE_P(Stops, TabbedExtent,
                         ::testing::Values(TabCase{"NoTab", "Shelf", {}, -1},
                                           TabCase{"OneValueRepeats", "ab\tcd\tShelf", {70}, 140},
                                           TabCase{"ListedStops", "ab\tcd\tShelf", {40, 100}, 100},
                                           TabCase{"StopAlreadyPassedTakesTheNext", "a long label\tShelf",
                                                   {10, 150}, 150}),
                         [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST(Gdi, OutputTextExtentMeasuresWithTheOutputContextsFont)
{
    Canvas output(10, 10), attribute(10, 10);
    CFont small, large;
    small.CreatePointFont(80, "DejaVu Sans", &output.dc);
    large.CreatePointFont(240, "DejaVu Sans", &attribute.dc);
    CFont* oldSmall = output.dc.SelectObject(&small);
    CFont* oldLarge = attribute.dc.SelectObject(&large);
    const CSize onOutput = output.dc.GetTextExtent("Planogram");
    const CSize onAttribute = attribute.dc.GetTextExtent("Planogram");
    // The two fonts must measure differently, or the checks below could not tell which context was
    // asked.
    ASSERT_LT(onOutput.cx, onAttribute.cx);

    // As a preview DC is: drawing goes to one context, questions go to the other.
    CDC split;
    split.SetOutputDC(output.dc.GetSafeHdc());
    split.SetAttribDC(attribute.dc.m_hAttribDC);
    // The ordinary extent is asked of the attribute context, the output extent of the one that is
    // drawn on.
    EXPECT_EQ(split.GetTextExtent("Planogram"), onAttribute);
    EXPECT_EQ(split.GetOutputTextExtent("Planogram"), onOutput);
    CString word("Planogram");
    EXPECT_EQ(split.GetOutputTextExtent(word), onOutput);
    EXPECT_EQ(split.m_hAttribDC, attribute.dc.m_hAttribDC);  // given back after the question
    INT stop = 50;
    // The eleven characters are a letter, a tab and nine more letters. The last piece begins at
    // the stop, 50, and is measured with the output context's font.
    EXPECT_EQ(split.GetOutputTabbedTextExtent("a\tPlanogram", 11, 1, &stop).cx, 50 + onOutput.cx);
    // The two handles belong to the canvases. They are released so that the borrowing CDC does not
    // delete them when it is destroyed.
    split.ReleaseOutputDC();
    split.ReleaseAttribDC();
    output.dc.SelectObject(oldSmall);
    attribute.dc.SelectObject(oldLarge);
}

namespace {

struct GraphicsModeCase {
    const char* name;
    int mode;
    // What SetWorldTransform is expected to return in this mode.
    BOOL worldAccepted;
    CRect drawnAt;  // where Rectangle(0, 0, 10, 10) lands under a world shift of (20, 10)
};

class GraphicsMode : public ::testing::TestWithParam<GraphicsModeCase> {};

}  // namespace

TEST_P(GraphicsMode, WorldTransformTakesEffectOnlyInAdvancedMode)
{
    Canvas c(40, 40);
    c.dc.SelectStockObject(BLACK_BRUSH);
    // Returns the mode that was in force before, which for a new DC is the compatible one.
    EXPECT_EQ(c.dc.SetGraphicsMode(GetParam().mode), GM_COMPATIBLE);
    EXPECT_EQ(c.dc.GetGraphicsMode(), GetParam().mode);
    // Scale 1 without rotation, moved by 20 to the right and 10 down.
    const XFORM shift{1, 0, 0, 1, 20, 10};
    EXPECT_EQ(c.dc.SetWorldTransform(&shift), GetParam().worldAccepted);
    c.dc.Rectangle(0, 0, 10, 10);
    // Back in compatible mode the world is the identity again, also for the API's handle.
    EXPECT_EQ(::SetGraphicsMode(c.dc.GetSafeHdc(), GM_COMPATIBLE), GetParam().mode);
    // Looked at only now, because reading pixels resets the mapping but not the world transform.
    // Under the shift the reads would be displaced too.
    EXPECT_EQ(c.inked(), GetParam().drawnAt);
    XFORM world;
    ASSERT_TRUE(c.dc.GetWorldTransform(&world));
    EXPECT_EQ(world.eDx, 0);
    EXPECT_EQ(world.eDy, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, GraphicsMode,
                         ::testing::Values(GraphicsModeCase{"Compatible", GM_COMPATIBLE, FALSE, CRect(0, 0, 10, 10)},
                                           GraphicsModeCase{"Advanced", GM_ADVANCED, TRUE, CRect(20, 10, 30, 20)}),
                         [](const ::testing::TestParamInfo<GraphicsModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Gdi, UnknownGraphicsModeIsRefused)
{
    Canvas c(4, 4);
    // An unknown mode returns 0 and must leave the current one in place. A null handle is refused
    // in the same way.
    EXPECT_EQ(c.dc.SetGraphicsMode(7), 0);
    EXPECT_EQ(c.dc.GetGraphicsMode(), GM_COMPATIBLE);
    EXPECT_EQ(::SetGraphicsMode(nullptr, GM_ADVANCED), 0);
}

namespace {

struct PointFontCase {
    const char* name;
    int mapMode;  // 0: no DC, the screen's resolution
    // The logical height expected for 12 points, negative because it is a character height.
    LONG height;
};

class PointFontIndirect : public ::testing::TestWithParam<PointFontCase> {};

}  // namespace

TEST_P(PointFontIndirect, TurnsTenthsOfAPointIntoLogicalHeightAndKeepsTheRest)
{
    Canvas c(4, 4);
    if (GetParam().mapMode)
        c.dc.SetMapMode(GetParam().mapMode);
    LOGFONT lf{};
    // For this call the height is in tenths of a point, so 120 means 12 points. The other fields
    // have to pass through unchanged.
    lf.lfHeight = 120;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfEscapement = 900;
    std::strcpy(lf.lfFaceName, "DejaVu Serif");
    CFont font;
    ASSERT_TRUE(font.CreatePointFontIndirect(&lf, GetParam().mapMode ? &c.dc : nullptr));
    LOGFONT made;
    font.GetLogFont(&made);
    EXPECT_EQ(made.lfHeight, GetParam().height);
    EXPECT_EQ(made.lfWeight, FW_BOLD);
    EXPECT_EQ(made.lfItalic, TRUE);
    EXPECT_EQ(made.lfEscapement, 900);
    EXPECT_STREQ(made.lfFaceName, "DejaVu Serif");
    // Selected, it answers with its weight and a cell as high as asked.
    CFont* old = c.dc.SelectObject(&font);
    TEXTMETRIC tm;
    c.dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // Cell height less internal leading is the character height. The font may miss it by an eighth
    // plus one unit: 3 for a height of 16, 31 for 240.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, -GetParam().height, -GetParam().height / 8 + 1);
    c.dc.SelectObject(old);
}

// Twelve points are a sixth of an inch: 96 / 6 = 16 pixels, 254 / 6 = 42.3 tenths of a millimetre,
// 1000 / 6 = 166.7 thousandths of an inch and 1440 / 6 = 240 twips, rounded to the nearest unit.
INSTANTIATE_TEST_SUITE_P(Mappings, PointFontIndirect,
                         ::testing::Values(PointFontCase{"Screen", 0, -16}, PointFontCase{"Text", MM_TEXT, -16},
                                           PointFontCase{"LoMetric", MM_LOMETRIC, -42},
                                           PointFontCase{"HiEnglish", MM_HIENGLISH, -167},
                                           PointFontCase{"Twips", MM_TWIPS, -240}),
                         [](const ::testing::TestParamInfo<PointFontCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Gdi, PointFontIndirectWithoutAFontIsRefused)
{
    EnsureApplication();
    CFont font;
    EXPECT_FALSE(font.CreatePointFontIndirect(nullptr, nullptr));
    // After the refusal the CFont still holds no GDI object.
    EXPECT_EQ(font.m_hObject, nullptr);
}

namespace {

// Bits of a 3 x 2 bitmap in rows padded to whole words, and the colours they stand for.
struct BitsCase {
    const char* name;
    UINT bitsPixel;
    std::vector<BYTE> bits;
    // Indexed by row and then by column, with the top row first as in the bytes.
    COLORREF pixels[2][3];
};

class BitmapBits : public ::testing::TestWithParam<BitsCase> {};

}  // namespace

TEST_P(BitmapBits, SetBitmapBitsPaintsTheRowsItIsGiven)
{
    EnsureApplication();
    const BitsCase& t = GetParam();
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, t.bitsPixel, nullptr));
    EXPECT_EQ(bitmap.SetBitmapBits(DWORD(t.bits.size()), t.bits.data()), DWORD(t.bits.size()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dc.GetPixel(x, y), t.pixels[y][x]) << x << ", " << y;
    dc.SelectObject(old);

    // Fewer bytes than the picture holds set the whole rows they cover and no more.
    CBitmap half;
    ASSERT_TRUE(half.CreateBitmap(3, 2, 1, t.bitsPixel, nullptr));
    // The bitmap has two rows, so half of the bytes are one row including its padding.
    const DWORD row = DWORD(t.bits.size() / 2);
    // One byte more than a row does not fill the second one, so it is not used, and the return
    // value counts the whole row alone.
    EXPECT_EQ(half.SetBitmapBits(row + 1, t.bits.data()), row);
    std::vector<BYTE> back(t.bits.size());
    EXPECT_EQ(half.GetBitmapBits(DWORD(back.size()), back.data()), DWORD(back.size()));
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + row, t.bits.begin()));
    // The second row must still be all zero, as it was when the bitmap was created without bits.
    EXPECT_EQ(std::count(back.begin() + row, back.end(), BYTE(0)), std::ptrdiff_t(row));
    // Without a source nothing is set and the result is 0.
    EXPECT_EQ(half.SetBitmapBits(DWORD(t.bits.size()), nullptr), 0u);
}

// Three pixels take 2 bytes at one bit, 9 bytes padded to 10 at 24 bits, and 12 bytes at 32 bits.
// Colours are stored blue first, so 10, 20, 30 reads back as RGB(30, 20, 10).
INSTANTIATE_TEST_SUITE_P(
    Depths, BitmapBits,
    ::testing::Values(BitsCase{"Monochrome", 1, {0xA0, 0x00, 0x40, 0x00}, {{white, black, white}, {black, white, black}}},
                      BitsCase{"TrueColour24",
                               24,
                               {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 10, 20, 30, 0},
                               {{red, RGB(0, 255, 0), RGB(0, 0, 255)}, {black, white, RGB(30, 20, 10)}}},
                      BitsCase{"TrueColour32",
                               32,
                               {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0, 10, 20, 30, 0},
                               {{red, RGB(0, 255, 0), RGB(0, 0, 255)}, {black, white, RGB(30, 20, 10)}}}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

TEST(Gdi, PaletteColoursDrawTheirEntries)
{
    Canvas c(10, 10);
    // LOGPALETTE declares room for one entry. The two that follow it directly in the struct
    // complete the table of three.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[2];
    } table{{0x300, 3, {{200, 10, 10, 0}}}, {{10, 200, 10, 0}, {10, 10, 200, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&table.header));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    // No entry matches exactly, so the closest one is returned: index 2 for pure blue and index 0
    // for a strong red.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 0, 255)), 2u);
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 0, 0)), 0u);

    // The palette has to be selected before PALETTEINDEX colours can be looked up in it.
    CPalette* old = c.dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(c.dc.GetCurrentPalette(), &palette);
    c.dc.RealizePalette();
    c.dc.FillSolidRect(0, 0, 5, 5, PALETTEINDEX(1));
    EXPECT_EQ(c.device(2, 2), RGB(10, 200, 10));
    c.dc.FillSolidRect(5, 5, 5, 5, PALETTERGB(1, 2, 3));
    EXPECT_EQ(c.device(7, 7), RGB(1, 2, 3));  // a true-colour device matches it exactly

    // A changed entry draws its new colour; a palette grown keeps the old entries.
    PALETTEENTRY yellow{250, 250, 0, 0};
    // Changes the palette while it is selected. The next fill with the same index has to use the
    // new entry.
    EXPECT_EQ(palette.SetPaletteEntries(1, 1, &yellow), 1u);
    c.dc.FillSolidRect(0, 0, 5, 5, PALETTEINDEX(1));
    EXPECT_EQ(c.device(2, 2), RGB(250, 250, 0));
    EXPECT_TRUE(palette.ResizePalette(5));
    PALETTEENTRY back[5];
    EXPECT_EQ(palette.GetPaletteEntries(0, 5, back), 5u);
    // Entry 2 is from before the palette grew. Entry 4 is new and starts out at zero.
    EXPECT_EQ(back[2].peBlue, 200);
    EXPECT_EQ(back[4].peRed, 0);
    // Starting past the last entry copies nothing and returns 0.
    EXPECT_EQ(palette.GetPaletteEntries(5, 1, back), 0u);

    // An eight-bit DIB in palette indices takes its colours from the selected palette.
    struct {
        BITMAPINFOHEADER header;
        // With DIB_PAL_COLORS the colour table holds 16-bit palette indices in place of colours.
        WORD indices[3];
    } info{{sizeof(BITMAPINFOHEADER), 2, -1, 1, 8, BI_RGB, 0, 0, 0, 3, 0}, {0, 1, 2}};
    // Two pixels and two bytes of padding. Pixel value 2 leads through the table to palette entry
    // 2, the blue one, and value 0 to entry 0, the red one.
    const BYTE row[4] = {2, 0, 0, 0};
    c.dc.StretchDIBits(0, 9, 2, 1, 0, 0, 2, 1, row, reinterpret_cast<BITMAPINFO*>(&info), DIB_PAL_COLORS, SRCCOPY);
    EXPECT_EQ(c.device(0, 9), RGB(10, 10, 200));
    EXPECT_EQ(c.device(1, 9), RGB(200, 10, 10));
    c.dc.SelectPalette(old, FALSE);

    CPalette empty;
    LOGPALETTE none{0x300, 0, {}};
    // A palette without entries is refused.
    EXPECT_FALSE(empty.CreatePalette(&none));
    CPalette halftone;
    ASSERT_TRUE(halftone.CreateHalftonePalette(&c.dc));
    EXPECT_EQ(halftone.GetEntryCount(), 216);
}

namespace {

// A DIB section selected into a memory DC: 32-bit surfaces are drawn on straight into their
// rows, 24-bit ones through a painter, so the two must show the same picture.
struct Section {
    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;

    Section(int width, int height, int bitCount, bool bottomUp)
    {
        EnsureApplication();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The sign of the height sets the order of the rows in memory: positive for bottom-up,
        // negative for top-down.
        info.bmiHeader.biHeight = bottomUp ? height : -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = WORD(bitCount);
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(bitmap);
        // A new section is all zero and so black. The drawing cases are compared on white.
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    // Deselects first, so the section can be deleted, and does both before the dc member is
    // destroyed.
    ~Section()
    {
        dc.SelectObject(old);
        DeleteObject(bitmap);
    }
};

struct DrawingCase {
    const char* name;
    // Called twice on the same DC, so a drawing function puts back the pens, brushes and bitmaps
    // it has replaced.
    void (*draw)(CDC& dc);
};

void LongLines(CDC& dc)
{
    CPen solid(PS_SOLID, 1, RGB(200, 0, 0));
    CPen* old = dc.SelectObject(&solid);
    // Steep and flat lines in both directions, one level and one upright. Several start or end
    // outside the 64 x 48 surface, so they have to be cut at its edges without changing the pixels
    // inside.
    const POINT ends[][2] = {{{-30, 3}, {90, 40}}, {{60, 0}, {2, 47}}, {{5, -20}, {13, 70}}, {{0, 20}, {63, 20}},
                             {{30, 47}, {30, 0}}, {{-5, -5}, {70, 55}}, {{63, 47}, {0, 31}}};
    for (const auto& e : ends) {
        dc.MoveTo(e[0]);
        dc.LineTo(e[1]);
    }
    // A dashed pen's pattern runs on over the corners, its gaps in the background colour.
    CPen dashed(PS_DASHDOT, 1, RGB(0, 0, 160));
    dc.SelectObject(&dashed);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 220, 0));
    const POINT path[] = {{3, 44}, {58, 2}, {61, 45}, {-8, 30}, {40, 9}};
    dc.Polyline(path, 5);
    // The first pen goes back in before the two local ones are destroyed.
    dc.SelectObject(old);
}

void FilledShapes(CDC& dc)
{
    CBrush brush(RGB(10, 120, 230));
    CPen pen(PS_SOLID, 1, RGB(90, 40, 0));
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    // Two upright rectangles given as polygons. This one runs anticlockwise from its upper left
    // corner, the next one clockwise from its lower right.
    const POINT box[] = {{4, 4}, {4, 30}, {40, 30}, {40, 4}};
    dc.Polygon(box, 4);
    const POINT turned[] = {{50, 40}, {20, 40}, {20, 20}, {50, 20}};
    dc.Polygon(turned, 4);
    const POINT slanted[] = {{2, 46}, {30, 34}, {60, 46}};
    dc.Polygon(slanted, 3);
    // Reaches past the left and the bottom edge of the surface.
    dc.Rectangle(-10, 10, 25, 60);
    dc.SelectStockObject(NULL_PEN);
    // Without a pen there is no outline and the fill stops one pixel short, here while also
    // crossing the right edge.
    dc.Rectangle(45, 2, 70, 15);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void Blits(CDC& dc)
{
    CBrush brush(RGB(250, 200, 10));
    CBrush* old = dc.SelectObject(&brush);
    dc.PatBlt(0, 0, 40, 30, PATCOPY);
    dc.PatBlt(20, 10, 50, 50, DSTINVERT);
    dc.PatBlt(-4, 40, 20, 20, BLACKNESS);
    dc.SelectObject(old);
    // A 32-bit picture copied at its own size, partly from outside the picture, bottom-up and
    // top-down.
    std::vector<DWORD> pixels(8 * 6);
    // The step changes all three channels by a little, which gives 48 different pixels. The
    // largest red value is 0x10 + 47 * 5 = 251, so no channel carries into the next.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = DWORD(0x00103050 + i * 0x050301);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = 6;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc.StretchDIBits(5, 36, 8, 6, 0, 0, 8, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // Source position (3, -2) asks for columns and rows that the picture does not have.
    dc.StretchDIBits(55, 30, 8, 6, 3, -2, 8, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCINVERT);
    info.bmiHeader.biHeight = -6;
    // Starting at (2, 1) with the full size, the copy runs past the picture on two sides.
    dc.StretchDIBits(44, 38, 8, 6, 2, 1, 8, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // Starting left of the picture and ending right of it.
    dc.StretchDIBits(24, 28, 12, 6, -3, 0, 12, 6, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    // A memory bitmap combined by AND and OR.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateBitmap(10, 10, 1, 32, nullptr);
    CBitmap* previous = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, 10, 10, RGB(255, 128, 0));
    // A block of a second colour inside the first, so a copy shifted by a pixel would look
    // different.
    memory.FillSolidRect(2, 2, 5, 5, RGB(0, 64, 255));
    dc.BitBlt(30, 2, 10, 10, &memory, 0, 0, SRCAND);
    dc.BitBlt(8, 14, 10, 10, &memory, 0, 0, SRCPAINT);
    // With the brush's pattern, and partly from outside the picture (black there).
    CBrush hatch(HS_DIAGCROSS, RGB(0, 90, 200));
    CBrush* held = dc.SelectObject(&hatch);
    // MERGECOPY is the source AND the brush's pattern, so the hatch brush must be selected during
    // the call.
    dc.BitBlt(44, 4, 10, 10, &memory, 0, 0, MERGECOPY);
    dc.SelectObject(held);
    dc.BitBlt(50, 16, 10, 10, &memory, 4, -3, SRCCOPY);
    memory.SelectObject(previous);
    // A bottom-up section as the source, copied and inverted onto what is drawn.
    Section rows(12, 9, 32, true);
    rows.dc.FillSolidRect(0, 0, 12, 9, RGB(20, 160, 90));
    // Three rows in another colour at the top make a picture read in the wrong row order visible.
    rows.dc.FillSolidRect(0, 0, 12, 3, RGB(200, 30, 120));
    dc.BitBlt(2, 26, 12, 9, &rows.dc, 0, 0, SRCCOPY);
    dc.BitBlt(40, 34, 12, 9, &rows.dc, 0, 0, SRCINVERT);
    // A copy within one picture whose rectangles overlap reads the source as it was.
    dc.BitBlt(6, 8, 30, 20, &dc, 2, 4, SRCCOPY);
}

// Google Test finds this function by the type of its argument and prints the case's name instead
// of the bytes of the struct. It has to stay in the same namespace as DrawingCase.
void PrintTo(const DrawingCase& drawing, std::ostream* out) { *out << drawing.name; }

class DirectDrawing : public ::testing::TestWithParam<DrawingCase> {};

}  // namespace

TEST_P(DirectDrawing, ShowsWhatThePainterShowsOnEveryRowOrderWithinTheClipping)
{
    const int w = 64, h = 48;
    // The 24-bit section is the reference. The two 32-bit ones differ from each other in row order
    // alone.
    Section painted(w, h, 24, false), topDown(w, h, 32, false), bottomUp(w, h, 32, true);
    CRgn clip;
    clip.CreateRectRgn(0, 0, 0, 0);
    CRgn a, b;
    a.CreateRectRgn(6, 5, 50, 28);
    b.CreateRectRgn(20, 26, 61, 44);
    // Two overlapping rectangles joined form a clip that is not a rectangle, so the spans allowed
    // differ from row to row.
    clip.CombineRgn(&a, &b, RGN_OR);
    for (Section* s : {&painted, &topDown, &bottomUp}) {
        s->dc.SelectClipRgn(&clip);
        GetParam().draw(s->dc);
        // The second pass is drawn without the clip and over the result of the first.
        s->dc.SelectClipRgn(nullptr);
        // Moves the drawing 21 pixels left and 9 down, so the shapes meet the edges of the surface
        // in other places: logical (30, 20) lands at (9, 29).
        s->dc.SetViewportOrg(-21, 9);
        GetParam().draw(s->dc);
    }
    int differing = 0, changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF expected = painted.dc.GetPixel(x, y);
            changed += expected != RGB(255, 255, 255);
            differing += topDown.dc.GetPixel(x, y) != expected;
            differing += bottomUp.dc.GetPixel(x, y) != expected;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 100);
}

INSTANTIATE_TEST_SUITE_P(Gdi, DirectDrawing,
                         ::testing::Values(DrawingCase{"LongLines", LongLines}, DrawingCase{"FilledShapes", FilledShapes},
                                           DrawingCase{"Blits", Blits}),
                         [](const ::testing::TestParamInfo<DrawingCase>& info) { return std::string(info.param.name); });
