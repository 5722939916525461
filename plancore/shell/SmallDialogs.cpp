#include "shell/SmallDialogs.h"

namespace {
// Modeless windows go to the main window when no parent is given.
CWnd* OwnerOrMain(CWnd* pParent) { return pParent ? pParent : AfxGetMainWnd(); }
}  // namespace

CWaitDialog::CWaitDialog(const CString& message, CWnd* pParent) : m_strMessage(message)
{
    Create(IDD, OwnerOrMain(pParent));
}

BOOL CWaitDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(529, m_strMessage);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CUpdateDialog, CDialog)
    ON_BN_CLICKED(1000, OnStop)
END_MESSAGE_MAP()

CUpdateDialog::CUpdateDialog(const CString& message, CWnd* pParent) : m_strMessage(message)
{
    Create(IDD, OwnerOrMain(pParent));
}

CUpdateDialog::~CUpdateDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CUpdateDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1001, m_strMessage);
    return TRUE;
}

void CUpdateDialog::OnStop()
{
    m_bStop = 1;
    DestroyWindow();
}

BEGIN_MESSAGE_MAP(CReplaceKPIDlgMsg, CDialog)
    ON_BN_CLICKED(773, OnYes)
    ON_BN_CLICKED(774, OnYesToAll)
    ON_BN_CLICKED(775, OnNo)
END_MESSAGE_MAP()

CReplaceKPIDlgMsg::CReplaceKPIDlgMsg(const CString& message, int* pAnswer)
    : CDialog(IDD), m_strMessage(message), m_pAnswer(pAnswer)
{
}

BOOL CReplaceKPIDlgMsg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(776, m_strMessage);
    return TRUE;
}

void CReplaceKPIDlgMsg::Answer(int answer)
{
    if (m_pAnswer)
        *m_pAnswer = answer;
    EndDialog(IDOK);
}

void ScaleLogFont(LOGFONT* pFont, CDC* pSourceDC, CDC* pTargetDC)
{
    if (!pFont || !pSourceDC || !pTargetDC)
        return;
    pFont->lfHeight = MulDiv(pFont->lfHeight, pTargetDC->GetDeviceCaps(LOGPIXELSY), pSourceDC->GetDeviceCaps(LOGPIXELSY));
    pFont->lfWidth = MulDiv(pFont->lfWidth, pTargetDC->GetDeviceCaps(LOGPIXELSX), pSourceDC->GetDeviceCaps(LOGPIXELSX));
}

void StripReturns(CString& text)
{
    while (!text.IsEmpty() && (text[text.GetLength() - 1] == '\n' || text[text.GetLength() - 1] == '\r'))
        text = text.Left(text.GetLength() - 1);
}

namespace {
// The start of a length centred on another, kept between 0 and the screen's edge.
int CentredStart(int frameLength, int length, int screenLength)
{
    int start = frameLength / 2 - length / 2;
    if (start < 0)
        return 0;
    if (start + length > screenLength)
        start = screenLength - length;
    return start;
}
}  // namespace

void CenterDialog(CDialog* pDialog)
{
    CWnd* pFrame = pDialog ? pDialog->GetParentFrame() : nullptr;
    if (!pFrame)
        return;
    CRect frameRect;
    CRect dialogRect;
    pFrame->GetWindowRect(&frameRect);
    pDialog->GetWindowRect(&dialogRect);
    const int x = CentredStart(frameRect.Width(), dialogRect.Width(), GetSystemMetrics(SM_CXSCREEN));
    const int y = CentredStart(frameRect.Height(), dialogRect.Height(), GetSystemMetrics(SM_CYSCREEN));
    pDialog->MoveWindow(x, y, dialogRect.Width(), dialogRect.Height(), TRUE);
}
