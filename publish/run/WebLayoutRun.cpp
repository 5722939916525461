#include "run/WebLayoutRun.h"

#include "run/BatchData.h"
#include "run/DistributionReport.h"
#include "run/DriverOutput.h"
#include "run/NotificationLog.h"
#include "run/PrintDriver.h"
#include "run/PrintStoreViews.h"

#include "PageRender.h"
#include "TsyIntApi.h"
#include "WebDistributionLink.h"
#include "XMLMgr.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The local time in the form given.
CString LocalClockText(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

class CRunWebLink : public CWebDistributionLink {
public:
    void ReportError(const CString& text) override { CDistributionReport::ReportError(text); }
    int GetDistributionType() override { return CDistributionReport::GetDistributionType(); }
    bool IsSameFolder() override { return CDistributionReport::IsSameFolder(); }
    CString MessageText(UINT id) override
    {
        CString format;
        format.LoadString(id);
        return format;
    }
    bool ReadBatchEntry(const CObject* pEntry, BatchEntry& read) override
    {
        const auto* entry = dynamic_cast<const CBatchData*>(pEntry);
        if (!entry)
            return false;
        read.level = entry->m_nLevel;
        read.id = entry->m_lLocationId;
        read.moduleType = entry->m_nModuleType;
        read.userId = entry->m_strUserId;
        read.name = entry->m_strName;
        return true;
    }
};

bool SameWebSection(const CBatchData& a, const CBatchData& b)
{
    return a.m_nLevel == 7 && b.m_nLevel == 7 && a.m_lLocationId == b.m_lLocationId && a.m_lSectionId == b.m_lSectionId;
}

}  // namespace

void RegisterWebDistributionLink()
{
    static CRunWebLink link;
    CWebDistributionLink::Register(&link);
}

CString WebRootOf(const CString& folder)
{
    CString root = folder;
    root.Replace('\\', '/');
    while (root.GetLength() > 1 && root[root.GetLength() - 1] == '/')
        root = root.Left(root.GetLength() - 1);
    if (root.IsEmpty() || root[0] != '/')
        return CString();
    return root;
}

void StartWebStore()
{
    CDistributionReport::SetCurrentDate(LocalClockText("%Y-%m-%d"));
    CDistributionReport::SetStartTime(LocalClockText("%H:%M:%S"));
}

