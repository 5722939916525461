/*
 * Drives CGXGridCore directly, without creating a window, and checks how it stores, composes,
 * selects, edits and moves cells. The grid fixtures run OnGridInitialUpdate first and then set the
 * row and column counts. Tests change the grid through ranges and read it back through
 * GetValueRowCol and LookupStyleRowCol, which give the composed result and not just what one cell
 * stores. Row 0 and column 0 are the headers, so data cells count from 1. Subclasses and a swapped
 * selection object show that the grid goes through its hooks for computed cells, validation and
 * selection.
 */
#include "GXControl.h"
#include "GXGridCore.h"
#include "GXUserSelectRangeImp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the row numbers into a standard vector, so that one EXPECT_EQ can compare the whole list,
// order included, and print it on failure.
std::vector<DWORD> ToVector(const CRowColArray& array)
{
    std::vector<DWORD> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i]);
    return values;
}

// A grid of rows x cols with its parameters set up as a grid window's initial update does.
class GridCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counts follow the initial update. Tests on this fixture start with 10 rows and 5
        // columns, not counting the headers.
        grid.OnGridInitialUpdate();
        grid.SetRowCount(10);
        grid.SetColCount(5);
    }

    CString Value(ROWCOL row, ROWCOL col) { return grid.GetValueRowCol(row, col); }

    CGXGridCore grid;
};

// Styles are layered: the cell's own settings win, then the row, then the column, then the row's
// named base style and last the standard style. An attribute that a layer leaves unset shows
// through from the next one.
TEST_F(GridCoreTest, CellStyleComposesOverRowColumnNamedAndStandardStyles)
{
    grid.ChangeStandardStyle(CGXStyle().SetTextColor(RGB(1, 1, 1)).SetHorizontalAlignment(0));
    // RegisterStyle returns the number under which the named style is kept, and SetBaseStyle
    // refers to the style by that number.
    WORD totals = grid.GetParam()->GetStylesMap()->RegisterStyle("Totals", CGXStyle().SetDraw3dFrame(gxFrameRaised));
    grid.SetStyleRange(CGXRange().SetCols(2), CGXStyle().SetHorizontalAlignment(2).SetInterior(RGB(200, 200, 200)));
    grid.SetStyleRange(CGXRange().SetRows(3), CGXStyle().SetInterior(RGB(0, 255, 0)).SetBaseStyle(totals));
    grid.SetStyleRange(CGXRange(3, 2), CGXStyle().SetValue("x").SetReadOnly(TRUE));

    CGXStyle style;
    grid.ComposeStyleRowCol(3, 2, &style);

    EXPECT_STREQ(style.GetValue(), "x");                      // the cell's own
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(0, 255, 0));  // the row wins over the column
    EXPECT_EQ(style.GetHorizontalAlignment(), 2u);            // the column over the standard style
    EXPECT_EQ(style.GetDraw3dFrame(), gxFrameRaised);         // the row's named base style
    EXPECT_EQ(style.GetTextColor(), RGB(1, 1, 1));            // the standard style
    // No layer here sets a control, so the edit control is the grid's default.
    EXPECT_EQ(style.GetControl(), GX_IDS_CTRL_EDIT);

    // The style object still holds the result for cell 3, 2. Getting FALSE for read-only shows
    // that composing starts afresh and does not add to what was there.
    grid.ComposeStyleRowCol(4, 2, &style);
    EXPECT_EQ(style.GetInterior().GetColor(), RGB(200, 200, 200));
    EXPECT_FALSE(style.GetReadOnly());
}

// A stored header value wins over the generated one: column 2 shows "Name", while column 3 gets
// the letter "C" and row 4 the number "4".
TEST_F(GridCoreTest, HeaderCellsTakeTheHeaderStylesAndNumbersWhenAsked)
{
    grid.ChangeColHeaderStyle(CGXStyle().SetTextColor(RGB(9, 9, 9)));
    grid.SetValueRange(CGXRange(0, 2), "Name");

    EXPECT_EQ(grid.LookupStyleRowCol(0, 3).GetTextColor(), RGB(9, 9, 9));
    EXPECT_EQ(grid.LookupStyleRowCol(0, 3).GetControl(), GX_IDS_CTRL_HEADER);
    EXPECT_STREQ(Value(0, 2), "Name");
    EXPECT_STREQ(Value(0, 3), "C");
    EXPECT_STREQ(Value(4, 0), "4");

    // With numbering off, a header without a stored value is empty.
    grid.GetParam()->SetNumberedColHeaders(FALSE);
    grid.GetParam()->SetNumberedRowHeaders(FALSE);
    EXPECT_STREQ(Value(0, 3), "");
    EXPECT_STREQ(Value(4, 0), "");
}

