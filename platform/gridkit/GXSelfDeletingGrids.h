// The kit's table of self-deleting grids: grid windows made for a window class of their own
// (the class's window procedure constructs the object on the window's first message) enter it,
// and their PostNcDestroy deletes the object when the table holds it, taking it out.
#pragma once

#include "core/Types.h"
#include "win32/Messages.h"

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

// Registers the window class of a grid (global, double clicks) with the procedure in the
// instance unless a class of the name exists; returns the name. A failed registration raises
// the framework's resource exception.
LPCTSTR GXRegisterGridClass(LPCTSTR lpszClassName, HINSTANCE hInstance, WNDPROC lpfnWndProc);

// Makes a grid object of class Grid for a window made by its class name and hands the
// message on to it; the grid is self-deleting. A grid object made by code, already holding
// its window, only passes messages on (the body of GXSelfCreatingGridProc<Grid>).
LRESULT GXSelfCreatingGridMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, CWnd* (*create)());

template <class Grid>
LRESULT CALLBACK GXSelfCreatingGridProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return GXSelfCreatingGridMessage(hWnd, message, wParam, lParam, [] { return static_cast<CWnd*>(new Grid); });
}
