/*
 * Holds the page texts of all levels in one pointer array, fills field values into a text, and
 * writes the texts to two tables. COverlaySet owns what the array holds, yet GetOverlayCfg hands
 * out the same pointers, so they last only until DeleteItems runs. Each text carries its own
 * level, by which lookup and saving select it, and array order is the order in which texts are
 * returned and numbered.
 */
#include "OverlaySet.h"

#include "CubeCell.h"
#include "Data.h"

#include <algorithm>

#include "SqlLiteral.h"

#include "afxdb.h"

#include <set>

IMPLEMENT_DYNAMIC(COverlaySet, CCfgSet)

CSavedOverlayItemInfo::CSavedOverlayItemInfo(const CSavedOverlayItemInfo& other) : CObject() { *this = other; }

// Fields are found by their encoded text, not by their stored positions: with the text "Store
// [5]", the run "[5]" and a field value of "North", the result is "Store North". Replace acts on
// every occurrence, so one run also fills repeats.
void CSavedOverlayItemInfo::FillFieldValues(CString& text, const CCubeCell* pRecord, long, const CData* pMasterRec,
                                            const CDataDef*) const
{
    text = m_strText;
    // The count is capped at the array size: a count of 30 still reads 25 runs.
    const int runs = std::min<int>(m_nEncodedFields, kMaxEncodedFields);
    for (int i = 0; i < runs; ++i) {
        const EncodedFieldData& run = m_aEncodedFields[i];
        if (run.m_strEncoded.IsEmpty())
            continue;
        CString value;
        // A field id of 0 or less is looked up in neither record, so its run is replaced by
        // nothing.
        const WORD fieldId = run.m_nFieldId > 0 ? static_cast<WORD>(run.m_nFieldId) : 0;
        CDV holder;
        if (fieldId && pRecord && pRecord->GetValue(fieldId, &holder) && !holder.IsNull())
            value = holder.GetText();
        else if (fieldId && pMasterRec && pMasterRec->GetValue(fieldId, &holder) && !holder.IsNull())
            value = holder.GetText();
        text.Replace(run.m_strEncoded, value);
    }
}

// The copy constructor relies on this too, so a new member has to be added here or copies will
// lose it. The CObject base is not assigned, as MFC does not allow copying it.
CSavedOverlayItemInfo& CSavedOverlayItemInfo::operator=(const CSavedOverlayItemInfo& other)
{
    if (this == &other)
        return *this;
    m_strFaceName = other.m_strFaceName;
    m_nPitchAndFamily = other.m_nPitchAndFamily;
    m_lHeight = other.m_lHeight;
    m_bItalic = other.m_bItalic;
    m_bUnderline = other.m_bUnderline;
    m_lWeight = other.m_lWeight;
    m_nHorzPlacement = other.m_nHorzPlacement;
    m_nVertPlacement = other.m_nVertPlacement;
    m_nLevel = other.m_nLevel;
    m_strText = other.m_strText;
    m_lLevelRecordId = other.m_lLevelRecordId;
    m_bTextItem = other.m_bTextItem;
    m_nKind = other.m_nKind;
    m_nArrowhead = other.m_nArrowhead;
    m_nLineThickness = other.m_nLineThickness;
    m_fX1 = other.m_fX1;
    m_fY1 = other.m_fY1;
    m_fX2 = other.m_fX2;
    m_fY2 = other.m_fY2;
    m_lColor = other.m_lColor;
    m_nHorzJust = other.m_nHorzJust;
    m_nVertJust = other.m_nVertJust;
    m_bScaleToFit = other.m_bScaleToFit;
    m_bPrintOnly = other.m_bPrintOnly;
    m_nEncodedFields = other.m_nEncodedFields;
    for (int i = 0; i < kMaxEncodedFields; ++i)
        m_aEncodedFields[i] = other.m_aEncodedFields[i];
    return *this;
}

// An item held twice in the source becomes two separate objects here.
COverlaySet::COverlaySet(const COverlaySet& other) : CCfgSet(other)
{
    for (INT_PTR i = 0; i < other.m_aItems.GetSize(); ++i)
        m_aItems.Add(new CSavedOverlayItemInfo(*static_cast<const CSavedOverlayItemInfo*>(other.m_aItems.GetAt(i))));
}

