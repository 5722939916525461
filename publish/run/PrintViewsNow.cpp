/*
 * Takes up the request row of a job and prints its stores until the request has ended.
 * PrintViewsNow opens the connection, TakeUpRequest claims the row and writes its store jobs in
 * one transaction, and RunRequestStores then works through those jobs. The request id doubles as a
 * marker between them: while it is 0 nothing was taken up and an error is dropped; after that an
 * error is logged and ends the request with status 1.
 */
#include "run/PrintViewsNow.h"

#include "run/BatchData.h"
#include "run/BatchList.h"
#include "run/DriverOutput.h"
#include "run/NotificationLog.h"
#include "run/PrintToFile.h"
#include "run/RunDistribution.h"
#include "run/StoreQueue.h"
#include "tables/RequestSet.h"

#include "TsyIntApi.h"

#include "afxdb.h"
#include "afxwin.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// Writes the status whatever the row held before, unlike the guarded update in ClaimRequest.
void SetRequestStatus(CDatabase& db, long lRequestId, int nStatus)
{
    CString sql;
    // PostgreSQL takes the column of SET unqualified.
    sql.Format("update  tsydata.request set status = %d where tsydata.request.request_id = %ld", nStatus, lRequestId);
    db.ExecuteSQL(sql);
}

}  // namespace

int ReadRequestDestinationType(CDatabase& db, int nJobId, CString& webRoot)
{
    int type = -1;
    CString sql;
    sql.Format("Select destination_type, param1 from tsydata.request A, tsyapp.destination B where A.job_id = %d and "
               "A.num_parm2 = B.destination_set_id",
               nJobId);
    CRecordset rows(&db);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString value;
        rows.GetFieldValue(static_cast<short>(0), value);
        type = std::atoi(value);
        // Rows of types 1, 3, 2 stop at the second and give 3 with its folder; rows 1, 2 run out,
        // give 2 and leave webRoot as the caller passed it.
        if (type == 3) {
            rows.GetFieldValue(static_cast<short>(1), webRoot);
            webRoot.TrimRight('\\');
            break;
        }
    }
    rows.Close();
    return type;
}

bool ClaimRequest(CRequestSet& request, CDatabase& db)
{
    if (request.m_code != "501")
        return true;
    // This tests the row as it was read; the update below repeats the test in its where clause,
    // because another run may have changed the row since.
    if (request.m_status != "3")
        return false;
    CString sql;
    sql.Format("update  tsydata.request set status = 10 where tsydata.request.request_id = %ld and "
               "tsydata.request.status = 3",
               std::atol(request.m_request_id));
    try {
        CRecordset claim(&db);
        // The update names the rows it changed: none when another run claimed the row first.
        claim.Open(CRecordset::forwardOnly, sql + " returning tsydata.request.request_id", CRecordset::readOnly);
        const bool claimed = !claim.IsEOF();
        claim.Close();
        return claimed;
    } catch (CDBException* e) {
        // A database error counts as not claimed. The caller must then roll back, since PostgreSQL
        // refuses further statements in a transaction where one failed.
        e->Delete();
        return false;
    }
}

