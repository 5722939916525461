// Modules: the program, its libraries (shared objects opened with dlopen, or linked in with
// their resources embedded) and resource-only files (compiled resource sets, e.g. language
// sets). A module handle names one loaded module for as long as it is loaded.
//
// Names as the system writes them ("planmodel.DLL", "oxelENU.DLL") are found, in order:
//   1. a module linked into the program that registered that name (its embedded resources);
//   2. in the program's folder, without regard to letter case: NAME.res (resources only),
//      libNAME.so, NAME.so;
//   3. NAME as given, through dlopen's own search.
// A name with a folder is looked up in that folder only.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"
// Untyped, so that callers cast it to the function type they know without a warning.
typedef void (*FARPROC)();

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002

// Why a library's entry point is called.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Loads a module (or adds a reference to a loaded one); null with GetLastError
// ERROR_MOD_NOT_FOUND when there is none.
HMODULE LoadLibrary(LPCTSTR fileName);
// With LOAD_LIBRARY_AS_DATAFILE only its resources are wanted: a shared object is not run.
HMODULE LoadLibraryEx(LPCTSTR fileName, HANDLE reserved, DWORD flags);
// Drops a reference; the last one unloads it. Modules linked into the program stay.
BOOL FreeLibrary(HMODULE module);
// An exported function of a shared object; null (ERROR_PROC_NOT_FOUND) when it has none.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// The module's file; the program's for null and for modules linked into it. Returns the
// length copied (cut to size - 1 characters, with ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileName(HMODULE module, LPTSTR fileName, DWORD size);
// A module already loaded (no reference added); the program's own module for null.
HMODULE GetModuleHandle(LPCTSTR moduleName);

#define LoadLibraryA LoadLibrary
#define LoadLibraryExA LoadLibraryEx
#define GetModuleFileNameA GetModuleFileName
#define GetModuleHandleA GetModuleHandle
