/*
 * Fills the preferences dialog from the database and holds every edit in memory until OK. Opening
 * reads the logged-on user's rows into m_prefs; the list box is rebuilt from that vector, so a
 * list index is also a vector index, and Set edits the vector and notes the index in m_changed. OK
 * writes just the noted entries, then the user type when an administrator has picked another one.
 * Cancelling after Set therefore leaves the database as it was.
 */
#include "UserTypeDlg.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "Preference.h"
#include "SqlLiteral.h"
#include "StoreSupport.h"

#include "afxdb.h"

BEGIN_MESSAGE_MAP(CUserTypeDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_PREFS_LIST, OnSelChangePrefs)
    ON_BN_CLICKED(IDC_PREFS_SET, OnSet)
END_MESSAGE_MAP()

namespace {
const int kPrefKeyLength = 80;
const int kPrefValueLength = 255;

CString PrefEntry(const std::pair<CString, CString>& pref) { return pref.first + " = " + pref.second; }
}  // namespace

CUserTypeDlg::CUserTypeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CUserTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PREFS_LIST, m_ctlPrefs);
    DDX_Control(pDX, IDC_PREFS_TYPE, m_ctlType);
}

BOOL CUserTypeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The limits hold for typed text only; EM_LIMITTEXT does not cut what SetDlgItemText puts in,
    // so a longer stored value still shows whole.
    SendDlgItemMessage(IDC_PREFS_KEY, EM_LIMITTEXT, kPrefKeyLength);
    SendDlgItemMessage(IDC_PREFS_VALUE, EM_LIMITTEXT, kPrefValueLength);
    m_strType = CPreference::GetUserType();
    m_bMayChangeType = CPreference::IsAdminUser();
    const CString user = CSqlLiteral::Number(CAppOptions::GetUser());
    try {
        CLorvantiDb* pDb = optionstore::StoreConnection();
        if (pDb) {
            auto names = optionstore::ReadRows(pDb, "SELECT userident FROM tsyapp.tsy_user WHERE tsy_user_id = " + user, 1);
            if (!names.empty())
                SetDlgItemText(IDC_PREFS_USER, names.front().front());
            for (const auto& row : optionstore::ReadRows(
                     pDb, "SELECT key_1, value_1 FROM tsyapp.userpref WHERE tsy_user_id = " + user + " ORDER BY upper(key_1)", 2))
                m_prefs.emplace_back(row[0], row[1]);
        }
    } catch (CDBException* e) {
        // A failed read is shown but does not stop the dialog, which opens with whatever was read.
        // An MFC exception caught by pointer has to be released with Delete.
        AfxMessageBox(e->m_strError);
        e->Delete();
    }
    for (const char* type : {"ADMIN", "USER"})
        m_ctlType.AddString(type);
    // FindStringExact ignores case, so a stored "Admin" selects ADMIN. A type outside the two gets
    // an entry of its own, and an empty one leaves current at -1, which selects nothing.
    int current = m_ctlType.FindStringExact(-1, m_strType);
    if (current < 0 && !m_strType.IsEmpty())
        current = m_ctlType.AddString(m_strType);
    m_ctlType.SetCurSel(current);
    m_ctlType.EnableWindow(m_bMayChangeType);
    ShowPrefs(-1);
    return TRUE;
}

void CUserTypeDlg::ShowPrefs(int select)
{
    // Entries are added in the order of m_prefs, and OnSelChangePrefs and OnSet rely on the box
    // keeping it. A select of -1 leaves no entry selected.
    m_ctlPrefs.ResetContent();
    for (const auto& pref : m_prefs)
        m_ctlPrefs.AddString(PrefEntry(pref));
    m_ctlPrefs.SetCurSel(select);
}

void CUserTypeDlg::OnSelChangePrefs()
{
    const int index = m_ctlPrefs.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_prefs.size()))
        return;
    SetDlgItemText(IDC_PREFS_KEY, m_prefs[static_cast<std::size_t>(index)].first);
    SetDlgItemText(IDC_PREFS_VALUE, m_prefs[static_cast<std::size_t>(index)].second);
}

void CUserTypeDlg::OnSet()
{
    CString key, value;
    GetDlgItemText(IDC_PREFS_KEY, key);
    GetDlgItemText(IDC_PREFS_VALUE, value);
    // Only the key is trimmed; blanks round a value are kept, and an empty value is accepted.
    key.Trim();
    if (key.IsEmpty()) {
        AfxMessageBox("Enter the preference's key.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Keys are one whatever their case: an existing entry takes the new value.
    std::size_t index = 0;
    while (index < m_prefs.size() && m_prefs[index].first.CompareNoCase(key) != 0)
        ++index;
    if (index == m_prefs.size())
        m_prefs.emplace_back(key, value);
    else
        m_prefs[index].second = value;
    // Entries are never removed from m_prefs, so a stored index stays valid. Setting the same key
    // twice leaves one index, and OK writes the last value once.
    m_changed.insert(index);
    ShowPrefs(static_cast<int>(index));
}

BOOL CUserTypeDlg::WriteUserType(const CString& type)
{
    CLorvantiDb* pDb = optionstore::StoreConnection();
    if (!pDb)
        return FALSE;
    CString sql = "UPDATE tsyapp.tsy_user SET user_type = " + CSqlLiteral::Text(type) +
                  " WHERE tsy_user_id = " + CSqlLiteral::Number(CAppOptions::GetUser());
    // SaveSQL gets the statement before it runs, so one that fails has been passed on too.
    CLorvantiDb::SaveSQL(sql);
    try {
        pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK | MB_ICONSTOP);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CUserTypeDlg::OnOK()
{
    BOOL written = TRUE;
    // One failed write does not end the loop; the rest are still tried and a single message
    // follows.
    for (std::size_t index : m_changed)
        if (!CPreference::WriteSetting(m_prefs[index].first, m_prefs[index].second))
            written = FALSE;
    CString type;
    if (m_ctlType.GetCurSel() >= 0)
        m_ctlType.GetLBText(m_ctlType.GetCurSel(), type);
    // Only an administrator changes a type, asked again: the box may be driven while disabled.
    if (m_bMayChangeType && CPreference::IsAdminUser() && !type.IsEmpty() && type != m_strType &&
        WriteUserType(type))
        CPreference::Initialize();
    if (!written)
        AfxMessageBox("Some preferences could not be written now; they are kept for this session and written when "
                      "the database can be reached.",
                      MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
