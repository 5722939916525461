/*
 * Holds the selections of the modeling wizard and fills them from a stored instance. Load runs the
 * steps in a fixed order: result rows, their member BPTs, the header, then the assortments,
 * sections and combinations, which all branch on the instance type the header step has set. The
 * queries go through ForEachModelingRow with a callback per row, and each loader catches its own
 * database errors and reports them. Three lookups translate between aggregate assortments, their
 * components and merchandise nodes, all at the level LowestAssortmentLevel gives.
 */
#include "ModelingWizardSheet.h"

#include "ModelingModule.h"
#include "ModelingRows.h"

#include "LorvantiDb.h"
#include "Preference.h"

#include "afxdb.h"
#include "afxres.h"
#include "window/MessageBox.h"

namespace {

// The message of a location-specific instance whose automation result is gone.
constexpr UINT kInstanceNoLongerValid = 51939;

}  // namespace

IMPLEMENT_DYNAMIC(CModelingWizardSheet, CPropertySheet)

CModelingWizardSheet::CModelingWizardSheet(CDatabase* pDatabase, LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pDatabase(pDatabase)
{
    // The base class is built without arguments and set up by Construct below, so the selections
    // already exist when the sheet's header is made.
    EnsureModelingLoaded();
    Initialize();
    Construct(pszCaption, pParentWnd, iSelectPage);
    // Construct starts the header afresh.
    m_psh.dwFlags |= PSH_WIZARD | PSH_NOAPPLYNOW;
}

CModelingWizardSheet::~CModelingWizardSheet() { CleanLists(); }

void CModelingWizardSheet::Initialize()
{
    m_pnNavigateForward = std::make_unique<int>(0);
    m_pCycleSettings = std::make_unique<stCycleSettings>();
    // Needs m_pCycleSettings from the line above, as it writes into it, and m_pDatabase from the
    // initializer list.
    ReadCycleSettings();
    m_pInstanceHeader = std::make_unique<stInstanceHeader>();
}

void CModelingWizardSheet::ReadCycleSettings()
{
    try {
        bool first = true;
        ForEachModelingRow(m_pDatabase,
                           "SELECT CONFIG.auto_cycle_layer, CONFIG.auto_cycle_period FROM tsyapp.tess_config CONFIG",
                           [&](CRecordset& rows) {
                               // Only the first configuration row counts; later rows pass through
                               // the callback without effect. A null column leaves the default of
                               // its field.
                               if (!first)
                                   return;
                               first = false;
                               if (!IsNull(rows, 0))
                                   m_pCycleSettings->lLayerId = LongAt(rows, 0);
                               if (!IsNull(rows, 1))
                                   m_pCycleSettings->lPeriodLkupId = LongAt(rows, 1);
                           });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
    }
}

unsigned CModelingWizardSheet::LowestAssortmentLevel()
{
    return static_cast<unsigned>(CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5));
}

// The lists own their records through unique_ptr, so clearing them deletes the records, and a
// plain pointer a page took from them is no longer valid. The destructor calls this too, and an
// exception leaving a destructor would end the program, hence the catch-all.
void CModelingWizardSheet::CleanLists()
{
    try {
        m_lstMastAsst.clear();
        m_lstSelMerchLoc.clear();
    } catch (...) {
    }
}

void CModelingWizardSheet::EnableWizardButton(int nId, int bEnable)
{
    // GetDlgItem needs a window: before the sheet is created, or after it is destroyed, the call
    // does nothing.
    if (!m_hWnd)
        return;
    if (CWnd* pButton = GetDlgItem(nId))
        pButton->EnableWindow(bEnable ? TRUE : FALSE);
}

void CModelingWizardSheet::EnableBackButton(int bEnable) { EnableWizardButton(ID_WIZBACK, bEnable); }
void CModelingWizardSheet::EnableNextButton(int bEnable) { EnableWizardButton(ID_WIZNEXT, bEnable); }

void CModelingWizardSheet::SetMastAsstChangedFlag(int bChanged)
{
    m_bMastAsstChanged = bChanged;
    // Clearing the changed flag leaves a pending reload in place; m_bOptionsReload is only ever
    // raised here.
    if (bChanged)
        m_bOptionsReload = 1;
}

int CModelingWizardSheet::IsMasterAssortmentSelected(long lAssortmentId) const
{
    // Looks in the chosen versions, not in m_mapSelectedMastAssts, which is a separate selection
    // keyed by code.
    for (const auto& version : m_lstMastAsst)
        if (version->lAssortmentId == lAssortmentId)
            return 1;
    return 0;
}

