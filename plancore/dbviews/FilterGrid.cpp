/*
 * Registers a window class whose windows create their own CFilterGrid, and frees such grids after
 * their window is gone.
 */
#include "dbviews/FilterGrid.h"

#include "GXSelfDeletingGrids.h"

#include "afxwin.h"

IMPLEMENT_DYNAMIC(CFilterGrid, CGXGridWnd)

CFilterGrid::CFilterGrid() = default;

CFilterGrid::~CFilterGrid() = default;

LPCTSTR CFilterGrid::RegisterClass() { return RegisterClass(AfxGetInstanceHandle()); }

LPCTSTR CFilterGrid::RegisterClass(HINSTANCE hInstance)
{
    return GXRegisterGridClass(FILTERGRID_WNDCLASS, hInstance, GXSelfCreatingGridProc<CFilterGrid>);
}

void CFilterGrid::PostNcDestroy()
{
    // Grids not in this set belong to someone else.
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}