// A grid whose cells come from a computation, not from stored styles.
class ComputedGrid : public CGXGridCore {
public:
    // Type 0 with positive row and column asks for the cell's own style, and this is computed.
    // Headers and the other types go to the base class, which is how a stored column style still
    // reaches a computed cell.
    BOOL GetStyleRowCol(ROWCOL nRow, ROWCOL nCol, CGXStyle& style, GXModifyType mt, int nType) override
    {
        if (nType == 0 && nRow > 0 && nCol > 0) {
            // The caller's modify type is passed on, so it still decides how the value merges into
            // the style. Row 99999, column 3 gives 99999 * 100 + 3 = 9999903.
            style.ChangeStyle(CGXStyle().SetValue(static_cast<long>(nRow * 100 + nCol)), mt);
            ++calls;
            return TRUE;
        }
        return CGXGridCore::GetStyleRowCol(nRow, nCol, style, mt, nType);
    }
    // The counts are answered here and not set on the grid, so the 100000 rows need no stored
    // cells.
    ROWCOL GetRowCount() override { return 100000; }
    ROWCOL GetColCount() override { return 20; }
    int calls = 0;
};

TEST(ComputedGridTest, ComposedCellsComeFromTheSubclassHook)
{
    ComputedGrid grid;
    grid.OnGridInitialUpdate();
    grid.SetStyleRange(CGXRange().SetCols(3), CGXStyle().SetHorizontalAlignment(2));

    EXPECT_STREQ(grid.GetValueRowCol(99999, 3), "9999903");
    EXPECT_EQ(grid.LookupStyleRowCol(99999, 3).GetHorizontalAlignment(), 2u);
    // One call at least for the value and one for the style. The grid may ask more often, so the
    // test sets just a lower bound.
    EXPECT_GE(grid.calls, 2);
}

// A covering is stored as one range and found from a cell inside it: asking for 0, 2 gives 0, 1 to
// 0, 3.
TEST_F(GridCoreTest, CoveredCellsAreFoundFromAnyCellAndCannotOverlap)
{
    ASSERT_TRUE(grid.SetCoveredCellsRowCol(0, 1, 0, 3));
    CGXRange range;
    ASSERT_NE(grid.GetCoveredCellsRowCol(0, 2, range), nullptr);
    EXPECT_EQ(range, CGXRange(0, 1, 0, 3));
    EXPECT_EQ(grid.GetCoveredCellsRowCol(1, 2, range), nullptr);
    // This range shares cell 0, 3 with the first covering, so it is refused.
    EXPECT_FALSE(grid.SetCoveredCellsRowCol(0, 3, 1, 4));

    // The current cell of a covered range is its top-left cell.
    grid.SetCoveredCellsRowCol(2, 2, 3, 3);
    ASSERT_TRUE(grid.SetCurrentCell(3, 3));
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(col, 2u);

    grid.SetCoveredCellsRowCol(0, 1, 0, 1);  // one cell: uncovered again
    EXPECT_EQ(grid.GetCoveredCellsRowCol(0, 2, range), nullptr);
}

TEST_F(GridCoreTest, FrozenLinesKeepTheScrollingStartBehindThem)
{
    // Two columns are frozen, one of them as a header, so scrolling starts at column 2 + 1 = 3.
    // One frozen row puts the top row at 2.
    ASSERT_TRUE(grid.SetFrozenCols(2, 1));
    ASSERT_TRUE(grid.SetFrozenRows(1));
    EXPECT_EQ(grid.GetFrozenCols(), 2u);
    EXPECT_EQ(grid.GetHeaderCols(), 1u);
    EXPECT_EQ(grid.GetLeftCol(), 3u);
    EXPECT_EQ(grid.GetTopRow(), 2u);

    grid.HideRows(5, 6);
    // Row 5 is hidden and so is row 6, so the top row moves on to 7.
    grid.SetTopRow(5);
    EXPECT_EQ(grid.GetTopRow(), 7u);
    // Row 1 is frozen, so the request is raised to the first scrolling row, 2.
    grid.SetTopRow(1);
    EXPECT_EQ(grid.GetTopRow(), 2u);
    // More frozen rows than the 10 that exist are refused.
    EXPECT_FALSE(grid.SetFrozenRows(11));

    // A frozen header column is drawn with the row header style.
    EXPECT_EQ(grid.LookupStyleRowCol(4, 1).GetControl(), GX_IDS_CTRL_HEADER);
    // Column 2 is frozen but not a header column, so it keeps the normal cell style.
    EXPECT_EQ(grid.LookupStyleRowCol(4, 2).GetControl(), GX_IDS_CTRL_EDIT);
}

