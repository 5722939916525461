// The COM run time: creating objects by class id (in the process, from a registered
// library's DllGetClassObject, or from a local server over the D-Bus session bus), the
// class objects a program offers, and the running object table.
//
// Registry (HKEY_CLASSES_ROOT, as an installer writes it):
//   <ProgID>\CLSID                 = {class id}
//   CLSID\{class id}\InprocServer32 = the library's file
//   CLSID\{class id}\LocalServer32  = the program's command line ("-Embedding" is added)
//
// Every call that goes to another process waits at most AfxOleGetCallTimeout(): a peer
// that is gone gives RPC_E_DISCONNECTED, one that does not answer RPC_E_TIMEOUT.
#pragma once

#include "Variant.h"

#define OLESTR(str) u##str

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define REGCLS_SINGLEUSE 0      // one object, then the class object leaves the bus
#define REGCLS_MULTIPLEUSE 1    // any number of objects

#define ACTIVEOBJECT_STRONG 0x0 // the table holds a reference
#define ACTIVEOBJECT_WEAK 0x1   // the object revokes itself before it goes

#define COINIT_APARTMENTTHREADED 0x2

HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();

// REGDB_E_CLASSNOTREG when no context of dwClsContext serves the class;
// CO_E_SERVER_EXEC_FAILURE when its program does not start or does not offer it in time.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
// Puts a newly created object into its running state. Every object here runs once it is
// created, so this asks it to answer for IUnknown: S_OK when it does, the failure of a
// server that is gone otherwise; E_INVALIDARG for no object.
HRESULT OleRun(LPUNKNOWN pUnknown);
// In-process class objects only (registered here or from a library).
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
// Offers a class object; with CLSCTX_LOCAL_SERVER also to other programs on the bus.
HRESULT CoRegisterClassObject(REFCLSID rclsid, LPUNKNOWN pUnk, DWORD dwClsContext, DWORD flags, LPDWORD lpdwRegister);
HRESULT CoRevokeClassObject(DWORD dwRegister);
// Takes this process's class objects off the bus, so that no new client reaches a program
// that is ending; in-process creation goes on.
HRESULT CoSuspendClassObjects();

// The class id registered for a ProgID; CO_E_CLASSSTRING when there is none.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
HRESULT CLSIDFromProgID(LPCTSTR lpszProgID, LPCLSID lpclsid);

// The running object table: one registration per object, found by class id by every
// program of the user's session (one bus name per registered class). MK_E_UNAVAILABLE
// when no object of the class is registered.
HRESULT GetActiveObject(REFCLSID rclsid, LPVOID pvReserved, LPUNKNOWN* ppunk);
HRESULT RegisterActiveObject(LPUNKNOWN punk, REFCLSID rclsid, DWORD dwFlags, LPDWORD pdwRegister);
HRESULT RevokeActiveObject(DWORD dwRegister, LPVOID pvReserved);

// How long a call to another process may take (milliseconds; 30000 unless set), also the
// time a started server has to offer its class.
void AfxOleSetCallTimeout(DWORD dwMilliseconds);
DWORD AfxOleGetCallTimeout();
