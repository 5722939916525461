// CWinApp: the application object, its start-up (AfxWinMain) and its message loop.
#pragma once

#include "core/String.h"
#include "core/TypedLists.h"
#include "window/WinThread.h"
#include "win32/Registry.h"

class CDocTemplate;
class CDocument;
class CRecentFileList;
class CDC;
class CPrintDialog;
struct tagPDA;
typedef void* HGLOBAL;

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

    // The printer the application prints on and its settings (DEVNAMES and DEVMODE blocks,
    // owned): the default printer until the print or print set-up dialog chooses another.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;
    int m_nNumPreviewPages = 0;           // pages a preview shows at once (0: one)
    // Hands the printer blocks to a print dialog's structure; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(tagPDA* pPrintDlg);
    // Makes a DC for the application's printer.
    BOOL CreatePrinterDC(CDC& dc);
    // Takes new printer blocks (freeing the old ones unless told not to).
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);
    // Runs the dialog on the application's printer and keeps what it chose.
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // Takes the default printer when none is chosen (or always when forced) or the chosen one
    // is gone.
    void UpdatePrinterSelection(BOOL bForceDefaults);

    // Shows (1), hides (-1) or restores (0) the wait cursor.
    virtual void DoWaitCursor(int nCode);
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    // A cursor resource of the program or its libraries, found along the resource chain.
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    // An icon resource of the program or its libraries, found along the resource chain.
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    // One of the system's icons (IDI_APPLICATION, IDI_WARNING ...).
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;

    // The profile: with a registry key set, values live in the user's registry under
    // "Software\<key>\<profile name>\<section>"; without one in the INI file named by
    // m_pszProfileName (the program's name with ".INI"). A null entry in WriteProfileString
    // removes the whole section, a null value the entry.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // The open key of the application ("Software\<key>\<profile name>") or of one section;
    // the caller closes it. Null without a registry key.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // Makes the recent-file list of nMaxMRU entries and reads it from the profile (section
    // "Recent File List"); called again it starts a new list. ExitInstance writes it back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    CPtrList m_templateList;
    afx_msg void OnAppExit();
    afx_msg void OnFileNew();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    // Opens entry nID - ID_FILE_MRU_FILE1; an entry that no longer opens leaves the list.
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnFilePrintSetup();

    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName;
    CString m_strExeName;
    CString m_strHelpPath;
    CString m_strCmdLine;
    CString m_strRegistryKey;
    CString m_strProfileName;
    bool m_bQuitWasPending = false;   // a WM_QUIT waited for the thread's loop before the application
    LPCTSTR ProfileName();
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
