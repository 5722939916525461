/*
 * Stores the styles set for cells, rows and columns, keeping entries just where something was set.
 * Cells are held as lines of columns within a line of rows, with row and column styles in two
 * lines beside them. Operations that insert, remove, move or reorder must change the cells and the
 * matching style line together, or styles would end up on the wrong row or column. Range checks
 * come before the first change, so a refused call leaves the data as it was.
 */
#include "GXData.h"

void CGXData::DeleteContents()
{
    m_cells.Clear();
    m_rowStyles.Clear();
    m_colStyles.Clear();
    m_nRows = m_nCols = 0;
}

BOOL CGXData::StoreRowCount(ROWCOL nRows)
{
    if (nRows < m_nRows) {
        // Index 0 lies before the counted rows, so the last valid index equals the count.
        // Shrinking to 4 rows passes 5, the first index to go.
        m_cells.Truncate(nRows + 1);
        m_rowStyles.Truncate(nRows + 1);
    }
    m_nRows = nRows;
    return TRUE;
}

BOOL CGXData::StoreColCount(ROWCOL nCols)
{
    if (nCols < m_nCols) {
        for (auto& row : m_cells)
            row.second.Truncate(nCols + 1);
        m_colStyles.Truncate(nCols + 1);
    }
    m_nCols = nCols;
    return TRUE;
}

namespace {

BOOL Store(GXSparseLine<CGXStyle>& line, ROWCOL n, const CGXStyle* pStyle, GXModifyType mt)
{
    if (pStyle == nullptr) {
        // Without a style, copy and exclude both mean removing the entry; other modes have nothing
        // to apply and still succeed.
        if (mt == gxCopy || mt == gxExclude)
            line.Erase(n);
        return TRUE;
    }
    CGXStyle* stored = line.Find(n);
    // With no entry to combine with, the style is stored whole whatever the mode, except that
    // excluding from nothing does nothing.
    if (stored == nullptr) {
        if (mt == gxExclude)
            return TRUE;
        line.Set(n, *pStyle);
        return TRUE;
    }
    stored->ChangeStyle(*pStyle, mt);
    // A style left with no settings is removed, so lookups report it as not set.
    if (stored->IsEmpty())
        line.Erase(n);
    return TRUE;
}

}  // namespace

BOOL CGXData::StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType)
{
    // Type -1 addresses whole rows and columns: (3, 0) is the style of row 3 and (0, 3) that of
    // column 3, while (0, 0) is refused. With other types the same coordinates mean single cells.
    if (nType == -1) {
        if (nCol == 0 && nRow != 0)
            return Store(m_rowStyles, nRow, pStyle, mt);
        if (nRow == 0 && nCol != 0)
            return Store(m_colStyles, nCol, pStyle, mt);
        return FALSE;
    }
    GXSparseLine<CGXStyle>& row = m_cells[nRow];
    BOOL stored = Store(row, nCol, pStyle, mt);
    // Indexing creates the row's line if it was missing, so a line that received nothing is taken
    // out again. The reference must not be used after that.
    if (row.Empty())
        m_cells.Erase(nRow);
    return stored;
}

const CGXStyle* CGXData::LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol, int nType) const
{
    if (nType == -1) {
        if (nCol == 0 && nRow != 0)
            return m_rowStyles.Find(nRow);
        if (nRow == 0 && nCol != 0)
            return m_colStyles.Find(nCol);
        return nullptr;
    }
    const GXSparseLine<CGXStyle>* row = m_cells.Find(nRow);
    return row ? row->Find(nCol) : nullptr;
}

BOOL CGXData::GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) const
{
    const CGXStyle* stored = LookupStyleRowCol(nRow, nCol, nType);
    // The caller's style is left untouched when nothing is stored.
    if (stored == nullptr)
        return FALSE;
    style.ChangeStyle(*stored, mt);
    return TRUE;
}

BOOL CGXData::StoreInsertRows(ROWCOL nRow, ROWCOL nCount)
{
    m_cells.Insert(nRow, nCount);
    m_rowStyles.Insert(nRow, nCount);
    m_nRows += nCount;
    return TRUE;
}

BOOL CGXData::StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow)
{
    if (nFromRow > nToRow || nToRow > m_nRows)
        return FALSE;
    m_cells.Remove(nFromRow, nToRow);
    m_rowStyles.Remove(nFromRow, nToRow);
    // Both ends are included: removing rows 3 to 5 lowers the count by 3.
    m_nRows -= nToRow - nFromRow + 1;
    return TRUE;
}

BOOL CGXData::StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow)
{
    // nDestRow is where the block's first row ends up, so the whole block must fit from there.
    // With 10 rows, moving 2 to 4 allows 8 at most.
    if (nFromRow > nToRow || nToRow > m_nRows || nDestRow + (nToRow - nFromRow) > m_nRows)
        return FALSE;
    m_cells.Move(nFromRow, nToRow, nDestRow);
    m_rowStyles.Move(nFromRow, nToRow, nDestRow);
    return TRUE;
}

BOOL CGXData::StoreInsertCols(ROWCOL nCol, ROWCOL nCount)
{
    // Columns live inside each stored row, so all of those shift; rows without cells need no work.
    for (auto& row : m_cells)
        row.second.Insert(nCol, nCount);
    m_colStyles.Insert(nCol, nCount);
    m_nCols += nCount;
    return TRUE;
}

BOOL CGXData::StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol)
{
    if (nFromCol > nToCol || nToCol > m_nCols)
        return FALSE;
    for (auto& row : m_cells)
        row.second.Remove(nFromCol, nToCol);
    m_colStyles.Remove(nFromCol, nToCol);
    m_nCols -= nToCol - nFromCol + 1;
    return TRUE;
}

BOOL CGXData::StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol)
{
    if (nFromCol > nToCol || nToCol > m_nCols || nDestCol + (nToCol - nFromCol) > m_nCols)
        return FALSE;
    for (auto& row : m_cells)
        row.second.Move(nFromCol, nToCol, nDestCol);
    m_colStyles.Move(nFromCol, nToCol, nDestCol);
    return TRUE;
}

BOOL CGXData::StorePermuteRows(ROWCOL nFirstRow, const std::vector<ROWCOL>& order)
{
    if (order.empty())
        return TRUE;
    // The order covers consecutive rows from nFirstRow: three entries from row 5 reach row 7,
    // which must exist.
    if (nFirstRow + order.size() - 1 > m_nRows)
        return FALSE;
    m_cells.Permute(nFirstRow, order);
    m_rowStyles.Permute(nFirstRow, order);
    return TRUE;
}
