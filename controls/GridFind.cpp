/*
 * Moves a grid's current cell to a record chosen by number or by text. Records may be rows or
 * columns, so the search works with a record and a field index and turns them into row and column
 * when it touches the grid. Each failure shows a message and returns before the cell is moved.
 */
#include "GridFind.h"

#include "GXGridCore.h"

#include "afxwin.h"

#include <algorithm>

void FindInGridRecords(CGXGridCore& grid, BOOL bRecordsInRows, ROWCOL field, const CGridFindChoice& choice)
{
    const BOOL inRows = bRecordsInRows;
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    const ROWCOL records = inRows ? grid.GetRowCount() : grid.GetColCount();
    // Index 0 is the header line, so both record and field start at 1 at least.
    ROWCOL record = std::max<ROWCOL>(1, inRows ? row : col);
    if (!field || choice.field == "Record")
        field = std::max<ROWCOL>(1, inRows ? col : row);
    const UINT warning = MB_OK | MB_ICONEXCLAMATION;

    if (choice.field == "Record") {
        // This has to come before the clamp, whose upper bound may not be below 1.
        if (records == 0) {
            AfxMessageBox("There are no records", warning);
            return;
        }
        if (choice.record < 0) {
            AfxMessageBox("Invalid Record Number", warning);
            return;
        }
        // Of 20 records, 0 goes to the first and 50 to the last; negative numbers were refused
        // before the cast.
        record = std::clamp<ROWCOL>(static_cast<ROWCOL>(choice.record), 1, records);
    } else if (!choice.text.IsEmpty() && records > 0) {
        CString wanted = choice.text;
        if (!choice.matchCase)
            wanted.MakeUpper();
        // The search begins after the current record and reaches that one last: from 4 of 5 the
        // order is 5, 1, 2, 3, 4.
        ROWCOL candidate = record >= records ? 1 : record + 1;
        bool found = false;
        for (ROWCOL visited = 0; visited < records && !found; ++visited) {
            CString text = inRows ? grid.GetValueRowCol(candidate, field) : grid.GetValueRowCol(field, candidate);
            if (!choice.matchCase)
                text.MakeUpper();
            if (text.Find(wanted) >= 0)
                found = true;
            else
                candidate = candidate >= records ? 1 : candidate + 1;
        }
        if (!found) {
            // Shows the text as typed, not the upper-cased copy.
            AfxMessageBox(choice.text + "   Not Found", warning);
            return;
        }
        record = candidate;
    }
    const ROWCOL newRow = inRows ? record : field;
    const ROWCOL newCol = inRows ? field : record;
    grid.SetCurrentCell(newRow, newCol);
    grid.ScrollCellInView(newRow, newCol);
}
