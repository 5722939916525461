// Loading the assortment grids: the records' lines, placed rows grey, the planogram-name
// column, and the subtotal lines of the records grouped by the layout's first sort key.
#include "dbviews/AssortmentGridViews.h"

#include "dbviews/DatabaseDoc.h"

#include "CellItems.h"
#include "GridCommands.h"
#include "GridFields.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "SortDef.h"

#include "GridCfg.h"

#include "DV.h"

#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxwin.h"

namespace {
// The placement record's key of a product row.
const WORD kPlacementKeyField = 2001;
}  // namespace

IMPLEMENT_DYNAMIC(CAssortmentGridBase, CDbGridView)

CAssortmentGridBase::CAssortmentGridBase()
{
    m_nLevel = HL_PRODUCT;
    m_bGreyReadOnlyCells = FALSE;
}

CAssortmentGridBase::~CAssortmentGridBase() = default;

// A record counts as placed only with a key above 0. A missing field, a null, a value that is no
// number, and 0 all mean not placed.
BOOL CAssortmentGridBase::IsPlacedRecord(const CCubeCell& record)
{
    CDV key(DV_LONG, FMT_GENERAL);
    long id = 0;
    return record.GetValue(kPlacementKeyField, &key) && !key.IsNull() && key.GetNum(&id) && id > 0;
}

// The default for grids whose records lead to no planogram: GetPogLocID then finds nothing and the
// context menu does not appear.
CPlanogram* CAssortmentGridBase::PlanogramOfRecord(const CCubeCell&) { return nullptr; }

void CAssortmentGridBase::ClearCellItemData() { m_SubTotalItems.clear(); }

void CAssortmentGridBase::ClearSubTotals() { m_SubTotalMap.Clear(); }

// The base class loads the plain fields, the planogram column is added by hand, and the grey of a
// placed record comes last, so that it covers the whole line.
void CAssortmentGridBase::LoadRecordLine(ROWCOL record, const CCubeCell& cell, int fieldCount)
{
    // Fields occupy positions 1 to fieldCount - 1. With fieldCount 8 and a planogram column, the
    // base is given 7 and the name goes to position 7; without that column the base gets all 8.
    const int last = HasPlanogramColumn() ? fieldCount - 1 : fieldCount;
    CDbGridView::LoadRecordLine(record, cell, last);
    const BOOL placed = IsPlacedRecord(cell);
    // Cells loaded earlier may be read-only, and the grid refuses to change those while the lock
    // is on. The former state is restored at the end.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    if (HasPlanogramColumn() && last >= 1) {
        const ROWCOL row = m_bRecordsInRows ? record : static_cast<ROWCOL>(last);
        const ROWCOL col = m_bRecordsInRows ? static_cast<ROWCOL>(last) : record;
        GridSetup(row, col);
        const CPlanogram* pPlanogram = PlanogramOfRecord(cell);
        // A static, read-only cell: the name is derived from the record and cannot be edited here.
        // A record without a planogram gets an empty text, which also overwrites what an earlier
        // load left.
        SetStyleRange(CGXRange(row, col), CGXStyle()
                                              .SetControl(GX_IDS_CTRL_STATIC)
                                              .SetReadOnly(TRUE)
                                              .SetFont(CGXFont(m_logFont))
                                              .SetTextColor(GetHighlightTextColor(&cell))
                                              .SetValue(pPlanogram ? pPlanogram->m_strFirst : CString()));
    }
    if (placed) {
        // The last position is the same whether or not there is a planogram column, so that column
        // turns grey as well.
        const ROWCOL lastField = static_cast<ROWCOL>(fieldCount - 1);
        const CGXRange line = m_bRecordsInRows ? CGXRange(record, 1, record, lastField) : CGXRange(1, record, lastField, record);
        if (lastField >= 1)
            SetStyleRange(line, CGXStyle().SetReadOnly(TRUE).SetInterior(kGridReadOnlyInterior), gxOverride);
    }
    LockReadOnly(wasReadOnly);
}

