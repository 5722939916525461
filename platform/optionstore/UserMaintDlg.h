// CUserMaintDlg: the store's user maintenance ("Define Users"). Lists the users the store
// logs on against and adds, changes and removes them, each at once in the database. A typed
// password becomes a new salted hash and is wiped; it is never shown, traced or kept.
#pragma once

#include "resources/LogonIds.h"

#include "afxwin.h"

#include <string>
#include <vector>

class CLorvantiDb;

class CUserMaintDlg : public CDialog {
public:
    enum { IDD = IDD_OPTIONSTORE_USERS };

    explicit CUserMaintDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSelChangeUsers();
    afx_msg void OnAdd();
    afx_msg void OnChange();
    afx_msg void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    struct UserRow {
        long id = 0;
        CString ident, first, last, type;
        long group = 0;  // 0: none
    };
    // The form's values into row; the typed password (wiped from the form) into password.
    // FALSE, with a message, when they cannot be stored.
    BOOL ReadForm(UserRow& row, CString& password, BOOL passwordRequired, long exceptId);
    BOOL NameTaken(const CString& name, long exceptId) const;
    // Runs a statement of the users' table, the hash (when given) bound to its one "?";
    // FALSE, with the database's message, when it fails.
    BOOL Execute(const CString& sql, const std::string* pHash = nullptr);
    void LoadUsers(long selectId);
    void LoadGroups();
    void LoadTypes();
    void ShowUser(int index);
    void SelectType(const CString& type);
    void UpdateButtons();
    int Selected() const;

    CLorvantiDb* m_pDb = nullptr;
    CListBox m_ctlUsers;
    CComboBox m_ctlGroup;
    CComboBox m_ctlType;
    std::vector<UserRow> m_users;   // in the list's order
    std::vector<long> m_groupIds;   // in the group box's order; 0 for none
};
