// CGXGridCore: the grid itself, without a window: rows and columns with their sizes,
// frozen, header, hidden and covered lines, the styles of cells composed from the styles
// they inherit, the current cell and the selection, editing through cell controls, and the
// copy and paste of text. A grid window or view derives from a window class and from this
// core; the hooks of mouse, keys and drawing are declared here for them and are not called
// while there is no window.
#pragma once

#include "GXGridParam.h"
#include "GXRangeList.h"
#include "GXStyle.h"
#include "core/Geometry.h"
#include "gdi/GdiTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CGXControl;
class CGXAbstractGridUserSelectRangeImp;
class CDC;
class CFont;
class COleDataSource;
class CPrintInfo;
class CWnd;

class CGXGridCore {
public:
    CGXGridCore();
    CGXGridCore(const CGXGridCore&) = delete;
    CGXGridCore& operator=(const CGXGridCore&) = delete;
    virtual ~CGXGridCore();

    // --- Parameters -------------------------------------------------------------------
    // The shared parameters; NULL until set or made by OnGridInitialUpdate (every other
    // operation makes them when they are still missing).
    CGXGridParam* GetParam() const { return m_pParam; }
    void SetParam(CGXGridParam* pParam, BOOL bMustDelete = TRUE);
    // One-time set-up of the grid: parameters, styles map and properties when missing.
    virtual void OnGridInitialUpdate();

    // --- Rows and columns -----------------------------------------------------------
    virtual ROWCOL GetRowCount();
    virtual ROWCOL GetColCount();
    BOOL SetRowCount(ROWCOL nRows, UINT flags = GX_UPDATENOW);
    BOOL SetColCount(ROWCOL nCols, UINT flags = GX_UPDATENOW);
    virtual BOOL StoreRowCount(ROWCOL nRows);
    virtual BOOL StoreColCount(ROWCOL nCols);

