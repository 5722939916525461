// CTreeNode: a node of a location or merchandise tree with the subtree below it, loaded from
// the database level by level down to a chosen level: its level, member id, text and the
// member's user id (the location or merchandise code).
#pragma once

#include "HierarchyLevel.h"

#include "afx.h"

#include <memory>
#include <vector>

class CLorvantiDb;

class CTreeNode {
public:
    enum TreeType { LocationTree = 0, MerchandiseTree = 1 };

    CTreeNode(HL_TYPE level, long id, const CString& text);
    ~CTreeNode();
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    // Loads the node's own user id and its children from the database layer's current
    // connection, down to toLevel: with recursive non-zero every level in between, else the
    // next level only. Children loaded before are replaced. The merchandise root (70) has the
    // members of level 11 as children. FALSE when the connection is missing or a query
    // failed (reported by the cursor); the levels read until then stay.
    BOOL LoadChildren(HL_TYPE toLevel, int recursive, int treeType);

    // The number of nodes of the subtree, this node included.
    void NodesInSubTree(int& count) const;
    // The node of the subtree with that level and id; null when there is none.
    CTreeNode* FindNode(HL_TYPE level, long id);
    const CString& GetLocUserId() const { return m_strUserId; }

    HL_TYPE GetLevel() const { return m_level; }
    long GetId() const { return m_lId; }
    const CString& GetText() const { return m_strText; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CTreeNode* GetChild(int index) const { return m_children[static_cast<size_t>(index)].get(); }

private:
    // The node's own user id, read from its level's table; nothing for the merchandise root.
    BOOL LoadUserId(CLorvantiDb* pDb, int treeType);
    BOOL LoadLevel(CLorvantiDb* pDb, HL_TYPE toLevel, int recursive, int treeType);

    HL_TYPE m_level;
    long m_lId;
    CString m_strText;
    CString m_strUserId;
    std::vector<std::unique_ptr<CTreeNode>> m_children;
};
