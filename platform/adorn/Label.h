// FLabelFormat: how a text is drawn into a window rectangle (font, orientation, justification,
// colours, background, clipping, scale to fit). FLabel: a label definition, a format with a
// list of items (texts, field values, line returns) from which an object's label text is
// built. FLabelMap: a label evaluated over objects, keeping the text of each.
#pragma once

#include "core/Geometry.h"
#include "core/String.h"
#include "core/Types.h"
#include "gdi/GdiTypes.h"

#include <map>
#include <vector>

class CDC;
class CWnd;
class FValueSource;

enum FTextOrientation { TEXT_HORIZONTAL = 0, TEXT_VERTICAL = 1, TEXT_BEST_FIT = 2 };
enum FHorizontalJustification { JUSTIFY_LEFT = 0, JUSTIFY_RIGHT = 1, JUSTIFY_HCENTER = 2 };
enum FVerticalJustification { JUSTIFY_TOP = 0, JUSTIFY_VCENTER = 1, JUSTIFY_BOTTOM = 2 };

class FLabelFormat {
public:
    // Arial 12 pixels, horizontal, left and bottom, black without background, clipped,
    // scaled to fit down to 4 points.
    FLabelFormat();

    void SetLogicalFont(const LOGFONT& font) { m_font = font; }
    const LOGFONT& GetLogicalFont() const { return m_font; }
    void SetOrientation(FTextOrientation orientation) { m_orientation = orientation; }
    FTextOrientation GetOrientation() const { return m_orientation; }
    void SetHorizontalJustification(FHorizontalJustification justification) { m_horizontal = justification; }
    FHorizontalJustification GetHorizontalJustification() const { return m_horizontal; }
    void SetVerticalJustification(FVerticalJustification justification) { m_vertical = justification; }
    FVerticalJustification GetVerticalJustification() const { return m_vertical; }
    void SetColor(COLORREF colour) { m_colour = colour; }
    COLORREF GetColor() const { return m_colour; }
    void SetBackgroundColor(COLORREF colour) { m_background = colour; }
    COLORREF GetBackgroundColor() const { return m_background; }
    void SetBackgroundVisible(BOOL visible) { m_bBackground = visible; }
    BOOL GetBackgroundVisible() const { return m_bBackground; }
    void SetClipping(BOOL clipping) { m_bClipping = clipping; }
    BOOL GetClipping() const { return m_bClipping; }
    void SetScaleToFit(BOOL scale) { m_bScaleToFit = scale; }
    BOOL GetScaleToFit() const { return m_bScaleToFit; }
    // The smallest size, in points, that scaling to fit goes down to.
    void SetMinFontSize(int points) { m_nMinFontSize = points; }
    int GetMinFontSize() const { return m_nMinFontSize; }
    // A size in points that pixel labels of the scene view use instead of the font's height.
    void SetUsePointSize(BOOL use) { m_bUsePointSize = use; }
    BOOL GetUsePointSize() const { return m_bUsePointSize; }
    void SetPointSize(int points) { m_nPointSize = points; }
    int GetPointSize() const { return m_nPointSize; }

    // Draws the text, one line per line break, into the rectangle. Position 0 places it by
    // the format's justification; 1 to 9 on the 3 x 3 grid of the rectangle instead, row by
    // row from the top left. With scale to fit a text larger than the rectangle is drawn in a
    // smaller font, not below the minimum size; with clipping nothing leaves the rectangle.
    void DrawString(const CString& text, CDC* pDC, const CRect& rect, CWnd* pWnd = nullptr, int position = 0) const;
    // The size of the text drawn horizontally in the format's font.
    CSize GetStringSize(const CString& text, CDC* pDC) const;

private:
    LOGFONT m_font{};
    FTextOrientation m_orientation = TEXT_HORIZONTAL;
    FHorizontalJustification m_horizontal = JUSTIFY_LEFT;
    FVerticalJustification m_vertical = JUSTIFY_BOTTOM;
    COLORREF m_colour = RGB(0, 0, 0);
    COLORREF m_background = RGB(255, 255, 255);
    BOOL m_bBackground = FALSE;
    BOOL m_bClipping = TRUE;
    BOOL m_bScaleToFit = TRUE;
    int m_nMinFontSize = 4;
    BOOL m_bUsePointSize = FALSE;
    int m_nPointSize = 0;
};

// One item of a label.
struct FTextItemDefinition {
    enum Type { ITEM_VALUE = 1, ITEM_STRING = 2, ITEM_RETURN = 3, ITEM_RESERVED1 = 4 };
    int m_type = ITEM_STRING;
    CString m_text;     // a string item's text
    WORD m_field = 0;   // a value item's application field
    int m_count = 0;    // a return item's number of lines
    BOOL m_bHidden = FALSE;
};

// The item list of a text definition: labels and status bars build their texts from it.
class FTextItems {
public:
    // Removes every item.
    void Erase() { m_items.clear(); }
    void AddString(const CString& text, BOOL hidden);
    void AddValue(WORD field, BOOL hidden);
    void AddReturn(int count, BOOL hidden);
    int GetNumItems() const { return static_cast<int>(m_items.size()); }
    // FALSE for an index out of range.
    BOOL GetItemDefinition(int index, FTextItemDefinition& item) const;

protected:
    void Add(int type, const CString& text, WORD field, int count, BOOL hidden);
    // A shown value item's text as the object shows it (a coded field by its looked-up text);
    // empty when it has none.
    static CString ValueText(const FValueSource* pObject, WORD field);

    std::vector<FTextItemDefinition> m_items;
};

class FLabel : public FLabelFormat, public FTextItems {
public:
    // Closes a row of the label editor; adds nothing to the text.
    void AddReserved1(BOOL hidden, BOOL);

    // The object's label text: the shown items in order, texts as they are, values as the
    // object shows them (a coded field by its looked-up text; nothing when it has none),
    // returns as line breaks.
    CString GetString(const FValueSource* pObject) const;
};

// A status bar text definition: per shown field an optional caption (a text item), the
// value and a line end, with a delimiter of up to 2 characters that stands between the
// entries on the one line of a status pane.
class FStatusBar : public FTextItems {
public:
    const CString& GetDelimiter() const { return m_strDelimiter; }
    void SetDelimiter(const CString& delimiter) { m_strDelimiter = delimiter.Left(2); }
    // The object's status text: captions and values in order, the delimiter at each line end
    // that has an entry after it.
    CString GetString(const FValueSource* pObject) const;

private:
    CString m_strDelimiter;
};

class FLabelMap {
public:
    explicit FLabelMap(const FLabel& label) : m_label(label) {}

    const FLabel& GetLabel() const { return m_label; }
    // The object's text, built on the first question and kept.
    const CString& GetString(const FValueSource* pObject);
    // Builds every kept text again.
    void UpdateAll();
    // Draws the object's label into the rectangle: nothing when the object's label switch
    // (field 173) is 1 or its text is empty; at the object's own position (field 99, 1 to 9)
    // when it has one.
    void Draw(CDC* pDC, const FValueSource* pObject, const CRect& rect, CWnd* pWnd);

private:
    FLabel m_label;
    std::map<const FValueSource*, CString> m_strings;
};
