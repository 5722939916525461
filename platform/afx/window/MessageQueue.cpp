// Sent and posted messages, the per-thread queues, timers.
#include "window/WindowInternal.h"
#include "win32/Input.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <strings.h>
#include <vector>

namespace {

// The lock guards messages, quit and quitCode. Quitting is a flag and not a queued message, so
// takeMessage can hold it back until no queued message matches.
struct ThreadQueue {
    std::mutex lock;
    std::condition_variable posted;
    std::deque<MSG> messages;
    bool quit = false;
    int quitCode = 0;
    QThread* qtThread = nullptr;   // set when the thread runs Qt's events (the user-interface thread)
};

std::mutex g_queuesLock;
std::atomic<DWORD> g_nextThreadId{1};
// 0 means no id has been given yet. Ids start at 1, so threadIdOf can also return 0 for a thread
// that is not known.
thread_local DWORD t_threadId = 0;
thread_local MSG t_lastMsg{};
thread_local int t_inSend = 0;
// The text that goes with the next key-down; TranslateMessage uses it up.
thread_local std::u32string t_pendingChars;
thread_local std::vector<MSG> t_translated;   // characters TranslateMessage made, delivered next
AfxMessageFilter g_filter = nullptr;
std::atomic<unsigned long> g_inputCount{0};

DWORD nowMs()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Made on first use: an application object made before main asks for its thread's queue.
std::map<DWORD, std::shared_ptr<ThreadQueue>>& queues()
{
    static std::map<DWORD, std::shared_ptr<ThreadQueue>> all;
    return all;
}

// Only looks the queue up: a thread that has none gives null. currentQueue, by contrast, makes the
// caller's queue when it is missing.
std::shared_ptr<ThreadQueue> queueOf(DWORD threadId)
{
    std::lock_guard<std::mutex> g(g_queuesLock);
    auto it = queues().find(threadId);
    return it == queues().end() ? nullptr : it->second;
}

std::shared_ptr<ThreadQueue> currentQueue()
{
    // Must come before the lock is taken: the first call on a thread locks g_queuesLock itself,
    // and that mutex is not recursive.
    DWORD id = GetCurrentThreadId();
    std::lock_guard<std::mutex> g(g_queuesLock);
    auto& q = queues()[id];
    if (!q) {
        q = std::make_shared<ThreadQueue>();
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            q->qtThread = QThread::currentThread();
    }
    return q;
}

std::map<std::thread::id, DWORD>& threadIds()
{
    static std::map<std::thread::id, DWORD> ids;
    return ids;
}

DWORD threadIdOf(std::thread::id tid)
{
    std::lock_guard<std::mutex> g(g_queuesLock);
    auto it = threadIds().find(tid);
    return it == threadIds().end() ? 0 : it->second;
}

// A thread waits in one of two ways: on the condition variable, or inside Qt's event dispatcher.
// Both are signalled, because notifying the variable does not end a wait in the dispatcher.
void wake(ThreadQueue& q)
{
    q.posted.notify_all();
    if (q.qtThread)
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(q.qtThread))
            d->wakeUp();
}

void enqueue(ThreadQueue& q, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG m{};
    m.hwnd = hWnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = nowMs();
    // The pointer's place when the message was queued, which GetMessagePos reads while it is
    // handled (a drag's auto-scroll timer looks where the pointer is); the pointer is the user
    // interface thread's.
    if (qGuiApp && QThread::currentThread() == qGuiApp->thread())
        GetCursorPos(&m.pt);
    {
        std::lock_guard<std::mutex> g(q.lock);
        q.messages.push_back(m);
    }
    // Called once the inner scope has released the queue's lock, so the woken thread can take the
    // message at once.
    wake(q);
}

