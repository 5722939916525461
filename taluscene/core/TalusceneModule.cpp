#include "TalusceneModule.h"

#include "CacheManager.h"
#include "Node.h"

#include "resources/EmbeddedResources.h"
#include "window/DynLinkLibrary.h"

namespace {

// The library holds no resources of its own; the empty set gives it its module handle.
const afxres::EmbeddedSet kTalusceneModuleSet("taluscene", "", 0, false);

struct TalusceneState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    BOOL unloaded = FALSE;  // detached once: the next attach remakes the shared objects
    int locked = 0;
};

TalusceneState& Library()
{
    static TalusceneState state;
    return state;
}

HINSTANCE TalusceneInstance() { return GetModuleHandle("taluscene.DLL"); }

// The cache manager and the first name space are made by their own files when the program
// starts; the attach at start only registers the module.
[[maybe_unused]] const BOOL kAttachedAtLoad = TalusceneDllMain(TalusceneInstance(), DLL_PROCESS_ATTACH, nullptr);

}  // namespace

BOOL TalusceneDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    TalusceneState& state = Library();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        if (state.unloaded) {
            CVCreateCacheManager();
            CVNode::Init();
        }
        state.attached = TRUE;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        AfxTermExtensionModule(state.extension);
        state.extension = AFX_EXTENSION_MODULE{};
        CVNode::UnInit();
        CVDeleteCacheManager();
        state.attached = FALSE;
        state.unloaded = TRUE;
    }
    return TRUE;
}

CDynLinkLibrary* InitDLL()
{
    if (!Library().attached)
        return nullptr;
    return new CDynLinkLibrary(Library().extension);
}

void SetDllLockedFlag() { Library().locked = 1; }

void ClearDllLockedFlag() { Library().locked = 0; }

int DllCanUnloadNow() { return Library().locked ? 1 : 0; }
