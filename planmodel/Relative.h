// CRelative: a parent pointer and a set of children; the base of cells and cubes. The children
// form a set: each is held once, and they are visited in the set's order, not in the order
// they were added.
#pragma once

#include "afx.h"

class CRelative : public CObject {
public:
    CRelative() = default;
    // Empties and frees the child set; neither deletes the children nor leaves the parent.
    ~CRelative() override;

    virtual CRelative* GetParent() const { return m_pParent; }

    // Adds a child (nothing when it is one already); RemoveChild takes it out of the set.
    void AddChild(CRelative* pChild);
    void RemoveChild(CRelative* pChild);
    BOOL IsChild(const CRelative* pChild) const;
    // Whether the relative is the parent; IsAncestor: anywhere up the parent chain.
    BOOL IsParent(const CRelative* pRelative) const { return pRelative == m_pParent; }
    BOOL IsAncestor(const CRelative* pRelative) const;

    // Leaves the old parent's child set, keeps the new parent (null allowed) and joins its set.
    void SetParent(CRelative* pParent);

    // The children in the set's order: null (and a null position) when there are none.
    CRelative* GetFirstChild(POSITION& pos) const;
    CRelative* GetNextChild(POSITION& pos) const;
    int GetNumChildren() const;

private:
    CMapPtrToPtr* m_pChildren = nullptr;  // each child maps to itself; made on the first child
    CRelative* m_pParent = nullptr;       // not owned
};
