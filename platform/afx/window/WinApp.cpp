/*
 * Carries an application object from start to exit. AfxMain makes the Qt application and joins the
 * command line, then AfxWinMain fills in the already constructed CWinApp and calls
 * InitApplication, InitInstance and Run in that order. Document commands are handed to the
 * templates in m_templateList, and recent files to a CRecentFileList that is written back in
 * ExitInstance. Profile values live in the registry once a registry key is set, otherwise in a
 * private profile file. The current application and the wait cursor count are shared by the whole
 * process.
 */
#include "window/WinApp.h"

#include "window/DocTemplate.h"
#include "window/Document.h"
#include "window/RecentFileList.h"
#include "window/CmdUI.h"
#include "win32/Errors.h"
#include "win32/Profile.h"
#include "afxres.h"
#include "window/WaitCursor.h"
#include "window/WindowInternal.h"
#include "window/Wnd.h"
#include "win32/GlobalMemory.h"
#include "win32/Input.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(57665, OnAppExit)   // ID_APP_EXIT
    ON_COMMAND(57600, OnFileNew)   // ID_FILE_NEW
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

// Set by the CWinApp constructor, so the object constructed last is the current one.
CWinApp* g_pApp = nullptr;
// Number of wait cursor requests still open; the override cursor is set when it leaves 0 and taken
// back when it returns there.
int g_waitCount = 0;

std::string programPath()
{
    char buf[4096];
    // readlink does not terminate what it writes, so one byte is held back for the zero added
    // below.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return "oxel";
    buf[n] = 0;
    return buf;
}

// The program's file name without folder and extension.
CString ExeName(LPCTSTR known)
{
    if (known && *known)
        return known;
    // Only the last extension is cut: /opt/app/tool.v2.bin gives tool.v2.
    return QFileInfo(QString::fromStdString(programPath())).completeBaseName().toUtf8().constData();
}

}  // namespace

CWinApp* AFXAPI AfxGetApp() { return g_pApp; }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    // A thread other than the application's answers with its own main window; the application's is
    // used for its own thread or when there is no current thread object.
    if (pThread && pThread != g_pApp)
        return pThread->GetMainWnd();
    return g_pApp ? g_pApp->GetMainWnd() : nullptr;
}

// Never null: without an application or a name the result is an empty string.
LPCTSTR AFXAPI AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

void AfxEnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv for its whole life, so they have to be static
    // rather than locals.
    static int argc = 1;
    static char name[] = "oxel";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Notes whether a quit was already pending before this application existed; the destructor needs
// that to know whose quit it may cancel.
CWinApp::CWinApp(LPCTSTR lpszAppName) : m_bQuitWasPending(AfxQuitPending())
{
    g_pApp = this;
    AfxSetCurrentThread(this);
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // The pointer refers to the string member's text, so changing m_strAppName means setting
        // m_pszAppName again. The other string and pointer pairs of this class work the same way.
        m_pszAppName = m_strAppName;
    }
}

// Templates added with AddDocTemplate belong to the application and are deleted here, so they must
// come from new and not be deleted elsewhere. The two printer handles are released as well.
CWinApp::~CWinApp()
{
    delete m_pRecentFileList;
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    if (m_hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames)
        GlobalFree(m_hDevNames);
    // If another application object was constructed later, it stays the current one.
    if (g_pApp == this)
        g_pApp = nullptr;
    // The quit that the main window's end posted for a loop that never ran goes with the
    // application: left waiting, it would end the next modal loop of the thread at once.
    if (!m_bQuitWasPending)
        AfxCancelQuit();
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

// Count 0 runs the base class's idle work and every template's, and returns TRUE to ask for
// another round. Count 1 runs the base class once more and returns FALSE; higher counts do
// nothing. The base class's own result is not used.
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

int CWinApp::ExitInstance()
{
    // The recent file list has to be written while it still exists; the destructor deletes it
    // without saving.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return CWinThread::PreTranslateMessage(pMsg); }

void CWinApp::DoWaitCursor(int nCode) { AfxWaitCursor(nCode); }

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The resource type matters when looking for the module: cursors are found by their group
    // resource, as icons are below.
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return LoadCursor(MAKEINTRESOURCE(nIDResource)); }

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

// Moves pos on to the following template; it becomes null after the last, which ends the loops
// below.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

// Only the first template is asked, whatever the file name; null when none has been added.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    POSITION pos = GetFirstDocTemplatePosition();
    return pos ? GetNextDocTemplate(pos)->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A second call replaces the earlier list, including changes not yet saved; 0 leaves the
    // application without one.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    // Each entry needs a menu id of its own, so a larger request is cut to the size of the id
    // range.
    UINT size = std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1);
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", static_cast<int>(size));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    // The first menu id gives index 0, the third gives 2. An id with no place in the list returns
    // FALSE and is left to other handlers.
    int index = static_cast<int>(nID) - ID_FILE_MRU_FILE1;
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetSize())
        return FALSE;
    // Opening a file may change the list, so the name is copied first. A file that fails to open
    // loses its entry.
    CString name = (*m_pRecentFileList)[index];
    if (name.IsEmpty())
        return TRUE;
    if (!OpenDocumentFile(name))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

