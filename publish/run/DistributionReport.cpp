/*
 * Keeps one store's run state in static fields and writes it to the store folder as
 * StoreLocations.xml and StoreStatistics.xml. The mode, web root and run date must be set before
 * the work on a store starts, because the folder handling and date comparisons read them.
 * OpenPreviousStoreLocations loads the earlier list, PogDistributedBefore checks planograms
 * against it while filling a new one, and WriteStoreLocations joins the two. Errors gather in one
 * list that WriteStoreStatistics writes and empties, so it belongs last. Nothing here locks the
 * fields.
 */
#include "run/DistributionReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The value of name="..." in the line: the text after the opening quote up to the next
// quote, or the end of the line; empty when the name is absent.
CString ReportValueAfter(const CString& line, const char* name)
{
    // Values are written through Escape, so a quote inside one is stored as a reference and cannot
    // end the value early.
    const CString marker = CString(name) + "=\"";
    const int at = line.Find(marker);
    if (at < 0)
        return CString();
    const int from = at + marker.GetLength();
    const int end = line.Find('"', from);
    return end < 0 ? line.Mid(from) : line.Mid(from, end - from);
}

long ReportNumberAfter(const CString& line, const char* name)
{
    // A missing or non-numeric value gives 0.
    return std::atol(ReportValueAfter(line, name).GetString());
}

// Written beside the file and renamed over it: a reader never sees half a file.
bool WriteReportFile(const CString& path, const std::string& text)
{
    // The process id keeps two processes from sharing one temporary file, and staying in the same
    // folder keeps the rename within one file system.
    const std::string temporary = std::string(path.GetString()) + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file << text;
        // Closing flushes the buffered text, so a full disk may show only now; that is why the
        // stream is tested again after it.
        file.close();
        if (!file) {
            std::error_code error;
            fs::remove(temporary, error);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path.GetString(), error);
    if (error)
        fs::remove(temporary, error);
    return !error;
}

}  // namespace

TSY_INT_API::POG_STATUS_TYPE CDistributionReport::m_nPogStatusType = TSY_INT_API::CURRENT_AND_NEXT;
CString CDistributionReport::m_strWebRootFolderName;
CString CDistributionReport::m_strStoreId;
CString CDistributionReport::m_strStoreName;
CString CDistributionReport::m_strStoreFolderName;
bool CDistributionReport::m_bIsSameFolder = false;
CString CDistributionReport::m_strCurrentDate;
CString CDistributionReport::m_strStartTime;
CString CDistributionReport::m_strEndTime;
CString CDistributionReport::m_strNoPogs;
std::list<CString> CDistributionReport::m_vPreviousSections;
std::list<CString> CDistributionReport::m_vCurrentSections;
std::list<CString> CDistributionReport::m_vErrorMessages;

CString CDistributionReport::Message(UINT id, const CString& insert)
{
    CString format;
    format.LoadString(id);
    if (format.Find("%s") < 0)
        return format;
    CString text;
    text.Format(format.GetString(), insert.GetString());
    return text;
}

CString CDistributionReport::Escape(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        // Each source character is looked at once, so the ampersand of a reference just added is
        // not escaped again.
        switch (text[i]) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += text[i]; break;
        }
    }
    return escaped;
}

void CDistributionReport::SetDistribModeAndWebRootFolder(TSY_INT_API::POG_STATUS_TYPE type, CString folder)
{
    m_nPogStatusType = type;
    m_strWebRootFolderName = folder;
}

CString CDistributionReport::StoreFolderPath()
{
    // Works on copies, so the stored names keep their backslashes. Root D:\web with folder 12\A
    // gives D:/web/12/A.
    CString root = m_strWebRootFolderName;
    root.Replace('\\', '/');
    CString folder = m_strStoreFolderName;
    folder.Replace('\\', '/');
    if (root.IsEmpty() || root[root.GetLength() - 1] != '/')
        root += "/";
    return root + folder;
}

CString CDistributionReport::FileOfStore(const char* name)
{
    return StoreFolderPath() + "/" + name;
}

