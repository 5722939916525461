/*
 * Shares out the stores of distribution requests among competing runners through rows of one
 * table, and ends each store and, with the last, its request. Taking a store stamps its row with
 * the runner's id and a raised attempt number; renewals and the check before a store is ended
 * match on both, so an earlier holder no longer counts. Meanwhile a heartbeat thread extends the
 * lease and flags the job when it is lost, which the ending step reads before it moves staged
 * documents. The folder cleanup reads from a runner's id whether its process still exists.
 */
#include "run/StoreQueue.h"

#include "run/PackageDocument.h"
#include "run/PrintDriver.h"

#include "QueryRows.h"
#include "SqlLiteral.h"

#include "afxdb.h"
#include "print/Printers.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

// The heartbeat thread reads these too, hence the mutex. An empty id means none was set yet.
struct RunnerSettings {
    std::mutex mutex;
    CString id;
    int leaseSeconds = 60;
    int watchdogSeconds = 600;
};

RunnerSettings& Runner()
{
    static RunnerSettings settings;
    return settings;
}

CString HostName()
{
    // Zeroed, with one byte held back, so a name cut to fit still ends in a null.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

// The first row's columns of a statement into row; null when it returns none.
CStringArray* FirstStoreJobRow(CDatabase& db, const CString& sql, int nColumns, CStringArray& row)
{
    bool found = false;
    ForEachQueryRow(&db, sql, nColumns, [&](const CStringArray& columns) {
        if (!found)
            row.Copy(columns);
        found = true;
    });
    return found ? &row : nullptr;
}

CString JobKey(const CStoreJob& job)
{
    CString key;
    key.Format("request_id = %ld AND store_seq = %d", job.m_lRequestId, job.m_nStoreSeq);
    return key;
}

// Starts with AND, so it goes behind JobKey. The runner's id alone would not do: a runner that
// loses a store at attempt 1 and takes it again itself holds it at attempt 2, and the clause of
// attempt 1 must no longer match.
CString HeldBy(const CStoreJob& job)
{
    CString held;
    held.Format(" AND status = %d AND runner = %s AND attempt = %d", kStoreJobTaken,
                static_cast<LPCTSTR>(CSqlLiteral::Text(job.m_strRunner)), job.m_nAttempt);
    return held;
}

}  // namespace

// A null id clears it, and the next DistributionRunnerId builds host:pid anew. A lease of zero or
// less becomes 60 s.
void SetDistributionRunner(LPCTSTR lpszRunnerId, int nLeaseSeconds)
{
    std::lock_guard lock(Runner().mutex);
    Runner().id = lpszRunnerId ? lpszRunnerId : "";
    Runner().leaseSeconds = nLeaseSeconds > 0 ? nLeaseSeconds : 60;
}

CString DistributionRunnerId()
{
    std::lock_guard lock(Runner().mutex);
    if (Runner().id.IsEmpty())
        Runner().id.Format("%s:%d", static_cast<LPCTSTR>(HostName()), static_cast<int>(getpid()));
    return Runner().id;
}

int DistributionLeaseSeconds()
{
    std::lock_guard lock(Runner().mutex);
    return Runner().leaseSeconds;
}

void SetDistributionWatchdog(int nSeconds)
{
    std::lock_guard lock(Runner().mutex);
    Runner().watchdogSeconds = nSeconds > 0 ? nSeconds : 600;
}

int DistributionWatchdogSeconds()
{
    std::lock_guard lock(Runner().mutex);
    return Runner().watchdogSeconds;
}

void CStoreJob::FailUnanswered(const CString& text)
{
    // Later texts are dropped, but the flag stays: RunStoreJob fails the store by it even when the
    // printing reported success.
    if (!m_bUnanswered)
        m_strMessage = text;
    m_bUnanswered = true;
}

// A sibling of the driver folder, not inside it: DistributeStore removes the driver folder after a
// print, while the documents must last until the store ends.
CString CStoreJob::StagingFolder() const { return PrintDriverFolder() + ".documents"; }

// Errors are ignored, since a document already moved to its target is no longer here. The list is
// emptied, so a second call has no documents left to remove.
void CStoreJob::DiscardDocuments()
{
    std::error_code error;
    for (const auto& [staged, target] : m_documents)
        std::filesystem::remove(staged.GetString(), error);
    m_documents.clear();
    const CString folder = StagingFolder();
    RemoveFolderTree(folder);
    // "_printdriver_" itself goes when no other runner of the machine uses it.
    std::filesystem::remove(std::filesystem::path(folder.GetString()).parent_path(), error);
}

