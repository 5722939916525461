// The measuring of the bitmap font style: angles, label lines, pixel heights under the
// model-view scale, label sizes and the estimate of wrapped text, against GDI's own measures.
#include "GLFixture.h"

#include "core/BitmapFontStyle.h"

#include "QtApp.h"

#include "core/TypedArrays.h"
#include "gdi/GdiApi.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

using scenetest::GLScene;

namespace {

// The style's protected measuring, reached as the label drawing reaches it.
class MeasuredStyle : public CVBitmapFontStyle {
public:
    using CVBitmapFontStyle::ComputeLogfontHeight;
    using CVBitmapFontStyle::ComputeTextSize;
    using CVBitmapFontStyle::GetWrapAroundTextSize;
    using CVBitmapFontStyle::ProcessWrapArounds;
};

// A negative height asks GDI for the character height, without the internal leading, so -16 means
// glyphs of 16 pixels in a somewhat taller cell. The fields left at zero include escapement and
// orientation, which makes the text horizontal.
LOGFONT SansFont(LONG height)
{
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

// GDI's measures of the font: the extent of a text and the metrics.
struct Gdi {
    // The comma expression makes the Qt application exist before the first GDI call. Members are
    // initialised in their declared order, so hdc and font must stay declared ahead of old and tm,
    // which the body fills from them.
    explicit Gdi(const LOGFONT& lf)
        : hdc((testsupport::QtApp(), CreateCompatibleDC(nullptr))), font(CreateFontIndirect(&lf))
    {
        // The previous font is kept because GDI does not allow a font to be deleted while a device
        // context has it selected.
        old = SelectObject(hdc, font);
        GetTextMetrics(hdc, &tm);
    }
    ~Gdi()
    {
        // The order matters: the old font goes back in first, which frees ours for deletion, and
        // the context goes last.
        SelectObject(hdc, old);
        DeleteObject(font);
        DeleteDC(hdc);
    }
    // cx is the length of the text and cy the height of one cell. The call does not break at
    // newlines, so the tests measure line by line and add up.
    SIZE Extent(const char* text) const
    {
        SIZE size{};
        GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &size);
        return size;
    }
    HDC hdc;
    HFONT font;
    HGDIOBJ old;
    TEXTMETRIC tm{};
};

}  // namespace