// A window filter also lets the messages of its child windows through, and the range 0, 0 means no
// range at all.
bool matches(const MSG& m, HWND hWnd, UINT lo, UINT hi)
{
    if (hWnd && m.hwnd != hWnd && !IsChild(hWnd, m.hwnd))
        return false;
    if (lo == 0 && hi == 0)
        return true;
    return m.message >= lo && m.message <= hi;
}

// Timers: Qt timers that queue one WM_TIMER at a time, as the system does.
struct TimerKey {
    HWND hWnd;
    UINT_PTR id;
    bool operator<(const TimerKey& o) const { return hWnd != o.hWnd ? hWnd < o.hWnd : id < o.id; }
};
struct TimerEntry {
    std::unique_ptr<QTimer> timer;
    TIMERPROC proc = nullptr;
    DWORD threadId = 0;
    // True from the timeout that queues a WM_TIMER until timerRetrieved sees it taken out;
    // timeouts in between queue nothing, so a slow reader does not find a pile of them.
    bool queued = false;
};
std::map<TimerKey, TimerEntry>& timers()
{
    static std::map<TimerKey, TimerEntry> t;
    return t;
}
UINT_PTR g_nextThreadTimer = 0x7F00;

// Call this only when the message has left the queue, not after a mere peek. It runs before the
// message is dispatched, so the timer may queue its next WM_TIMER while the handler is still
// working. A timer killed meanwhile is simply not found.
void timerRetrieved(const MSG& m)
{
    if (m.message != WM_TIMER)
        return;
    auto it = timers().find(TimerKey{m.hwnd, m.wParam});
    if (it != timers().end())
        it->second.queued = false;
}

bool takeMessage(ThreadQueue& q, LPMSG lpMsg, HWND hWnd, UINT lo, UINT hi, bool remove)
{
    std::lock_guard<std::mutex> g(q.lock);
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
        if (!matches(*it, hWnd, lo, hi))
            continue;
        *lpMsg = *it;
        // Erasing invalidates the iterator, which is why the loop is left straight afterwards.
        if (remove)
            q.messages.erase(it);
        return true;
    }
    // Reached only when no queued message matches, so messages posted before the quit are
    // delivered first. The window filter is not applied to it, but the range is: with lo and hi
    // both WM_TIMER (0x113), WM_QUIT (0x12) lies outside and stays pending.
    if (q.quit && (lo == 0 || (WM_QUIT >= lo && WM_QUIT <= hi))) {
        *lpMsg = MSG{};
        lpMsg->message = WM_QUIT;
        lpMsg->wParam = static_cast<WPARAM>(q.quitCode);
        lpMsg->time = nowMs();
        if (remove)
            q.quit = false;
        return true;
    }
    return false;
}

