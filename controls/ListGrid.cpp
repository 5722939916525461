/*
 * Prepares a grid as a read-only list and gives its callers the means to work with it.
 * SetUpListGrid builds the columns and leaves the grid read-only; later changes are made while a
 * GridWriting object lives, which lifts the protection and puts it back when it goes.
 */
#include "ListGrid.h"

#include "GXGridParam.h"
#include "GXProperties.h"

void SetUpListGrid(CTessGridWnd& grid, std::initializer_list<std::pair<const char*, int>> columns, WORD selection)
{
    CGXGridParam& param = *grid.GetParam();
    param.EnableUndo(FALSE);
    // The lock is lifted while the grid is built, and its former state returns before the grid is
    // made read-only at the end.
    const BOOL lock = grid.LockReadOnly(FALSE);
    grid.SetRowCount(0);
    grid.SetColCount(static_cast<ROWCOL>(columns.size()));
    CStringArray captions;
    for (const auto& column : columns)
        captions.Add(column.first);
    grid.SetColCaption(captions);
    // Column 0 holds the row headers, so the first caption and width belong to column 1.
    ROWCOL col = 1;
    for (const auto& column : columns) {
        grid.SetColWidth(col, col, column.second);
        ++col;
    }
    param.EnableUndo(TRUE);
    param.EnableSelection(selection);
    param.EnableMoveRows(FALSE);
    param.EnableMoveCols(FALSE);
    param.EnableTrackRowHeight(0);
    param.SetGridLineStyle(PS_SOLID);
    if (CGXProperties* pProperties = param.GetProperties()) {
        pProperties->SetDisplayHorzLines(TRUE);
        pProperties->SetDisplayVertLines(TRUE);
    }
    param.SetNumberedRowHeaders(FALSE);
    grid.LockReadOnly(lock);
    grid.SetReadOnly(TRUE);
}

ROWCOL FirstWholeRow(CTessGridWnd* pGrid)
{
    if (!pGrid)
        return 0;
    CRowColArray rows;
    const ROWCOL count = pGrid->GetSelectedRows(rows, TRUE, FALSE);
    for (ROWCOL i = 0; i < count; ++i)
        if (rows[i] > 0 && rows[i] <= pGrid->GetRowCount())
            return rows[i];
    return 0;
}

GridWriting::GridWriting(CTessGridWnd* pGrid) : m_pGrid(pGrid)
{
    if (!m_pGrid)
        return;
    m_pGrid->SetReadOnly(FALSE);
    m_bLock = m_pGrid->LockReadOnly(FALSE);
}

GridWriting::~GridWriting()
{
    if (!m_pGrid)
        return;
    m_pGrid->LockReadOnly(m_bLock);
    // The grid ends read-only whatever it was before, so an inner GridWriting would end the
    // writing of an outer one.
    m_pGrid->SetReadOnly(TRUE);
}

CGXStyle TextCell(const CString& text)
{
    CGXStyle style;
    style.SetControl(GX_IDS_CTRL_STATIC).SetValue(text);
    return style;
}
