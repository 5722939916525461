// The core library's frame: its entry point and initialiser, which join its resources
// (linked into the program under the module name "plancore") and run-time classes to the
// program's chain and register the outside automation servers the system drives, and the
// message boxes of its message table.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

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

// Boxes on the message table of `source` (a module handle): message `id` with the inserts
// of `arguments` ("%1!s!" a text, "%1!d!" an int), task-modal without owner, the icon of
// the id's severity and the application's name as caption, taken at the first box of the
// process. The forms return the button pressed.
void TableMessageBoxV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxOkCancelV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxYesNoV(HINSTANCE source, DWORD id, va_list* arguments);
int TableMessageBoxYesNoCancelV(HINSTANCE source, DWORD id, va_list* arguments);

// The OK box and the Yes/No box on the library's own table, inserts as plain arguments
// (texts as LPCTSTR).
void TableMessageBox(DWORD id, ...);
int TableMessageBoxYesNo(DWORD id, ...);

// The library's module handle: the message table of TableMessageBox.
HINSTANCE PlancoreMessageModule();