BOOL CModelingWizardSheet::Load(long lInstanceId)
{
    m_lEditInstanceId = lInstanceId;
    // The order matters: LoadMemberBpts walks the items LoadItems has read, and LoadHeader sets
    // the type on which everything after this line depends. The first failure ends the load, and
    // what was read up to then stays in the members.
    if (!LoadItems(lInstanceId) || !LoadMemberBpts() || !LoadHeader(lInstanceId))
        return FALSE;
    // The layer and period of the first stored row replace those the constructor took from the
    // configuration. An instance without rows keeps the configured ones.
    if (!m_vecInstanceItems.empty()) {
        m_pCycleSettings->lLayerId = m_vecInstanceItems.front().lLayerId;
        m_pCycleSettings->lPeriodLkupId = m_vecInstanceItems.front().lPeriodLkupId;
    }
    // From here to LoadSections an error is reported and the load goes on; the result is then
    // decided by LoadCombinations alone. A version whose details could not be read still enters
    // the list with its assortment id.
    LoadInstanceMastAsstIds(lInstanceId);
    for (long id : m_lstInstanceMastAsstIds) {
        auto version = std::make_unique<stMastAsstData>();
        version->lAssortmentId = id;
        ReadMastAsstVersion(*version);
        m_lstMastAsst.push_back(std::move(version));
    }
    LoadSections(lInstanceId);
    return LoadCombinations();
}

BOOL CModelingWizardSheet::LoadItems(long lInstanceId)
{
    CString sql;
    sql.Format("SELECT A.Mod_Instance_id, A.lv4loc_id, A.merch_id, A.merch_level, A.merch_seq, A.assortment_id,"
               " A.period_lkup_id, A.layer_id, A.bpt_id, A.profile_id, A.kpi_profile_id, A.spx_mast_id,"
               " A.auto_prod_fill_mode, A.auto_gap_mode, A.auto_min_gap_width, A.mod_results_id"
               " FROM tsydata.automod_results A, tsydata.automod_instance B"
               " WHERE A.mod_instance_id = B.mod_instance_id AND A.mod_instance_id = %ld",
               lInstanceId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            InstanceItems item;
            item.lModInstanceId = LongAt(rows, 0);
            item.lLv4LocId = LongAt(rows, 1);
            item.lMerchId = LongAt(rows, 2);
            item.lMerchLevel = LongAt(rows, 3);
            item.lMerchSeq = LongAt(rows, 4);
            item.lAssortmentId = LongAt(rows, 5);
            item.lPeriodLkupId = LongAt(rows, 6);
            item.lLayerId = LongAt(rows, 7);
            item.lBptId = LongAt(rows, 8);
            item.lProfileId = LongAt(rows, 9);
            item.lKpiProfileId = LongAt(rows, 10);
            item.lSpxMastId = LongAt(rows, 11);
            item.nFillMode = static_cast<int>(LongAt(rows, 12));
            item.nGapMode = static_cast<int>(LongAt(rows, 13));
            item.dMinGapWidth = DoubleAt(rows, 14);
            item.lModResultsId = LongAt(rows, 15);
            // Rows are appended to whatever the vector holds; nothing is cleared first.
            m_vecInstanceItems.push_back(std::move(item));
        });
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return TRUE;
}

BOOL CModelingWizardSheet::LoadMemberBpts()
{
    try {
        for (InstanceItems& item : m_vecInstanceItems) {
            // The member list is emptied before each query, so running this step again does not
            // double the BPTs. It takes one query per item, keyed by the item's lModResultsId.
            item.vecBpts.clear();
            CString sql;
            sql.Format("SELECT lv4loc_id,merch_id,merch_level,bpt_id,bpt_sequence,bpt_merch_id "
                       "FROM TSYDATA.MAP_BPT_RESULTS WHERE mod_results_id = %ld",
                       item.lModResultsId);
            ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
                item.vecBpts.push_back({LongAt(rows, 3), LongAt(rows, 4), LongAt(rows, 5)});
            });
        }
    } catch (CDBException* e) {
        // CDBException derives from CException, so its handler has to come first; the general one
        // below would otherwise take database errors as well.
        return ReportModelingDbError(e);
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CModelingWizardSheet::LoadHeader(long lInstanceId)
{
    CString sql;
    sql.Format("SELECT mod_inst_type_id,Mod_Instance_Name from TSYDATA.automod_instance WHERE mod_instance_id= %ld",
               lInstanceId);
    // Tells a missing instance from one that was read: without a row the method gives FALSE and
    // shows no message of its own.
    bool found = false;
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            found = true;
            m_nInstanceType = static_cast<int>(LongAt(rows, 0));
            // The type is kept twice and both copies must agree: the loaders here test
            // m_nInstanceType, while GetMasterAssortmentsForStoreMerch and
            // GetMerchComponentsOfAggregate test the header's nType.
            m_pInstanceHeader->nType = m_nInstanceType;
            CString name;
            if (TextAt(rows, 1, name)) {
                m_strInstanceName = name;
                m_pInstanceHeader->strName = name;
            }
        });
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return found ? TRUE : FALSE;
}

