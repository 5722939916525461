// The text node and the bitmap font style's labels on a real render area: labels in pixels
// where the style places them, backgrounds, drop shadows, rotation, drawing on top, the
// rectangle picking and bounding use, and fitted OpenGL bitmap text.
#include "GLFixture.h"

#include "core/Action.h"
#include "core/BitmapFontStyle.h"
#include "core/CacheManager.h"
#include "core/Detail.h"
#include "core/Text.h"

#include <GL/gl.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using scenetest::GLScene;

namespace {

// Pixels lit in a colour, and the rectangle around them.
struct LitPixels {
    int count = 0;
    // Left and top start above the largest pixel index and right and bottom below the smallest, so
    // the first hit replaces all four. With no hit they keep these values and right - left is
    // -1001, so look at count before trusting the edges.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    long sumX = 0;
    // Gives 0 when nothing was lit, which can't be told from a true mean at column 0; callers
    // check count first.
    double MeanX() const { return count ? double(sumX) / count : 0; }
};

// An orthographic view 4 wide and 2 high onto the 200 x 100 bitmap, 50 pixels a unit, the
// origin at pixel (100, 50); black ground, white current colour.
class LabelScene : public GLScene {
protected:
    // Both height limits equal the font height, 16, which pins the label's size for the pixel
    // bounds in the tests. The fixture takes a reference on the text only; style is a plain
    // pointer, used while the text holds the style.
    LabelScene()
    {
        // This is a static setting that outlives the fixture, so the destructor sets it back to 1.
        CVGLRenderArea::SetInflateWorld(0);
        area->SetViewport(0, 0, 200, 100);
        text = new CVText;
        text->Ref();
        style = new CVBitmapFontStyle;
        LOGFONT font{};
        font.lfHeight = 16;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        style->SetFont(&font);
        style->minimumHeight.SetValue(16);
        style->maximumHeight.SetValue(16);
        text->fontStyle.SetValue(style);
        // A new text has antialiasing on. With it off, the letters come out in the exact current
        // colour that Lit compares against.
        text->SetAntialiasedFlag(0);
        text->string.Add("HH");
    }
    ~LabelScene() override
    {
        text->Unref();
        CVGLRenderArea::SetInflateWorld(1);
    }
    void Begin() { scenetest::BeginFlatFrame(area); }
    // Swaps first, then scans the picture, so call it after the drawing is done. The match is
    // exact: a blended or slightly different pixel is not counted. Rows count downwards, so top is
    // the smallest y. Several tests call it repeatedly on one frame and rely on the picture
    // staying the same across swaps.
    LitPixels Lit(COLORREF colour)
    {
        area->SwapBuffers();
        LitPixels lit;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (dib.At(x, y) == colour) {
                    ++lit.count;
                    lit.sumX += x;
                    lit.left = std::min(lit.left, x);
                    lit.right = std::max(lit.right, x);
                    lit.top = std::min(lit.top, y);
                    lit.bottom = std::max(lit.bottom, y);
                }
        return lit;
    }
    // Writes the picture only when the environment variable names a directory, and otherwise does
    // nothing. The result of the save is not checked.
    void Keep(const std::string& name) const
    {
        if (const char* dir = std::getenv("OXEL_TEST_IMAGES"))
            dib.Picture().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }
    // The entries are positional, major first and then minor, so the old pair is cleared before
    // adding. The change is made on the style, so the text is flagged as modified by hand.
    void Justify(const char* major, const char* minor)
    {
        style->justify.RemoveAll();
        style->justify.Add(major);
        style->justify.Add(minor);
        text->SetModifiedFlag(1);
    }

    CVText* text;
    CVBitmapFontStyle* style;
};

const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

TEST_F(LabelScene, TextWithoutFontStyleGetsAnOutlineStyleOnceAndKeepsIt)
{
    auto* plain = new CVText;
    plain->Ref();
    EXPECT_TRUE(plain->IsModified());
    EXPECT_TRUE(plain->IsAntialiased());
    plain->string.Add("Hg");
    Begin();
    CVBox3f box;
    // The box is asked for before the first Render, so it is this call that has to create the
    // missing style. The Render below must then find that same object and not replace it.
    plain->ComputeBoundingBox(nullptr, area, &box);
    CVBaseFontStyle* made = plain->fontStyle.GetValue();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CVFontStyle)));
    EXPECT_GT(box.GetSize().x, 0.5f);
    plain->Render(nullptr, area, nullptr);
    EXPECT_EQ(plain->fontStyle.GetValue(), made);
    EXPECT_GT(Lit(kWhite).count, 100);
    plain->Unref();
}

