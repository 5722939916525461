// The selection hooks of the Assign Planogram dialog's grids: each forwards every selection
// operation to the grid's previous implementation and, after a selection change, enables the
// one button that depends on that grid's selection.
#pragma once

#include "GXUserSelectRangeImp.h"

class CPlanAssignment;

class CPogAssignSelectImp : public CGXAbstractGridUserSelectRangeImp {
public:
    CPogAssignSelectImp(CPlanAssignment* pDlg, CGXAbstractGridUserSelectRangeImp* pPrevious)
        : m_pDlg(pDlg), m_pPrevious(pPrevious)
    {
    }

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

    CGXAbstractGridUserSelectRangeImp* Previous() const { return m_pPrevious; }

protected:
    // Enables the button of the grid after its selection changed.
    virtual void SelectionChanged(CGXGridCore* pGrid) = 0;

    CPlanAssignment* m_pDlg;
    CGXAbstractGridUserSelectRangeImp* m_pPrevious;
};

// The planogram list: "Retrieve Locations" of the copy page while one planogram is selected.
class CPogListSelectImp : public CPogAssignSelectImp {
public:
    using CPogAssignSelectImp::CPogAssignSelectImp;

protected:
    void SelectionChanged(CGXGridCore* pGrid) override;
};

// The location grid: ">" while rows are selected.
class CLocListSelectImp : public CPogAssignSelectImp {
public:
    using CPogAssignSelectImp::CPogAssignSelectImp;

protected:
    void SelectionChanged(CGXGridCore* pGrid) override;
};

// The assignment grid: Remove while rows are selected.
class CAssignListSelectImp : public CPogAssignSelectImp {
public:
    using CPogAssignSelectImp::CPogAssignSelectImp;

protected:
    void SelectionChanged(CGXGridCore* pGrid) override;
};
