// CLayoutAffinityGrpMgrDlg: the modal "Layout Affinity Group Manager". Layout affinity groups
// tie member merchandise of the level below the MLP level (setting AUTO_MLP_LEVEL) to a
// location, with a name, a colour and a sequence method. The user picks a merchandise node of
// the MLP level in the tree, then edits its groups and their members; edits wait as pending
// changes until Save, OK or a "save the changes?" Yes writes them. Deleting a group saves at
// once. Always works on the application's connection.
#pragma once

#include "afxtempl.h"
#include "afxwin.h"

#include "ColorListBox.h"
#include "MerchItem.h"
#include "MerchTreeCtrl.h"

class CLorvantiDb;

class CLayoutAffinityGrpMgrDlg : public CDialog {
public:
    enum { IDD = 2052 };
    // Its controls and the strings it shows.
    enum {
        kTree = 2059,
        kGroups = 2060,
        kAvailable = 2061,
        kSelected = 2062,
        kNew = 2066,
        kRename = 2067,
        kDelete = 2053,
        kColor = 2068,
        kAdd = 2054,
        kRemove = 2055,
        kRemoveAll = 2056,
        kMoveUp = 2057,
        kMoveDown = 2058,
        kListOrder = 2063,     // "Maintain Affinity Group List Order for Automation"
        kDisplayOrder = 2064,  // "Maintain Display Order for Automation"
        kAnyOrder = 2065,      // "Use Any Order"
        kSave = 2070,
        kAlreadyLinked = 12057,
        kNameTaken = 12058,
        kSaveChanges = 12059,
        kConfirmDelete = 12060
    };
    // A candidate free to join a group shows red, one in a group black.
    static constexpr COLORREF kFree = RGB(255, 0, 0);
    static constexpr COLORREF kAssigned = RGB(0, 0, 0);

    // pDb is not used: the dialog takes the application's connection.
    CLayoutAffinityGrpMgrDlg(CWnd* pParent, CLorvantiDb* pDb);
    ~CLayoutAffinityGrpMgrDlg() override;

    // TRUE when no affinity group of the location has that name (FALSE also when the check
    // fails). On the application's connection.
    static BOOL ValidateName(int nLocationId, int nLocationLevel, const CString& strName);
    // The name of a location as the groups list shows it (level 0: the chain's user id).
    static void GetLocationName(int nLocationLevel, int nLocationId, CString& strName);

    // The controls, for the dialog's users and tests.
    CMerchTreeCtrl& GetTree() { return m_ctlTree; }
    CColorListBox& GetGroupsList() { return m_ctlExistingGroups; }
    CColorListBox& GetAvailableList() { return m_ctlAvailable; }
    CDragDropListBox& GetSelectedList() { return m_ctlSelected; }
    BOOL HasPendingChanges() const { return m_bPending; }
    int GetMlpLevel() const { return m_nMlpLevel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    afx_msg void OnSelchanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangeExistingGrp();
    afx_msg void OnSelchangeAvailableMembers();
    afx_msg void OnSelchangeSelectedMembers();
    afx_msg LRESULT OnSelectedMemberDragged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAffinityGrpBtnNew();
    afx_msg void OnAffinityGrpBtnRename();
    afx_msg void OnAffinityGrpBtnDelete();
    afx_msg void OnAffinityGrpBtnColor();
    afx_msg void OnAffinityGrpBtnAdd();
    afx_msg void OnAffinityGrpBtnRemove();
    afx_msg void OnAffinityGrpBtnRemoveall();
    afx_msg void OnAffinityGrpBtnMoveUp();
    afx_msg void OnAffinityGrpBtnMoveDown();
    afx_msg void OnSequenceMethodRadio();
    afx_msg void OnSave();
    afx_msg void OnOk();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    typedef CArray<CMerchItem*, CMerchItem*> CMerchItemArray;

    void OnMerchSelect(CMerchItem* pNode);
    void PopulateAvailableMembersListBox();
    void GetMerchChildren();
    BOOL PopulateExistingGroupsListBox();
    BOOL PopulateSelectedMembersListBox();
    void SetAvailableMemberColor();
    BOOL IsAssignedToAffinityGroup(CMerchItem* pItem, int nLocationId, int nLocationLevel);
    void EnableEditAffGroup(int bEnable);
    BOOL IfAffGrpModified();
    void OnSetSelectedMemberSequence(int bSet);
    BOOL SavePendingChanges();
    void ClearPreviousChanges();
    void SaveChanges(CMerchItem* pItem);
    BOOL InsertAffinityGroup(CMerchItem* pItem);
    BOOL UpdateAffinityGroup(CMerchItem* pItem);
    BOOL DeleteAffinityGroup(CMerchItem* pItem);
    int GetIdentityValue();
    void EmptyTheArray(CMerchItemArray& array);
    void EmptySelectedMembersList();

    // The group record selected in the groups list, or null.
    CMerchItem* SelectedGroup();
    // The selected group once pending changes are saved or dropped (asked unless the group
    // already waits in that state); null without a group or when the user cancels.
    CMerchItem* SelectedGroupSavedUnless(int nState);
    CMerchItem* ItemOf(CListBox& list, int index) const;
    // Appends a pending deletion of the kind for the group (and member row).
    void AddPendingDeletion(int nGroupId, int nTreeRowId, int nState);
    // Gives a group a change state without losing a pending update (see the source).
    void MarkGroupChanged(CMerchItem* pGroup, int nState);
    void MarkPending();
    // Candidates whose name equals the text (ignoring case) become free and red.
    void UnassignCandidates(const CString& strText);
    void SetDragging(int nMethod);
    // Runs a statement on the connection; a database error is shown and gives FALSE.
    BOOL Execute(const CString& sql);

    CMerchTreeCtrl m_ctlTree;
    CColorListBox m_ctlExistingGroups;
    CColorListBox m_ctlAvailable;
    CDragDropListBox m_ctlSelected;
    CMerchItemArray m_arrDeletions;   // pending deletions (states 7, 8, 9), owned
    CMerchItemArray m_arrGroups;      // the records behind the groups list, owned
    CMerchItemArray m_arrCandidates;  // the records behind the available list, owned
    CLorvantiDb* m_pDb;
    int m_nMlpLevel;
    CMerchItem* m_pCurrentNode = nullptr;  // a tree record
    int m_nCurrentGroup = -1;
    BOOL m_bPending = FALSE;
};
