/*
 * Finds the shell by casting the application object, and by default opens no assortment grid.
 */
#include "LayoutShell.h"

#include "SavedFilter.h"

#include "afxwin.h"

CLayoutShell* CLayoutShell::FromApp()
{
    return dynamic_cast<CLayoutShell*>(AfxGetApp());
}

BOOL CLayoutShell::ViewSubAssortment(const CCubeCell*, int, long, CSavedFilter* pFilter)
{
    delete pFilter;
    return FALSE;
}
