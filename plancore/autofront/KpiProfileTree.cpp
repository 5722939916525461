/*
 * Reads the location and merchandise hierarchies from the database into trees of nodes, flags the
 * nodes mapped to a profile and shows them in a tree control with three-state check boxes. The
 * extractor base class decides when something has to be read, and its two derived classes build
 * the queries for the roots and for the children of a node. Populate pulls the complete hierarchy
 * through the extractor and then turns the flags into ticks. Roots belong to the extractor and
 * children to their parent node, while tree items hold bare pointers to them.
 */
#include "autofront/KpiProfileTree.h"

#include "autofront/KpiProfileDialogs.h"

#include "shell/DbWinApp.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Hierarchy.h"

#include "Preference.h"
#include "TreeSortPref.h"

#include "finplan/SubcubeRange.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

const HL_TYPE kStoreLevel = static_cast<HL_TYPE>(4);
// This is the level of the made-up root. Its number is larger than those of the merchandise levels
// below it, so the code tests for it by equality and not by order.
const HL_TYPE kMerchRootLevel = static_cast<HL_TYPE>(70);
const HL_TYPE kTopMerchLevel = static_cast<HL_TYPE>(11);
const HL_TYPE kLowestMerchDefault = static_cast<HL_TYPE>(15);
const int kTreeMerchBase = 10;

// The by-value parameter is a working copy: GetNext moves it on to the following level, and
// HL_NONE is returned when there is none.
HL_TYPE NextLevel(const CHierarchy& hierarchy, HL_TYPE level)
{
    CString name;
    return hierarchy.GetNext(level, name) ? level : HL_NONE;
}

}  // namespace

// Nodes

CKPITreeNode::CKPITreeNode(HL_TYPE level, long id, const CString& name) : m_level(level), m_lId(id), m_strName(name) {}

CKPITreeNode::~CKPITreeNode() = default;

// The parent takes ownership of the child. The back pointer set here is what GetAncestorAtLevel
// climbs, so a node not added this way has no ancestors. Null is ignored.
void CKPITreeNode::AddChild(CKPITreeNode* pChild)
{
    if (!pChild)
        return;
    pChild->m_pParent = this;
    m_children.emplace_back(pChild);
}

void CKPITreeNode::ClearChildren()
{
    m_children.clear();
    // Without the reset, a cursor left at 3 would make NextChild pass over the first three
    // children of a new filling.
    m_nChildCursor = 0;
}

CKPITreeNode* CKPITreeNode::FirstChild()
{
    m_nChildCursor = 0;
    return NextChild();
}

// Each node has a single cursor, so only one walk over the same node's children can run at a time.
// Nested walks over different nodes don't disturb each other, which the recursion in
// InsertDescendants relies on.
CKPITreeNode* CKPITreeNode::NextChild()
{
    if (m_nChildCursor >= GetChildCount())
        return nullptr;
    return m_children[m_nChildCursor++].get();
}

CKPITreeNode* CKPITreeNode::GetAncestorAtLevel(HL_TYPE level)
{
    if (m_level == level)
        return this;
    // A node that LevelToInt ranks before the wanted level gets null without climbing; a node at
    // the level itself was answered above.
    if (CSubcubeRange::LevelToInt(m_level) < CSubcubeRange::LevelToInt(level))
        return nullptr;
    for (CKPITreeNode* pNode = m_pParent; pNode; pNode = pNode->m_pParent)
        if (pNode->m_level == level)
            return pNode;
    return nullptr;
}

// The extractors' common part

CKPIDataExtractor::~CKPIDataExtractor() { ClearRoots(); }

// The flag is set only when the reading succeeds, so after a failure the next request for roots
// reads again.
void CKPIDataExtractor::EnsureRoots()
{
    if (m_bExtracted)
        return;
    // What a failed reading added goes first, so that a repeated one does not double it.
    ClearRoots();
    if (Extract(nullptr) == 1)
        m_bExtracted = 1;
}

void CKPIDataExtractor::EnsureChildren(CKPITreeNode* pNode)
{
    if (pNode->IsLoaded())
        return;
    // The children of the made-up root are read together with it in ExtractRoots, and
    // ExtractChildren adds none for it, so clearing them here would lose them for good. For other
    // nodes this drops what an interrupted reading left behind.
    if (pNode->GetLevel() != kMerchRootLevel)
        pNode->ClearChildren();
    Extract(pNode);
}

