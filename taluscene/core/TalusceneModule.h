// The scene-graph library's entry: its extension-module record, joined to the caller's
// resource chain by InitDLL, and the lock that DllCanUnloadNow reports.
#pragma once

#include "win32/Module.h"

class CDynLinkLibrary;

// Attach registers the library as an extension module and, after a detach, makes the cache
// manager and opens the first node name space again; detach ends the module, closes the name
// spaces and deletes the cache manager. The library attaches itself when the program starts.
BOOL TalusceneDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// A link object that joins the library's classes and resources to the caller's chain; null
// when the library is not attached. The framework deletes it when the module ends.
CDynLinkLibrary* InitDLL();
void SetDllLockedFlag();
void ClearDllLockedFlag();
// 1 (cannot unload) while locked, 0 otherwise; unlocked at start.
int DllCanUnloadNow();
