// CPogMaster: the planogram master service. A planogram is assigned to a store section by one
// row of the planogram master table; callers make the service on the stack when they need it,
// ask it about those rows and drop it. It works on the application's shared connection.
#pragma once

#include "core/String.h"
#include "core/Time.h"
#include "core/Types.h"

class CLorvantiDb;

class CPogMaster {
public:
    // Takes the application's connection and reads the setting "APPROVAL_DATE" (default 1);
    // nothing is cached yet.
    CPogMaster();

    // Whether one of the planogram's master rows is approved (approval status non-zero); 0
    // without a connection, for a planogram without rows, and on a database error (reported
    // by the lookup).
    int IsApproved(long planogramId);
    // Whether the planogram has a master row (is assigned to some store).
    int IsAssigned(long planogramId);
    // With the setting "POG_AVAILABLE_CHECK" (default 0) off, always; with it on, whether the
    // planogram record's status (level 7, field 81) is 3 (available).
    int IsAvailable(long planogramId);
    // Whether the planogram record's auto-split flag (level 7, field 313) is set.
    int IsAutoSplit(long planogramId);
    // Whether one of the planogram's rows has movement applied; when none has and
    // "POG_AVAILABLE_CHECK" is on, IsAvailable's answer.
    int IsReadOnly(long planogramId);

    // The master row of the key, from the cache or loaded into it; a key without a row, or
    // held by more than one row, gives zeros and empty values.
    long GetPogId(long masterId);
    CString GetPogUserId(long masterId);
    long GetVersion(long masterId);
    long GetSectionId(long masterId);
    long GetStoreId(long masterId);
    CTime GetPlannedDate(long masterId);
    CTime GetActualDate(long masterId);
    // A time of zero when the row has no end date.
    CTime GetEndDate(long masterId);
    int HasBeenApproved(long masterId);
    int HasMovement(long masterId);

    // The key of the planogram's row in the section, 0 when it has none there; of several,
    // the lowest key.
    long GetPogMasterId(long sectionId, long planogramId);

private:
    // Whether a master row of the planogram exists (anyRow) or has the field non-zero.
    int PlanogramRowsWith(long planogramId, WORD appField, bool anyRow);
    // The first value of a field of the planogram record (level 7); false when there is none.
    bool PlanogramNumber(long planogramId, int appField, long& value);
    // Loads the row of the key into the cache; 0, with the cache cleared, when no row or more
    // than one holds the key.
    int LoadData(long masterId);
    void Cache(long masterId);
    // The member of the cached row, after loading the row of the key when it is not cached.
    template <typename T>
    const T& Cached(long masterId, const T& member)
    {
        Cache(masterId);
        return member;
    }
    void ClearCache();

    CLorvantiDb* m_pDb = nullptr;  // the application's, not owned
    int m_bApprovalDate = 1;       // an approval also writes the actual set date
    // The cached master row; key 0: nothing cached.
    long m_lMasterId = 0;
    long m_lPogId = 0;
    CString m_strPogUserId;
    long m_lVersion = 0;
    long m_lSectionId = 0;
    long m_lStoreId = 0;
    CTime m_plannedDate;
    CTime m_actualDate;
    CTime m_endDate;
    int m_bApproved = 0;
    int m_bMovement = 0;
};
