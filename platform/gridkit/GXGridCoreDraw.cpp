// Drawing of a grid: only the lines that show are composed and drawn, so the cost of a
// screen does not depend on how many rows the grid has.
#include "GXGridCore.h"

#include "GXControl.h"
#include "afxwin.h"
#include "gdi/PaintRun.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Paints the part of a grid that shows, working down from the window to the single cell.
// OnGridDraw collects the visible lines, fills the space beyond them, has DrawCells paint the
// cells and then lays the current cell's frame on top. DrawCells turns a covering range into one
// large cell, and DrawCell composes the style, lets a control paint the inside, then adds the
// lines and the inversion of selected cells. LookupFont turns grid fonts into zoomed CFont
// objects; they belong to m_fonts, with m_lastLogFont and m_pLastFont as a shortcut to the latest
// one, so callers must not delete them.
CFont* CGXGridCore::LookupFont(const CGXFont& font)
{
    // Zeroed first, because memcmp below compares every byte, including those that GetLogFont may
    // leave alone.
    LOGFONT logFont{};
    font.GetLogFont(logFont);
    // The division drops the fraction and keeps the sign: a height of -13 at 50 percent becomes
    // -6.
    logFont.lfHeight = logFont.lfHeight * m_nZoom / 100;
    // The cells of a screen mostly share one font.
    if (m_pLastFont != nullptr && std::memcmp(&logFont, &m_lastLogFont, sizeof logFont) == 0)
        return m_pLastFont;
    char key[160];
    std::snprintf(key, sizeof key, "%s|%ld|%ld|%d|%d|%d", logFont.lfFaceName, static_cast<long>(logFont.lfHeight),
                  static_cast<long>(logFont.lfWeight), logFont.lfItalic, logFont.lfUnderline, logFont.lfStrikeOut);
    CFont* result = nullptr;
    if (auto found = m_fonts.find(key); found != m_fonts.end()) {
        result = found->second.get();
    } else {
        auto created = std::make_unique<CFont>();
        // On failure neither the map nor the last font changes, so the next call tries again.
        if (!created->CreateFontIndirect(&logFont))
            return nullptr;
        result = created.get();
        // The map owns the CFont through a unique_ptr, so the raw pointer stays good while other
        // fonts are added; SetZoom ends its life by clearing the map.
        m_fonts.emplace(key, std::move(created));
    }
    m_lastLogFont = logFont;
    m_pLastFont = result;
    return result;
}

// Row 0 and column 0 count as headers whatever the header counts are, because the comparison
// includes the count itself.
BOOL CGXGridCore::IsHeaderCell(ROWCOL nRow, ROWCOL nCol) { return nRow <= GetHeaderRows() || nCol <= GetHeaderCols(); }

void CGXGridCore::OnGridDraw(CDC* pDC)
{
    // A screen is many small drawings: one painter for all of them.
    CDCPaintRun run(pDC);
    CRect client = GetGridRect();
    CRect clip;
    // Without a usable clip box the whole client area is drawn rather than nothing.
    if (pDC->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty())
        clip = client;
    std::vector<VisibleLine> rows, cols;
    CollectVisibleRows(rows, client.Height());
    CollectVisibleCols(cols, client.Width());

    // What lies beyond the last row and column.
    int right = cols.empty() ? 0 : cols.back().pos + cols.back().size;
    int bottom = rows.empty() ? 0 : rows.back().pos + rows.back().size;
    COLORREF beyond = ::GetSysColor(COLOR_APPWORKSPACE);
    // The right strip takes the full height and the bottom strip stops at the cells' right edge,
    // so the two don't overlap. In a client of 800 by 600 with cells ending at 500 and 400, they
    // measure 300 by 600 and 500 by 200.
    if (right < client.right)
        pDC->FillSolidRect(right, 0, client.right - right, client.Height(), beyond);
    if (bottom < client.bottom)
        pDC->FillSolidRect(0, bottom, std::min<int>(right, client.right), client.bottom - bottom, beyond);

    DrawCells(pDC, rows, cols, clip);
    // Must follow DrawCells, which would otherwise paint over the frame.
    DrawCurrentCellFrame(pDC);
    if (!rows.empty() && !cols.empty())
        OnDrawTopLeftBottomRight(rows.front().n, cols.front().n, rows.back().n, cols.back().n, pDC);
}

// Walks the visible lines that touch the clip and paints each covering range once, at its full
// size, however many of its cells show.
void CGXGridCore::DrawCells(CDC* pDC, const std::vector<VisibleLine>& rows, const std::vector<VisibleLine>& cols,
                            const CRect& clip)
{
    // Covering ranges painted so far in this pass; the top left cell is enough to tell them apart.
    std::vector<CGXRange> drawnCovered;
    for (const VisibleLine& row : rows) {
        // Lines are half open: one that ends exactly at clip.top or starts at clip.bottom has no
        // pixel in the clip.
        if (row.pos >= clip.bottom || row.pos + row.size <= clip.top)
            continue;
        for (const VisibleLine& col : cols) {
            if (col.pos >= clip.right || col.pos + col.size <= clip.left)
                continue;
            CRect rect(col.pos, row.pos, col.pos + col.size, row.pos + row.size);
            CGXRange covered;
            ROWCOL nRow = row.n, nCol = col.n;
            if (GetCoveredCellsRowCol(nRow, nCol, covered) != nullptr) {
                auto same = [&](const CGXRange& r) {
                    return r.top == covered.top && r.left == covered.left;
                };
                if (std::any_of(drawnCovered.begin(), drawnCovered.end(), same))
                    continue;
                drawnCovered.push_back(covered);
                // The whole covering range, measured from this first cell of it that shows.
                for (ROWCOL n = covered.top; n < nRow; ++n)
                    rect.top -= ZoomedRowHeight(n);
                for (ROWCOL n = covered.left; n < nCol; ++n)
                    rect.left -= ZoomedColWidth(n);
                // Sizes are summed again from the range's first line, as it may begin outside the
                // window. With rows 3 to 5 covered, each 20 high, and row 4 met first at 40, the
                // top moves to 20 and the bottom to 80.
                rect.bottom = rect.top;
                for (ROWCOL n = covered.top; n <= covered.bottom; ++n)
                    rect.bottom += ZoomedRowHeight(n);
                rect.right = rect.left;
                for (ROWCOL n = covered.left; n <= covered.right; ++n)
                    rect.right += ZoomedColWidth(n);
                // The top left cell supplies the style and value of the whole range.
                nRow = covered.top;
                nCol = covered.left;
            }
            DrawCell(pDC, nRow, nCol, rect);
        }
    }
}

