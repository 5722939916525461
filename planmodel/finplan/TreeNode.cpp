#include "finplan/TreeNode.h"

#include "CellCursor.h"

#include "DataDef.h"
#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "MapJoin.h"
#include "SchemaMapping.h"

#include "afxwin.h"

namespace {

const char* const kMerchRootUserId = "Total Merchandise";

// Where the members of a level are read: the member id, the id of the parent member and the
// user id fields (0 when the level has none that can be read with the id).
struct TreeLevelFields {
    WORD id = 0;
    WORD parent = 0;
    WORD userId = 0;
};

// The level below a node's; HL_NONE when the tree has none.
HL_TYPE ChildLevel(HL_TYPE level, int treeType)
{
    if (treeType == CTreeNode::MerchandiseTree) {
        if (level == HL_MERCH_ROOT)
            return HL_MERCH1;
        return level >= HL_MERCH1 && level < HL_MERCH10 ? static_cast<HL_TYPE>(level + 1) : HL_NONE;
    }
    return level >= HL_LOCATION1 && level < HL_SECTION ? static_cast<HL_TYPE>(level + 1) : HL_NONE;
}

// Whether the two fields' tables are one, or the map joins them.
bool Joined(CLorvantiDb* pDb, WORD first, WORD second)
{
    CSchemaMapping* pMap = pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
    CMapField* pFirst = nullptr;
    CMapField* pSecond = nullptr;
    if (!pMap || !pMap->GetField(first, pFirst) || !pMap->GetField(second, pSecond))
        return false;
    if (pFirst->GetTable() == pSecond->GetTable())
        return true;
    CObList joins;
    pMap->GetAllJoins(joins);
    for (POSITION pos = joins.GetHeadPosition(); pos;) {
        const auto* pJoin = static_cast<const CMapJoin*>(joins.GetNext(pos));
        WORD field = 0;
        int left = 0, right = 0;
        pJoin->GetLeftJoin(field, left);
        pJoin->GetRightJoin(field, right);
        if ((left == pFirst->GetTable() && right == pSecond->GetTable()) ||
            (left == pSecond->GetTable() && right == pFirst->GetTable()))
            return true;
    }
    return false;
}

// The fields of the members of a level under a parent of parentLevel (HL_NONE: the member
// itself is read by its id).
TreeLevelFields FieldsOf(CLorvantiDb* pDb, HL_TYPE level, HL_TYPE parentLevel, int treeType)
{
    TreeLevelFields fields;
    if (treeType == CTreeNode::MerchandiseTree) {
        const bool top = level == HL_MERCH1;
        fields.id = CFieldIdConv::AppField2MapField(top ? 200 : 202, level, top ? 0x100 : 0x80);
        // The ancestor at tree level H is application field 192 + H; level 11 has no parent.
        if (!top && parentLevel != HL_NONE && parentLevel != HL_MERCH_ROOT)
            fields.parent = CFieldIdConv::AppField2MapField(192 + parentLevel, level, 0x80);
        fields.userId = CFieldIdConv::AppField2MapField(892, level, 0x100);
    } else {
        fields.id = CFieldIdConv::AppField2MapField(1, level, 0x2);
        // The id of the location above at level L is application field 3 + L.
        if (parentLevel != HL_NONE)
            fields.parent = CFieldIdConv::AppField2MapField(3 + parentLevel, level, 0x2);
        fields.userId = CFieldIdConv::AppField2MapField(67, level, 0x2);
    }
    if (fields.userId && fields.id && !Joined(pDb, fields.id, fields.userId))
        fields.userId = 0;
    return fields;
}

// Reads the members of the level whose key field equals the value (none: every member),
// handing each id and user id to onRow. FALSE when the query failed.
template <class OnRow>
BOOL ReadMembers(CLorvantiDb* pDb, HL_TYPE level, const TreeLevelFields& fields, WORD keyField, long key, OnRow onRow)
{
    CDataDef def(nullptr, level, 0);
    def.SetDb(pDb);
    def.AddField(fields.id);
    if (fields.userId)
        def.AddField(fields.userId);
    CCellCursor cursor(pDb, level, 0);
    cursor.m_nLevel = level;
    cursor.SetSQLFields(&def, 0, 0, 0);
    if (keyField) {
        CDV value(DV_LONG);
        value.SetNum(key);
        cursor.AddWhere(keyField, &value, 1, 0, 0, 0);
    }
    cursor.SetSort(fields.id, 1);
    try {
        if (!cursor.Open())
            return FALSE;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        cursor.SaveSQL();
        e->Delete();
        return FALSE;
    }
    cursor.SaveSQL();
    while (!cursor.IsEOF()) {
        long id = 0;
        if (const CDV* pId = cursor.GetValue(fields.id))
            pId->GetNum(&id);
        CString userId;
        if (const CDV* pUser = fields.userId ? cursor.GetValue(fields.userId) : nullptr)
            userId = pUser->GetString();
        onRow(id, userId);
        cursor.MoveNext();
    }
    cursor.Close();
    return TRUE;
}

}  // namespace