// Chooses between the plain load and the load with subtotals. Either way the line map is reset
// before any line is written and OnViewSummary runs afterwards, since hiding lines needs to know
// which of them are summaries.
void CAssortmentGridBase::LoadData(int nMode)
{
    SetZoom(100);
    ClearCellItemData();
    CGridCfg* pCfg = nullptr;
    // The configuration is taken afresh from the set on each load, so a changed set or level takes
    // effect. If the set has none for the level, the previous one stays.
    if (m_pDbGridSet && m_pDbGridSet->GetGridCfg(m_nLevel, pCfg))
        m_pGridCfg = pCfg;
    if (!m_pGridCfg)
        return;
    GetPlanogramNameList();
    // Subtotals group by the first sort key, so a layout without a sort falls back to the plain
    // load even when they are switched on.
    if (m_bSubTotals && m_pGridCfg->GetSortCount() > 0) {
        CWaitCursor wait;
        ClearSubTotals();
        LoadDataWithSubTotals();
        OnViewSummary(0);
        return;
    }
    // The plain load has no subtotal lines. Positions left from an earlier grouped load would make
    // MapGridRowtoPlaneIndex skip or shift records.
    ClearSubTotals();
    CDbGridView::LoadData(nMode);
    if (m_bShowTotals && m_bTotalsShown) {
        // The totals line is a summary record of its own.
        const ROWCOL line = m_bRecordsInRows ? GetRowCount() : GetColCount();
        const BOOL wasReadOnly = LockReadOnly(FALSE);
        const ROWCOL crossLast = m_bRecordsInRows ? GetColCount() : GetRowCount();
        // Starts at 0 so that the raised frame takes in the line's heading cell.
        const CGXRange whole = m_bRecordsInRows ? CGXRange(line, 0, line, crossLast) : CGXRange(0, line, crossLast, line);
        SetStyleRange(whole, CGXStyle().SetDraw3dFrame(gxFrameRaised), gxOverride);
        LockReadOnly(wasReadOnly);
    }
    OnViewSummary(0);
    AutoSetRowHeight();
}

