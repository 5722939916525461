// COleObjectFactory: the class object of an automation class. Each factory is a static
// object (IMPLEMENT_OLECREATE) of the program or library that holds the class; creating an
// object makes a new instance of the class's run-time class (DECLARE_DYNCREATE), which
// enables automation in its constructor.
#pragma once

#include "ComRuntime.h"
#include "core/Object.h"
#include "window/CmdTarget.h"

class COleObjectFactory : public CCmdTarget {
    DECLARE_DYNAMIC(COleObjectFactory)
public:
    // bMultiInstance: each object in a program of its own (single-use class object);
    // FALSE lets one running program serve every client.
    COleObjectFactory(REFCLSID clsid, CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCTSTR lpszProgID);
    ~COleObjectFactory() override;

    REFCLSID GetClassID() const { return m_clsid; }
    LPCTSTR GetProgID() const { return m_lpszProgID; }
    BOOL IsRegistered() const { return m_dwRegister != 0; }

    // Offers the class object to other programs (CoRegisterClassObject, local server).
    BOOL Register();
    void Revoke();
    static BOOL PASCAL RegisterAll();
    static void PASCAL RevokeAll();
    // Writes (or removes) the registry entries of every factory of this module: its ProgID,
    // the class id, and the module as local server (the program) or in-process server (a
    // library).
    static BOOL PASCAL UpdateRegistryAll(BOOL bRegister = TRUE);
    virtual BOOL UpdateRegistry(BOOL bRegister = TRUE);

    // A new object of the class; null when it cannot be made.
    virtual CCmdTarget* OnCreateObject();
    // The factory's IClassFactory (no reference added).
    IClassFactory* GetClassFactory();

protected:
    CLSID m_clsid;
    CRuntimeClass* m_pRuntimeClass;
    BOOL m_bMultiInstance;
    LPCTSTR m_lpszProgID;
    DWORD m_dwRegister = 0;

private:
    class XClassFactory;
    std::unique_ptr<XClassFactory> m_xClassFactory;
    friend HRESULT AFXAPI AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
};

// For a library's DllGetClassObject and DllCanUnloadNow: the class objects of its factories.
HRESULT AFXAPI AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
HRESULT AFXAPI AfxDllCanUnloadNow();
// The file of the module this copy of the library is linked into, and whether it is the
// program (not a shared library).
CString AFXAPI AfxOleModuleFileName(BOOL* pbProgram = nullptr);

#define DECLARE_OLECREATE(class_name)          \
public:                                        \
    static COleObjectFactory factory;          \
    static const GUID guid;

#define IMPLEMENT_OLECREATE(class_name, external_name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)      \
    const GUID class_name::guid = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}};                        \
    COleObjectFactory class_name::factory(class_name::guid, RUNTIME_CLASS(class_name), FALSE, external_name);

// The exports of an in-process server library: DllGetClassObject and DllCanUnloadNow over
// the library's factories, DllRegisterServer and DllUnregisterServer writing and removing
// their registry entries (the library as InprocServer32). Write it once in the library.
#define IMPLEMENT_OLE_SERVER_LIBRARY()                                                                   \
    extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, \
                                                                               LPVOID* ppv)            \
    {                                                                                                    \
        return AfxDllGetClassObject(rclsid, riid, ppv);                                                  \
    }                                                                                                    \
    extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() { return AfxDllCanUnloadNow(); } \
    extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer()                        \
    {                                                                                                    \
        return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : E_FAIL;                               \
    }                                                                                                    \
    extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer()                      \
    {                                                                                                    \
        return COleObjectFactory::UpdateRegistryAll(FALSE) ? S_OK : E_FAIL;                              \
    }
