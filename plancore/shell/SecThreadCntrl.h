// CSecThreadCntrl: the controller of the background configuration thread. It hands the
// thread one command at a time through a command block and an event (a waiting request is
// kept as the single pending one), keeps the configuration manager the thread works with and
// the default sets it loaded (types 19 and 20), and stops the thread when it goes. The
// thread reports to the main window with WM_SEC_THREAD_START, _DONE and _ERROR, which the
// main frame hands back here.
#pragma once

#include "afx.h"
#include "afxcoll.h"

#include "CfgSet.h"

#include "win32/Synchronization.h"

#include <atomic>

class CCfgMgr;

class CSecThreadCntrl : public CObject {
public:
    // Commands of the block.
    enum { CMD_NONE = 0, CMD_QUIT = 100, CMD_LOAD_DEFAULT_SET = 101 };
    // lParam of WM_SEC_THREAD_ERROR.
    enum { ERR_WAIT = 1, ERR_NO_CFGMGR = 2, ERR_NO_DEFAULT_SET = 3, ERR_UNKNOWN_COMMAND = 4 };

    // Members 0 or null and the lock; Init does the rest.
    CSecThreadCntrl();
    // Stops a running thread, releases the stored sets, deletes the manager (and clears the
    // application's copy of it), closes the events.
    ~CSecThreadCntrl() override;

    // The command block and both events (auto-reset, not signalled) and the set map. 0 when
    // an event cannot be made.
    virtual BOOL Init();
    // Starts the thread procedure on a worker thread; busy until it reports its start.
    virtual BOOL BeginSecThread();

    DWORD GetComand();
    void SetComand(DWORD command);
    DWORD GetdwMsg();
    void SetMsg(DWORD setType);
    WORD GetState();
    void SetState(WORD state);
    CString GetMsg();
    void SetMsg(const CString& text);
    // Set type 0, then command 0.
    void ClearComand();
    void SetBusy(int busy);
    // Ready for a command: started and not busy.
    BOOL GetFlag() const;

    CCfgMgr* GetCfgMgr();
    // Deletes the previous manager and keeps the new one.
    void SetCfgMgr(CCfgMgr* pCfgMgr);
    // Keeps the set under its type, for types 19 and 20 only (others are left to the caller).
    void SetCfgSet(CCfgSet* pSet, DWORD type);
    CCfgSet* GetCfgSet(DWORD type);
    int GetNumberOfCfgSet();

    // Asks the thread for the default set of the type now, or keeps the request as the
    // pending one (replacing an earlier one) while the thread is not ready.
    void RetrieveDefaultSet(DWORD type);
    // WM_SEC_THREAD_START: started; a pending request goes to the thread.
    void OnSecThreadStart();
    // WM_SEC_THREAD_DONE: no longer busy; a pending request goes to the thread, else a load of
    // type 20 is followed by one of type 19.
    void OnSecThreadDone(DWORD type);
    // Marks every stored set deletable, drops the controller's reference to it and releases
    // it; then the map is gone.
    void DeleteAllGridSet();

    // What the user-interface side reads of the thread (also for tests).
    BOOL IsStarted() const { return m_bStarted; }
    BOOL IsBusy() const { return m_bBusy; }
    DWORD GetPendingType() const { return m_dwPendingType; }
    BOOL IsThreadRunning() const { return m_bThreadRunning; }

protected:
    // Command 100, then waits until the thread has ended (its done event, or, after it ended
    // on an error, its end), and no longer started.
    void KillSecThread();

private:
    struct CmdBlock {
        DWORD command = CMD_NONE;
        DWORD setType = 0;
        WORD state = 0;
        CString message;
    };

    static UINT SecThreadProc(LPVOID pParam);
    // Runs the thread's loop; the exit code (0 told to quit, 1 after an error).
    UINT RunThread();
    void Post(UINT message, LPARAM lParam);
    void HandOverPending();
    // The worker's manager, made on its own connection when there is none yet; null when it
    // cannot connect.
    CCfgMgr* TakeCfgMgr();

    DWORD m_dwPendingType = 0;
    DWORD m_dwPendingCmd = 0;
    CmdBlock* m_pCmdBlock = nullptr;
    HANDLE m_hCmdEvent = nullptr;
    HANDLE m_hDoneEvent = nullptr;
    CCfgMgr* m_pCfgMgr = nullptr;
    CMapWordToPtr* m_pSets = nullptr;   // set type -> CCfgSet*, one reference each
    CRITICAL_SECTION m_Lock;
    int m_bStarted = 0;
    std::atomic<int> m_bBusy{0};
    // Manual-reset, signalled as the thread's last step whichever way it ends, so that
    // stopping never waits for a done event that a thread ended on an error won't give.
    HANDLE m_hEndedEvent = nullptr;
    int m_bThreadRunning = 0;           // BeginSecThread started a thread not yet stopped
    HWND m_hMainWnd = nullptr;          // where the thread reports
};
