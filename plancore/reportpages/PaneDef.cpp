/*
 * Holds one pane's state and carries its text to and from saved overlay items. Both constructors
 * and Reset share one empty state: no content, no marks, empty strings and an encoded field count
 * of -1. CopyToOverlayItem and CopyFromOverlayItem mirror each other, so a member added to one
 * needs its counterpart in the other. Both act on fields/text panes alone, which means the content
 * type must be set before either is called.
 */
#include "reportpages/PaneDef.h"

#include "PlancoreModule.h"
#include "shell/SmallDialogs.h"

#include "OverlaySet.h"

#include <algorithm>
#include <cstring>

CPaneDef::CPaneDef()
{
    SetRect(0, 0, 0, 0);
    Reset();
}

CPaneDef::CPaneDef(const MBoundingRect& rect)
{
    SetRect(rect.MinX(), rect.MinY(), rect.MaxX(), rect.MaxY());
    Reset();
}

// Names the CObject base explicitly because CObject itself cannot be copied; the members start at
// their defaults and the assignment fills them.
CPaneDef::CPaneDef(const CPaneDef& other) : CObject() { *this = other; }

CPaneDef& CPaneDef::operator=(const CPaneDef& other)
{
    if (this == &other)
        return *this;
    m_strText = other.m_strText;
    m_font = other.m_font;
    m_nEncodedFields = other.m_nEncodedFields;
    // Copies all 25 runs whatever the count says, so the copy matches even when the count is -1.
    for (int i = 0; i < kMaxEncodedFields; ++i)
        m_aEncodedFields[i].Copy(&other.m_aEncodedFields[i]);
    m_rect = other.m_rect;
    m_nContentType = other.m_nContentType;
    m_bHasContent = other.m_bHasContent;
    m_strImagePath = other.m_strImagePath;
    m_strBookmarkName = other.m_strBookmarkName;
    m_strBookmarkId = other.m_strBookmarkId;
    m_strTextRecordId = other.m_strTextRecordId;
    m_bSelected = other.m_bSelected;
    m_bPrimary = other.m_bPrimary;
    return *this;
}

void CPaneDef::SetRect(double left, double top, double right, double bottom)
{
    // Kept as given: while an edge is dragged a pane may turn inside out until it is checked.
    m_rect.MinX() = left;
    m_rect.MinY() = top;
    m_rect.MaxX() = right;
    m_rect.MaxY() = bottom;
    m_rect.SetValid(true);
}

// Leaves the rectangle and the font alone, so a pane can be emptied in place.
void CPaneDef::Reset()
{
    m_nContentType = CONTENT_NONE;
    m_bSelected = 0;
    m_bPrimary = 0;
    m_bHasContent = 0;
    m_strImagePath.Empty();
    m_strBookmarkName.Empty();
    m_strBookmarkId.Empty();
    m_strTextRecordId.Empty();
    m_strText.Empty();
    ResetEncodedFields();
}

void CPaneDef::ResetEncodedFields()
{
    m_nEncodedFields = -1;
    for (EncodedFieldData& field : m_aEncodedFields)
        field.m_nFieldId = 0;
}

void CPaneDef::SetSelected(int bSelected)
{
    m_bSelected = bSelected;
    if (!bSelected)
        m_bPrimary = 0;
}

void CPaneDef::CopyToOverlayItem(CSavedOverlayItemInfo& item) const
{
    if (m_nContentType != CONTENT_FIELDS_TEXT)
        return;
    // Trimmed only to test for blank text; the item receives the untrimmed text with its returns
    // stripped.
    CString text = m_strText;
    text.Trim();
    if (text.IsEmpty())
        return;
    item.m_strText = m_strText;
    StripReturns(item.m_strText);
    // A count of -1 is stored as 0 and one of 30 as 25, which keeps the loop inside the array.
    item.m_nEncodedFields = std::clamp(m_nEncodedFields, 0, static_cast<int>(kMaxEncodedFields));
    for (int i = 0; i < item.m_nEncodedFields; ++i)
        item.m_aEncodedFields[i].Copy(&m_aEncodedFields[i]);
    item.m_lHeight = m_font.lfHeight;
    item.m_lWeight = m_font.lfWeight;
    item.m_bItalic = m_font.lfItalic;
    item.m_bUnderline = m_font.lfUnderline;
    item.m_nPitchAndFamily = m_font.lfPitchAndFamily;
    item.m_strFaceName = m_font.lfFaceName;
}

void CPaneDef::CopyFromOverlayItem(const CSavedOverlayItemInfo& item)
{
    if (m_nContentType != CONTENT_FIELDS_TEXT)
        return;
    m_strText = item.m_strText;
    m_strText.Trim();
    StripReturns(m_strText);
    // Blank text drops the runs but keeps the pane's current font.
    if (m_strText.IsEmpty()) {
        ResetEncodedFields();
        return;
    }
    // Runs at or past the new count keep their old contents, so readers must stop at
    // m_nEncodedFields.
    m_nEncodedFields = std::clamp(item.m_nEncodedFields, 0, static_cast<int>(kMaxEncodedFields));
    for (int i = 0; i < m_nEncodedFields; ++i)
        m_aEncodedFields[i].Copy(&item.m_aEncodedFields[i]);
    m_font.lfHeight = item.m_lHeight;
    m_font.lfWeight = item.m_lWeight;
    m_font.lfItalic = item.m_bItalic;
    m_font.lfUnderline = item.m_bUnderline;
    m_font.lfPitchAndFamily = item.m_nPitchAndFamily;
    std::memset(m_font.lfFaceName, 0, sizeof m_font.lfFaceName);
    // Takes at most 31 of the 32 bytes, so the cleared last byte still ends the name.
    const size_t bytes = std::min<size_t>(item.m_strFaceName.GetLength(), LF_FACESIZE - 1);
    std::memcpy(m_font.lfFaceName, item.m_strFaceName.GetString(), bytes);
}

CString CPaneDef::GetContentTypeName(ContentType type)
{
    if (type < CONTENT_NONE || type > CONTENT_LAYOUT_WINDOW)
        return CString();
    // The offset puts type -1 at 55071 and type 3 at 55075, so the strings must stay in the order
    // of the enum.
    return ResourceText(55072 + type);
}
