// The kit's table of self-deleting grids: grid windows made for a window class of their own
// (the class's window procedure constructs the object on the window's first message) enter it,
// and their PostNcDestroy deletes the object when the table holds it, taking it out.
#pragma once

#include "core/Types.h"

class CWnd;

class CGXSelfDeletingGrids {
public:
    void Add(CWnd* pGrid);
    // TRUE when the table held the grid (it no longer does).
    BOOL Remove(CWnd* pGrid);
    BOOL Contains(const CWnd* pGrid) const;
    INT_PTR GetCount() const;
};

// The table of the application.
CGXSelfDeletingGrids& GXGetSelfDeletingGrids();
