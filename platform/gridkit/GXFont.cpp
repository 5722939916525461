#include "GXFont.h"

#include "gdi/GdiTypes.h"

#include <cmath>
#include <cstring>

namespace {
const double screenPixelsPerInch = 96.0;
}  // namespace

CGXFont& CGXFont::SetLogFont(const LOGFONT& logFont)
{
    char faceName[LF_FACESIZE + 1] = {};
    std::memcpy(faceName, logFont.lfFaceName, LF_FACESIZE);
    SetFaceName(faceName);
    LONG height = logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
    if (height != 0)
        SetSize(height * 72.0 / screenPixelsPerInch);
    SetWeight(logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight);
    SetItalic(logFont.lfItalic != 0);
    SetUnderline(logFont.lfUnderline != 0);
    SetStrikeOut(logFont.lfStrikeOut != 0);
    return *this;
}

void CGXFont::GetLogFont(LOGFONT& logFont) const
{
    std::memset(&logFont, 0, sizeof logFont);
    std::strncpy(logFont.lfFaceName, m_faceName, LF_FACESIZE - 1);
    logFont.lfHeight = -static_cast<LONG>(std::lround(m_size * screenPixelsPerInch / 72.0));
    logFont.lfWeight = m_weight;
    logFont.lfItalic = m_italic ? 1 : 0;
    logFont.lfUnderline = m_underline ? 1 : 0;
    logFont.lfStrikeOut = m_strikeOut ? 1 : 0;
}

CGXFont& CGXFont::SetFaceName(LPCTSTR name)
{
    m_faceName = name;
    m_included |= faceName;
    return *this;
}

CGXFont& CGXFont::SetSize(double points)
{
    m_size = points;
    m_included |= size;
    return *this;
}

CGXFont& CGXFont::SetWeight(LONG value)
{
    m_weight = value;
    m_included |= weight;
    return *this;
}

CGXFont& CGXFont::SetItalic(BOOL value)
{
    m_italic = value;
    m_included |= italic;
    return *this;
}

CGXFont& CGXFont::SetUnderline(BOOL value)
{
    m_underline = value;
    m_included |= underline;
    return *this;
}

CGXFont& CGXFont::SetStrikeOut(BOOL value)
{
    m_strikeOut = value;
    m_included |= strikeOut;
    return *this;
}

CGXFont& CGXFont::ChangeFont(const CGXFont& font, GXModifyType mt)
{
    if (mt == gxCopy) {
        *this = font;
        return *this;
    }
    if (mt == gxExclude) {
        m_included &= ~font.m_included;
        return *this;
    }
    // Attributes the other font has and this one takes: all for override, missing ones for apply-new.
    unsigned take = mt == gxOverride ? font.m_included : font.m_included & ~m_included;
    if (take & faceName)
        m_faceName = font.m_faceName;
    if (take & size)
        m_size = font.m_size;
    if (take & weight)
        m_weight = font.m_weight;
    if (take & italic)
        m_italic = font.m_italic;
    if (take & underline)
        m_underline = font.m_underline;
    if (take & strikeOut)
        m_strikeOut = font.m_strikeOut;
    m_included |= take;
    return *this;
}

bool CGXFont::operator==(const CGXFont& other) const
{
    if (m_included != other.m_included)
        return false;
    return (!GetIncludeFaceName() || m_faceName == other.m_faceName) && (!GetIncludeSize() || m_size == other.m_size) &&
           (!GetIncludeWeight() || m_weight == other.m_weight) && (!GetIncludeItalic() || m_italic == other.m_italic) &&
           (!GetIncludeUnderline() || m_underline == other.m_underline) &&
           (!GetIncludeStrikeOut() || m_strikeOut == other.m_strikeOut);
}
