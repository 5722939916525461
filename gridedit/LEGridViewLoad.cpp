// The layout editor's load: the plane's cells into the grid, one record each, their cells
// set up by field kind, and the mapping between grid records and plane indexes.
#include "LEGridView.h"

#include "CellControls.h"
#include "CellItems.h"
#include "GridFields.h"
#include "GridSummaryData.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "MapField.h"
#include "ModelServices.h"
#include "Plane.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "DV.h"

#include "GXGridParam.h"
#include "GXRange.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <cstdlib>
#include <vector>

namespace {

const int kLeColourAppField = 13;
const int kLeModuleId = 3;

// The fixture assembly's own measures and position: at levels 8 and 9 they follow the
// assembly, so they are not edited there (except in a fixture assembly's own planogram).
bool IsAssemblyField(int appField)
{
    // Both ends count: app fields 17 to 22 answer true, 16 and 23 do not, and 25 and 77 are single
    // additions.
    return (appField >= 17 && appField <= 22) || appField == 25 || appField == 77;
}

}  // namespace

void CLEGridView::OnViewRefresh()
{
    // A grid without records or fields has no cell (1, 1), so the current cell is set only when
    // both counts are above zero.
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    SetZoom(100);
    Redraw();
}

void CLEGridView::GridSetup(ROWCOL row, ROWCOL col)
{
    // The grid only grows here, one record at a time. An index already covered changes neither the
    // count nor the totals, so repeated calls for one record do no harm.
    if (row > GetRowCount()) {
        SetRowCount(row);
        m_nTotalRows = row;
    }
    if (col > GetColCount()) {
        SetColCount(col);
        m_nTotalCols = col;
    }
}

CString CLEGridView::PlanogramKindAbove(const CCubeCell& cell)
{
    const CCubeCell* pPlanogram = PlanogramAbove(cell);
    // No planogram above reads as "F", which makes IsFixedByAssembly answer FALSE and leaves the
    // measures editable as far as this rule goes.
    if (!pPlanogram)
        return "F";
    CString kind = pPlanogram->GetStringValue(CFieldIdConv::AppField2MapField(903, HL_SECTION, ENTITY_LOCATION));
    kind.MakeUpper();
    return kind;
}

BOOL CLEGridView::IsFixedByAssembly(const CCubeCell& cell, const CMapField& field)
{
    // Three tests must all pass: an assembly field at one of the two fixture levels, a non-zero
    // field 164 in the cell, and a planogram kind other than "F". With field 17 at level 8 and
    // field 164 set to 5, kind "P" gives TRUE and kind "F" gives FALSE.
    const HL_TYPE level = field.GetLevel();
    if ((level != HL_FIXTURE && level != HL_SUBFIXTURE) || !IsAssemblyField(CFieldIdConv::MapField2AppField(field.GetId())))
        return FALSE;
    if (cell.GetLongValue(CFieldIdConv::AppField2MapField(164, level, ENTITY_LOCATION)) == 0)
        return FALSE;
    return PlanogramKindAbove(cell) != "F";
}

