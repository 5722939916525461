/*
 * Runs a worker thread that loads default sets while the user-interface thread stays free. A
 * request writes the set type and command into the block, raises the busy flag and signals the
 * command event; the thread takes the command, clears the block, loads through its own manager and
 * posts a message when done. The handlers for those messages then hand over the next request. The
 * block, manager pointer and set map are guarded by one critical section, while the busy flag is
 * atomic. Init must come before BeginSecThread, because the thread waits on an event and reads a
 * block that Init makes.
 */
#include "shell/SecThreadCntrl.h"

#include "CfgMgr.h"
#include "LorvantiDb.h"

#include "afxwin.h"

#include "MainFrameMessages.h"

namespace {
// The only set types whose loaded sets are kept.
const DWORD kKeptTypes[] = {19, 20};
// After a load of this type the thread loads kFollowUpType, when nothing else waits.
const DWORD kLeadType = 20;
const DWORD kFollowUpType = 19;

// Holds the controller's lock for a scope.
class CSecLock {
public:
    explicit CSecLock(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
    ~CSecLock() { LeaveCriticalSection(&m_lock); }
    // A copy would leave the critical section a second time, so copying is ruled out.
    CSecLock(const CSecLock&) = delete;
    CSecLock& operator=(const CSecLock&) = delete;

private:
    CRITICAL_SECTION& m_lock;
};

bool IsKeptType(DWORD type) { return type == kKeptTypes[0] || type == kKeptTypes[1]; }
}  // namespace

CSecThreadCntrl::CSecThreadCntrl() { InitializeCriticalSection(&m_Lock); }

CSecThreadCntrl::~CSecThreadCntrl()
{
    // The thread must end first, since it uses everything released below. The lock goes last
    // because DeleteAllGridSet and SetCfgMgr still enter it.
    if (m_bThreadRunning)
        KillSecThread();
    DeleteAllGridSet();
    SetCfgMgr(nullptr);
    for (HANDLE* event : {&m_hCmdEvent, &m_hDoneEvent, &m_hEndedEvent}) {
        if (*event)
            CloseHandle(*event);
        *event = nullptr;
    }
    delete m_pCmdBlock;
    DeleteCriticalSection(&m_Lock);
}

BOOL CSecThreadCntrl::Init()
{
    {
        CSecLock lock(m_Lock);
        if (!m_pCmdBlock)
            m_pCmdBlock = new CmdBlock;
        m_pCmdBlock->command = CMD_NONE;
        m_pCmdBlock->setType = 0;
    }
    m_bStarted = 0;
    m_bBusy = 0;
    for (HANDLE* event : {&m_hCmdEvent, &m_hDoneEvent}) {
        if (!*event)
            *event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        if (!*event)
            return 0;
        // An event kept from an earlier Init may still be signalled. Left so, it would wake the
        // thread with command 0, which RunThread answers with ERR_UNKNOWN_COMMAND and its end.
        ResetEvent(*event);
    }
    if (!m_hEndedEvent)
        m_hEndedEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!m_hEndedEvent)
        return 0;
    CSecLock lock(m_Lock);
    if (!m_pSets)
        m_pSets = new CMapWordToPtr(10);
    return 1;
}

BOOL CSecThreadCntrl::BeginSecThread()
{
    // One thread per controller: a second would share the command block with the first.
    if (m_bThreadRunning || !m_pCmdBlock || !m_hCmdEvent)
        return 0;
    CWnd* pMain = AfxGetMainWnd();
    m_hMainWnd = pMain ? pMain->GetSafeHwnd() : nullptr;
    // The event is manual-reset and stays signalled after an earlier thread; without the reset
    // KillSecThread would return while the new thread still runs.
    ResetEvent(m_hEndedEvent);
    if (!AfxBeginThread(SecThreadProc, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr))
        return 0;
    m_bThreadRunning = 1;
    m_bBusy = 1;
    return 1;
}

DWORD CSecThreadCntrl::GetComand()
{
    CSecLock lock(m_Lock);
    return m_pCmdBlock ? m_pCmdBlock->command : static_cast<DWORD>(CMD_NONE);
}

void CSecThreadCntrl::SetComand(DWORD command)
{
    CSecLock lock(m_Lock);
    if (m_pCmdBlock)
        m_pCmdBlock->command = command;
}

DWORD CSecThreadCntrl::GetdwMsg()
{
    CSecLock lock(m_Lock);
    return m_pCmdBlock ? m_pCmdBlock->setType : 0;
}

void CSecThreadCntrl::SetMsg(DWORD setType)
{
    CSecLock lock(m_Lock);
    if (m_pCmdBlock)
        m_pCmdBlock->setType = setType;
}

WORD CSecThreadCntrl::GetState()
{
    CSecLock lock(m_Lock);
    return m_pCmdBlock ? m_pCmdBlock->state : 0;
}

