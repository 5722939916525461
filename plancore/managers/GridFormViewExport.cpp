// The grid form view's HTML export and printing.
#include "managers/GridFormView.h"

#include "FieldIdConv.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStyle.h"

#include "afxdlgs.h"
#include "print/PrintInfo.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const int kColourField = 13;  // application field of a colour: the cell text is its number

std::string HexColour(COLORREF colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

// The cell text as HTML shows it: the null marker escaped, an empty cell a blank. Markup
// characters of a value are escaped too, so that a name holding "<" or "&" shows as typed
// and cannot add markup to the page.
std::string CellContent(const CString& text)
{
    if (text.CompareNoCase("<NULL>") == 0)
        return "&lt;NULL&gt;";
    if (text.IsEmpty())
        return "&nbsp;";
    std::string out;
    for (const char c : std::string(static_cast<LPCTSTR>(text))) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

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
    std::ofstream out(pszPath && *pszPath ? pszPath : "grid.html", std::ios::binary | std::ios::trunc);
    if (!out)
        return FALSE;
    const ROWCOL rows = m_pGrid->GetRowCount();
    const ROWCOL cols = m_pGrid->GetColCount();
    int tableWidth = 0;
    for (ROWCOL col = 0; col <= cols; ++col)
        if (!m_pGrid->IsColHidden(col))
            tableWidth += GetColumnWidth(static_cast<int>(col)) + 1;
    out << "<HTML>\n<table border=\"1\" width=\"" << tableWidth << "\">\n";
    for (ROWCOL col = 0; col <= cols; ++col) {
        if (m_pGrid->IsColHidden(col))
            continue;
        out << "\t<TH width=\"" << GetColumnWidth(static_cast<int>(col)) << "\"> "
            << CellContent(m_pGrid->GetValueRowCol(0, col)) << "</TH>\n";
    }
    for (ROWCOL row = 1; row <= rows; ++row) {
        if (m_pGrid->IsRowHidden(row))
            continue;
        out << "<tr>\n";
        for (ROWCOL col = 0; col <= cols; ++col) {
            if (m_pGrid->IsColHidden(col))
                continue;
            CString text = m_pGrid->GetValueRowCol(row, col);
            bool hasBack = false, hasFore = false;
            COLORREF back = 0, fore = 0;
            const int field = static_cast<int>(FieldIndex(row, col));
            const WORD fieldId = GetFieldId(field);
            const bool headerColumn = col == 0;
            if (fieldId && CFieldIdConv::MapField2AppField(fieldId) == kColourField && field > 0 &&
                !(headerColumn && !m_bFieldsAcross)) {
                back = static_cast<COLORREF>(std::strtoul(text, nullptr, 10));
                hasBack = true;
                text.Empty();
            } else {
                CGXStyle style;
                if (m_pGrid->GetStyleRowCol(row, col, style)) {
                    if (style.GetIncludeInterior()) {
                        back = style.GetInterior().GetColor();
                        hasBack = true;
                    }
                    if (style.GetIncludeTextColor()) {
                        fore = style.GetTextColor();
                        hasFore = true;
                    }
                }
            }
            if (headerColumn)
                out << "<th>";
            else if (hasBack && hasFore)
                out << "<td bgcolor=\"" << HexColour(back) << "\" style=\"color:" << HexColour(fore) << "\">";
            else if (hasBack)
                out << "<td bgcolor=\"" << HexColour(back) << "\">";
            else if (hasFore)
                out << "<td style=\"color:" << HexColour(fore) << "\">";
            else
                out << "<td>";
            out << CellContent(text) << (headerColumn ? "</th>" : "</td>") << "\n";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
    WriteLegendHtml(out);
    out << "</HTML>";
    out.close();
    return out.good();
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
