/*
 * Turns the check marks of a merchandise tree and a location tree into merchandise-store pairs and
 * hands them to the wizard sheet. OnInitDialog reads the level settings, sets up each tree with
 * its own data extractor and derives sort keys from the combinations the sheet already holds. Tree
 * clicks, activation and Next collect the checked nodes afresh and order them by those keys. Next
 * then looks up the assortments of each pair according to the instance type and replaces the
 * sheet's list only when the whole set has passed. Sheet flags record the navigation direction and
 * whether the combinations changed.
 */
#include "MerchLocSel.h"

#include "MDataExtractor.h"
#include "ModelingModule.h"
#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "LorvantiDb.h"
#include "ModelServices.h"
#include "Preference.h"

#include "afxdb.h"
#include "afxres.h"
#include "window/MessageBox.h"
#include "window/WaitCursor.h"

#include <algorithm>

namespace {
// The message map and DoDataExchange both address the controls by these ids, so they have to match
// the dialog template.
constexpr int kTab = 590;
constexpr int kMerchTree = 591;
constexpr int kLocTree = 592;
constexpr UINT kMerchandiseTab = 55143;
constexpr UINT kLocationTab = 55144;
constexpr UINT kNoAssortmentData = 52061;
constexpr UINT kInsufficientData = 51907;

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
}  // namespace

// Dynamic creation needs a constructor callable without arguments; the default null connection
// provides it.
IMPLEMENT_DYNCREATE(CMerchLocSel, CPropertyPage)

BEGIN_MESSAGE_MAP(CMerchLocSel, CPropertyPage)
    ON_NOTIFY(TCN_SELCHANGING, kTab, OnSelchangingTabMerchLoc)
    ON_NOTIFY(NM_CLICK, kMerchTree, OnClickMerchTree)
    ON_NOTIFY(NM_CLICK, kLocTree, OnClickLocTree)
END_MESSAGE_MAP()

CMerchLocSel::CMerchLocSel(CDatabase* pDb) : CPropertyPage(IDD), m_pDb(pDb)
{
    EnsureModelingLoaded();
    if (!m_pDb)
        if (CModelServices* pServices = CModelServices::FromApp())
            m_pDb = pServices->GetLorvantiDb();
}

// Defined here because the header only forward-declares the extractors, and unique_ptr needs their
// complete types to delete them.
CMerchLocSel::~CMerchLocSel() = default;

void CMerchLocSel::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kMerchTree, m_treeMerch);
    DDX_Control(pDX, kLocTree, m_treeLoc);
    DDX_Control(pDX, kTab, m_tabMerchLoc);
}

