// The options page's lookups and its BPT operations: candidates ranked by the database's
// validation, aggregate BPTs and their order.
#include "ModelingOptionsPage.h"

#include "InstanceNames.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "LorvantiDb.h"
#include "Preference.h"

#include "afxdb.h"
#include "window/MessageBox.h"

#include <algorithm>
#include <set>

namespace {

// The failure code of a validation call (E_FAIL).
constexpr long kValidateFailed = static_cast<long>(0x80004005L);
constexpr UINT kNullName = 52065;

// The last row's first column as text; `found` tells whether a row came.
template <typename Read>
BOOL ReadOptionRows(CDatabase* pDatabase, const CString& sql, Read read)
{
    try {
        ForEachModelingRow(pDatabase, WithNoLockHints(sql), read);
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

// A lookup of one id by a name bound as a parameter; the id stays without a row.
BOOL IdByName(CDatabase* pDatabase, const char* sql, const CString& name, long& id)
{
    try {
        // The result goes to a local first, so a name without a row leaves the caller's id as it
        // was. Callers preset it, mostly to 0, and read that value as "not found".
        long value = 0;
        if (LookUpLongByText(pDatabase, sql, name, value))
            id = value;
        return TRUE;
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
}

// Throws and catches a CDBException to have MFC collect the ODBC diagnostics, then shows at most
// 260 characters of them. The text is copied before the exception is deleted. A caller with a
// statement must call this before freeing the handle, because the diagnostics belong to it.
void ShowValidationError(CDatabase* pDatabase, SQLRETURN rc, SQLHSTMT hstmt)
{
    try {
        AfxThrowDBException(rc, pDatabase, hstmt);
    } catch (CDBException* e) {
        CString text = e->m_strError.Left(260);
        e->Delete();
        AfxMessageBox(text, MB_OK);
    }
}

}  // namespace

BOOL CSelectBPTAutoKPIProfile::GetStoreName(long lStoreId, CString& name)
{
    CString sql;
    sql.Format("SELECT A.name from tsydata.lv4mast A with(nolock),tsydata.lv4loc B with(nolock)\t\t\t\t\t\t\tWHERE  "
               "A.lv4mast_id=B.lv4mast_id\t\t\t\t\t\t\tAND\t   B.lv4loc_id= %ld",
               lStoreId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) { TextAt(rows, 0, name); });
}

BOOL CSelectBPTAutoKPIProfile::GetMerch(long lLevel, long lMerchId, CString& name)
{
    CString sql;
    // The level is part of the table and column names, so it fills the first thirteen places and
    // the id the last one. Level 5 reads lv5cmast joined to lv5ctree; the id is a tree id, not a
    // master id.
    sql.Format("SELECT lv%ldcmast.lv%ldcmast_userid, lv%ldcmast.name FROM tsydata.lv%ldcmast lv%ldcmast, tsydata.lv%ldctree "
               "lv%ldctree WHERE lv%ldcmast.lv%ldcmast_id = lv%ldctree.lv%ldcmast_id AND lv%ldctree.lv%ldctree_id = %ld",
               lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel, lLevel,
               lMerchId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        if (TextAt(rows, 1, name))
            name.TrimRight();
    });
}

BOOL CSelectBPTAutoKPIProfile::GetAutoProfiles(std::vector<CString>& names)
{
    CString sql;
    sql.Format("SELECT A.profile_name from tsydata.GA_profile A with(nolock)\t\t\t\t\t\t\t where plan_type_id = %d ORDER "
               "BY A.profile_name",
               0);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        CString name;
        if (!TextAt(rows, 0, name) || name.IsEmpty())
            return;
        // The prompt goes in front when the first named profile arrives. Without profiles the list
        // therefore stays empty, and PopulateGrid then gives the profile cell no combo at all.
        if (names.empty()) {
            CString prompt;
            prompt.LoadString(126);
            names.push_back(prompt);
        }
        names.push_back(name);
    });
}