CKPITreeNode* CKPIDataExtractor::GetFirstRoot(POSITION& pos)
{
    EnsureRoots();
    // After the call pos stands on the root not yet handed out, or is null after the last one, as
    // GetNextRoot expects.
    pos = m_roots.GetHeadPosition();
    return GetNextRoot(pos);
}

CKPITreeNode* CKPIDataExtractor::GetNextRoot(POSITION& pos) { return pos ? m_roots.GetNext(pos) : nullptr; }

int CKPIDataExtractor::GetRootCount()
{
    EnsureRoots();
    return static_cast<int>(m_roots.GetCount());
}

CKPITreeNode* CKPIDataExtractor::GetFirstChild(CKPITreeNode* pNode)
{
    if (!pNode)
        return nullptr;
    EnsureChildren(pNode);
    return pNode->FirstChild();
}

// Nothing is loaded here: GetFirstChild has to come first, to read the children and reset the
// cursor.
CKPITreeNode* CKPIDataExtractor::GetNextChild(CKPITreeNode* pNode) { return pNode ? pNode->NextChild() : nullptr; }

int CKPIDataExtractor::GetChildCount(CKPITreeNode* pNode)
{
    if (!pNode)
        return 0;
    EnsureChildren(pNode);
    return pNode->GetChildCount();
}

void CKPIDataExtractor::AddRoot(CKPITreeNode* pNode)
{
    if (pNode)
        m_roots.AddTail(pNode);
}

void CKPIDataExtractor::ClearRoots()
{
    // Deleting a root takes its whole subtree along, so tree items still pointing at these nodes
    // must not be used afterwards.
    while (!m_roots.IsEmpty())
        delete m_roots.RemoveHead();
}

CLorvantiDb* CKPIDataExtractor::GetDatabase()
{
    // The connection is looked up on first use and kept. While none is found, each call tries
    // again.
    if (!m_pDb)
        if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
            m_pDb = pApp->GetLorvantiDb();
    return m_pDb;
}

std::unordered_set<long> CKPIDataExtractor::ReadMappedSet(const CString& sql)
{
    std::unordered_set<long> mapped;
    // Without a profile nothing can be mapped, so the query is saved. Database errors pass through
    // to the caller's catch block.
    if (m_lProfileId == 0)
        return mapped;
    kpiprofile::ForEachRow(sql, {}, 1, [&](const CStringArray& row) { mapped.insert(std::atol(row[0])); });
    return mapped;
}

// Only sets the flag on the node; the tick appears later, when ApplyInitialMarks visits the item.
void CKPIDataExtractor::Mark(CKPITreeNode& node, const std::unordered_set<long>& mapped) const
{
    if (m_lProfileId != 0 && !mapped.empty() && mapped.count(node.GetId()))
        node.SetMapped(TRUE);
}

void CKPIDataExtractor::Report(CException* e)
{
    e->ReportError();
    e->Delete();
}

// Locations

CKPILocDataExtractor::CKPILocDataExtractor() : m_pSortPref(new CTreeSortPref(CTreeSortPref::LocationTree))
{
    SetType(0);
}

CKPILocDataExtractor::~CKPILocDataExtractor() = default;

// A null parent asks for the roots. The result 0 reports a failed root reading only; a failed
// reading of children shows in the node not being marked as loaded.
int CKPILocDataExtractor::Extract(CKPITreeNode* pParent)
{
    if (!pParent)
        return ExtractRoots();
    ExtractChildren(*pParent);
    return 1;
}

int CKPILocDataExtractor::ExtractRoots()
{
    try {
        const CString sql = "SELECT TSYDATA.LV1LOC.LV1LOC_ID, TSYDATA.LV1LOC.LV1LOC_USERID FROM TSYDATA.LV1LOC, TSYDATA.LV1MAST "
                            "WHERE TSYDATA.LV1LOC.LV1MAST_ID = TSYDATA.LV1MAST.LV1MAST_ID" +
                            m_pSortPref->GetLocOrderBy(1, "", "");
        CString mappedSql;
        // In this query lv1loc_userid is just an alias of location_id, so the column read is the
        // id. Its order has no effect, as the ids go into a set.
        mappedSql.Format("select distinct location_id lv%dloc_userid from tsydata.lv%dloc, tsydata.map_kpi_profile \t\t\t\t"
                         "WHERE lv%dloc_id = location_id and location_level = %d and kpi_profile_id = %ld order by lv%dloc_userid",
                         1, 1, 1, 1, m_lProfileId, 1);
        const std::unordered_set<long> mapped = ReadMappedSet(mappedSql);
        kpiprofile::ForEachRow(sql, {}, 2, [&](const CStringArray& row) {
            const long id = std::atol(row[0]);
            // Rows with a negative id are left out at the top level only; ExtractChildren accepts
            // them.
            if (id < 0)
                return;
            auto* pNode = new CKPITreeNode(static_cast<HL_TYPE>(1), id, row[1]);
            Mark(*pNode, mapped);
            AddRoot(pNode);
        });
    } catch (CDBException* e) {
        Report(e);
        return 0;
    }
    return 1;
}

