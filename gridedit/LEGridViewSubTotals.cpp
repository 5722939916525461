// The layout editor's subtotal records: the plane grouped by the layout's first sort key with a
// summary record after each group, the totals record, summary only, and the sums computed
// again after an edit.
#include "LEGridView.h"

#include "GrideditModule.h"

#include "CellControls.h"
#include "CellItems.h"
#include "GridCommands.h"
#include "GridFields.h"
#include "GridSummaryData.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Plane.h"
#include "SortDef.h"

#include "GridCfg.h"

#include "DV.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxwin.h"

namespace {

// Null comes back when there are no model services, so each caller has to cope with a field that
// has no description.
const CMapField* LeSumMapField(WORD fieldId)
{
    CModelServices* pServices = CModelServices::FromApp();
    return pServices ? pServices->GetMapField(fieldId) : nullptr;
}

}  // namespace

// The flag alone is not enough: groups are cut on the first sort key, so a layout without sort
// keys shows no subtotals even when m_bSubTotals is set.
BOOL CLEGridView::ShowsSubTotals() const { return m_bSubTotals && m_pGridCfg && m_pGridCfg->GetSortCount() > 0; }

BOOL CLEGridView::ReadFieldValue(const CCubeCell& cell, WORD fieldId, CDV& value)
{
    return ReadFieldValue(cell, fieldId, LeSumMapField(fieldId), value);
}

// The field's own level goes into the read, or HL_NONE when pField is null. The view passes itself
// along as the window of the read.
BOOL CLEGridView::ReadFieldValue(const CCubeCell& cell, WORD fieldId, const CMapField* pField, CDV& value)
{
    return cell.GetValue(fieldId, &value, 0, pField ? static_cast<HL_TYPE>(pField->GetLevel()) : HL_NONE, nullptr,
                         this, nullptr);
}

// Supplies the callbacks and leaves the walk itself to m_SubTotalMap.Load. They capture locals of
// this method by reference, so they must not be kept after Load returns.
void CLEGridView::LoadDataWithSubTotals()
{
    const int n = m_pGridCfg ? m_pGridCfg->GetFieldCount() : 1;
    // Only the first sort definition makes groups; further sort keys order records inside a group
    // but start no new one.
    const WORD groupId = m_pGridCfg && m_pGridCfg->GetSortCount() > 0
                             ? static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId
                             : WORD(0);
    if (!m_pPlane || !m_pGridCfg)
        return;
    POSITION pos = m_pPlane->GetHeadPosition();
    const CCubeCell* pFirst = pos ? m_pPlane->GetCell(pos) : nullptr;
    // The plane's first cell settles the id field for every record, so a plane is taken to hold
    // cells of one kind.
    const WORD idField = pFirst && (pFirst->GetPrimaryEntity() & ENTITY_FINANCIAL) ? 74 : 1;
    CGridSubTotals::CLoad load;
    // Each call moves the shared pos forward and skips empty entries; null tells the loader that
    // the plane is used up.
    load.next = [&]() -> const CCubeCell* {
        while (pos)
            if (const CCubeCell* pCell = m_pPlane->GetNext(pos))
                return pCell;
        return nullptr;
    };
    load.keyOf = [&](const CCubeCell& cell, CDV& key) {
        const CMapField* pField = LeSumMapField(groupId);
        // The key gets the field's data and format type before the read, because ReadFieldValue
        // fills the value it is handed.
        key = pField ? CDV(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()))
                     : CDV();
        // A failed read must not leave a half-filled key behind, so such a record is grouped under
        // a null key.
        if (!ReadFieldValue(cell, groupId, key))
            key.SetNull();
    };
    load.loadRecord = [&](ROWCOL record, const CCubeCell& cell) { LoadRecord(record, cell, n, idField); };
    // The count is taken after the insert, so it includes the new summary record and serves as
    // that record's line number.
    load.addSubTotal = [&](const CGridSummaryArray& sums, const CDV& key, ROWCOL groupStart) {
        InsertSubTotal(sums, 0, &key, static_cast<int>(groupStart));
        return static_cast<ROWCOL>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    };
    load.newSums = [&]() { return NewGridSummaryArray(*m_pGridCfg); };
    load.addValues = [&](CGridSummaryArray& sums, const CCubeCell& cell) {
        AddGridSummaryRecord(sums, [&](WORD fieldId, CDV& value) { return ReadFieldValue(cell, fieldId, value); });
    };
    m_SubTotalMap.Load(load);
}