void WriteStoreJobs(CDatabase& db, long lRequestId, const std::vector<long>& storeIds)
{
    int seq = 0;
    for (long storeId : storeIds) {
        CString sql;
        // Store ids 12 and 40 get store_seq 1 and 2; an id given twice gets two rows. Attempt
        // starts at 0 because taking the store raises it, so the first run is attempt 1.
        sql.Format("INSERT INTO tsydata.distrib_store_job (request_id, store_seq, lv4loc_id, status, attempt) VALUES "
                   "(%ld, %d, %ld, %d, 0)",
                   lRequestId, ++seq, storeId, kStoreJobWaiting);
        db.ExecuteSQL(sql);
    }
}

BOOL TakeStoreJob(CDatabase& db, CStoreJob& job, long lRequestId)
{
    const CString runner = DistributionRunnerId();
    // A run at once takes only its own stores (it answers its planner's messages); runners
    // take those of batch requests. A store whose runner's lease ran out is taken again.
    CString which;
    if (lRequestId != 0)
        which.Format("request_id = %ld", lRequestId);
    else
        which = "request_id IN (SELECT request_id FROM tsydata.request WHERE code = 501)";
    CString state;
    state.Format(" AND (status = %d OR (status = %d AND lease_until < now()))", kStoreJobWaiting, kStoreJobTaken);
    which += state;
    CString sql;
    // Choosing and marking are one statement, so two runners cannot get the same row: SKIP LOCKED
    // passes over a row another is just taking. The former runner is read in "next" before the
    // update overwrites it. Lease times come from the server's now(), so the clocks of the
    // runners' machines do not matter.
    sql.Format("WITH next AS (SELECT request_id, store_seq, runner AS previous FROM tsydata.distrib_store_job WHERE %s "
               "ORDER BY 1, 2 FOR UPDATE SKIP LOCKED LIMIT 1), "
               "taken AS (UPDATE tsydata.distrib_store_job j SET status = %d, runner = %s, attempt = j.attempt + 1, "
               "lease_until = now() + %d * interval '1 second', started = now(), finished = NULL FROM next "
               "WHERE (j.request_id, j.store_seq) = (next.request_id, next.store_seq) "
               "RETURNING j.request_id, j.store_seq, j.lv4loc_id, j.attempt, coalesce(next.previous, '') AS previous) "
               // Read as a query: an update that changed nothing is an empty answer, not an error.
               "SELECT request_id, store_seq, lv4loc_id, attempt, previous FROM taken",
               static_cast<LPCTSTR>(which), kStoreJobTaken, static_cast<LPCTSTR>(CSqlLiteral::Text(runner)),
               DistributionLeaseSeconds());
    CStringArray row;
    if (!FirstStoreJobRow(db, sql, 5, row))
        return FALSE;
    job.m_lRequestId = std::atol(row[0]);
    job.m_nStoreSeq = std::atoi(row[1]);
    job.m_lStoreId = std::atol(row[2]);
    job.m_nAttempt = std::atoi(row[3]);
    job.m_strPreviousRunner = row[4];
    // The same text the statement wrote to the row; HeldBy compares against it later.
    job.m_strRunner = runner;
    return TRUE;
}

BOOL RequestEnded(CDatabase& db, long lRequestId)
{
    CString sql;
    sql.Format("SELECT coalesce(status, 0) FROM tsydata.request WHERE request_id = %ld", lRequestId);
    CStringArray row;
    // A request whose row is gone counts as ended; a null status reads as 0 and does not.
    if (!FirstStoreJobRow(db, sql, 1, row))
        return TRUE;
    const int status = std::atoi(row[0]);
    return status == 1 || status == 2;
}

