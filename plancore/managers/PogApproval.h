// Bulk approval of planogram assignments: many rows of tsydata.pogmaster approved in one pass
// on the server. The rows are copied into the work table tsydata.t_pogmaster under a run
// number, every row that must not be approved is marked invalid there, the others are
// approved with one update, and the run's work rows are removed again.
#pragma once

#include "core/String.h"

#include "DV.h"

class CLorvantiDb;

// A selected assignment of a planogram list, as the approval commands take it.
struct CPogApprovalRow {
    long lStore = 0;       // the store (field 7 of the record's cell)
    long lPogId = 0;       // the planogram (application field 895)
    long lMasterKey = 0;   // the planogram master key (application field 894)
    CDV actualStart;       // the actual set date (application field 898)
};

// keys: planogram master keys, decimal, joined by ","; anything in the list that is not a
// whole number is left out. Interactive 1 asks where a rule can be waived (dimensions, past
// set dates, lead time) and reports a database error; 0 applies every rule and asks nothing.
// Returns the number of listed rows that were not approved, or -1 after a database error
// (rows already approved stay approved; the run's work rows are removed in every case).
int ValidatePogsForApproval(CLorvantiDb* pDb, const CString& keys, int bInteractive);

// 1 when no listed row of the run is still valid with an actual start on or before today plus
// nDays; 0 otherwise, and after a database error (which is shown).
int CheckLeadTime(CLorvantiDb* pDb, const CString& keys, int nDays, int nRun);

// 1 when some listed valid row of the run starts before today.
int HasPastStartDates(CLorvantiDb* pDb, const CString& keys, int nRun);
