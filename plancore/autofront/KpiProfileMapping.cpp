/*
 * Maps one KPI profile to pairs of merchandise and location members through two check box trees.
 * The constructor turns the profile name into an id, and initialisation fills both trees and notes
 * in which order the ancestors of the mapped members come back from the database. OK collects the
 * ticked nodes, sorts them by that order and writes each merchandise and location pair inside one
 * transaction. The trees and the ticked lists only point at nodes held by the two extractors, so
 * the extractors must stay alive while either is in use.
 */
#include "autofront/KpiProfileMapping.h"

#include "autofront/KpiProfileDialogs.h"

#include "PlancoreModule.h"

#include "shell/DbWinApp.h"
#include "shell/SmallDialogs.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>
#include <functional>

namespace {

const UINT kNameId = 767;
const UINT kTabId = 590;
const UINT kMerchTreeId = 591;
const UINT kLocTreeId = 592;
const UINT kOkId = 772;
// Merchandise levels in HL_TYPE run 10 above the numbers used in table names, preferences and the
// merch_level column: level 15 in the tree is 5 in the database.
const int kMerchBase = 10;

// The two texts about missing members are formatted with the profile name. kTakenMessage takes
// three strings in this order: holding profile, merchandise member, location member.
enum : UINT {
    kNoMerchMessage = 51895,
    kNoLocationMessage = 51896,
    kTakenMessage = 51899,
    kMerchTabText = 55143,
    kLocationTabText = 55144,
};

// A label made only of blanks becomes empty here, which ComputeOrderIds uses to pass over it.
CString Trimmed(CString text)
{
    text.TrimRight();
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMapKpiProfile, CDialog)
    ON_NOTIFY(TCN_SELCHANGING, kTabId, OnTabSelChanging)
    ON_BN_CLICKED(kOkId, OnSave)
END_MESSAGE_MAP()

CMapKpiProfile::CMapKpiProfile(const CString& profileName, int bEditable, CWnd* pParent)
    : CDialog(IDD, pParent), m_strProfileName(profileName), m_bEditable(bEditable)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    try {
        // The name travels as a bound parameter, so quotes in it need no escaping. The first row
        // with a nonzero id wins.
        kpiprofile::ForEachRow("select kpi_profile_id from tsydata.kpi_profile where kpi_profile_name = ?", {m_strProfileName}, 1,
                               [&](const CStringArray& row) {
                                   if (m_lProfileId == 0)
                                       m_lProfileId = std::atol(row[0]);
                               });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // Id 0 means no profile: OnInitDialog then disables OK, and the extractors mark no node as
        // mapped.
        m_lProfileId = 0;
    }
}

CMapKpiProfile::~CMapKpiProfile() = default;

void CMapKpiProfile::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabId, m_tabCtrl);
    DDX_Control(pDX, kMerchTreeId, m_merchTree);
    DDX_Control(pDX, kLocTreeId, m_locTree);
}

BOOL CMapKpiProfile::OnInitDialog()
{
    CWaitCursor wait;
    CDialog::OnInitDialog();
    SetDlgItemText(kNameId, m_strProfileName);
    // Without a stored profile of the name, rows would be written for no profile at all.
    if (!m_bEditable || m_lProfileId == 0)
        GetDlgItem(kOkId)->EnableWindow(FALSE);
    // Tab 0 is merchandise and tab 1 is locations; ShowTab, OnTabSelChanging and RefuseSave depend
    // on these positions.
    m_tabCtrl.InsertItem(0, ResourceText(kMerchTabText));
    m_tabCtrl.InsertItem(1, ResourceText(kLocationTabText));
    m_tabCtrl.SetCurSel(0);
    const DWORD treeStyles = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_NOTOOLTIPS | TVS_CHECKBOXES;
    // The check box style has to be set once the control exists and before it receives items, so
    // it can't move below Populate.
    m_merchTree.ModifyStyle(0, treeStyles);
    m_locTree.ModifyStyle(0, treeStyles);
    m_nPrimarySort = CPreference::GetSetting("AUTO_JOB_PRIMARY_SORT", 1);
    m_nLocSortLevel = static_cast<HL_TYPE>(CPreference::GetSetting("AUTO_JOB_LOC_SORT_LEVEL", 4));
    // The preference counts merchandise levels from 1. The default 4 becomes level 14 here, and
    // the default 5 for the lowest level becomes 15.
    m_nMerchSortLevel = static_cast<HL_TYPE>(CPreference::GetSetting("AUTO_JOB_MERCH_SORT_LEVEL", 4) + kMerchBase);
    const int lowest = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5) + kMerchBase;

    // Populate reads the whole hierarchy and marks the mapped nodes in one go, so the lowest level
    // and the profile id must be set on the extractor before it runs.
    m_pMerchExtractor = std::make_unique<CKPIMerchDataExtractor>();
    m_pMerchExtractor->SetLowestMerchLevel(static_cast<HL_TYPE>(lowest));
    m_pMerchExtractor->SetProfileId(m_lProfileId);
    m_merchTree.SetExtractor(m_pMerchExtractor.get());
    m_merchTree.Populate();
    m_pLocExtractor = std::make_unique<CKPILocDataExtractor>();
    m_pLocExtractor->SetProfileId(m_lProfileId);
    m_locTree.SetExtractor(m_pLocExtractor.get());
    m_locTree.Populate();
    ShowTab(0);
    // Both calls need the sort levels read from the preferences above.
    ComputeMerchOrderIds();
    ComputeLocationOrderIds();
    return TRUE;
}