TEST_F(GridCoreTest, SizesFallBackOnDefaultsAndHiddenLinesAreEmpty)
{
    grid.SetDefaultRowHeight(18);
    grid.SetRowHeight(2, 3, 40);
    grid.SetColWidth(1, 1, 120);
    // Hiding does not overwrite the width: the column reports 0 while hidden and its 120 again
    // once shown.
    grid.HideCols(1, 1);

    EXPECT_EQ(grid.GetRowHeight(1), 18);
    EXPECT_EQ(grid.GetRowHeight(3), 40);
    EXPECT_EQ(grid.GetColWidth(1), 0);
    grid.HideCols(1, 1, FALSE);
    EXPECT_EQ(grid.GetColWidth(1), 120);
}

// Rows 7 and 8 are selected before row 2, and the result still comes sorted. The second argument
// leaves out rows that are selected only in part, the third lets the current cell's row stand in
// when nothing is selected.
TEST_F(GridCoreTest, SelectedRowsComeInAscendingOrder)
{
    grid.SelectRange(CGXRange().SetRows(7, 8));
    grid.SelectRange(CGXRange().SetRows(2));
    grid.SelectRange(CGXRange(4, 1, 4, 3));

    CRowColArray rows;
    EXPECT_EQ(grid.GetSelectedRows(rows, FALSE, FALSE), 4u);
    EXPECT_EQ(ToVector(rows), (std::vector<DWORD>{2, 4, 7, 8}));
    // Row 4 has just columns 1 to 3 selected and drops out. The array is refilled at each call,
    // not appended to.
    EXPECT_EQ(grid.GetSelectedRows(rows, TRUE, FALSE), 3u);
    EXPECT_EQ(ToVector(rows), (std::vector<DWORD>{2, 7, 8}));

    // Deselecting a whole row cuts it out of the selected rows.
    grid.SelectRange(CGXRange(7, 0, 7, grid.GetColCount()), FALSE);
    // The deselected range runs from the header column to the last column, so it spans all of row
    // 7. The selection 7 to 8 shrinks to 8.
    grid.GetSelectedRows(rows, TRUE, FALSE);
    EXPECT_EQ(ToVector(rows), (std::vector<DWORD>{2, 8}));

    grid.SetSelection(nullptr);
    grid.SetCurrentCell(5, 2);
    EXPECT_EQ(grid.GetSelectedRows(rows, FALSE, FALSE), 0u);
    EXPECT_EQ(grid.GetSelectedRows(rows, FALSE, TRUE), 1u);
    EXPECT_EQ(rows[0], 5u);
}

// The range enters the list empty and gets its bounds from SetSelection, which finds it by its
// position: top 1, left 1, bottom 6, right 5.
TEST_F(GridCoreTest, SetSelectionGivesANewRangeItsBounds)
{
    CGXRangeList* list = grid.GetParam()->GetRangeList();
    POSITION pos = list->AddTail(new CGXRange);
    grid.SetSelection(pos, 1, 1, 6, 5);

    CGXRangeList copy;
    ASSERT_TRUE(grid.CopyRangeList(copy, FALSE));
    EXPECT_EQ(*copy.GetHead(), CGXRange(1, 1, 6, 5));
    EXPECT_TRUE(grid.GetInvertStateRowCol(3, 3, list));
    // Row 0 is the header row and lies outside the selection, which starts at row 1.
    EXPECT_FALSE(grid.GetInvertStateRowCol(0, 3, list));

    grid.SetSelection(nullptr);
    EXPECT_FALSE(grid.CopyRangeList(copy, FALSE));
    grid.SetCurrentCell(2, 4);
    // With TRUE, the current cell serves as the range when nothing is selected. The earlier range
    // 1, 1 to 6, 5 is no longer at the head of the list.
    ASSERT_TRUE(grid.CopyRangeList(copy, TRUE));
    EXPECT_EQ(*copy.GetHead(), CGXRange(2, 4));
}

