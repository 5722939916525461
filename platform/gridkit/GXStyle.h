// CGXStyle: the attributes of a cell, a row, a column, a header or a named base style.
// Every attribute is either included (set) or not; a cell's shown style is composed from
// its own style over the styles it inherits (CGXGridCore::ComposeStyleRowCol).
#pragma once

#include "GXBrush.h"
#include "GXDefs.h"
#include "GXFont.h"
#include "core/Object.h"
#include "core/String.h"

#include <map>

// The text of one user attribute of a style, with its numeric readings.
class CGXUserAttribute {
public:
    CGXUserAttribute() = default;
    explicit CGXUserAttribute(const CString& value) : m_value(value) {}

    const CString& GetValue() const { return m_value; }
    LONG GetLongValue() const;
    double GetDoubleValue() const;
    BOOL IsEmpty() const { return m_value.IsEmpty(); }

private:
    CString m_value;
};

class CGXStyle : public CObject {
    DECLARE_DYNAMIC(CGXStyle)
public:
    CGXStyle() = default;
    CGXStyle(const CGXStyle& other);
    CGXStyle& operator=(const CGXStyle& other);
    ~CGXStyle() override = default;

    // Empties the style: no attribute stays included.
    void Free();
    BOOL IsEmpty() const { return m_included == 0 && m_font.IsEmpty() && m_userAttributes.empty(); }

    // Combines another style into this one; see GXModifyType.
    CGXStyle& ChangeStyle(const CGXStyle& style, GXModifyType mt);

    // The cell control (its registered id).
    CGXStyle& SetControl(WORD nControl);
    WORD GetControl() const { return m_control; }
    BOOL GetIncludeControl() const { return Has(attrControl); }
    CGXStyle& SetIncludeControl(BOOL b) { return Include(attrControl, b); }

    // The value, always kept as text; numbers are written as their shortest exact text.
    CGXStyle& SetValue(LPCTSTR value);
    CGXStyle& SetValue(const CString& value);
    CGXStyle& SetValue(int value);
    CGXStyle& SetValue(long value);
    CGXStyle& SetValue(unsigned value);
    CGXStyle& SetValue(unsigned long value);
    CGXStyle& SetValue(WORD value);
    CGXStyle& SetValue(short value);
    CGXStyle& SetValue(float value);
    CGXStyle& SetValue(double value);
    const CString& GetValue() const { return m_value; }
    LONG GetLongValue() const;
    DWORD GetDWordValue() const;
    short GetShortValue() const { return static_cast<short>(GetLongValue()); }
    WORD GetWordValue() const { return static_cast<WORD>(GetDWordValue()); }
    double GetDoubleValue() const;
    BOOL GetIncludeValue() const { return Has(attrValue); }
    CGXStyle& SetIncludeValue(BOOL b) { return Include(attrValue, b); }

    // The choices of list controls, one per line ("\n" between them).
    CGXStyle& SetChoiceList(LPCTSTR choices);
    const CString& GetChoiceList() const { return m_choiceList; }
    BOOL GetIncludeChoiceList() const { return Has(attrChoiceList); }
    CGXStyle& SetIncludeChoiceList(BOOL b) { return Include(attrChoiceList, b); }

    // A pointer the caller keeps with the cell; the grid never frees it.
    CGXStyle& SetItemDataPtr(void* pData);
    void* GetItemDataPtr() const { return m_pItemData; }
    BOOL GetIncludeItemDataPtr() const { return Has(attrItemData); }
    CGXStyle& SetIncludeItemDataPtr(BOOL b) { return Include(attrItemData, b); }

    CGXStyle& SetReadOnly(BOOL b);
    BOOL GetReadOnly() const { return m_bReadOnly; }
    BOOL GetIncludeReadOnly() const { return Has(attrReadOnly); }
    CGXStyle& SetIncludeReadOnly(BOOL b) { return Include(attrReadOnly, b); }

