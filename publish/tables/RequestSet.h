// CRequestSet: rows of tsydata.request, the table through which a distribution (and the
// planogram maintenance jobs) is handed from the dialog that prepares it to the run that
// carries it out. The 18 columns are bound by position in the table's order.
#pragma once

#include "afxdb.h"

class CRequestSet : public CRecordset {
    DECLARE_DYNAMIC(CRequestSet)
public:
    explicit CRequestSet(CDatabase* pDatabase = nullptr);

    CString m_request_id;
    CString m_job_id;
    CString m_tsy_user_id;
    CString m_tsy_group_id;
    CTime m_req_date;
    CString m_code;          // "500" run at once, "501" later in batch
    CString m_status;        // empty run at once, 3 waiting, 10 claimed, 2 done, 1 failed
    CString m_num_parm1;     // package
    CString m_num_parm2;     // destination set; -1 each store's own
    CString m_num_parm3;     // run mode
    CString m_num_parm4;     // planogram status type
    CString m_num_parm5;     // location id
    CString m_num_parm6;     // location level
    CTime m_date_parm7;      // first set date
    CTime m_date_parm8;      // last set date
    CString m_bigchar_parm9; // requesting user's name
    CString m_BIGCHAR_PARM10;
    long m_pogmaster_id;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
