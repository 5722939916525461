#include "win32/SystemInfo.h"

#include "win32/Errors.h"

#include <sys/resource.h>
#include <QString>

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The user address space of a 64-bit process, when no limit is set.
constexpr DWORDLONG kFullAddressSpace = 1ULL << 47;

// The "Name: value kB" lines of the meminfo file, in bytes; empty when it cannot be read.
std::map<std::string, DWORDLONG> ReadMeminfo()
{
    const char* path = std::getenv("OXEL_MEMINFO");
    std::ifstream in(path && *path ? path : "/proc/meminfo");
    std::map<std::string, DWORDLONG> values;
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream rest(line.substr(colon + 1));
        DWORDLONG number = 0;
        std::string unit;
        if (!(rest >> number))
            continue;
        rest >> unit;
        values[line.substr(0, colon)] = unit == "kB" ? number * 1024 : number;
    }
    return values;
}

DWORDLONG MeminfoValue(const std::map<std::string, DWORDLONG>& values, const char* name)
{
    const auto it = values.find(name);
    return it == values.end() ? 0 : it->second;
}

DWORDLONG ProcessAddressSpace()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kFullAddressSpace)
        return limit.rlim_cur;
    return kFullAddressSpace;
}

BOOL FillMemoryStatus(MEMORYSTATUSEX& status)
{
    const auto values = ReadMeminfo();
    const DWORDLONG total = MeminfoValue(values, "MemTotal");
    // Kernels before 3.14 give no MemAvailable: free memory and the page cache stand in.
    DWORDLONG available = values.count("MemAvailable") ? MeminfoValue(values, "MemAvailable")
                                                       : MeminfoValue(values, "MemFree") + MeminfoValue(values, "Cached");
    if (available > total)
        available = total;
    status.dwMemoryLoad = total ? static_cast<DWORD>((total - available) * 100 / total) : 0;
    status.ullTotalPhys = total;
    status.ullAvailPhys = available;
    status.ullTotalPageFile = total + MeminfoValue(values, "SwapTotal");
    status.ullAvailPageFile = available + MeminfoValue(values, "SwapFree");
    status.ullTotalVirtual = ProcessAddressSpace();
    status.ullAvailVirtual = status.ullTotalVirtual;
    status.ullAvailExtendedVirtual = 0;
    return !values.empty();
}

}  // namespace

UINT GetACP() { return CP_UTF8; }

UINT GetOEMCP() { return CP_UTF8; }

BOOL GetVersionEx(LPOSVERSIONINFO info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFO)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = info->dwMinorVersion = info->dwBuildNumber = 0;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    utsname name{};
    if (uname(&name) == 0) {
        unsigned major = 0, minor = 0, build = 0;
        std::sscanf(name.release, "%u.%u.%u", &major, &minor, &build);
        info->dwMajorVersion = major;
        info->dwMinorVersion = minor;
        info->dwBuildNumber = build;
    }
    return TRUE;
}

void GlobalMemoryStatus(LPMEMORYSTATUS lpBuffer)
{
    if (!lpBuffer)
        return;
    MEMORYSTATUSEX status{};
    FillMemoryStatus(status);
    lpBuffer->dwLength = sizeof(MEMORYSTATUS);
    lpBuffer->dwMemoryLoad = status.dwMemoryLoad;
    lpBuffer->dwTotalPhys = status.ullTotalPhys;
    lpBuffer->dwAvailPhys = status.ullAvailPhys;
    lpBuffer->dwTotalPageFile = status.ullTotalPageFile;
    lpBuffer->dwAvailPageFile = status.ullAvailPageFile;
    lpBuffer->dwTotalVirtual = status.ullTotalVirtual;
    lpBuffer->dwAvailVirtual = status.ullAvailVirtual;
}

BOOL GlobalMemoryStatusEx(LPMEMORYSTATUSEX lpBuffer)
{
    if (!lpBuffer || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!FillMemoryStatus(*lpBuffer)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

int MultiByteToWideChar(UINT, DWORD, LPCSTR text, int length, LPWSTR wide, int wideLength)
{
    if (!text || length == 0 || length < -1 || wideLength < 0 || (wideLength > 0 && !wide)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const qsizetype bytes = length == -1 ? qsizetype(std::strlen(text)) + 1 : length;
    const QString converted = QString::fromUtf8(text, bytes);
    const int needed = int(converted.size());
    if (wideLength == 0)
        return needed;
    if (wideLength < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(wide, converted.utf16(), size_t(needed) * sizeof(WCHAR));
    return needed;
}
