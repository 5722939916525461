// CSetDirDlg: the folder picker of the image and line-shape folders, on the old-style open
// dialog with its file controls hidden: the user picks a folder in the folder list, and the
// chosen path is that folder with a placeholder file name.
#pragma once

#include "afxdlgs.h"

class CSetDirDlg : public CFileDialog {
public:
    // Mode 1 for the image folder, 0 for the line-shape folder (the caption says which).
    CSetDirDlg(int nMode, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
               DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
               CWnd* pParentWnd = nullptr);

    // The folder of a path the dialog returned: the text before its file name's offset, the
    // separator dropped (kept for the root folder).
    static CString FolderOf(const CString& path, int fileOffset);

protected:
    BOOL OnInitDialog() override;

    int m_nMode;
};
