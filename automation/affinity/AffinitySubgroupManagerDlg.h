// AffinitySubgroupManagerDlg (template 2085, "Manage Affinity Sub-Groups"): the sub-groups of
// one product affinity group of a BPT, their names, colours and "Keep on same shelf" flags.
// OK saves every change in one transaction (a failure rolls back, shows the database's text
// and keeps the dialog); the opener reads the sub-groups after DoModal.
#pragma once

#include "affinity/AffinityGroup.h"

#include "afxwin.h"

#include <memory>

class CAutoSetGrid;
class CLorvantiDb;

class AffinitySubgroupManagerDlg : public CDialog {
public:
    enum { IDD = 2085 };

    // The group must have its database id already; it stays the caller's.
    AffinitySubgroupManagerDlg(CLorvantiDb* pDb, int nBptId, CAffinityGroup* pGroup, CWnd* pParent = nullptr);
    ~AffinitySubgroupManagerDlg() override;

    CString m_strMerchName;   // the BPT's merchandise name
    CString m_strBptUserId;   // the BPT's user id
    CString m_strLevelLabel;  // the merchandise level's label

    // The sub-group records in grid order; those not deleted are the group's after IDOK.
    const CAffinityGroupList& SubGroups() const { return m_subGroups; }
    CAutoSetGrid* GetGrid() const { return m_pGrid.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg LRESULT OnGridRowSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridRowUnSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridLButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridCol2Clicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void SetAffinityGridHeadings();
    void FillAffinitySubGroup();
    void MergeData();
    bool ValidateAffinityGroup();
    // The changes in list order; raises CDBException (OK's transaction).
    void SaveAffinitySubGroup();
    void InsertAffinitySubGroup(CAffinityGroup* pSubGroup);
    void UpdateAffinitySubGroup(CAffinityGroup* pSubGroup);
    void DeleteAffinitySubGroup(CAffinityGroup* pSubGroup);
    void DeleteAffinitySubGroup(ROWCOL row);
    void ReSequenceAffinityGroupVector();

    CLorvantiDb* m_pDb;
    int m_nBptId;
    CAffinityGroup* m_pGroup;
    std::unique_ptr<CAutoSetGrid> m_pGrid;
    CAffinityGroupList m_subGroups;
};
