#include "run/RunDistribution.h"

#include "run/BatchData.h"
#include "run/BatchList.h"
#include "run/MapiMail.h"
#include "run/NotificationLog.h"
#include "run/OutputPaths.h"
#include "run/PrintDriver.h"
#include "run/PrintStoreViews.h"
#include "cad/CadLink.h"
#include "run/PrintToFile.h"
#include "run/PrintViewsNow.h"
#include "run/QueueWake.h"
#include "run/StoreQueue.h"
#include "run/Unattended.h"
#include "run/WebLayoutRun.h"
#include "tables/RequestSet.h"

#include "QueryRows.h"
#include "TsyIntApi.h"

#include "afxdb.h"
#include "db/ConnectionLoss.h"
#include "afxwin.h"
#include "window/WaitCursor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// The print driver folder goes after each print; "_printdriver_" itself when no other runner
// of the machine uses it.
void RemovePrintDriverFolder()
{
    const CString folder = PrintDriverFolder();
    RemoveFolderTree(folder);
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(folder.GetString()).parent_path(), error);
}

// The job's store group alone: the stores of the request's location, the job's kept.
void ReadJobStore(CDatabase& db, CLocationStack& store, int nLevel, long lLocationId, long lStoreId)
{
    CLocationStack stores;
    ReadStores(db, stores, nLevel, lLocationId);
    while (CLocationNode* node = stores.Pop()) {
        if (node->m_lId == lStoreId)
            store.Push(node);
        else
            delete node;
    }
}

CString PackageName(CDatabase& db, long lPackageId)
{
    CString sql;
    sql.Format("select tsyapp.printsets.name from tsyapp.printsets where tsyapp.printsets.printsets_id = %ld",
               lPackageId);
    CString name;
    ForEachQueryRow(&db, sql, 1, [&](const CStringArray& row) { name = row[0]; });
    return name;
}

// Prints and delivers the job's store: 1 when it succeeded.
int DistributeStoreJob(CDatabase& db, CStoreJob& job)
{
    CRequestSet request(&db);
    request.m_strFilter.Format("request_id = %ld", job.m_lRequestId);
    request.Open();
    if (request.IsEOF()) {
        request.Close();
        job.m_strMessage = "The request is gone.";
        return 0;
    }
    const int jobId = std::atoi(request.m_job_id);
    const long packageId = std::atol(request.m_num_parm1);
    const int pogStatus = std::atoi(request.m_num_parm4);
    const long locationId = std::atol(request.m_num_parm5);
    const int locationLevel = std::atoi(request.m_num_parm6);
    const CString userName = request.m_bigchar_parm9;
    request.Close();

    CString webRoot;
    const int destinationType = ReadRequestDestinationType(db, jobId, webRoot);
    // A store's own set may hold a web destination too: the picture type is the machine's.
    const CString pictureType = IsPrinterInstalled("PDF", "") ? "PDF" : "PNG";
    CDWordArray levels;
    ReadPackageLevels(db, packageId, levels);
    if (levels.IsEmpty()) {
        LogNotificationQuietly(&db, static_cast<int>(job.m_lRequestId), kNotifyPackageNotPrintable, 10007);
        job.m_strMessage = "The package has no views.";
        return 0;
    }
    CLocationStack store;
    ReadJobStore(db, store, locationLevel, locationId, job.m_lStoreId);
    CObList batchList;
    CDatabase* libraryDb = CTsyIntApi::GetDb();
    CTsyIntApi::SetDb(&db);
    int result = 0;
    try {
        const BOOL built =
            BuildBatchList(store, db, batchList, request, levels, job.m_lRequestId, packageId, destinationType);
        CTsyIntApi::SetDb(libraryDb);
        if (!built) {
            job.m_strMessage = "The package's level rows are missing.";
        } else if (batchList.IsEmpty()) {
            job.m_strMessage = "The store has nothing to distribute.";
        } else {
            AssignOutputPaths(batchList, destinationType);
            NumberFileGroups(batchList, destinationType, packageId);
            result = RunDistribution(db, batchList, userName, PackageName(db, packageId), job.m_lRequestId,
                                     destinationType, webRoot, pictureType, pogStatus, &job);
        }
    } catch (...) {
        CTsyIntApi::SetDb(libraryDb);
        DeleteBatchList(batchList);
        throw;
    }
    DeleteBatchList(batchList);
    return result;
}

