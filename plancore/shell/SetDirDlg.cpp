#include "shell/SetDirDlg.h"

#include "dialog/CommonDialogIds.h"

CSetDirDlg::CSetDirDlg(int nMode, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                       CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_nMode(nMode)
{
}

CString CSetDirDlg::FolderOf(const CString& path, int fileOffset)
{
    if (fileOffset <= 0)
        return path;
    CString folder = path.Left(fileOffset - 1);
    return folder.IsEmpty() ? path.Left(fileOffset) : folder;
}

BOOL CSetDirDlg::OnInitDialog()
{
    CenterWindow();
    // Only the folder list is left to choose from; the hidden name keeps the dialog's OK
    // from asking for a file.
    for (int id : {stc2, stc3, edt1, lst1, cmb1})
        if (CWnd* pControl = GetDlgItem(id))
            pControl->ShowWindow(SW_HIDE);
    SetDlgItemText(edt1, "Junk");
    if (CWnd* pFolders = GetDlgItem(lst2))
        GotoDlgCtrl(pFolders);
    CFileDialog::OnInitDialog();
    SetWindowText(m_nMode == 1 ? "Set Images Directory" : "Set Line Shapes Directory");
    return FALSE;
}
