// CCfgSetNewDialog: the "New Business View" dialog of the configuration set pages: the name,
// the configuration-manager type and the owner of a new set or of a copy.
#pragma once

#include "CfgMgr.h"

#include "afxwin.h"

class CCfgSetNewDialog : public CDialog {
public:
    enum { IDD = 273 };

    // For New (bNew) the types of the basic type are offered, for Copy those compatible with
    // the copied set's native type, which is also the type chosen first.
    CCfgSetNewDialog(CFGMGR_BASIC_SET_TYPES basicType, CFGMGR_TYPES nativeType, BOOL bNew, CWnd* pParent = nullptr);

    const CString& GetName() const { return m_strName; }
    CFGMGR_TYPES GetCfgType() const { return m_cfgType; }
    // 1 the user, 2 the group, 3 everybody.
    int GetUserType() const { return m_userType; }
    // The name the dialog opens with (kept when it is shown again).
    void SetName(const CString& name) { m_strName = name; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelchangeType();
    DECLARE_MESSAGE_MAP()

    CComboBox m_cbType;
    CEdit m_edName;
    CString m_strName;
    CFGMGR_BASIC_SET_TYPES m_basicType;
    CFGMGR_TYPES m_cfgType = 1;
    CFGMGR_TYPES m_nativeType;
    BOOL m_bNew;
    int m_userType = 1;
};