CString ExceptionText(CException* e)
{
    const CString text = e->GetErrorText();
    return text.IsEmpty() ? CString("Internal Distribution Error") : text;
}

// The job id of the first batch request that waits, or 0.
int NextWaitingJob(CDatabase& db)
{
    int jobId = 0;
    ForEachQueryRow(&db,
                    "SELECT job_id FROM tsydata.request WHERE code = 501 AND status = 3 ORDER BY request_id LIMIT 1",
                    1, [&](const CStringArray& row) { jobId = std::atoi(row[0]); });
    return jobId;
}

}  // namespace

int DistributeStore(CDestinationCursor& destinations, CObList& batchList, POSITION headerPosition,
                    LPCTSTR lpszUserName, LPCTSTR lpszPackageName, CTsyIntApi& integration, CDatabase& db,
                    long lRequestId, int nPogStatusType, LPCTSTR lpszPictureType, CStoreJob* pJob, CCadLink* pCad,
                    bool* pWebLayout)
{
    int result = 1;
    do {
        switch (destinations.m_nType) {
        case 0:
            // The store's documents are gathered there into its one print job.
            RemovePrintDriverFolder();
            PreparePrintDriverFolder();
            PrintStoreViews(destinations, batchList, lpszUserName, lpszPackageName, headerPosition, integration, db,
                            lRequestId, result, pJob, pCad);
            RemovePrintDriverFolder();
            break;
        case 1:
            RemovePrintDriverFolder();
            PreparePrintDriverFolder();
            PrintStoreViews(destinations, batchList, lpszUserName, lpszPackageName, headerPosition, integration, db,
                            lRequestId, result, pJob, pCad);
            RemovePrintDriverFolder();
            break;
        case 2:
            // The documents go straight into the mail folder (not a job's staging folder):
            // the note says where they lie once they are there.
            PrepareEmailFolder();
            PreparePrintDriverFolder();
            DistributeByEmail(destinations, batchList, lpszUserName, lpszPackageName, headerPosition, integration, db,
                              lRequestId, result, pCad);
            RemovePrintDriverFolder();
            break;
        case 3:
            destinations.m_strFileType = lpszPictureType;
            DistributeWebLayout(destinations, batchList, headerPosition, integration, db, lRequestId, nPogStatusType,
                                result);
            if (pWebLayout)
                *pWebLayout = true;
            break;
        default: break;
        }
    } while (destinations.MoveNext());
    return result;
}

int RunDistribution(CDatabase& db, CObList& batchList, LPCTSTR lpszUserName, LPCTSTR lpszPackageName,
                    long lRequestId, int, LPCTSTR, LPCTSTR lpszPictureType, int nPogStatusType, CStoreJob* pJob)
{
    CTsyIntApi integration;
    // The default printer a print switches stays the planner's.
    CDefaultPrinterKeeper defaultPrinter;
    CCadLink cad;
    // The CAD program is let go however the run ends.
    struct CadClose {
        CCadLink& cad;
        ~CadClose()
        {
            if (!cad.IsConnected())
                return;
            try {
                cad.Close();
            } catch (CException* e) {
                e->Delete();
            }
        }
    } cadClose{cad};
    CDestinationCursor destinations(&db);
    int result = 1;
    integration.OpenTSXCon();
    CWaitCursor wait;
    for (POSITION pos = batchList.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const auto* entry = static_cast<const CBatchData*>(batchList.GetNext(pos));
        if (!entry->m_bHeader)
            continue;
        if (!destinations.Open(entry->m_lDestinationSetId)) {
            LogNotification(&db, static_cast<int>(lRequestId), kNotifyError, 10004, "");
            if (pJob)
                pJob->m_strMessage = "No Destination Defined !";
            result = 0;
            continue;
        }
        // A web store's report starts with the time its store job starts.
        StartWebStore();
        bool webLayout = false;
        result = DistributeStore(destinations, batchList, at, lpszUserName, lpszPackageName, integration, db,
                                 lRequestId, nPogStatusType, lpszPictureType, pJob, &cad, &webLayout);
        if (webLayout)
            FinishWebStore(db, lRequestId, result);
    }
    integration.CloseTSXCon();
    return result;
}

