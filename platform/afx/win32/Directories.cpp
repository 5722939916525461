#include "win32/Directories.h"

#include "win32/Errors.h"
#include "win32/Module.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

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

namespace {

bool IsFile(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> SearchFolders(LPCTSTR path)
{
    std::vector<std::string> folders;
    auto split = [&](const std::string& list, char separator) {
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = std::min(list.find(separator, start), list.size());
            if (end > start)
                folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    };
    if (path) {
        split(path, ';');
        return folders;
    }
    char module[MAX_PATH] = {};
    if (GetModuleFileName(nullptr, module, MAX_PATH)) {
        std::string program(module);
        folders.push_back(program.substr(0, program.rfind('/') == std::string::npos ? 0 : program.rfind('/')));
    }
    folders.push_back(".");
    if (const char* env = std::getenv("PATH"))
        split(env, ':');
    return folders;
}

}  // namespace

DWORD SearchPath(LPCTSTR path, LPCTSTR fileName, LPCTSTR extension, DWORD size, LPTSTR buffer, LPTSTR* filePart)
{
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name(fileName);
    const size_t slash = name.rfind('/');
    if (extension && *extension && name.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
        name += extension;
    std::string found;
    if (name[0] == '/') {
        if (IsFile(name))
            found = name;
    } else {
        for (const std::string& folder : SearchFolders(path)) {
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
            if (IsFile(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    if (found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (!buffer || size <= found.size())
        return static_cast<DWORD>(found.size() + 1);
    std::memcpy(buffer, found.c_str(), found.size() + 1);
    if (filePart)
        *filePart = buffer + found.rfind('/') + 1;
    return static_cast<DWORD>(found.size());
}
