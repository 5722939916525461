/*
 * Moves one overlay item into a row of tsyapp.overflds and back. An item's encoded runs vary in
 * number, so they travel as five parallel lists in text columns: JoinList writes a list, SplitList
 * reads it, and the stored count says how many runs to expect. On the way out
 * CopyDataToFieldRecordSet fills the record's members and InsertRow sends them as one INSERT. On
 * the way in an opened recordset fills the same members through DoFieldExchange, and
 * CopyDataFromFieldRecordSet hands them to the item.
 */
#include "SavedOverlay.h"

#include "OverlaySet.h"

#include "SqlLiteral.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(COverlayFieldRecordSet, CRecordset)

namespace {

// Run texts are free text: each element ends with ';', and '\' and ';' inside it are
// escaped with '\'. Numbers are plain and end with ';' alike.
CString JoinList(const std::vector<CString>& items)
{
    // The two elements "a;b" and "c" become "a\;b;c;". An empty element still leaves its ';', so
    // it keeps its place and the five lists stay aligned; no elements at all give an empty string.
    CString joined;
    for (const CString& item : items) {
        for (int i = 0; i < item.GetLength(); ++i) {
            const char c = item[i];
            if (c == '\\' || c == ';')
                joined += '\\';
            joined += c;
        }
        joined += ';';
    }
    return joined;
}

std::vector<CString> SplitList(const CString& joined)
{
    // An element counts only once its closing ';' is met. Text after the last ';' is dropped, so
    // "12;7" gives just "12", and the caller notices the short list by its size.
    std::vector<CString> items;
    CString item;
    bool escaped = false;
    for (int i = 0; i < joined.GetLength(); ++i) {
        const char c = joined[i];
        // This test comes first so that an escaped character is taken as it is: in "a\\;" the
        // second backslash is text and the ';' after it ends the element.
        if (escaped) {
            item += c;
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == ';') {
            items.push_back(item);
            item.Empty();
        } else {
            item += c;
        }
    }
    return items;
}

CString Decimal(long value)
{
    CString text;
    text.Format("%ld", value);
    return text;
}

}  // namespace

COverlayFieldRecordSet::COverlayFieldRecordSet(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Both counts must match DoFieldExchange: 16 output columns and one parameter. A column added
    // there needs its number changed here.
    m_nFields = 16;
    m_nParams = 1;
}

CString COverlayFieldRecordSet::GetDefaultConnect() { return "ODBC;DSN="; }

CString COverlayFieldRecordSet::GetDefaultSQL() { return "tsyapp.overflds"; }

void COverlayFieldRecordSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "overflds_id", m_overflds_id);
    RFX_Long(pFX, "overlvls_id", m_overlvls_id);
    RFX_Text(pFX, "over_text", m_over_text, 2000);
    RFX_Long(pFX, "font_height", m_font_height);
    RFX_Long(pFX, "font_weight", m_font_weight);
    RFX_Long(pFX, "font_italic", m_font_italic);
    RFX_Long(pFX, "font_underline", m_font_underline);
    RFX_Long(pFX, "font_family", m_font_family);
    RFX_Text(pFX, "font_facename", m_font_facename, 64);
    RFX_Long(pFX, "i_encoded_cnt", m_i_encoded_cnt);
    RFX_Long(pFX, "b_print", m_b_print);
    RFX_Text(pFX, "s_encoded", m_s_encoded, 2000);
    RFX_Text(pFX, "i_encoded_fld", m_i_encoded_fld, 255);
    RFX_Text(pFX, "i_starts", m_i_starts, 255);
    RFX_Text(pFX, "i_ends", m_i_ends, 255);
    RFX_Text(pFX, "b_presents", m_b_presents, 255);
    // From here on the exchange binds parameters: m_lParamId supplies the '?' of the filter and is
    // not a result column.
    pFX->SetFieldType(CFieldExchange::param);
    RFX_Long(pFX, "overflds_id", m_lParamId);
}

void COverlayFieldRecordSet::InsertRow()
{
    // The statement is built by hand instead of through AddNew and Update, so the recordset need
    // not be open; only its database is used. The %s places carry no quotes because
    // CSqlLiteral::Text supplies the finished literal. The arguments must keep the order of the
    // column list. A database exception passes to the caller.
    CString sql;
    sql.Format("INSERT INTO tsyapp.overflds (overflds_id, overlvls_id, over_text, font_height, font_weight, "
               "font_italic, font_underline, font_family, font_facename, i_encoded_cnt, b_print, s_encoded, "
               "i_encoded_fld, i_starts, i_ends, b_presents) VALUES (%ld, %ld, %s, %ld, %ld, %ld, %ld, %ld, %s, "
               "%ld, %ld, %s, %s, %s, %s, %s)",
               m_overflds_id, m_overlvls_id, CSqlLiteral::Text(m_over_text).GetString(), m_font_height,
               m_font_weight, m_font_italic, m_font_underline, m_font_family,
               CSqlLiteral::Text(m_font_facename).GetString(), m_i_encoded_cnt, m_b_print,
               CSqlLiteral::Text(m_s_encoded).GetString(), CSqlLiteral::Text(m_i_encoded_fld).GetString(),
               CSqlLiteral::Text(m_i_starts).GetString(), CSqlLiteral::Text(m_i_ends).GetString(),
               CSqlLiteral::Text(m_b_presents).GetString());
    m_pDatabase->ExecuteSQL(sql);
}

