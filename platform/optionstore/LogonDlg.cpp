/*
 * Moves the user name and password between the dialog's controls and its members, and wipes the
 * password on destruction.
 */
#include "LogonDlg.h"

#include "StoreSupport.h"

#include "afxdlgs.h"

CLogonDlg::CLogonDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CLogonDlg::~CLogonDlg() { optionstore::WipeText(m_strPassword); }

void CLogonDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGON_USER, m_strUser);
    DDX_Text(pDX, IDC_LOGON_PASSWORD, m_strPassword);
}
