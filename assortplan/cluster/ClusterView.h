// CClusterView: the bubble view of a clustering plan's analysis step. Every cell of the X-group
// by Y-group grid is one cluster: the view paints the cells in their plan colours with their
// store counts, lets the planner drag a store from one cluster into another (each axis's store
// order following), colour a cluster, save the selected cells' stores as a named cluster,
// re-sort the stores by their KPIs and highlight the stores by a field.
#pragma once

#include "AssortmentDoc.h"
#include "cluster/BubbleView.h"

class CDV;

class CClusterView : public CBubbleView, public CAssortStep {
    DECLARE_DYNCREATE(CClusterView)
public:
    CClusterView();
    ~CClusterView() override;

    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void DrawCellBackground(CDC* pDC) override;
    // Writes the plan's stores; 0 when the write failed (told).
    int SaveStep() override;

    // The grid row a store moves to on an axis (1 X, 0 Y) when it joins the group (rows as
    // the store list's moves count them: row 2 holds index 0).
    int InsertionRow(int axis, int group, CStore* pStore) const;
    // The drop of the picked store at a logical point.
    void DropStore(CPoint point);
    int GetMoved() const { return m_bMoved; }

protected:
    int m_bMoved = 0;
    CBrush* m_pSelectedBrush = nullptr;  // owned
    CBrush* m_pCellBrush = nullptr;      // owned

    // The point of a mouse message in logical units of the view.
    CPoint LogicalPoint(CPoint point);
    // The KPI of a store on an axis at the axis level (key 0).
    void AxisValue(int axis, CStore* pStore, ::CDV& value) const;
    // Whether the key of the New Cluster dialog names a stored cluster: 1 yes, 0 no, -1 the
    // lookup failed (told).
    int ClusterIdTaken(const CString& clusterId);
    // The cluster and its stores in one transaction; FALSE when the write failed (told).
    BOOL WriteCluster(const CString& clusterId, const CString& description, int worksheet, const std::vector<long>& stores);

    afx_msg void OnClusteringCriteria();
    afx_msg void OnClusterEditor();
    afx_msg void OnSortByKpi();
    afx_msg void OnUpdateSortByKpi(CCmdUI* pCmdUI);
    afx_msg void OnCreateCluster();
    afx_msg void OnColor();
    afx_msg void OnHighlighting();
    afx_msg LRESULT OnClusterLButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
