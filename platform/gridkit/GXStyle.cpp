/*
 * Holds the attributes of a cell together with a bit mask, m_included, telling which of them are
 * set. Setters store a value and raise its bit; ChangeStyle merges two styles by combining their
 * masks. The font and the user attributes stand outside the mask: the font is merged by its own
 * ChangeFont, and a user attribute is set simply by being in the map. Cell values are kept as
 * text, so numbers are converted on the way in and parsed on the way out.
 */
#include "GXStyle.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CGXStyle, CObject)

namespace {

// The shortest text that reads back as the same number.
CString NumberText(double value)
{
    char buffer[40];
    // 15 digits keep 0.1 as "0.1"; one third needs 16 to read back unchanged, and 17 are enough
    // for every finite double.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return CString(buffer);
}

CString IntegerText(long long value)
{
    // The longest 64-bit number takes 20 characters with its sign, so 24 leave room for the
    // terminator.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    return CString(buffer);
}

CString UnsignedText(unsigned long long value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llu", value);
    return CString(buffer);
}

// One shared empty attribute, so that GetUserAttribute can return a reference even for an id that
// is not set.
const CGXUserAttribute& EmptyUserAttribute()
{
    static const CGXUserAttribute empty;
    return empty;
}

}  // namespace

// Text that does not begin with a number gives 0, and anything after the number is ignored:
// "12abc" gives 12.
LONG CGXUserAttribute::GetLongValue() const { return std::atol(m_value); }

double CGXUserAttribute::GetDoubleValue() const { return std::atof(m_value); }

CGXStyle::CGXStyle(const CGXStyle& other) : CObject() { *this = other; }

// Copies every attribute, included or not, along with the mask. The item data is copied as a
// pointer, so both styles then refer to the same data. An attribute added to the class has to be
// added here, in CopyAttributes and in operator==.
CGXStyle& CGXStyle::operator=(const CGXStyle& other)
{
    if (this == &other)
        return *this;
    m_included = other.m_included;
    m_control = other.m_control;
    m_value = other.m_value;
    m_choiceList = other.m_choiceList;
    m_pItemData = other.m_pItemData;
    m_bReadOnly = other.m_bReadOnly;
    m_bEnabled = other.m_bEnabled;
    m_interior = other.m_interior;
    m_textColor = other.m_textColor;
    m_font = other.m_font;
    m_horzAlign = other.m_horzAlign;
    m_vertAlign = other.m_vertAlign;
    m_bWrapText = other.m_bWrapText;
    m_bAutoSize = other.m_bAutoSize;
    for (int i = 0; i < 4; ++i)
        m_borders[i] = other.m_borders[i];
    m_draw3dFrame = other.m_draw3dFrame;
    m_maxLength = other.m_maxLength;
    m_format = other.m_format;
    m_places = other.m_places;
    m_baseStyle = other.m_baseStyle;
    m_userAttributes = other.m_userAttributes;
    return *this;
}

// Assigning a fresh style resets values, mask, font and user attributes in one step.
void CGXStyle::Free() { *this = CGXStyle(); }

// Changes only the mask; an excluded attribute keeps its stored value, which operator== therefore
// has to disregard.
CGXStyle& CGXStyle::Include(unsigned attr, BOOL b)
{
    if (b)
        m_included |= attr;
    else
        m_included &= ~attr;
    return *this;
}

