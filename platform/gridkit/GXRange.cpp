/*
 * Describes a block of cells, whole rows, whole columns or the whole table, with a flag for an
 * empty range. The open sides of the last three run from 1 to GX_MAXROWCOL, whatever the size of
 * the grid. So ExpandRange should come before GetFirstCell and GetNextCell, to turn such a range
 * into the cells that exist. The setters order their bounds, and the other methods rely on top <=
 * bottom and left <= right in a valid range.
 */
#include "GXRange.h"

#include <algorithm>
#include <utility>

// Corners may come in any order: SetCells(5, 3, 2, 1) gives rows 2 to 5 and columns 1 to 3.
CGXRange& CGXRange::SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight)
{
    top = std::min(nTop, nBottom);
    bottom = std::max(nTop, nBottom);
    left = std::min(nLeft, nRight);
    right = std::max(nLeft, nRight);
    m_kind = cells;
    m_bValid = TRUE;
    return *this;
}

CGXRange& CGXRange::SetRows(ROWCOL nTop, ROWCOL nBottom)
{
    top = std::min(nTop, nBottom);
    bottom = std::max(nTop, nBottom);
    left = 1;
    right = GX_MAXROWCOL;
    m_kind = rows;
    m_bValid = TRUE;
    return *this;
}

CGXRange& CGXRange::SetCols(ROWCOL nLeft, ROWCOL nRight)
{
    left = std::min(nLeft, nRight);
    right = std::max(nLeft, nRight);
    top = 1;
    bottom = GX_MAXROWCOL;
    m_kind = cols;
    m_bValid = TRUE;
    return *this;
}

CGXRange& CGXRange::SetTable()
{
    top = left = 1;
    bottom = right = GX_MAXROWCOL;
    m_kind = table;
    m_bValid = TRUE;
    return *this;
}

ROWCOL CGXRange::GetWidth() const
{
    if (!m_bValid)
        return 0;
    if (m_kind == rows || m_kind == table)
        return GX_MAXROWCOL;
    // Both edges count: columns 1 to 3 are 3 wide.
    return right - left + 1;
}

ROWCOL CGXRange::GetHeight() const
{
    if (!m_bValid)
        return 0;
    if (m_kind == cols || m_kind == table)
        return GX_MAXROWCOL;
    return bottom - top + 1;
}

BOOL CGXRange::IsCellInRange(ROWCOL nRow, ROWCOL nCol) const
{
    if (!m_bValid)
        return FALSE;
    bool rowInside = nRow >= top && nRow <= bottom;
    bool colInside = nCol >= left && nCol <= right;
    // Whole rows ignore the column and whole columns the row, so column 0 is inside a rows range
    // although its left is 1.
    switch (m_kind) {
    case rows:
        return rowInside;
    case cols:
        return colInside;
    case table:
        return TRUE;
    case cells:
        break;
    }
    return rowInside && colInside;
}

BOOL CGXRange::IsCellInRange(const CGXRange& range) const
{
    if (!m_bValid || !range.m_bValid)
        return FALSE;
    // A side this range leaves open holds any bounds. The other way round the numbers decide:
    // whole rows fit in a cells range only if it spans columns 1 to GX_MAXROWCOL.
    bool rowsInside = m_kind == cols || m_kind == table || (range.top >= top && range.bottom <= bottom);
    bool colsInside = m_kind == rows || m_kind == table || (range.left >= left && range.right <= right);
    return rowsInside && colsInside;
}

BOOL CGXRange::IntersectRange(const CGXRange& r1, const CGXRange& r2)
{
    if (!r1.m_bValid || !r2.m_bValid) {
        m_bValid = FALSE;
        return FALSE;
    }
    // The overlap goes into locals first, so this object may itself be r1 or r2. When nothing
    // overlaps, only the valid flag changes and the old bounds stay behind.
    ROWCOL t = std::max(r1.top, r2.top), b = std::min(r1.bottom, r2.bottom);
    ROWCOL l = std::max(r1.left, r2.left), r = std::min(r1.right, r2.right);
    if (t > b || l > r) {
        m_bValid = FALSE;
        return FALSE;
    }
    // An overlap stays open in a direction only if both ranges are. Rows 2 to 5 with columns 3 to
    // 4 become a plain block of cells; rows with the table stay rows.
    bool allCols = (r1.m_kind == rows || r1.m_kind == table) && (r2.m_kind == rows || r2.m_kind == table);
    bool allRows = (r1.m_kind == cols || r1.m_kind == table) && (r2.m_kind == cols || r2.m_kind == table);
    top = t;
    bottom = b;
    left = l;
    right = r;
    m_kind = allCols && allRows ? table : allCols ? rows : allRows ? cols : cells;
    m_bValid = TRUE;
    return TRUE;
}

