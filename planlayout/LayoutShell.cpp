#include "LayoutShell.h"

#include "afxwin.h"

CLayoutShell* CLayoutShell::FromApp()
{
    return dynamic_cast<CLayoutShell*>(AfxGetApp());
}
