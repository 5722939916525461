/*
 * Takes a queued maintenance request from its database row to a final status and a notification.
 * RunBatchMaintenance checks the status, marks the request as running, loads the job's planograms
 * and assignments and may narrow them to those needing a copy. RunMaintenanceOnCopies then makes
 * the copies and points the job's rows at them before the engine starts, because the engine is
 * given only the job number. Its outcome goes to FinishMaintenanceRequest, while an exception
 * during the run goes to FailMaintenanceRequest.
 */
#include "lifecycle/BatchMaintenance.h"

#include "lifecycle/MaintenanceJobs.h"
#include "lifecycle/PlanogramMaintenance.h"
#include "lifecycle/PogMaster.h"
#include "lifecycle/VersionCopyPlanograms.h"

#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/OdbcValues.h"

#include "LorvantiDb.h"

#include "afxdb.h"
#include "afxwin.h"

#include <cstdlib>
#include <string>

namespace {

// Message numbers of the notification: 4064 goes out with type 2, the three failures with type 1.
enum { kBatchSucceeded = 4064, kBatchMaintenanceFailed = 4060, kBatchCopyFailed = 4061, kBatchException = 4063 };

void RunBatchStatement(CLorvantiDb* pDb, const CString& sql)
{
    // Handed over before execution, so a statement that raises has already been passed to SaveSQL.
    CLorvantiDb::SaveSQL(sql);
    pDb->ExecuteSQL(sql);
}

// The application's connection, connected on first use; null without an application.
CLorvantiDb* BatchDatabase()
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    return pApp ? pApp->GetLorvantiDb() : nullptr;
}

// Closes every open view, so that none holds cells the run loads and releases.
void CloseOpenViews()
{
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pMain)
        return;
    // The active child is asked for again on each pass, because the previous one has been
    // destroyed. The loop must stop when a frame is not destroyed, or it would meet the same child
    // forever.
    for (CMDIChildWnd* pChild = pMain->MDIGetActive(); pChild && pChild->GetActiveView();
         pChild = pMain->MDIGetActive()) {
        CWnd* pFrame = pChild->GetActiveView()->GetParentFrame();
        if (!pFrame || !pFrame->DestroyWindow())
            break;
    }
}

// A batch run has no planner to answer: no prompt, no progress window, while it runs.
class CBatchSilence {
public:
    // Keeps the earlier flag so that the destructor can put it back on every way out, exceptions
    // included. If the application is not a CRivletApp, nothing is changed.
    CBatchSilence() : m_pApp(dynamic_cast<CRivletApp*>(AfxGetApp()))
    {
        if (m_pApp) {
            m_silent = m_pApp->m_bSilentMode;
            m_pApp->m_bSilentMode = 1;
        }
    }
    ~CBatchSilence()
    {
        if (m_pApp)
            m_pApp->m_bSilentMode = m_silent;
    }
    // A copy would write the saved flag back a second time, at the end of its own life.
    CBatchSilence(const CBatchSilence&) = delete;
    CBatchSilence& operator=(const CBatchSilence&) = delete;

private:
    CRivletApp* m_pApp;
    int m_silent = 0;
};

}  // namespace

void SetMaintenanceRequestStatus(CLorvantiDb* pDb, long lRequestId, int nStatus)
{
    CString sql;
    sql.Format("UPDATE tsydata.request SET status = %ld WHERE request_id = %ld", static_cast<long>(nStatus), lRequestId);
    RunBatchStatement(pDb, sql);
}

void SelectPlanogramsForCopy(std::vector<stPlanogram>& planograms, std::vector<stAssignment>& assignments)
{
    // A planogram that must not change in place (movement applied, or not available where
    // that is checked) goes to a copy, whether the job has assignments for it or not.
    CPogMaster master;
    // Both lists are rebuilt and swapped in, which keeps their order and avoids erasing while
    // iterating. With planograms 7 (read-only) and 9 and assignments for 7, 7 and 9, what remains
    // is planogram 7 and its two assignments.
    std::vector<stPlanogram> kept;
    for (const stPlanogram& planogram : planograms) {
        if (master.IsReadOnly(planogram.lPogId)) {
            kept.push_back(planogram);
            continue;
        }
        std::vector<stAssignment> left;
        for (const stAssignment& assignment : assignments)
            if (assignment.lPogId != planogram.lPogId)
                left.push_back(assignment);
        assignments.swap(left);
    }
    planograms.swap(kept);
}

