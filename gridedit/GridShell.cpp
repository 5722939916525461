/*
 * Asks the application object for its shell interface and disables one command by default.
 */
#include "GridShell.h"

#include "window/CmdUI.h"
#include "window/WinApp.h"

CGridShell* CGridShell::FromApp() { return dynamic_cast<CGridShell*>(AfxGetApp()); }

void CGridShell::OnUpdateToolsCfgMgr(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