TEST_F(LabelScene, NotSelectableTextIsDrawnButAddsNothingToABox)
{
    text->SetSelectableFlag(0);
    Begin();
    CVBox3f box;
    text->ComputeBoundingBox(nullptr, area, &box);
    EXPECT_TRUE(box.IsEmpty());
    text->Render(nullptr, area, nullptr);
    EXPECT_GT(Lit(kWhite).count, 20);
}

TEST_F(LabelScene, PickDetailNamesTheTextAndTheLine)
{
    // The caller owns the returned detail and deletes it. The ASSERT on its class has to come
    // before the static casts.
    CVDetail* detail = text->GetPickDetail(3);
    ASSERT_TRUE(detail->IsKindOf(RUNTIME_CLASS(CVTextDetail)));
    EXPECT_EQ(static_cast<CVTextDetail*>(detail)->GetGeometry(), text);
    EXPECT_EQ(static_cast<CVTextDetail*>(detail)->GetLineNumber(), 3);
    delete detail;
}

TEST_F(LabelScene, DestroyingATextFreesItsBitmaps)
{
    // The sanitizer run reports the buffers if the node keeps them.
    auto* held = new CVText;
    held->Ref();
    // Both arrays are handed over to the node; the test keeps no pointer with which to free them.
    held->SetDIBInfo(0, 0, 8, 1, new unsigned char[4]());
    held->SetBackDIBInfo(0, 0, 8, 1, new unsigned char[4]());
    held->Unref();
    style->background.SetValue(TRUE);
    Begin();
    text->Render(nullptr, area, nullptr);
    short x, y, w, h;
    unsigned char* bits = nullptr;
    text->GetBackDIBInfo(x, y, w, h, bits);
    EXPECT_NE(bits, nullptr);
}

TEST_F(LabelScene, JustificationPlacesTheLabelAroundTheProjectedOrigin)
{
    // The origin is at pixel (100, 50), and the bounds below leave about one pixel of slack around
    // it.
    struct Case {
        const char* major;
        const char* minor;
        bool leftOfOrigin, belowOrigin;
    } cases[] = {
        {"BEGIN", "BASE", false, false},
        {"END", "BASE", true, false},
        {"BEGIN", "BEGIN", false, true},  // the top at the origin
        {"END", "BEGIN", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major + std::string("/") + c.minor);
        Justify(c.major, c.minor);
        Begin();
        text->Render(nullptr, area, nullptr);
        const LitPixels lit = Lit(kWhite);
        ASSERT_GT(lit.count, 40);
        if (c.leftOfOrigin)
            EXPECT_LE(lit.right, 101);
        else
            EXPECT_GE(lit.left, 99);
        if (c.belowOrigin)
            EXPECT_GE(lit.top, 49);
        else
            EXPECT_LE(lit.bottom, 50);
        EXPECT_GT(lit.right - lit.left, 12);  // two H's of a 16-pixel font
        EXPECT_GT(lit.bottom - lit.top, 8);
    }
    // A move of the text moves the label with its projected origin, without a rebuild.
    Justify("BEGIN", "BASE");
    Begin();
    text->Render(nullptr, area, nullptr);
    const LitPixels here = Lit(kWhite);
    Begin();
    // The modified flag is not raised again before this second Render. Half a unit at 50 pixels a
    // unit is the 25 pixels expected below, and an equal count shows the letters kept their shape.
    glTranslatef(0.5f, 0, 0);
    text->Render(nullptr, area, nullptr);
    const LitPixels moved = Lit(kWhite);
    EXPECT_EQ(moved.left, here.left + 25);
    EXPECT_EQ(moved.count, here.count);
}