    // New rows before nRow (nRow may be the row count + 1 to append); cells, sizes, covered
    // cells, the selection and the current cell move with the rows after them.
    virtual BOOL InsertRows(ROWCOL nRow, ROWCOL nCount, int* anHeightArray = nullptr, UINT flags = GX_UPDATENOW);
    virtual BOOL InsertCols(ROWCOL nCol, ROWCOL nCount, int* anWidthArray = nullptr, UINT flags = GX_UPDATENOW);
    virtual BOOL RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags = GX_UPDATENOW);
    virtual BOOL RemoveCols(ROWCOL nFromCol, ROWCOL nToCol, UINT flags = GX_UPDATENOW);
    // Rows nFromRow..nToRow move so that the first lands at nDestRow.
    virtual BOOL MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags = GX_UPDATENOW);
    virtual BOOL MoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, UINT flags = GX_UPDATENOW);
    virtual BOOL StoreInsertRows(ROWCOL nRow, ROWCOL nCount);
    virtual BOOL StoreInsertCols(ROWCOL nCol, ROWCOL nCount);
    virtual BOOL StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow);
    virtual BOOL StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol);
    virtual BOOL StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow);
    virtual BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol);

    // --- Sizes and hidden lines (pixels) ---------------------------------------------
    BOOL SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight, int* anHeightArray = nullptr,
                      UINT flags = GX_UPDATENOW);
    BOOL SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth, int* anWidthArray = nullptr,
                     UINT flags = GX_UPDATENOW);
    // 0 for a hidden line.
    virtual int GetRowHeight(ROWCOL nRow);
    virtual int GetColWidth(ROWCOL nCol);
    virtual BOOL StoreRowHeight(ROWCOL nRow, int nHeight);
    virtual BOOL StoreColWidth(ROWCOL nCol, int nWidth);
    BOOL SetDefaultRowHeight(int nHeight, UINT flags = GX_UPDATENOW);
    BOOL SetDefaultColWidth(int nWidth, UINT flags = GX_UPDATENOW);
    int GetDefaultRowHeight();
    int GetDefaultColWidth();
    BOOL HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide = TRUE, BOOL* abHideArray = nullptr,
                  UINT flags = GX_UPDATENOW);
    BOOL HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide = TRUE, BOOL* abHideArray = nullptr,
                  UINT flags = GX_UPDATENOW);
    virtual BOOL IsRowHidden(ROWCOL nRow);
    virtual BOOL IsColHidden(ROWCOL nCol);
    virtual BOOL StoreHideRow(ROWCOL nRow, BOOL bHide);
    virtual BOOL StoreHideCol(ROWCOL nCol, BOOL bHide);

    // --- Frozen and header lines ------------------------------------------------------
    // Rows 1..nFrozenRows stay on screen when scrolling; the first nHeaderRows of them are
    // drawn and behave as headers. The same for columns.
    BOOL SetFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows = 0, UINT flags = GX_UPDATENOW);
    BOOL SetFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols = 0, UINT flags = GX_UPDATENOW);
    virtual ROWCOL GetFrozenRows();
    virtual ROWCOL GetFrozenCols();
    virtual ROWCOL GetHeaderRows();
    virtual ROWCOL GetHeaderCols();
    virtual BOOL StoreFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows);
    virtual BOOL StoreFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols);

    // The first scrolling row (column) shown after the frozen ones; kept within the
    // scrolling lines and moved past hidden ones.
    BOOL SetTopRow(ROWCOL nRow, UINT flags = GX_UPDATENOW);
    BOOL SetLeftCol(ROWCOL nCol, UINT flags = GX_UPDATENOW);
    ROWCOL GetTopRow();
    ROWCOL GetLeftCol();

    // --- Covered cells ----------------------------------------------------------------
    // (nRow, nCol) to (nToRow, nToCol) become one cell; a range of one cell removes the
    // covering that starts at (nRow, nCol). Refused when it would overlap another.
    BOOL SetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, UINT flags = GX_UPDATENOW);
    // The covered range holding the cell, copied into 'range'; NULL when the cell is not covered.
    virtual CGXRange* GetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, CGXRange& range);
    virtual BOOL StoreCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, BOOL bSet);

    // --- Styles and values ------------------------------------------------------------
    // Changes the style of every cell of the range; a rows (columns) range changes the
    // rows' (columns') base styles, the table range the standard style. Refused (FALSE,
    // nothing changed) while the read-only lock holds and a target cell is read-only.
    BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetStyleRange(const CGXRange& range, const CGXStyle* pStyle, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    // The stored style of a cell (nType 0), or of a whole row (nCol 0) or column (nRow 0)
    // with nType -1, combined into 'style' with mt; FALSE when nothing is stored. Subclasses
    // override it to give cells computed on demand.
    virtual BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt = gxCopy, int nType = 0);
    // Keeps a style; the only way styles reach the data.
    virtual BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt = gxOverride,
                                  int nType = 0);
    // The style a cell is shown with: its own (through GetStyleRowCol), over its row's and
    // its column's base styles, over the named base styles they name, over the header style
    // for header cells, over the standard style.
    virtual void ComposeStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle* pStyle, BOOL bApplyStandard = TRUE);
    // The composed style of a cell, kept until the next call.
    const CGXStyle& LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol);

    BOOL SetValueRange(const CGXRange& range, LPCTSTR value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, const CString& value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, int value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, long value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, unsigned value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, unsigned long value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, WORD value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, short value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, float value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    BOOL SetValueRange(const CGXRange& range, double value, GXModifyType mt = gxOverride, int nType = 0,
                       UINT flags = GX_UPDATENOW);
    // The composed value of a cell (header numbers included), kept until the next call.
    virtual const CString& GetValueRowCol(ROWCOL nRow, ROWCOL nCol);

    // The grid's base styles: the standard style under every cell, the header styles over it,
    // and named base styles of the styles map.
    CGXStyle& StandardStyle();
    CGXStyle& RowHeaderStyle();
    CGXStyle& ColHeaderStyle();
    CGXStyle& BaseStyle(WORD nID);
    BOOL ChangeStandardStyle(const CGXStyle& style, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
    BOOL ChangeRowHeaderStyle(const CGXStyle& style, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
    BOOL ChangeColHeaderStyle(const CGXStyle& style, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);
    BOOL ChangeBaseStyle(WORD nID, const CGXStyle& style, GXModifyType mt = gxOverride, UINT flags = GX_UPDATENOW);

    // --- Read-only and update locks ---------------------------------------------------
    // A read-only grid refuses edits by the user, and changes by code while the lock holds.
    virtual BOOL IsReadOnly();
    virtual BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    // Switches the read-only lock (CGXGridParam::SetLockReadOnly); returns the previous state.
    BOOL LockReadOnly(BOOL bLock);
    BOOL IsLockReadOnly();
    // While locked, changes are not drawn; returns the previous state.
    BOOL LockUpdate(BOOL bLock = TRUE);
    BOOL IsLockUpdate() const { return m_bLockUpdate; }
    // Draws the grid again (the window side); without a window there is nothing to draw.
    virtual void Redraw(UINT flags = GX_INVALIDATE, BOOL bError = TRUE);
    virtual void RedrawRowCol(const CGXRange& range, UINT flags = GX_INVALIDATE, BOOL bCreateHint = TRUE);

    // --- Current cell -----------------------------------------------------------------
    // Moves the current cell; FALSE (the old cell stays current) when the edit of the old
    // cell does not validate or store, or OnLeftCell refuses.
    virtual BOOL SetCurrentCell(ROWCOL nRow, ROWCOL nCol, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW);
    // FALSE when there is no current cell.
    BOOL GetCurrentCell(ROWCOL& nRow, ROWCOL& nCol);
    BOOL GetCurrentCell(ROWCOL* pnRow, ROWCOL* pnCol);
    BOOL IsCurrentCell(ROWCOL nRow = GX_INVALID, ROWCOL nCol = GX_INVALID);
    // No cell is current any more; a modified edit is stored first when asked.
    void ResetCurrentCell(BOOL bStoreIfModified = TRUE);
    // Moves the current cell nCell steps, past hidden lines, within the data cells.
    BOOL MoveCurrentCell(int direction, UINT nCell = 1, BOOL bCanSelectRange = TRUE);
    // Keyboard moves, through the selection object.
    BOOL MoveCurrentCellEx(int direction, UINT nCell = 1);
    virtual BOOL OnLeftCell(ROWCOL nOldRow, ROWCOL nOldCol, ROWCOL nNewRow, ROWCOL nNewCol);
    virtual void OnMovedCurrentCell(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL CanSelectCurrentCell(BOOL bSelect, ROWCOL dwSelectRow, ROWCOL dwSelectCol, ROWCOL dwOldRow,
                                      ROWCOL dwOldCol);
    // The control of the new current cell is tied to it.
    virtual void OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol);

    // --- Cell controls and editing ----------------------------------------------------
    // The grid owns (and deletes) the control when bAutoDelete; the default control serves
    // cells whose id has no control of its own.
    void RegisterControl(WORD nID, CGXControl* pControl, BOOL bDefault = FALSE, BOOL bAutoDelete = TRUE);
    CGXControl* GetRegisteredControl(WORD nID);
    // The control of a cell (its style's control id), or NULL when none is registered.
    virtual CGXControl* GetControl(ROWCOL nRow, ROWCOL nCol);
    CGXControl* GetCurrentCellControl();
    BOOL IsActiveCurrentCell();
    // The edit of the current cell: validated and stored (bSaveAndValidate) or dropped.
    // FALSE when validation refuses it; an edit the cell can no longer take is dropped.
    BOOL TransferCurrentCell(BOOL bSaveAndValidate = TRUE, UINT flags = GX_UPDATENOW);
    // Sets a cell from text as if typed: through its control's SetControlText, or as the
    // value when it has no control.
    virtual BOOL SetControlTextRowCol(ROWCOL nRow, ROWCOL nCol, const CString& str, UINT nFlags = GX_UPDATENOW,
                                      const CGXStyle* pOldStyle = nullptr);
    // The text a cell shows (its control's GetControlText).
    virtual CString GetControlTextRowCol(ROWCOL nRow, ROWCOL nCol);
    // The edit of (nRow, nCol) is about to be stored; FALSE keeps the old value and the
    // cell current. A warning text set meanwhile is shown by the window side.
    virtual BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnStartEditing(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnEndEditing(ROWCOL nRow, ROWCOL nCol);
    virtual void OnModifyCell(ROWCOL nRow, ROWCOL nCol);
    virtual void OnCanceledEditing(ROWCOL nRow, ROWCOL nCol);
    void SetWarningText(LPCTSTR pszText) { m_strWarningText = pszText; }
    const CString& GetWarningText() const { return m_strWarningText; }

    // --- Selection --------------------------------------------------------------------
    // Selects (adds) or deselects (cuts out of the selected ranges) a range; through the
    // selection object.
    void SelectRange(const CGXRange& range, BOOL bSelect = TRUE, BOOL bUpdate = TRUE);
    // Gives the range at pos the bounds given; a NULL pos deselects everything.
    void SetSelection(POSITION pos, ROWCOL nTop = 0, ROWCOL nLeft = 0, ROWCOL nBottom = 0, ROWCOL nRight = 0);
    // The selected rows (columns) in ascending order; with bRangeRowsOnly only whole
    // selected rows; with bCanUseCurrentCell the current cell's row when nothing is selected.
    ROWCOL GetSelectedRows(CRowColArray& awRows, BOOL bRangeRowsOnly = FALSE, BOOL bCanUseCurrentCell = TRUE);
    ROWCOL GetSelectedCols(CRowColArray& awCols, BOOL bRangeColsOnly = FALSE, BOOL bCanUseCurrentCell = TRUE);
    // Copies of the selected ranges (the current cell when nothing is selected and allowed);
    // FALSE when that leaves nothing.
    BOOL CopyRangeList(CGXRangeList& list, BOOL bCanUseCurrentCell);
    // Whether a cell is drawn selected: selected, not the current cell, not a header.
    virtual BOOL GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList);
    virtual void OnChangedSelection(const CGXRange* pRange, BOOL bIsDragging, BOOL bKey);
    virtual void PrepareChangeSelection(POSITION oldPos, ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right,
                                        BOOL bCreateHint);
    virtual void PrepareClearSelection(BOOL bCreateHint);
    // The kit's own selection behaviour behind the selection object.
    void SelectRangeImp(const CGXRange& range, BOOL bSelect, BOOL bUpdate);
    void SetSelectionImp(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight);
    BOOL MoveCurrentCellExImp(int direction, UINT nCell);

    // The object through which user selection runs; replace it to watch or change
    // selecting (the grid does not delete what it is given; restore the previous one
    // before deleting it).
    CGXAbstractGridUserSelectRangeImp* m_pUserSelectRangeImp;

    // --- Text copy and paste ----------------------------------------------------------
    // The cells of the ranges as text: a row's cells separated by tabs, rows ended by CR LF.
    virtual BOOL CopyTextToBuffer(CString& strText, const CGXRangeList& selList);
    virtual CString GetCopyTextRowCol(ROWCOL nRow, ROWCOL nCol);
    // Pastes tab-separated lines from the range's top-left cell on (within the range when it
    // is more than one cell, within the grid otherwise). FALSE, and nothing pasted, when a
    // target cell refuses text.
    virtual BOOL PasteTextFromBuffer(LPCTSTR psz, DWORD size, const CGXRange& range);
    // Empties the values (bStyleOrValue FALSE) or the whole styles of the ranges' cells.
    virtual BOOL ClearCells(const CGXRangeList& selList, BOOL bStyleOrValue = TRUE);

    // --- Dragging cells to other windows (OLE drag source) ---------------------------
    // The grid becomes a drag source of what dwFlags names (GX_DNDTEXT); 0 ends it.
    void EnableOleDataSource(DWORD dwFlags = GX_DNDTEXT) { m_dwDndFlags = dwFlags; }
    BOOL IsOleDataSource() const { return m_dwDndFlags != 0; }
    DWORD GetOleDataSourceFlags() const { return m_dwDndFlags; }
    // Drags the selection, or the cell (its covered range; a whole row or column from a
    // header) when it lies outside the selection, which then becomes that range. The data
    // comes from OnDndCacheGlobalData; a move to another window empties the dragged cells
    // (ClearCells) while m_bDndGridSource still holds. FALSE when no drag started.
    virtual BOOL DndStartDragDrop(ROWCOL nRow, ROWCOL nCol);
    // Caches the data of a drag of selList on the source; the extents get the rows and
    // columns the dragged ranges span. The kit's own data is the cells' text (GX_DNDTEXT).
    // FALSE: nothing is dragged.
    virtual BOOL OnDndCacheGlobalData(COleDataSource* pSrcItem, const CGXRangeList& selList, ROWCOL& nDndRowExt,
                                      ROWCOL& nDndColExt);
    // The data source of the last drag, kept until the next one; NULL before the first.
    COleDataSource* GetDndDataSource() const { return m_pDndDataSource.get(); }
    // TRUE while this grid is the source of the drag going on.
    BOOL m_bDndGridSource = FALSE;

    // --- Sorting ---------------------------------------------------------------------
    // Sorting rows by the value of a column (header double click when switched on).
    void ImplementGridSort() { m_bSortImplemented = TRUE; }
    BOOL IsGridSortImplemented() const { return m_bSortImplemented; }
    // Rows nFromRow..nToRow reordered by the values of nCol (numbers compare as numbers).
    virtual BOOL SortRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nCol, BOOL bAscending = TRUE);

    // --- The window the grid shows in ----------------------------------------------
    // The grid window or view showing this grid (set by it); NULL for a grid without one,
    // which then draws nothing and takes no mouse or keys.
    CWnd* GridWnd() const { return m_pGridWnd; }
    void SetGridWnd(CWnd* pGridWnd) { m_pGridWnd = pGridWnd; }
    // The kit's own cell controls under their ids (edit, static, header, check boxes, push
    // button, radio buttons, spin edit, date picker, drop-down lists, masked edit, check-list
    // combo); ids already registered keep their control. The grid window and view call it
    // before OnGridInitialUpdate.
    void RegisterDefaultControls();

    // --- Geometry of what shows -------------------------------------------------------
    // The client rectangle the cells are drawn in.
    CRect GetGridRect();
    // Zoom of sizes and fonts in percent (100: as stored).
    void SetZoom(int nZoom, UINT flags = GX_UPDATENOW);
    int GetZoom() const { return m_nZoom; }
    // The last row (column) that shows at least partly, 0 when none does.
    ROWCOL GetLastVisibleRow();
    ROWCOL GetLastVisibleCol();
    // Whether the row (column) shows now: frozen lines always, scrolling ones from the top
    // row (left column) on as far as the window reaches.
    BOOL IsRowVisible(ROWCOL nRow);
    BOOL IsColVisible(ROWCOL nCol);
    // The window rectangle of a cell (of its whole covering range when covered, reaching past
    // the window's edges where the range does); empty when the cell does not show.
    CRect CalcRectFromRowColEx(ROWCOL nRow, ROWCOL nCol);
    // The rectangle of a range's cells that show (the whole range when bAll, even outside).
    CRect CalcRectFromRowCol(ROWCOL nFromRow, ROWCOL nFromCol, ROWCOL nToRow, ROWCOL nToCol);
    // What the point hits (GX_NOHIT, GX_HEADERHIT, GX_CELLHIT, GX_VERTLINE, GX_HORZLINE) and the
    // cell there (the line's row or column for the edges); pRectHit gets the cell's rectangle.
    virtual int HitTest(CPoint point, ROWCOL* pnRow, ROWCOL* pnCol, CRect* pRectHit = nullptr);
    // Scrolls so that the cell shows whole (as far as the window allows); TRUE when it scrolled.
    BOOL ScrollCellInView(ROWCOL nRow, ROWCOL nCol, UINT flags = GX_UPDATENOW, BOOL bFloatCell = FALSE);
    // Scroll bars of the window: GX_SCROLLBAR_... for SB_HORZ, SB_VERT or SB_BOTH.
    void SetScrollBarMode(int nBar, int nSetting, BOOL bRedraw = TRUE);
    // Gives the window's bars the range, page and position of the scrolling lines.
    void UpdateScrollbars(BOOL bRedraw = TRUE);
    // A scroll code of a bar (SB_LINEDOWN, SB_THUMBTRACK ...) applied to the top row (SB_VERT)
    // or left column (SB_HORZ).
    void OnScrollBarMessage(int nBar, UINT nSBCode);
    // How many scrolling rows (columns) show whole from the top row (left column), at least 1.
    ROWCOL GetVisibleScrollRows();
    ROWCOL GetVisibleScrollCols();

    // Tool tips: a cell's user attribute GX_IDS_UA_TOOLTIPTEXT shows while the mouse rests
    // on it.
    void EnableGridToolTips(BOOL bEnable = TRUE) { m_bToolTips = bEnable; }
    BOOL IsGridToolTipsEnabled() const { return m_bToolTips; }
    // Scrolling with the mouse wheel (on by default).
    void EnableIntelliMouse(BOOL bEnable = TRUE) { m_bWheel = bEnable; }

    // --- Drawing ----------------------------------------------------------------------
    // Draws the cells that lie in the DC's clipping box: headers, cells through their
    // controls, grid lines, covered cells, the selection and the current cell's frame.
    virtual void OnGridDraw(CDC* pDC);
    // Draws one cell (a covered range as one) with its composed style into rect.
    virtual void DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect);
    // A font of the drawing for a style's font at the current zoom; kept by the grid.
    CFont* LookupFont(const CGXFont& font);

    // --- Printing (the framework's print loop: views and print-support dialogs) -------
    // Splits the grid into pages by rows and columns for the printer DC and sets the job's
    // page count; the header and footer tables of the properties are printed on each page.
    virtual void OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Prints page pInfo->m_nCurPage: header, column headers, its rows and columns, footer.
    virtual void OnGridPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnGridEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    BOOL IsPrinting() const { return m_bPrinting; }
    // The header or footer text with its codes replaced: "$P" the page, "$N" the pages,
    // "$D" the date, "$T" the time, "$$" a dollar sign.
    CString ExpandHeaderFooterText(const CString& text, UINT nPage, UINT nPages);

    // --- Clipboard (the edit commands of grid windows and views) --------------------
    // The selected cells (the current cell when nothing is selected) as tab-separated text
    // on the clipboard; Cut empties their values afterwards. FALSE when nothing is copied.
    virtual BOOL Copy();
    virtual BOOL Cut();
    // The clipboard's text pasted from the current cell (into the selection when one is made).
    virtual BOOL Paste();
    BOOL CanCopy();
    BOOL CanPaste();

    // --- Messages of the grid window (called by CGXGridWnd and CGXGridView) ---------
    void DoPaint(CDC* pDC) { OnGridDraw(pDC); }
    void DoSize();
    void DoScroll(int nBar, UINT nSBCode);
    BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL DoLButtonDblClk(UINT nFlags, CPoint point);
    BOOL DoRButtonDown(UINT nFlags, CPoint point);
    BOOL DoKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL DoChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // WM_COMMAND from a child window: the current cell's control gets its notifications.
    BOOL DoCommand(WPARAM wParam, LPARAM lParam);
    void DoFocusChange(BOOL bFocus);
    // The focus comes to the grid's window from the window given, or goes from the grid or
    // one of its cell editors to it: when that window is outside the grid, the grid is
    // activated or deactivated (OnActivateGrid).
    void DoFocusEntered(CWnd* pOldWnd);
    void DoFocusLeft(CWnd* pNewWnd);
    // Whether the window is the grid's own window or one inside it (a cell editor).
    BOOL IsGridWindowOrChild(CWnd* pWnd) const;
    // Starts editing the current cell in its control's window (the typed text, when given,
    // replaces the value); FALSE when the cell or the grid refuses edits.
    BOOL StartEditing(LPCTSTR pszTyped = nullptr);

    // --- Hooks of the window side ----------------------------------------------------
    // Mouse, keys, tracking, dragging and drawing; called by the grid window or view.
    virtual BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt);
    virtual BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                                    UINT flags, WORD nHitState);
    virtual BOOL OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point);
    virtual void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL DoLButtonDown(UINT flags, CPoint point);
    virtual BOOL DoLButtonUp(UINT flags, CPoint point);
    virtual BOOL DoMouseMove(UINT flags, CPoint point);
    virtual BOOL OnAutoScroll(int nDirection, ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The grid is activated (TRUE: the focus came to it from outside) or deactivated (FALSE:
    // the focus went outside it). The kit keeps the current cell and an open edit as they are.
    // TRUE.
    virtual BOOL OnActivateGrid(BOOL bActivate);
    virtual BOOL ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt = 1, UINT flags = 0);
    virtual BOOL OnTrackColWidth(ROWCOL nCol);
    virtual BOOL OnTrackRowHeight(ROWCOL nRow);
    virtual BOOL OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode);
    virtual void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size);
    virtual BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol);
    virtual BOOL OnSelDragColsMove(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol);
    virtual BOOL OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow);
    virtual BOOL OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol);
    virtual void OnDrawTopLeftBottomRight(ROWCOL nTopRow, ROWCOL nLeftCol, ROWCOL nBottomRow, ROWCOL nRightCol,
                                          CDC* pDC);
    virtual void DrawInvertCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, CRect rectItem);

