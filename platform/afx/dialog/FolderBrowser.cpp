#include "dialog/FolderBrowser.h"

#include "afxres.h"
#include "dialog/CommonDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>
#include <string>

namespace {

// The folder browser as a common dialog, so that the modal loop and its hook see it.
class CFolderBrowseDialog : public CCommonDialog {
public:
    explicit CFolderBrowseDialog(const BROWSEINFO& info)
        : CCommonDialog(CWnd::FromHandle(info.hwndOwner)), m_info(info)
    {
    }

    INT_PTR DoModal() override
    {
        QFileDialog chooser;
        chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setWindowTitle(QStringLiteral("Browse for Folder"));
        if (m_info.lpszTitle && *m_info.lpszTitle)
            chooser.setLabelText(QFileDialog::LookIn, QString::fromUtf8(m_info.lpszTitle));
        char root[MAX_PATH];
        chooser.setDirectory(m_info.pidlRoot && SHGetPathFromIDList(m_info.pidlRoot, root) ? QString::fromUtf8(root)
                                                                                           : QDir::homePath());
        QString folder;
        QObject::connect(&chooser, &QFileDialog::fileSelected, &chooser, [&folder](const QString& f) { folder = f; });
        if (RunQtDialog(chooser) != IDOK || folder.isEmpty())
            return IDCANCEL;
        QFileInfo chosen(folder);
        if (!chosen.isDir())
            return IDCANCEL;
        m_path = QDir::cleanPath(chosen.absoluteFilePath()).toStdString();
        return IDOK;
    }

    const std::string& Path() const { return m_path; }

private:
    BROWSEINFO m_info;
    std::string m_path;
};

}  // namespace

PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR pszPath)
{
    if (!pszPath || !*pszPath)
        return nullptr;
    const size_t length = std::strlen(pszPath);
    if (length + sizeof(USHORT) > 0xFFFF)
        return nullptr;
    // One item holding the path, then the zero count that ends the list.
    const USHORT cb = USHORT(sizeof(USHORT) + length);
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(cb + sizeof(USHORT)));
    if (!bytes)
        return nullptr;
    std::memcpy(bytes, &cb, sizeof cb);
    std::memcpy(bytes + sizeof cb, pszPath, length);
    const USHORT end = 0;
    std::memcpy(bytes + cb, &end, sizeof end);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

void ILFree(PIDLIST_ABSOLUTE pidl) { CoTaskMemFree(pidl); }

BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    pszPath[0] = '\0';
    if (!pidl)
        return FALSE;
    USHORT cb;
    std::memcpy(&cb, pidl, sizeof cb);
    if (cb <= sizeof(USHORT))
        return FALSE;
    const size_t length = cb - sizeof(USHORT);
    if (length >= MAX_PATH)
        return FALSE;
    std::memcpy(pszPath, reinterpret_cast<const BYTE*>(pidl) + sizeof cb, length);
    pszPath[length] = '\0';
    return TRUE;
}

PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi)
{
    if (!lpbi)
        return nullptr;
    CFolderBrowseDialog dialog(*lpbi);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    const std::string& path = dialog.Path();
    if (lpbi->pszDisplayName) {
        std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        if (name.empty())
            name = path;
        std::strncpy(lpbi->pszDisplayName, name.c_str(), MAX_PATH - 1);
        lpbi->pszDisplayName[MAX_PATH - 1] = '\0';
    }
    return ILCreateFromPath(path.c_str());
}