// Takes over the attributes named in attrs and marks them as included, leaving the others alone.
// It does not check that s includes them, so callers choose the mask. Font and user attributes are
// not touched; ChangeStyle handles those itself.
void CGXStyle::CopyAttributes(const CGXStyle& s, unsigned attrs)
{
    if (attrs & attrControl)
        m_control = s.m_control;
    if (attrs & attrValue)
        m_value = s.m_value;
    if (attrs & attrChoiceList)
        m_choiceList = s.m_choiceList;
    if (attrs & attrItemData)
        m_pItemData = s.m_pItemData;
    if (attrs & attrReadOnly)
        m_bReadOnly = s.m_bReadOnly;
    if (attrs & attrEnabled)
        m_bEnabled = s.m_bEnabled;
    if (attrs & attrInterior)
        m_interior = s.m_interior;
    if (attrs & attrTextColor)
        m_textColor = s.m_textColor;
    if (attrs & attrHorzAlign)
        m_horzAlign = s.m_horzAlign;
    if (attrs & attrVertAlign)
        m_vertAlign = s.m_vertAlign;
    if (attrs & attrWrapText)
        m_bWrapText = s.m_bWrapText;
    if (attrs & attrAutoSize)
        m_bAutoSize = s.m_bAutoSize;
    // The side values from gxBorderLeft to gxBorderBottom double as indexes into m_borders, so
    // they must stay consecutive.
    for (int side = gxBorderLeft; side <= gxBorderBottom; ++side)
        if (attrs & BorderBits(static_cast<GXBorderType>(side)))
            m_borders[side] = s.m_borders[side];
    if (attrs & attrDraw3dFrame)
        m_draw3dFrame = s.m_draw3dFrame;
    if (attrs & attrMaxLength)
        m_maxLength = s.m_maxLength;
    if (attrs & attrFormat)
        m_format = s.m_format;
    if (attrs & attrPlaces)
        m_places = s.m_places;
    if (attrs & attrBaseStyle)
        m_baseStyle = s.m_baseStyle;
    m_included |= attrs;
}

// Suppose this style has the value "5" and the other has the value "7" and read-only. gxOverride
// gives "7" and read-only; gxApplyNew keeps "5" and adds read-only; gxExclude drops the value here
// because the other style includes one; gxCopy replaces everything, including what only this style
// had.
CGXStyle& CGXStyle::ChangeStyle(const CGXStyle& style, GXModifyType mt)
{
    switch (mt) {
    case gxCopy:
        return *this = style;
    case gxExclude:
        // What counts is which attributes the other style includes, not whether their values
        // agree.
        m_included &= ~style.m_included;
        m_font.ChangeFont(style.m_font, gxExclude);
        for (const auto& entry : style.m_userAttributes)
            m_userAttributes.erase(entry.first);
        return *this;
    case gxOverride:
        CopyAttributes(style, style.m_included);
        m_font.ChangeFont(style.m_font, gxOverride);
        for (const auto& entry : style.m_userAttributes)
            m_userAttributes[entry.first] = entry.second;
        return *this;
    case gxApplyNew:
        // Masking out the bits already set here limits the copy to the gaps.
        CopyAttributes(style, style.m_included & ~m_included);
        m_font.ChangeFont(style.m_font, gxApplyNew);
        // emplace leaves an existing entry as it is, unlike the assignment used for gxOverride.
        for (const auto& entry : style.m_userAttributes)
            m_userAttributes.emplace(entry.first, entry.second);
        return *this;
    }
    return *this;
}

CGXStyle& CGXStyle::SetControl(WORD nControl)
{
    m_control = nControl;
    return Include(attrControl, TRUE);
}

CGXStyle& CGXStyle::SetValue(LPCTSTR value)
{
    m_value = value;
    return Include(attrValue, TRUE);
}

CGXStyle& CGXStyle::SetValue(const CString& value)
{
    m_value = value;
    return Include(attrValue, TRUE);
}

CGXStyle& CGXStyle::SetValue(int value) { return SetValue(IntegerText(value)); }
CGXStyle& CGXStyle::SetValue(long value) { return SetValue(IntegerText(value)); }
CGXStyle& CGXStyle::SetValue(unsigned value) { return SetValue(UnsignedText(value)); }
CGXStyle& CGXStyle::SetValue(unsigned long value) { return SetValue(UnsignedText(value)); }
CGXStyle& CGXStyle::SetValue(WORD value) { return SetValue(UnsignedText(value)); }
CGXStyle& CGXStyle::SetValue(short value) { return SetValue(IntegerText(value)); }
// The float is widened to double first, so 0.1f is stored as "0.10000000149011612".
CGXStyle& CGXStyle::SetValue(float value) { return SetValue(NumberText(value)); }
CGXStyle& CGXStyle::SetValue(double value) { return SetValue(NumberText(value)); }

