// The stroke glyph library: the GDI+ primitives it asks for, recorded, and the pixels they
// leave on a DIB section's DC.
#include "chart/MarkerGlyph.h"

#include "DibSection.h"

#include "gdiplus/GdiplusFlat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::DibSection;
using namespace Gdiplus;

// ARGB puts alpha on top and then red, so 0xFFFF0000 is opaque red. The fills are opaque, so what
// they paint reads back unblended.
constexpr ARGB kMarkerGlyphRed = 0xFFFF0000, kMarkerGlyphBlue = 0xFF0000FF, kMarkerGlyphWhite = 0xFFFFFFFF;
// COLORREF holds the bytes in the other order, blue above green above red. These must stay the
// same colours as the ARGB constants, because Pixels compares for exact equality.
constexpr COLORREF kRedPixel = RGB(255, 0, 0), kBluePixel = RGB(0, 0, 255), kWhitePixel = RGB(255, 255, 255);

// The glyph codes of the table.
const int kGlyphs[] = {0,  8,   17,  1,   9,   2,   10,  19,  3,   11,  20,  4,   12,  5,   22,  13,  6,   14,  23,
                       7,  15,  55,  16,  24,  53,  167, 18,  54,  168, 21,  25,  28,  31,  26,  29,  32,  27,  30,
                       33, 57,  157, 59,  93,  60,  91,  106, 61,  92,  107, 62,  158, 63,  155, 64,  156, 66,  94,
                       67, 95,  68,  96,  69,  97,  108, 70,  98,  122, 71,  99,  72,  100, 73,  101, 74,  102, 109,
                       76, 104, 77,  105, 82,  166, 113, 90,  171, 121, 145, 161, 123, 146, 160, 124, 141, 162, 125,
                       142, 163, 126, 143, 164, 127, 144, 165, 128, 131, 170, 129, 132, 169, 130, 135, 138, 136, 139,
                       137, 140, 147, 159, 149, 151, 153, 152, 154};

// An 80 x 80 white surface with a GDI+ graphics on its DC, made anew for each test. Record answers
// which primitives a glyph asks for, Drawn and Pixels answer what it leaves on the bitmap.
class GlyphSurface : public ::testing::Test {
protected:
    GlyphSurface() : dib(80, 80)
    {
        GdipCreateFromHDC(dib.hdc, &graphics);
        Clear();
    }
    ~GlyphSurface() override
    {
        // The recorder is set without naming a graphics, so it outlasts this fixture unless it is
        // emptied. Record's callback refers to a local vector that must not be called into once
        // Record has ended.
        GdipSetDrawRecorder({});
        GdipDeleteGraphics(graphics);
    }
    void Clear()
    {
        // An opaque white fill over the whole surface removes what earlier glyphs left. Drawn does
        // this itself, Record does not, so a test that reads pixels after several Record calls
        // clears in between.
        GpSolidFill* white = nullptr;
        GdipCreateSolidFill(kMarkerGlyphWhite, &white);
        GdipFillRectangleI(graphics, white, 0, 0, 80, 80);
        GdipDeleteBrush(white);
    }
    // The calls one glyph makes, recorded (and drawn) at the centre (40, 40).
    std::vector<GpDrawCall> Record(int glyph, int size, ARGB fill = kMarkerGlyphRed, ARGB outline = kMarkerGlyphRed)
    {
        std::vector<GpDrawCall> calls;
        // The callback is in place only around the one DrawMarkerGlyph call, so the vector holds
        // that glyph's primitives in drawing order and nothing from Clear.
        GdipSetDrawRecorder([&](const GpDrawCall& call) { calls.push_back(call); });
        DrawMarkerGlyph(graphics, fill, outline, glyph, size, 40, 40);
        GdipSetDrawRecorder({});
        return calls;
    }
    // The pixels of a colour, relative to the centre.
    std::set<std::pair<int, int>> Pixels(COLORREF colour) const
    {
        // Only exact matches count, so a pixel blended with the background belongs to no colour.
        // With the centre at 40 the offsets run from -40 to 39, negative y being above the centre.
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                if (dib.At(x, y) == colour)
                    out.insert({x - 40, y - 40});
        return out;
    }
    // Clears, draws and returns the red and blue pixels together. The bitmap keeps the glyph
    // afterwards, so a test can call Pixels next to tell fill from outline.
    std::set<std::pair<int, int>> Drawn(int glyph, int size, ARGB fill = kMarkerGlyphRed, ARGB outline = kMarkerGlyphRed)
    {
        Clear();
        DrawMarkerGlyph(graphics, fill, outline, glyph, size, 40, 40);
        auto red = Pixels(kRedPixel);
        auto blue = Pixels(kBluePixel);
        red.insert(blue.begin(), blue.end());
        return red;
    }

