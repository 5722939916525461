/*
 * Ties ten columns of tsydata.BPT_mast to member variables, so that MFC fills them on Open and
 * writes them back on AddNew and Update; CopyBPTMaster does both on one open set.
 */
#include "autofront/BPTRecordset.h"

CBPTRecordset::CBPTRecordset(CDatabase* pDatabase) : CRecordset(pDatabase)
{
    // Must equal the number of RFX calls in DoFieldExchange; a column added there needs this
    // raised too.
    m_nFields = 10;
    m_nDefaultType = snapshot;
}

// Never used: the set is always opened on the given connection.
CString CBPTRecordset::GetDefaultConnect() { return "ODBC;DSN="; }

CString CBPTRecordset::GetDefaultSQL() { return "[tsydata].[BPT_mast]"; }

void CBPTRecordset::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[Lv7loc_id]", m_Lv7loc_id);
    RFX_Text(pFX, "[merch_level]", m_merch_level);
    RFX_Text(pFX, "[merch_id]", m_merch_id);
    RFX_Text(pFX, "[location_level]", m_location_level);
    RFX_Text(pFX, "[location_id]", m_location_id);
    RFX_Long(pFX, "[profile_id]", m_profile_id);
    RFX_Long(pFX, "[active_status]", m_active_status);
    RFX_Long(pFX, "[valid_status]", m_valid_status);
    RFX_Text(pFX, "[merch_name]", m_merch_name);
    RFX_Text(pFX, "[location_name]", m_location_name);
}
