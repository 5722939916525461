// Writing a cube's rows: recalculation, one bulk call per entity and kind, and the cells of
// the rows written becoming unchanged (at once, or when the caller's transaction commits).
#include "Cube.h"

#include "CubeCell.h"
#include "StoredCellList.h"
#include "StoredDataList.h"

#include "Data.h"
#include "DataDef.h"
#include "LorvantiDb.h"
#include "MapField.h"
#include "ODBCRecordset.h"
#include "RowWriter.h"

#include "window/MessageBox.h"

#include <map>
#include <set>
#include <unordered_map>

namespace {

// Whether a definition has a field the save recalculates; most have none, and their cells
// need not be walked field by field.
bool DefinitionHasCalculations(const CDataDef* pDef, std::unordered_map<const CDataDef*, bool>& known)
{
    auto [at, added] = known.try_emplace(pDef, false);
    if (!added)
        return at->second;
    for (size_t i = 0; i < pDef->GetFieldIds().size() && !at->second; ++i) {
        const CMapField* pField = pDef->GetMapFieldAt(i);
        at->second = pField && pField->GetColumnType() == TSX_CALCULATED &&
                     !pField->GetCalculation()->GetCalculation().IsEmpty();
    }
    return at->second;
}

// The definitions answered so far; the rows of a cube's cells share a few, met one after the
// other, so the last one answered is asked first.
struct CalculationsKnown {
    std::unordered_map<const CDataDef*, bool> byDefinition;
    const CDataDef* pLast = nullptr;
    bool lastHas = false;
};

bool CellHasCalculations(const CCubeCell* pCell, CalculationsKnown& known)
{
    const CList<CData*, CData*>& rows = pCell->GetDataList();
    for (POSITION pos = rows.GetHeadPosition(); pos;) {
        const CDataDef* pDef = rows.GetNext(pos)->GetDataDef();
        if (!pDef)
            continue;
        if (pDef != known.pLast) {
            known.pLast = pDef;
            known.lastHas = DefinitionHasCalculations(pDef, known.byDefinition);
        }
        if (known.lastHas)
            return true;
    }
    return false;
}

}  // namespace

int CCube::Save(int kinds)
{
    CalculationsKnown calculations;
    // A pass that only deletes writes no value: the values are worked out for the inserts
    // and updates.
    std::set<const CData*> unstored;
    for (POSITION pos = m_cellLists.GetStartPosition(); pos;) {
        DWORD entity = 0;
        void* pList = nullptr;
        m_cellLists.GetNextAssoc(pos, entity, pList);
        const auto* pCells = static_cast<CStoredCellList*>(pList);
        for (POSITION cellPos = pCells->m_cells.GetStartPosition(); cellPos;) {
            CString key;
            CObject* pCell = nullptr;
            pCells->m_cells.GetNextAssoc(cellPos, key, pCell);
            auto* pCubeCell = static_cast<CCubeCell*>(pCell);
            if (const CData* pRow = pCubeCell->UnstoredDeletedRow())
                unstored.insert(pRow);
            if ((kinds & (CCube::kSaveInsert | CCube::kSaveUpdate)) && CellHasCalculations(pCubeCell, calculations))
                pCubeCell->UpdateCalculatedValues();
        }
    }

    int result = 1;
    try {
        for (POSITION pos = m_dataLists.GetStartPosition(); pos;) {
            DWORD entity = 0;
            void* pList = nullptr;
            m_dataLists.GetNextAssoc(pos, entity, pList);
            const auto* pRows = static_cast<CStoredDataList*>(pList);
            CObArray inserts, updates, deletes;
            for (POSITION rowPos = pRows->GetStartPosition(); rowPos;) {
                CData* pRow = pRows->GetNext(rowPos);
                switch (pRow->GetDataState()) {
                case CData::dataNew:
                    if (kinds & CCube::kSaveInsert)
                        inserts.Add(pRow);
                    break;
                case CData::dataChanged:
                    if (kinds & CCube::kSaveUpdate)
                        updates.Add(pRow);
                    break;
                case CData::dataDeleted:
                    if ((kinds & CCube::kSaveDelete) && !unstored.count(pRow))
                        deletes.Add(pRow);
                    break;
                default:
                    break;
                }
            }
            const std::pair<CObArray*, int> writes[] = {{&inserts, CCube::kSaveInsert}, {&updates, CCube::kSaveUpdate}, {&deletes, CCube::kSaveDelete}};
            for (const auto& [pArray, kind] : writes) {
                if (pArray->IsEmpty())
                    continue;
                ODBCRecordset writer(m_pDb);
                if (!writer.SaveBulk(*pArray, kind)) {
                    // The document's save rolls every cube back; the user is told why when
                    // another user's save came first.
                    if (writer.GetLastError() == CRowWriter::kChangedByAnotherUser)
                        AfxMessageBox(CRowWriter::kChangedByAnotherUser, MB_OK | MB_ICONEXCLAMATION);
                    result = 0;
                    continue;
                }
                const int state = kind == CCube::kSaveInsert ? CELL_NEW : kind == CCube::kSaveUpdate ? CELL_CHANGED : CELL_DELETED;
                if (m_pDb && m_pDb->IsInTransaction()) {
                    m_savedStates.Add(static_cast<DWORD>(state));
                    m_savedStates.Add(entity);
                } else {
                    ClearCubeCellState(state, entity);
                }
            }
        }
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    return result;
}

void CCube::EndSave(BOOL committed)
{
    if (committed) {
        // The states written, by entity: each entity's cells are walked once, however many
        // kinds of write it had.
        std::map<DWORD, std::set<int>> written;
        for (INT_PTR i = 0; i + 1 < m_savedStates.GetSize(); i += 2)
            written[m_savedStates[i + 1]].insert(static_cast<int>(m_savedStates[i]));
        for (const auto& [entity, states] : written) {
            CStoredCellList* pCells = GetMasterCellList(entity);
            if (!pCells)
                continue;
            for (POSITION pos = pCells->m_cells.GetStartPosition(); pos;) {
                CString key;
                CObject* pObject = nullptr;
                pCells->m_cells.GetNextAssoc(pos, key, pObject);
                auto* pCell = static_cast<CCubeCell*>(pObject);
                if (states.count(static_cast<int>(pCell->GetCellState())))
                    pCell->ClearCellState();
            }
        }
    }
    m_savedStates.RemoveAll();
}

void CCube::ClearCubeCellState(int state, DWORD entity)
{
    CStoredCellList* pCells = GetMasterCellList(entity);
    if (!pCells)
        return;
    for (POSITION pos = pCells->m_cells.GetStartPosition(); pos;) {
        CString key;
        CObject* pObject = nullptr;
        pCells->m_cells.GetNextAssoc(pos, key, pObject);
        auto* pCell = static_cast<CCubeCell*>(pObject);
        if (pCell->GetCellState() == state)
            pCell->ClearCellState();
    }
}
