#include "TsyIntApi.h"

#include "SqlLiteral.h"

#include "afxdb.h"
#include "win32/Errors.h"
#include "win32/Process.h"
#include "win32/Registry.h"

#include <cstdlib>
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

namespace {

CDatabase* s_pDistributionDb = nullptr;

bool DateSet(const CTime& time) { return time > CTime(1970, 1, 2, 0, 0, 0); }

}  // namespace

void CTsyIntApi::SetDb(CDatabase* pDatabase) { s_pDistributionDb = pDatabase; }

CDatabase* CTsyIntApi::GetDb() { return s_pDistributionDb; }

long CTsyIntApi::GetDistPlanograms(long lSectionId, int nLevel, const CTime& from, const CTime& to, int nStatus,
                                   char)
{
    CDatabase* db = GetDb();
    if (!db || !db->IsOpen() || nLevel != 7)
        return 0;
    try {
        long listId = 0;
        {
            // The list's number from the table's counter (78): two lists made at once never share it.
            CRecordset next(db);
            next.Open(CRecordset::forwardOnly, "SELECT tsyapp.next_key(78, 0)", CRecordset::readOnly);
            CString value;
            if (!next.IsEOF())
                next.GetFieldValue(static_cast<short>(0), value);
            next.Close();
            listId = std::atol(value);
        }
        CString condition;
        switch (nStatus) {
        case 1: condition = " AND coalesce(m.approval_status, 0) = 0"; break;
        case 2: condition = " AND coalesce(m.approval_status, 0) <> 0"; break;
        case 4:
            condition = " AND m.pog_actual_start <= current_date AND (m.pog_end_date IS NULL OR m.pog_end_date >="
                        " current_date)";
            break;
        case 6:
            condition = " AND coalesce(m.approval_status, 0) <> 0 AND l.last_update > m.approval_date";
            break;
        case 7:
            condition = " AND coalesce(m.approval_status, 0) <> 0 AND (l.last_update IS NULL OR m.approval_date IS NULL"
                        " OR l.last_update <= m.approval_date)";
            break;
        default: break;
        }
        if (DateSet(from) && DateSet(to))
            condition += " AND m.pog_planned_start BETWEEN " + CSqlLiteral::Date(from) + " AND " + CSqlLiteral::Date(to);
        CString sql;
        sql.Format("INSERT INTO tsydata.pogitem_pog (request_id, pog_master_id, lv7loc_id, pog_actual_start)"
                   " SELECT %ld, m.pog_master_id, m.pog_model_id, m.pog_actual_start FROM tsydata.pogmaster m"
                   " LEFT JOIN tsydata.lv7loc l ON l.lv7loc_id = m.pog_model_id WHERE m.live_lv7loc_id = %ld%s",
                   listId, lSectionId, static_cast<LPCTSTR>(condition));
        db->ExecuteSQL(sql);
        return listId;
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

void CTsyIntApi::DeletePogitemPog(long lListId)
{
    CDatabase* db = GetDb();
    if (!db || !db->IsOpen() || lListId == 0)
        return;
    CString sql;
    sql.Format("DELETE FROM tsydata.pogitem_pog WHERE request_id = %ld", lListId);
    try {
        db->ExecuteSQL(sql);
    } catch (CException* e) {
        e->Delete();
    }
}