void CKPILocDataExtractor::ExtractChildren(CKPITreeNode& node)
{
    const HL_TYPE child = NextLevel(CLocationHierarchy(), node.GetLevel());
    // Stores are the deepest level shown. Such a node is never marked as loaded, but asking for
    // its children again ends here without a query.
    if (child == HL_NONE || child > kStoreLevel)
        return;
    const int c = static_cast<int>(child);
    const int p = static_cast<int>(node.GetLevel());
    CString sql;
    // The child table holds the parent's id. For a node of level 2 with id 15 and children of
    // level 3, this reads lv3loc where lv2loc_id = 15, joined to lv3mast for the name.
    sql.Format("select loc.lv%dloc_id, loc.lv%dloc_userid, loc.lv%dmast_id, mst.name from tsydata.lv%dloc loc, tsydata.lv%dmast mst",
               c, c, c, c, c);
    CString condition;
    condition.Format("lv%dloc_id = ", p);
    CString join;
    join.Format(" and loc.lv%dmast_id = mst.lv%dmast_id", c, c);
    // The id as a number literal: the quoted unsigned form overflows the column for a
    // negative id.
    sql += " WHERE " + condition + CSqlLiteral::Number(node.GetId()) + join + m_pSortPref->GetLocOrderBy(c, "loc", "mst");
    CString mappedSql;
    mappedSql.Format("select distinct location_id lv%dloc_userid from tsydata.lv%dloc, tsydata.map_kpi_profile \t\t\t\t"
                     "WHERE lv%dloc_id = location_id and location_level = %d and kpi_profile_id = %ld order by lv%dloc_userid",
                     c, c, c, c, m_lProfileId, c);
    // Only store labels can get the master name added: user id 1203 with the name North becomes
    // "1203 North".
    const BOOL withMasterName = child == kStoreLevel && CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0) != 0;
    try {
        const std::unordered_set<long> mapped = ReadMappedSet(mappedSql);
        kpiprofile::ForEachRow(sql, {}, 4, [&](const CStringArray& row) {
            CString label = row[1];
            if (withMasterName)
                label += " " + row[3];
            auto* pNode = new CKPITreeNode(child, std::atol(row[0]), label);
            Mark(*pNode, mapped);
            node.AddChild(pNode);
        });
    } catch (CDBException* e) {
        Report(e);
        return;
    }
    // Reached only after a complete reading, so a failed one is repeated at the next request. A
    // node without any rows counts as loaded too and isn't queried again.
    node.SetLoaded();
}

// Merchandise

CKPIMerchDataExtractor::CKPIMerchDataExtractor() : m_pSortPref(new CTreeSortPref(CTreeSortPref::MerchandiseTree))
{
    SetType(1);
    m_lowestMerchLevel = kLowestMerchDefault;
}

CKPIMerchDataExtractor::~CKPIMerchDataExtractor() = default;

int CKPIMerchDataExtractor::Extract(CKPITreeNode* pParent)
{
    if (!pParent)
        return ExtractRoots();
    ExtractChildren(*pParent);
    return 1;
}