void CMapKpiProfile::ShowTab(int tab)
{
    m_merchTree.ShowWindow(tab == 0 ? SW_SHOW : SW_HIDE);
    m_locTree.ShowWindow(tab == 0 ? SW_HIDE : SW_SHOW);
}

void CMapKpiProfile::OnTabSelChanging(NMHDR*, LRESULT* pResult)
{
    // The tab about to be left decides: the other tree comes forward.
    const int current = m_tabCtrl.GetCurSel();
    // The notification arrives before the selection moves, so GetCurSel still gives the old tab. A
    // result of 0 lets the change go ahead.
    if (current == 1)
        ShowTab(0);
    else if (current == 0)
        ShowTab(1);
    *pResult = 0;
}

// Order ids

void CMapKpiProfile::ComputeOrderIds(const CString& mappedSql, int sortLevel, const AncestorQuery& ancestorSql,
                                     std::vector<long>& ids, std::unordered_map<long, CString>& labels)
{
    ids.clear();
    labels.clear();
    try {
        // The mapping rows are gathered first, so that no ancestor query starts inside the row
        // callback of another query.
        std::vector<std::pair<long, int>> rows;
        kpiprofile::ForEachRow(mappedSql + CSqlLiteral::Number(m_lProfileId) + " ", {}, 2,
                               [&](const CStringArray& row) { rows.emplace_back(std::atol(row[0]), std::atoi(row[1])); });
        for (const auto& [member, level] : rows) {
            // A member above the sort level has no ancestor there. With sort level 4, a row of
            // level 2 is skipped, while a row of level 4 counts as its own ancestor.
            if (level < sortLevel)
                continue;
            CString label;
            long id = 0;
            kpiprofile::ForEachRow(ancestorSql(member, level), {}, 2, [&](const CStringArray& row) {
                label = Trimmed(row[0]);
                id = std::atol(row[1]);
            });
            // The labels map doubles as the set of ids already seen. If two members share ancestor
            // 3, the first one adds 3 and the second changes nothing, so ids keeps the order of
            // first appearance.
            if (id != 0 && !label.IsEmpty() && !labels.count(id)) {
                labels[id] = label;
                ids.push_back(id);
            }
        }
    } catch (CDBException* e) {
        // The ids gathered so far stay in use.
        e->ReportError();
        e->Delete();
    }
}

void CMapKpiProfile::ComputeLocationOrderIds()
{
    const int s = static_cast<int>(m_nLocSortLevel);
    ComputeOrderIds(
        "select distinct location_id, location_level from tsydata.map_kpi_profile \t\twhere kpi_profile_id = ", s,
        [s](long id, int l) {
            // A location row carries the ids of its ancestors, so one join is enough however far
            // apart the levels are. For sort level 2 and a member of level 4, lv2loc is joined to
            // lv4loc on lv2loc_id and the member is picked by lv4loc_id.
            CString sql;
            if (l == s)
                sql.Format("select lv%dloc_userid, lv%dloc_id from tsydata.lv%dloc where lv%dloc_id = %ld", s, s, s, s, id);
            else
                sql.Format("select tsydata.lv%dloc.lv%dloc_userid, tsydata.lv%dloc.lv%dloc_id \t\t\tfrom tsydata.lv%dloc, "
                           "tsydata.lv%dloc \t\t\twhere tsydata.lv%dloc.lv%dloc_id = tsydata.lv%dloc.lv%dloc_id \t\t\tand "
                           "tsydata.lv%dloc.lv%dloc_id = %ld",
                           s, s, s, s, l, s, s, s, l, s, l, l, id);
            return sql;
        },
        m_LocOrderIds, m_LocOrderLabels);
}

