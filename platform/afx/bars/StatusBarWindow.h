// The status-bar control's window class and the text measuring the bars share. Internal to
// the bars.
#pragma once

#include "core/Geometry.h"
#include "win32/Handles.h"

// Registers "msctls_statusbar32" (once).
void AfxRegisterStatusBarClass();
// The font a bar draws its text in: the one set with WM_SETFONT, else the default GUI font.
HFONT AfxBarFont(HWND hWnd);
// The size of a text in a font, as a device context with that font selected measures it.
CSize AfxBarTextExtent(HFONT hFont, LPCTSTR lpszText);
// The height of a line of text in a font.
int AfxBarTextHeight(HFONT hFont);
