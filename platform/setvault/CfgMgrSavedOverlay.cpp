// The saved overlays of the layouts as the configuration manager gives them.
#include "CfgMgr.h"
#include "SavedOverlay.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

// Reads the overlay's row first and then lets the overlay load its own items, all under one lock.
// The caller owns the result; null stands for a closed connection, an id of 0 or below, no
// matching row or a database error.
CSavedOverlay* CCfgMgr::GetSavedOverlay(long id, CFGMGR_TYPES type)
{
    if (!m_pDb || !m_pDb->IsOpen() || id <= 0)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        CRecordset row(m_pDb);
        // The type is part of the condition, so an id that exists under another type finds no row
        // and gives null.
        row.Open(CRecordset::forwardOnly,
                 "select cfg_set_name, owner_scope from tsyapp.cfg_sets where cfg_set_id = " + CSqlLiteral::Number(id) +
                     " and cfgmgr_type = " + CSqlLiteral::Number(static_cast<long>(type)),
                 CRecordset::readOnly);
        if (row.IsEOF())
            return nullptr;
        CString name, scope;
        row.GetFieldValue(static_cast<short>(0), name);
        row.GetFieldValue(static_cast<short>(1), scope);
        row.Close();
        auto pOverlay = std::make_unique<CSavedOverlay>(id, name, m_pDb);
        pOverlay->SetUserType(static_cast<int>(std::atol(scope)));
        // Runs with m_mutex held, which a std::mutex does not let the same thread take twice. If
        // it raises a CDBException, the unique_ptr frees the overlay before the handler returns
        // null.
        pOverlay->LoadItems();
        return pOverlay.release();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return nullptr;
    }
}

// Fills the list with name and id pairs in name order. It is emptied before the connection check,
// so old entries do not survive a failed call; an error during the loop leaves the pairs read up
// to then.
void CCfgMgr::GetSavedOverlayInfo(int level, std::vector<std::pair<CString, long>>& overlays)
{
    overlays.clear();
    if (!m_pDb || !m_pDb->IsOpen())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly,
                  "select s.cfg_set_name, s.cfg_set_id from tsyapp.cfg_sets s join tsyapp.cfg_saved_overlays o "
                  "on o.cfg_set_id = s.cfg_set_id where s.cfgmgr_type = " +
                      CSqlLiteral::Number(static_cast<long>(CSavedOverlay::kType)) +
                      " and o.overlay_level = " + CSqlLiteral::Number(static_cast<long>(level)) + " order by s.cfg_set_name",
                  CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString name, id;
            rows.GetFieldValue(static_cast<short>(0), name);
            rows.GetFieldValue(static_cast<short>(1), id);
            overlays.emplace_back(name, std::atol(id));
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}