// Calls a window procedure on the thread that owns the window.
LRESULT callOnOwnerThread(HWND__* rec, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The widget serves as the context object: the call below runs on the thread this object lives
    // in.
    QWidget* w = rec->widget ? rec->widget.data() : rec->client.data();
    LRESULT result = 0;
    if (!w)
        return 0;
    // Blocks until the lambda has run, so capturing the locals by reference is sound. On the
    // caller's own thread this connection type would deadlock; SendMessage compares the threads
    // before coming here. The owner must be processing Qt events for the call to complete.
    QMetaObject::invokeMethod(
        w, [&] { result = SendMessage(rec, message, wParam, lParam); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace

DWORD WINAPI GetCurrentThreadId()
{
    if (!t_threadId) {
        // Recording the std::thread::id beside the new number lets PostMessage get from a window's
        // thread to its queue. This takes g_queuesLock, so a first call must not be made with that
        // lock held.
        t_threadId = g_nextThreadId++;
        std::lock_guard<std::mutex> g(g_queuesLock);
        threadIds()[std::this_thread::get_id()] = t_threadId;
    }
    return t_threadId;
}

// Until a thread has a queue, posts to it from other threads fail, as queueOf finds nothing for
// them.
void AfxEnsureThreadQueue() { currentQueue(); }

bool AfxQuitPending()
{
    std::shared_ptr<ThreadQueue> q = queueOf(GetCurrentThreadId());
    if (!q)
        return false;
    std::lock_guard<std::mutex> g(q->lock);
    return q->quit;
}

// Withdraws a quit that has not been retrieved yet. The exit code stays behind but is overwritten
// by the next PostQuitMessage.
void AfxCancelQuit()
{
    std::shared_ptr<ThreadQueue> q = queueOf(GetCurrentThreadId());
    if (!q)
        return;
    std::lock_guard<std::mutex> g(q->lock);
    q->quit = false;
}

void AfxSetMessageFilter(AfxMessageFilter filter) { g_filter = filter; }

AfxMessageFilter AfxGetMessageFilter() { return g_filter; }

void AfxSetPendingCharacters(std::u32string chars) { t_pendingChars = std::move(chars); }

unsigned long AfxInputMessageCount() { return g_inputCount; }

extern thread_local unsigned t_charsDefaulted;
thread_local bool t_charRefused = false;

// Input goes directly to its window without passing through the thread queue: count, filter,
// translate, dispatch, then the characters. A key-down with one pending character raises
// g_inputCount by 2, once for the key and once for its WM_CHAR, and the filter sees both.
void AfxDeliverInputMessage(MSG& msg)
{
    ++g_inputCount;
    t_lastMsg = msg;
    if (g_filter && g_filter(&msg))
        return;
    TranslateMessage(&msg);
    // Taken into a local before dispatching, since a handler may deliver further input that fills
    // t_translated again.
    std::vector<MSG> chars = std::move(t_translated);
    t_translated.clear();
    DispatchMessage(&msg);
    // The characters follow their key-down, before any other input. A character the window
    // handled without the default handling is its own: the widget must not type it as well.
    for (MSG& m : chars) {
        // The count is compared around the delivery: if it has not moved, the default handling did
        // not see this character. The recursion ends after one level, because TranslateMessage
        // makes nothing out of a character message.
        const unsigned before = t_charsDefaulted;
        AfxDeliverInputMessage(m);
        if (t_charsDefaulted == before)
            t_charRefused = true;
    }
}

LRESULT WINAPI SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND__* rec = AfxWindowRecord(hWnd);
    if (!rec)
        return 0;
    // A window's procedure runs on the window's own thread; only the desktop window is handled on
    // whichever thread calls.
    if (rec->thread != std::this_thread::get_id() && hWnd != GetDesktopWindow())
        return callOnOwnerThread(rec, message, wParam, lParam);
    if (!rec->proc)
        return DefWindowProc(hWnd, message, wParam, lParam);
    ++t_inSend;
    // The handler may destroy the window, so rec is not touched after this call.
    LRESULT r = rec->proc(hWnd, message, wParam, lParam);
    --t_inSend;
    return r;
}

BOOL WINAPI InSendMessage() { return FALSE; }

BOOL WINAPI PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadQueue> q;
    // Without a window the message goes to the calling thread's own queue, made if need be.
    if (!hWnd) {
        q = currentQueue();
    } else {
        HWND__* rec = AfxWindowRecord(hWnd);
        if (!rec)
            return FALSE;
        DWORD owner = threadIdOf(rec->thread);
        q = owner ? queueOf(owner) : nullptr;
        // The window's thread may not have asked for an id or a queue yet. Its queue can be made
        // here only if that thread is the caller; for another thread the post fails.
        if (!q && rec->thread == std::this_thread::get_id())
            q = currentQueue();
        if (!q)
            return FALSE;
    }
    enqueue(*q, hWnd, message, wParam, lParam);
    return TRUE;
}

BOOL WINAPI PostThreadMessage(DWORD idThread, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::shared_ptr<ThreadQueue> q = idThread == GetCurrentThreadId() ? currentQueue() : queueOf(idThread);
    if (!q)
        return FALSE;
    enqueue(*q, nullptr, message, wParam, lParam);
    return TRUE;
}

// Acts on the calling thread alone, which is running and so needs no wake. A second call before
// the quit is retrieved replaces the exit code.
void WINAPI PostQuitMessage(int nExitCode)
{
    auto q = currentQueue();
    std::lock_guard<std::mutex> g(q->lock);
    q->quit = true;
    q->quitCode = nExitCode;
}

BOOL WINAPI PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    auto q = currentQueue();
    // Lets Qt deliver pending input and timeouts first, so the messages they queue can be found by
    // this same call. PM_NOYIELD looks at the queue as it stands.
    if (q->qtThread && !(wRemoveMsg & PM_NOYIELD))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    MSG m{};
    if (!takeMessage(*q, &m, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg & PM_REMOVE))
        return FALSE;
    if (wRemoveMsg & PM_REMOVE)
        timerRetrieved(m);
    if (lpMsg)
        *lpMsg = m;
    return TRUE;
}

