// CStoredCellList: the master cells of one entity of a cube, keyed by their primary key texts.
// The list owns its cells.
#pragma once

#include "HierarchyLevel.h"
#include "KeySearch.h"

#include "afx.h"

class CCubeCell;
class CSqlEvaluator;

class CStoredCellList {
public:
    CStoredCellList(HL_TYPE level, DWORD entity);
    // Frees every cell still in the list and the filter.
    ~CStoredCellList();
    CStoredCellList(const CStoredCellList&) = delete;
    CStoredCellList& operator=(const CStoredCellList&) = delete;

    DWORD GetEntity() const { return m_dwEntity; }
    HL_TYPE GetLevel() const { return m_level; }

    // Iteration in the map's order; with a filter only the cells it passes.
    POSITION GetStartPosition() const;
    CCubeCell* GetNext(POSITION& pos) const;
    int GetCount() const { return static_cast<int>(m_cells.GetCount()); }

    // Search 0: the cell stored under the key; 1: the first cell whose secondary key is the
    // key (case-sensitive); null otherwise.
    CCubeCell* FindCell(const CString& key, KEYSEARCH search) const;
    // Stores the cell under the key; a cell stored there before is neither freed nor kept.
    void SetCell(const CString& key, CCubeCell* pCell);
    // A non-empty expression filters GetNext; an empty one removes the filter.
    void SetSql(CString& expression);

private:
    friend class CCube;
    // Takes the entry out; the cell is not freed.
    void RemoveCell(const CString& key);

    HL_TYPE m_level;
    DWORD m_dwEntity;
    CMapStringToOb m_cells;
    CSqlEvaluator* m_pFilter = nullptr;
};
