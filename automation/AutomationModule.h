// The library's frame: its entry point, which starts the grid kit for the library, makes it
// an extension library with its language set, registers the dialog grid control's window
// class and joins the library to the program's chain of extension libraries.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

class CException;

// The library's entry point. DLL_PROCESS_ATTACH, in order: the grid kit is initialised with
// the module state's instance and resource handles pointing at the library; the extension
// module is initialised (FALSE, and nothing more, when that fails); the language set
// "Automation" + the user language's three-letter abbreviation + ".DLL" becomes the
// library's resources when there is one; the window class "CTessGridWnd" is registered in
// the library's instance (a failed registration raises the resource exception); the library
// joins the chain. DLL_PROCESS_DETACH: the grid kit's classes of the library go, then the
// extension module ends (its link leaves the chain) and the language set is freed.
BOOL AutomationDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not yet attached, as loading it does; the library's dialogs
// call it before they are first made. FALSE when the library cannot attach.
BOOL EnsureAutomationLoaded();

// A string of the resource chain (the library's dialogs' strings); empty when none holds it.
CString AutomationText(UINT id);

// The exception's own error report (a message box with its text), and the exception freed;
// FALSE, the result of the operation that caught it.
BOOL ReportAutomationError(CException* e);

// The library's module handle (the one it attached with); null while it is not attached.
HINSTANCE AutomationInstance();
