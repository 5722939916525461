// CWinThread: a thread with a message loop; the user-interface thread is the application.
#pragma once

#include "window/CmdTarget.h"
#include "win32/Messages.h"

#include <memory>

class CException;
class CWnd;

typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

#ifndef THREAD_PRIORITY_NORMAL
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#endif
#ifndef CREATE_SUSPENDED
#define CREATE_SUSPENDED 0x00000004
#endif

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;     // the thread's main window; closing it ends the loop
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;      // the object deletes itself when its thread ends
    HANDLE m_hThread = nullptr;     // identifies the thread (not a waitable handle)
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};                 // the message being handled

    // Starts the thread (a worker runs its procedure; a thread class runs InitInstance and Run).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, void* lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    int GetThreadPriority() const { return m_nPriority; }
    BOOL SetThreadPriority(int nPriority);
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    // The message loop: idle passes while the queue is empty, until WM_QUIT; returns ExitInstance's code.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // Idle processing with the count of idle calls since the last message; TRUE asks for more.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // An exception that left a message's handler and reached the loop: reported in a box with
    // its text (a user exception has been reported already), and the loop goes on.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

    // The exit code of the thread (of its procedure or of ExitInstance).
    DWORD m_nExitCode = 0;

protected:
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
    int m_nPriority = THREAD_PRIORITY_NORMAL;

private:
    struct Start;
    std::shared_ptr<Start> m_start;
    bool m_bFiltersInput = false;   // installed the input filter; gives it back when it goes
    void RunThread();
};

// Starts a worker thread running the procedure with the parameter.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
// Starts a thread of a CWinThread class (InitInstance, Run, ExitInstance on the new thread).
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                                  UINT nStackSize = 0, DWORD dwCreateFlags = 0, void* lpSecurityAttrs = nullptr);
// The CWinThread of the calling thread (the application on the user-interface thread).
CWinThread* AFXAPI AfxGetThread();
