#include "MTreeNode.h"

#include "ModelingRows.h"

#include "Hierarchy.h"
#include "finplan/SubcubeRange.h"

#include "afxdb.h"
#include "core/StdioFile.h"
#include "window/WaitCursor.h"

namespace {

constexpr int kLowestLocationLevel = 10;

int Depth(HL_TYPE level) { return CSubcubeRange::LevelToInt(level); }

// The level below in the hierarchy of the schema map; HL_NONE when there is none.
HL_TYPE LevelBelow(const CHierarchy& hierarchy, HL_TYPE level)
{
    CString name;
    return hierarchy.GetNext(level, name) ? level : HL_NONE;
}

}  // namespace

CMTreeNode* CMTreeNode::AddChildNode(std::unique_ptr<CMTreeNode> child)
{
    child->m_pParent = this;
    m_arrChildren.push_back(std::move(child));
    return m_arrChildren.back().get();
}

CMTreeNode* CMTreeNode::GetFirstChild()
{
    m_nChildCursor = 0;
    return GetNextChild();
}

CMTreeNode* CMTreeNode::GetNextChild()
{
    if (m_nChildCursor < 0 || static_cast<size_t>(m_nChildCursor) >= m_arrChildren.size())
        return nullptr;
    return m_arrChildren[m_nChildCursor++].get();
}

CMTreeNode* CMTreeNode::FindNode(HL_TYPE level, long id)
{
    if (m_eLevel == level && m_lId == id)
        return this;
    for (auto& child : m_arrChildren)
        if (CMTreeNode* found = child->FindNode(level, id))
            return found;
    return nullptr;
}

void CMTreeNode::GetNodesAtLevel(HL_TYPE level, std::vector<CMTreeNode*>& out)
{
    if (m_eLevel == level) {
        out.push_back(this);
        return;
    }
    if (Depth(level) > Depth(m_eLevel))
        for (auto& child : m_arrChildren)
            child->GetNodesAtLevel(level, out);
}

CMTreeNode* CMTreeNode::GetParentAtLevel(HL_TYPE level)
{
    if (Depth(level) == Depth(m_eLevel))
        return this;
    if (Depth(level) > Depth(m_eLevel))
        return nullptr;
    for (CMTreeNode* node = m_pParent; node; node = node->m_pParent)
        if (node->m_eLevel == level)
            return node;
    return nullptr;
}

void CMTreeNode::NodesInSubTree(int& count) const
{
    ++count;
    for (const auto& child : m_arrChildren)
        child->NodesInSubTree(count);
}

int CMTreeNode::LoadChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse, int treeType)
{
    if (treeType == LocationTree)
        return LoadLocChildren(pDb, limit, bRecurse);
    if (treeType == MerchTree) {
        std::vector<long> path;
        return LoadMerchChildren(pDb, limit, bRecurse, path);
    }
    return 0;
}

int CMTreeNode::ReadChildren(CDatabase* pDb, const CString& sql, HL_TYPE childLevel)
{
    try {
        ForEachModelingRow(pDb, sql, [&](CRecordset& rows) {
            AddChildNode(std::make_unique<CMTreeNode>(childLevel, LongAt(rows, 0), TextOrEmpty(rows, 1)));
        });
    } catch (CDBException* e) {
        return ReportModelingDbError(e);
    }
    m_eChildrenLoaded = MChildLoaded;
    return 1;
}

int CMTreeNode::LoadLocChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse)
{
    if (Depth(m_eLevel) >= Depth(limit))
        return 1;
    const HL_TYPE child = LevelBelow(CLocationHierarchy(), m_eLevel);
    if (child == HL_NONE)
        return 1;
    CString sql;
    sql.Format("select lv%dloc_id,lv%dloc_userid from tsydata.lv%dloc%s ", child, child, child,
               static_cast<LPCTSTR>(ModelingNoLock()));
    CString where;
    where.Format(" WHERE lv%dloc_id = '%ld'", m_eLevel, m_lId);
    if (!ReadChildren(pDb, sql + where, child))
        return 0;
    if (bRecurse)
        for (auto& node : m_arrChildren)
            if (!node->LoadLocChildren(pDb, limit, bRecurse))
                return 0;
    return 1;
}

