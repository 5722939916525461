#include "GridShell.h"

#include "window/WinApp.h"

CGridShell* CGridShell::FromApp() { return dynamic_cast<CGridShell*>(AfxGetApp()); }
