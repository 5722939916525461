// CLEGridView: the tabular layout editor, a grid view of the global layout document that
// follows the graphical layout level by level and edits the same cells.
#pragma once

#include "afxwin.h"

#include "SectionContext.h"

class CCubeCell;

class CLEGridView : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CLEGridView)
public:
    CLEGridView();
    ~CLEGridView() override;

    void OnDraw(CDC* pDC) override;

    // The planogram-section cell (level 7) the grid shows, taken from its frame.
    CCubeCell* m_pContextCell = nullptr;
    // Written by the cells' value lookup: the location-roll cell whose calculated value was
    // found (null when none); calculated fields above level 7 are then evaluated on it.
    CCubeCell* m_pCalcCell = nullptr;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }
};
