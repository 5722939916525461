// CTabgridView: the money-plan tab grid of the global document. It starts from the levels,
// drill planes and planogram cell its layout frame hands over; the last plane's location
// expressions are the stores it plans for.
#pragma once

#include "MDILayoutWnd.h"

#include "GXGridView.h"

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

    BOOL m_bFrozen = FALSE;  // the columns left of the current one stay in place
    BOOL m_bLocked = FALSE;  // the layout is fixed: orientation, totals and summary stay as they are
    int m_nPlanState = 0;    // the plan's state: 0 normal

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over (the view's own copies)
};
