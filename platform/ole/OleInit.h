// The start-up of OLE in a program, and the application lock of automation servers.
#pragma once

#include "core/Types.h"

// The start-up of OLE and the application lock.
// Initialises COM for the thread; FALSE when it cannot be.
BOOL AFXAPI AfxOleInit();
// Control containment: the system hosts no controls, so this only records the call.
void AFXAPI AfxEnableControlContainer();
BOOL AFXAPI AfxOleControlContainerEnabled();
// Objects that keep the application alive take the lock; when the last lock goes and the
// user does not control the application (it was started for automation), the application
// ends: its main window is closed, or, without one, its message loop is told to quit.
void AFXAPI AfxOleLockApp();
void AFXAPI AfxOleUnlockApp();
BOOL AFXAPI AfxOleCanExitApp();
void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AFXAPI AfxOleGetUserCtrl();
void AFXAPI AfxOleOnReleaseAllObjects();
