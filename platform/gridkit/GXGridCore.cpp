/*
 * Keeps the grid's line-numbered state consistent while rows and columns are inserted, removed,
 * moved, resized, hidden, frozen or joined into coverings. A structural change checks its bounds,
 * lets a Store method change the data, and only then renumbers sizes, hidden flags, coverings,
 * selection and current cell, so that a refused store leaves those numbers alone; Redraw comes
 * last. The Store methods here write without drawing. Sizes, hidden flags, coverings, selection
 * and frozen counts live in the parameter object reached through Param(), while the current cell
 * and the scroll position are members of the grid. Row and column methods mirror each other, so a
 * change to one usually belongs in its twin too.
 */
#include "GXGridCore.h"

#include "GXControl.h"
#include "GXUserSelectRangeImp.h"
#include "gdi/Font.h"
#include "ole/OleDataSource.h"

#include <algorithm>

namespace {

// Bounds first..last of a range after lines nFrom..nTo were removed; false when nothing is left.
bool ShrinkAfterRemove(ROWCOL& first, ROWCOL& last, ROWCOL nFrom, ROWCOL nTo)
{
    ROWCOL n = nTo - nFrom + 1;
    auto map = [&](ROWCOL x, bool isLast) -> long long {
        if (x < nFrom)
            return x;
        if (x > nTo)
            return static_cast<long long>(x) - n;
        return isLast ? static_cast<long long>(nFrom) - 1 : nFrom;
    };
    long long newFirst = map(first, false), newLast = map(last, true);
    // The caller's bounds are still untouched at this point, so a FALSE result leaves the old
    // range in place for the caller to drop.
    if (newLast < newFirst)
        return false;
    first = static_cast<ROWCOL>(newFirst);
    last = static_cast<ROWCOL>(newLast);
    return true;
}

// Bounds after nCount lines were inserted before line n; a range spanning n grows.
void GrowAfterInsert(ROWCOL& first, ROWCOL& last, ROWCOL n, ROWCOL nCount)
{
    if (first >= n)
        first += nCount;
    // A last line of GX_MAXROWCOL stays as it is, since adding to it would pass the highest line
    // number.
    if (last >= n && last != GX_MAXROWCOL)
        last += nCount;
}

}  // namespace

CGXGridCore::CGXGridCore()
    : m_pUserSelectRangeImp(nullptr), m_pDefaultUserSelectRangeImp(std::make_unique<CGXGridUserSelectRangeImp>())
{
    // The raw pointer is the one in use and may be replaced from outside; the unique_ptr keeps
    // ownership of the built-in object, so a replacement neither frees nor leaks it.
    m_pUserSelectRangeImp = m_pDefaultUserSelectRangeImp.get();
}

CGXGridCore::~CGXGridCore()
{
    // Controls registered without bAutoDelete stay with whoever registered them.
    for (auto& entry : m_controls)
        if (entry.second.bAutoDelete)
            delete entry.second.pControl;
    if (m_bDeleteParam)
        delete m_pParam;
}

// Replaces the parameters and takes over the ownership flag with them. NULL is accepted: the next
// call of Param() then makes a new, owned object.
void CGXGridCore::SetParam(CGXGridParam* pParam, BOOL bMustDelete)
{
    // Passing the object already held must not delete it; such a call changes only who owns it.
    if (m_bDeleteParam && m_pParam != pParam)
        delete m_pParam;
    m_pParam = pParam;
    m_bDeleteParam = bMustDelete;
}

CGXGridParam* CGXGridCore::Param()
{
    if (m_pParam == nullptr)
        SetParam(new CGXGridParam, TRUE);
    return m_pParam;
}

// Fills in only what is missing, so data, styles or properties set before the call are kept and a
// second call changes nothing.
void CGXGridCore::OnGridInitialUpdate()
{
    CGXGridParam* param = Param();
    if (param->GetData() == nullptr)
        param->SetData(new CGXData);
    if (param->GetStylesMap() == nullptr)
        param->SetStylesMap(new CGXStylesMap);
    if (param->GetProperties() == nullptr)
        param->SetProperties(new CGXProperties);
}

