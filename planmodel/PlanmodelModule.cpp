/*
 * Attaches the library to MFC as an extension module, chooses its language resources and shows
 * message boxes from its message table. One shared state records the attachment; both entry points
 * attach on first use if the load notification has not done so.
 */
#include "PlanmodelModule.h"

#include "resources/Resource.h"
#include "win32/Errors.h"
#include "win32/FormatMessage.h"
#include "win32/Locale.h"
#include "window/DynLinkLibrary.h"
#include "window/MessageBox.h"
#include "window/TableMessage.h"
#include "window/WinApp.h"

#include <algorithm>
#include <array>

namespace {

// FormatMessage's highest insert number: every insert a text may name has an argument.
constexpr std::size_t kMaxInserts = 99;

struct ModuleState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE messages = nullptr;  // whose message table the boxes read: the extension's resources
    CString caption;               // fixed by the first box of the process
};

// A local static is constructed on first use, so the state is ready however early the attachment
// runs.
ModuleState& State()
{
    static ModuleState state;
    return state;
}

HINSTANCE OwnInstance() { return GetModuleHandle("planmodel.DLL"); }

void EnsureAttached()
{
    if (!State().attached)
        PlanmodelDllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr);
}

// The language set of the user's language, or null.
HINSTANCE LoadLanguageSet()
{
    char abbreviation[4];
    // The length returned includes the terminator, so 4 means a full three-letter abbreviation.
    // "ENU" leads to planmodelENU.DLL.
    if (GetLocaleInfoA(GetUserDefaultLangID(), LOCALE_SABBREVLANGNAME, abbreviation, sizeof abbreviation) != 4)
        return nullptr;
    CString name = "planmodel";
    name += abbreviation;
    name += ".DLL";
    return AfxLoadLangResourceDLL(name);
}

BOOL FormatFrom(HINSTANCE module, DWORD id, const std::array<DWORD_PTR, kMaxInserts>& arguments, CString& text)
{
    return AfxFormatTableMessage(module, id, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments.data())), TRUE,
                                 text);
}

// The message of the message module; one a language set lacks comes from the library.
CString FormatTableMessage(DWORD id, const std::array<DWORD_PTR, kMaxInserts>& arguments)
{
    const ModuleState& state = State();
    CString text;
    if (FormatFrom(state.messages, id, arguments, text))
        return text;
    // The second lookup runs only when a language set is in use; otherwise it would repeat the
    // first in the same module.
    if (state.messages != state.extension.hModule)
        FormatFrom(state.extension.hModule, id, arguments, text);
    return text;
}

}  // namespace

BOOL PlanmodelDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    ModuleState& state = State();
    if (reason == DLL_PROCESS_ATTACH) {
        // A repeated attach succeeds without initializing the module twice.
        if (state.attached)
            return TRUE;
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        // Without a language set, the resource handle stays as the initialization set it. The
        // message module is copied afterwards so that it follows this choice.
        if (HINSTANCE language = LoadLanguageSet())
            state.extension.hResource = language;
        state.messages = state.extension.hResource;
        state.attached = TRUE;
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        // Taken before the state is reset. A resource handle equal to the module's own means no
        // language set was loaded and there is nothing to free.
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

CDynLinkLibrary* __InitPlanmodelDll()
{
    EnsureAttached();
    if (!State().attached)
        return nullptr;  // the library failed to load
    return new CDynLinkLibrary(State().extension);
}

int TableMessageBox(DWORD id, UINT buttons, std::span<const CTableMessageInsert> inserts)
{
    // Starts as zeros, so a text naming more inserts than were given reads 0 for the rest. Inserts
    // beyond 99 are dropped.
    std::array<DWORD_PTR, kMaxInserts> arguments{};
    std::transform(inserts.begin(), inserts.begin() + std::min(inserts.size(), kMaxInserts), arguments.begin(),
                   [](const CTableMessageInsert& insert) { return insert.Value(); });

    // Must come before the formatting, which reads the module handles set by the attachment.
    EnsureAttached();
    CString text = FormatTableMessage(id, arguments);
    ModuleState& state = State();
    if (state.caption.IsEmpty())
        state.caption = AfxGetAppName();
    return AfxShowTableMessage(id, text, state.caption, buttons);
}
