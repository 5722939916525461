/*
 * Small dialogs of the shell, with helpers for fonts, text, placement, version data and message
 * pumping. The wait and update windows create themselves in their constructors, whereas the KPI
 * question and the about box are run modally. Texts passed to a constructor are stored first and
 * reach the screen in OnInitDialog. The about box gets its numbers from CModuleVersion, which
 * copies them out of a version block it owns.
 */
#include "shell/SmallDialogs.h"

#include "shell/RivletApp.h"

#include "resources/Resource.h"

#include <cstring>

namespace {
// Modeless windows go to the main window when no parent is given.
CWnd* OwnerOrMain(CWnd* pParent) { return pParent ? pParent : AfxGetMainWnd(); }
}  // namespace

CWaitDialog::CWaitDialog(const CString& message, CWnd* pParent) : m_strMessage(message)
{
    // Create runs OnInitDialog before it returns, so m_strMessage has to be set by then, as the
    // initialiser list does.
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
    // After OnStop the window is already gone and m_hWnd is null; only a window still open is
    // destroyed here.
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
    // Set before the window goes, so the stop request is already visible while the window is being
    // destroyed.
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
    // The choice travels through this pointer because EndDialog reports IDOK for every answer. The
    // caller's int must outlive the dialog; with a null pointer the answer is dropped.
    if (m_pAnswer)
        *m_pAnswer = answer;
    EndDialog(IDOK);
}

void ScaleLogFont(LOGFONT* pFont, CDC* pSourceDC, CDC* pTargetDC)
{
    if (!pFont || !pSourceDC || !pTargetDC)
        return;
    // Keeps the printed size equal across devices: a height of -16 at 96 dpi becomes -16 * 600 /
    // 96 = -100 at 600 dpi. The sign survives, and a width of 0, which lets the font mapper
    // choose, stays 0.
    pFont->lfHeight = MulDiv(pFont->lfHeight, pTargetDC->GetDeviceCaps(LOGPIXELSY), pSourceDC->GetDeviceCaps(LOGPIXELSY));
    pFont->lfWidth = MulDiv(pFont->lfWidth, pTargetDC->GetDeviceCaps(LOGPIXELSX), pSourceDC->GetDeviceCaps(LOGPIXELSX));
}

void StripReturns(CString& text)
{
    // Only the end is trimmed: "a\r\n\r\n" becomes "a", while breaks inside the text stay. The
    // empty test comes first because text[-1] would be out of range.
    while (!text.IsEmpty() && (text[text.GetLength() - 1] == '\n' || text[text.GetLength() - 1] == '\r'))
        text = text.Left(text.GetLength() - 1);
}