BOOL CMerchLocSel::OnInitDialog()
{
    CWaitCursor wait;
    CPropertyPage::OnInitDialog();
    m_pSheet = dynamic_cast<CModelingWizardSheet*>(GetSheet());
    // Without the wizard sheet the page stays bare: no tabs, extractors or sort keys. The other
    // handlers therefore test m_pSheet before they use it.
    if (!m_pSheet)
        return TRUE;
    m_pSheet->m_bMerchLocChanged = 1;
    m_bFirstVisit = 1;
    if (m_pSheet->m_eWizardMode == WizardMode_Edit) {
        SetWindowText("Modeling Step 3: Select Merchandise & Location");
        // m_lInstanceId stays 0 outside edit mode or when no instance is listed; both extractors
        // receive it below.
        if (!m_pSheet->m_vecInstanceItems.empty())
            m_lInstanceId = m_pSheet->m_vecInstanceItems.front().lModInstanceId;
    }
    m_tabMerchLoc.InsertItem(0, LoadText(kMerchandiseTab));
    m_tabMerchLoc.InsertItem(1, LoadText(kLocationTab));
    m_tabMerchLoc.SetCurSel(0);
    // Win32 expects the check-box style to be set before a tree has items, so the styles go on
    // ahead of both Initialize calls.
    const DWORD styles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_NOTOOLTIPS | TVS_CHECKBOXES;
    m_treeMerch.ModifyStyle(0, styles);
    m_treeLoc.ModifyStyle(0, styles);

    m_nMerchLevelHigh = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
    m_nMerchLevelLow = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    m_nLocLevel = static_cast<short>(CPreference::GetSetting("AUTO_LOC_LEVEL", 4));
    m_nPrimarySort = CPreference::GetSetting("AUTO_JOB_PRIMARY_SORT", 1);
    // Merchandise node levels are the plain level number plus 10: the default low level 5 gives
    // sort level 15. OnWizardNext subtracts the same 10. Location levels carry no such offset.
    m_eMerchSortLevel = static_cast<HL_TYPE>(m_nMerchLevelLow + 10);

    m_pMerchExtractor = std::make_unique<CMMerchDataExtractor>(nullptr);
    m_pMerchExtractor->SetLorvantiDb(m_pDb);
    m_pMerchExtractor->SetMerchValues(HL_NONE, CString(), {});
    m_pMerchExtractor->m_eLowestMerchLevel = m_eMerchSortLevel;
    m_pMerchExtractor->m_lInstanceId = m_lInstanceId;
    m_pMerchExtractor->m_pSheet = m_pSheet;
    // The tree only borrows the extractor; the page owns it. Level limit, instance and sheet are
    // set before Initialize so that they are in place when the tree starts to use it.
    m_treeMerch.m_pExtractor = m_pMerchExtractor.get();
    m_treeMerch.Initialize(0);

    m_pLocExtractor = std::make_unique<CMLocDataExtractor>(nullptr, 0);
    m_pLocExtractor->SetLorvantiDb(m_pDb);
    m_pLocExtractor->m_bAllLocLevels = 0;
    m_pLocExtractor->m_lInstanceId = m_lInstanceId;
    m_pLocExtractor->m_pSheet = m_pSheet;
    m_treeLoc.m_pExtractor = m_pLocExtractor.get();
    m_treeLoc.Initialize(0);

    m_treeMerch.ShowWindow(SW_SHOW);
    m_treeLoc.ShowWindow(SW_HIDE);
    // The keys are read once, from the combinations on the sheet at this moment. Combinations
    // handed over later do not alter the order while the page exists.
    GetMerchSortKeys();
    GetLocSortKeys();
    return TRUE;
}

void CMerchLocSel::OnSelchangingTabMerchLoc(NMHDR*, LRESULT* pResult)
{
    // TCN_SELCHANGING arrives before the switch, so GetCurSel still gives the tab being left.
    // Leaving tab 1, locations, therefore shows the merchandise tree, and a zero result lets the
    // switch go ahead.
    const bool fromLocation = m_tabMerchLoc.GetCurSel() == 1;
    m_treeMerch.ShowWindow(fromLocation ? SW_SHOW : SW_HIDE);
    m_treeLoc.ShowWindow(fromLocation ? SW_HIDE : SW_SHOW);
    *pResult = 0;
}

void CMerchLocSel::OnClickMerchTree(NMHDR*, LRESULT* pResult)
{
    EnableNextButton();
    *pResult = 0;
}

void CMerchLocSel::OnClickLocTree(NMHDR*, LRESULT* pResult)
{
    EnableNextButton();
    *pResult = 0;
}

void CMerchLocSel::EnableNextButton()
{
    if (!m_pSheet)
        return;
    // A click counts as a change whether or not it altered a check mark; the hand-over on Next
    // sets the flag again from an actual comparison.
    m_pSheet->m_bMerchLocChanged = 1;
    CollectChecked();
    m_pSheet->EnableNextButton(!m_pCheckedMerchNodes.empty() && !m_pCheckedLocNodes.empty());
}

void CMerchLocSel::CollectChecked()
{
    GetCheckedArray(true);
    GetCheckedArray(false);
}

// ---------------------------------------------------------------------------------------------
// Collecting and ordering

