// The resources a frame is loaded from, found along the resource chain by id.
#pragma once

#include "core/String.h"
#include "win32/Handles.h"

// The menu resource as a new menu, or null when there is none.
HMENU AfxLoadMenuResource(LPCTSTR lpszName);
// The accelerator table resource as a new table, or null when there is none.
HACCEL AfxLoadAcceleratorResource(LPCTSTR lpszName);
// The window title of a frame: string nID up to its first "\n"; FALSE when there is none.
BOOL AfxLoadFrameTitle(UINT nID, CString& title);
// A command's status-bar prompt: string nID up to its first "\n".
BOOL AfxLoadCommandPrompt(UINT nID, CString& prompt);
// The whole string nID from the resource chain.
BOOL AfxLoadResourceString(UINT nID, CString& text);