void CSecThreadCntrl::SetState(WORD state)
{
    CSecLock lock(m_Lock);
    if (m_pCmdBlock)
        m_pCmdBlock->state = state;
}

CString CSecThreadCntrl::GetMsg()
{
    CSecLock lock(m_Lock);
    // Building the copy from the character pointer gives the caller its own buffer, not one shared
    // with the block across threads.
    return m_pCmdBlock ? CString(m_pCmdBlock->message.GetString()) : CString();
}

void CSecThreadCntrl::SetMsg(const CString& text)
{
    CSecLock lock(m_Lock);
    if (m_pCmdBlock)
        m_pCmdBlock->message = CString(text.GetString());
}

void CSecThreadCntrl::ClearComand()
{
    // The type goes first: once the command reads CMD_NONE the other thread may fill the block,
    // and a later clearing would wipe its new type.
    SetMsg(static_cast<DWORD>(0));
    SetComand(CMD_NONE);
}

void CSecThreadCntrl::SetBusy(int busy)
{
    CSecLock lock(m_Lock);
    m_bBusy = busy;
}

BOOL CSecThreadCntrl::GetFlag() const { return m_bStarted && !m_bBusy ? 1 : 0; }

CCfgMgr* CSecThreadCntrl::GetCfgMgr()
{
    CSecLock lock(m_Lock);
    return m_pCfgMgr;
}

void CSecThreadCntrl::SetCfgMgr(CCfgMgr* pCfgMgr)
{
    CSecLock lock(m_Lock);
    // The controller owns the manager. Passing the pointer it already holds must not delete it,
    // and null just deletes the old one.
    if (m_pCfgMgr != pCfgMgr)
        delete m_pCfgMgr;
    m_pCfgMgr = pCfgMgr;
}

void CSecThreadCntrl::SetCfgSet(CCfgSet* pSet, DWORD type)
{
    if (!IsKeptType(type))
        return;
    CSecLock lock(m_Lock);
    if (!m_pSets)
        return;
    void* pOld = nullptr;
    // A set loaded again replaces the one kept before; holders of the old one keep theirs.
    if (m_pSets->Lookup(static_cast<WORD>(type), pOld) && pOld && pOld != pSet) {
        auto* pOldSet = static_cast<CCfgSet*>(pOld);
        if (auto* pGrid = dynamic_cast<CGridSet*>(pOldSet))
            pGrid->SetDelete(1);
        pOldSet->DecrementRefCount();
        pOldSet->Release();
    }
    m_pSets->SetAt(static_cast<WORD>(type), pSet);
}

CCfgSet* CSecThreadCntrl::GetCfgSet(DWORD type)
{
    CSecLock lock(m_Lock);
    void* pSet = nullptr;
    // No reference is added for the caller; the one held belongs to the map. Null means no map or
    // nothing stored under the type.
    if (!m_pSets || !m_pSets->Lookup(static_cast<WORD>(type), pSet))
        return nullptr;
    return static_cast<CCfgSet*>(pSet);
}

int CSecThreadCntrl::GetNumberOfCfgSet()
{
    CSecLock lock(m_Lock);
    return m_pSets ? static_cast<int>(m_pSets->GetCount()) : 0;
}

void CSecThreadCntrl::RetrieveDefaultSet(DWORD type)
{
    // With a load of 19 running, a request for 20 is kept here; a further request for 19 would
    // overwrite it, so only the latest survives.
    if (!GetFlag()) {
        m_dwPendingType = type;
        m_dwPendingCmd = CMD_LOAD_DEFAULT_SET;
        return;
    }
    // The event is signalled last, because the thread reads the command and type as soon as it
    // wakes.
    SetMsg(type);
    SetComand(CMD_LOAD_DEFAULT_SET);
    m_bBusy = 1;
    SetEvent(m_hCmdEvent);
}

void CSecThreadCntrl::HandOverPending()
{
    SetMsg(m_dwPendingType);
    m_dwPendingType = 0;
    SetComand(m_dwPendingCmd);
    m_dwPendingCmd = 0;
    m_bBusy = 1;
    SetEvent(m_hCmdEvent);
}

void CSecThreadCntrl::OnSecThreadStart()
{
    m_bStarted = 1;
    if (GetComand() != CMD_NONE)
        return;
    // The thread waits for its first command now: ready, or at once busy with the pending one.
    m_bBusy = 0;
    if (m_dwPendingCmd)
        HandOverPending();
}

void CSecThreadCntrl::OnSecThreadDone(DWORD type)
{
    m_bBusy = 0;
    // The block is refilled only when the thread has taken the last command. A pending request
    // also takes the place of the follow-up: with nothing pending, a finished 20 asks for 19, and
    // a finished 19 asks for nothing.
    if (GetComand() == CMD_NONE && m_dwPendingCmd) {
        HandOverPending();
        return;
    }
    if (type == kLeadType)
        RetrieveDefaultSet(kFollowUpType);
}

