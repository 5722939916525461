/*
 * Extends the old-style file dialog with a list that shows only report forms of one level. The
 * standard file list stays the source: FillFormList reads the header of each file in it and keeps
 * the matching ones with their titles. It runs again when the folder or the level changes.
 * Choosing a form copies its name into the standard file name box, so the base dialog completes
 * the path, and OnFileNameOK then remembers the folder.
 */
#include "reportpages/ReportOpenDlg.h"

#include "reportpages/Report.h"

#include "Hierarchy.h"
#include "Preference.h"

#include "dialog/CommonDialogIds.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
const int kOpenReportName = 467;
const int kOpenFormList = 468;
const int kOpenLevelCombo = 472;
const int kOpenLevelText = 473;

const unsigned kFormMagic = 57018;
// The header is read as one block, so a file shorter than 606 bytes is refused. The mark takes
// bytes 0 to 3, the title 4 to 55, and the level name starts at 56.
const size_t kFormHeader = 606;
const size_t kFormLevelOffset = 56;

// The title of the form file when its header makes it a form of the level (read, never run).
bool ReadFormHeader(const std::filesystem::path& file, const CString& levelName, std::string& title)
{
    std::ifstream in(file, std::ios::binary);
    std::string header(kFormHeader, '\0');
    if (!in || !in.read(header.data(), std::streamsize(kFormHeader)))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.data());
    // Assembles the mark with the low byte first, so 57018 is stored as the bytes BA DE 00 00.
    if ((bytes[0] | bytes[1] << 8 | bytes[2] << 16 | unsigned(bytes[3]) << 24) != kFormMagic)
        return false;
    // The level is matched by its singular display name, exactly and with case, so a form saved
    // under another name for the level is not listed.
    if (std::string(header.c_str() + kFormLevelOffset) != std::string(levelName.GetString()))
        return false;
    // Bounded to 52 bytes, so a title that fills its field does not run on into the level name.
    title = std::string(header.c_str() + 4, strnlen(header.c_str() + 4, kFormLevelOffset - 4));
    return true;
}
}  // namespace

BEGIN_MESSAGE_MAP(CReportOpenDlg, CFileDialog)
    ON_LBN_SELCHANGE(kOpenFormList, OnSelchangeForms)
    ON_LBN_DBLCLK(kOpenFormList, OnDblclkForms)
    ON_CBN_CLOSEUP(kOpenLevelCombo, OnCloseupLevel)
    ON_CBN_SELCHANGE(kOpenLevelCombo, OnCloseupLevel)
END_MESSAGE_MAP()

CReportOpenDlg::CReportOpenDlg(HL_TYPE level, BOOL bOpenFileDialog, LPCTSTR lpszDefExt, DWORD dwFlags,
                               LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszDefExt, dwFlags | OFN_ENABLETEMPLATE, lpszFilter, pParentWnd),
      m_level(level)
{
    // The flag is set by CFileDialog and has to go: the standard list boxes read below and
    // OnLBSelChangedNotify belong to the old dialog style.
    m_ofn.Flags &= ~DWORD(OFN_EXPLORER);
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
    // The first folder of the preference, when it is one.
    m_strInitialFolder = CPreference::GetSetting("REPORTS_PATH", "");
    if (const int semicolon = m_strInitialFolder.Find(';'); semicolon >= 0)
        m_strInitialFolder = m_strInitialFolder.Left(semicolon);
    std::error_code error;
    // The structure keeps only the pointer, which is why the folder lives in a member that
    // outlasts the constructor.
    if (!m_strInitialFolder.IsEmpty() && std::filesystem::is_directory(std::string(m_strInitialFolder), error))
        m_ofn.lpstrInitialDir = m_strInitialFolder;
}

