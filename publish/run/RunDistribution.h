// The store-by-store, destination-by-destination dispatch of a distribution run, and the
// run of one store taken from the queue of store jobs.
#pragma once

#include "afx.h"

#include <functional>

class CCadLink;
class CDatabase;
class CDestinationCursor;
class CStoreJob;
class CTsyIntApi;

// Prints every store group of the batch list to the destinations of its set: the result of
// the last store run (1 success, 0 failure). A store whose set has no destination is logged
// (10004) and fails. The program's default printer is kept. One CAD link serves the run's
// floor plans; it is closed at the end when it connected.
int RunDistribution(CDatabase& db, CObList& batchList, LPCTSTR lpszUserName, LPCTSTR lpszPackageName,
                    long lRequestId, int nDestinationType, LPCTSTR lpszWebRoot, LPCTSTR lpszPictureType,
                    int nPogStatusType, CStoreJob* pJob = nullptr);

// Every destination of the store's set in type order: 1 when all succeeded, else 0. Floor
// plans print through the run's CAD link. A web layout destination writes its pages with the
// picture type and sets *pWebLayout.
int DistributeStore(CDestinationCursor& destinations, CObList& batchList, POSITION headerPosition,
                    LPCTSTR lpszUserName, LPCTSTR lpszPackageName, CTsyIntApi& integration, CDatabase& db,
                    long lRequestId, int nPogStatusType, LPCTSTR lpszPictureType, CStoreJob* pJob = nullptr,
                    CCadLink* pCad = nullptr, bool* pWebLayout = nullptr);

// Runs a store taken from the queue: its batch list rebuilt from the request row, printed and
// delivered under the lease the heartbeat keeps on a connection of lpszConnect, then ended
// (FinishStoreJob). An error on the way fails the store. The request's new status (2 or 1
// when this was its last store, logged as the run's end when 2), else 0.
int RunStoreJob(CDatabase& db, LPCTSTR lpszConnect, CStoreJob& job);

// A batch runner's work: stores of batch requests and stores whose lease ran out, and the
// waiting batch requests (taken up through PrintViewsNow), until none is left; then, unless
// it drains only, it waits for more (asking every pollSeconds) as long as keepRunning says so.
// The number of stores run.
int ServeDistributionQueue(LPCTSTR lpszConnect, bool bDrainOnly, int nPollSeconds,
                           const std::function<bool()>& keepRunning);
