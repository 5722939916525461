/*
 * Keeps the library's extension module, language set and attach flag in one shared state.
 * PlanlayoutDllMain fills and clears it; the initialiser and PlanlayoutResourceHandle attach on
 * demand, so either may be called first. Attaching again returns at once, and detaching resets
 * everything so that a later attach starts afresh.
 */
#include "PlanlayoutModule.h"

#include "resources/Resource.h"
#include "win32/Locale.h"
#include "win32/Module.h"
#include "window/DynLinkLibrary.h"

#include <string>

namespace {

struct LayoutModuleState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE messages = nullptr;  // whose message table the library's boxes read
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
LayoutModuleState& LayoutState()
{
    static LayoutModuleState state;
    return state;
}

HINSTANCE LayoutOwnInstance() { return GetModuleHandle("planlayout.DLL"); }

void EnsureLayoutAttached()
{
    if (!LayoutState().attached)
        PlanlayoutDllMain(LayoutOwnInstance(), DLL_PROCESS_ATTACH, nullptr);
}

}  // namespace

CString PlanlayoutLanguageSetPath()
{
    char abbreviation[4];
    // The count includes the terminating null, so 4 means exactly three letters, such as "ENU",
    // which gives "planlayoutENU.DLL".
    if (GetLocaleInfoA(GetUserDefaultLangID(), LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) != 4)
        return CString();
    char program[4096];
    const DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    // A path cut short is reported with the full buffer size, hence the test for equality too.
    if (length == 0 || length >= sizeof program)
        return CString();
    std::string folder(program, length);
    const std::string::size_type slash = folder.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    CString path = folder.c_str();
    path += "/planlayout";
    path += abbreviation;
    path += ".DLL";
    return path;
}

BOOL PlanlayoutDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    LayoutModuleState& state = LayoutState();
    if (reason == DLL_PROCESS_ATTACH) {
        if (state.attached)
            return TRUE;
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        const CString path = PlanlayoutLanguageSetPath();
        // When the set cannot be loaded, hResource keeps the library's own resources and attaching
        // still succeeds.
        if (!path.IsEmpty())
            if (HINSTANCE language = AfxLoadLangResourceDLL(path))
                state.extension.hResource = language;
        state.messages = state.extension.hResource;
        state.attached = TRUE;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        // The two handles differ only when a language set took over, so only then is there a
        // second library to free.
        HINSTANCE language = state.extension.hResource != state.extension.hModule ? state.extension.hResource : nullptr;
        AfxTermExtensionModule(state.extension);
        if (language != nullptr)
            FreeLibrary(language);
        state.extension = AFX_EXTENSION_MODULE{};
        state.messages = nullptr;
        state.attached = FALSE;
    }
    return TRUE;
}

CDynLinkLibrary* __InitPlanlayoutDll()
{
    EnsureLayoutAttached();
    if (!LayoutState().attached)
        return nullptr;
    return new CDynLinkLibrary(LayoutState().extension);
}

HINSTANCE PlanlayoutResourceHandle()
{
    EnsureLayoutAttached();
    // Null when attaching failed.
    return LayoutState().messages;
}
