/*
 * Runs threads with a message loop on top of std::thread and finds the calling thread's CWinThread
 * through a thread-local pointer. AfxBeginThread makes the object and CreateThread starts a
 * detached thread whose RunThread waits at a start gate, then runs the worker procedure, or
 * InitInstance and Run. Run alternates idle passes with PumpMessage, which offers a message to
 * PreTranslateMessage before it is translated and dispatched. Objects made with the default
 * constructor also share one input filter for the whole process, counted under a lock.
 */
#include "window/WinThread.h"

#include "window/WindowInternal.h"
#include "core/Exception.h"
#include "window/MessageBox.h"
#include "window/Wnd.h"

#include <QCoreApplication>
#include <QEvent>

#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_pThread = nullptr;

// The input filter is the framework's while any thread object that installed it lives; the
// filter it found before the first of them comes back when the last one goes, so that code
// running after an application (a modal loop without one) sees the framework as it was.
std::mutex g_filterLock;
int g_filteringThreads = 0;
AfxMessageFilter g_filterBefore = nullptr;

// One installed function serves several threads: it looks up the object of the thread the input
// arrives on, and lets the message through when there is none.
BOOL preTranslateFilter(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->PreTranslateMessage(pMsg) : FALSE;
}

// The framework's walk: the window, then its parents up to the main window, pre-translate.
BOOL walkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the window has had its turn, so the stop window itself still
        // pre-translates. With a null stop the walk goes on to the topmost parent or owner.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

}  // namespace

// The gate a new thread waits at. The thread's closure holds a share of it besides the object, so
// the gate outlives an object that deletes itself at the end of RunThread.
struct CWinThread::Start {
    std::mutex lock;
    std::condition_variable resumed;
    bool go = false;
};

CWinThread* AFXAPI AfxGetThread() { return t_pThread; }

void AfxSetCurrentThread(CWinThread* pThread) { t_pThread = pThread; }