void CGXGridCore::DrawCell(CDC* pDC, ROWCOL nRow, ROWCOL nCol, const CRect& rect)
{
    CGXStyle style;
    ComposeStyleRowCol(nRow, nCol, &style);
    CGXProperties* properties = Param()->GetProperties();
    bool header = IsHeaderCell(nRow, nCol);
    // The grid lines take the last pixel column and row of the cell.
    CRect inside = rect;
    inside.right -= 1;
    inside.bottom -= 1;
    // The control of the composed style (GetControl would compose the style again).
    CGXControl* control = GetRegisteredControl(style.GetControl());
    // An unregistered control id falls back on GetControl, which can yield the default control; if
    // that is null too, the value is drawn as plain text.
    if (control == nullptr)
        control = GetControl(nRow, nCol);
    if (control != nullptr)
        control->Draw(pDC, inside, nRow, nCol, style, &StandardStyle());
    else {
        pDC->FillSolidRect(&inside, style.GetInterior().GetColor());
        CString text = style.GetValue();
        pDC->DrawText(text, &inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    COLORREF lineColor = header ? RGB(128, 128, 128) : (properties ? properties->GetColor() : RGB(192, 192, 192));
    bool vertLine = header || properties == nullptr ||
                    (m_bPrinting ? properties->GetPrintVertLines() : properties->GetDisplayVertLines());
    bool horzLine = header || properties == nullptr ||
                    (m_bPrinting ? properties->GetPrintHorzLines() : properties->GetDisplayHorzLines());
    // Comes after the choice above so that black and white printing overrides the header grey as
    // well.
    if (m_bPrinting && properties != nullptr && properties->GetBlackWhite())
        lineColor = RGB(0, 0, 0);
    // A line that is switched off is still painted, in the interior colour, since the control was
    // given only the inside and this pixel column would keep its old content.
    if (vertLine)
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), lineColor);
    else
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), style.GetInterior().GetColor());
    if (horzLine)
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, lineColor);
    else
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, style.GetInterior().GetColor());
    // Runs last, because it inverts whatever pixels are there; the lines lie outside the rectangle
    // and keep their colour. Printing leaves the selection out.
    if (!m_bPrinting && GetInvertStateRowCol(nRow, nCol, Param()->GetRangeList()))
        DrawInvertCell(pDC, nRow, nCol, inside);
}

void CGXGridCore::DrawInvertCell(CDC* pDC, ROWCOL, ROWCOL, CRect rectItem) { pDC->InvertRect(&rectItem); }

void CGXGridCore::DrawCurrentCellFrame(CDC* pDC)
{
    ROWCOL row, col;
    if (!GetCurrentCell(row, col) || Param()->GetHideCurrentCell() == GX_HIDE_ALLWAYS)
        return;
    if (Param()->GetHideCurrentCell() == GX_HIDE_INACTIVEFRAME && !m_bHasFocus)
        return;
    // An open editor takes the place of the frame.
    if (CGXControl* control = GetControl(row, col); control && control->IsEditorShown())
        return;
    CRect rect = CalcRectFromRowColEx(row, col);
    if (rect.IsRectEmpty())
        return;
    CGXProperties* properties = Param()->GetProperties();
    // Solid black, two pixels wide, unless the user property for the current cell includes a left
    // border; that one border then serves all four sides.
    CGXPen pen(GX_PS_SOLID, 2, RGB(0, 0, 0));
    if (properties != nullptr && properties->IsUserProperty(GX_IDS_UP_CURRENTCELL)) {
        const CGXStyle& frame = properties->GetUserProperty(GX_IDS_UP_CURRENTCELL);
        if (frame.GetIncludeBorders(gxBorderLeft))
            pen = frame.GetBorders(gxBorderLeft);
    }
    if (pen.GetStyle() == GX_PS_NULL || pen.GetWidth() <= 0)
        return;
    int width = pen.GetWidth();
    // Keeps the frame off the grid lines. For a cell from 100 to 180 and a width of 2, the right
    // bar covers pixels 177 and 178, and the line at 179 stays.
    rect.right -= 1;
    rect.bottom -= 1;
    COLORREF color = pen.GetColor();
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), width, color);
    pDC->FillSolidRect(rect.left, rect.bottom - width, rect.Width(), width, color);
    pDC->FillSolidRect(rect.left, rect.top, width, rect.Height(), color);
    pDC->FillSolidRect(rect.right - width, rect.top, width, rect.Height(), color);
}