protected:
    // The parameters, made when still missing.
    CGXGridParam* Param();
    // Whether a change of the cell is refused by the read-only lock.
    BOOL IsCellLockedReadOnly(ROWCOL nRow, ROWCOL nCol);

private:
    BOOL StoreStyleRange(const CGXRange& range, const CGXStyle* pStyle, GXModifyType mt, int nType);
    void ApplyBaseStyles(CGXStyle& style, WORD nFirstBase);
    BOOL SetCurrentCellImp(ROWCOL nRow, ROWCOL nCol, UINT flags);
    void ShiftRowsAfterInsert(ROWCOL nRow, ROWCOL nCount);
    void ShiftColsAfterInsert(ROWCOL nCol, ROWCOL nCount);
    void ShiftRowsAfterRemove(ROWCOL nFromRow, ROWCOL nToRow);
    void ShiftColsAfterRemove(ROWCOL nFromCol, ROWCOL nToCol);
    ROWCOL NextVisibleRow(ROWCOL nRow, int step);
    ROWCOL NextVisibleCol(ROWCOL nCol, int step);

    // Lines that show: the header and frozen ones, then the scrolling ones from the top row.
    struct VisibleLine {
        ROWCOL n;
        int pos;
        int size;
    };
    void CollectVisibleRows(std::vector<VisibleLine>& rows, int limit);
    void CollectVisibleCols(std::vector<VisibleLine>& cols, int limit);
    int ZoomedRowHeight(ROWCOL nRow);
    int ZoomedColWidth(ROWCOL nCol);
    BOOL IsHeaderCell(ROWCOL nRow, ROWCOL nCol);
    // Draws the cells of the lines given (covered ranges once) that meet the clipping box.
    void DrawCells(CDC* pDC, const std::vector<VisibleLine>& rows, const std::vector<VisibleLine>& cols,
                   const CRect& clip);
    // Page breaks of the print job: the first line of each page.
    std::vector<ROWCOL> m_printRowStarts;
    std::vector<ROWCOL> m_printColStarts;
    int m_nPrintHeaderHeight = 0;
    int m_nPrintFooterHeight = 0;
    BOOL m_bPrinting = FALSE;
    void DrawCurrentCellFrame(CDC* pDC);
    void ExtendSelectionTo(ROWCOL nRow, ROWCOL nCol);
    void SelectHeaderLines(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point);
    // A press on the header of a selected row (rows movable, grid not read-only) starts moving
    // the selected rows around it; true when it did.
    bool StartRowsDrag(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point);
    // The drop of moved rows at the point: the block goes to the row under it.
    void DropDraggedRows(CPoint point);
    void EndMouseMode();

    CWnd* m_pGridWnd = nullptr;
    int m_nZoom = 100;
    int m_nScrollBarMode[2] = {GX_SCROLLBAR_AUTOMATIC, GX_SCROLLBAR_AUTOMATIC};
    std::map<std::string, std::unique_ptr<CFont>> m_fonts;
    // The font LookupFont gave last, and the logical font it was asked for.
    CFont* m_pLastFont = nullptr;
    LOGFONT m_lastLogFont{};
    // What the left mouse button is doing since it went down.
    enum class MouseMode { none, tracking, selecting, control, pressed, movingRows };
    MouseMode m_mouseMode = MouseMode::none;
    int m_nTrackingMode = 0;
    ROWCOL m_nTrackLine = 0;
    int m_nTrackStart = 0;
    int m_nTrackSize = 0;
    ROWCOL m_nHitRow = 0;
    ROWCOL m_nHitCol = 0;
    ROWCOL m_nAnchorRow = 0;
    ROWCOL m_nAnchorCol = 0;
    int m_nSelectKind = 0;  // 0 cells, 1 rows, 2 columns, 3 the table
    POSITION m_posDragRange = nullptr;
    ROWCOL m_nDragFirstRow = 0;  // the rows being moved
    ROWCOL m_nDragLastRow = 0;
    BOOL m_bWasCurrent = FALSE;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bToolTips = FALSE;
    BOOL m_bWheel = TRUE;
    CString m_strToolTip;
    void UpdateToolTip(CPoint point);

    CGXGridParam* m_pParam = nullptr;
    BOOL m_bDeleteParam = TRUE;
    DWORD m_dwDndFlags = 0;
    std::unique_ptr<COleDataSource> m_pDndDataSource;
    std::unique_ptr<CGXAbstractGridUserSelectRangeImp> m_pDefaultUserSelectRangeImp;
    struct RegisteredControl {
        CGXControl* pControl;
        BOOL bAutoDelete;
    };
    std::map<WORD, RegisteredControl> m_controls;
    CGXControl* m_pDefaultControl = nullptr;

    ROWCOL m_nCurrentRow = GX_INVALID;
    ROWCOL m_nCurrentCol = GX_INVALID;
    ROWCOL m_nTopRow = 1;
    ROWCOL m_nLeftCol = 1;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bLockUpdate = FALSE;
    BOOL m_bSortImplemented = FALSE;
    CString m_strWarningText;
    CGXStyle m_composedStyle;
    CString m_composedValue;
};
