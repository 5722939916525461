// The selection of CGXGridCore and the kit's own selection object.
#include "GXGridCore.h"

#include "GXUserSelectRangeImp.h"

#include <algorithm>
#include <vector>

namespace {

// What is left of range a when the cells of b are taken out, within a grid of nRows by
// nCols: up to four remainders (above, below, left and right of the common cells). Remainders that
// still span every column (row) stay whole-row (whole-column) ranges.
std::vector<CGXRange> Subtract(const CGXRange& a, const CGXRange& b, ROWCOL nRows, ROWCOL nCols)
{
    CGXRange common;
    // Without common cells, range a comes back whole.
    if (!common.IntersectRange(a, b))
        return {a};
    // These record whether a reaches over all columns or all rows, so that the remainders can keep
    // that quality.
    bool allCols = a.IsRows() || a.IsTable();
    bool allRows = a.IsCols() || a.IsTable();
    std::vector<CGXRange> remainders;
    auto add = [&](ROWCOL top, ROWCOL left, ROWCOL bottom, ROWCOL right, bool spansCols, bool spansRows) {
        // Drops remainders that are empty or lie wholly beyond the grid's last row or column.
        if (top > bottom || left > right || top > nRows || left > nCols)
            return;
        CGXRange remainder;
        if (spansCols && spansRows)
            remainder.SetTable();
        else if (spansCols)
            remainder.SetRows(top, bottom);
        else if (spansRows)
            remainder.SetCols(left, right);
        else
            remainder.SetCells(top, left, std::min(bottom, nRows), std::min(right, nCols));
        remainders.push_back(remainder);
    };
    // The parts above and below take the full width of a, those at the sides only the common rows,
    // so no cell comes twice. Taking cell (4,4) out of rows and columns 2 to 6 leaves rows 2 to 3,
    // rows 5 to 6, and in row 4 columns 2 to 3 and 5 to 6: 24 of the 25 cells.
    if (common.top > a.top)
        add(a.top, a.left, common.top - 1, a.right, allCols, false);
    if (common.bottom < a.bottom)
        add(common.bottom + 1, a.left, a.bottom, a.right, allCols, false);
    if (common.left > a.left)
        add(common.top, a.left, common.bottom, common.left - 1, false, allRows && common.IsCols());
    if (common.right < a.right)
        add(common.top, common.right + 1, common.bottom, a.right, false, allRows && common.IsCols());
    return remainders;
}

}  // namespace

// Goes through the selection object, so that a replacement can change how selecting works. The
// kit's own object comes back to SelectRangeImp; calling SelectRange from there would go round in
// circles.
void CGXGridCore::SelectRange(const CGXRange& range, BOOL bSelect, BOOL bUpdate)
{
    m_pUserSelectRangeImp->SelectRange(this, range, bSelect, bUpdate);
}

void CGXGridCore::SetSelection(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    m_pUserSelectRangeImp->SetSelection(this, pos, nTop, nLeft, nBottom, nRight);
}

void CGXGridCore::SelectRangeImp(const CGXRange& range, BOOL bSelect, BOOL bUpdate)
{
    if (!range.IsValid())
        return;
    CGXRangeList* selection = Param()->GetRangeList();
    if (bSelect) {
        // The prepare call must come before the list changes, while the old selection can still be
        // read. A null position tells it that a range is being added.
        m_pUserSelectRangeImp->PrepareChangeSelection(this, nullptr, range.top, range.left, range.bottom, range.right,
                                                      bUpdate);
        // The list gets a copy of its own. Overlapping ranges are not merged, so a cell can lie in
        // several.
        selection->AddTail(new CGXRange(range));
        OnChangedSelection(&range, FALSE, FALSE);
        if (bUpdate && !IsLockUpdate())
            RedrawRowCol(range, GX_INVALIDATE);
        return;
    }
    ROWCOL nRows = GetRowCount(), nCols = GetColCount();
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        POSITION current = pos;
        // GetNext moves pos on before the range is taken out, so the loop can continue after
        // DeleteAt.
        CGXRange* selected = selection->GetNext(pos);
        CGXRange common;
        if (!common.IntersectRange(*selected, range))
            continue;
        m_pUserSelectRangeImp->PrepareChangeSelection(this, current, selected->top, selected->left, selected->bottom,
                                                      selected->right, bUpdate);
        // The remainders go in before the current range, behind the loop's position, and are
        // therefore not visited again. The range is deleted last because Subtract still reads it.
        for (const CGXRange& remainder : Subtract(*selected, range, nRows, nCols))
            selection->InsertBefore(current, new CGXRange(remainder));
        selection->DeleteAt(current);
    }
    // Sent once for the whole deselection, however many ranges were cut.
    OnChangedSelection(&range, FALSE, FALSE);
    if (bUpdate && !IsLockUpdate())
        RedrawRowCol(range, GX_INVALIDATE);
}

