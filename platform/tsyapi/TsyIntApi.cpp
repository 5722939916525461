#include "TsyIntApi.h"

#include "SqlLiteral.h"

#include "afxdb.h"
#include "afxwin.h"
#include "print/PrintTypes.h"
#include "print/Printers.h"
#include "win32/Errors.h"
#include "win32/Process.h"
#include "win32/Registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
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

CTsyIntApi::~CTsyIntApi() { CloseKeptViews(static_cast<int>(m_keptViews.size())); }

BOOL CTsyIntApi::UserExit(LPCTSTR lpszName, long lValue, CWnd* pWnd, int nFlag)
{
    return UserExit(lpszName, std::vector<long>{lValue}, pWnd, nFlag);
}

BOOL CTsyIntApi::UserExit(LPCTSTR lpszName, const std::vector<long>& values, CWnd*, int nFlag)
{
    if (!lpszName || !*lpszName)
        return FALSE;
    CString program = InstalledExit(lpszName);
    if (program.IsEmpty())
        return FALSE;
    // Each part one argument, whatever the path holds; nothing goes through a shell.
    CString line;
    line.Format("%s %s", AfxQuoteArgument(program).GetString(), AfxQuoteArgument(lpszName).GetString());
    for (long value : values) {
        CString number;
        number.Format(" %ld", value);
        line += number;
    }
    CString flag;
    flag.Format(" %d", nFlag);
    line += flag;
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

// A master standing today, one starting after today, one changed since its approval.
const char* const kWebCurrentMaster =
    "(m.pog_actual_start <= current_date AND (m.pog_end_date IS NULL OR m.pog_end_date >= current_date))";
const char* const kWebLaterMaster = "m.pog_actual_start > current_date";
const char* const kWebChangedMaster = "coalesce(m.approval_status, 0) <> 0 AND l.last_update > m.approval_date";

}  // namespace

void CTsyIntApi::SetDb(CDatabase* pDatabase) { s_pDistributionDb = pDatabase; }

CDatabase* CTsyIntApi::GetDb() { return s_pDistributionDb; }

long CTsyIntApi::GetDistPlanograms(long lSectionId, int nLevel, const CTime& from, const CTime& to, int nStatus,
                                   char cMode)
{
    if (nLevel != 7)
        return 0;
    return GetPlanograms(lSectionId, nLevel, from, to, nStatus, cMode);
}

long CTsyIntApi::GetPlanograms(long lLocationId, int nLevel, const CTime& from, const CTime& to, int nStatus, char)
{
    CDatabase* db = GetDb();
    if (!db || !db->IsOpen() || nLevel < 1 || nLevel > 7)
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
        // The web layout's types: what stands now and what starts later.
        case 8:
            condition = " AND (" + CString(kWebCurrentMaster) + " OR " + kWebLaterMaster + ")";
            break;
        case 9:
            condition = " AND ((" + CString(kWebCurrentMaster) + " AND " + kWebChangedMaster + ") OR " + kWebLaterMaster + ")";
            break;
        case 10: condition = " AND " + CString(kWebLaterMaster); break;
        default: break;
        }
        const bool webType = nStatus >= 8 && nStatus <= 10;
        if (!webType && DateSet(from) && DateSet(to))
            condition += " AND m.pog_planned_start BETWEEN " + CSqlLiteral::Date(from) + " AND " + CSqlLiteral::Date(to);
        // The live sections under the location: the section itself, or those whose id of the
        // location's level is the location's.
        CString where;
        if (nLevel == 7)
            where.Format("m.live_lv7loc_id = %ld", lLocationId);
        else
            where.Format("m.live_lv7loc_id IN (SELECT s.lv7loc_id FROM tsydata.lv7loc s WHERE s.lv%dloc_id = %ld)", nLevel,
                         lLocationId);
        CString sql;
        sql.Format("INSERT INTO tsydata.pogitem_pog (request_id, pog_master_id, lv7loc_id, pog_actual_start)"
                   " SELECT %ld, m.pog_master_id, m.pog_model_id, m.pog_actual_start FROM tsydata.pogmaster m"
                   " LEFT JOIN tsydata.lv7loc l ON l.lv7loc_id = m.pog_model_id WHERE %s%s",
                   listId, static_cast<LPCTSTR>(where), static_cast<LPCTSTR>(condition));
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