namespace {

std::vector<long> RequestStores(CDatabase& db, int nLevel, long lLocationId)
{
    CLocationStack stores;
    ReadStores(db, stores, nLevel, lLocationId);
    std::vector<long> ids;
    // Pop hands over ownership of the node, so each is deleted once its id is copied.
    while (CLocationNode* store = stores.Pop()) {
        ids.push_back(store->m_lId);
        delete store;
    }
    return ids;
}

// What taking up the request left to do.
enum class TakenUp { Refused, Ended, Queued };

// Claims the row (a batch row) and writes its store jobs in one transaction; a package
// without views, and a request without stores, end it at once.
TakenUp TakeUpRequest(CDatabase& db, CRequestSet& request, long& lRequestId, CString& code, int& nEndStatus)
{
    db.BeginTrans();
    try {
        if (!ClaimRequest(request, db)) {
            db.Rollback();
            return TakenUp::Refused;
        }
        // Set only after the claim succeeded, and kept when a later step throws: PrintViewsNow
        // needs it to end the request after the rollback here.
        lRequestId = std::atol(request.m_request_id);
        code = request.m_code;
        const long packageId = std::atol(request.m_num_parm1);
        const long locationId = std::atol(request.m_num_parm5);
        const int locationLevel = std::atoi(request.m_num_parm6);
        request.Close();
        CDWordArray levels;
        ReadPackageLevels(db, packageId, levels);
        const std::vector<long> stores =
            levels.IsEmpty() ? std::vector<long>() : RequestStores(db, locationLevel, locationId);
        WriteStoreJobs(db, lRequestId, stores);
        // A package without levels gives 1, one with levels but no stores gives 2, and both end
        // here. With three stores it is 0: the status is left alone and the jobs are queued.
        nEndStatus = levels.IsEmpty() ? 1 : stores.empty() ? 2 : 0;
        if (nEndStatus != 0)
            SetRequestStatus(db, lRequestId, nEndStatus);
        db.CommitTrans();
        // Logged only after the commit, so the entry speaks of an end that is already stored.
        if (levels.IsEmpty())
            LogNotificationQuietly(&db, static_cast<int>(lRequestId), kNotifyPackageNotPrintable, 10007);
        else if (nEndStatus == 2)
            LogNotificationQuietly(&db, static_cast<int>(lRequestId), kNotifyRunFinished, 0);
        return nEndStatus != 0 ? TakenUp::Ended : TakenUp::Queued;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// Runs the request's stores as they come free; stores other runners hold are waited for
// until the request has ended.
void RunRequestStores(CDatabase& db, LPCTSTR lpszConnect, long lRequestId)
{
    while (!RequestEnded(db, lRequestId)) {
        CStoreJob job;
        if (TakeStoreJob(db, job, lRequestId)) {
            RunStoreJob(db, lpszConnect, job);
            continue;
        }
        // Reached only when no job could be taken; after a printed store the loop asks for the
        // next one without a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace

extern "C" void PrintViewsNow(int nJobId, const char* lpszConnect)
{
    CDatabase db;
    try {
        db.OpenEx(lpszConnect, CDatabase::noOdbcDialog);
    } catch (CException* e) {
        // Without a connection there is no request to mark and no log to write to.
        e->Delete();
        return;
    }
    long requestId = 0;
    CString code;
    try {
        CString webRoot;
        ReadRequestDestinationType(db, nJobId, webRoot);

        CRequestSet request(&db);
        request.m_strFilter.Format("job_id = %d", nJobId);
        request.Open();
        if (request.IsEOF())
            return;
        int endStatus = 0;
        // Refused and Ended both leave here, before the main window is touched or the watcher
        // started; an ended request already has its final status.
        if (TakeUpRequest(db, request, requestId, code, endStatus) != TakenUp::Queued)
            return;

        // The planner's own windows stay open: closing them would drop their unsaved changes,
        // and the run's views are closed by the integration library once printed.
        if (code == "500" || code == "501") {
            if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd())
                pMain->ShowWindow(SW_SHOWMAXIMIZED);
        }
        RegisterCaptureConverter();
        // Lives as long as the stores are printed. When an error leaves the block, the watcher is
        // stopped before the handlers below run, so it is gone by the time a message box shows.
        CPrintToFileWatch watch;
        RunRequestStores(db, lpszConnect, requestId);
    } catch (CException* e) {
        if (requestId == 0) {
            e->Delete();
            return;
        }
        // The box waits for someone to close it, so only a run at once shows it; a batch run just
        // logs. The text is read before the exception is deleted.
        if (code == "500")
            AfxMessageBox(e->GetErrorText());
        e->Delete();
        LogNotificationQuietly(&db, static_cast<int>(requestId), kNotifyError, 10020);
        // No request is left claimed: it ends as failed.
        try {
            SetRequestStatus(db, requestId, 1);
        } catch (CException* again) {
            again->Delete();
        }
    } catch (...) {
        // Exceptions from outside the framework, such as those of the standard library, end the
        // request the same way but without a box.
        if (requestId != 0) {
            LogNotificationQuietly(&db, static_cast<int>(requestId), kNotifyError, 10020);
            try {
                SetRequestStatus(db, requestId, 1);
            } catch (CException* again) {
                again->Delete();
            }
        }
    }
}
