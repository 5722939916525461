// The content types of package entries (tsyapp.mod_type_lkup): which module view an entry
// prints. Package entries store a type's viewtype_id, not its id; a viewtype_id of -1 is not
// offered as package content.
#pragma once

#include "afxdb.h"

class CModTypelkup : public CRecordset {
    DECLARE_DYNAMIC(CModTypelkup)
public:
    explicit CModTypelkup(CDatabase* pDatabase = nullptr);

    CString m_MOD_TYPE_LKUP_ID;
    CString m_MOD_TYPE_NAME;
    CString m_VIEWTYPE_ID;
    CString m_strSpare;   // not bound

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // The statements its users open it with, columns in bound order.
    // Every offered type by id; without type 12 when bWithType12 is false.
    static CString OfferedSql(bool bWithType12);
    static CString ByNameSql(const CString& name);
    static CString ByViewTypeSql(long lViewType);
};