int CMerchLocSel::GetCurrLevel(CMTreeCtrl& tree, HTREEITEM hItem) const
{
    // The item itself is counted: a root has depth 1, its child depth 2, and a null item 0.
    int depth = 0;
    for (; hItem; hItem = tree.GetParentItem(hItem))
        ++depth;
    return depth;
}

// Walks the siblings from hFirst and descends depth first, appending hits in tree order. A node
// that is taken is not descended into, so a checked parent stands for its whole branch. A null
// hFirst ends the recursion.
void CMerchLocSel::GetCheckedChildren(CMTreeCtrl& tree, HTREEITEM hFirst, bool bMerch, std::vector<CMTreeNode*>& out)
{
    for (HTREEITEM hItem = hFirst; hItem; hItem = tree.GetNextSiblingItem(hItem)) {
        const int depth = GetCurrLevel(tree, hItem);
        const int state = tree.GetCheckState(hItem);
        HTREEITEM hChild = tree.GetChildItem(hItem);
        if (bMerch) {
            // The merchandise root does not count as a level, so depth 6 is level 5. With a range
            // of 3 to 5, a checked level 3 node is taken whole, an unchecked one is searched for
            // checked nodes below it, and a check mark on level 2 is ignored.
            const int level = depth - 1;
            if (level >= m_nMerchLevelHigh && level <= m_nMerchLevelLow) {
                if (state == 1)
                    out.push_back(tree.NodeOf(hItem));
                else
                    GetCheckedChildren(tree, hChild, bMerch, out);
            } else if (hChild) {
                GetCheckedChildren(tree, hChild, bMerch, out);
            }
        } else if (depth == 1 && state == 1) {
            out.push_back(tree.NodeOf(hItem));
        } else if (depth >= m_nLocLevel && !hChild && state == 1) {
            out.push_back(tree.NodeOf(hItem));
        } else {
            GetCheckedChildren(tree, hChild, bMerch, out);
        }
    }
}

void CMerchLocSel::GetCheckedArray(bool bMerch)
{
    CMTreeCtrl& tree = bMerch ? m_treeMerch : m_treeLoc;
    std::vector<CMTreeNode*>& out = bMerch ? m_pCheckedMerchNodes : m_pCheckedLocNodes;
    // Cleared before the early returns, so a missing window or an empty tree yields no nodes
    // instead of those of the previous collection.
    out.clear();
    if (!tree.GetSafeHwnd())
        return;
    HTREEITEM hRoot = tree.GetRootItem();
    if (!hRoot)
        return;
    // Merchandise starts below the root, whereas locations start at the root because it may itself
    // be taken.
    GetCheckedChildren(tree, bMerch ? tree.GetChildItem(hRoot) : hRoot, bMerch, out);
    if (bMerch) {
        std::vector<long> keys;
        for (const CMerchItem& item : m_pMerchSortKeys)
            keys.push_back(item.lMerchId);
        SortNodes(out, keys, m_eMerchSortLevel);
    } else {
        SortNodes(out, m_pLocSortKeys, static_cast<HL_TYPE>(m_nLocLevel));
    }
}

// Puts nodes whose ancestor at the given level matches a key first, in key order, then the rest in
// their existing order. With keys 30, 10 and nodes under 10, 20, 30 the result is 30, 10, 20.
// Nodes sharing a key keep their relative order, and with no keys nothing moves.
void CMerchLocSel::SortNodes(std::vector<CMTreeNode*>& nodes, const std::vector<long>& keys, HL_TYPE level) const
{
    std::vector<CMTreeNode*> sorted;
    std::vector<bool> taken(nodes.size(), false);
    for (long key : keys)
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The taken mark keeps a repeated key from adding a node twice; the merchandise keys
            // can repeat, one for each combination. A node without an ancestor at this level falls
            // through to the remainder.
            CMTreeNode* anchor = taken[i] ? nullptr : nodes[i]->GetParentAtLevel(level);
            if (anchor && anchor->m_lId == key) {
                sorted.push_back(nodes[i]);
                taken[i] = true;
            }
        }
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!taken[i])
            sorted.push_back(nodes[i]);
    nodes.swap(sorted);
}

