#include "AuPlgmHelper.h"

#include "AppOptions.h"

#include "win32/Module.h"
#include "win32/Synchronization.h"
#include "window/ModuleState.h"

int CAuPlgmHelper::m_times = 0;
HANDLE CAuPlgmHelper::hDllExit = nullptr;
HMODULE CAuPlgmHelper::m_hDLL = nullptr;
int CAuPlgmHelper::m_bPhysSystem = 1;
CAuPlgmHelper::EntryNone CAuPlgmHelper::pFuncCreateComInt = nullptr;
CAuPlgmHelper::EntryNone CAuPlgmHelper::pFuncCreateClient = nullptr;
CAuPlgmHelper::EntryMgr CAuPlgmHelper::pFuncCreateMgr = nullptr;
CAuPlgmHelper::EntryInitMgr CAuPlgmHelper::pFuncInitMgr = nullptr;
CAuPlgmHelper::EntryInitDoc CAuPlgmHelper::pFuncInitDoc = nullptr;
CAuPlgmHelper::EntryNone CAuPlgmHelper::pFuncStart = nullptr;
CAuPlgmHelper::EntryRelease CAuPlgmHelper::pFuncRelease = nullptr;

int CAuPlgmHelper::IsDataAPI()
{
    return m_hDLL ? 1 : 0;
}

int CAuPlgmHelper::OnDataAPIExit()
{
    // Called from the plan-model library: the messages are the application's.
    AFX_MANAGE_STATE(AfxGetAppModuleState());
    if (m_times == 0 || !m_hDLL)
        return 1;
    hDllExit = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ::ResetEvent(hDllExit);
    if (!pFuncRelease || !pFuncRelease(hDllExit)) {
        AfxMessageBox("Can not terminate Data API. Please exit the application.");
        return 0;
    }
    ::FreeLibrary(m_hDLL);
    SetFree();
    return 1;
}

void CAuPlgmHelper::SetFree()
{
    ResetPhysical();
    m_times = 0;
    pFuncCreateComInt = nullptr;
    pFuncCreateClient = nullptr;
    pFuncCreateMgr = nullptr;
    pFuncInitMgr = nullptr;
    pFuncInitDoc = nullptr;
    pFuncStart = nullptr;
    pFuncRelease = nullptr;
}

void CAuPlgmHelper::ResetPhysical()
{
    CAppOptions::SetPhysical(m_bPhysSystem);
}
