// The core library's frame: its entry point and initialiser, which join its resources
// (linked into the program under the module name "plancore") and run-time classes to the
// program's chain and register the outside automation servers the system drives, and the
// message boxes of its message table.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include "TableMessageBox.h"

#include <cstdarg>

class CDynLinkLibrary;

// The library's entry point. DLL_PROCESS_ATTACH: the grid kit is initialised with the
// library's resources, the extension module is initialised (FALSE only when that fails),
// the filter grid's window class is registered and the outside servers that are missing
// are registered (RegisterOutsideServers). DLL_PROCESS_DETACH: the grid kit's classes of
// the library are unregistered and the extension module ends.
BOOL PlancoreDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not yet attached and links its classes and resources
// into the program's chain; null when the library could not attach. The application calls
// it once at start-up.
CDynLinkLibrary* __InitPlancoreDll();

// Registers, in order, the five outside servers whose ProgID key is not under
// HKEY_CLASSES_ROOT, from their libraries in `folder` (ending in "/"): each library there is
// loaded, its "DllRegisterServer" called when it exports one, and unloaded. A server already
// registered is not loaded at all; a missing library or a failing registration is skipped
// without a message.
void RegisterOutsideServers(const CString& folder);

// The string resource `id` of the resource chain; empty when there is none.
CString ResourceText(UINT id);

// The boxes on a module's message table (TableMessageBoxV and its forms) are the view
// frame's (TableMessageBox.h), which the views share.

// The OK box and the Yes/No box on the library's own table, inserts as plain arguments
// (texts as LPCTSTR).
void TableMessageBox(DWORD id, ...);
int TableMessageBoxYesNo(DWORD id, ...);

// The library's module handle: the message table of TableMessageBox.
HINSTANCE PlancoreMessageModule();