CWinThread::CWinThread() : m_bFiltersInput(true)
{
    std::lock_guard<std::mutex> g(g_filterLock);
    // The earlier filter is read just on the step from 0 to 1. A second object would read
    // preTranslateFilter itself, and the real predecessor could not be put back.
    if (g_filteringThreads++ == 0)
        g_filterBefore = AfxGetMessageFilter();
    AfxSetMessageFilter(preTranslateFilter);
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

CWinThread::~CWinThread()
{
    if (t_pThread == this)
        t_pThread = nullptr;
    if (!m_bFiltersInput)
        return;
    std::lock_guard<std::mutex> g(g_filterLock);
    // A filter that someone else installed in the meantime stays in place.
    if (--g_filteringThreads == 0 && AfxGetMessageFilter() == preTranslateFilter)
        AfxSetMessageFilter(g_filterBefore);
}

void CWinThread::RunThread()
{
    // Set on the new thread itself, because the pointer is thread-local.
    t_pThread = this;
    m_nThreadID = ::GetCurrentThreadId();
    {
        std::unique_lock<std::mutex> g(m_start->lock);
        // The condition covers a resume that came before the wait as well as a spurious wake-up.
        m_start->resumed.wait(g, [&] { return m_start->go; });
    }
    if (m_pfnThreadProc) {
        m_nExitCode = m_pfnThreadProc(m_pThreadParams);
    } else if (InitInstance()) {
        m_nExitCode = static_cast<DWORD>(Run());
    } else {
        m_nExitCode = static_cast<DWORD>(ExitInstance());
    }
    t_pThread = nullptr;
    // Must stay the last step: after it no member may be touched.
    if (m_bAutoDelete)
        delete this;
}

// Stack size and security attributes are ignored. The handle stays set after a successful start,
// so a second call returns FALSE.
BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT, void*)
{
    if (m_hThread)
        return FALSE;
    m_start = std::make_shared<Start>();
    m_start->go = !(dwCreateFlags & CREATE_SUSPENDED);
    m_hThread = static_cast<HANDLE>(this);
    std::shared_ptr<Start> start = m_start;
    try {
        // Nothing after a successful start reads a member, since an object that deletes itself may
        // already be gone by then.
        std::thread([this, start] { RunThread(); }).detach();
    } catch (const std::system_error&) {
        m_hThread = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Returns the earlier suspend count: 1 when the thread was still held, 0 when it was already let
// go, -1 when CreateThread was never called. One call is enough to release it.
DWORD CWinThread::ResumeThread()
{
    if (!m_start)
        return static_cast<DWORD>(-1);
    std::lock_guard<std::mutex> g(m_start->lock);
    DWORD was = m_start->go ? 0 : 1;
    m_start->go = true;
    m_start->resumed.notify_all();
    return was;
}

BOOL CWinThread::SetThreadPriority(int nPriority)
{
    // Priorities are kept for the caller; the threads share the scheduler's default.
    m_nPriority = nPriority;
    return TRUE;
}

BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_nThreadID ? ::PostThreadMessage(m_nThreadID, message, wParam, lParam) : FALSE;
}

CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance()
{
    // PumpMessage leaves the WM_QUIT in m_msgCur, so PostQuitMessage(3) makes this return 3; a
    // thread that never entered its loop gives 0.
    return static_cast<int>(m_msgCur.message == WM_QUIT ? m_msgCur.wParam : 0);
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // A bare wake-up without a window carries nothing to translate or dispatch.
    if (m_msgCur.message == WM_NULL && !m_msgCur.hwnd)
        return TRUE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // Thread messages go to the thread's own message map.
    if (!pMsg->hwnd) {
        // The search goes from the most derived class to its bases and the first entry wins. The
        // message then counts as handled whatever the handler did.
        for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(map->lpEntries, pMsg->message, 0, 0)) {
                AFX_MSGCALL call;
                call.message = pMsg->message;
                call.wParam = pMsg->wParam;
                call.lParam = pMsg->lParam;
                e->pfn(this, call);
                return TRUE;
            }
        }
        return FALSE;
    }
    CWnd* pMainWnd = GetMainWnd();
    if (walkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg))
        return TRUE;
    // A window outside the main window's tree (a modeless dialog) still gets its accelerators.
    if (pMainWnd && pMainWnd->m_hWnd) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd && pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Mouse moves that do not move and the caret's blink do not end the idle state.
    static POINT lastPt{-1, -1};
    static UINT lastMsg = 0;
    if (pMsg->message == WM_MOUSEMOVE) {
        // Two moves at (10,10) give TRUE, then FALSE. A key pressed between them changes lastMsg,
        // so the second move counts again.
        if (pMsg->pt.x == lastPt.x && pMsg->pt.y == lastPt.y && lastMsg == pMsg->message)
            return FALSE;
        lastPt = pMsg->pt;
        lastMsg = pMsg->message;
        return TRUE;
    }
    lastMsg = pMsg->message;
    return pMsg->message != 0x0118;   // WM_SYSTIMER (caret blink)
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // Bars and their buttons follow the commands' state.
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        CWnd::DeleteTempMap();
        AfxFlushDeletedWidgets();
        if (QCoreApplication::instance())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // FALSE for 0 and above, so the clean-up at count 1 runs when an override asks for another
    // pass after the first.
    return lCount < 0;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // A handler's exception that nothing caught ends that message, not the program.
        try {
            unsigned long inputs = AfxInputMessageCount();
            while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
                if (AfxInputMessageCount() != inputs) {
                    // Input came in through the window system: idle starts again.
                    inputs = AfxInputMessageCount();
                    lIdleCount = 0;
                }
                if (!OnIdle(lIdleCount++))
                    bIdle = FALSE;
            }
            do {
                // GetMessage blocks here once idle work is done and the queue is empty.
                if (!PumpMessage())
                    return ExitInstance();
                if (IsIdleMessage(&m_msgCur)) {
                    bIdle = TRUE;
                    lIdleCount = 0;
                }
            } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
        } catch (CException* e) {
            ProcessWndProcException(e, &m_msgCur);
            e->Delete();
        } catch (const std::bad_alloc&) {
            CMemoryException memory;
            ProcessWndProcException(&memory, &m_msgCur);
        } catch (const std::exception& e) {
            CString text = "An unexpected error ended the last command: ";
            text += e.what();
            AfxMessageBox(text, MB_ICONSTOP);
        }
    }
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG*)
{
    // A user exception has already been shown to the user, so it ends the command silently.
    if (!dynamic_cast<CUserException*>(e))
        e->ReportError(MB_ICONSTOP);
    return 0;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, void* lpSecurityAttrs)
{
    auto* pThread = new CWinThread(pfnThreadProc, pParam);
    pThread->SetThreadPriority(nPriority);
    if (!pThread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        // The thread never ran, so the object cannot delete itself.
        delete pThread;
        return nullptr;
    }
    return pThread;
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  void* lpSecurityAttrs)
{
    CObject* pObject = pThreadClass ? pThreadClass->CreateObject() : nullptr;
    // A runtime class that makes something other than a CWinThread is refused, and the object it
    // made is deleted.
    auto* pThread = dynamic_cast<CWinThread*>(pObject);
    if (!pThread) {
        delete pObject;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!pThread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    return pThread;
}
