// Module state: which module's application, instance and resources the framework uses while a
// piece of code runs. The program and the libraries linked into it share the program's state;
// AFX_MANAGE_STATE makes a state current for the rest of a scope and puts the previous one back.
#pragma once

#include "core/Types.h"
#include "win32/Handles.h"

class CWinApp;

struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = nullptr;          // null: the application object
    HINSTANCE m_hCurrentInstanceHandle = nullptr; // null: the program's module
    HINSTANCE m_hCurrentResourceHandle = nullptr; // null: the current resource module of the chain
    LPCTSTR m_lpszCurrentAppName = nullptr;
    BOOL m_bDLL = FALSE;
    BOOL m_bSystem = FALSE;
};

// The state in force on this thread (the application's unless a scope made another current).
AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// The state of the application module.
AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState();
// The state of the module the calling code is linked into: here always the program's.
AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState();

// Makes a module state current on this thread while it lives.
class AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};
typedef AFX_MAINTAIN_STATE2 AFX_MAINTAIN_STATE;

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)
