// The bars a view makes in its child frame: a flat docking tool bar, the four-pane status bar
// of the grid and list views, and the floating tool bar that goes and comes with its view.
#pragma once

#include "afx.h"

class CFrameWnd;
class CStatusBar;
class CToolBar;
class CWnd;

// A flat tool bar at the top of the frame with a gripper, tool tips, fly-by help and dynamic
// size, borders of 2, the frame's standard tool-bar id and the text as its window text; not
// docked yet. Null when the window could not be made.
CToolBar* CreateViewToolBar(CFrameWnd* pParent, LPCTSTR text);
// The bar may dock on any side of the frame and is docked at its top.
void DockViewToolBar(CFrameWnd* pParent, CToolBar* pBar);
// Plain panes (four unless told, at most eight) at the bottom of the frame (no key
// indicators): pane 0 stretches, pane 1 is 15 and the others 5 average character widths of
// the window's font wide. Null when the bar could not be made.
CStatusBar* CreateViewStatusBar(CFrameWnd* pParent, CWnd* pMeasure, int panes = 4);
// A floating bar's frame shown when its view becomes active in a frame that is not minimised
// (and the bar is visible), hidden when the view goes inactive; nothing for a docked bar.
void ShowFloatingViewBar(CToolBar* pBar, CFrameWnd* pViewFrame, BOOL bActive);

// A bar (or other window) the view owns: its window destroyed when it stands (the first),
// the object deleted and the pointer emptied.
void DestroyViewWindow(CWnd* pWnd);
template <class TWnd>
void DeleteViewWindow(TWnd*& pWnd)
{
    DestroyViewWindow(pWnd);
    delete pWnd;
    pWnd = nullptr;
}
