// The private window messages of the main frame, as the libraries send them to the
// application's main window.
#pragma once

#include "afx.h"

inline constexpr UINT WM_CLOSE_REPORTING = 0x400;          // the report engine: close the open report
inline constexpr UINT WM_ADMIN = 0x44B;                    // the user administers: set the flag
inline constexpr UINT WM_LAUNCH_SPECIFIC_MODULE = 0x455;      // open the module a web launch asks for
inline constexpr UINT WM_SEC_THREAD_START = 0x4FA;         // the background configuration thread began
inline constexpr UINT WM_SEC_THREAD_DONE = 0x4FB;          // it finished a set type (lParam)
inline constexpr UINT WM_SEC_THREAD_ERROR = 0x4FC;         // it failed with an error number (lParam)
inline constexpr UINT WM_SELECT_PLANOGRAM = 0x500;         // choose a planogram; the answer is its id
// WM_SELECT_PLANOGRAM's wParam: the main frame also opens the chosen planogram, as the
// planogram manager's Open does (the Home Page's Select Planogram posts it so).
inline constexpr WPARAM SELECT_PLANOGRAM_AND_OPEN = 1;
inline constexpr UINT WM_PALETTE_TO_VIEW = 0x501;          // the palette changed: wParam the active view
// To a layout view: its custom-drop flag (lParam); while set, drops go to the integration
// library's "DropUserExit".
inline constexpr UINT WM_LAYOUT_CUSTOMDROPFLAG = 0x465;
