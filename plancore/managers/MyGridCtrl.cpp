/*
 * Stands between the kit's grid window and the form view that owns it: each kit event arrives as
 * an override, which hands it to m_pView, runs the kit's handling, or does both in a set order.
 * When the view wants the default behaviour it comes back through the Kit functions, which name
 * CGXGridWnd directly and so do not re-enter the overrides. A record drag starts in DoLButtonDown,
 * and the kit asks for its data through OnDndCacheGlobalData, which gathers the cells and then
 * their keys. The view's m_bFieldsAcross decides the orientation throughout: when set, a record is
 * a row and a field a column, otherwise the reverse.
 */
#include "managers/MyGridCtrl.h"

#include "dbviews/DatabaseDoc.h"
#include "managers/GridFormView.h"
#include "managers/PogBaseView.h"
#include "CubeCellDrag.h"
#include "shell/RivletApp.h"

#include "Cube.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DataDef.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FilterExp.h"
#include "FixtureAssembly.h"
#include "Plane.h"
#include "PlaneSel.h"
#include "ViewCfg.h"

#include "CfgSet.h"
#include "GridCfg.h"
#include "GridCommands.h"
#include "MapField.h"
#include "ModelServices.h"

#include "GXRange.h"
#include "GXRangeList.h"

#include "afxole.h"

#include <algorithm>
#include <unistd.h>

BEGIN_MESSAGE_MAP(CMyGridCtrl, CGXGridWnd)
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

namespace {
const UINT kDragCursorId = 140;
// The grid-set types whose drags differ: assignments carry nothing, fixture assemblies their
// fixtures.
const UINT kAssignmentGridSet = 54;
const UINT kFixtureAssemblyGridSet = 76;
// Products whose field 25 is set are not dragged out of a product list.
const WORD kNotDraggedField = 25;

}  // namespace

CMyGridCtrl::CMyGridCtrl(CGridFormView* pView) : m_pView(pView)
{
    // StartRecordDrag tests IsOleDataSource, so without this call no record could be dragged out.
    EnableOleDataSource(GX_DNDTEXT);
    // The view's grid set decides the type when it has one, otherwise the view's own m_nCfgType;
    // without a view the type stays 0.
    if (pView)
        m_nCfgType = pView->m_pGridSet ? static_cast<UINT>(pView->m_pGridSet->GetCfgMgrType()) : pView->m_nCfgType;
}

CMyGridCtrl::~CMyGridCtrl() { FreeDraggedCells(); }

UINT CMyGridCtrl::OnGetDlgCode() { return CGXGridWnd::OnGetDlgCode() | DLGC_WANTALLKEYS; }

void CMyGridCtrl::OnGridInitialUpdate()
{
    CGXGridWnd::OnGridInitialUpdate();
    EnableIntelliMouse(TRUE);
}

void CMyGridCtrl::FreeDraggedCells()
{
    // The type stands for ownership here: in a fixture assembly grid the pointers belong to the
    // global document, and deleting them would leave it with dangling cells. m_nCfgType must
    // therefore not change between collecting and freeing.
    if (m_nCfgType != kFixtureAssemblyGridSet)
        for (CCubeCell* pCell : m_draggedCells)
            delete pCell;
    // Cells and keys run in parallel, so they are emptied together.
    m_draggedCells.clear();
    m_draggedKeys.clear();
}

BOOL CMyGridCtrl::DoLButtonDown(UINT flags, CPoint point)
{
    // With Shift or Ctrl held the press goes straight to the kit. A press on a field header, or
    // one from which no drag started, also falls through to it.
    if (!(flags & (MK_SHIFT | MK_CONTROL))) {
        ROWCOL row = 0;
        ROWCOL col = 0;
        if (HitTest(point, &row, &col) == GX_HEADERHIT && StartRecordDrag(row, col))
            return TRUE;
    }
    return CGXGridWnd::DoLButtonDown(flags, point);
}