// --- Rows and columns -------------------------------------------------------------------

ROWCOL CGXGridCore::GetRowCount() { return Param()->GetData()->GetRowCount(); }

ROWCOL CGXGridCore::GetColCount() { return Param()->GetData()->GetColCount(); }

// Changes the count in the data alone. Sizes, coverings, selection and current cell are adjusted
// only on the way through InsertRows and RemoveRows, which SetRowCount takes.
BOOL CGXGridCore::StoreRowCount(ROWCOL nRows) { return Param()->GetData()->StoreRowCount(nRows); }

BOOL CGXGridCore::StoreColCount(ROWCOL nCols) { return Param()->GetData()->StoreColCount(nCols); }

// Turns the difference into an insert or remove at the end: from 10 rows to 7 removes rows 8..10,
// from 10 to 12 inserts 2 rows before row 11. An equal count succeeds without drawing.
BOOL CGXGridCore::SetRowCount(ROWCOL nRows, UINT flags)
{
    ROWCOL nOld = GetRowCount();
    if (nRows < nOld)
        return RemoveRows(nRows + 1, nOld, flags);
    if (nRows > nOld)
        return InsertRows(nOld + 1, nRows - nOld, nullptr, flags);
    return TRUE;
}

BOOL CGXGridCore::SetColCount(ROWCOL nCols, UINT flags)
{
    ROWCOL nOld = GetColCount();
    if (nCols < nOld)
        return RemoveCols(nCols + 1, nOld, flags);
    if (nCols > nOld)
        return InsertCols(nOld + 1, nCols - nOld, nullptr, flags);
    return TRUE;
}

BOOL CGXGridCore::StoreInsertRows(ROWCOL nRow, ROWCOL nCount) { return Param()->GetData()->StoreInsertRows(nRow, nCount); }

BOOL CGXGridCore::StoreInsertCols(ROWCOL nCol, ROWCOL nCount) { return Param()->GetData()->StoreInsertCols(nCol, nCount); }

BOOL CGXGridCore::StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow)
{
    return Param()->GetData()->StoreRemoveRows(nFromRow, nToRow);
}

BOOL CGXGridCore::StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol)
{
    return Param()->GetData()->StoreRemoveCols(nFromCol, nToCol);
}

BOOL CGXGridCore::StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow)
{
    return Param()->GetData()->StoreMoveRows(nFromRow, nToRow, nDestRow);
}

BOOL CGXGridCore::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol)
{
    return Param()->GetData()->StoreMoveCols(nFromCol, nToCol, nDestCol);
}