namespace {

struct DistributionHooks {
    std::mutex mutex;
    CTsyIntApi::DistributionPrinter printer;
    CTsyIntApi::ViewCloser closer;
    std::function<void(const CString&)> trace;
};

DistributionHooks& Hooks()
{
    static DistributionHooks hooks;
    return hooks;
}

CString Quoted(LPCTSTR text)
{
    CString quoted;
    quoted.Format("\"%s\"", text ? text : "");
    return quoted;
}

// The file a file print writes: a name with a folder as it stands, a bare name in the capture
// printer's output folder; the converter writes its extension in lower case.
CString OutputFileOf(const CString& name, CString extension)
{
    extension.MakeLower();
    // A name that carries the extension already (a full page file path) keeps it once.
    CString lowerName = name;
    lowerName.MakeLower();
    const bool named = !extension.IsEmpty() && lowerName.Right(extension.GetLength() + 1) == "." + extension;
    CString file = extension.IsEmpty() || named ? name : name + "." + extension;
    if (name.Find('/') >= 0 || name.Find('\\') >= 0)
        return file;
    return (std::filesystem::path(afx::print::PdfOutputFolder()) / file.GetString()).string().c_str();
}

}  // namespace

void CTsyIntApi::SetDistributionPrinter(DistributionPrinter printer, ViewCloser closer)
{
    std::lock_guard lock(Hooks().mutex);
    Hooks().printer = std::move(printer);
    Hooks().closer = std::move(closer);
}

void CTsyIntApi::SetCallTrace(std::function<void(const CString&)> trace)
{
    std::lock_guard lock(Hooks().mutex);
    Hooks().trace = std::move(trace);
}

void CTsyIntApi::Trace(const CString& call) const
{
    std::function<void(const CString&)> trace;
    {
        std::lock_guard lock(Hooks().mutex);
        trace = Hooks().trace;
    }
    if (trace)
        trace(call);
}

BOOL CTsyIntApi::OpenTSXCon()
{
    Trace("OpenTSXCon()");
    m_bConnected = TRUE;
    return TRUE;
}

void CTsyIntApi::CloseTSXCon()
{
    Trace("CloseTSXCon()");
    CloseKeptViews(static_cast<int>(m_keptViews.size()));
    m_bConnected = FALSE;
}

void CTsyIntApi::SetPublish(int nPublish)
{
    CString call;
    call.Format("SetPublish(%d)", nPublish);
    Trace(call);
    m_print.bPublish = nPublish != 0;
    // The file texts name one print's output: a later print to a printer writes no file.
    if (!m_print.bPublish) {
        m_print.strFileName.Empty();
        m_print.strFileExt.Empty();
    }
}

void CTsyIntApi::SetBatchData(const CBatchData* pBatchData)
{
    Trace(pBatchData ? "SetBatchData(entry)" : "SetBatchData(null)");
    m_print.pBatchData = pBatchData;
}

BOOL CTsyIntApi::SetPrinterDC(LPCTSTR lpszDriverName, LPCTSTR lpszPrinterName, int nPageLayout, HDC& hDC)
{
    CString call;
    call.Format("SetPrinterDC(%s, %s, %d)", static_cast<LPCTSTR>(Quoted(lpszDriverName)),
                static_cast<LPCTSTR>(Quoted(lpszPrinterName)), nPageLayout);
    Trace(call);
    hDC = nullptr;
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = nPageLayout == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const CString output =
        m_print.strFileName.IsEmpty() ? CString() : OutputFileOf(m_print.strFileName, m_print.strFileExt);
    CDC dc;
    if (!dc.CreateDC(lpszDriverName, lpszPrinterName, output.IsEmpty() ? nullptr : static_cast<LPCTSTR>(output),
                     &mode))
        return FALSE;
    hDC = dc.Detach();
    m_print.hDC = hDC;
    return TRUE;
}

void CTsyIntApi::DeletePrinterDC(HDC hDC)
{
    Trace("DeletePrinterDC()");
    if (hDC == m_print.hDC)
        m_print.hDC = nullptr;
    if (hDC)
        DeleteDC(hDC);
}

