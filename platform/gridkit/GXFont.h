// CGXFont: the font of a cell's style. Each attribute is set on its own, so that a style
// over a base style can change the weight alone and keep the face and size of the base.
#pragma once

#include "GXDefs.h"
#include "core/String.h"

struct tagLOGFONTA;

class CGXFont {
public:
    CGXFont() = default;
    // A font with every attribute of the logical font (its height in screen pixels at 96
    // pixels per inch; a negative height is the character height, a positive one the cell's).
    explicit CGXFont(const tagLOGFONTA& logFont) { SetLogFont(logFont); }
    CGXFont& SetLogFont(const tagLOGFONTA& logFont);
    // The font as a logical font for the screen; attributes not included take the defaults.
    void GetLogFont(tagLOGFONTA& logFont) const;

    CGXFont& SetFaceName(LPCTSTR faceName);
    CGXFont& SetSize(double points);  // in points
    CGXFont& SetWeight(LONG weight);  // 400 normal, 700 bold
    CGXFont& SetBold(BOOL bold) { return SetWeight(bold ? 700 : 400); }
    CGXFont& SetItalic(BOOL italic);
    CGXFont& SetUnderline(BOOL underline);
    CGXFont& SetStrikeOut(BOOL strikeOut);

    const CString& GetFaceName() const { return m_faceName; }
    double GetSize() const { return m_size; }
    LONG GetWeight() const { return m_weight; }
    BOOL GetBold() const { return m_weight >= 600; }
    BOOL GetItalic() const { return m_italic; }
    BOOL GetUnderline() const { return m_underline; }
    BOOL GetStrikeOut() const { return m_strikeOut; }

    BOOL GetIncludeFaceName() const { return (m_included & faceName) != 0; }
    BOOL GetIncludeSize() const { return (m_included & size) != 0; }
    BOOL GetIncludeWeight() const { return (m_included & weight) != 0; }
    BOOL GetIncludeItalic() const { return (m_included & italic) != 0; }
    BOOL GetIncludeUnderline() const { return (m_included & underline) != 0; }
    BOOL GetIncludeStrikeOut() const { return (m_included & strikeOut) != 0; }
    BOOL IsEmpty() const { return m_included == 0; }

    // Combines another font's attributes into this one (see GXModifyType).
    CGXFont& ChangeFont(const CGXFont& font, GXModifyType mt);

    bool operator==(const CGXFont& other) const;

private:
    enum Attribute : unsigned { faceName = 1, size = 2, weight = 4, italic = 8, underline = 16, strikeOut = 32 };

    CString m_faceName;
    double m_size = 0;
    LONG m_weight = 400;
    BOOL m_italic = FALSE;
    BOOL m_underline = FALSE;
    BOOL m_strikeOut = FALSE;
    unsigned m_included = 0;
};