namespace {
// The start of a length centred on another, kept between 0 and the screen's edge.
int CentredStart(int frameLength, int length, int screenLength)
{
    // Frame 1000, length 400 gives 500 - 200 = 300. Frame 300 gives -50, returned as 0. Frame
    // 1900, length 700 on a screen of 1280 gives 600, pulled back to 580 so that the far edge
    // fits.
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
    // With no dialog or no parent frame the position is left alone.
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

CModuleVersion::CModuleVersion() = default;

CModuleVersion::~CModuleVersion() { delete[] m_pVersionInfo; }

BOOL CModuleVersion::GetFileVersionInfo(LPCTSTR lpszModuleName)
{
    m_fixed = {};
    // Finds only modules already loaded in the process and takes no reference, so there is nothing
    // to free. A null name means the program's own executable.
    HMODULE hModule = GetModuleHandle(lpszModuleName);
    return hModule ? GetFileVersionInfo(hModule) : FALSE;
}

BOOL CModuleVersion::GetFileVersionInfo(HMODULE hModule)
{
    m_fixed = {};
    char fileName[1024] = {};
    if (GetModuleFileName(hModule, fileName, sizeof fileName) == 0)
        return FALSE;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSize(fileName, &handle);
    if (size == 0)
        return FALSE;
    delete[] m_pVersionInfo;
    m_pVersionInfo = new BYTE[size];
    if (!::GetFileVersionInfo(fileName, handle, size, m_pVersionInfo))
        return FALSE;
    LPVOID pValue = nullptr;
    UINT length = 0;
    // The root block holds the fixed version numbers. pValue points into m_pVersionInfo, and the
    // length test keeps the copy from reading past a short block.
    if (!VerQueryValue(m_pVersionInfo, "\\", &pValue, &length) || length < sizeof m_fixed)
        return FALSE;
    std::memcpy(&m_fixed, pValue, sizeof m_fixed);
    // The translation is optional: a file without one can still succeed, as the result rests on
    // the signature alone.
    if (VerQueryValue(m_pVersionInfo, "\\VarFileInfo\\Translation", &pValue, &length) && length >= 4)
        std::memcpy(&m_translation, pValue, sizeof m_translation);
    return m_fixed.dwSignature == VS_FFI_SIGNATURE;
}

namespace {

const UINT kVersionText = 565;
const UINT kProductName = 52040;
const UINT kEmptyNotice = 785;
const UINT kMemoryButton = 115;
// Taken by the hidden empty notice.
const int kNoticeHeight = 65;

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CModuleVersion version;
    // Asks for the module that holds the dialog's template, which need not be the executable.
    if (version.GetFileVersionInfo(AfxFindResourceHandle(MAKEINTRESOURCE(IDD), RT_DIALOG))) {
        CString product, text;
        product.LoadString(kProductName);
        // Each DWORD packs two numbers: MS 0x00050002 and LS 0x00010007 show as 5.2.1.7.
        text.Format("%s %d.%d.%d.%d", static_cast<LPCTSTR>(product), HIWORD(version.m_fixed.dwFileVersionMS),
                    LOWORD(version.m_fixed.dwFileVersionMS), HIWORD(version.m_fixed.dwFileVersionLS),
                    LOWORD(version.m_fixed.dwFileVersionLS));
        SetDlgItemText(kVersionText, text);
    }
    if (CWnd* pEmpty = GetDlgItem(kEmptyNotice))
        pEmpty->ShowWindow(SW_HIDE);
    for (UINT id : {786u, 787u, 788u, 789u, 790u, 791u, 792u, 793u, 826u, static_cast<UINT>(IDOK), kMemoryButton}) {
        CWnd* pItem = GetDlgItem(id);
        if (!pItem)
            continue;
        CRect rect;
        pItem->GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's
        // client area. An item at top 200 then moves to 135.
        ScreenToClient(&rect);
        pItem->MoveWindow(rect.left, rect.top - kNoticeHeight, rect.Width(), rect.Height());
    }
    CRect window;
    GetWindowRect(&window);
    // Shrinks the window by the same amount as the items moved up, so no blank strip is left at
    // the bottom.
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - kNoticeHeight, SWP_NOMOVE | SWP_NOZORDER);
    // Its command does nothing.
    if (CWnd* pMemory = GetDlgItem(kMemoryButton))
        pMemory->ShowWindow(SW_HIDE);
    return TRUE;
}

CTSColorDialog::CTSColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pCenterWnd)
    : CColorDialog(clrInit, dwFlags, pCenterWnd), m_pCenterWnd(pCenterWnd)
{
}

BOOL CTSColorDialog::OnInitDialog()
{
    CColorDialog::OnInitDialog();
    CenterWindow(m_pCenterWnd);
    return TRUE;
}

CStoreDirCfgDialog::CStoreDirCfgDialog(CWnd* pParent) : CDialog(IDD, pParent) {}

void CStoreDirCfgDialog::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

void CRivletApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void DispatchPendingMessages()
{
    MSG msg;
    // Handles what is queued for this thread's windows and returns without waiting. Handlers run
    // inside this call, so the caller's windows and data may have changed when it returns.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}
