// CWinApp: the application object, its start-up (AfxWinMain) and its message loop.
#pragma once

#include "core/String.h"
#include "core/TypedLists.h"
#include "window/WinThread.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;       // the application's title
    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;         // the command line after the program name
    int m_nCmdShow = 1;                   // how the main window is first shown (SW_...)
    LPCTSTR m_pszExeName = nullptr;       // the program's file name without folder and extension
    LPCTSTR m_pszHelpFilePath = nullptr;  // the help file beside the program
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Templates, in the order they were added; the application deletes them at the end.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens the file in the first template (the framework's own choice of template).
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks every modified document whether to save it; FALSE when the user cancels.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();

    // Shows (1), hides (-1) or restores (0) the wait cursor.
    virtual void DoWaitCursor(int nCode);
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

protected:
    CPtrList m_templateList;
    afx_msg void OnAppExit();
    afx_msg void OnFileNew();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strHelpPath;
    CString m_strCmdLine;
    friend int AFXAPI AfxWinMain(HINSTANCE, HINSTANCE, LPTSTR, int);
};

CWinApp* AFXAPI AfxGetApp();
// The application's main window (the thread's main window on other threads).
CWnd* AFXAPI AfxGetMainWnd();
LPCTSTR AFXAPI AfxGetAppName();

// The framework's start-up: fills in the application, runs InitInstance, the message loop
// and ExitInstance; returns the exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// For main(): makes the Qt application and the command line from the arguments, then AfxWinMain.
int AfxMain(int argc, char** argv);
// Makes the Qt application when none exists yet (tests and tools that have no main of ours).
void AfxEnsureQtApplication();
