// The merchandise related to an assignment, from the database function
// tsydata.get_related_merch, as the approval cascade and the clearing of available space read it.
#pragma once

#include "core/String.h"

#include <utility>
#include <vector>

class CLorvantiDb;

enum class RelatedMerchResult {
    ok,          // rows read (maybe none)
    bindFailed,  // a parameter could not be bound; nothing ran
    dbError      // the call failed; the driver's message is in dbMessage
};

// Runs "{?=call tsydata.get_related_merch(?,?)}" on the connection with the master key and
// the flag bound as integers and reads each row's merchandise id and level.
RelatedMerchResult GetRelatedMerch(CLorvantiDb* pDb, long masterId, int flag,
                                   std::vector<std::pair<int, int>>& rows, CString& dbMessage);
