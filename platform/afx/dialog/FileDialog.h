// CFileDialog: the open and save-as dialogs. In the explorer style (the default) a Qt file
// dialog (never the desktop's native one, so that it can be driven); in the old style
// (OFN_EXPLORER cleared) a dialog from a template holding the standard file-dialog controls:
// the program's own template with OFN_ENABLETEMPLATE, else the framework's.
#pragma once

#include "core/Position.h"
#include "dialog/CommonDialog.h"
#include "dialog/CommonDialogIds.h"

#include <string>
#include <vector>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// The dialog's exchange. lpstrFilter holds pairs of description and patterns ("*.txt;*.log"),
// each ended by a zero, the list by a second zero. On OK lpstrFile holds the path (with
// OFN_ALLOWMULTISELECT and several files: the folder, then each name, each ended by a zero,
// then a second zero); nFileOffset and nFileExtension index its name and extension.
typedef struct tagOFNA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;      // 1 for the first pair of the filter
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;      // appended to a name typed without extension ("txt")
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;   // the old-style template with OFN_ENABLETEMPLATE
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
} OPENFILENAMEA, OPENFILENAME, *LPOPENFILENAME;

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is written with bars: "Text (*.txt)|*.txt|All Files (*.*)|*.*||".
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    ~CFileDialog() override;

    OPENFILENAME m_ofn{};

    // IDOK with m_ofn holding the choice, else IDCANCEL (CommDlgExtendedError says why when
    // the dialog failed rather than being cancelled).
    INT_PTR DoModal() override;

    CString GetPathName() const;     // the chosen file's full path
    CString GetFileName() const;     // its name with extension
    CString GetFileExt() const;      // its extension without the dot
    CString GetFileTitle() const;    // its name without extension
    CString GetFolderPath() const;   // its folder
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // The chosen files one by one (several with OFN_ALLOWMULTISELECT).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

    BOOL m_bOpenFileDialog;

protected:
    // Called with the chosen path before the dialog closes with OK; TRUE keeps it open.
    virtual BOOL OnFileNameOK();
    // Old style: the selection of the file list (lst1) or the folder list (lst2) changed.
    virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode);

    // Old style: the dialog's own controls are filled before the program's OnInitDialog runs.
    void PreInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    struct Filter {
        CString description;
        std::vector<std::string> patterns;
    };
    std::vector<Filter> ParseFilter() const;
    std::string InitialFolder() const;
    std::string InitialName() const;
    // Checks a chosen path as the flags ask (asking the user where they say so) and gives it
    // the default extension; false when the dialog must stay open.
    bool CheckChoice(std::string& path) const;
    // Writes the chosen files into m_ofn; false when its buffer is too small.
    bool StoreChoice(const std::vector<std::string>& paths, int filterIndex);
    INT_PTR RunExplorer();
    INT_PTR RunOldStyle();
    // Old style: the folder and file lists for a folder and pattern.
    void ShowFolder(const std::string& folder);
    void ShowFiles();
    bool AcceptOldStyle();

    TCHAR m_szFileName[MAX_PATH] = {};
    TCHAR m_szFileTitle[64] = {};
    std::string m_filterText;               // the filter with its bars turned into zeros
    CString m_strDefExt;
    CString m_strTitle;
    std::string m_folder;                   // old style: the folder shown
    std::string m_pattern;                  // old style: the patterns of the file list
    std::vector<std::string> m_folderPaths; // old style: the folder of each entry of lst2
    std::vector<std::string> m_chosen;      // the paths being accepted (for OnFileNameOK)
};
