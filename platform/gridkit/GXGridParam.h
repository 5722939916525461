// CGXGridParam: the state one or more grid cores share: the cell data, the styles map, the
// properties, the selection, covered cells, sizes, frozen and header lines, and the options
// that decide how the user edits, selects, moves and sizes.
#pragma once

#include "GXData.h"
#include "GXProperties.h"
#include "GXRangeList.h"
#include "GXSparseLine.h"
#include "GXStylesMap.h"

#include <vector>

class CGXGridParam {
public:
    CGXGridParam();
    CGXGridParam(const CGXGridParam&) = delete;
    CGXGridParam& operator=(const CGXGridParam&) = delete;
    virtual ~CGXGridParam();

    // The parts; each is made by the constructor and may be replaced (the param deletes
    // what it is given when bMustDelete is TRUE).
    CGXData* GetData() const { return m_pData; }
    void SetData(CGXData* pData, BOOL bMustDelete = TRUE);
    CGXStylesMap* GetStylesMap() const { return m_pStylesMap; }
    void SetStylesMap(CGXStylesMap* pStylesMap, BOOL bMustDelete = TRUE);
    CGXProperties* GetProperties() const { return m_pProperties; }
    void SetProperties(CGXProperties* pProperties, BOOL bMustDelete = TRUE);

    // The selected ranges, in the order they were selected.
    CGXRangeList* GetRangeList() { return &m_selection; }
    const CGXRangeList* GetRangeList() const { return &m_selection; }
    // The covered (merged) cells: each range is drawn as one cell, its top-left cell's.
    const std::vector<CGXRange>& GetCoveredCells() const { return m_coveredCells; }
    std::vector<CGXRange>& CoveredCells() { return m_coveredCells; }

    // When a click or key makes a cell's control active (GX_CAFOCUS_...); 2 by default.
    void SetActivateCellFlags(UINT nFlags) { m_nActivateCellFlags = nFlags; }
    UINT GetActivateCellFlags() const { return m_nActivateCellFlags; }
    // GX_MODELBOX_...: list-box behaviour of the grid; 0 for ordinary cell editing.
    void SetSpecialMode(UINT nMode) { m_nSpecialMode = nMode; }
    UINT GetSpecialMode() const { return m_nSpecialMode; }
    BOOL IsSpecialMode(UINT nMode) const { return m_nSpecialMode == nMode; }
    // GX_HIDE_...: when the current cell's frame is hidden.
    void SetHideCurrentCell(UINT nMode) { m_nHideCurrentCell = nMode; }
    UINT GetHideCurrentCell() const { return m_nHideCurrentCell; }
    // GX_SEL...: which selections the user may make; GX_SELNONE switches selecting off.
    void EnableSelection(UINT nFlags = GX_SELFULL) { m_nSelectionFlags = nFlags; }
    UINT GetSelectionFlags() const { return m_nSelectionFlags; }
    BOOL IsEnableSelection(UINT nFlags) const { return (m_nSelectionFlags & nFlags) != 0; }
    // Moving rows and columns by dragging their headers.
    void EnableMoveRows(BOOL b = TRUE) { m_bMoveRows = b; }
    BOOL IsEnableMoveRows() const { return m_bMoveRows; }
    void EnableMoveCols(BOOL b = TRUE) { m_bMoveCols = b; }
    BOOL IsEnableMoveCols() const { return m_bMoveCols; }
    // Sizing rows and columns with the mouse (GX_TRACK_...).
    void EnableTrackRowHeight(UINT nFlags = GX_TRACK_DEFAULT) { m_nTrackRowHeight = nFlags; }
    UINT GetTrackRowHeight() const { return m_nTrackRowHeight; }
    void EnableTrackColWidth(UINT nFlags = GX_TRACK_DEFAULT) { m_nTrackColWidth = nFlags; }
    UINT GetTrackColWidth() const { return m_nTrackColWidth; }
    // Whether changes are recorded for undo.
    void EnableUndo(BOOL b = TRUE) { m_bUndo = b; }
    BOOL IsEnableUndo() const { return m_bUndo; }
    // While locked, read-only cells (and a read-only grid) refuse every change.
    void SetLockReadOnly(BOOL b) { m_bLockReadOnly = b; }
    BOOL IsLockReadOnly() const { return m_bLockReadOnly; }
    // Header cells without a value of their own show their row number (column letter).
    void SetNumberedRowHeaders(BOOL b) { m_bNumberedRowHeaders = b; }
    BOOL IsNumberedRowHeaders() const { return m_bNumberedRowHeaders; }
    void SetNumberedColHeaders(BOOL b) { m_bNumberedColHeaders = b; }
    BOOL IsNumberedColHeaders() const { return m_bNumberedColHeaders; }
    // Pen style of the grid lines (GX_PS_SOLID, GX_PS_DOT ...).
    void SetGridLineStyle(UINT nStyle) { m_nGridLineStyle = nStyle; }
    UINT GetGridLineStyle() const { return m_nGridLineStyle; }
    // Sorting the rows by a column when its header is double-clicked.
    void SetSortRowsOnDblClk(BOOL b) { m_bSortRowsOnDblClk = b; }
    BOOL GetSortRowsOnDblClk() const { return m_bSortRowsOnDblClk; }
    void SetSortColsOnDblClk(BOOL b) { m_bSortColsOnDblClk = b; }
    BOOL GetSortColsOnDblClk() const { return m_bSortColsOnDblClk; }

