// The results COM server's application object and the library's exported entry points.
#include "AutoOutcomeCOM.h"

#include "resource.h"

#include "Registrar.h"
#include "afxdisp.h"
#include "resources/Resource.h"
#include "win32/Module.h"
#include "window/ModuleState.h"

#include <string>

CAutoOutcomeCOMApp theApp;

namespace {

// The module's own resource set, registered under the library's name.
const char* const kModuleName = "AutoOutcomeCOM.dll";

// The library's start and end, as the loader's notifications run them.
struct ModuleLifetime {
    // theApp is defined earlier in this source file, so it is constructed before this object and
    // destroyed after it. Moving g_moduleLifetime above it would start an application object that
    // does not exist yet.
    ModuleLifetime() { theApp.InitInstance(); }
    ~ModuleLifetime() { theApp.ExitInstance(); }
} g_moduleLifetime;

// A resource of the module as text ("" when missing).
std::string ResourceText(LPCTSTR name, LPCTSTR type)
{
    HMODULE module = GetModuleHandle(kModuleName);
    HRSRC found = FindResource(module, name, type);
    if (!found)
        return {};
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The length comes from the resource itself, since resource data need not end in a zero byte.
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

HRESULT UpdateRegistration(BOOL bRegister)
{
    const std::string script = ResourceText(MAKEINTRESOURCE(IDR_EXPORTAUTOOUTCOME), "REGISTRY");
    const std::string typeLibrary = ResourceText(MAKEINTRESOURCE(1), "TYPELIB");
    // Both resources are checked before anything is written, so a missing one leaves the registry
    // as it was.
    if (script.empty() || typeLibrary.empty())
        return E_FAIL;
    const std::string module = static_cast<LPCTSTR>(theApp.GetModuleFile());
    HRESULT hr = AfxOleUpdateRegistryFromScript(script.c_str(), {{"MODULE", module}}, bRegister);
    HRESULT typeLib = AfxOleRegisterTypeLib(typeLibrary.c_str(), module.c_str(), bRegister);
    // Both steps have run by now, even when the script failed. The script's error wins; otherwise
    // the type library's result is returned.
    return FAILED(hr) ? hr : typeLib;
}

}  // namespace

CAutoOutcomeCOMApp::CAutoOutcomeCOMApp() : CWinApp("AutoOutcomeCOM") {}

BOOL CAutoOutcomeCOMApp::InitInstance()
{
    // UpdateRegistration puts this path in place of MODULE in the script, so it has to be recorded
    // before DllRegisterServer can be called.
    m_strModule = AfxOleModuleFileName();
    return CWinApp::InitInstance();
}

int CAutoOutcomeCOMApp::ExitInstance() { return CWinApp::ExitInstance(); }

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    // The host calls in with its own module state current. The macro switches to this library's
    // state and switches back on return, so it comes first in the exported functions.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxDllGetClassObject(rclsid, riid, ppv);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Unloading needs both answers: the class factories' and the application lock count, which
    // each live CExportAutoOutcome raises by one.
    return AfxDllCanUnloadNow() == S_OK && AfxOleCanExitApp() ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return UpdateRegistration(TRUE);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return UpdateRegistration(FALSE);
}