CString CMerchLocSel::GetCmastName(long lMerchId, long n)
{
    CString sql;
    // The level number is part of the table and column names: n = 5 reads lv5cmast joined to
    // lv5ctree, with lMerchId matched against lv5ctree_id.
    sql.Format("select tsydata.lv%ldcmast.name, tsydata.lv%ldctree.lv%ldctree_id \t\t\tfrom tsydata.lv%ldcmast, "
               "tsydata.lv%ldctree   \t\t\twhere tsydata.lv%ldcmast.lv%ldcmast_id = tsydata.lv%ldctree.lv%ldcmast_id "
               "\t\t\tand tsydata.lv%ldctree.lv%ldctree_id = %ld",
               n, n, n, n, n, n, n, n, n, n, n, lMerchId);
    CString name;
    try {
        ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
            if (name.IsEmpty())
                name = TextOrEmpty(rows, 0);
        });
    } catch (CDBException* e) {
        // A database error is reported and then looks like a missing name, so GetMerchSortKeys
        // drops that member.
        ReportModelingDbError(e);
        return CString();
    }
    name.TrimRight();
    return name;
}

CString CMerchLocSel::GetLocUserId(long lStoreId)
{
    CString sql;
    sql.Format("select lv4loc_userid, lv4loc_id from \t\t\t\ttsydata.lv4loc  where lv4loc_id = %ld", lStoreId);
    CString code;
    try {
        ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
            if (code.IsEmpty())
                code = TextOrEmpty(rows, 0);
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return CString();
    }
    return code;
}

void CMerchLocSel::GetMerchSortKeys()
{
    m_pMerchSortKeys.clear();
    // The name serves only as proof that the member still exists at its level; the key keeps the
    // sheet's order.
    for (const auto& combination : m_pSheet->m_lstSelMerchLoc)
        if (!GetCmastName(combination->lMerchId, combination->lMerchLevel).IsEmpty())
            m_pMerchSortKeys.push_back({combination->lMerchId, combination->lMerchLevel});
}

