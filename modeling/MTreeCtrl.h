// The check-box tree of the merchandise and location page: it fills itself from a hierarchy
// loader, down to the loader's lowest level, and keeps the modeling level rules when clicked.
// With a single modeled merchandise level (AUTO_MERCH_LEVEL_HIGH equal to _LOW) checks spread
// down and up as usual; in a level range at most one store is checked, a merchandise member
// is checked alone (its ancestors show partly checked) and members above the range or stores'
// ancestors refuse the click with a message.
#pragma once

#include "CheckBoxTreeCtrl.h"

class CMDataextractor;
class CMTreeNode;

class CMTreeCtrl : public CCheckBoxTreeCtrl {
    DECLARE_DYNAMIC(CMTreeCtrl)
public:
    // Fills the tree; nonzero when a root was inserted. The argument is not used.
    int Initialize(int nUnused);
    // Clears every check.
    void ClearTree();
    // 1 when an item below the item is checked (partly checked ones do not count).
    int IsAnythingChecked(HTREEITEM hItem);
    int IsValidData() const { return m_bValidData; }
    void SetReadOnly(int bReadOnly) { m_bReadOnly = bReadOnly; }
    // Stores the state and spreads it by the level rules; the sheet hears that a check changed.
    void SetCheckState(HTREEITEM hItem, int nState) override;
    CMTreeNode* NodeOf(HTREEITEM hItem) const { return reinterpret_cast<CMTreeNode*>(GetItemUserData(hItem)); }

    CMDataextractor* m_pExtractor = nullptr;  // not owned

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree(HTREEITEM hItem);
    void FillChecks(HTREEITEM hItem);
    void SetParents(HTREEITEM hItem);
    int GetSiblingsCheck(HTREEITEM hItem) const;
    bool LevelRange() const { return m_nMerchLevelHigh != m_nMerchLevelLow; }
    bool IsMerchNode(const CMTreeNode* pNode) const;

    int m_bReadOnly = 0;
    int m_bValidData = 0;
    int m_nMerchLevelHigh = 5;
    int m_nMerchLevelLow = 5;
};
