// CMyGridCtrl: the grid window of a grid form view. It hands the kit's mouse, editing, paste,
// key and column-move events to the owning view's virtual operations, keeps the field layout
// of the view's grid configuration in step when the user drags or resizes lines, and lets
// whole records be dragged out as cube cells ("Tessary CubeCell", common/CubeCellTransfer.h).
#pragma once

#include "GXGridWnd.h"
#include "NumericEditControl.h"

#include "CubeCellTransfer.h"

#include <map>
#include <vector>

class CCubeCell;
class CGridFormView;

class CMyGridCtrl : public CGXGridWnd, public CNumericEditFields {
public:
    explicit CMyGridCtrl(CGridFormView* pView);
    // Frees the copies of the last drag (the fixture assembly view's cells are the global
    // document's).
    ~CMyGridCtrl() override;

    CGridFormView* m_pView;  // the view that owns the grid
    // The cells of the last record drag: copies owned by the grid, except in the fixture
    // assembly view (type 76), where they are the global document's.
    std::vector<CCubeCell*> m_draggedCells;
    // The configuration-manager type of the owner's grid set when the grid was made (54
    // assignments, 76 fixture assemblies ...).
    UINT m_nCfgType = 0;
    // The keys the last record drag carried, in the order of m_draggedCells.
    std::vector<CubeCellKey> m_draggedKeys;

    // The kit's initial update, then wheel scrolling.
    void OnGridInitialUpdate() override;
    // A press on a record header without Shift or Ctrl starts a record drag from that cell
    // (consumed when the drag started); anything else is the kit's.
    BOOL DoLButtonDown(UINT flags, CPoint point) override;
    // The drag's data: the selected records' cells as their keys (nothing for the assignment
    // view); the kit's own formats after them.
    BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                              ROWCOL& nDndColExt) override;
    // Starts the kit's drag from a record header (the top left of its covered range); TRUE
    // when a drag started.
    BOOL StartRecordDrag(ROWCOL nRow, ROWCOL nCol);
    // Empties the dragged cells, freeing the copies.
    void FreeDraggedCells();

    // The format type of the map field of the cell's field (the view's field definition of
    // the column, or of the row in the transposed layout); 0 when none.
    int GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol) override;

    BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol) override;
    // Records move by rows only in the transposed layout, by columns only in the normal one.
    BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    // Moved fields take their definitions along.
    BOOL OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow) override;
    BOOL OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol) override;
    // A field column is as wide as its definition says, or as its values and title words
    // need in the screen's font when that is wider (FitColumnsToScreen).
    int GetColWidth(ROWCOL nCol) override;
    // Widens on the screen the columns whose values or title words the screen's font makes
    // wider than their fields' widths in characters; called once the grid is filled.
    void FitColumnsToScreen();
    // Hidden lines are not resized.
    BOOL OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode) override;
    // A resized field column keeps its new width in its definition.
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0) override;
    BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol) override;
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol) override;
    void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue = TRUE) override;
    BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range) override;
    BOOL DoLButtonUp(UINT flags, CPoint point) override;
    // Every change of the selection reaches the view's OnSelectionDone.
    void OnChangedSelection(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey) override;

    // The kit's own behaviour, for the view's defaults.
    BOOL KitProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags);
    BOOL KitDoLButtonDown(UINT flags, CPoint point) { return CGXGridWnd::DoLButtonDown(flags, point); }
    BOOL KitOnStartEditing(ROWCOL nRow, ROWCOL nCol) { return CGXGridWnd::OnStartEditing(nRow, nCol); }
    void KitOnModifyCell(ROWCOL nRow, ROWCOL nCol) { CGXGridWnd::OnModifyCell(nRow, nCol); }
    BOOL KitOnEndEditing(ROWCOL nRow, ROWCOL nCol) { return CGXGridWnd::OnEndEditing(nRow, nCol); }
    BOOL KitOnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
    {
        return CGXGridWnd::OnLButtonClickedRowCol(nRow, nCol, nFlags, pt);
    }
    BOOL KitOnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
    {
        return CGXGridWnd::OnRButtonClickedRowCol(nRow, nCol, nFlags, pt);
    }
    BOOL KitOnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt)
    {
        return CGXGridWnd::OnLButtonDblClkRowCol(nRow, nCol, nFlags, pt);
    }
    BOOL KitClearCells(const CGXRangeList& selList, BOOL bStyleOrValue)
    {
        return CGXGridWnd::ClearCells(selList, bStyleOrValue);
    }
    BOOL KitPasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range)
    {
        return CGXGridWnd::PasteTextFromBuffer(psz, size, range);
    }

protected:
    // Enter, Tab and the arrows stay in the grid inside the form.
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    // The widths the shown columns need on the screen, by column (FitColumnsToScreen); a
    // column the planner resizes leaves it.
    std::map<ROWCOL, int> m_screenColWidths;
    // The cells of the selected records (copies; a fixture assembly's fixtures instead).
    void CollectDraggedCells();
    // A fixture assembly's cells: its level-8 fixtures when it has them, else all its
    // children in assembly order (global document cells).
    void AddAssemblyCells(long lSectionId);
    // The frozen columns again after the fields moved: up to the last field marked frozen.
    void RefreezeMarkedFields();
};
