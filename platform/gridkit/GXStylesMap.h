// CGXStylesMap: the named base styles of a grid and the user attributes its styles may carry.
#pragma once

#include "GXStyle.h"

#include <map>
#include <memory>
#include <vector>

class CGXStylesMap {
public:
    // The three system base styles every map holds; their ids are fixed.
    enum : WORD { standardStyleId = 1, rowHeaderStyleId = 2, colHeaderStyleId = 3 };

    CGXStylesMap();
    CGXStylesMap(const CGXStylesMap& other);
    CGXStylesMap& operator=(const CGXStylesMap& other);
    ~CGXStylesMap();

    // Registers a named base style (or replaces the one of that name) and returns its id.
    WORD RegisterStyle(LPCTSTR pszName, const CGXStyle& style, BOOL bSystemStyle = FALSE);
    // The id of the base style of that name, 0 when there is none.
    WORD GetBaseStyleId(LPCTSTR pszName) const;
    BOOL LookupStyle(WORD nID, CGXStyle*& pStyle) const;
    BOOL GetStyleName(WORD nID, CString& name) const;
    BOOL IsSystemStyle(WORD nID) const;

    // Makes a user attribute known, with the style its value is shown in when the attribute
    // is edited (the kit's dialogs); its name is the text of the string resource nID.
    void AddUserAttribute(WORD nID, const CGXStyle* pStyle = nullptr);
    void AddUserAttribute(WORD nID, const CGXStyle& style) { AddUserAttribute(nID, &style); }
    BOOL IsUserAttribute(WORD nID) const { return m_userAttributes.count(nID) != 0; }
    // The attribute's registered name ("Tooltip-Text" for 51022), empty when unknown.
    CString GetUserAttributeName(WORD nID) const;
    // The style registered with the attribute, or NULL.
    const CGXStyle* GetUserAttributeStyle(WORD nID) const;
    // The registered attribute ids in ascending order.
    std::vector<WORD> GetUserAttributeIds() const;

private:
    struct BaseStyle {
        CString name;
        CGXStyle style;
        BOOL system = FALSE;
    };
    struct UserAttribute {
        CString name;
        std::unique_ptr<CGXStyle> style;
    };

    std::map<WORD, std::unique_ptr<BaseStyle>> m_baseStyles;
    std::map<WORD, UserAttribute> m_userAttributes;
    WORD m_nextId = colHeaderStyleId + 1;
};
