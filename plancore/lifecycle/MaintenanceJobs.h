// The rows of planogram maintenance jobs (tsydata.pm_job, pm_product, pm_job_item,
// pm_assignment and request) and the rules on them that the job list and the maintenance
// wizard share. Keys reach the statements only as decimal numbers.
#pragma once

#include "core/String.h"
#include "core/Types.h"

#include <vector>

class CLorvantiDb;

namespace maintenance {

// The kind of a job (pm_job.pm_type_id).
enum PM_TYPE { kReplaceJob = 0, kAddJob = 1, kRemoveJob = 2 };

// Job item status (pm_job_item.pm_status_id).
enum JobItemStatus {
    kNotRun = 0,
    kAccepted = 1,      // "Set Status OK"
    kMaintained = 2,    // nothing to review
    kConflicts = 3,     // an incoming product could not take its outgoing product's place
    kToReview = 4,      // resized, added or removed products
};

// Request codes and statuses of a job's request row.
enum { kRunNowCode = 510, kBatchCode = 511 };
enum RequestStatus { kRequestFailed = 1, kRequestDone = 2, kRequestQueued = 3, kRequestRunning = 4 };

// Application fields of the maintenance entity of level 7 through which a job item line is read.
const DWORD kMaintenanceEntity = 0x20000000;
const WORD kJobItemField = 958;
const WORD kJobField = 920;
const WORD kJobItemStatusField = 992;
const WORD kJobTypeField = 942;
const WORD kPlanogramField = 1;

// Whether the planner may accept an item of that status: only maintained items (2, 3, 4).
bool CanSetStatusOk(int status);

// The list "(k1,k2,...)" of the keys; "()" for none.
CString KeyList(const std::vector<long>& keys);

// Whether the planogram is busy: some job item names it (as lv7loc_id or orig_lv7loc_id) with
// a status other than 1, or with status 1 and an approval status of 0. A database error
// raises CDBException.
bool IsPlanogramBusy(CLorvantiDb* pDb, long planogramId);

// Works out the job items' approval status again: 1 exactly for an item that has been run and
// whose job has at least one pm_assignment row of the item's planogram with an approved
// planogram master row and none with an unapproved one; 0 for all others. Raises
// CDBException.
void UpdateJobItemApprovalStatus(CLorvantiDb* pDb);

// The stored table of the job items and the columns of the fields, from the schema map of
// the application's connection; false when the map does not know them.
bool JobItemNames(CString& table, CString& keyColumn, CString& statusColumn);

// Deletes the job items, then every job of the list left without an item. Product pairs,
// assignments and request rows stay. Nothing runs for an empty list. Raises CDBException.
void DeleteJobItems(CLorvantiDb* pDb, const std::vector<long>& items, const std::vector<long>& jobs);

// Sets the items to status 1 ("Set Status OK"); the caller lists only items CanSetStatusOk
// allows. Nothing runs for an empty list. Raises CDBException.
void SetJobItemsStatusOk(CLorvantiDb* pDb, const std::vector<long>& items);

}  // namespace maintenance
