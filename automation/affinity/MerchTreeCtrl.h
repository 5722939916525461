// CMerchTreeCtrl: the merchandise tree of the layout affinity group manager, read one level at
// a time as the user opens its nodes, down to a last level. Every item's data is a CMerchItem
// the tree owns; the dialog inserts the root item.
#pragma once

#include "afxcmn.h"

#include "TreeSortPref.h"

class CLayoutAffinityGrpMgrDlg;
class CLorvantiDb;

class CMerchTreeCtrl : public CTreeCtrl {
public:
    // The connection is not owned; nLastLevel is the deepest level shown.
    CMerchTreeCtrl(CLayoutAffinityGrpMgrDlg* pOwner, CLorvantiDb* pDb, int nLastLevel);
    ~CMerchTreeCtrl() override;

    // Reads the children of the item once (a database error is reported; what was read
    // stays), then removes the expand button of an item that has none.
    void LoadChildItems(HTREEITEM hItem);
    // The query of the children of a node of the level and master id.
    CString ChildQuery(int nLevel, int nId) const;

protected:
    afx_msg void OnItemexpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The item under the mouse, else the selected one.
    HTREEITEM ItemAtCursor() const;
    void FreeRecords(HTREEITEM hItem);

    CLayoutAffinityGrpMgrDlg* m_pOwner;
    CLorvantiDb* m_pDb;
    int m_nLastLevel;
    CTreeSortPref m_sortPref{CTreeSortPref::MerchandiseTree};
};
