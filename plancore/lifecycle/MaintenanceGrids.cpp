/*
 * Runs the wizard pages' list grids, whose rows each carry a pointer to a record. SetUp comes
 * first and fixes columns, captions and read-only style; rows then come from AppendRow or
 * LoadPlanograms and go through RemoveRow. Because the cells are read-only, the functions that
 * change cells or rows hold a Writing guard while they do so. The functions here never free a
 * record; Empty does.
 */
#include "lifecycle/MaintenanceGrids.h"

#include "GXGridParam.h"
#include "GXProperties.h"
#include "GXRange.h"
#include "GXStyle.h"

#include <algorithm>

namespace maintenancegrid {

namespace {

const COLORREF kIncludedRow = RGB(255, 255, 255);
const COLORREF kExcludedRow = RGB(192, 192, 192);

// Writes to the grid's read-only cells for as long as it lives.
class Writing {
public:
    // LockReadOnly hands back the former state, which the destructor restores on every way out, so
    // a guard opened on an unlocked grid leaves it unlocked.
    explicit Writing(CTessGridWnd& grid) : m_grid(grid), m_bLock(grid.LockReadOnly(FALSE)) {}
    ~Writing() { m_grid.LockReadOnly(m_bLock); }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;

private:
    CTessGridWnd& m_grid;
    BOOL m_bLock;
};

}  // namespace

void SetUp(CTessGridWnd& grid, const std::vector<CString>& captions, std::initializer_list<int> widths, bool bWholeRows)
{
    Writing writing(grid);
    CGXGridParam& param = *grid.GetParam();
    param.EnableUndo(FALSE);
    grid.SetScrollBarMode(SB_BOTH, GX_SCROLLBAR_AUTOMATIC, FALSE);
    grid.SetRowCount(0);
    grid.SetColCount(static_cast<ROWCOL>(captions.size()));
    CStringArray texts;
    for (const CString& caption : captions)
        texts.Add(caption);
    grid.SetColCaption(texts);
    // Widths count from column 0, the row header, so three captions take four widths; with fewer,
    // the last columns keep theirs.
    ROWCOL col = 0;
    for (int width : widths) {
        grid.SetColWidth(col, col, width);
        ++col;
    }
    param.SetSortRowsOnDblClk(TRUE);
    grid.ImplementGridSort();
    param.EnableMoveRows(FALSE);
    param.EnableMoveCols(FALSE);
    param.SetGridLineStyle(PS_SOLID);
    if (CGXProperties* pProperties = param.GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    param.SetNumberedRowHeaders(FALSE);
    if (bWholeRows)
        param.SetSpecialMode(GX_MODELBOX_MS);
    grid.SetParentTabbing(TRUE);
    grid.SetStyleRange(CGXRange().SetCols(1, static_cast<ROWCOL>(captions.size())),
                       CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetReadOnly(TRUE));
}

ROWCOL AppendRow(CTessGridWnd& grid, const std::vector<CString>& texts, void* pRecord)
{
    Writing writing(grid);
    const ROWCOL row = grid.GetRowCount() + 1;
    grid.SetRowCount(row);
    ROWCOL col = 1;
    for (const CString& text : texts)
        grid.SetStyleRange(CGXRange(row, col++),
                           CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetValue(text).SetInterior(kIncludedRow));
    // The grid keeps the bare pointer, so the record must live as long as the row.
    grid.SetItemDataPtr(row, pRecord);
    return row;
}

std::vector<ROWCOL> SelectedRows(CTessGridWnd& grid)
{
    CRowColArray selected;
    const ROWCOL count = grid.GetSelectedRows(selected, TRUE, FALSE);
    std::vector<ROWCOL> rows;
    for (ROWCOL i = 0; i < count; ++i)
        if (selected[i] > 0 && selected[i] <= grid.GetRowCount())
            rows.push_back(selected[i]);
    return rows;
}

void SelectRow(CTessGridWnd& grid, ROWCOL row)
{
    // Clearing first means that row 0 or a number past the end leaves nothing selected.
    grid.SetSelection(nullptr);
    if (row == 0 || row > grid.GetRowCount())
        return;
    grid.SelectRange(CGXRange().SetRows(row), TRUE);
    grid.SetCurrentCell(row, 1);
}

void PaintRow(CTessGridWnd& grid, ROWCOL row, bool bIncluded)
{
    Writing writing(grid);
    grid.SetStyleRange(CGXRange(row, 1, row, grid.GetColCount()),
                       CGXStyle().SetControl(GX_IDS_CTRL_STATIC).SetInterior(bIncluded ? kIncludedRow : kExcludedRow));
}

// The record is not freed here: take it with RecordOf before the call. Rows below move up by one,
// which is why Empty runs from the last row to the first.
void RemoveRow(CTessGridWnd& grid, ROWCOL row)
{
    Writing writing(grid);
    grid.RemoveRows(row, row);
}

bool IsActivePage(const CPropertyPage& page)
{
    auto* pSheet = dynamic_cast<CPropertySheet*>(page.GetParent());
    return pSheet && pSheet->GetActivePage() == &page;
}

bool PlanogramsChanged(const std::vector<stPlanogram>& shown, const std::vector<stPlanogram>& wizard)
{
    if (shown.size() != wizard.size())
        return true;
    // With equal counts only the ids matter, in any order: 3, 8 against 8, 3 is no change, 3, 8
    // against 3, 9 is one.
    return std::any_of(shown.begin(), shown.end(), [&wizard](const stPlanogram& old) {
        return std::none_of(wizard.begin(), wizard.end(), [&old](const stPlanogram& p) { return p.lPogId == old.lPogId; });
    });
}

void LoadPlanograms(CTessGridWnd* pGrid, const std::vector<stPlanogram>& planograms)
{
    if (!pGrid)
        return;
    // Rows are added after those already there, so a reload needs Empty first, which also frees
    // these copies.
    for (const stPlanogram& planogram : planograms)
        AppendRow(*pGrid, {planogram.strPogId, planogram.strVersion, planogram.strName},
                                   new stPlanogram(planogram));
}

}  // namespace maintenancegrid
