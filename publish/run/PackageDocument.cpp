#include "run/PackageDocument.h"

#include "run/BatchData.h"
#include "run/NotificationLog.h"

#include "ModiDocument.h"
#include "PDDoc.h"
#include "Preference.h"

#include "afxwin.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace {

CString WithTrailingSlash(CString folder)
{
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    return folder;
}

// Date-only in the user's locale when the text parses, else the text.
CString DateOnly(const CString& text)
{
    COleDateTime date;
    if (text.IsEmpty() || !date.ParseDateTime(text))
        return text;
    return date.Format(VAR_DATEVALUEONLY);
}

CString Today() { return COleDateTime::GetCurrentTime().Format(VAR_DATEVALUEONLY); }

// A user id as part of a file name: no blanks, backslashes and slashes turned into "_".
CString FileNamePart(CString userId)
{
    userId.Remove(' ');
    userId.Replace('\\', '_');
    userId.Replace('/', '_');
    return userId;
}

bool FileExists(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path.GetString()), error);
}

}  // namespace

bool MoveDocument(const CString& from, const CString& to)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(to.GetString()).parent_path(), error);
    const std::filesystem::path target(to.GetString());
    // Another file system: copied beside the target, then renamed, so that no half document
    // ever stands under the target's name.
    std::filesystem::rename(from.GetString(), target, error);
    if (!error)
        return true;
    const std::filesystem::path part = target.parent_path() / ("." + target.filename().string() + ".part");
    error.clear();
    std::filesystem::copy_file(from.GetString(), part, std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        std::filesystem::rename(part, target, error);
    std::error_code ignored;
    if (error)
        std::filesystem::remove(part, ignored);
    std::filesystem::remove(from.GetString(), ignored);
    return !error;
}

namespace {

void DrawLine(CDC& dc, CFont& font, const CString& text, CRect rect, UINT align)
{
    CFont* old = dc.SelectObject(&font);
    dc.DrawText(text, &rect, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | align);
    dc.SelectObject(old);
}

}  // namespace

struct CPackageDocument::Page {
    int width = 0;
    int height = 0;
    int px = 0;
    int py = 0;
    CFont small, normal, large, huge, bold;

