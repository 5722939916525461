/*
 * Builds highlight sets from tsyapp.cfg_sets, by id or as the default of a type. Both getters lock
 * m_mutex, pass a query to ReadHighlightSet and turn a database exception into a report and a null
 * result; a set that is found belongs to the caller.
 */
#include "CfgMgr.h"

#include "HighlightSet.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

namespace {

// A new highlight set of the first row the query returns (id, name, type), read whole; null
// when it returns none.
CHighlightSet* ReadHighlightSet(CLorvantiDb* pDb, const CString& sql)
{
    std::unique_ptr<CHighlightSet> pSet;
    CRecordset rows(pDb);
    rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    if (!rows.IsEOF()) {
        CString id, name, type;
        rows.GetFieldValue(static_cast<short>(0), id);
        rows.GetFieldValue(static_cast<short>(1), name);
        rows.GetFieldValue(static_cast<short>(2), type);
        pSet = std::make_unique<CHighlightSet>(std::atol(id), name, static_cast<CFGMGR_TYPES>(std::atol(type)));
    }
    // The row set is closed before Load gets the same connection. If Load throws, the unique_ptr
    // frees the half-read set; release hands it over only afterwards.
    rows.Close();
    if (pSet)
        pSet->Load(pDb);
    return pSet.release();
}

}  // namespace

CHighlightSet* CCfgMgr::GetHighlightSet(long id)
{
    if (!m_pDb || !m_pDb->IsOpen() || id <= 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        return ReadHighlightSet(m_pDb, "select cfg_set_id, cfg_set_name, cfgmgr_type from tsyapp.cfg_sets "
                                       "where cfg_set_id = " + CSqlLiteral::Number(id));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

CHighlightSet* CCfgMgr::GetDefaultHighlightSet(CFGMGR_TYPES type)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        // ReadHighlightSet takes just the first row, so the order by makes the lowest id win when
        // several sets are flagged.
        return ReadHighlightSet(m_pDb, "select cfg_set_id, cfg_set_name, cfgmgr_type from tsyapp.cfg_sets "
                                       "where cfgmgr_type = " + CSqlLiteral::Number(static_cast<long>(type)) +
                                       " and default_flag = 1 order by cfg_set_id");
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}