MaintenanceOutcome RunMaintenanceOnCopies(CLorvantiDb* pDb, long lJobId, const std::vector<stPlanogram>& planograms,
                                          const std::vector<stAssignment>& assignments)
{
    // The new ID starts at 0; the updates below read it after MakeCopies has been given the list.
    std::vector<stPlanogramCopy> pogCopies;
    for (const stPlanogram& planogram : planograms)
        pogCopies.push_back({planogram.lPogId, 0});
    std::vector<stAssignmentCopy> assignmentCopies;
    for (const stAssignment& assignment : assignments) {
        stAssignmentCopy copy;
        copy.lPogMasterId = assignment.lPogMasterId;
        copy.lPogId = assignment.lPogId;
        copy.effectiveDate = assignment.effectiveDate;
        assignmentCopies.push_back(copy);
    }
    // With nothing to copy, the assignments are not used either, and the engine runs on the job's
    // rows as they stand.
    if (!pogCopies.empty()) {
        // Returning here leaves the job's rows pointing at the original planograms, and the engine
        // does not start.
        if (!CVersionCopyPlanograms(pDb).MakeCopies(pogCopies, assignmentCopies))
            return MaintenanceOutcome::VersionCopyFailed;
        // The job number in the condition keeps other jobs that list the same planogram unchanged.
        for (const stPlanogramCopy& copy : pogCopies) {
            CString sql;
            sql.Format("UPDATE tsydata.pm_job_item SET lv7loc_id = %d WHERE lv7loc_id = %d AND pm_job_id = %d\n",
                       static_cast<int>(copy.lNewPogId), static_cast<int>(copy.lPogId), static_cast<int>(lJobId));
            RunBatchStatement(pDb, sql);
        }
        // A planogram can have several assignments, so a row is matched by its old planogram and
        // its old master together. Both old values are still in place, since the loop above
        // changes only pm_job_item.
        for (const stAssignmentCopy& copy : assignmentCopies) {
            CString sql;
            sql.Format("UPDATE tsydata.pm_assignment SET lv7loc_id = %d, pog_master_id = %d\nWHERE lv7loc_id = %d AND "
                       "pog_master_id = %d AND pm_job_id = %d\n",
                       static_cast<int>(copy.lNewPogId), static_cast<int>(copy.lNewPogMasterId),
                       static_cast<int>(copy.lPogId), static_cast<int>(copy.lPogMasterId), static_cast<int>(lJobId));
            RunBatchStatement(pDb, sql);
        }
    }
    CPlanogramMaintenance engine(pDb);
    // Any engine result other than 1 counts as a failure.
    return engine.DoMaintenance(lJobId) == 1 ? MaintenanceOutcome::Done : MaintenanceOutcome::MaintenanceFailed;
}

void FinishMaintenanceRequest(CLorvantiDb* pDb, long lRequestId, MaintenanceOutcome outcome)
{
    // Starts from the general failure, so the branches below change only what differs: a failed
    // copy replaces just the message.
    int status = maintenance::kRequestFailed, type = 1, message = kBatchMaintenanceFailed;
    if (outcome == MaintenanceOutcome::Done) {
        status = maintenance::kRequestDone;
        type = 2;
        message = kBatchSucceeded;
    } else if (outcome == MaintenanceOutcome::VersionCopyFailed) {
        message = kBatchCopyFailed;
    }
    SetMaintenanceRequestStatus(pDb, lRequestId, status);
    LogMaintenanceNotification(pDb, static_cast<int>(lRequestId), type, message);
}

void FailMaintenanceRequest(CLorvantiDb* pDb, long lRequestId, int nMessageId)
{
    // An MFC exception from the update is dropped here so that the notification is still
    // attempted.
    try {
        SetMaintenanceRequestStatus(pDb, lRequestId, maintenance::kRequestFailed);
    } catch (CException* e) {
        e->Delete();
    }
    LogMaintenanceNotification(pDb, static_cast<int>(lRequestId), 1, nMessageId);
}

