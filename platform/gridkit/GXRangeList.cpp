/*
 * Gives a pointer list ownership of the ranges it holds: copying clones each range, and removal
 * through the Delete methods frees the range as well as its node. The cell, row and column queries
 * all walk from head to tail, so the first matching range decides. The row and column arrays share
 * one template, which merges overlapping ranges into a sorted set of line numbers.
 */
#include "GXRangeList.h"

#include <algorithm>
#include <set>

// The base starts empty instead of being copied, since copied pointers would leave two lists
// deleting the same ranges.
CGXRangeList::CGXRangeList(const CGXRangeList& other) : CPtrList() { AddCopies(other); }

CGXRangeList& CGXRangeList::operator=(const CGXRangeList& other)
{
    // Without this test, assigning a list to itself would delete the ranges before they could be
    // copied.
    if (this == &other)
        return *this;
    DeleteAll();
    AddCopies(other);
    return *this;
}

CGXRangeList::~CGXRangeList() { DeleteAll(); }

void CGXRangeList::AddCopies(const CGXRangeList& other)
{
    for (POSITION pos = other.GetHeadPosition(); pos != nullptr;)
        AddTail(new CGXRange(*other.GetNext(pos)));
}

void CGXRangeList::DeleteAll()
{
    // GetNext moves pos on before the range is deleted; the nodes stay until RemoveAll, so the
    // walk holds.
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        delete GetNext(pos);
    RemoveAll();
}

void CGXRangeList::DeleteTail()
{
    if (GetCount() > 0)
        delete static_cast<CGXRange*>(RemoveTail());
}

void CGXRangeList::DeleteAt(POSITION pos)
{
    delete GetAt(pos);
    RemoveAt(pos);
}

BOOL CGXRangeList::IsCellInList(ROWCOL nRow, ROWCOL nCol, POSITION posExclude) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // GetNext changes pos, so the position of the range under test is kept for the comparison
        // with posExclude.
        POSITION current = pos;
        const CGXRange* range = GetNext(pos);
        if (current != posExclude && range->IsCellInRange(nRow, nCol))
            return TRUE;
    }
    return FALSE;
}

BOOL CGXRangeList::IsAnyCellFromRow(ROWCOL nRow) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CGXRange* range = GetNext(pos);
        // Columns ranges and the table reach every row, so they match whatever their bounds; other
        // ranges are tested by top and bottom.
        if (range->IsValid() && (range->IsCols() || range->IsTable() || (nRow >= range->top && nRow <= range->bottom)))
            return TRUE;
    }
    return FALSE;
}

BOOL CGXRangeList::IsAnyCellFromCol(ROWCOL nCol) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CGXRange* range = GetNext(pos);
        if (range->IsValid() && (range->IsRows() || range->IsTable() || (nCol >= range->left && nCol <= range->right)))
            return TRUE;
    }
    return FALSE;
}

POSITION CGXRangeList::FindRange(ROWCOL nRow, ROWCOL nCol) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION current = pos;
        if (GetNext(pos)->IsCellInRange(nRow, nCol))
            return current;
    }
    return nullptr;
}

namespace {

// Lines first..last of every range the filter accepts, clipped to 1..nCount.
template <class Accept, class Bounds>
ROWCOL CollectLines(const CGXRangeList& list, ROWCOL nCount, CRowColArray& out, Accept accept, Bounds bounds)
{
    // The set sorts the numbers and drops duplicates: rows 2..4 and 3..6 with nCount 5 give 2, 3,
    // 4, 5 and the result 4.
    std::set<ROWCOL> lines;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const CGXRange* range = list.GetNext(pos);
        if (!range->IsValid() || !accept(*range))
            continue;
        auto [first, last] = bounds(*range);
        first = std::max<ROWCOL>(first, 1);
        last = std::min(last, nCount);
        // The test for 0 ends the loop should ++n wrap round past the largest number.
        for (ROWCOL n = first; n <= last && n != 0; ++n)
            lines.insert(n);
    }
    out.RemoveAll();
    for (ROWCOL n : lines)
        out.Add(n);
    return static_cast<ROWCOL>(lines.size());
}

}  // namespace

ROWCOL CGXRangeList::GetRowArray(ROWCOL nRowCount, CRowColArray& awRows, BOOL bRangeRowsOnly) const
{
    // Without bRangeRowsOnly a columns range counts too, and its open bottom is clipped to
    // nRowCount, so it yields every row.
    return CollectLines(
        *this, nRowCount, awRows,
        [bRangeRowsOnly](const CGXRange& r) { return !bRangeRowsOnly || r.IsRows() || r.IsTable(); },
        [](const CGXRange& r) { return std::pair<ROWCOL, ROWCOL>(r.top, r.bottom); });
}

ROWCOL CGXRangeList::GetColArray(ROWCOL nColCount, CRowColArray& awCols, BOOL bRangeColsOnly) const
{
    return CollectLines(
        *this, nColCount, awCols,
        [bRangeColsOnly](const CGXRange& r) { return !bRangeColsOnly || r.IsCols() || r.IsTable(); },
        [](const CGXRange& r) { return std::pair<ROWCOL, ROWCOL>(r.left, r.right); });
}
