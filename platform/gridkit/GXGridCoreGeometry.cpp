// What of a grid shows in its window: the visible lines, cell rectangles, hit tests,
// scrolling and the window's scroll bars, and the redrawing of changes.
#include "GXGridCore.h"

#include "GXControl.h"
#include "afxwin.h"

#include <algorithm>

namespace {

// How far from a line a click still hits it, in pixels.
constexpr int lineHitDistance = 3;

}  // namespace

// The fraction is dropped for each row on its own, so positions must be summed from these heights,
// not scaled from a total. Three rows of 17 at 110 percent take 3 times 18, or 54 pixels, whereas
// 51 scaled at once would give 56.
int CGXGridCore::ZoomedRowHeight(ROWCOL nRow) { return GetRowHeight(nRow) * m_nZoom / 100; }

int CGXGridCore::ZoomedColWidth(ROWCOL nCol) { return GetColWidth(nCol) * m_nZoom / 100; }

// The zoom is a percentage held between 10 and 1000; a request for 5 is taken as 10, and nothing
// happens if that is already the zoom.
void CGXGridCore::SetZoom(int nZoom, UINT flags)
{
    nZoom = std::clamp(nZoom, 10, 1000);
    if (nZoom == m_nZoom)
        return;
    m_nZoom = nZoom;
    // Fonts are cached at their zoomed height, so all of them are dropped. The shortcut pointer
    // refers into that map and has to go with it, as does any pointer that LookupFont returned
    // earlier.
    m_pLastFont = nullptr;
    m_fonts.clear();
    Redraw(flags);
}

// Without a live window the rectangle is empty; the collecting methods then get a limit of 0 and
// find no lines.
CRect CGXGridCore::GetGridRect()
{
    CRect rect(0, 0, 0, 0);
    if (m_pGridWnd != nullptr && ::IsWindow(m_pGridWnd->m_hWnd))
        m_pGridWnd->GetClientRect(&rect);
    return rect;
}

// Lists the rows that show, top down, with their pixel positions: first row 0 and the frozen rows,
// then those from the top row on. The last may reach past the limit. With one frozen row, top row
// 10, heights of 20 and a limit of 70, it gives rows 0, 1, 10 and 11 at 0, 20, 40 and 60. Row
// numbers can therefore jump between neighbours in the list.
void CGXGridCore::CollectVisibleRows(std::vector<VisibleLine>& rows, int limit)
{
    rows.clear();
    ROWCOL nRows = GetRowCount();
    int y = 0;
    // The frozen count may exceed the rows that exist.
    ROWCOL frozen = std::min(GetFrozenRows(), nRows);
    for (ROWCOL row = 0; row <= frozen && y < limit; ++row) {
        int height = ZoomedRowHeight(row);
        // Rows without height are left out, so each entry has at least one pixel.
        if (height > 0)
            rows.push_back({row, y, height});
        y += height;
    }
    for (ROWCOL row = GetTopRow(); row <= nRows && y < limit; ++row) {
        int height = ZoomedRowHeight(row);
        if (height > 0)
            rows.push_back({row, y, height});
        y += height;
    }
}

// The same walk for columns: column 0 and the frozen ones, then from the left column on, with x
// positions from the window's left edge.
void CGXGridCore::CollectVisibleCols(std::vector<VisibleLine>& cols, int limit)
{
    cols.clear();
    ROWCOL nCols = GetColCount();
    int x = 0;
    ROWCOL frozen = std::min(GetFrozenCols(), nCols);
    for (ROWCOL col = 0; col <= frozen && x < limit; ++col) {
        int width = ZoomedColWidth(col);
        if (width > 0)
            cols.push_back({col, x, width});
        x += width;
    }
    for (ROWCOL col = GetLeftCol(); col <= nCols && x < limit; ++col) {
        int width = ZoomedColWidth(col);
        if (width > 0)
            cols.push_back({col, x, width});
        x += width;
    }
}

