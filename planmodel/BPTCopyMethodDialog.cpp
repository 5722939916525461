/*
 * Ends with the control id of the button pressed, so the caller of DoModal can tell the two copy
 * methods and a cancel apart. The new-BPT path first runs the coordinates dialog, seeded from the
 * members, and takes its answers over only on IDOK. Both paths call UpdateData(TRUE) before
 * EndDialog, because EndDialog itself does not read the check boxes.
 */
#include "BPTCopyMethodDialog.h"

#include "BPTCoordinatesSelectionDialog.h"

BEGIN_MESSAGE_MAP(CBPTCopyMethodDialog, CDialog)
    ON_BN_CLICKED(IDC_NEW_VERSION, OnNewVersion)
    ON_BN_CLICKED(IDC_NEW_BPT, OnNewBPT)
    ON_BN_CLICKED(IDC_INCLUDE_PRODUCTS, OnIncludeProducts)
END_MESSAGE_MAP()

CBPTCopyMethodDialog::CBPTCopyMethodDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBPTCopyMethodDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_INCLUDE_PRODUCTS, m_bIncludeProducts);
    DDX_Check(pDX, IDC_INCLUDE_AFFINITY, m_bIncludeAffinityGroups);
}

BOOL CBPTCopyMethodDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The caller may have switched products off before DoModal, so the affinity box has to start
    // in the matching state.
    if (CWnd* pAffinity = GetDlgItem(IDC_INCLUDE_AFFINITY))
        pAffinity->EnableWindow(m_bIncludeProducts != 0);
    return TRUE;
}

void CBPTCopyMethodDialog::OnNewVersion()
{
    UpdateData(TRUE);
    EndDialog(IDC_NEW_VERSION);
}

void CBPTCopyMethodDialog::OnIncludeProducts()
{
    // Affinity groups go with the products or not at all.
    UpdateData(TRUE);
    // Ticking products also ticks affinity again, even if the user had cleared it earlier.
    m_bIncludeAffinityGroups = m_bIncludeProducts ? 1 : 0;
    UpdateData(FALSE);
    if (CWnd* pAffinity = GetDlgItem(IDC_INCLUDE_AFFINITY))
        pAffinity->EnableWindow(m_bIncludeProducts != 0);
}

void CBPTCopyMethodDialog::OnNewBPT()
{
    CBPTCoordinatesSelectionDialog coordinates(this);
    coordinates.m_lFixtureTypeId = m_lFixtureTypeId;
    coordinates.m_lOrientationId = m_lOrientationId;
    coordinates.m_nLocationLevel = m_nLocationLevel;
    coordinates.m_lLocationId = m_lLocationId;
    coordinates.m_lMerchId = m_lMerchId;
    coordinates.m_nMerchLevel = m_nMerchLevel;
    coordinates.m_strLocationName = m_strLocationName;
    coordinates.m_strMerchName = m_strMerchName;
    coordinates.m_strFixtureTypeName = m_strFixtureTypeName;
    coordinates.m_strOrientationName = m_strOrientationName;
    // Cancel there cancels the whole copy; so does a dialog that could not be shown.
    if (coordinates.DoModal() != IDOK) {
        EndDialog(IDCANCEL);
        return;
    }
    // Reads the check boxes only after the coordinates are accepted. The coordinate members are
    // not part of DoDataExchange, so this call cannot disturb them.
    UpdateData(TRUE);
    m_lFixtureTypeId = coordinates.m_lFixtureTypeId;
    m_lOrientationId = coordinates.m_lOrientationId;
    m_nLocationLevel = coordinates.m_nLocationLevel;
    m_lLocationId = coordinates.m_lLocationId;
    m_lMerchId = coordinates.m_lMerchId;
    m_nMerchLevel = coordinates.m_nMerchLevel;
    m_strLocationName = coordinates.m_strLocationName;
    m_strMerchName = coordinates.m_strMerchName;
    m_strFixtureTypeName = coordinates.m_strFixtureTypeName;
    m_strOrientationName = coordinates.m_strOrientationName;
    EndDialog(IDC_NEW_BPT);
}