CGXRange& CGXRange::UnionRange(const CGXRange& r1, const CGXRange& r2)
{
    // An invalid range adds nothing, so a union can be built up from an empty one.
    if (!r1.m_bValid)
        return *this = r2;
    if (!r2.m_bValid)
        return *this = r1;
    // Here one open range is enough. The result is the smallest range of these kinds around both
    // and may hold cells of neither: rows 2 to 3 with column 4 give the whole table.
    bool allCols = r1.m_kind == rows || r1.m_kind == table || r2.m_kind == rows || r2.m_kind == table;
    bool allRows = r1.m_kind == cols || r1.m_kind == table || r2.m_kind == cols || r2.m_kind == table;
    top = std::min(r1.top, r2.top);
    bottom = std::max(r1.bottom, r2.bottom);
    left = std::min(r1.left, r2.left);
    right = std::max(r1.right, r2.right);
    if (allCols && allRows)
        SetTable();
    else if (allCols)
        SetRows(top, bottom);
    else if (allRows)
        SetCols(left, right);
    else
        m_kind = cells;
    m_bValid = TRUE;
    return *this;
}

CGXRange& CGXRange::ExpandRange(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nMaxRow, ROWCOL nMaxCol)
{
    if (!m_bValid)
        return *this;
    // Open sides take the caller's limits outright. Clipping alone would keep their start at 1 and
    // lose column or row 0 when the caller passes 0 to include the headers.
    if (m_kind == rows || m_kind == table) {
        left = nFirstCol;
        right = nMaxCol;
    }
    if (m_kind == cols || m_kind == table) {
        top = nFirstRow;
        bottom = nMaxRow;
    }
    top = std::max(top, nFirstRow);
    left = std::max(left, nFirstCol);
    bottom = std::min(bottom, nMaxRow);
    right = std::min(right, nMaxCol);
    m_kind = cells;
    // Clipping can leave nothing: with nMaxRow 10, rows 8 to 12 become 8 to 10, but rows 12 to 15
    // end with top 12 above bottom 10 and the range turns invalid.
    m_bValid = top <= bottom && left <= right;
    return *this;
}

BOOL CGXRange::GetFirstCell(ROWCOL& nRow, ROWCOL& nCol) const
{
    if (!m_bValid)
        return FALSE;
    nRow = top;
    nCol = left;
    return TRUE;
}

// Steps from the cell passed in, so start with GetFirstCell. Rows 1 to 2 and columns 1 to 2 are
// visited as (1,1), (1,2), (2,1), (2,2), or column by column with bByCols. At the end it returns
// FALSE and leaves the position on the last cell.
BOOL CGXRange::GetNextCell(ROWCOL& nRow, ROWCOL& nCol, BOOL bByCols) const
{
    if (!m_bValid)
        return FALSE;
    if (bByCols) {
        if (nRow < bottom) {
            ++nRow;
            return TRUE;
        }
        if (nCol >= right)
            return FALSE;
        nRow = top;
        ++nCol;
        return TRUE;
    }
    if (nCol < right) {
        ++nCol;
        return TRUE;
    }
    if (nRow >= bottom)
        return FALSE;
    nCol = left;
    ++nRow;
    return TRUE;
}

bool CGXRange::operator==(const CGXRange& other) const
{
    if (m_bValid != other.m_bValid)
        return false;
    // Invalid ranges are equal whatever bounds they still carry.
    if (!m_bValid)
        return true;
    // The kind counts too: SetRows(1, GX_MAXROWCOL) has the bounds of SetTable() but is not equal
    // to it.
    return m_kind == other.m_kind && top == other.top && left == other.left && bottom == other.bottom &&
           right == other.right;
}