// The row may be cut off by the window's bottom edge. The result is 0 when no row shows.
ROWCOL CGXGridCore::GetLastVisibleRow()
{
    std::vector<VisibleLine> rows;
    CollectVisibleRows(rows, GetGridRect().Height());
    return rows.empty() ? 0 : rows.back().n;
}

ROWCOL CGXGridCore::GetLastVisibleCol()
{
    std::vector<VisibleLine> cols;
    CollectVisibleCols(cols, GetGridRect().Width());
    return cols.empty() ? 0 : cols.back().n;
}

BOOL CGXGridCore::IsRowVisible(ROWCOL nRow)
{
    // Frozen rows don't scroll, so they are answered without measuring the window.
    if (nRow <= GetFrozenRows())
        return TRUE;
    return nRow >= GetTopRow() && nRow <= GetLastVisibleRow();
}

BOOL CGXGridCore::IsColVisible(ROWCOL nCol)
{
    if (nCol <= GetFrozenCols())
        return TRUE;
    return nCol >= GetLeftCol() && nCol <= GetLastVisibleCol();
}

namespace {

// The span [start, end) of lines from..to among the visible lines, reaching past the window
// where the span does; false when none of them shows.
template <class Lines, class SizeOf>
bool SpanOfLines(const Lines& lines, ROWCOL from, ROWCOL to, SizeOf sizeOf, int& start, int& end)
{
    // The first line of the span that shows is the anchor, since its position is known; the lines
    // before it are measured backwards from there.
    auto first = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.n >= from && l.n <= to; });
    if (first == lines.end())
        return false;
    start = first->pos;
    for (ROWCOL n = from; n < first->n; ++n)
        start -= sizeOf(n);
    end = start;
    for (ROWCOL n = from; n <= to; ++n) {
        end += sizeOf(n);
        // Stops before the counter steps past GX_MAXROWCOL, where the loop's own condition might
        // not end it.
        if (n == GX_MAXROWCOL)
            break;
    }
    return true;
}

}  // namespace

// Gives the rectangle around the part of a range that shows, or an empty one if no row or no
// column of it does. Covering ranges aren't looked up; CalcRectFromRowColEx does that for a single
// cell.
CRect CGXGridCore::CalcRectFromRowCol(ROWCOL nFromRow, ROWCOL nFromCol, ROWCOL nToRow, ROWCOL nToCol)
{
    CRect client = GetGridRect();
    std::vector<VisibleLine> rows, cols;
    CollectVisibleRows(rows, client.Height());
    CollectVisibleCols(cols, client.Width());
    nToRow = std::min(nToRow, GetRowCount());
    nToCol = std::min(nToCol, GetColCount());
    // Only the lines of the range that show are measured, so huge ranges cost nothing.
    auto visibleOnly = [](const std::vector<VisibleLine>& lines, ROWCOL from, ROWCOL to, int& start, int& end) {
        // Positions in the lists are never negative, so -1 can mark that no line was found yet.
        start = end = -1;
        for (const VisibleLine& l : lines) {
            if (l.n < from || l.n > to)
                continue;
            if (start < 0)
                start = l.pos;
            // Overwritten by each matching line, so the last one that shows sets the end.
            end = l.pos + l.size;
        }
        return start >= 0;
    };
    int top, bottom, left, right;
    if (!visibleOnly(rows, nFromRow, nToRow, top, bottom) || !visibleOnly(cols, nFromCol, nToCol, left, right))
        return CRect(0, 0, 0, 0);
    return CRect(left, top, right, bottom);
}