// Records the selection calls that pass through it and forwards them to the grid's own.
class WatchingSelection : public CGXGridUserSelectRangeImp {
public:
    void SelectRange(CGXGridCore* pGrid, const CGXRange& range, BOOL bSelect, BOOL bUpdate) override
    {
        CGXGridUserSelectRangeImp::SelectRange(pGrid, range, bSelect, bUpdate);
        ++selections;
    }
    int selections = 0;
};

TEST_F(GridCoreTest, ReplacedSelectionObjectSeesSelectionsAndTheGridStillSelects)
{
    WatchingSelection watcher;
    // The grid belongs to the fixture and outlives the local watcher, so the old pointer has to be
    // put back before the test returns. The checks in between are EXPECTs, which do not return
    // early and skip that.
    CGXAbstractGridUserSelectRangeImp* previous = grid.m_pUserSelectRangeImp;
    grid.m_pUserSelectRangeImp = &watcher;

    grid.SelectRange(CGXRange().SetRows(3));

    EXPECT_EQ(watcher.selections, 1);
    EXPECT_TRUE(grid.GetParam()->GetRangeList()->IsCellInList(3, 1));
    grid.m_pUserSelectRangeImp = previous;
}

// A grid that refuses negative numbers in column 2.
class ValidatingGrid : public CGXGridCore {
public:
    // The text comes from the control because the new value is not stored yet at this point. Only
    // a leading minus counts, so "-5" is refused here while "5-3" goes on to the base class. The
    // warning is set before returning FALSE, for the caller to read.
    BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override
    {
        CString text;
        GetCurrentCellControl()->GetCurrentText(text);
        if (nCol == 2 && text.Find('-') == 0) {
            SetWarningText("No negative numbers");
            return FALSE;
        }
        return CGXGridCore::OnValidateCell(nRow, nCol);
    }
    // Records the call and does not pass it to the base class.
    void OnModifyCell(ROWCOL nRow, ROWCOL nCol) override { modified.emplace_back(nRow, nCol); }
    std::vector<std::pair<ROWCOL, ROWCOL>> modified;
};

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.OnGridInitialUpdate();
        grid.SetRowCount(5);
        grid.SetColCount(3);
        // Cells use the edit control by default, so the object registered under that id is the one
        // GetCurrentCellControl returns in these tests.
        grid.RegisterControl(GX_IDS_CTRL_EDIT, new CGXControl(&grid));
        grid.SetValueRange(CGXRange(1, 2), "10");
    }
    ValidatingGrid grid;
};

// Setting the text reports one modification at once, but the value is stored only on leaving the
// cell. "-5" blocks the move and "10" stays. "7" then passes and the move succeeds.
TEST_F(EditingTest, ValidationRefusingAValueKeepsTheOldOneAndTheCell)
{
    ASSERT_TRUE(grid.SetCurrentCell(1, 2));
    grid.GetCurrentCellControl()->SetCurrentText("-5");
    EXPECT_EQ(grid.modified.size(), 1u);

    EXPECT_FALSE(grid.SetCurrentCell(2, 2));

    EXPECT_STREQ(grid.GetValueRowCol(1, 2), "10");
    EXPECT_TRUE(grid.IsCurrentCell(1, 2));
    EXPECT_STREQ(grid.GetWarningText(), "No negative numbers");

    grid.GetCurrentCellControl()->SetCurrentText("7");
    EXPECT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_STREQ(grid.GetValueRowCol(1, 2), "7");
}

// The control ignores text for a read-only cell and is not marked modified, so there is nothing to
// store when the cell is left.
TEST_F(EditingTest, ReadOnlyCellsKeepTheirTextWhenTyped)
{
    grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetReadOnly(TRUE));
    ASSERT_TRUE(grid.SetCurrentCell(1, 2));
    grid.GetCurrentCellControl()->SetCurrentText("99");

    EXPECT_FALSE(grid.GetCurrentCellControl()->GetModify());
    EXPECT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_STREQ(grid.GetValueRowCol(1, 2), "10");
}

