/*
 * Turns a style's fields into a LOGFONT and draws and measures text with outline glyph display
 * lists made by wglUseFontOutlines. Both drawing and measuring first go through
 * MakeGlyphDisplayLists, which refreshes the style's template element, looks for a matching
 * element in the cache area's font cache and builds one only when there is none. The element found
 * or built becomes the current element, whose metrics MeasureString reads, so measuring without
 * that step gives zeros. Metrics and justification offsets are in em units; the size field is
 * applied afterwards.
 */
#include "FontStyle.h"

#include "Box3f.h"
#include "CacheManager.h"
#include "GLRenderArea.h"
#include "Text.h"

#include "gdi/GdiApi.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

CV_IMPLEMENT_DYNAMIC(CVOutlineFontCacheElement, CVFontCacheElement)
CV_IMPLEMENT_DYNAMIC(CVBitmapFontCacheElement, CVFontCacheElement)
CV_IMPLEMENT_DYNAMIC(CVBaseFontStyle, CVNode)
CV_IMPLEMENT_DYNAMIC(CVFontStyle, CVBaseFontStyle)

namespace {

// Also the length of each metrics array and the count passed to wglUseFontOutlines, so a byte used
// as a glyph index must be below it.
constexpr int kGlyphs = 127;

// The cast from void* checks nothing, so key must be null or the address of a CObject. Null or an
// object of another class gives null, which the Matches methods treat as no match.
const CVFontCacheElement* FontElementOf(const void* key, CRuntimeClass* kind)
{
    const auto* object = static_cast<const CObject*>(key);
    return object && object->IsKindOf(kind) ? static_cast<const CVFontCacheElement*>(object) : nullptr;
}

bool SameFont(const CVFontCacheElement& a, const CVFontCacheElement& b)
{
    return std::memcmp(a.GetLogFont(), b.GetLogFont(), CVFontCacheElement::kLogFontSize) == 0 &&
           a.GetListCount() == b.GetListCount();
}

// The characters that have glyph lists (0 to 126), as list offsets.
std::string GlyphBytes(const CString& text)
{
    std::string bytes;
    // The unsigned cast matters where char is signed: bytes from 128 up would be negative and pass
    // the test. Dropped bytes leave no gap, since measuring and drawing both use this result;
    // UTF-8 "Café" becomes "Caf".
    for (const char* p = text.GetString(); *p; ++p)
        if (static_cast<unsigned char>(*p) < kGlyphs)
            bytes += *p;
    return bytes;
}

}  // namespace

CVOutlineFontCacheElement::CVOutlineFontCacheElement() : m_pMetrics(new GLYPHMETRICSFLOAT[kGlyphs]()) {}

// The base part is default-constructed rather than copied, so only the LOGFONT is carried over
// from it. The metrics start zeroed and are filled when the glyph lists are built.
CVOutlineFontCacheElement::CVOutlineFontCacheElement(const CVOutlineFontCacheElement& templateElement)
    : CVFontCacheElement(),
      m_nFormat(templateElement.m_nFormat),
      m_fDeviation(templateElement.m_fDeviation),
      m_fExtrusion(templateElement.m_fExtrusion),
      m_pMetrics(new GLYPHMETRICSFLOAT[kGlyphs]())
{
    SetLogFont(templateElement.GetLogFont());
}

CVOutlineFontCacheElement::~CVOutlineFontCacheElement()
{
    delete[] m_pMetrics;
}

BOOL CVOutlineFontCacheElement::Matches(const void* key)
{
    const auto* other =
        static_cast<const CVOutlineFontCacheElement*>(FontElementOf(key, RUNTIME_CLASS(CVOutlineFontCacheElement)));
    return other && SameFont(*this, *other) && other->m_fDeviation == m_fDeviation &&
           other->m_fExtrusion == m_fExtrusion;
}

BOOL CVBitmapFontCacheElement::Matches(const void* key)
{
    const CVFontCacheElement* other = FontElementOf(key, RUNTIME_CLASS(CVBitmapFontCacheElement));
    return other && SameFont(*this, *other);
}

