#include "dialog/FileDialog.h"

#include "dialog/DialogInternal.h"
#include "afxres.h"
#include "resources/Resource.h"
#include "window/MessageBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// The Qt file dialog, whose OK first passes the framework's checks.
class FileChooser : public QFileDialog {
public:
    std::function<bool()> onAccept;

    void accept() override
    {
        if (onAccept && !onAccept())
            return;
        QDialog::accept();
    }
};


bool hasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::string nameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension a name is given: "txt" of "txt", ".txt" or "*.txt".
std::string plainExtension(const char* defExt)
{
    std::string ext = defExt ? defExt : "";
    if (ext.rfind("*.", 0) == 0)
        ext.erase(0, 2);
    else if (!ext.empty() && ext[0] == '.')
        ext.erase(0, 1);
    return hasWildcards(ext) ? std::string() : ext;
}

QStringList qtPatterns(const std::vector<std::string>& patterns)
{
    QStringList list;
    for (const std::string& p : patterns)
        list << QString::fromStdString(p == "*.*" ? std::string("*") : p);
    return list;
}

std::string joinPatterns(const std::vector<std::string>& patterns)
{
    std::string joined;
    for (const std::string& p : patterns)
        joined += (joined.empty() ? "" : ";") + p;
    return joined;
}

std::vector<std::string> splitPatterns(const std::string& text)
{
    std::vector<std::string> patterns;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of("; ", at);
        if (end == std::string::npos)
            end = text.size();
        std::string p = AfxTrimBlanks(text.substr(at, end - at));
        if (!p.empty())
            patterns.push_back(p);
        at = end + 1;
    }
    return patterns;
}

bool askUser(const std::string& text, UINT type, int yes)
{
    return AfxMessageBox(text.c_str(), type) == yes;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName)
        std::strncpy(m_szFileName, lpszFileName, MAX_PATH - 1);
    if (lpszFilter) {
        m_filterText = lpszFilter;
        std::replace(m_filterText.begin(), m_filterText.end(), '|', '\0');
        m_filterText.push_back('\0');
        m_ofn.lpstrFilter = m_filterText.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    SetExtendedError(0);
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile == 0) {
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return IDCANCEL;
    }
    m_chosen.clear();
    INT_PTR result = (m_ofn.Flags & OFN_EXPLORER) ? RunExplorer() : RunOldStyle();
    return CommDlgExtendedError() ? IDCANCEL : result;
}

std::vector<CFileDialog::Filter> CFileDialog::ParseFilter() const
{
    std::vector<Filter> filters;
    const char* p = m_ofn.lpstrFilter;
    while (p && *p) {
        Filter filter;
        filter.description = p;
        p += std::strlen(p) + 1;
        filter.patterns = splitPatterns(p);
        if (*p)
            p += std::strlen(p) + 1;
        filters.push_back(std::move(filter));
    }
    // A filter without patterns lists what the initial name's wildcards match, or everything.
    std::string name = nameOf(m_ofn.lpstrFile);
    for (Filter& filter : filters)
        if (filter.patterns.empty())
            filter.patterns = hasWildcards(name) ? splitPatterns(name) : std::vector<std::string>{"*"};
    return filters;
}

std::string CFileDialog::InitialFolder() const
{
    std::error_code ec;
    std::string file = m_ofn.lpstrFile;
    size_t slash = file.find_last_of('/');
    if (slash != std::string::npos && fs::is_directory(file.substr(0, slash + 1), ec))
        return fs::absolute(file.substr(0, slash + 1), ec).lexically_normal().string();
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir && fs::is_directory(m_ofn.lpstrInitialDir, ec))
        return fs::absolute(m_ofn.lpstrInitialDir, ec).lexically_normal().string();
    return fs::current_path(ec).string();
}

std::string CFileDialog::InitialName() const { return nameOf(m_ofn.lpstrFile); }

