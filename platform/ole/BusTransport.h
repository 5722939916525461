// Internal: COM across processes over the D-Bus session bus (Qt D-Bus).
//
// Each process that offers or uses objects across processes has one OleBus on its session
// connection. Its objects live under /org/oxel/ole, all answering the interface
// org.oxel.ole.Dispatch:
//   /org/oxel/ole/object/N   an exported object: Invoke, GetIDsOfNames, QueryInterface,
//                            Release (the caller's references)
//   /org/oxel/ole/running/C  the running object of class C (bus name org.oxel.ole.Running.C
//                            while registered): Acquire
//   /org/oxel/ole/class/C    the class object of C (bus name org.oxel.ole.Class.C): Create
// C is the class id's 32 hex digits. An object handed to another process is exported with
// one reference for that peer; the peer's proxy gives its references back when it is
// released, and all of them go when the peer leaves the bus. Only peers of the same user
// are served.
#pragma once

#include "Variant.h"
#include "core/String.h"

#include <functional>

namespace oleimpl {

// Bus names and paths of a class id.
CString ClassKey(REFCLSID clsid);   // "C" + 32 hex digits
extern const char* const kRunningPrefix;
extern const char* const kClassPrefix;
extern const char* const kLaunchPrefix;

// True when the session bus can be reached (the connection is made on first use).
bool BusAvailable();
// This process's unique name on the bus ("" without a bus).
CString BusUniqueName();

// Claims a well-known name; queued behind an owner when bQueue. S_OK when owned now,
// MK_S_MONIKERALREADYREGISTERED when queued, E_FAIL without a bus or when refused.
HRESULT ClaimName(const CString& name, bool bQueue);
void ReleaseName(const CString& name);
// The unique name of the name's owner, "" when it has none.
CString NameOwner(const CString& name);

// What the local tables answer for calls from other processes.
struct LocalServices {
    // The running object of a class (AddRef'ed), or null.
    std::function<IUnknown*(const CString& classKey)> findRunning;
    // A new object from the class object of a class; an HRESULT when there is none.
    std::function<HRESULT(const CString& classKey, REFIID riid, IUnknown** ppunk)> createInstance;
};
void SetLocalServices(LocalServices services);

// Acquires the running object of the class from its owner: a proxy (MK_E_UNAVAILABLE when
// the owner has gone meanwhile).
HRESULT AcquireRunning(const CString& owner, const CString& classKey, IUnknown** ppunk);
// Creates an object through the class object the owner offers.
HRESULT CreateRemote(const CString& owner, const CString& classKey, REFIID riid, IUnknown** ppunk);

}  // namespace oleimpl
