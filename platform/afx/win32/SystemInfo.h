// Code pages and the version record of the running system. Text is UTF-8 end to end, so both
// code pages are CP_UTF8; the version is the kernel's release numbers.
#pragma once

#include "core/Types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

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
