/*
 * Finds the shell services by casting the current application object.
 */
#include "VShellServices.h"

#include "afxwin.h"

VShellServices* VShellServices::FromApp()
{
    return dynamic_cast<VShellServices*>(AfxGetApp());
}
