// CTsyDlgGrid: the grid window of the assortment library's dialogs and forms, a custom control
// of the window class "CTsyDlgGrid". It is the dialogs' list grid (CTessGridWnd: filled rows,
// item data, titles, the notifications to the parent) with its own column widths: a table of
// one entry per column, the row headers first, in average characters of the dialog font; 0
// hides a column, and a grid without a table shows none. A click tells the parent when the
// button is released; the kit's masked edit (52535) is one of its cell controls.
#pragma once

#include "TessGridWnd.h"

#include <vector>

#define TSYDLGGRID_WNDCLASS "CTsyDlgGrid"

class CTsyDlgGrid : public CTessGridWnd {
    DECLARE_DYNAMIC(CTsyDlgGrid)
public:
    CTsyDlgGrid();
    ~CTsyDlgGrid() override;

    // Registers the window class "CTsyDlgGrid" (global, double clicks) in the instance (the
    // current module's when null) unless it is there; returns the name. A refused
    // registration raises the framework's resource exception.
    static LPCTSTR RegisterClassA(HINSTANCE hInstance = nullptr);
    static void UnregisterClassA(HINSTANCE hInstance = nullptr);
    static LRESULT CALLBACK WndProcHook(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Title i (from 0) becomes header cell (0, i + 1).
    void SetColumnTitles(CStringArray& titles) { SetColCaption(titles); }
    // A new width table: entry 0 the row headers, then the columns in order.
    void SetColumnWidths(const CWordArray& widths);
    // One entry of the table; a column beyond the table is ignored.
    void SetColumnWidth(ROWCOL nCol, int nWidth);
    // The table's entry of the column; 0 beyond the table.
    int GetColumnWidth(ROWCOL nCol) const;

    int GetColWidth(ROWCOL nCol) override;
    void OnGridInitialUpdate() override;

    // Pixels of one width unit (an average character of the dialog font).
    static int WidthUnit();

protected:
    BOOL OnStartTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode) override;
    void OnEndTracking(ROWCOL nRow, ROWCOL nCol, int nTrackingMode, CSize& size) override;
    BOOL OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point) override;
    BOOL OnLButtonHitRowCol(ROWCOL nHitRow, ROWCOL nHitCol, ROWCOL nDragRow, ROWCOL nDragCol, CPoint point,
                            UINT flags, WORD nHitState) override;
    void OnInitCurrentCell(ROWCOL nRow, ROWCOL nCol) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    void OnClickedButtonRowCol(ROWCOL nRow, ROWCOL nCol) override;

private:
    std::vector<int> m_widths;          // the width table; empty: no columns
    ROWCOL m_nTrackedCol = GX_INVALID;  // the column whose width the mouse drags
};
