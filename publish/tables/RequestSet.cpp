/*
 * Binds the rows of the request table, through which jobs are handed over. Most columns travel as
 * text, including the numeric parameters, so users convert them; three are dates and one is a
 * long. The constructor gives the non-text members a defined value before any row is fetched.
 */
#include "tables/RequestSet.h"

#include "Preference.h"

IMPLEMENT_DYNAMIC(CRequestSet, CRecordset)

CRequestSet::CRequestSet(CDatabase* pDatabase) : CRecordset(pDatabase), m_pogmaster_id(0)
{
    // One clock reading is shared by the three dates, so they are equal to each other in a set
    // that has fetched nothing.
    m_req_date = m_date_parm7 = m_date_parm8 = CTime::GetCurrentTime();
    // Fourteen texts, three dates and one long make the 18 RFX calls below.
    m_nFields = 18;
    m_nDefaultType = snapshot;
}

// Every user opens the set on a connection of its own; the data source is only a setting.
CString CRequestSet::GetDefaultConnect()
{
    return "ODBC;DSN=" + CPreference::GetSetting("DISTRIB_REQUEST_DSN", "oxel") + ";";
}

CString CRequestSet::GetDefaultSQL() { return "[TSYDATA].[REQUEST]"; }

void CRequestSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Text(pFX, "[request_id]", m_request_id, 255);
    RFX_Text(pFX, "[job_id]", m_job_id, 255);
    RFX_Text(pFX, "[tsy_user_id]", m_tsy_user_id, 255);
    RFX_Text(pFX, "[tsy_group_id]", m_tsy_group_id, 255);
    RFX_Date(pFX, "[req_date]", m_req_date);
    RFX_Text(pFX, "[code]", m_code, 255);
    RFX_Text(pFX, "[status]", m_status, 255);
    RFX_Text(pFX, "[num_parm1]", m_num_parm1, 255);
    RFX_Text(pFX, "[num_parm2]", m_num_parm2, 255);
    RFX_Text(pFX, "[num_parm3]", m_num_parm3, 255);
    RFX_Text(pFX, "[num_parm4]", m_num_parm4, 255);
    RFX_Text(pFX, "[num_parm5]", m_num_parm5, 255);
    RFX_Text(pFX, "[num_parm6]", m_num_parm6, 255);
    RFX_Date(pFX, "[date_parm7]", m_date_parm7);
    RFX_Date(pFX, "[date_parm8]", m_date_parm8);
    RFX_Text(pFX, "[bigchar_parm9]", m_bigchar_parm9, 255);
    RFX_Text(pFX, "[BIGCHAR_PARM10]", m_BIGCHAR_PARM10, 255);
    // The one column exchanged as a number, which is why the constructor sets its member to 0.
    RFX_Long(pFX, "[pogmaster_id]", m_pogmaster_id);
}
