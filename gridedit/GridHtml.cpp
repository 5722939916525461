/*
 * Writes a grid as one HTML page to a file, and finds room for a highlight legend in the grid's
 * print job. The table writer first collects the visible columns and their widths, then appends
 * header texts, headings, rows, legend and footer to the single string owned by the file object,
 * which goes to disk between rows once it is large enough. In printing, AddGridLegendPage belongs
 * before PrintGridLegend: it may raise the job's maximum page, and the legend is drawn only on the
 * page whose number equals that maximum.
 */
#include "GridHtml.h"

#include "GridCfg.h"

#include "FieldIdConv.h"

#include "GXData.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXStyle.h"

#include "afxwin.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const int kHtmlColourField = 13;  // application field of a colour: the cell's value is the colour
const size_t kHtmlFlushSize = 1 << 16;

// A COLORREF keeps red in its lowest byte while HTML wants red first, so the bytes are taken out
// singly instead of printing the number. RGB(255, 128, 0) is 0x0080FF as a number and comes out as
// #FF8000.
void AppendHexColour(std::string& out, COLORREF colour)
{
    static const char kHtmlHexDigits[] = "0123456789ABCDEF";
    const BYTE bytes[3] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    char text[7];
    text[0] = '#';
    for (int i = 0; i < 3; ++i) {
        text[1 + 2 * i] = kHtmlHexDigits[bytes[i] >> 4];
        text[2 + 2 * i] = kHtmlHexDigits[bytes[i] & 0xF];
    }
    // The array has no terminating zero, so its length has to be passed.
    out.append(text, sizeof text);
}

void AppendEscaped(std::string& out, const char* text)
{
    // Runs without a character to escape go in one piece.
    for (const char* p = text; *p;) {
        // The run also ends at the terminating zero, which then reaches the default case and
        // leaves. "a<b" gives the run "a", the entity, the run "b" and the return.
        const size_t run = std::strcspn(p, "&<>\"");
        out.append(p, run);
        p += run;
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            return;
        }
        ++p;
    }
}

// A cell's content: the null marker, a blank for nothing, else the escaped text.
void AppendCellContent(std::string& out, const CString& text)
{
    if (text.IsEmpty())
        out += "&nbsp;";
    else if (text.GetLength() == 6 && text.CompareNoCase("<NULL>") == 0)
        out += "&lt;NULL&gt;";
    else
        AppendEscaped(out, text);
}

// A file written through a buffer, so that a large table costs few writes.
class CHtmlFile {
public:
    explicit CHtmlFile(const char* path) : m_file(std::fopen(path, "wb")) {}
    ~CHtmlFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    // A copy would close the same FILE a second time.
    CHtmlFile(const CHtmlFile&) = delete;
    CHtmlFile& operator=(const CHtmlFile&) = delete;
    bool IsOpen() const { return m_file != nullptr; }
    // The reference stays good across flushes, because Flush empties this string and does not
    // replace it.
    std::string& Buffer() { return m_buffer; }
    void FlushIfFull()
    {
        if (m_buffer.size() >= kHtmlFlushSize)
            Flush();
    }
    // A short write is only remembered in m_failed and the buffer is emptied all the same, so the
    // writer can go on without checks and learns of the failure from Close.
    void Flush()
    {
        if (m_file && !m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }
    bool Close()
    {
        Flush();
        // The result of fclose counts too, since the C runtime may write its own last block only
        // here. Clearing m_file then keeps the destructor from closing again.
        const bool closed = m_file && std::fclose(m_file) == 0;
        m_file = nullptr;
        return closed && !m_failed;
    }

private:
    std::FILE* m_file;
    std::string m_buffer;
    bool m_failed = false;
};

// The header or footer table of three texts, when any is not empty.
void AppendPlacedTexts(std::string& out, const CString (&texts)[3], int width)
{
    if (texts[0].IsEmpty() && texts[1].IsEmpty() && texts[2].IsEmpty())
        return;
    static const char* const aligns[] = {"left", "center", "right"};
    out += "<table border=\"0\" cellspacing=\"0\" width=\"" + std::to_string(width) + "\">\n";
    for (int i = 0; i < 3; ++i) {
        out += "<th align=\"";
        out += aligns[i];
        // Whole-number division: a width of 500 gives three cells of 166.
        out += "\" valign=\"top\" width=\"" + std::to_string(width / 3) + "\">";
        out += static_cast<LPCTSTR>(texts[i]);
        out += "</th>";
    }
    out += "</table>\n";
}

// Both kinds of row leave one cell open for the text, and the shared code after the branch closes
// it: a caption spans both columns, any other row has a colour cell first. The loop ends on the
// return value -1, not on the colour -1.
void AppendLegend(std::string& out, CGridLegend& legend)
{
    legend.BeginFetchingData();
    out += "<br><table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">\n";
    out += "<tr><td align=\"center\">Highlight Legend</td></tr>";
    out += "<tr><td><table border=\"0\" cellspacing=\"10\">\n";
    int colour = 0;
    CString text;
    while (legend.FetchData(colour, text) != -1) {
        if (colour == -1) {
            out += "<tr><td colspan=\"2\">";
        } else {
            out += "<tr><td bgcolor=\"";
            if (colour == 0)
                out += "#000000";
            else
                AppendHexColour(out, static_cast<COLORREF>(colour));
            out += "\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td>";
        }
        AppendEscaped(out, text);
        out += "</td></tr>";
    }
    out += "</table></td></tr></table>";
}

}  // namespace

