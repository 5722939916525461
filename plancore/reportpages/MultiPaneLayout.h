// CMultiPaneLayout: the "Page setup" area of the report page composer. It holds the page's
// panes, draws the page in the proportions of a letter-size sheet with the panes and their
// contents' names, selects panes by clicks (Control adds and removes) and lets the planner
// drag an edge shared by panes, keeping the panes a gap-free tiling of the page.
#pragma once

#include "reportpages/PaneDef.h"

#include "afxwin.h"

#include <map>
#include <vector>

class CMultiPaneManager;

class CMultiPaneLayout : public CView {
public:
    // The drag of an edge: idle, edge hot (resize cursor shown), dragging, drag cancelled.
    enum DragState { DRAG_IDLE = 0, DRAG_HOT = 1, DRAG_DRAGGING = 2, DRAG_CANCELLED = 3 };

    CMultiPaneLayout();
    ~CMultiPaneLayout() override;

    // Replaces the placeholder control nID of the dialog by this window at its place.
    BOOL TakeOver(CMultiPaneManager* pDialog, UINT nID);

    std::vector<CPaneDef>& GetPanes() { return m_panes; }
    void SetPanes(const std::vector<CPaneDef>& panes) { m_panes = panes; }
    // The indices of the selected panes, in list order.
    std::vector<int> GetSelectedPanes() const;
    int GetSelectedCount() const { return static_cast<int>(GetSelectedPanes().size()); }
    // Ends a drag without moving anything; false when no drag was under way.
    bool CancelDrag();

    int GetDragState() const { return m_nDragState; }
    // The page as drawn last, in client pixels.
    const CRect& GetPageRect() const { return m_rcPage; }
    // The pane's rectangle in client pixels on the page as drawn last.
    CRect PaneToPixels(const CPaneDef& pane) const;

    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;

private:
    // Corners on a line: coordinate along the line -> corner kind -> pane index.
    using CornerMap = std::map<int, std::map<int, int>>;

    void ResetEdge();
    void FindEdges(CPoint point);
    // A draggable segment of the line around the point; sets the hot edge when found.
    bool AnalyseLine(const CornerMap& corners, int nLine, int nAt, bool bVertical, CPoint point);
    void EndDrag(CPoint point);
    void ClickPanes(UINT nFlags, CPoint point);

    CMultiPaneManager* m_pDialog = nullptr;
    CRect m_rcPage;
    int m_nPageWidth = 0;   // W and H of the drawn page before its 1-pixel inset
    int m_nPageHeight = 0;
    int m_nDragState = DRAG_IDLE;
    HCURSOR m_hSavedCursor = nullptr;  // the cursor before an edge's, put back when it is left
    bool m_bCursorSaved = false;
    std::vector<CPaneDef> m_panes;
    std::vector<MBoundingRect> m_savedRects;
    CRect m_rcHotEdge;
    CRect m_rcMovingEdge;
    int m_nEdgeDirection = -1;  // 1 vertical edge, 0 horizontal, -1 none
    CPoint m_ptPress{-1, -1};
    int m_nVerticalX = 0;
    CornerMap m_verticalCorners;
    int m_nHorizontalY = 0;
    CornerMap m_horizontalCorners;
    CFont m_labelFont;
};