    // Sizes in pixels; rows and columns without their own take the default.
    GXSparseLine<int>& RowHeights() { return m_rowHeights; }
    GXSparseLine<int>& ColWidths() { return m_colWidths; }
    GXSparseLine<BOOL>& HiddenRows() { return m_hiddenRows; }
    GXSparseLine<BOOL>& HiddenCols() { return m_hiddenCols; }
    const GXSparseLine<int>& RowHeights() const { return m_rowHeights; }
    const GXSparseLine<int>& ColWidths() const { return m_colWidths; }
    const GXSparseLine<BOOL>& HiddenRows() const { return m_hiddenRows; }
    const GXSparseLine<BOOL>& HiddenCols() const { return m_hiddenCols; }
    int m_nDefaultRowHeight = 20;
    int m_nDefaultColWidth = 64;

    // Frozen lines after the header row (column) 0, and how many of them are headers.
    ROWCOL m_nFrozenRows = 0;
    ROWCOL m_nFrozenCols = 0;
    ROWCOL m_nHeaderRows = 0;
    ROWCOL m_nHeaderCols = 0;

private:
    CGXData* m_pData = nullptr;
    BOOL m_bDeleteData = TRUE;
    CGXStylesMap* m_pStylesMap = nullptr;
    BOOL m_bDeleteStylesMap = TRUE;
    CGXProperties* m_pProperties = nullptr;
    BOOL m_bDeleteProperties = TRUE;

    CGXRangeList m_selection;
    std::vector<CGXRange> m_coveredCells;
    GXSparseLine<int> m_rowHeights;
    GXSparseLine<int> m_colWidths;
    GXSparseLine<BOOL> m_hiddenRows;
    GXSparseLine<BOOL> m_hiddenCols;

    UINT m_nActivateCellFlags = GX_CAFOCUS_SETCURRENT;
    UINT m_nSpecialMode = GX_MODELBOX_NONE;
    UINT m_nHideCurrentCell = GX_HIDE_NEVER;
    UINT m_nSelectionFlags = GX_SELFULL;
    BOOL m_bMoveRows = TRUE;
    BOOL m_bMoveCols = TRUE;
    UINT m_nTrackRowHeight = GX_TRACK_DEFAULT;
    UINT m_nTrackColWidth = GX_TRACK_DEFAULT;
    BOOL m_bUndo = TRUE;
    BOOL m_bLockReadOnly = TRUE;
    BOOL m_bNumberedRowHeaders = TRUE;
    BOOL m_bNumberedColHeaders = TRUE;
    UINT m_nGridLineStyle = GX_PS_SOLID;
    BOOL m_bSortRowsOnDblClk = FALSE;
    BOOL m_bSortColsOnDblClk = FALSE;
};
