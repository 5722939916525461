// AffinityManagerDlg (template 2044, "Product Affinity Group Manager"): the product affinity
// groups of one BPT (a level-7 location), their names, colours and "Keep on same shelf"
// flags. In manage mode the planner edits the groups; in assign mode the products selected
// in the BPT's layout go to one group and sub-group. Every save (OK, Assign Products, the
// group saved before its sub-groups are edited) runs in one transaction of the connection:
// a failure rolls back, shows the database's text and keeps the dialog with its edits.
#pragma once

#include "affinity/AffinityGroup.h"

#include "afxwin.h"

#include <memory>
#include <vector>

class CAutoSetGrid;
class CSelectSubGroupCombo;
class CLorvantiDb;
class CUIntArray;

class AffinityManagerDlg : public CDialog {
public:
    enum { IDD = 2044 };

    // The BPT's level-7 location id; in assign mode the products without an element row and
    // those with one (the lists stay the caller's and are only read).
    AffinityManagerDlg(CLorvantiDb* pDb, int nBptId, CUIntArray* pNewProducts, CUIntArray* pAssignedProducts,
                       bool bAssign, CWnd* pParent = nullptr);
    ~AffinityManagerDlg() override;

    CString m_strMerchName;  // the BPT's merchandise name
    CString m_strBptUserId;  // the BPT's user id
    CString m_strLevelLabel; // the lowest automation merchandise level's name and ":"

    CAutoSetGrid* GetGrid() const { return m_pGrid.get(); }
    const CAffinityGroupList& Groups() const { return m_groups; }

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
    afx_msg void OnBnClickedSubgroup();
    afx_msg void OnAssign();
    DECLARE_MESSAGE_MAP()

private:
    void GetBPTMerchName();
    void GetLocationId();
    void SetAffinityGridHeadings();
    void FillAffinityGroup();
    // The group's sub-groups as choices ("<No Sub-Group>" first) and ids (0 first).
    void GetSubGroupList(const CAffinityGroup& group, CString& choices, CUIntArray& ids);
    void GetAffinityElement();
    void MergeData();
    bool ValidateAffinityGroup();
    // The pending changes in list order; raises CDBException (the caller's transaction).
    void SaveAffinityGroup();
    void InsertAffinityGroup(CAffinityGroup* pGroup);
    void UpdateAffinityGroup(CAffinityGroup* pGroup);
    void DeleteAffinityGroup(CAffinityGroup* pGroup);
    void DeleteAffinityGroup(ROWCOL row);
    void ReSequenceAffinityGroupVector();
    void InsertAssignments(int nGroupId, int nProductId, int nSubGroupId);
    void UpdateAssignments(int nElementId, int nGroupId, int nSubGroupId);
    bool AffinityElementExist(int nElementId);
    void ReleaseSubGroupData();

    // Column 4 of the row: the choices, a new id list and value "0".
    void SetSubGroupCell(ROWCOL row, const CString& choices, std::unique_ptr<CUIntArray> ids);
    // The sub-group chosen in the row's column 4 (0 when none).
    int ChosenSubGroup(ROWCOL row);
    void EnableRowButtons(bool bDelete);
    // 12043 after a failed validation: No ends the dialog without saving (false either way).
    bool AskToEdit();
    // Runs the steps in one transaction; false (rolled back, the records as before, the
    // error shown) when a statement fails.
    bool InTransaction(const std::function<void()>& steps);

    CLorvantiDb* m_pDb;
    int m_nBptId;
    CUIntArray* m_pNewProducts;
    CUIntArray* m_pAssignedProducts;
    bool m_bAssign;
    std::unique_ptr<CAutoSetGrid> m_pGrid;
    CAffinityGroupList m_groups;
    std::vector<CAffinityElement> m_elements;
    std::vector<std::unique_ptr<CUIntArray>> m_subGroupIds;  // the id lists column 4's cells point to
    CSelectSubGroupCombo* m_pSubGroupCombo = nullptr;         // the grid owns it
};
