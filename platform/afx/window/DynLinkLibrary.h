// Extension libraries: the record a library fills when it is attached, and the link object
// that joins its resources to the application's resource chain.
#pragma once

#include "window/CmdTarget.h"
#include "win32/Module.h"

// What an extension library keeps about itself from attach to detach.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;    // the library
    HMODULE hResource = nullptr;  // where its resources come from: the library or its language set
};

// Fills the record for the library `hModule` (its resources are its own until the library
// names a language set); FALSE for a module that is not loaded.
BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Ends the record: deletes the link objects made on it (with bAll, every library's).
void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Joins a library's resources (its language set first, then the library) to the end of the
// application's resource chain while it lives. AfxTermExtensionModule deletes it.
class CDynLinkLibrary : public CCmdTarget {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;   // a library of the framework itself
};
