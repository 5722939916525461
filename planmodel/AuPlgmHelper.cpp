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

namespace {

// The component's entries, in the order they are looked up.
template <class Entry>
bool Bind(HMODULE library, const char* name, Entry& entry)
{
    entry = reinterpret_cast<Entry>(::GetProcAddress(library, name));
    if (entry)
        return true;
    CString message = "Can not locate ";
    message += name;
    message += " function";
    AfxMessageBox(message);
    return false;
}

}  // namespace

int CAuPlgmHelper::LoadDataAPIDll()
{
    if (m_hDLL) {
        if (!hDllExit) {
            AfxMessageBox("Data API has been running already");
            return 0;
        }
        if (::WaitForSingleObject(hDllExit, 0) != WAIT_OBJECT_0) {
            AfxMessageBox("The system is still cleaning after the previous session.\nPlease try again later.");
            return 0;
        }
        ::ResetEvent(hDllExit);
        ::CloseHandle(hDllExit);
        hDllExit = nullptr;
        m_hDLL = nullptr;
    }
    HMODULE library = ::LoadLibrary("tsdescman.dll");
    if (!library) {
        AfxMessageBox("Can not load TSDESCMAN  Dll");
        return 0;
    }
    if (!Bind(library, "CreateComInterface", pFuncCreateComInt) || !Bind(library, "CreateDataAPIClient", pFuncCreateClient) ||
        !Bind(library, "CreateDocDescMgr", pFuncCreateMgr) || !Bind(library, "InitMgr", pFuncInitMgr) ||
        !Bind(library, "PublishDoc", pFuncInitDoc) || !Bind(library, "StartClient", pFuncStart) ||
        !Bind(library, "OnRelease", pFuncRelease)) {
        ::FreeLibrary(library);
        return 0;
    }
    m_hDLL = library;
    return 1;
}

int CAuPlgmHelper::CreateAuPlgmMgr(int mode, CCubeDoc* pDoc) { return pFuncCreateMgr(mode, pDoc); }

int CAuPlgmHelper::InitAuPlgmMgr()
{
    InitDDMstruct init;
    return pFuncInitMgr(&init);
}

int CAuPlgmHelper::CreateCOMInterface() { return pFuncCreateComInt(); }

int CAuPlgmHelper::CreateAuPlgmClient() { return pFuncCreateClient(); }

int CAuPlgmHelper::InitAuPlgmContext(CCubeCell* pRootCell, CPtrList* pPlanRoots)
{
    InitDocstruct init{pRootCell, pPlanRoots};
    return pFuncInitDoc(&init);
}

int CAuPlgmHelper::Start()
{
    m_bPhysSystem = CAppOptions::PhysicalOn();
    CAppOptions::SetPhysical(0);
    return pFuncStart();
}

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
