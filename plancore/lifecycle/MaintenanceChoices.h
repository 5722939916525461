// The records the pages of the maintenance wizard hand to one another and to whoever runs the
// job: a chosen product, a retrieved planogram and a store assignment of one.
#pragma once

#include "core/OleDateTime.h"
#include "core/String.h"

// A product by its merchandise record and its product master.
struct stProduct {
    long lMerchId = 0;
    long lMastId = 0;
};

struct stPlanogram {
    long lPogId = 0;          // lv7loc_id
    int bIncluded = 1;
    int bUnassigned = 0;      // no planogram master row
    CString strPogId;         // lv7loc_userid
    CString strVersion;
    CString strName;
};

struct stAssignment {
    long lPogMasterId = 0;
    long lPogId = 0;          // pog_model_id
    int bIncluded = 1;
    CString strStoreId;
    CString strStoreName;
    CString strPogId;
    CString strVersion;
    CString strActualSetDate; // as shown
    COleDateTime effectiveDate;
};