// Measures one cell, or the whole range that covers it, including lines scrolled out of sight. The
// rectangle can thus start above or left of its first line that shows, even at negative
// coordinates; it is empty when none of the lines shows.
CRect CGXGridCore::CalcRectFromRowColEx(ROWCOL nRow, ROWCOL nCol)
{
    CGXRange cell(nRow, nCol);
    CGXRange covered;
    if (GetCoveredCellsRowCol(nRow, nCol, covered) != nullptr)
        cell = covered;
    CRect client = GetGridRect();
    std::vector<VisibleLine> rows, cols;
    CollectVisibleRows(rows, client.Height());
    CollectVisibleCols(cols, client.Width());
    int top, bottom, left, right;
    if (!SpanOfLines(rows, cell.top, cell.bottom, [this](ROWCOL n) { return ZoomedRowHeight(n); }, top, bottom) ||
        !SpanOfLines(cols, cell.left, cell.right, [this](ROWCOL n) { return ZoomedColWidth(n); }, left, right))
        return CRect(0, 0, 0, 0);
    return CRect(left, top, right, bottom);
}

// Tells what lies under a point: nothing, a cell, a header, or a line that can be dragged to size
// a column or row. The output pointers may be null and are left untouched on GX_NOHIT.
int CGXGridCore::HitTest(CPoint point, ROWCOL* pnRow, ROWCOL* pnCol, CRect* pRectHit)
{
    CRect client = GetGridRect();
    if (!client.PtInRect(point))
        return GX_NOHIT;
    std::vector<VisibleLine> rows, cols;
    CollectVisibleRows(rows, client.Height());
    CollectVisibleCols(cols, client.Width());
    // Lines are half open, so a point on a shared edge belongs to the later line alone.
    auto at = [](const std::vector<VisibleLine>& lines, int v) -> const VisibleLine* {
        for (const VisibleLine& l : lines)
            if (v >= l.pos && v < l.pos + l.size)
                return &l;
        return nullptr;
    };
    const VisibleLine* row = at(rows, point.y);
    const VisibleLine* col = at(cols, point.x);
    if (row == nullptr || col == nullptr)
        return GX_NOHIT;
    ROWCOL nRow = row->n, nCol = col->n;
    if (pnRow)
        *pnRow = nRow;
    if (pnCol)
        *pnCol = nCol;
    // This is the rectangle of the cell under the point, and it stays so when an edge test below
    // reports a neighbouring line.
    if (pRectHit)
        *pRectHit = CalcRectFromRowColEx(nRow, nCol);
    bool inColHeader = nRow <= GetHeaderRows();
    bool inRowHeader = nCol <= GetHeaderCols();
    // The edges of columns in the column headers and of rows in the row headers size them;
    // the edge just left of (above) a line belongs to the line before it.
    if (inColHeader) {
        for (const VisibleLine& l : cols) {
            int edge = l.pos + l.size;
            // If column 4 ends at 200, a point at 201 lies in column 5 but reports column 4, the
            // one to be sized. The search runs from the left, so among very narrow columns the
            // first edge within reach wins.
            if (std::abs(point.x - edge) <= lineHitDistance && l.size > 0) {
                if (pnCol)
                    *pnCol = l.n;
                return GX_VERTLINE;
            }
        }
    }
    // Column edges are tested first, so in the corner, which belongs to both headers, a point near
    // two edges counts as a column edge.
    if (inRowHeader) {
        for (const VisibleLine& l : rows) {
            int edge = l.pos + l.size;
            if (std::abs(point.y - edge) <= lineHitDistance && l.size > 0) {
                if (pnRow)
                    *pnRow = l.n;
                return GX_HORZLINE;
            }
        }
    }
    return inColHeader || inRowHeader ? GX_HEADERHIT : GX_CELLHIT;
}

// Counts the scrolling rows that fit completely below the frozen ones; this is the page size for
// the scroll bar and for paging. With a height of 100, 20 taken by frozen rows and rows of 30, the
// edges fall at 50, 80 and 110, so the count is 2.
ROWCOL CGXGridCore::GetVisibleScrollRows()
{
    CRect client = GetGridRect();
    int y = 0;
    for (ROWCOL row = 0; row <= std::min(GetFrozenRows(), GetRowCount()); ++row)
        y += ZoomedRowHeight(row);
    ROWCOL count = 0;
    for (ROWCOL row = GetTopRow(); row <= GetRowCount(); ++row) {
        y += ZoomedRowHeight(row);
        if (y > client.Height())
            break;
        ++count;
    }
    // At least 1, so that a page step still moves when the window is smaller than a single row.
    return std::max<ROWCOL>(count, 1);
}

