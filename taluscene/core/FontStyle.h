// Font style nodes: how a text geometry is drawn. CVBaseFontStyle holds the fields of the X3D
// FontStyle node and the library's own label options and makes a LOGFONT of them; CVFontStyle
// draws text as 3D outline glyphs from display lists shared through the render area's font
// cache. The glyph cache elements are kept here too.
#pragma once

#include "Cache.h"
#include "Node.h"
#include "SFields.h"
#include "MFields.h"

#include "gdi/GdiTypes.h"
#include "gl/Wgl.h"

class CVAppearance;
class CVBox3f;
class CVText;

// A text's extent: the advance width and the extents above and below the baseline.
struct TextSizeStruct {
    float width, ascent, descent;
};

// The glyph lists of one outline font: its LOGFONT, the format, deviation and extrusion it was
// made with, and the metrics of its 127 glyphs (characters 0 to 126).
class CVOutlineFontCacheElement : public CVFontCacheElement {
    CV_DECLARE_DYNAMIC(CVOutlineFontCacheElement)
public:
    CVOutlineFontCacheElement();
    // A copy of the template's font and outline parameters with metrics of its own.
    explicit CVOutlineFontCacheElement(const CVOutlineFontCacheElement& templateElement);
    ~CVOutlineFontCacheElement() override;
    CVOutlineFontCacheElement& operator=(const CVOutlineFontCacheElement&) = delete;

    // The key is another element: an outline element with the same LOGFONT, glyph count,
    // deviation and extrusion (the format is not compared).
    BOOL Matches(const void* key) override;

    void SetLogfont(const LOGFONT& font) { SetLogFont(&font); }
    const LOGFONT& GetLogfont() const { return *reinterpret_cast<const LOGFONT*>(GetLogFont()); }
    GLYPHMETRICSFLOAT* GetMetrics() const { return m_pMetrics; }

    int m_nFormat = WGL_FONT_POLYGONS;
    float m_fDeviation = 0;
    float m_fExtrusion = 0;

private:
    GLYPHMETRICSFLOAT* m_pMetrics;  // owned, one per glyph
};

// The record of the font a bitmap font style last drew with.
class CVBitmapFontCacheElement : public CVFontCacheElement {
    CV_DECLARE_DYNAMIC(CVBitmapFontCacheElement)
public:
    // The key is another element: a bitmap element with the same LOGFONT and glyph count.
    BOOL Matches(const void* key) override;

    void SetLogfont(const LOGFONT& font) { SetLogFont(&font); }
    const LOGFONT& GetLogfont() const { return *reinterpret_cast<const LOGFONT*>(GetLogFont()); }
};

class CVBaseFontStyle : public CVNode {
    CV_DECLARE_DYNAMIC(CVBaseFontStyle)
public:
    CVBaseFontStyle();
    ~CVBaseFontStyle() override;

    // An explicit font in place of family and style: a positive height becomes negative
    // (character height), the output precision gets 7 ORed in. Null goes back to the fields.
    virtual void SetFont(const LOGFONT* font);
    using CVNode::Render;
    using CVNode::ComputeBoundingBox;
    // Draws the text's strings.
    virtual void Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance, CVText* text) = 0;
    // Unites the box the text takes, as drawn, into box.
    virtual void ComputeBoundingBox(CVState* state, CVGLRenderArea* area, CVBox3f* box, CVText* text) = 0;
    // 1.0 here; the outline style's size.
    virtual float GetSizeScaleFactor() { return 1.0f; }
    virtual void PreRenderGL() {}
    virtual void PostRenderGL() {}

    // The explicit font, or one made of family and style at height -20, with the East Asian
    // face for such a system code page.
    LOGFONT GetLogfont() const;
    int HasExplicitFont() const { return m_bExplicitFont; }

    // The justification entries: 0 along the line, 1 across lines; empty when not given.
    CString GetMajorJustify() const;
    CString GetMinorJustify() const;

    CVSFBool horizontal;
    CVMFString justify;
    CVSFString language;
    CVSFBool leftToRight;
    CVSFFloat spacing;
    CVSFBool topToBottom;
    CVSFString family;
    CVSFString style;
    CVSFFloat size;
    CVSFBool scaleWithTransform;
    CVSFInt32 minimumHeight;
    CVSFInt32 maximumHeight;
    CVSFBool drawOnTop;
    CVSFBool background;
    CVSFColor backgroundColor;
    CVSFColor borderColor;
    CVSFFloat backgroundMargin;
    int backgroundStyle = 0;

protected:
    // The charset and face of the system's East Asian code page (932, 936, 949, 950).
    static void AdjustForEastAsia(LOGFONT& font);
    // The adjustment, then the font made and selected into the DC, the previous one kept.
    void SelectFont(HDC hdc, LOGFONT& font);
    // The previous font back, the made one deleted.
    void UnSelectFont(HDC hdc);

private:
    HFONT m_hSelectedFont = nullptr;
    HGDIOBJ m_hPreviousFont = nullptr;
    LOGFONT m_explicitFont{};
    int m_bExplicitFont = 0;
};

class CVFontStyle : public CVBaseFontStyle {
    CV_DECLARE_DYNAMIC(CVFontStyle)
public:
    CVFontStyle();
    // Lets go of its glyph elements (deleted with their last user).
    ~CVFontStyle() override;

    float GetSizeScaleFactor() override { return size.GetValue(); }
    // The string's advance width and extents above and below the baseline, times size, from the
    // glyph metrics (built or found first); all 0 when there are no glyph lists.
    virtual void GetTextSize(const CString& text, TextSizeStruct& textSize, CVGLRenderArea* area);

    // Draws each string from the same origin as outline glyphs, justified, with the string's
    // index as its selection name; nothing when no glyph lists can be made.
    void Render(CVState* state, CVGLRenderArea* area, CVAppearance* appearance, CVText* text) override;
    // The widest string by the strings' heights together, placed by the justification.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* area, CVBox3f* box, CVText* text) override;

    // The element whose lists are drawn, or null.
    CVOutlineFontCacheElement* GetGlyphElement() const { return m_pCurrentElement; }

    CVSFBool solid;
    CVSFFloat deviation;
    CVSFFloat extrusion;

protected:
    // A new font or new outline parameters: this style's elements are let go and the template
    // takes them.
    void UpdateFontTemplate(HDC hdc);
    // Finds or builds the glyph lists in the area's cache area: their first name into
    // listBase (0 when none); 0 when wglUseFontOutlines failed.
    int MakeGlyphDisplayLists(CVGLRenderArea* area, unsigned int& listBase);
    // In em units, from the current element's metrics.
    TextSizeStruct MeasureString(const CString& text) const;

private:
    CVOutlineFontCacheElement m_template;
    CVCacheUser m_cacheUser;
    CVOutlineFontCacheElement* m_pCurrentElement = nullptr;
};