BOOL CGXGridCore::InsertRows(ROWCOL nRow, ROWCOL nCount, int* anHeightArray, UINT flags)
{
    if (nCount == 0)
        return TRUE;
    // Row 0 cannot be inserted before, and the count + 1 appends. The limit is tested by
    // subtraction because adding nCount to the row count could overflow.
    if (nRow == 0 || nRow > GetRowCount() + 1 || nCount > GX_MAXROWCOL - GetRowCount())
        return FALSE;
    if (!StoreInsertRows(nRow, nCount))
        return FALSE;
    // The shift has to come before the new heights are stored, or those heights would themselves
    // be moved down by nCount.
    ShiftRowsAfterInsert(nRow, nCount);
    // The array needs nCount entries, entry 0 being for row nRow. Without it the new rows get no
    // height of their own here.
    if (anHeightArray != nullptr)
        for (ROWCOL i = 0; i < nCount; ++i)
            StoreRowHeight(nRow + i, anHeightArray[i]);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::InsertCols(ROWCOL nCol, ROWCOL nCount, int* anWidthArray, UINT flags)
{
    if (nCount == 0)
        return TRUE;
    if (nCol == 0 || nCol > GetColCount() + 1 || nCount > GX_MAXROWCOL - GetColCount())
        return FALSE;
    // This is the step a derived class can refuse; the widths, coverings, selection and current
    // cell have not been touched yet.
    if (!StoreInsertCols(nCol, nCount))
        return FALSE;
    ShiftColsAfterInsert(nCol, nCount);
    if (anWidthArray != nullptr)
        for (ROWCOL i = 0; i < nCount; ++i)
            StoreColWidth(nCol + i, anWidthArray[i]);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::RemoveRows(ROWCOL nFromRow, ROWCOL nToRow, UINT flags)
{
    if (nFromRow == 0 || nFromRow > nToRow || nToRow > GetRowCount())
        return FALSE;
    // The edit of a removed current cell goes with its row.
    if (m_nCurrentRow != GX_INVALID && m_nCurrentRow >= nFromRow && m_nCurrentRow <= nToRow)
        ResetCurrentCell(FALSE);
    if (!StoreRemoveRows(nFromRow, nToRow))
        return FALSE;
    // Runs with the old row numbers as arguments, after the data has already closed the gap.
    ShiftRowsAfterRemove(nFromRow, nToRow);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::RemoveCols(ROWCOL nFromCol, ROWCOL nToCol, UINT flags)
{
    if (nFromCol == 0 || nFromCol > nToCol || nToCol > GetColCount())
        return FALSE;
    // Handled while the column still has its old number. FALSE drops a modified edit instead of
    // storing it into a column that is about to go.
    if (m_nCurrentCol != GX_INVALID && m_nCurrentCol >= nFromCol && m_nCurrentCol <= nToCol)
        ResetCurrentCell(FALSE);
    if (!StoreRemoveCols(nFromCol, nToCol))
        return FALSE;
    ShiftColsAfterRemove(nFromCol, nToCol);
    Redraw(flags);
    return TRUE;
}

// Renumbers everything kept by row. The frozen and header counts stay as they are: with 2 frozen
// rows, a row inserted before row 1 is frozen and the former row 2 starts to scroll.
void CGXGridCore::ShiftRowsAfterInsert(ROWCOL nRow, ROWCOL nCount)
{
    CGXGridParam* param = Param();
    param->RowHeights().Insert(nRow, nCount);
    param->HiddenRows().Insert(nRow, nCount);
    for (CGXRange& covered : param->CoveredCells())
        GrowAfterInsert(covered.top, covered.bottom, nRow, nCount);
    CGXRangeList* selection = param->GetRangeList();
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        CGXRange* range = selection->GetNext(pos);
        // Column ranges and the table range take in all rows, so new rows need no change to them.
        if (!range->IsCols() && !range->IsTable())
            GrowAfterInsert(range->top, range->bottom, nRow, nCount);
    }
    // The same cell stays current under its new number: with 2 rows inserted before row 5, current
    // row 5 becomes 7 and row 4 stays. No move of the current cell is reported.
    if (m_nCurrentRow != GX_INVALID && m_nCurrentRow >= nRow)
        m_nCurrentRow += nCount;
}

void CGXGridCore::ShiftColsAfterInsert(ROWCOL nCol, ROWCOL nCount)
{
    CGXGridParam* param = Param();
    param->ColWidths().Insert(nCol, nCount);
    param->HiddenCols().Insert(nCol, nCount);
    for (CGXRange& covered : param->CoveredCells())
        GrowAfterInsert(covered.left, covered.right, nCol, nCount);
    CGXRangeList* selection = param->GetRangeList();
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        CGXRange* range = selection->GetNext(pos);
        // For columns the exempt ranges are the row ranges and the table, which already take in
        // the new columns.
        if (!range->IsRows() && !range->IsTable())
            GrowAfterInsert(range->left, range->right, nCol, nCount);
    }
    if (m_nCurrentCol != GX_INVALID && m_nCurrentCol >= nCol)
        m_nCurrentCol += nCount;
}

void CGXGridCore::ShiftRowsAfterRemove(ROWCOL nFromRow, ROWCOL nToRow)
{
    CGXGridParam* param = Param();
    ROWCOL n = nToRow - nFromRow + 1;
    param->RowHeights().Remove(nFromRow, nToRow);
    param->HiddenRows().Remove(nFromRow, nToRow);
    auto& covered = param->CoveredCells();
    std::erase_if(covered, [&](CGXRange& r) {
        // The second test relies on the first having shrunk the bounds already. A covering cut
        // down to one cell is dropped, as it no longer joins anything: rows 3..4 of one column
        // less row 4 leave 3..3.
        return !ShrinkAfterRemove(r.top, r.bottom, nFromRow, nToRow) || (r.top == r.bottom && r.left == r.right);
    });
    CGXRangeList* selection = param->GetRangeList();
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following entry, so the entry's own position is kept for
        // DeleteAt and the walk goes on from a position that is still in the list.
        POSITION current = pos;
        CGXRange* range = selection->GetNext(pos);
        if (range->IsCols() || range->IsTable())
            continue;
        if (!ShrinkAfterRemove(range->top, range->bottom, nFromRow, nToRow))
            selection->DeleteAt(current);
    }
    // A current row inside the removed block was reset by RemoveRows before this call, so only
    // rows below the block are left to move up: row 9 becomes 6 after removing 3..5.
    if (m_nCurrentRow != GX_INVALID && m_nCurrentRow > nToRow)
        m_nCurrentRow -= n;
    // Frozen and header rows that were removed are no longer counted.
    ROWCOL headers = param->m_nHeaderRows;
    auto countLeft = [&](ROWCOL lines) {
        ROWCOL removedInside = lines >= nFromRow ? std::min(lines, nToRow) - nFromRow + 1 : 0;
        return lines - removedInside;
    };
    param->m_nFrozenRows = countLeft(param->m_nFrozenRows);
    // Keeps the rule that header rows are the first of the frozen ones and can't outnumber them.
    param->m_nHeaderRows = std::min(countLeft(headers), param->m_nFrozenRows);
}