void CMerchLocSel::GetLocSortKeys()
{
    m_pLocSortKeys.clear();
    for (const auto& combination : m_pSheet->m_lstSelMerchLoc) {
        const long store = combination->lLv4LocId;
        // The duplicate test comes first, which spares a query for a store already listed. A store
        // whose lookup failed is not listed and is queried again.
        if (std::find(m_pLocSortKeys.begin(), m_pLocSortKeys.end(), store) == m_pLocSortKeys.end() &&
            !GetLocUserId(store).IsEmpty())
            m_pLocSortKeys.push_back(store);
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

BOOL CMerchLocSel::OnSetActive()
{
    if (!m_pSheet)
        return CPropertyPage::OnSetActive();
    try {
        CollectChecked();
        const bool bothChecked = !m_pCheckedMerchNodes.empty() && !m_pCheckedLocNodes.empty();
        const bool sheetHasCombinations = !m_pSheet->m_lstSelMerchLoc.empty();
        // Edit mode alone is enough for Next, unless the master assortment flag is set; then the
        // sheet must hold combinations or both trees must have checked nodes.
        const bool next = m_pSheet->m_bMastAsstChanged
                              ? sheetHasCombinations || bothChecked
                              : m_pSheet->m_eWizardMode == WizardMode_Edit || sheetHasCombinations || bothChecked;
        m_pSheet->EnableNextButton(next);
        // Zero means the page was reached by going back. Both buttons are then enabled, and the
        // change mark is dropped except while m_bFirstVisit is still set.
        if (*m_pSheet->m_pnNavigateForward == 0) {
            m_pSheet->EnableBackButton(1);
            m_pSheet->EnableNextButton(1);
            if (!m_bFirstVisit)
                m_pSheet->m_bMerchLocChanged = 0;
        }
        // Reset on each activation. If it is still 0 on Next, a location-independent instance
        // moves on with the sheet's combinations untouched.
        m_pSheet->SetTreeNodeChecked(0);
        return CPropertyPage::OnSetActive();
    } catch (...) {
        return FALSE;
    }
}

LRESULT CMerchLocSel::OnWizardBack()
{
    if (m_pSheet)
        *m_pSheet->m_pnNavigateForward = 0;
    return CPropertyPage::OnWizardBack();
}

LRESULT CMerchLocSel::OnWizardNext()
{
    // A result of -1 keeps the wizard on this page.
    if (!m_pSheet)
        return -1;
    CWaitCursor wait;
    const int type = m_pSheet->m_pInstanceHeader->nType;
    if (type == kLocationIndependent && !m_pSheet->GetTreeNodeChecked())
        return CPropertyPage::OnWizardNext();
    try {
        // Rebuilt on each attempt, so combinations left from a refused Next are not handed over.
        m_lstPageSelMerchLoc.clear();
        CollectChecked();
        // The number of pairs that must succeed for a location-specific instance: 3 members and 2
        // stores make 6.
        const size_t expected = m_pCheckedLocNodes.size() * m_pCheckedMerchNodes.size();
        const bool merchFirst = m_nPrimarySort != 0;
        // The primary sort picks the outer loop and so the order of the list. Members A, B and
        // stores 1, 2 give A1, A2, B1, B2 when merchandise leads, otherwise A1, B1, A2, B2.
        const auto& outer = merchFirst ? m_pCheckedMerchNodes : m_pCheckedLocNodes;
        const auto& inner = merchFirst ? m_pCheckedLocNodes : m_pCheckedMerchNodes;
        m_pSheet->m_mapSelectedMastAssts.clear();
        int count = 0;
        for (CMTreeNode* pOuter : outer)
            for (CMTreeNode* pInner : inner) {
                CMTreeNode* pMerch = merchFirst ? pOuter : pInner;
                CMTreeNode* pLoc = merchFirst ? pInner : pOuter;
                const long n = pMerch->m_eLevel - 10;
                // A skipped pair still counts in expected, so for a location-specific instance it
                // makes Next refuse; for a location-independent one it is simply left out.
                if (n < m_nMerchLevelHigh || n > m_nMerchLevelLow || pLoc->m_eLevel != m_nLocLevel)
                    continue;
                if (type == kLocationSpecific) {
                    FillMerchLocSpecList(pMerch->m_lId, n, pLoc->m_lId, count);
                } else if (type == kLocationIndependent) {
                    MastAsstMap assortments;
                    // One pair without master assortments stops the whole step; the sheet's list
                    // of combinations has not been touched yet.
                    if (m_pSheet->GetMasterAssortmentsForStoreMerch(pMerch->m_lId, static_cast<int>(n), pLoc->m_lId,
                                                                    assortments) < 1) {
                        AfxMessageBox(kNoAssortmentData, MB_OK);
                        m_pSheet->EnableNextButton(0);
                        return -1;
                    }
                    FillMerchLocIndptList(pMerch->m_lId, n, pLoc->m_lId, assortments);
                    // Collects the assortments of all pairs by code; when pairs share a code, the
                    // later component replaces the earlier.
                    for (const auto& [code, component] : assortments)
                        m_pSheet->m_mapSelectedMastAssts[code] = component;
                }
            }
        if (type == kLocationSpecific) {
            // The emptiness test matters when nothing is checked, since count and expected would
            // then both be 0.
            if (!m_lstPageSelMerchLoc.empty() && static_cast<size_t>(count) == expected) {
                UpdatePropertySheetLocSpecData();
                return CPropertyPage::OnWizardNext();
            }
            AfxMessageBox(kInsufficientData, MB_OK);
            m_pSheet->EnableNextButton(0);
            return -1;
        }
        if (type == kLocationIndependent) {
            UpdatePropertySheetLocIndptData();
            return CPropertyPage::OnWizardNext();
        }
    } catch (...) {
    }
    // Reached for any other instance type and after an exception; the wizard stays on the page.
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Combinations

int CMerchLocSel::FillMerchLocSpecList(long lMerchId, long n, long lStoreId, int& nCount)
{
    if (m_pSheet->m_pInstanceHeader->nType != kLocationSpecific)
        return 0;
    auto combination = std::make_unique<stSelMerchLoc>();
    long resultsId = 0;
    try {
        CString sql;
        sql.Format("SELECT AR.curr_assortment_id, AR.bpt_id, AR.Profile_id, AR.KPI_profile_id, "
                   "AR.auto_prod_fill_mode, AR.auto_gap_mode, AR.auto_min_gap_width, AR.Auto_results_id"
                   " FROM tsydata.auto_results AR WHERE AR.lv4loc_id = %ld AND AR.merch_id = %ld AND AR.merch_level = %ld"
                   " AND AR.Plan_type_id = %d",
                   lStoreId, lMerchId, n, 0);
        // Only the first result row is used; the flag makes the callback ignore further ones.
        bool first = true;
        ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
            if (!first)
                return;
            first = false;
            combination->lAssortmentId = LongAt(rows, 0);
            combination->lBptId = LongAt(rows, 1);
            combination->lProfileId = LongAt(rows, 2);
            combination->lKpiProfileId = LongAt(rows, 3);
            combination->nFillMode = static_cast<int>(LongAt(rows, 4, -1));
            combination->nGapMode = static_cast<int>(LongAt(rows, 5, -1));
            // A null width becomes -1.0, which keeps it apart from a stored 0.
            combination->dMinGapWidth = IsNull(rows, 6) ? -1.0 : DoubleAt(rows, 6);
            resultsId = LongAt(rows, 7);
        });
        // Depends on the assortment id from the query above, so the two cannot be swapped.
        sql.Format("Select spx_mast_id From tsydata.lv10spx_store  \t\t\t\t\tWhere lv4loc_id  = %ld And assortment_id = %ld",
                   lStoreId, combination->lAssortmentId);
        bool storeAssortment = false;
        ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
            if (storeAssortment)
                return;
            storeAssortment = true;
            combination->lSpxMastId = LongAt(rows, 0);
        });
        // Returns 1 although nothing was added. Callers have to go by nCount, which rises only for
        // a complete combination; OnWizardNext compares it with expected.
        if (!storeAssortment)
            return 1;
        combination->lMerchId = lMerchId;
        combination->lMerchLevel = n;
        combination->lLv4LocId = lStoreId;
        combination->lMerchSeq = 0;
        // Levels numbered below the lowest assortment level are aggregates. They also need their
        // merchandise components, without which the pair is not counted, and the sequence of bpt
        // rows belonging to the result row.
        if (static_cast<unsigned>(n) < CModelingWizardSheet::LowestAssortmentLevel()) {
            if (m_pSheet->GetMerchComponentsOfAggregate(combination->lAssortmentId, combination->mapAggrComponents) <= 0)
                return 1;
            sql.Format("SELECT MBR.bpt_id, MBR.bpt_sequence, MBR.bpt_merch_id "
                       "FROM TSYDATA.MAP_BPT_RESULTS MBR WHERE MBR.auto_results_id = %ld",
                       resultsId);
            ForEachModelingRow(m_pDb, sql, [&](CRecordset& rows) {
                combination->vecBpts.push_back({LongAt(rows, 0), LongAt(rows, 1), LongAt(rows, 2)});
            });
        }
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    m_lstPageSelMerchLoc.push_back(std::move(combination));
    ++nCount;
    return 1;
}

