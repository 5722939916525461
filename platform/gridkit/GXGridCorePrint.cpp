// Printing a grid through the framework's print loop: pages by rows, then by columns, each
// with the column and row headers, between the header and footer of the properties.
#include "GXGridCore.h"

#include "afxwin.h"
#include "print/PrintInfo.h"

#include <algorithm>
#include <ctime>

namespace {

// The drawing is laid out in screen pixels (96 to the inch) and scaled to the printer.
constexpr int layoutDpi = 96;
constexpr int headerLineHeight = 18;

// There are 72 points to the inch, so 36 points become 48 units. The division drops fractions: 10
// points give 13.
int PointsToLayout(int points) { return points * layoutDpi / 72; }

struct PageGeometry {
    int width;
    int height;
};

// The printable size in layout units: 4800 device pixels at 600 to the inch give 4800 * 96 / 600 =
// 768. A device that reports no resolution is taken as 1, which avoids dividing by zero.
PageGeometry LayoutPage(CDC* pDC)
{
    int dpiX = std::max(pDC->GetDeviceCaps(LOGPIXELSX), 1);
    int dpiY = std::max(pDC->GetDeviceCaps(LOGPIXELSY), 1);
    return {pDC->GetDeviceCaps(HORZRES) * layoutDpi / dpiX, pDC->GetDeviceCaps(VERTRES) * layoutDpi / dpiY};
}

void MapToLayout(CDC* pDC)
{
    // The mode is set first because the extents only take effect in a mode that can scale. With
    // them, 96 layout units cover one inch of the device on each axis.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(layoutDpi, layoutDpi);
    pDC->SetViewportOrg(0, 0);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

// The rows of a header or footer table that hold any text.
int TextRows(const CGXData& table)
{
    // The result is the number of the last row with text, not a count: with text in rows 1 and 3
    // it is 3, so the empty row between keeps its space.
    int rows = 0;
    for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
        for (ROWCOL col = 1; col <= table.GetColCount(); ++col) {
            const CGXStyle* style = table.LookupStyleRowCol(row, col);
            if (style != nullptr && !style->GetValue().IsEmpty()) {
                rows = static_cast<int>(row);
                break;
            }
        }
    return rows;
}

}  // namespace

// Replaces the $ codes in one pass: on page 2 of 5, "Page $P of $N" becomes "Page 2 of 5", and
// "$$" gives a single $. Inserted text is not searched for codes again.
CString CGXGridCore::ExpandHeaderFooterText(const CString& text, UINT nPage, UINT nPages)
{
    std::string in = static_cast<LPCTSTR>(text);
    std::string out;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    for (size_t i = 0; i < in.size(); ++i) {
        // A $ at the very end has no code after it and is kept as it is.
        if (in[i] != '$' || i + 1 == in.size()) {
            out += in[i];
            continue;
        }
        char code = in[++i];
        switch (code) {
        case 'P':
            out += std::to_string(nPage);
            break;
        case 'N':
            out += std::to_string(nPages);
            break;
        case 'D':
            std::strftime(stamp, sizeof stamp, "%x", &local);
            out += stamp;
            break;
        case 'T':
            std::strftime(stamp, sizeof stamp, "%X", &local);
            out += stamp;
            break;
        case '$':
            out += '$';
            break;
        default:
            // Unknown codes stay in the text unchanged, with their $.
            out += '$';
            out += code;
            break;
        }
    }
    return CString(out.c_str());
}

void CGXGridCore::OnGridBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Takes over an edit in progress, so that the pages can show the typed value.
    TransferCurrentCell(TRUE);
    CGXProperties* properties = Param()->GetProperties();
    // The margins and header tables below, and OnGridPrint later, read the properties without a
    // null test, so a default set is put in place here.
    if (properties == nullptr) {
        Param()->SetProperties(new CGXProperties);
        properties = Param()->GetProperties();
    }
    PageGeometry page = LayoutPage(pDC);
    int top, left, bottom, right;
    properties->GetMargins(top, left, bottom, right);
    int headerRows = TextRows(properties->GetDataHeader());
    int footerRows = TextRows(properties->GetDataFooter());
    // Each text row takes 18 units, plus a gap of 9 towards the cells if there is any text: two
    // rows need 45, an empty table 0.
    m_nPrintHeaderHeight = headerRows * headerLineHeight + (headerRows ? headerLineHeight / 2 : 0);
    m_nPrintFooterHeight = footerRows * headerLineHeight + (footerRows ? headerLineHeight / 2 : 0);