TEST_F(LabelScene, BackgroundStylesFillFrameOrBoth)
{
    struct Case {
        int style;
        bool fill, frame;
    } cases[] = {{0, true, false}, {1, false, true}, {3, true, true}, {6, true, false}};
    style->background.SetValue(TRUE);
    style->backgroundColor.SetValue(0, 0, 1);
    style->borderColor.SetValue(0, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // A plain member assignment, so the text is flagged by hand on the next line.
        style->backgroundStyle = c.style;
        text->SetModifiedFlag(1);
        Begin();
        text->Render(nullptr, area, nullptr);
        const LitPixels fill = Lit(RGB(0, 0, 255));
        const LitPixels frame = Lit(RGB(0, 255, 0));
        const LitPixels letters = Lit(kWhite);
        Keep("label-background-" + std::to_string(c.style));
        EXPECT_GT(letters.count, 40);
        if (c.fill) {
            EXPECT_GT(fill.count, letters.count);
            // The margin of 4 pixels around the letters; ragged edges eat into it.
            const int margin = c.style == 6 ? 0 : 2;
            EXPECT_LE(fill.left, letters.left - margin);
            EXPECT_GE(fill.right, letters.right + margin);
        } else {
            EXPECT_EQ(fill.count, 0);
        }
        if (!c.frame) {
            EXPECT_EQ(frame.count, 0);
            // Without a frame its edges still hold their starting values, so the checks below
            // would mean nothing.
            continue;
        }
        // A one-pixel frame: its perimeter, around the letters.
        const int w = frame.right - frame.left + 1, h = frame.bottom - frame.top + 1;
        // The corners belong to two sides each, hence the 4 taken off: a 30 by 20 frame has 2 * 50
        // - 4 = 96 pixels. A gap or a thicker side breaks the equality.
        EXPECT_EQ(frame.count, 2 * (w + h) - 4);
        EXPECT_LT(frame.left, letters.left);
        EXPECT_GT(frame.bottom, letters.bottom);
    }
}

TEST_F(LabelScene, DropShadowFallsAwayFromTheLight)
{
    area->SetDropShadowColor(RGBAColorStruct{0.5f, 0, 0, 1});
    text->SetDropShadowFlag(1);
    struct Case {
        float lightX;
        int shiftAtLeast, shiftAtMost;  // mean x of the shadow less that of the letters
    } cases[] = {{1, -2, 2}, {-1, 4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lightX);
        Begin();
        // The last component 0 makes the light directional. OpenGL transforms the position by the
        // modelview matrix current at the call, so it is set after Begin.
        const GLfloat light[4] = {c.lightX, 0.1f, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        text->Render(nullptr, area, nullptr);
        const LitPixels letters = Lit(kWhite);
        // Nine copies at alpha 0.1 unblended: the shadow colour times 1.1 to 1.2.
        LitPixels shadow;
        area->SwapBuffers();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const COLORREF p = dib.At(x, y);
                // Half red is 127.5 of 255; times 1.1 it is about 140 and times 1.2 it is 153,
                // both inside the window. Zero green keeps the white letters out.
                if (GetRValue(p) > 130 && GetRValue(p) < 160 && GetGValue(p) == 0) {
                    ++shadow.count;
                    shadow.sumX += x;
                }
            }
        ASSERT_GT(shadow.count, 10);
        // Shadow pixels covered by letters show white and drop out of the shadow's mean, so the
        // shift is tested against a range and not one exact offset.
        const double shift = shadow.MeanX() - letters.MeanX();
        EXPECT_GE(shift, c.shiftAtLeast);
        EXPECT_LE(shift, c.shiftAtMost);
    }
}

TEST_F(LabelScene, DrawOnTopShowsALabelBehindGeometry)
{
    for (BOOL onTop : {FALSE, TRUE}) {
        style->drawOnTop.SetValue(onTop);
        Begin();
        glEnable(GL_DEPTH_TEST);
        glColor3f(0, 0, 1);
        glRectf(-2, -1, 2, 1);  // at depth 0, in front of the label behind it
        // The label takes the current colour, which the rectangle has just made blue; without this
        // line no white could appear in either case.
        glColor3f(1, 1, 1);
        glTranslatef(0, 0, -1);
        glPushAttrib(GL_ENABLE_BIT);
        text->Render(nullptr, area, nullptr);
        glPopAttrib();
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_TRUE);
        // Turned off again so that the depth test doesn't carry over into the next pass.
        glDisable(GL_DEPTH_TEST);
        if (onTop)
            EXPECT_GT(Lit(kWhite).count, 40);
        else
            EXPECT_EQ(Lit(kWhite).count, 0);
    }
}

TEST_F(LabelScene, RotatedTextStandsUp)
{
    LOGFONT font{};
    font.lfHeight = 16;
    // LOGFONT angles are in tenths of a degree, so 900 is a quarter turn. Four letters make the
    // line long enough for height and width to differ clearly.
    font.lfEscapement = font.lfOrientation = 900;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    style->SetFont(&font);
    text->string.RemoveAll();
    text->string.Add("HHHH");
    Begin();
    text->Render(nullptr, area, nullptr);
    const LitPixels lit = Lit(kWhite);
    ASSERT_GT(lit.count, 60);
    EXPECT_GT(lit.bottom - lit.top, 2 * (lit.right - lit.left));
}

