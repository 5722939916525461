// The library's frame: its entry point, which joins it to the application's list of
// libraries and keeps its module handle, and the message boxes of its message table.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

#include <cstdarg>

// Message ids of the library's table (one text insert each).
constexpr DWORD SCENEVIEW_MSG_ERROR = 0xCEE90001;   // "%1!s!. " and a line break, error icon
constexpr DWORD SCENEVIEW_MSG_NOTICE = 0x4EE90002;  // the same text, information icon

// The library's entry point. DLL_PROCESS_ATTACH initialises its extension module (FALSE when
// that fails), keeps its module handle, links it into the application's chain and registers
// its image cache link with the application core (CImageCacheLink);
// DLL_PROCESS_DETACH ends the extension module.
BOOL SceneviewDllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The module whose message table the boxes read; attaches the library on first use.
HINSTANCE SceneviewMessageModule();

// Shows message `id` of the library's table with the inserts of `arguments`, task-modal
// without owner, with the icon of the id's severity and the application's name as caption.
void SceneviewMessageBoxV(DWORD id, va_list* arguments);
// The same with the inserts as plain arguments (texts as LPCTSTR).
void SceneviewMessageBox(DWORD id, ...);
