#include "LogonDlg.h"

#include "afxdlgs.h"

#include <string>

CLogonDlg::CLogonDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CLogonDlg::~CLogonDlg()
{
    std::string& text = const_cast<std::string&>(m_strPassword.str());
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
}

void CLogonDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGON_USER, m_strUser);
    DDX_Text(pDX, IDC_LOGON_PASSWORD, m_strPassword);
}
