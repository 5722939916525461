// CLogonDlg: asks for the user name and password of a logon. The password stays in the
// dialog's memory only and is overwritten when the dialog goes.
#pragma once

#include "resources/LogonIds.h"

#include "afxwin.h"

class CLogonDlg : public CDialog {
public:
    enum { IDD = IDD_OPTIONSTORE_LOGON };

    explicit CLogonDlg(CWnd* pParent = nullptr);
    ~CLogonDlg() override;

    CString m_strUser;
    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
