// Font styles: the LOGFONT made of family, style or an explicit font, and outline text drawn
// from glyph lists that equal styles share in a real render area.
#include "GLFixture.h"

#include "core/FontStyle.h"
#include "core/Text.h"

#include <GL/gl.h>

#include <array>
#include <cstring>
#include <string>

using scenetest::GLScene;

TEST(FontStyle, LogfontFollowsFamilyAndStyle)
{
    // The style column decides weight and italic, and the family column decides pitchAndFamily.
    // BOLDITALIC sets both of the first two, and an empty family gives the same result as SERIF.
    struct Case {
        const char* family;
        const char* style;
        LONG weight;
        BYTE italic;
        BYTE pitchAndFamily;
    } cases[] = {
        {"TYPEWRITER", "BOLDITALIC", FW_BOLD, 1, FIXED_PITCH},
        {"SANS", "BOLD", FW_BOLD, 0, FF_SWISS},
        {"SERIF", "ITALIC", FW_NORMAL, 1, FF_ROMAN},
        {"", "PLAIN", FW_NORMAL, 0, FF_ROMAN},
        {"sans", "bold", FW_NORMAL, 0, FF_ROMAN},  // the names are upper case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        CVFontStyle style;
        style.family.SetValue(c.family);
        style.style.SetValue(c.style);
        const LOGFONT font = style.GetLogfont();
        // In GDI a negative height asks for that character height, while a positive one means the
        // cell height including internal leading. A width of 0 lets GDI pick one from the aspect
        // ratio.
        EXPECT_EQ(font.lfHeight, -20);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic, c.italic);
        EXPECT_EQ(font.lfPitchAndFamily, c.pitchAndFamily);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        // Restricts the font mapper to TrueType fonts, which have the outlines that the glyph
        // lists are made from.
        EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
        EXPECT_EQ(font.lfQuality, 0);
        // With an empty face name GDI chooses a font by the other attributes, so family and pitch
        // decide the typeface.
        EXPECT_STREQ(font.lfFaceName, "");
    }
}

TEST(FontStyle, DefaultsOfTheOutlineStyle)
{
    CVFontStyle style;
    EXPECT_EQ(style.family.GetValue(), "SERIF");
    EXPECT_EQ(style.style.GetValue(), "PLAIN");
    // The scale factor is 1 while the size field is untouched; a later test shows measurements
    // growing in proportion to that field.
    EXPECT_EQ(style.GetSizeScaleFactor(), 1.0f);
    EXPECT_TRUE(style.solid.GetValue());
    EXPECT_EQ(style.deviation.GetValue(), 60.0f);
    EXPECT_EQ(style.extrusion.GetValue(), 0.0f);
    EXPECT_EQ(style.minimumHeight.GetValue(), 1);
    EXPECT_EQ(style.maximumHeight.GetValue(), 8192);
    EXPECT_EQ(style.backgroundMargin.GetValue(), 4.0f);
    EXPECT_TRUE(style.topToBottom.GetValue());
}

TEST(FontStyle, ExplicitFontIsACharacterHeightOfTrueTypeOutlines)
{
    // SetFont stores an adjusted copy. A positive height is negated, so 24 becomes -24 while -12
    // stays. The precision gains the bits of 7: 0 and 3 both become 7, and 8 becomes 15.
    struct Case {
        LONG height;
        BYTE precision;
        LONG storedHeight;
        BYTE storedPrecision;
    } cases[] = {{24, 0, -24, 7}, {-12, 3, -12, 7}, {10, 8, -10, 15}};
    for (const Case& c : cases) {
        CVFontStyle style;
        // Value-initialised, so the members that are not set below are zero.
        LOGFONT font{};
        font.lfHeight = c.height;
        font.lfOutPrecision = c.precision;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        style.SetFont(&font);
        EXPECT_TRUE(style.HasExplicitFont());
        const LOGFONT stored = style.GetLogfont();
        EXPECT_EQ(stored.lfHeight, c.storedHeight);
        EXPECT_EQ(stored.lfOutPrecision, c.storedPrecision);
        EXPECT_STREQ(stored.lfFaceName, "DejaVu Sans");
        // A null font drops the explicit one, and GetLogfont builds from family and style again,
        // hence the height of -20.
        style.SetFont(nullptr);
        EXPECT_FALSE(style.HasExplicitFont());
        EXPECT_EQ(style.GetLogfont().lfHeight, -20);
    }
}