CVBaseFontStyle::CVBaseFontStyle()
{
    horizontal.SetValue(TRUE);
    leftToRight.SetValue(TRUE);
    spacing.SetValue(1.0f);
    topToBottom.SetValue(TRUE);
    size.SetValue(0.0f);
    scaleWithTransform.SetValue(TRUE);
    minimumHeight.SetValue(1);
    maximumHeight.SetValue(8192);
    drawOnTop.SetValue(FALSE);
    background.SetValue(FALSE);
    backgroundColor.SetValue(1, 1, 1);
    borderColor.SetValue(0, 0, 0);
    backgroundMargin.SetValue(4.0f);
    // A field missing from this list would keep a null container. Fields of derived classes set
    // theirs in their own constructor.
    for (CVField* field : std::initializer_list<CVField*>{
             &horizontal, &justify, &language, &leftToRight, &spacing, &topToBottom, &family, &style, &size,
             &scaleWithTransform, &minimumHeight, &maximumHeight, &drawOnTop, &background, &backgroundColor,
             &borderColor, &backgroundMargin})
        field->SetContainer(this);
}

CVBaseFontStyle::~CVBaseFontStyle()
{
    // Reached only if a font was selected without a later UnSelectFont, which clears the handle.
    if (m_hSelectedFont)
        DeleteObject(m_hSelectedFont);
}

void CVBaseFontStyle::SetFont(const LOGFONT* font)
{
    if (!font) {
        // Only the flag is dropped; the stored font stays but is no longer read.
        m_bExplicitFont = 0;
        return;
    }
    m_explicitFont = *font;
    if (m_explicitFont.lfHeight > 0)
        m_explicitFont.lfHeight = -m_explicitFont.lfHeight;
    m_explicitFont.lfOutPrecision |= 7;
    m_bExplicitFont = 1;
}

LOGFONT CVBaseFontStyle::GetLogfont() const
{
    if (m_bExplicitFont)
        return m_explicitFont;
    const CString& styleName = style.GetValue();
    const CString& familyName = family.GetValue();
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWeight = (styleName == "BOLD" || styleName == "BOLDITALIC") ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (styleName == "ITALIC" || styleName == "BOLDITALIC") ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    // No face name is set here, which leaves the choice to GDI from pitch and family. Unlisted
    // names, "SERIF" among them, end in the roman branch. The size field plays no part;
    // CVFontStyle applies it as a scale.
    if (familyName == "SANS")
        font.lfPitchAndFamily = FF_SWISS;
    else if (familyName == "TYPEWRITER")
        font.lfPitchAndFamily = FIXED_PITCH;
    else
        font.lfPitchAndFamily = FF_ROMAN;
    AdjustForEastAsia(font);
    return font;
}

// On the four listed code pages this replaces the face and charset; on others the font is left as
// it was. Through SelectFont it also reaches explicit fonts.
void CVBaseFontStyle::AdjustForEastAsia(LOGFONT& font)
{
    const CVCacheManager* manager = CVGetCacheManagerPtr();
    const UINT codePage = manager->GetOEMCodePage();
    const char* nativeFace = nullptr;
    switch (codePage) {
    case 932: nativeFace = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"; break;
    case 936: nativeFace = "\xE5\xAE\x8B\xE4\xBD\x93"; break;
    case 949: nativeFace = "\xEA\xB5\xB4\xEB\xA6\xBC"; break;
    case 950: nativeFace = "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94"; break;
    default: return;
    }
    font.lfCharSet = 1;
    const char* face =
        manager->GetVersionInfo().dwPlatformId == VER_PLATFORM_WIN32_NT ? "MS Shell Dlg" : nativeFace;
    // strncpy zero-fills the rest of the name, which keeps equal fonts equal in the bytewise
    // comparisons. It adds no terminator to a name that fills the whole count, hence the next
    // line.
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
}

void CVBaseFontStyle::SelectFont(HDC hdc, LOGFONT& font)
{
    AdjustForEastAsia(font);
    // Only one font and one previous handle are kept, so an earlier selection must be undone
    // before they are overwritten. If creation then fails, both stay null and UnSelectFont does
    // nothing.
    UnSelectFont(hdc);
    m_hSelectedFont = CreateFontIndirect(&font);
    m_hPreviousFont = m_hSelectedFont ? SelectObject(hdc, m_hSelectedFont) : nullptr;
}

void CVBaseFontStyle::UnSelectFont(HDC hdc)
{
    if (!m_hSelectedFont)
        return;
    // The old font goes back first because a GDI font must not be deleted while selected into a
    // DC. The DC has to be the one given to SelectFont.
    if (m_hPreviousFont)
        SelectObject(hdc, m_hPreviousFont);
    DeleteObject(m_hSelectedFont);
    m_hSelectedFont = nullptr;
    m_hPreviousFont = nullptr;
}

CString CVBaseFontStyle::GetMajorJustify() const
{
    return justify.GetNum() > 0 ? justify[0] : CString();
}

CString CVBaseFontStyle::GetMinorJustify() const
{
    return justify.GetNum() > 1 ? justify[1] : CString();
}

