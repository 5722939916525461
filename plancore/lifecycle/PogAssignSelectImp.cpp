/*
 * Keeps three buttons of the assignment dialog in step with the selection in its grids. The base
 * class passes each grid call on to the previous implementation; DoLButtonUp, SelectRange and
 * MoveCurrentCellEx then call SelectionChanged, which a subclass answers for its own button. The
 * other calls are passed on and leave the button as it is. m_pPrevious and m_pDlg are used without
 * a check, so both must be valid for as long as a grid uses the hook.
 */
#include "lifecycle/PogAssignSelectImp.h"
#include "lifecycle/PlanAssignment.h"

#include "GXGridCore.h"
#include "GXRangeList.h"

namespace {

constexpr int kMoveRightButton = 20731;
constexpr int kRemoveButton = 20735;
constexpr int kLocationsOfPogButton = 20784;

// Only the count matters: zero selected rows gives false, one or more gives true. The array is
// there because the grid call fills it.
bool HasSelectedRows(CGXGridCore* pGrid)
{
    CRowColArray rows;
    return pGrid->GetSelectedRows(rows, FALSE, FALSE) > 0;
}

// A page without this button is left alone, since GetDlgItem then returns null.
void EnableDialogButton(CDialog* pDlg, int id, bool bOn)
{
    if (CWnd* pButton = pDlg->GetDlgItem(id))
        pButton->EnableWindow(bOn);
}

}  // namespace

BOOL CPogAssignSelectImp::OnLButtonDown(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    return m_pPrevious->OnLButtonDown(pGrid, nFlags, point);
}

BOOL CPogAssignSelectImp::OnMouseMove(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    return m_pPrevious->OnMouseMove(pGrid, nFlags, point);
}

BOOL CPogAssignSelectImp::DoLButtonUp(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    // The previous implementation has to finish the selection first, or SelectionChanged would
    // judge the old one. Its result is kept so that the grid gets the same answer as without the
    // hook.
    const BOOL bResult = m_pPrevious->DoLButtonUp(pGrid, nFlags, point);
    SelectionChanged(pGrid);
    return bResult;
}

BOOL CPogAssignSelectImp::OnLButtonClickedRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags,
                                                 CPoint point)
{
    return m_pPrevious->OnLButtonClickedRowCol(pGrid, nRow, nCol, nFlags, point);
}

BOOL CPogAssignSelectImp::OnLButtonDblClkRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags,
                                                CPoint point)
{
    return m_pPrevious->OnLButtonDblClkRowCol(pGrid, nRow, nCol, nFlags, point);
}

void CPogAssignSelectImp::SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate)
{
    m_pPrevious->SelectRange(pGrid, range, bSelect, bUpdate);
    SelectionChanged(pGrid);
}

void CPogAssignSelectImp::SetSelection(CGXGridCore* pGrid, POSITION pos, ROWCOL nTop, ROWCOL nLeft,
                                       ROWCOL nBottom, ROWCOL nRight)
{
    m_pPrevious->SetSelection(pGrid, pos, nTop, nLeft, nBottom, nRight);
}

BOOL CPogAssignSelectImp::MoveCurrentCellEx(CGXGridCore* pGrid, int nDirection, UINT nCell)
{
    const BOOL bResult = m_pPrevious->MoveCurrentCellEx(pGrid, nDirection, nCell);
    SelectionChanged(pGrid);
    return bResult;
}

BOOL CPogAssignSelectImp::OnAutoScroll(CGXGridCore* pGrid, int nDirection, ROWCOL nRow, ROWCOL nCol)
{
    return m_pPrevious->OnAutoScroll(pGrid, nDirection, nRow, nCol);
}

void CPogAssignSelectImp::PrepareChangeSelection(CGXGridCore* pGrid, POSITION oldPos, ROWCOL top, ROWCOL left,
                                                 ROWCOL bottom, ROWCOL right, BOOL bCreateHint)
{
    m_pPrevious->PrepareChangeSelection(pGrid, oldPos, top, left, bottom, right, bCreateHint);
}

void CPogAssignSelectImp::PrepareClearSelection(CGXGridCore* pGrid, BOOL bCreateHint)
{
    m_pPrevious->PrepareClearSelection(pGrid, bCreateHint);
}

void CPogListSelectImp::SelectionChanged(CGXGridCore*)
{
    // This hook asks the dialog, not the grid: an id of 0 or less counts as no planogram and turns
    // the button off.
    EnableDialogButton(m_pDlg, kLocationsOfPogButton, m_pDlg->GetSelectedPogID() > 0);
}

void CLocListSelectImp::SelectionChanged(CGXGridCore* pGrid)
{
    EnableDialogButton(m_pDlg, kMoveRightButton, HasSelectedRows(pGrid));
}

void CAssignListSelectImp::SelectionChanged(CGXGridCore* pGrid)
{
    EnableDialogButton(m_pDlg, kRemoveButton, HasSelectedRows(pGrid));
}