namespace {

// Draws into a 200 by 100 viewport and judges the result by where pixels are lit, so the tests
// need no exact glyph shapes.
class OutlineText : public GLScene {
protected:
    OutlineText()
    {
        // This is a static setting shared by all render areas, which is why the destructor sets it
        // back to 1 for the tests that follow.
        CVGLRenderArea::SetInflateWorld(0);
        area->SetViewport(0, 0, 200, 100);
    }
    ~OutlineText() override { CVGLRenderArea::SetInflateWorld(1); }
    // Two units across the height (50 pixels a unit), the origin in the middle.
    void Begin() { scenetest::BeginFlatFrame(area); }
    // Lit pixels in each quadrant around the point (`right` pixels right of the origin):
    // right-up, left-up, left-down, right-down.
    std::array<int, 4> Quadrants(int right = 0)
    {
        // The swap comes first because the pixels are read from the bitmap, not from the back
        // buffer.
        area->SwapBuffers();
        // Row 0 counts as the top, so with right at 0 pixel (120, 10) adds to index 0 and (120,
        // 70) to index 3. The argument moves only the vertical divide: with 5, column 103 still
        // counts as left.
        std::array<int, 4> lit{};
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (dib.At(x, y) != RGB(0, 0, 0))
                    ++lit[x >= 100 + right ? (y < 50 ? 0 : 3) : (y < 50 ? 1 : 2)];
        return lit;
    }
    static CVFontStyle* NewStyle()
    {
        auto* style = new CVFontStyle;
        // The caller receives one reference and must Unref the style; that is also what lets go of
        // its glyph element.
        style->Ref();
        style->family.SetValue("SANS");
        return style;
    }
};

}  // namespace

TEST_F(OutlineText, EqualStylesShareOneGlyphElementUntilTheLastLetsGo)
{
    CVFontStyle* first = NewStyle();
    CVFontStyle* second = NewStyle();
    TextSizeStruct a, b;
    // Measuring is what gives a style its glyph element, so the element is read only afterwards.
    first->GetTextSize("Hello", a, area);
    second->GetTextSize("Hello", b, area);
    EXPECT_EQ(area->GetFontCache()->GetCount(), 1);
    ASSERT_NE(first->GetGlyphElement(), nullptr);
    EXPECT_EQ(first->GetGlyphElement(), second->GetGlyphElement());
    EXPECT_EQ(first->GetGlyphElement()->GetUserCount(), 2);
    EXPECT_EQ(a.width, b.width);

    // Another extrusion is another element; a changed style lets go of its old one.
    CVFontStyle* deep = NewStyle();
    deep->extrusion.SetValue(0.0075f);
    deep->GetTextSize("Hello", b, area);
    EXPECT_EQ(area->GetFontCache()->GetCount(), 2);
    // After this measurement there are three elements: the plain one, the extruded one and the
    // bold one. First is then the sole user of the plain element.
    second->style.SetValue("BOLD");
    second->GetTextSize("Hello", b, area);
    EXPECT_EQ(area->GetFontCache()->GetCount(), 3);
    EXPECT_EQ(first->GetGlyphElement()->GetUserCount(), 1);

    // Releasing first and second removes the plain and bold elements, as neither has another user,
    // and leaves the extruded one until deep goes.
    first->Unref();
    second->Unref();
    EXPECT_EQ(area->GetFontCache()->GetCount(), 1);
    deep->Unref();
    EXPECT_EQ(area->GetFontCache()->GetCount(), 0);
}