void DistributeWebLayout(CDestinationCursor& destination, CObList& batchList, POSITION headerPosition,
                         CTsyIntApi& integration, CDatabase& db, long lRequestId, int nPogStatusType, int& nResult)
{
    RegisterWebDistributionLink();
    auto* header = static_cast<CBatchData*>(batchList.GetAt(headerPosition));
    const CString root = WebRootOf(destination.m_strFolder);
    const bool initialized = CXMLMgr::Initialize();
    CXMLMgr::SetApexDirectory(root);
    CDistributionReport::SetDistribModeAndWebRootFolder(static_cast<TSY_INT_API::POG_STATUS_TYPE>(nPogStatusType), root);
    CDistributionReport::SetStoreIdNameAndFolder(header->m_strUserId, header->m_strName, header->m_strPath);
    CDistributionReport::SetNoPogs(0);
    CDistributionReport::OpenPreviousStoreLocations();
    if (!initialized) {
        // The writer stays disabled; the failure (10028) is in the store's errors.
        nResult = 0;
        return;
    }
    CXMLMgr* manager = CXMLMgr::GetXMLMgr();
    // An empty or relative root would put the pages wherever the runner stands.
    if (root.IsEmpty()) {
        CDistributionReport::ReportError(CDistributionReport::Message(10027, destination.m_strFolder));
        nResult = 0;
        CXMLMgr::Terminate();
        return;
    }
    const CString fileType = destination.m_strFileType;
    int savedIndex = 0;
    int valueNumber = 0;
    const bool pdf = fileType.CompareNoCase("PDF") == 0;
    if (pdf && (!FindDistillerVersion(&db, lRequestId) ||
                !PrepareDriverOutput("PDF", &db, lRequestId, savedIndex, valueNumber))) {
        nResult = 0;
        CXMLMgr::Terminate();
        return;
    }
    // Only the pictures the run draws add image-map points; other repaints meanwhile add none.
    manager->Lock(true);

    CBatchData* previous = nullptr;
    bool pending = false;
    int planograms = 0;
    POSITION pos = headerPosition;
    for (bool first = true; pos; first = false) {
        auto* entry = static_cast<CBatchData*>(batchList.GetNext(pos));
        if (!first && entry->m_bHeader)
            break;
        if (entry->m_lBookmarkId <= 0)
            continue;
        const bool newLocation =
            !previous || previous->m_nLevel != entry->m_nLevel || previous->m_lLocationId != entry->m_lLocationId;
        if (newLocation && pending) {
            manager->SaveAndReset(batchList, previous);
            pending = false;
        }
        // A planogram starting later that the store already has is passed over with its views.
        if (entry->m_nLevel == 7 && (newLocation || !SameWebSection(*previous, *entry)) &&
            CDistributionReport::PogDistributedBefore(static_cast<int>(entry->m_lLocationId), entry->m_strUserId,
                                                      entry->m_strName, entry->m_strPath,
                                                      static_cast<int>(entry->m_lSectionId), entry->m_strDate)) {
            int kept = entry->m_nViewCount > 1 ? entry->m_nViewCount - 1 : 0;
            CBatchData* last = entry;
            while (pos) {
                auto* next = static_cast<CBatchData*>(batchList.GetAt(pos));
                if (next->m_bHeader || !SameWebSection(*next, *entry))
                    break;
                kept += next->m_nViewCount > 1 ? next->m_nViewCount - 1 : 0;
                last = next;
                batchList.GetNext(pos);
            }
            integration.CloseViews(kept);
            previous = last;
            continue;
        }
        const bool layoutView = entry->m_nModuleType == 0;
        CString pictureType = entry->m_nLevel == 7 ? fileType : CString("PNG");
        pictureType.MakeLower();
        if (layoutView) {
            manager->SetFileType(pictureType);
            manager->StartBuildXML(static_cast<HL_TYPE>(entry->m_nLevel), entry->m_lLocationId, entry->m_lSectionId,
                                   entry->m_strViewName, static_cast<unsigned>(entry->m_nPrintSegments));
        }
        manager->SetParentSubDirectory(entry->m_strPath);
        const CString folder = manager->GetFullPath();
        // A folder that cannot be made is reported for each of its entries, which print nothing.
        if (!CreateFolderPath(folder)) {
            CDistributionReport::ReportError(CDistributionReport::Message(10027, folder));
            nResult = 0;
            continue;
        }
        const CString picture = layoutView ? manager->GetFileTitleImage() : CString();
        entry->SetPageFiles(folder, picture, layoutView ? pictureType : manager->GetFileType(), "");
        integration.SetPublish(1);
        integration.SetLiveSection(LiveSectionOf(*entry));
        integration.SetStoreName(entry->m_strUserId);
        integration.SetBatchData(entry);
        if (entry->m_nLevel == 7 && layoutView) {
            integration.SetDistribFileExt(fileType);
            integration.SetPDFOutputFolderKey(PdfOutputFolderKey());
            integration.SetPDFFolderNumber(valueNumber);
            integration.SetPDFPrinterDriver("Print to PDF", "PDF");
        }
        CView* pView = integration.OpenTsyView(entry->m_lLocationId, entry->m_lPogMasterId, entry->m_nLevel,
                                               entry->m_lBookmarkId, entry->m_lOverlaySetId, 0, 4);
        if (!pView) {
            // The message names the picture that could not be made.
            const CString name = picture.IsEmpty() ? entry->m_strViewName : picture + "." + pictureType;
            CDistributionReport::ReportError(CDistributionReport::Message(10017) + " " + name);
            LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10017, "");
            integration.SetPublish(0);
            integration.SetBatchData(nullptr);
            nResult = 0;
            break;
        }
        if (entry->m_nLevel == 7 && layoutView)
            CDistributionReport::SetNoPogs(++planograms);
        if (layoutView)
            manager->CopyPlanogramXML();
        integration.SetPublish(0);
        integration.SetBatchData(nullptr);
        previous = entry;
        pending = true;
    }
    if (pending)
        manager->SaveAndReset(batchList, previous);
    CXMLMgr::Terminate();
    CDistributionReport::WriteStoreLocations();
    if (pdf)
        RestoreDriverOutput("PDF", &db, lRequestId, savedIndex, valueNumber);
}

void FinishWebStore(CDatabase& db, long lRequestId, int& nResult)
{
    const CString root = CDistributionReport::m_strWebRootFolderName;
    CPageRender render;
    // Installing writes only what is missing, so every store finds the site's Resources whole.
    if (root.IsEmpty() || !render.Initialize(root)) {
        LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10018, "");
        CDistributionReport::ReportError(CDistributionReport::Message(10018));
        nResult = 0;
    }
    const CString store = CDistributionReport::StoreFolderPath();
    std::error_code error;
    if (!root.IsEmpty() && fs::is_directory(store.GetString(), error)) {
        const fs::path source = fs::path(root.GetString()) / "Resources" / CPageRender::kStoreReport;
        const fs::path target = fs::path(store.GetString()) / CPageRender::kStoreReport;
        const fs::path temporary = target.string() + "." + std::to_string(::getpid()) + ".tmp";
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
        if (!error)
            fs::rename(temporary, target, error);
        if (error) {
            fs::remove(temporary, error);
            CDistributionReport::ReportError(CDistributionReport::Message(10022, CPageRender::kStoreReport));
            nResult = 0;
        }
        if (!render.Process(store)) {
            LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10018, "");
            CDistributionReport::ReportError(CDistributionReport::Message(10018));
            nResult = 0;
        }
    }
    CDistributionReport::SetEndTime(LocalClockText("%H:%M:%S"));
    if (!CDistributionReport::WriteStoreStatistics()) {
        LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10021, "");
        nResult = 0;
    }
}
