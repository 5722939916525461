// The tool-bar control's window class, and what the bar classes set on it beyond its messages.
// Internal to the bars.
#pragma once

#include "core/Geometry.h"
#include "win32/Handles.h"

// Registers "ToolbarWindow32" (once).
void AfxRegisterToolBarClass();
// The room kept around the buttons (the bar's borders), and whether a gripper is drawn there.
void AfxToolBarSetMargins(HWND hWnd, const RECT& margins, bool gripper);
// Lays the buttons out in a column (a bar docked on the left or right) or in a row.
void AfxToolBarSetVertical(HWND hWnd, bool vertical);
// The size of the buttons with the margins, as laid out now.
CSize AfxToolBarExtent(HWND hWnd);
