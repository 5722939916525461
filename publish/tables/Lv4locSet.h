// CLv4locset: a store's set dates and its default destination set (tsydata.lv4loc). Users
// open it with a statement selecting lv4loc_id, lv4loc_userid, lastsetdate, newsetdate and
// destination_set_id in this order; the columns are bound by position.
#pragma once

#include "afxdb.h"

// The statement that selects those columns for the store of a location of level 4 to 7 by
// its id.
CString StoreOfLocationSql(int nLevel, long lLocationId);

class CLv4locset : public CRecordset {
    DECLARE_DYNAMIC(CLv4locset)
public:
    explicit CLv4locset(CDatabase* pDatabase = nullptr);

    CString m_LV4LOC_ID;
    CString m_LV4LOC_USERID;        // the store's code as users see it
    CTime m_LASTSETDATE;
    CTime m_NEWSETDATE;
    CString m_DESTINATION_SET_ID;   // the store's default destination set

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
