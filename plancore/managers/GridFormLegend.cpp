// The highlight legend of the grid form views on their printed pages.
#include "managers/GridFormView.h"

#include "viewcfg/LegendBox.h"

#include "GridHtml.h"

#include "print/PrintInfo.h"

void CGridFormView::AddLegendPage(CDC* pDC, CPrintInfo* pInfo)
{
    m_nLegendOnlyPage = m_pGrid ? AddGridLegendPage(*m_pGrid, m_pLegend, pDC, pInfo) : 0;
}

void CGridFormView::PrintLegend(CDC* pDC, CPrintInfo* pInfo) { PrintGridLegend(m_pLegend, pDC, pInfo); }

void CGridFormView::DeleteLegend()
{
    if (!m_pLegend)
        return;
    if (m_pLegend->GetSafeHwnd())
        m_pLegend->DestroyWindow();
    delete m_pLegend;
    m_pLegend = nullptr;
}
