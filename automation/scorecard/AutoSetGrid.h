// CAutoSetGrid: the grid window of the automation dialogs (the scorecard's objectives). It
// registers the cell controls those dialogs use and posts selection and click notifications
// to its parent.
#pragma once

#include "GXGridWnd.h"

// Posted to the parent: whole rows were selected by a click, a click cleared them, the button
// went up over whole selected rows, a data row's column 2 was double-clicked.
#define WM_AUTOSETGRID_ROWSELECT (WM_APP + 1)
#define WM_AUTOSETGRID_ROWUNSELECT (WM_APP + 2)
#define WM_AUTOSETGRID_LBUTTONUP (WM_APP + 3)
#define WM_AUTOSETGRID_COL2CLICKED (WM_APP + 4)
// Posted when a selection starts (row, column).
#define WM_DLGGRID_SELSTART (WM_USER + 51)

class CAutoSetGrid : public CGXGridWnd {
public:
    CAutoSetGrid();
    ~CAutoSetGrid() override;

    // The kit's own set-up, then the check box and numeric edit controls and the user
    // attributes their cells carry.
    void OnGridInitialUpdate() override;
    // Column 2 and the header row never show as selected.
    BOOL GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList) override;
    BOOL OnStartSelection(ROWCOL nRow, ROWCOL nCol, UINT flags, CPoint point) override;
    BOOL OnLButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

    // The average character width of the grid's font (8 when it cannot be measured); column
    // widths are given in thousandths of it.
    int AverageCharWidth();

    BOOL m_bRowsSelected = FALSE;  // whole rows were selected by the last click

protected:
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // Whether the selection holds a range of entire rows (the current cell alone does not count).
    BOOL WholeRowsSelected();
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
};
