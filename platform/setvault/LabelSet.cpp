/*
 * Holds one label per hierarchy level in an ordered map and writes labels to two tables. SaveLevel
 * only checks that the set can be written and leaves the rest to CCfgSet; SaveContents sends one
 * level, or with 0 every held level, to WriteLevel. Labels come into being on demand: GetLabel
 * creates a missing one, whereas HasLabel and GetLevels only look.
 */
#include "LabelSet.h"

#include "Label.h"

#include "SqlLiteral.h"

#include "afxdb.h"

IMPLEMENT_DYNAMIC(CLabelSet, CCfgSet)

CLabelSet::CLabelSet(long id, const CString& name, CFGMGR_TYPES type) : CCfgSet(id, name, type) {}

CLabelSet::CLabelSet(const CLabelSet& other) : CCfgSet(other)
{
    for (const auto& [level, pLabel] : other.m_labels)
        m_labels[level] = std::make_unique<FLabel>(*pLabel);
}

CLabelSet::~CLabelSet() = default;

// The returned pointer becomes invalid when SetLabel replaces the level or InitAsDefaultLabelSet
// clears the map. Because this lookup can add an entry, use HasLabel to ask without changing the
// set.
FLabel* CLabelSet::GetLabel(int level)
{
    std::unique_ptr<FLabel>& pLabel = m_labels[level];
    if (!pLabel)
        pLabel = std::make_unique<FLabel>();
    return pLabel.get();
}

BOOL CLabelSet::HasLabel(int level) const { return m_labels.count(level) != 0; }

void CLabelSet::GetLevels(CDWordArray& levels) const
{
    levels.RemoveAll();
    for (const auto& entry : m_labels)
        levels.Add(static_cast<DWORD>(entry.first));
}

void CLabelSet::SetLabel(int level, std::unique_ptr<FLabel> pLabel) { m_labels[level] = std::move(pLabel); }

// The label is fetched through GetLabel, so writing a level that has none creates an empty label
// and stores it.
void CLabelSet::WriteLevel(int level)
{
    CDatabase* pDb = GetDatabase();
    const FLabel* pLabel = GetLabel(level);
    const CString key = CSqlLiteral::Number(GetId()) + ", " + CSqlLiteral::Number(static_cast<long>(level));
    const CString where = " WHERE cfg_set_id = " + CSqlLiteral::Number(GetId()) +
                          " AND level_id = " + CSqlLiteral::Number(static_cast<long>(level));
    // Items are deleted before their label and inserted after it, so none is left without its
    // label row.
    pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_label_items" + where);
    pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_labels" + where);
    const LOGFONT& font = pLabel->GetLogicalFont();
    auto number = [](long value) { return CSqlLiteral::Number(value); };
    pDb->ExecuteSQL(
        "INSERT INTO tsyapp.cfg_labels (cfg_set_id, level_id, orientation, horz_justify, vert_justify, text_color, "
        "back_color, back_visible, scale_to_fit, min_font_size, font_face, font_height, font_weight, font_italic, "
        "font_underline, font_pitch) VALUES (" +
        key + ", " + number(pLabel->GetOrientation()) + ", " + number(pLabel->GetHorizontalJustification()) + ", " +
        number(pLabel->GetVerticalJustification()) + ", " + number(static_cast<long>(pLabel->GetColor())) + ", " +
        number(static_cast<long>(pLabel->GetBackgroundColor())) + ", " + number(pLabel->GetBackgroundVisible() ? 1 : 0) +
        ", " + number(pLabel->GetScaleToFit() ? 1 : 0) + ", " + number(pLabel->GetMinFontSize()) + ", " +
        CSqlLiteral::Text(font.lfFaceName) + ", " + number(font.lfHeight) + ", " + number(font.lfWeight) + ", " +
        number(font.lfItalic ? 1 : 0) + ", " + number(font.lfUnderline ? 1 : 0) + ", " +
        number(font.lfPitchAndFamily) + ")");
    // Positions are stored from 1: item 0 gets item_pos 1.
    for (int i = 0; i < pLabel->GetNumItems(); ++i) {
        FTextItemDefinition item;
        pLabel->GetItemDefinition(i, item);
        pDb->ExecuteSQL("INSERT INTO tsyapp.cfg_label_items (cfg_set_id, level_id, item_pos, item_type, item_text, "
                        "field_id, item_count, hidden) VALUES (" +
                        key + ", " + number(i + 1) + ", " + number(item.m_type) + ", " + CSqlLiteral::Text(item.m_text) +
                        ", " + number(item.m_field) + ", " + number(item.m_count) + ", " +
                        number(item.m_bHidden ? 1 : 0) + ")");
    }
}

void CLabelSet::SaveContents(int level)
{
    if (level != 0) {
        WriteLevel(level);
        return;
    }
    // The levels visited are already keys, so GetLabel inside WriteLevel adds nothing to the map
    // during this loop.
    for (const auto& entry : m_labels)
        WriteLevel(entry.first);
}

BOOL CLabelSet::SaveLevel(int level, int bReportErrors)
{
    // WriteLevel uses the connection and the id without testing them, so both are checked here
    // first.
    if (!GetDatabase() || GetId() <= 0)
        return FALSE;
    return CCfgSet::SaveLevel(level, bReportErrors);
}

void CLabelSet::InitAsDefaultLabelSet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
    m_labels.clear();
}
