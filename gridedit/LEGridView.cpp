#include "LEGridView.h"

#include "DrillPlane.h"

#include "OverlaySet.h"

IMPLEMENT_DYNCREATE(CLEGridView, CView)

CLEGridView::CLEGridView() = default;

CLEGridView::~CLEGridView() { delete m_pHeaderFooterSet; }

void CLEGridView::SetOverlaySet(COverlaySet* pSet)
{
    if (pSet == m_pHeaderFooterSet)
        return;
    if (m_pNonDefaultHFSet == m_pHeaderFooterSet)
        m_pNonDefaultHFSet = nullptr;
    if (m_pPrintHFSet == m_pHeaderFooterSet)
        m_pPrintHFSet = nullptr;
    delete m_pHeaderFooterSet;
    m_pHeaderFooterSet = pSet;
}

BOOL CLEGridView::GetHeaderFooterConfigSet()
{
    m_pPrintHFSet = m_bUseNonDefaultHFSet && m_pNonDefaultHFSet ? m_pNonDefaultHFSet : m_pHeaderFooterSet;
    return m_pPrintHFSet != nullptr;
}

void CLEGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    GetHeaderFooterConfigSet();
    CView::OnBeginPrinting(pDC, pInfo);
}

// The rows and columns are drawn by the grid the view gets from the grid kit.
void CLEGridView::OnDraw(CDC*) {}

void CLEGridView::OnInitialUpdate()
{
    if (CMDILayoutWnd::ReadParams(this, m_frame)) {
        m_pContextCell = m_frame.pPlanogramCell;
        m_pPogCell = m_frame.pPlanogramCell;
    }
    CView::OnInitialUpdate();
}