void CSavedOverlay::CopyDataToFieldRecordSet(COverlayFieldRecordSet* pSet, const CSavedOverlayItemInfo* pItem,
                                             long lLevelId, long lId)
{
    pSet->m_overflds_id = lId;
    pSet->m_overlvls_id = lLevelId;
    pSet->m_over_text = pItem->m_strText;
    pSet->m_font_height = pItem->m_lHeight;
    pSet->m_font_weight = pItem->m_lWeight;
    pSet->m_font_italic = pItem->m_bItalic;
    pSet->m_font_underline = pItem->m_bUnderline;
    pSet->m_font_family = pItem->m_nPitchAndFamily;
    pSet->m_font_facename = pItem->m_strFaceName;
    // The clamped count bounds the loop and is also what is stored, so count and lists agree. A
    // negative count gives 0 and five empty lists.
    const int runs = std::clamp(pItem->m_nEncodedFields, 0, static_cast<int>(CSavedOverlayItemInfo::kMaxEncodedFields));
    pSet->m_i_encoded_cnt = runs;
    pSet->m_b_print = pItem->m_bTextItem;
    std::vector<CString> texts, ids, starts, ends, presents;
    for (int i = 0; i < runs; ++i) {
        const EncodedFieldData& run = pItem->m_aEncodedFields[i];
        texts.push_back(run.m_strEncoded);
        ids.push_back(Decimal(run.m_nFieldId));
        starts.push_back(Decimal(run.m_nStart));
        ends.push_back(Decimal(run.m_nEnd));
        presents.push_back(Decimal(run.m_bFound));
    }
    pSet->m_s_encoded = JoinList(texts);
    pSet->m_i_encoded_fld = JoinList(ids);
    pSet->m_i_starts = JoinList(starts);
    pSet->m_i_ends = JoinList(ends);
    pSet->m_b_presents = JoinList(presents);
}

void CSavedOverlay::CopyDataFromFieldRecordSet(const COverlayFieldRecordSet* pSet, CSavedOverlayItemInfo* pItem)
{
    // Sets just what the row holds; the item's kind, coordinates, colour and justification stay as
    // the caller left them.
    pItem->m_strText = pSet->m_over_text;
    pItem->m_lHeight = pSet->m_font_height;
    pItem->m_lWeight = pSet->m_font_weight;
    pItem->m_bItalic = static_cast<BYTE>(pSet->m_font_italic);
    pItem->m_bUnderline = static_cast<BYTE>(pSet->m_font_underline);
    pItem->m_nPitchAndFamily = static_cast<BYTE>(pSet->m_font_family);
    pItem->m_strFaceName = pSet->m_font_facename;
    pItem->m_bTextItem = pSet->m_b_print;
    const std::vector<CString> texts = SplitList(pSet->m_s_encoded), ids = SplitList(pSet->m_i_encoded_fld),
                               starts = SplitList(pSet->m_i_starts), ends = SplitList(pSet->m_i_ends),
                               presents = SplitList(pSet->m_b_presents);
    // A negative count is turned into 0 before it becomes a size_t, where it would wrap to a huge
    // number.
    const size_t runs = std::min<size_t>(pSet->m_i_encoded_cnt < 0 ? 0 : pSet->m_i_encoded_cnt,
                                         CSavedOverlayItemInfo::kMaxEncodedFields);
    // All or nothing: with a count of 3 and starts of "0;5;" the item gets no runs, since a
    // partial run could not be told from a whole one and texts[i] or its fellows would be read
    // past their end. Surplus elements are ignored.
    const bool complete = texts.size() >= runs && ids.size() >= runs && starts.size() >= runs &&
                          ends.size() >= runs && presents.size() >= runs;
    pItem->m_nEncodedFields = complete ? static_cast<int>(runs) : 0;
    // Slots from m_nEncodedFields upward are not cleared, so readers must go by the count.
    for (int i = 0; i < pItem->m_nEncodedFields; ++i) {
        EncodedFieldData& run = pItem->m_aEncodedFields[i];
        run.m_strEncoded = texts[i];
        run.m_nFieldId = std::atoi(ids[i]);
        run.m_nStart = std::atoi(starts[i]);
        run.m_nEnd = std::atoi(ends[i]);
        run.m_bFound = std::atoi(presents[i]);
    }
}