// Supplies CGridSubTotals with callbacks for reading, keying, summing and writing, and lets its
// Load decide when a group ends. The callbacks capture locals by reference, so they are valid only
// during this call.
void CAssortmentGridBase::LoadDataWithSubTotals()
{
    const int n = m_pGridCfg->GetFieldCount();
    // Needs at least one sort definition; LoadData checks the count before calling.
    const WORD groupId = static_cast<const CSortDef*>(m_pGridCfg->GetSortDefs().GetAt(0))->m_wFieldId;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    ResetGridForLoad(n, TRUE);
    // Reads a field at the level, and into the data type and format, that the schema gives it. For
    // a field the schema does not know, the level is HL_NONE and the value keeps the type it came
    // with.
    auto valueOf = [](const CCubeCell& cell, WORD fieldId, CDV& value) {
        CMapField* pField = nullptr;
        const CSchemaMapping* pMap = CSchemaMapping::GetCurrent();
        const HL_TYPE level = pMap && pMap->GetField(fieldId, pField) && pField ? static_cast<HL_TYPE>(pField->GetLevel())
                                                                                  : HL_NONE;
        if (pField)
            value = CDV(static_cast<DV_TYPE>(pField->GetDataType()), static_cast<FMT_TYPE>(pField->GetFormatType()));
        return cell.GetValue(fieldId, &value, 0, level);
    };
    ROWCOL records = 0;
    bool started = false;
    CGridSubTotals::CLoad load;
    // The first call starts the walk and later calls continue it; a null cell is passed on as the
    // end of the records.
    load.next = [&]() {
        const CCubeCell* pCell = started ? NextGridRecord() : FirstGridRecord();
        started = true;
        return pCell;
    };
    // A record without the key gets a null key instead of keeping the one read before it.
    load.keyOf = [&](const CCubeCell& cell, CDV& key) {
        if (!valueOf(cell, groupId, key))
            key.SetNull();
    };
    load.loadRecord = [&](ROWCOL line, const CCubeCell& cell) {
        m_nLoadingRecord = static_cast<int>(records++);
        LoadRecordLine(line, cell, n);
    };
    // Answers with the line count after the insertion, which is the position of the new last line.
    load.addSubTotal = [&](const CGridSummaryArray& sums, const CDV& key, ROWCOL groupStart) {
        InsertSubTotal(sums, 0, &key, static_cast<int>(groupStart));
        return static_cast<ROWCOL>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    };
    CGridSummaryArray totals = NewGridSummaryArray(*m_pGridCfg);
    load.newSums = [&]() { return NewGridSummaryArray(*m_pGridCfg); };
    // Each record is added to its group's sums and to the grand totals in the same pass, so the
    // totals come from the records themselves and not from the subtotals.
    load.addValues = [&](CGridSummaryArray& sums, const CCubeCell& cell) {
        auto reader = [&](WORD fieldId, CDV& value) { return valueOf(cell, fieldId, value); };
        AddGridSummaryRecord(sums, reader);
        AddGridSummaryRecord(totals, reader);
    };
    m_SubTotalMap.Load(load);
    m_nLoadingRecord = -1;
    // Inserted after Load so that it becomes the last line, below the final group's subtotal. It
    // has neither key nor group start, hence null and -1.
    if (m_bShowTotals)
        InsertSubTotal(totals, 1, nullptr, -1);
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    // Records are numbered without the summary lines, which keep their labels.
    const CGXStyle font = CGXStyle().SetFont(CGXFont(m_logFont)).SetReadOnly(TRUE);
    const ROWCOL lines = m_bRecordsInRows ? GetRowCount() : GetColCount();
    for (ROWCOL line = 1; line <= lines; ++line) {
        long number = 0;
        CString label;
        // Only record lines have a number. Among the others the map knows the subtotal lines, so
        // what remains is the totals line.
        if (GetRecordNumber(line, number))
            label.Format("%ld", number);
        else
            label = m_SubTotalMap.IsSubTotalLine(line) ? "SubTotal" : "Totals";
        SetStyleRange(m_bRecordsInRows ? CGXRange(line, 0) : CGXRange(0, line), CGXStyle(font).SetValue(label));
    }
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    DoFreezingFromConfig();
    AutoSetRowHeight();
}

void CAssortmentGridBase::InsertSubTotal(const CGridSummaryArray& sums, int isTotal, const CDV* pKey, int groupStart)
{
    InsertSummaryLine(
        [&sums](int field) -> const CGridSummaryData* {
            // A field beyond the sums yields null rather than reading past the end; a negative one
            // becomes a huge value in the cast and is caught by the same test.
            return static_cast<size_t>(field) < sums.size() ? sums[static_cast<size_t>(field)].get() : nullptr;
        },
        isTotal, pKey, groupStart, m_SubTotalItems, TRUE);
}

BOOL CAssortmentGridBase::IsSummaryRow(const int& record)
{
    return m_SubTotalMap.IsSummaryLine(record, m_bShowTotals, m_bRecordsInRows ? GetRowCount() : GetColCount());
}

// Turns a grid line into a record index counted from 0, with -1 for the heading and the summary
// lines. Callers must test for -1 before adding 1 for GetCubeCell.
int CAssortmentGridBase::MapGridRowtoPlaneIndex(int row)
{
    if (row <= 0 || IsSummaryRow(row))
        return -1;
    return m_SubTotalMap.RecordIndex(static_cast<ROWCOL>(row));
}

BOOL CAssortmentGridBase::GetRecordNumber(ROWCOL record, long& number)
{
    return m_SubTotalMap.RecordNumber(record, m_bShowTotals, m_bRecordsInRows ? GetRowCount() : GetColCount(), number);
}

// Lines are hidden only when summary only is set and bShowAll is 0. Passing 1 shows everything
// without touching the flag; passing 0 with the flag off shows everything too.
void CAssortmentGridBase::OnViewSummary(BOOL bShowAll)
{
    const BOOL hide = !bShowAll && m_bSummaryOnly;
    ShowGridSummaryOnly(*this, m_bRecordsInRows, hide,
                        [this](ROWCOL line) { return IsSummaryRow(static_cast<int>(line)); });
}
