/*
 * Puts a question with two buttons and ends the dialog with the number of the choice.
 */
#include "VersionUserId.h"

BEGIN_MESSAGE_MAP(CVersionUserId, CDialog)
    ON_BN_CLICKED(7018, OnNewVersion)
    ON_BN_CLICKED(7019, OnNewId)
END_MESSAGE_MAP()

CVersionUserId::CVersionUserId(LPCTSTR lpszQuestion, CWnd* pParent)
    : CDialog(IDD, pParent), m_strQuestion(lpszQuestion ? lpszQuestion : "")
{
}

void CVersionUserId::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 7017, m_stQuestion);
    DDX_Control(pDX, 7018, m_btnNewVersion);
    DDX_Control(pDX, 7019, m_btnNewId);
}

BOOL CVersionUserId::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    m_stQuestion.SetWindowText(m_strQuestion);
    return TRUE;
}

// The results 0 and 1 stay clear of IDCANCEL, which is 2, so a caller can tell a choice from a
// cancelled dialog.
void CVersionUserId::OnNewVersion() { EndDialog(0); }

void CVersionUserId::OnNewId() { EndDialog(1); }
