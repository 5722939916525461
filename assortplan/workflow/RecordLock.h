// CRecordLock: the plan-in-use dialog (template 139, "Assortment Planning"): names the plan
// picked and the user who holds its record lock, and offers to open it read-only, to copy it,
// or to give up. DoModal ends with 1041 (Read Only), 1042 (Create Copy) or IDCANCEL (Cancel,
// Escape, the close box).
#pragma once

#include "afxwin.h"

class CRecordLock : public CDialog {
public:
    enum { IDD = 139, IDC_LOCK_TEXT = 1040, IDC_READ_ONLY = 1041, IDC_CREATE_COPY = 1042 };

    explicit CRecordLock(CWnd* pParent = nullptr);

    CString m_strPlan;  // the plan's description, set before DoModal
    CString m_strUser;  // the holder of its lock

    // "The plan <plan> is currently being edited by <user>.  You may open it ..."
    static CString LockText(const CString& plan, const CString& user);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnReadOnly();
    afx_msg void OnCreateCopy();
    DECLARE_MESSAGE_MAP()
};
