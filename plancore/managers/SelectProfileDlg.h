// CSelectProfileDlg: the modal "Set Profile" dialog (template 518) in which the planner picks
// one optimisation profile of the planogram automation (tsydata.GA_Profile, plan type 0) for
// the selected automation results; optionally the first entry leaves the choice to each
// result's BPT. The caller reads GetProfileID after IDOK.
#pragma once

#include "afxwin.h"

class CSelectProfileDlg : public CDialog {
public:
    enum { IDD = 518 };

    // lProfileId is preselected (-1: the first entry); a non-zero bUseBpt offers
    // "<Use Profile from BPT>" first.
    explicit CSelectProfileDlg(long lProfileId = -1, int bUseBpt = 0, CWnd* pParent = nullptr);
    ~CSelectProfileDlg() override {}

    // The chosen profile id; -1 for "<Use Profile from BPT>".
    long GetProfileID() const { return m_lProfileId; }

    CComboBox m_ctlProfiles;  // control 735

protected:
    // The profiles by name, each with its id as item data. Raises CDBException.
    void FillProfilesComboBox();
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    long m_lProfileId;
    int m_bUseBpt;
};
