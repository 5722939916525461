#include "GridCommands.h"

#include "GridCfg.h"
#include "GridSummaryData.h"

#include "GXFont.h"

#include "GXControl.h"
#include "GXGridCore.h"
#include "GXGridParam.h"
#include "GXRange.h"
#include "GXRangeList.h"
#include "GXResourceIds.h"
#include "GXStyle.h"

#include "afxwin.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

const WORD kGridStaticControl = GX_IDS_CTRL_STATIC;  // the kit's display-only cell

// The rows and columns the selection touches, the range given when nothing is selected.
void TouchedLines(CGXGridCore& grid, const CGXRange& range, std::set<ROWCOL>& rows, std::set<ROWCOL>& cols)
{
    const ROWCOL rowCount = grid.GetRowCount();
    const ROWCOL colCount = grid.GetColCount();
    auto add = [&](CGXRange r) {
        r.ExpandRange(1, 1, rowCount, colCount);
        if (!r.IsValid())
            return;
        for (ROWCOL row = r.top; row <= r.bottom; ++row)
            rows.insert(row);
        for (ROWCOL col = r.left; col <= r.right; ++col)
            cols.insert(col);
    };
    const CGXRangeList* pList = grid.GetParam() ? grid.GetParam()->GetRangeList() : nullptr;
    if (pList && !pList->IsEmpty()) {
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            add(*pList->GetNext(pos));
    } else {
        add(range);
    }
}

void PasteRefusal(LPCTSTR text) { AfxMessageBox(text, MB_OK); }

// The text cut after its m-th separator (CR or tab), as the paste of m cells takes it.
std::string CutPasteText(const std::string& text, const std::vector<size_t>& separators, size_t cells)
{
    const size_t at = separators[cells - 1];
    if (cells == 1 || text[at] == '\t')
        return text.substr(0, at);
    // A line end keeps its line feed; a carriage return alone leaves nothing to paste.
    if (at + 1 < text.size() && text[at + 1] == '\n')
        return text.substr(0, at + 2);
    return std::string();
}

// The values of a text between its separators; a line end counts once.
std::vector<std::string> PasteValues(const std::string& text)
{
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\t')
            continue;
        values.push_back(text.substr(start, i - start));
        start = i + 1;
        if (text[i] == '\r' && start < text.size() && text[start] == '\n')
            start = ++i + 1;
    }
    if (start < text.size())
        values.push_back(text.substr(start));
    return values;
}

}  // namespace

BOOL PasteGridText(CGXGridCore& grid, LPCTSTR psz, DWORD size, const CGXRange& range, const CGridPasteHooks& hooks)
{
    if (!psz)
        return FALSE;
    std::set<ROWCOL> rowSet, colSet;
    TouchedLines(grid, range, rowSet, colSet);
    std::vector<ROWCOL> rows, cols;
    for (ROWCOL row : rowSet)
        if (row >= hooks.firstRow)
            rows.push_back(row);
    for (ROWCOL col : colSet)
        if (col >= hooks.firstCol)
            cols.push_back(col);
    if (rows.empty() || cols.empty())
        return FALSE;
    if (rows.size() > 1 && cols.size() > 1) {
        PasteRefusal(" You Can Paste only Rows or Columns");
        return FALSE;
    }
    for (ROWCOL col : cols)
        for (ROWCOL row : rows)
            if (grid.LookupStyleRowCol(row, col).GetReadOnly()) {
                PasteRefusal(" You Cannot paste into ReadOnly Cells ");
                return FALSE;
            }

    std::string text(psz, std::find(psz, psz + size, '\0'));
    // The trailing line end does not make a second line.
    const std::string scanned = text.size() > 2 ? text.substr(0, text.size() - 2) : std::string();
    const bool hasReturns = scanned.find('\r') != std::string::npos;
    const bool hasTabs = scanned.find('\t') != std::string::npos;
    if (hasReturns && hasTabs) {
        PasteRefusal(" You Can Paste only Rows or Columns");
        return FALSE;
    }
    if (cols.size() == 1 && hasTabs && !hasReturns && rows.size() > 1) {
        PasteRefusal(" You Cannot Paste Rows on Columns");
        return FALSE;
    }
    if (rows.size() == 1 && hasReturns && !hasTabs && cols.size() > 1) {
        PasteRefusal(" You Cannot Paste Columns on Rows");
        return FALSE;
    }

    std::vector<size_t> separators;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\t')
            separators.push_back(i);
    const size_t cells = rows.size() * cols.size();
    const bool oneValue = separators.empty();
    const bool repeat = !oneValue && separators.size() < cells;
    if (separators.size() > cells)
        text = CutPasteText(text, separators, cells);

    const CGXRange target(rows.front(), cols.front(), rows.back(), cols.back());
    const BOOL pasted = hooks.kitPaste ? hooks.kitPaste(text.c_str(), static_cast<DWORD>(text.size()), target) : FALSE;
    if (!pasted) {
        PasteRefusal("Invalid Paste Operation");
        return FALSE;
    }
    const std::vector<std::string> values = repeat ? PasteValues(text) : std::vector<std::string>();
    size_t next = 0;
    for (ROWCOL col : cols)
        for (ROWCOL row : rows) {
            if (grid.IsRowHidden(row))
                continue;
            if (oneValue) {
                grid.SetControlTextRowCol(row, col, CString(text.c_str()), GX_INVALIDATE);
            } else if (repeat && !values.empty()) {
                grid.SetControlTextRowCol(row, col, CString(values[next].c_str()), GX_INVALIDATE);
                next = (next + 1) % values.size();
            }
            if (hooks.cellPasted)
                hooks.cellPasted(row, col);
        }
    return pasted;
}