BOOL CMyGridCtrl::StartRecordDrag(ROWCOL nRow, ROWCOL nCol)
{
    const BOOL across = m_pView->m_bFieldsAcross;
    // With fields across, row 3, column 0 is a record header and row 0, column 3 a field header;
    // in the other layout it is the reverse. The corner (0, 0) is neither.
    const bool recordHeader = across ? (nCol == 0 && nRow > 0) : (nRow == 0 && nCol > 0);
    if (!recordHeader || (GetRowCount() == 0 && GetColCount() == 0) || !IsOleDataSource())
        return FALSE;
    CGXRange covered;
    if (GetCoveredCellsRowCol(nRow, nCol, covered)) {
        nRow = covered.top;
        nCol = covered.left;
    }
    return DndStartDragDrop(nRow, nCol);
}

void CMyGridCtrl::CollectDraggedCells()
{
    // The selected lines are records: rows when the fields lie across, columns otherwise.
    CRowColArray lines;
    if (m_pView->m_bFieldsAcross)
        GetSelectedRows(lines, TRUE, FALSE);
    else
        GetSelectedCols(lines, TRUE, FALSE);
    auto* pList = dynamic_cast<CPogBaseView*>(m_pView);
    CDatabaseDoc* pDoc = m_pView->m_pDoc;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const ROWCOL line = lines[i];
        const CCubeCell* pCell = nullptr;
        if (pList) {
            pCell = pList->GetCubeCell(line);  // summary lines have none
        } else if (pDoc && pDoc->GoTop()) {
            bool there = true;
            for (ROWCOL n = 1; n < line && there; ++n)
                there = pDoc->GoNext() != 0;
            pCell = there ? pDoc->GetCurrentCell() : nullptr;
        }
        if (!pCell)
            continue;
        // The copy belongs to this loop until it is pushed, so each branch that skips the record
        // after this point has to delete it.
        CCubeCell* pCopy = pCell->MakeCopy(0, 0);
        if (!pCopy)
            continue;
        if (m_nCfgType == kFixtureAssemblyGridSet) {
            // The id is read before the copy is deleted; the assembly's children then take the
            // record's place in the drag.
            const long id = pCopy->GetLongValue(1);
            delete pCopy;
            AddAssemblyCells(id);
            continue;
        }
        if (m_pView->m_level == HL_PRODUCT && pCopy->GetLongValue(kNotDraggedField) != 0) {
            delete pCopy;
            continue;
        }
        m_draggedCells.push_back(pCopy);
    }
}

void CMyGridCtrl::AddAssemblyCells(long lSectionId)
{
    // Each step that can yield nothing ends the method quietly, and the assembly then adds no
    // cells to the drag.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CCubeDoc* pDoc = pApp ? pApp->GetGlobalDocument() : nullptr;
    CCube* pCube = pDoc ? pDoc->GetCube(HL_SECTION) : nullptr;
    if (!pCube)
        return;
    CString key;
    key.Format("%d", static_cast<int>(lSectionId));
    const CCubeCell* pSection = pCube->LoadMasterCell(ENTITY_LOCATION, key, static_cast<KEYSEARCH>(0));
    if (!pSection)
        return;
    // Set when the fixture plane has rows; it decides below which children are taken and whether
    // they are sorted.
    bool levelEightFixtures = false;
    for (HL_TYPE level : {HL_FIXTURE, HL_SUBFIXTURE}) {
        CPlaneSel selection;
        selection.AddSelection(pSection);
        CViewCfg cfg;
        cfg.SetPlaneType(PLANE_LOCATION);
        cfg.AddField(CFieldIdConv::AppField2MapField(1, level, ENTITY_LOCATION));
        cfg.AddField(CFieldIdConv::AppField2MapField(3, level, ENTITY_MASTER));
        if (level == HL_SUBFIXTURE) {
            // What the leading sub-fixture is chosen by: its assembly, type and position.
            for (WORD appField : {164, 165, 14, 16})
                cfg.AddField(CFieldIdConv::AppField2MapField(appField, level, ENTITY_LOCATION));
            cfg.AddField(CFieldIdConv::AppField2MapField(25, level, ENTITY_MASTER));
        }
        CFilterExp filter;
        // Only the fixture plane's row count is read, and a plane is released as soon as it has
        // been looked at. The dragged cells come from the section's own children afterwards, not
        // from the planes.
        if (const CPlane* pPlane = pDoc->GetChildPlane(&selection, &cfg, &filter, level, 1, nullptr)) {
            if (level == HL_FIXTURE && pPlane->GetNumRows() > 0)
                levelEightFixtures = true;
            pDoc->ReleasePlane(pPlane);
        }
    }
    CObList children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pSection->GetFirstChild(pos); pChild; pChild = pSection->GetNextChild(pos)) {
        auto* pCell = dynamic_cast<CCubeCell*>(pChild);
        // With level-8 fixtures present, children of other levels are left out; without them every
        // child that is a cube cell is kept.
        if (!pCell || (levelEightFixtures && pCell->GetHierarchyLevel() != HL_FIXTURE))
            continue;
        children.AddTail(pCell);
    }
    if (!levelEightFixtures)
        CFixtureAssembly(lSectionId, 0).SortSubfixturesOfThisAssembly(children);
    // The pointers go in uncopied, which is why FreeDraggedCells does not delete them for this
    // grid type. Their order here becomes the order of the keys.
    for (POSITION at = children.GetHeadPosition(); at;)
        m_draggedCells.push_back(static_cast<CCubeCell*>(children.GetNext(at)));
}

