/*
 * Shows a progress text in a modeless dialog that its constructor creates and its window's
 * destruction deletes, so the object must be made with new.
 */
#include "CopySharedDlg.h"

BEGIN_MESSAGE_MAP(CopySharedDlg, CDialog)
END_MESSAGE_MAP()

std::function<void(const CString&)> CopySharedDlg::s_textObserver;

CopySharedDlg::CopySharedDlg(CWnd* pParent) : CDialog(IDD, pParent) { Create(IDD, nullptr); }

CopySharedDlg::~CopySharedDlg() = default;

void CopySharedDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1001, m_strText);
}

BOOL CopySharedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CopySharedDlg::SetText(LPCTSTR lpszText)
{
    m_strText = lpszText ? lpszText : "";
    // Without a window the text is only stored; the observer is called either way.
    if (GetSafeHwnd())
        UpdateData(FALSE);
    if (s_textObserver)
        s_textObserver(m_strText);
}

// This is the window's last call, so the object must not be touched after DestroyWindow.
void CopySharedDlg::PostNcDestroy() { delete this; }
