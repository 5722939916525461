// CGXRangeList: a list of ranges owned by the list (a selection, covered cells, ranges to
// copy). Walk it with GetHeadPosition and GetNext; the list deletes its ranges.
#pragma once

#include "GXRange.h"
#include "core/TypedArrays.h"
#include "core/TypedLists.h"

// Row or column numbers in ascending order.
typedef CDWordArray CRowColArray;

class CGXRangeList : public CPtrList {
public:
    CGXRangeList() = default;
    CGXRangeList(const CGXRangeList& other);
    CGXRangeList& operator=(const CGXRangeList& other);
    ~CGXRangeList() override;

    // The list takes the range.
    POSITION AddTail(CGXRange* pRange) { return CPtrList::AddTail(pRange); }
    POSITION AddHead(CGXRange* pRange) { return CPtrList::AddHead(pRange); }
    CGXRange* GetNext(POSITION& pos) const { return static_cast<CGXRange*>(CPtrList::GetNext(pos)); }
    CGXRange* GetPrev(POSITION& pos) const { return static_cast<CGXRange*>(CPtrList::GetPrev(pos)); }
    CGXRange* GetAt(POSITION pos) const { return static_cast<CGXRange*>(CPtrList::GetAt(pos)); }
    CGXRange* GetHead() const { return static_cast<CGXRange*>(CPtrList::GetHead()); }
    CGXRange* GetTail() const { return static_cast<CGXRange*>(CPtrList::GetTail()); }

    // Removes and deletes every range (the last one only).
    void DeleteAll();
    void DeleteTail();
    void DeleteAt(POSITION pos);

    // Whether a range of the list holds the cell (the range at posExclude left out).
    BOOL IsCellInList(ROWCOL nRow, ROWCOL nCol, POSITION posExclude = nullptr) const;
    // Whether some range holds a cell of the row (column).
    BOOL IsAnyCellFromRow(ROWCOL nRow) const;
    BOOL IsAnyCellFromCol(ROWCOL nCol) const;
    // The first range holding the cell, or NULL.
    POSITION FindRange(ROWCOL nRow, ROWCOL nCol) const;

    // The rows (columns) the ranges touch, ascending and once each, within 1..nCount;
    // with bRangeRowsOnly only ranges of whole rows (columns) count.
    ROWCOL GetRowArray(ROWCOL nRowCount, CRowColArray& awRows, BOOL bRangeRowsOnly) const;
    ROWCOL GetColArray(ROWCOL nColCount, CRowColArray& awCols, BOOL bRangeColsOnly) const;

    // Adds a copy of every range of another list.
    void AddCopies(const CGXRangeList& other);
};
