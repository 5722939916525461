/*
 * Tracks the link objects that put extension libraries' resources into the resource chain. A
 * library's record is filled first, link objects made on it then enter one shared list guarded by
 * a mutex, and ending the record deletes them. Each link object takes its resources out of the
 * chain as it goes.
 */
#include "window/DynLinkLibrary.h"

#include "resources/Resource.h"
#include "win32/Errors.h"
#include "win32/ModuleRecord.h"

#include <algorithm>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace {

struct Libraries {
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> list;   // in the order they were made
};

Libraries& TheLibraries()
{
    // Allocated once and not deleted, so link objects destroyed late in the program's exit still
    // find the mutex and the list.
    static Libraries* libraries = new Libraries;
    return *libraries;
}

}  // namespace

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (!afxres::IsLoadedModule(hModule)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    if (!state.bInitialized)
        return;
    // The destructor locks the same mutex, which is not recursive, so the objects are collected
    // under the lock and deleted after it is released.
    std::vector<CDynLinkLibrary*> gone;
    {
        Libraries& libraries = TheLibraries();
        std::lock_guard lock(libraries.mutex);
        for (CDynLinkLibrary* library : libraries.list) {
            if (bAll || library->m_hModule == state.hModule)
                gone.push_back(library);
        }
    }
    for (CDynLinkLibrary* library : gone)
        delete library;
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    AfxAddResourceModule(m_hModule, m_hResource);
    Libraries& libraries = TheLibraries();
    std::lock_guard lock(libraries.mutex);
    libraries.list.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    {
        Libraries& libraries = TheLibraries();
        std::lock_guard lock(libraries.mutex);
        libraries.list.erase(std::remove(libraries.list.begin(), libraries.list.end(), this), libraries.list.end());
    }
    AfxRemoveResourceModule(m_hModule, m_hResource);
}
