// Printing one store group of a run's batch list to one destination of the store's set: its
// cover and PACKAGE CONTENTS pages, then every view through the integration library, on a
// printer, or through the capture printer into page files merged into one document per
// location group.
#pragma once

#include "afx.h"

#include <functional>
#include <vector>

class CBatchData;
class CCadLink;
class CDatabase;
class CDestinationCursor;
class CStoreJob;
class CTsyIntApi;

// What the application offers the printing of a store: it is told the request being run (so
// that its view printing reports against it, 0 after the run), and it gives the planogram of
// a planogram master row (0 when none). The application installs them at start-up.
struct CDistributionServices {
    std::function<void(long lRequestId)> setRequestId;
    std::function<long(long lPogMasterId)> masterPogId;
};
void SetDistributionServices(CDistributionServices services);
// The planogram a section entry shows: its own, or its planogram master row's.
long LiveSectionOf(const CBatchData& entry);

// The page files' wait gives up after this long (message 10009).
constexpr int kPageFileWaitSeconds = 60;

// Prints the store group that starts at the header entry to the cursor's destination. A
// failure sets nStoreResult to 0 (it is never set to 1 here). With a store job, the merged
// documents are left in the job's staging folder for the job's end to move, and the walk
// stops at the next entry once the job's lease is lost. A floor plan entry prints its
// drawing through the CAD program (the run's link, connected at the first drawing; without
// one, a link of this call's own); a drawing that cannot be printed is logged (10017) and
// fails the store. A view that prints nothing is logged (10017) and fails the store too, but
// the store's other views are printed and, merged, delivered. pDelivered, when given, gets the documents written (without a job: where
// they now lie).
void PrintStoreViews(CDestinationCursor& destination, CObList& batchList, LPCTSTR lpszUserName,
                     LPCTSTR lpszPackageName, POSITION headerPosition, CTsyIntApi& integration, CDatabase& db,
                     long lRequestId, int& nStoreResult, CStoreJob* pJob = nullptr, CCadLink* pCad = nullptr,
                     std::vector<CString>* pDelivered = nullptr);
