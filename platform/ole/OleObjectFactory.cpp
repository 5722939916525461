/*
 * Publishes the module's automation classes to COM and creates their objects. Each factory joins a
 * module-wide list when constructed, and registration, revocation, registry updates and the
 * library's class lookup all walk that list. A client's request reaches the nested XClassFactory,
 * which forwards creation to OnCreateObject and shares the reference count of the factory that
 * owns it. UpdateRegistry chooses between a local and an in-process server entry by finding out
 * which file this code was loaded from.
 */
#include "OleObjectFactory.h"

#include "OleInit.h"
#include "core/Exception.h"
#include "win32/Errors.h"
#include "win32/Registry.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <vector>

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)

namespace {

// The factories of this module (the program, or the library this copy is linked into).
std::vector<COleObjectFactory*>& Factories()
{
    // Created on first use, because static factories in other source files may be constructed
    // before this file's own statics. It is never deleted, so factories destroyed at exit can
    // still leave the list.
    static std::vector<COleObjectFactory*>* factories = new std::vector<COleObjectFactory*>;
    return *factories;
}

// Only its address is used: dladdr maps it to the file that contains this copy of the code.
void ModuleMarker() {}

}  // namespace

class COleObjectFactory::XClassFactory final : public IClassFactory {
public:
    explicit XClassFactory(COleObjectFactory* pFactory) : m_pFactory(pFactory) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid != IID_IUnknown && riid != IID_IClassFactory) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    // The factory is a static object of its module: references do not own it.
    ULONG AddRef() override { return m_pFactory->InternalAddRef(); }
    // The count cannot fall below 1 through this interface: at 2 the call goes to InternalRelease,
    // at 1 it just answers 1. A surplus release by a client therefore leaves the static factory
    // alone.
    ULONG Release() override { return m_pFactory->m_dwRef > 1 ? m_pFactory->InternalRelease() : 1; }
    HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        // Objects cannot be made part of an outer object, so a controlling unknown is refused
        // before anything is created.
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        CCmdTarget* pTarget = nullptr;
        try {
            pTarget = m_pFactory->OnCreateObject();
        } catch (CException* e) {
            // A framework exception must not cross the COM call; it is dropped here and the null
            // target is reported as E_OUTOFMEMORY.
            e->Delete();
        }
        if (!pTarget)
            return E_OUTOFMEMORY;
        HRESULT hr = static_cast<HRESULT>(pTarget->InternalQueryInterface(&riid, ppv));
        // After a successful query the client's reference keeps the object alive; after a failed
        // one this lets go of the new object.
        pTarget->InternalRelease();   // the creation's own reference
        return hr;
    }
    HRESULT LockServer(BOOL fLock) override
    {
        if (fLock)
            AfxOleLockApp();
        else
            AfxOleUnlockApp();
        return S_OK;
    }

private:
    COleObjectFactory* m_pFactory;
};

COleObjectFactory::COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCTSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance), m_lpszProgID(lpszProgID),
      m_xClassFactory(std::make_unique<XClassFactory>(this))
{
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    // Static destruction: the class tables may already refuse calls, so only leave the list.
    auto& list = Factories();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

IClassFactory* COleObjectFactory::GetClassFactory() { return m_xClassFactory.get(); }

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    CObject* pObject = m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr;
    auto* pTarget = dynamic_cast<CCmdTarget*>(pObject);
    // An object that is not a CCmdTarget cannot be handed out, so it is deleted here and the
    // caller gets null.
    if (pObject && !pTarget)
        delete pObject;
    return pTarget;
}

BOOL COleObjectFactory::Register()
{
    // Registering twice counts as success and keeps the first cookie, which Revoke needs.
    if (m_dwRegister)
        return TRUE;
    HRESULT hr = CoRegisterClassObject(m_clsid, GetClassFactory(), CLSCTX_LOCAL_SERVER,
                                       m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE, &m_dwRegister);
    return SUCCEEDED(hr);
}

void COleObjectFactory::Revoke()
{
    if (!m_dwRegister)
        return;
    CoRevokeClassObject(m_dwRegister);
    // A zero cookie marks the factory as unregistered, so Register can be called again.
    m_dwRegister = 0;
}