// The edit begins while the cell is writable, and the whole grid turns read-only afterwards.
// Unlike a failed validation, this does not hold the user in the cell: the move succeeds and "12"
// is dropped.
TEST_F(EditingTest, AnEditTheCellCanNoLongerTakeIsDroppedWhenLeaving)
{
    ASSERT_TRUE(grid.SetCurrentCell(1, 2));
    grid.GetCurrentCellControl()->SetCurrentText("12");
    grid.SetReadOnly(TRUE);

    EXPECT_TRUE(grid.SetCurrentCell(2, 2));
    EXPECT_STREQ(grid.GetValueRowCol(1, 2), "10");
}

TEST_F(GridCoreTest, ReadOnlyLockRefusesChangesOfReadOnlyCells)
{
    grid.SetStyleRange(CGXRange(2, 2), CGXStyle().SetValue("kept").SetReadOnly(TRUE));

    // The range 2, 1 to 2, 3 takes in the read-only cell 2, 2, and that one cell makes the whole
    // call fail.
    EXPECT_FALSE(grid.SetValueRange(CGXRange(2, 1, 2, 3), "changed"));
    EXPECT_STREQ(Value(2, 1), "");  // all or nothing
    EXPECT_STREQ(Value(2, 2), "kept");

    // Turning the lock off lets code write to read-only cells. The call returns the previous
    // state, and the lock is set again right after the change.
    BOOL wasLocked = grid.LockReadOnly(FALSE);
    EXPECT_TRUE(wasLocked);
    EXPECT_TRUE(grid.SetValueRange(CGXRange(2, 2), "changed"));
    grid.LockReadOnly(TRUE);
    EXPECT_STREQ(Value(2, 2), "changed");

    // A read-only grid refuses changes even to cell 3, 3, whose own style does not forbid them.
    grid.SetReadOnly(TRUE);
    EXPECT_FALSE(grid.SetValueRange(CGXRange(3, 3), "x"));
    EXPECT_FALSE(grid.PasteTextFromBuffer("x", 1, CGXRange(3, 3)));
}

TEST_F(GridCoreTest, UpdateLockReturnsThePreviousState)
{
    // The return value is the state before the call, so a caller can restore it afterwards and
    // nested locks do not release each other.
    EXPECT_FALSE(grid.LockUpdate(TRUE));
    EXPECT_TRUE(grid.IsLockUpdate());
    EXPECT_TRUE(grid.LockUpdate(FALSE));
    EXPECT_FALSE(grid.IsLockUpdate());
}

TEST_F(GridCoreTest, PastedTabSeparatedTextFillsTheRangeFromItsTopLeftCell)
{
    const char* text = "a\tb\tc\r\nd\te\tf\r\n";
    // A single-cell range only marks where to start: the 2 by 3 block lands on rows 2 to 3 and
    // columns 2 to 4. The line end after "f" closes the second row and starts no third one.
    ASSERT_TRUE(grid.PasteTextFromBuffer(text, static_cast<DWORD>(strlen(text)), CGXRange(2, 2)));

    EXPECT_STREQ(Value(2, 2), "a");
    EXPECT_STREQ(Value(2, 4), "c");
    EXPECT_STREQ(Value(3, 3), "e");
    EXPECT_STREQ(Value(4, 2), "");

    // A larger range limits the paste.
    grid.PasteTextFromBuffer("1\t2\t3\n4\t5\t6", 11, CGXRange(6, 1, 6, 2));
    // The range has one row of two cells, so of the six values just "1" and "2" are pasted.
    EXPECT_STREQ(Value(6, 2), "2");
    EXPECT_STREQ(Value(6, 3), "");
    EXPECT_STREQ(Value(7, 1), "");
}

TEST_F(GridCoreTest, PasteIntoAReadOnlyCellPastesNothing)
{
    grid.SetStyleRange(CGXRange(1, 2), CGXStyle().SetReadOnly(TRUE));
    // "x" would land in the writable cell 1, 1 and "y" in the read-only one beside it. The paste
    // is refused as a whole, so "x" is not written either.
    EXPECT_FALSE(grid.PasteTextFromBuffer("x\ty", 3, CGXRange(1, 1)));
    EXPECT_STREQ(Value(1, 1), "");
}

