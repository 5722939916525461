#include "window/WinApp.h"

#include "window/DocTemplate.h"
#include "window/Document.h"
#include "window/WaitCursor.h"
#include "window/WindowInternal.h"
#include "window/Wnd.h"
#include "win32/Input.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(57665, OnAppExit)   // ID_APP_EXIT
    ON_COMMAND(57600, OnFileNew)   // ID_FILE_NEW
END_MESSAGE_MAP()

namespace {

CWinApp* g_pApp = nullptr;
int g_waitCount = 0;

std::string programPath()
{
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "oxel";
    buf[n] = 0;
    return buf;
}

}  // namespace

CWinApp* AFXAPI AfxGetApp() { return g_pApp; }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread != g_pApp)
        return pThread->GetMainWnd();
    return g_pApp ? g_pApp->GetMainWnd() : nullptr;
}

LPCTSTR AFXAPI AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

void AfxEnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "oxel";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    g_pApp = this;
    AfxSetCurrentThread(this);
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp()
{
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for.
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos)
            GetNextDocTemplate(pos)->OnIdle();
        return TRUE;
    }
    if (lCount == 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;
}

int CWinApp::ExitInstance() { return CWinThread::ExitInstance(); }

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }

void CWinApp::DoWaitCursor(int nCode) { AfxWaitCursor(nCode); }

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    POSITION pos = GetFirstDocTemplatePosition();
    return pos ? GetNextDocTemplate(pos)->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR) {}

BOOL CWinApp::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    int n = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION docPos = pTemplate->GetFirstDocPosition();
        while (docPos) {
            pTemplate->GetNextDoc(docPos);
            ++n;
        }
    }
    return n;
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos)
        GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void AFXAPI AfxWaitCursor(int nCode)
{
    if (!QGuiApplication::instance())
        return;
    if (nCode > 0) {
        if (g_waitCount++ == 0)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else if (nCode < 0) {
        if (g_waitCount > 0 && --g_waitCount == 0)
            QGuiApplication::restoreOverrideCursor();
    } else if (g_waitCount > 0 && !QGuiApplication::overrideCursor()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxEnsureQtApplication();
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_strCmdLine = lpCmdLine ? lpCmdLine : "";
    pApp->m_lpCmdLine = const_cast<LPTSTR>(static_cast<LPCTSTR>(pApp->m_strCmdLine));
    pApp->m_nCmdShow = nCmdShow;
    QFileInfo exe(QString::fromStdString(programPath()));
    pApp->m_strExeName = exe.completeBaseName().toUtf8().constData();
    pApp->m_pszExeName = pApp->m_strExeName;
    if (!pApp->m_pszAppName) {
        pApp->m_strAppName = pApp->m_strExeName;
        pApp->m_pszAppName = pApp->m_strAppName;
    }
    pApp->m_strHelpPath = (exe.absolutePath() + "/" + exe.completeBaseName() + ".hlp").toUtf8().constData();
    pApp->m_pszHelpFilePath = pApp->m_strHelpPath;
    pApp->m_nThreadID = ::GetCurrentThreadId();

    int nReturnCode = -1;
    if (!pApp->InitApplication())
        return nReturnCode;
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

int AfxMain(int argc, char** argv)
{
    static int qtArgc = argc;
    new QApplication(qtArgc, argv);
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        std::string arg = argv[i];
        bool quote = arg.find(' ') != std::string::npos || arg.empty();
        cmdLine += quote ? "\"" + arg + "\"" : arg;
    }
    return AfxWinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
