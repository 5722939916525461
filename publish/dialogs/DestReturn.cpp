#include "dialogs/DestReturn.h"

#include "tables/DestinationSet.h"

#include "ModelServices.h"

#include "LorvantiDb.h"

CDestReturn::CDestReturn(CWnd* pParent) : CDialog(IDD, pParent) {}

void CDestReturn::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1019, m_ctlNames);
    DDX_Text(pDX, 2000, m_strName);
}

BOOL CDestReturn::OnInitDialog()
{
    CDialog::OnInitDialog();
    CModelServices* pServices = CModelServices::FromApp();
    if (!pServices)
        return TRUE;
    CDestinationSet rows(pServices->GetLorvantiDb());
    rows.Open(CRecordset::snapshot, "select * from tsyapp.destination");
    while (!rows.IsEOF()) {
        m_ctlNames.AddString(rows.m_DESTINATION_NAME);
        rows.MoveNext();
    }
    rows.Close();
    return TRUE;
}

void CDestReturn::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
