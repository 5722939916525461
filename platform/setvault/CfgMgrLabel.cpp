/*
 * Builds label sets in three queries: the set's own row, its labels by level, and the text items
 * appended to those labels. The two getters run the work through GuardedRead, SetRowById and
 * DefaultSetRow supply the first query, and ReadLabelSet and LoadLabels read without taking the
 * lock themselves. When the first query finds no row, ReadLabelSet returns null.
 */
#include "CfgMgr.h"
#include "CfgMgrRead.h"

#include "LabelSet.h"

#include "Label.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>
#include <cstring>

CLabelSet* CCfgMgr::ReadLabelSet(const CString& sql)
{
    CRecordset rows(m_pDb);
    // Columns are read by position, so every query passed in must select id, name and type in that
    // order. Only the first row counts.
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    std::unique_ptr<CLabelSet> pSet;
    if (!rows.IsEOF()) {
        CString id;
        CString name;
        CString type;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), name);
        rows.GetFieldValue(static_cast<short>(2), type);
        pSet = std::make_unique<CLabelSet>(std::atol(id), name, static_cast<CFGMGR_TYPES>(std::atol(type)));
        pSet->SetDatabase(m_pDb);
    }
    // Closed before LoadLabels opens two more record sets on the same connection; if one throws,
    // the unique_ptr frees the set.
    rows.Close();
    if (pSet)
        LoadLabels(*pSet);
    return pSet.release();
}

CString CCfgMgr::SetRowById(long id)
{
    return "SELECT cfg_set_id, cfg_set_name, cfgmgr_type FROM tsyapp.cfg_sets WHERE cfg_set_id = " +
           CSqlLiteral::Number(id);
}

CString CCfgMgr::DefaultSetRow(CFGMGR_TYPES type)
{
    // Of several flagged sets the lowest id comes first and is the one read.
    return "SELECT cfg_set_id, cfg_set_name, cfgmgr_type FROM tsyapp.cfg_sets WHERE cfgmgr_type = " +
           CSqlLiteral::Number(static_cast<long>(type)) + " AND default_flag = 1 ORDER BY cfg_set_id";
}

CLabelSet* CCfgMgr::GetLabelSet(long id)
{
    // Both the row and the labels are read inside the callback, so whatever GuardedRead puts
    // around it covers the whole set.
    return GuardedRead([&] { return ReadLabelSet(SetRowById(id)); });
}

CLabelSet* CCfgMgr::GetDefaultLabelSet(CFGMGR_TYPES type)
{
    return GuardedRead([&] { return ReadLabelSet(DefaultSetRow(type)); });
}

void CCfgMgr::LoadLabels(CLabelSet& set)
{
    const CString ofSet = " FROM tsyapp.cfg_labels WHERE cfg_set_id = " + CSqlLiteral::Number(set.GetId());
    CRecordset labels(m_pDb);
    labels.Open(CRecordset::forwardOnly,
                "SELECT level_id, orientation, horz_justify, vert_justify, text_color, back_color, back_visible, "
                "scale_to_fit, min_font_size, font_face, font_height, font_weight, font_italic, font_underline, "
                "font_pitch" + ofSet + " ORDER BY level_id",
                CRecordset::readOnly);
    // An empty value reads as 0, so a flag without a value is false.
    auto number = [](CRecordset& rows, short column) {
        CString value;
        rows.GetFieldValue(column, value);
        return std::atol(value);
    };
    for (; !labels.IsEOF(); labels.MoveNext()) {
        auto pLabel = std::make_unique<FLabel>();
        pLabel->SetOrientation(static_cast<FTextOrientation>(number(labels, 1)));
        pLabel->SetHorizontalJustification(static_cast<FHorizontalJustification>(number(labels, 2)));
        pLabel->SetVerticalJustification(static_cast<FVerticalJustification>(number(labels, 3)));
        pLabel->SetColor(static_cast<COLORREF>(number(labels, 4)));
        pLabel->SetBackgroundColor(static_cast<COLORREF>(number(labels, 5)));
        pLabel->SetBackgroundVisible(number(labels, 6) != 0);
        pLabel->SetScaleToFit(number(labels, 7) != 0);
        pLabel->SetMinFontSize(static_cast<int>(number(labels, 8)));
        // Zeroing keeps the fields without a column at 0 and ends the face name: strncpy copies at
        // most LF_FACESIZE - 1 characters and adds no terminator to a longer name.
        LOGFONT font{};
        CString face;
        labels.GetFieldValue(static_cast<short>(9), face);
        std::strncpy(font.lfFaceName, face.GetString(), LF_FACESIZE - 1);
        font.lfHeight = number(labels, 10);
        font.lfWeight = number(labels, 11);
        font.lfItalic = number(labels, 12) ? 1 : 0;
        font.lfUnderline = number(labels, 13) ? 1 : 0;
        font.lfPitchAndFamily = static_cast<BYTE>(number(labels, 14));
        pLabel->SetLogicalFont(font);
        // The set takes over the label here, so the item pass below has to reach it through
        // GetLabel.
        set.SetLabel(static_cast<int>(number(labels, 0)), std::move(pLabel));
    }
    labels.Close();

    CRecordset items(m_pDb);
    // Items are appended as they are read, so item_pos fixes their order within a label. This pass
    // must follow the labels, or HasLabel would find none.
    items.Open(CRecordset::forwardOnly,
               "SELECT level_id, item_type, item_text, field_id, item_count, hidden FROM tsyapp.cfg_label_items "
               "WHERE cfg_set_id = " + CSqlLiteral::Number(set.GetId()) + " ORDER BY level_id, item_pos",
               CRecordset::readOnly);
    for (; !items.IsEOF(); items.MoveNext()) {
        const int level = static_cast<int>(number(items, 0));
        // Items of a level without its label row are not a label: they are left out.
        if (!set.HasLabel(level))
            continue;
        FLabel* pLabel = set.GetLabel(level);
        const BOOL hidden = number(items, 5) != 0;
        CString text;
        items.GetFieldValue(static_cast<short>(2), text);
        // The type decides which column counts: item_text for a string, field_id for a value,
        // item_count for a return. A type not listed adds nothing.
        switch (number(items, 1)) {
        case FTextItemDefinition::ITEM_VALUE: pLabel->AddValue(static_cast<WORD>(number(items, 3)), hidden); break;
        case FTextItemDefinition::ITEM_STRING: pLabel->AddString(text, hidden); break;
        case FTextItemDefinition::ITEM_RETURN: pLabel->AddReturn(static_cast<int>(number(items, 4)), hidden); break;
        case FTextItemDefinition::ITEM_RESERVED1: pLabel->AddReserved1(hidden, hidden); break;
        default: break;
        }
    }
    items.Close();
}