    DibSection dib;
    GpGraphics* graphics = nullptr;
};

// Takes the centre (40, 40) off the recorded points, so the expected tables read as offsets: a
// recorded (40, 28) becomes (0, -12).
std::vector<std::pair<int, int>> Relative(const std::vector<Point>& points)
{
    std::vector<std::pair<int, int>> out;
    for (const Point& p : points)
        out.push_back({p.X - 40, p.Y - 40});
    return out;
}

}  // namespace

TEST_F(GlyphSurface, ReferencePointsAtSize21)
{
    // The function name picks the call whose points are compared; other primitives the glyph may
    // ask for are skipped.
    struct Case {
        int glyph;
        const char* function;
        std::vector<std::pair<int, int>> points;
    };
    // At size 21 the plain box reaches (21 - 1) / 2 = 10 pixels from the centre, as glyphs 66, 70,
    // 145 and 146 show. Glyph 55 goes out to 12. Repeated points, such as the two (-7, 6) of glyph
    // 146, belong to the sequence and must be kept.
    const std::vector<Case> cases{
        {55, "GdipDrawPolygonI", {{0, -12}, {4, -5}, {12, -4}, {6, 2}, {8, 10}, {0, 6}, {-8, 10}, {-6, 2}, {-12, -4}, {-4, -5}}},
        {66, "GdipDrawLinesI", {{-10, -10}, {-10, 3}, {-10, 5}, {-9, 6}, {-9, 7}, {-8, 8}, {-7, 9}, {-6, 9}, {-5, 10}, {-3, 10},
                                {3, 10}, {5, 10}, {6, 9}, {7, 9}, {8, 8}, {9, 7}, {9, 6}, {10, 5}, {10, 3}, {10, -10}}},
        {70, "GdipDrawLinesI", {{-10, -5}, {-10, -4}, {-10, -3}, {-8, 2}, {-7, 3}, {0, 10}, {1, 9}, {7, 3}, {8, 2}, {10, -3},
                                {10, -4}, {10, -5}}},
        {146, "GdipDrawLinesI", {{0, -10}, {-10, 0}, {-10, 1}, {-10, 3}, {-10, 4}, {-8, 6}, {-7, 6}, {-7, 6}, {-6, 6},
                                 {-4, 4}, {-3, 4}, {-2, 4}, {-2, 5}, {-2, 7}, {-2, 8}, {-4, 10}, {-3, 10}, {3, 10},
                                 {4, 10}, {2, 8}, {2, 7}, {2, 5}, {2, 4}, {3, 4}, {4, 4}, {6, 6}, {7, 6}, {7, 6},
                                 {8, 6}, {10, 4}, {10, 3}, {10, 1}, {10, 0}, {0, -10}, {0, -10}}},
        {145, "GdipDrawPolygonI", {{-2, -10}, {2, -10}, {-3, -10}, {-5, -8}, {-5, -7}, {-5, -4}, {-5, -3}, {-3, -1},
                                   {-4, -1}, {-7, -1}, {-8, -1}, {-10, 1}, {-10, 2}, {-10, 4}, {-10, 5}, {-8, 7},
                                   {-7, 7}, {-6, 7}, {-5, 7}, {-1, 3}, {-1, 4}, {-1, 10}, {1, 10}, {1, 4}, {1, 3},
                                   {5, 7}, {6, 7}, {7, 7}, {8, 7}, {10, 5}, {10, 4}, {10, 2}, {10, 1}, {8, -1},
                                   {7, -1}, {4, -1}, {3, -1}, {5, -3}, {5, -4}, {5, -7}, {5, -8}, {3, -10}}},
    };
    for (const Case& c : cases) {
        // Without this flag a glyph that never calls the named function would pass, since the
        // comparisons in the loop would not run.
        bool found = false;
        for (const GpDrawCall& call : Record(c.glyph, 21)) {
            if (std::string(call.function) != c.function)
                continue;
            found = true;
            EXPECT_EQ(Relative(call.points), c.points) << "glyph " << c.glyph;
            EXPECT_EQ(call.color, kMarkerGlyphRed);
            EXPECT_FLOAT_EQ(call.penWidth, 1);
        }
        EXPECT_TRUE(found) << "glyph " << c.glyph;
    }
}