// Throws for a field outside the layout, but a field of the layout that lies beyond the end of
// sums just gives an empty text. The result is 1 in every case that returns.
int CLEGridView::GetSubTotalText(const CGridSummaryArray& sums, int field, CString& text)
{
    text.Empty();
    if (!m_pGridCfg || field < 0 || field >= m_pGridCfg->GetFieldCount())
        AfxThrowInvalidArgException();
    if (static_cast<size_t>(field) < sums.size())
        GetGridSummaryText(*m_pGridCfg, field, sums[static_cast<size_t>(field)].get(), text);
    return 1;
}

// Wraps the raw array in a lookup by field, so both overloads share InsertSummaryRecord. A null
// array or a field past its end reads as no sum.
void CLEGridView::InsertSubTotal(const CObArray* pSums, int isTotal, const CDV* pKey, int groupStart)
{
    InsertSummaryRecord(
        [pSums](int field) -> const CGridSummaryData* {
            return pSums && field < pSums->GetSize() ? static_cast<const CGridSummaryData*>(pSums->GetAt(field)) : nullptr;
        },
        isTotal, pKey, groupStart);
}

// The lookup holds a reference to sums, which therefore has to outlive the insert; a missing or
// empty entry gives null.
void CLEGridView::InsertSubTotal(const CGridSummaryArray& sums, int isTotal, const CDV* pKey, int groupStart)
{
    InsertSummaryRecord(
        [&sums](int field) -> const CGridSummaryData* {
            return static_cast<size_t>(field) < sums.size() ? sums[static_cast<size_t>(field)].get() : nullptr;
        },
        isTotal, pKey, groupStart);
}

void CLEGridView::InsertSummaryRecord(const std::function<const CGridSummaryData*(int)>& sumOf, int isTotal,
                                      const CDV* pKey, int groupStart)
{
    InsertSummaryLine(sumOf, isTotal, pKey, groupStart, m_SubTotalItems, FALSE);
}

// The last line to consider is a row or a column count, depending on how the records run.
BOOL CLEGridView::IsSummaryRow(const int& record)
{
    return m_SubTotalMap.IsSummaryLine(record, m_bShowTotals, m_bRecordsInRows ? m_nTotalRows : m_nTotalCols);
}

// Turns a grid line into a zero-based position in the plane. Summary lines have no cell there and
// give -1, which callers must test before using the index.
int CLEGridView::MapGridRowtoPlaneIndex(int row)
{
    if (IsSummaryRow(row))
        return -1;
    return m_SubTotalMap.RecordIndex(static_cast<ROWCOL>(row));
}

// Without subtotals the base numbering holds; with them the map gives the number, since summary
// lines shift the records below.
BOOL CLEGridView::GetRecordNumber(ROWCOL record, long& number)
{
    if (!ShowsSubTotals())
        return CTsyViewGrid::GetRecordNumber(record, number);
    return m_SubTotalMap.RecordNumber(record, m_bShowTotals, m_bRecordsInRows ? m_nTotalRows : m_nTotalCols, number);
}

DWORD CLEGridView::GetSubtotalRow(DWORD record) { return m_SubTotalMap.SubTotalLineOf(record); }

void CLEGridView::OnViewSummary(BOOL showAll)
{
    // Records are hidden only when summary only is on and showAll is not set; every other
    // combination shows them again.
    const BOOL hide = !showAll && m_bSummaryOnly;
    ShowGridSummaryOnly(*this, m_bRecordsInRows, hide,
                        [this](ROWCOL line) { return IsSummaryRow(static_cast<int>(line)); });
}

void CLEGridView::ClearSubTotals() { m_SubTotalMap.Clear(); }

