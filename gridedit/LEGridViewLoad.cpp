// The layout editor's load: the plane's cells into the grid, one record each, their cells
// set up by field kind, and the mapping between grid records and plane indexes.
#include "LEGridView.h"

#include "CellControls.h"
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

namespace {

const int kLeColourAppField = 13;
const int kLeModuleId = 3;

// The fixture assembly's own measures and position: at levels 8 and 9 they follow the
// assembly, so they are not edited there (except in a fixture assembly's own planogram).
bool IsAssemblyField(int appField)
{
    return (appField >= 17 && appField <= 22) || appField == 25 || appField == 77;
}

}  // namespace

void CLEGridView::OnViewRefresh()
{
    if (GetRowCount() > 0 && GetColCount() > 0)
        SetCurrentCell(1, 1);
    SetZoom(100);
    Redraw();
}

void CLEGridView::GridSetup(ROWCOL row, ROWCOL col)
{
    if (row > GetRowCount()) {
        SetRowCount(row);
        m_nTotalRows = row;
    }
    if (col > GetColCount()) {
        SetColCount(col);
        m_nTotalCols = col;
    }
}

void CLEGridView::GridCellSetup(int field, ROWCOL row, ROWCOL col, const CCubeCell* pCell)
{
    CFieldDef* pDef = m_pGridCfg ? m_pGridCfg->GetFieldDef(field) : nullptr;
    if (!pDef || !pCell)
        return;
    if (!pDef->GetFieldShow()) {
        if (m_bRecordsInRows)
            HideCols(col, col, TRUE);
        else
            HideRows(row, row, TRUE);
        return;
    }
    const WORD fieldId = pDef->GetFieldId();
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pServices ? pServices->GetMapField(fieldId) : nullptr;
    CGXStyle style;
    CString text;
    if (!pField) {
        style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
    } else {
        const auto type = static_cast<DV_TYPE>(pField->GetDataType());
        const auto format = static_cast<FMT_TYPE>(pField->GetFormatType());
        CDV value(type, format);
        const int appField = CFieldIdConv::MapField2AppField(fieldId);
        const std::map<long, CString>& lookup = pDef->GetLookupMap();
        const BOOL found = pCell->GetValue(fieldId, &value, 0, HL_NONE, nullptr, this, nullptr);
        BOOL editable = pField->IsEditable() && !m_bReadOnlyGrid && !pDef->GetReadOnlyField();
        if ((m_nLevel == HL_FIXTURE || m_nLevel == HL_SUBFIXTURE) && IsAssemblyField(appField) &&
            RootKindIsNotAssembly())
            editable = FALSE;
        long number = 0;
        if (appField == kLeColourAppField) {
            value.GetNum(&number);
            text.Format("%ld", number);
            style.SetControl(IDS_CTRL_COLORBOX).SetReadOnly(TRUE);
            editable = FALSE;
        } else if (!lookup.empty() && value.GetNum(&number)) {
            const auto it = lookup.find(number);
            text = it != lookup.end() ? it->second : value.GetFormatedText(format, pField->GetDecimals());
            if (editable) {
                style.SetControl(IDS_CTRL_DROPDOWN).SetReadOnly(FALSE);
                auto choices = m_mapChoiceLists.find(field);
                if (choices != m_mapChoiceLists.end())
                    style.SetChoiceList(choices->second);
            }
        } else {
            text = found ? value.GetFormatedText(format, pField->GetDecimals()) : CString();
            if (CDV::IsNumericType(type)) {
                style.SetHorizontalAlignment(DT_RIGHT);
                if (editable) {
                    CString numberFormat, length, decimals;
                    numberFormat.Format("%%1.%df", pField->GetDecimals());
                    length.Format("%d", pField->GetLength());
                    decimals.Format("%d", pField->GetDecimals());
                    style.SetControl(GX_IDS_CTRL_NUMERICEDIT).SetReadOnly(FALSE);
                    style.SetUserAttribute(IDS_UA_NUMFORMAT, numberFormat);
                    style.SetUserAttribute(IDS_UA_FIELDLENGTH, length);
                    style.SetUserAttribute(IDS_UA_DECIMALS, decimals);
                }
            } else if (editable) {
                CString length;
                length.Format("%d", pField->GetLength());
                style.SetControl(IDS_CTRL_FULLSELEDIT).SetReadOnly(FALSE);
                style.SetUserAttribute(IDS_UA_FIELDLENGTH, length);
            }
        }
        if (!editable && !style.GetIncludeControl())
            style.SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE);
        if (!editable)
            style.SetInterior(kGridReadOnlyInterior);
        // The totals gather what the load reads: stored values only.
        if (found && !value.IsNull() && CDV::IsNumericType(type) && field < m_arrSummary.GetSize()) {
            double amount = 0;
            if (value.GetNum(&amount)) {
                auto* pSum = static_cast<CGridSummaryData*>(m_arrSummary.GetAt(field));
                if (!pSum && pDef->GetFieldShowSummary()) {
                    pSum = new CGridSummaryData(fieldId, type, format, pField->GetDecimals(), 0);
                    m_arrSummary.SetAt(field, pSum);
                }
                if (pSum) {
                    pSum->AddVal(amount);
                    pSum->IncTotalItems();
                }
            }
        }
    }
    text.TrimRight();
    style.SetValue(text);
    style.SetFont(CGXFont(m_logFont));
    SetStyleRange(CGXRange(row, col), style);
}