void CDistributionReport::SetStoreIdNameAndFolder(CString storeId, CString storeName, CString storeFolder)
{
    // The folder name must be set before the test or removal below, since StoreFolderPath reads it
    // and would otherwise still lead to the previous store.
    m_strStoreId = storeId;
    m_strStoreName = storeName;
    m_strStoreFolderName = storeFolder;
    if (m_nPogStatusType == TSY_INT_API::CHANGED_CURRENT_AND_NEXT || m_nPogStatusType == TSY_INT_API::NEXT_ONLY) {
        m_bIsSameFolder = FileExists(FileOfStore("StoreLocations.xml"));
        if (!m_bIsSameFolder && m_nPogStatusType == TSY_INT_API::CHANGED_CURRENT_AND_NEXT)
            ReportError(Message(10023));
        return;
    }
    RemoveFolder(StoreFolderPath());
    // False even when RemoveFolder left the folder alone, so an old list in it is not read.
    m_bIsSameFolder = false;
}

void CDistributionReport::SetCurrentDate(CString date) { m_strCurrentDate = date; }
void CDistributionReport::SetStartTime(CString time) { m_strStartTime = time; }
void CDistributionReport::SetEndTime(CString time) { m_strEndTime = time; }

void CDistributionReport::SetNoPogs(int count)
{
    m_strNoPogs.Format("%d", count);
}

void CDistributionReport::ReportError(CString text)
{
    m_vErrorMessages.push_back(text);
}

bool CDistributionReport::FileExists(CString path)
{
    if (path.IsEmpty())
        return false;
    // Existing means that it opens for reading: a file that is there but unreadable counts as
    // missing.
    std::ifstream file(path.GetString());
    return static_cast<bool>(file);
}

// Only a folder below the web root is emptied, and nothing is followed through a link: a
// store folder that is a link, or lies outside the root, is left alone and reported.
void CDistributionReport::RemoveFolder(CString path)
{
    std::error_code error;
    const fs::path folder(path.GetString());
    // Looks at the entry itself, so a link shows as a link and not as its target.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (error || !fs::exists(status))
        return;
    CString root = m_strWebRootFolderName;
    root.Replace('\\', '/');
    const fs::path realRoot = fs::weakly_canonical(fs::path(root.GetString()), error);
    const fs::path realFolder = fs::weakly_canonical(folder, error);
    // The added slash makes the prefix test respect whole folder names: under root /srv/web,
    // /srv/web/12 is below, while /srv/web2 and the root itself are not.
    const std::string rootText = realRoot.string() + "/";
    const bool below = !error && realFolder.string().compare(0, rootText.size(), rootText) == 0;
    if (fs::is_symlink(status) || !fs::is_directory(status) || !below) {
        ReportError(Message(10025, path));
        return;
    }
    // remove_all takes a link away without touching what it points to.
    fs::remove_all(folder, error);
    if (error)
        ReportError(Message(10025, path));
}

void CDistributionReport::OpenPreviousStoreLocations()
{
    // Cleared before the flag is tested, so lines of the last store cannot reach this one when
    // there is no earlier list.
    m_vCurrentSections.clear();
    m_vPreviousSections.clear();
    if (!m_bIsSameFolder)
        return;
    std::ifstream file(FileOfStore("StoreLocations.xml").GetString());
    if (!file)
        return;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const CString text(line.c_str());
        if (text.Left(8) != "<Section")
            continue;
        // Dates compare as text, so the start dates and the run date must share a form that sorts
        // in date order. A start equal to the run date is dropped.
        if (ReportValueAfter(text, "PogStartDate") > m_strCurrentDate)
            m_vPreviousSections.push_back(text);
    }
    // The end of the file does not set bad, only a real read error does; lines read before it are
    // kept.
    if (file.bad())
        ReportError(Message(10024, "StoreLocations.xml"));
}

