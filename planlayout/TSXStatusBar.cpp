/*
 * Opens a one-command popup menu where the status bar is right-clicked.
 */
#include "TSXStatusBar.h"

IMPLEMENT_DYNAMIC(TSXStatusBar, CStatusBar)

BEGIN_MESSAGE_MAP(TSXStatusBar, CStatusBar)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
const UINT kEditStatusBarCommand = 50051;
}

void TSXStatusBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // TrackPopupMenu expects screen coordinates, while the message brings client ones.
    ClientToScreen(&point);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    CString text;
    text.LoadString(kEditStatusBarCommand);
    menu.AppendMenu(MF_STRING, kEditStatusBarCommand, text);
    menu.TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}
