// CVBitmapFontStyle: text as screen-aligned pixel labels, rendered with GDI at the projected
// position of the text's origin. This part holds the measuring: pixel heights that follow the
// model-view scale within the minimum and maximum, angles, the extent of lines at any
// escapement, and the estimate of text wrapped by its newline markup.
#pragma once

#include "FontStyle.h"

class CStringArray;

class CVBitmapFontStyle : public CVBaseFontStyle {
    CV_DECLARE_DYNAMIC(CVBitmapFontStyle)
public:
    CVBitmapFontStyle();

    // OpenGL bitmap text: text fitted into the text's box, rendered anew every frame.
    void SetOpenGLBitmapText(int on) { m_bOpenGLBitmapText = on; }
    int GetOpenGLBitmapText() const { return m_bOpenGLBitmapText; }

    // The size of the string as a label in the area: its lines (split at "\n" and at the
    // marker "^[n]^") at the font's pixel height, with the background margin around it when
    // the style draws a background; (0, 0, 0) for an empty string.
    virtual void GetTextSizeDC(const CString& text, TextSizeStruct& textSize, CVGLRenderArea* area);

    // Tenths of a degree into 0..3599.
    static int SweepAngle(int angle);
    // The lines of a label: the pieces between "\n" and "^[n]^" separators, the last one too.
    static void SplitLines(const CString& text, CStringArray& lines);

    // The record of the font last rendered with.
    const CVBitmapFontCacheElement& GetLastFont() const { return m_lastFont; }

protected:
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
