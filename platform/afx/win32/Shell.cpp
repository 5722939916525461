#include "win32/Shell.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

HINSTANCE Result(ULONG_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

bool IsAddress(const std::string& s)
{
    std::size_t colon = s.find("://");
    return (colon != std::string::npos && colon > 1) || s.rfind("mailto:", 0) == 0;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCTSTR verb, LPCTSTR file, LPCTSTR, LPCTSTR, INT)
{
    if (verb && *verb && std::strcmp(verb, "open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    std::string target = file;
    if (!IsAddress(target)) {
        std::error_code ec;
        if (!std::filesystem::exists(target, ec))
            return Result(SE_ERR_FNF);
    }
    const char* custom = std::getenv("OXEL_DESKTOP_OPEN");
    std::string handler = custom && *custom ? custom : "xdg-open";
    char* argv[] = {handler.data(), target.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, handler.c_str(), nullptr, nullptr, argv, environ) != 0)
        return Result(SE_ERR_NOASSOC);
    // The handler runs on its own; reap it when it ends so it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return Result(42);
}