// Unlike a table cell, an empty text stays empty here and gets no blank.
std::string GridHtmlEscaped(const CString& text)
{
    if (text.CompareNoCase("<NULL>") == 0)
        return "&lt;NULL&gt;";
    std::string out;
    AppendEscaped(out, text);
    return out;
}

BOOL WriteGridHtmlTable(const char* pszPath, const CGridHtmlTable& table)
{
    CGXGridCore* pGrid = table.layout.pGrid;
    // Tested before the file is opened, because opening already empties an existing file.
    if (!pGrid || !pszPath || !*pszPath)
        return FALSE;
    CHtmlFile file(pszPath);
    if (!file.IsOpen())
        return FALSE;
    std::string& out = file.Buffer();
    const ROWCOL rows = pGrid->GetRowCount();
    const ROWCOL cols = pGrid->GetColCount();
    std::vector<ROWCOL> visibleCols;
    std::vector<int> widths;
    int tableWidth = 0;
    // Column 0, the row headings, takes part like the others, so the first entry is normally 0.
    for (ROWCOL col = 0; col <= cols; ++col) {
        if (pGrid->IsColHidden(col))
            continue;
        visibleCols.push_back(col);
        widths.push_back(table.columnWidth ? table.columnWidth(col) : pGrid->GetColWidth(col));
        // One more unit goes with each column: widths of 50 and 70 make a table width of 122.
        tableWidth += widths.back() + 1;
    }
    // Which lines hold colours: the field of a column (records in rows) or of a row.
    const CGridCfg* pCfg = table.layout.pCfg;
    // The range test comes first, so GetFieldDef is not asked for field 0 or for a line past the
    // configured fields.
    auto isColourField = [pCfg](ROWCOL field) {
        return pCfg && field >= 1 && field < static_cast<ROWCOL>(pCfg->GetFieldCount()) &&
               CFieldIdConv::MapField2AppField(pCfg->GetFieldDef(static_cast<int>(field))->GetFieldId()) ==
                   kHtmlColourField;
    };
    // Indexed by the grid's column number, not by the position in visibleCols, hence the room for
    // column 0 and the hidden ones. Filling it once saves a field lookup for each cell.
    std::vector<char> colourCol(cols + 1, 0);
    if (table.layout.bRecordsInRows)
        for (ROWCOL col : visibleCols)
            colourCol[col] = isColourField(col) ? 1 : 0;

    out += "<HTML>\n";
    if (table.bHeaderFooter)
        AppendPlacedTexts(out, table.header, tableWidth);
    out += table.bGridViewForm ? "<table border=\"1\" cellspacing=\"0\" width=\"" : "<table border=\"1\" width=\"";
    out += std::to_string(tableWidth) + "\">\n";
    for (size_t i = 0; i < visibleCols.size(); ++i) {
        out += "\t<TH width=\"" + std::to_string(widths[i]) + "\"> ";
        AppendCellContent(out, pGrid->GetValueRowCol(0, visibleCols[i]));
        out += "</TH>\n";
    }
    // The cells' own styles are read where the kit stores them, without a copy of each.
    const CGXData* pData = pGrid->GetParam() ? pGrid->GetParam()->GetData() : nullptr;
    // Has to outlive the cell loop's block, as pText may point to it. A colour cell thus shows a
    // blank on its background instead of the number.
    static const CString kHtmlNoText;
    for (ROWCOL row = 1; row <= rows; ++row) {
        if (pGrid->IsRowHidden(row))
            continue;
        // With records in columns a whole row is one field, so one test serves all its cells.
        const bool colourRow = !table.layout.bRecordsInRows && isColourField(row);
        out += "<tr>\n";
        for (ROWCOL col : visibleCols) {
            const CGXStyle* pStored = pData ? pData->LookupStyleRowCol(row, col) : nullptr;
            // Points at the stored value to avoid a copy; a cell without a value of its own is
            // asked from the grid below.
            const CString* pText = pStored && pStored->GetIncludeValue() ? &pStored->GetValue() : nullptr;
            if (!pText)
                pText = &pGrid->GetValueRowCol(row, col);
            // Separate flags are needed because 0 is a real colour, black.
            bool hasBack = false, hasFore = false;
            COLORREF back = 0, fore = 0;
            // Column 0 of a colour row holds the heading and keeps its text.
            const bool colour = table.layout.bRecordsInRows ? colourCol[col] != 0 : colourRow && col > 0;
            if (colour) {
                // The value is a decimal COLORREF: "255" becomes #FF0000. A text that does not
                // start with a number gives 0, black.
                back = static_cast<COLORREF>(std::strtoul(*pText, nullptr, 10));
                hasBack = true;
                pText = &kHtmlNoText;
            } else if (pStored && col > 0) {
                if (pStored->GetIncludeInterior()) {
                    back = pStored->GetInterior().GetColor();
                    hasBack = true;
                }
                if (pStored->GetIncludeTextColor() &&
                    (!table.bGridViewForm || pStored->GetTextColor() != RGB(0, 0, 0))) {
                    fore = pStored->GetTextColor();
                    hasFore = true;
                }
            }
            if (col == 0) {
                out += "<th>";
            } else if (hasBack && hasFore) {
                out += "<td bgcolor=\"";
                AppendHexColour(out, back);
                out += "\" style=\"color:";
                AppendHexColour(out, fore);
                out += "\">";
            } else if (hasBack) {
                out += "<td bgcolor=\"";
                AppendHexColour(out, back);
                out += "\">";
            } else if (hasFore) {
                out += "<td style=\"color:";
                AppendHexColour(out, fore);
                out += "\">";
            } else {
                out += "<td>";
            }
            AppendCellContent(out, *pText);
            out += col == 0 ? "</th>\n" : "</td>\n";
        }
        out += "</tr>\n";
        // Checked after whole rows, so the buffer may pass the limit by up to a row.
        file.FlushIfFull();
    }
    out += "</table>\n";
    if (table.pLegend)
        AppendLegend(out, *table.pLegend);
    if (table.bHeaderFooter)
        AppendPlacedTexts(out, table.footer, tableWidth);
    out += "</HTML>";
    return file.Close() ? TRUE : FALSE;
}

