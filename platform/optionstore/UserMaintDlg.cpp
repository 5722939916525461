/*
 * Lists the users and adds, changes or removes them through one form. Add and change pass the form
 * through ReadForm, turn a typed password into a hash and, like removal, send their SQL through
 * Execute; after a success the list is read again from the database rather than patched. List
 * positions index m_users and group positions index m_groupIds, so each pair must be filled in
 * step.
 */
#include "UserMaintDlg.h"

#include "AppOptions.h"
#include "LorvantiDb.h"
#include "PasswordHash.h"
#include "SqlLiteral.h"
#include "StoreSupport.h"

#include "afxdb.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CUserMaintDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_USERS_LIST, OnSelChangeUsers)
    ON_BN_CLICKED(IDC_USERS_ADD, OnAdd)
    ON_BN_CLICKED(IDC_USERS_CHANGE, OnChange)
    ON_BN_CLICKED(IDC_USERS_REMOVE, OnRemove)
END_MESSAGE_MAP()

namespace {
const int kUserTextLength = 30;
const int kNameTextLength = 50;
const int kTypeTextLength = 20;
const int kHashTextLength = 255;

// Group 0 means no group and is stored as NULL. Read back, NULL arrives as empty text, atol makes
// it 0, and the form shows "(none)" again.
CString GroupLiteral(long group) { return group ? CSqlLiteral::Number(group) : CString("NULL"); }
}  // namespace

CUserMaintDlg::CUserMaintDlg(CWnd* pParent) : CDialog(IDD, pParent), m_pDb(optionstore::StoreConnection()) {}

void CUserMaintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_USERS_LIST, m_ctlUsers);
    DDX_Control(pDX, IDC_USERS_GROUP, m_ctlGroup);
    DDX_Control(pDX, IDC_USERS_TYPE, m_ctlType);
}

BOOL CUserMaintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_USERS_NAME, EM_LIMITTEXT, kUserTextLength);
    SendDlgItemMessage(IDC_USERS_FIRST, EM_LIMITTEXT, kNameTextLength);
    SendDlgItemMessage(IDC_USERS_LAST, EM_LIMITTEXT, kNameTextLength);
    // LoadUsers ends in ShowUser, which selects a group and a type, so both of those lists must be
    // filled first.
    LoadGroups();
    LoadTypes();
    LoadUsers(0);
    return TRUE;
}

void CUserMaintDlg::LoadGroups()
{
    m_ctlGroup.ResetContent();
    // Position 0 is "(none)" with id 0; each group read then adds one id and one string, so a
    // combo position serves as an index into m_groupIds. This needs the combo to keep the order of
    // insertion.
    m_groupIds = {0};
    m_ctlGroup.AddString("(none)");
    try {
        for (const auto& row : optionstore::ReadRows(
                 m_pDb, "SELECT tsy_group_id, group_name FROM tsyapp.tsy_group ORDER BY group_name", 2)) {
            m_groupIds.push_back(std::atol(row[0]));
            m_ctlGroup.AddString(row[1]);
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError);
        e->Delete();
    }
}

void CUserMaintDlg::LoadTypes()
{
    m_ctlType.ResetContent();
    m_ctlType.AddString("ADMIN");
    m_ctlType.AddString("USER");
    try {
        // FindStringExact ignores case, so a stored ADMIN or USER adds no second entry; other
        // types are appended in upper case.
        for (const auto& row : optionstore::ReadRows(
                 m_pDb, "SELECT DISTINCT upper(user_type) FROM tsyapp.tsy_user WHERE user_type <> '' ORDER BY 1", 1))
            if (m_ctlType.FindStringExact(-1, row[0]) < 0)
                m_ctlType.AddString(row[0]);
    } catch (CDBException* e) {
        e->Delete();  // the two standard types still serve
    }
}

// Rebuilds m_users and the list together, then selects the user with the given id. When no id
// matches, the selection is cleared and the form is emptied, ready for a new user.
void CUserMaintDlg::LoadUsers(long selectId)
{
    m_users.clear();
    m_ctlUsers.ResetContent();
    try {
        for (const auto& row : optionstore::ReadRows(
                 m_pDb,
                 "SELECT tsy_user_id, userident, fname, lname, user_type, tsy_group_id FROM tsyapp.tsy_user "
                 "ORDER BY upper(userident)",
                 6)) {
            UserRow user;
            user.id = std::atol(row[0]);
            user.ident = row[1];
            user.first = row[2];
            user.last = row[3];
            user.type = row[4];
            user.group = std::atol(row[5]);
            m_users.push_back(user);
            m_ctlUsers.AddString(user.ident);
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError);
        e->Delete();
    }
    int select = -1;
    for (std::size_t i = 0; i < m_users.size(); ++i)
        if (m_users[i].id == selectId)
            select = static_cast<int>(i);
    // SetCurSel sends no LBN_SELCHANGE, so the form has to be refreshed by an explicit call.
    m_ctlUsers.SetCurSel(select);
    ShowUser(select);
}

