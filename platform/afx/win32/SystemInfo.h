// Code pages, the version record and the memory status of the running system. Text is UTF-8
// end to end, so both code pages are CP_UTF8; the version is the kernel's release numbers.
// The physical memory available is the kernel's MemAvailable, and the paging space available
// is that plus the free swap (as the paging-file figure counts what can still be committed,
// memory included). The figures come from /proc/meminfo, or from the file $OXEL_MEMINFO names
// (same format; a figure without "kB" is in bytes).
#pragma once

#include "core/Types.h"

#include <cstddef>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2

typedef struct _OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
} OSVERSIONINFOA, OSVERSIONINFO, *LPOSVERSIONINFOA, *LPOSVERSIONINFO;

UINT GetACP();
UINT GetOEMCP();
// Fills the record when its size field is set to the record's size; FALSE otherwise
// (ERROR_INSUFFICIENT_BUFFER).
BOOL GetVersionEx(LPOSVERSIONINFO info);

#define GetVersionExA GetVersionEx

typedef std::size_t SIZE_T;
typedef unsigned long long DWORDLONG;

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;  // percent of physical memory in use
    SIZE_T dwTotalPhys;
    SIZE_T dwAvailPhys;
    SIZE_T dwTotalPageFile;
    SIZE_T dwAvailPageFile;
    SIZE_T dwTotalVirtual;
    SIZE_T dwAvailVirtual;
};
typedef MEMORYSTATUS* LPMEMORYSTATUS;

struct MEMORYSTATUSEX {
    DWORD dwLength;  // sizeof(MEMORYSTATUSEX), set by the caller
    DWORD dwMemoryLoad;
    DWORDLONG ullTotalPhys;
    DWORDLONG ullAvailPhys;
    DWORDLONG ullTotalPageFile;
    DWORDLONG ullAvailPageFile;
    DWORDLONG ullTotalVirtual;
    DWORDLONG ullAvailVirtual;
    DWORDLONG ullAvailExtendedVirtual;  // always 0
};
typedef MEMORYSTATUSEX* LPMEMORYSTATUSEX;

// Fills the status; figures that cannot be read are 0.
void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer);
// FALSE (ERROR_INVALID_PARAMETER) when dwLength is not the structure's size, and
// (ERROR_FILE_NOT_FOUND) when the memory figures cannot be read.
BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer);

// UTF-8 text (every code page is UTF-8) as UTF-16: `length` bytes, or with -1 up to and with
// the terminating zero. Returns the units written, or with `wideLength` 0 the units needed;
// 0 for a short buffer (ERROR_INSUFFICIENT_BUFFER) or no text (ERROR_INVALID_PARAMETER).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideLength);
