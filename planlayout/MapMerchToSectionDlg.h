// "Map Merchandise to Section": the floating window of a layout view from which a planner drags
// merchandise members onto the view's sections with a share of the section. The merchandise
// tree reads each level from the database when a node is first opened; only members of the
// plannable levels (AUTO_MERCH_LEVEL_HIGH to AUTO_MERCH_LEVEL_LOW) are dragged.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

#include "TreeSortPref.h"

#include <memory>

class CCubeCell;
class CLayout;
class COleDataSource;

class CMapMerchToSectionDlg : public CDialog {
public:
    enum { IDD = 519 };
    enum { kTree = 795, kLayer = 794, kPercent = 796, kSumSpace = 793, kHelp = 9 };
    // One node's data: its merchandise level (0 the root), master id, tree id, children read.
    struct Node {
        int level = 0;
        long masterId = 0;
        long treeId = 0;
        int loaded = 0;
    };

    CMapMerchToSectionDlg(CLayout* pView, const CString& activeLayer);
    ~CMapMerchToSectionDlg() override;

    // Makes the modeless window (shown) over the view's frame.
    BOOL CreateForView();
    void SetActiveLayer(const CString& name);
    // The percentage box as a number.
    double GetPercentOfSection();
    // Opens the node (the selected one when null): reads its children once.
    void OpenNode(HTREEITEM hItem);
    // Starts the drag of the node as a planner's drag from the tree does; false when it may not
    // start (percentage out of range, a level above the highest plannable one, no member).
    bool BeginNodeDrag(HTREEITEM hItem);
    // The data source of the last drag (owned), null before the first.
    COleDataSource* GetDragSource() const { return m_pDragSource; }
    const Node* NodeOf(HTREEITEM hItem) const;
    CTreeCtrl& Tree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    void PostNcDestroy() override;
    afx_msg void OnDestroy();
    afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPercentChanged();
    afx_msg void OnSumSpace();
    afx_msg void OnHelp();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM NodeAtCursor() const;
    void FreeNodes(HTREEITEM hItem);
    void ReleaseDragSource();
    // Whether the text is a share the box takes: empty, or digits with at most one point and
    // the allowed decimals, above 0 and at most 100.
    bool AcceptedPercent(const CString& text) const;

    CLayout* m_pView;  // the owning view
    CTreeCtrl m_tree;
    CEdit m_percent;
    CString m_strActiveLayer;
    CString m_strLastPercent = "100";
    int m_nHighLevel = 5;
    int m_nLowLevel = 5;
    int m_nDecimals = 2;
    int m_nTreeMargin = 0;
    int m_nBottomMargin = 0;
    int m_bResizing = 0;
    int m_bInPercentChange = 0;
    CTreeSortPref m_sortPref{CTreeSortPref::MerchandiseTree};
    COleDataSource* m_pDragSource = nullptr;  // owned
};
