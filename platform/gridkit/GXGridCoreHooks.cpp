// The hooks of the window side of CGXGridCore: mouse, keys, tracking, dragging and drawing.
// Without a window nothing calls them; a grid window or view calls them and gives them the
// kit's behaviour, and subclasses override them. The answers here say "not handled".
#include "GXGridCore.h"

#include "core/Geometry.h"

void CGXGridCore::Redraw(UINT, BOOL) {}

void CGXGridCore::RedrawRowCol(const CGXRange&, UINT, BOOL) {}

BOOL CGXGridCore::OnLButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnLButtonHitRowCol(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CPoint, UINT, WORD) { return FALSE; }

BOOL CGXGridCore::OnStartSelection(ROWCOL, ROWCOL, UINT, CPoint) { return TRUE; }

void CGXGridCore::OnClickedButtonRowCol(ROWCOL, ROWCOL) {}

BOOL CGXGridCore::DoLButtonDown(UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::DoLButtonUp(UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::DoMouseMove(UINT, CPoint) { return FALSE; }

BOOL CGXGridCore::OnAutoScroll(int, ROWCOL, ROWCOL) { return FALSE; }

BOOL CGXGridCore::OnGridKeyDown(UINT, UINT, UINT) { return FALSE; }

BOOL CGXGridCore::ProcessKeys(CWnd*, UINT, UINT, UINT, UINT) { return FALSE; }

BOOL CGXGridCore::OnTrackColWidth(ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnTrackRowHeight(ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnStartTracking(ROWCOL, ROWCOL, int) { return TRUE; }

void CGXGridCore::OnEndTracking(ROWCOL, ROWCOL, int, CSize&) {}

BOOL CGXGridCore::OnSelDragStart(ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnSelDragColsMove(ROWCOL, ROWCOL, ROWCOL) { return TRUE; }

BOOL CGXGridCore::OnSelDragRowsDrop(ROWCOL nFirstRow, ROWCOL nLastRow, ROWCOL nDestRow)
{
    return MoveRows(nFirstRow, nLastRow, nDestRow);
}

BOOL CGXGridCore::OnSelDragColsDrop(ROWCOL nFirstCol, ROWCOL nLastCol, ROWCOL nDestCol)
{
    return MoveCols(nFirstCol, nLastCol, nDestCol);
}

void CGXGridCore::OnDrawTopLeftBottomRight(ROWCOL, ROWCOL, ROWCOL, ROWCOL, CDC*) {}

void CGXGridCore::DrawInvertCell(CDC*, ROWCOL, ROWCOL, CRect) {}
