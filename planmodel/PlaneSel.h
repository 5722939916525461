// CPlaneSel: the selected parent cells whose children a plane shows, in the order added (the
// same cell may be there twice); the cells are not owned.
#pragma once

#include "HierarchyLevel.h"

#include "afxtempl.h"

class CCubeCell;

class CPlaneSel {
public:
    CPlaneSel() = default;
    CPlaneSel(const CPlaneSel& other);
    CPlaneSel& operator=(const CPlaneSel& other);

    void AddSelection(const CCubeCell* pCell) { m_cells.AddTail(pCell); }
    BOOL HasSelection(const CCubeCell* pCell) const { return m_cells.Find(pCell) != nullptr; }
    void RemoveAll() { m_cells.RemoveAll(); }
    BOOL IsEmpty() const { return m_cells.IsEmpty(); }
    int GetCount() const { return static_cast<int>(m_cells.GetCount()); }
    // The first cell and the position after it; 0 with a null cell when empty.
    BOOL GetFirst(POSITION& pos, const CCubeCell*& pCell) const;
    // The cell at the position, the position advanced; 0 with a null cell at the end.
    BOOL GetNext(POSITION& pos, const CCubeCell*& pCell) const;
    // The first cell's level; 0 when empty.
    HL_TYPE GetHierarchyLevel() const;
    // The same cells in the same order.
    bool operator==(const CPlaneSel& other) const;

private:
    CList<const CCubeCell*, const CCubeCell*> m_cells;
};