BOOL WINAPI GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    auto q = currentQueue();
    MSG m{};
    // Noted before any events run. If the count goes from 7 to 8 during processEvents and the
    // queue has nothing matching, the call returns a WM_NULL without a window, which
    // DispatchMessage ignores.
    unsigned long inputs = g_inputCount;
    for (;;) {
        if (q->qtThread)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (takeMessage(*q, &m, hWnd, wMsgFilterMin, wMsgFilterMax, true))
            break;
        // Input handled from window-system events counts as a message for the idle logic.
        if (g_inputCount != inputs) {
            m = MSG{};
            m.message = WM_NULL;
            m.time = nowMs();
            break;
        }
        if (q->qtThread) {
            // Sleeps until Qt has an event or wake() rouses the dispatcher after a post.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else {
            std::unique_lock<std::mutex> g(q->lock);
            // The wait releases the lock while asleep, so enqueue can get in. The condition is
            // tested before sleeping too, so a message posted just before the wait is not missed.
            q->posted.wait_for(g, std::chrono::milliseconds(100), [&] { return !q->messages.empty() || q->quit; });
        }
    }
    timerRetrieved(m);
    if (lpMsg)
        *lpMsg = m;
    return m.message != WM_QUIT;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg)
{
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (t_pendingChars.empty())
        return FALSE;
    // Each character message is a copy of the key-down, keeping its window, time, position and
    // lParam. There is one per code point: U+1F600 gives a single message with wParam 0x1F600, not
    // a surrogate pair. They go to t_translated and not to the queue, and AfxDeliverInputMessage
    // picks them up.
    UINT charMsg = lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    std::u32string chars = std::move(t_pendingChars);
    t_pendingChars.clear();
    for (char32_t c : chars) {
        MSG m = *lpMsg;
        m.message = charMsg;
        m.wParam = static_cast<WPARAM>(c);
        t_translated.push_back(m);
    }
    return TRUE;
}

LRESULT WINAPI DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    t_lastMsg = *lpMsg;
    // SetTimer's timeout handler puts the timer procedure in lParam. It is called directly, so it
    // works for timers without a window and the window procedure does not see the message.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, nowMs());
        return 0;
    }
    if (!lpMsg->hwnd)
        return 0;
    HWND__* rec = AfxWindowRecord(lpMsg->hwnd);
    if (!rec)
        return 0;
    return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

DWORD WINAPI GetMessageTime() { return t_lastMsg.time; }

// x goes in the low 16 bits and y in the high ones: (100, 50) gives 0x00320064.
DWORD WINAPI GetMessagePos() { return static_cast<DWORD>(MAKELONG(t_lastMsg.pt.x, t_lastMsg.pt.y)); }

namespace {

// Registered names share one table, as window messages and clipboard formats do: the same
// name gives the same number from 0xC000 up, without regard to letter case.
struct AtomTable {
    struct Less {
        bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
    };
    std::mutex lock;
    std::map<std::string, UINT, Less> ids;
    std::vector<std::string> names;   // by number - 0xC000
};

AtomTable& atoms()
{
    // Never deleted, so the table outlives the static objects whose destructors may still look
    // names up.
    static AtomTable* table = new AtomTable;
    return *table;
}

}  // namespace

