/*
 * Collects a new cluster's id, description and worksheet choice and leaves them in public members
 * for the caller to read. OnInitDialog shows or hides the choice according to the mode,
 * DoDataExchange holds the length limits, and OnOK turns the checked button into m_nWorksheet.
 */
#include "cluster/AddCluster.h"

namespace assortplan {

namespace {

const int kClusterIdEdit = 20736;
const int kDescriptionEdit = 20737;
const int kNowButton = 1024;
const int kBatchButton = 1025;
const int kDontCreateButton = 1026;
const int kWorksheetFrame = 1027;
const int kClusterIdLimit = 20;
const int kDescriptionLimit = 255;

}  // namespace

BEGIN_MESSAGE_MAP(AddCluster, CDialog)
END_MESSAGE_MAP()

AddCluster::AddCluster(int mode, CWnd* pParent) : CDialog(IDD, pParent), m_nMode(mode) {}

AddCluster::~AddCluster() = default;

void AddCluster::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kClusterIdEdit, m_strClusterId);
    DDV_MaxChars(pDX, m_strClusterId, kClusterIdLimit);
    DDX_Text(pDX, kDescriptionEdit, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, kDescriptionLimit);
    DDX_Control(pDX, kNowButton, m_btnNow);
    DDX_Control(pDX, kBatchButton, m_btnBatch);
    DDX_Control(pDX, kDontCreateButton, m_btnDontCreate);
    DDX_Control(pDX, kWorksheetFrame, m_worksheetFrame);
}

BOOL AddCluster::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (m_nMode) {
        m_btnNow.SetCheck(BST_CHECKED);
        return TRUE;
    }
    // Nothing is checked here in mode 0. When no button is checked, OnOK leaves m_nWorksheet at
    // its initial worksheetNow.
    for (CWnd* pControl : {static_cast<CWnd*>(&m_worksheetFrame), static_cast<CWnd*>(&m_btnNow),
                           static_cast<CWnd*>(&m_btnBatch), static_cast<CWnd*>(&m_btnDontCreate)})
        pControl->ShowWindow(SW_HIDE);
    return TRUE;
}

void AddCluster::OnOK()
{
    // UpdateData returns FALSE when a text breaks its length limit; the dialog then stays open for
    // correction.
    if (!UpdateData(TRUE))
        return;
    if (m_strClusterId.IsEmpty()) {
        AfxMessageBox("Cluster UserId must have atleast one character", MB_OK);
        return;
    }
    if (m_btnDontCreate.GetCheck() == BST_CHECKED)
        m_nWorksheet = worksheetNone;
    else if (m_btnNow.GetCheck() == BST_CHECKED)
        m_nWorksheet = worksheetNow;
    else if (m_btnBatch.GetCheck() == BST_CHECKED)
        m_nWorksheet = worksheetBatch;
    // The fields were already read above, so the dialog closes directly instead of through
    // CDialog::OnOK, which would read them again.
    EndDialog(IDOK);
}

}  // namespace assortplan