TEST_F(GlyphSurface, TinySizesArePixelsAndShortLines)
{
    using Set = std::set<std::pair<int, int>>;
    // Glyph 19 at size 3: a red centre in a blue 3 x 3 square.
    Drawn(19, 3, kMarkerGlyphRed, kMarkerGlyphBlue);
    // Whole sets are compared, so a pixel too many fails as well as one missing.
    EXPECT_EQ(Pixels(kRedPixel), (Set{{0, 0}}));
    EXPECT_EQ(Pixels(kBluePixel), (Set{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}));
    Drawn(19, 2, kMarkerGlyphRed, kMarkerGlyphBlue);
    // Size 2 has no middle pixel: the block takes the centre and grows right and down, and the
    // outline colour covers it all, leaving no red.
    EXPECT_EQ(Pixels(kBluePixel), (Set{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_TRUE(Pixels(kRedPixel).empty());
    Drawn(19, 1, kMarkerGlyphRed, kMarkerGlyphBlue);
    // At size 1 with two colours glyph 19 still leaves two pixels side by side, not one.
    EXPECT_EQ(Pixels(kBluePixel), (Set{{0, 0}, {1, 0}}));
    // Glyph 0 at size 1 with one colour: the single pixel.
    EXPECT_EQ(Drawn(0, 1), (Set{{0, 0}}));
    EXPECT_TRUE(Drawn(0, 0).empty());
}

TEST_F(GlyphSurface, EvenSizesShareTheOddBoxBelowThemUnlessTheFigureUsesTheSize)
{
    // Sizes 11 and 12 must give identical pixels here: (11 - 1) / 2 and (12 - 1) / 2 both come to
    // 5 in whole numbers.
    for (int glyph : {0, 3, 4, 6, 20, 55, 57, 146})
        EXPECT_EQ(Drawn(glyph, 12), Drawn(glyph, 11)) << "glyph " << glyph;
    for (int glyph : {15, 94, 131})
        EXPECT_NE(Drawn(glyph, 12), Drawn(glyph, 11)) << "glyph " << glyph;
}

TEST_F(GlyphSurface, DiamondAndStarAreEnlarged)
{
    // The greatest distance from the centre along either axis, or 0 when there are no pixels.
    auto reach = [](const std::set<std::pair<int, int>>& pixels) {
        int far = 0;
        for (auto [x, y] : pixels)
            far = std::max({far, std::abs(x), std::abs(y)});
        return far;
    };
    // The plain box at size 13 reaches 6 pixels, so 7 shows the enlargement.
    EXPECT_EQ(reach(Drawn(6, 13)), 7);
    EXPECT_EQ(reach(Drawn(14, 13)), 6 + 1);  // two pixels wide, on the plain box
    EXPECT_TRUE(Drawn(6, 13).count({0, -7}));
    EXPECT_TRUE(Drawn(55, 21).count({0, -12}));
    EXPECT_FALSE(Drawn(16, 21).count({0, -12}));
}

TEST_F(GlyphSurface, FilledGlyphsOutlineInContrastOnly)
{
    // The filled diamond of one colour grows to 8 pixels and has no outline.
    auto one = Record(23, 13);
    // A fatal check, because the next line indexes the first call.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_STREQ(one[0].function, "GdipFillPolygonI");
    const auto solid = Pixels(kRedPixel);
    // Fills sample pixel centres: the top corner's pixel is the one right of the apex.
    EXPECT_TRUE(solid.count({0, -8}));
    // A diamond with corners at 8 holds the pixels whose two distances add up to at most 8: (3,
    // -5) is inside, (5, -4) is not.
    for (auto [x, y] : solid)
        EXPECT_LE(std::abs(x) + std::abs(y), 8) << x << "," << y;
    EXPECT_TRUE(solid.count({0, 0}));
    // With another outline colour: corners at 7, outlined in blue.
    Clear();
    Record(23, 13, kMarkerGlyphRed, kMarkerGlyphBlue);
    const auto blue = Pixels(kBluePixel);
    EXPECT_TRUE(blue.count({0, -7}));
    EXPECT_TRUE(blue.count({-7, 0}));
    EXPECT_FALSE(blue.count({0, -8}));
    EXPECT_TRUE(Pixels(kRedPixel).count({0, 0}));
    // The filled circle of one colour is only the disc; the filled square always draws its
    // outline, here in the fill colour.
    auto disc = Record(17, 11);
    // Only the calls matter for the disc and the square, so the surface need not be cleared before
    // them.
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_STREQ(disc[0].function, "GdipFillEllipseI");
    auto square = Record(20, 11);
    // The fill has to come first, otherwise it would paint over the outline.
    ASSERT_EQ(square.size(), 2u);
    EXPECT_STREQ(square[0].function, "GdipFillRectangleI");
    EXPECT_STREQ(square[1].function, "GdipDrawRectangleI");
    EXPECT_EQ(square[1].color, kMarkerGlyphRed);
    // The filled up triangle without contrast grows by a pixel: apex a row higher.
    Clear();
    Record(19, 13);
    // The plain box at size 13 ends at row -6, so a red pixel at -7 exists only if the triangle
    // has grown.
    EXPECT_TRUE(Pixels(kRedPixel).count({0, -7}));
    Clear();
    Record(19, 13, kMarkerGlyphRed, kMarkerGlyphBlue);
    EXPECT_FALSE(Pixels(kRedPixel).count({0, -7}));
    EXPECT_TRUE(Pixels(kBluePixel).count({0, -6}));
}

TEST_F(GlyphSurface, LineArrowsHaveTheirShaftsAndHeads)
{
    const auto down = Drawn(135, 13);
    for (int y = -6; y <= 7; ++y)
        EXPECT_TRUE(down.count({0, y})) << y;
    EXPECT_FALSE(down.count({0, 8}));
    // The barbs climb at 45 degrees from the tip at (0, 7), so y is 7 - |x|: 1 at x = 6 and 4 at x
    // = 3.
    for (auto point : {std::pair{-6, 1}, {-3, 4}, {6, 1}, {3, 4}})
        EXPECT_TRUE(down.count(point)) << point.first << ", " << point.second;
    // The up arrow's barbs are four pixels long.
    const auto up = Drawn(77, 13);
    // On the up arrow's barb y is |x| - 6, so (-4, -2) is its last pixel and (-5, -1) would be the
    // next.
    EXPECT_TRUE(up.count({-4, -2}));
    EXPECT_FALSE(up.count({-5, -1}));
}

TEST_F(GlyphSurface, EveryGlyphDrawsInsideItsBoxAtEverySize)
{
    // Glyphs that may show the outline colour. They are left out of the check for blue below.
    std::set<int> filled;
    for (int glyph : {17, 19, 20, 22, 23, 24, 18, 21, 31, 32, 33, 106, 107, 108, 109, 113, 121, 122, 123, 124, 125, 126,
                      127, 128, 129, 130, 149})
        filled.insert(glyph);
    for (int glyph : kGlyphs)
        for (int size = 0; size <= 31; ++size) {
            const auto pixels = Drawn(glyph, size, kMarkerGlyphRed, kMarkerGlyphBlue);
            if (size == 0) {
                EXPECT_TRUE(pixels.empty()) << glyph;
                continue;
            }
            EXPECT_FALSE(pixels.empty()) << "glyph " << glyph << " size " << size;
            // Outline and bold glyphs are wholly in the fill colour once past the tiny sizes.
            if (size > 4 && !filled.count(glyph)) {
                // Pixels reads the bitmap as the Drawn call above left it, so no other drawing may
                // come between them.
                EXPECT_TRUE(Pixels(kBluePixel).empty()) << "glyph " << glyph << " size " << size;
            }
            // The enlarged star reaches about 1.25 times the size; two-pixel pens add their
            // mitred corners (up to ten pixels at the sharpest).
            const int reach = size * 5 / 8 + 2 + 10;
            // For size 21 this is 105 / 8 + 12 = 25. At the largest size, 31, it is 19 + 12 = 31,
            // still short of the bitmap's edge at 40, so a pixel beyond the limit can be seen.
            for (auto [x, y] : pixels)
                ASSERT_TRUE(std::abs(x) <= reach && std::abs(y) <= reach)
                    << "glyph " << glyph << " size " << size << " at " << x << ", " << y;
        }
    // Neither 75 nor 200 is in kGlyphs; a code outside the table paints nothing.
    EXPECT_TRUE(Drawn(75, 21).empty());
    EXPECT_TRUE(Drawn(200, 21).empty());
}