int CMerchLocSel::FillMerchLocIndptList(long lMerchId, long n, long lStoreId, const MastAsstMap& assortments)
{
    if (m_pSheet->m_pInstanceHeader->nType != kLocationIndependent)
        return 0;
    auto combination = std::make_unique<stSelMerchLoc>();
    combination->lMerchId = lMerchId;
    combination->lMerchLevel = n;
    combination->lLv4LocId = lStoreId;
    combination->mapMastAssts = assortments;
    // Only at the lowest level does the combination get a single assortment, the map's first
    // entry; higher levels carry just the map.
    if (n == m_nMerchLevelLow && !assortments.empty()) {
        combination->lAssortmentId = assortments.begin()->second.lAssortmentId;
        combination->lSpxMastId = assortments.begin()->second.lSpxMastId;
    }
    m_lstPageSelMerchLoc.push_back(std::move(combination));
    return 1;
}

std::unique_ptr<stSelMerchLoc> CMerchLocSel::CopyForSheet(const stSelMerchLoc& from, bool bAggregates, bool bAssortments)
{
    // The sheet gets objects of its own, so values that later pages set there do not show up in
    // the page's list.
    auto copy = std::make_unique<stSelMerchLoc>(from);
    if (!bAggregates)
        copy->mapAggrComponents.clear();
    if (!bAssortments)
        copy->mapMastAssts.clear();
    return copy;
}

