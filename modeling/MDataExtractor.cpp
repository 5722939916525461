/*
 * Builds the merchandise and location trees on demand and hands out plain pointers to nodes that
 * the extractor owns. Each access passes through EnsureRoots or EnsureChildren, which call the
 * virtual LoadNodes only while the matching loaded flag is unset. The location and merchandise
 * classes turn that call into SQL for one level, shaped by the boundary if there is one. In
 * assortment mode the merchandise roots come from PopulateMerchRoot instead. The sheet, the
 * instance id and the assortment values need to be set before the first access, because nodes get
 * their check marks while they are being read.
 */
#include "MDataExtractor.h"

#include "ModelingRows.h"
#include "ModelingWizardSheet.h"

#include "Hierarchy.h"
#include "LorvantiDb.h"
#include "ModelServices.h"
#include "Preference.h"
#include "finplan/SubcubeBoundary.h"

#include "afxdb.h"

namespace {

// Location codes equal the number in the table names (4 reads lv4loc), while merchandise codes are
// 10 higher: 11 reads LV1CMAST and 20 reads LV10MAST.
constexpr HL_TYPE kStoreLevel = static_cast<HL_TYPE>(4);
constexpr HL_TYPE kFirstMerchLevel = static_cast<HL_TYPE>(11);
constexpr HL_TYPE kProductLevel = static_cast<HL_TYPE>(20);

// Works on its own copy of the level, so the caller's stays as it was. HL_NONE means that the
// hierarchy has nothing further down.
HL_TYPE NextLevel(const CHierarchy& hierarchy, HL_TYPE level)
{
    CString name;
    return hierarchy.GetNext(level, name) ? level : HL_NONE;
}

// The merchandise level number of a code (70, "Total Merchandise", counts as 0).
long MerchLevelNumber(HL_TYPE level) { return level == CMTreeNode::kTotalMerchLevel ? 0 : level - 10; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The common loader

CMDataextractor::CMDataextractor(CSubcubeBoundary* pBoundary) : m_pBoundary(pBoundary) {}

CMDataextractor::~CMDataextractor() = default;

void CMDataextractor::Initialize()
{
    // Frees the nodes, so node pointers and positions handed out earlier are no longer valid.
    CutDownTree();
    m_bRootsLoaded = 0;
}

CDatabase* CMDataextractor::GetLorvantiDb()
{
    // The connection is looked up once and then kept. It stays null while the application has no
    // model services, and a later call tries again.
    if (!m_pDb)
        if (CModelServices* pServices = CModelServices::FromApp())
            m_pDb = pServices->GetLorvantiDb();
    return m_pDb;
}

void CMDataextractor::EnsureRoots()
{
    // The flag is set only after a load that returned 1; a failed one leaves it at 0.
    if (!m_bRootsLoaded && LoadNodes(nullptr) == 1)
        m_bRootsLoaded = 1;
}

void CMDataextractor::EnsureChildren(CMTreeNode* pNode)
{
    if (!pNode->IsChildrenLoaded())
        LoadNodes(pNode);
}

unsigned short CMDataextractor::GetNumRootNodes()
{
    EnsureRoots();
    return static_cast<unsigned short>(m_lstRootNodes.size());
}

// Starts a walk over the roots. An empty list needs no test of its own, since GetNextRootNode
// finds the position at the end and returns null.
CMTreeNode* CMDataextractor::GetFirstRootNode(Position& pos)
{
    EnsureRoots();
    pos = m_lstRootNodes.begin();
    return GetNextRootNode(pos);
}

CMTreeNode* CMDataextractor::GetNextRootNode(Position& pos)
{
    EnsureRoots();
    if (pos == m_lstRootNodes.end())
        return nullptr;
    // The position moves on before the return, so it already stands on the following root or at
    // the end of the list.
    CMTreeNode* node = pos->get();
    ++pos;
    return node;
}

unsigned short CMDataextractor::GetNumChildren(CMTreeNode* pNode)
{
    if (!pNode)
        return 0;
    EnsureChildren(pNode);
    return pNode->GetNumChildren();
}

CMTreeNode* CMDataextractor::GetFirstChild(CMTreeNode* pNode)
{
    if (!pNode)
        return nullptr;
    EnsureChildren(pNode);
    return pNode->GetFirstChild();
}

// Unlike GetFirstChild this never starts a load, so a walk over the children has to begin there.
CMTreeNode* CMDataextractor::GetNextChild(CMTreeNode* pNode) { return pNode ? pNode->GetNextChild() : nullptr; }

// A level other than HL_NONE makes LoadRoots build the assortment tree and ignore the boundary.
// The loaded flag is not touched here, so roots that were already read stay until Initialize is
// called.
void CMDataextractor::SetMerchValues(HL_TYPE level, const CString& spxMastIds,
                                     std::vector<std::unique_ptr<CMTreeNode>> nodes)
{
    m_eMerchValuesLevel = level;
    m_strSpxMastIds = spxMastIds;
    m_arrMerchNodes = std::move(nodes);
}

CMTreeNode* CMDataextractor::AddRootNode(std::unique_ptr<CMTreeNode> node)
{
    m_lstRootNodes.push_back(std::move(node));
    // The list holds pointers to the nodes, so the returned address stays good while more roots
    // are added.
    return m_lstRootNodes.back().get();
}

bool CMDataextractor::EarlierSelectionHolds(long merchId, long merchLevel) const
{
    if (!m_pSheet || m_lInstanceId == 0)
        return false;
    // Both values have to match, because ids come from a separate table at each level: member 5 of
    // level 2 is not member 5 of level 3.
    for (const auto& combination : m_pSheet->m_lstSelMerchLoc)
        if (combination->lMerchId == merchId && combination->lMerchLevel == merchLevel)
            return true;
    return false;
}

void CMDataextractor::MarkEarlierSelection(CMTreeNode& node) const
{
    if (!m_pSheet || m_lInstanceId == 0)
        return;
    if (m_eHierarchyType == MLocationHierarchy) {
        // The combinations keep level 4 ids, so a node of another level that happens to have the
        // same number must not be compared.
        if (node.m_eLevel != kStoreLevel)
            return;
        for (const auto& combination : m_pSheet->m_lstSelMerchLoc)
            if (combination->lLv4LocId == node.m_lId)
                node.m_bChecked = 1;
        return;
    }
    // Combinations store the bare level number: a node with code 13 is looked up as level 3, and
    // the total with code 70 as level 0. A mark is only ever set here, not removed.
    if (EarlierSelectionHolds(node.m_lId, MerchLevelNumber(node.m_eLevel)))
        node.m_bChecked = 1;
}

// Reads the tree from the boundary's first level down to its last in one go, instead of level by
// level on access. Without a boundary it returns 0 and reads nothing; once it has succeeded,
// further calls return 1 at once.
int CMDataextractor::Populate()
{
    if (!m_pBoundary || m_bPopulated)
        return m_bPopulated;
    CutDownTree();
    CMTreeNode* root = AddRootNode(std::make_unique<CMTreeNode>(m_pBoundary->GetFromLocationLevel(),
                                                                m_pBoundary->GetFromLocationMember(), CString()));
    if (root->LoadChildren(GetLorvantiDb(), m_pBoundary->GetToLocationLevel(), 1, CMTreeNode::LocationTree) == 1) {
        // Without this flag the next access would run LoadRoots and append the root a second time.
        m_bRootsLoaded = 1;
        m_bPopulated = 1;
        return 1;
    }
    // Part of the tree may have been built before the failure. It is dropped and the flags are
    // cleared, so that the next access loads the roots in the ordinary way.
    CutDownTree();
    m_bRootsLoaded = 0;
    m_bPopulated = 0;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Locations

CMLocDataExtractor::CMLocDataExtractor(CSubcubeBoundary* pBoundary, int bPopulate) : CMDataextractor(pBoundary)
{
    m_eHierarchyType = MLocationHierarchy;
    if (bPopulate)
        Populate();
}

// The result speaks only for the roots. A failed read of children is reported in LoadChildNodes
// and shows in the node, which is then not flagged as loaded.
int CMLocDataExtractor::LoadNodes(CMTreeNode* pNode)
{
    if (!pNode)
        return LoadRoots();
    LoadChildNodes(pNode);
    return 1;
}

int CMLocDataExtractor::LoadRoots()
{
    int level = 1;
    CString sql = "SELECT TSYDATA.LV1LOC.LV1LOC_ID, TSYDATA.LV1LOC.LV1LOC_USERID FROM TSYDATA.LV1LOC, TSYDATA.LV1MAST "
                  "WHERE TSYDATA.LV1LOC.LV1MAST_ID = TSYDATA.LV1MAST.LV1MAST_ID";
    // With a boundary the only root is its start member, for example lv2loc_id = 57 for level 2
    // and member 57. Without one, the level 1 locations are the roots.
    if (m_pBoundary) {
        level = m_pBoundary->GetFromLocationLevel();
        sql.Format("select lv%dloc_id, lv%dloc_userid from tsydata.lv%dloc, tsydata.lv%dmast where lv%dloc_id = %ld "
                   "and tsydata.lv%dloc.lv%dmast_id = tsydata.lv%dmast.lv%dmast_id",
                   level, level, level, level, level, m_pBoundary->GetFromLocationMember(), level, level, level, level);
    }
    sql += m_sortPref.GetLocOrderBy(level, "", "");
    try {
        ForEachModelingRow(GetLorvantiDb(), sql, [&](CRecordset& rows) {
            const long id = LongAt(rows, 0);
            if (id < 0)
                return;
            CMTreeNode* root =
                AddRootNode(std::make_unique<CMTreeNode>(static_cast<HL_TYPE>(level), id, TextOrEmpty(rows, 1)));
            MarkEarlierSelection(*root);
        });
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return 1;
}

void CMLocDataExtractor::LoadChildNodes(CMTreeNode* pNode)
{
    // A boundary sets the lowest level to read. Otherwise it is 10 with m_bAllLocLevels and 4
    // without, in which case a store gets no children and no query is run.
    const int lowest = m_pBoundary ? m_pBoundary->GetToLocationLevel() : (m_bAllLocLevels ? 10 : 4);
    const HL_TYPE child = NextLevel(CLocationHierarchy(), pNode->m_eLevel);
    if (child == HL_NONE || child > lowest)
        return;
    CString sql;
    // The child table carries its parent's id in a column named after the parent's level. For a
    // level 3 node with id 12 and child level 4 this selects from lv4loc where lv3loc_id = '12',
    // and lv4mast supplies the name.
    sql.Format("select loc.lv%dloc_id, loc.lv%dloc_userid, loc.lv%dmast_id, \t\t\tmst.name from tsydata.lv%dloc loc, "
               "tsydata.lv%dmast mst   WHERE lv%dloc_id = '%ld' and loc.lv%dmast_id = mst.lv%dmast_id",
               child, child, child, child, child, pNode->m_eLevel, pNode->m_lId, child, child);
    sql += m_sortPref.GetLocOrderBy(child, "loc", "mst");
    // Only stores get the master name added, and only with the setting switched on: user id "0042"
    // with master name "Downtown" then reads "0042 Downtown".
    const bool withMasterName = child == kStoreLevel && CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0) != 0;
    try {
        ForEachModelingRow(GetLorvantiDb(), sql, [&](CRecordset& rows) {
            CString text = TextOrEmpty(rows, 1);
            if (withMasterName)
                text += " " + TextOrEmpty(rows, 3);
            auto node = std::make_unique<CMTreeNode>(child, LongAt(rows, 0), text);
            // The mark has to come first, because the move in the next step leaves this pointer
            // empty.
            MarkEarlierSelection(*node);
            pNode->AddChildNode(std::move(node));
        });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return;
    }
    // Set even when the query gave no rows, so that a node without children is not queried at each
    // access. The error path returns before it.
    pNode->SetChildrenLoaded(MChildLoaded);
}

// ---------------------------------------------------------------------------------------------
// Merchandise

CMMerchDataExtractor::CMMerchDataExtractor(CSubcubeBoundary* pBoundary) : CMDataextractor(pBoundary)
{
    m_eHierarchyType = MMerchHierarchy;
    // Serves as the lower limit when there is no boundary; code 15 stands for level 5.
    m_eLowestMerchLevel = static_cast<HL_TYPE>(15);
}

int CMMerchDataExtractor::LoadNodes(CMTreeNode* pNode)
{
    if (!pNode)
        return LoadRoots();
    LoadChildNodes(pNode);
    return 1;
}

// Database exceptions are not caught here. They pass to LoadRoots or LoadChildNodes, which report
// them and decide what to return.
void CMMerchDataExtractor::ReadMerchNodes(const CString& sql, HL_TYPE level, CMTreeNode* pParent)
{
    ForEachModelingRow(GetLorvantiDb(), sql, [&](CRecordset& rows) {
        auto node = std::make_unique<CMTreeNode>(level, LongAt(rows, 0), TextOrEmpty(rows, 1));
        MarkEarlierSelection(*node);
        if (pParent)
            pParent->AddChildNode(std::move(node));
        else
            AddRootNode(std::move(node));
    });
}

int CMMerchDataExtractor::LoadRoots()
{
    if (m_eMerchValuesLevel != HL_NONE)
        return PopulateMerchRoot() ? 1 : 0;
    const CString firstLevel = "SELECT LV1CMAST_ID,NAME FROM TSYDATA.LV1CMAST" + m_sortPref.GetMerchOrderBy(11, "");
    try {
        // Without a boundary the tree starts at the total, so the branches below that use
        // m_pBoundary are reached only when it exists.
        const HL_TYPE from = m_pBoundary ? m_pBoundary->GetFromMerchLevel() : CMTreeNode::kTotalMerchLevel;
        if (from == CMTreeNode::kTotalMerchLevel) {
            CMTreeNode* total =
                AddRootNode(std::make_unique<CMTreeNode>(CMTreeNode::kTotalMerchLevel, 0, CString("Total Merchandise")));
            // The first level is read together with the total, unless the boundary also ends at
            // the total.
            if (!m_pBoundary || m_pBoundary->GetToMerchLevel() != CMTreeNode::kTotalMerchLevel)
                ReadMerchNodes(firstLevel, kFirstMerchLevel, total);
        } else if (from == kFirstMerchLevel) {
            CString sql = "SELECT LV1CMAST_ID,NAME FROM TSYDATA.LV1CMAST";
            // Member 0 stands for no particular member: the filter is left out and each
            // first-level member becomes a root.
            if (m_pBoundary->GetFromMerchMember() != 0) {
                CString where;
                where.Format(" where LV1CMAST_ID = %ld", m_pBoundary->GetFromMerchMember());
                sql += where;
            }
            ReadMerchNodes(sql + m_sortPref.GetMerchOrderBy(11, ""), kFirstMerchLevel, nullptr);
        } else if (from > kFirstMerchLevel && from < kProductLevel) {
            // Code 13 gives n = 3: the root is the LV3CTREE row with the boundary member's id, and
            // its name comes from LV3CMAST.
            const int n = from - 10;
            CString sql;
            sql.Format("SELECT TSYDATA.LV%dCTREE.LV%dCTREE_ID,TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCTREE , "
                       "TSYDATA.LV%dCMAST   WHERE tsydata.lv%dctree.lv%dctree_id = '%ld' AND  "
                       "tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id",
                       n, n, n, n, n, n, n, m_pBoundary->GetFromMerchMember(), n, n, n, n);
            ReadMerchNodes(sql + m_sortPref.GetMerchOrderBy(from, ""), from, nullptr);
        }
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    return 1;
}

void CMMerchDataExtractor::LoadChildNodes(CMTreeNode* pNode)
{
    const HL_TYPE lowest = m_pBoundary ? m_pBoundary->GetToMerchLevel() : m_eLowestMerchLevel;
    if (lowest == CMTreeNode::kTotalMerchLevel)
        return;
    const HL_TYPE own = pNode->m_eLevel;
    const HL_TYPE child = own == CMTreeNode::kTotalMerchLevel ? kFirstMerchLevel : NextLevel(CProductHierarchy(), own);
    // This number means something only if child is not HL_NONE, which is why that is the first
    // test below. The test for u == 1 keeps the total's children from being read twice.
    const int u = child - 10;
    // The children of "Total Merchandise" come with the roots; a node at the lowest level has
    // none to read.
    if (child == HL_NONE || u > lowest - 10 || lowest == own || u == 1)
        return;
    CString sql;
    // Products have their id and name in the one table LV10MAST. The levels above split them
    // between a CTREE table for the position and a CMAST table for the name.
    if (child == kProductLevel)
        sql = "SELECT TSYDATA.LV10MAST.LV10MAST_ID,TSYDATA.LV10MAST.NAME FROM  TSYDATA.LV10MAST";
    else
        sql.Format("SELECT TSYDATA.LV%dCTREE.LV%dCTREE_ID,TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCTREE , "
                   "TSYDATA.LV%dCMAST  ",
                   u, u, u, u, u);
    CString parent;
    // First-level nodes carry LV1CMAST ids, while deeper ones carry CTREE ids. Node 7 of code 11
    // with child code 12 therefore filters on lv2ctree.lv1cmast_id = '7', and node 7 of code 13
    // with child code 14 on lv4ctree.lv3ctree_id = '7'.
    if (own == kFirstMerchLevel)
        parent.Format(" WHERE tsydata.lv%dctree.lv%dcmast_id = '%ld'", u, 1, pNode->m_lId);
    else if (own == 19)
        parent.Format(" WHERE tsydata.lv10mast.lv9ctree_id = '%ld'", pNode->m_lId);
    else
        parent.Format(" WHERE tsydata.lv%dctree.lv%dctree_id = '%ld'", u, own - 10, pNode->m_lId);
    sql += parent;
    // Below level 9 the name is already in the product row, so there is no second table to join.
    if (own != 19) {
        CString join;
        join.Format(" AND  tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id", u, u, u, u);
        sql += join;
    }
    sql += m_sortPref.GetMerchOrderBy(child, "");
    try {
        ReadMerchNodes(sql, child, pNode);
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return;
    }
    pNode->SetChildrenLoaded(MChildLoaded);
}

CMTreeNode* CMMerchDataExtractor::PopulateMerchRoot()
{
    const HL_TYPE level = m_eMerchValuesLevel;
    const int n = level - 10;
    // True when the highest and the lowest automation level are set to the same value, in which
    // case members can start out checked.
    const bool singleLevel =
        CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5) == CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
    CMTreeNode* last = nullptr;
    try {
        struct Assortment {
            long id;
            CString name;
        };
        // The assortments are collected first, so that their recordset is no longer in use when
        // the query for each one runs.
        std::vector<Assortment> assortments;
        ForEachModelingRow(GetLorvantiDb(),
                           "select name,  spx_mast_id  from tsydata.lv10spx_mast SUB  \t\t\tWhere SUB.spx_mast_id in (" +
                               m_strSpxMastIds + ") order by name",
                           [&](CRecordset& rows) { assortments.push_back({LongAt(rows, 1), TextOrEmpty(rows, 0)}); });
        for (const Assortment& assortment : assortments) {
            // The root gets the code just above its members, such as 14 over 15, but its id is a
            // spx_mast_id and not a tree id.
            last = AddRootNode(std::make_unique<CMTreeNode>(static_cast<HL_TYPE>(level - 1), assortment.id, assortment.name));
            // Tells an assortment that was part of the earlier selection from one that is new to
            // it.
            bool earlierHasAssortment = false;
            for (const auto& node : m_arrMerchNodes)
                if (node->m_pParent && node->m_pParent->m_lId == assortment.id)
                    earlierHasAssortment = true;
            CString sql;
            // The inner select finds the members of level n that have products in the assortment.
            // Many products share a member, so DISTINCT is needed to get one node for each; the
            // second select supplies the names.
            sql.Format("Select CSUB.lv%dctree_id, MAST.name From \t\t\t\t\t(Select distinct lv%dctree_id From "
                       "tsydata.lv10mast l10MAST \t\t\t\t\tInner join tsydata.lv10spx_subsku SUB \t\t\t\t\tOn "
                       "l10MAST.lv10mast_id = SUB.lv10mast_id  \t\t\t\t\tWhere SUB.spx_mast_id = %ld )CSUB Inner join "
                       "\t\t\t\t\t(select CMAST.name,CTREE.lv%dctree_id from tsydata.lv%dcmast CMAST , \t\t\t\t\t"
                       "tsydata.lv%dctree CTREE  where CTREE.lv%dcmast_id = \t\t\t\t\tCMAST.lv%dcmast_id) MAST On "
                       "MAST.lv%dctree_id = CSUB.lv%dctree_id \t\t\t\t\tORDER BY MAST.name",
                       n, n, assortment.id, n, n, n, n, n, n, n);
            ForEachModelingRow(GetLorvantiDb(), sql, [&](CRecordset& rows) {
                auto child = std::make_unique<CMTreeNode>(level, LongAt(rows, 0), TextOrEmpty(rows, 1));
                bool checked = false;
                // With no nodes handed over, an edited instance goes by its stored combinations
                // and a new one by the level settings.
                if (m_arrMerchNodes.empty())
                    checked = m_lInstanceId != 0 ? EarlierSelectionHolds(child->m_lId, n) : singleLevel;
                // The parent is compared too, because one member can stand under several
                // assortments and may have been chosen in only one of them.
                for (const auto& node : m_arrMerchNodes)
                    if (node->m_lId == child->m_lId && node->m_pParent && node->m_pParent->m_lId == assortment.id)
                        checked = true;
                // An assortment that none of the handed-over nodes belongs to starts with its
                // members all checked when both settings are 5, for example. With 4 and 5 this
                // step changes nothing.
                if (!earlierHasAssortment && singleLevel)
                    checked = true;
                child->m_bChecked = checked ? 1 : 0;
                last->AddChildNode(std::move(child));
            });
        }
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return nullptr;
    }
    // Also null when the query found no assortments, which LoadRoots passes on as 0.
    return last;
}