void CMapKpiProfile::ComputeMerchOrderIds()
{
    // Table names and the stored merch_level lack the offset, so level 14 is compared and
    // formatted as 4.
    const int s = static_cast<int>(m_nMerchSortLevel) - kMerchBase;
    ComputeOrderIds(
        "select distinct merch_id, merch_level from tsydata.map_kpi_profile \t\twhere kpi_profile_id = ", s,
        [s](long id, int l) {
            // Names are in the cmast tables and positions in the ctree tables. The id returned is
            // the ctree id, the one OrderMembers compares with the ancestor's node id.
            CString sql;
            if (l == s)
                sql.Format("select tsydata.lv%dcmast.name, tsydata.lv%dctree.lv%dctree_id \t\t\tfrom tsydata.lv%dcmast, "
                           "tsydata.lv%dctree \t\t\twhere tsydata.lv%dcmast.lv%dcmast_id = tsydata.lv%dctree.lv%dcmast_id "
                           "\t\t\tand tsydata.lv%dctree.lv%dctree_id = %ld",
                           s, s, s, s, s, s, s, s, s, s, s, id);
            else
                sql.Format("select tsydata.lv%dcmast.name, tsydata.lv%dctree.lv%dctree_id \t\t\tfrom tsydata.lv%dcmast, "
                           "tsydata.lv%dctree, tsydata.lv%dctree \t\t\twhere tsydata.lv%dcmast.lv%dcmast_id = "
                           "tsydata.lv%dctree.lv%dcmast_id \t\t\tand tsydata.lv%dctree.lv%dctree_id = "
                           "tsydata.lv%dctree.lv%dctree_id \t\t\tand  tsydata.lv%dctree.lv%dctree_id = %ld",
                           s, s, s, s, s, l, s, s, s, s, l, s, s, s, l, l, id);
            return sql;
        },
        m_MerchOrderIds, m_MerchOrderLabels);
}

