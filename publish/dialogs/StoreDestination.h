// The Set Destination command of the grid views on one location: a store (level 4) or below
// gets its default destination set in tsydata.lv4loc through the Set Destination dialog, and
// that set becomes a store default in tsyapp.destination. The database catalogue and the
// layout editor both run it.
#pragma once

#include "afxwin.h"

class CLorvantiDb;

enum class StoreDestinationResult {
    AboveStore,  // the level is above the stores: the message was shown, nothing read
    Cancelled,   // the dialog was cancelled
    Refused,     // the set id chosen is not a number: the message was shown, nothing written
    Written,     // both updates ran in one transaction
    Failed,      // a database error (shown); the transaction was rolled back
};

// The message of a level above the stores.
extern const char* const kStoreDestinationAboveStore;

// Reads the store's own row (its destination set, when the set exists), shows the dialog with
// it and, on OK with a numeric set id, sets it as the store's default and marks the set a
// store default, both in one transaction.
StoreDestinationResult SetStoreDestination(CLorvantiDb& db, int level, long storeId, CWnd* pParent = nullptr);
