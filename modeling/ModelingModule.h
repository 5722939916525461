// The modeling library's frame: its entry point, which starts the grid kit for the library,
// makes it an extension library, registers the dialog grid control's window class and joins
// the library to the program's chain of extension libraries. Its dialogs' templates and
// strings are the program's; the library has no language set of its own.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

// DLL_PROCESS_ATTACH, in order: the grid kit is initialised (default system language) with
// the module state's instance and resource handles pointing at the library; the extension
// module is initialised (FALSE, and nothing more, when that fails); the window class
// "CTessGridWnd" is registered in the library's instance; the library joins the chain.
// DLL_PROCESS_DETACH: the grid kit's classes of the library go, then the extension module.
BOOL ModelingDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not yet attached, as loading it does; the wizard and its
// pages call it before they are first made. FALSE when the library cannot attach.
BOOL EnsureModelingLoaded();

// The library's module handle (the one it attached with); null while it is not attached.
HINSTANCE ModelingInstance();