void CSecThreadCntrl::KillSecThread()
{
    SetComand(CMD_QUIT);
    SetEvent(m_hCmdEvent);
    // A load in progress is finished first, so this can block for as long as the load takes.
    WaitForSingleObject(m_hEndedEvent, INFINITE);
    m_bThreadRunning = 0;
    m_bStarted = 0;
}

void CSecThreadCntrl::DeleteAllGridSet()
{
    CMapWordToPtr* pSets = nullptr;
    {
        // The map is detached under the lock and emptied outside it, so other threads see no map
        // at all, not a half-released one.
        CSecLock lock(m_Lock);
        pSets = m_pSets;
        m_pSets = nullptr;
    }
    if (!pSets)
        return;
    POSITION pos = pSets->GetStartPosition();
    while (pos) {
        WORD type = 0;
        void* pValue = nullptr;
        pSets->GetNextAssoc(pos, type, pValue);
        auto* pSet = static_cast<CCfgSet*>(pValue);
        if (!pSet)
            continue;
        if (auto* pGrid = dynamic_cast<CGridSet*>(pSet))
            pGrid->SetDelete(1);
        pSet->DecrementRefCount();
        pSet->Release();
    }
    delete pSets;
}

void CSecThreadCntrl::Post(UINT message, LPARAM lParam)
{
    // Posting does not wait for the receiver. A sent message would deadlock when the main window's
    // thread is blocked in KillSecThread.
    if (m_hMainWnd)
        ::PostMessage(m_hMainWnd, message, 0, lParam);
}

CCfgMgr* CSecThreadCntrl::TakeCfgMgr()
{
    if (CCfgMgr* pCfgMgr = GetCfgMgr())
        return pCfgMgr;
    // The worker's own connection: the user-interface thread's stays its own.
    auto* pDb = new CLorvantiDb(CLorvantiDb::usePrivate);
    // Connect gives up, not open, after its third failure in a row.
    for (;;) {
        // An exception is dropped and the connection tried again; the loop ends only when Connect
        // returns normally, so IsOpen below decides whether it worked.
        try {
            pDb->Connect();
            break;
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    if (!pDb->IsOpen()) {
        delete pDb;
        return nullptr;
    }
    auto* pCfgMgr = new CCfgMgr(pDb, TRUE);
    SetCfgMgr(pCfgMgr);
    return pCfgMgr;
}

UINT CSecThreadCntrl::SecThreadProc(LPVOID pParam)
{
    auto* pCntrl = static_cast<CSecThreadCntrl*>(pParam);
    HANDLE ended = pCntrl->m_hEndedEvent;
    const UINT code = pCntrl->RunThread();
    // The last touch of the controller: once this is signalled it may be gone.
    SetEvent(ended);
    return code;
}

UINT CSecThreadCntrl::RunThread()
{
    Post(WM_SEC_THREAD_START, 0);
    for (;;) {
        if (WaitForSingleObject(m_hCmdEvent, INFINITE) != WAIT_OBJECT_0) {
            Post(WM_SEC_THREAD_ERROR, ERR_WAIT);
            return 1;
        }
        const DWORD command = GetComand();
        if (command == CMD_QUIT) {
            ClearComand();
            SetBusy(1);
            SetEvent(m_hDoneEvent);
            return 0;
        }
        if (command != CMD_LOAD_DEFAULT_SET) {
            Post(WM_SEC_THREAD_ERROR, ERR_UNKNOWN_COMMAND);
            return 1;
        }
        const DWORD type = GetdwMsg();
        // Cleared before the load, not after it, so that a command written meanwhile, such as
        // CMD_QUIT, is still there at the next wait.
        ClearComand();
        SetBusy(1);
        CCfgMgr* pCfgMgr = TakeCfgMgr();
        // The error exits from here on leave the busy flag raised, so GetFlag does not report a
        // dead thread as ready.
        if (!pCfgMgr) {
            Post(WM_SEC_THREAD_ERROR, ERR_NO_CFGMGR);
            return 1;
        }
        CCfgSet* pSet = pCfgMgr->GetDefaultSet(type, 0);
        if (!pSet) {
            Post(WM_SEC_THREAD_ERROR, ERR_NO_DEFAULT_SET);
            return 1;
        }
        // A kept set passes its reference to the map; for another type the reference is dropped
        // here, and just the completion message remains.
        if (IsKeptType(type)) {
            SetCfgSet(pSet, type);
        } else {
            pSet->DecrementRefCount();
            pSet->Release();
        }
        SetBusy(0);
        Post(WM_SEC_THREAD_DONE, static_cast<LPARAM>(type));
    }
}
