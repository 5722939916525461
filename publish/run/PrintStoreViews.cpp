/*
 * Prints one store's package on one destination: cover, contents, then each view or floor plan of
 * the store's group in the batch list. For printers the output is gathered into one spooled job;
 * for files and e-mail it lands as numbered page files in the driver folder, which the package
 * document then merges. The steps share the integration object, the driver folder and the driver
 * settings, so what is set for an entry is cleared before the next one, and the settings taken at
 * the start are put back at the end. Failures are logged and turn the store result to 0.
 */
#include "run/PrintStoreViews.h"

#include "cad/CadLink.h"
#include "run/BatchData.h"
#include "run/DistributionReport.h"
#include "run/DriverOutput.h"
#include "run/NotificationLog.h"
#include "run/PackageDocument.h"
#include "run/PrintDriver.h"
#include "run/PrintToFile.h"
#include "run/StoreQueue.h"

#include "TsyIntApi.h"

#include "PDDoc.h"

#include "afxdisp.h"
#include "afxwin.h"
#include "print/Printers.h"

#include <QFileInfo>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {

// One set of callbacks for the whole process, made on first use. A callback may be unset, so
// callers test it before calling.
CDistributionServices& Services()
{
    static CDistributionServices services;
    return services;
}

// The entries of the store group that starts at the header: up to the next header entry.
void ForEachStoreEntry(CObList& batchList, POSITION headerPosition, const std::function<bool(CBatchData&)>& visit)
{
    // The group's own first entry is a header too, so the flag lets it through; without it the
    // walk would end before visiting anything.
    bool first = true;
    for (POSITION pos = headerPosition; pos;) {
        auto* entry = static_cast<CBatchData*>(batchList.GetNext(pos));
        if (!first && entry->m_bHeader)
            return;
        first = false;
        // A visitor returning false ends the walk early, and the entries after it are not seen.
        if (!visit(*entry))
            return;
    }
}

// A page file of the capture printer, which writes its extension in lower case.
CString PageFile(const CString& folder, LPCTSTR lpszSuffix, const CString& fileType)
{
    CString extension = fileType;
    extension.MakeLower();
    CString path;
    // Suffix "3" with type "PDF" gives "<folder>/file3.pdf". The cover takes "00" and the contents
    // page "01", which stay apart from sequence 1, whose file is "file1.pdf".
    path.Format("%s/%s%s.%s", static_cast<LPCTSTR>(folder), kPageFileStem, lpszSuffix,
                static_cast<LPCTSTR>(extension));
    return path;
}

