// The recordsets that read the plan engine's rule tables whole: every column as text of at
// most 255 characters, on the connection they are given.
#pragma once

#include "afxdb.h"

class CAggRuleRecSet : public CRecordset {
public:
    explicit CAggRuleRecSet(CDatabase* pDatabase);

    CString m_aggRuleId;
    CString m_locType;
    CString m_merchType;
    CString m_timeType;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CCalcRuleRecSet : public CRecordset {
public:
    explicit CCalcRuleRecSet(CDatabase* pDatabase);

    CString m_fieldType;
    CString m_title;
    CString m_fieldId;
    CString m_calculation;
    CString m_fieldVersion;
    CString m_aggRuleId;

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
