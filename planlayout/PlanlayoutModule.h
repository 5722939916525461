// The library's frame: its entry point and initialiser, which join its resources (linked into
// the program under the module name "planlayout", or the language set that replaces them) to
// the framework's chain, and the message boxes of its message table.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

class CDynLinkLibrary;

// The library's entry point, called with DLL_PROCESS_ATTACH before the library is first used
// and with DLL_PROCESS_DETACH when it goes. Attaching initialises the library's extension
// module and loads its language set "planlayout" + the user language's three-letter
// abbreviation + ".DLL" from the program's folder, never through the loader's search path
// (a library found there would run its code). FALSE only when the extension module cannot be
// initialised.
BOOL PlanlayoutDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Links the library's classes and resources into the application's chain; the application
// calls it once at start-up.
CDynLinkLibrary* __InitPlanlayoutDll();

// The file the user's language set is looked for in, empty when the user's language has no
// three-letter abbreviation.
CString PlanlayoutLanguageSetPath();

// The resources the library's texts and message table come from: the language set's, else
// the library's own.
HINSTANCE PlanlayoutResourceHandle();