TEST_F(LabelScene, PickingAndBoundsUseTheWholeLabelRectangle)
{
    style->background.SetValue(TRUE);
    Begin();
    CVBox3f box;
    text->ComputeBoundingBox(nullptr, area, &box);
    short x, y, w, h;
    unsigned char* bits;
    text->GetBackDIBInfo(x, y, w, h, bits);
    ASSERT_NE(bits, nullptr);
    // The stored rectangle is in pixels from the projected origin, y upwards. With x = 0, y = 0, w
    // = 30 and h = 20 the centre is (0.3, 0.2) and the size (0.6, 0.4).
    scenetest::ExpectBox(box, {(x + w / 2.0f) / 50, (y + h / 2.0f) / 50, 0}, {w / 50.0f, h / 50.0f, 0}, 1e-3f);

    // While picking the label is its rectangle, filled in the current colour.
    CVState picking;
    picking.SetRecordingPath(1);
    Begin();
    text->Render(&picking, area, nullptr);
    const LitPixels lit = Lit(kWhite);
    // The slack allows about one row and one column at the edges: a 30 by 20 rectangle gives 600,
    // plus or minus 50.
    EXPECT_NEAR(lit.count, w * h, w + h);
    GLuint buffer[16];
    // The buffer must be given before entering GL_SELECT, and a name can be pushed only once in
    // that mode. One hit with one name takes four entries, so 16 is ample. Returning to GL_RENDER
    // yields the number of hit records.
    glSelectBuffer(16, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(7);
    text->Render(&picking, area, nullptr);
    EXPECT_EQ(glRenderMode(GL_RENDER), 1);
}

TEST_F(LabelScene, AntialiasedTextIsDrawnWithGdiInTheCurrentColour)
{
    text->SetAntialiasedFlag(1);
    const RGBColorStruct red{1, 0, 0};
    Begin();
    // The colour goes through the shared cache manager, so InitGLColor at the end of the test
    // resets it.
    CVGetCacheManagerPtr()->SetGLColor(&red);
    text->Render(nullptr, area, nullptr);
    const LitPixels hanging = Lit(RGB(255, 0, 0));  // without a minor entry the top is at the origin
    EXPECT_GT(hanging.count, 20);
    EXPECT_GE(hanging.left, 99);
    EXPECT_GE(hanging.top, 49);
    Justify("BEGIN", "BASE");
    Begin();
    CVGetCacheManagerPtr()->SetGLColor(&red);
    text->Render(nullptr, area, nullptr);
    const LitPixels lit = Lit(RGB(255, 0, 0));
    // Justification moves the label but doesn't reshape it, so the pixel counts agree.
    EXPECT_EQ(lit.count, hanging.count);
    EXPECT_GE(lit.left, 99);
    EXPECT_LE(lit.bottom, 51);
    short x, y, w, h;
    unsigned char* bits = nullptr;
    text->GetDIBInfo(x, y, w, h, bits);
    EXPECT_EQ(bits, nullptr);  // no bitmap is kept for it
    CVGetCacheManagerPtr()->InitGLColor();
}

TEST_F(LabelScene, OpenGLBitmapTextFitsItsBoxAndDrawsNothingOffTheViewport)
{
    style->SetOpenGLBitmapText(1);
    style->scaleWithTransform.SetValue(FALSE);
    text->string.RemoveAll();
    text->string.Add("HH HH HH\n\n");  // one segment allowed two lines
    text->SetMaxWidth(0.6f);           // 30 pixels
    // 0.8 units is 40 pixels, room for two lines of the 16-pixel font. A lit height above 20 can't
    // come from a single line.
    text->SetMaxHeight(0.8f);
    const RGBColorStruct white{1, 1, 1};
    CVGetCacheManagerPtr()->SetGLColor(&white);
    Begin();
    text->Render(nullptr, area, nullptr);
    const LitPixels lit = Lit(kWhite);
    ASSERT_GT(lit.count, 40);
    EXPECT_LE(lit.right - lit.left, 30);
    EXPECT_GT(lit.bottom - lit.top, 20);  // wrapped onto two lines

    Begin();
    // This moves the origin to pixel 100 - 125 = -25, left of the viewport. OpenGL marks a raster
    // position outside the view volume as invalid and drops a bitmap drawn there whole, even the
    // part that would reach into view.
    glTranslatef(-2.5f, 0, 0);
    text->Render(nullptr, area, nullptr);
    EXPECT_EQ(Lit(kWhite).count, 0);
    CVGetCacheManagerPtr()->InitGLColor();
}