bool CDistributionReport::PogDistributedBefore(int sectionId, CString sectionUserId, CString sectionName,
                                               CString sectionFolder, int planogramId, CString planogramStartDate)
{
    if (planogramStartDate <= m_strCurrentDate)
        return false;
    if (m_nPogStatusType == TSY_INT_API::CHANGED_CURRENT_AND_NEXT || m_nPogStatusType == TSY_INT_API::NEXT_ONLY) {
        // With an earlier line for section 5 and planogram 70, asking about 70 returns true and
        // leaves the line to be written again; asking about 71 erases it and lists 71 as new.
        for (auto line = m_vPreviousSections.begin(); line != m_vPreviousSections.end(); ++line) {
            if (ReportNumberAfter(*line, "SectionId") != sectionId)
                continue;
            if (ReportNumberAfter(*line, "PogId") == planogramId)
                return true;
            // Another planogram replaces the one listed.
            m_vPreviousSections.erase(line);
            // The erase invalidated the iterator, so the loop must stop here.
            break;
        }
    }
    // A planogram whose views the package does not print one after another is asked about
    // again for each: it is listed once.
    for (const CString& line : m_vCurrentSections)
        if (ReportNumberAfter(line, "SectionId") == sectionId && ReportNumberAfter(line, "PogId") == planogramId)
            return false;
    CString reference = sectionFolder;
    reference.Replace('\\', '/');
    const int slash = reference.Find('/');
    // Drops the first folder of the path: 12\A\B becomes A/B/index.html.
    reference = (slash < 0 ? CString() : reference.Mid(slash + 1)) + "/index.html";
    CString line;
    // One line per section, starting with this element name: OpenPreviousStoreLocations reads the
    // file by line and looks the attributes up by these names.
    line.Format("<Section SectionId=\"%d\" SectionUserId=\"%s\" SectionName=\"%s\" SectionRef=\"%s\" PogId=\"%d\""
                " PogStartDate=\"%s\" PogDistributionDate=\"%s\"/>",
                sectionId, Escape(sectionUserId).GetString(), Escape(sectionName).GetString(),
                Escape(reference).GetString(), planogramId, Escape(planogramStartDate).GetString(),
                Escape(m_strCurrentDate).GetString());
    m_vCurrentSections.push_back(line);
    return false;
}

bool CDistributionReport::WriteStoreLocations()
{
    std::string text = "<StoreLocations>\n";
    for (const CString& line : m_vCurrentSections)
        text += std::string(line.GetString()) + "\n";
    // These lines were escaped when first written, so they go out as read; escaping them again
    // would change their values.
    for (const CString& line : m_vPreviousSections)
        text += std::string(line.GetString()) + "\n";
    text += "</StoreLocations>\n";
    m_vCurrentSections.clear();
    m_vPreviousSections.clear();
    const CString path = FileOfStore("StoreLocations.xml");
    if (!WriteReportFile(path, text)) {
        // Reaches StoreStatistics.xml only when that file is written after this one.
        ReportError(Message(10024, "StoreLocations.xml"));
        return false;
    }
    return true;
}

bool CDistributionReport::WriteStoreStatistics()
{
    CString errors;
    int number = 0;
    for (const CString& message : m_vErrorMessages) {
        CString entry;
        // Two messages become "(1) first (2) second ", escaped as a whole further down.
        entry.Format("(%d) %s ", ++number, message.GetString());
        errors += entry;
    }
    // Emptied before the write, so the next store starts without these messages whether or not the
    // file could be written.
    m_vErrorMessages.clear();
    CString line;
    line.Format("<StoreStatistics StoreId=\"%s\" DistribDate=\"%s\" StartTime=\"%s\" EndTime=\"%s\" NoPogs=\"%s\" "
                "Errors=\"%s\"/>",
                Escape(m_strStoreId).GetString(), Escape(m_strCurrentDate).GetString(),
                Escape(m_strStartTime).GetString(), Escape(m_strEndTime).GetString(), Escape(m_strNoPogs).GetString(),
                Escape(errors).GetString());
    return WriteReportFile(FileOfStore("StoreStatistics.xml"), line.GetString());
}
