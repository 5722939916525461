/*
 * Turns the picked radio button into DoModal's result: index 2 ends the dialog with 542 + 2 = 544,
 * an index outside 0 to 2 with 542.
 */
#include "autofront/BPTAddNewSelectionDialog.h"

CBPTAddNewSelectionDialog::CBPTAddNewSelectionDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBPTAddNewSelectionDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_MAKE_ACTIVE, m_nChoice);
}

void CBPTAddNewSelectionDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDC_MAKE_ACTIVE + (m_nChoice >= 0 && m_nChoice <= 2 ? m_nChoice : 0));
}
