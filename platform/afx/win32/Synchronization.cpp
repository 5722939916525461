#include "win32/Synchronization.h"

#include "win32/Comm.h"
#include "win32/Errors.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Event {
    bool manualReset;
    bool signalled;
    std::string name;
    int handles = 1;   // CreateEvent calls that returned it
};

// One lock and condition for every event: WaitForMultipleObjects must see them together.
struct Events {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<Event*> live;
};

Events& TheEvents()
{
    static Events* events = new Events;
    return *events;
}

Event* Live(Events& e, HANDLE h)
{
    auto* event = static_cast<Event*>(h);
    return e.live.count(event) ? event : nullptr;
}

// Runs change on the live event of a handle under the lock; FALSE for a handle of none.
template <class Change>
BOOL OnLiveEvent(HANDLE h, Change change)
{
    Events& e = TheEvents();
    std::lock_guard lock(e.mutex);
    Event* event = Live(e, h);
    if (!event) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    change(e, event);
    return TRUE;
}

// Under the lock: the index of the first signalled event (all of them, for waitAll), or -1.
int Ready(const std::vector<Event*>& events, bool waitAll)
{
    if (waitAll)
        return std::all_of(events.begin(), events.end(), [](Event* e) { return e->signalled; }) ? 0 : -1;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i]->signalled)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR name)
{
    Events& e = TheEvents();
    std::lock_guard lock(e.mutex);
    if (name && *name) {
        for (Event* existing : e.live) {
            if (existing->name == name) {
                ++existing->handles;
                SetLastError(ERROR_ALREADY_EXISTS);
                return existing;
            }
        }
    }
    auto* event = new Event{manualReset != FALSE, initialState != FALSE, name ? name : ""};
    e.live.insert(event);
    SetLastError(ERROR_SUCCESS);
    return event;
}

BOOL SetEvent(HANDLE h)
{
    return OnLiveEvent(h, [](Events& e, Event* event) {
        event->signalled = true;
        e.changed.notify_all();
    });
}

BOOL ResetEvent(HANDLE h)
{
    return OnLiveEvent(h, [](Events&, Event* event) { event->signalled = false; });
}

BOOL CloseHandle(HANDLE h)
{
    // Serial ports are the other kind of handle.
    if (CloseCommHandle(h))
        return TRUE;
    return OnLiveEvent(h, [](Events& e, Event* event) {
        if (--event->handles == 0) {
            e.live.erase(event);
            delete event;
            e.changed.notify_all();   // waiters on it fail rather than wait for ever
        }
    });
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !objects) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    Events& e = TheEvents();
    std::unique_lock lock(e.mutex);
    std::vector<Event*> events;
    for (DWORD i = 0; i < count; ++i) {
        Event* event = Live(e, objects[i]);
        if (!event) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        events.push_back(event);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool timedOut = false;
    for (;;) {
        // A handle closed while waiting fails the wait (and is never read again).
        for (Event* event : events) {
            if (!e.live.count(event)) {
                SetLastError(ERROR_INVALID_HANDLE);
                return WAIT_FAILED;
            }
        }
        int ready = Ready(events, waitAll != FALSE);
        if (ready >= 0) {
            // Auto-reset events are taken by this wait.
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (!events[i]->manualReset && (waitAll || static_cast<int>(i) == ready))
                    events[i]->signalled = false;
            }
            return WAIT_OBJECT_0 + static_cast<DWORD>(ready);
        }
        if (milliseconds == 0 || timedOut)
            return WAIT_TIMEOUT;
        if (milliseconds == INFINITE)
            e.changed.wait(lock);
        else
            timedOut = e.changed.wait_until(lock, deadline) == std::cv_status::timeout;
    }
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &object, TRUE, milliseconds);
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) { section->lock = new std::recursive_mutex; }

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    delete static_cast<std::recursive_mutex*>(section->lock);
    section->lock = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { static_cast<std::recursive_mutex*>(section->lock)->lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
    return static_cast<std::recursive_mutex*>(section->lock)->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) { static_cast<std::recursive_mutex*>(section->lock)->unlock(); }
