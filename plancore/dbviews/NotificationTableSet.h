// CNotificationTableSet: the notifications logged for the logged-on user, with their job,
// request, user, group, status and code, read on the connection it is given.
#pragma once

#include "afxdb.h"

class CNotificationTableSet : public CRecordset {
public:
    // pDatabase: the open connection the set always reads on.
    explicit CNotificationTableSet(CDatabase* pDatabase);

    long m_lJobId = 0;
    long m_lRequestId = 0;
    CString m_strFirstName;
    CString m_strLastName;
    CString m_strGroupName;
    CTime m_NotifyDate;
    CString m_strStatus;
    CString m_strCode;
    CString m_strDescription;
    CString m_strReference;

    long m_lUserId = 0;  // the user whose notifications are read (bound parameter)

    CString GetDefaultConnect() override;
    CString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