BOOL CSelectBPTAutoKPIProfile::GetKPIProfileNames(std::vector<CString>& names)
{
    return ReadOptionRows(m_pDatabase, "SELECT A.KPI_profile_name FROM tsydata.KPI_profile A ", [&](CRecordset& rows) {
        CString name;
        if (TextAt(rows, 0, name))
            names.push_back(name);
    });
}

BOOL CSelectBPTAutoKPIProfile::GetKPIProfileNameForAKPIId(CString& name, long lKpiProfileId)
{
    CString sql;
    sql.Format("SELECT A.KPI_profile_name from tsydata.KPI_profile A\t\t\t\t\t\t\tWHERE A.KPI_profile_id=%ld", lKpiProfileId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) { TextAt(rows, 0, name); });
}

// Works in two directions. With BPT id 0, lProfileId is the input and its name is looked up; with
// a BPT id, the profile is found through the BPT and lProfileId is an output. If no row comes,
// both arguments keep what the caller put in them.
BOOL CSelectBPTAutoKPIProfile::GetProfileNameForSelectedBPT(CString& name, long& lProfileId, long lBptId)
{
    CString sql;
    if (lBptId == 0)
        sql.Format("SELECT DISTINCT A.profile_name ,A.profile_id from tsydata.GA_profile A \t\t\t\t\t\t\tWHERE A.profile_id "
                   "= %ld and plan_type_id = %d ",
                   lProfileId, 0);
    else
        sql.Format("SELECT A.profile_name, A.profile_id from tsydata.GA_profile A, tsydata.BPT_Mast B \t\t\t\t\t\t\tWHERE  "
                   "A.profile_id= B.profile_id And B.lv7loc_id = %ld",
                   lBptId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        TextAt(rows, 0, name);
        if (!IsNull(rows, 1))
            lProfileId = LongAt(rows, 1);
    });
}

// Filters on plan type 0 like GetAutoProfiles, so a name picked from the combo is searched among
// the profiles that filled it.
BOOL CSelectBPTAutoKPIProfile::GetProfileIdFromProfileName(const CString& name, long& lProfileId)
{
    return IdByName(m_pDatabase, "SELECT Profile_id FROM tsydata.GA_profile WHERE Profile_name = ? AND plan_type_id = 0",
                    name, lProfileId);
}

BOOL CSelectBPTAutoKPIProfile::GetKPIDNameFromKPIName(const CString& name, long& lKpiProfileId)
{
    return IdByName(m_pDatabase, "SELECT KPI_profile_id FROM tsydata.KPI_profile WHERE KPI_profile_name = ?", name,
                    lKpiProfileId);
}

// Searches from the most specific mapping to the most general and stops at the first hit.
// Merchandise is the outer loop, so with levels 5 and 4 the order is (5,4), (5,3), (5,2), (5,1),
// (4,4) and so on, up to 20 queries. No hit still returns TRUE with the id unchanged; FALSE means
// that a query failed.
BOOL CSelectBPTAutoKPIProfile::GetBestKPIProfileId(long lStoreId, long lMerchId, long lMerchLevel, long lLocLevel,
                                                   long& lKpiProfileId)
{
    for (long m = lMerchLevel; m >= 1; --m)
        for (long l = lLocLevel; l >= 1; --l) {
            CString sql, part;
            sql = "SELECT map.KPI_profile_id FROM  tsydata.map_kpi_profile map with(nolock),";
            part.Format(" tsydata.lv%ldloc loc with(nolock), tsydata.lv%ldctree lvAMctree with(nolock) WHERE ", lLocLevel,
                        lMerchLevel);
            sql += part;
            // Without a store this condition drops out, and a mapping for any location of the
            // level can match.
            if (lStoreId > 0) {
                part.Format(" loc.lv%ldloc_id = %ld AND ", lLocLevel, lStoreId);
                sql += part;
            }
            part.Format(" lvAMctree.lv%ldctree_id = %ld", lMerchLevel, lMerchId);
            sql += part;
            part.Format(" AND loc.lv%ldloc_id = map.location_id", l);
            sql += part;
            part.Format(" AND map.location_level = %ld", l);
            sql += part;
            // Level 1 is matched by its master id, the levels above it by their tree id.
            part.Format(m == 1 ? " AND lvAMctree.lv%ldcmast_Id = map.merch_id" : " AND lvAMctree.lv%ldctree_Id = map.merch_id",
                        m);
            sql += part;
            part.Format(" AND map.merch_level = %ld", m);
            sql += part;
            bool found = false;
            if (!ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
                    if (!IsNull(rows, 0)) {
                        // If several rows match one pair of levels, the last one with a value
                        // wins.
                        lKpiProfileId = LongAt(rows, 0);
                        found = true;
                    }
                }))
                return FALSE;
            if (found)
                return TRUE;
        }
    return TRUE;
}