void CLEGridView::GridCellSetup(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell)
{
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(field) : nullptr;
    if (!pDef || !pCell)
        return;
    // The lock is lifted because styles are also written to read-only cells. Each later way out
    // must put the former state back, as the hidden-field return does.
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    auto pItem = std::make_unique<CCellListItem>(row, col);
    CCellListItem* pCellItem = pItem.get();
    // The list takes ownership and the raw pointer stays valid after the move, because only the
    // owner moves and not the item. The style keeps this pointer as item data, so the item must
    // live as long as the cell uses it.
    m_CellItems.push_back(std::move(pItem));
    // A hidden field hides its whole column or row and stops here, so its cells get no style and
    // its values do not reach the totals.
    if (!pDef->GetFieldShow()) {
        if (m_bRecordsInRows)
            HideCols(col, col, TRUE);
        else
            HideRows(row, row, TRUE);
        LockReadOnly(wasReadOnly);
        return;
    }
    // A field shown again after an earlier load had hidden it needs its column or row brought
    // back.
    if (m_bRecordsInRows && IsColHidden(col))
        HideCols(col, col, FALSE);
    else if (!m_bRecordsInRows && IsRowHidden(row))
        HideRows(row, row, FALSE);
    const WORD fieldId = pDef->GetFieldId();
    const CMapField* pField = nullptr;
    int appField = 0;
    // During LoadData the field and its app number come from a table indexed like the
    // configuration, which spares a look-up for each cell. Calls outside a load find them one by
    // one.
    if (m_pLoadFields && static_cast<size_t>(field) < m_pLoadFields->size()) {
        pField = (*m_pLoadFields)[static_cast<size_t>(field)].pField;
        appField = (*m_pLoadFields)[static_cast<size_t>(field)].appField;
    } else {
        CModelServices* pServices = CModelServices::FromApp();
        pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
        appField = CFieldIdConv::MapField2AppField(fieldId);
    }
    CGXStyle style;
    CString text;
    if (!pField) {
        style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetInterior(kGridReadOnlyInterior);
    } else {
        const auto type = static_cast<DV_TYPE>(pField->GetDataType());
        const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
        CDV value(type, format);
        const BOOL found = ReadFieldValue(*pCell, fieldId, pField, value);
        // One reason is enough to lock the cell: the grid, the record, the map field, the
        // configuration or the assembly rule.
        const BOOL readOnly = m_bReadOnlyGrid || pCell->IsFieldReadOnly(pField) || !pField->IsEditable() ||
                              pDef->GetReadOnlyField() || IsFixedByAssembly(*pCell, *pField);
        const std::map<long, CString>& lookup = pDef->GetLookupMap();
        // The display text of a value as the totals read it, when the cell shows that text.
        bool formattedText = false;
        long number = 0;
        if (pField->GetLookupFieldId() != 0 && appField != kColorAppField) {
            // A number without an entry in the lookup map shows as the formatted number itself,
            // and a value that was not found leaves the text empty.
            if (found && value.GetNum(&number)) {
                const auto it = lookup.find(number);
                text = it != lookup.end() ? it->second : value.GetFormatedText(format, pField->GetDecimals());
                CGridCfg::TrimLeftNonAlpha(text);
            }
            if (readOnly) {
                style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE).SetInterior(kGridReadOnlyInterior);
                style.SetChoiceList(text);
            } else {
                style.SetControl(IDS_CTRL_DROPDOWN).SetReadOnly(FALSE);
                // Choice lists are keyed by the field's index in the configuration, not by its
                // field id.
                auto choices = m_mapChoiceLists.find(field);
                if (choices != m_mapChoiceLists.end())
                    style.SetChoiceList(choices->second);
            }
        } else {
            SetFieldCellControl(style, text, *pField, value, found, !readOnly, appField);
            // Colour and image cells do not hold the formatted number as their text, so the totals
            // must format the value again for them.
            formattedText = appField != kColorAppField && !IsImageAppField(appField);
            if (appField == kColorAppField) {
                // A colour is changed through its box, read-only grid or not.
                style.SetReadOnly(FALSE);
            } else if (!IsImageAppField(appField)) {
                style.SetItemDataPtr(pCellItem);
                if (readOnly)
                    style.SetInterior(kGridReadOnlyInterior);
            }
        }
        // The totals gather what the load reads: stored values only.
        if (found && !value.IsNull() && CDV::IsNumericType(type) &&
            field < m_arrSummary.GetSize()) {
            // The entry is made at the first numeric value, so a field without one keeps a null
            // entry and readers of the array must expect that.
            auto* pSum = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(field));
            if (!pSum) {
                pSum = new CGridSummaryData(fieldId, pDef->GetFieldDataType(), format, pField->GetDecimals(), 0);
                m_arrSummary.SetAt(field, pSum);
            }
            double amount = 0;
            // A field with a format adds the number read back from its formatted text, while
            // format 0 adds the stored number. In a lookup cell the text is a name, so the value
            // is formatted afresh for the sum.
            if (format != 0)
                amount = std::atof(formattedText ? text : value.GetFormatedText(format, pField->GetDecimals()));
            else
                value.GetNum(&amount);
            pSum->AddVal(amount);
            pSum->IncTotalItems();
        }
    }
    COLORREF textColour = GetHighlightTextColor(pCell);
    // The light grey text colour is replaced by white when the whole grid is read-only.
    if (textColour == RGB(210, 210, 210) && m_bReadOnlyGrid)
        textColour = RGB(255, 255, 255);
    style.SetTextColor(textColour);
    text.TrimRight();
    style.SetValue(text);
    style.SetFont(CGXFont(m_logFont));
    SetStyleRange(CGXRange(row, col), style);
    LockReadOnly(wasReadOnly);
}