UINT AddGridLegendPage(CGXGridCore& grid, CGridLegend* pLegend, CDC* pDC, CPrintInfo* pInfo)
{
    if (!pLegend || !pDC || !pInfo)
        return 0;
    // The page as the kit lays it out: 96 units to the inch, the margins in points, the print
    // header and footer lines 18 units each (and half a line), the column headers on every page.
    const int layoutDpi = 96;
    // At least 1, because it divides below.
    const int dpiY = std::max(pDC->GetDeviceCaps(LOGPIXELSY), 1);
    // A printable height of 6600 pixels at 600 dpi gives 1056 units, 11 inches.
    const int pageHeight = pDC->GetDeviceCaps(VERTRES) * layoutDpi / dpiY;
    CGXProperties* pProperties = grid.GetParam() ? grid.GetParam()->GetProperties() : nullptr;
    // Without properties, one inch stays free at the top and at the bottom.
    int top = 72, left = 0, bottom = 72, right = 0;
    if (pProperties)
        pProperties->GetMargins(top, left, bottom, right);
    auto textLines = [](const CGXData& table) {
        int lines = 0;
        for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
            for (ROWCOL col = 1; col <= table.GetColCount(); ++col)
                if (const CGXStyle* pStyle = table.LookupStyleRowCol(row, col); pStyle && !pStyle->GetValue().IsEmpty()) {
                    // Later rows overwrite this, so the last row with a text decides and empty
                    // rows above it count: texts in rows 1 and 3 take 3 * 18 + 9 = 63 units.
                    lines = static_cast<int>(row);
                    break;
                }
        return lines ? lines * 18 + 9 : 0;
    };
    const int headerFooter = pProperties ? textLines(pProperties->GetDataHeader()) + textLines(pProperties->GetDataFooter()) : 0;
    // Points become units here: margins of 72 and 72 take 192, leaving 864 of 1056 when there are
    // no header or footer lines.
    const int drawing = pageHeight - (top + bottom) * layoutDpi / 72 - headerFooter;
    const int columnHeader = grid.GetRowHeight(0);
    // The first row of the last page, as the kit breaks the pages.
    const ROWCOL rows = grid.GetRowCount();
    ROWCOL lastFirst = 1;
    int used = 0;
    for (ROWCOL row = 1; row <= rows; ++row) {
        const int height = grid.GetRowHeight(row);
        if (height <= 0)
            continue;
        // The test on used keeps a row taller than the page from breaking before itself at the top
        // of a page. With 844 units free and rows of 20, 42 rows fill 840 and row 43 starts the
        // next page.
        if (used > 0 && used + height > drawing - columnHeader) {
            lastFirst = row;
            used = 0;
        }
        used += height;
    }
    // Without rows lastFirst is still 1, and only the column header takes up space.
    const int lastPage = rows >= lastFirst ? grid.GetRowHeight(1) * static_cast<int>(rows - lastFirst + 1) + columnHeader
                                           : columnHeader;
    const CSize size = pLegend->LegendWindowSize(pDC);  // 0.01 inch
    // The sign only tells the direction of the y axis; 250 hundredths of an inch are 240 units.
    const int legend = (size.cy < 0 ? -size.cy : size.cy) * layoutDpi / 100;
    // A legend that would fill the page exactly gets a page of its own.
    if (lastPage + legend < drawing)
        return 0;
    // 0xFFFF is the print job's mark for an unset last page; the grid then counts as one page and
    // the legend becomes page 2.
    const UINT pages = pInfo->GetMaxPage() == 0xFFFF ? 1 : pInfo->GetMaxPage();
    pInfo->SetMaxPage(pages + 1);
    return pages + 1;
}

void PrintGridLegend(CGridLegend* pLegend, CDC* pDC, CPrintInfo* pInfo)
{
    if (!pLegend || !pDC || !pInfo || pInfo->m_nCurPage != pInfo->GetMaxPage())
        return;
    // In this mode a unit is 0.01 inch and y grows upwards, so places down the page are negative.
    const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
    const CSize size = pLegend->LegendWindowSize(pDC);
    CPoint bottom(0, pDC->GetDeviceCaps(VERTRES));
    pDC->DPtoLP(&bottom);
    const int height = size.cy < 0 ? -size.cy : size.cy;
    // The box hangs from its top edge, so its height is added to the page bottom: with the bottom
    // at -1100 and a height of 250 it starts at -850.
    pLegend->LegendBoxOnPrinter(pDC, 0, bottom.y + height, 1);
    pDC->SetMapMode(oldMode);
}
