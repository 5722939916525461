/*
 * All of this code works on one function-local state object that holds the extension record and an
 * attached flag. ModelingDllMain changes it on attach and detach, EnsureModelingLoaded runs the
 * attach itself while the flag is down, and ModelingInstance reads the handle from it.
 */
#include "ModelingModule.h"

#include "TessGridWnd.h"

#include "GXInit.h"

#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

// The grid kit's texts in the system's default language.
constexpr WORD kModelingGridLanguage = 0x0800;

struct ModelingState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
};

ModelingState& ModelingModuleState()
{
    static ModelingState state;
    return state;
}

}  // namespace

BOOL ModelingDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    ModelingState& state = ModelingModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        GXInitForModule(instance, kModelingGridLanguage);
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        // Set after the extension module is initialised, so a failed attach leaves the flag FALSE
        // and the next EnsureModelingLoaded call tries again.
        state.attached = TRUE;
        CTessGridWnd::RegisterClass(instance);
        // The link object belongs to the extension module: AfxTermExtensionModule deletes it.
        new CDynLinkLibrary(state.extension);
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        GXUnregisterClasses(instance);
        AfxTermExtensionModule(state.extension);
        // Clears the flag with the record, so a second detach does nothing.
        state = ModelingState{};
    }
    return TRUE;
}

BOOL EnsureModelingLoaded()
{
    if (!ModelingModuleState().attached)
        ModelingDllMain(GetModuleHandle("modeling.DLL"), DLL_PROCESS_ATTACH, nullptr);
    return ModelingModuleState().attached;
}

HINSTANCE ModelingInstance()
{
    return ModelingModuleState().attached ? ModelingModuleState().extension.hModule : nullptr;
}