TEST_F(OutlineText, TextSizeScalesWithSizeAndSkipsCharactersWithoutGlyphs)
{
    CVFontStyle* style = NewStyle();
    TextSizeStruct one, two, accented, empty;
    style->GetTextSize("Hg", one, area);
    EXPECT_GT(one.width, 0.5f);
    EXPECT_LT(one.width, 2.0f);
    EXPECT_GT(one.ascent, 0.5f);   // H's cap height, in em
    EXPECT_GT(one.descent, 0.1f);  // g's descender
    // The two escapes are the UTF-8 bytes of one character. The second ends before the g only
    // because g is not a hex digit; a letter from a to f there would be read as part of it.
    style->GetTextSize("H\xC3\xA9g", accented, area);  // é has no glyph list
    EXPECT_EQ(accented.width, one.width);
    style->size.SetValue(2);
    style->GetTextSize("Hg", two, area);
    EXPECT_FLOAT_EQ(two.width, 2 * one.width);
    EXPECT_FLOAT_EQ(two.ascent, 2 * one.ascent);
    EXPECT_FLOAT_EQ(two.descent, 2 * one.descent);
    style->GetTextSize("", empty, area);
    EXPECT_EQ(empty.width, 0);
    style->Unref();
}

TEST_F(OutlineText, JustificationPlacesTheTextAroundTheOrigin)
{
    struct Case {
        const char* major;
        const char* minor;
        int quadrant;  // where the text lies
    } cases[] = {
        {"END", "BEGIN", 2},    // right end and top at the origin: left and below
        {"BEGIN", "END", 0},    // left end at the origin, bottom (descent) above it
        {"END", "END", 1},
    };
    CVFontStyle* style = NewStyle();
    CVText text;
    CVMFString& strings = text.string;
    strings.Add("HH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major + std::string("/") + c.minor);
        // Add appends, so without this the second row would still be read as END and BEGIN from
        // the first.
        style->justify.RemoveAll();
        style->justify.Add(c.major);
        style->justify.Add(c.minor);
        Begin();
        style->Render(nullptr, area, nullptr, &text);
        // The measured width stops short of the last glyph's black box by its left bearing.
        const float bearing = style->GetGlyphElement()->GetMetrics()[int{'H'}].gmfptGlyphOrigin.x;
        // One unit is 50 pixels, so a bearing of 0.09 gives 4.5, cut to 4, plus 1: the divide
        // moves 5 pixels right. Comparing with a std::string compares the text, not the pointers.
        const int right = c.major == std::string("END") ? static_cast<int>(bearing * 50) + 1 : 0;
        const std::array<int, 4> lit = Quadrants(right);
        for (int q = 0; q < 4; ++q) {
            // The threshold keeps a few stray pixels from passing as text, while the other
            // quadrants must be entirely dark.
            if (q == c.quadrant)
                EXPECT_GT(lit[q], 200) << q;
            else
                EXPECT_EQ(lit[q], 0) << q;
        }
    }
    // Every string starts at the same origin: a second line is drawn over the first.
    strings.Add("HH");
    Begin();
    style->Render(nullptr, area, nullptr, &text);
    // The last case left END/END in force, so the text lies in the upper left; a second line
    // placed below the first would light this lower left quadrant.
    EXPECT_EQ(Quadrants()[2], 0);
    style->Unref();
}

TEST_F(OutlineText, BoundingBoxFollowsTheJustification)
{
    CVFontStyle* style = NewStyle();
    style->extrusion.SetValue(0.5f);
    CVText text;
    text.string.Add("HH");
    TextSizeStruct measured;
    style->GetTextSize("HH", measured, area);
    // The baseline passes through the origin, so the box runs from -descent to ascent. With an
    // ascent of 0.7 and a descent of 0.2, h is 0.9 and the centre lies at 0.45 - 0.2 = 0.25. The
    // centre's z is half the extrusion, behind the origin.
    const float h = measured.ascent + measured.descent;
    CVBox3f box;
    style->ComputeBoundingBox(nullptr, area, &box, &text);
    scenetest::ExpectBox(box, {measured.width / 2, h / 2 - measured.descent, -0.25f}, {measured.width, h, 0});
    // Now the right end and the top sit at the origin, so the centre moves to minus half the width
    // and minus half the height.
    style->justify.Add("END");
    style->justify.Add("BEGIN");
    CVBox3f justified;
    style->ComputeBoundingBox(nullptr, area, &justified, &text);
    scenetest::ExpectBox(justified, {-measured.width / 2, -h / 2, -0.25f}, {measured.width, h, 0});
    style->Unref();
}
