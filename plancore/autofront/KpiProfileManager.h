// CKpiProfileManager: the administrator's dialog of KPI profiles. A profile weights one to
// three product-level measures (whole percents adding up to 100) and carries a description
// and six display-constraint switches; the dialog lists, loads, creates, saves and deletes
// the rows of tsydata.KPI_profile and tsydata.KPI_profile_item, refuses to change a profile
// that running automation relies on, and opens the profile's mapping to merchandise and
// location members.
#pragma once

#include "autofront/KpiProfileDialogs.h"

#include "afxwin.h"

#include "GXDefs.h"

class CTessGridWnd;

class CKpiProfileManager : public CDialog {
public:
    enum { IDD = 504 };

    CKpiProfileManager(CWnd* pParent = nullptr);
    ~CKpiProfileManager() override;

    CTessGridWnd* GetGrid() const { return m_pGrid; }
    const CString& GetCurrentProfileName() const { return m_strCurrentProfile; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsEditable() const { return m_bEditable; }
    CKpiList& GetKpis() { return m_Kpis; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnNewProfile();
    afx_msg void OnMapProfile();
    afx_msg void OnDeleteProfile();
    afx_msg void OnAddRemoveKpi();
    afx_msg void OnApply();
    afx_msg void OnSwitchClicked();
    afx_msg void OnDescriptionChange();
    afx_msg void OnProfileSetFocus();
    afx_msg void OnProfileSelChange();
    afx_msg void OnProfileCloseUp();
    afx_msg LRESULT OnGridSelStart(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillDialog();
    void InitGrid();
    void LoadProfile(const CString& name);
    // Whether the selected profile may be changed; stored in the editable flag. A database
    // error is shown and answers FALSE with the flag unchanged.
    BOOL CheckEditable();
    // mapped: mapping rows name the profile; used: results rows do. Raise CDBException.
    BOOL IsMapped(long id);
    BOOL IsUsed(long id);
    // Every results row of the profile has a status of 2 or more; an automation cycle has
    // been initialised. Raise CDBException.
    BOOL IsFinished(long id);
    BOOL IsCycleInitialised();
    // TRUE: leave the modified profile (saved or dropped); FALSE: stay on it.
    BOOL SavePrompt();
    BOOL SaveProfile(CString name);
    // The placeholder selected, the switches 1, the description and the grid empty, nothing
    // current or modified.
    void ResetToNoSelection();
    void CloseUpEnding();
    void ReselectCurrentProfile();
    void MarkModified();

    BOOL IsProfileSelected() const;
    long SelectedProfileId() const;
    CString SelectorText() const;
    // The selector entry of exactly that name (letter case counts); CB_ERR when none.
    int FindProfileEntry(const CString& name) const;

    // Grid rows: weights read as leading decimal numbers, an empty or other text as 0.
    void ClearGridRows();
    void AppendKpiRow(const CString& name, const CString& impact);
    void SetColumnReadOnly(ROWCOL col, BOOL bReadOnly);
    int RowWeight(ROWCOL row) const;
    ROWCOL ZeroWeightRow() const;
    int TotalWeight() const;
    // The zero-weight message for the first such row; FALSE when there is none.
    BOOL ReportZeroWeight();

    void EnableControl(UINT nID, BOOL bEnable);
    void EnableSwitches(BOOL bEnable);
    void SetSwitches(int value);
    int Ask(const CString& text, UINT nType);

    CLorvantiDb* m_pDb = nullptr;        // the application's connection, borrowed
    CLorvantiDb* m_pSharedDb = nullptr;  // the database layer's shared connection (its schema map)
    CString m_strDescription;
    int m_nSpace = 1;
    int m_nMinWide = 1;
    int m_nMinHigh = 1;
    int m_nMinDeep = 1;
    int m_nMaxWide = 1;
    int m_nMaxHigh = 1;
    int m_nMaxDeep = 1;
    CString m_strCurrentProfile;
    BOOL m_bModified = FALSE;
    BOOL m_bEditable = TRUE;
    BOOL m_bDropDown = FALSE;
    BOOL m_bPOGAutomation = FALSE;
    CKpiList m_Kpis;
    CComboBox m_profileBox;            // 735
    CTessGridWnd* m_pGrid = nullptr;  // the window of control 766; deletes itself
};
