// GXInit: makes the grid kit ready for a program or a library and registers its window
// class "GXWND" (grids in dialog templates); call once before any grid is created. The
// kit's resources (its dialogs and texts) join the resource chain on the first call. The
// language id picks the kit's texts (0x0800: the system's default language); a language
// library and a path may name where translated texts are kept.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

void GXInit(WORD nLangId = 0x0800, LPCTSTR pszLangDll = nullptr, LPCTSTR pszPath = nullptr);

// GXInit for a library: with the module state's instance and resource handles pointing at
// the library while the kit starts (so that it takes its resources from there), then put back.
void GXInitForModule(HINSTANCE hInstance, WORD nLangId = 0x0800);

// Unregisters the kit's window classes of the instance (a library that goes).
void GXUnregisterClasses(HINSTANCE hInstance = nullptr);

// Whether GXInit has run, and the language it was given.
BOOL GXIsInitialized();
WORD GXGetLanguage();
