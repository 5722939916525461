// The publishing library's frame: its entry point and initialiser, which prepare the grid kit
// with the library's own resources (linked into the program under the module name
// "publish"), join those resources and the library's classes to the program's chain, and
// register the window class of the grid its selection dialog's template names.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

class CDynLinkLibrary;

// The library's entry point. DLL_PROCESS_ATTACH: the grid kit is initialised with the
// library's resources (the module state's instance and resource handles set to the library's
// for that time only), the extension module is initialised (0 only when that fails), the
// grid's window class "CTessGridWnd" is registered in the library's instance and the
// library's dynamic-library object is made. DLL_PROCESS_DETACH: the extension module ends.
// Every other call returns 1.
BOOL PublishDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not yet attached; its dynamic-library object, or null when
// the library could not attach. The program calls it once at start-up.
CDynLinkLibrary* __InitPublishDll();

// The library's instance: the module of its resources.
HINSTANCE PublishInstance();