// Call it before reading or writing profile values, since it decides where they are kept. A null
// key is stored as an empty one, and an empty one leaves the values in the profile file.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
    m_pszRegistryKey = m_strRegistryKey;
    // Under a registry key the profile is named after the application.
    m_strProfileName = m_pszAppName ? CString(m_pszAppName) : ExeName(m_pszExeName);
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    char text[256];
    // A string that cannot be loaded counts as an empty key.
    SetRegistryKey(AfxLoadString(nIDRegistryKey, text, sizeof text) ? text : "");
}

// Worked out on first use and then kept: a program /usr/bin/tool gets tool.INI. A name set
// earlier, by SetRegistryKey for instance, wins.
LPCTSTR CWinApp::ProfileName()
{
    if (m_pszProfileName)
        return m_pszProfileName;
    m_strProfileName = ExeName(m_pszExeName) + ".INI";
    m_pszProfileName = m_strProfileName;
    return m_pszProfileName;
}

// Opens the application's key, making it if needed; key Tools and profile name Viewer give
// Software\Tools\Viewer. The caller closes the result, and null means no registry key is set or
// the open failed.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !*m_pszRegistryKey)
        return nullptr;
    CString path;
    path.Format("Software\\%s\\%s", m_pszRegistryKey, ProfileName());
    HKEY key = nullptr;
    return RegCreateKey(HKEY_CURRENT_USER, path, &key) == ERROR_SUCCESS ? key : nullptr;
}

// With a null section the application's key itself is returned. Otherwise that key is closed here,
// so in both cases the caller has exactly one handle to close. A section that does not exist is
// created, even for a read.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY app = GetAppRegistryKey();
    if (!app || !lpszSection)
        return app;
    HKEY section = nullptr;
    LONG rc = RegCreateKey(app, lpszSection, &section);
    RegCloseKey(app);
    return rc == ERROR_SUCCESS ? section : nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (!lpszSection || !lpszEntry)
        return static_cast<UINT>(nDefault);
    if (!m_pszRegistryKey || !*m_pszRegistryKey)
        return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, ProfileName());
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return static_cast<UINT>(nDefault);
    DWORD type = 0;
    DWORD value = 0;
    // Goes in as the room available and comes back as the size of the stored data, which is
    // checked below.
    DWORD size = sizeof value;
    LONG rc = RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    // A value of another type or size is as good as none.
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(nDefault);
    // A negative number comes back as its unsigned pattern: -1 is returned as 0xFFFFFFFF, and
    // casting to int restores it.
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (!lpszSection || !lpszEntry)
        return FALSE;
    // The file holds text, so the number is written in decimal, where the registry branch stores a
    // REG_DWORD.
    if (!m_pszRegistryKey || !*m_pszRegistryKey) {
        CString text;
        text.Format("%d", nValue);
        return WritePrivateProfileString(lpszSection, lpszEntry, text, ProfileName());
    }
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    auto value = static_cast<DWORD>(nValue);
    LONG rc = RegSetValueEx(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString fallback = lpszDefault ? lpszDefault : "";
    if (!lpszSection || !lpszEntry)
        return fallback;
    if (!m_pszRegistryKey || !*m_pszRegistryKey) {
        std::vector<char> buffer(4096);
        for (;;) {
            DWORD n = GetPrivateProfileString(lpszSection, lpszEntry, fallback, buffer.data(),
                                              static_cast<DWORD>(buffer.size()), ProfileName());
            // A cut-off value returns the buffer size less one, so that length means trying again
            // with twice the room. With 4096 bytes, 4094 characters are accepted, while 4095 might
            // be cut and lead to a read with 8192.
            if (n + 1 < buffer.size())
                return CString(buffer.data());
            buffer.resize(buffer.size() * 2);
        }
    }
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    CString value = fallback;
    // The first query passes no buffer and only learns type and size; anything but a string leaves
    // the default in place.
    if (RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // The extra zero byte ends the text even when the value was stored without a terminator.
        std::vector<char> buffer(size + 1, '\0');
        if (RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) == ERROR_SUCCESS)
            value = buffer.data();
    }
    RegCloseKey(key);
    return value;
}

