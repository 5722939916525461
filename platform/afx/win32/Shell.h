// Opening a document or address with the desktop's handler (xdg-open, or the program named
// by OXEL_DESKTOP_OPEN). The name is passed as one argument, never through a shell.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// Starts the handler for `file` (a path or an address such as "https://..."); returns a value
// above 32 when it started, else SE_ERR_FNF for a local file that does not exist and
// SE_ERR_NOASSOC when there is no handler or `verb` is neither null nor "open". Parameters,
// folder and show state are not used by the desktop's handler.
HINSTANCE ShellExecute(HWND window, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, INT showCommand);

#define ShellExecuteA ShellExecute
