/*
 * Reads the selected record lines of a list's grid, makes a right-clicked record part of that
 * selection before its menu opens, and extracts tool-tip texts from command strings.
 */
#include "managers/PogListGrid.h"

#include "GXRange.h"

#include <algorithm>

std::vector<ROWCOL> SelectedRecordLines(const CGridFormView& view)
{
    std::vector<ROWCOL> lines;
    if (!view.m_pGrid || !view.m_pGrid->m_hWnd)
        return lines;
    CRowColArray indexes;
    if (view.m_bFieldsAcross)
        view.m_pGrid->GetSelectedRows(indexes, TRUE, FALSE);
    else
        view.m_pGrid->GetSelectedCols(indexes, TRUE, FALSE);
    // Index 0 is the header line, not a record, and is dropped.
    for (INT_PTR i = 0; i < indexes.GetSize(); ++i)
        if (indexes[i] != 0)
            lines.push_back(indexes[i]);
    return lines;
}

bool SelectClickedRecord(CGridFormView& view, ROWCOL nRow, ROWCOL nCol)
{
    // The corner cell (0, 0) fails both tests and counts as no record.
    const bool header = view.m_bFieldsAcross ? nCol == 0 && nRow != 0 : nRow == 0 && nCol != 0;
    if (!header || !view.m_pGrid)
        return false;
    const ROWCOL line = view.m_bFieldsAcross ? nRow : nCol;
    const std::vector<ROWCOL> selected = SelectedRecordLines(view);
    // A click inside an existing selection keeps it, so the menu applies to all selected records.
    if (std::find(selected.begin(), selected.end(), line) == selected.end()) {
        view.m_pGrid->SetSelection(nullptr);
        view.m_pGrid->SelectRange(view.m_bFieldsAcross ? CGXRange().SetRows(line) : CGXRange().SetCols(line));
    }
    return true;
}

void ShowRecordMenu(CGridFormView& view, ROWCOL nRow, ROWCOL nCol, CPoint pt, const std::function<bool(CMenu&)>& build,
                    const std::function<void()>& updateButtons)
{
    if (!SelectClickedRecord(view, nRow, nCol))
        return;
    CMenu menu;
    if (build(menu)) {
        // TrackPopupMenu expects screen coordinates.
        view.m_pGrid->ClientToScreen(&pt);
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, &view);
    }
    // Runs even when build returned false, because the click may have changed the selection.
    updateButtons();
}

CString CommandTipText(UINT id, LPCTSTR fallback)
{
    CString text;
    if (!text.LoadString(id))
        return fallback;
    // "Delete the record\nDelete" gives "Delete"; a string without a newline is returned whole.
    const int newline = text.ReverseFind('\n');
    return newline >= 0 ? text.Mid(newline + 1) : text;
}
