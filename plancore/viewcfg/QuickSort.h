// The quick sort of the grid views: the whole field lines the user selected (columns, or rows
// when the records run across) become the layout's sort keys, and the same selection again
// turns every key round.
#pragma once

#include "GXGridCore.h"

#include <vector>

class CGridCfg;

// The field lines selected whole, in the order they were selected (each range left to
// right), each once; lines outside 1 to fieldCount - 1 are left out.
std::vector<ROWCOL> SelectedFieldLines(CGXGridCore& grid, BOOL bColumns, int fieldCount);
// Replaces the layout's keys by the shown fields of the lines in order, ascending; when the
// new keys name the same fields in the same order as the old ones, each takes the other
// direction than its old key had.
void QuickSortKeys(CGridCfg& cfg, const std::vector<ROWCOL>& lines);
// Selects the lines again as whole columns (rows), in place of the selection.
void ReselectFieldLines(CGXGridCore& grid, BOOL bColumns, const std::vector<ROWCOL>& lines);
