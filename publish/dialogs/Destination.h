// CDestination: the Set Destination dialog, in which destination sets are made, edited and
// saved: the set list, the destinations of the chosen set, New, Edit and Remove through the
// New and Edit Destination dialog, Save under a name and scope, and the Default box that
// makes the set the user's default. Normal mode lists the sets of the scope boxes; the
// configuration page's mode (m_bCfgMode) shows one set; store-default mode (m_bStoreDefault)
// shows a store's own set, whose id the caller then writes into the store's row.
#pragma once

#include "tables/DestinationSet.h"

#include "afxwin.h"

#include <vector>

class CLorvantiDb;

class CDestination : public CDialog {
public:
    enum { IDD = 2017 };

    explicit CDestination(CWnd* pParent = nullptr);

    // Set by callers before DoModal.
    CString m_strDestSetId;   // in/out: the set shown; empty for none (or a new store set)
    long m_lLocationId;
    int m_nLevel;             // hierarchy level of the location
    int m_bStoreDefault;
    int m_bCfgMode;
    int m_bIsDefault;         // in/out: the set is the user's default

    BOOL OnInitDialog() override;
    // Writes the set shown under m_strSaveName and m_nSavePrivs, replacing only a set of that
    // name the chosen owner holds; refuses a group or global set without the logon's right.
    // false when nothing was written (the reason already shown).
    bool Save();
    void PopulateListBox();
    void RefreshComboBox();
    void PopulateDestinationSetComboBox(int nCode);
    // Shows the set m_strDestSetId alone.
    void CallCFGDefault();
    // 1 when the set shown is the user's default (the Default box then checked).
    int CheckUserPref();
    int GetButtonState();
    CString SetFilter(int nCode);
    void SetWindowTitleOnPrivelage(CString strName);
    void PopulateDistributionListfromTemplateList();
    void EnableAllButtons();
    void DisableAllButtons();
    void EnableCheckBoxes();
    void DisableCheckBoxes();
    void SetCheckBoxes();

    // State read by tests.
    const std::vector<CDestData>& Destinations() const { return m_destList; }
    BOOL IsModified() const { return m_bModified; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    afx_msg void OnDestinationSave();
    afx_msg void OnDestinationAdd();
    afx_msg void OnButtonEdit();
    afx_msg void OnDestinationRemove();
    afx_msg void OnDefaultCheckBox();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    afx_msg void OnDblclkDistributionList();
    afx_msg void OnSelchangeDistributionList();
    afx_msg void OnKillfocusDistributionList() {}
    afx_msg void OnSelchangeComboDestinationSet();
    afx_msg void OnKillfocusComboDestinationSet();
    afx_msg void OnDropdownComboDestinationSet() {}
    afx_msg void OnSelendokComboDestinationSet() {}
    DECLARE_MESSAGE_MAP()

private:
    // A set of the list: its name and id.
    struct SetEntry {
        CString name;
        long id = 0;
    };

    void OnScopeBox(int nBox);
    // After a save: the set saved, alone or among the sets of the scope.
    void ShowSavedSet();
    // A destination made in this dialog, owned by the logon user and group.
    CDestData NewDestination(const CString& strSetName, const CString& strType, const CString& strFormat,
                             const CString& strParam1, const CString& strParam2) const;
    void ReadRows(const CString& sql, std::vector<CDestData>& rows);
    std::vector<SetEntry> ReadSets(const CString& sql);
    void AddSet(const SetEntry& entry);
    bool SelectedSet(CString& name, long& id);
    void ShowRows(const std::vector<CDestData>& rows, bool bStopAtPlaceholder);
    static CString Line(const CDestData& dest, bool bRebuilt);
    void SelectUsersDefaultSet();
    bool ReselectPrevious();
    bool Execute(const CString& sql);
    CString DefaultKey() const;
    bool UserHasConfigRight(LPCTSTR lpszColumn);
    // The owner scope (1 user, 2 group, 3 everybody) of a stored set's rows.
    int OwnerScopeOfSet(long setId);
    CLorvantiDb* Db() const;

    CComboBox m_ctlSets;
    CListBox m_ctlList;

    std::vector<CDestData> m_destList;
    BOOL m_bModified;
    CString m_strSaveName;
    int m_nSavePrivs;
    CString m_strPrevSetName;
    CString m_strUserId;
    CString m_strGroupId;
};
