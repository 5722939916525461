// Small windows and helpers of the application that other parts open or call: the About
// dialog with the module version it shows, the modeless wait and update windows, the three-choice "Replace KPI Profile" question, font scaling,
// trailing line-break removal, dialog centring and the notification row record.
#pragma once

#include "afxdlgs.h"
#include "afxwin.h"

#include "core/OleDateTime.h"

// Reads the version block of a loaded module.
class CModuleVersion {
public:
    struct TRANSLATION {
        WORD langID = 0;
        WORD charset = 1252;
    };

    CModuleVersion();
    ~CModuleVersion();
    CModuleVersion(const CModuleVersion&) = delete;
    CModuleVersion& operator=(const CModuleVersion&) = delete;

    // The version of the module of that name (null: the program's own); FALSE when no such
    // module is loaded or its file has no valid version block.
    BOOL GetFileVersionInfo(LPCTSTR lpszModuleName);
    // The same for a module handle (null: the program's own).
    BOOL GetFileVersionInfo(HMODULE hModule);

    VS_FIXEDFILEINFO m_fixed{};   // cleared until a block is read
    TRANSLATION m_translation;    // the first language and code page of the block

private:
    BYTE* m_pVersionInfo = nullptr;   // the block read
};

// The modal About box 100: the product's name and the program's version (565), and the
// legal and library notices of the template.
class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    CAboutDlg();

protected:
    BOOL OnInitDialog() override;
};

// The framework's colour dialog, centred over the window given at construction.
class CTSColorDialog : public CColorDialog {
public:
    CTSColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pCenterWnd);

protected:
    BOOL OnInitDialog() override;

    CWnd* m_pCenterWnd;
};

// Modeless window 456 that shows its text until it is destroyed; the object deletes itself
// once its window is gone (also when the user closes it).
class CWaitDialog : public CDialog {
public:
    enum { IDD = 456 };
    // Creates the window at once, owned by the main window.
    CWaitDialog(const CString& message, CWnd* pParent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

    CString m_strMessage;
};

// Modeless window 537 with a text and a Stop button. The caller polls m_bStop between steps,
// may rewrite the text (1001) and deletes the object when done.
// Dispatches the window messages waiting in the queue: a long query calls it before each row,
// so that the progress window's Stop and the windows' painting get through.
void DispatchPendingMessages();

class CUpdateDialog : public CDialog {
public:
    enum { IDD = 537 };
    // Creates the window at once, owned by the main window; m_bStop 0.
    CUpdateDialog(const CString& message, CWnd* pParent = nullptr);
    ~CUpdateDialog() override;

    int m_bStop = 0;   // 1 once Stop was pressed

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnStop();
    DECLARE_MESSAGE_MAP()

    CString m_strMessage;
};

// Modal question 509: Yes writes 1 to the answer, Yes to All 2, No 0, each ending as OK;
// Cancel leaves the answer as it was.
class CReplaceKPIDlgMsg : public CDialog {
public:
    enum { IDD = 509 };
    CReplaceKPIDlgMsg(const CString& message, int* pAnswer);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnYes() { Answer(1); }
    afx_msg void OnYesToAll() { Answer(2); }
    afx_msg void OnNo() { Answer(0); }
    DECLARE_MESSAGE_MAP()

    void Answer(int answer);

    CString m_strMessage;
    int* m_pAnswer;
};

// Dialog 725 "Customize Store Directory": the plain dialog with its data exchange; nothing
// opens it yet.
class CStoreDirCfgDialog : public CDialog {
public:
    enum { IDD = 725 };
    explicit CStoreDirCfgDialog(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// A plane of a layout by its number and name; nothing makes one yet.
class CLayoutPlane : public CObject {
public:
    long m_lPlane = 0;
    CString m_strName;
};

// The font's height and width from the source device's pixels per inch to the target's,
// rounded to the nearest integer.
void ScaleLogFont(LOGFONT* pFont, CDC* pSourceDC, CDC* pTargetDC);
// Drops every trailing line feed and carriage return.
void StripReturns(CString& text);
// Centres the dialog on its parent frame (taken to start at the screen's corner), kept on
// the screen; its size stays.
void CenterDialog(CDialog* pDialog);