LONG CGXStyle::GetLongValue() const { return std::atol(m_value); }

// Read as unsigned, so values above the range of a signed 32-bit number survive.
DWORD CGXStyle::GetDWordValue() const { return static_cast<DWORD>(std::strtoul(m_value, nullptr, 10)); }

double CGXStyle::GetDoubleValue() const { return std::atof(m_value); }

CGXStyle& CGXStyle::SetChoiceList(LPCTSTR choices)
{
    m_choiceList = choices;
    return Include(attrChoiceList, TRUE);
}

// Only the pointer is kept; the style never deletes what it points to.
CGXStyle& CGXStyle::SetItemDataPtr(void* pData)
{
    m_pItemData = pData;
    return Include(attrItemData, TRUE);
}

CGXStyle& CGXStyle::SetReadOnly(BOOL b)
{
    m_bReadOnly = b;
    return Include(attrReadOnly, TRUE);
}

CGXStyle& CGXStyle::SetEnabled(BOOL b)
{
    m_bEnabled = b;
    return Include(attrEnabled, TRUE);
}

CGXStyle& CGXStyle::SetInterior(const CGXBrush& brush)
{
    m_interior = brush;
    return Include(attrInterior, TRUE);
}

CGXStyle& CGXStyle::SetTextColor(COLORREF color)
{
    m_textColor = color;
    return Include(attrTextColor, TRUE);
}

// No mask bit is raised here, because the font keeps track of its own included parts; mt decides
// how the two fonts are merged.
CGXStyle& CGXStyle::SetFont(const CGXFont& font, GXModifyType mt)
{
    m_font.ChangeFont(font, mt);
    return *this;
}

CGXStyle& CGXStyle::SetIncludeFont(BOOL b)
{
    // Excluding the font resets it to a default one. With TRUE nothing changes, as parts become
    // included through SetFont.
    if (!b)
        m_font = CGXFont();
    return *this;
}

CGXStyle& CGXStyle::SetHorizontalAlignment(DWORD align)
{
    m_horzAlign = align;
    return Include(attrHorzAlign, TRUE);
}

CGXStyle& CGXStyle::SetVerticalAlignment(DWORD align)
{
    m_vertAlign = align;
    return Include(attrVertAlign, TRUE);
}

CGXStyle& CGXStyle::SetWrapText(BOOL b)
{
    m_bWrapText = b;
    return Include(attrWrapText, TRUE);
}

CGXStyle& CGXStyle::SetAutoSize(BOOL b)
{
    m_bAutoSize = b;
    return Include(attrAutoSize, TRUE);
}

unsigned CGXStyle::BorderBits(GXBorderType side)
{
    switch (side) {
    case gxBorderLeft:
        return attrBorderLeft;
    case gxBorderRight:
        return attrBorderRight;
    case gxBorderTop:
        return attrBorderTop;
    case gxBorderBottom:
        return attrBorderBottom;
    // Leaves the switch for the return below, which joins the bits of all four sides.
    case gxBorderAll:
        break;
    }
    return attrBorderLeft | attrBorderRight | attrBorderTop | attrBorderBottom;
}

CGXStyle& CGXStyle::SetBorders(GXBorderType side, const CGXPen& pen)
{
    for (int s = gxBorderLeft; s <= gxBorderBottom; ++s)
        if (side == gxBorderAll || side == s)
            m_borders[s] = pen;
    // The mask matches the pens just stored: one bit for a single side, four for gxBorderAll.
    return Include(BorderBits(side), TRUE);
}

const CGXPen& CGXStyle::GetBorders(GXBorderType side) const
{
    // gxBorderAll is no index into the array, so the left pen answers for all sides, even when the
    // others differ.
    return m_borders[side == gxBorderAll ? gxBorderLeft : side];
}

BOOL CGXStyle::GetIncludeBorders(GXBorderType side) const
{
    unsigned bits = BorderBits(side);
    // Comparing with all the bits makes gxBorderAll true only when every side is included; a test
    // for non-zero would accept a single one.
    return (m_included & bits) == bits;
}