BOOL CLEGridView::RootKindIsNotAssembly() const { return RootPlanogramKind() != "F"; }

void CLEGridView::ClearCellItemData()
{
    // Cell styles hold raw pointers to these items, so a caller must also rebuild the cells.
    // LoadData does this by emptying the records and filling them again.
    m_CellItems.clear();
    m_SubTotalItems.clear();
}

void CLEGridView::PrepareLoad(int nFields, int headerWidth)
{
    if (m_pGridCfg) {
        m_logFont = m_pGridCfg->GetFont();
        ChangeFont(m_logFont);
    }
    m_nTotalRows = 0;
    m_nTotalCols = 0;
    if (m_bRecordsInRows) {
        SetRowCount(0);
        // Field 0 gets no cell because index 0 is the heading, so n fields need n - 1 columns.
        // Without a configuration n is 1 and the count is 0.
        SetColCount(static_cast<ROWCOL>(nFields - 1));
        SetColWidth(0, 0, headerWidth);
    } else {
        SetColCount(0);
        SetRowCount(static_cast<ROWCOL>(nFields - 1));
        SetRowHeight(0, 0, 20);
        SetColWidth(0, 0, 80);
    }
    // The array holds plain pointers created in GridCellSetup. Resizing it does not delete them,
    // so the clearing comes first.
    ClearSummaryData();
    m_arrSummary.SetSize(nFields);
    // The flag is only raised here, never lowered, so a grid that was already read-only stays so.
    if (IsEditorReadOnly(kLeModuleId))
        m_bReadOnlyGrid = TRUE;
    // The old maps go before the new ones are built, and both steps come before the first record
    // because GridCellSetup reads its texts from them.
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(nFields);
    m_mapEditorStrings.RemoveAll();
    // One record id per plane cell: a table of its size keeps the look-ups short.
    const int records = m_pPlane ? m_pPlane->GetNumRows() : 0;
    // The size can be set only while the map is empty, hence after RemoveAll. A quarter is added
    // and the last bit set: 200 records give 251, and no records give 1, as a size of 0 is not
    // allowed.
    m_mapEditorStrings.InitHashTable(static_cast<UINT>(records + records / 4) | 1U);
}

void CLEGridView::LoadRecord(ROWCOL record, const CCubeCell& cell, int nFields, WORD idField)
{
    CString id, number;
    id.Format("%ld", cell.GetLongValue(idField));
    number.Format("%u", static_cast<unsigned>(record));
    // The map leads from an id to its record number, both as text. If an id occurs twice, the
    // later record replaces the earlier one.
    m_mapEditorStrings.SetAt(id, number);
    for (int d = 1; d < nFields; ++d) {
        // Record 3 and field 2 meet at row 3, column 2 when records are rows, and at row 2, column
        // 3 when they are columns.
        const ROWCOL row = m_bRecordsInRows ? record : static_cast<ROWCOL>(d);
        const ROWCOL col = m_bRecordsInRows ? static_cast<ROWCOL>(d) : record;
        GridSetup(row, col);
        GridCellSetup(d, row, col, &cell);
    }
}