BOOL FinishStoreJob(CDatabase& db, CStoreJob& job, bool bSucceeded, int& nRequestStatus)
{
    nRequestStatus = 0;
    db.BeginTrans();
    try {
        CString sql;
        CStringArray row;
        // The request row is locked first so that runners ending its stores go one after another.
        // Without it, two runners ending the last two stores at once could each still see the
        // other's as taken, and neither would end the request.
        sql.Format("SELECT request_id FROM tsydata.request WHERE request_id = %ld FOR UPDATE", job.m_lRequestId);
        FirstStoreJobRow(db, sql, 1, row);
        // Still this runner's: nobody took the store since the lease was renewed.
        sql.Format("SELECT store_seq FROM tsydata.distrib_store_job WHERE %s%s FOR UPDATE",
                   static_cast<LPCTSTR>(JobKey(job)), static_cast<LPCTSTR>(HeldBy(job)));
        // The row found stays locked until the commit, so no other runner can take the store while
        // its documents are moved, even if the lease runs out meanwhile.
        if (job.LeaseLost() || !FirstStoreJobRow(db, sql, 1, row)) {
            db.Rollback();
            job.DiscardDocuments();
            return FALSE;
        }
        // What the store printed is delivered, also when one of its views failed it.
        for (const auto& [staged, target] : job.Documents())
            if (!MoveDocument(staged, target)) {
                // The loop goes on, so the other documents are still delivered; the message left
                // is that of the last one that failed.
                bSucceeded = false;
                job.m_strMessage = "The document could not be written: " + target;
            }
        job.DiscardDocuments();
        sql.Format("UPDATE tsydata.distrib_store_job SET status = %d, finished = now(), message = %s WHERE %s",
                   bSucceeded ? kStoreJobDone : kStoreJobFailed,
                   job.m_strMessage.IsEmpty() ? "NULL" : static_cast<LPCTSTR>(CSqlLiteral::Text(job.m_strMessage)),
                   static_cast<LPCTSTR>(JobKey(job)));
        db.ExecuteSQL(sql);
        // Counts the open stores and those not done, this one's new status included. With 1 still
        // open the request goes on; with 0 open and 1 failed it gets 1; with 0 and 0 it gets 2.
        sql.Format("SELECT count(*) FILTER (WHERE status IN (%d, %d)), count(*) FILTER (WHERE status <> %d) FROM "
                   "tsydata.distrib_store_job WHERE request_id = %ld",
                   kStoreJobWaiting, kStoreJobTaken, kStoreJobDone, job.m_lRequestId);
        FirstStoreJobRow(db, sql, 2, row);
        if (std::atoi(row[0]) == 0) {
            nRequestStatus = std::atoi(row[1]) == 0 ? 2 : 1;
            sql.Format("update  tsydata.request set status = %d where tsydata.request.request_id = %ld",
                       nRequestStatus, job.m_lRequestId);
            db.ExecuteSQL(sql);
        }
        db.CommitTrans();
        return TRUE;
    } catch (CException*) {
        db.Rollback();
        // The status may already be set when the commit throws, and the caller must not take the
        // request for ended.
        nRequestStatus = 0;
        throw;
    }
}

struct CLeaseHeartbeat::State {
    // A reference: the job must outlive the heartbeat.
    CStoreJob& job;
    CString connect;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    State(LPCTSTR lpszConnect, CStoreJob& storeJob) : job(storeJob), connect(lpszConnect) {}