// Computes the totals record's sums from the whole plane, independently of the groups. With no
// layout or no plane the old sums stay as they are.
void CLEGridView::UpdateSummaryData()
{
    if (!m_pGridCfg || !m_pPlane)
        return;
    ClearSummaryData();
    const int n = m_pGridCfg->GetFieldCount();
    m_arrSummary.SetSize(n);
    CGridSummaryArray sums = NewGridSummaryArray(*m_pGridCfg);
    // Hidden fields lose their accumulator before the pass, so nothing is summed for them. Index 0
    // is the record header and is left out here and in the hand-over below.
    for (size_t i = 1; i < sums.size(); ++i)
        if (sums[i] && !m_pGridCfg->GetFieldDef(static_cast<int>(i))->GetFieldShow())
            sums[i].reset();
    for (POSITION pos = m_pPlane->GetHeadPosition(); pos;)
        if (const CCubeCell* pCell = m_pPlane->GetNext(pos))
            AddGridSummaryRecord(sums, [&](WORD fieldId, CDV& value) { return ReadFieldValue(*pCell, fieldId, value); });
    // A sum that counted no value is not handed over, so its slot stays null. release() passes
    // ownership to the raw array; what is left in sums is freed on return.
    for (size_t i = 1; i < sums.size(); ++i)
        if (sums[i] && sums[i]->GetTotalItems() > 0)
            m_arrSummary.SetAt(static_cast<INT_PTR>(i), sums[i].release());
}

int CLEGridView::UpdateSubtotals(const std::set<DWORD>& changedRecords, const std::set<int>& changedFields)
{
    if (m_SubTotalMap.IsEmpty())
        return 1;
    std::set<DWORD> subTotals;
    for (DWORD record : changedRecords)
        subTotals.insert(GetSubtotalRow(record));
    for (DWORD subTotal : subTotals)
        ReCalculateSubtotal(subTotal, changedFields);
    return 1;
}

// Rebuilds the changed sums of one group from its records rather than adjusting them by a
// difference, then writes the texts into the summary line. A line that the map does not know is
// ignored.
void CLEGridView::ReCalculateSubtotal(DWORD subtotalRecord, const std::set<int>& changedFields)
{
    CGridSubTotals::Line* pLine = m_SubTotalMap.Find(subtotalRecord);
    if (!pLine || !m_pGridCfg || !m_pPlane)
        return;
    std::vector<int> fields;
    for (int field : changedFields) {
        if (field <= 0 || field >= m_pGridCfg->GetFieldCount() || static_cast<size_t>(field) >= pLine->sums.size())
            AfxThrowInvalidArgException();
        // Value and item count are both cleared, as the group is added again from nothing. A
        // hidden field is cleared too but is not put on the list, so it stays at zero.
        if (CGridSummaryData* pSum = pLine->sums[static_cast<size_t>(field)].get()) {
            pSum->SetValue(0);
            pSum->SetTotalItems(0);
            if (m_pGridCfg->GetFieldDef(field)->GetFieldShow())
                fields.push_back(field);
        }
    }
    // The group's records sum as the load summed them: stored values, no value not counted.
    for (DWORD record = pLine->groupStart; record < subtotalRecord; ++record) {
        // Grid lines and plane positions differ by the summary lines above, so each line is mapped
        // before the plane is searched.
        const int index = MapGridRowtoPlaneIndex(static_cast<int>(record));
        if (index < 0)
            continue;
        POSITION pos = m_pPlane->FindIndex(index);
        const CCubeCell* pCell = pos ? m_pPlane->GetCell(pos) : nullptr;
        if (!pCell)
            break;
        // The field list goes along because only those sums were cleared; adding to the others
        // would count the group twice.
        AddGridSummaryRecord(pLine->sums, [&](WORD fieldId, CDV& value) { return ReadFieldValue(*pCell, fieldId, value); },
                             &fields);
    }
    // Writing to protected cells needs the read-only lock off; the former state is put back after
    // the last text.
    const BOOL wasLocked = LockReadOnly(FALSE);
    for (int field : changedFields) {
        CString text;
        GetSubTotalText(pLine->sums, field, text);
        const ROWCOL row = m_bRecordsInRows ? subtotalRecord : static_cast<ROWCOL>(field);
        const ROWCOL col = m_bRecordsInRows ? static_cast<ROWCOL>(field) : subtotalRecord;
        SetStyleRange(CGXRange(row, col),
                      CGXStyle().SetValue(text).SetHorizontalAlignment(DT_RIGHT).SetFont(CGXFont(m_logFont)), gxOverride,
                      0, GX_INVALIDATE);
    }
    LockReadOnly(wasLocked);
}

// While subtotals show, column 0 is fixed at ten average characters whatever the orientation;
// other columns keep the base width.
int CLEGridView::GetColWidth(ROWCOL nCol)
{
    if (nCol == 0 && ShowsSubTotals())
        return 10 * GridAverageCharWidth(*this);
    return CTsyViewGrid::GetColWidth(nCol);
}
