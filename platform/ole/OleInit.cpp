/*
 * Keeps the process-wide lock count and user-control flag that decide when an automation server
 * ends. The test runs only when a lock is dropped: clearing the flag while the count is already
 * zero closes nothing.
 */
#include "OleInit.h"

#include "ComRuntime.h"
#include "window/WinApp.h"
#include "window/Wnd.h"
#include "win32/Messages.h"

#include <atomic>

namespace {

std::atomic<long> g_lockCount{0};
std::atomic<bool> g_userCtrl{true};
std::atomic<bool> g_controlContainer{false};

}  // namespace

BOOL AFXAPI AfxOleInit() { return SUCCEEDED(CoInitialize(nullptr)); }

void AFXAPI AfxEnableControlContainer() { g_controlContainer = true; }
BOOL AFXAPI AfxOleControlContainerEnabled() { return g_controlContainer; }

void AFXAPI AfxOleLockApp() { ++g_lockCount; }

void AFXAPI AfxOleUnlockApp()
{
    // Decrement and test use one atomic result: going from 2 to 0, only the call that reaches 0
    // can end the application.
    if (--g_lockCount == 0 && !g_userCtrl)
        AfxOleOnReleaseAllObjects();
}

BOOL AFXAPI AfxOleCanExitApp() { return g_lockCount == 0; }
void AFXAPI AfxOleSetUserCtrl(BOOL bUserCtrl) { g_userCtrl = bUserCtrl != FALSE; }
BOOL AFXAPI AfxOleGetUserCtrl() { return g_userCtrl; }

void AFXAPI AfxOleOnReleaseAllObjects()
{
    // No new client may reach the classes of a program that is ending.
    CoSuspendClassObjects();
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->m_hWnd)
        pMainWnd->PostMessage(WM_CLOSE);
    else
        ::PostQuitMessage(0);
}