    void Run()
    {
        CDatabase db;
        try {
            db.OpenEx(connect, CDatabase::noOdbcDialog);
        } catch (CException* e) {
            // Without a connection of its own the lease cannot be kept: the store stops.
            e->Delete();
            job.LoseLease();
            return;
        }
        // A lease of 60 s is renewed every 20 s, so a single failed renewal does not cost the
        // store. The watchdog is looked at in the same rhythm and may strike up to one interval
        // late.
        const auto interval = std::chrono::milliseconds(std::max(100, DistributionLeaseSeconds() * 1000 / 3));
        const auto watchdog = std::chrono::seconds(DistributionWatchdogSeconds());
        // Progress: a page any printer of the process ended, or an entry the store began.
        auto progress = [&] { return afx::print::PagesEndedInProcess() + job.Progress(); };
        unsigned long seen = progress();
        auto moved = std::chrono::steady_clock::now();
        std::unique_lock lock(mutex);
        // Returns false when the interval is up, which runs the body, and true as soon as stop is
        // set, also when that happened before the wait. The mutex is held during a renewal, so the
        // destructor waits for that to end.
        while (!wake.wait_for(lock, interval, [&] { return stop; })) {
            const auto now = std::chrono::steady_clock::now();
            if (const unsigned long current = progress(); current != seen) {
                seen = current;
                moved = now;
            } else if (now - moved >= watchdog) {
                // The store's work hangs: the lease runs out and another runner takes it.
                std::fprintf(stderr, "oxel-distrib: store %d of request %ld made no progress for %d s; its lease is let go\n",
                             job.m_nStoreSeq, job.m_lRequestId, DistributionWatchdogSeconds());
                // Only marks the job; the working thread is not interrupted. FinishStoreJob later
                // sees the mark and discards the documents.
                job.LoseLease();
                break;
            }
            CString sql;
            sql.Format("WITH renewed AS (UPDATE tsydata.distrib_store_job SET lease_until = now() + %d * interval "
                       "'1 second' WHERE %s%s RETURNING store_seq) SELECT store_seq FROM renewed",
                       DistributionLeaseSeconds(), static_cast<LPCTSTR>(JobKey(job)),
                       static_cast<LPCTSTR>(HeldBy(job)));
            try {
                CStringArray row;
                if (!FirstStoreJobRow(db, sql, 1, row)) {
                    job.LoseLease();
                    break;
                }
            } catch (CException* e) {
                // A failed statement does not prove the lease lost: it is tried again at the next
                // interval, and a store taken by another runner shows then as no row.
                e->Delete();
            }
        }
        db.Close();
    }
};

CLeaseHeartbeat::CLeaseHeartbeat(LPCTSTR lpszConnect, CStoreJob& job)
    : m_state(std::make_unique<State>(lpszConnect, job))
{
    // The thread starts only once State is complete, and its plain pointer stays valid because the
    // destructor joins before m_state is freed.
    m_state->thread = std::thread([state = m_state.get()] { state->Run(); });
}

CLeaseHeartbeat::~CLeaseHeartbeat()
{
    {
        // Set under the mutex, else the thread could check stop, miss the notify and sleep a whole
        // interval more. After the join no renewal runs, so RunStoreJob reads a final LeaseLost.
        std::lock_guard lock(m_state->mutex);
        m_state->stop = true;
    }
    m_state->wake.notify_all();
    m_state->thread.join();
}

namespace {

// A runner of this machine (known by host:pid) whose process has ended. A custom id, another
// machine's runner, or a process id in use again are never taken for one.
bool IsEndedRunnerOfThisMachine(const CString& runnerId)
{
    // "shop7:4711" splits into "shop7" and "4711". An empty id, as on a store's first take, has no
    // colon and ends here.
    const int colon = runnerId.ReverseFind(':');
    if (colon <= 0 || runnerId.Left(colon) != HostName())
        return false;
    const CString pidText = runnerId.Mid(colon + 1);
    if (pidText.IsEmpty() || pidText.SpanIncluding("0123456789") != pidText)
        return false;
    const int pid = std::atoi(pidText);
    // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH means it is
    // gone; a refusal for lack of rights means it runs under another user.
    return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

void RemoveStaleDriverFolders(const CString& previousRunner)
{
    if (!IsEndedRunnerOfThisMachine(previousRunner))
        return;
    const CString folder = PrintDriverFolderOf(previousRunner);
    RemoveFolderTree(folder);
    RemoveFolderTree(folder + ".documents");
}

void RemoveEndedRunnersDriverFolders()
{
    const std::filesystem::path root =
        std::filesystem::path(PrintDriverFolderOf(DistributionRunnerId()).GetString()).parent_path();
    std::error_code error;
    // Collected first and removed after the walk, so the directory does not change under its
    // iterator.
    std::vector<CString> ended;
    for (std::filesystem::directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        CString name = entry->path().filename().string().c_str();
        // "shop7:4711.documents" is cut to "shop7:4711", so a documents folder is judged by the
        // same id as its driver folder.
        if (name.GetLength() > 10 && name.Right(10) == ".documents")
            name = name.Left(name.GetLength() - 10);
        // The folder's name is the runner's id as written (host names keep their letters).
        if (IsEndedRunnerOfThisMachine(name))
            ended.push_back(entry->path().string().c_str());
    }
    for (const CString& folder : ended)
        RemoveFolderTree(folder);
    // Removes the root only when it is empty; otherwise the error is ignored and it stays.
    std::filesystem::remove(root, error);
}