BOOL CModelingWizardSheet::LoadInstanceMastAsstIds(long lInstanceId)
{
    CString sql;
    // The rows are distinct by assortment, node and level together, so an assortment used for two
    // nodes comes back twice and its id is listed twice.
    sql.Format("SELECT distinct assortment_id, merch_id, merch_level FROM tsydata.automod_results "
               "WHERE mod_instance_id=%ld",
               lInstanceId);
    const unsigned lowest = LowestAssortmentLevel();
    bool any = false;
    try {
        struct Row {
            long assortment;
            long level;
        };
        // The rows are collected first and handled after the query has ended, because resolving an
        // aggregate runs a query of its own.
        std::vector<Row> found;
        ForEachModelingRow(m_pDatabase, sql,
                           [&](CRecordset& rows) { found.push_back({LongAt(rows, 0), LongAt(rows, 2)}); });
        for (const Row& row : found) {
            any = true;
            // In a location-independent instance a row above the lowest level stands for an
            // aggregate and is replaced by its plain assortments. With a lowest level of 5, a row
            // of level 3 is resolved into its components, while one of level 5 adds its own id.
            if (m_nInstanceType == kLocationIndependent && static_cast<unsigned>(row.level) < lowest)
                GetMasterAssortmentsOfAggregate(row.assortment, m_lstInstanceMastAsstIds);
            else
                m_lstInstanceMastAsstIds.push_back(row.assortment);
        }
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return any ? TRUE : FALSE;
}

BOOL CModelingWizardSheet::ReadMastAsstVersion(stMastAsstData& data)
{
    CString sql;
    // Each %s behind a table alias takes the text of ModelingNoLock. The dates come from the
    // assortment's period record of type 'P'; an assortment without one yields no row, which
    // leaves the record as it was and still gives TRUE.
    sql.Format("SELECT SpxMast.assort_name, SpxMast.assort_user_id, SpxMast.version_id,"
               " PeriodLkup.period_start_date, PeriodLkup.period_end_date"
               " FROM tsydata.lv9spx_mast SpxMast%s, tsyapp.period_lkup PeriodLkup%s, tsydata.spx_periods SpxPeriods%s"
               " WHERE SpxMast.assortment_id = SpxPeriods.assortment_id AND SpxPeriods.record_type = 'P'"
               " AND SpxPeriods.period_lkup_id = PeriodLkup.period_lkup_id AND SpxMast.assortment_id = %ld",
               static_cast<LPCTSTR>(ModelingNoLock()), static_cast<LPCTSTR>(ModelingNoLock()), static_cast<LPCTSTR>(ModelingNoLock()),
               data.lAssortmentId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            CString text;
            if (TextAt(rows, 0, text))
                data.strName = text;
            if (TextAt(rows, 1, text))
                data.strUserId = text;
            if (!IsNull(rows, 2))
                data.lVersionId = LongAt(rows, 2);
            if (DateAt(rows, 3, text))
                data.strStartDate = text;
            if (DateAt(rows, 4, text))
                data.strEndDate = text;
        });
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return TRUE;
}

void CModelingWizardSheet::LoadSections(long lInstanceId)
{
    CString sql;
    sql.Format("SELECT section_id,target_pog_id,seg_mast_id FROM tsydata.automod_target_pog WHERE mod_instance_id=%ld",
               lInstanceId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            SectionInstance section;
            section.lSectionId = LongAt(rows, 0, -1);
            section.lTargetPogId = LongAt(rows, 1, -1);
            section.lSegMastId = LongAt(rows, 2, kSegTmplNotChosen);
            m_vecSections.push_back(section);
        });
        // For a location-independent instance the target id of the first section is used as an
        // lv7loc_id to find its group; the other sections get no group here.
        if (m_nInstanceType == kLocationIndependent && !m_vecSections.empty()) {
            sql.Format("select group_master_id from tsydata.lv7loc%s where lv7loc_id = %ld",
                       static_cast<LPCTSTR>(ModelingNoLock()), m_vecSections.front().lTargetPogId);
            ForEachModelingRow(m_pDatabase, sql,
                               [&](CRecordset& rows) { m_vecSections.front().lGroupId = LongAt(rows, 0, -1); });
        }
    } catch (CDBException* e) {
        ReportModelingDbError(e);
    }
}