BOOL CSelectBPTAutoKPIProfile::GetFillModeNames(std::vector<CString>& names)
{
    return ReadModeNames("SELECT A.boolean_type, A.auto_prod_fill_mode FROM tsyapp.boolean_lkup A ", names,
                         m_strFillModeOff);
}

BOOL CSelectBPTAutoKPIProfile::GetGapModeNames(std::vector<CString>& names)
{
    return ReadModeNames("SELECT A.boolean_type, A.shelf_gap_mode FROM tsyapp.boolean_lkup A ", names, m_strGapModeOff);
}

// Collects the mode names in row order and remembers the one whose type is 0 as the "off" name,
// which UpdateMerchLocList later compares with the chosen text.
BOOL CSelectBPTAutoKPIProfile::ReadModeNames(const char* sql, std::vector<CString>& names, CString& offName)
{
    offName.Empty();
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        CString name;
        if (!TextAt(rows, 1, name))
            return;
        names.push_back(name);
        // The default of -1 keeps a null type from being taken for the "off" row.
        if (LongAt(rows, 0, -1) == 0)
            offName = name;
    });
}

// Appends pairs of BPT id and sequence, not yet ranked; GetSortedBPTIds does the ranking.
BOOL CSelectBPTAutoKPIProfile::GetBPTIds(long lMerchId, BptCandidates& candidates)
{
    CString sql;
    sql.Format("SELECT A.lv7loc_id, A.bpt_sequence from tsydata.BPT_mast A with(nolock)\t\t\t\t\t\t\tWHERE  A.merch_id=%ld",
               lMerchId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        candidates.emplace_back(LongAt(rows, 0), LongAt(rows, 1));
    });
}

// Asks the database how well a BPT suits a combination, through a procedure with seven inputs and
// one output. Success returns 0 and sets lRank; failure shows the error, returns kValidateFailed
// and leaves lRank alone. Callers take a negative rank as a rejection and a higher one as a better
// fit.
long CSelectBPTAutoKPIProfile::BPTValidateModeling(long lBptId, long lMemberMerchId, long lLayerId, long lStoreId,
                                                   long lMerchId, long lMerchLevel, long lAssortmentId, long& lRank)
{
    if (m_nCurInstanceType == kLocationIndependent)
        lStoreId = -1;
    static const char kCall[] = "{call tsydata.p_bpt_validate_mod(?,?,?,?,?,?,?,?)}";
    CLorvantiDb::SaveSQL(kCall);
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &hstmt);
    if (!SQL_SUCCEEDED(rc)) {
        ShowValidationError(m_pDatabase, rc, SQL_NULL_HSTMT);
        return kValidateFailed;
    }
    // The eighth value is the output. It starts at -2, so a call that succeeds without setting it
    // counts as a rejection. The arrays must stay in scope until the results are drained, since
    // the driver holds their addresses.
    SQLINTEGER values[8] = {static_cast<SQLINTEGER>(lBptId),       static_cast<SQLINTEGER>(lMemberMerchId),
                            static_cast<SQLINTEGER>(lLayerId),     static_cast<SQLINTEGER>(lStoreId),
                            static_cast<SQLINTEGER>(lMerchId),     static_cast<SQLINTEGER>(lMerchLevel),
                            static_cast<SQLINTEGER>(lAssortmentId), -2};
    SQLLEN lengths[8] = {};
    // ODBC numbers parameters from 1, so parameter 8 is values[7]. The loop ends at the first bind
    // that fails, and the check after the execution handles both kinds of failure.
    for (SQLUSMALLINT n = 1; n <= 8 && SQL_SUCCEEDED(rc); ++n)
        rc = SQLBindParameter(hstmt, n, n == 8 ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT, SQL_C_SLONG, SQL_NUMERIC, 10, 0,
                              &values[n - 1], 0, &lengths[n - 1]);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        ShowValidationError(m_pDatabase, rc, hstmt);
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return kValidateFailed;
    }
    // ODBC guarantees output parameters once the procedure's results are used up, so this loop
    // must run before values[7] is read.
    while (SQLMoreResults(hstmt) == SQL_SUCCESS) {
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    lRank = values[7];
    return 0;
}

