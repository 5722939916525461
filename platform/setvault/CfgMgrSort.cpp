/*
 * Moves the sort keys of a grid set's layouts between memory and tsyapp.cfg_grid_sorts. Loading
 * empties the key lists of the layouts and refills them in stored order; saving deletes the set's
 * rows and inserts the present keys in one transaction where the connection supports it. The row
 * writer is shared with CGridSet::SaveContents, so both ways of saving number the keys alike.
 */
#include "CfgMgr.h"

#include "GridCfg.h"
#include "SortDef.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

// Expects an open connection, takes no lock and lets database exceptions through, so the caller
// has to provide for all three.
void CCfgMgr::LoadGridSorts(CGridSet& set)
{
    const CString sql = "select level_id, field_id, descending from tsyapp.cfg_grid_sorts where cfg_set_id = " +
                        CSqlLiteral::Number(set.GetId()) + " order by level_id, sort_pos";
    CRecordset rows(m_pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    const CSchemaMapping* pMap = m_pDb->GetMap();
    auto number = [&rows](short column) {
        CString value;
        rows.GetFieldValue(column, value);
        return std::atol(value);
    };
    // The stored keys replace what the layouts held.
    for (const auto& [level, pCfg] : set.GetLayouts())
        pCfg->RemoveAllSortDefs();
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CGridCfg* pCfg = nullptr;
        // A stored level for which the set has no layout is passed over.
        if (!set.GetGridCfg(static_cast<int>(number(0)), pCfg))
            continue;
        const long fieldId = number(1);
        CMapField* pField = nullptr;
        // The range is checked before the cast to WORD, because 65537 would otherwise turn into
        // field 1. Keys whose field the schema map does not know, or all keys when there is no
        // map, are dropped.
        if (fieldId <= 0 || fieldId > 0xFFFF || !pMap || !pMap->GetField(static_cast<WORD>(fieldId), pField))
            continue;
        pCfg->GetSortDefs().Add(new CSortDef(static_cast<WORD>(fieldId), number(2) != 0 ? 1 : 0));
    }
    rows.Close();
}

// Needs a set that already has a row, as the keys are stored under its id. On a database error the
// transaction, if one was begun, is rolled back, which brings the deleted keys back.
BOOL CCfgMgr::SaveGridSorts(const CGridSet& set, int bReportErrors)
{
    if (!m_pDb || !m_pDb->IsOpen() || set.GetId() <= 0)
        return FALSE;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString setId = CSqlLiteral::Number(set.GetId());
    const BOOL bTrans = m_pDb->CanTransact() && m_pDb->BeginTrans();
    try {
        m_pDb->ExecuteSQL("DELETE FROM tsyapp.cfg_grid_sorts WHERE cfg_set_id = " + setId);
        for (const auto& [level, pCfg] : set.GetLayouts())
            WriteLayoutSorts(*m_pDb, set.GetId(), level, *pCfg);
        if (bTrans)
            m_pDb->CommitTrans();
    } catch (CDBException* e) {
        if (bTrans)
            m_pDb->Rollback();
        if (bReportErrors)
            e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Only inserts: the caller must have deleted the level's old rows. Positions count from 1, so the
// key at index 0 gets sort_pos 1, and loading by sort_pos restores the order.
void CCfgMgr::WriteLayoutSorts(CDatabase& db, long setId, int level, const CGridCfg& cfg)
{
    const CObArray& defs = cfg.GetSortDefs();
    for (INT_PTR i = 0; i < defs.GetSize(); ++i) {
        const auto* pDef = static_cast<const CSortDef*>(defs.GetAt(i));
        db.ExecuteSQL("INSERT INTO tsyapp.cfg_grid_sorts (cfg_set_id, level_id, sort_pos, field_id, "
                      "descending) VALUES (" +
                      CSqlLiteral::Number(setId) + ", " + CSqlLiteral::Number(static_cast<long>(level)) + ", " +
                      CSqlLiteral::Number(static_cast<long>(i + 1)) + ", " +
                      CSqlLiteral::Number(static_cast<long>(pDef->m_wFieldId)) + ", " +
                      CSqlLiteral::Number(pDef->m_nDescending ? 1L : 0L) + ")");
    }
}