TEST(BitmapFontStyle, SweepAngleTable)
{
    // Angles are in tenths of a degree and come back in 0..3599. Negative ones wrap upwards, -900
    // + 3600 = 2700, and whole turns such as 7200 or -3600 give 0.
    const int cases[][2] = {{-900, 2700}, {7200, 0}, {3599, 3599}, {-3600, 0}, {450, 450}, {3601, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CVBitmapFontStyle::SweepAngle(c[0]), c[1]) << c[0];
}

TEST(BitmapFontStyle, LinesSplitAtNewlinesAndTheLineMarker)
{
    // The marker counts only with both carets: "a^[n]b" stays one line. A trailing newline opens
    // an empty last line, and an empty text still gives one empty line, so the result has at least
    // one entry in each case.
    struct Case {
        const char* text;
        std::vector<const char*> lines;
    } cases[] = {
        {"Top^[n]^Bottom", {"Top", "Bottom"}},
        {"a\nb^[n]^c", {"a", "b", "c"}},
        {"a\n", {"a", ""}},
        {"", {""}},
        {"a^[n]b", {"a^[n]b"}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        CVBitmapFontStyle::SplitLines(c.text, lines);
        // This must stop the test on a wrong count, because the loop below indexes the result by
        // the expected number of lines.
        ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[static_cast<INT_PTR>(i)], c.lines[i]) << c.text;
    }
}

class PixelHeights : public GLScene {};

TEST_F(PixelHeights, FollowTheModelViewScaleWithinTheLimits)
{
    // The matrix calls below act on whichever context is current, so the area's context has to be
    // made current first.
    area->MakeCurrent();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(2, 2, 2);
    // Each case starts from a height of -10 under a model-view scale of 2. With the global scale
    // 0.5 the result is (int)(10 x 2 x 0.5 + 0.99) = 10; for OpenGL text it is (int)(10 x 2 x 100
    // / 1024 + 0.99) = (int)2.94 = 2. The sign stays negative throughout.
    struct Case {
        int minimum, maximum, scaleWithTransform, openGLText, fontScaling;
        float globalScale;
        int scaled, expected;
    } cases[] = {
        {1, 8192, 1, 0, 0, 1, 1, -20},    // -(int)(10 x 2 + 0.99)
        {24, 8192, 1, 0, 0, 1, 1, -24},   // the minimum
        {1, 16, 1, 0, 0, 1, 1, -16},      // the maximum
        {1, 8192, 1, 0, 0, 0.5f, 1, -10}, // the global scale, at most 1
        {1, 8192, 0, 0, 0, 0.5f, 1, -5},  // without the transform: (int)(10 x 0.5)
        {1, 8192, 1, 1, 0, 1, 1, -2},     // OpenGL text: x min(100 / 1024, 1)
        {1, 8192, 1, 0, 0, 1, 0, -11},    // not scaled: one more pixel
        {1, 8192, 1, 0, 1, 1, 0, -10},    // ...but not with viewport font scaling at full size
        {1, 8192, 1, 0, 1, 0.5f, 0, -11},
    };
    // The viewport's side of 100 pixels is the 100 in the OpenGL text case; another size here
    // changes that expected height.
    area->SetViewport(0, 0, 200, 100);
    for (const Case& c : cases) {
        // A new style for each case keeps limits from carrying over. The area is shared by the
        // cases, so both of its settings are written on each pass.
        MeasuredStyle style;
        style.minimumHeight.SetValue(c.minimum);
        style.maximumHeight.SetValue(c.maximum);
        style.scaleWithTransform.SetValue(c.scaleWithTransform);
        style.SetOpenGLBitmapText(c.openGLText);
        area->SetViewportFontScalingEnabled(c.fontScaling);
        area->SetGlobalScaleFactor(c.globalScale);
        EXPECT_EQ(style.ComputeLogfontHeight(-10, area, c.scaled), c.expected) << c.expected;
    }
    area->SetViewportFontScalingEnabled(1);
    area->SetViewportFontScaleFactor(1.5f);
    area->SetGlobalScaleFactor(1);
    MeasuredStyle style;
    EXPECT_EQ(style.ComputeLogfontHeight(-10, area, 1), -30);  // -(int)(1.5 x 10 x 2 + 0.99)
    area->SetViewportFontScalingEnabled(0);
}

TEST(BitmapFontStyle, TextSizeOfHorizontalAndVerticalLines)
{
    // The expected values come from GDI measuring the same font, not from fixed numbers, so the
    // test holds for whatever font the system supplies under that name.
    MeasuredStyle style;
    const LOGFONT font = SansFont(-16);
    const Gdi gdi(font);
    CStringArray lines;
    lines.Add("Shelf");
    TextSizeStruct one = style.ComputeTextSize(lines, font);
    EXPECT_EQ(one.width, gdi.Extent("Shelf").cx);
    // A single line leaves the internal leading out of its ascent: with tmAscent 15 and a leading
    // of 3 it would be 12.
    EXPECT_EQ(one.ascent, gdi.tm.tmAscent - gdi.tm.tmInternalLeading);
    EXPECT_EQ(one.descent, gdi.tm.tmDescent);

    lines.Add("Bay twelve");
    // Several lines are counted in whole cells, leading included, so this sum is more than twice
    // the height of the single line above.
    const int total = gdi.Extent("Shelf").cy + gdi.Extent("Bay twelve").cy;
    TextSizeStruct two = style.ComputeTextSize(lines, font);
    EXPECT_EQ(two.width, gdi.Extent("Bay twelve").cx);
    EXPECT_EQ(two.ascent + two.descent, total);
    // Read from top to bottom, the baseline is that of the first line: the ascent stays as for one
    // line and the added line goes wholly into the descent.
    EXPECT_EQ(two.ascent, one.ascent);
    // With the order reversed the baseline belongs to the lowest line. The descent is then the
    // font's own and the rest of the total moves into the ascent; the sum stays the same, which
    // the vertical check below relies on.
    style.topToBottom.SetValue(FALSE);
    two = style.ComputeTextSize(lines, font);
    EXPECT_EQ(two.descent, gdi.tm.tmDescent);
    EXPECT_EQ(two.ascent, total - gdi.tm.tmDescent);
    style.topToBottom.SetValue(TRUE);

    // Vertical text: the lines' height across, their length along.
    LOGFONT up = font;
    // 900 tenths of a degree is a quarter turn, so the text runs upwards.
    up.lfEscapement = up.lfOrientation = 900;
    const TextSizeStruct vertical = style.ComputeTextSize(lines, up);
    EXPECT_EQ(vertical.width, two.ascent + two.descent);
    EXPECT_EQ(vertical.ascent, gdi.tm.tmInternalLeading);
    EXPECT_EQ(vertical.descent, gdi.Extent("Bay twelve").cx);
    // OpenGL text takes a wider line step, tmHeight + 2, and adds one internal leading to the sum.
    // With tmHeight 19 and a leading of 3, two lines would be 2 x 21 + 3 = 45 wide.
    style.SetOpenGLBitmapText(1);
    const TextSizeStruct fitted = style.ComputeTextSize(lines, up);
    EXPECT_EQ(fitted.width, 2 * (gdi.tm.tmHeight + 2) + gdi.tm.tmInternalLeading);
    EXPECT_EQ(fitted.ascent, 2 * gdi.tm.tmInternalLeading);
}

TEST(BitmapFontStyle, TwoWordsJoinedByTheMarkerMeasureAsTwoLines)
{
    // There is no fixture here, so the test creates the application itself before fonts are
    // measured.
    testsupport::QtApp();
    CVBitmapFontStyle style;
    style.family.SetValue("SANS");
    TextSizeStruct joined, top, empty;
    style.GetTextSizeDC("Top^[n]^Bottom", joined, nullptr);
    style.GetTextSizeDC("Top", top, nullptr);
    LOGFONT font = style.GetLogfont();
    // The reference font takes its face and weight from the style but a height of 20 pixels, the
    // size the comparisons below expect from measuring with a null last argument.
    font.lfHeight = -20;
    const Gdi gdi(font);
    EXPECT_EQ(joined.width, gdi.Extent("Bottom").cx);
    EXPECT_EQ(joined.ascent + joined.descent, 2 * gdi.Extent("Top").cy);
    // One line is the cell without its internal leading, while two lines are two full cells. With
    // tmHeight 24 and a leading of 4 that would be 20 against 48, so the height of joined text
    // cannot be had by doubling.
    EXPECT_EQ(top.ascent + top.descent, gdi.tm.tmAscent - gdi.tm.tmInternalLeading + gdi.tm.tmDescent);
    style.GetTextSizeDC("", empty, nullptr);
    EXPECT_EQ(empty.width + empty.ascent + empty.descent, 0);

    // A background adds its margin all round.
    style.background.SetValue(TRUE);
    // The margin of 3 counts on both sides of the width, hence + 6, and once each in ascent and
    // descent.
    style.backgroundMargin.SetValue(3);
    TextSizeStruct framed;
    style.GetTextSizeDC("Top", framed, nullptr);
    EXPECT_EQ(framed.width, top.width + 6);
    EXPECT_EQ(framed.ascent, top.ascent + 3);
    EXPECT_EQ(framed.descent, top.descent + 3);
}

TEST(BitmapFontStyle, WrapAroundEstimateTable)
{
    MeasuredStyle style;
    const LOGFONT font = SansFont(-16);
    const Gdi gdi(font);
    const int h = gdi.tm.tmHeight;
    const int words = gdi.Extent("one two three").cx;
    const int pair = gdi.Extent("one two").cx;
    const int single = gdi.Extent("word").cx;
    // The height is the smaller of the newline count and the spaces plus one, in lines: two spaces
    // and two newlines give 2, one space and three newlines also give 2. The widths are truncated
    // to int, so the factors should keep their written form; an equal fraction computed otherwise
    // may round to the other side of a whole pixel.
    struct Case {
        const char* text;
        int width, height;
    } cases[] = {
        {"word", single, 0},                                            // text after the last newline: width only
        {"one two three\n\n", static_cast<int>(words * (1.0 / 6 + 0.5)), 2 * h},  // 2 spaces, 2 lines
        {"one two\n\n\n", static_cast<int>(pair * 2.0 / 3), 2 * h},     // 1 space: 2 of the 3 lines
        {"word\n\n\n", single, h},                                      // no space: one line only
        {"word\none two", pair, h},
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        style.GetWrapAroundTextSize(c.text, font, 0, width, height);
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(height, c.height) << c.text;
        // With the vertical flag set the same two results change places, which is why the
        // expectations are crossed. The call overwrites both variables.
        style.GetWrapAroundTextSize(c.text, font, 1, width, height);
        EXPECT_EQ(width, c.height) << c.text;
        EXPECT_EQ(height, c.width) << c.text;
    }
}

TEST(BitmapFontStyle, WrappingBreaksSegmentsIntoTheBoxAsOftenAsTheirNewlinesAllow)
{
    MeasuredStyle style;
    const LOGFONT font = SansFont(-16);
    const Gdi gdi(font);
    const int twoWords = gdi.Extent("one two").cx;
    // The newlines that close a segment limit its lines, and whatever is left goes on the last one
    // even if it is too wide: "a b c d" with two newlines and a box of 1 gives "a" and "b c d". A
    // word wider than the box is not cut, and a line exactly as wide as the box still fits.
    struct Case {
        const char* text;
        int boxWidth;
        std::vector<const char*> lines;
    } cases[] = {
        {"one two three\n\n", twoWords, {"one two", "three"}},
        {"one two three\n\n", 1000, {"one two three"}},                  // fits: one line
        {"a b c d\n\n", 1, {"a", "b c d"}},                              // one break for two newlines
        {"a b c d\n\n\n", 1, {"a", "b", "c d"}},
        {"averyveryverylongword next\n\n", 5, {"averyveryverylongword", "next"}},
        {"first\nsecond\n\n\nthird", 1000, {"first", "second"}},         // after the last newline: no line
        {"  padded  \n", 1000, {"padded"}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        style.ProcessWrapArounds(c.text, font, c.boxWidth, 0, 0, lines);
        ASSERT_EQ(lines.GetSize(), static_cast<INT_PTR>(c.lines.size())) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(lines[static_cast<INT_PTR>(i)], c.lines[i]) << c.text;
    }
    // Vertical text is measured against the box height.
    CStringArray lines;
    // The box is 1 wide and as high as "one two" is long. Measured against the width, the first
    // line would be "one", so it is the text of that line, not the count of two, that shows the
    // height was used.
    style.ProcessWrapArounds("one two three\n\n", font, 1, twoWords, 1, lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], "one two");
}
