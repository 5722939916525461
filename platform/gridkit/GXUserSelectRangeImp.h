// CGXAbstractGridUserSelectRangeImp: the replaceable object through which a grid's user
// selection runs. A replacement usually keeps the grid's previous object and forwards to
// it, acting before or after. CGXGridUserSelectRangeImp is the kit's own behaviour.
#pragma once

#include "GXDefs.h"
#include "core/Geometry.h"

struct PositionHandle;
typedef PositionHandle* POSITION;

class CGXGridCore;
class CGXRange;

class CGXAbstractGridUserSelectRangeImp {
public:
    virtual ~CGXAbstractGridUserSelectRangeImp() = default;

    // Mouse: button pressed, moved, released, a click and a double click on a cell.
    virtual BOOL OnLButtonDown(CGXGridCore* pGrid, UINT nFlags, CPoint point) = 0;
    virtual BOOL OnMouseMove(CGXGridCore* pGrid, UINT nFlags, CPoint point) = 0;
    virtual BOOL DoLButtonUp(CGXGridCore* pGrid, UINT nFlags, CPoint point) = 0;
    virtual BOOL OnLButtonClickedRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint point) = 0;
    virtual BOOL OnLButtonDblClkRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint point) = 0;
    // A range selected (bSelect) or deselected.
    virtual void SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate) = 0;
    // The range at pos gets new bounds; NULL pos clears the selection.
    virtual void SetSelection(CGXGridCore* pGrid, POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom,
                              ROWCOL nRight) = 0;
    // A keyboard move of the current cell.
    virtual BOOL MoveCurrentCellEx(CGXGridCore* pGrid, int nDirection, UINT nCell) = 0;
    // Scrolling while the mouse selects beyond the visible cells.
    virtual BOOL OnAutoScroll(CGXGridCore* pGrid, int nDirection, ROWCOL nRow, ROWCOL nCol) = 0;
    // Before a selected range changes, and before the selection is cleared.
    virtual void PrepareChangeSelection(CGXGridCore* pGrid, POSITION oldPos, ROWCOL top, ROWCOL left, ROWCOL bottom,
                                        ROWCOL right, BOOL bCreateHint) = 0;
    virtual void PrepareClearSelection(CGXGridCore* pGrid, BOOL bCreateHint) = 0;
};

class CGXGridUserSelectRangeImp : public CGXAbstractGridUserSelectRangeImp {
public:
    BOOL OnLButtonDown(CGXGridCore* pGrid, UINT nFlags, CPoint point) override;
    BOOL OnMouseMove(CGXGridCore* pGrid, UINT nFlags, CPoint point) override;
    BOOL DoLButtonUp(CGXGridCore* pGrid, UINT nFlags, CPoint point) override;
    BOOL OnLButtonClickedRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint point) override;
    void SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate) override;
    void SetSelection(CGXGridCore* pGrid, POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom,
                      ROWCOL nRight) override;
    BOOL MoveCurrentCellEx(CGXGridCore* pGrid, int nDirection, UINT nCell) override;
    BOOL OnAutoScroll(CGXGridCore* pGrid, int nDirection, ROWCOL nRow, ROWCOL nCol) override;
    void PrepareChangeSelection(CGXGridCore* pGrid, POSITION oldPos, ROWCOL top, ROWCOL left, ROWCOL bottom,
                                ROWCOL right, BOOL bCreateHint) override;
    void PrepareClearSelection(CGXGridCore* pGrid, BOOL bCreateHint) override;
};
