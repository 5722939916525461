// The saved overlays of the layouts: their level row, items and runs.
#include "SavedOverlay.h"

#include "OverlaySet.h"

#include "FirstValue.h"
#include "resources/SetVaultIds.h"
#include "SqlLiteral.h"

#include "afxwin.h"

#include <cstdlib>
#include <map>

IMPLEMENT_DYNAMIC(CSavedOverlay, CCfgSet)

namespace {

CString Num(long value) { return CSqlLiteral::Number(value); }

CString Real(float value)
{
    // Nine significant digits are enough for a float to read back unchanged: 0.1f is written as
    // 0.100000001 and becomes the same float again in LoadItems.
    CString text;
    text.Format("%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

BOOL CCfgSet::GetOverwriteCfgSetConfirmation(const CString& name)
{
    CString format, question;
    format.LoadString(IDS_CFGSET_REPLACE);
    question.Format(format, name.GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

CSavedOverlay::CSavedOverlay(CDatabase* pDb) : CCfgSet(0, "", kType) { SetDatabase(pDb); }

CSavedOverlay::CSavedOverlay(long id, const CString& name, CDatabase* pDb) : CCfgSet(id, name, kType)
{
    SetDatabase(pDb);
}

CSavedOverlay::~CSavedOverlay() { ClearItems(); }

void CSavedOverlay::ClearItems()
{
    // The array holds untyped pointers, so the cast is needed for the item's destructor to run.
    // Pointers that callers took from GetOverlayItems are invalid afterwards.
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i)
        delete static_cast<CSavedOverlayItemInfo*>(m_aItems.GetAt(i));
    m_aItems.RemoveAll();
}

BOOL CSavedOverlay::Save(int bPrompt, int bReportErrors)
{
    // Set before the base class saves, so that the set goes out as type 17 whatever type it was
    // given meanwhile.
    SetCfgMgrType(kType);
    return CCfgSet::Save(bPrompt, bReportErrors);
}

void CSavedOverlay::SaveContents(int)
{
    // Replaces the stored contents completely, so saving again, or over another overlay's id after
    // ReplaceId, leaves none of the former items behind. The level argument is not used because an
    // overlay has a single level, m_nLevel. Nothing is caught here: a database exception goes to
    // the caller.
    CDatabase* pDb = GetDatabase();
    const CString where = " where cfg_set_id = " + Num(GetId());
    // Runs go before items and items before the overlay row, the dependent rows first; the inserts
    // below follow the opposite order.
    pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlay_fields" + where);
    pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlay_items" + where);
    pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlays" + where);
    pDb->ExecuteSQL("insert into tsyapp.cfg_saved_overlays (cfg_set_id, overlay_level) values (" + Num(GetId()) +
                    ", " + Num(m_nLevel) + ")");
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i) {
        const auto* pItem = static_cast<const CSavedOverlayItemInfo*>(m_aItems.GetAt(i));
        if (!pItem)
            continue;
        // The position is the array index plus one, and null entries are skipped without
        // renumbering: items at indexes 0 and 2 with a null between them are stored as 1 and 3.
        // The same key starts the rows of the item's runs, which ties them to it.
        const CString key = Num(GetId()) + ", " + Num(static_cast<long>(i + 1));
        // The values must follow the column list one for one. Flags are reduced to 1 or 0. The
        // item's own m_nLevel is not written; LoadItems sets it from the overlay's level.
        pDb->ExecuteSQL(
            "insert into tsyapp.cfg_saved_overlay_items (cfg_set_id, item_pos, item_kind, arrowhead, line_thickness, "
            "x1, y1, x2, y2, font_face, font_height, font_weight, font_italic, font_underline, font_pitch, "
            "text_color, item_text, h_just, v_just, scale_fit, h_place, v_place, print_only) values (" +
            key + ", " + Num(pItem->m_nKind) + ", " + Num(pItem->m_nArrowhead) + ", " + Num(pItem->m_nLineThickness) +
            ", " + Real(pItem->m_fX1) + ", " + Real(pItem->m_fY1) + ", " + Real(pItem->m_fX2) + ", " +
            Real(pItem->m_fY2) + ", " + CSqlLiteral::Text(pItem->m_strFaceName) + ", " + Num(pItem->m_lHeight) + ", " +
            Num(pItem->m_lWeight) + ", " + Num(pItem->m_bItalic ? 1 : 0) + ", " + Num(pItem->m_bUnderline ? 1 : 0) +
            ", " + Num(pItem->m_nPitchAndFamily) + ", " + Num(static_cast<long>(pItem->m_lColor)) + ", " +
            CSqlLiteral::Text(pItem->m_strText) + ", " + Num(pItem->m_nHorzJust) + ", " + Num(pItem->m_nVertJust) +
            ", " + Num(pItem->m_bScaleToFit ? 1 : 0) + ", " + Num(pItem->m_nHorzPlacement) + ", " +
            Num(pItem->m_nVertPlacement) + ", " + Num(pItem->m_bPrintOnly ? 1 : 0) + ")");
        // The cap keeps the loop inside m_aEncodedFields; a negative count writes no runs.
        const int runs = std::min<int>(pItem->m_nEncodedFields, CSavedOverlayItemInfo::kMaxEncodedFields);
        for (int f = 0; f < runs; ++f) {
            const EncodedFieldData& run = pItem->m_aEncodedFields[f];
            pDb->ExecuteSQL("insert into tsyapp.cfg_saved_overlay_fields (cfg_set_id, item_pos, field_pos, field_id, "
                            "encoded_text, start_pos, end_pos) values (" +
                            key + ", " + Num(f + 1) + ", " + Num(run.m_nFieldId) + ", " +
                            CSqlLiteral::Text(run.m_strEncoded) + ", " + Num(run.m_nStart) + ", " + Num(run.m_nEnd) + ")");
        }
    }
}

BOOL CSavedOverlay::Delete()
{
    // An overlay without a connection, or one never saved (id 0), has no rows to remove and gives
    // FALSE without a message.
    CDatabase* pDb = GetDatabase();
    if (!pDb || GetId() <= 0)
        return FALSE;
    const CString where = " where cfg_set_id = " + Num(GetId());
    // When this gives FALSE no transaction was begun here, so neither the commit nor the rollback
    // below is done.
    const BOOL own = pDb->BeginTrans();
    try {
        pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlay_fields" + where);
        pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlay_items" + where);
        pDb->ExecuteSQL("delete from tsyapp.cfg_saved_overlays" + where);
        // The set's own row goes last, after the rows that carry its id. The object in memory
        // keeps its id and items.
        pDb->ExecuteSQL("delete from tsyapp.cfg_sets" + where);
        if (own)
            pDb->CommitTrans();
    } catch (CDBException* e) {
        // Rolled back before the report, so that the transaction does not stay open while the user
        // reads the message. The exception was caught by pointer and has to be released with
        // Delete.
        if (own)
            pDb->Rollback();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CSavedOverlay::LoadItems()
{
    // Emptied first, so that loading twice does not double the items.
    ClearItems();
    CDatabase* pDb = GetDatabase();
    const CString where = " where cfg_set_id = " + Num(GetId());
    const CString level = FirstValue(pDb, "select overlay_level from tsyapp.cfg_saved_overlays" + where);
    // An empty answer counts as level 0.
    m_nLevel = level.IsEmpty() ? 0 : static_cast<int>(std::atol(level));
    // Finds an item by its stored position when the runs are read. The array index would not do,
    // as positions may have gaps: items stored as 1 and 3 end up at indexes 0 and 1. The pointers
    // are borrowed; m_aItems owns the items.
    std::map<long, CSavedOverlayItemInfo*> byPosition;
    CRecordset items(pDb);
    items.Open(CRecordset::forwardOnly,
               "select item_pos, item_kind, arrowhead, line_thickness, x1, y1, x2, y2, font_face, font_height, "
               "font_weight, font_italic, font_underline, font_pitch, text_color, item_text, h_just, v_just, "
               "scale_fit, h_place, v_place, print_only from tsyapp.cfg_saved_overlay_items" +
                   where + " order by item_pos",
               CRecordset::readOnly);
    // Columns are fetched by their place in the select list, 0 for item_pos to 21 for print_only,
    // so the list and the indexes used below must change together. Values come as text, and the
    // two helpers after this one turn them into numbers; an empty text becomes 0.
    auto text = [&items](short c) {
        CString value;
        items.GetFieldValue(c, value);
        return value;
    };
    auto number = [&text](short c) { return std::atol(text(c)); };
    auto real = [&text](short c) { return static_cast<float>(std::atof(text(c))); };
    for (; !items.IsEOF(); items.MoveNext()) {
        auto* pItem = new CSavedOverlayItemInfo;
        pItem->m_nKind = static_cast<int>(number(1));
        pItem->m_nArrowhead = static_cast<int>(number(2));
        pItem->m_nLineThickness = static_cast<int>(number(3));
        pItem->m_fX1 = real(4);
        pItem->m_fY1 = real(5);
        pItem->m_fX2 = real(6);
        pItem->m_fY2 = real(7);
        pItem->m_strFaceName = text(8);
        pItem->m_lHeight = number(9);
        pItem->m_lWeight = number(10);
        pItem->m_bItalic = static_cast<BYTE>(number(11) != 0);
        pItem->m_bUnderline = static_cast<BYTE>(number(12) != 0);
        pItem->m_nPitchAndFamily = static_cast<BYTE>(number(13));
        pItem->m_lColor = static_cast<COLORREF>(number(14));
        pItem->m_strText = text(15);
        pItem->m_nHorzJust = static_cast<int>(number(16));
        pItem->m_nVertJust = static_cast<int>(number(17));
        pItem->m_bScaleToFit = number(18) != 0;
        pItem->m_nHorzPlacement = static_cast<int>(number(19));
        pItem->m_nVertPlacement = static_cast<int>(number(20));
        pItem->m_bPrintOnly = number(21) != 0;
        pItem->m_nLevel = m_nLevel;
        byPosition[number(0)] = pItem;
        m_aItems.Add(pItem);
    }
    // Closed before the second query opens, so only one of the two recordsets is open on the
    // connection at a time.
    items.Close();
    CRecordset runs(pDb);
    runs.Open(CRecordset::forwardOnly,
              "select item_pos, field_id, encoded_text, start_pos, end_pos from tsyapp.cfg_saved_overlay_fields" + where +
                  " order by item_pos, field_pos",
              CRecordset::readOnly);
    for (; !runs.IsEOF(); runs.MoveNext()) {
        CString position, field, encoded, start, end;
        runs.GetFieldValue(static_cast<short>(0), position);
        runs.GetFieldValue(static_cast<short>(1), field);
        runs.GetFieldValue(static_cast<short>(2), encoded);
        runs.GetFieldValue(static_cast<short>(3), start);
        runs.GetFieldValue(static_cast<short>(4), end);
        // A run whose item was not read, or that comes after the item's slots are full, is passed
        // over.
        const auto at = byPosition.find(std::atol(position));
        if (at == byPosition.end() || at->second->m_nEncodedFields >= CSavedOverlayItemInfo::kMaxEncodedFields)
            continue;
        // Takes the next free slot and counts it in one step: the first run goes to slot 0 and the
        // count becomes 1. The order by field_pos therefore decides the order of the runs, and a
        // new item has to start with a count of 0.
        EncodedFieldData& run = at->second->m_aEncodedFields[at->second->m_nEncodedFields++];
        run.m_nFieldId = static_cast<int>(std::atol(field));
        run.m_strEncoded = encoded;
        run.m_nStart = static_cast<int>(std::atol(start));
        run.m_nEnd = static_cast<int>(std::atol(end));
    }
    runs.Close();
}
