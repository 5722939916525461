// CCfgSetSaveAsDlg: asks for the name a set is saved under and for whom it is kept (the
// user, the user's group or everybody). The existing names are offered in the name box; a
// name among them is taken only after the user agreed to replace that set. Group and Global
// are enabled only with the logon's group or global configuration right.
#pragma once

#include "resources/SetVaultIds.h"

#include "afxwin.h"

class CCfgSetSaveAsDlg : public CDialog {
public:
    enum { IDD = IDD_CFGSET_SAVEAS };

    // The initial name, the names already taken (compared without case) and the caption.
    CCfgSetSaveAsDlg(const CString& name, const CStringList& existingNames, const CString& caption,
                     CWnd* pParent = nullptr);

    // After OK: the chosen name, trimmed.
    const CString& GetName() const { return m_strName; }
    // After OK: 1 the user, 2 the group, 3 everybody.
    int GetPrivs() const { return m_nPrivs; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_names;

    CString m_strName;
    CStringList m_existingNames;
    CString m_strCaption;
    int m_nPrivs = 1;
};
