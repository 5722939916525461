// Events, waits with time-outs and critical sections across real threads.
#include "win32/Synchronization.h"
#include "win32/Errors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Events, WaitTimesOutThenSeesTheSignalFromAnotherThread)
{
    // The two FALSE arguments ask for an auto-reset event that starts unsignalled.
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    // Five milliseconds less than the time-out, to leave room for rounding in the timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));

    std::thread signaller([&] {
        Sleep(20);
        SetEvent(event);
    });
    // The limit is far above the 20 ms the signaller sleeps, so a slow machine does not fail the
    // test.
    EXPECT_EQ(WaitForSingleObject(event, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
    signaller.join();
    // Auto-reset: the wait took the signal.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, ManualResetStaysSignalledUntilReset)
{
    // Manual-reset and signalled from the start, so two waits in a row succeed without a SetEvent.
    HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 10), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseHandle(event));
    // A closed handle makes the wait fail at once, which is a different result from a time-out.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(SetEvent(event));
}

TEST(Events, WaitForMultipleGivesTheFirstSignalledOrAll)
{
    HANDLE events[] = {CreateEvent(nullptr, FALSE, FALSE, nullptr), CreateEvent(nullptr, FALSE, FALSE, nullptr)};
    SetEvent(events[1]);
    // The result carries the index of the event that ended the wait, here 1. That wait also resets
    // events[1].
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 100), static_cast<DWORD>(WAIT_OBJECT_0 + 1));
    SetEvent(events[0]);
    // Only events[0] is signalled. A wait for all that times out must leave it signalled, or the
    // next wait for all could not succeed.
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 20), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 100), static_cast<DWORD>(WAIT_OBJECT_0));
    // The successful wait for all took both signals.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    for (HANDLE e : events)
        CloseHandle(e);
}

TEST(Events, NamedEventIsFoundAgain)
{
    HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "oxel-test-event");
    HANDLE second = CreateEvent(nullptr, TRUE, FALSE, "oxel-test-event");
    // Read straight after the second CreateEvent, before another call can change the last error.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Both handles have the same value, yet each CreateEvent needs its own CloseHandle.
    EXPECT_EQ(first, second);
    CloseHandle(first);
    SetEvent(second);   // still open through the second handle
    EXPECT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(second);
}

TEST(CriticalSection, OwnerReentersOthersWait)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    BOOL otherGotIt = TRUE;
    // The attempt needs another thread, because the owner would simply enter again. Joining at
    // once makes otherGotIt ready to read.
    std::thread([&] { otherGotIt = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherGotIt);
    // One leave for each enter. The section is free only after the second.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        otherGotIt = TryEnterCriticalSection(&section);
        // The thread that got the section must leave it itself before it ends.
        if (otherGotIt)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherGotIt);
    DeleteCriticalSection(&section);
}