int CountWholeGridRecords(CGXGridCore& grid, BOOL bRecordsInRows)
{
    CRowColArray lines;
    return static_cast<int>(bRecordsInRows ? grid.GetSelectedRows(lines, TRUE, FALSE)
                                           : grid.GetSelectedCols(lines, TRUE, FALSE));
}

BOOL MayPasteIntoGrid(CGXGridCore& grid, BOOL bRecordsInRows)
{
    if (CountWholeGridRecords(grid, bRecordsInRows) > 0)
        return FALSE;
    CGXControl* pControl = grid.GetCurrentCellControl();
    if (pControl && pControl == grid.GetRegisteredControl(kGridStaticControl))
        return FALSE;
    return grid.CanPaste();
}

void CopyGridSelection(CGXGridCore& grid)
{
    CWaitCursor wait;
    const BOOL wasLocked = grid.LockUpdate(TRUE);
    CRowColArray rows;
    grid.GetSelectedRows(rows, TRUE, FALSE);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (grid.IsRowHidden(rows[i]))
            grid.SelectRange(CGXRange(rows[i], 0, rows[i], grid.GetColCount()), FALSE, FALSE);
    if (grid.CanCopy())
        grid.Copy();
    grid.LockUpdate(wasLocked);
    grid.Redraw();
}

void FindInGrid(const CGridFieldLayout& layout, const CGridFindChoice& choice)
{
    if (!layout.pGrid)
        return;
    const int index = layout.pCfg ? layout.pCfg->GetShownFieldIndex(choice.fieldPos) : 0;
    FindInGridRecords(*layout.pGrid, layout.bRecordsInRows, static_cast<ROWCOL>(index), choice);
}

void ToggleGridFreeze(CGXGridCore& grid, BOOL& bFrozen, ROWCOL& savedLeftCol)
{
    bFrozen = !bFrozen;
    CRowColArray cols;
    ROWCOL col = 0;
    if (grid.GetSelectedCols(cols, TRUE, FALSE) > 0 && cols.GetSize() > 0) {
        col = cols[0];
    } else {
        ROWCOL row = 0;
        if (!grid.GetCurrentCell(row, col))
            col = 0;
    }
    grid.SetReadOnly(FALSE);
    if (bFrozen) {
        savedLeftCol = grid.GetLeftCol();
        grid.SetFrozenCols(col, 0);  // column 0 stays the one header column
        return;
    }
    const BOOL wasLocked = grid.LockUpdate(TRUE);
    grid.SetFrozenCols(0, 0);
    grid.SetLeftCol(savedLeftCol);
    grid.LockUpdate(wasLocked);
    grid.Redraw();
}

void FreezeGridMarkedField(const CGridFieldLayout& layout)
{
    if (!layout.pGrid || !layout.pCfg)
        return;
    const BOOL wasLocked = layout.pGrid->LockReadOnly(FALSE);
    for (int i = 1; i < layout.pCfg->GetFieldCount(); ++i) {
        if (!layout.pCfg->GetFieldDef(i)->GetFreezeField())
            continue;
        if (layout.bRecordsInRows) {
            layout.pGrid->SetFrozenCols(0, 0);
            layout.pGrid->SetFrozenCols(static_cast<ROWCOL>(i), 0);
        } else {
            layout.pGrid->SetFrozenRows(0, 0);
            layout.pGrid->SetFrozenRows(static_cast<ROWCOL>(i), 0);
        }
    }
    layout.pGrid->LockReadOnly(wasLocked);
}

