// CLayout: the layout view of the global layout document: the store or planogram layout of one
// hierarchy level under a root cell.
#pragma once

#include "afxwin.h"

#include "SectionContext.h"

class CCubeCell;

class CLayout : public CView, public CSectionContext {
    DECLARE_DYNCREATE(CLayout)
public:
    CLayout();
    ~CLayout() override;

    void OnDraw(CDC* pDC) override;

    // The planogram-section cell (level 7) the view was opened for; null when it has none.
    // The cells' value lookup reads it as the section context of the values it shows.
    CCubeCell* m_pContextCell = nullptr;

    CCubeCell* GetContextCell() const override { return m_pContextCell; }
};
