/*
 * Keeps a locked, process-wide set of grids that delete themselves, and turns a window created by
 * class name into a grid object on its first message.
 */
#include "GXSelfDeletingGrids.h"

#include "afxwin.h"
#include "window/WindowRecord.h"

#include <mutex>
#include <set>

namespace {

struct Table {
    std::mutex lock;
    std::set<const CWnd*> grids;
};

// Allocated once and never freed, so the set and its lock stay usable while static objects are
// destroyed at exit.
Table& table()
{
    static Table* t = new Table;
    return *t;
}

}  // namespace

void CGXSelfDeletingGrids::Add(CWnd* pGrid)
{
    if (pGrid == nullptr)
        return;
    std::lock_guard<std::mutex> guard(table().lock);
    table().grids.insert(pGrid);
}

BOOL CGXSelfDeletingGrids::Remove(CWnd* pGrid)
{
    std::lock_guard<std::mutex> guard(table().lock);
    // Test and removal happen under one lock, so only one caller gets TRUE for an entry.
    return table().grids.erase(pGrid) != 0;
}

BOOL CGXSelfDeletingGrids::Contains(const CWnd* pGrid) const
{
    std::lock_guard<std::mutex> guard(table().lock);
    return table().grids.count(pGrid) != 0;
}

INT_PTR CGXSelfDeletingGrids::GetCount() const
{
    std::lock_guard<std::mutex> guard(table().lock);
    return static_cast<INT_PTR>(table().grids.size());
}

CGXSelfDeletingGrids& GXGetSelfDeletingGrids()
{
    static CGXSelfDeletingGrids grids;
    return grids;
}

LPCTSTR GXRegisterGridClass(LPCTSTR lpszClassName, HINSTANCE hInstance, WNDPROC lpfnWndProc)
{
    if (AfxFindWindowClass(lpszClassName) != nullptr)
        return lpszClassName;
    WNDCLASS wc{};
    // CS_GLOBALCLASS lets other modules create windows of the class; without CS_DBLCLKS no
    // double-click messages would arrive.
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = lpfnWndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = lpszClassName;
    if (!::RegisterClass(&wc))
        AfxThrowResourceException();
    return lpszClassName;
}

LRESULT GXSelfCreatingGridMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, CWnd* (*create)())
{
    if (CWnd::FromHandlePermanent(hWnd) != nullptr)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    CWnd* pGrid = create();
    // Attach must come before AfxWndProc, which finds the object by its handle. Replacing the
    // window procedure then sends later messages straight there, so create runs once for the
    // window.
    pGrid->Attach(hWnd);
    GXGetSelfDeletingGrids().Add(pGrid);
    ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    return AfxWndProc(hWnd, message, wParam, lParam);
}
