#include "TsyIntApi.h"

#include "win32/Errors.h"
#include "win32/Process.h"
#include "win32/Registry.h"

#include <map>
#include <mutex>

const char* const CTsyIntApi::kUserExitsKey = "Software\\Tessary Inc\\Oxel\\User Exits";

namespace {

// The program installed for the exit, or "".
CString InstalledExit(LPCTSTR lpszName)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CTsyIntApi::kUserExitsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return CString();
    char path[1024] = {};
    DWORD size = sizeof path - 1;
    DWORD type = 0;
    LONG read = RegQueryValueEx(key, lpszName, nullptr, &type, reinterpret_cast<LPBYTE>(path), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ)
        return CString();
    return CString(path);
}

}  // namespace

CTsyIntApi::CTsyIntApi() = default;

CTsyIntApi::~CTsyIntApi() = default;

BOOL CTsyIntApi::UserExit(LPCTSTR lpszName, long lValue, CWnd*, int nFlag)
{
    if (!lpszName || !*lpszName)
        return FALSE;
    CString program = InstalledExit(lpszName);
    if (program.IsEmpty())
        return FALSE;
    // Each part one argument, whatever the path holds; nothing goes through a shell.
    CString line;
    line.Format("%s %s %ld %d", AfxQuoteArgument(program).GetString(), AfxQuoteArgument(lpszName).GetString(),
                lValue, nFlag);
    STARTUPINFO startup;
    PROCESS_INFORMATION process;
    BOOL started = CreateProcess(nullptr, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process);
    line.ReleaseBuffer();
    return started;
}

namespace {
struct ExternFuncs {
    std::mutex mutex;
    std::map<UINT, CTsyIntApi::ExternFunc> byId;
};

ExternFuncs& Funcs()
{
    static ExternFuncs funcs;
    return funcs;
}
}  // namespace

void CTsyIntApi::RegisterExternFunc(UINT id, ExternFunc function)
{
    std::lock_guard lock(Funcs().mutex);
    if (function)
        Funcs().byId[id] = std::move(function);
    else
        Funcs().byId.erase(id);
}

int CTsyIntApi::CallExternFunc(UINT id, WPARAM wParam, LPARAM lParam)
{
    ExternFunc function;
    {
        std::lock_guard lock(Funcs().mutex);
        auto found = Funcs().byId.find(id);
        if (found == Funcs().byId.end())
            return 0;
        function = found->second;
    }
    return function(id, wParam, lParam);
}

namespace {
CTsyIntApi::ViewOpener& Opener()
{
    static CTsyIntApi::ViewOpener opener;
    return opener;
}

CTsyIntApi::BookmarkOpener& TheBookmarkOpener()
{
    static CTsyIntApi::BookmarkOpener opener;
    return opener;
}
}  // namespace

void CTsyIntApi::SetViewOpener(ViewOpener opener) { Opener() = std::move(opener); }

CView* CTsyIntApi::OpenTsyView(long id, short level, int viewType, int nFlag, int nMode)
{
    // Views live on the user-interface thread, so the opener is only called there.
    const ViewOpener opener = Opener();
    return opener ? opener(id, level, viewType, nFlag, nMode) : nullptr;
}

void CTsyIntApi::SetBookmarkOpener(BookmarkOpener opener) { TheBookmarkOpener() = std::move(opener); }

CView* CTsyIntApi::OpenTsyView(long bookmarkId, int nFlag, int nMode)
{
    const BookmarkOpener opener = TheBookmarkOpener();
    return opener ? opener(bookmarkId, nFlag, nMode) : nullptr;
}
