// Events, critical sections and waits with time-outs, on the C++ standard library.
// An event handle stays valid until CloseHandle; waits on it are bounded by their time-out.
#pragma once

#include "core/Types.h"

#include <memory>

typedef struct SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF
#define MAXIMUM_WAIT_OBJECTS 64

// A manual-reset event stays signalled until ResetEvent; an auto-reset one releases one
// waiter and resets. Names are not shared between processes here; a named event is one of
// this process found again by its name (GetLastError ERROR_ALREADY_EXISTS).
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
BOOL CloseHandle(HANDLE object);

// WAIT_OBJECT_0 when signalled within `milliseconds` (INFINITE: no limit), WAIT_TIMEOUT
// otherwise, WAIT_FAILED (ERROR_INVALID_HANDLE) for a handle that is no event.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// WAIT_OBJECT_0 + the index of the first signalled one (waitAll: when all are, taken at once).
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);

void Sleep(DWORD milliseconds);

// A recursive lock: the owning thread may enter again, and leaves as often as it entered.
struct CRITICAL_SECTION {
    void* lock = nullptr;   // owned; made by InitializeCriticalSection
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

#define CreateEventA CreateEvent