void CGXGridCore::SetSelectionImp(POSITION pos, ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    CGXRangeList* selection = Param()->GetRangeList();
    // A null position clears the whole selection; any other changes the one range it refers to.
    if (pos == nullptr) {
        // Clearing an empty selection sends no notification and causes no redraw, so callers can
        // do it freely on each click or key.
        if (selection->GetCount() == 0)
            return;
        m_pUserSelectRangeImp->PrepareClearSelection(this, TRUE);
        selection->DeleteAll();
        // The null range tells the hook that everything was deselected.
        OnChangedSelection(nullptr, FALSE, FALSE);
        if (!IsLockUpdate())
            Redraw(GX_INVALIDATE);
        return;
    }
    m_pUserSelectRangeImp->PrepareChangeSelection(this, pos, nTop, nLeft, nBottom, nRight, TRUE);
    CGXRange* range = selection->GetAt(pos);
    range->SetCells(nTop, nLeft, nBottom, nRight);
    OnChangedSelection(range, FALSE, FALSE);
    if (!IsLockUpdate())
        RedrawRowCol(*range, GX_INVALIDATE);
}

ROWCOL CGXGridCore::GetSelectedRows(CRowColArray& awRows, BOOL bRangeRowsOnly, BOOL bCanUseCurrentCell)
{
    const CGXRangeList* selection = Param()->GetRangeList();
    ROWCOL count = selection->GetRowArray(GetRowCount(), awRows, bRangeRowsOnly);
    // The test is on the list, not on count: a selection that yields no rows does not fall back to
    // the current cell. Row 0 and an unset current row are never reported.
    if (selection->GetCount() == 0 && bCanUseCurrentCell && m_nCurrentRow != GX_INVALID && m_nCurrentRow > 0) {
        awRows.Add(m_nCurrentRow);
        count = 1;
    }
    return count;
}

ROWCOL CGXGridCore::GetSelectedCols(CRowColArray& awCols, BOOL bRangeColsOnly, BOOL bCanUseCurrentCell)
{
    const CGXRangeList* selection = Param()->GetRangeList();
    ROWCOL count = selection->GetColArray(GetColCount(), awCols, bRangeColsOnly);
    // The same fallback as in GetSelectedRows, for columns.
    if (selection->GetCount() == 0 && bCanUseCurrentCell && m_nCurrentCol != GX_INVALID && m_nCurrentCol > 0) {
        awCols.Add(m_nCurrentCol);
        count = 1;
    }
    return count;
}

BOOL CGXGridCore::CopyRangeList(CGXRangeList& list, BOOL bCanUseCurrentCell)
{
    // Whatever the caller's list held is dropped first. It then gets copies, so changing them
    // leaves the grid's selection alone.
    list.DeleteAll();
    list.AddCopies(*Param()->GetRangeList());
    if (list.GetCount() == 0 && bCanUseCurrentCell && m_nCurrentRow != GX_INVALID) {
        CGXRange covered;
        // A current cell in a covered range stands for the whole range.
        if (GetCoveredCellsRowCol(m_nCurrentRow, m_nCurrentCol, covered) != nullptr)
            list.AddTail(new CGXRange(covered));
        else
            list.AddTail(new CGXRange(m_nCurrentRow, m_nCurrentCol));
    }
    return list.GetCount() > 0;
}

