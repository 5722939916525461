// The read-only list grids of the wizard pages: a CTessGridWnd of captioned columns whose rows
// the page adds and removes itself, one record a row.
#pragma once

#include "TessGridWnd.h"

#include "GXStyle.h"

#include <initializer_list>
#include <utility>

// Read-only, rows and columns fixed, the columns' captions and widths, the selection given
// (GX_SELFULL, GX_SELROW ...); undo is off while it is set up.
void SetUpListGrid(CTessGridWnd& grid, std::initializer_list<std::pair<const char*, int>> columns, WORD selection);
// The first selected whole row, or 0.
ROWCOL FirstWholeRow(CTessGridWnd* pGrid);
// A static text cell.
CGXStyle TextCell(const CString& text);

// Writes to a read-only list grid for as long as it lives.
class GridWriting {
public:
    explicit GridWriting(CTessGridWnd* pGrid);
    ~GridWriting();
    GridWriting(const GridWriting&) = delete;
    GridWriting& operator=(const GridWriting&) = delete;

private:
    CTessGridWnd* m_pGrid;
    BOOL m_bLock = FALSE;
};