// Cells are parted by tabs and each row ends with a line break. The empty cell 2, 2 keeps its
// place as an empty field after the tab, so the columns line up when the text is pasted.
TEST_F(GridCoreTest, CopiedTextReadsBackThroughPaste)
{
    grid.SetValueRange(CGXRange(1, 1), "one");
    grid.SetValueRange(CGXRange(1, 2), 2.5);
    grid.SetValueRange(CGXRange(2, 1), 3L);
    CGXRangeList list;
    list.AddTail(new CGXRange(1, 1, 2, 2));

    CString text;
    ASSERT_TRUE(grid.CopyTextToBuffer(text, list));
    EXPECT_STREQ(text, "one\t2.5\r\n3\t\r\n");

    ASSERT_TRUE(grid.PasteTextFromBuffer(text, static_cast<DWORD>(text.GetLength()), CGXRange(5, 3)));
    // Pasting at 5, 3 shifts the block by four rows and two columns, so 1, 2 arrives at 5, 4 and
    // 2, 1 at 6, 3.
    EXPECT_STREQ(Value(5, 4), "2.5");
    EXPECT_STREQ(Value(6, 3), "3");
}

// Whatever is tied to a row number has to move with its row: values, heights, coverings, the
// selection and the current cell.
TEST_F(GridCoreTest, InsertedAndRemovedRowsMoveTheCellsAfterThem)
{
    for (ROWCOL row = 1; row <= 5; ++row)
        grid.SetValueRange(CGXRange(row, 1), static_cast<long>(row));
    grid.SetRowHeight(4, 4, 33);
    grid.SetCoveredCellsRowCol(4, 2, 5, 3);
    grid.SelectRange(CGXRange().SetRows(5));
    grid.SetCurrentCell(4, 1);

    // Two rows go in before row 2, so old rows 2 and up move by 2. Row 4 becomes 6 with its height
    // and the current cell, the covering of rows 4 to 5 becomes 6 to 7, and the selected row 5
    // becomes 7.
    ASSERT_TRUE(grid.InsertRows(2, 2));
    EXPECT_EQ(grid.GetRowCount(), 12u);
    EXPECT_STREQ(Value(1, 1), "1");
    EXPECT_STREQ(Value(2, 1), "");
    EXPECT_STREQ(Value(4, 1), "2");
    EXPECT_STREQ(Value(6, 1), "4");
    EXPECT_EQ(grid.GetRowHeight(6), 33);
    CGXRange covered;
    ASSERT_NE(grid.GetCoveredCellsRowCol(7, 3, covered), nullptr);
    EXPECT_EQ(covered, CGXRange(6, 2, 7, 3));
    EXPECT_TRUE(grid.IsCurrentCell(6, 1));
    CRowColArray rows;
    grid.GetSelectedRows(rows, TRUE, FALSE);
    EXPECT_EQ(ToVector(rows), (std::vector<DWORD>{7}));

    // Removing rows 1 to 4 takes away "1", the two empty rows and "2". Row 6 becomes 2 and the
    // selected row 7 becomes 3.
    ASSERT_TRUE(grid.RemoveRows(1, 4));
    EXPECT_EQ(grid.GetRowCount(), 8u);
    EXPECT_STREQ(Value(1, 1), "3");
    EXPECT_STREQ(Value(2, 1), "4");
    EXPECT_EQ(grid.GetRowHeight(2), 33);
    EXPECT_TRUE(grid.IsCurrentCell(2, 1));
    grid.GetSelectedRows(rows, TRUE, FALSE);
    EXPECT_EQ(ToVector(rows), (std::vector<DWORD>{3}));

    // The header row cannot be removed, and rows 5 to 9 reach past the 8 rows left. Both calls are
    // refused.
    EXPECT_FALSE(grid.RemoveRows(0, 1));
    EXPECT_FALSE(grid.RemoveRows(5, 9));
}

TEST_F(GridCoreTest, RemovingTheRowsOfACoveringUncoversIt)
{
    grid.SetCoveredCellsRowCol(2, 1, 3, 1);
    // Of the covering only cell 2, 1 is left, and a single cell is no covering.
    grid.RemoveRows(3, 3);
    CGXRange covered;
    EXPECT_EQ(grid.GetCoveredCellsRowCol(2, 1, covered), nullptr);
}