BOOL CMyGridCtrl::OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                       ROWCOL& nDndColExt)
{
    // The assignment view's records are master rows: nothing to drop anywhere.
    if (m_nCfgType == kAssignmentGridSet)
        return TRUE;
    // The cells of the previous drag live until this point or the destructor; without the call
    // they would be dragged again along with the new ones.
    FreeDraggedCells();
    if (CWinApp* pApp = AfxGetApp())
        ::SetCursor(pApp->LoadCursor(kDragCursorId));
    CollectDraggedCells();
    // Keys are made only once all cells are collected, one per cell in the same order.
    for (const CCubeCell* pCell : m_draggedCells)
        m_draggedKeys.push_back(CubeCellKeyOf(*pCell));
    // The keys and this process's id travel, never an address.
    CacheCubeCellKeys(pSrcItem, m_draggedKeys);
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return CGXGridWnd::OnDndCacheGlobalData(pSrcItem, selList, nDndRowExt, nDndColExt);
}

BOOL CMyGridCtrl::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol)
{
    // The view is asked first and can refuse, in which case the kit moves nothing.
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
    // The kit's result is dropped; the view's answer alone is returned.
    CGXGridWnd::OnSelDragColsMove(nFirstCol, nLastCol, nDestCol);
    return m_pView->OnSelDragColsMove(nFirstCol, nLastCol, nDestCol);
}

void CMyGridCtrl::RefreezeMarkedFields()
{
    // The frozen columns still reflect the field order before the drop, so they are reset before
    // the marked fields are frozen afresh.
    m_pView->ResetFrozenColumns();
    FreezeGridMarkedField(m_pView->Layout());
}

BOOL CMyGridCtrl::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    // The kit's move is passed as a callback, so DropGridFields can run it as part of its own work
    // on the layout. The lambda names CGXGridWnd because a plain call would come back into this
    // override. TRUE stands for columns; the row version passes FALSE.
    const BOOL result = DropGridFields(m_pView->Layout(), TRUE, nFirstCol, nLastCol, nDestCol,
                                       [this](ROWCOL first, ROWCOL last, ROWCOL dest) {
                                           return CGXGridWnd::OnSelDragColsDrop(first, last, dest);
                                       });
    if (m_pView->m_bFieldsAcross)
        RefreezeMarkedFields();
    return result;
}

BOOL CMyGridCtrl::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    return DropGridFields(m_pView->Layout(), FALSE, nFirstRow, nLastRow, nDestRow,
                          [this](ROWCOL first, ROWCOL last, ROWCOL dest) {
                              return CGXGridWnd::OnSelDragRowsDrop(first, last, dest);
                          });
}

