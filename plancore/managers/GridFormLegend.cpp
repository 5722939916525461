// The highlight legend of the grid form views in their HTML export and on their printed
// pages.
#include "managers/GridFormView.h"

#include "viewcfg/LegendBox.h"

#include "print/PrintInfo.h"

#include <cstdio>
#include <ostream>

namespace {

std::string LegendColour(int colour)
{
    if (colour == 0)
        return "#000000";
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(static_cast<COLORREF>(colour)),
                  GetGValue(static_cast<COLORREF>(colour)), GetBValue(static_cast<COLORREF>(colour)));
    return text;
}

// A legend text as HTML shows it.
std::string LegendEscaped(const CString& text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += *p;
        }
    }
    return out;
}

// Page height in printer pixels and the legend's height in them.
int LegendPageHeight(CDC* pDC) { return pDC->GetDeviceCaps(VERTRES); }

int LegendHeight(CLegendBox& legend, CDC* pDC)
{
    const CSize size = legend.LegendWindowSize(pDC);  // 0.01 inch, negative height
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
    return (size.cy < 0 ? -size.cy : size.cy) * (dpi > 0 ? dpi : 96) / 100;
}

}  // namespace

void CGridFormView::WriteLegendHtml(std::ostream& out)
{
    if (!m_pLegend)
        return;
    m_pLegend->BeginFetchingData();
    out << "<br>" << "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">\n";
    out << "<tr>" << "<td align=\"center\">" << "Highlight Legend" << "</td>" << "</tr>";
    out << "<tr>" << "<td>" << "<table border=\"0\" cellspacing=\"10\">\n";
    int colour = 0;
    CString text;
    while (m_pLegend->FetchData(colour, text) != -1) {
        if (colour == -1)
            out << "<tr>" << "<td colspan=\"2\">" << LegendEscaped(text);
        else
            out << "<tr>" << "<td bgcolor=\"" << LegendColour(colour) << "\">"
                << "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td>" << "<td>" << LegendEscaped(text);
        out << "</td>" << "</tr>";
    }
    out << "</table>" << "</td>" << "</tr>" << "</table>";
}

void CGridFormView::AddLegendPage(CDC* pDC, CPrintInfo* pInfo)
{
    m_nLegendOnlyPage = 0;
    if (!m_pLegend || !m_pGrid || !pDC || !pInfo)
        return;
    // The rows of the last page: what the rows' height leaves after the full pages, in
    // printer pixels (the grid's row heights are screen pixels).
    const int screenDpi = 96;
    const int printerDpi = pDC->GetDeviceCaps(LOGPIXELSY) > 0 ? pDC->GetDeviceCaps(LOGPIXELSY) : screenDpi;
    const int page = LegendPageHeight(pDC);
    if (page <= 0)
        return;
    long rowsHeight = 0;
    const ROWCOL rows = m_pGrid->GetRowCount();
    const int rowHeight = rows > 0 ? m_pGrid->GetRowHeight(1) : 0;
    rowsHeight = static_cast<long>(rows) * rowHeight * printerDpi / screenDpi;
    const long header = static_cast<long>(m_pGrid->GetRowHeight(0)) * printerDpi / screenDpi;
    const long lastPage = rowsHeight % page + header;
    if (lastPage + LegendHeight(*m_pLegend, pDC) >= page) {
        const UINT pages = pInfo->GetMaxPage() == 0xFFFF ? 1 : pInfo->GetMaxPage();
        m_nLegendOnlyPage = pages + 1;
        pInfo->SetMaxPage(m_nLegendOnlyPage);
    }
}

void CGridFormView::PrintLegend(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pLegend || !pDC || !pInfo || pInfo->m_nCurPage != pInfo->GetMaxPage())
        return;
    const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
    const CSize size = m_pLegend->LegendWindowSize(pDC);
    CPoint bottom(0, LegendPageHeight(pDC));
    pDC->DPtoLP(&bottom);
    const int height = size.cy < 0 ? -size.cy : size.cy;
    m_pLegend->LegendBoxOnPrinter(pDC, 0, bottom.y + height, 1);
    pDC->SetMapMode(oldMode);
}

void CGridFormView::DeleteLegend()
{
    if (!m_pLegend)
        return;
    if (m_pLegend->GetSafeHwnd())
        m_pLegend->DestroyWindow();
    delete m_pLegend;
    m_pLegend = nullptr;
}