// The column counterpart, measured against the window's width.
ROWCOL CGXGridCore::GetVisibleScrollCols()
{
    CRect client = GetGridRect();
    int x = 0;
    for (ROWCOL col = 0; col <= std::min(GetFrozenCols(), GetColCount()); ++col)
        x += ZoomedColWidth(col);
    ROWCOL count = 0;
    for (ROWCOL col = GetLeftCol(); col <= GetColCount(); ++col) {
        x += ZoomedColWidth(col);
        if (x > client.Width())
            break;
        ++count;
    }
    return std::max<ROWCOL>(count, 1);
}

// Scrolls as little as needed to show a cell, handling rows and columns separately, and returns
// TRUE if either moved. Frozen lines and numbers outside the grid are ignored, so a caller can
// pass such a value to scroll in one direction alone.
BOOL CGXGridCore::ScrollCellInView(ROWCOL nRow, ROWCOL nCol, UINT flags, BOOL)
{
    if (m_pGridWnd == nullptr)
        return FALSE;
    BOOL scrolled = FALSE;
    CRect client = GetGridRect();
    if (nRow > GetFrozenRows() && nRow <= GetRowCount()) {
        // A row above the top row simply becomes the top row.
        if (nRow < GetTopRow()) {
            SetTopRow(nRow, flags);
            scrolled = TRUE;
        } else {
            // Moves the top row down until the row's bottom edge is inside the window.
            int frozenHeight = 0;
            for (ROWCOL row = 0; row <= GetFrozenRows(); ++row)
                frozenHeight += ZoomedRowHeight(row);
            int available = client.Height() - frozenHeight;
            ROWCOL top = nRow;
            int height = ZoomedRowHeight(nRow);
            // Walks up from the target while the rows above still fit. With 100 pixels available
            // and rows of 30, target row 20 gives top row 18, since a fourth row would need 120. A
            // target taller than the space becomes the top row itself.
            while (top > GetFrozenRows() + 1 && height + ZoomedRowHeight(top - 1) <= available)
                height += ZoomedRowHeight(--top);
            // If the present top row is already at or past this one, the target fits and nothing
            // scrolls.
            if (top > GetTopRow()) {
                SetTopRow(top, flags);
                scrolled = TRUE;
            }
        }
    }
    if (nCol > GetFrozenCols() && nCol <= GetColCount()) {
        if (nCol < GetLeftCol()) {
            SetLeftCol(nCol, flags);
            scrolled = TRUE;
        } else {
            int frozenWidth = 0;
            for (ROWCOL col = 0; col <= GetFrozenCols(); ++col)
                frozenWidth += ZoomedColWidth(col);
            int available = client.Width() - frozenWidth;
            ROWCOL left = nCol;
            int width = ZoomedColWidth(nCol);
            // As for rows, but walking left; it stops at the first column after the frozen ones.
            while (left > GetFrozenCols() + 1 && width + ZoomedColWidth(left - 1) <= available)
                width += ZoomedColWidth(--left);
            if (left > GetLeftCol()) {
                SetLeftCol(left, flags);
                scrolled = TRUE;
            }
        }
    }
    return scrolled;
}

// Index 0 holds the horizontal mode and index 1 the vertical one; SB_BOTH sets both.
void CGXGridCore::SetScrollBarMode(int nBar, int nSetting, BOOL bRedraw)
{
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        m_nScrollBarMode[0] = nSetting;
    if (nBar == SB_VERT || nBar == SB_BOTH)
        m_nScrollBarMode[1] = nSetting;
    UpdateScrollbars(bRedraw);
}

