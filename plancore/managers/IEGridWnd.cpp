#include "managers/IEGridWnd.h"

#include "GXSelfDeletingGrids.h"

#include "afxwin.h"

IMPLEMENT_DYNAMIC(CIEGridWnd, CGXGridWnd)

CIEGridWnd::CIEGridWnd() = default;

CIEGridWnd::~CIEGridWnd() = default;

LPCTSTR CIEGridWnd::RegisterClass()
{
    return GXRegisterGridClass(IEGRID_WNDCLASS, AfxGetInstanceHandle(), GXSelfCreatingGridProc<CIEGridWnd>);
}

void CIEGridWnd::PostNcDestroy()
{
    if (GXGetSelfDeletingGrids().Remove(this))
        delete this;
}
