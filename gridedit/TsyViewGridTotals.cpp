// The totals line of the grid views: one summary text per shown field that asks for one.
#include "TsyViewGrid.h"
#include "GridSubTotals.h"
#include "GXStyle.h"
#include "GXResourceIds.h"
#include "GXRange.h"
#include "DV.h"
#include "ModelServices.h"
#include "MapField.h"
#include "FieldIdConv.h"
#include "GrideditModule.h"
#include "CellItems.h"
#include "CellControls.h"

#include "GridCommands.h"

#include "GridSummaryData.h"

#include "GridCfg.h"

#include "afxwin.h"

namespace {
const char* const kTotalsCaption = "Totals";  // string 55222 of the program
}  // namespace

// Writes the totals into the last line of the grid, a row or a column depending on how the records
// lie. The entries of summaries only decide which fields get a text; the text itself is built by
// GetSummaryText from m_arrSummary, so the two must agree by field index.
void CTsyViewGrid::ShowSummaryValues(CObArray& summaries)
{
    if (!m_bShowTotals || !m_pGridCfg)
        return;
    // The read-only lock has to be off while cells are written; the earlier state is put back at
    // the end.
    const BOOL wasLocked = LockReadOnly(FALSE);
    m_nTotalRows = GetRowCount();
    m_nTotalCols = GetColCount();
    // A line is added only while no totals are shown. With 20 record rows the totals go into a new
    // row 21; when they are already shown, the existing row 21 is written again. The flag is only
    // read here.
    if (!m_bTotalsShown) {
        if (m_bRecordsInRows)
            SetRowCount(++m_nTotalRows);
        else
            SetColCount(++m_nTotalCols);
    }
    CString caption;
    if (!caption.LoadString(55222))
        caption = kTotalsCaption;
    const ROWCOL line = m_bRecordsInRows ? m_nTotalRows : m_nTotalCols;
    const ROWCOL crossLast = m_bRecordsInRows ? m_nTotalCols : m_nTotalRows;
    WriteGridSummaryLine(Layout(), line, crossLast, caption, m_logFont, [&](int i, CString& text) {
        if (m_pGridCfg->GetFieldDef(i)->GetFieldShowSummary() == 0)
            return FALSE;
        // A field that asks for a summary must have a slot in the array; a slot that is null just
        // leaves its cell without a summary, but a missing slot is an invalid argument.
        if (i >= summaries.GetSize())
            AfxThrowInvalidArgException();
        if (!summaries.GetAt(i))
            return FALSE;
        GetSummaryText(i, text);
        return TRUE;
    });
    LockReadOnly(wasLocked);
}

// The text is emptied first, so an index out of range or a missing configuration gives an empty
// text. The result is 1 in either case and tells nothing about success.
int CTsyViewGrid::GetSummaryText(int fieldIndex, CString& text)
{
    text.Empty();
    if (!m_pGridCfg || fieldIndex < 0 || fieldIndex >= m_arrSummary.GetSize())
        return 1;
    GetGridSummaryText(*m_pGridCfg, fieldIndex, static_cast<const CGridSummaryData*>(m_arrSummary.GetAt(fieldIndex)),
                       text);
    return 1;
}

// Deletes the summaries and empties the array, so pointers taken from it are invalid afterwards.
// Deleting starts at index 1, like the field loops in this code; entry 0 is removed without being
// deleted.
void CTsyViewGrid::ClearSummaryData(CObArray& summaries)
{
    for (INT_PTR i = 1; i < summaries.GetSize(); ++i)
        delete summaries.GetAt(i);
    summaries.RemoveAll();
}

namespace {
const CMapField* SummaryMapField(WORD fieldId)
{
    // Null is a normal result here; InsertSummaryLine then formats the key in the general format.
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}
}  // namespace

