// The web layout destination of a distribution run: a store's pages written below the web
// root (DistributeWebLayout), and after the store's destinations its pages converted to HTML,
// the store report copied in and its statistics written (FinishWebStore).
#pragma once

#include "afx.h"

class CDatabase;
class CDestinationCursor;
class CTsyIntApi;

// Prints every view of the store group as a page picture, the web layout writer collecting
// the pages; the result is 0 when the store's web pages failed.
void DistributeWebLayout(CDestinationCursor& destination, CObList& batchList, POSITION headerPosition,
                         CTsyIntApi& integration, CDatabase& db, long lRequestId, int nPogStatusType, int& nResult);

// The store's web steps after its destinations: the converter prepared once per web root in
// the process, the store report copied, the pages converted, the end time and statistics
// written. The result is 0 when any of them failed.
void FinishWebStore(CDatabase& db, long lRequestId, int& nResult);

// The run's date and the store's start time, taken when a store of a web run starts.
void StartWebStore();

// The web root of a destination: trailing separators stripped, "/" between parts; empty when
// the folder is empty or not absolute.
CString WebRootOf(const CString& folder);

// Registers the run's answers to the web layout writer (at the library's start-up).
void RegisterWebDistributionLink();