BOOL EndGridColumnTracking(const CGridFieldLayout& layout, ROWCOL col, int width, BOOL wasVisible)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid)
        return FALSE;
    const int average = GridAverageCharWidth(*pGrid);
    const int chars = width / average;
    CFieldDef* pDef = nullptr;
    if (layout.bRecordsInRows && layout.pCfg && col >= 1 && col < static_cast<ROWCOL>(layout.pCfg->GetFieldCount()) &&
        col <= pGrid->GetColCount())
        pDef = layout.pCfg->GetFieldDef(static_cast<int>(col));
    if (pDef)
        pDef->SetFieldWidth(pDef->GetFieldShow() ? std::max(1, chars) : chars);
    // A drag never hides a column.
    if (wasVisible && chars < 1) {
        if (pDef)
            pDef->SetFieldWidth(1);
        pGrid->SetColWidth(col, col, 1);
        pGrid->HideCols(col, col, FALSE);
    }
    return pDef != nullptr;
}

void EndGridRowTracking(CGXGridCore& grid, ROWCOL row)
{
    const int header = grid.GetRowHeight(0);
    const int height = grid.GetRowHeight(row);
    const ROWCOL rows = grid.GetRowCount();
    if (rows > 0)
        grid.SetRowHeight(1, rows, height);
    grid.SetRowHeight(0, 0, header);
}

BOOL EndGridTracking(const CGridFieldLayout& layout, ROWCOL row, ROWCOL col, int trackingMode, const CSize& size,
                     BOOL wasVisible)
{
    if (!layout.pGrid)
        return FALSE;
    if (trackingMode == GX_TRACKHEIGHT) {
        EndGridRowTracking(*layout.pGrid, row);
        return FALSE;
    }
    return trackingMode == GX_TRACKWIDTH && EndGridColumnTracking(layout, col, static_cast<int>(size.cx), wasVisible);
}

void FitGridColumnToText(const CGridFieldLayout& layout, ROWCOL col)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid || col > pGrid->GetColCount())
        return;
    int longest = 0;
    for (ROWCOL row = 0; row <= pGrid->GetRowCount(); ++row)
        longest = std::max(longest, pGrid->GetValueRowCol(row, col).GetLength());
    if (longest == 0)
        return;
    // The field's width is the column's width wherever a field shows in it.
    if (layout.bRecordsInRows && layout.pCfg && col >= 1 && col < static_cast<ROWCOL>(layout.pCfg->GetFieldCount()))
        layout.pCfg->GetFieldDef(static_cast<int>(col))->SetFieldWidth(longest);
    pGrid->SetColWidth(col, col, longest * 1000 * GridAverageCharWidth(*pGrid) / 1000);
}

BOOL DropGridFields(const CGridFieldLayout& layout, BOOL bColumns, ROWCOL first, ROWCOL last, ROWCOL dest,
                    const std::function<BOOL(ROWCOL, ROWCOL, ROWCOL)>& kitDrop)
{
    CGXGridCore* pGrid = layout.pGrid;
    // Records keep their order: only fields move.
    if (!pGrid || (bColumns != FALSE) != (layout.bRecordsInRows != FALSE))
        return TRUE;
    CRowColArray lines;
    const ROWCOL count =
        bColumns ? pGrid->GetSelectedCols(lines, TRUE, FALSE) : pGrid->GetSelectedRows(lines, TRUE, FALSE);
    if (count > 0 && lines[lines.GetSize() - 1] - lines[0] + 1 == count) {
        first = lines[0];
        last = lines[lines.GetSize() - 1];
    }
    if (dest > last)
        --dest;
    const BOOL result = kitDrop ? kitDrop(first, last, dest) : FALSE;
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (result && layout.pCfg)
        layout.pCfg->MoveFieldDefs(static_cast<int>(first), static_cast<int>(last), static_cast<int>(dest));
    return result;
}

