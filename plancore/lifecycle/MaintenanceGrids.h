// The list grids of the maintenance wizard's pages: rows of static text, each carrying its own
// record (a product, planogram or assignment) as item data, sorted by a double click on a
// column header, several whole rows selected at a time.
#pragma once

#include "lifecycle/MaintenanceChoices.h"

#include "TessGridWnd.h"

#include "afxdlgs.h"

#include <initializer_list>
#include <vector>

namespace maintenancegrid {

// Both scroll bars, the columns with their captions, no rows, sorting, grid lines, the widths
// (the first one the row headers'), Tab handed to the page, static read-only columns.
// bWholeRows: whole rows selected several at a time.
void SetUp(CTessGridWnd& grid, const std::vector<CString>& captions, std::initializer_list<int> widths, bool bWholeRows);
// A new last row of static texts in columns 1 and up carrying pRecord; its number.
ROWCOL AppendRow(CTessGridWnd& grid, const std::vector<CString>& texts, void* pRecord);
// The wholly selected rows, header excluded, in row order.
std::vector<ROWCOL> SelectedRows(CTessGridWnd& grid);
// Only the row selected, and current.
void SelectRow(CTessGridWnd& grid, ROWCOL row);
// White for an included row, light grey for an excluded one.
void PaintRow(CTessGridWnd& grid, ROWCOL row, bool bIncluded);
void RemoveRow(CTessGridWnd& grid, ROWCOL row);
// Whether the page is its sheet's active page.
bool IsActivePage(const CPropertyPage& page);
// Whether the planograms a page shows differ from the wizard's: another count, or one of the
// page's missing from the wizard's.
bool PlanogramsChanged(const std::vector<stPlanogram>& shown, const std::vector<stPlanogram>& wizard);
// One row per planogram (id, version, name), each with a copy of its record.
void LoadPlanograms(CTessGridWnd* pGrid, const std::vector<stPlanogram>& planograms);

// The record of a row.
template <class T>
T* RecordOf(CTessGridWnd& grid, ROWCOL row)
{
    return static_cast<T*>(grid.GetItemDataPtr(row));
}

// Frees every row's record and removes the rows.
template <class T>
void Empty(CTessGridWnd* pGrid)
{
    if (!pGrid || !pGrid->m_hWnd)
        return;
    for (ROWCOL row = pGrid->GetRowCount(); row >= 1; --row) {
        delete RecordOf<T>(*pGrid, row);
        RemoveRow(*pGrid, row);
    }
}

// The records of the rows whose flag is set (all when flag is null), copied in grid order.
template <class T>
std::vector<T> Records(CTessGridWnd* pGrid, int T::*flag = nullptr)
{
    std::vector<T> records;
    if (!pGrid || !pGrid->m_hWnd)
        return records;
    for (ROWCOL row = 1; row <= pGrid->GetRowCount(); ++row)
        if (const T* pRecord = RecordOf<T>(*pGrid, row); pRecord && (!flag || pRecord->*flag))
            records.push_back(*pRecord);
    return records;
}

}  // namespace maintenancegrid
