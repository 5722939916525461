// CUserId ("New ID"): asks for the id of a copy, showing the id being copied. With mode 2 the
// user must give one: the Cancel button is gone.
#pragma once

#include "afxwin.h"

class CUserId : public CDialog {
public:
    enum { IDD = 714 };

    explicit CUserId(CWnd* pParent = nullptr);

    // Before DoModal: the id being copied.
    void SetOldId(LPCTSTR lpszOldId) { m_strOldId = lpszOldId ? lpszOldId : ""; }
    // After IDOK: the id typed.
    CString GetNewId() const { return m_strNewId; }

    CStatic m_stOldId;
    CEdit m_edNewId;
    CButton m_btnCancel;
    CString m_strNewId;
    CString m_strOldId;
    int m_nMode = 0;  // set by the caller before DoModal; 2 removes Cancel

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    DECLARE_MESSAGE_MAP()
};