    int colHeaderHeight = 0;
    if (properties->GetPrintColHeaders())
        for (ROWCOL row = 0; row <= GetHeaderRows(); ++row)
            colHeaderHeight += GetRowHeight(row);
    int rowHeaderWidth = 0;
    if (properties->GetPrintRowHeaders())
        for (ROWCOL col = 0; col <= GetHeaderCols(); ++col)
            rowHeaderWidth += GetColWidth(col);
    // What is left for cells on each page once the margins, header, footer and repeated column
    // headers are taken off, all in layout units.
    int availableHeight = page.height - PointsToLayout(top) - PointsToLayout(bottom) - m_nPrintHeaderHeight -
                          m_nPrintFooterHeight - colHeaderHeight;
    int availableWidth = page.width - PointsToLayout(left) - PointsToLayout(right) - rowHeaderWidth;

    // Each page takes as many whole lines as fit, and at least one.
    auto breaks = [](ROWCOL first, ROWCOL last, int available, auto sizeOf) {
        // Holds the first line of each page. With 100 units available and three lines of 40, the
        // third would reach 120, so the starts are 1 and 3. A line larger than the page gets a
        // page to itself.
        std::vector<ROWCOL> starts;
        int used = 0;
        for (ROWCOL n = first; n <= last; ++n) {
            int size = sizeOf(n);
            // Hidden lines take no room and never begin a page.
            if (size <= 0)
                continue;
            if (starts.empty() || used + size > available) {
                starts.push_back(n);
                used = 0;
            }
            used += size;
        }
        // With no visible line there is still one start. That gives at least one page, and
        // OnGridPrint can divide by the number of column starts.
        if (starts.empty())
            starts.push_back(first);
        return starts;
    };
    m_printRowStarts = breaks(GetHeaderRows() + 1, GetRowCount(), availableHeight,
                              [this](ROWCOL n) { return GetRowHeight(n); });
    m_printColStarts = breaks(GetHeaderCols() + 1, GetColCount(), availableWidth,
                              [this](ROWCOL n) { return GetColWidth(n); });
    // Each block of rows is printed once per block of columns: 3 row starts and 2 column starts
    // make 6 pages. OnGridPrint passes no pInfo when it needs just the breaks.
    if (pInfo != nullptr)
        pInfo->SetMaxPage(static_cast<UINT>(m_printRowStarts.size() * m_printColStarts.size()));
}

