/*
 * These tests pin down how grid ranges and range lists behave. A range is built from corners or
 * set to whole rows, whole columns or the table, then checked through cell lookups, intersection,
 * union, expansion to the grid's limits and cell-by-cell walks. The list tests hand over ranges
 * created with new, then query rows, cells and positions across them.
 */
#include "GXRange.h"
#include "GXRangeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<DWORD> RangeToVector(const CRowColArray& array)
{
    // Copied into a std::vector so that gtest can compare the whole array with one EXPECT_EQ and
    // print both sides on failure.
    std::vector<DWORD> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i]);
    return values;
}

TEST(RangeTest, CellsAreNormalisedAndMeasured)
{
    // The corners are given bottom-right first. They are swapped into rows 2 to 5 and columns 1 to
    // 4, and both ends count, so the height is 5 - 2 + 1 = 4.
    CGXRange range(5, 4, 2, 1);
    EXPECT_EQ(range.top, 2u);
    EXPECT_EQ(range.left, 1u);
    EXPECT_EQ(range.GetHeight(), 4u);
    EXPECT_EQ(range.GetWidth(), 4u);
    EXPECT_TRUE(range.IsCellInRange(3, 3));
    EXPECT_FALSE(range.IsCellInRange(6, 3));
    EXPECT_FALSE(CGXRange().IsValid());
}

TEST(RangeTest, RowsColumnsAndTableHoldWholeLines)
{
    EXPECT_TRUE(CGXRange().SetRows(3, 4).IsCellInRange(4, 1000));
    EXPECT_FALSE(CGXRange().SetRows(3, 4).IsCellInRange(5, 1));
    EXPECT_TRUE(CGXRange().SetCols(2).IsCellInRange(99999, 2));
    EXPECT_TRUE(CGXRange().SetTable().IsCellInRange(7, 7));
}

TEST(RangeTest, IntersectionAndUnionKeepTheKind)
{
    CGXRange common;
    // Whole rows crossed with a whole column leave plain cells: rows 2 to 6 of column 3.
    EXPECT_TRUE(common.IntersectRange(CGXRange().SetRows(2, 6), CGXRange().SetCols(3)));
    EXPECT_TRUE(common.IsCells());
    EXPECT_EQ(common, CGXRange(2, 3, 6, 3));

    // Two row ranges stay a row range, here the shared rows 5 and 6.
    EXPECT_TRUE(common.IntersectRange(CGXRange().SetRows(2, 6), CGXRange().SetRows(5, 9)));
    EXPECT_EQ(common, CGXRange().SetRows(5, 6));
    EXPECT_FALSE(common.IntersectRange(CGXRange(1, 1, 2, 2), CGXRange(3, 3)));

    CGXRange all;
    // The union is the bounding rectangle, so it also holds cells that neither input has, such as
    // (2, 5).
    all.UnionRange(CGXRange(1, 1), CGXRange(4, 3, 5, 5));
    EXPECT_EQ(all, CGXRange(1, 1, 5, 5));
}

TEST(RangeTest, ExpandTurnsLinesIntoCellsOfTheGrid)
{
    CGXRange rows = CGXRange().SetRows(2, 3);
    // Rows have no column limits of their own; the grid's columns 1 to 4 supply them, while rows 2
    // and 3 already lie within 1 to 10.
    rows.ExpandRange(1, 1, 10, 4);
    EXPECT_EQ(rows, CGXRange(2, 1, 3, 4));

    // Rows 20 to 30 lie wholly below the last row, 10, so nothing is left and the range becomes
    // invalid.
    CGXRange outside(20, 1, 30, 2);
    outside.ExpandRange(1, 1, 10, 4);
    EXPECT_FALSE(outside.IsValid());
}

TEST(RangeTest, CellsAreWalkedRowByRowOrColumnByColumn)
{
    CGXRange range(1, 1, 2, 2);
    std::vector<std::pair<ROWCOL, ROWCOL>> byRows, byCols;
    ROWCOL row, col;
    // GetFirstCell sets row and col, and GetNextCell advances the same two variables, so the loop
    // body must not change them.
    for (BOOL more = range.GetFirstCell(row, col); more; more = range.GetNextCell(row, col))
        byRows.emplace_back(row, col);
    for (BOOL more = range.GetFirstCell(row, col); more; more = range.GetNextCell(row, col, TRUE))
        byCols.emplace_back(row, col);
    using Cells = std::vector<std::pair<ROWCOL, ROWCOL>>;
    EXPECT_EQ(byRows, (Cells{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(byCols, (Cells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

TEST(RangeListTest, RowArrayIsAscendingAndOnceEach)
{
    CGXRangeList list;
    list.AddTail(new CGXRange(CGXRange().SetRows(7, 8)));
    list.AddTail(new CGXRange(2, 1, 3, 4));
    list.AddTail(new CGXRange(CGXRange().SetRows(3)));

    CRowColArray rows;
    // With FALSE the cell range's rows 2 and 3 count too, and row 3, held by two ranges, is listed
    // once. With TRUE only whole-row ranges count, so row 2 drops out.
    EXPECT_EQ(list.GetRowArray(100, rows, FALSE), 4u);
    EXPECT_EQ(RangeToVector(rows), (std::vector<DWORD>{2, 3, 7, 8}));
    EXPECT_EQ(list.GetRowArray(100, rows, TRUE), 3u);
    EXPECT_EQ(RangeToVector(rows), (std::vector<DWORD>{3, 7, 8}));
    EXPECT_EQ(list.GetRowArray(7, rows, TRUE), 2u);  // rows beyond the grid do not count
}

TEST(RangeListTest, CopiesAreDeepAndFindCells)
{
    CGXRangeList list;
    list.AddTail(new CGXRange(1, 1, 2, 2));
    list.AddTail(new CGXRange(CGXRange().SetCols(5)));
    CGXRangeList copy(list);
    // The source is emptied before the copy is queried, so the checks below fail if both lists
    // share their range objects.
    list.DeleteAll();

    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_TRUE(copy.IsCellInList(2, 2));
    EXPECT_TRUE(copy.IsCellInList(500, 5));
    EXPECT_FALSE(copy.IsCellInList(3, 3));
    // Cell (9, 5) lies only in the column range. Passing that position to IsCellInList leaves no
    // other range to match, hence FALSE.
    POSITION second = copy.FindRange(9, 5);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(copy.IsCellInList(9, 5, second));
    EXPECT_TRUE(copy.IsAnyCellFromRow(1));
    EXPECT_TRUE(copy.IsAnyCellFromCol(5));
    EXPECT_FALSE(copy.IsAnyCellFromCol(4));
}

}  // namespace
