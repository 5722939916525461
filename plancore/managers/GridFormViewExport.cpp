// The grid form view's HTML export and printing.
#include "managers/GridFormView.h"

#include "GridHtml.h"
#include "viewcfg/LegendBox.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "print/PrintInfo.h"


void CGridFormView::OnExportHtml()
{
    CFileDialog dialog(FALSE, ".html", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "HTML Files (*.html)|*.html||",
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    if (!ExportHtml(dialog.GetPathName()))
        AfxMessageBox("The file " + dialog.GetPathName() + " could not be written.", MB_OK | MB_ICONEXCLAMATION);
}

BOOL CGridFormView::ExportHtml(LPCTSTR pszPath)
{
    if (!m_pGrid)
        return FALSE;
    CGridHtmlTable table;
    table.layout = Layout();
    table.columnWidth = [this](ROWCOL col) { return GetColumnWidth(static_cast<int>(col)); };
    table.pLegend = m_pLegend;
    return WriteGridHtmlTable(pszPath && *pszPath ? pszPath : "grid.html", table);
}

BOOL CGridFormView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(0xFFFF);
    if (pInfo->m_pPD)
        pInfo->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
    return DoPreparePrinting(pInfo);
}

void CGridFormView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pGrid)
        return;
    if (CGXProperties* pProperties = m_pGrid->GetParam() ? m_pGrid->GetParam()->GetProperties() : nullptr)
        pProperties->SetBlackWhite(pDC->GetDeviceCaps(NUMCOLORS) <= 2 && pDC->GetDeviceCaps(NUMCOLORS) != -1);
    m_pGrid->OnGridBeginPrinting(pDC, pInfo);
    AddLegendPage(pDC, pInfo);
}

void CGridFormView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pGrid && pInfo->m_nCurPage != m_nLegendOnlyPage)
        m_pGrid->OnGridPrint(pDC, pInfo);
    PrintLegend(pDC, pInfo);
}

void CGridFormView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_pGrid)
        m_pGrid->OnGridEndPrinting(pDC, pInfo);
}