void CGXGridCore::OnGridPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // Empty break lists mean that no layout has been prepared, so it is done here for a caller
    // that skipped OnGridBeginPrinting.
    if (m_printRowStarts.empty() || m_printColStarts.empty())
        OnGridBeginPrinting(pDC, nullptr);
    UINT pages = static_cast<UINT>(m_printRowStarts.size() * m_printColStarts.size());
    UINT page = pInfo != nullptr ? pInfo->m_nCurPage : 1;
    // Returns before the device context or the grid's state is changed, so there is nothing to
    // restore.
    if (page < 1 || page > pages)
        return;
    // The column blocks run fastest: with 2 column starts, pages 1 and 2 show the first block of
    // rows side by side, and page 3 starts the second block.
    size_t rowPage = (page - 1) / m_printColStarts.size();
    size_t colPage = (page - 1) % m_printColStarts.size();
    ROWCOL firstRow = m_printRowStarts[rowPage];
    // A page ends just before the next one starts; the last page runs to the end of the grid.
    ROWCOL lastRow = rowPage + 1 < m_printRowStarts.size() ? m_printRowStarts[rowPage + 1] - 1 : GetRowCount();
    ROWCOL firstCol = m_printColStarts[colPage];
    ROWCOL lastCol = colPage + 1 < m_printColStarts.size() ? m_printColStarts[colPage + 1] - 1 : GetColCount();

    int savedDC = pDC->SaveDC();
    MapToLayout(pDC);
    // Printing ignores the screen zoom, as the breaks were worked out in layout units. Zoom,
    // printing flag and device context are put back at the end.
    int savedZoom = m_nZoom;
    m_nZoom = 100;
    m_bPrinting = TRUE;
    CGXProperties* properties = Param()->GetProperties();
    PageGeometry geometry = LayoutPage(pDC);
    int top, left, bottom, right;
    properties->GetMargins(top, left, bottom, right);
    CRect area(PointsToLayout(left), PointsToLayout(top), geometry.width - PointsToLayout(right),
               geometry.height - PointsToLayout(bottom));

    // Header and footer: the table's columns print at the left, centred and at the right.
    auto printTable = [&](const CGXData& table, int y) {
        static const UINT alignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        for (ROWCOL row = 1; row <= table.GetRowCount(); ++row)
            for (ROWCOL col = 1; col <= std::min<ROWCOL>(table.GetColCount(), 3); ++col) {
                const CGXStyle* stored = table.LookupStyleRowCol(row, col);
                if (stored == nullptr || stored->GetValue().IsEmpty())
                    continue;
                // The standard style is merged into a copy, so the table's stored style does not
                // take on its values.
                CGXStyle style = *stored;
                style.ChangeStyle(StandardStyle(), gxApplyNew);
                CFont* font = LookupFont(style.GetFont());
                CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
                pDC->SetTextColor(style.GetTextColor());
                pDC->SetBkMode(TRANSPARENT);
                // The three columns share one line across the full width between the margins; only
                // the alignment sets them apart.
                CRect line(area.left, y + static_cast<int>(row - 1) * headerLineHeight, area.right,
                           y + static_cast<int>(row) * headerLineHeight);
                pDC->DrawText(ExpandHeaderFooterText(style.GetValue(), page, pages), &line,
                              alignments[col - 1] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
                if (oldFont)
                    pDC->SelectObject(oldFont);
            }
    };
    printTable(properties->GetDataHeader(), area.top);
    // The gap lies above the footer: with one row the height is 27, so the text starts 18 units
    // above the bottom margin and ends on it.
    printTable(properties->GetDataFooter(), area.bottom - m_nPrintFooterHeight + headerLineHeight / 2);

    // The page's lines, after the headers that repeat on every page.
    std::vector<VisibleLine> rows, cols;
    // From here y moves down with each line and x to the right, so that after the loops they mark
    // the end of the last row and column.
    int y = area.top + m_nPrintHeaderHeight;
    if (properties->GetPrintColHeaders())
        for (ROWCOL row = 0; row <= GetHeaderRows(); ++row)
            if (int h = GetRowHeight(row); h > 0) {
                rows.push_back({row, y, h});
                y += h;
            }
    for (ROWCOL row = firstRow; row <= lastRow; ++row)
        if (int h = GetRowHeight(row); h > 0) {
            rows.push_back({row, y, h});
            y += h;
        }
    int x = area.left;
    if (properties->GetPrintRowHeaders())
        for (ROWCOL col = 0; col <= GetHeaderCols(); ++col)
            if (int w = GetColWidth(col); w > 0) {
                cols.push_back({col, x, w});
                x += w;
            }
    for (ROWCOL col = firstCol; col <= lastCol; ++col)
        if (int w = GetColWidth(col); w > 0) {
            cols.push_back({col, x, w});
            x += w;
        }
    DrawCells(pDC, rows, cols, CRect(0, 0, geometry.width, geometry.height));
    if (properties->GetPrintFrame() && !rows.empty() && !cols.empty()) {
        // x and y have reached the far edges of the printed cells, so the frame fits the lines
        // really drawn, not the whole area between the margins.
        CRect frame(cols.front().pos, rows.front().pos, x, y);
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&frame, &black);
    }
    m_bPrinting = FALSE;
    m_nZoom = savedZoom;
    pDC->RestoreDC(savedDC);
}

void CGXGridCore::OnGridEndPrinting(CDC*, CPrintInfo*)
{
    // Sizes may change before the next print; empty lists make sure that the breaks are worked out
    // afresh.
    m_printRowStarts.clear();
    m_printColStarts.clear();
    m_bPrinting = FALSE;
}