void CGXGridCore::UpdateScrollbars(BOOL bRedraw)
{
    if (m_pGridWnd == nullptr || !::IsWindow(m_pGridWnd->m_hWnd))
        return;
    // The bars count scrolling lines: their position is the top row (left column) less the
    // frozen lines, so a grid of any size scrolls without summing its heights.
    auto update = [&](int nBar, ROWCOL nScrolling, ROWCOL nFirst, ROWCOL nPage) {
        int mode = m_nScrollBarMode[nBar == SB_HORZ ? 0 : 1];
        bool needed = nScrolling > nPage;
        // An automatic bar goes away once all scrolling lines fit on one page.
        if (mode == GX_SCROLLBAR_NONE || (mode == GX_SCROLLBAR_AUTOMATIC && !needed)) {
            m_pGridWnd->ShowScrollBar(nBar, FALSE);
            return;
        }
        m_pGridWnd->ShowScrollBar(nBar, TRUE);
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        // SIF_DISABLENOSCROLL greys out a bar with nothing to scroll instead of hiding it, which
        // matters for a mode that keeps the bar shown.
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        // The range includes its last value, so 100 lines run from 0 to 99. With a page of 10 the
        // thumb then stops at 90, matching the last top row that OnScrollBarMessage allows.
        si.nMax = nScrolling > 0 ? static_cast<int>(nScrolling - 1) : 0;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = static_cast<int>(nFirst);
        m_pGridWnd->SetScrollInfo(nBar, &si, bRedraw);
    };
    // Tested before subtracting, since an unsigned difference would wrap when more lines are
    // frozen than exist.
    ROWCOL rows = GetRowCount() > GetFrozenRows() ? GetRowCount() - GetFrozenRows() : 0;
    ROWCOL cols = GetColCount() > GetFrozenCols() ? GetColCount() - GetFrozenCols() : 0;
    // The first scrolling row is position 0: with 2 frozen rows, top row 3 gives 3 - 2 - 1 = 0.
    // OnScrollBarMessage reverses this sum.
    update(SB_VERT, rows, GetTopRow() - GetFrozenRows() - 1, GetVisibleScrollRows());
    update(SB_HORZ, cols, GetLeftCol() - GetFrozenCols() - 1, GetVisibleScrollCols());
}

// Turns a scroll code into a new top row or left column. The cases may aim too far, because the
// clamp at the end brings the target back into range.
void CGXGridCore::OnScrollBarMessage(int nBar, UINT nSBCode)
{
    bool vertical = nBar == SB_VERT;
    ROWCOL first = vertical ? GetTopRow() : GetLeftCol();
    ROWCOL frozen = vertical ? GetFrozenRows() : GetFrozenCols();
    ROWCOL count = vertical ? GetRowCount() : GetColCount();
    ROWCOL page = vertical ? GetVisibleScrollRows() : GetVisibleScrollCols();
    ROWCOL target = first;
    switch (nSBCode) {
    case SB_LINEUP:
        target = first > frozen + 1 ? first - 1 : first;
        break;
    case SB_LINEDOWN:
        target = first + 1;
        break;
    case SB_PAGEUP:
        // Compared by adding the page to the frozen lines, so the subtraction is made only when it
        // can't fall below zero.
        target = first > frozen + page ? first - page : frozen + 1;
        break;
    case SB_PAGEDOWN:
        target = first + page;
        break;
    case SB_TOP:
        target = frozen + 1;
        break;
    case SB_BOTTOM:
        target = count;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 16 bits of the message's position do not reach far enough: ask the bar.
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        m_pGridWnd->GetScrollInfo(nBar, &si, SIF_TRACKPOS);
        // Turns the bar's position, counted from 0, back into a line number.
        target = frozen + 1 + static_cast<ROWCOL>(std::max(si.nTrackPos, 0));
        break;
    }
    default:
        return;
    }
    // The last page stays full: scrolling stops when the last line shows.
    ROWCOL lastFirst = count > page ? count - page + 1 : frozen + 1;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    target = std::clamp(target, frozen + 1, std::max(lastFirst, frozen + 1));
    if (vertical)
        SetTopRow(target, GX_INVALIDATE);
    else
        SetLeftCol(target, GX_INVALIDATE);
}