void MoveGridCellByTab(CGXGridCore& grid, BOOL bBackward)
{
    ROWCOL row = 0, col = 0;
    if (!grid.GetCurrentCell(row, col))
        return;
    const ROWCOL rows = grid.GetRowCount();
    const ROWCOL cols = grid.GetColCount();
    if (rows == 0 || cols == 0)
        return;
    auto visible = [&](ROWCOL c) { return !grid.IsColHidden(c); };
    ROWCOL first = 1, last = cols;
    while (first < cols && !visible(first))
        ++first;
    while (last > 1 && !visible(last))
        --last;
    ROWCOL target = col;
    if (!bBackward) {
        for (ROWCOL c = col + 1; c <= cols; ++c)
            if (visible(c)) {
                target = c;
                break;
            }
        if (target != col)
            grid.SetCurrentCell(row, target);
        else if (row >= rows)
            grid.SetCurrentCell(1, first);
        else
            grid.SetCurrentCell(row + 1, first);
    } else {
        for (ROWCOL c = col; c > 1;)
            if (visible(--c)) {
                target = c;
                break;
            }
        if (target != col)
            grid.SetCurrentCell(row, target);
        else if (row <= 1)
            grid.SetCurrentCell(rows, last);
        else
            grid.SetCurrentCell(row - 1, last);
    }
}

ROWCOL SelectGridLineByArrow(CGXGridCore& grid, BOOL bHeaderColumn, UINT nChar, BOOL bCtrl)
{
    ROWCOL row = 0, col = 0;
    grid.GetCurrentCell(row, col);
    const ROWCOL lines = bHeaderColumn ? grid.GetRowCount() : grid.GetColCount();
    const ROWCOL at = bHeaderColumn ? row : col;
    const UINT next = bHeaderColumn ? VK_DOWN : VK_RIGHT;
    const UINT previous = bHeaderColumn ? VK_UP : VK_LEFT;
    ROWCOL target = 0;
    if (bCtrl && nChar == next)
        target = lines;
    else if (bCtrl && nChar == previous)
        target = lines > 0 ? 1 : 0;
    else if (nChar == next && at < lines)
        target = at + 1;
    else if (nChar == previous && at > 1)
        target = at - 1;
    if (target == 0)
        return 0;
    grid.SetSelection(nullptr);
    grid.SelectRange(bHeaderColumn ? CGXRange().SetRows(target) : CGXRange().SetCols(target));
    return target;
}

void GetGridSummaryText(const CGridCfg& cfg, int field, const CGridSummaryData* pItem, CString& text)
{
    text.Empty();
    if (!pItem || field < 0 || field >= cfg.GetFieldCount())
        return;
    const CFieldDef* pDef = cfg.GetFieldDef(field);
    if (pDef->GetFieldShowSummary() == 0 || !CDV::IsNumericType(pDef->GetFieldDataType()))
        return;
    if (pDef->GetFieldShowSummary() == 1)
        text = pItem->GetTotalStringVal();
    else if (pDef->GetFieldShowSummary() == 2)
        text = pItem->GetAverageStringVal();
}

void WriteGridSummaryLine(const CGridFieldLayout& layout, ROWCOL line, ROWCOL crossLast, const CString& caption,
                          const tagLOGFONTA& font, const std::function<BOOL(int, CString&)>& textOf)
{
    CGXGridCore* pGrid = layout.pGrid;
    if (!pGrid || !layout.pCfg)
        return;
    const BOOL inRows = layout.bRecordsInRows;
    const CGXFont gridFont(font);
    const CGXRange whole = inRows ? CGXRange(line, 0, line, crossLast) : CGXRange(0, line, crossLast, line);
    pGrid->SetStyleRange(whole, CGXStyle().SetControl(kGridStaticControl).SetFont(gridFont), gxOverride, 0,
                         GX_INVALIDATE);
    pGrid->SetStyleRange(inRows ? CGXRange(line, 0) : CGXRange(0, line), CGXStyle().SetValue(caption).SetFont(gridFont),
                         gxOverride, 0, GX_INVALIDATE);
    for (int i = 1; i < layout.pCfg->GetFieldCount(); ++i) {
        if (!layout.pCfg->GetFieldDef(i)->GetFieldShow())
            continue;
        CString text;
        if (!textOf(i, text))
            continue;
        const ROWCOL field = static_cast<ROWCOL>(i);
        pGrid->SetStyleRange(inRows ? CGXRange(line, field) : CGXRange(field, line),
                             CGXStyle().SetValue(text).SetFont(gridFont).SetHorizontalAlignment(DT_RIGHT), gxOverride,
                             0, GX_INVALIDATE);
    }
}
