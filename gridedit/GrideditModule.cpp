/*
 * Attaches the grid library to the process and shows the messages of its table. One static state
 * records whether the attach is done: the entry point fills and resets it, and the message
 * functions reach it through GrideditMessageModule, which attaches on demand.
 */
#include "GrideditModule.h"

#include "FilterGrid.h"

#include "GXGridWnd.h"
#include "GXInit.h"

#include "TableMessageBox.h"

#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

// The grid kit's texts in the system's default language.
constexpr WORD kGridLanguage = 0x0800;

struct GrideditState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE messages = nullptr;
    CDynLinkLibrary* link = nullptr;  // deleted by AfxTermExtensionModule
};

// A function-local static is built at first use, so the state does not depend on the order in
// which other statics are constructed.
GrideditState& ModuleState()
{
    static GrideditState state;
    return state;
}

HINSTANCE OwnInstance() { return GetModuleHandle("gridedit.DLL"); }

}  // namespace

BOOL GrideditDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    GrideditState& state = ModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        GXInitForModule(instance, kGridLanguage);
        // On failure attached stays FALSE, so a later call tries the whole attach again.
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        state.messages = instance;
        state.attached = TRUE;
        CGXGridWnd::RegisterClass(instance);
        CFilterGrid::RegisterClass(instance);
        state.link = new CDynLinkLibrary(state.extension);
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        GXUnregisterClasses(instance);
        ::UnregisterClass(FILTERGRID_WNDCLASS, instance);
        AfxTermExtensionModule(state.extension);
        // The link is already deleted by AfxTermExtensionModule, so its pointer is only dropped
        // here; the fresh state lets a later attach run in full.
        state = GrideditState{};
    }
    return TRUE;
}

CDynLinkLibrary* __InitGrideditDll()
{
    if (!ModuleState().attached)
        GrideditDllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr);
    return ModuleState().attached ? ModuleState().link : nullptr;
}

HINSTANCE GrideditMessageModule()
{
    if (!ModuleState().attached)
        __InitGrideditDll();
    return ModuleState().messages ? ModuleState().messages : OwnInstance();
}

void ShowGridMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GrideditMessageModule(), id, &arguments);
    va_end(arguments);
}

int AskGridMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    const int button = TableMessageBoxYesNoV(GrideditMessageModule(), id, &arguments);
    va_end(arguments);
    return button;
}

CString GridString(UINT id, const char* fallback)
{
    CString text;
    // LoadString fails for an id the resources lack, and the caller then gets its own fallback
    // text.
    if (!text.LoadString(id))
        text = fallback;
    return text;
}
