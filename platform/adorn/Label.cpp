/*
 * Builds an object's label text from a list of items and draws it into a rectangle.
 * FLabelMap::Draw reads the object's switch and position fields, takes the text from its map and
 * hands both to FLabelFormat::DrawString, which splits, measures, shrinks if need be and places
 * the lines. The map is filled through FLabel::GetString on the first request and keeps that text
 * until UpdateAll, so a changed field value does not show before then. FStatusBar builds from the
 * same kind of item list, but joins the entries on one line.
 */
#include "Label.h"

#include "ValueSource.h"

#include "DV.h"

#include "afxwin.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const WORD kLabelSwitchField = 173;
const WORD kLabelPositionField = 99;

// The lines of a text; line breaks at the end make no lines.
std::vector<CString> SplitLines(const CString& text)
{
    // Carriage returns are dropped wherever they stand, and blank lines inside the text survive:
    // "A\r\n\r\nB\n" gives "A", "" and "B". A text of nothing but line breaks gives an empty list.
    std::vector<CString> lines;
    CString line;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(line);
            line.Empty();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    while (!lines.empty() && lines.back().IsEmpty())
        lines.pop_back();
    return lines;
}

struct TextBlock {
    int width = 0;       // of the longest line
    int lineHeight = 0;
    int height = 0;      // of all lines
};

// Measures with the font selected in the DC at the time, so the caller must select its font first.
// A blank line adds no width but counts a full line height.
TextBlock Measure(CDC* pDC, const std::vector<CString>& lines)
{
    TextBlock block;
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    block.lineHeight = metrics.tmHeight;
    for (const CString& line : lines)
        block.width = std::max<int>(block.width, pDC->GetTextExtent(line).cx);
    block.height = block.lineHeight * static_cast<int>(lines.size());
    return block;
}

}  // namespace

FLabelFormat::FLabelFormat()
{
    m_font.lfHeight = -12;
    m_font.lfWeight = FW_NORMAL;
    std::strcpy(m_font.lfFaceName, "Arial");
}

// Measures at the format's own font size, without the shrinking that DrawString may apply. The old
// font goes back into the DC before the local one is destroyed.
CSize FLabelFormat::GetStringSize(const CString& text, CDC* pDC) const
{
    if (!pDC)
        return CSize(0, 0);
    CFont font;
    font.CreateFontIndirect(&m_font);
    CFont* previous = pDC->SelectObject(&font);
    const TextBlock block = Measure(pDC, SplitLines(text));
    pDC->SelectObject(previous);
    return CSize(block.width, block.height);
}