int CMTreeNode::LoadMerchChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse, std::vector<long>& path)
{
    if (Depth(m_eLevel) >= Depth(limit))
        return 1;
    const int k = CSubcubeRange::NormalizeLevel(m_eLevel);
    const CString noLock = ModelingNoLock();
    CString sql;
    HL_TYPE child;
    if (m_eLevel == kTotalMerchLevel) {
        sql = "SELECT lv1cmast_id, name FROM tsydata.lv1cmast ";
        child = static_cast<HL_TYPE>(11);
    } else {
        child = LevelBelow(CProductHierarchy(), m_eLevel);
        if (child == HL_NONE)
            return 1;
        if (k == 10) {
            sql.Format("select tsydata.lv10mast.lv10mast_id,tsydata.lv10mast.name from  tsydata.lv10mast WHERE  "
                       "tsydata.lv10mast.lv9ctree_id = %ld ",
                       m_lId);
        } else {
            sql.Format("SELECT TSYDATA.LV%dCTREE.LV%dCTREE_ID,TSYDATA.LV%dCMAST.NAME FROM TSYDATA.LV%dCTREE %s , "
                       "TSYDATA.LV%dCMAST%s  WHERE  ",
                       k, k, k, k, static_cast<LPCTSTR>(noLock), k, static_cast<LPCTSTR>(noLock));
            CString parent;
            if (k == 2)
                parent.Format("tsydata.lv%dctree.lv%dcmast_id = %ld ", 2, 1, m_lId);
            else
                parent.Format("tsydata.lv%dctree.lv%dctree_id = %ld ", k, k - 1, m_lId);
            CString join;
            join.Format(" AND  tsydata.lv%dctree.lv%dcmast_id = tsydata.lv%dcmast.lv%dcmast_id", k, k, k, k);
            sql += parent + join;
        }
    }
    if (!ReadChildren(pDb, sql, child))
        return 0;
    if (bRecurse)
        for (auto& node : m_arrChildren) {
            path.push_back(node->m_lId);
            const int result = node->LoadMerchChildren(pDb, limit, bRecurse, path);
            path.pop_back();
            if (!result)
                return 0;
        }
    return 1;
}

HL_TYPE CMTreeNode::GetLowestAllowedLevel(CDatabase* pDb, HL_TYPE limit, int treeType)
{
    if (treeType == LocationTree)
        return GetLowestAllowedLocationLevel(pDb, limit);
    if (treeType == MerchTree)
        return GetLowestAllowedMerchLevel(pDb, limit);
    return HL_NONE;
}

bool CMTreeNode::MembersBelow(CDatabase* pDb, const CString& countSql)
{
    long count = 0;
    try {
        ForEachModelingRow(pDb, countSql, [&](CRecordset& rows) { count = LongAt(rows, 0); });
    } catch (CDBException* e) {
        ReportModelingDbError(e);
        return false;
    }
    return count > 0;
}

HL_TYPE CMTreeNode::GetLowestAllowedLocationLevel(CDatabase* pDb, HL_TYPE limit)
{
    if (m_eLevel == limit)
        return limit;
    CWaitCursor wait;
    HL_TYPE lowest = m_eLevel;
    for (int level = m_eLevel + 1; level <= limit && level <= kLowestLocationLevel; ++level) {
        CString sql;
        sql.Format("SELECT COUNT(*) FROM TSYDATA.LV%dLOC  WHERE tsydata.lv%dloc.lv%dloc_id = '%ld'", level, level,
                   m_eLevel, m_lId);
        if (!MembersBelow(pDb, sql))
            break;
        lowest = static_cast<HL_TYPE>(level);
    }
    return Depth(lowest) < Depth(limit) ? lowest : limit;
}

HL_TYPE CMTreeNode::GetLowestAllowedMerchLevel(CDatabase* pDb, HL_TYPE limit)
{
    if (m_eLevel == limit)
        return limit;
    CWaitCursor wait;
    // Merchandise level numbers: 0 is "Total Merchandise".
    const int own = m_eLevel == kTotalMerchLevel ? 0 : m_eLevel - 10;
    const int last = limit == kTotalMerchLevel ? 0 : limit - 10;
    int lowest = own;
    for (int n = own + 1; n <= last; ++n) {
        CString sql;
        if (n == 1)
            sql = "SELECT COUNT(*) FROM TSYDATA.LV1CMAST ";
        else if (n == 10)
            sql = "SELECT COUNT(*) FROM TSYDATA.LV10MAST ";
        else
            sql.Format("SELECT COUNT(*) FROM TSYDATA.LV%dCTREE ", n);
        if (own > 0) {
            CString condition;
            if (n == 10 && own == 1)
                condition.Format(" WHERE tsydata.lv10mast.lv1cmast_id = '%ld'", m_lId);
            else if (n == 10)
                condition.Format(" WHERE tsydata.lv10mast.lv%dctree_id = '%ld'", own, m_lId);
            else if (own == 1)
                condition.Format(" WHERE tsydata.lv%dctree.lv%dcmast_id = '%ld'", n, own, m_lId);
            else
                condition.Format(" WHERE tsydata.lv%dctree.lv%dctree_id = '%ld'", n, own, m_lId);
            sql += condition;
        }
        if (!MembersBelow(pDb, sql))
            break;
        lowest = n;
    }
    const HL_TYPE level = lowest == 0 ? kTotalMerchLevel : static_cast<HL_TYPE>(lowest + 10);
    return Depth(level) < Depth(limit) ? level : limit;
}

void CMTreeNode::MakeTextLine(int depth, CString& line) const
{
    line.Empty();
    for (int i = 0; i < depth; ++i)
        line += '\t';
    line += m_strText;
    line += '\n';
}

void CMTreeNode::NodeToTextFile(CStdioFile& file, int depth) const
{
    CString line;
    MakeTextLine(depth, line);
    file.WriteString(line);
    for (const auto& child : m_arrChildren)
        child->NodeToTextFile(file, depth + 1);
}

void CMTreeNode::SubTreeToTextFile(LPCTSTR lpszPath) const
{
    CStdioFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return;
    NodeToTextFile(file, 0);
    file.Close();
}
