// The application's Options commands that set the image and line-shape folders: a folder
// picked on the old-style open template 1536, kept in a preference without its file name.
#include "shell/RivletApp.h"

#include "shell/SetDirDlg.h"

#include "Preference.h"

namespace {
const UINT kFolderPickerTemplate = 1536;
// Hide read-only, overwrite prompt, the program's own template.
const DWORD kFolderPickerFlags = 70;

void ChooseFolderInto(int mode, LPCTSTR lpszPreference)
{
    CSetDirDlg dialog(mode, nullptr, nullptr, kFolderPickerFlags, nullptr, AfxGetMainWnd());
    dialog.m_ofn.Flags &= ~static_cast<DWORD>(OFN_EXPLORER);
    dialog.m_ofn.hInstance = AfxGetResourceHandle();
    dialog.m_ofn.lpTemplateName = MAKEINTRESOURCE(kFolderPickerTemplate);
    const CString current = CPreference::GetSetting(lpszPreference, "");
    if (!current.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = current;
    if (dialog.DoModal() != IDOK)
        return;
    CPreference::WriteSetting(lpszPreference, CSetDirDlg::FolderOf(dialog.m_ofn.lpstrFile, dialog.m_ofn.nFileOffset));
}
}  // namespace

void CRivletApp::OnSetImagesPath() { ChooseFolderInto(1, "IMAGES_PATH"); }

void CRivletApp::OnSetLineShapesPath() { ChooseFolderInto(0, "LINESHAPES_PATH"); }
