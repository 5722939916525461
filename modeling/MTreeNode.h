// One member of the merchandise or location hierarchy as the modeling wizard's trees show it:
// its level, id and text, with the children read so far (owned). Besides the walk over the
// loaded children it searches, collects by level, dumps a subtree as text, reads a whole
// subtree at once and tells the deepest level that holds members below it.
#pragma once

#include "HierarchyLevel.h"

#include "core/String.h"

#include <memory>
#include <vector>

class CDatabase;
class CStdioFile;

enum MCHILDLOADED { MChildNotLoaded = 0, MChildLoaded = 1 };

class CMTreeNode {
public:
    enum TreeTypes { LocationTree = 0, MerchTree = 1 };
    // The single node above merchandise level 1.
    static constexpr HL_TYPE kTotalMerchLevel = static_cast<HL_TYPE>(70);

    CMTreeNode() = default;
    CMTreeNode(HL_TYPE level, long id, const CString& text) : m_eLevel(level), m_lId(id), m_strText(text) {}
    CMTreeNode(const CMTreeNode&) = delete;
    CMTreeNode& operator=(const CMTreeNode&) = delete;

    HL_TYPE GetHierarchyLevel() const { return m_eLevel; }
    void SetLevel(HL_TYPE level) { m_eLevel = level; }
    long GetPrimaryKey() const { return m_lId; }
    void SetID(long id) { m_lId = id; }
    const CString& GetLocUserId() const { return m_strText; }
    void SetStr(const CString& text) { m_strText = text; }
    int GetChecked() const { return m_bChecked; }
    void SetChecked(int bChecked) { m_bChecked = bChecked; }
    bool IsChildrenLoaded() const { return m_eChildrenLoaded == MChildLoaded; }
    void SetChildrenLoaded(MCHILDLOADED state) { m_eChildrenLoaded = state; }
    CMTreeNode* GetParent() const { return m_pParent; }
    unsigned short GetNumChildren() const { return static_cast<unsigned short>(m_arrChildren.size()); }

    // Takes the child and becomes its parent.
    CMTreeNode* AddChildNode(std::unique_ptr<CMTreeNode> child);
    // The walk over the loaded children; null at the end.
    CMTreeNode* GetFirstChild();
    CMTreeNode* GetNextChild();
    // Deletes the children and their subtrees.
    void TrimChildren() { m_arrChildren.clear(); }

    // Depth first, the node before its children: the first node of the level and id.
    CMTreeNode* FindNode(HL_TYPE level, long id);
    int IsInTree(HL_TYPE level, long id) { return FindNode(level, id) ? 1 : 0; }
    // Appends the loaded nodes of the level in the subtree, in tree order.
    void GetNodesAtLevel(HL_TYPE level, std::vector<CMTreeNode*>& out);
    // The node itself at its own level, the nearest ancestor of exactly that level above it,
    // null for a level below the node or when no ancestor has it.
    CMTreeNode* GetParentAtLevel(HL_TYPE level);
    // Adds the node and every loaded descendant to count.
    void NodesInSubTree(int& count) const;

    // Reads the whole subtree at once, down to the limit level (recurse 0: the children only).
    // 0 when a database error (shown) stopped it.
    int LoadChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse, int treeType);
    int LoadLocChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse);
    int LoadMerchChildren(CDatabase* pDb, HL_TYPE limit, int bRecurse, std::vector<long>& path);

    // The deepest level from the node down to limit at which members lie below the node,
    // counted level by level; the limit itself for a node at the limit, 0 for another type.
    HL_TYPE GetLowestAllowedLevel(CDatabase* pDb, HL_TYPE limit, int treeType);
    HL_TYPE GetLowestAllowedLocationLevel(CDatabase* pDb, HL_TYPE limit);
    HL_TYPE GetLowestAllowedMerchLevel(CDatabase* pDb, HL_TYPE limit);

    // depth tabs, the text and a newline.
    void MakeTextLine(int depth, CString& line) const;
    void NodeToTextFile(CStdioFile& file, int depth) const;
    // Writes the subtree, one line a node; nothing when the file cannot be made.
    void SubTreeToTextFile(LPCTSTR lpszPath) const;

    HL_TYPE m_eLevel = static_cast<HL_TYPE>(0);
    long m_lId = 0;
    CString m_strText;
    int m_bChecked = 0;
    MCHILDLOADED m_eChildrenLoaded = MChildNotLoaded;
    std::vector<std::unique_ptr<CMTreeNode>> m_arrChildren;
    CMTreeNode* m_pParent = nullptr;
    int m_nChildCursor = 0;

private:
    // Reads the query's (id, text) rows into children of the level; 0 on a database error.
    int ReadChildren(CDatabase* pDb, const CString& sql, HL_TYPE childLevel);
    // Whether members of the level lie below the node; FALSE also after a database error.
    bool MembersBelow(CDatabase* pDb, const CString& countSql);
};