void CLEGridView::FinishLoad(BOOL wasLocked, BOOL wasReadOnly, BOOL undo)
{
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    if (m_bShowTotals)
        InsertSubTotal(&m_arrSummary, 1, nullptr, -1);
    // Undo comes back only after headings and totals are written, so these are not recorded as
    // user steps.
    if (GetParam())
        GetParam()->EnableUndo(undo);
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    FreezeCol();
    // This follows the last write of headings and totals, which need an unlocked grid.
    if (IsEditorReadOnly(kLeModuleId) || m_bReadOnlyGrid)
        SetGridReadOnly(TRUE);
    // Ids, UPCs and title words whole on the screen, whatever the font makes of a character.
    FitColumnsToScreen();
    // Heights come after widths, since wrapped text needs more or fewer lines as its column
    // changes.
    AutoSetRowHeight();
}

void CLEGridView::LoadData(int)
{
    SetZoom(100);
    CWaitCursor wait;
    ClearCellItemData();
    ClearSubTotals();
    const BOOL grouped = ShowsSubTotals();
    // With no configuration the count is 1, so the loops over fields, which start at 1, do
    // nothing.
    const int n = m_pGridCfg ? m_pGridCfg->GetFieldCount() : 1;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const BOOL undo = GetParam() ? GetParam()->IsEnableUndo() : FALSE;
    // The load would otherwise fill the undo list with its own cell changes. FinishLoad gets the
    // earlier setting to restore.
    if (GetParam())
        GetParam()->EnableUndo(FALSE);
    PrepareLoad(n, grouped ? 20 : (m_bShowTotals ? 60 : 40));
    std::vector<CLoadField> fields;
    CModelServices* pServices = CModelServices::FromApp();
    // Field 0 is entered too, although it gets no cell, so that positions in the table match the
    // configuration's field indexes.
    for (int d = 0; d < n && m_pGridCfg; ++d) {
        const WORD fieldId = m_pGridCfg->GetFieldDef(d)->GetFieldId();
        fields.push_back({pServices ? pServices->GetMapField(fieldId) : nullptr,
                          static_cast<int>(CFieldIdConv::MapField2AppField(fieldId))});
    }
    // The member points at a local vector and must be reset before this method returns.
    m_pLoadFields = &fields;
    if (grouped) {
        LoadDataWithSubTotals();
    } else if (m_pPlane && m_pGridCfg) {
        POSITION pos = m_pPlane->GetHeadPosition();
        const CCubeCell* pFirst = pos ? m_pPlane->GetCell(pos) : nullptr;
        // The first cell decides the id field for the whole plane: 74 if its entity has the
        // financial bit, else 1.
        const WORD idField = pFirst && (pFirst->GetPrimaryEntity() & ENTITY_FINANCIAL) ? 74 : 1;
        // Records count from 1, because 0 is the heading row or column.
        ROWCOL record = 0;
        while (pos)
            if (const CCubeCell* pCell = m_pPlane->GetNext(pos))
                LoadRecord(++record, *pCell, n, idField);
    }
    m_pLoadFields = nullptr;
    FinishLoad(wasLocked, wasReadOnly, undo);
    OnViewSummary(FALSE);
}

int CLEGridView::MapPlaneIndextoGridRow(int index)
{
    const int records = static_cast<int>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    // Counting skips summary records, so the result can lie beyond index + 1. If record 3 is a
    // summary, index 1 gives record 2 and index 2 gives record 4. An index beyond the last record
    // gives -1.
    int seen = -1;
    for (int record = 1; record <= records; ++record) {
        if (IsSummaryRow(record))
            continue;
        if (++seen == index)
            return record;
    }
    return -1;
}

CCubeCell* CLEGridView::GetRecordCell(int record)
{
    const int index = MapGridRowtoPlaneIndex(record);
    // Null is a normal answer for a record that has no plane cell, so callers must test for it.
    if (index < 0 || !m_pPlane)
        return nullptr;
    POSITION pos = m_pPlane->FindIndex(index);
    return pos ? m_pPlane->GetCell(pos) : nullptr;
}
