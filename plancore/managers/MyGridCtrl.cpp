#include "managers/MyGridCtrl.h"

#include "managers/GridFormView.h"

#include "GridCfg.h"
#include "MapField.h"
#include "ModelServices.h"

#include "GXRange.h"
#include "GXRangeList.h"

#include <algorithm>

namespace {
// Tracking modes of the kit: a row height, a column width.
const int kTrackHeight = 1;
const int kTrackWidth = 2;
}  // namespace

CMyGridCtrl::CMyGridCtrl(CGridFormView* pView) : m_pView(pView) {}

BOOL CMyGridCtrl::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol)
{
    if (!m_pView->OnStoreMoveCols(nFromCol, nToCol, nDestCol, FALSE))
        return FALSE;
    return CGXGridWnd::StoreMoveCols(nFromCol, nToCol, nDestCol);
}

BOOL CMyGridCtrl::OnSelDragStart(ROWCOL nRow, ROWCOL nCol)
{
    // Records are not reordered by dragging: only fields move.
    if (m_pView->m_bFieldsAcross && nCol == 0 && nRow > 0)
        return FALSE;
    if (!m_pView->m_bFieldsAcross && nRow == 0 && nCol > 0)
        return FALSE;
    return CGXGridWnd::OnSelDragStart(nRow, nCol);
}

BOOL CMyGridCtrl::OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    CGXGridWnd::OnSelDragColsMove(nFirstCol, nLastCol, nDestCol);
    return m_pView->OnSelDragColsMove(nFirstCol, nLastCol, nDestCol);
}

// The definitions of fields first..last move to dest as the grid moved the lines: the block
// keeps its order.
static void MoveFieldDefinitions(CGridCfg* pCfg, ROWCOL first, ROWCOL last, ROWCOL dest)
{
    if (!pCfg)
        return;
    pCfg->MoveFieldDefs(static_cast<int>(first), static_cast<int>(last), static_cast<int>(dest));
}

void CMyGridCtrl::RefreezeMarkedFields()
{
    m_pView->ResetFrozenColumns();
    CGridCfg* pCfg = m_pView->m_pGridCfg;
    if (!pCfg)
        return;
    const BOOL lock = LockReadOnly(FALSE);
    for (int i = 0; i < pCfg->GetFieldCount(); ++i)
        if (pCfg->GetFieldDef(i)->GetFreezeField())
            SetFrozenCols(static_cast<ROWCOL>(i), 0);
    LockReadOnly(lock);
}

BOOL CMyGridCtrl::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    if (!m_pView->m_bFieldsAcross)
        return CGXGridWnd::OnSelDragColsDrop(nFirstCol, nLastCol, nDestCol);
    CRowColArray cols;
    const ROWCOL count = GetSelectedCols(cols, TRUE, FALSE);
    if (count > 0 && cols[cols.GetSize() - 1] - cols[0] + 1 == count) {
        nFirstCol = cols[0];
        nLastCol = cols[cols.GetSize() - 1];
    }
    if (nDestCol > nLastCol)
        --nDestCol;
    const BOOL result = CGXGridWnd::OnSelDragColsDrop(nFirstCol, nLastCol, nDestCol);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (result)
        MoveFieldDefinitions(m_pView->m_pGridCfg, nFirstCol, nLastCol, nDestCol);
    RefreezeMarkedFields();
    return result;
}

BOOL CMyGridCtrl::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    if (m_pView->m_bFieldsAcross)
        return TRUE;
    CRowColArray rows;
    const ROWCOL count = GetSelectedRows(rows, TRUE, FALSE);
    if (count > 0 && rows[rows.GetSize() - 1] - rows[0] + 1 == count) {
        nFirstRow = rows[0];
        nLastRow = rows[rows.GetSize() - 1];
    }
    if (nDestRow > nLastRow)
        --nDestRow;
    const BOOL result = CGXGridWnd::OnSelDragRowsDrop(nFirstRow, nLastRow, nDestRow);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (result)
        MoveFieldDefinitions(m_pView->m_pGridCfg, nFirstRow, nLastRow, nDestRow);
    return result;
}

