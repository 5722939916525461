// CLEGridView: the tabular layout editor, a grid view of the global layout document that
// follows the graphical layout level by level and edits the same cells.
#pragma once

#include "afxwin.h"

#include "MDILayoutWnd.h"

#include "PogKeyContext.h"
#include "SectionContext.h"

class CCubeCell;
class COverlaySet;
class CPrintInfo;

// The planogram the document loads fixtures and products of for this grid is its
// CPogKeyContext.
class CLEGridView : public CView, public CSectionContext, public CPogKeyContext {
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

    int m_bReadOnlyPlanogram = 0;
    int m_bModelGrid = 0;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }

    // Header and footer sets of the grid's printout. The grid owns the set given to
    // SetOverlaySet (one held before goes, unless it is the same); the non-default set is
    // borrowed and used instead while its use is on.
    void SetOverlaySet(COverlaySet* pSet);
    COverlaySet* GetOverlaySet() const { return m_pHeaderFooterSet; }
    void SetNonDefaultHFSet(COverlaySet* pSet) { m_pNonDefaultHFSet = pSet; }
    void UseNonDefaultHFSet(int bUse) { m_bUseNonDefaultHFSet = bUse; }
    COverlaySet* GetNonDefaultHFSet() const { return m_pNonDefaultHFSet; }
    int IsUsingNonDefaultHFSet() const { return m_bUseNonDefaultHFSet; }
    // The set the printout uses: the non-default one while its use is on, else the grid's
    // own; TRUE when there is one.
    BOOL GetHeaderFooterConfigSet();
    // The set the job that began last printed with; null when none.
    COverlaySet* GetPrintHFSet() const { return m_pPrintHFSet; }
    // Prepares the printed pages with the header/footer set in use.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }

protected:
    CLayoutFrameParams m_frame;  // what the frame handed over

private:
    COverlaySet* m_pHeaderFooterSet = nullptr;  // owned
    COverlaySet* m_pNonDefaultHFSet = nullptr;  // borrowed
    int m_bUseNonDefaultHFSet = 0;
    COverlaySet* m_pPrintHFSet = nullptr;
};