void CTsyIntApi::SetLiveSection(long lPogId)
{
    CString call;
    call.Format("SetLiveSection(%ld)", lPogId);
    Trace(call);
    m_print.lLiveSection = lPogId;
}

void CTsyIntApi::SetStoreName(LPCTSTR lpszStoreName)
{
    Trace("SetStoreName(" + Quoted(lpszStoreName) + ")");
    m_print.strStoreName = lpszStoreName ? lpszStoreName : "";
}

void CTsyIntApi::SetPageCount(int nPageCount)
{
    CString call;
    call.Format("SetPageCount(%d)", nPageCount);
    Trace(call);
    m_print.nPageCount = nPageCount;
}

void CTsyIntApi::SetDistribFileName(LPCTSTR lpszFileName)
{
    Trace("SetDistribFileName(" + Quoted(lpszFileName) + ")");
    m_print.strFileName = lpszFileName ? lpszFileName : "";
}

void CTsyIntApi::SetDistribFileExt(LPCTSTR lpszFileExt)
{
    Trace("SetDistribFileExt(" + Quoted(lpszFileExt) + ")");
    m_print.strFileExt = lpszFileExt ? lpszFileExt : "";
}

void CTsyIntApi::SetPDFOutputFolderKey(LPCTSTR lpszKey)
{
    Trace("SetPDFOutputFolderKey(" + Quoted(lpszKey) + ")");
    m_strPdfOutputFolderKey = lpszKey ? lpszKey : "";
}

void CTsyIntApi::SetPDFFolderNumber(int nNumber)
{
    CString call;
    call.Format("SetPDFFolderNumber(%d)", nNumber);
    Trace(call);
    m_nPdfFolderNumber = nNumber;
}

void CTsyIntApi::SetPDFPrinterDriver(LPCTSTR lpszPrinterName, LPCTSTR lpszDriverName)
{
    Trace("SetPDFPrinterDriver(" + Quoted(lpszPrinterName) + ", " + Quoted(lpszDriverName) + ")");
    m_strPdfPrinterName = lpszPrinterName ? lpszPrinterName : "";
    m_strPdfDriverName = lpszDriverName ? lpszDriverName : "";
}

CView* CTsyIntApi::OpenTsyView(long lLocationId, long lPogMasterId, int nLevel, long lBookmarkId, long lOverlaySetId,
                               int, int nMode)
{
    CString call;
    call.Format("OpenTsyView(%ld, %ld, %d, %ld, %ld, 0, %d)", lLocationId, lPogMasterId, nLevel, lBookmarkId,
                lOverlaySetId, nMode);
    Trace(call);
    CloseKeptViews(static_cast<int>(m_keptViews.size()));
    if (nMode != 1 && nMode != 2 && nMode != 4)
        return nullptr;
    DistributionPrinter printer;
    {
        std::lock_guard lock(Hooks().mutex);
        printer = Hooks().printer;
    }
    // A web picture draws on a device context of its own.
    if (!printer || (!m_print.hDC && nMode != 4))
        return nullptr;
    DistributionPrint print = m_print;
    print.lLocationId = lLocationId;
    print.lPogMasterId = lPogMasterId;
    print.nLevel = nLevel;
    print.lBookmarkId = lBookmarkId;
    print.lOverlaySetId = lOverlaySetId;
    print.nMode = nMode;
    print.strPdfOutputFolderKey = m_strPdfOutputFolderKey;
    print.nPdfFolderNumber = m_nPdfFolderNumber;
    print.strPdfPrinterName = m_strPdfPrinterName;
    print.strPdfDriverName = m_strPdfDriverName;
    CView* pView = printer(print);
    if (pView)
        m_keptViews.push_back(pView);
    return pView;
}

void CTsyIntApi::CloseViews(int nCount)
{
    CString call;
    call.Format("CloseViews(%d)", nCount);
    Trace(call);
    CloseKeptViews(nCount);
}

void CTsyIntApi::CloseKeptViews(int nCount)
{
    ViewCloser closer;
    {
        std::lock_guard lock(Hooks().mutex);
        closer = Hooks().closer;
    }
    for (; nCount > 0 && !m_keptViews.empty(); --nCount) {
        CView* pView = m_keptViews.back();
        m_keptViews.pop_back();
        if (closer)
            closer(pView);
    }
}
