// CClusterSetup: the plan scope form (template 105), the right pane of the setup step beside
// the plan list. One list box shows the members of the location level (1 to 4), merchandise
// level (11 to the plan's level n + 10) or period kind its radio buttons choose; what the
// planner picks is kept in sixteen selections, which the plan list fills from a saved plan
// through its hints. In an assortment plan the stores can come from a cluster business view
// (combo 6200) or from clusters picked in the cluster selection dialog.
//
// Leaving the step (ValidateStep) hands the scope to the document and checks it; the
// document's save (SaveStep) writes the scope tables (spx_periods, spx_location, spx_cat) and
// what a business view brings, all in one transaction.
#pragma once

#include "AssortmentDoc.h"
#include "cluster/SpxList.h"

#include "afxext.h"

#include <memory>
#include <utility>
#include <vector>

class CCellCursor;
class CData;
class CClusterSplitterFrame;
class CLorvantiDb;

class CClusterSetup : public CFormView, public CAssortStep {
    DECLARE_DYNCREATE(CClusterSetup)
public:
    enum {
        IDD = 105,
        IDC_VIEW_LABEL = 501,
        IDC_BUSINESS_VIEWS = 6200,
        IDC_LOCATION_1 = 6201,
        IDC_LOCATION_4 = 1028,
        IDC_MERCH_1 = 6204,
        IDC_PLAN_PERIODS = 6214,
        IDC_HISTORY_PERIODS = 6215,
        IDC_SCOPE_LIST = 6216,
        IDC_CLUSTER_SELECTION = 1033,
        IDC_PERIODS_GROUP = 1017,
    };
    // The form's list numbers: 1 to 10 merchandise levels 11 to 20, 11 plan periods, 12
    // history periods, 13 to 16 location levels 1 to 4.
    enum { kLists = 16, kPlanList = 11, kHistoryList = 12, kFirstLocationList = 13 };

    CClusterSetup();
    ~CClusterSetup() override;

    // Frees the items of a list of CIdText and empties it.
    static void FreeIdTextList(CPtrList* pList);

    // The selection of a list number (1 to 16): separately allocated long ids.
    const CPtrList& GetSelection(int listNumber) const { return m_Selections[listNumber - 1]; }
    int GetCurrentList() const { return m_CurrentList; }
    const CString& GetPeriodType() const { return m_PeriodType; }
    CSpxList& GetScopeList() { return m_ScopeList; }

    // Leaving the first step: the scope handed to the document and checked; 0 keeps the
    // planner on the step (each failure told).
    BOOL ValidateStep() override;
    // The document's save: the scope tables written; 0 stops the save.
    int SaveStep() override { return SaveScope(); }
    int SaveScope();

    // The scope as the document keeps it for the later steps; FALSE when a chosen location
    // has no store under it.
    BOOL HandOverScope();
    BOOL CheckPlanLevel();
    BOOL CheckPeriodOrder();

    int m_bMerchChanged = 0;
    int m_bHistoryChanged = 0;
    int m_bPlanChanged = 0;
    int m_bLocationsChanged = 0;

protected:
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnLocationLevel(UINT nId);
    afx_msg void OnMerchLevel(UINT nId);
    afx_msg void OnPlanPeriods();
    afx_msg void OnHistoryPeriods();
    afx_msg void OnSelchangeScopeList();
    afx_msg void OnSelchangeBusinessView();
    afx_msg void OnClusterSelection();
    DECLARE_MESSAGE_MAP()

private:
    // Showing a level: its list filled from its cursor and its selection shown.
    void ShowLevel(int listNumber, UINT nRadio);
    void OnLocationLevel1();
    void OnMerchLevel1();
    BOOL OpenLevelCursor(int listNumber);
    void FillLevelList(int listNumber);
    BOOL PassesParentFilter(int level, const CCellCursor& cursor) const;
    void ShowSelection(const CPtrList& selection);
    void LoadPeriods(int listNumber, UINT nRadio);
    void UncheckLevelButtons();
    void CollectSelection(CPtrList& selection);
    static void EmptySelection(CPtrList& selection);
    void TakeOver(CPtrList& selection, CObject* pHint);
    void ApplyAccess();
    void ResetScopeView();
    void FillBusinessViews();
    void RestoreBusinessView();
    CClusterSplitterFrame* Frame() const;
    void SetRecordsPrompt() const;
    // The hierarchy level of a merchandise or location list number.
    static int LevelOf(int listNumber);
    // Clears the document's references to a selection about to change.
    void ReleaseReference(const CPtrList& selection);

    // Storage (ScopeStorage.cpp).
    BOOL HasMasterAssortment() const;
    BOOL LoadViewLocations(long viewId);
    BOOL SavePeriods();
    BOOL SaveLocations();
    BOOL SaveCategories();
    BOOL SaveBusinessView();
    struct ScopeWriter;
    BOOL DeleteScopeRows(int tableNo, BOOL bHistoryOnly);
    // Every row marked deleted and written; the first failure told and FALSE.
    BOOL DeleteRows(std::vector<std::unique_ptr<CData>>& rows);
    // Stores of the plan whose location left the scope lose their rows.
    BOOL DeleteStoresOutsideScope();
    // New rows of the plan, one per entry (application field, number), keys taken in one
    // block, the kind (932) when given.
    BOOL WriteRows(int tableNo, const std::vector<std::vector<std::pair<int, long>>>& rows, const char* lpszKind);
    // The rows inserted (or deleted by their keys) in batches; a failure told and FALSE.
    BOOL WriteBatch(const std::vector<std::unique_ptr<CData>>& rows, BOOL bInsert);
    BOOL CopyViewGroups();
    BOOL CopyViewHeaderFields();

    CLorvantiDb* m_Db = nullptr;
    CAssortmentDoc* m_Doc = nullptr;
    CPtrList m_Selections[kLists];
    CCellCursor* m_Cursors[kLists] = {};
    int m_CurrentList = 0;
    BOOL m_bInitialised = FALSE;
    CString m_PeriodType;
    CSpxList m_ScopeList;
    CComboBox m_BusinessViews;
    // What the next save writes besides the selections: a business view's groups, header
    // fields and the discarded master assortment, and the categories above the plan level.
    long m_PendingView = -1;
    BOOL m_bDropMaster = FALSE;
    long m_DropLevelsAbove = 0;
};