// Lists the BPTs of one member that the validation accepts, best rank first. The assortment to
// validate against depends on the combination's level and on the instance type. FALSE means that
// there is no combination, no assortment or no readable BPT list.
BOOL CSelectBPTAutoKPIProfile::GetSortedBPTIds(long lMemberMerchId, long lLayerId, stSelMerchLoc* pCombination,
                                               BptCandidates& candidates)
{
    if (!pCombination)
        return FALSE;
    BptCandidates all;
    if (!GetBPTIds(lMemberMerchId, all))
        return FALSE;
    CModelingWizardSheet* pSheet = Sheet();
    long assortment = -1;
    // At the lowest level the combination has its own assortment. Above it, the assortment is that
    // of the component belonging to the member; a member without a component ends the search.
    if (pCombination->lMerchLevel == static_cast<long>(CModelingWizardSheet::LowestAssortmentLevel())) {
        assortment = pCombination->lAssortmentId;
    } else {
        const int type = pSheet ? pSheet->m_pInstanceHeader->nType : m_nCurInstanceType;
        bool found = false;
        if (type == kLocationIndependent) {
            for (const auto& [code, component] : pCombination->mapMastAssts)
                if (component.lCtreeId == lMemberMerchId) {
                    assortment = component.lAssortmentId;
                    found = true;
                    break;
                }
        } else if (type == kLocationSpecific) {
            if (auto it = pCombination->mapAggrComponents.find(lMemberMerchId); it != pCombination->mapAggrComponents.end()) {
                assortment = it->second;
                found = true;
            }
        }
        if (!found)
            return FALSE;
    }
    // An assortment of -1 stands for none, and nothing is validated without one.
    if (assortment == -1)
        return FALSE;
    std::vector<long> ranks;
    long rank = 0;
    for (const auto& candidate : all) {
        // A call that fails leaves the rank of the one before (0 for the first).
        BPTValidateModeling(candidate.first, lMemberMerchId, lLayerId, pCombination->lLv4LocId, pCombination->lMerchId,
                            pCombination->lMerchLevel, assortment, rank);
        if (rank >= 0) {
            candidates.push_back(candidate);
            ranks.push_back(rank);
        }
    }
    // Exchange sort, descending: ranks 3, 7, 5 become 7, 3, 5 and then 7, 5, 3. Both lists are
    // swapped together and share their indexes, so candidates must be empty when the method is
    // called.
    for (size_t i = 0; i < ranks.size(); ++i)
        for (size_t j = i + 1; j < ranks.size(); ++j)
            if (ranks[i] < ranks[j]) {
                std::swap(ranks[i], ranks[j]);
                std::swap(candidates[i], candidates[j]);
            }
    return TRUE;
}