int CMerchLocSel::UpdatePropertySheetLocSpecData()
{
    if (m_pSheet->m_pInstanceHeader->nType != kLocationSpecific)
        return 0;
    // Has to be taken before the sheet's list is cleared below.
    const bool sameSize = m_lstPageSelMerchLoc.size() == m_pSheet->m_lstSelMerchLoc.size();
    size_t matches = 0;
    // Compares by member, level, store, assortment and spx id. If the sheet and the page both hold
    // 4 combinations and all 4 match, the selection is unchanged; 3 matches, or a different size,
    // count as a change.
    for (const auto& s : m_pSheet->m_lstSelMerchLoc)
        for (auto& p : m_lstPageSelMerchLoc)
            if (p->lMerchId == s->lMerchId && p->lMerchLevel == s->lMerchLevel && p->lLv4LocId == s->lLv4LocId &&
                p->lAssortmentId == s->lAssortmentId && p->lSpxMastId == s->lSpxMastId) {
                ++matches;
                // What later pages set for the combination survives a new Next.
                p->lMerchSeq = s->lMerchSeq;
                // The sheet's values replace those just read from the database for the same
                // combination.
                p->lBptId = s->lBptId;
                p->vecBpts = s->vecBpts;
                p->mapAggrComponents = s->mapAggrComponents;
                p->lProfileId = s->lProfileId;
                p->lKpiProfileId = s->lKpiProfileId;
                p->nFillMode = s->nFillMode;
                p->nGapMode = s->nGapMode;
                p->dMinGapWidth = s->dMinGapWidth;
            }
    // Cleared only after the values to keep have been copied out of it.
    m_pSheet->m_lstSelMerchLoc.clear();
    if (matches == m_lstPageSelMerchLoc.size() && sameSize) {
        // Even an identical selection counts as changed when the master assortments changed or on
        // the first visit. Each mark is used up separately: if both are set, this Next clears the
        // assortment flag and the following one the first-visit mark.
        if (m_pSheet->GetMastAsstChangedFlag()) {
            m_pSheet->SetMastAsstChangedFlag(0);
            m_pSheet->m_bMerchLocChanged = 1;
        } else if (m_bFirstVisit) {
            m_bFirstVisit = 0;
            m_pSheet->m_bMerchLocChanged = 1;
        } else {
            m_pSheet->m_bMerchLocChanged = 0;
        }
    } else {
        m_pSheet->m_bMerchLocChanged = 1;
    }
    for (const auto& p : m_lstPageSelMerchLoc)
        m_pSheet->m_lstSelMerchLoc.push_back(CopyForSheet(*p, true, false));
    *m_pSheet->m_pnNavigateForward = 1;
    return 1;
}

int CMerchLocSel::UpdatePropertySheetLocIndptData()
{
    m_pSheet->m_lstSelMerchLoc.clear();
    for (const auto& p : m_lstPageSelMerchLoc)
        m_pSheet->m_lstSelMerchLoc.push_back(CopyForSheet(*p, false, true));
    *m_pSheet->m_pnNavigateForward = 1;
    // No comparison with the old list is made here, so this hand-over always reports a change.
    m_pSheet->m_bMerchLocChanged = 1;
    return 1;
}