int CKPIMerchDataExtractor::ExtractRoots()
{
    // The root is added before the query, so after a failure the tree still shows it, with the
    // children read so far.
    auto* pRoot = new CKPITreeNode(kMerchRootLevel, 0, "Total Merchandise");
    AddRoot(pRoot);
    try {
        const CString sql = "SELECT LV1CMAST_ID,NAME FROM TSYDATA.LV1CMAST" + m_pSortPref->GetMerchOrderBy(kTopMerchLevel, "");
        CString mappedSql;
        mappedSql.Format("select distinct tsydata.map_kpi_profile.merch_id, tsydata.lv1cmast.name \t\t\t\t\t\t\t"
                         "from tsydata.lv1cmast, tsydata.map_kpi_profile WHERE lv1cmast_id = merch_id \t\t\t\t\t\t\t"
                         "and merch_level = %d and kpi_profile_id = %ld order by name",
                         1, m_lProfileId);
        const std::unordered_set<long> mapped = ReadMappedSet(mappedSql);
        kpiprofile::ForEachRow(sql, {}, 2, [&](const CStringArray& row) {
            auto* pNode = new CKPITreeNode(kTopMerchLevel, std::atol(row[0]), row[1]);
            Mark(*pNode, mapped);
            pRoot->AddChild(pNode);
        });
    } catch (CDBException* e) {
        Report(e);
        return 0;
    }
    return 1;
}

void CKPIMerchDataExtractor::ExtractChildren(CKPITreeNode& node)
{
    const HL_TYPE lowest = m_lowestMerchLevel;
    if (lowest == kMerchRootLevel)
        return;
    // For the made-up root this gives level 11, so n is 1 and the next test returns: those
    // children already came with the root.
    const HL_TYPE next = node.GetLevel() == kMerchRootLevel ? kTopMerchLevel : NextLevel(CProductHierarchy(), node.GetLevel());
    const int n = static_cast<int>(next) - kTreeMerchBase;
    // With the lowest level 15, a node of level 14 still gets children, as n is 5 and 5 is not
    // greater than 5, while a node of level 15 gets none.
    if (next == HL_NONE || n > static_cast<int>(lowest) - kTreeMerchBase || node.GetLevel() == lowest || n == 1)
        return;
    const int p = static_cast<int>(node.GetLevel());
    CString sql;
    if (n == 10)
        sql = "SELECT TSYDATA.LV10MAST.LV10MAST_ID,TSYDATA.LV10MAST.NAME FROM  TSYDATA.LV10MAST";
    else
        sql.Format("SELECT TSYDATA.LV%dCTREE.LV%dCTREE_ID,TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCTREE, TSYDATA.LV%dCMAST", n, n, n,
                   n, n);
    CString condition;
    // Picks the column of the child table that holds the parent's id. Top-level nodes carry a
    // cmast id, so level 11 uses lv1cmast_id; deeper ones carry ctree ids, so a parent of level 13
    // with id 42 gives lv4ctree.lv3ctree_id = 42.
    if (p == 11)
        condition.Format("tsydata.lv%dctree.lv%dcmast_id = ", n, 1);
    else if (p == 19)
        condition = "tsydata.lv10mast.lv9ctree_id = ";
    else
        condition.Format("tsydata.lv%dctree.lv%dctree_id = ", n, p - kTreeMerchBase);
    sql += " WHERE " + condition + CSqlLiteral::Number(node.GetId());
    // Below level 19 the names come straight from lv10mast, so there is no second table to join.
    if (p != 19) {
        CString join;
        join.Format(" AND  tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id", n, n, n, n);
        sql += join;
    }
    sql += m_pSortPref->GetMerchOrderBy(next, "");
    CString mappedSql;
    // merch_level is compared with n, the level without the offset of 10, just as SaveCombination
    // writes it.
    mappedSql.Format("select distinct tsydata.map_kpi_profile.merch_id, tsydata.lv%dcmast.name \t\t\t\t\t\t\t"
                     "from tsydata.lv%dcmast, tsydata.lv%dctree, tsydata.map_kpi_profile \t\t\t\t\t\t\t"
                     "WHERE lv%dctree_id = merch_id and merch_level = %d and kpi_profile_id = %ld \t\t\t\t\t\t\t"
                     "AND tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id order by name",
                     n, n, n, n, n, m_lProfileId, n, n, n, n);
    try {
        const std::unordered_set<long> mapped = ReadMappedSet(mappedSql);
        kpiprofile::ForEachRow(sql, {}, 2, [&](const CStringArray& row) {
            auto* pNode = new CKPITreeNode(next, std::atol(row[0]), row[1]);
            Mark(*pNode, mapped);
            node.AddChild(pNode);
        });
    } catch (CDBException* e) {
        Report(e);
        return;
    }
    node.SetLoaded();
}

// The tree

