// The application's configuration manager and the services of the background
// configuration thread.
#include "shell/RivletApp.h"
#include "shell/SecThreadCntrl.h"

#include "CfgMgr.h"

// Neither test creates a controller, so asking for the manager never sets up the background side.
CCfgMgr* CRivletApp::GetCfgMgr()
{
    // One owner each: the thread's manager stays the controller's, this one the application's.
    if (m_pSecThreadCntrl) {
        if (CCfgMgr* pThreadMgr = m_pSecThreadCntrl->GetCfgMgr())
            return pThreadMgr;
    }
    if (!m_pCfgMgr)
        m_pCfgMgr = new CCfgMgr(GetLorvantiDb());
    return m_pCfgMgr;
}

CSecThreadCntrl* CRivletApp::GetSecThreadCntrl()
{
    if (!m_pSecThreadCntrl)
        m_pSecThreadCntrl = new CSecThreadCntrl;
    return m_pSecThreadCntrl;
}

// A failed Init leaves the controller in place, so GetDefaultSet asks it from then on.
BOOL CRivletApp::RunSecThread()
{
    CSecThreadCntrl* pCntrl = GetSecThreadCntrl();
    if (!pCntrl->Init())
        return 0;
    return pCntrl->BeginSecThread() ? 1 : 0;
}

void CRivletApp::IEditPlease(UINT setType) { GetSecThreadCntrl()->RetrieveDefaultSet(setType); }

// Without a controller the set comes straight from the manager. With one, a set it cannot give yet
// is not waited for: the user is told to try later and the caller gets null.
CCfgSet* CRivletApp::GetDefaultSet(UINT setType)
{
    if (!m_pSecThreadCntrl) {
        CCfgMgr* pCfgMgr = GetCfgMgr();
        return pCfgMgr ? pCfgMgr->GetDefaultSet(setType, 1) : nullptr;
    }
    CCfgSet* pSet = m_pSecThreadCntrl->GetCfgSet(setType);
    if (!pSet) {
        AfxMessageBox("Try get editor later", MB_OK);
        return nullptr;
    }
    if (auto* pGrid = dynamic_cast<CGridSet*>(pSet))
        pGrid->SetDelete(0);
    // Each hand-out of a controller's set counts one more reference.
    pSet->IncrementRefCount();
    return pSet;
}

// Without a controller the set is not taken over.
void CRivletApp::SetDefaultSet(UINT setType, CCfgSet* pSet)
{
    if (m_pSecThreadCntrl)
        m_pSecThreadCntrl->SetCfgSet(pSet, setType);
}

void CRivletApp::KillSecThreadCntrl()
{
    delete m_pSecThreadCntrl;
    // Cleared so that the next GetSecThreadCntrl makes a new controller.
    m_pSecThreadCntrl = nullptr;
}