CTreeNode::CTreeNode(HL_TYPE level, long id, const CString& text) : m_level(level), m_lId(id), m_strText(text)
{
    if (level == HL_MERCH_ROOT)
        m_strUserId = kMerchRootUserId;
}

CTreeNode::~CTreeNode() = default;

BOOL CTreeNode::LoadChildren(HL_TYPE toLevel, int recursive, int treeType)
{
    CLorvantiDb* pDb = CLorvantiDb::GetDB();
    if (!pDb || !pDb->IsOpen())
        return FALSE;
    if (!LoadUserId(pDb, treeType))
        return FALSE;
    return LoadLevel(pDb, toLevel, recursive, treeType);
}

BOOL CTreeNode::LoadUserId(CLorvantiDb* pDb, int treeType)
{
    if (m_level == HL_MERCH_ROOT)
        return TRUE;
    const TreeLevelFields fields = FieldsOf(pDb, m_level, HL_NONE, treeType);
    if (!fields.id || !fields.userId)
        return TRUE;
    return ReadMembers(pDb, m_level, fields, fields.id, m_lId,
                       [this](long, const CString& userId) { m_strUserId = userId; });
}

BOOL CTreeNode::LoadLevel(CLorvantiDb* pDb, HL_TYPE toLevel, int recursive, int treeType)
{
    m_children.clear();
    const HL_TYPE childLevel = ChildLevel(m_level, treeType);
    if (childLevel == HL_NONE || childLevel > toLevel || m_level == toLevel)
        return TRUE;
    const TreeLevelFields fields = FieldsOf(pDb, childLevel, m_level, treeType);
    // A level without its id field, or a child level that names no parent, has no children.
    if (!fields.id || (!fields.parent && m_level != HL_MERCH_ROOT))
        return TRUE;
    BOOL read = ReadMembers(pDb, childLevel, fields, fields.parent, m_lId, [&](long id, const CString& userId) {
        auto child = std::make_unique<CTreeNode>(childLevel, id, CString());
        child->m_strUserId = userId;
        m_children.push_back(std::move(child));
    });
    if (!read || !recursive)
        return read;
    for (auto& child : m_children)
        if (!child->LoadLevel(pDb, toLevel, recursive, treeType))
            return FALSE;
    return TRUE;
}

void CTreeNode::NodesInSubTree(int& count) const
{
    count = 1;
    for (const auto& child : m_children) {
        int below = 0;
        child->NodesInSubTree(below);
        count += below;
    }
}

CTreeNode* CTreeNode::FindNode(HL_TYPE level, long id)
{
    if (m_level == level && m_lId == id)
        return this;
    for (auto& child : m_children)
        if (CTreeNode* pFound = child->FindNode(level, id))
            return pFound;
    return nullptr;
}