int CUserMaintDlg::Selected() const
{
    int index = m_ctlUsers.GetCurSel();
    return index >= 0 && index < static_cast<int>(m_users.size()) ? index : -1;
}

void CUserMaintDlg::SelectType(const CString& type)
{
    // An empty type shows as USER, and a later Change stores what is shown. A type not among the
    // choices, such as one given elsewhere since they were loaded, is appended so that it can be
    // selected.
    int index = m_ctlType.FindStringExact(-1, type.IsEmpty() ? CString("USER") : type);
    if (index < 0)
        index = m_ctlType.AddString(type);
    m_ctlType.SetCurSel(index);
}

void CUserMaintDlg::ShowUser(int index)
{
    const UserRow empty;
    const UserRow& user = index >= 0 ? m_users[static_cast<std::size_t>(index)] : empty;
    SetDlgItemText(IDC_USERS_NAME, user.ident);
    SetDlgItemText(IDC_USERS_FIRST, user.first);
    SetDlgItemText(IDC_USERS_LAST, user.last);
    // Stays at "(none)" when the user's group is not among those loaded.
    int group = 0;
    for (std::size_t i = 0; i < m_groupIds.size(); ++i)
        if (m_groupIds[i] == user.group)
            group = static_cast<int>(i);
    m_ctlGroup.SetCurSel(group);
    SelectType(user.type);
    SetDlgItemText(IDC_USERS_PASSWORD, "");
    SetDlgItemText(IDC_USERS_CONFIRM, "");
    UpdateButtons();
}

// Goes by the list's own selection, not by the index given to ShowUser, so the selection must be
// set before ShowUser is called.
void CUserMaintDlg::UpdateButtons()
{
    const BOOL selected = Selected() >= 0;
    GetDlgItem(IDC_USERS_CHANGE)->EnableWindow(selected);
    GetDlgItem(IDC_USERS_REMOVE)->EnableWindow(selected);
}

void CUserMaintDlg::OnSelChangeUsers() { ShowUser(Selected()); }

// exceptId leaves out the user being changed, so renaming "bob" to "Bob" does not clash with
// itself. The check covers the rows last loaded, not the table as it stands now.
BOOL CUserMaintDlg::NameTaken(const CString& name, long exceptId) const
{
    for (const UserRow& user : m_users)
        if (user.id != exceptId && user.ident.CompareNoCase(name) == 0)
            return TRUE;
    return FALSE;
}