CGXStyle& CGXStyle::SetIncludeBorders(GXBorderType side, BOOL b) { return Include(BorderBits(side), b); }

CGXStyle& CGXStyle::SetDraw3dFrame(GXDraw3dFrameType frame)
{
    m_draw3dFrame = frame;
    return Include(attrDraw3dFrame, TRUE);
}

CGXStyle& CGXStyle::SetMaxLength(WORD nLength)
{
    m_maxLength = nLength;
    return Include(attrMaxLength, TRUE);
}

CGXStyle& CGXStyle::SetFormat(WORD nFormat)
{
    m_format = nFormat;
    return Include(attrFormat, TRUE);
}

CGXStyle& CGXStyle::SetPlaces(WORD nPlaces)
{
    m_places = nPlaces;
    return Include(attrPlaces, TRUE);
}

CGXStyle& CGXStyle::SetBaseStyle(WORD nBaseStyleId)
{
    m_baseStyle = nBaseStyleId;
    return Include(attrBaseStyle, TRUE);
}

// Being in the map is what includes the attribute; an existing one is replaced.
CGXStyle& CGXStyle::SetUserAttribute(WORD nID, const CString& value)
{
    m_userAttributes[nID] = CGXUserAttribute(value);
    return *this;
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nID, LONG value) { return SetUserAttribute(nID, IntegerText(value)); }

CGXStyle& CGXStyle::SetUserAttribute(WORD nID, double value) { return SetUserAttribute(nID, NumberText(value)); }

// Uses find and not operator[], which would insert an entry and so mark the attribute as included.
const CGXUserAttribute& CGXStyle::GetUserAttribute(WORD nID) const
{
    auto found = m_userAttributes.find(nID);
    return found == m_userAttributes.end() ? EmptyUserAttribute() : found->second;
}

CGXStyle& CGXStyle::SetIncludeUserAttribute(WORD nID, BOOL b)
{
    if (!b)
        m_userAttributes.erase(nID);
    else
        m_userAttributes.emplace(nID, CGXUserAttribute());
    return *this;
}

bool CGXStyle::operator==(const CGXStyle& o) const
{
    // With equal sizes, finding each id of one map in the other is enough to show that both hold
    // the same ids.
    if (m_included != o.m_included || !(m_font == o.m_font) || m_userAttributes.size() != o.m_userAttributes.size())
        return false;
    for (const auto& [id, attribute] : m_userAttributes) {
        auto found = o.m_userAttributes.find(id);
        if (found == o.m_userAttributes.end() || !(found->second.GetValue() == attribute.GetValue()))
            return false;
    }
    // Only included attributes count.
    CGXStyle a, b;
    // Both masks are equal by now, so one serves for both copies. Attributes outside it stay at
    // their defaults in a and b: a text left in m_value after attrValue was excluded makes no
    // difference to the result.
    a.CopyAttributes(*this, m_included);
    b.CopyAttributes(o, m_included);
    bool bordersEqual = true;
    for (int i = 0; i < 4; ++i)
        bordersEqual = bordersEqual && a.m_borders[i] == b.m_borders[i];
    // Font and user attributes were compared above on the styles themselves, since CopyAttributes
    // does not carry them into a and b.
    return a.m_control == b.m_control && a.m_value == b.m_value && a.m_choiceList == b.m_choiceList &&
           a.m_pItemData == b.m_pItemData && a.m_bReadOnly == b.m_bReadOnly && a.m_bEnabled == b.m_bEnabled &&
           a.m_interior == b.m_interior && a.m_textColor == b.m_textColor && a.m_horzAlign == b.m_horzAlign &&
           a.m_vertAlign == b.m_vertAlign && a.m_bWrapText == b.m_bWrapText && a.m_bAutoSize == b.m_bAutoSize &&
           bordersEqual && a.m_draw3dFrame == b.m_draw3dFrame && a.m_maxLength == b.m_maxLength &&
           a.m_format == b.m_format && a.m_places == b.m_places && a.m_baseStyle == b.m_baseStyle;
}
