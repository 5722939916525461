// CUserTypeDlg: the logged-on user's own type and preferences ("Set Preferences"). The list
// shows the user's own settings; Set puts the key and value typed into it; OK writes what was
// set (CPreference::WriteSetting) and, for an administrator, a changed user type.
#pragma once

#include "resources/LogonIds.h"

#include "afxwin.h"

#include <set>
#include <utility>
#include <vector>

class CUserTypeDlg : public CDialog {
public:
    enum { IDD = IDD_OPTIONSTORE_PREFS };

    explicit CUserTypeDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChangePrefs();
    afx_msg void OnSet();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPrefs(int select);
    // Writes the changed user type; FALSE, with the database's message, when it fails.
    BOOL WriteUserType(const CString& type);

    CListBox m_ctlPrefs;
    CComboBox m_ctlType;
    CString m_strType;                                 // the type when the dialog opened
    BOOL m_bMayChangeType = FALSE;                     // the user is an administrator
    std::vector<std::pair<CString, CString>> m_prefs;  // key and value, in the list's order
    std::set<std::size_t> m_changed;                   // the entries Set put
};
