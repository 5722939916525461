// The library's frame: its entry point, which starts the grid kit for the library, makes it an
// extension library with its language set, registers its grid windows' classes and joins the
// library to the program's chain of extension libraries; and OnMessage, the command entry an
// outside host opens the library's modules with.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

// DLL_PROCESS_ATTACH, in order: the grid kit is initialised for the library's instance; the
// extension module is initialised (FALSE, and nothing more, when that fails); the language set
// "assortplan" + the user language's three-letter abbreviation + ".DLL" becomes the library's
// resources when there is one; the window classes "CTessGridWnd" and "CTsyDlgGrid" are
// registered in the library's instance (a refused registration raises the resource
// exception); the library joins the chain. DLL_PROCESS_DETACH: the grid kit's classes of the
// library go, then the extension module ends (its link leaves the chain) and the language set
// is freed.
BOOL AssortplanDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not attached yet, as loading it does; the library's windows
// call it before they are first made. FALSE when the library cannot attach.
BOOL EnsureAssortplanLoaded();

// The library's module handle; null while it is not attached.
HINSTANCE AssortplanInstance();

// A string of the resource chain (the library's strings first); empty when none holds it.
CString AssortplanText(UINT id);

namespace assortplan {
// The library's command entry: 114 runs the cluster manager on the current connection, 118
// opens a new assortment plan window, 135 a new clustering plan window; any other command does
// nothing. 1 when the window or dialog was opened, else 0.
int OnMessage(int nCommand);
}  // namespace assortplan

// The same entry exported with C linkage for an outside host. The program is one process in
// which the money-plan library's entry "OnMessage" is looked up by name too, so this one
// carries the library's name.
extern "C" int AssortplanOnMessage(int nCommand);