void FLabelFormat::DrawString(const CString& text, CDC* pDC, const CRect& rect, CWnd*, int position) const
{
    const std::vector<CString> lines = SplitLines(text);
    if (!pDC || lines.empty() || rect.IsRectEmpty())
        return;
    int horizontal = m_horizontal, vertical = m_vertical;
    if (position >= 1 && position <= 9) {
        // Position 6 gives column 2 and row 1: right, vertically centred. The row equals the
        // vertical enum's values, but the column needs mapping because JUSTIFY_RIGHT is 1 and
        // JUSTIFY_HCENTER is 2.
        const int column = (position - 1) % 3;
        horizontal = column == 0 ? JUSTIFY_LEFT : column == 1 ? JUSTIFY_HCENTER : JUSTIFY_RIGHT;
        vertical = (position - 1) / 3;
    }
    // Best fit turns the text only in a rectangle taller than it is wide; a square keeps it
    // horizontal.
    const bool upright = m_orientation == TEXT_VERTICAL ||
                         (m_orientation == TEXT_BEST_FIT && rect.Height() > rect.Width());
    // The extent along the lines and across them.
    const int along = upright ? rect.Height() : rect.Width();
    const int across = upright ? rect.Width() : rect.Height();

    LOGFONT font = m_font;
    // Both angles are in tenths of a degree, so 900 is a quarter turn counterclockwise.
    font.lfEscapement = font.lfOrientation = upright ? 900 : 0;
    CFont made;
    made.CreateFontIndirect(&font);
    // RestoreDC at the end undoes the font, clip, colour, mode and alignment changes together, and
    // takes `made` out of the DC before its destructor runs. A return added in between must
    // restore too.
    const int saved = pDC->SaveDC();
    pDC->SelectObject(&made);
    TextBlock block = Measure(pDC, lines);
    if (m_bScaleToFit && block.width > 0 && (block.width > along || block.height > across)) {
        const double factor = std::min(double(along) / block.width, double(across) / block.height);
        // Points become pixels: 4 points at 96 dpi give 5. A block 200 wide and 20 high in a space
        // of 100 by 30 has the factor 0.5, so a 12 pixel font becomes 6, still above that minimum.
        const int minimum = std::max(1, MulDiv(m_nMinFontSize, pDC->GetDeviceCaps(LOGPIXELSY), 72));
        const int height = std::abs(font.lfHeight ? font.lfHeight : -12);
        font.lfHeight = -std::max(minimum, static_cast<int>(std::floor(height * factor)));
        font.lfWidth = 0;
        // A font must not be deleted while it is selected, so a stock font takes its place until
        // the smaller one is made.
        pDC->SelectStockObject(SYSTEM_FONT);
        made.DeleteObject();
        made.CreateFontIndirect(&font);
        pDC->SelectObject(&made);
        // Glyph widths do not shrink exactly with the height, so the placement below needs fresh
        // measurements. At the minimum size the block may still be larger than the rectangle.
        block = Measure(pDC, lines);
    }
    if (m_bClipping)
        pDC->IntersectClipRect(rect);

    // The block's offsets along and across the lines, from the rectangle's start.
    const int alongSlack = along - block.width, acrossSlack = across - block.height;
    // The slack is negative when the block is too high: with 20 across and a height of 26, bottom
    // justification starts the block 6 pixels before the rectangle.
    const int acrossOffset = vertical == JUSTIFY_TOP ? 0 : vertical == JUSTIFY_VCENTER ? acrossSlack / 2 : acrossSlack;
    CRect box;
    if (upright) {
        // Turned a quarter to the left: lines run upward, their tops face left.
        const int top = horizontal == JUSTIFY_LEFT    ? 0
                        : horizontal == JUSTIFY_RIGHT ? alongSlack
                                                      : alongSlack / 2;
        // Left justification means the bottom edge here. With a rectangle 100 high, a block 60
        // long and right justification, the slack is 40 and the box covers the upper 60 pixels.
        box = CRect(rect.left + acrossOffset, rect.bottom - top - block.width, rect.left + acrossOffset + block.height,
                    rect.bottom - top);
    } else {
        const int left = horizontal == JUSTIFY_LEFT    ? 0
                         : horizontal == JUSTIFY_RIGHT ? alongSlack
                                                       : alongSlack / 2;
        box = CRect(rect.left + left, rect.top + acrossOffset, rect.left + left + block.width,
                    rect.top + acrossOffset + block.height);
    }
    // The background covers the text block, not the whole rectangle.
    if (m_bBackground)
        pDC->FillSolidRect(box, m_background);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_colour);
    pDC->SetTextAlign(TA_TOP | TA_LEFT);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int width = pDC->GetTextExtent(lines[i]).cx;
        // Lines are justified within the block, which is itself already placed: a line of 40 in a
        // block of 60 shifts by 20 for right and 10 for centre.
        const int shift = horizontal == JUSTIFY_LEFT    ? 0
                          : horizontal == JUSTIFY_RIGHT ? block.width - width
                                                        : (block.width - width) / 2;
        const int line = static_cast<int>(i) * block.lineHeight;
        // Turned text starts at the bottom and runs up, so the shift is subtracted from the bottom
        // and further lines step to the right.
        if (upright)
            pDC->TextOut(box.left + line, box.bottom - shift, lines[i]);
        else
            pDC->TextOut(box.left + shift, box.top + line, lines[i]);
    }
    pDC->RestoreDC(saved);
}

void FTextItems::Add(int type, const CString& text, WORD field, int count, BOOL hidden)
{
    FTextItemDefinition item;
    item.m_type = type;
    item.m_text = text;
    item.m_field = field;
    item.m_count = count;
    item.m_bHidden = hidden;
    m_items.push_back(item);
}

void FTextItems::AddString(const CString& text, BOOL hidden)
{
    Add(FTextItemDefinition::ITEM_STRING, text, 0, 0, hidden);
}

