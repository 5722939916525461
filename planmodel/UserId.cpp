/*
 * Runs the dialog that shows the old id and reads the new one as typed.
 */
#include "UserId.h"

BEGIN_MESSAGE_MAP(CUserId, CDialog)
END_MESSAGE_MAP()

namespace {

constexpr UINT kOriginalId = 20006;  // "Your original ID was: '%s'."
constexpr int kMaxIdLength = 20;

}  // namespace

CUserId::CUserId(CWnd* pParent) : CDialog(IDD, pParent) {}

void CUserId::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 7021, m_stOldId);
    DDX_Control(pDX, 7020, m_edNewId);
    // Once OnInitDialog has destroyed the button, a later exchange finds no such control and must
    // not try to attach it.
    if (m_btnCancel.m_hWnd == nullptr && GetDlgItem(IDCANCEL) != nullptr)
        DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CUserId::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    CString format, text;
    format.LoadString(kOriginalId);
    text.Format(format, static_cast<LPCTSTR>(m_strOldId));
    m_stOldId.SetWindowText(text);
    // Comes after the base call, whose data exchange attaches m_btnCancel to its window.
    if (m_nMode == 2)
        m_btnCancel.DestroyWindow();
    m_edNewId.LimitText(kMaxIdLength);
    return TRUE;
}

void CUserId::OnOK()
{
    m_edNewId.GetWindowText(m_strNewId);
    EndDialog(IDOK);
}
