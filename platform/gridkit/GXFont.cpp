#include "GXFont.h"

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