// Turns each stored row into a combination as the pages use it, then completes it by instance
// type: with the store's master assortments, or with the current automation result and the
// components of its assortment.
BOOL CModelingWizardSheet::LoadCombinations()
{
    for (const InstanceItems& item : m_vecInstanceItems) {
        auto combination = std::make_unique<stSelMerchLoc>();
        combination->lMerchId = item.lMerchId;
        combination->lMerchLevel = item.lMerchLevel;
        combination->lLv4LocId = item.lLv4LocId;
        combination->lAssortmentId = item.lAssortmentId;
        combination->lMerchSeq = item.lMerchSeq;
        combination->lBptId = item.lBptId;
        combination->vecBpts = item.vecBpts;
        combination->lSpxMastId = item.lSpxMastId;
        combination->lProfileId = item.lProfileId;
        combination->lKpiProfileId = item.lKpiProfileId;
        combination->nFillMode = item.nFillMode;
        combination->nGapMode = item.nGapMode;
        combination->dMinGapWidth = item.dMinGapWidth;
        if (m_nInstanceType == kLocationIndependent) {
            GetMasterAssortmentsForStoreMerch(item.lMerchId, static_cast<int>(item.lMerchLevel), item.lLv4LocId,
                                              combination->mapMastAssts);
            // The sheet-wide selection is the union over all combinations. A code found for two of
            // them keeps the entry of the later one.
            for (const auto& [code, component] : combination->mapMastAssts)
                m_mapSelectedMastAssts[code] = component;
        } else {
            CString sql;
            // The automation may have moved on since the instance was stored, so its current
            // assortment replaces the stored one. If the row holds 100 and the result now says
            // 120, the combination gets 120; a null column keeps the stored value.
            sql.Format("SELECT AR.curr_assortment_id, S.spx_mast_id"
                       " FROM tsydata.auto_results AR, tsydata.lv10spx_store S"
                       " WHERE AR.lv4loc_id = %ld AND AR.merch_id = %ld AND AR.merch_level = %ld AND AR.Plan_type_id = %d"
                       " AND AR.lv4loc_id = S.lv4loc_id AND AR.curr_assortment_id = S.assortment_id",
                       item.lLv4LocId, item.lMerchId, item.lMerchLevel, 0);
            bool found = false;
            try {
                ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
                    if (found)
                        return;
                    found = true;
                    if (!IsNull(rows, 0))
                        combination->lAssortmentId = LongAt(rows, 0);
                    if (!IsNull(rows, 1))
                        combination->lSpxMastId = LongAt(rows, 1);
                });
            } catch (CDBException* e) {
                return ReportModelingDbError(e);
            }
            // One row without a result ends the whole load. Combinations finished before it stay
            // in the list, and the current one is freed on return.
            if (!found) {
                AfxMessageBox(kInstanceNoLongerValid);
                return FALSE;
            }
            // Has to follow the query above, since it looks up the components of the replaced
            // assortment id.
            GetMerchComponentsOfAggregate(combination->lAssortmentId, combination->mapAggrComponents);
        }
        // The move empties the pointer, so this must remain the last use of the combination.
        m_lstSelMerchLoc.push_back(std::move(combination));
    }
    return TRUE;
}

