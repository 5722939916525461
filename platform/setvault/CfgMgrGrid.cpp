/*
 * Fills a grid set with one layout per level from tsyapp.cfg_grid_fields, completes each stored
 * field with the name, data type and format of the schema map, and then loads the sorts.
 * LoadGridLayouts does not lock, so its caller must hold m_mutex.
 */
#include "CfgMgr.h"

#include "GridCfg.h"

#include "LorvantiDb.h"
#include "MapField.h"
#include "SchemaMapping.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

CGridSet* CCfgMgr::GetDefaultGridSet(CFGMGR_TYPES type)
{
    // The cast is unchecked: it relies on GetDefaultSet returning a grid set for code 1. A null
    // stays null.
    return static_cast<CGridSet*>(GetDefaultSet(type, 1));
}

void CCfgMgr::LoadGridLayouts(CGridSet& set)
{
    const CString sql = "select level_id, field_id, field_title, field_width, shown, frozen, summary_kind "
                        "from tsyapp.cfg_grid_fields where cfg_set_id = " +
                        CSqlLiteral::Number(set.GetId()) + " order by level_id, field_pos";
    CRecordset rows(m_pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    const CSchemaMapping* pMap = m_pDb->GetMap();
    std::unique_ptr<CGridCfg> pCfg;
    auto number = [&rows](short column) {
        CString value;
        rows.GetFieldValue(column, value);
        return std::atol(value);
    };
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const int level = static_cast<int>(number(0));
        // Rows come sorted by level, so a new level closes the layout before it: levels 1, 1, 2
        // hand over the first layout at the third row and the second after the loop.
        if (!pCfg || pCfg->GetLevel() != level) {
            if (pCfg)
                set.SetGridCfg(std::move(pCfg));
            pCfg = std::make_unique<CGridCfg>(level, set.GetCfgMgrType());
        }
        // A field the schema map does not know cannot be shown: its definition is dropped.
        const long fieldId = number(1);
        CMapField* pField = nullptr;
        // The range is tested before the cast to WORD, which would turn 65537 into 1. The layout
        // exists by now, so a level whose fields are all dropped still gets an empty one.
        if (fieldId <= 0 || fieldId > 0xFFFF || !pMap || !pMap->GetField(static_cast<WORD>(fieldId), pField))
            continue;
        auto pDef = std::make_unique<CFieldDef>();
        pDef->SetFieldId(static_cast<WORD>(fieldId));
        pDef->SetFieldName(pField->GetName());
        CString title;
        rows.GetFieldValue(static_cast<short>(2), title);
        pDef->SetFieldTitle(title.IsEmpty() ? pField->GetName() : title);
        pDef->SetFieldWidth(static_cast<int>(number(3)));
        pDef->SetFieldDataType(static_cast<DV_TYPE>(pField->GetDataType()));
        pDef->SetFieldFormat(static_cast<FMT_TYPE>(pField->GetFormatType()));
        pDef->SetFieldShow(number(4) != 0);
        pDef->SetFreezeField(number(5) != 0);
        pDef->SetFieldShowSummary(static_cast<int>(number(6)));
        pCfg->AddFieldDef(std::move(pDef));
    }
    rows.Close();
    if (pCfg)
        set.SetGridCfg(std::move(pCfg));
    LoadGridSorts(set);
}
