// CJobManager: the modal dialog in which a planner defines automation jobs (a name and a
// selection of merchandise members and locations), saves them as one job item per merchandise
// x location pair in the order the user gave, submits them to the server and watches them.
// Mode 0 keeps planogram jobs (plan type 0), mode 1 layout jobs (plan type 1); the two modes
// see disjoint job lists. Everything is read and written on the connection it is given.
#pragma once

#include "JobMgrTree.h"

#include "afxcmn.h"
#include "afxwin.h"

#include <ctime>
#include <map>
#include <memory>
#include <vector>

class CLorvantiDb;

class CJobManager : public CDialog, public CJobMgrTreeOwner {
public:
    enum { IDD = 1030 };
    // The job states the dialog tells apart: -1 never submitted; 0 to 3 in progress.
    enum { kNoStatus = -1, kLastInProgress = 3 };

    CJobManager(CLorvantiDb* pDb, int nMode, CWnd* pParent);
    ~CJobManager() override;

    // The tree callbacks.
    void OnDirtyJob() override { m_bDirty = TRUE; }
    // Apply is enabled when the job is not locked, both trees hold a checked item and there is a job.
    void OnEnableJob() override;
    // Apply is disabled when either tree holds no checked item.
    void OnDisableJob() override;
    // An unchecked item discards the order of the dimension of the tab shown.
    void RemoveParentFromSort(HTREEITEM hItem) override;

    // Fills the name list with the jobs of the plan type, each with its id as item data.
    void FillJobList();
    // Applies the enabling rules to the buttons and trees.
    void UpdateUI();
    // The newest status of the current job (and its time), -1 when it was never submitted.
    short GetJobStatus();
    // 1 after telling the user that the current job is in progress, else 0.
    int CheckJobStatus();
    // Reloads both trees for the current job and both sort orders.
    void RefreshTrees();
    // Saves the current definition: 1 on success, 0 when locked or a step failed.
    int UpdateJob();
    // Submits the current job as last saved: 1 on success.
    int RunJob();

    // The state the controls and tests read.
    long m_lCurrentJobId = 0;
    CString m_strJobName;
    short m_nLastStatus = kNoStatus;
    time_t m_tLastStatusTime = 0;
    BOOL m_bNew = FALSE;
    BOOL m_bLocked = FALSE;
    BOOL m_bDirty = FALSE;
    BOOL m_bNameChanged = FALSE;

    CComboBox m_ctlNames;
    CTabCtrl m_ctlTab;
    CJobMgrTreeCtrl m_ctlMerchTree;
    CJobMgrTreeCtrl m_ctlLocTree;

    // One dimension's order of its members at the sort level: parallel ids and names, and a map.
    struct SortOrder {
        std::vector<long> keys;
        CStringArray names;
        std::map<long, CString> map;
        void Clear();
        void Append(long id, const CString& name);
        void Remove(long id);
    };
    SortOrder m_MerchSort;
    SortOrder m_LocSort;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { OnJobmgrOk(); }

    afx_msg void OnCloseupJobmgrNames();
    afx_msg void OnSelchangeJobmgrNames();
    afx_msg void OnSetfocusJobmgrNames() { m_bNameListFocus = TRUE; }
    afx_msg void OnSelchangingTabMerchLoc(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnJobmgrAdd();
    afx_msg void OnJobmgrRename();
    afx_msg void OnJobmgrDelete();
    afx_msg void OnJobmgrSort();
    afx_msg void OnJobmgrRun();
    afx_msg void OnJobmgrMonitor();
    afx_msg void OnJobmgrOk();
    afx_msg void OnJobmgrApply();
    DECLARE_MESSAGE_MAP()

protected:
    int InsertAutoJobDefN();
    int UpdateAutoJobDefN();
    int DeleteAutoJobDefN();
    int InsertAutoJobDefNItem();
    int DeleteAutoJobDefNItem();
    // The highest fully checked members of one tree (1 merchandise, 0 location).
    void GetCheckedChildren(int bMerch, HTREEITEM hItem, std::vector<CJobMgrTreeNode*>& nodes);
    void CollectChecked(int bMerch, std::vector<CJobMgrTreeNode*>& nodes);
    // Orders the nodes by the user's order of the dimension; the rest keep their order.
    void SortNodes(std::vector<CJobMgrTreeNode*>& nodes, int bMerch);
    void GetMerchSortKeys();
    void GetLocSortKeys();
    // Reads the saved order of the dimension (1 merchandise, 0 location) from the job's items.
    void LoadSortKeys(int bMerch);
    // The id and name (or label) of a saved item's member at the sort level; FALSE for none.
    BOOL GetCmastName(long id, int level, long& memberId, CString& name);
    BOOL GetLocUserId(long id, int level, long& memberId, CString& label);
    // The last row's label (first column, trimmed, with the third after a blank when asked for)
    // and member id (second column); FALSE when there is no row or the query failed (reported).
    BOOL ReadMember(const CString& sql, int nColumns, long& memberId, CString& label);

    // Takes up the selected entry: its id becomes the current job, then UpdateUI and RefreshTrees.
    void TakeUpSelection();
    int FindEntry(const CString& name) const;
    void RemoveEntry(const CString& name);
    void ShowTab(int index);
    BOOL IsMerchTabShown() const { return m_ctlTab.GetCurSel() == 0; }
    // Runs a statement; raises CDBException.
    void Execute(const CString& sql);
    // Runs a statement: 1, or 0 after reporting the database's error.
    int ExecuteReported(const CString& sql);
    // The first column of the first row as a long; FALSE when the query failed (reported).
    BOOL ReadLong(const CString& sql, long& value);
    void EnableControl(UINT nID, BOOL bEnable);
    int RunPlanogramParser();
    int RunLayoutParser();

    CLorvantiDb* m_pDb;
    int m_nMode;
    int m_nDeleteDays;
    int m_nMerchFirst = 1;
    int m_nMerchSortLevel = 14;
    int m_nLocSortLevel = 4;
    int m_bConcatMasterName = 0;
    BOOL m_bNameListFocus = FALSE;
    std::unique_ptr<CJobMgrMerchDataExtractor> m_pMerchLoader;
    std::unique_ptr<CJobMgrLocDataExtractor> m_pLocLoader;
    std::vector<CJobMgrTreeNode*> m_MerchNodes;
    std::vector<CJobMgrTreeNode*> m_LocNodes;
};
