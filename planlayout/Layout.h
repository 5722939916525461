// CLayout: the layout view of the global layout document: the store or planogram layout of one
// hierarchy level under a root cell.
#pragma once

#include "afxwin.h"

#include "shell/MDILayoutWnd.h"

#include "SectionContext.h"

class CCubeCell;

class CLayout : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CLayout)
public:
    CLayout();
    ~CLayout() override;

    void OnDraw(CDC* pDC) override;
    // Takes its levels, drill planes and planogram cell from its layout frame.
    void OnInitialUpdate() override;

    // The drill-down steps the view went through; the last one shows.
    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    // The cell at the root of what the view shows: the last drill step's cell.
    CCubeCell* GetRootCell() const override { return m_frame.LastDrillCell(); }
    // The location level whose objects the view shows.
    HL_TYPE GetCurrentLevel() const override { return m_frame.level; }
    // The window title after the cell: its name (application field 73), else its code (67),
    // else its key (1), as far as the cell was read with them.
    void SetTitle(const CCubeCell* pCell);
    // Read-only for planogram edits; for the current level by the user's edit right on it.
    void SetToBeReadOnlyPlanogram() { m_bReadOnlyPlanogram = 1; }
    void SetToBeReadOnlyLevel();
    // Places this main view and its frame's side views in the frame's client area (or in
    // 0, 0, right, bottom when given): an open left side view takes the first quarter of the
    // width, an open right one the last quarter, the main view what lies between.
    void ResizeLayouts(long right, long bottom);

    // The planogram-section cell (level 7) the view was opened for; null when it has none.
    // The cells' value lookup reads it as the section context of the values it shows.
    CCubeCell* m_pContextCell = nullptr;
    CCubeCell* m_pPlanogramCell = nullptr;  // the planogram the view shows (set by the opener)
    int m_bPlanogram = 0;                   // planogram mode (planogram opening, batch printing)
    int m_nSideView = 0;                    // 0 main view, 1 and 2 side views
    int m_bReadOnlyPlanogram = 0;
    int m_bReadOnlyLevel = 0;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over
};