bool CFileDialog::CheckChoice(std::string& path) const
{
    std::string name = nameOf(path);
    if (name.empty())
        return false;
    std::string ext = plainExtension(m_ofn.lpstrDefExt);
    if (!ext.empty() && name.find('.') == std::string::npos) {
        path += "." + ext;
        name += "." + ext;
    }
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    const fs::path folder = fs::path(path).parent_path();
    if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() && !fs::is_directory(folder, ec)) {
        AfxMessageBox((name + "\nPath does not exist.\nCheck the path and try again.").c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bOpenFileDialog) {
        if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            AfxMessageBox((name + "\nFile not found.\nCheck the file name and try again.").c_str(),
                          MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        if ((m_ofn.Flags & OFN_CREATEPROMPT) && !exists &&
            !askUser(name + "\nThis file does not exist.\nDo you want to create it?", MB_YESNO | MB_ICONQUESTION, IDYES))
            return false;
        return true;
    }
    if ((m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists &&
        !askUser(name + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION, IDYES))
        return false;
    return true;
}

bool CFileDialog::StoreChoice(const std::vector<std::string>& paths, int filterIndex)
{
    std::string buffer;
    WORD fileOffset = 0;
    WORD extOffset = 0;
    const bool several = paths.size() > 1;
    if (several) {
        std::string folder = fs::path(paths.front()).parent_path().string();
        buffer = folder + '\0';
        fileOffset = WORD(buffer.size());
        for (const std::string& path : paths)
            buffer += nameOf(path) + '\0';
    } else {
        buffer = paths.front() + '\0';
        fileOffset = WORD(paths.front().size() - nameOf(paths.front()).size());
        std::string name = nameOf(paths.front());
        size_t dot = name.find_last_of('.');
        extOffset = WORD(dot == std::string::npos ? paths.front().size() : fileOffset + dot + 1);
    }
    // A multiple-selection buffer ends with a second zero.
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
        buffer += '\0';
    if (buffer.size() > m_ofn.nMaxFile) {
        // The caller learns the size it needs, as from the system's dialog.
        if (m_ofn.nMaxFile >= 2) {
            WORD needed = WORD(std::min<size_t>(buffer.size(), 0xFFFF));
            std::memcpy(m_ofn.lpstrFile, &needed, sizeof needed);
        }
        SetExtendedError(FNERR_BUFFERTOOSMALL);
        return false;
    }
    std::memcpy(m_ofn.lpstrFile, buffer.data(), buffer.size());
    m_ofn.nFileOffset = fileOffset;
    m_ofn.nFileExtension = extOffset;
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
        std::string title = several ? std::string() : nameOf(paths.front());
        std::strncpy(m_ofn.lpstrFileTitle, title.c_str(), m_ofn.nMaxFileTitle - 1);
        m_ofn.lpstrFileTitle[m_ofn.nMaxFileTitle - 1] = '\0';
    }
    if (filterIndex > 0)
        m_ofn.nFilterIndex = DWORD(filterIndex);
    std::string defExt = plainExtension(m_ofn.lpstrDefExt);
    std::string ext = several || extOffset >= paths.front().size() ? std::string() : paths.front().substr(extOffset);
    m_ofn.Flags &= ~DWORD(OFN_EXTENSIONDIFFERENT);
    if (!defExt.empty() && !several && QString::fromStdString(ext).compare(QString::fromStdString(defExt), Qt::CaseInsensitive))
        m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    return true;
}

INT_PTR CFileDialog::RunExplorer()
{
    FileChooser chooser;
    chooser.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                       QFileDialog::HideNameFilterDetails);
    const char* title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    chooser.setWindowTitle(QString::fromUtf8(title));
    chooser.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    chooser.setFileMode(m_bOpenFileDialog && (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                                                   : QFileDialog::AnyFile);
    if (m_ofn.Flags & OFN_FORCESHOWHIDDEN)
        chooser.setFilter(chooser.filter() | QDir::Hidden);

    // Each filter shows its description; the patterns it matches follow in parentheses.
    std::vector<Filter> filters = ParseFilter();
    QStringList nameFilters;
    for (const Filter& filter : filters)
        nameFilters << QString::fromUtf8(filter.description.GetString()) + " (" + qtPatterns(filter.patterns).join(' ') + ")";
    std::string name = InitialName();
    if (nameFilters.isEmpty())
        nameFilters << (hasWildcards(name) ? QString::fromStdString(name) + " (" + qtPatterns(splitPatterns(name)).join(' ') + ")"
                                           : QStringLiteral("All Files (*)"));
    chooser.setNameFilters(nameFilters);
    int index = std::clamp<int>(int(m_ofn.nFilterIndex) - 1, 0, int(nameFilters.size()) - 1);
    chooser.selectNameFilter(nameFilters[index]);
    chooser.setDirectory(QString::fromStdString(InitialFolder()));
    if (!name.empty() && !hasWildcards(name))
        chooser.selectFile(QString::fromStdString(name));

    chooser.onAccept = [this, &chooser, &filters] {
        QStringList files = chooser.selectedFiles();
        if (files.isEmpty())
            return false;
        // A folder typed or chosen is opened; a pattern typed filters the list.
        if (files.size() == 1 && QFileInfo(files.front()).isDir()) {
            chooser.setDirectory(files.front());
            chooser.selectFile(QString());
            return false;
        }
        if (files.size() == 1 && hasWildcards(nameOf(files.front().toStdString()))) {
            chooser.setNameFilter(QFileInfo(files.front()).fileName());
            return false;
        }
        // Several names: the files among them (the folder itself may come with them).
        if (files.size() > 1)
            files.removeIf([](const QString& file) { return QFileInfo(file).isDir(); });
        std::vector<std::string> paths;
        for (const QString& file : files) {
            std::string path = file.toStdString();
            if (!CheckChoice(path))
                return false;
            paths.push_back(path);
        }
        // The filter shown is its description alone.
        int filterIndex = 0;
        for (size_t i = 0; i < filters.size() && !filterIndex; ++i)
            if (QString::fromUtf8(filters[i].description.GetString()).trimmed() == chooser.selectedNameFilter().trimmed())
                filterIndex = int(i) + 1;
        if (!StoreChoice(paths, filterIndex))
            return true;
        m_chosen = paths;
        return !OnFileNameOK();
    };
    return RunQtDialog(chooser);
}

INT_PTR CFileDialog::RunOldStyle()
{
    LPCTSTR templateName = (m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName
                               ? m_ofn.lpTemplateName
                               : MAKEINTRESOURCE(m_bOpenFileDialog ? AFX_IDD_FILEOPEN : AFX_IDD_FILESAVE);
    return RunTemplateDialog(templateName);
}

void CFileDialog::PreInitDialog()
{
    CCommonDialog::PreInitDialog();
    const char* title = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? m_ofn.lpstrTitle : (m_bOpenFileDialog ? "Open" : "Save As");
    if (m_ofn.lpstrTitle || !(m_ofn.Flags & OFN_ENABLETEMPLATE))
        SetWindowText(title);
    std::vector<Filter> filters = ParseFilter();
    int index = std::clamp<int>(int(m_ofn.nFilterIndex) - 1, 0, std::max(0, int(filters.size()) - 1));
    SendDlgItemMessage(cmb1, CB_RESETCONTENT);
    for (const Filter& filter : filters)
        SendDlgItemMessage(cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.GetString()));
    SendDlgItemMessage(cmb1, CB_SETCURSEL, WPARAM(index));
    std::string name = InitialName();
    if (hasWildcards(name))
        m_pattern = name;
    else
        m_pattern = filters.empty() ? std::string("*") : joinPatterns(filters[size_t(index)].patterns);
    SetDlgItemText(edt1, hasWildcards(name) || name.empty() ? m_pattern.c_str() : name.c_str());
    SendDlgItemMessage(cmb2, CB_RESETCONTENT);
    SendDlgItemMessage(cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("/"));
    SendDlgItemMessage(cmb2, CB_SETCURSEL, 0);
    if (CWnd* pReadOnly = GetDlgItem(chx1)) {
        pReadOnly->ShowWindow((m_ofn.Flags & OFN_HIDEREADONLY) ? SW_HIDE : SW_SHOW);
        CheckDlgButton(chx1, (m_ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowFolder(InitialFolder());
}

void CFileDialog::ShowFolder(const std::string& folder)
{
    std::error_code ec;
    fs::path path = fs::absolute(folder, ec).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    m_folder = path.string();
    SetDlgItemText(stc1, m_folder.c_str());

    // The folder's ancestors from the root down to it, then its sub-folders.
    m_folderPaths.clear();
    SendDlgItemMessage(lst2, LB_RESETCONTENT);
    std::vector<fs::path> chain;
    for (fs::path p = path; ; p = p.parent_path()) {
        chain.push_back(p);
        if (p == p.root_path() || !p.has_parent_path())
            break;
    }
    std::reverse(chain.begin(), chain.end());
    for (const fs::path& p : chain) {
        std::string label = p == p.root_path() ? p.string() : p.filename().string();
        SendDlgItemMessage(lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        m_folderPaths.push_back(p.string());
    }
    const int current = int(m_folderPaths.size()) - 1;
    QStringList subFolders = QDir(QString::fromStdString(m_folder))
                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subFolders) {
        std::string label = sub.toStdString();
        SendDlgItemMessage(lst2, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        m_folderPaths.push_back((path / label).string());
    }
    SendDlgItemMessage(lst2, LB_SETCURSEL, WPARAM(current));
    ShowFiles();
}

void CFileDialog::ShowFiles()
{
    SendDlgItemMessage(lst1, LB_RESETCONTENT);
    QDir dir(QString::fromStdString(m_folder));
    dir.setNameFilters(qtPatterns(splitPatterns(m_pattern)));
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        std::string name = file.toStdString();
        SendDlgItemMessage(lst1, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The dialog's own controls act first, so that the program's handlers see the result.
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (!GetQtDialog()) {
        if (id == lst2 && code == LBN_DBLCLK) {
            int sel = int(SendDlgItemMessage(lst2, LB_GETCURSEL));
            if (sel >= 0 && sel < int(m_folderPaths.size())) {
                ShowFolder(m_folderPaths[size_t(sel)]);
                OnLBSelChangedNotify(lst2, UINT(SendDlgItemMessage(lst2, LB_GETCURSEL)), CD_LBSELCHANGE);
            }
        } else if (id == lst1 && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
            int sel = int(SendDlgItemMessage(lst1, LB_GETCURSEL));
            if (sel >= 0) {
                std::string name(size_t(std::max<LRESULT>(0, SendDlgItemMessage(lst1, LB_GETTEXTLEN, WPARAM(sel)))) + 1, '\0');
                SendDlgItemMessage(lst1, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(name.data()));
                SetDlgItemText(edt1, name.c_str());
                OnLBSelChangedNotify(lst1, UINT(sel), CD_LBSELCHANGE);
                if (code == LBN_DBLCLK)
                    OnOK();
            }
        } else if (id == cmb1 && code == CBN_SELCHANGE) {
            int sel = int(SendDlgItemMessage(cmb1, CB_GETCURSEL));
            std::vector<Filter> filters = ParseFilter();
            if (sel >= 0 && sel < int(filters.size())) {
                m_ofn.nFilterIndex = DWORD(sel + 1);
                m_pattern = joinPatterns(filters[size_t(sel)].patterns);
                SetDlgItemText(edt1, m_pattern.c_str());
                ShowFiles();
            }
        }
    }
    return CCommonDialog::OnCommand(wParam, lParam);
}

void CFileDialog::OnOK()
{
    if (GetQtDialog()) {
        CCommonDialog::OnOK();
        return;
    }
    if (!AcceptOldStyle())
        return;
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

bool CFileDialog::AcceptOldStyle()
{
    // OK in the folder list opens the folder chosen there.
    HWND folders = ::GetDlgItem(m_hWnd, lst2);
    int sel = int(SendDlgItemMessage(lst2, LB_GETCURSEL));
    if (folders && ::GetFocus() == folders && sel >= 0 && sel < int(m_folderPaths.size()) &&
        m_folderPaths[size_t(sel)] != m_folder) {
        ShowFolder(m_folderPaths[size_t(sel)]);
        OnLBSelChangedNotify(lst2, UINT(SendDlgItemMessage(lst2, LB_GETCURSEL)), CD_LBSELCHANGE);
        return false;
    }
    CString typed;
    GetDlgItemText(edt1, typed);
    std::string name = AfxTrimBlanks(typed.GetString());
    if (name.empty())
        return false;
    if (hasWildcards(name)) {
        m_pattern = name;
        ShowFiles();
        return false;
    }
    std::string path = name[0] == '/' ? name : (fs::path(m_folder) / name).string();
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        ShowFolder(path);
        SetDlgItemText(edt1, m_pattern.c_str());
        OnLBSelChangedNotify(lst2, UINT(SendDlgItemMessage(lst2, LB_GETCURSEL)), CD_LBSELCHANGE);
        return false;
    }
    if (!CheckChoice(path))
        return false;
    if (IsDlgButtonChecked(chx1))
        m_ofn.Flags |= OFN_READONLY;
    else
        m_ofn.Flags &= ~DWORD(OFN_READONLY);
    if (!StoreChoice({path}, int(m_ofn.nFilterIndex))) {
        EndDialog(IDCANCEL);
        return false;
    }
    m_chosen = {path};
    return !OnFileNameOK();
}

BOOL CFileDialog::OnFileNameOK() { return FALSE; }

void CFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT) {}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const { return CString(nameOf(m_ofn.lpstrFile).c_str()); }

CString CFileDialog::GetFileExt() const
{
    std::string name = nameOf(m_ofn.lpstrFile);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? CString() : CString(name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
    std::string name = nameOf(m_ofn.lpstrFile);
    return CString(name.substr(0, name.find_last_of('.')).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    std::string path = m_ofn.lpstrFile;
    const char* second = m_ofn.lpstrFile + path.size() + 1;
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && *second)
        return CString(path.c_str());
    return CString(fs::path(path).parent_path().string().c_str());
}

POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    const char* at = reinterpret_cast<const char*>(pos);
    if (!at) {
        pos = nullptr;
        return CString();
    }
    if (at == m_ofn.lpstrFile) {
        const char* second = at + std::strlen(at) + 1;
        // One file: the buffer holds its whole path.
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) || !*second) {
            pos = nullptr;
            return CString(at);
        }
        at = second;
    }
    std::string name = at;
    const char* next = at + name.size() + 1;
    pos = *next ? reinterpret_cast<POSITION>(const_cast<char*>(next)) : nullptr;
    return CString((fs::path(m_ofn.lpstrFile) / name).string().c_str());
}
