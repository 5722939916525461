// The resources a frame is loaded from, found along the resource chain by id.
#pragma once

#include "core/String.h"
#include "win32/Handles.h"

// The menu resource as a new menu, or null when there is none.
HMENU AfxLoadMenuResource(LPCTSTR lpszName);
// The accelerator table resource as a new table, or null when there is none.
HACCEL AfxLoadAcceleratorResource(LPCTSTR lpszName);
// The icon resource of the id as the frame's big and small icon, as the class a frame is
// registered with carries it; nothing when the resource chain holds no such icon.
class CWnd;
void AfxSetFrameIcon(CWnd* pFrame, UINT nIDResource);
// The window title of a frame: string nID up to its first "\n"; FALSE when there is none.
BOOL AfxLoadFrameTitle(UINT nID, CString& title);
// A command's status-bar prompt: string nID up to its first "\n".
BOOL AfxLoadCommandPrompt(UINT nID, CString& prompt);
// The whole string nID from the resource chain.
BOOL AfxLoadResourceString(UINT nID, CString& text);
