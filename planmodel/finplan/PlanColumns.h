// CPlanColumns: the fact cells below those a spread starts from, numbered, with their child
// sets in each dimension as runs of numbers and, field by field, the numbers their own rows
// hold as they are, all in flat arrays. A spread reads every child set and every value below
// the changed cell; read through the cells each of them is a chain of objects (the cell, its
// row list, the row, its entries, the value), here the next element of an array. The
// numbering is kept while no row, cell or fact-cell link of the process changes; a plan
// that is edited again and again numbers its cells once.
#pragma once

#include "Dimension.h"

#include "afx.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CFactCell;

class CPlanColumns {
public:
    // What the cells' own rows hold of one field, by cell number.
    struct Column {
        // 1: the cell's own row holds the field as a number that is not null (the value
        // CFactCell::OwnValue gives, a double), with its number and format here; 0: only the
        // cell can tell.
        std::vector<std::uint8_t> held;
        std::vector<std::uint8_t> formats;
        std::vector<double> numbers;
        // The field as the cell's change item keeps it (the map's id at the cell's level).
        std::vector<WORD> keys;
    };

    // Numbers the given cells and every cell below them, unless the numbering stands and
    // holds them all already. False when nothing could be numbered.
    bool Cover(const std::vector<CFactCell*>& tops);
    // Forgets the numbering (the cells' marks name it no more).
    void Clear();
    // Whether no row, cell or fact-cell link changed since the cells were numbered.
    bool IsCurrent() const;
    // The arrays' own number, which the cells' marks carry.
    unsigned long long GetId() const { return m_nId; }
    int GetCount() const { return static_cast<int>(m_cells.size()); }

    // The cell's number, or -1 when it has none in this numbering.
    int NumberOf(const CFactCell* pCell) const;
    CFactCell* CellAt(int n) const { return m_cells[static_cast<size_t>(n)]; }
    bool IsJoin(int n) const { return m_joins[static_cast<size_t>(n)] != 0; }
    // Whether the cell has a child in some dimension.
    bool HasChildren(int n) const { return m_parents[static_cast<size_t>(n)] != 0; }
    // The numbers of the cell's children in the dimension, every one (joined ones too), in
    // the order the cell keeps them.
    const int* FirstChild(int n, Dimension dimension) const
    {
        return m_children[dimension].data() + m_first[dimension][static_cast<size_t>(n)];
    }
    int ChildCount(int n, Dimension dimension) const
    {
        return m_first[dimension][static_cast<size_t>(n) + 1] - m_first[dimension][static_cast<size_t>(n)];
    }
    // The field's column, read from the cells the first time it is asked.
    const Column& ColumnOf(WORD field);

private:
    void Number(CFactCell* pCell);

    unsigned long long m_nId = 0;
    unsigned long m_nModelCount = 0;
    unsigned long m_nLinkCount = 0;
    std::vector<CFactCell*> m_cells;
    std::vector<std::uint8_t> m_joins;
    std::vector<std::uint8_t> m_parents;
    // Per dimension: cell n's children are m_children[m_first[n]] up to m_children[m_first[n + 1]].
    std::vector<int> m_first[3];
    std::vector<int> m_children[3];
    std::unordered_map<WORD, Column> m_columns;
};
