// The application's idle loop with its logon pass, and its shut-down.
#include "shell/RivletApp.h"
#include "shell/ShellGridServices.h"

#include "ImageCacheLink.h"
#include "shell/MainFrame.h"
#include "shell/SplashWnd.h"
#include "shell/TSXDocument.h"

#include "AppOptions.h"
#include "CfgMgr.h"
#include "LogonUser.h"
#include "Preference.h"
#include "SQLOperator.h"
#include "TsyIntApi.h"
#include "TsyLogon.h"

#include "afxdisp.h"

#include "MainFrameMessages.h"

namespace {
// How long the splash stays at least, and how much earlier a key or click makes it go.
const DWORD kSplashMilliseconds = 2500;
const int kLogonAttempts = 3;
}  // namespace

CRivletApp::~CRivletApp()
{
    if (CGridServices::Get() == &CShellGridServices::Instance())
        CGridServices::Register(nullptr);
    if (CTabgridServices::Get() == &CShellGridServices::Instance())
        CTabgridServices::Register(nullptr);
    delete m_pSplashWnd;
    KillSecThreadCntrl();
    delete m_pCfgMgr;
    // The automation id walk's cursor reads on the connection the base closes.
    CTSXDocument::DeleteSharedCursor();
    CPreference::Cleanup();
    CSQLOperator::Terminate();
}

BOOL CRivletApp::PreTranslateMessage(MSG* pMsg)
{
    if (m_pSplashWnd && m_pSplashWnd->m_hWnd) {
        switch (pMsg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
            m_dwStartTick -= kSplashMilliseconds;
            break;
        default:
            break;
        }
    }
    return CDbWinApp::PreTranslateMessage(pMsg);
}

BOOL CRivletApp::OnIdle(LONG lCount)
{
    BOOL result = CDbWinApp::OnIdle(lCount);
    if (!m_pSplashWnd) {
        ReadViewsAgainIfReconnected();
        CPreference::UpdateUserPref(1);
        return result;
    }
    if (!m_pSplashWnd->m_hWnd)
        return result;
    if (GetTickCount() - m_dwStartTick < kSplashMilliseconds)
        return TRUE;
    m_pSplashWnd->DestroyWindow();
    delete m_pSplashWnd;
    m_pSplashWnd = nullptr;
    if (m_pMainWnd)
        m_pMainWnd->UpdateWindow();
    LogOnPass();
    return result;
}

void CRivletApp::LogOnPass()
{
    // The dialog offers the logon's own user; the planner types the password.
    optionstore::OfferLogonUser(CTsyLogon::GetUser());
    int logon = 0;
    for (int attempt = 0; attempt < kLogonAttempts && logon == 0; ++attempt)
        logon = CPreference::LogOn();
    if (logon == 0)
        AfxMessageBox("You have reached maximum number of attempts, please try later.", MB_OK);
    if (logon == 0 || logon == -1) {
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return;
    }
    CAppOptions::Load();
    if (CPreference::GetSetting("OPTIONS_RUPOG_LIST", 1))
        LoadRUPOGs();
    m_LowestCopyLevel = CAppOptions::CopyProductsOn() ? HL_PRODUCT : HL_SUBFIXTURE;
    // The clear-colour ranges of product images: red, green, blue, each low, high and show.
    const char* const colourKeys[] = {"CLEAR_RCOLOR_LOW", "CLEAR_RCOLOR_HIGH", "CLEAR_RCOLOR_SHOW",
                                      "CLEAR_GCOLOR_LOW", "CLEAR_GCOLOR_HIGH", "CLEAR_GCOLOR_SHOW",
                                      "CLEAR_BCOLOR_LOW", "CLEAR_BCOLOR_HIGH", "CLEAR_BCOLOR_SHOW"};
    for (int i = 0; i < 9; ++i)
        m_ClearColors[i] = static_cast<unsigned>(CPreference::GetSetting(colourKeys[i], i % 3 == 2 ? 255 : 0));
    CString multiselect = CPreference::GetSetting("OPTIONS_MULTISELECT", "");
    if (multiselect == "ENCLOSED")
        m_eMultiselect = OPTIONS_MULTISELECT_ENCLOSED;
    else if (multiselect == "TOUCHED")
        m_eMultiselect = OPTIONS_MULTISELECT_TOUCHED;
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pFrame)
        pFrame->m_nAttachType = CPreference::GetSetting("FORCED_ATTACH_CHOICE", "") == "PEGBOARD" ? 2 : 1;
    m_ScanSettings.Load();
    if (CImageCacheLink* pImages = CImageCacheLink::Get())
        pImages->SetClearColors(m_ClearColors);
    if (pFrame && pFrame->GetIntApi())
        pFrame->GetIntApi()->UserExit("FirstScn", 0, m_pMainWnd, 0);
    if (pFrame)
        pFrame->SendMessage(WM_LAUNCH_SPECIFIC_MODULE, 0, 0);
}

int CRivletApp::ExitInstance()
{
    SaveRUPOGs();
    CPreference::WriteSetting("OPTIONS_MULTISELECT", m_eMultiselect ? "TOUCHED" : "ENCLOSED");
    CloseTSXCon();
    if (m_bCmdLineReplaced) {
        m_lpCmdLine = nullptr;
        m_pReplacedCmdLine.reset();
        m_bCmdLineReplaced = 0;
    }
    if (m_AppMenu.m_hMenu)
        m_AppMenu.DestroyMenu();
    CAppOptions::Save();
    CPreference::UpdateUserPref(0);
    KillSecThreadCntrl();
    int result = CDbWinApp::ExitInstance();
    if (m_pSplashWnd && m_pSplashWnd->m_hWnd) {
        m_pSplashWnd->DestroyWindow();
        delete m_pSplashWnd;
        m_pSplashWnd = nullptr;
    }
    for (DWORD* registration : {&m_dwRotObject1, &m_dwRotObject2, &m_dwRotSingleInstance}) {
        if (*registration)
            RevokeActiveObject(*registration, nullptr);
        *registration = 0;
    }
    // Nothing serves the automation document any more: a client finds none rather than this
    // process, which may go on after the application (a test program does).
    COleObjectFactory::RevokeAll();
    return result;
}
