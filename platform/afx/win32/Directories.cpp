#include "win32/Directories.h"

#include "win32/Errors.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

DWORD CopyOut(const std::string& s, DWORD size, LPTSTR buffer)
{
    if (!buffer || s.size() + 1 > size)
        return static_cast<DWORD>(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<DWORD>(s.size());
}

}  // namespace

DWORD GetTempPath(DWORD size, LPTSTR buffer)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = dir && *dir ? dir : "/tmp";
    if (path.back() != '/')
        path += '/';
    return CopyOut(path, size, buffer);
}

UINT GetTempFileName(LPCTSTR folder, LPCTSTR prefix, UINT unique, LPTSTR name)
{
    if (!folder || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != '\\')
        base += '/';
    base += std::string(prefix ? prefix : "").substr(0, 3);
    auto make = [&](UINT number) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
        return base + hex + ".tmp";
    };
    if (unique != 0) {
        std::string path = make(unique);
        if (path.size() >= MAX_PATH) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::memcpy(name, path.c_str(), path.size() + 1);
        return unique & 0xFFFF;
    }
    UINT start = static_cast<UINT>(std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid());
    for (UINT i = 0; i < 0x10000; ++i) {
        UINT number = ((start + i) & 0xFFFF) ? ((start + i) & 0xFFFF) : 1;
        std::string path = make(number);
        if (path.size() >= MAX_PATH) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd >= 0) {
            ::close(fd);
            std::memcpy(name, path.c_str(), path.size() + 1);
            return number;
        }
        if (errno != EEXIST) {
            SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

DWORD GetCurrentDirectory(DWORD size, LPTSTR buffer)
{
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    std::string path = cwd;
    std::free(cwd);
    return CopyOut(path, size, buffer);
}
