/*
 * Holds one program-wide module state, made on first use, and a per-thread pointer that overrides
 * it. AFX_MAINTAIN_STATE2 saves and restores that pointer, so nested scopes must end in reverse
 * order.
 */
#include "window/ModuleState.h"

namespace {

AFX_MODULE_STATE& appState()
{
    static AFX_MODULE_STATE state;
    return state;
}

thread_local AFX_MODULE_STATE* t_current = nullptr;

}  // namespace

AFX_MODULE_STATE* AFXAPI AfxGetAppModuleState() { return &appState(); }

AFX_MODULE_STATE* AFXAPI AfxGetStaticModuleState() { return &appState(); }

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() { return t_current ? t_current : &appState(); }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevModuleState(t_current)
{
    // Null keeps the state already in force.
    if (pNewState)
        t_current = pNewState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_current = m_pPrevModuleState; }