COverlaySet::~COverlaySet() { DeleteItems(); }

void COverlaySet::DeleteItems()
{
    // An editor may have put one item in twice: each goes once.
    std::set<void*> deleted;
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i) {
        void* pItem = m_aItems.GetAt(i);
        if (pItem && deleted.insert(pItem).second)
            delete static_cast<CSavedOverlayItemInfo*>(pItem);
    }
    // The array is emptied as well, since the set stays in use after InitAsDefaultOverlaySet and
    // the destructor would otherwise delete the same items again.
    m_aItems.RemoveAll();
}

// The caller's array is emptied first, and the caller must not delete the items it receives.
int COverlaySet::GetOverlayCfg(int level, CPtrArray& items) const
{
    items.RemoveAll();
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i) {
        auto* pItem = static_cast<CSavedOverlayItemInfo*>(m_aItems.GetAt(i));
        if (pItem && pItem->m_nLevel == level)
            items.Add(pItem);
    }
    return static_cast<int>(items.GetSize());
}

void COverlaySet::SaveContents(int level)
{
    CDatabase* pDb = GetDatabase();
    auto number = [](long value) { return CSqlLiteral::Number(value); };
    CString where = " where cfg_set_id = " + number(GetId());
    if (level != 0)
        where += " and level_id = " + number(level);
    pDb->ExecuteSQL("delete from tsyapp.cfg_overlay_fields" + where);
    pDb->ExecuteSQL("delete from tsyapp.cfg_overlay_items" + where);
    long position = 0;
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aItems.GetAt(i));
        // Counted before the skip, so an item gets the same position whether one level or all are
        // saved. With items of levels 2, 3 and 2, saving level 2 writes positions 1 and 3, which
        // still keeps their order.
        ++position;
        // As an argument, level 0 stands for all levels, so a text whose own level is 0 belongs to
        // none and is not stored.
        if (!pItem || pItem->m_nLevel == 0 || (level != 0 && pItem->m_nLevel != level))
            continue;
        const CString key = number(GetId()) + ", " + number(pItem->m_nLevel) + ", " + number(position);
        pDb->ExecuteSQL("insert into tsyapp.cfg_overlay_items (cfg_set_id, level_id, item_pos, h_place, v_place, "
                        "item_text, text_item, font_face, font_height, font_weight, font_italic, font_underline, "
                        "font_pitch) values (" +
                        key + ", " + number(pItem->m_nHorzPlacement) + ", " + number(pItem->m_nVertPlacement) + ", " +
                        CSqlLiteral::Text(pItem->m_strText) + ", " + number(pItem->m_bTextItem ? 1 : 0) + ", " +
                        CSqlLiteral::Text(pItem->m_strFaceName) + ", " + number(pItem->m_lHeight) + ", " +
                        number(pItem->m_lWeight) + ", " + number(pItem->m_bItalic ? 1 : 0) + ", " +
                        number(pItem->m_bUnderline ? 1 : 0) + ", " + number(pItem->m_nPitchAndFamily) + ")");
        const int runs = pItem->m_nEncodedFields < CSavedOverlayItemInfo::kMaxEncodedFields
                             ? pItem->m_nEncodedFields
                             : CSavedOverlayItemInfo::kMaxEncodedFields;
        for (int f = 0; f < runs; ++f) {
            const EncodedFieldData& run = pItem->m_aEncodedFields[f];
            pDb->ExecuteSQL("insert into tsyapp.cfg_overlay_fields (cfg_set_id, level_id, item_pos, field_pos, "
                            "field_id, encoded_text, start_pos, end_pos) values (" +
                            key + ", " + number(f + 1) + ", " + number(run.m_nFieldId) + ", " +
                            CSqlLiteral::Text(run.m_strEncoded) + ", " + number(run.m_nStart) + ", " +
                            number(run.m_nEnd) + ")");
        }
    }
}

void COverlaySet::InitAsDefaultOverlaySet(CFGMGR_TYPES type)
{
    SetCfgMgrType(type);
    SetNativeType(type);
    DeleteItems();
}