UINT WINAPI RegisterWindowMessage(LPCTSTR lpString)
{
    if (!lpString || !*lpString)
        return 0;
    AtomTable& t = atoms();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.ids.find(lpString);
    if (it != t.ids.end())
        return it->second;
    // The number follows from the position in names: the first name gets 0xC000, the third 0xC002.
    // The range up to 0xFFFF holds 16384 names, after which new ones get 0 while known ones are
    // still found.
    UINT id = 0xC000 + static_cast<UINT>(t.names.size());
    if (id > 0xFFFF)
        return 0;
    t.ids.emplace(lpString, id);
    t.names.emplace_back(lpString);
    return id;
}

bool AfxRegisteredName(UINT id, std::string& name)
{
    AtomTable& t = atoms();
    std::lock_guard<std::mutex> g(t.lock);
    if (id < 0xC000 || id - 0xC000 >= t.names.size())
        return false;
    // Gives the spelling registered first: after "MyMsg" and then "MYMSG", both have one number
    // and the name is "MyMsg".
    name = t.names[id - 0xC000];
    return true;
}

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd && !AfxWindowRecord(hWnd))
        return 0;
    if (!QCoreApplication::instance())
        return 0;
    // A timer without a window ignores the id passed in and gets a fresh one, so the caller must
    // keep the returned value for KillTimer.
    if (!hWnd)
        nIDEvent = ++g_nextThreadTimer;
    TimerKey key{hWnd, nIDEvent};
    // Setting an existing window timer again finds the same entry and restarts it with the new
    // period and procedure.
    TimerEntry& e = timers()[key];
    if (!e.timer)
        e.timer = std::make_unique<QTimer>();
    e.proc = lpTimerFunc;
    e.threadId = GetCurrentThreadId();
    // Periods under 10 ms are raised to 10, so 0 does not become a timer that fires continuously.
    e.timer->setInterval(static_cast<int>(std::max<UINT>(uElapse, 10)));
    // Without this, each repeated SetTimer would add one more connection to the same QTimer.
    QObject::disconnect(e.timer.get(), nullptr, nullptr, nullptr);
    // Captures the key and not the entry, and looks it up at each timeout, so no reference to an
    // erased entry is kept.
    QObject::connect(e.timer.get(), &QTimer::timeout, [key] {
        auto it = timers().find(key);
        if (it == timers().end() || it->second.queued)
            return;
        if (key.hWnd && !AfxWindowRecord(key.hWnd))
            return;
        it->second.queued = true;
        if (auto q = queueOf(it->second.threadId))
            enqueue(*q, key.hWnd, WM_TIMER, key.id, reinterpret_cast<LPARAM>(it->second.proc));
    });
    e.timer->start();
    return nIDEvent;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    auto it = timers().find(TimerKey{hWnd, uIDEvent});
    if (it == timers().end())
        return FALSE;
    timers().erase(it);
    // A WM_TIMER already queued for it is dropped, so none arrives after KillTimer.
    auto q = currentQueue();
    std::lock_guard<std::mutex> g(q->lock);
    for (auto m = q->messages.begin(); m != q->messages.end();)
        m = (m->message == WM_TIMER && m->hwnd == hWnd && m->wParam == uIDEvent) ? q->messages.erase(m) : std::next(m);
    return TRUE;
}

void AfxKillWindowTimers(HWND hWnd)
{
    // The ids are collected first because KillTimer erases from the map this loop walks.
    std::vector<UINT_PTR> ids;
    for (auto& [key, entry] : timers())
        if (key.hWnd == hWnd)
            ids.push_back(key.id);
    for (UINT_PTR id : ids)
        KillTimer(hWnd, id);
}
