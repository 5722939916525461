// CLEGridView: the tabular layout editor, a grid view of the global layout document that
// follows the graphical layout level by level and edits the same cells.
#pragma once

#include "afxwin.h"

#include "shell/MDILayoutWnd.h"

#include "SectionContext.h"

class CCubeCell;

class CLEGridView : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CLEGridView)
public:
    CLEGridView();
    ~CLEGridView() override;

    void OnDraw(CDC* pDC) override;
    // Takes its levels, drill planes and planogram cell from its layout frame.
    void OnInitialUpdate() override;

    const CArray<CDrillPlane*, CDrillPlane*>* GetDrillPlaneArray() const { return &m_frame.drillPlanes; }
    // The last drill step's cell.
    CCubeCell* GetRootCell() const override { return m_frame.LastDrillCell(); }
    HL_TYPE GetCurrentLevel() const override { return m_frame.level; }
    void SetToBeReadOnlyPlanogram() { m_bReadOnlyPlanogram = 1; }
    // Model-planogram mode: the grid shows a model planogram's fixtures and products.
    void SetModelGrid() { m_bModelGrid = 1; }

    // The planogram-section cell (level 7) the grid shows, taken from its frame.
    CCubeCell* m_pContextCell = nullptr;
    // Written by the cells' value lookup: the location-roll cell whose calculated value was
    // found (null when none); calculated fields above level 7 are then evaluated on it.
    CCubeCell* m_pCalcCell = nullptr;

    // The planogram the document loads fixtures and products of for this grid: its cell (its
    // application field 1 of level 7 is the key; may be null), the key text last used, and
    // 1 once a product plane was requested for the grid (the key is then no longer checked).
    CCubeCell* m_pPogCell = nullptr;
    CString m_strPogKey;
    int m_bPassedProductLevel = 0;
    int m_bReadOnlyPlanogram = 0;
    int m_bModelGrid = 0;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over
};