// Moves the nodes under each listed ancestor to the front, in the order of orderIds, and leaves
// the rest behind them in tree order. With ids 5, 2 and nodes under 2, 9, 5, the result is the
// nodes under 5, 2, 9. A listed id with no ticked node adds nothing.
void CMapKpiProfile::OrderMembers(NodeList& list, const std::vector<long>& orderIds, HL_TYPE sortLevel)
{
    NodeList ordered;
    for (long id : orderIds)
        for (auto it = list.begin(); it != list.end();) {
            // The ancestor is null for a node ticked above the sort level; such a node stays in
            // the list and ends up in the tail.
            const CKPITreeNode* pAncestor = (*it)->GetAncestorAtLevel(sortLevel);
            if (pAncestor && pAncestor->GetId() == id) {
                ordered.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    ordered.insert(ordered.end(), list.begin(), list.end());
    list = std::move(ordered);
}

void CMapKpiProfile::OnSave()
{
    // A refused or failed save leaves the dialog open, so without clearing, the next OK would add
    // the same nodes twice.
    m_TickedMerch.clear();
    m_TickedLocations.clear();
    // Below the "Total Merchandise" item: the root itself never counts.
    std::function<void(CKPITreeCtrl&, HTREEITEM, NodeList&)> collect = [&](CKPITreeCtrl& tree, HTREEITEM hItem,
                                                                           NodeList& list) {
        // State 1 means the whole branch is ticked: the node stands for everything below it and
        // the descent stops. A mixed node is not recorded itself, only the ticked nodes found
        // beneath it.
        if (tree.GetCheckState(hItem) == 1) {
            if (CKPITreeNode* pNode = tree.GetNode(hItem))
                list.push_back(pNode);
            return;
        }
        for (HTREEITEM hChild = tree.GetChildItem(hItem); hChild; hChild = tree.GetNextSiblingItem(hChild))
            collect(tree, hChild, list);
    };
    if (HTREEITEM hRoot = m_merchTree.GetRootItem())
        for (HTREEITEM hChild = m_merchTree.GetChildItem(hRoot); hChild; hChild = m_merchTree.GetNextSiblingItem(hChild))
            collect(m_merchTree, hChild, m_TickedMerch);
    OrderMembers(m_TickedMerch, m_MerchOrderIds, m_nMerchSortLevel);
    // Location roots are real members of level 1, and there may be several, so collecting starts
    // at the roots themselves.
    for (HTREEITEM hItem = m_locTree.GetRootItem(); hItem; hItem = m_locTree.GetNextSiblingItem(hItem))
        collect(m_locTree, hItem, m_TickedLocations);
    OrderMembers(m_TickedLocations, m_LocOrderIds, m_nLocSortLevel);
    if (SaveMapping())
        EndDialog(IDOK);
}

// SaveMapping has already deleted the profile's own rows, so its earlier pairs don't raise the
// question about another holder.
void CMapKpiProfile::SaveCombination(const CKPITreeNode& merch, const CKPITreeNode& location, int& answer)
{
    const CString locationId = CSqlLiteral::Number(location.GetId());
    const CString merchId = CSqlLiteral::Number(merch.GetId());
    long holder = 0;
    BOOL taken = FALSE;
    try {
        kpiprofile::ForEachRow("Select kpi_profile_id from tsydata.map_kpi_profile where location_id = " + locationId +
                                   " and merch_id = " + merchId + " ",
                               {}, 1, [&](const CStringArray& row) {
                                   if (!taken)
                                       holder = std::atol(row[0]);
                                   taken = TRUE;
                               });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        taken = FALSE;
    }
    // The answer is shared by all pairs of one save: 2 stops further questions and hands over, 0
    // leaves this pair with its holder, and other values hand over this pair.
    if (taken && answer != 2) {
        CString holderName;
        try {
            kpiprofile::ForEachRow("Select kpi_profile_name from tsydata.kpi_profile where  kpi_profile_id = " +
                                       CSqlLiteral::Number(holder) + " ",
                                   {}, 1, [&](const CStringArray& row) { holderName = row[0]; });
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
        CString question;
        question.Format(ResourceText(kTakenMessage), static_cast<LPCTSTR>(holderName),
                        static_cast<LPCTSTR>(Trimmed(merch.GetName())), static_cast<LPCTSTR>(Trimmed(location.GetName())));
        CReplaceKPIDlgMsg ask(question, &answer);
        ask.DoModal();
    }
    if (taken && answer == 0)
        return;
    // A hand-over changes only the owner and keeps the levels stored in the row. A new row gets
    // merch_level without the offset, so a node of level 13 is written as 3.
    if (taken)
        kpiprofile::Execute("update tsydata.map_kpi_profile set kpi_profile_id = " + CSqlLiteral::Number(m_lProfileId) +
                            " where location_id = " + locationId + " and merch_id = " + merchId + " ");
    else
        kpiprofile::Execute("Insert into tsydata.map_kpi_profile( kpi_profile_id,  location_id, location_level, merch_id, "
                            "merch_level ) Values ( " +
                            CSqlLiteral::Number(m_lProfileId) + ", " + locationId + ", " +
                            CSqlLiteral::Number(static_cast<long>(location.GetLevel())) + ", " + merchId + ", " +
                            CSqlLiteral::Number(static_cast<long>(merch.GetLevel()) - kMerchBase) + " )");
}

BOOL CMapKpiProfile::RefuseSave(UINT nMessage, int tab)
{
    CString text;
    text.Format(ResourceText(nMessage), static_cast<LPCTSTR>(m_strProfileName));
    MessageBox(text, nullptr, MB_OK);
    // SetCurSel sends no tab notification, so the matching tree has to be shown explicitly.
    m_tabCtrl.SetCurSel(tab);
    ShowTab(tab);
    return FALSE;
}

BOOL CMapKpiProfile::SaveMapping()
{
    // Both checks come before the delete, so an empty selection can't wipe the stored mapping.
    if (m_TickedMerch.empty())
        return RefuseSave(kNoMerchMessage, 0);
    if (m_TickedLocations.empty())
        return RefuseSave(kNoLocationMessage, 1);
    if (!m_pDb)
        return FALSE;
    // One transaction: a failed save keeps the profile's earlier mapping.
    BOOL inTransaction = FALSE;
    try {
        m_pDb->BeginTrans();
        inTransaction = TRUE;
        // The mapping is rebuilt from nothing, which is how pairs that are no longer ticked
        // disappear.
        kpiprofile::Execute("delete from tsydata.map_kpi_profile where kpi_profile_id = " + CSqlLiteral::Number(m_lProfileId));
        int answer = 0;
        // The primary sort decides which list varies slowest. Nonzero writes the first merchandise
        // member with each location, then the second; 0 writes the first location with each
        // merchandise member. Three members and four locations give twelve pairs either way.
        const NodeList& outer = m_nPrimarySort != 0 ? m_TickedMerch : m_TickedLocations;
        const NodeList& inner = m_nPrimarySort != 0 ? m_TickedLocations : m_TickedMerch;
        for (const CKPITreeNode* pOuter : outer)
            for (const CKPITreeNode* pInner : inner) {
                const CKPITreeNode& merch = m_nPrimarySort != 0 ? *pOuter : *pInner;
                const CKPITreeNode& location = m_nPrimarySort != 0 ? *pInner : *pOuter;
                SaveCombination(merch, location, answer);
            }
        m_pDb->CommitTrans();
    } catch (CDBException* e) {
        // The flag is still FALSE when BeginTrans itself raised the exception, and then there is
        // nothing to roll back.
        if (inTransaction)
            m_pDb->Rollback();
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