void CGXGridCore::DoScroll(int nBar, UINT nSBCode) { OnScrollBarMessage(nBar, nSBCode); }

// Scrolls rows by the wheel and returns TRUE only if the top row changed; FALSE also comes back
// when the wheel is switched off or the grid is at its end.
BOOL CGXGridCore::DoMouseWheel(UINT, short zDelta, CPoint)
{
    if (!m_bWheel)
        return FALSE;
    // A notch is 120, so turning forward by one gives -3, three rows up.
    int lines = -zDelta / 40;  // three rows a notch
    // Fine wheels report less than 40 at a time, which divides to 0; they still move by one row.
    if (lines == 0)
        lines = zDelta > 0 ? -1 : 1;
    ROWCOL frozen = GetFrozenRows();
    ROWCOL top = GetTopRow();
    // Signed and wide, so that going above the first row gives a negative number for the clamp to
    // catch: top row 2 less 3 is -1, not a huge row number.
    long long target = static_cast<long long>(top) + lines;
    ROWCOL page = GetVisibleScrollRows();
    long long lastFirst = GetRowCount() > page ? static_cast<long long>(GetRowCount()) - page + 1 : frozen + 1;
    target = std::clamp<long long>(target, frozen + 1, std::max<long long>(lastFirst, frozen + 1));
    if (static_cast<ROWCOL>(target) == top)
        return FALSE;
    SetTopRow(static_cast<ROWCOL>(target), GX_INVALIDATE);
    return TRUE;
}

void CGXGridCore::DoSize()
{
    // The page size depends on the window's size, so the bars are set anew before repainting.
    UpdateScrollbars();
    if (m_pGridWnd != nullptr)
        m_pGridWnd->Invalidate(FALSE);
}

// Repaints the whole window and brings the scroll bars up to date. Does nothing while updates are
// locked or when GX_NOREDRAW is given.
void CGXGridCore::Redraw(UINT flags, BOOL)
{
    if (m_pGridWnd == nullptr || !::IsWindow(m_pGridWnd->m_hWnd) || IsLockUpdate() || (flags & GX_NOREDRAW))
        return;
    UpdateScrollbars();
    // The background needn't be erased, as OnGridDraw fills the space beyond the cells too.
    m_pGridWnd->Invalidate(FALSE);
    // With neither flag the window is painted before this returns; otherwise painting waits for
    // the next paint message.
    if ((flags & (GX_INVALIDATE | GX_SMART)) == 0)
        m_pGridWnd->UpdateWindow();
}

// Repaints just the part of a range that shows. The scroll bars are not updated here, so changes
// to the number or size of lines call for Redraw.
void CGXGridCore::RedrawRowCol(const CGXRange& range, UINT flags, BOOL)
{
    if (m_pGridWnd == nullptr || !::IsWindow(m_pGridWnd->m_hWnd) || IsLockUpdate() || (flags & GX_NOREDRAW))
        return;
    CGXRange cells = range;
    // Ranges of whole rows, whole columns or the table get real limits here, headers included,
    // before they are measured.
    if (range.IsRows() || range.IsTable())
        cells.left = 0, cells.right = GetColCount();
    if (range.IsCols() || range.IsTable())
        cells.top = 0, cells.bottom = GetRowCount();
    CRect rect = CalcRectFromRowCol(cells.top, cells.left, cells.bottom, cells.right);
    if (rect.IsRectEmpty())
        return;
    // Covered cells and frames reach a little past the range.
    rect.InflateRect(2, 2);
    m_pGridWnd->InvalidateRect(&rect, FALSE);
    if ((flags & (GX_INVALIDATE | GX_SMART)) == 0)
        m_pGridWnd->UpdateWindow();
}
