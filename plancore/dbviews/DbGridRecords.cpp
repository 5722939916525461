// The database editor's commands on whole records: adding one in the add dialog, the product
// record's context menu, dragging the selected records to other views as cell keys.
#include "dbviews/DbGridView.h"

#include "dbviews/DatabaseDoc.h"

#include "CubeCellDrag.h"
#include "shell/MainFrame.h"

#include "CubeCell.h"
#include "Request.h"

#include "CatDlg.h"
#include "Preference.h"
#include "SchemaMapping.h"
#include "TSAccess.h"

#include "GXRange.h"
#include "GXRangeList.h"

#include "afxwin.h"

#include "managers/IEAddDlg.h"

namespace {
const UINT kDbDragCursor = 140;
const UINT kRecordMenu = 280;
// Products whose field 25 is set stay out of a drag.
const WORD kUndraggedField = 25;
}  // namespace

DWORD CDbGridView::NewRecordEntity() const
{
    if (m_nLevel < HL_PRODUCT)
        return 1;
    if (m_nLevel == HL_PRODUCT)
        return CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) ? 0x800000 : 1;
    return 256;
}

// The view keeps one dialog and one request at a time, so an earlier pair is dismissed before both
// pointers are overwritten. The request must be complete, presets included, before the dialog is
// built on it.
void CDbGridView::OpenAddDialog(DWORD entity, int bPresetType)
{
    DismissAddDialog();
    m_pAddRequest = new CRequest(GetDocument());
    m_pAddRequest->AppendAddItem(CSchemaMapping::PlaneType(entity), m_nLevel, entity, nullptr);
    PresetNewRecord(*m_pAddRequest);
    // Modeless: it shows itself and applies the request; the document then reloads this view.
    m_pAddDlg = new CIEAddDlg(m_pAddRequest, IEADD_DBVIEW, m_nLevel, GetDocument(), 0, entity, this,
                              bPresetType, 0);
}

void CDbGridView::OnAddNew()
{
    if (m_bReadOnlyGrid || !GetDocument())
        return;
    OpenAddDialog(NewRecordEntity(), AddPresetType());
}

void CDbGridView::OnUpdateAddNew(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bReadOnlyGrid && GetDocument() != nullptr); }

void CDbGridView::OnCategory()
{
    CRowColArray selected;
    const ROWCOL count = m_bRecordsInRows ? GetSelectedRows(selected, TRUE, FALSE) : GetSelectedCols(selected, TRUE, FALSE);
    if (count != 1 || selected.GetSize() != 1 || selected[0] == 0)
        return;
    const ROWCOL record = selected[0];
    // A record is addressed by one coordinate and the other is fixed at 1: record 5 is asked for
    // as (5, 1) when records run in rows and as (1, 5) when they run in columns.
    const CCubeCell* pCell = GoToRecord(m_bRecordsInRows ? record : 1, m_bRecordsInRows ? 1 : record);
    if (!pCell || pCell->GetHierarchyLevel() != HL_PRODUCT)
        return;
    CWaitCursor wait;
    // The editor's products are masters: the record's key is the product id.
    CatDlg dialog(CubeCellKeyOf(*pCell).id, nullptr);
    dialog.DoModal();
}

// Does nothing harmful when no dialog was opened, so the destructor and OpenAddDialog can both
// call it unconditionally. Both pointers end up null.
void CDbGridView::DismissAddDialog()
{
    if (m_pAddDlg) {
        // A dialog that quit deleted its request; one still open gives it back.
        if (::IsWindow(m_pAddDlg->m_hWnd)) {
            // The window goes first, while the request it works on still exists; then the request
            // and the dialog object are deleted.
            m_pAddDlg->DestroyWindow();
            delete m_pAddRequest;
        }
        delete m_pAddDlg;
        m_pAddDlg = nullptr;
    }
    m_pAddRequest = nullptr;
}

// The base class handles the click first and its result is returned on every path. The rest
// concerns record headers only: column 0 below the corner, or row 0 right of it.
BOOL CDbGridView::OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    const BOOL result = CTsyViewGrid::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    const bool recordHeader = m_bRecordsInRows ? (nCol == 0 && nRow > 0) : (nRow == 0 && nCol > 0);
    if (!recordHeader)
        return result;
    const ROWCOL record = m_bRecordsInRows ? nRow : nCol;
    CRowColArray selected;
    if (m_bRecordsInRows)
        GetSelectedRows(selected, TRUE, FALSE);
    else
        GetSelectedCols(selected, TRUE, FALSE);
    // A click outside the current single selection moves the selection to the clicked record,
    // because menu commands such as OnCategory act on the selected record and not on the mouse
    // position.
    if (selected.GetSize() != 1 || selected[0] != record) {
        SetSelection(0);
        SelectRange(m_bRecordsInRows ? CGXRange().SetRows(record) : CGXRange().SetCols(record));
    }
    if (m_nLevel != HL_PRODUCT)
        return result;
    CMenu menu;
    if (!menu.LoadMenu(kRecordMenu))
        return result;
    CMenu* pPopup = menu.GetSubMenu(1);
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CTSAccess* pAccess = pMain ? pMain->GetAccess() : nullptr;
    if (!pPopup || !pAccess)
        return result;
    // The submenu from the resource serves only as a container: it is emptied and filled again by
    // the access object, and no menu appears if nothing was added.
    while (pPopup->GetMenuItemCount() > 0)
        pPopup->DeleteMenu(0, MF_BYPOSITION);
    pAccess->BuildMenu(pPopup, 7, m_nLevel, 12, 0xFFFF);
    if (pPopup->GetMenuItemCount() > 0) {
        // The click arrives in client coordinates, while TrackPopupMenu expects screen
        // coordinates.
        CPoint screen = pt;
        ClientToScreen(&screen);
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
    return result;
}