void CGXGridCore::ShiftColsAfterRemove(ROWCOL nFromCol, ROWCOL nToCol)
{
    CGXGridParam* param = Param();
    ROWCOL n = nToCol - nFromCol + 1;
    param->ColWidths().Remove(nFromCol, nToCol);
    param->HiddenCols().Remove(nFromCol, nToCol);
    auto& covered = param->CoveredCells();
    std::erase_if(covered, [&](CGXRange& r) {
        return !ShrinkAfterRemove(r.left, r.right, nFromCol, nToCol) || (r.top == r.bottom && r.left == r.right);
    });
    CGXRangeList* selection = param->GetRangeList();
    for (POSITION pos = selection->GetHeadPosition(); pos != nullptr;) {
        POSITION current = pos;
        CGXRange* range = selection->GetNext(pos);
        if (range->IsRows() || range->IsTable())
            continue;
        // A selected range whose columns are all gone is deleted from the list; one that loses
        // only some of them stays selected with the rest.
        if (!ShrinkAfterRemove(range->left, range->right, nFromCol, nToCol))
            selection->DeleteAt(current);
    }
    if (m_nCurrentCol != GX_INVALID && m_nCurrentCol > nToCol)
        m_nCurrentCol -= n;
    auto countLeft = [&](ROWCOL lines) {
        ROWCOL removedInside = lines >= nFromCol ? std::min(lines, nToCol) - nFromCol + 1 : 0;
        return lines - removedInside;
    };
    ROWCOL headers = param->m_nHeaderCols;
    param->m_nFrozenCols = countLeft(param->m_nFrozenCols);
    param->m_nHeaderCols = std::min(countLeft(headers), param->m_nFrozenCols);
}

