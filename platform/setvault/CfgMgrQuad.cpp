/*
 * Builds a quad set in memory from the database: one query yields the set's own row, a second
 * yields one configuration for each hierarchy level, and the finished object goes to the caller as
 * a raw pointer. Both public getters differ just in the SQL that picks the set row. They run the
 * shared reader inside GuardedRead, which holds the manager's mutex and turns a database exception
 * into null.
 */
#include "CfgMgr.h"
#include "CfgMgrRead.h"

#include "QuadSet.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

// Must run under GuardedRead: it neither checks the connection nor locks nor catches. The query
// has to deliver id, name and type in columns 0, 1 and 2.
CQuadSet* CCfgMgr::ReadQuadSet(const CString& sql)
{
    auto number = [](CRecordset& rows, short column) {
        CString value;
        rows.GetFieldValue(column, value);
        return std::atol(value);
    };
    std::unique_ptr<CQuadSet> pSet;
    {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            CString name;
            rows.GetFieldValue(static_cast<short>(1), name);
            pSet = std::make_unique<CQuadSet>(number(rows, 0), name, static_cast<CFGMGR_TYPES>(number(rows, 2)));
            pSet->SetDatabase(m_pDb);
        }
        rows.Close();
    }
    // No set row means null, before any configuration is queried.
    if (!pSet)
        return nullptr;
    CRecordset cfgs(m_pDb);
    cfgs.Open(CRecordset::forwardOnly,
              "SELECT level_id, horz_field_id, horz_custom_id, vert_field_id, vert_custom_id, diam_field_id, "
              "diam_custom_id, sales_field_id, quad1_color, quad2_color, quad3_color, quad4_color, graph_title, "
              "horz_title, vert_title FROM tsyapp.cfg_quad_cfgs WHERE cfg_set_id = " +
                  CSqlLiteral::Number(pSet->GetId()) + " ORDER BY level_id",
              CRecordset::readOnly);
    auto custom = [&](short column) { return static_cast<QUADCFG_CUSTOM_ID>(number(cfgs, column)); };
    for (; !cfgs.IsEOF(); cfgs.MoveNext()) {
        auto pCfg = std::make_unique<CQuadCfg>();
        pCfg->SetHorizFieldId(static_cast<WORD>(number(cfgs, 1)));
        pCfg->SetHorizCustomId(custom(2));
        pCfg->SetVertFieldId(static_cast<WORD>(number(cfgs, 3)));
        pCfg->SetVertCustomId(custom(4));
        pCfg->SetDiamFieldId(static_cast<WORD>(number(cfgs, 5)));
        pCfg->SetDiamCustomId(custom(6));
        pCfg->SetSalesFieldId(static_cast<WORD>(number(cfgs, 7)));
        // The four colours sit side by side in the select list, so q = 0 reads column 8 and q = 3
        // reads column 11.
        for (short q = 0; q < 4; ++q)
            pCfg->SetQuadColor(q, static_cast<COLORREF>(number(cfgs, static_cast<short>(8 + q))));
        CString text;
        cfgs.GetFieldValue(static_cast<short>(12), text);
        pCfg->SetGraphTitle(text);
        cfgs.GetFieldValue(static_cast<short>(13), text);
        pCfg->SetHorizAxisTitle(text);
        cfgs.GetFieldValue(static_cast<short>(14), text);
        pCfg->SetVertAxisTitle(text);
        pSet->SetQuadCfg(static_cast<int>(number(cfgs, 0)), std::move(pCfg));
    }
    cfgs.Close();
    // Ownership leaves the unique_ptr here; an exception earlier frees the half-built set.
    return pSet.release();
}

CQuadSet* CCfgMgr::GetQuadSet(long id)
{
    return GuardedRead([&] { return ReadQuadSet(SetRowById(id)); });
}

CQuadSet* CCfgMgr::GetDefaultQuadSet(CFGMGR_TYPES type)
{
    return GuardedRead([&] { return ReadQuadSet(DefaultSetRow(type)); });
}