BEGIN_MESSAGE_MAP(CKPITreeCtrl, CCheckBoxTreeCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

HTREEITEM CKPITreeCtrl::InsertNode(CKPITreeNode* pNode, HTREEITEM hParent, BOOL bShowButton)
{
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | (bShowButton ? TVIF_CHILDREN : 0);
    insert.item.pszText = const_cast<LPTSTR>(static_cast<LPCTSTR>(pNode->GetName()));
    // The item stores the node's address, so the extractor must keep the node for as long as the
    // item exists.
    insert.item.lParam = reinterpret_cast<LPARAM>(pNode);
    // A root gets its expand button even when it has no children. For other items the mask leaves
    // the button to the control, which follows the children really inserted.
    insert.item.cChildren = bShowButton ? 1 : 0;
    return InsertItem(&insert, 0);
}

void CKPITreeCtrl::InsertDescendants(CKPITreeNode* pNode, HTREEITEM hItem)
{
    // Loads the hierarchy to its full depth, with a query for each node that can have children, so
    // opening the dialog takes longer as the hierarchy grows.
    for (CKPITreeNode* pChild = m_pExtractor->GetFirstChild(pNode); pChild; pChild = m_pExtractor->GetNextChild(pNode))
        InsertDescendants(pChild, InsertNode(pChild, hItem, FALSE));
}

int CKPITreeCtrl::Populate()
{
    EnableCheckBoxes(3, 0);
    if (!m_pExtractor)
        return 0;
    POSITION pos = nullptr;
    CKPITreeNode* pRoot = m_pExtractor->GetFirstRoot(pos);
    if (!pRoot)
        return 0;
    while (pRoot) {
        HTREEITEM hItem = InsertNode(pRoot, TVI_ROOT, TRUE);
        CKPITreeNode* pNext = m_pExtractor->GetNextRoot(pos);
        InsertDescendants(pRoot, hItem);
        // The marks have to wait until all descendants are inserted: a tick is passed down to
        // existing items and the parents are worked out from existing siblings, so items added
        // later would be missed.
        ApplyInitialMarks(hItem);
        pRoot = pNext;
    }
    return 1;
}

// Stores the states directly. Going through SetCheckState would work out all the parents again for
// each descendant.
void CKPITreeCtrl::SetSubtreeState(HTREEITEM hItem, int nState)
{
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild)) {
        StoreCheckState(hChild, nState);
        SetSubtreeState(hChild, nState);
    }
}

void CKPITreeCtrl::SetCheckState(HTREEITEM hItem, int nState)
{
    CCheckBoxTreeCtrl::SetCheckState(hItem, nState);
    // Only a clear 0 or 1 spreads to the subtree and the parents; the mixed state 2 stays on the
    // item itself.
    if (nState == 0 || nState == 1) {
        SetSubtreeState(hItem, nState);
        for (HTREEITEM hParent = GetParentItem(hItem); hParent; hParent = GetParentItem(hParent)) {
            HTREEITEM hChild = GetChildItem(hParent);
            // A parent takes the state its children share, or 2 when they differ: 1, 1, 0 gives 2,
            // and 1, 1, 1 gives 1. Climbing from the bottom means each parent is judged by states
            // already brought up to date. The first child always exists, since the climb came from
            // one.
            int shared = GetCheckState(hChild);
            for (hChild = GetNextSiblingItem(hChild); hChild; hChild = GetNextSiblingItem(hChild))
                if (GetCheckState(hChild) != shared)
                    shared = 2;
            StoreCheckState(hParent, shared);
        }
    }
    Invalidate();
}

// When all children of an unmapped parent are mapped, the parent ends up ticked as well, and the
// next save then writes one row for the parent in place of one for each child.
void CKPITreeCtrl::ApplyInitialMarks(HTREEITEM hItem)
{
    if (const CKPITreeNode* pNode = GetNode(hItem); pNode && pNode->IsMapped())
        SetCheckState(hItem, 1);
    // The descent goes on below an unmapped node, because mapping rows can name members of any
    // level shown.
    for (HTREEITEM hChild = GetChildItem(hItem); hChild; hChild = GetNextSiblingItem(hChild))
        ApplyInitialMarks(hChild);
}

void CKPITreeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Raises this tree above its sibling windows before the base class handles the click.
    BringWindowToTop();
    CCheckBoxTreeCtrl::OnLButtonDown(nFlags, point);
}
