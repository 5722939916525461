// The grid view library's frame: its entry point, which starts the grid kit for the library,
// makes it an extension library, registers the grid windows' classes in its instance and
// joins it to the program's chain, and the message boxes of its message table.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "win32/Handles.h"

#include <cstdarg>

class CDynLinkLibrary;

// Message ids of the library's table.
constexpr DWORD GRID_MSG_TEXT = 0xCEEE0001;                 // "%1!s!." and a line end, error icon
constexpr DWORD GRID_MSG_NOTICE = 0x4EEE0002;               // "%1!s!. " and a line end, information icon
constexpr DWORD GRID_MSG_FILTERGRID_CLASS = 0xCEEE0003;     // the filter grid's class could not be registered
constexpr DWORD GRID_MSG_SOFTLINES_FACINGS = 0x8EEE0004;    // facings of Softlines merchandise refused
constexpr DWORD GRID_MSG_LEVEL_SWITCH = 0x8EEE0005;         // a level the grid cannot switch to

// The library's entry point. DLL_PROCESS_ATTACH, in order: the grid kit is initialised (2048,
// no language library) with the module state's instance and resource handles pointing at the
// library; the extension module is initialised (FALSE, and nothing more, when that fails); the
// library's handle is kept for its message boxes; the grid kit's window class and the filter
// grid's ("CFilterGrid") are registered in the library's instance, once; the library joins
// the chain. DLL_PROCESS_DETACH: the grid kit's classes of the instance go and the extension
// module ends (its link leaves the chain). TRUE otherwise.
BOOL GrideditDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// Attaches the library when it is not yet attached, as loading it does; its link into the
// chain, null when the library cannot attach. The program calls it once at start-up.
CDynLinkLibrary* __InitGrideditDll();

// The module whose message table the boxes read (the library's, kept at attach).
HINSTANCE GrideditMessageModule();

// Message `id` of the library's table with the inserts as plain arguments (texts as
// LPCTSTR), task-modal, with the icon of the id's severity and the application's name as
// caption: an OK box, and a Yes/No box returning the button pressed (IDYES or IDNO).
// The program's string of the id; the fallback when the resources have none.
CString GridString(UINT id, const char* fallback);

void ShowGridMessage(DWORD id, ...);
int AskGridMessage(DWORD id, ...);
