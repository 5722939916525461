/*
 * Keeps a tree and its column descriptions beside the grid's cells: InsertItem and AddColumn
 * append to both sides, and the lookups lead back from a row or column number to its object. Row 0
 * and column 0 hold the headers, so items and columns count from 1.
 */
#include "GridControlWnd.h"

#include "GXRange.h"
#include "GXStyle.h"

CGridControlWnd::CGridControlWnd() = default;

CGridControlWnd::~CGridControlWnd() = default;

CGridControlItem* CGridControlWnd::InsertItem(CGridControlItem* pParent, const CString& text)
{
    // The vector holds pointers, so an item keeps its address as the vector grows; header styles
    // and child items point at it.
    m_items.push_back(std::make_unique<CGridControlItem>(pParent, text));
    CGridControlItem* pItem = m_items.back().get();
    const ROWCOL row = GetRowCount() + 1;
    SetRowCount(row);
    SetStyleRange(CGXRange(row, 0), CGXStyle().SetValue(text).SetItemDataPtr(pItem));
    return pItem;
}

CGridControlItem* CGridControlWnd::GetRowItem(ROWCOL nRow)
{
    if (nRow == 0 || nRow > GetRowCount())
        return nullptr;
    CGXStyle header;
    GetStyleRowCol(nRow, 0, header, gxCopy, 0);
    return header.GetIncludeItemDataPtr() ? static_cast<CGridControlItem*>(header.GetItemDataPtr()) : nullptr;
}

int CGridControlWnd::GetIndentation(const CGridControlItem* pItem) const
{
    int steps = 0;
    for (const CGridControlItem* p = pItem ? pItem->GetParent() : nullptr; p; p = p->GetParent())
        ++steps;
    return steps;
}

ROWCOL CGridControlWnd::AddColumn(const CGridControlColumn& column)
{
    m_columns.push_back(column);
    const auto col = static_cast<ROWCOL>(m_columns.size());
    if (GetColCount() < col)
        SetColCount(col);
    SetStyleRange(CGXRange(0, col), CGXStyle().SetValue(column.m_strTitle));
    return col;
}

const CGridControlColumn* CGridControlWnd::GetColumn(ROWCOL nCol) const
{
    if (nCol == 0 || nCol > m_columns.size())
        return nullptr;
    // Column 1 is element 0. The pointer holds only until the next AddColumn, which may move the
    // elements.
    return &m_columns[nCol - 1];
}

int CGridControlWnd::GetNumericFieldFormat(ROWCOL, ROWCOL nCol)
{
    const CGridControlColumn* pColumn = GetColumn(nCol);
    return pColumn ? pColumn->m_nFormatType : 0;
}
