// The modeling server's class and dual interface, as the Modeling Manager calls it and as a
// server offers it: methods by position after IDispatch's seven, dispatch id = position.
// Texts travel as BSTR, numbers as 32-bit integers; every method returns an HRESULT.
#pragma once

#include "ComBase.h"
#include "Variant.h"

// {B84CD6AE-7B88-11D5-8063-0050DAD5B11F}
inline const CLSID CLSID_ModelingServer = {0xB84CD6AE, 0x7B88, 0x11D5, {0x80, 0x63, 0x00, 0x50, 0xDA, 0xD5, 0xB1, 0x1F}};
// {B84CD6AD-7B88-11D5-8063-0050DAD5B11F}
inline const IID IID_IModelingServer = {0xB84CD6AD, 0x7B88, 0x11D5, {0x80, 0x63, 0x00, 0x50, 0xDA, 0xD5, 0xB1, 0x1F}};

enum ModelingServerMethod : int {
    kModelingReserved1 = 1,  // positions 1 to 4 and 6: offered, not called
    kModelingReserved2 = 2,
    kModelingReserved3 = 3,
    kModelingReserved4 = 4,
    kRunModeling = 5,
    kModelingReserved6 = 6,
    kSetExecutablePath = 7,
    kSetUserLogon = 8,
    kSetWebApplication = 9,
    kSetWorkspaceServer = 10,
};

struct IModelingServer : IDispatch {
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT Reserved2() = 0;
    virtual HRESULT Reserved3() = 0;
    virtual HRESULT Reserved4() = 0;
    virtual HRESULT RunModeling(LONG resultId, LONG instanceId, LONG merchId, LONG merchLevel, LONG storeId,
                                BSTR dataSource, BSTR databaseName, BSTR serverName, BSTR loginUser,
                                BSTR loginPassword) = 0;
    virtual HRESULT Reserved6() = 0;
    virtual HRESULT SetExecutablePath(BSTR path) = 0;
    virtual HRESULT SetUserLogon(BSTR user, BSTR password) = 0;
    virtual HRESULT SetWebApplication(BSTR url, BSTR server) = 0;
    virtual HRESULT SetWorkspaceServer(LONG useWorkspace, BSTR name, BSTR port, BSTR user, BSTR password) = 0;
};

// Describes the interface for calls to a server of another process (once is enough; again is
// harmless).
void RegisterModelingServerInterface();
