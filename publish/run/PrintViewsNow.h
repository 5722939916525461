// The distribution run: the entry that carries out the distribution job of a request row
// written by the Distribute Package dialog, at once ("Now", code 500) or for an outside batch
// runner (code 501, waiting with status 3), on a connection of its own.
#pragma once

#include "core/String.h"
#include "core/Types.h"

class CDatabase;
class CRequestSet;

// Runs the job's request: exported under its plain name so that a batch runner binds it by
// that name. lpszConnect is an ODBC connection text. Silent when the connection fails, the
// job has no row, or a batch row is not waiting. The request is taken up (a batch row claimed)
// with one store job per store in the same transaction; then its stores are printed and
// delivered one by one, other runners helping with a batch request's, and the call returns
// when the last store ended the request: 2 when every store succeeded (logged as the run's
// end), else 1. A package without views is logged (10007) and ends it 1; an error of the
// framework on the way is shown for a run at once, logged (10020) and ends it 1.
extern "C" void PrintViewsNow(int nJobId, const char* lpszConnect);

// Whether the row may run: any row but a batch row; a batch row only while it waits
// (status 3), claimed then with status 10 so that no second run takes it.
bool ClaimRequest(CRequestSet& request, CDatabase& db);

// The destination type of the job's destination set (-1 when it has no row): its first web
// layout row, whose folder goes to webRoot without trailing backslashes, else its last row.
int ReadRequestDestinationType(CDatabase& db, int nJobId, CString& webRoot);