CVFontStyle::CVFontStyle()
{
    family.SetValue("SERIF");
    style.SetValue("PLAIN");
    size.SetValue(1.0f);
    solid.SetValue(TRUE);
    deviation.SetValue(60.0f);
    extrusion.SetValue(0.0f);
    solid.SetContainer(this);
    deviation.SetContainer(this);
    extrusion.SetContainer(this);
}

CVFontStyle::~CVFontStyle()
{
    // The pointer does not own the element, which may be deleted when its last user lets go.
    m_pCurrentElement = nullptr;
    m_cacheUser.ReleaseAll();
}

void CVFontStyle::UpdateFontTemplate(HDC)
{
    const LOGFONT font = GetLogfont();
    const int format = solid.GetValue() ? WGL_FONT_POLYGONS : WGL_FONT_LINES;
    // An unchanged template keeps the current element and its cache use. The LOGFONT is compared
    // as raw bytes, so bytes after the face name's terminator count too.
    if (std::memcmp(&font, m_template.GetLogFont(), sizeof font) == 0 &&
        m_template.m_fDeviation == deviation.GetValue() && m_template.m_fExtrusion == extrusion.GetValue() &&
        m_template.m_nFormat == format)
        return;
    m_pCurrentElement = nullptr;
    m_cacheUser.ReleaseAll();
    m_template.SetLogfont(font);
    m_template.m_fDeviation = deviation.GetValue();
    m_template.m_nFormat = format;
    m_template.m_fExtrusion = extrusion.GetValue();
}

int CVFontStyle::MakeGlyphDisplayLists(CVGLRenderArea* area, unsigned int& listBase)
{
    listBase = 0;
    // This can leave another context current; Render switches back to its own area afterwards.
    CVGLRenderArea* cacheArea = MakeCacheCurrent(area);
    if (!cacheArea)
        return 0;
    HDC hdc = cacheArea->GetHdc();
    UpdateFontTemplate(hdc);
    CVCache* cache = cacheArea->GetFontCache();
    if (auto* found = static_cast<CVOutlineFontCacheElement*>(cache->Find(&m_template))) {
        found->AddUser(&m_cacheUser);
        m_cacheUser.AddCache(cache);
        m_pCurrentElement = found;
        listBase = found->GetBaseName();
        return 1;
    }
    // A local copy, because SelectFont may change the face and charset and the template must stay
    // equal to what GetLogfont returns.
    LOGFONT font = m_template.GetLogfont();
    SelectFont(hdc, font);
    auto* element = new CVOutlineFontCacheElement(m_template);
    const unsigned int base = element->GetBaseName();
    const BOOL made = wglUseFontOutlines(hdc, 0, kGlyphs, base, element->m_fDeviation, element->m_fExtrusion,
                                         element->m_nFormat, element->GetMetrics());
    // Done before the result is checked, so the font is released on failure as well.
    UnSelectFont(hdc);
    if (!made) {
        // The element has not been given to the cache yet, so it is still this method's to delete.
        delete element;
        m_pCurrentElement = nullptr;
        return 0;
    }
    m_cacheUser.AddElement(cache, element);
    m_pCurrentElement = element;
    listBase = base;
    return 1;
}

TextSizeStruct CVFontStyle::MeasureString(const CString& text) const
{
    TextSizeStruct measured{0, 0, 0};
    if (!m_pCurrentElement)
        return measured;
    const GLYPHMETRICSFLOAT* metrics = m_pCurrentElement->GetMetrics();
    const std::string bytes = GlyphBytes(text);
    for (unsigned char c : bytes) {
        const GLYPHMETRICSFLOAT& m = metrics[c];
        measured.width += m.gmfCellIncX;
        if (m.gmfptGlyphOrigin.y > measured.ascent)
            measured.ascent = m.gmfBlackBoxY;
        // The part of the glyph box below the baseline: a box 0.7 high with its top at 0.5 gives
        // 0.2. The running value starts at 0, so glyphs floating above the baseline do not make it
        // negative.
        measured.descent = std::max(measured.descent, m.gmfBlackBoxY - m.gmfptGlyphOrigin.y);
    }
    // The last glyph counts with its box width instead of its advance. With advances 0.6 and 0.5
    // and a last box 0.4 wide, 1.1 becomes 1.0. A trailing space keeps its full advance.
    if (!bytes.empty() && bytes.back() != ' ') {
        const GLYPHMETRICSFLOAT& last = metrics[static_cast<unsigned char>(bytes.back())];
        measured.width -= last.gmfCellIncX - last.gmfBlackBoxX;
    }
    return measured;
}

