// CGridControlWnd: the plan views' tree grid, a grid window whose rows show the items of a
// tree and whose columns are described by column objects. A row's item is the item data of
// its header cell's style; an item is indented one step per ancestor.
#pragma once

#include "NumericEditControl.h"

#include "GXGridWnd.h"

#include <memory>
#include <vector>

// A node of the tree a row shows.
class CGridControlItem {
public:
    CGridControlItem(CGridControlItem* pParent, const CString& text) : m_pParent(pParent), m_strText(text) {}

    CGridControlItem* GetParent() const { return m_pParent; }
    const CString& GetText() const { return m_strText; }

private:
    CGridControlItem* m_pParent;
    CString m_strText;
};

// What a column shows: its title and how numbers in it are formatted (the map field's format
// type, 0 none, and decimals).
struct CGridControlColumn {
    CString m_strTitle;
    int m_nFormatType = 0;
    int m_nDecimals = 0;
};

class CGridControlWnd : public CGXGridWnd, public CNumericEditFields {
public:
    CGridControlWnd();
    ~CGridControlWnd() override;

    // A new item under pParent (null: a root) in a row of its own after the last row; its
    // text is the row's header. The grid owns it.
    CGridControlItem* InsertItem(CGridControlItem* pParent, const CString& text);
    // The item of a row, from its header cell's style; null for none.
    CGridControlItem* GetRowItem(ROWCOL nRow);
    // The item's steps of indentation: its ancestors (0 for a root or none).
    int GetIndentation(const CGridControlItem* pItem) const;

    // A column after the last, its title the header; returns its number.
    ROWCOL AddColumn(const CGridControlColumn& column);
    // The column object of a column; null for the header column and beyond the last.
    const CGridControlColumn* GetColumn(ROWCOL nCol) const;

    // The format type of the cell's column: a number in a column with one is grouped.
    int GetNumericFieldFormat(ROWCOL nRow, ROWCOL nCol) override;

private:
    std::vector<std::unique_ptr<CGridControlItem>> m_items;
    std::vector<CGridControlColumn> m_columns;
};