int CModelingWizardSheet::GetMasterAssortmentsForStoreMerch(long lMerchId, int nMerchLevel, long lStoreId,
                                                            MastAsstMap& out)
{
    if (m_pInstanceHeader->nType != kLocationIndependent)
        return -1;
    const unsigned low = LowestAssortmentLevel();
    CString sql;
    // Table and column names are built from the levels. With a lowest level of 5 and a node of
    // level 3, an assortment's category is looked up in lv5ctree, and its lv3ctree_id must lead to
    // the node lMerchId. The arguments fill the markers by position: the store, the lowest level
    // three times, the node's level four times, the node.
    sql.Format("SELECT DISTINCT L9AM.assortment_id, L9AM.assort_user_id, L10AS.spx_mast_id, AC.ctree_id "
               "FROM tsydata.lv9spx_mast L9AM "
               "INNER JOIN tsydata.lv10spx_store L10AS "
               "ON L10AS.assortment_id = L9AM.assortment_id AND L10AS.lv4loc_id = %ld "
               "INNER JOIN tsydata.spx_cat AC "
               "ON AC.assortment_id = L9AM.assortment_id AND AC.category_level = %u "
               "INNER JOIN tsydata.lv%uctree LLCT "
               "ON LLCT.lv%uctree_id = AC.ctree_id "
               "INNER JOIN tsydata.lv%dctree LMCT "
               "ON LMCT.lv%dctree_id = LLCT.lv%dctree_id "
               "AND LMCT.lv%dctree_id = %ld "
               "INNER JOIN tsydata.auto_cycle_asst ACA "
               "ON ACA.curr_assortment_id = L9AM.assortment_id",
               lStoreId, low, low, low, nMerchLevel, nMerchLevel, nMerchLevel, nMerchLevel, lMerchId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            const long assortment = LongAt(rows, 0);
            CString code;
            TextAt(rows, 1, code);
            // A row without an assortment or a code is left out, as the code is the map's key; of
            // two rows with the same code the later one stays.
            if (assortment != 0 && !code.IsEmpty())
                out[code] = {assortment, LongAt(rows, 2), LongAt(rows, 3)};
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return -1;
    }
    return static_cast<int>(out.size());
}

int CModelingWizardSheet::GetMasterAssortmentsOfAggregate(long lAggregateId, std::list<long>& out)
{
    const unsigned low = LowestAssortmentLevel();
    CString sql;
    // Aggregate and plain assortments meet in spx_cat: a plain one belongs to the aggregate when
    // both have a row for the same ctree_id at the lowest level. One that shares two such nodes is
    // returned twice, as the query has no DISTINCT.
    sql.Format("SELECT L9AM_PLAIN.assortment_id FROM tsydata.lv9spx_mast L9AM_PLAIN"
               " INNER JOIN tsydata.spx_cat AC_PLAIN"
               " ON AC_PLAIN.assortment_id = L9AM_PLAIN.assortment_id AND AC_PLAIN.category_level = %u"
               " INNER JOIN tsydata.spx_cat AC_AGGR ON AC_AGGR.ctree_id = AC_PLAIN.ctree_id AND AC_AGGR.category_level = %u"
               " INNER JOIN tsydata.lv9spx_mast L9AM_AGGR ON L9AM_AGGR.assortment_id = AC_AGGR.assortment_id"
               " WHERE L9AM_AGGR.assortment_id = %ld AND L9AM_AGGR.aggregate_flag = 1 AND L9AM_PLAIN.aggregate_flag = 0",
               low, low, lAggregateId);
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            if (!IsNull(rows, 0))
                out.push_back(LongAt(rows, 0));
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return -1;
    }
    // Counts the whole list, including ids that were there before the call;
    // LoadInstanceMastAsstIds collects several aggregates in one list.
    return static_cast<int>(out.size());
}

int CModelingWizardSheet::GetMerchComponentsOfAggregate(long lAggregateId, std::map<long, long>& out)
{
    if (m_pInstanceHeader->nType != kLocationSpecific)
        return -1;
    CString sql;
    // Joins spx_cat to itself by node to find other assortments on the aggregate's nodes. The
    // aggregate would match itself, so <> shuts it out, and the join with auto_cycle_asst keeps
    // only those that are current in the cycle.
    sql.Format("SELECT SPX_CAT_1.ctree_id, SPX_CAT_2.assortment_id"
               " FROM tsydata.spx_cat SPX_CAT_1"
               " INNER JOIN tsydata.spx_cat SPX_CAT_2"
               " ON SPX_CAT_2.ctree_id = SPX_CAT_1.ctree_id AND SPX_CAT_2.assortment_id <> %ld"
               " INNER JOIN tsydata.auto_cycle_asst AUTO_CYCLE ON AUTO_CYCLE.curr_assortment_id = SPX_CAT_2.assortment_id"
               " WHERE SPX_CAT_1.assortment_id = %ld AND SPX_CAT_1.category_level = %u",
               lAggregateId, lAggregateId, LowestAssortmentLevel());
    try {
        ForEachModelingRow(m_pDatabase, sql, [&](CRecordset& rows) {
            const long ctree = LongAt(rows, 0);
            const long assortment = LongAt(rows, 1);
            if (ctree != 0 && assortment != 0)
                out[ctree] = assortment;
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return -1;
    }
    return static_cast<int>(out.size());
}
