#include "GXStylesMap.h"

#include "GXResources.h"

CGXStylesMap::CGXStylesMap()
{
    auto add = [this](WORD id, UINT nNameID, const CGXStyle& style) {
        m_baseStyles[id] = std::make_unique<BaseStyle>(BaseStyle{GXLoadString(nNameID), style, TRUE});
    };
    // The standard style every cell falls back on, and the headers over it.
    CGXStyle standard;
    standard.SetControl(GX_IDS_CTRL_EDIT)
        .SetValue("")
        .SetChoiceList("")
        .SetReadOnly(FALSE)
        .SetEnabled(TRUE)
        .SetInterior(CGXBrush(RGB(255, 255, 255)))
        .SetTextColor(RGB(0, 0, 0))
        .SetFont(CGXFont().SetFaceName("Sans Serif").SetSize(9).SetWeight(400).SetItalic(FALSE).SetUnderline(FALSE).SetStrikeOut(FALSE))
        .SetHorizontalAlignment(0)
        .SetVerticalAlignment(0)
        .SetWrapText(TRUE)
        .SetAutoSize(FALSE)
        .SetBorders(gxBorderAll, CGXPen(GX_PS_NULL, 1, RGB(0, 0, 0)))
        .SetDraw3dFrame(gxFrameNormal)
        .SetMaxLength(0)
        .SetFormat(GX_FMT_DEFAULT)
        .SetPlaces(0);
    add(standardStyleId, GX_IDS_STYLE_STANDARD, standard);
    CGXStyle header;
    header.SetControl(GX_IDS_CTRL_HEADER)
        .SetInterior(CGXBrush(RGB(192, 192, 192)))
        .SetHorizontalAlignment(1)
        .SetVerticalAlignment(4)
        .SetBaseStyle(standardStyleId);
    add(rowHeaderStyleId, GX_IDS_STYLE_ROWHEADER, header);
    add(colHeaderStyleId, GX_IDS_STYLE_COLHEADER, header);
}

CGXStylesMap::CGXStylesMap(const CGXStylesMap& other) { *this = other; }

CGXStylesMap& CGXStylesMap::operator=(const CGXStylesMap& other)
{
    if (this == &other)
        return *this;
    m_baseStyles.clear();
    for (const auto& [id, base] : other.m_baseStyles)
        m_baseStyles[id] = std::make_unique<BaseStyle>(*base);
    m_userAttributes.clear();
    for (const auto& [id, attribute] : other.m_userAttributes)
        m_userAttributes[id] = UserAttribute{
            attribute.name, attribute.style ? std::make_unique<CGXStyle>(*attribute.style) : nullptr};
    m_nextId = other.m_nextId;
    return *this;
}

CGXStylesMap::~CGXStylesMap() = default;

WORD CGXStylesMap::RegisterStyle(LPCTSTR pszName, const CGXStyle& style, BOOL bSystemStyle)
{
    WORD id = GetBaseStyleId(pszName);
    if (id != 0) {
        m_baseStyles[id]->style = style;
        return id;
    }
    id = m_nextId++;
    m_baseStyles[id] = std::make_unique<BaseStyle>(BaseStyle{CString(pszName), style, bSystemStyle});
    return id;
}

WORD CGXStylesMap::GetBaseStyleId(LPCTSTR pszName) const
{
    for (const auto& [id, base] : m_baseStyles)
        if (base->name.CompareNoCase(pszName) == 0)
            return id;
    return 0;
}

BOOL CGXStylesMap::LookupStyle(WORD nID, CGXStyle*& pStyle) const
{
    auto found = m_baseStyles.find(nID);
    if (found == m_baseStyles.end()) {
        pStyle = nullptr;
        return FALSE;
    }
    pStyle = &found->second->style;
    return TRUE;
}

BOOL CGXStylesMap::GetStyleName(WORD nID, CString& name) const
{
    auto found = m_baseStyles.find(nID);
    if (found == m_baseStyles.end())
        return FALSE;
    name = found->second->name;
    return TRUE;
}

BOOL CGXStylesMap::IsSystemStyle(WORD nID) const
{
    auto found = m_baseStyles.find(nID);
    return found != m_baseStyles.end() && found->second->system;
}

void CGXStylesMap::AddUserAttribute(WORD nID, const CGXStyle* pStyle)
{
    UserAttribute& attribute = m_userAttributes[nID];
    attribute.name = GXLoadString(nID);
    attribute.style = pStyle ? std::make_unique<CGXStyle>(*pStyle) : nullptr;
}

CString CGXStylesMap::GetUserAttributeName(WORD nID) const
{
    auto found = m_userAttributes.find(nID);
    return found == m_userAttributes.end() ? CString() : found->second.name;
}

const CGXStyle* CGXStylesMap::GetUserAttributeStyle(WORD nID) const
{
    auto found = m_userAttributes.find(nID);
    return found == m_userAttributes.end() ? nullptr : found->second.style.get();
}

std::vector<WORD> CGXStylesMap::GetUserAttributeIds() const
{
    std::vector<WORD> ids;
    for (const auto& entry : m_userAttributes)
        ids.push_back(entry.first);
    return ids;
}
