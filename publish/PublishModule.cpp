#include "PublishModule.h"

#include "TessGridWnd.h"
#include "run/WebLayoutRun.h"

#include "GXInit.h"

#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

// The grid kit's texts in the system's default language.
constexpr WORD kPublishGridLanguage = 0x0800;

struct PublishState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    CDynLinkLibrary* link = nullptr;  // deleted by AfxTermExtensionModule
};

PublishState& PublishModuleState()
{
    static PublishState state;
    return state;
}

HINSTANCE PublishOwnInstance() { return GetModuleHandle("publish.DLL"); }

}  // namespace

BOOL PublishDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    PublishState& state = PublishModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        // The kit takes the library as its current module while it initialises, so that it
        // loads its resources from here.
        GXInitForModule(instance, kPublishGridLanguage);
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        CTessGridWnd::RegisterClass(instance);
        RegisterWebDistributionLink();
        state.link = new CDynLinkLibrary(state.extension);
        state.attached = TRUE;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        AfxTermExtensionModule(state.extension);
        state = PublishState{};
    }
    return TRUE;
}

CDynLinkLibrary* __InitPublishDll()
{
    if (!PublishModuleState().attached)
        PublishDllMain(PublishOwnInstance(), DLL_PROCESS_ATTACH, nullptr);
    return PublishModuleState().attached ? PublishModuleState().link : nullptr;
}

HINSTANCE PublishInstance() { return PublishOwnInstance(); }
