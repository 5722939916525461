// CTabgridView: the money-plan tab grid of the global document. It starts from the levels,
// drill planes and planogram cell its layout frame hands over; the last plane's location
// expressions are the stores it plans for. Its records are rows, its columns the field
// definitions of its layout; Find (32798) opens the one modeless Find window, which asks the
// view to carry out each request (WM_USER + 35) and tells it when it goes (WM_USER + 36).
#pragma once

#include "MDILayoutWnd.h"

#include "GXGridView.h"

#include <memory>

class CDialog;
class CGridCfg;

class CTabgridView : public CGXGridView {
    DECLARE_DYNCREATE(CTabgridView)
public:
    CTabgridView();
    ~CTabgridView() override;

    // Copies its frame's levels, drill planes and planogram cell.
    void OnInitialUpdate() override;

    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    HL_TYPE GetCurrentLevel() const { return m_frame.level; }
    CCubeCell* GetPlanogramCell() const { return m_frame.pPlanogramCell; }

    // The field layout of the columns (null: none); the view owns the one given.
    CGridCfg* GetLayout() const { return m_pLayout.get(); }
    void SetLayout(std::unique_ptr<CGridCfg> pLayout);
    // The Find window while it is open.
    CDialog* GetFindDialog() const { return m_pGoToDlg; }

    BOOL m_bFrozen = FALSE;  // the columns left of the current one stay in place
    BOOL m_bLocked = FALSE;  // the layout is fixed: orientation, totals and summary stay as they are
    int m_nPlanState = 0;    // the plan's state: 0 normal

protected:
    // Find: the open window gets the focus, else the application's is opened and shown.
    afx_msg void OnGoto();
    // The request of the Find window carried out on the grid: a record by number, or the next
    // row whose cell of the chosen shown field contains the text.
    afx_msg LRESULT GoToData(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT NullifyGoTo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)

private:
    std::unique_ptr<CGridCfg> m_pLayout;
    CDialog* m_pGoToDlg = nullptr;  // deletes itself with its window
};