TEST_F(GridCoreTest, InsertedAndRemovedColumnsMoveTheirStyles)
{
    grid.SetStyleRange(CGXRange().SetCols(3), CGXStyle().SetHorizontalAlignment(2));
    grid.SetValueRange(CGXRange(1, 3), "c3");
    // Column 3 moves to 4 with its style and value. Removing columns 2 and 3 then brings it to 2
    // and the count from 6 to 4.
    ASSERT_TRUE(grid.InsertCols(1, 1));
    EXPECT_STREQ(Value(1, 4), "c3");
    EXPECT_EQ(grid.LookupStyleRowCol(1, 4).GetHorizontalAlignment(), 2u);
    ASSERT_TRUE(grid.RemoveCols(2, 3));
    EXPECT_STREQ(Value(1, 2), "c3");
    EXPECT_EQ(grid.GetColCount(), 4u);
}

TEST_F(GridCoreTest, MovedRowsTakeTheirCellsAlong)
{
    for (ROWCOL row = 1; row <= 5; ++row)
        grid.SetValueRange(CGXRange(row, 1), static_cast<long>(row));
    // Rows 1 to 2 move as a block, and the target 4 is the row where the block starts after the
    // move, counted in the new order.
    ASSERT_TRUE(grid.MoveRows(1, 2, 4));
    std::vector<CString> values;
    for (ROWCOL row = 1; row <= 5; ++row)
        values.push_back(Value(row, 1));
    EXPECT_EQ(values, (std::vector<CString>{"3", "4", "5", "1", "2"}));
}

TEST_F(GridCoreTest, SortedRowsOrderNumbersByValue)
{
    const char* values[] = {"10", "9", "", "100", "abc"};
    for (ROWCOL row = 1; row <= 5; ++row)
        grid.SetValueRange(CGXRange(row, 2), values[row - 1]);
    grid.SetValueRange(CGXRange(2, 1), "nine's row");

    // Sorts rows 1 to 5 by column 2. Numbers compare by value, where text order would put "10" and
    // "100" before "9", and the empty and non-numeric cells follow them. Whole rows move, so the
    // note in column 1 arrives in row 1 together with "9".
    ASSERT_TRUE(grid.SortRows(1, 5, 2));

    std::vector<CString> sorted;
    for (ROWCOL row = 1; row <= 5; ++row)
        sorted.push_back(Value(row, 2));
    EXPECT_EQ(sorted, (std::vector<CString>{"9", "10", "100", "", "abc"}));
    EXPECT_STREQ(Value(1, 1), "nine's row");
}

TEST_F(GridCoreTest, ClearCellsEmptiesValuesOrStyles)
{
    grid.SetStyleRange(CGXRange(1, 1, 1, 2), CGXStyle().SetValue("v").SetTextColor(RGB(5, 5, 5)));
    CGXRangeList list;
    list.AddTail(new CGXRange(1, 1));
    // FALSE empties just the value and leaves the colour. TRUE, used below, drops the whole cell
    // style, so the colour falls back to the default black.
    ASSERT_TRUE(grid.ClearCells(list, FALSE));
    EXPECT_STREQ(Value(1, 1), "");
    EXPECT_EQ(grid.LookupStyleRowCol(1, 1).GetTextColor(), RGB(5, 5, 5));

    // The list is emptied so that the second call acts on cell 1, 2 alone.
    list.DeleteAll();
    list.AddTail(new CGXRange(1, 2));
    ASSERT_TRUE(grid.ClearCells(list, TRUE));
    EXPECT_EQ(grid.LookupStyleRowCol(1, 2).GetTextColor(), RGB(0, 0, 0));
}

TEST(GridParamTest, PrintHeaderAndFooterAreTablesOfTenRowsByThreeColumns)
{
    CGXProperties properties;
    EXPECT_EQ(properties.GetDataHeader().GetRowCount(), 10u);
    EXPECT_EQ(properties.GetDataFooter().GetColCount(), 3u);
    // The text is kept as written, "$P" included.
    properties.GetDataFooter().StoreStyleRowCol(2, 3, &CGXStyle().SetValue("Page $P"), gxOverride);
    const CGXStyle* stored = properties.GetDataFooter().LookupStyleRowCol(2, 3);
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->GetValue(), "Page $P");
    EXPECT_TRUE(properties.IsUserProperty(GX_IDS_UP_CURRENTCELL));

    // The order is top, left, bottom, right, the same as in GetMargins. The vertical and
    // horizontal values differ, so a swapped pair would show.
    properties.SetMargins(72, 20, 72, 20);
    int top, left, bottom, right;
    properties.GetMargins(top, left, bottom, right);
    EXPECT_EQ(left, 20);
    EXPECT_EQ(bottom, 72);
}

}  // namespace