namespace {

// Where line x lands when lines nFrom..nTo move to start at nDest.
ROWCOL MovedLine(ROWCOL x, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    ROWCOL n = nTo - nFrom + 1;
    if (x >= nFrom && x <= nTo)
        return nDest + (x - nFrom);
    ROWCOL without = x > nTo ? x - n : x;
    return without >= nDest ? without + n : without;
}

// Whether a range of lines first..last keeps together when lines nFrom..nTo move to nDest.
bool MovesWhole(ROWCOL first, ROWCOL last, ROWCOL nFrom, ROWCOL nTo, ROWCOL nDest)
{
    ROWCOL n = nTo - nFrom + 1;
    if (first >= nFrom && last <= nTo)
        return true;
    if (last >= nFrom && first <= nTo)
        return false;  // partly in the moved block
    ROWCOL without = first > nTo ? first - n : first;
    ROWCOL withoutLast = last > nTo ? last - n : last;
    return !(without < nDest && withoutLast >= nDest);  // the block would land inside
}

}  // namespace

BOOL CGXGridCore::MoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow, UINT flags)
{
    ROWCOL nRows = GetRowCount();
    // The destination is the final number of the first moved row, so the whole block must fit from
    // there on: with 10 rows, rows 2..4 can go no further than row 8.
    if (nFromRow == 0 || nFromRow > nToRow || nToRow > nRows || nDestRow == 0 ||
        nDestRow + (nToRow - nFromRow) > nRows)
        return FALSE;
    if (nDestRow == nFromRow)
        return TRUE;
    // An open edit is stored while its row still has the old number; if validation refuses it,
    // nothing moves. A move onto its own place has returned before this and leaves the edit open.
    if (!TransferCurrentCell(TRUE))
        return FALSE;
    if (!StoreMoveRows(nFromRow, nToRow, nDestRow))
        return FALSE;
    CGXGridParam* param = Param();
    param->RowHeights().Move(nFromRow, nToRow, nDestRow);
    param->HiddenRows().Move(nFromRow, nToRow, nDestRow);
    auto& covered = param->CoveredCells();
    // Coverings that the move would tear apart are removed. This must happen before any covering
    // is renumbered, because the test works on the old row numbers.
    std::erase_if(covered, [&](CGXRange& r) { return !MovesWhole(r.top, r.bottom, nFromRow, nToRow, nDestRow); });
    for (CGXRange& r : covered) {
        // What is left moves as one piece, so mapping the top row and keeping the height is
        // enough.
        ROWCOL height = r.bottom - r.top;
        r.top = MovedLine(r.top, nFromRow, nToRow, nDestRow);
        r.bottom = r.top + height;
    }
    // The selected ranges hold old row numbers and a move could scatter their rows, so the
    // selection is dropped, not translated.
    SetSelection(nullptr);
    // The current cell follows its row to the new number. Frozen and header counts don't change in
    // a move, so a row moved in among them becomes frozen.
    if (m_nCurrentRow != GX_INVALID && m_nCurrentRow != 0)
        m_nCurrentRow = MovedLine(m_nCurrentRow, nFromRow, nToRow, nDestRow);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::MoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol, UINT flags)
{
    ROWCOL nCols = GetColCount();
    if (nFromCol == 0 || nFromCol > nToCol || nToCol > nCols || nDestCol == 0 ||
        nDestCol + (nToCol - nFromCol) > nCols)
        return FALSE;
    if (nDestCol == nFromCol)
        return TRUE;
    if (!TransferCurrentCell(TRUE))
        return FALSE;
    if (!StoreMoveCols(nFromCol, nToCol, nDestCol))
        return FALSE;
    CGXGridParam* param = Param();
    param->ColWidths().Move(nFromCol, nToCol, nDestCol);
    param->HiddenCols().Move(nFromCol, nToCol, nDestCol);
    auto& covered = param->CoveredCells();
    // As with rows, this filter needs the old column numbers and so comes before the loop that
    // renumbers.
    std::erase_if(covered, [&](CGXRange& r) { return !MovesWhole(r.left, r.right, nFromCol, nToCol, nDestCol); });
    for (CGXRange& r : covered) {
        ROWCOL width = r.right - r.left;
        r.left = MovedLine(r.left, nFromCol, nToCol, nDestCol);
        r.right = r.left + width;
    }
    SetSelection(nullptr);
    if (m_nCurrentCol != GX_INVALID && m_nCurrentCol != 0)
        m_nCurrentCol = MovedLine(m_nCurrentCol, nFromCol, nToCol, nDestCol);
    Redraw(flags);
    return TRUE;
}

