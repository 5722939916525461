/*
 * Reads the merchandise and location hierarchies from the database into owned nodes and shows them
 * as check box trees for choosing a job's members. A loader keeps its nodes until Refresh, and the
 * tree items hold plain pointers to them as item data, so the nodes must outlive the items that
 * show them. Populate walks the loader from the roots down, inserts an item per node and then
 * checks the members marked as held by the job. From there on a click changes the box states,
 * recounts whether anything is checked and informs the owner.
 */
#include "JobMgrTree.h"

#include "JobDb.h"

#include "LorvantiDb.h"

#include "Hierarchy.h"
#include "Preference.h"
#include "TreeSortPref.h"

#include "finplan/SubcubeRange.h"

#include "afxdb.h"

#include <algorithm>

const CJobMgrTreeNode* CJobMgrTreeNode::MemberAtLevel(int level) const
{
    // Both levels go through LevelToInt so that they compare on one scale, where a smaller number
    // lies higher in the hierarchy.
    const int wanted = CSubcubeRange::LevelToInt(static_cast<HL_TYPE>(level));
    for (const CJobMgrTreeNode* pNode = this; pNode; pNode = pNode->m_pParent) {
        const int own = CSubcubeRange::LevelToInt(static_cast<HL_TYPE>(pNode->m_nLevel));
        if (own == wanted)
            return pNode;
        // Going up only makes the number smaller, so once it is below the wanted one no ancestor
        // can match.
        if (own < wanted)
            return nullptr;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Loaders

CJobMgrTreeNode* CJobMgrDataExtractor::GetFirstRoot()
{
    // The flag is set only after a successful load, so a failed read of the roots is tried again
    // on the next call. A later call after success only rewinds the cursor.
    if (!m_bRootsLoaded && Load(nullptr))
        m_bRootsLoaded = TRUE;
    m_nRootCursor = 0;
    return GetNextRoot();
}

CJobMgrTreeNode* CJobMgrDataExtractor::GetNextRoot()
{
    return m_nRootCursor < m_Roots.size() ? m_Roots[m_nRootCursor++].get() : nullptr;
}

CJobMgrTreeNode* CJobMgrDataExtractor::GetFirstChild(CJobMgrTreeNode* pNode)
{
    if (!pNode)
        return nullptr;
    // A node that cannot have children keeps its flag clear, so Load is entered again for it, but
    // returns before any query.
    if (!pNode->m_bChildrenLoaded)
        Load(pNode);
    pNode->m_nChildCursor = 0;
    return GetNextChild(pNode);
}

CJobMgrTreeNode* CJobMgrDataExtractor::GetNextChild(CJobMgrTreeNode* pNode)
{
    if (!pNode || pNode->m_nChildCursor >= pNode->m_Children.size())
        return nullptr;
    return pNode->m_Children[pNode->m_nChildCursor++].get();
}

// Tree items still pointing at these nodes dangle afterwards, so the tree must be emptied before
// its items are read again. The in-job marks are set while loading, so a new job id shows its
// effect only after this call.
void CJobMgrDataExtractor::Refresh()
{
    m_Roots.clear();
    m_bRootsLoaded = FALSE;
    m_nRootCursor = 0;
}

void CJobMgrDataExtractor::ForEachRow(const CString& sql, int nColumns,
                                      const std::function<void(const CStringArray&)>& onRow)
{
    ForEachQueryRow(m_pDb, sql, nColumns, onRow);
}

std::vector<long> CJobMgrDataExtractor::ReadIds(const CString& sql)
{
    std::vector<long> ids;
    ForEachRow(sql, 1, [&](const CStringArray& row) { ids.push_back(atol(row[0])); });
    return ids;
}

BOOL CJobMgrDataExtractor::Holds(const std::vector<long>& ids, long id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Null loads level 1. For a node, GetNext turns its own level into the one below, and a result
// past the store level ends the descent with success and no children.
int CJobMgrLocDataExtractor::Load(CJobMgrTreeNode* pNode)
{
    const CTreeSortPref sort(CTreeSortPref::LocationTree);
    int childLevel = 1;
    if (pNode) {
        HL_TYPE level = static_cast<HL_TYPE>(pNode->m_nLevel);
        CString name;
        if (!CLocationHierarchy().GetNext(level, name) || level > kLowestLevel)
            return 1;
        childLevel = level;
    }
    try {
        std::vector<long> inJob;
        // Job id 0 skips the query, which leaves the id list empty and each new node unmarked.
        if (m_lJobId) {
            CString sql;
            sql.Format("select distinct loc_id lv%dloc_userid from tsydata.lv%dloc, tsydata.auto_job_defn_item "
                       "\t\t\t\t\tWHERE lv%dloc_id = loc_id and loc_level = %d and job_id = %d order by lv%dloc_userid",
                       childLevel, childLevel, childLevel, childLevel, static_cast<int>(m_lJobId), childLevel);
            inJob = ReadIds(sql);
        }
        CString sql;
        if (!pNode) {
            sql = "SELECT TSYDATA.LV1LOC.LV1LOC_ID, TSYDATA.LV1LOC.LV1LOC_USERID FROM TSYDATA.LV1LOC, TSYDATA.LV1MAST "
                  "WHERE TSYDATA.LV1LOC.LV1MAST_ID = TSYDATA.LV1MAST.LV1MAST_ID";
            sql += sort.GetLocOrderBy(1, "", "");
            ForEachRow(sql, 2, [&](const CStringArray& row) {
                const long id = atol(row[0]);
                // Members with a negative id are left out of the roots.
                if (id < 0)
                    return;
                auto pRoot = std::make_unique<CJobMgrTreeNode>(1, id, row[1], nullptr);
                pRoot->m_bInJob = !inJob.empty() && Holds(inJob, id);
                m_Roots.push_back(std::move(pRoot));
            });
            return 1;
        }
        const int c = childLevel;
        sql.Format("select loc.lv%dloc_id, loc.lv%dloc_userid, loc.lv%dmast_id, mst.name from tsydata.lv%dloc loc, "
                   "tsydata.lv%dmast mst",
                   c, c, c, c, c);
        CString condition;
        condition.Format(" WHERE lv%dloc_id = '%lu' and loc.lv%dmast_id = mst.lv%dmast_id", pNode->m_nLevel,
                         static_cast<unsigned long>(pNode->m_lId), c, c);
        sql += condition + sort.GetLocOrderBy(c, "loc", "mst");
        // Only store labels get the master name, and only when the setting is not 0: user id
        // "0012" with name "Main Street" shows as "0012 Main Street".
        const BOOL concat = c == kLowestLevel && CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0) != 0;
        ForEachRow(sql, 4, [&](const CStringArray& row) {
            CString label = row[1];
            if (concat)
                label += " " + row[3];
            auto pChild = std::make_unique<CJobMgrTreeNode>(c, atol(row[0]), label, pNode);
            pChild->m_bInJob = !inJob.empty() && Holds(inJob, pChild->m_lId);
            pNode->m_Children.push_back(std::move(pChild));
        });
        pNode->m_bChildrenLoaded = TRUE;
        return 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // A failure below the roots is reported to the user but still returns 1; only a failed
        // root read returns 0, which keeps GetFirstRoot from taking the roots as loaded.
        return pNode ? 1 : 0;
    }
}

int CJobMgrMerchDataExtractor::Load(CJobMgrTreeNode* pNode)
{
    try {
        if (!pNode)
            LoadRoots();
        else
            LoadChildren(pNode);
        return 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        if (!pNode)
            m_Roots.clear();
        return pNode ? 1 : 0;
    }
}

void CJobMgrMerchDataExtractor::LoadRoots()
{
    m_Roots.clear();
    // The total is no database row: it gets id 0 and is never marked as in the job. Its box takes
    // its state from its children when their marks are applied.
    auto pTotal = std::make_unique<CJobMgrTreeNode>(kTotalLevel, 0, "Total Merchandise", nullptr);
    std::vector<long> inJob;
    if (m_lJobId) {
        CString sql;
        sql.Format("select distinct tsydata.auto_job_defn_item.merch_id, tsydata.lv1cmast.name \t\t\t\t\tfrom "
                   "tsydata.lv1cmast, tsydata.auto_job_defn_item WHERE lv1cmast_id = merch_id \t\t\t\t\tand "
                   "merch_level = %d and job_id = %d order by name",
                   1, static_cast<int>(m_lJobId));
        inJob = ReadIds(sql);
    }
    CString sql = "SELECT LV1CMAST_ID,NAME FROM TSYDATA.LV1CMAST";
    sql += CTreeSortPref(CTreeSortPref::MerchandiseTree).GetMerchOrderBy(11, "");
    CJobMgrTreeNode* pParent = pTotal.get();
    ForEachRow(sql, 2, [&](const CStringArray& row) {
        auto pChild = std::make_unique<CJobMgrTreeNode>(11, atol(row[0]), row[1], pParent);
        pChild->m_bInJob = !inJob.empty() && Holds(inJob, pChild->m_lId);
        pParent->m_Children.push_back(std::move(pChild));
    });
    pTotal->m_bChildrenLoaded = TRUE;
    // The total joins the roots only after its children are read, so an exception on the way frees
    // it with everything below it.
    m_Roots.push_back(std::move(pTotal));
}

void CJobMgrMerchDataExtractor::LoadChildren(CJobMgrTreeNode* pNode)
{
    const int m = pNode->m_nLevel;
    if (m == kTotalLevel)
        return;  // the total's children come with it
    HL_TYPE level = static_cast<HL_TYPE>(m);
    CString levelName;
    if (!CProductHierarchy().GetNext(level, levelName))
        return;
    // t is the child's tree level and u its merchandise level, which names the tables: t = 14
    // gives u = 4 and reads lv4ctree and lv4cmast.
    const int t = level;
    const int u = t - 10;
    // With a lowest level of 15, a node at 14 still loads its children (u = 5), while one at 15
    // with next level 16 stops (6 > 5).
    if (u > m_nLowestLevel - 10 || m == m_nLowestLevel)
        return;
    std::vector<long> inJob;
    if (m_lJobId) {
        CString sql;
        // Between the first level and the products a job item stores the tree table's id, not the
        // master's; the master is joined for the name.
        sql.Format("select distinct tsydata.auto_job_defn_item.merch_id, tsydata.lv%dcmast.name \t\t\t\t\tfrom "
                   "tsydata.lv%dcmast, tsydata.lv%dctree, tsydata.auto_job_defn_item \t\t\t\t\tWHERE lv%dctree_id = "
                   "merch_id and merch_level = %d and job_id = %d \t\t\t\t\tAND tsydata.lv%dctree.lv%dcmast_id = "
                   "tsydata.lv%dcmast.lv%dcmast_id order by name",
                   u, u, u, u, u, static_cast<int>(m_lJobId), u, u, u, u);
        if (t == 20)  // products have no tree table: their master is the member
            sql.Format("select distinct merch_id, name from tsydata.lv10mast, tsydata.auto_job_defn_item "
                       "WHERE lv10mast_id = merch_id and merch_level = 10 and job_id = %d order by name",
                       static_cast<int>(m_lJobId));
        inJob = ReadIds(sql);
    }
    CString sql;
    if (t == 20)
        sql = "SELECT TSYDATA.LV10MAST.LV10MAST_ID,TSYDATA.LV10MAST.NAME FROM  TSYDATA.LV10MAST";
    else
        sql.Format("SELECT TSYDATA.LV%dCTREE.LV%dCTREE_ID,TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCTREE, TSYDATA.LV%dCMAST",
                   u, u, u, u, u);
    CString condition;
    const unsigned long id = static_cast<unsigned long>(pNode->m_lId);
    // The parent's column depends on its level: first-level parents are found by master id,
    // products by their level 9 tree id, and the rest by the parent's tree id. A parent at 13 with
    // id 57 and children at 14 gives lv4ctree.lv3ctree_id = '57'.
    if (m == 11)
        condition.Format(" WHERE tsydata.lv%dctree.lv%dcmast_id = '%lu'", u, 1, id);
    else if (m == 19)
        condition.Format(" WHERE tsydata.lv10mast.lv9ctree_id = '%lu'", id);
    else
        condition.Format(" WHERE tsydata.lv%dctree.lv%dctree_id = '%lu'", u, m - 10, id);
    sql += condition;
    // The name sits in a second table here, and without this join each child would be paired with
    // every master row. Products carry their own name and need none.
    if (m != 19) {
        CString join;
        join.Format(" AND  tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id", u, u, u, u);
        sql += join;
    }
    sql += CTreeSortPref(CTreeSortPref::MerchandiseTree).GetMerchOrderBy(t, "");
    ForEachRow(sql, 2, [&](const CStringArray& row) {
        auto pChild = std::make_unique<CJobMgrTreeNode>(t, atol(row[0]), row[1], pNode);
        pChild->m_bInJob = !inJob.empty() && Holds(inJob, pChild->m_lId);
        pNode->m_Children.push_back(std::move(pChild));
    });
    pNode->m_bChildrenLoaded = TRUE;
}

// ---------------------------------------------------------------------------------------------
// The tree

IMPLEMENT_DYNAMIC(CJobMgrTreeCtrl, CCheckBoxTreeCtrl)

BEGIN_MESSAGE_MAP(CJobMgrTreeCtrl, CCheckBoxTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CJobMgrTreeCtrl::Empty()
{
    // Deleting a root invalidates its handle, so the first root is fetched afresh on each pass
    // until none is left.
    while (HTREEITEM hRoot = GetRootItem())
        DeleteItem(hRoot);
}

void CJobMgrTreeCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // Default passes the other keys on to the control, so moving and expanding by keyboard still
    // work.
    if (nChar != VK_SPACE)
        Default();
}

// Adds to whatever the tree already shows, so a refill needs Empty first.
void CJobMgrTreeCtrl::Populate()
{
    EnableCheckBoxes(3, 0);
    if (!m_pLoader)
        return;
    // With a job id the tree counts as holding a check without looking at the marks; with 0 the
    // flag stays as it was. The next click on a box recounts it.
    if (m_pLoader->GetJobId())
        m_bHasChecked = TRUE;
    for (CJobMgrTreeNode* pRoot = m_pLoader->GetFirstRoot(); pRoot; pRoot = m_pLoader->GetNextRoot()) {
        HTREEITEM hItem = InsertDataItem(pRoot->m_strName, reinterpret_cast<DWORD_PTR>(pRoot), TVI_ROOT, TRUE);
        if (!hItem)
            continue;
        // The whole subtree must exist before the marks are applied, because a check spreads only
        // to items already inserted.
        InsertSubtree(hItem);
        ApplyInJobMarks(hItem);
    }
}

// Recursion loads the hierarchy down to its lowest level at once. Apart from the total, each node
// not yet loaded that can have children costs a query, or two when a job is set.
void CJobMgrTreeCtrl::InsertSubtree(HTREEITEM hItem)
{
    CJobMgrTreeNode* pNode = NodeOf(hItem);
    // The loader's child cursor is reset by a nested walk: take the children first.
    std::vector<CJobMgrTreeNode*> children;
    for (CJobMgrTreeNode* pChild = m_pLoader->GetFirstChild(pNode); pChild; pChild = m_pLoader->GetNextChild(pNode))
        children.push_back(pChild);
    for (CJobMgrTreeNode* pChild : children) {
        if (HTREEITEM hChild = InsertDataItem(pChild->m_strName, reinterpret_cast<DWORD_PTR>(pChild), hItem))
            InsertSubtree(hChild);
    }
}

// Works from the top down and only ever checks, so no mark undoes another. A marked member checks
// all its descendants, even those the job does not list; if two of three siblings are marked,
// their parent ends up partly checked.
void CJobMgrTreeCtrl::ApplyInJobMarks(HTREEITEM hItem)
{
    if (CJobMgrTreeNode* pNode = NodeOf(hItem); pNode && pNode->m_bInJob)
        SetCheckState(hItem, 1);
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        ApplyInJobMarks(hChild);
}

void CJobMgrTreeCtrl::ClearChecks()
{
    // Clearing the roots is enough, since a clear state spreads to every descendant.
    for (HTREEITEM hItem = GetRootItem(); hItem; hItem = GetNextSiblingItem(hItem))
        SetCheckState(hItem, 0);
    m_bHasChecked = FALSE;
}

void CJobMgrTreeCtrl::SetCheckState(HTREEITEM hItem, int nState)
{
    CCheckBoxTreeCtrl::SetCheckState(hItem, nState);
    if (nState == 0 || nState == 1) {
        SetChildren(hItem, nState);
        // Ancestors are set from the nearest upwards, because each one's state is worked out from
        // children that must already be right. The base version is called on purpose: this
        // override would spread a parent's state back down over the siblings of the changed item.
        for (HTREEITEM hParent = GetParentItem(hItem); hParent; hParent = GetParentItem(hParent))
            CCheckBoxTreeCtrl::SetCheckState(hParent, ChildrenState(hParent));
    }
    Invalidate();
}

BOOL CJobMgrTreeCtrl::AnyChecked(HTREEITEM hFirst) const
{
    // Only state 1 counts. A partly checked item is found through its checked descendants, and an
    // empty tree gives FALSE.
    for (HTREEITEM hItem = hFirst; hItem; hItem = GetNextSiblingItem(hItem))
        if (GetCheckState(hItem) == 1 || AnyChecked(GetChildItem(hItem)))
            return TRUE;
    return FALSE;
}

void CJobMgrTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    BringWindowToTop();
    HTREEITEM hBox = BoxAt(point);
    if (m_bReadOnly || !hBox) {
        if (hBox)
            SelectItem(hBox);  // a read-only box only selects
        else
            Default();
        return;
    }
    CCheckBoxTreeCtrl::OnLButtonDown(nFlags, point);
    // Recounted after the base class has handled the click and before the owner hears of it, since
    // enabling Apply depends on whether the trees hold a checked item.
    m_bHasChecked = AnyChecked(GetRootItem());
    if (!m_pOwner)
        return;
    m_pOwner->OnDirtyJob();
    // A cleared box first loses its place in the sort order. If it was the tree's last check the
    // job is disabled and the handler ends; otherwise it goes on to OnEnableJob, just as for a box
    // that was checked.
    if (GetCheckState(hBox) == 0) {
        m_pOwner->RemoveParentFromSort(hBox);
        if (!m_bHasChecked) {
            m_pOwner->OnDisableJob();
            return;
        }
    }
    m_pOwner->OnEnableJob();
}