void CVFontStyle::GetTextSize(const CString& text, TextSizeStruct& textSize, CVGLRenderArea* area)
{
    unsigned int listBase = 0;
    textSize = TextSizeStruct{0, 0, 0};
    if (!MakeGlyphDisplayLists(area, listBase))
        return;
    const TextSizeStruct em = MeasureString(text);
    const float scale = size.GetValue();
    textSize = TextSizeStruct{em.width * scale, em.ascent * scale, em.descent * scale};
}

void CVFontStyle::Render(CVState*, CVGLRenderArea* area, CVAppearance*, CVText* text)
{
    const CVMFString& strings = text->string;
    // Flat glyphs stay visible from behind.
    const bool flat = std::fabs(extrusion.GetValue()) < 1e-7f;
    // Remembered so that culling is turned back on only if the caller had it on.
    const bool culling = glIsEnabled(GL_CULL_FACE);
    if (flat)
        glDisable(GL_CULL_FACE);
    unsigned int listBase = 0;
    if (MakeGlyphDisplayLists(area, listBase)) {
        // Must come before glListBase, since the list base belongs to the current context.
        area->MakeCurrent();
        glListBase(listBase);
        const CString major = GetMajorJustify(), minor = GetMinorJustify();
        const float scale = size.GetValue();
        for (int i = 0; i < strings.GetNum(); ++i) {
            glLoadName(static_cast<GLuint>(i));  // the line is the pick detail
            const TextSizeStruct em = MeasureString(strings[i]);
            const float lineHeight = em.ascent + em.descent;
            glPushMatrix();
            // Depth is not scaled, so the extrusion keeps its own value whatever the size.
            glScalef(scale, scale, 1);
            float dx = 0, dy = 0;
            if (major == "MIDDLE")
                dx = -em.width / 2;
            else if (major == "END")
                dx = -em.width;
            // With ascent 0.75 and descent 0.25, BEGIN moves by -0.75 and puts the top at 0,
            // MIDDLE by -0.25 so the text spans -0.5 to 0.5, and END by 0.25 so the bottom is at
            // 0. Other values, or none, leave the baseline at 0.
            if (minor == "BEGIN")
                dy = -em.ascent;
            else if (minor == "MIDDLE")
                dy = em.descent - lineHeight / 2;
            else if (minor == "END")
                dy = em.descent;
            glTranslatef(dx, dy, 0);
            glRasterPos4d(0, 0, -1e-7, 1);
            glNormal3f(0, 0, 1);
            const std::string bytes = GlyphBytes(strings[i]);
            // Each byte is an offset from the list base, so 'A' calls listBase + 65. The glyph
            // lists move the matrix by their advance, which the pop undoes before the next string.
            glCallLists(static_cast<GLsizei>(bytes.size()), GL_UNSIGNED_BYTE, bytes.data());
            glPopMatrix();
        }
        glListBase(0);
    }
    if (flat && culling)
        glEnable(GL_CULL_FACE);
}

void CVFontStyle::ComputeBoundingBox(CVState*, CVGLRenderArea* area, CVBox3f* box, CVText* text)
{
    const CVMFString& strings = text->string;
    if (!box || strings.GetNum() == 0)
        return;
    float width = 0, totalHeight = 0, lastHeight = 0, lastDescent = 0;
    for (int i = 0; i < strings.GetNum(); ++i) {
        TextSizeStruct measured;
        GetTextSize(strings[i], measured, area);
        width = std::max(width, measured.width);
        lastHeight = measured.ascent + measured.descent;
        lastDescent = measured.descent;
        totalHeight += lastHeight;
    }
    // Without justification, one string of width 4, ascent 0.75 and descent 0.25 has its center at
    // (2, 0.25), giving x from 0 to 4 and y from -0.25 to 0.75. These sizes already include the
    // size field.
    Point3fStruct center{width / 2, lastHeight / 2 - lastDescent, -extrusion.GetValue() / 2};
    const CString major = GetMajorJustify(), minor = GetMinorJustify();
    if (major == "MIDDLE")
        center.x = 0;
    else if (major == "END")
        center.x = -width / 2;
    if (minor == "BEGIN")
        center.y = -lastHeight / 2;
    else if (minor == "MIDDLE")
        center.y = 0;
    else if (minor == "END")
        center.y = lastHeight / 2;
    box->Union(Point3fStruct{center.x - width / 2, center.y - totalHeight / 2, center.z});
    box->Union(Point3fStruct{center.x + width / 2, center.y + totalHeight / 2, center.z});
}