BOOL CLEGridView::RootKindIsNotAssembly() const { return RootPlanogramKind() != "F"; }

void CLEGridView::LoadData(int)
{
    SetZoom(100);
    CWaitCursor wait;
    const int n = m_pGridCfg ? m_pGridCfg->GetFieldCount() : 1;
    const BOOL wasLocked = LockUpdate(TRUE);
    const BOOL wasReadOnly = LockReadOnly(FALSE);
    const BOOL undo = GetParam() ? GetParam()->IsEnableUndo() : FALSE;
    if (GetParam())
        GetParam()->EnableUndo(FALSE);
    if (m_pGridCfg) {
        m_logFont = m_pGridCfg->GetFont();
        ChangeFont(m_logFont);
    }
    m_nTotalRows = 0;
    m_nTotalCols = 0;
    if (m_bRecordsInRows) {
        SetRowCount(0);
        SetColCount(static_cast<ROWCOL>(n - 1));
        SetColWidth(0, 0, m_bShowTotals ? 60 : 40);
    } else {
        SetColCount(0);
        SetRowCount(static_cast<ROWCOL>(n - 1));
        SetRowHeight(0, 0, 20);
        SetColWidth(0, 0, 80);
    }
    ClearSummaryData();
    m_arrSummary.SetSize(n);
    if (IsEditorReadOnly(kLeModuleId))
        m_bReadOnlyGrid = TRUE;
    DestroyAllLookupMaps();
    SetupLookupFieldsMap(n);
    m_mapEditorStrings.RemoveAll();
    if (m_pPlane && m_pGridCfg) {
        POSITION pos = m_pPlane->GetHeadPosition();
        const CCubeCell* pFirst = pos ? m_pPlane->GetCell(pos) : nullptr;
        const WORD idField = pFirst && (pFirst->GetPrimaryEntity() & ENTITY_FINANCIAL) ? 74 : 1;
        ROWCOL record = 0;
        while (pos) {
            const CCubeCell* pCell = m_pPlane->GetNext(pos);
            if (!pCell)
                continue;
            ++record;
            CString id, number;
            id.Format("%ld", pCell->GetLongValue(idField));
            number.Format("%u", static_cast<unsigned>(record));
            m_mapEditorStrings.SetAt(id, number);
            for (int d = 1; d < n; ++d) {
                const ROWCOL row = m_bRecordsInRows ? record : static_cast<ROWCOL>(d);
                const ROWCOL col = m_bRecordsInRows ? static_cast<ROWCOL>(d) : record;
                GridSetup(row, col);
                GridCellSetup(d, row, col, pCell);
            }
        }
    }
    if (m_bRecordsInRows)
        SetColumnHeadings(0, 1, TRUE);
    else
        SetColumnHeadings(1, 0, TRUE);
    if (m_bShowTotals)
        ShowSummaryValues(m_arrSummary);
    if (GetParam())
        GetParam()->EnableUndo(undo);
    LockReadOnly(wasReadOnly);
    LockUpdate(wasLocked);
    FreezeCol();
    if (IsEditorReadOnly(kLeModuleId) || m_bReadOnlyGrid)
        SetGridReadOnly(TRUE);
    AutoSetRowHeight();
    Redraw();
}

BOOL CLEGridView::IsSummaryRow(const int& record)
{
    if (!m_bShowTotals || record <= 0)
        return FALSE;
    return static_cast<DWORD>(record) == (m_bRecordsInRows ? m_nTotalRows : m_nTotalCols);
}

int CLEGridView::MapPlaneIndextoGridRow(int index)
{
    const int records = static_cast<int>(m_bRecordsInRows ? GetRowCount() : GetColCount());
    int seen = -1;
    for (int record = 1; record <= records; ++record) {
        if (IsSummaryRow(record))
            continue;
        if (++seen == index)
            return record;
    }
    return -1;
}

int CLEGridView::MapGridRowtoPlaneIndex(int row)
{
    if (IsSummaryRow(row))
        return -1;
    return row - 1;
}

CCubeCell* CLEGridView::GetRecordCell(int record)
{
    const int index = MapGridRowtoPlaneIndex(record);
    if (index < 0 || !m_pPlane)
        return nullptr;
    POSITION pos = m_pPlane->FindIndex(index);
    return pos ? m_pPlane->GetCell(pos) : nullptr;
}
