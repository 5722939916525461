/*
 * Attaches the library to the program once and keeps one ModuleState that attach, detach and the
 * message boxes share. PlancoreDllMain does the work on attach and undoes the window classes and
 * the extension module on detach; __InitPlancoreDll calls it when nothing has attached yet, then
 * wraps the filled extension structure for the program's chain. Attaching also registers the
 * outside automation servers, each looked up by its ProgID before its library is loaded. The
 * message boxes take their texts from the instance remembered at attach.
 */
#include "PlancoreModule.h"

#include "SkuReviewServer.h"

#include "FilterGrid.h"

#include "afxdisp.h"
#include "GXInit.h"

#include "resources/Resource.h"
#include "win32/Module.h"
#include "win32/Errors.h"
#include "win32/Registry.h"
#include "window/DynLinkLibrary.h"
#include "window/ModuleState.h"
#include "window/WinApp.h"

#include <array>

namespace {

struct ModuleState {
    AFX_EXTENSION_MODULE extension{};
    BOOL attached = FALSE;
    HINSTANCE messages = nullptr;
};

// Function-local, so the state is built on the first call, whichever function here makes it.
ModuleState& State()
{
    static ModuleState state;
    return state;
}

HINSTANCE OwnInstance() { return GetModuleHandle("plancore.DLL"); }

struct OutsideServer {
    const char* library;
    const char* progId;
};

// In the order they are registered.
constexpr std::array<OutsideServer, 5> kOutsideServers{{
    {"SkuReview.dll", "SkuReview.SkuReview"},
    {"SkuReviewClient.dll", "SkuReviewClient.SkuReviewClient"},
    {"NoticeLogServer.dll", "NoticeLogServer.NotificationLog"},
    {"PageOutServer.dll", "PageOutServer.PrintObj"},
    {"PogUpkeepServer.dll", "PogUpkeepServer.PlanogramMaintenanceObj"},
}};

BOOL IsRegistered(const char* progId)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, progId, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(key);
    return TRUE;
}

void RegisterFromLibrary(const CString& path)
{
    HMODULE library = LoadLibrary(path);
    if (!library)
        return;
    using RegisterServer = HRESULT (*)();
    if (auto registerServer = reinterpret_cast<RegisterServer>(GetProcAddress(library, "DllRegisterServer")))
        registerServer();
    FreeLibrary(library);
}

// The folder of the library's file, with its last separator.
CString OwnFolder()
{
    char path[1024] = {};
    GetModuleFileName(OwnInstance(), path, sizeof path);
    CString file = path;
    int slash = file.ReverseFind('/');
    return slash < 0 ? CString() : file.Left(slash + 1);
}

}  // namespace

BOOL PlancoreDllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    ModuleState& state = State();
    if (reason == DLL_PROCESS_ATTACH) {
        // A second attach changes nothing, so the window classes and servers are not registered
        // twice.
        if (state.attached)
            return TRUE;
        state.messages = instance;
        GXInitForModule(instance);
        // On failure attached stays FALSE: __InitPlancoreDll then returns null, and a later call
        // tries the whole attach again.
        if (!AfxInitExtensionModule(state.extension, instance))
            return FALSE;
        state.attached = TRUE;
        CFilterGrid::RegisterClass(instance);
        RegisterOutsideServers(OwnFolder());
        // The item analysis server and the item approval object serve in the process.
        RegisterSkuReviewServers();
        return TRUE;
    }
    if (reason == DLL_PROCESS_DETACH && state.attached) {
        GXUnregisterClasses(instance);
        ::UnregisterClass(FILTERGRID_WNDCLASS, instance);
        AfxTermExtensionModule(state.extension);
        // Back to an empty structure, so a later attach begins as the first one did.
        state.extension = AFX_EXTENSION_MODULE{};
        state.attached = FALSE;
    }
    return TRUE;
}

CDynLinkLibrary* __InitPlancoreDll()
{
    if (!State().attached)
        PlancoreDllMain(OwnInstance(), DLL_PROCESS_ATTACH, nullptr);
    if (!State().attached)
        return nullptr;
    return new CDynLinkLibrary(State().extension);
}

void RegisterOutsideServers(const CString& folder)
{
    CoInitialize(nullptr);
    for (const OutsideServer& server : kOutsideServers) {
        if (IsRegistered(server.progId))
            continue;
        // A plain join, so the folder must bring its own separator: "C:/app/" gives
        // "C:/app/SkuReview.dll".
        RegisterFromLibrary(folder + server.library);
    }
}

// Before the first attach no instance is remembered, and the module found by name serves instead.
HINSTANCE PlancoreMessageModule() { return State().messages ? State().messages : OwnInstance(); }

void TableMessageBox(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(PlancoreMessageModule(), id, &arguments);
    va_end(arguments);
}

int TableMessageBoxYesNo(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    int result = TableMessageBoxYesNoV(PlancoreMessageModule(), id, &arguments);
    va_end(arguments);
    return result;
}

CString ResourceText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
