#include "SceneviewModule.h"

#include "PlancoreModule.h"

#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

struct SceneviewState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE module = nullptr;
    CDynLinkLibrary* link = nullptr;  // deleted by AfxTermExtensionModule
};

SceneviewState& ModuleState()
{
    static SceneviewState state;
    return state;
}

}  // namespace

BOOL SceneviewDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    SceneviewState& state = ModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        state.module = instance;
        state.link = new CDynLinkLibrary(state.extension);
        state.attached = TRUE;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        AfxTermExtensionModule(state.extension);
        state = SceneviewState{};
    }
    return TRUE;
}

HINSTANCE SceneviewMessageModule()
{
    if (!ModuleState().attached)
        SceneviewDllMain(GetModuleHandle("sceneview.DLL"), DLL_PROCESS_ATTACH, nullptr);
    return ModuleState().module;
}

void SceneviewMessageBoxV(DWORD id, va_list* arguments)
{
    // The box convention (caption taken at the first box of the process) is the core's.
    TableMessageBoxV(SceneviewMessageModule(), id, arguments);
}

void SceneviewMessageBox(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    SceneviewMessageBoxV(id, &arguments);
    va_end(arguments);
}