int RunStoreJob(CDatabase& db, LPCTSTR lpszConnect, CStoreJob& job)
{
    RemoveStaleDriverFolders(job.m_strPreviousRunner);
    bool succeeded = false;
    const unsigned long losses = AfxConnectionLossCount();
    if (job.m_nAttempt > kStoreJobMaxAttempts) {
        job.m_strMessage.Format("Taken %d times without an end: given up.", job.m_nAttempt);
    } else {
        CLeaseHeartbeat heartbeat(lpszConnect, job);
        // What nobody can answer fails this store, in its message.
        CUnattendedRun::SetStore(&job);
        try {
            succeeded = DistributeStoreJob(db, job) == 1;
        } catch (CException* e) {
            job.m_strMessage = ExceptionText(e);
            e->Delete();
            LogNotificationQuietly(&db, static_cast<int>(job.m_lRequestId), kNotifyError, 10020);
        } catch (...) {
            job.m_strMessage = "Internal Distribution Error";
            LogNotificationQuietly(&db, static_cast<int>(job.m_lRequestId), kNotifyError, 10020);
        }
        CUnattendedRun::SetStore(nullptr);
        if (job.LeaseLost() || job.Unanswered())
            succeeded = false;
    }
    // A connection lost while the store was worked on says nothing of the store: it is left to
    // its lease, which runs out, and is taken again once the database is back.
    if (AfxConnectionLossCount() != losses) {
        job.DiscardDocuments();
        return 0;
    }
    if (!succeeded && job.m_strMessage.IsEmpty())
        job.m_strMessage = "The store was not delivered to every destination.";
    if (succeeded)
        job.m_strMessage.Empty();
    int requestStatus = 0;
    FinishStoreJob(db, job, succeeded, requestStatus);
    if (requestStatus == 2)
        LogNotificationQuietly(&db, static_cast<int>(job.m_lRequestId), kNotifyRunFinished, 0);
    return requestStatus;
}

namespace {

// Waits while the runner may go on: false when it was told to stop meanwhile.
bool PauseFor(int nMilliseconds, const std::function<bool()>& keepRunning)
{
    for (int waited = 0; waited < nMilliseconds; waited += 100) {
        if (!keepRunning())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return keepRunning();
}

}  // namespace

int ServeDistributionQueue(LPCTSTR lpszConnect, bool bDrainOnly, int nPollSeconds,
                           const std::function<bool()>& keepRunning)
{
    CDatabase db;
    db.OpenEx(lpszConnect, CDatabase::noOdbcDialog);
    CPrintToFileWatch watch;
    // Listening before the first look at the queue: nothing written meanwhile goes unheard.
    std::unique_ptr<CQueueWake> wake = bDrainOnly ? nullptr : std::make_unique<CQueueWake>(lpszConnect);
    // What runners of this machine that were killed left behind.
    RemoveEndedRunnersDriverFolders();
    int stores = 0;
    int backoff = 0;
    while (keepRunning()) {
        try {
            CStoreJob job;
            if (TakeStoreJob(db, job, 0)) {
                RunStoreJob(db, lpszConnect, job);
                ++stores;
                backoff = 0;
                continue;
            }
            if (const int jobId = NextWaitingJob(db)) {
                // Taken up and worked through as the program's own entry does; another runner that
                // claimed it first leaves it to its stores.
                PrintViewsNow(jobId, lpszConnect);
                backoff = 0;
                continue;
            }
            backoff = 0;
        } catch (CDBException* e) {
            // The database went away (a restart): asked again after a pause that grows to 10 s;
            // the connection opens again at its next statement once the server is back.
            backoff = std::min(10000, std::max(250, backoff * 2));
            std::fprintf(stderr, "oxel-distrib: %s; asking again in %d ms\n", e->m_strError.GetString(), backoff);
            e->Delete();
            if (!PauseFor(backoff, keepRunning))
                break;
            continue;
        }
        if (bDrainOnly)
            break;
        // A notice wakes it at once; stores whose lease ran out are found by asking again.
        wake->Wait(nPollSeconds * 1000, keepRunning);
    }
    db.Close();
    RemoveEndedRunnersDriverFolders();
    return stores;
}