// --- Sizes and hidden lines ------------------------------------------------------------

BOOL CGXGridCore::SetRowHeight(ROWCOL nFromRow, ROWCOL nToRow, int nHeight, int* anHeightArray, UINT flags)
{
    if (nFromRow > nToRow)
        return FALSE;
    // Lines are not checked against the row count, and row 0 is accepted, so the header row can be
    // sized too. A given array takes precedence over nHeight, its entry 0 belonging to nFromRow.
    for (ROWCOL row = nFromRow; row <= nToRow; ++row) {
        StoreRowHeight(row, anHeightArray ? anHeightArray[row - nFromRow] : nHeight);
        // Leaves before ++row can step past GX_MAXROWCOL; for a range ending there the loop
        // condition could otherwise stay true.
        if (row == GX_MAXROWCOL)
            break;
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetColWidth(ROWCOL nFromCol, ROWCOL nToCol, int nWidth, int* anWidthArray, UINT flags)
{
    if (nFromCol > nToCol)
        return FALSE;
    for (ROWCOL col = nFromCol; col <= nToCol; ++col) {
        StoreColWidth(col, anWidthArray ? anWidthArray[col - nFromCol] : nWidth);
        if (col == GX_MAXROWCOL)
            break;
    }
    Redraw(flags);
    return TRUE;
}

int CGXGridCore::GetRowHeight(ROWCOL nRow)
{
    // Hiding only masks the height: the stored one is kept and applies again once the row is
    // shown.
    if (IsRowHidden(nRow))
        return 0;
    CGXGridParam* param = Param();
    return param->RowHeights().Get(nRow, param->m_nDefaultRowHeight);
}

int CGXGridCore::GetColWidth(ROWCOL nCol)
{
    if (IsColHidden(nCol))
        return 0;
    CGXGridParam* param = Param();
    // The default is looked up on reading, so a later change of it reaches the columns without a
    // width of their own and no others.
    return param->ColWidths().Get(nCol, param->m_nDefaultColWidth);
}

BOOL CGXGridCore::StoreRowHeight(ROWCOL nRow, int nHeight)
{
    // Negative heights are stored as 0. Unlike hiding, this overwrites the earlier height.
    Param()->RowHeights().Set(nRow, std::max(nHeight, 0));
    return TRUE;
}

BOOL CGXGridCore::StoreColWidth(ROWCOL nCol, int nWidth)
{
    Param()->ColWidths().Set(nCol, std::max(nWidth, 0));
    return TRUE;
}

BOOL CGXGridCore::SetDefaultRowHeight(int nHeight, UINT flags)
{
    Param()->m_nDefaultRowHeight = std::max(nHeight, 0);
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetDefaultColWidth(int nWidth, UINT flags)
{
    Param()->m_nDefaultColWidth = std::max(nWidth, 0);
    Redraw(flags);
    return TRUE;
}

int CGXGridCore::GetDefaultRowHeight() { return Param()->m_nDefaultRowHeight; }

int CGXGridCore::GetDefaultColWidth() { return Param()->m_nDefaultColWidth; }

BOOL CGXGridCore::HideRows(ROWCOL nFromRow, ROWCOL nToRow, BOOL bHide, BOOL* abHideArray, UINT flags)
{
    if (nFromRow > nToRow)
        return FALSE;
    for (ROWCOL row = nFromRow; row <= nToRow; ++row) {
        StoreHideRow(row, abHideArray ? abHideArray[row - nFromRow] : bHide);
        if (row == GX_MAXROWCOL)
            break;
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::HideCols(ROWCOL nFromCol, ROWCOL nToCol, BOOL bHide, BOOL* abHideArray, UINT flags)
{
    if (nFromCol > nToCol)
        return FALSE;
    for (ROWCOL col = nFromCol; col <= nToCol; ++col) {
        StoreHideCol(col, abHideArray ? abHideArray[col - nFromCol] : bHide);
        if (col == GX_MAXROWCOL)
            break;
    }
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::IsRowHidden(ROWCOL nRow) { return Param()->HiddenRows().Get(nRow, FALSE); }

BOOL CGXGridCore::IsColHidden(ROWCOL nCol) { return Param()->HiddenCols().Get(nCol, FALSE); }

BOOL CGXGridCore::StoreHideRow(ROWCOL nRow, BOOL bHide)
{
    // Only hidden rows have an entry; showing a row erases it, and IsRowHidden reads a missing
    // entry as FALSE.
    if (bHide)
        Param()->HiddenRows().Set(nRow, TRUE);
    else
        Param()->HiddenRows().Erase(nRow);
    return TRUE;
}

BOOL CGXGridCore::StoreHideCol(ROWCOL nCol, BOOL bHide)
{
    if (bHide)
        Param()->HiddenCols().Set(nCol, TRUE);
    else
        Param()->HiddenCols().Erase(nCol);
    return TRUE;
}

// --- Frozen and header lines -----------------------------------------------------------

BOOL CGXGridCore::SetFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows, UINT flags)
{
    // Keeps header rows <= frozen rows <= row count. StoreFrozenRows does not test this, so a
    // direct call has to respect it.
    if (nHeaderRows > nFrozenRows || nFrozenRows > GetRowCount())
        return FALSE;
    if (!StoreFrozenRows(nFrozenRows, nHeaderRows))
        return FALSE;
    // Must follow the store: GetTopRow now clamps to the new frozen count and SetTopRow keeps the
    // result. With top row 1 and 2 rows frozen, the top row becomes 3.
    SetTopRow(GetTopRow(), flags);
    // Needed besides SetTopRow, which draws only when the top row changes.
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols, UINT flags)
{
    if (nHeaderCols > nFrozenCols || nFrozenCols > GetColCount())
        return FALSE;
    if (!StoreFrozenCols(nFrozenCols, nHeaderCols))
        return FALSE;
    SetLeftCol(GetLeftCol(), flags);
    Redraw(flags);
    return TRUE;
}

ROWCOL CGXGridCore::GetFrozenRows() { return Param()->m_nFrozenRows; }

ROWCOL CGXGridCore::GetFrozenCols() { return Param()->m_nFrozenCols; }

ROWCOL CGXGridCore::GetHeaderRows() { return Param()->m_nHeaderRows; }

ROWCOL CGXGridCore::GetHeaderCols() { return Param()->m_nHeaderCols; }

BOOL CGXGridCore::StoreFrozenRows(ROWCOL nFrozenRows, ROWCOL nHeaderRows)
{
    Param()->m_nFrozenRows = nFrozenRows;
    Param()->m_nHeaderRows = nHeaderRows;
    return TRUE;
}

BOOL CGXGridCore::StoreFrozenCols(ROWCOL nFrozenCols, ROWCOL nHeaderCols)
{
    Param()->m_nFrozenCols = nFrozenCols;
    Param()->m_nHeaderCols = nHeaderCols;
    return TRUE;
}

// Gives nRow itself when it is visible; only the sign of step counts. If no visible row is found,
// the result is 0 or the row count + 1, so callers must check it.
ROWCOL CGXGridCore::NextVisibleRow(ROWCOL nRow, int step)
{
    ROWCOL nRows = GetRowCount();
    while (nRow >= 1 && nRow <= nRows && IsRowHidden(nRow))
        nRow = step > 0 ? nRow + 1 : nRow - 1;
    return nRow;
}

ROWCOL CGXGridCore::NextVisibleCol(ROWCOL nCol, int step)
{
    ROWCOL nCols = GetColCount();
    while (nCol >= 1 && nCol <= nCols && IsColHidden(nCol))
        nCol = step > 0 ? nCol + 1 : nCol - 1;
    return nCol;
}

BOOL CGXGridCore::SetTopRow(ROWCOL nRow, UINT flags)
{
    ROWCOL first = GetFrozenRows() + 1;
    // When all rows are frozen, first is the count + 1; raising last to it keeps the bounds in
    // order, which std::clamp requires.
    ROWCOL last = std::max(GetRowCount(), first);
    // With 10 rows, 2 frozen and rows 3 and 4 hidden, asking for row 1 clamps to 3 and then moves
    // on to 5.
    ROWCOL row = NextVisibleRow(std::clamp(nRow, first, last), 1);
    // The search ran off the end because all rows from there on are hidden, or all are frozen; the
    // clamped row is used as it is.
    if (row > GetRowCount())
        row = std::clamp(nRow, first, last);
    if (row == m_nTopRow)
        return TRUE;
    m_nTopRow = row;
    Redraw(flags);
    return TRUE;
}

BOOL CGXGridCore::SetLeftCol(ROWCOL nCol, UINT flags)
{
    ROWCOL first = GetFrozenCols() + 1;
    ROWCOL last = std::max(GetColCount(), first);
    ROWCOL col = NextVisibleCol(std::clamp(nCol, first, last), 1);
    if (col > GetColCount())
        col = std::clamp(nCol, first, last);
    if (col == m_nLeftCol)
        return TRUE;
    m_nLeftCol = col;
    Redraw(flags);
    return TRUE;
}

// Clamped on each reading because removing rows or changing the frozen count may leave m_nTopRow
// out of range: a stored 8 reads as 5 when 5 rows remain and 1 is frozen. Hidden rows are not
// skipped here.
ROWCOL CGXGridCore::GetTopRow()
{
    ROWCOL first = GetFrozenRows() + 1;
    return std::clamp(m_nTopRow, first, std::max(GetRowCount(), first));
}

ROWCOL CGXGridCore::GetLeftCol()
{
    ROWCOL first = GetFrozenCols() + 1;
    return std::clamp(m_nLeftCol, first, std::max(GetColCount(), first));
}

// --- Covered cells -----------------------------------------------------------------------

BOOL CGXGridCore::SetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, UINT flags)
{
    if (nToRow < nRow || nToCol < nCol)
        return FALSE;
    // A range of one cell turns the call into a removal.
    BOOL bSet = nToRow != nRow || nToCol != nCol;
    if (!StoreCoveredCellsRowCol(nRow, nCol, nToRow, nToCol, bSet))
        return FALSE;
    Redraw(flags);
    return TRUE;
}

CGXRange* CGXGridCore::GetCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, CGXRange& range)
{
    for (const CGXRange& covered : Param()->GetCoveredCells())
        if (covered.IsCellInRange(nRow, nCol)) {
            // The caller gets a copy and a pointer to that copy, so the result stays valid when
            // the list of coverings changes. The first match is enough, as overlapping coverings
            // are refused when stored.
            range = covered;
            return &range;
        }
    return nullptr;
}

BOOL CGXGridCore::StoreCoveredCellsRowCol(ROWCOL nRow, ROWCOL nCol, ROWCOL nToRow, ROWCOL nToCol, BOOL bSet)
{
    auto& covered = Param()->CoveredCells();
    // A covering is known by its top-left cell alone. Removing by another of its cells finds
    // nothing and still returns TRUE.
    auto startsHere = [&](const CGXRange& r) { return r.top == nRow && r.left == nCol; };
    if (!bSet) {
        std::erase_if(covered, startsHere);
        return TRUE;
    }
    CGXRange wanted(nRow, nCol, nToRow, nToCol);
    for (const CGXRange& other : covered) {
        CGXRange common;
        // The covering that starts at the same cell is left out of the test because it is about to
        // be replaced; (2,2)-(3,3) can thus grow to (2,2)-(4,4).
        if (!startsHere(other) && common.IntersectRange(wanted, other))
            return FALSE;  // two coverings may not share a cell
    }
    // The old covering is erased only after the loop has found no conflict, so a refusal leaves it
    // in place.
    std::erase_if(covered, startsHere);
    covered.push_back(wanted);
    return TRUE;
}
