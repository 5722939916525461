/*
 * Answers questions about planogram master rows and keeps one such row cached by its key. The
 * lookups by planogram go through RowsWith for the master table and PlanogramNumber for the
 * planogram record, and leave the cache alone. The getters by master key go through Cached, which
 * has Cache call LoadData on a different key before the member is read. GetPogMasterId uses both
 * ways, so it can replace the cached row. Without a connection the queries return at once as if
 * nothing had been found.
 */
#include "lifecycle/PogMaster.h"
#include "lifecycle/PogMasterFields.h"

#include "shell/DbWinApp.h"

#include "CellCursor.h"

#include "EntityBits.h"

#include "DV.h"
#include "DataDef.h"

#include "FieldIdConv.h"

#include "Preference.h"

#include "afxcoll.h"
#include "afxdb.h"
#include "window/MessageBox.h"

using namespace pogmaster;

CPogMaster::CPogMaster()
{
    // The cast gives null when the application object is not a CDbWinApp; m_pDb is then null, and
    // the lookups test it before they open a cursor.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    m_bApprovalDate = CPreference::GetSetting("APPROVAL_DATE", 1);
}

int CPogMaster::PlanogramRowsWith(long planogramId, WORD appField, bool anyRow)
{
    return RowsWith(kPlanogram, planogramId, appField, anyRow);
}

int CPogMaster::RowsWith(WORD keyField, long key, WORD appField, bool anyRow)
{
    if (!m_pDb)
        return 0;
    CDV keyValue(DV_LONG);
    keyValue.SetNum(key);
    OwnedValues values;
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.DBLookupValues(MasterField(keyField), &keyValue, MasterField(appField), values.list, MasterField(appField), 0);
    // With anyRow the presence of a value is enough, even a null or a zero; otherwise one value
    // must be a non-zero number. A list of 0 and null gives 1 with anyRow and 0 without it.
    if (anyRow)
        return values.list.IsEmpty() ? 0 : 1;
    for (POSITION pos = values.list.GetHeadPosition(); pos;) {
        const auto* pValue = static_cast<const CDV*>(values.list.GetNext(pos));
        long number = 0;
        if (!pValue->IsNull() && pValue->GetNum(&number) && number != 0)
            return 1;
    }
    return 0;
}

int CPogMaster::IsApproved(long planogramId) { return PlanogramRowsWith(planogramId, kApprovalStatus, false); }

// The planogram field is both key and looked-up field, since only the existence of a row matters.
int CPogMaster::IsAssigned(long planogramId) { return PlanogramRowsWith(planogramId, kPlanogram, true); }

bool CPogMaster::PlanogramNumber(long planogramId, int appField, long& value)
{
    if (!m_pDb)
        return false;
    CDV key(DV_LONG);
    key.SetNum(planogramId);
    OwnedValues values;
    const WORD keyField = CFieldIdConv::AppField2MapField(1, HL_SECTION, ENTITY_LOCATION);
    const WORD field = CFieldIdConv::AppField2MapField(appField, HL_SECTION, ENTITY_LOCATION);
    CCellCursor cursor(m_pDb, HL_SECTION, 0);
    cursor.DBLookupValues(keyField, &key, field, values.list, field, 0);
    // With no row or a null value the caller's value stays untouched, so callers set it to 0 first
    // and test the result.
    if (values.list.IsEmpty())
        return false;
    const auto* pValue = static_cast<const CDV*>(values.list.GetHead());
    return !pValue->IsNull() && pValue->GetNum(&value);
}

int CPogMaster::IsAvailable(long planogramId)
{
    if (!CPreference::GetSetting("POG_AVAILABLE_CHECK", 0))
        return 1;
    long status = 0;
    // With the check on, a planogram whose status is missing or cannot be read counts as not
    // available.
    return PlanogramNumber(planogramId, kPlanogramStatus, status) && status == kAvailable ? 1 : 0;
}

int CPogMaster::IsAutoSplit(long planogramId)
{
    long flag = 0;
    return PlanogramNumber(planogramId, kAutoSplit, flag) && flag != 0 ? 1 : 0;
}

long CPogMaster::GetSegmentSetId(long planogramId)
{
    long setId = 0;
    return PlanogramNumber(planogramId, 70, setId) ? setId : 0;
}

int CPogMaster::IsReadOnly(long planogramId)
{
    if (PlanogramRowsWith(planogramId, kMovementApplied, false))
        return 1;
    return CPreference::GetSetting("POG_AVAILABLE_CHECK", 0) ? IsAvailable(planogramId) : 0;
}

void CPogMaster::ClearCache()
{
    m_lMasterId = 0;
    m_lPogId = 0;
    m_strPogUserId.Empty();
    m_lVersion = 0;
    m_lSectionId = 0;
    m_lStoreId = 0;
    m_plannedDate = CTime();
    m_actualDate = CTime();
    m_endDate = CTime();
    m_bApproved = 0;
    m_bMovement = 0;
}

