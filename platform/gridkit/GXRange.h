// CGXRange: a block of cells, whole rows, whole columns or the whole table.
#pragma once

#include "GXDefs.h"

class CGXRange {
public:
    // What the range covers. Rows and columns ranges span every column (row); the table
    // spans everything. ExpandRange turns them into cells of a given grid size.
    enum Kind { cells, rows, cols, table };

    CGXRange() = default;  // invalid until one of the setters is called
    CGXRange(ROWCOL nRow, ROWCOL nCol) { SetCells(nRow, nCol); }
    CGXRange(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight) { SetCells(nTop, nLeft, nBottom, nRight); }

    // Setters normalise their corners, so top <= bottom and left <= right.
    CGXRange& SetCells(ROWCOL nRow, ROWCOL nCol) { return SetCells(nRow, nCol, nRow, nCol); }
    CGXRange& SetCells(ROWCOL nTop, ROWCOL nLeft, ROWCOL nBottom, ROWCOL nRight);
    CGXRange& SetRows(ROWCOL nTop) { return SetRows(nTop, nTop); }
    CGXRange& SetRows(ROWCOL nTop, ROWCOL nBottom);
    CGXRange& SetCols(ROWCOL nLeft) { return SetCols(nLeft, nLeft); }
    CGXRange& SetCols(ROWCOL nLeft, ROWCOL nRight);
    CGXRange& SetTable();

    Kind GetKind() const { return m_kind; }
    BOOL IsCells() const { return m_bValid && m_kind == cells; }
    BOOL IsRows() const { return m_bValid && m_kind == rows; }
    BOOL IsCols() const { return m_bValid && m_kind == cols; }
    BOOL IsTable() const { return m_bValid && m_kind == table; }
    BOOL IsValid() const { return m_bValid; }
    void SetValid(BOOL bValid) { m_bValid = bValid; }

    // Number of columns (rows) the range spans; GX_MAXROWCOL for unbounded ranges.
    ROWCOL GetWidth() const;
    ROWCOL GetHeight() const;

    BOOL IsCellInRange(ROWCOL nRow, ROWCOL nCol) const;
    BOOL IsCellInRange(const CGXRange& range) const;  // whether the range lies inside this one
    // This becomes the cells common to both; FALSE (and invalid) when they do not meet.
    BOOL IntersectRange(const CGXRange& r1, const CGXRange& r2);
    // This becomes the smallest range holding both.
    CGXRange& UnionRange(const CGXRange& r1, const CGXRange& r2);
    // Turns rows, columns and the table into the cells they cover in a grid whose data start
    // at (nFirstRow, nFirstCol) and end at (nMaxRow, nMaxCol); cells are clipped to the same.
    CGXRange& ExpandRange(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nMaxRow, ROWCOL nMaxCol);

    // Walks the cells of a cells range, row by row (or column by column with bByCols).
    BOOL GetFirstCell(ROWCOL& nRow, ROWCOL& nCol) const;
    BOOL GetNextCell(ROWCOL& nRow, ROWCOL& nCol, BOOL bByCols = FALSE) const;

    bool operator==(const CGXRange& other) const;
    bool operator!=(const CGXRange& other) const { return !(*this == other); }

    // The bounds; rows ranges have left 1 and right GX_MAXROWCOL, columns ranges the same for
    // top and bottom, so that code reading the bounds of a whole-row selection finds its rows.
    ROWCOL top = 0;
    ROWCOL left = 0;
    ROWCOL bottom = 0;
    ROWCOL right = 0;

private:
    Kind m_kind = cells;
    BOOL m_bValid = FALSE;
};
