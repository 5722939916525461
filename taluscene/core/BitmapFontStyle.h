// CVBitmapFontStyle: text as screen-aligned pixel labels at the projected position of the
// text's origin. The text is rendered once with GDI into a one-bit mask kept in the text node
// and drawn with glBitmap every frame, with a background box in eight styles and a soft drop
// shadow; antialiased text is drawn with GDI straight onto the target, and OpenGL bitmap text
// fits the text into the node's box by shrinking the font and wrapping words. Pixel heights
// follow the model-view scale within the minimum and maximum heights.
#pragma once

#include "FontStyle.h"

class CStringArray;
struct Point3fStruct;

class CVBitmapFontStyle : public CVBaseFontStyle {
    CV_DECLARE_DYNAMIC(CVBitmapFontStyle)
public:
    CVBitmapFontStyle();

    // OpenGL bitmap text: text fitted into the text's box, rendered anew every frame.
    void SetOpenGLBitmapText(int on) { m_bOpenGLBitmapText = on; }
    int GetOpenGLBitmapText() const { return m_bOpenGLBitmapText; }

    // Draws the text as a pixel label; while picking, its screen rectangle as a polygon.
    void Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance, CVText* text) override;
    // Unites the world corners of the label's screen rectangle into box.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* area, CVBox3f* box, CVText* text) override;

    // The size of the string as a label in the area: its lines (split at "\n" and at the
    // marker "^[n]^") at the font's pixel height, with the background margin around it when
    // the style draws a background; (0, 0, 0) for an empty string.
    virtual void GetTextSizeDC(const CString& text, TextSizeStruct& textSize, CVGLRenderArea* area);
    // The same for the strings of a text node; zeros without strings.
    virtual void GetTextSizeDC(const CVText* text, TextSizeStruct& textSize, CVGLRenderArea* area);

    // The label's screen rectangle as one quad through its world corners, culling off: a click
    // anywhere on the label hits it.
    void RenderBackgroundPolygon(CVText* text, CVGLRenderArea* area, CVState* state);

    // Tenths of a degree into 0..3599.
    static int SweepAngle(int angle);
    // Every space followed by four more: the spacing of text turned a quarter round.
    static void CorrectVerticalTextSpacing(CString& line);
    // The lines of a label: the pieces between "\n" and "^[n]^" separators, the last one too.
    static void SplitLines(const CString& text, CStringArray& lines);

    // The record of the font last rendered with.
    const CVBitmapFontCacheElement& GetLastFont() const { return m_lastFont; }

protected:
    // The text bitmap rebuilt when the text is modified or the font is not the last one; 0
    // when the font has no height.
    int UpdateTextBitmap(CVText* text, CVGLRenderArea* area, LOGFONT& font);
    // The world corners of the label's screen rectangle (its background when it has one)
    // around the projected origin; 0 when the label has no bitmap.
    int GetTextWorldCoord(CVText* text, CVGLRenderArea* area, CVState* state, Point3fStruct corners[4]);
    // Renders the strings with GDI into the node's one-bit text bitmap, placed and justified
    // for the font's angles, and the background bitmap when the style draws one.
    void DrawGDIBitmapText(CVText* text, const LOGFONT& font, CVGLRenderArea* area);
    // The background mask around the text bitmap by the margin, framed or ragged by style.
    void CreateBackgroundBitmap(CVText* text);
    // The background masks in their colours, the drop shadow first for styles 4, 5 and 7.
    void DrawBackground(CVText* text, CVGLRenderArea* area);
    // Nine faint copies of the text bitmap away from the light.
    void DrawShadow(CVText* text, const LOGFONT& font, CVGLRenderArea* area);
    // The strings drawn with GDI onto the area's device context at the projected origin.
    void DrawAntialiasedText(CVText* text, const LOGFONT& font, CVGLRenderArea* area);
    // The strings fitted into the node's box, rendered with GDI and drawn, every frame.
    void DrawOpenGLBitmapText(CVText* text, LOGFONT& font, CVGLRenderArea* area);
    // The lines and pixel size of fitted text: the box projected, the font shrunk down to the
    // minimum size and the text wrapped; 1 when the size was cut to the box.
    int ComputeClippedBitmapSize(CVText* text, LOGFONT& font, CVGLRenderArea* area, CStringArray& lines,
                                 int& width, int& height);
    // The negative LOGFONT height in pixels for the height: scaled by the area's font scale
    // (and with scale with transform, by the model-view scale) or not, then held between the
    // minimum and maximum heights.
    int ComputeLogfontHeight(int height, CVGLRenderArea* area, int scaled);
    // Width, ascent and descent of the lines in the font, drawn as labels are.
    TextSizeStruct ComputeTextSize(const CStringArray& lines, const LOGFONT& font);
    // The estimated width and height of a string whose runs of newlines allow its segments
    // that many lines; swapped for vertical text.
    void GetWrapAroundTextSize(const CString& text, const LOGFONT& font, int vertical, int& width, int& height);
    // The lines of a string with newline markup wrapped into a box (pixels): a segment followed
    // by k newlines breaks at spaces where it grows wider (vertical text: higher) than the box
    // by 2, up to k - 1 times; trimmed lines up to the last newline, empty ones left out.
    void ProcessWrapArounds(const CString& text, const LOGFONT& font, int boxWidth, int boxHeight, int vertical,
                            CStringArray& lines);

private:
    CVBitmapFontCacheElement m_lastFont;
    int m_bOpenGLBitmapText = 0;
};
