#include "reportpages/FormatFixture.h"

BEGIN_MESSAGE_MAP(CFormatFixture, CDialog)
END_MESSAGE_MAP()

CFormatFixture::CFormatFixture(CWnd* pParent) : CDialog(IDD, pParent) {}

void CFormatFixture::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1016, m_bLockPosition);
    DDX_Text(pDX, 331, m_dWidth);
    DDX_Text(pDX, 330, m_dHeight);
    DDX_Text(pDX, 334, m_dDepth);
    DDX_Radio(pDX, 327, m_nAlignment);
    DDX_Text(pDX, 119, m_dX);
    DDX_Text(pDX, 332, m_dY);
    DDX_Text(pDX, 333, m_dZ);
    DDX_Radio(pDX, 335, m_nAttach);
    DDX_Check(pDX, 1017, m_bApplyToAll);
}

BOOL CFormatFixture::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(GetParent());
    return TRUE;
}
