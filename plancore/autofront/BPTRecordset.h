// CBPTRecordset: the BPT master row of one BPT (tsydata.bpt_mast), all ten columns, through
// which the BPT copy reads the source's row and adds the copy's.
#pragma once

#include "afxdb.h"

class CBPTRecordset : public CRecordset {
public:
    // pDatabase: the open connection the set always works on.
    explicit CBPTRecordset(CDatabase* pDatabase);

    CString m_Lv7loc_id;
    CString m_merch_level;
    CString m_merch_id;
    CString m_location_level;
    CString m_location_id;
    long m_profile_id = 0;
    long m_active_status = 0;
    long m_valid_status = 0;
    CString m_merch_name;
    CString m_location_name;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
