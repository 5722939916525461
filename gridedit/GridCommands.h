// The commands every grid of fields runs the same way, on the grid core and its field layout,
// so that the grid views (CTsyViewGrid) and the manager lists' grid form views share them:
// the paste of text with its range checks, the copy without hidden rows, Find, the freeze
// toggle, the end of a line drag, a header double click and the drop of dragged fields.
#pragma once

#include "GridFields.h"
#include "GridFind.h"

#include "GXDefs.h"

#include "core/Geometry.h"
#include "core/String.h"
#include "core/Types.h"

#include <functional>

class CGXRange;
class CGridSummaryData;
struct tagLOGFONTA;

// What a paste asks of the grid it pastes into: the kit's own paste of the (cut) text into a
// range, and the cell it then visits so that its owner carries the value into its document.
struct CGridPasteHooks {
    std::function<BOOL(LPCTSTR, DWORD, const CGXRange&)> kitPaste;
    std::function<void(ROWCOL, ROWCOL)> cellPasted;
    // A paste writes nothing above or left of these.
    ROWCOL firstRow = 0;
    ROWCOL firstCol = 0;
};

// The paste of clipboard text into the cells the selection touches (the range given when
// nothing is selected): only one row or one column, no read-only cell, rows not onto a
// column nor columns onto a row; a text with fewer values than cells repeats them, one
// value fills every cell, more values than cells are cut. Refusals are shown in a box and
// change nothing (result 0); otherwise every cell is visited, column by column, hidden rows
// passed over. Returns the kit's result.
BOOL PasteGridText(CGXGridCore& grid, LPCTSTR psz, DWORD size, const CGXRange& range, const CGridPasteHooks& hooks);

// The records selected as a whole: rows when records are rows, else columns.
int CountWholeGridRecords(CGXGridCore& grid, BOOL bRecordsInRows);
// The Paste command's test: no whole record selected, the current cell not the kit's static
// display (52513), and the kit willing.
BOOL MayPasteIntoGrid(CGXGridCore& grid, BOOL bRecordsInRows);
// Copy under the update lock: whole hidden rows leave the selection first; a redraw after.
void CopyGridSelection(CGXGridCore& grid);

// Find in the layout's grid (FindInGridRecords) on the grid column of the shown field at the
// choice's position.
void FindInGrid(const CGridFieldLayout& layout, const CGridFindChoice& choice);

// The freeze toggle: the columns up to the first whole column selected (else the current
// cell's) freeze, their left column kept; again, they scroll from that left column.
void ToggleGridFreeze(CGXGridCore& grid, BOOL& bFrozen, ROWCOL& savedLeftCol);
// The frozen columns (rows when swapped) set to the last field definition marked frozen.
void FreezeGridMarkedField(const CGridFieldLayout& layout);

// The end of a width drag of `col` to `width` pixels, after the kit applied it: a field column
// (records in rows) keeps it in its definition as whole characters, at least 1 when shown; a
// column visible before that is narrower than a character now gets 1 and shows again.
// TRUE when a field definition changed.
BOOL EndGridColumnTracking(const CGridFieldLayout& layout, ROWCOL col, int width, BOOL wasVisible);
// The end of a height drag: only the header row keeps a height of its own.
void EndGridRowTracking(CGXGridCore& grid, ROWCOL row);
// The end of a width (GX_TRACKWIDTH) or height drag, after the kit applied it: the rules of
// the two above. TRUE when a field definition changed.
BOOL EndGridTracking(const CGridFieldLayout& layout, ROWCOL row, ROWCOL col, int trackingMode, const CSize& size,
                     BOOL wasVisible);
// A header double click: the column as wide as its longest text from the header row down.
void FitGridColumnToText(const CGridFieldLayout& layout, ROWCOL col);
// Dragged lines dropped: columns (rows) move, with their field definitions, only when they are
// fields; records are refused (TRUE, nothing moved). `kitDrop` is the kit's own drop.
BOOL DropGridFields(const CGridFieldLayout& layout, BOOL bColumns, ROWCOL first, ROWCOL last, ROWCOL dest,
                    const std::function<BOOL(ROWCOL, ROWCOL, ROWCOL)>& kitDrop);

// Enter and Tab: the current cell one on to the right; after the row's last cell the first of
// the next row, after the last row's the top-left cell. Backward (Shift+Tab) the other way:
// before the first cell the previous row's last, before the first row's the bottom-right cell.
// Hidden columns are passed over; the selection stays.
void MoveGridCellByTab(CGXGridCore& grid, BOOL bBackward);
// An arrow key in a header: in the row-header column Down and Up (Ctrl: to the last, first)
// select the whole next, previous record row; in the header row Right and Left the column.
// Returns the line selected, 0 for none. `bHeaderColumn` says which header holds the cell.
ROWCOL SelectGridLineByArrow(CGXGridCore& grid, BOOL bHeaderColumn, UINT nChar, BOOL bCtrl);

// The summary text of field `field` from its item: empty without an item, for summary kind 0
// or a field that is not numeric; else the total (kind 1) or the average (kind 2).
void GetGridSummaryText(const CGridCfg& cfg, int field, const CGridSummaryData* pItem, CString& text);
// A summary line, grid row `line` when records are rows (else grid column `line`): its header
// cell the caption, the line from 0 to `crossLast` the kit's static display in the font, and
// for every shown field whose `textOf` gives a text that text right-aligned in the font.
void WriteGridSummaryLine(const CGridFieldLayout& layout, ROWCOL line, ROWCOL crossLast, const CString& caption,
                          const tagLOGFONTA& font, const std::function<BOOL(int, CString&)>& textOf);
