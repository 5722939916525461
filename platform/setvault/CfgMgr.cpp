#include "CfgMgr.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <cstdlib>

CCfgMgr::CCfgMgr(CLorvantiDb* pDb, BOOL bOwnsConnection) : m_pDb(pDb), m_bOwnsConnection(bOwnsConnection) {}

CCfgMgr::~CCfgMgr()
{
    if (m_bOwnsConnection)
        delete m_pDb;
}

CCfgSet* CCfgMgr::GetDefaultSet(CFGMGR_TYPES type, int bReportErrors)
{
    if (!m_pDb || !m_pDb->IsOpen())
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    const CString sql = "select cfg_set_id, cfg_set_name from tsyapp.cfg_sets where cfgmgr_type = " +
                        CSqlLiteral::Number(static_cast<long>(type)) +
                        " and default_flag = 1 order by cfg_set_id";
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        CCfgSet* pSet = nullptr;
        if (!rows.IsEOF()) {
            CString id;
            CString name;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            pSet = new CGridSet(std::atol(id), name, type);
        }
        rows.Close();
        return pSet;
    } catch (CDBException* e) {
        if (bReportErrors)
            e->ReportError();
        e->Delete();
        return nullptr;
    }
}
