/*
 * Collects a new cluster's ID and description, and closes with OK only once the ID is not empty.
 */
#include "lifecycle/AddCluster.h"

#include "window/MessageBox.h"

BEGIN_MESSAGE_MAP(AddCluster, CDialog)
END_MESSAGE_MAP()

AddCluster::AddCluster(CWnd* pParent) : CDialog(IDD, pParent) {}

AddCluster::~AddCluster() = default;

void AddCluster::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 20736, m_strClusterId);
    DDV_MaxChars(pDX, m_strClusterId, 20);
    DDX_Text(pDX, 20737, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 255);
}

void AddCluster::OnOK()
{
    // Read straight from the controls, because the data exchange with its length checks runs only
    // in CDialog::OnOK, after this test.
    GetDlgItemText(20736, m_strClusterId);
    GetDlgItemText(20737, m_strDescription);
    if (m_strClusterId.IsEmpty()) {
        AfxMessageBox("Cluster UserId must have atleast one character", MB_OK);
        return;
    }
    CDialog::OnOK();
}
