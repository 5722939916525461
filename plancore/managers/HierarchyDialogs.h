// The hierarchy pickers: modal dialogs in which the user picks one node of the location
// hierarchy (CLocationHierarchyDialog) or of the merchandise tree (CMerchandiseHierarchyDialog)
// from a tree that is read level by level as the user opens it. The caller reads the chosen
// node's id, level and text after IDOK.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include "HierarchyLevel.h"
#include "TreeSortPref.h"

#include <functional>

class CRecordset;

// Runs a query on the application's connection and hands each row's first nColumns texts over.
// Raises CDBException.
void ReadHierarchyRows(const CString& sql, int nColumns, const std::function<void(const CString* columns)>& onRow);

// The item data of a location tree item.
struct LocationTreeItem {
    int level = 0;     // 0 for the root "Total Company"
    long id = 0;       // the location id
    int expanded = 0;  // its children have been read
};

// The item data of a merchandise tree item.
struct MerchandiseTreeItem {
    int level = 0;     // 0 for the root, 1 to 10 for the tree levels 11 to 20
    long merchId = 0;  // the node's member id (lv<n>cmast_id)
    long treeId = 0;   // the id of the node's row in the tree table
    int expanded = 0;
};

class CLocationHierarchyDialog : public CDialog {
public:
    enum { IDD = 30003 };

    // With bRestrictToLogon every level down to the user's initial location shows only that
    // location and its ancestors.
    explicit CLocationHierarchyDialog(int bRestrictToLogon = 0, CWnd* pParent = nullptr);
    ~CLocationHierarchyDialog() override {}

    CTreeCtrl m_ctlTree;
    long m_nSelectedId = 0;
    CString m_strSelectedText;
    HL_TYPE m_nSelectedLevel = HL_NONE;
    CString m_strParentText;  // the chosen item's parent text, when the item has a sibling
    int m_bHasSiblings = 0;
    int m_bRestrictToLogon;
    CTreeSortPref m_sortPref{CTreeSortPref::LocationTree};

    // Reads the children of the item (none: the item under the mouse, else the selected one)
    // once. Raises CDBException when the query fails.
    void ExpandItem(HTREEITEM hItem = nullptr);
    // The query that reads the children of an item of level nLevel and id nId.
    CString ChildQuery(int nLevel, long nId) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnDestroy();
    afx_msg void OnDblclkLHtree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLocationItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteData(HTREEITEM hItem);
};

class CMerchandiseHierarchyDialog : public CDialog {
public:
    enum { IDD = 30002 };

    // nRequiredLevel is a tree level 1 to 10 (the hierarchy level less 10): the tree is never
    // opened below it, and unless bAnyLevel only an item of that level can be chosen.
    CMerchandiseHierarchyDialog(int bAnyLevel, int nRequiredLevel, CWnd* pParent = nullptr);
    ~CMerchandiseHierarchyDialog() override {}

    long m_nSelectedId = 0;
    long m_nSelectedTreeId = 0;
    CString m_strSelectedText;
    int m_nSelectedLevel = 0;  // 0 for the root, which only bAnyLevel allows
    CTreeCtrl m_ctlTree;
    int m_bAnyLevel;
    int m_nRequiredLevel;
    CTreeSortPref m_sortPref{CTreeSortPref::MerchandiseTree};

    void ExpandItem(HTREEITEM hItem = nullptr);
    CString ChildQuery(int nLevel, long nMerchId) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnDestroy();
    afx_msg void OnDblclkMHtree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMerchandiseItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydown(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void DeleteData(HTREEITEM hItem);
};