extern "C" void RunBatchMaintenance(std::int32_t nRequestId)
{
    CLorvantiDb* pDb = BatchDatabase();
    if (!pDb)
        return;
    const long id = nRequestId;
    // The request names its job: the wizard gives both the same number, but a request queued
    // by another program may not, and the job's rows are keyed by the job.
    long job = id;
    // An error in this block returns with the request's status untouched, since the run has not
    // yet been marked as started. The recordset also goes out of scope here, before the run issues
    // its own statements.
    try {
        // Only a queued request runs: one that ran, runs or failed is left alone.
        CString statusSql;
        statusSql.Format("SELECT status, job_id FROM tsydata.request WHERE request_id = %ld\n", id);
        CLorvantiDb::SaveSQL(statusSql);
        CRecordset request(pDb);
        request.Open(CRecordset::forwardOnly, statusSql, CRecordset::readOnly);
        // The end-of-data test has to come first, because without a row there is no column to
        // read.
        if (request.IsEOF() || ColumnLong(request, 0) != maintenance::kRequestQueued)
            return;
        // Read as a variant to tell NULL from a number. Request 12 with job_id 40 runs job 40;
        // with a NULL job_id it runs job 12.
        CDBVariant named;
        request.GetFieldValue(1, named, SQL_C_SLONG);
        if (named.m_dwType == DBVT_LONG)
            job = named.m_lVal;
    } catch (CDBException* e) {
        e->Delete();
        return;
    }
    CloseOpenViews();
    // Lives to the end of the function, so the failure handlers below run silently too.
    const CBatchSilence silence;
    try {
        SetMaintenanceRequestStatus(pDb, id, maintenance::kRequestRunning);
        std::vector<stPlanogram> planograms;
        {
            // The outer join keeps items that have no assignment, and COUNT on the joined column
            // gives 0 for them. An item with two assignments yields 2 and bUnassigned 0; an item
            // with none yields 0 and bUnassigned 1.
            const CString sql = "SELECT DISTINCT pji.lv7loc_id, COUNT(pa.pog_master_id) AS assignCount\n  FROM "
                                "tsydata.pm_job_item pji LEFT OUTER JOIN tsydata.pm_assignment pa\n    ON pji.lv7loc_id = "
                                "pa.lv7loc_id AND pji.pm_job_id = pa.pm_job_id\n WHERE pji.pm_job_id = " +
                                CString(std::to_string(job).c_str()) + "\n GROUP BY pji.lv7loc_id\n";
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                stPlanogram planogram;
                planogram.lPogId = ColumnLong(rows, 0);
                planogram.bUnassigned = ColumnLong(rows, 1) == 0;
                planograms.push_back(planogram);
            }
        }
        std::vector<stAssignment> assignments;
        {
            const CString sql = "SELECT lv7loc_id, pog_master_id, effective_date\n  FROM tsydata.pm_assignment\n WHERE "
                                "pm_job_id = " + CString(std::to_string(job).c_str()) + "\n";
            CLorvantiDb::SaveSQL(sql);
            CRecordset rows(pDb);
            rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
            for (; !rows.IsEOF(); rows.MoveNext()) {
                stAssignment assignment;
                assignment.lPogId = ColumnLong(rows, 0);
                assignment.lPogMasterId = ColumnLong(rows, 1);
                CDBVariant date;
                rows.GetFieldValue(2, date, SQL_C_TIMESTAMP);
                // A stored date is taken at midnight, its time of day dropped. A NULL date becomes
                // the current date and time.
                if (date.m_dwType == DBVT_DATE && date.m_pdate)
                    assignment.effectiveDate = COleDateTime(date.m_pdate->year, date.m_pdate->month, date.m_pdate->day, 0, 0, 0);
                else
                    assignment.effectiveDate = COleDateTime::GetCurrentTime();
                assignments.push_back(assignment);
            }
        }
        const CString versionSql = "SELECT pj.create_new_version\n  FROM tsydata.pm_job pj\n WHERE pj.pm_job_id = " +
                                   CString(std::to_string(job).c_str()) + "\n";
        CLorvantiDb::SaveSQL(versionSql);
        bool found = false;
        const CString newVersion = FirstColumnText(pDb, versionSql, &found);
        // Only a flag that was found and reads as 0 narrows the lists. With any other number, or
        // when found stays false, every planogram of the job is copied.
        if (found && std::atol(newVersion) == 0)
            SelectPlanogramsForCopy(planograms, assignments);
        // Status and notification are written inside the try block, so an exception raised while
        // recording the outcome also ends in the failure path.
        FinishMaintenanceRequest(pDb, id, RunMaintenanceOnCopies(pDb, job, planograms, assignments));
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and must be released with Delete; the handler after
        // this one takes C++ exceptions of other kinds.
        e->Delete();
        FailMaintenanceRequest(pDb, id, kBatchException);
    } catch (...) {
        FailMaintenanceRequest(pDb, id, kBatchException);
    }
}