// Clears the cache first, so each early return leaves key 0 and empty members and nothing of the
// row loaded before.
int CPogMaster::LoadData(long masterId)
{
    ClearCache();
    if (!m_pDb)
        return 0;
    CDataDef def(m_pDb, kMasterTable);
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV key(DV_LONG);
    key.SetNum(masterId);
    cursor.AddWhere(MasterField(kMasterId), &key, 1, 0, 0, 0);
    if (!OpenGuarded(cursor))
        return 0;
    if (cursor.IsEOF())
        return 0;
    // Both helpers leave the target alone for a missing or null field, which keeps the empty value
    // set by ClearCache.
    auto number = [&cursor](WORD field, long& out) {
        const CDV* pValue = cursor.GetValue(MasterField(field));
        if (pValue && !pValue->IsNull())
            pValue->GetNum(&out);
    };
    auto date = [&cursor](WORD field, CTime& out) {
        const CDV* pValue = cursor.GetValue(MasterField(field));
        if (pValue && !pValue->IsNull())
            pValue->GetDate(out);
    };
    number(kPlanogram, m_lPogId);
    if (const CDV* pUser = cursor.GetValue(MasterField(kPlanogramUserId)); pUser && !pUser->IsNull())
        m_strPogUserId = pUser->GetString();
    number(kVersion, m_lVersion);
    date(kPlannedStart, m_plannedDate);
    date(kActualStart, m_actualDate);
    date(kEndDate, m_endDate);
    number(kSection, m_lSectionId);
    number(kStore, m_lStoreId);
    long flag = 0;
    number(kApprovalStatus, flag);
    m_bApproved = flag != 0;
    // The flag is shared by two fields and must be reset: an approved row with a null movement
    // field would otherwise keep the 1 and read as having movement.
    flag = 0;
    number(kMovementApplied, flag);
    m_bMovement = flag != 0;
    // One step further shows whether a second row holds the key; the answer would then be
    // ambiguous, so the values just read are dropped.
    cursor.MoveNext();
    if (!cursor.IsEOF()) {
        ClearCache();
        return 0;
    }
    // The key is set last, so only a completely read, unique row counts as cached.
    m_lMasterId = masterId;
    return 1;
}

void CPogMaster::Cache(long masterId)
{
    // Key 0 marks an empty cache, so a request for 0 must not count as a hit. A key that failed to
    // load is queried again at the next call.
    if (masterId != m_lMasterId || masterId == 0)
        LoadData(masterId);
}

long CPogMaster::GetPogId(long masterId)
{
    // The member is passed by reference and read only after Cached has loaded the row; a copy
    // taken here would hold the previous row's value. The other getters rely on the same.
    return Cached(masterId, m_lPogId);
}

CString CPogMaster::GetPogUserId(long masterId)
{
    return Cached(masterId, m_strPogUserId);
}

long CPogMaster::GetVersion(long masterId)
{
    return Cached(masterId, m_lVersion);
}

long CPogMaster::GetSectionId(long masterId)
{
    return Cached(masterId, m_lSectionId);
}

long CPogMaster::GetStoreId(long masterId)
{
    return Cached(masterId, m_lStoreId);
}

CTime CPogMaster::GetPlannedDate(long masterId)
{
    return Cached(masterId, m_plannedDate);
}

CTime CPogMaster::GetActualDate(long masterId)
{
    return Cached(masterId, m_actualDate);
}

CTime CPogMaster::GetEndDate(long masterId)
{
    return Cached(masterId, m_endDate);
}

int CPogMaster::HasBeenApproved(long masterId)
{
    return Cached(masterId, m_bApproved);
}

int CPogMaster::HasMovement(long masterId)
{
    return Cached(masterId, m_bMovement);
}

long CPogMaster::GetPogMasterId(long sectionId, long planogramId)
{
    if (!m_pDb)
        return 0;
    CDV key(DV_LONG);
    key.SetNum(planogramId);
    OwnedValues keys;
    CCellCursor cursor(m_pDb, HL_POGMASTER, 0);
    cursor.DBLookupValues(MasterField(kPlanogram), &key, MasterField(kMasterId), keys.list, MasterField(kMasterId), 0);
    long found = 0;
    for (POSITION pos = keys.list.GetHeadPosition(); pos;) {
        const auto* pKey = static_cast<const CDV*>(keys.list.GetNext(pos));
        long masterId = 0;
        // GetSectionId loads each candidate row into the cache, so a planogram with five rows can
        // cost five queries, and the cache afterwards holds the last candidate, not necessarily
        // the one returned.
        if (!pKey->IsNull() && pKey->GetNum(&masterId) && GetSectionId(masterId) == sectionId)
            found = masterId;
    }
    return found;
}