BOOL CReportOpenDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    m_ctlLevels.SubclassDlgItem(kOpenLevelCombo, this);
    m_ctlForms.SubclassDlgItem(kOpenFormList, this);
    CenterWindow();
    auto* pLevels = &m_ctlLevels;
    // A caller's level is fixed and shown as text; without one, the combo offers the location
    // hierarchy's levels and the static text is hidden.
    if (m_level != HL_NONE) {
        SetDlgItemText(kOpenLevelText, CReport::LevelName(m_level, true));
        pLevels->ShowWindow(SW_HIDE);
    } else {
        GetDlgItem(kOpenLevelText)->ShowWindow(SW_HIDE);
        CLocationHierarchy hierarchy;
        HL_TYPE level;
        CString name;
        // The level travels as item data, so OnCloseupLevel does not depend on the position or the
        // text of an entry.
        for (int more = hierarchy.GetTop(level, name); more; more = hierarchy.GetNext(level, name))
            pLevels->SetItemData(pLevels->AddString(CReport::LevelName(level, true)), DWORD_PTR(level));
        pLevels->SetCurSel(0);
        if (hierarchy.GetTop(level, name))
            m_level = level;
    }
    FillFormList();
    return TRUE;
}

void CReportOpenDlg::FillFormList()
{
    auto* pForms = &m_ctlForms;
    pForms->ResetContent();
    // Cleared together with the list, because the items hold indexes into it.
    m_titles.clear();
    SetDlgItemText(kOpenReportName, "");
    CString folder;
    GetDlgItemText(stc1, folder);
    const CString levelName = CReport::LevelName(m_level);
    const int count = int(SendDlgItemMessage(lst1, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const int length = int(SendDlgItemMessage(lst1, LB_GETTEXTLEN, WPARAM(i)));
        // The extra byte takes the terminator that LB_GETTEXT writes, and a length of -1 from a
        // failed call counts as 0.
        std::string name(size_t(std::max(0, length)) + 1, '\0');
        SendDlgItemMessage(lst1, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(name.data()));
        name.resize(std::strlen(name.c_str()));
        std::string title;
        if (!ReadFormHeader(std::filesystem::path(std::string(folder)) / name, levelName, title))
            continue;
        const int index = pForms->AddString(name.c_str());
        // Stores the title's own index, since the list may insert a name between others and shift
        // the positions.
        pForms->SetItemData(index, DWORD_PTR(m_titles.size()));
        m_titles.push_back(title);
    }
}

void CReportOpenDlg::OnLBSelChangedNotify(UINT nIDBox, UINT, UINT)
{
    // A change in the folder list brings other files into the standard list, so the forms are read
    // again.
    if (nIDBox == lst2)
        FillFormList();
}

void CReportOpenDlg::OnSelchangeForms()
{
    auto* pForms = &m_ctlForms;
    const int index = pForms->GetCurSel();
    if (index < 0)
        return;
    const size_t title = pForms->GetItemData(index);
    SetDlgItemText(kOpenReportName, title < m_titles.size() ? m_titles[title].c_str() : "");
    CString name;
    pForms->GetText(index, name);
    SetDlgItemText(edt1, name);
}

void CReportOpenDlg::OnDblclkForms() { OnOK(); }

void CReportOpenDlg::OnOK()
{
    // Without a chosen form the dialog stays open, so a name typed into the box is not accepted on
    // its own.
    if (m_ctlForms.GetCurSel() < 0)
        return;
    // Writes the chosen name into the box again, so text typed there after the choice does not
    // replace it.
    OnSelchangeForms();
    CFileDialog::OnOK();
}

BOOL CReportOpenDlg::OnFileNameOK()
{
    m_strFileName = GetPathName();
    const int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    // Keeps what stands before the last separator of either kind: "C:\Forms\a.frm" stores
    // "C:\Forms".
    if (slash > 0)
        CPreference::WriteSetting("REPORTS_PATH", m_strFileName.Left(slash));
    // FALSE tells the base dialog to accept the name and close.
    return FALSE;
}

// Serves both combo notifications, so one choice may fill the list twice; each fill starts from an
// empty list.
void CReportOpenDlg::OnCloseupLevel()
{
    auto* pLevels = &m_ctlLevels;
    const int index = pLevels->GetCurSel();
    if (index < 0)
        return;
    m_level = HL_TYPE(pLevels->GetItemData(index));
    FillFormList();
}
