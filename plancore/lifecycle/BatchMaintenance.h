// Running a stored maintenance job to its end: new versions of the planograms that must not
// change in place, the job pointed at the copies, the engine, the request's final status and
// its notification. The batch host calls RunBatchMaintenance; the Maintenance Manager's run
// now runs the same steps on the lists the wizard returns.
#pragma once

#include "lifecycle/MaintenanceChoices.h"

#include <cstdint>
#include <vector>

class CLorvantiDb;

// The end of a run.
enum class MaintenanceOutcome { Done, MaintenanceFailed, VersionCopyFailed };

// Narrows the lists to what needs a copy: a planogram stays when CPogMaster::IsReadOnly calls
// it read-only; every other planogram, and its assignments, is taken out (it changes in
// place).
void SelectPlanogramsForCopy(std::vector<stPlanogram>& planograms, std::vector<stAssignment>& assignments);

// Copies the planograms (with the listed assignments), points the job's items and assignments
// at the copies and runs the engine. Raises CDBException.
MaintenanceOutcome RunMaintenanceOnCopies(CLorvantiDb* pDb, long lJobId, const std::vector<stPlanogram>& planograms,
                                          const std::vector<stAssignment>& assignments);

// The request's status and its notification for the outcome: 2 with 4064, else 1 with 4060
// or 4061.
void FinishMaintenanceRequest(CLorvantiDb* pDb, long lRequestId, MaintenanceOutcome outcome);
// The request's status and its notification after an error escaped the run (message 4062 or
// 4063); errors of these statements are swallowed.
void FailMaintenanceRequest(CLorvantiDb* pDb, long lRequestId, int nMessageId);
// Raises CDBException.
void SetMaintenanceRequestStatus(CLorvantiDb* pDb, long lRequestId, int nStatus);

// The batch host's entry: runs the job of a request queued for the batch (status 3); a
// request in any other status, or none, is left as it is.
extern "C" void RunBatchMaintenance(std::int32_t nRequestId);
