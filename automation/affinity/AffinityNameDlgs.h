// The group-name dialogs of the layout affinity group manager: CNewAffinityGroupDlg ("Create
// New Layout Affinity Group") asks for the name, location and colour of a new group;
// CAffinityGroupRenameDlg ("Rename Affinity Group") for a group's new name. Both refuse a name
// already used at the group's location.
#pragma once

#include "afxwin.h"

class CNewAffinityGroupDlg : public CDialog {
public:
    enum { IDD = 2074 };

    // The merchandise text is shown read-only.
    explicit CNewAffinityGroupDlg(const CString& strMerchandise, CWnd* pParent = nullptr);
    ~CNewAffinityGroupDlg() override = default;

    // Read by the opener after IDOK.
    CString m_strLocationName;
    CString m_strGroupName;
    int m_nLocationLevel = 0;
    int m_nLocationId = 0;
    int m_nColor = 0;
    CString m_strMerchandise;
    CString m_strLocationText;

    CEdit m_ctlGroupName;
    CEdit m_ctlMerchandise;
    CEdit m_ctlLocation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnChangeGroupName();
    afx_msg void OnLocation();
    afx_msg void OnColor();
    DECLARE_MESSAGE_MAP()

private:
    // "<plural of the level> : <name>"
    void ShowLocation();
};

class CAffinityGroupRenameDlg : public CDialog {
public:
    enum { IDD = 2080 };

    CAffinityGroupRenameDlg(int nLocationId, int nLocationLevel, const CString& strCurrentName, CWnd* pParent = nullptr);
    ~CAffinityGroupRenameDlg() override = default;

    // Read by the opener after IDOK.
    CString m_strNewName;
    CString m_strCurrentName;
    int m_nLocationId;
    int m_nLocationLevel;

    CEdit m_ctlName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnChangeName();
    DECLARE_MESSAGE_MAP()
};
