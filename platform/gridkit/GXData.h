// CGXData: the stored styles of a grid's cells, rows and columns and its row and column
// counts. A grid core reads and writes it through its Store... and GetStyleRowCol hooks;
// the print header and footer of CGXProperties are small tables of the same kind.
#pragma once

#include "GXSparseLine.h"
#include "GXStyle.h"

#include <vector>

class CGXData {
public:
    CGXData() = default;
    CGXData(const CGXData& other) = default;
    CGXData& operator=(const CGXData& other) = default;
    virtual ~CGXData() = default;

    // Empties the table: no styles, no rows and no columns.
    void DeleteContents();

    ROWCOL GetRowCount() const { return m_nRows; }
    ROWCOL GetColCount() const { return m_nCols; }
    // Fewer rows (columns) drop the styles of the lines that go.
    BOOL StoreRowCount(ROWCOL nRows);
    BOOL StoreColCount(ROWCOL nCols);

    // nType 0: the cell's own style; nType -1: the style of the whole row (nCol 0) or the
    // whole column (nRow 0). A NULL style with gxExclude or gxCopy removes the stored style.
    BOOL StoreStyleRowCol(ROWCOL nRow, ROWCOL nCol, const CGXStyle* pStyle, GXModifyType mt, int nType = 0);
    // Combines the stored style into 'style'; FALSE when none is stored.
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType = 0) const;
    // The stored style itself, or NULL.
    const CGXStyle* LookupStyleRowCol(ROWCOL nRow, ROWCOL nCol, int nType = 0) const;

    BOOL StoreInsertRows(ROWCOL nRow, ROWCOL nCount);
    BOOL StoreRemoveRows(ROWCOL nFromRow, ROWCOL nToRow);
    BOOL StoreMoveRows(ROWCOL nFromRow, ROWCOL nToRow, ROWCOL nDestRow);
    // Rows nFirstRow.. reordered: row nFirstRow + i takes what row order[i] held.
    BOOL StorePermuteRows(ROWCOL nFirstRow, const std::vector<ROWCOL>& order);
    BOOL StoreInsertCols(ROWCOL nCol, ROWCOL nCount);
    BOOL StoreRemoveCols(ROWCOL nFromCol, ROWCOL nToCol);
    BOOL StoreMoveCols(ROWCOL nFromCol, ROWCOL nToCol, ROWCOL nDestCol);

private:
    GXSparseLine<GXSparseLine<CGXStyle>> m_cells;  // by row, then by column
    GXSparseLine<CGXStyle> m_rowStyles;
    GXSparseLine<CGXStyle> m_colStyles;
    ROWCOL m_nRows = 0;
    ROWCOL m_nCols = 0;
};
