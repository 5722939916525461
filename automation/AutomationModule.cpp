/*
 * Attaches the library to the process and detaches it again, with one static state recording
 * whether it is attached and which module and resource handles it uses. EnsureAutomationLoaded
 * runs the same entry point by hand when the library is not yet attached, so both routes share
 * that state. The remaining functions give the dialogs their texts and error reports.
 */
#include "AutomationModule.h"

#include "TessGridWnd.h"

#include "GXInit.h"

#include "core/Exception.h"
#include "resources/Resource.h"
#include "win32/Locale.h"
#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

namespace {

// The grid kit's texts in the system's default language.
constexpr WORD kGridLanguage = 0x0800;

struct AutomationState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
};

AutomationState& ModuleState()
{
    static AutomationState state;
    return state;
}

HINSTANCE OwnInstance() { return GetModuleHandle("automation.DLL"); }

// The language set of the user's language, or null; a missing set is no error.
HINSTANCE LoadLanguageSet()
{
    char abbreviation[4] = {};
    // The count of 4 is three letters and the terminating null, so ENU gives AutomationENU.DLL.
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) != 4)
        return nullptr;
    CString name = "Automation";
    name += abbreviation;
    name += ".DLL";
    return AfxLoadLangResourceDLL(name);
}

}  // namespace

BOOL AutomationDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    AutomationState& state = ModuleState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        GXInitForModule(instance, kGridLanguage);
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        // AfxInitExtensionModule points hResource at the library itself, so the language set must
        // replace it afterwards, and before CDynLinkLibrary copies the handles.
        if (HINSTANCE language = LoadLanguageSet())
            state.extension.hResource = language;
        state.attached = TRUE;
        CTessGridWnd::RegisterClass(instance);
        // The link object belongs to the extension module: AfxTermExtensionModule deletes it.
        new CDynLinkLibrary(state.extension);
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        GXUnregisterClasses(instance);
        // The two handles differ only when attach found a language set. It is noted before the
        // module ends and freed after, once the link object no longer uses it.
        HINSTANCE language = state.extension.hResource != state.extension.hModule ? state.extension.hResource : nullptr;
        AfxTermExtensionModule(state.extension);
        if (language)
            FreeLibrary(language);
        state = AutomationState{};
    }
    return TRUE;
}

BOOL EnsureAutomationLoaded()
{
    if (!ModuleState().attached)
        AutomationDllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr);
    return ModuleState().attached;
}

HINSTANCE AutomationInstance() { return ModuleState().attached ? ModuleState().extension.hModule : nullptr; }

CString AutomationText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

BOOL ReportAutomationError(CException* e)
{
    e->ReportError();
    e->Delete();
    return FALSE;
}
