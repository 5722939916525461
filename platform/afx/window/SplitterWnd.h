// CSplitterWnd: a static splitter, a grid of panes (views, usually) made once, whose rows and
// columns the user resizes by dragging the bars between them.
#pragma once

#include "window/FrameWnd.h"

#include <vector>

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // Makes the splitter window with nRows by nCols empty panes (at most 16 each); the panes
    // are then made with CreateView.
    virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                              UINT nID = AFX_IDW_PANE_FIRST);
    // Makes the pane at (row, col) of the class (a CWnd class with dynamic creation); its ideal
    // size becomes the row's height and the column's width.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    // The pane's window, or null when it was not made (or the place is outside the grid).
    CWnd* GetPane(int row, int col) const;
    // The child id of a pane: AFX_IDW_PANE_FIRST + 16 * row + col.
    int IdFromRowCol(int row, int col) const;
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol);

    // Ideal and smallest height of a row (width of a column) in pixels; RecalcLayout applies them.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    // Places the panes: every row and column but the last at its ideal size (the last takes
    // what is left), a bar between them; one that does not reach its smallest size is hidden.
    virtual void RecalcLayout();

    // The frame's active view when it is one of the panes, else the pane holding the focus.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // Makes the pane (pWnd, or the one at row, col) the frame's active view, or gives it the
    // focus when it is not a view.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    // Whether ID_NEXT_PANE (ID_PREV_PANE with bPrev) has another shown pane to go to.
    virtual BOOL CanActivateNext(BOOL bPrev = FALSE);
    // Activates the next shown pane in row order (the previous one with bPrev), wrapping round.
    virtual void ActivateNext(BOOL bPrev = FALSE);

    static constexpr int kBarSize = 6;   // width of the bar between two panes

    // A row or column of panes.
    struct Track {
        int ideal = 0;
        int min = 0;
        int cur = 0;     // size the last layout gave
        int start = 0;   // where the last layout put it
    };

protected:
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<Track> m_rows;
    std::vector<Track> m_cols;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // The panes that can take the focus, in row order.
    std::vector<CWnd*> ShownPanes() const;
    // The bar under the point: a column bar (index of the column left of it), or a row bar.
    bool HitBar(CPoint point, int& col, int& row) const;
    int m_dragCol = -1;
    int m_dragRow = -1;
};