// A null entry removes the whole section and a null value removes the one entry, in the registry
// as in a profile file.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (!lpszSection)
        return FALSE;
    if (!m_pszRegistryKey || !*m_pszRegistryKey)
        return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, ProfileName());
    if (!lpszEntry) {
        HKEY app = GetAppRegistryKey();
        if (!app)
            return FALSE;
        LONG rc = RegDeleteKey(app, lpszSection);
        RegCloseKey(app);
        // A section that was not there counts as removed; the same holds for an entry at the end
        // of this method.
        return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    // The stored size includes the terminating zero, so "abc" takes 4 bytes.
    LONG rc = lpszValue ? RegSetValueEx(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                        static_cast<DWORD>(std::char_traits<char>::length(lpszValue) + 1))
                        : RegDeleteValue(key, lpszEntry);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS || (!lpszValue && rc == ERROR_FILE_NOT_FOUND);
}

// Stops at the first template that refuses; those after it are not asked.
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
            // Called only to move docPos on; the document itself is not needed.
            pTemplate->GetNextDoc(docPos);
            ++n;
        }
    }
    return n;
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    // A null file name asks the template for a new, empty document.
    if (pos)
        GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit()
{
    // Sent as a normal close, so the main window's own WM_CLOSE handling decides whether the
    // program ends.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// Calls nest: codes 1, 1, -1, -1 set the cursor at the first and take it back at the last. A -1 at
// count 0 is ignored, so Qt's stack of override cursors is not popped once too often. Before the
// application object exists calls are not counted at all. Code 0 sets the cursor again if requests
// are open but the override has gone.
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
    // The program's CWinApp must have been constructed by now, usually as a global object; without
    // it nothing can run.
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
    // A name given to the constructor or set before this point is kept; otherwise the program's
    // file name serves.
    if (!pApp->m_pszAppName) {
        pApp->m_strAppName = pApp->m_strExeName;
        pApp->m_pszAppName = pApp->m_strAppName;
    }
    // The help file is expected beside the program: /opt/app/tool gives /opt/app/tool.hlp.
    pApp->m_strHelpPath = (exe.absolutePath() + "/" + exe.completeBaseName() + ".hlp").toUtf8().constData();
    pApp->m_pszHelpFilePath = pApp->m_strHelpPath;
    pApp->m_nThreadID = ::GetCurrentThreadId();

    int nReturnCode = -1;
    // A failure here returns -1 without ExitInstance, whereas a failed InitInstance still goes
    // through it and takes its exit code.
    if (!pApp->InitApplication())
        return nReturnCode;
    if (!pApp->InitInstance()) {
        // Run is skipped on this path, so a main window already made has to be destroyed here.
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

int AfxMain(int argc, char** argv)
{
    // Static because QApplication keeps a reference to the count. The application is made here
    // with the real arguments, so AfxEnsureQtApplication later finds it and does nothing.
    static int qtArgc = argc;
    new QApplication(qtArgc, argv);
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        // An empty argument stays an empty token between single blanks, the way the logon's
        // left-out passwords are written.
        std::string arg = argv[i];
        // Only arguments with a space are quoted. The arguments a b, an empty one and c become "a
        // b", two blanks and c.
        bool quote = arg.find(' ') != std::string::npos;
        cmdLine += quote ? "\"" + arg + "\"" : arg;
    }
    // cmdLine can be a local because AfxWinMain copies the text into the application object.
    return AfxWinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