    CGXStyle& SetEnabled(BOOL b);
    BOOL GetEnabled() const { return m_bEnabled; }
    BOOL GetIncludeEnabled() const { return Has(attrEnabled); }
    CGXStyle& SetIncludeEnabled(BOOL b) { return Include(attrEnabled, b); }

    CGXStyle& SetInterior(const CGXBrush& brush);
    CGXStyle& SetInterior(COLORREF color) { return SetInterior(CGXBrush(color)); }
    const CGXBrush& GetInterior() const { return m_interior; }
    BOOL GetIncludeInterior() const { return Has(attrInterior); }
    CGXStyle& SetIncludeInterior(BOOL b) { return Include(attrInterior, b); }

    CGXStyle& SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    BOOL GetIncludeTextColor() const { return Has(attrTextColor); }
    CGXStyle& SetIncludeTextColor(BOOL b) { return Include(attrTextColor, b); }

    // The font; its attributes combine one by one with those of the inherited styles.
    CGXStyle& SetFont(const CGXFont& font, GXModifyType mt = gxOverride);
    const CGXFont& GetFont() const { return m_font; }
    BOOL GetIncludeFont() const { return !m_font.IsEmpty(); }
    CGXStyle& SetIncludeFont(BOOL b);

    // Alignments with the window system's text-drawing flags: left 0, centre 1, right 2;
    // top 0, vertical centre 4, bottom 8.
    CGXStyle& SetHorizontalAlignment(DWORD align);
    DWORD GetHorizontalAlignment() const { return m_horzAlign; }
    BOOL GetIncludeHorizontalAlignment() const { return Has(attrHorzAlign); }
    CGXStyle& SetIncludeHorizontalAlignment(BOOL b) { return Include(attrHorzAlign, b); }
    CGXStyle& SetVerticalAlignment(DWORD align);
    DWORD GetVerticalAlignment() const { return m_vertAlign; }
    BOOL GetIncludeVerticalAlignment() const { return Has(attrVertAlign); }
    CGXStyle& SetIncludeVerticalAlignment(BOOL b) { return Include(attrVertAlign, b); }

    CGXStyle& SetWrapText(BOOL b);
    BOOL GetWrapText() const { return m_bWrapText; }
    BOOL GetIncludeWrapText() const { return Has(attrWrapText); }
    CGXStyle& SetIncludeWrapText(BOOL b) { return Include(attrWrapText, b); }

    // The cell grows to its text (drawing side).
    CGXStyle& SetAutoSize(BOOL b);
    BOOL GetAutoSize() const { return m_bAutoSize; }
    BOOL GetIncludeAutoSize() const { return Has(attrAutoSize); }
    CGXStyle& SetIncludeAutoSize(BOOL b) { return Include(attrAutoSize, b); }

    // Border lines per side; gxBorderAll sets all four.
    CGXStyle& SetBorders(GXBorderType side, const CGXPen& pen);
    const CGXPen& GetBorders(GXBorderType side) const;
    BOOL GetIncludeBorders(GXBorderType side) const;
    CGXStyle& SetIncludeBorders(GXBorderType side, BOOL b);

    CGXStyle& SetDraw3dFrame(GXDraw3dFrameType frame);
    GXDraw3dFrameType GetDraw3dFrame() const { return m_draw3dFrame; }
    BOOL GetIncludeDraw3dFrame() const { return Has(attrDraw3dFrame); }
    CGXStyle& SetIncludeDraw3dFrame(BOOL b) { return Include(attrDraw3dFrame, b); }

    // Most characters an edit control takes; 0 for no limit.
    CGXStyle& SetMaxLength(WORD nLength);
    WORD GetMaxLength() const { return m_maxLength; }
    BOOL GetIncludeMaxLength() const { return Has(attrMaxLength); }
    CGXStyle& SetIncludeMaxLength(BOOL b) { return Include(attrMaxLength, b); }

