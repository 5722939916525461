// Starting programs: CreateProcess over posix_spawn, with the command line split into the
// program's arguments as the system's run time splits it (blanks separate arguments, double
// quotes group them, a backslash escapes a quote). Nothing goes through a shell.
#pragma once

#include "core/String.h"
#include "core/Types.h"

#include <string>
#include <vector>

struct STARTUPINFO {
    DWORD cb = sizeof(STARTUPINFO);
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
};
typedef STARTUPINFO* LPSTARTUPINFO;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;  // not kept: the process is reaped when it ends
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

// Starts the program: `applicationName` when given, else the command line's first argument
// (found on PATH when it names no folder), with the command line's arguments. Inheriting
// handles, creation flags, environment and start-up information are not used; a folder is
// the child's working folder. FALSE (GetLastError ERROR_FILE_NOT_FOUND) when it cannot start.
BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, void* processAttributes, void* threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, void* environment, LPCTSTR currentDirectory,
                   LPSTARTUPINFO startupInfo, LPPROCESS_INFORMATION processInformation);
#define CreateProcessA CreateProcess

// The arguments of a command line, split as CreateProcess splits it.
std::vector<std::string> AfxSplitCommandLine(LPCTSTR commandLine);
// The text quoted so that AfxSplitCommandLine gives it back as one argument, whatever it holds.
CString AfxQuoteArgument(LPCTSTR argument);
