/*
 * Holds cells in a hash map by primary key and frees those still present at destruction. SetSql
 * creates, changes or drops one evaluator, and GetNext runs it on one cell after another. FindCell
 * and GetCount work on the map itself and so take no notice of the filter.
 */
#include "StoredCellList.h"

#include "CubeCell.h"
#include "SqlEvaluator.h"

#include <cmath>

namespace {
const UINT kHashSize = 51;
}

CStoredCellList::CStoredCellList(HL_TYPE level, DWORD entity) : m_level(level), m_dwEntity(entity)
{
    m_cells.InitHashTable(kHashSize);
}

CStoredCellList::~CStoredCellList()
{
    POSITION pos = m_cells.GetStartPosition();
    while (pos) {
        CString key;
        CObject* pCell = nullptr;
        m_cells.GetNextAssoc(pos, key, pCell);
        delete pCell;
    }
    m_cells.RemoveAll();
    delete m_pFilter;
}

POSITION CStoredCellList::GetStartPosition() const
{
    return m_cells.GetStartPosition();
}

CCubeCell* CStoredCellList::GetNext(POSITION& pos) const
{
    // The position may be non-null and the result still null, when no later cell passes the
    // filter, so callers must test the cell.
    while (pos) {
        CString key;
        CObject* pObject = nullptr;
        m_cells.GetNextAssoc(pos, key, pObject);
        CCubeCell* pCell = static_cast<CCubeCell*>(pObject);
        if (!m_pFilter)
            return pCell;
        m_pFilter->SetCell(pCell);
        double result = m_pFilter->Evaluate();
        // NaN counts as a pass; only a result of 0 rejects the cell.
        if (result != 0 || std::isnan(result))
            return pCell;
    }
    return nullptr;
}

CCubeCell* CStoredCellList::FindCell(const CString& key, KEYSEARCH search) const
{
    if (search == KEYSEARCH_PRIMARY) {
        CObject* pCell = nullptr;
        return m_cells.Lookup(key, pCell) ? static_cast<CCubeCell*>(pCell) : nullptr;
    }
    if (search != KEYSEARCH_SECONDARY)
        return nullptr;
    // The map is keyed by primary key only, so this walks the cells and builds each secondary key;
    // a cell that cannot build one is skipped.
    POSITION pos = m_cells.GetStartPosition();
    while (pos) {
        CString stored;
        CObject* pObject = nullptr;
        m_cells.GetNextAssoc(pos, stored, pObject);
        CCubeCell* pCell = static_cast<CCubeCell*>(pObject);
        CString secondary;
        if (pCell->CreateSecondaryKey(secondary) && secondary == key)
            return pCell;
    }
    return nullptr;
}

void CStoredCellList::SetCell(const CString& key, CCubeCell* pCell)
{
    m_cells.SetAt(key, pCell);
    // A level's thousands of rows keep their lookups short: the table grows with the list.
    if (static_cast<UINT>(m_cells.GetCount()) > 2 * m_cells.GetHashTableSize())
        m_cells.InitHashTable(m_cells.GetHashTableSize() * 4 + 1);
}

void CStoredCellList::RemoveCell(const CString& key)
{
    m_cells.RemoveKey(key);
}

void CStoredCellList::SetSql(CString& expression)
{
    if (expression.IsEmpty()) {
        delete m_pFilter;
        // Null switches GetNext back to unfiltered and keeps the destructor from freeing the
        // evaluator twice.
        m_pFilter = nullptr;
        return;
    }
    if (!m_pFilter)
        m_pFilter = new CSqlEvaluator;
    m_pFilter->SetExpression(expression);
}