void FTextItems::AddValue(WORD field, BOOL hidden)
{
    Add(FTextItemDefinition::ITEM_VALUE, CString(), field, 0, hidden);
}

void FTextItems::AddReturn(int count, BOOL hidden)
{
    Add(FTextItemDefinition::ITEM_RETURN, CString(), 0, count, hidden);
}

// The second argument is ignored. The item yields no text but still counts in GetNumItems and
// takes an index.
void FLabel::AddReserved1(BOOL hidden, BOOL)
{
    Add(FTextItemDefinition::ITEM_RESERVED1, CString(), 0, 0, hidden);
}

BOOL FTextItems::GetItemDefinition(int index, FTextItemDefinition& item) const
{
    // On FALSE the caller's item is left untouched.
    if (index < 0 || index >= GetNumItems())
        return FALSE;
    item = m_items[index];
    return TRUE;
}

// A null object still gets its string items and returns; its value items add nothing. A return
// item with a count of 0 adds no break.
CString FLabel::GetString(const FValueSource* pObject) const
{
    CString text;
    for (const FTextItemDefinition& item : m_items) {
        if (item.m_bHidden)
            continue;
        switch (item.m_type) {
        case FTextItemDefinition::ITEM_STRING:
            text += item.m_text;
            break;
        case FTextItemDefinition::ITEM_VALUE:
            text += ValueText(pObject, item.m_field);
            break;
        case FTextItemDefinition::ITEM_RETURN:
            for (int i = 0; i < item.m_count; ++i)
                text += '\n';
            break;
        default:
            break;
        }
    }
    return text;
}

CString FTextItems::ValueText(const FValueSource* pObject, WORD field)
{
    CDV value;
    if (pObject && pObject->GetFieldValue(field, value, 1) && !value.IsNull())
        return value.GetText();
    return CString();
}

CString FStatusBar::GetString(const FValueSource* pObject) const
{
    CString text;
    bool pendingDelimiter = false;
    for (const FTextItemDefinition& item : m_items) {
        if (item.m_bHidden)
            continue;
        if (item.m_type == FTextItemDefinition::ITEM_RETURN) {
            // The delimiter waits until another shown item follows, so "A", return, return, "B",
            // return gives "A", one delimiter and "B". A return before any text sets nothing
            // pending, and the item's count plays no part.
            pendingDelimiter = !text.IsEmpty();
            continue;
        }
        if (pendingDelimiter) {
            text += m_strDelimiter;
            pendingDelimiter = false;
        }
        if (item.m_type == FTextItemDefinition::ITEM_STRING)
            text += item.m_text;
        else if (item.m_type == FTextItemDefinition::ITEM_VALUE)
            text += ValueText(pObject, item.m_field);
    }
    return text;
}

// The key is the object's address. The returned reference stays good while other objects are
// added, since a std::map does not move its entries, but UpdateAll changes the text behind it.
const CString& FLabelMap::GetString(const FValueSource* pObject)
{
    auto found = m_strings.find(pObject);
    if (found == m_strings.end())
        found = m_strings.emplace(pObject, m_label.GetString(pObject)).first;
    return found->second;
}

// Reads from every object asked about so far, so those objects must still exist when this runs.
void FLabelMap::UpdateAll()
{
    for (auto& [object, text] : m_strings)
        text = m_label.GetString(object);
}

void FLabelMap::Draw(CDC* pDC, const FValueSource* pObject, const CRect& rect, CWnd* pWnd)
{
    if (!pDC || !pObject)
        return;
    CDV value;
    int number = 0;
    if (pObject->GetFieldValue(kLabelSwitchField, value, 0) && value.GetNum(&number) && number == 1)
        return;
    // 0 leaves the placement to the format's justification, which is also the result when the
    // field is missing, not a number or outside 1 to 9. Unlike the text, the switch and position
    // are read afresh at each draw.
    int position = 0;
    value = CDV();
    if (pObject->GetFieldValue(kLabelPositionField, value, 0) && value.GetNum(&number) && number >= 1 && number <= 9)
        position = number;
    const CString& text = GetString(pObject);
    if (!text.IsEmpty())
        m_label.DrawString(text, pDC, rect, pWnd, position);
}