// Rebuilds the BPT list of an aggregate combination so that each member has an entry. A stored BPT
// stays while the validation accepts it; otherwise the member gets its best candidate, or a
// placeholder with id 0. lBptId then serves as a marker: -1 when all members have a BPT, -2 when
// one is missing.
BOOL CSelectBPTAutoKPIProfile::GetAggregateBPT(stSelMerchLoc& combination)
{
    CModelingWizardSheet* pSheet = Sheet();
    const long layer = pSheet ? pSheet->m_pCycleSettings->lLayerId : -1;
    const int type = pSheet ? pSheet->m_pInstanceHeader->nType : m_nCurInstanceType;
    std::vector<long> members;
    if (type == kLocationSpecific) {
        for (const auto& [member, component] : combination.mapAggrComponents)
            members.push_back(member);
    } else {
        // For a master assortment combination, only the components selected in the sheet count as
        // members.
        for (const auto& [code, component] : combination.mapMastAssts)
            if (pSheet && pSheet->IsMasterAssortmentSelected(component.lAssortmentId))
                members.push_back(component.lCtreeId);
    }
    const std::set<long> memberSet(members.begin(), members.end());
    // Works on a copy because the list is refilled. Entries of former members drop out, and the
    // reversed walk makes find_if below meet a member's last stored entry first.
    const std::vector<stBptItem> previous = combination.vecBpts;
    combination.vecBpts.clear();
    for (auto it = previous.rbegin(); it != previous.rend(); ++it)
        if (memberSet.count(it->lBptMerchId))
            combination.vecBpts.push_back(*it);

    bool missing = false;
    for (long member : members) {
        long sequence = 0;
        auto item = std::find_if(combination.vecBpts.begin(), combination.vecBpts.end(),
                                 [member](const stBptItem& bpt) { return bpt.lBptMerchId == member; });
        if (item != combination.vecBpts.end()) {
            sequence = item->lBptSequence;
            if (item->lBptId != 0) {
                // The rank starts at 0 and a failed call leaves it there, so the stored BPT is
                // replaced only on a negative rank.
                long rank = 0;
                BPTValidateModeling(item->lBptId, member, layer, combination.lLv4LocId, combination.lMerchId,
                                    combination.lMerchLevel, combination.lAssortmentId, rank);
                if (rank >= 0)
                    continue;
            }
            // The sequence has been read already, since erasing invalidates the iterator.
            combination.vecBpts.erase(item);
        }
        BptCandidates candidates;
        GetSortedBPTIds(member, layer, &combination, candidates);
        if (!candidates.empty()) {
            // The replacement takes over the old place: if an entry with sequence 2 is rejected
            // and the best candidate is BPT 57 with sequence 9, the new entry is BPT 57 with
            // sequence 2.
            combination.vecBpts.push_back({candidates.front().first, sequence != 0 ? sequence : candidates.front().second,
                                           member});
        } else {
            // The placeholder keeps the member and its place. Its id 0 skips the validation next
            // time, so a BPT is searched for again.
            combination.vecBpts.push_back({0, sequence, member});
            missing = true;
        }
    }
    OrderBPTItemsByBPTSequence(combination);
    combination.lBptId = missing ? -2 : -1;
    return TRUE;
}

// Sorts by sequence and renumbers from 1 without gaps. Without a positive sequence, a placeholder
// has key -1 and a real BPT key 0, so they come first: keys 5, -1, 0 end as -1, 0, 5 with the
// sequences 1, 2, 3. The sort is stable, so equal keys keep their order.
void CSelectBPTAutoKPIProfile::OrderBPTItemsByBPTSequence(stSelMerchLoc& combination)
{
    auto key = [](const stBptItem& item) -> long {
        if (item.lBptSequence > 0)
            return item.lBptSequence;
        return item.lBptId > 0 ? 0 : -1;
    };
    std::stable_sort(combination.vecBpts.begin(), combination.vecBpts.end(),
                     [&](const stBptItem& a, const stBptItem& b) { return key(a) < key(b); });
    long sequence = 0;
    for (stBptItem& item : combination.vecBpts)
        item.lBptSequence = ++sequence;
}

// Appends to the list. A null name is replaced by a text, but an id without a row adds nothing,
// which FillListMerchLoc evens out.
BOOL CSelectBPTAutoKPIProfile::GetBPTName(long lBptId, std::vector<CString>& names)
{
    CString sql;
    sql.Format("SELECT A.pog_name from tsydata.lv7loc A with(nolock)\t\t\t\t\t\t\tWHERE A.lv7loc_id=%ld", lBptId);
    return ReadOptionRows(m_pDatabase, sql, [&](CRecordset& rows) {
        CString name;
        if (!TextAt(rows, 0, name))
            name.LoadString(kNullName);
        names.push_back(name);
    });
}