int CMyGridCtrl::GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol)
{
    const CFieldDef* pDef = m_pView->GetFieldDef(static_cast<int>(m_pView->FieldIndex(nRow, nCol)));
    CModelServices* pServices = CModelServices::FromApp();
    const CMapField* pField = pDef && pDef->GetFieldId() && pServices ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
    return pField ? pField->GetFormatType() : 0;
}

int CMyGridCtrl::GetColWidth(ROWCOL nCol)
{
    const int width = GetGridFieldColWidth(m_pView->Layout(), nCol);
    return width >= 0 ? width : CGXGridWnd::GetColWidth(nCol);
}

BOOL CMyGridCtrl::OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode)
{
    if (nTrackingMode == kTrackWidth ? IsColHidden(nCol) : IsRowHidden(nRow))
        return FALSE;
    return CGXGridWnd::OnStartTracking(nRow, nCol, nTrackingMode);
}

void CMyGridCtrl::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    const BOOL locked = LockUpdate(TRUE);
    const BOOL wasHidden = IsColHidden(nCol);
    CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (nTrackingMode == kTrackHeight) {
        // One height for every data row: only the header keeps its own.
        const int headerHeight = GetRowHeight(0);
        const ROWCOL rows = GetRowCount();
        if (rows > 0)
            SetRowHeight(1, rows, GetRowHeight(nRow));
        SetRowHeight(0, 0, headerHeight);
    } else if (nTrackingMode == kTrackWidth && nCol <= GetColCount()) {
        const int average = GridAverageCharWidth(*this);  // device pixels of a character
        const int chars = static_cast<int>(size.cx) / average;
        CFieldDef* pDef = m_pView->m_bFieldsAcross && nCol > 0 ? m_pView->GetFieldDef(static_cast<int>(nCol)) : nullptr;
        if (pDef) {
            pDef->SetFieldWidth(pDef->GetFieldShow() ? std::max(1, chars) : chars);
            m_pView->AdjustRowHeights();
        }
        // A visible column narrowed to nothing stays one unit wide and visible.
        if (!wasHidden && chars < 1) {
            if (pDef)
                pDef->SetFieldWidth(1);
            else
                StoreColWidth(nCol, average);
            HideCols(nCol, nCol, FALSE);
        }
        if (pDef)
            StoreColWidth(nCol, m_pView->GetColumnWidth(static_cast<int>(nCol)));
    }
    LockUpdate(locked);
    Redraw();
}

BOOL CMyGridCtrl::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    return m_pView->ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

BOOL CMyGridCtrl::KitProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    return CGXGridWnd::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
}

BOOL CMyGridCtrl::OnStartEditing(ROWCOL nRow, ROWCOL nCol) { return m_pView->OnStartEditing(nRow, nCol); }

void CMyGridCtrl::OnModifyCell(ROWCOL nRow, ROWCOL nCol) { m_pView->OnModifyCell(nRow, nCol); }

BOOL CMyGridCtrl::OnEndEditing(ROWCOL nRow, ROWCOL nCol) { return m_pView->OnEndEditing(nRow, nCol); }

void CMyGridCtrl::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    CGXGridWnd::OnMovedCurrentCell(nRow, nCol);
    m_pView->OnMovedCurrentCell(nRow, nCol);
}

BOOL CMyGridCtrl::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    if (nFlags & (MK_SHIFT | MK_CONTROL))
        CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
    return m_pView->OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CMyGridCtrl::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pView->OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
}

BOOL CMyGridCtrl::OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    return m_pView->OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
}

BOOL CMyGridCtrl::ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue)
{
    return m_pView->ClearCells(selList, bStyleOrValue);
}

BOOL CMyGridCtrl::PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
{
    return m_pView->PasteTextFromBuffer(psz, size, range);
}

BOOL CMyGridCtrl::DoLButtonUp(UINT flags, CPoint point)
{
    const BOOL result = CGXGridWnd::DoLButtonUp(flags, point);
    m_pView->UpdateCommandButtons();
    return result;
}