// Appends one subtotal or total line after the last record, with texts from sumOf and a cell item
// per field. The view's cells keep only raw pointers to these items while the vector passed in
// owns them, so it must live as long as the cells refer to them.
void CTsyViewGrid::InsertSummaryLine(const std::function<const CGridSummaryData*(int)>& sumOf, int isTotal,
                                     const CDV* pKey, int groupStart,
                                     std::vector<std::unique_ptr<CCellListItem>>& items, BOOL bFramed)
{
    if (!m_pGridCfg)
        return;
    const BOOL wasLocked = LockReadOnly(FALSE);
    ROWCOL record = 0;
    if (m_bRecordsInRows) {
        // The line goes behind the last record. With 30 records in rows it is row 31 and field 4
        // sits at (31, 4); with records in columns it is column 31 and the field sits at (4, 31).
        record = GetRowCount() + 1;
        SetRowCount(record);
        m_nTotalRows = record;
        m_nTotalCols = GetColCount();
    } else {
        record = GetColCount() + 1;
        SetColCount(record);
        m_nTotalCols = record;
        m_nTotalRows = GetRowCount();
    }
    const int n = m_pGridCfg->GetFieldCount();
    const ROWCOL crossLast = m_bRecordsInRows ? GetColCount() : GetRowCount();
    // Fields are counted from 1, so 0 matches none of them and a total line never shows a group
    // key.
    const int groupField = isTotal ? 0 : GetGridGroupField(*m_pGridCfg);
    const CString label = isTotal ? GridString(55222, "Totals") : CString("SubTotal");
    WriteGridSummaryLine(Layout(), record, crossLast, label, m_logFont, [&](int field, CString& text) {
        const CGridSummaryData* pSum = sumOf(field);
        if (m_pGridCfg->GetFieldDef(field)->GetFieldShowSummary() == 0 || !pSum)
            return FALSE;
        GetGridSummaryText(*m_pGridCfg, field, pSum, text);
        return TRUE;
    });
    // The range starts at 0 to take in the line's header cell. Static, read-only cells are set
    // before the loop so that the colour box control of a key can still replace the static one in
    // its cell.
    const CGXRange whole = m_bRecordsInRows ? CGXRange(record, 0, record, crossLast) : CGXRange(0, record, crossLast, record);
    SetStyleRange(whole, CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE), gxOverride, 0, GX_INVALIDATE);
    for (int field = 1; field < n; ++field) {
        const ROWCOL row = m_bRecordsInRows ? record : static_cast<ROWCOL>(field);
        const ROWCOL col = m_bRecordsInRows ? static_cast<ROWCOL>(field) : record;
        auto pItem = std::make_unique<CSubTotalCellItem>(row, col);
        // A group start of -1 marks the item of a total; a subtotal carries the start of its
        // group.
        pItem->SetGroupStart(isTotal ? -1 : groupStart);
        pItem->SetSummaryRecord(static_cast<long>(record));
        SetStyleRange(CGXRange(row, col), CGXStyle().SetItemDataPtr(pItem.get()), gxOverride, 0, GX_INVALIDATE);
        // The move changes the owner but not the address, so the pointer just stored in the style
        // stays valid.
        items.push_back(std::move(pItem));
        if (field != groupField || !pKey || !m_pGridCfg->GetFieldDef(field)->GetFieldShow())
            continue;
        // The group's key in its own field: a lookup's text, a colour's box.
        const CFieldDef* pDef = m_pGridCfg->GetFieldDef(field);
        const CMapField* pField = SummaryMapField(pDef->GetFieldId());
        CGXStyle style;
        style.SetFont(CGXFont(m_logFont)).SetReadOnly(TRUE);
        long number = 0;
        if (pField && CFieldIdConv::MapField2AppField(pDef->GetFieldId()) == kColorAppField) {
            pKey->GetNum(&number);
            CString text;
            text.Format("%ld", number);
            style.SetControl(IDS_CTRL_COLORBOX).SetValue(text);
        } else {
            CString text;
            const std::map<long, CString>& lookup = pDef->GetLookupMap();
            // The lookup text is used only for a lookup field with a filled map and a numeric key.
            if (pField && pField->GetLookupFieldId() != 0 && !lookup.empty() && pKey->GetNum(&number)) {
                const auto it = lookup.find(number);
                if (it != lookup.end()) {
                    text = it->second;
                    CGridCfg::TrimLeftNonAlpha(text);
                }
            }
            // Also reached when the lookup gave no text: a key of 7 without a map entry is shown
            // as the formatted value 7. A null key stays blank.
            if (text.IsEmpty() && !pKey->IsNull())
                text = pField ? pKey->GetFormatedText(static_cast<FMT_TYPE>(pField->GetFormatType()), pField->GetDecimals())
                              : pKey->GetFormatedText(FMT_GENERAL, 0);
            text.TrimRight();
            style.SetValue(text).SetHorizontalAlignment(DT_LEFT);
        }
        SetStyleRange(CGXRange(row, col), style, gxOverride, 0, GX_INVALIDATE);
    }
    // The closing style sets only read-only and, if asked for, the raised frame, so the control,
    // item and value set above remain.
    CGXStyle done;
    done.SetReadOnly(TRUE);
    if (bFramed)
        done.SetDraw3dFrame(gxFrameRaised);
    SetStyleRange(whole, done, gxOverride, 0, GX_INVALIDATE);
    LockReadOnly(wasLocked);
}