// A plain press on a record header tries to start a drag before the base sees it. With Shift or
// Ctrl held the press goes straight to the base, so extending a selection still works.
BOOL CDbGridView::DoLButtonDown(UINT flags, CPoint point)
{
    if (!(flags & (MK_SHIFT | MK_CONTROL)) && (GetRowCount() > 0 || GetColCount() > 0) && IsOleDataSource()) {
        ROWCOL row = 0, col = 0;
        if (HitTest(point, &row, &col) == GX_HEADERHIT &&
            (m_bRecordsInRows ? (col == 0 && row > 0) : (row == 0 && col > 0))) {
            // A header inside a covered range is replaced by the range's top left cell, and the
            // drag starts from there.
            CGXRange covered;
            if (GetCoveredCellsRowCol(row, col, covered)) {
                row = covered.top;
                col = covered.left;
            }
            if (DndStartDragDrop(row, col))
                return TRUE;
        }
    }
    return CTsyViewGrid::DoLButtonDown(flags, point);
}

BOOL CDbGridView::OnSelDragStart(ROWCOL nRow, ROWCOL nCol)
{
    if (m_bRecordsInRows ? nCol == 0 : nRow == 0)
        return FALSE;
    return CTsyViewGrid::OnSelDragStart(nRow, nCol);
}

void CDbGridView::ClearCubeCellList()
{
    for (CCubeCell* pCopy : m_lstDragCells)
        delete pCopy;
    m_lstDragCells.clear();
}

// Returns null both when the record can't be reached and when a product is barred from dragging;
// the caller skips either case.
const CCubeCell* CDbGridView::DragRecord(ROWCOL record)
{
    const CCubeCell* pCell = GoToRecord(m_bRecordsInRows ? record : 1, m_bRecordsInRows ? 1 : record);
    if (pCell && m_nLevel == HL_PRODUCT && pCell->GetLongValue(kUndraggedField) != 0)
        return nullptr;
    return pCell;
}

// Builds two parallel results from the selected records: trimmed copies, owned by m_lstDragCells
// until ClearCubeCellList runs at the next drag or in the destructor, and the keys placed in the
// data source. The base then adds its own data to the same source.
BOOL CDbGridView::OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                       ROWCOL& nDndColExt)
{
    if (GetRowCount() == 0 && GetColCount() == 0)
        return CTsyViewGrid::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kDbDragCursor));
    ClearCubeCellList();
    CRowColArray records;
    if (m_bRecordsInRows)
        GetSelectedRows(records, TRUE, FALSE);
    else
        GetSelectedCols(records, TRUE, FALSE);
    std::vector<CubeCellKey> keys;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const ROWCOL record = records[i];
        const CCubeCell* pCell = DragRecord(record);
        if (!pCell)
            continue;
        CCubeCell* pCopy = pCell->MakeCopy(0, 1);
        // A record that can't be copied is left out of the keys too, so the copies and the keys
        // stay in step.
        if (!pCopy)
            continue;
        TrimDragCopy(*pCopy);
        m_lstDragCells.push_back(pCopy);
        // The key is taken from the record itself and not from the copy, which TrimDragCopy has
        // already changed.
        keys.push_back(CubeCellKeyOf(*pCell));
    }
    CacheCubeCellKeys(pSrcItem, keys);
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CTsyViewGrid::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
    return TRUE;
}

// While this grid is the source of a drag, clearing is reported as done without touching a cell,
// so that a drop treated as a move can't blank the dragged records.
BOOL CDbGridView::ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue)
{
    if (m_bDndGridSource)
        return TRUE;
    return CTsyViewGrid::ClearCells(selList, bStyleOrValue);
}

void CDbGridView::DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem)
{
    if ((nRow == 0 || nCol == 0) && m_bReadOnlyGrid)
        return;
    CTsyViewGrid::DrawInvertCell(pDC, nRow, nCol, rectItem);
}