    explicit Page(CDC& dc)
        : width(dc.GetDeviceCaps(HORZRES)), height(dc.GetDeviceCaps(VERTRES)), px(dc.GetDeviceCaps(LOGPIXELSX)),
          py(dc.GetDeviceCaps(LOGPIXELSY))
    {
        small.CreatePointFont(80, "Arial", &dc);
        normal.CreatePointFont(100, "Arial", &dc);
        large.CreatePointFont(120, "Arial", &dc);
        huge.CreatePointFont(140, "Arial", &dc);
        bold.CreateFont(py / 3, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    }
};

CPackageDocument::CPackageDocument(CDatabase* pDatabase, long lRequestId)
    : m_pDatabase(pDatabase), m_lRequestId(lRequestId)
{
}

CPackageDocument::~CPackageDocument() { ClearEntries(); }

void CPackageDocument::ClearEntries()
{
    POSITION pos = m_entries.GetHeadPosition();
    while (pos)
        delete m_entries.GetNext(pos);
    m_entries.RemoveAll();
    m_texts.RemoveAll();
}

void CPackageDocument::Reset()
{
    m_merged.clear();
    m_strPrintFile.Empty();
    m_strPrintFileTitle.Empty();
    m_strOutputFolder.Empty();
    m_strFolder.Empty();
    m_strSetDate.Empty();
    m_strStoreName.Empty();
    m_strStoreUserId.Empty();
    m_strFileType.Empty();
    m_nDestinationType = 0;
    ClearEntries();
}

void CPackageDocument::SetFileType(int nDestinationType, LPCTSTR lpszFileType)
{
    m_nDestinationType = nDestinationType;
    m_strFileType = lpszFileType;
    m_strFileType.MakeUpper();
}

void CPackageDocument::SetFolder(LPCTSTR lpszFolder) { m_strFolder = WithTrailingSlash(lpszFolder); }

void CPackageDocument::SetOutput(LPCTSTR lpszFolder, LPCTSTR lpszStoreName, LPCTSTR lpszStoreUserId,
                                 LPCTSTR lpszUserName)
{
    m_strOutputFolder = WithTrailingSlash(lpszFolder);
    m_strStoreName = lpszStoreName;
    m_strStoreUserId = lpszStoreUserId;
    CString name;
    name.Format("%s%s%s%s", lpszStoreName, lpszStoreUserId,
                static_cast<LPCTSTR>(COleDateTime::GetCurrentTime().Format("%d-%b-%y")), lpszUserName);
    name.Replace(' ', '-');
    m_strPrintFile = m_strOutputFolder + name;
}

void CPackageDocument::SetPrintFile(LPCTSTR lpszPath)
{
    m_strPrintFile = lpszPath;
    CString name = m_strPrintFile;
    const int cut = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    if (cut >= 0)
        name = name.Mid(cut + 1);
    m_strPrintFileTitle = name.GetLength() > 4 ? name.Left(name.GetLength() - 4) : CString();
}

void CPackageDocument::AddEntry(const CBatchData& entry, LPCTSTR lpszText)
{
    m_entries.AddTail(new CBatchData(entry));
    m_texts.AddTail(CString(lpszText ? lpszText : ""));
}

bool CPackageDocument::StartDocument()
{
    DOCINFO info{};
    info.cbSize = sizeof(DOCINFO);
    if (m_nDestinationType == 1) {
        info.lpszDocName = m_strPrintFileTitle;
        if (m_strFileType == "MDI")
            info.lpszOutput = m_strPrintFile;
    }
    if (m_pDC->StartDoc(&info) <= 0) {
        AfxMessageBox("Could not initialize DC");
        return false;
    }
    return true;
}

void CPackageDocument::PrintCoverPage(LPCTSTR lpszSetDate, LPCTSTR lpszPackageName, LPCTSTR, LPCTSTR lpszStoreUserId,
                                      LPCTSTR lpszUserName)
{
    if (!m_pDC || (m_nDestinationType != 0 && m_nDestinationType != 1))
        return;
    CDC& dc = *m_pDC;
    Page page(dc);
    m_strSetDate = DateOnly(lpszSetDate ? lpszSetDate : "");
    if (!StartDocument())
        return;
    const int W = page.width, H = page.height, px = page.px, py = page.py;
    dc.StartPage();
    DrawLine(dc, page.bold, lpszStoreUserId, CRect(0, H / 3, W, H / 3 + py / 3), DT_CENTER);
    if (!m_strSetDate.IsEmpty()) {
        CString text;
        text.Format("Set Date: %s", static_cast<LPCTSTR>(m_strSetDate));
        const int bottom = H / 3 + 2 * (py / 4);
        DrawLine(dc, page.large, text, CRect(0, bottom - py / 4, W, bottom), DT_CENTER);
    }
    CString text;
    text.Format("Date: %s", static_cast<LPCTSTR>(Today()));
    int bottom = H - 3 * (py / 6) - py / 4;
    DrawLine(dc, page.normal, text, CRect(px / 2, bottom - py / 6, W, bottom), DT_LEFT);
    text.Format("User Name: %s", lpszUserName);
    bottom = H - 2 * (py / 6) - py / 4;
    DrawLine(dc, page.normal, text, CRect(px / 2, bottom - py / 6, W, bottom), DT_LEFT);
    text.Format("Package Name: %s", lpszPackageName);
    DrawLine(dc, page.normal, text, CRect(px / 2, H - py / 6 - py / 4, W, H - py / 4), DT_LEFT);
    dc.EndPage();
    dc.EndDoc();
}

CString CPackageDocument::PageNumeral(int nPage)
{
    static const std::pair<int, const char*> numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                           {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                           {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                           {1, "i"}};
    CString text;
    for (const auto& [value, numeral] : numerals)
        for (; nPage >= value; nPage -= value)
            text += numeral;
    return text;
}

void CPackageDocument::PrintContentsPage()
{
    if (!m_pDC)
        return;
    CDC& dc = *m_pDC;
    Page page(dc);
    if (!StartDocument())
        return;
    const int W = page.width, H = page.height, px = page.px, py = page.py;
    const int rowHeight = std::max(1, py / 5);
    const int rowsPerPage = std::max(1, (H - 3 * py) / rowHeight);
    const CString today = Today();
    int pageNumber = 0;
    int row = rowsPerPage;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        const auto* entry = static_cast<const CBatchData*>(m_entries.GetNext(pos));
        // A location is one line, whatever number of views it has: the names of all its
        // printed views, and the number of the first.
        CString views;
        int fileGroup = 0;
        for (const CBatchData* pSame = entry;;) {
            if (pSame->m_nFileGroup != 0 && !pSame->m_strViewName.IsEmpty()) {
                views += (views.IsEmpty() ? "" : ", ") + pSame->m_strViewName;
                if (fileGroup == 0)
                    fileGroup = pSame->m_nFileGroup;
            }
            const auto* pNext = pos ? static_cast<const CBatchData*>(m_entries.GetAt(pos)) : nullptr;
            if (!pNext || pNext->m_strUserId != entry->m_strUserId || pNext->m_nLevel != entry->m_nLevel)
                break;
            pSame = pNext;
            m_entries.GetNext(pos);
        }
        if (row >= rowsPerPage) {
            if (pageNumber > 0)
                dc.EndPage();
            dc.StartPage();
            ++pageNumber;
            row = 0;
            DrawLine(dc, page.small, m_strStoreUserId, CRect(px / 2, py / 4, W, py / 4 + py / 6), DT_LEFT);
            DrawLine(dc, page.large, "PACKAGE CONTENTS", CRect(0, py, W, py + py / 4), DT_CENTER);
            const CRect band(px / 2, H - py / 6 - py / 4, W - px / 2, H - py / 4);
            DrawLine(dc, page.small, today, band, DT_LEFT);
            DrawLine(dc, page.small, PageNumeral(pageNumber), band, DT_RIGHT);
        }
        ++row;
        const int top = static_cast<int>(py * 1.25 + (py / 5) * row);
        const CRect rect(px + (entry->m_nLevel - 4) * (px / 4), top, W, top + rowHeight);
        CString view;
        if (fileGroup != 0)
            view.Format(": %s", static_cast<LPCTSTR>(views));
        CString text;
        text.Format("%s %s %s", static_cast<LPCTSTR>(entry->m_strName), static_cast<LPCTSTR>(entry->m_strUserId),
                    static_cast<LPCTSTR>(view));
        DrawLine(dc, page.normal, text, rect, DT_LEFT);
        if (fileGroup != 0) {
            CString number;
            number.Format("%d", fileGroup);
            DrawLine(dc, page.normal, number, CRect(rect.left, rect.top, W - px / 2, rect.bottom), DT_RIGHT);
        }
    }
    if (pageNumber > 0)
        dc.EndPage();
    dc.EndDoc();
}

bool CPackageDocument::Merge(LPCTSTR lpszPageFolder, LPCTSTR lpszStem, bool bWholeRequest)
{
    int grouping = CPreference::GetSetting("DISTRIB_FILE_LOC_LEVEL", 4);
    if (grouping < 4 || grouping > 7)
        grouping = 4;
    if (bWholeRequest)
        grouping = 7;
    if (m_entries.IsEmpty())
        return false;
    const CString storePart = FileNamePart(static_cast<const CBatchData*>(m_entries.GetHead())->m_strUserId);
    CString fileType = m_strFileType;
    fileType.MakeLower();
    const int request = static_cast<int>(m_lRequestId);
    const bool pdf = fileType == "pdf";
    if (!pdf && fileType != "mdi") {
        LogNotification(m_pDatabase, request, kNotifyComponentError, 10011, "");
        return true;
    }
    auto pageFile = [&](int sequence) {
        CString path;
        path.Format("%s/%s%d.%s", lpszPageFolder, lpszStem, sequence, static_cast<LPCTSTR>(fileType));
        return path;
    };
    auto appendPdf = [&](CAcroPDDoc& target, const CString& file) {
        CAcroPDDoc source;
        if (!source.Open(file.GetString())) {
            LogNotification(m_pDatabase, request, kNotifyComponentError, 10011, "");
            return false;
        }
        if (!target.InsertPages(target.GetNumPages() - 1, source, 0, source.GetNumPages())) {
            LogNotification(m_pDatabase, request, kNotifyError, 10012, "");
            return false;
        }
        source.Close();
        return true;
    };
    auto appendMdi = [&](CModiDocument& target, const CString& file) {
        CModiDocument source;
        if (!source.Create(file.GetString())) {
            LogNotification(m_pDatabase, request, kNotifyComponentError, 10011, "");
            return false;
        }
        for (long i = 0; i < source.Images().Count(); ++i)
            target.Images().Add(source.Images().Item(i));
        source.Close();
        return true;
    };

    std::map<std::pair<int, long>, CString> higher;
    POSITION pos = m_entries.GetHeadPosition();
    while (pos) {
        const auto* entry = static_cast<const CBatchData*>(m_entries.GetNext(pos));
        if (entry->m_nLevel < grouping) {
            higher[{entry->m_nLevel, entry->m_lBookmarkId}] = pageFile(entry->m_nSequence);
            continue;
        }
        // Deeper entries before the first group belong to no document.
        if (entry->m_nLevel > grouping)
            continue;
        CAcroPDDoc document;
        CModiDocument imageDocument;
        if (pdf ? !document.Create() : !imageDocument.Create("")) {
            LogNotification(m_pDatabase, request, kNotifyComponentError, 10011, "");
            return true;
        }
        const long locationId = entry->m_lLocationId;
        const CString groupPart = FileNamePart(entry->m_strUserId);
        std::vector<CString> files;
        if (grouping == 4) {
            CString cover, contents;
            cover.Format("%s/%s00.%s", lpszPageFolder, lpszStem, static_cast<LPCTSTR>(fileType));
            contents.Format("%s/%s01.%s", lpszPageFolder, lpszStem, static_cast<LPCTSTR>(fileType));
            files.push_back(cover);
            files.push_back(contents);
        }
        for (const auto& [key, file] : higher)
            files.push_back(file);
        files.push_back(pageFile(entry->m_nSequence));
        while (pos) {
            POSITION at = pos;
            const auto* next = static_cast<const CBatchData*>(m_entries.GetNext(at));
            if (!((next->m_nLevel == grouping && next->m_lLocationId == locationId) || next->m_nLevel > grouping))
                break;
            files.push_back(pageFile(next->m_nSequence));
            pos = at;
        }
        for (const CString& file : files)
            if (FileExists(file) && !(pdf ? appendPdf(document, file) : appendMdi(imageDocument, file)))
                return true;
        CString saved;
        saved.Format("%s/%s_%s_%d.%s", lpszPageFolder, static_cast<LPCTSTR>(storePart),
                     static_cast<LPCTSTR>(groupPart), static_cast<int>(std::labs(locationId)),
                     static_cast<LPCTSTR>(fileType));
        const bool written =
            pdf ? document.Save(saved.GetString()) && document.Close()
                : imageDocument.SaveAs(saved.GetString(), CModiDocument::miFILE_FORMAT_TIFF_LOSSLESS,
                                       CModiDocument::miCOMP_LEVEL_MEDIUM) &&
                      imageDocument.Save();
        imageDocument.Close();
        if (!written) {
            LogNotification(m_pDatabase, request, kNotifyError, 10013, "");
            return true;
        }
        CString target;
        if (grouping == 4)
            target.Format("%s%s_%d.%s", static_cast<LPCTSTR>(m_strOutputFolder), static_cast<LPCTSTR>(storePart),
                          static_cast<int>(std::labs(locationId)), static_cast<LPCTSTR>(fileType));
        else
            target.Format("%s%s_%s_%d.%s", static_cast<LPCTSTR>(m_strOutputFolder), static_cast<LPCTSTR>(storePart),
                          static_cast<LPCTSTR>(groupPart), static_cast<int>(std::labs(locationId)),
                          static_cast<LPCTSTR>(fileType));
        if (!m_strStagingFolder.IsEmpty()) {
            const CString staged =
                (std::filesystem::path(m_strStagingFolder.GetString()) /
                 std::filesystem::path(target.GetString()).filename())
                    .string()
                    .c_str();
            if (!MoveDocument(saved, staged)) {
                LogNotification(m_pDatabase, request, kNotifyError, 10013, "");
                return true;
            }
            m_merged.emplace_back(staged, target);
            continue;
        }
        if (!MoveDocument(saved, target)) {
            LogNotification(m_pDatabase, request, kNotifyError, 10013, "");
            return true;
        }
        m_merged.emplace_back(target, target);
    }
    return false;
}
