// CItemEditor: the floating item editor, a grid of one item's fields.
#pragma once

#include "afxwin.h"

#include "SectionContext.h"

class CCubeCell;

class CItemEditor : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CItemEditor)
public:
    // Scan: a scan manager was given; edit: none, not read-only; browse: read-only.
    enum ITEM_EDITOR_MODES { modeScan = 0, modeEdit = 1, modeBrowse = 2 };

    CItemEditor();
    ~CItemEditor() override;

    void OnDraw(CDC* pDC) override;

    // The planogram-section cell of the layout the editor serves, written by the layout's
    // owner; the cells' value lookup takes it as the section context.
    CCubeCell* m_pContextCell = nullptr;
    // Written by the cells' value lookup: the location-roll cell whose calculated value was
    // found (null when none); calculated fields above level 7 are then evaluated on it.
    CCubeCell* m_pCalcCell = nullptr;

    ITEM_EDITOR_MODES GetMode() const { return m_eMode; }

    CCubeCell* GetContextCell() const override { return m_pContextCell; }
    CCubeCell* GetCalcCell() const override { return m_pCalcCell; }
    void SetCalcCell(CCubeCell* pCell) override { m_pCalcCell = pCell; }

private:
    ITEM_EDITOR_MODES m_eMode = modeBrowse;
};