CString SequenceText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Looks first and then every 100 milliseconds, so a file already there costs no pause. An error
// while looking counts as not there yet and is retried until the time is up.
bool WaitForFile(const CString& path)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kPageFileWaitSeconds);
    std::error_code error;
    while (!std::filesystem::exists(path.GetString(), error)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The CAD program's document of the drawing, as a capture printer names the file it writes.
CString PlottedFile(const CString& folder, const CString& drawing, const CString& fileType)
{
    CString extension = fileType;
    extension.MakeLower();
    // Folder and last extension are dropped, earlier dots stay: "plans/store.v2.dwg" with type
    // "PDF" becomes "store.v2.pdf" in the driver folder.
    const QString title = QFileInfo(QString::fromUtf8(drawing.GetString())).completeBaseName();
    CString path;
    path.Format("%s/%s.%s", static_cast<LPCTSTR>(folder), title.toUtf8().constData(), static_cast<LPCTSTR>(extension));
    return path;
}

// Prints a floor plan entry's drawing through the CAD program on the destination's printer;
// for files, the plotted document becomes the entry's page file. False (logged 10017) when
// the program cannot be reached or the drawing cannot be printed.
bool PrintFloorPlan(CCadLink& cad, const CBatchData& entry, const CDestinationCursor& destination,
                    const CString& driverFolder, const CString& fileType, bool toFile, CDatabase& db, int request,
                    CString& expected)
{
    CString reason;
    try {
        // The link is kept between entries, so only the first floor plan has to connect.
        if (!cad.IsConnected())
            cad.Connect();
        if (!cad.IsConnected()) {
            LogNotification(&db, request, kNotifyError, 10017, "");
            return false;
        }
        const CString plotted = PlottedFile(driverFolder, entry.m_strFloorPlanFile, fileType);
        std::error_code error;
        // A file left from an earlier plot of the same drawing would satisfy the wait below at
        // once and be taken for the new one. That there is none to remove is no error.
        std::filesystem::remove(plotted.GetString(), error);
        // The capture printers of the CAD program write where this run's capture printer does
        // (a PDF print's folder is set already).
        const bool image = toFile && fileType.CompareNoCase("MDI") == 0;
        // The output folder is a setting shared beyond this call, so its old value is kept, empty
        // when none was set, and put back on both ways out of the print.
        const std::string previous = afx::print::PdfOutputFolderSet() ? afx::print::PdfOutputFolder() : std::string();
        if (image)
            afx::print::SetPdfOutputFolder(driverFolder.GetString());
        cad.SetBatchData(&entry);
        int printed = 0;
        try {
            printed = cad.PrintDrawing(entry.m_strFloorPlanFile, destination.m_strPrinterName);
        } catch (...) {
            // Undoes the same settings as the normal path, then passes the exception on to the
            // handlers below. Only the two OLE exceptions are handled there; others reach the
            // caller.
            cad.SetBatchData(nullptr);
            if (image)
                afx::print::SetPdfOutputFolder(previous);
            throw;
        }
        cad.SetBatchData(nullptr);
        if (image)
            afx::print::SetPdfOutputFolder(previous);
        if (!printed || !cad.GetPlotted()) {
            LogNotification(&db, request, kNotifyError, 10017, "");
            return false;
        }
        // On a real printer there is no page file, and the caller's expected path stays as it was.
        if (!toFile)
            return true;
        const CString pageFile = PageFile(driverFolder, SequenceText(entry.m_nSequence), fileType);
        if (!WaitForFile(plotted)) {
            LogNotification(&db, request, kNotifyError, 10017, "");
            return false;
        }
        // The plot is named after the drawing, but the merge looks for files by sequence number.
        // Both names lie in the driver folder. A successful rename clears the error code, so
        // nothing left by the removal above is mistaken for a failure.
        std::filesystem::rename(plotted.GetString(), pageFile.GetString(), error);
        if (error) {
            LogNotification(&db, request, kNotifyError, 10017, "");
            return false;
        }
        expected = pageFile;
        return true;
    } catch (COleDispatchException* e) {
        reason = e->m_strDescription;
        e->Delete();
    } catch (COleException* e) {
        reason = e->GetErrorText();
        e->Delete();
    }
    // Reached from a failed connect as well as a failed print; the link must not keep a pointer to
    // the entry in either case.
    cad.SetBatchData(nullptr);
    LogNotification(&db, request, kNotifyError, 10017, reason);
    return false;
}

// A store printed on a spooler queue goes as one job: its documents (cover, contents, every
// view) are gathered while it prints and spooled together, titled with the store and package.
class CStoreJobGathering {
public:
    // Gathering begins with construction, so the object has to exist before the first document is
    // printed. When it cannot begin, IsOpen is false and the caller does not spool.
    CStoreJobGathering(const CString& queue, const CString& folder)
        : m_queue(queue.GetString()), m_folder(folder.GetString())
    {
        m_open = afx::print::BeginJobGathering(m_queue, m_folder);
    }
    ~CStoreJobGathering()
    {
        // The gathering ends before its folder is deleted, so no document is still being collected
        // into it. This also covers a store given up midway: its documents go without being
        // spooled.
        End();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    CStoreJobGathering(const CStoreJobGathering&) = delete;
    CStoreJobGathering& operator=(const CStoreJobGathering&) = delete;

    bool IsOpen() const { return m_open; }
    // Ends the gathering and spools what was printed as one job; false with the reason when
    // the documents cannot be joined or the spooler refuses them. Nothing printed: nothing spooled.
    bool Spool(const CString& title, CString& reason)
    {
        // Ending comes first because it yields the list of files. The destructor's later call then
        // finds the gathering closed and does nothing.
        const std::vector<std::string> files = End();
        CAcroPDDoc job;
        if (!job.Create())
            return Refuse("the store's print job could not be made", reason);
        for (const std::string& file : files) {
            std::error_code error;
            if (!std::filesystem::exists(file, error))
                continue;
            CAcroPDDoc part;
            // Pages go in after a zero-based index, so the end is the page count less one: -1 for
            // the empty job, then 1 after a first part of two pages. This keeps the printing
            // order.
            if (!part.Open(file) || !job.InsertPages(job.GetNumPages() - 1, part, 0, part.GetNumPages()))
                return Refuse("a document of the store's print job could not be read", reason);
        }
        if (job.GetNumPages() <= 0)
            return true;
        const std::string whole = (std::filesystem::path(m_folder) / "job.pdf").string();
        if (!job.Save(whole) || !job.Close())
            return Refuse("the store's print job could not be written", reason);
        std::string why;
        if (!afx::print::SpoolPdfFile(m_queue, title.GetString(), whole, &why))
            return Refuse(why, reason);
        return true;
    }

private:
    // Can be called repeatedly; only the first call after a successful start ends the gathering
    // and returns files.
    std::vector<std::string> End()
    {
        if (!m_open)
            return {};
        m_open = false;
        return afx::print::EndJobGathering();
    }
    // Returns false every time, so a caller can set the reason and leave in one statement.
    static bool Refuse(const std::string& why, CString& reason)
    {
        reason = why.c_str();
        return false;
    }

    std::string m_queue;
    std::string m_folder;
    bool m_open = false;
};

}  // namespace

// The entry's own section id wins. Only when it is 0 and a master id is present is the service
// asked; with no service set the answer is 0.
long LiveSectionOf(const CBatchData& entry)
{
    if (entry.m_lSectionId != 0 || entry.m_lPogMasterId == 0)
        return entry.m_lSectionId;
    return Services().masterPogId ? Services().masterPogId(entry.m_lPogMasterId) : 0;
}


void SetDistributionServices(CDistributionServices services) { Services() = std::move(services); }

// The store result is only ever lowered to 0 here, so the caller sets its starting value. A null
// header position does nothing. The job, CAD link and delivered list are optional.
void PrintStoreViews(CDestinationCursor& destination, CObList& batchList, LPCTSTR lpszUserName,
                     LPCTSTR lpszPackageName, POSITION headerPosition, CTsyIntApi& integration, CDatabase& db,
                     long lRequestId, int& nStoreResult, CStoreJob* pJob, CCadLink* pCad,
                     std::vector<CString>* pDelivered)
{
    if (!headerPosition)
        return;
    if (Services().setRequestId)
        Services().setRequestId(lRequestId);
    const int request = static_cast<int>(lRequestId);
    const auto* header = static_cast<const CBatchData*>(batchList.GetAt(headerPosition));
    const int type = destination.m_nType;
    const CString fileType = destination.m_strFileType;
    const bool toFile = type == 1 || type == 2;

    CPackageDocument document(&db, lRequestId);
    document.Reset();
    document.SetFileType(type, fileType);
    // This first filling holds the whole group, because the contents page is printed before any
    // view.
    ForEachStoreEntry(batchList, headerPosition, [&](CBatchData& entry) {
        document.AddEntry(entry, "");
        return true;
    });

    if (fileType.CompareNoCase("PDF") == 0 && !FindDistillerVersion(&db, lRequestId))
        return;
    // Both values belong to the prepare and restore pair: they are handed back unchanged, and each
    // return after a successful prepare restores first.
    int savedIndex = 0;
    int valueNumber = 1;
    if (!PrepareDriverOutput(fileType, &db, lRequestId, savedIndex, valueNumber))
        return;
    const CString driverFolder = PrintDriverFolder();
    std::unique_ptr<CStoreJobGathering> storeJob;
    // Started before the printer DC is created, so that the cover and contents pages are part of
    // the job.
    if (type == 0)
        storeJob = std::make_unique<CStoreJobGathering>(destination.m_strPrinterName, driverFolder + "/job");

    CDC printer;
    if (!printer.CreateDC(destination.m_strDriverName, destination.m_strPrinterName, nullptr, nullptr)) {
        nStoreResult = 0;
        LogNotification(&db, request, kNotifyError, 10009, "");
        RestoreDriverOutput(fileType, &db, lRequestId, savedIndex, valueNumber);
        return;
    }
    document.SetDC(&printer);
    document.SetPrintFile(PageFile(driverFolder, "00", fileType));
    document.PrintCoverPage(header->m_strDate, lpszPackageName, header->m_strName, header->m_strUserId, lpszUserName);
    document.SetPrintFile(PageFile(driverFolder, "01", fileType));
    document.PrintContentsPage();
    document.SetDC(nullptr);
    // The cover and contents are finished here; each view below gets its own DC with its own page
    // layout.
    printer.DeleteDC();

    CString folder = destination.m_strFolder;
    if (!folder.IsEmpty() && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    const CString storeName = header->m_strName;
    const CString storeUserId = header->m_strUserId;
    // The list is emptied and filled again as entries are walked, so the merge works from the
    // entries reached, not from the whole group.
    document.Reset();
    document.SetOutput(folder, storeName, storeUserId, lpszUserName);
    document.SetFileType(type, fileType);
    document.SetFolder(folder);
    if (pJob)
        document.SetStagingFolder(pJob->StagingFolder());

    // "failed" stops spooling and merging; "printerFailed" also skips the wait for a page file. A
    // view that printed nothing sets neither, only the store result.
    bool failed = false;
    bool printerFailed = false;
    bool wholeRequest = false;
    CString expected;
    const int mode = type == 0 ? 1 : 2;
    std::unique_ptr<CCadLink> ownCad;
    // Uses the caller's link if given, else makes one at the first floor plan, so a store without
    // floor plans creates none.
    auto cadLink = [&]() -> CCadLink& {
        if (pCad)
            return *pCad;
        if (!ownCad)
            ownCad = std::make_unique<CCadLink>();
        return *ownCad;
    };
    ForEachStoreEntry(batchList, headerPosition, [&](CBatchData& entry) {
        // Checked before each entry, so a run that lost its lease prints no further entries and
        // delivers nothing.
        if (pJob && pJob->LeaseLost()) {
            failed = true;
            return false;
        }
        if (pJob)
            pJob->NoteProgress();
        if (entry.m_bHeader == 1 && entry.m_lLocationId == -1)
            wholeRequest = true;
        // A floor plan entry without a drawing file is not handled here and goes on to the checks
        // below.
        if (entry.m_lBookmarkId == kFloorPlanBookmarkId && !entry.m_strFloorPlanFile.IsEmpty()) {
            if (!PrintFloorPlan(cadLink(), entry, destination, driverFolder, fileType, toFile, db, request, expected)) {
                // Unlike a view that prints nothing, a failed floor plan ends the walk and the
                // store.
                nStoreResult = 0;
                failed = true;
                return false;
            }
            document.AddEntry(entry, "");
            return true;
        }
        // Headers are listed for the grouping of the documents.
        if (entry.m_lBookmarkId <= 0) {
            document.AddEntry(entry, "");
            return true;
        }
        ArmPrintToFileWatcher();
        integration.SetPublish(1);
        if (toFile) {
            // For MDI the name is the full path with extension; otherwise it is the bare stem and
            // number, such as "file3", with the type passed separately.
            CString name;
            if (fileType.CompareNoCase("MDI") == 0)
                name = PageFile(driverFolder, SequenceText(entry.m_nSequence), fileType);
            else
                name.Format("%s%d", kPageFileStem, entry.m_nSequence);
            integration.SetDistribFileName(name);
            integration.SetDistribFileExt(fileType);
        }
        HDC hDC = nullptr;
        if (!integration.SetPrinterDC(destination.m_strDriverName, destination.m_strPrinterName, entry.m_nPageLayout,
                                      hDC)) {
            nStoreResult = 0;
            LogNotification(&db, request, kNotifyError, 10009, "");
            integration.SetPublish(0);
            failed = printerFailed = true;
            return false;
        }
        integration.SetLiveSection(LiveSectionOf(entry));
        // The integration object is lent a pointer to the entry, taken back after the view has
        // printed.
        integration.SetBatchData(&entry);
        integration.SetStoreName(storeUserId + " - " + storeName);
        integration.SetPageCount(0);
        // Only a view that printed leaves a page file to wait for. One that printed nothing
        // fails the store, but the walk goes on: what the other views printed is delivered.
        if (integration.OpenTsyView(entry.m_lLocationId, entry.m_lPogMasterId, entry.m_nLevel, entry.m_lBookmarkId,
                                    entry.m_lOverlaySetId, 0, mode)) {
            // Overwritten by each view that prints, so after the walk it names the last page file
            // due.
            expected = PageFile(driverFolder, SequenceText(entry.m_nSequence), fileType);
        } else {
            nStoreResult = 0;
            LogNotification(&db, request, kNotifyError, 10017, "");
            // The job keeps its first message; later failures do not replace it.
            if (pJob && pJob->m_strMessage.IsEmpty())
                pJob->m_strMessage = CDistributionReport::Message(10017);
        }
        document.AddEntry(entry, "");
        // Clears what was set for this entry, so that neither its pointer, store name nor section
        // carries over to the next.
        integration.SetPublish(0);
        integration.DeletePrinterDC(hDC);
        integration.SetBatchData(nullptr);
        integration.SetStoreName("");
        integration.SetLiveSection(0);
        return true;
    });

    // A store with a view that printed nothing is still spooled; one whose walk was broken off is
    // not.
    if (storeJob && storeJob->IsOpen() && !failed) {
        CString title;
        title.Format("%s - %s : %s", static_cast<LPCTSTR>(storeUserId), static_cast<LPCTSTR>(storeName),
                     lpszPackageName);
        CString reason;
        if (!storeJob->Spool(title, reason)) {
            nStoreResult = 0;
            LogNotification(&db, request, kNotifyError, 10009, reason);
            failed = true;
        }
    }
    // Ends the gathering and deletes its folder now, spooled or not, before the driver settings
    // are restored.
    storeJob.reset();
    if (toFile) {
        // An empty path means no view or floor plan produced a page file, so there is nothing to
        // wait for.
        if (!printerFailed && !expected.IsEmpty() && !WaitForFile(expected)) {
            nStoreResult = 0;
            LogNotification(&db, request, kNotifyError, 10009, "");
            failed = true;
        }
        // A document that could not be made fails the store: its files are not delivered.
        if (!failed && document.Merge(driverFolder, kPageFileStem, wholeRequest))
            nStoreResult = 0;
        // With a job the first path lies in the staging folder and the second is where the
        // document is meant to go; without one the two are the same.
        for (const auto& [staged, target] : document.GetMergedDocuments()) {
            if (pJob)
                pJob->AddDocument(staged, target);
            if (pDelivered)
                pDelivered->push_back(staged);
        }
    }
    RestoreDriverOutput(fileType, &db, lRequestId, savedIndex, valueNumber);
    // A lost lease sets only the flag, so the result is lowered here.
    if (failed)
        nStoreResult = 0;
    // Only a link made here is closed; the caller's stays open for its further use. An error on
    // closing is dropped, since the store's result is already settled.
    if (ownCad && ownCad->IsConnected()) {
        try {
            ownCad->Close();
        } catch (CException* e) {
            e->Delete();
        }
    }
}