// Headers are never shown inverted, and the current cell keeps its normal look even inside a
// selected range.
BOOL CGXGridCore::GetInvertStateRowCol(ROWCOL nRow, ROWCOL nCol, const CGXRangeList* pSelList)
{
    if (pSelList == nullptr || nRow <= GetHeaderRows() || nCol <= GetHeaderCols())
        return FALSE;
    if (IsCurrentCell(nRow, nCol))
        return FALSE;
    return pSelList->IsCellInList(nRow, nCol);
}

// Called after the selection has changed, while the two prepare hooks below run before; overrides
// that compare old and new need both.
void CGXGridCore::OnChangedSelection(const CGXRange*, BOOL, BOOL) {}

void CGXGridCore::PrepareChangeSelection(POSITION, ROWCOL, ROWCOL, ROWCOL, ROWCOL, BOOL) {}

void CGXGridCore::PrepareClearSelection(BOOL) {}

// --- The kit's own selection object ----------------------------------------------------

BOOL CGXGridUserSelectRangeImp::OnLButtonDown(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    // The object holds no behaviour of its own: mouse calls go to the grid's Do methods and clicks
    // to its hooks, so a subclass of either can step in.
    return pGrid->DoLButtonDown(nFlags, point);
}

BOOL CGXGridUserSelectRangeImp::OnMouseMove(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    return pGrid->DoMouseMove(nFlags, point);
}

BOOL CGXGridUserSelectRangeImp::DoLButtonUp(CGXGridCore* pGrid, UINT nFlags, CPoint point)
{
    return pGrid->DoLButtonUp(nFlags, point);
}

BOOL CGXGridUserSelectRangeImp::OnLButtonClickedRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags,
                                                       CPoint point)
{
    return pGrid->OnLButtonClickedRowCol(nRow, nCol, nFlags, point);
}

BOOL CGXGridUserSelectRangeImp::OnLButtonDblClkRowCol(CGXGridCore* pGrid, ROWCOL nRow, ROWCOL nCol, UINT nFlags,
                                                      CPoint point)
{
    return pGrid->OnLButtonDblClkRowCol(nRow, nCol, nFlags, point);
}

void CGXGridUserSelectRangeImp::SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate)
{
    // Calls the Imp method, not SelectRange, which would lead straight back here. SetSelection and
    // MoveCurrentCellEx below follow the same pattern.
    pGrid->SelectRangeImp(range, bSelect, bUpdate);
}

void CGXGridUserSelectRangeImp::SetSelection(CGXGridCore* pGrid, POSITION pos, ROWCOL nTop, ROWCOL nLeft,
                                             ROWCOL nBottom, ROWCOL nRight)
{
    pGrid->SetSelectionImp(pos, nTop, nLeft, nBottom, nRight);
}

BOOL CGXGridUserSelectRangeImp::MoveCurrentCellEx(CGXGridCore* pGrid, int nDirection, UINT nCell)
{
    return pGrid->MoveCurrentCellExImp(nDirection, nCell);
}

BOOL CGXGridUserSelectRangeImp::OnAutoScroll(CGXGridCore* pGrid, int nDirection, ROWCOL nRow, ROWCOL nCol)
{
    return pGrid->OnAutoScroll(nDirection, nRow, nCol);
}

void CGXGridUserSelectRangeImp::PrepareChangeSelection(CGXGridCore* pGrid, POSITION oldPos, ROWCOL top, ROWCOL left,
                                                       ROWCOL bottom, ROWCOL right, BOOL bCreateHint)
{
    pGrid->PrepareChangeSelection(oldPos, top, left, bottom, right, bCreateHint);
}

void CGXGridUserSelectRangeImp::PrepareClearSelection(CGXGridCore* pGrid, BOOL bCreateHint)
{
    pGrid->PrepareClearSelection(bCreateHint);
}