    // Number format (GX_FMT_...) and decimals of numeric values.
    CGXStyle& SetFormat(WORD nFormat);
    WORD GetFormat() const { return m_format; }
    BOOL GetIncludeFormat() const { return Has(attrFormat); }
    CGXStyle& SetIncludeFormat(BOOL b) { return Include(attrFormat, b); }
    CGXStyle& SetPlaces(WORD nPlaces);
    WORD GetPlaces() const { return m_places; }
    BOOL GetIncludePlaces() const { return Has(attrPlaces); }
    CGXStyle& SetIncludePlaces(BOOL b) { return Include(attrPlaces, b); }

    // A named base style of the grid's styles map that this style inherits from.
    CGXStyle& SetBaseStyle(WORD nBaseStyleId);
    WORD GetBaseStyle() const { return m_baseStyle; }
    BOOL GetIncludeBaseStyle() const { return Has(attrBaseStyle); }
    CGXStyle& SetIncludeBaseStyle(BOOL b) { return Include(attrBaseStyle, b); }

    // User attributes: texts stored under an id registered with the grid's styles map.
    CGXStyle& SetUserAttribute(WORD nID, const CString& value);
    CGXStyle& SetUserAttribute(WORD nID, LPCTSTR value) { return SetUserAttribute(nID, CString(value)); }
    CGXStyle& SetUserAttribute(WORD nID, LONG value);
    CGXStyle& SetUserAttribute(WORD nID, double value);
    // The attribute, or an empty one when the style does not include it.
    const CGXUserAttribute& GetUserAttribute(WORD nID) const;
    void GetUserAttribute(WORD nID, CString& value) const { value = GetUserAttribute(nID).GetValue(); }
    BOOL GetIncludeUserAttribute(WORD nID) const { return m_userAttributes.count(nID) != 0; }
    CGXStyle& SetIncludeUserAttribute(WORD nID, BOOL b);
    const std::map<WORD, CGXUserAttribute>& GetUserAttributes() const { return m_userAttributes; }

    bool operator==(const CGXStyle& other) const;

private:
    enum Attribute : unsigned {
        attrControl = 1u << 0,
        attrValue = 1u << 1,
        attrChoiceList = 1u << 2,
        attrItemData = 1u << 3,
        attrReadOnly = 1u << 4,
        attrEnabled = 1u << 5,
        attrInterior = 1u << 6,
        attrTextColor = 1u << 7,
        attrHorzAlign = 1u << 8,
        attrVertAlign = 1u << 9,
        attrWrapText = 1u << 10,
        attrAutoSize = 1u << 11,
        attrBorderLeft = 1u << 12,
        attrBorderRight = 1u << 13,
        attrBorderTop = 1u << 14,
        attrBorderBottom = 1u << 15,
        attrDraw3dFrame = 1u << 16,
        attrMaxLength = 1u << 17,
        attrFormat = 1u << 18,
        attrPlaces = 1u << 19,
        attrBaseStyle = 1u << 20,
    };

    BOOL Has(unsigned attr) const { return (m_included & attr) != 0; }
    CGXStyle& Include(unsigned attr, BOOL b);
    static unsigned BorderBits(GXBorderType side);
    void CopyAttributes(const CGXStyle& style, unsigned attrs);

    unsigned m_included = 0;
    WORD m_control = 0;
    CString m_value;
    CString m_choiceList;
    void* m_pItemData = nullptr;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bEnabled = TRUE;
    CGXBrush m_interior;
    COLORREF m_textColor = RGB(0, 0, 0);
    CGXFont m_font;
    DWORD m_horzAlign = 0;
    DWORD m_vertAlign = 0;
    BOOL m_bWrapText = FALSE;
    BOOL m_bAutoSize = FALSE;
    CGXPen m_borders[4];
    GXDraw3dFrameType m_draw3dFrame = gxFrameNormal;
    WORD m_maxLength = 0;
    WORD m_format = GX_FMT_DEFAULT;
    WORD m_places = 0;
    WORD m_baseStyle = 0;
    std::map<WORD, CGXUserAttribute> m_userAttributes;
};
