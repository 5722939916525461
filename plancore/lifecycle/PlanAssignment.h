// CPlanAssignment: the modal "Assign Planogram" dialog (template 298). The planner collects
// store sections of one model planogram in the left grid, through the location filters or
// from another planogram's assignments, moves them with a planned set date to the right grid,
// and OK writes one planogram master row for every row added since the dialog opened; with
// CREATE_CLUSTER on, OK also offers to record the chosen stores as a new cluster.
#pragma once

#include "managers/PogSelect.h"

#include "DV.h"
#include "HierarchyLevel.h"

#include "afxcmn.h"
#include "afxwin.h"
#include "core/Time.h"

#include <vector>

class CCellCursor;
class CData;
class CDataDef;
class CGXAbstractGridUserSelectRangeImp;
class CLorvantiDb;
class CPogAssignSelectImp;
class CTessGridWnd;
class SECPopupCalendar;

// The item of a row of the location and assignment grids.
class CPlanAssignItem {
public:
    enum { retrieved = 1, existing = 2, added = 3 };

    CPlanAssignItem(int kind, long sectionKey, long storeKey);
    ~CPlanAssignItem();

    void SetCloseDate(const CDV& date) { m_closeDate = date; }
    CDV GetCloseDate() const { return m_closeDate; }

    int m_nKind;               // retrieved, existing master row, or added since the dialog opened
    long m_lSectionId;         // application field 1 of level 7
    long m_lStoreId;           // application field 1 of level 4
    long m_lPogMasterId = 0;   // the master row's key; existing rows only
    CDV m_closeDate;           // the store's close date; null when it has none
};

class CPlanAssignment : public CDialog {
public:
    enum { IDD = 298 };
    // The tab pages.
    enum PLAN_ASSIGN_MODE { locationFilters = 0, copyAssignments = 1 };
    // A store list of at most this many distinct stores (the rest are not counted).
    enum { kMaxStores = 30 };

    // The planogram: its section row's key (field 1 of level 7), ID, name and version.
    CPlanAssignment(CLorvantiDb* pDb, long pogId, const CString& pogIdText, const CString& pogName, int version,
                    CWnd* pParent);
    ~CPlanAssignment() override;

    // The planogram key of the one selected row of the planogram list; 0 otherwise.
    long GetSelectedPogID();

    // The grids, valid while the dialog is open.
    CTessGridWnd* m_pLocationGrid = nullptr;   // 20739
    CTessGridWnd* m_pAssignGrid = nullptr;     // 20738
    CTessGridWnd* m_pPogListGrid = nullptr;    // 20785
    CComboBox m_ctlClusterSet;                 // 20715
    CComboBox m_ctlCluster;                    // 20726
    CComboBox m_ctlStore;                      // 20716
    CComboBox m_ctlDepartment;                 // 20717
    CComboBox m_ctlArea;                       // 20718
    CComboBox m_ctlSection;                    // 20719
    CComboBox m_ctlGroup;                      // 20772
    CTabCtrl m_ctlTab;                         // 20770
    CEdit m_ctlPogId;                          // 20773
    CEdit m_ctlVersion;                        // 20774
    SECPopupCalendar* m_pCalendar = nullptr;   // the open pop-up calendar

    // The location filters: reload the lists below the changed level (0 initial, 21 cluster,
    // 4 store, 5 department, 6 area) for the chosen keys (-2 none); 0 when a query failed or
    // the cluster-set table is unknown.
    int LoadFilteringComboBoxes(HL_TYPE changed, long cluster, long store, long department, long area);
    // The chosen cluster: of the cluster list (cluster sets), else of the cluster set list.
    long GetSelectedClusterID();
    // The statement of the clusters of a cluster set.
    CString BuildClusters(long clusterSetId);

    // The new-cluster check of OK and its parts.
    int IsNewCluster();
    int GetUniqueCount();
    int CheckIfSameCluster(long clusterId);
    int IsStoreInList(long storeId);
    void CreateNewCluster();
    long GetNextClusterMasterID();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    afx_msg void OnRetrieve();
    afx_msg void OnMoveRight();
    afx_msg void OnMoveRightAll();
    afx_msg void OnOk();
    afx_msg void OnDeleteAssignments();
    afx_msg void OnDatePopUp();
    afx_msg LRESULT OnCalDateSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCalOK(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCalCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSelchangeClusterSet();
    afx_msg void OnSelchangeClusterName();
    afx_msg void OnSelchangeStore();
    afx_msg void OnSelchangeDepartment();
    afx_msg void OnSelchangeArea();
    afx_msg void OnSelChangeTabAssignMode(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRetrievePlanograms();
    afx_msg void OnRetrieveLocationsFromPog();
    afx_msg void OnHelp();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    friend class CPogAssignSelectImp;

    void SetUpGrid(CTessGridWnd* pGrid, const UINT* captions, int columns, const int* widths);
    void ShowSelectedTab(int mode);
    void GetDefaultStartDate();
    void Fill_Grid();
    void InitializeCopyAssignmentsPage();
    void Fill_Grid_For_Selected_POG(long pogId);
    void ClearListBox();
    void ClearPlanogramsGridData();
    void FreeMemory();
    void ProcessClusterSelectionChange();
    void Fill_Combo(CData* pRow, WORD displayField, WORD keyField, CString& lastText, CComboBox* pList);
    // Cluster-set membership of the location query.
    void BuildCursor(CCellCursor* pCursor, CComboBox* pList, WORD fieldId);
    // One list's choice in the location query.
    void BuildCursor(CCellCursor* pCursor, CComboBox* pList, WORD fieldId, HL_TYPE level, DWORD entity);
    // Appends a location row (store ID, section ID, section name) with its item.
    void AppendLocation(const CString& storeId, const CString& sectionId, const CString& sectionName,
                        CPlanAssignItem* pItem);
    // The last row's number shown in the progress window; the ">>" state after a query.
    void AfterLocationQuery();
    // The store of a section (field 7 of level 7).
    long GetLevel4LocID(long sectionId);
    // Writes the master rows of the added rows in one transaction; false after a reported failure.
    bool SaveAssignments(std::vector<long>& newKeys);
    void ShowDate(const CTime& date);
    void ReplaceHooks(CTessGridWnd* pGrid, CPogAssignSelectImp* pHook);
    bool IsMasterMode() const;
    bool IsClusterSetSchema() const;
    // The choice of a filter list: its item data, -2 when nothing (or the blank) is chosen.
    static long Choice(CComboBox& list);
    static CString DateText(const CTime& date);

    CLorvantiDb* m_pDb;
    long m_lPogId;
    CString m_strPogId;
    CString m_strPogName;
    int m_nVersion;
    long m_lStores[kMaxStores] = {};
    int m_nStoreCount = 0;
    CString m_strDate;       // the planned set date as the date button shows it
    CTime m_plannedDate;
    CTime m_savedDate;       // the planned set date before the calendar opened
    int m_nPrevClusterSet = -1;
    int m_nPrevCluster = -1;
    int m_nPrevStore = -1;
    int m_nPrevDepartment = -1;
    int m_nPrevArea = -1;
    CPogRetriever m_retriever;
    CPogAssignSelectImp* m_pPogListHook = nullptr;
    CPogAssignSelectImp* m_pLocationHook = nullptr;
    CPogAssignSelectImp* m_pAssignHook = nullptr;
    int m_bFreed = 0;
    CDataDef* m_pQueryDef = nullptr;  // the fields of the location query being built
};