// Reports only the first problem in the order tested: an empty name hides a password mismatch. On
// TRUE the caller holds the plain password and has to wipe it; on FALSE it is wiped already.
// row.id is left untouched.
BOOL CUserMaintDlg::ReadForm(UserRow& row, CString& password, BOOL passwordRequired, long exceptId)
{
    GetDlgItemText(IDC_USERS_NAME, row.ident);
    row.ident.Trim();
    GetDlgItemText(IDC_USERS_FIRST, row.first);
    GetDlgItemText(IDC_USERS_LAST, row.last);
    const int group = m_ctlGroup.GetCurSel();
    row.group = group >= 0 && group < static_cast<int>(m_groupIds.size()) ? m_groupIds[static_cast<std::size_t>(group)] : 0;
    const int type = m_ctlType.GetCurSel();
    if (type >= 0)
        m_ctlType.GetLBText(type, row.type);
    row.type = row.type.Left(kTypeTextLength);

    CString confirm;
    GetDlgItemText(IDC_USERS_PASSWORD, password);
    GetDlgItemText(IDC_USERS_CONFIRM, confirm);
    // Both edits are emptied before the checks, so after a refusal the password must be typed
    // again while the other fields stay.
    SetDlgItemText(IDC_USERS_PASSWORD, "");
    SetDlgItemText(IDC_USERS_CONFIRM, "");
    const BOOL same = password == confirm;
    optionstore::WipeText(confirm);

    const char* problem = nullptr;
    if (row.ident.IsEmpty())
        problem = "Enter a user name.";
    else if (NameTaken(row.ident, exceptId))
        problem = "A user of that name exists already.";
    else if (!same)
        problem = "The password and its confirmation differ.";
    else if (passwordRequired && password.IsEmpty())
        problem = "A new user needs a password.";
    if (!problem)
        return TRUE;
    optionstore::WipeText(password);
    AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

// Runs one statement and shows a failure itself, so callers only test the result. With pHash the
// statement must hold exactly one ?, and the string must stay alive and unchanged until the call
// returns.
BOOL CUserMaintDlg::Execute(const CString& sql, const std::string* pHash)
{
    if (!m_pDb) {
        AfxMessageBox("The users cannot be changed without a database connection.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // A hash is bound, never written into the statement, so the trace never holds it.
    SQLLEN hashLength = SQL_NTS;
    if (pHash)
        m_pDb->AddParameter(SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, kHashTextLength, 0,
                            const_cast<char*>(pHash->c_str()), 0, &hashLength);
    CLorvantiDb::SaveSQL(sql);
    BOOL done = TRUE;
    try {
        m_pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK | MB_ICONSTOP);
        e->Delete();
        done = FALSE;
    }
    // Needed after success and failure alike: a binding left behind would still be there for the
    // next statement, which may have no ?.
    m_pDb->ClearParameters();
    return done;
}

void CUserMaintDlg::OnAdd()
{
    UserRow row;
    CString password;
    if (!ReadForm(row, password, TRUE, 0))
        return;
    std::string hash = optionstore::MakePasswordHash(password.str());
    optionstore::WipeText(password);
    // CheckPassword refuses an empty hash, so a user stored with one could never log on.
    if (hash.empty()) {
        AfxMessageBox("No password hash could be made; the user was not added.", MB_OK | MB_ICONSTOP);
        return;
    }
    CString sql = "INSERT INTO tsyapp.tsy_user (tsy_user_id, userident, fname, lname, tsy_group_id, user_type, "
                  "password_hash) SELECT tsyapp.next_key(330, 0), " +
                  CSqlLiteral::Text(row.ident) + ", " + CSqlLiteral::Text(row.first) + ", " +
                  CSqlLiteral::Text(row.last) + ", " + GroupLiteral(row.group) + ", " + CSqlLiteral::Text(row.type) +
                  ", ?";
    const BOOL added = Execute(sql, &hash);
    optionstore::WipeText(hash);
    if (!added)
        return;
    LoadUsers(0);
    for (const UserRow& user : m_users)
        if (user.ident.CompareNoCase(row.ident) == 0)
            LoadUsers(user.id);
}

void CUserMaintDlg::OnChange()
{
    const int index = Selected();
    if (index < 0)
        return;
    const long id = m_users[static_cast<std::size_t>(index)].id;
    UserRow row;
    CString password;
    if (!ReadForm(row, password, FALSE, id))
        return;
    CString sql = "UPDATE tsyapp.tsy_user SET userident = " + CSqlLiteral::Text(row.ident) +
                  ", fname = " + CSqlLiteral::Text(row.first) + ", lname = " + CSqlLiteral::Text(row.last) +
                  ", tsy_group_id = " + GroupLiteral(row.group) + ", user_type = " + CSqlLiteral::Text(row.type);
    // A blank password keeps the old one: the hash stays empty, the SET list gets no password_hash
    // and Execute gets no parameter. The ? and the hash must be added or left out together.
    std::string hash;
    if (!password.IsEmpty()) {
        hash = optionstore::MakePasswordHash(password.str());
        optionstore::WipeText(password);
        if (hash.empty()) {
            AfxMessageBox("No password hash could be made; the user was not changed.", MB_OK | MB_ICONSTOP);
            return;
        }
        sql += ", password_hash = ?";
    }
    sql += " WHERE tsy_user_id = " + CSqlLiteral::Number(id);
    const BOOL changed = Execute(sql, hash.empty() ? nullptr : &hash);
    optionstore::WipeText(hash);
    if (changed)
        LoadUsers(id);
}

void CUserMaintDlg::OnRemove()
{
    const int index = Selected();
    if (index < 0)
        return;
    const UserRow user = m_users[static_cast<std::size_t>(index)];
    if (user.id == CAppOptions::GetUser()) {
        AfxMessageBox("You cannot remove the user you are logged on as.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (AfxMessageBox("Remove the user " + user.ident + "?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const CString id = CSqlLiteral::Number(user.id);
    // The user's settings go with the user, so that no later user of the id inherits them.
    if (!Execute("DELETE FROM tsyapp.tsy_user WHERE tsy_user_id = " + id))
        return;
    // Reached only once the user's row is deleted, so a refused delete leaves the settings in
    // place. A failure here is shown by Execute but stops neither the next delete nor the reload.
    Execute("DELETE FROM tsyapp.userpref WHERE tsy_user_id = " + id);
    Execute("DELETE FROM tsyapp.app_options WHERE tsy_user_id = " + id);
    LoadUsers(0);
}