int CMyGridCtrl::GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol)
{
    const CFieldDef* pDef = m_pView->GetFieldDef(static_cast<int>(m_pView->FieldIndex(nRow, nCol)));
    CModelServices* pServices = CModelServices::FromApp();
    // The tests run from left to right, so a missing definition, a field id of zero or missing
    // services end the chain before the lookup.
    const CMapField* pField = pDef && pDef->GetFieldId() && pServices ? pServices->GetMapField(pDef->GetFieldId()) : nullptr;
    return pField ? pField->GetFormatType() : 0;
}

int CMyGridCtrl::GetColWidth(ROWCOL nCol)
{
    // A negative result leaves the width to the kit. Zero is returned as it is, so that a measured
    // width cannot widen such a column. Otherwise the larger wins: a defined 60 with a measured 75
    // gives 75, with a measured 40 it stays 60.
    const int width = GetGridFieldColWidth(m_pView->Layout(), nCol);
    if (width < 0)
        return CGXGridWnd::GetColWidth(nCol);
    if (width > 0)
        if (auto it = m_screenColWidths.find(nCol); it != m_screenColWidths.end())
            return std::max(width, it->second);
    return width;
}

void CMyGridCtrl::FitColumnsToScreen()
{
    // Cleared before the window test, so old measurements do not outlive a call made without a
    // window.
    m_screenColWidths.clear();
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    m_screenColWidths = MeasureGridColumnNeeds(*this, &dc, false);
}

BOOL CMyGridCtrl::OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode)
{
    if (nTrackingMode == GX_TRACKWIDTH ? IsColHidden(nCol) : IsRowHidden(nRow))
        return FALSE;
    return CGXGridWnd::OnStartTracking(nRow, nCol, nTrackingMode);
}

void CMyGridCtrl::OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size)
{
    // Holds back drawing while width, layout and row heights change; the earlier lock state is put
    // back at the end, before the redraw.
    const BOOL locked = LockUpdate(TRUE);
    // Must be read before the kit applies the new size, which may change whether the column is
    // hidden.
    const BOOL wasVisible = !IsColHidden(nCol);
    // A width the planner gives a column holds, even below what its values need.
    if (nTrackingMode == GX_TRACKWIDTH)
        m_screenColWidths.erase(nCol);
    CGXGridWnd::OnEndTracking(nRow, nCol, nTrackingMode, size);
    if (EndGridTracking(m_pView->Layout(), nRow, nCol, nTrackingMode, size, wasVisible)) {
        m_pView->AdjustRowHeights();
        // The stored width is the one the view reports after the layout was updated, not the raw
        // dragged size.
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

// This and the next two overrides do not run the kit's handling themselves; it happens only if the
// view calls the matching Kit function.
BOOL CMyGridCtrl::OnStartEditing(ROWCOL nRow, ROWCOL nCol) { return m_pView->OnStartEditing(nRow, nCol); }

void CMyGridCtrl::OnModifyCell(ROWCOL nRow, ROWCOL nCol) { m_pView->OnModifyCell(nRow, nCol); }

BOOL CMyGridCtrl::OnEndEditing(ROWCOL nRow, ROWCOL nCol) { return m_pView->OnEndEditing(nRow, nCol); }

void CMyGridCtrl::OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol)
{
    // The kit goes first, so the view is told after the kit has dealt with the move.
    CGXGridWnd::OnMovedCurrentCell(nRow, nCol);
    m_pView->OnMovedCurrentCell(nRow, nCol);
}

BOOL CMyGridCtrl::OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
{
    // With Shift or Ctrl the kit handles the click before the view does, and its result is
    // ignored. A plain click reaches the kit only through the view.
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

void CMyGridCtrl::OnChangedSelection(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey)
{
    CGXGridWnd::OnChangedSelection(pRange, bIsDragging, bKey);
    // A view without a window is not told of the change.
    if (m_pView && m_pView->m_hWnd)
        m_pView->OnSelectionDone(pRange, bIsDragging, bKey);
}

BOOL CMyGridCtrl::DoLButtonUp(UINT flags, CPoint point)
{
    // The buttons are updated after the kit has finished the mouse action, so they can follow the
    // resulting selection.
    const BOOL result = CGXGridWnd::DoLButtonUp(flags, point);
    m_pView->UpdateCommandButtons();
    return result;
}