BOOL PASCAL COleObjectFactory::RegisterAll()
{
    BOOL result = TRUE;
    // The call stands before the && so that one failure does not stop the remaining factories from
    // being registered.
    for (COleObjectFactory* f : Factories())
        result = f->Register() && result;
    return result;
}

void PASCAL COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* f : Factories())
        f->Revoke();
}

BOOL PASCAL COleObjectFactory::UpdateRegistryAll(BOOL bRegister)
{
    BOOL result = TRUE;
    for (COleObjectFactory* f : Factories())
        result = f->UpdateRegistry(bRegister) && result;
    return result;
}

CString AFXAPI AfxOleModuleFileName(BOOL* pbProgram)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path program = fs::canonical("/proc/self/exe", ec);
    Dl_info info{};
    fs::path module;
    if (dladdr(reinterpret_cast<void*>(&ModuleMarker), &info) && info.dli_fname && *info.dli_fname)
        module = fs::canonical(info.dli_fname, ec);
    // Falls back to the program when the module's path is unknown or cannot be resolved. Both
    // paths are canonical, so a symbolic link to the program still compares equal.
    bool isProgram = module.empty() || ec || module == program;
    if (pbProgram)
        *pbProgram = isProgram;
    return CString((isProgram ? program : module).string());
}

namespace {

LONG SetDefault(const CString& subKey, const CString& value)
{
    return RegSetValue(HKEY_CLASSES_ROOT, subKey, REG_SZ, value, static_cast<DWORD>(value.GetLength()));
}

void DeleteTree(const CString& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char name[512];
    // The names are collected before anything is deleted, since removing subkeys during the
    // enumeration would shift the indexes and skip some.
    std::vector<CString> children;
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i)
        children.push_back(subKey + "\\" + name);
    RegCloseKey(key);
    for (const CString& child : children)
        DeleteTree(child);
    // The key goes last, when its children have been removed.
    RegDeleteKey(HKEY_CLASSES_ROOT, subKey);
}

}  // namespace

BOOL COleObjectFactory::UpdateRegistry(BOOL bRegister)
{
    // Room for the braced text form of a GUID: 36 characters, two braces and the terminator make
    // 39.
    TCHAR clsid[39];
    AfxGuidToText(m_clsid, clsid);
    const CString progId = m_lpszProgID ? m_lpszProgID : "";
    const CString classKey = CString("CLSID\\") + clsid;
    // Removal reports TRUE even when the keys were not there, so unregistering can be repeated.
    if (!bRegister) {
        if (!progId.IsEmpty())
            DeleteTree(progId);
        DeleteTree(classKey);
        return TRUE;
    }
    BOOL isProgram = TRUE;
    CString file = AfxOleModuleFileName(&isProgram);
    bool ok = true;
    // The ProgID and the class key point at each other, so either can be looked up from the other.
    // A class without a ProgID gets only its server entry.
    if (!progId.IsEmpty()) {
        ok = SetDefault(progId, progId) == ERROR_SUCCESS && SetDefault(progId + "\\CLSID", clsid) == ERROR_SUCCESS &&
             SetDefault(classKey, progId) == ERROR_SUCCESS && SetDefault(classKey + "\\ProgID", progId) == ERROR_SUCCESS;
    }
    if (isProgram) {
        ok = ok && SetDefault(classKey + "\\LocalServer32", file) == ERROR_SUCCESS;
        // Drops the entry of the other server kind, so a class that moved from a library to the
        // program is not still found in the library.
        DeleteTree(classKey + "\\InprocServer32");
    } else {
        ok = ok && SetDefault(classKey + "\\InprocServer32", file) == ERROR_SUCCESS;
        DeleteTree(classKey + "\\LocalServer32");
    }
    return ok;
}

HRESULT AFXAPI AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (COleObjectFactory* f : Factories())
        if (f->m_clsid == rclsid)
            return f->GetClassFactory()->QueryInterface(riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
}

// S_FALSE tells COM to keep the library loaded, so its static factories stay valid for clients.
HRESULT AFXAPI AfxDllCanUnloadNow() { return S_FALSE; }
