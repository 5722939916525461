// The hooks of the window side of CGXGridCore that subclasses override: the answers here
// are the kit's defaults (a click is not handled further, tracking and dragging allowed).
#include "GXGridCore.h"

#include "core/Geometry.h"

// Reached from DoLButtonUp by way of the selection object. FALSE lets the click go on to open an
// edit; an override that returns TRUE ends it there.
BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

// Called twice for a press: with GX_HITSTART, where TRUE keeps DoLButtonDown from selecting, and
// with GX_HITEND, where the answer is not used.
BOOL CGXGridCore::OnLButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CPoint, UINT, WORD) { return FALSE; }

BOOL CGXGridCore::OnStartSelection(ROWCOL, ROWCOL, UINT, CPoint) { return TRUE; }

void CGXGridCore::OnClickedButtonRowCol(ROWCOL, ROWCOL) {}

BOOL CGXGridCore::OnAutoScroll(int, ROWCOL, ROWCOL) { return FALSE; }

// TRUE from an override keeps the key from ProcessKeys, so neither the cell's control nor the
// cursor movement sees it.
BOOL CGXGridCore::OnGridKeyDown(UINT, UINT, UINT) { return FALSE; }

BOOL CGXGridCore::OnTrackColWidth(ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnTrackRowHeight(ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnStartTracking(ROWCOL, ROWCOL, int) { return TRUE; }

void CGXGridCore::OnEndTracking(ROWCOL, ROWCOL, int, CSize&) {}

BOOL CGXGridCore::OnSelDragStart(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnSelDragColsMove(ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

// nDestRow is the number the block's first row is to have after the move, as DropDraggedRows works
// it out.
BOOL CGXGridCore::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    return MoveRows(nFirstRow, nLastRow, nDestRow);
}

BOOL CGXGridCore::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    return MoveCols(nFirstCol, nLastCol, nDestCol);
}

void CGXGridCore::OnDrawTopLeftBottomRight(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CDC*) {}

