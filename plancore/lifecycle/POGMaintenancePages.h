// The five pages of the planogram maintenance wizard (CPOGMaintenanceWizard): the job's name,
// kind, approval, new-version choice and effective date; the outgoing and incoming products,
// found through a condition grid; the planograms that hold them; the store assignments of
// those planograms; and the summary with the effective date of each assignment and the run
// option. A page that becomes active again reloads only what the earlier pages changed.
#pragma once

#include "lifecycle/MaintenanceChoices.h"
#include "lifecycle/MaintenanceJobs.h"

#include "HierarchyLevel.h"

#include "afxdb.h"
#include "afxdlgs.h"

#include <vector>

class CFilterExp;
class CFilterGrid;
class CLorvantiDb;
class CPOGMaintenanceWizard;
class CSavedFilter;
class CTessGridWnd;
class SECPopupCalendar;

class CPOGMaintenanceOptions : public CPropertyPage {
    DECLARE_DYNCREATE(CPOGMaintenanceOptions)
public:
    enum {
        IDD = 529,
        IDC_REPLACE = 180, IDC_ADD = 181, IDC_REMOVE = 182,
        IDC_NEW_VERSION = 476, IDC_AUTO_APPROVE = 831, IDC_EFFECTIVE_DATE = 832, IDC_JOB_NAME = 856,
    };

    CPOGMaintenanceOptions();
    explicit CPOGMaintenanceOptions(CLorvantiDb* pDb);
    ~CPOGMaintenanceOptions() override;

    // The job name as last read from the edit control, blanks at both ends trimmed.
    CString GetName() const
    {
        CString name = m_strJobName;
        return name.Trim();
    }
    maintenance::PM_TYPE GetType() const { return static_cast<maintenance::PM_TYPE>(m_nJobType); }
    BOOL GetAutoApprove() const { return m_bAutoApprove; }
    BOOL GetNewVersion() const { return m_bNewVersion; }
    COleDateTime GetEffectiveDate() const { return m_effectiveDate; }

    SECPopupCalendar* m_pCalendar = nullptr;   // the open pop-up calendar, null while closed

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnDatePopUp();
    afx_msg LRESULT OnCalDateSelected(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCalOK(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCalCancel(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChangeType();
    afx_msg void OnChangeNewVersion();
    afx_msg void OnChangeJobName();
    DECLARE_MESSAGE_MAP()

private:
    // Lead time ("POG Lead Time - Days") plus one day added to the effective date, shown.
    void GetDefaultStartDate();
    void ShowEffectiveDate();
    // UpdateData, once at a time (filling the edit tells of a change again).
    void Exchange(BOOL bSaveAndValidate);

    [[maybe_unused]] CLorvantiDb* m_pDb = nullptr;   // kept; the page reads nothing
    CWnd* m_pWizard = nullptr;
    CString m_strJobName;
    int m_nJobType = maintenance::kReplaceJob;
    BOOL m_bAutoApprove = TRUE;
    BOOL m_bNewVersion = FALSE;
    COleDateTime m_effectiveDate;
    COleDateTime m_dateBeforeCalendar;
    BOOL m_bExchanging = FALSE;
};

// The condition grid that the products and planograms pages share: the saved filter behind it,
// its set-up, the Fields... and Clear Values buttons and the filter taken from its rows.
class CMaintenanceConditions {
public:
    CMaintenanceConditions(HL_TYPE level, DWORD fieldMask);
    ~CMaintenanceConditions();
    CMaintenanceConditions(const CMaintenanceConditions&) = delete;
    CMaintenanceConditions& operator=(const CMaintenanceConditions&) = delete;

    // The grid of the page (control 839) set up over the saved filter.
    void Attach(CDialog& page);
    // The saved filter's expression into the grid.
    void SavedFilterToDlg();
    // The grid's rows as the saved filter's expression; FALSE when the grid refused a value.
    BOOL DlgToSavedFilter();
    // The Field Selection dialog on a copy of the filter's layout; OK takes it.
    void OnFields(CDialog& page);
    void OnClearValues();
    CSavedFilter* GetSavedFilter() const { return m_pSavedFilter; }
    CFilterGrid* GetGrid() const { return m_pGrid; }

private:
    void LoadGrid();

    HL_TYPE m_nLevel;
    DWORD m_dwFieldMask;
    CSavedFilter* m_pSavedFilter = nullptr;
    CFilterGrid* m_pGrid = nullptr;
};

class CPOGMaintenanceSelectProducts : public CPropertyPage {
    DECLARE_DYNCREATE(CPOGMaintenanceSelectProducts)
public:
    enum {
        IDD = 530,
        IDC_FIELDS = 134, IDC_FIND_OUTGOING = 833, IDC_FIND_INCOMING = 834, IDC_CLEAR_VALUES = 836,
        IDC_RETRIEVE = 837, IDC_SELECT_PRODUCT = 838, IDC_CONDITIONS = 839, IDC_OUTGOING = 840,
        IDC_REMOVE_INCOMING = 841, IDC_REMOVE_OUTGOING = 842, IDC_RETRIEVED = 843, IDC_INCOMING = 844,
    };

    CPOGMaintenanceSelectProducts();
    explicit CPOGMaintenanceSelectProducts(CLorvantiDb* pDb);
    ~CPOGMaintenanceSelectProducts() override;

    std::vector<stProduct> GetOutgoingProducts() const { return m_outgoing; }
    std::vector<stProduct> GetIncomingProducts() const { return m_incoming; }
    CSavedFilter* GetSavedFilter() const { return m_conditions.GetSavedFilter(); }
    CFilterGrid* GetConditionGrid() const { return m_conditions.GetGrid(); }
    CTessGridWnd* GetRetrievedGrid() const { return m_pRetrieved; }
    CTessGridWnd* GetOutgoingGrid() const { return m_pOutgoing; }
    CTessGridWnd* GetIncomingGrid() const { return m_pIncoming; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnDestroy();
    afx_msg void OnFields();
    afx_msg void OnClearValues();
    afx_msg void OnRetrieveProducts();
    afx_msg void OnSelectProduct();
    afx_msg void OnRemoveOutgoing();
    afx_msg void OnRemoveIncoming();
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RetrieveProducts();
    void EnableControls();
    // Removes the selected rows; TRUE when a row is left to become current.
    BOOL RemoveRows(CTessGridWnd* pGrid);
    void EmptyProductsGrid(CTessGridWnd* pGrid);
    CPOGMaintenanceWizard* Wizard() const;

    std::vector<stProduct> m_outgoing;
    std::vector<stProduct> m_incoming;
    CMaintenanceConditions m_conditions;
    CTessGridWnd* m_pRetrieved = nullptr;
    CTessGridWnd* m_pOutgoing = nullptr;
    CTessGridWnd* m_pIncoming = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    int m_nFindSide = 0;   // 0 outgoing, 1 incoming
    int m_nTypeShown = -1;
    CWnd* m_pWizard = nullptr;
};

// A recordset whose statements return at most the row limit (0: all), through the driver.
class CPMRecordset : public CRecordset {
    DECLARE_DYNAMIC(CPMRecordset)
public:
    explicit CPMRecordset(CDatabase* pDatabase = nullptr);
    ~CPMRecordset() override;
    void SetMaxRows(long lMaxRows) { m_lMaxRows = lMaxRows; }
    // The framework's options, then the row limit; a driver that refuses it raises
    // CDBException.
    void OnSetOptions(HSTMT hstmt) override;

private:
    long m_lMaxRows = 0;
};

class CPOGMaintenanceSelectPlanograms : public CPropertyPage {
    DECLARE_DYNCREATE(CPOGMaintenanceSelectPlanograms)
public:
    enum {
        IDD = 531,
        IDC_FIELDS = 134, IDC_INCLUDE = 135, IDC_EXCLUDE = 136, IDC_CLEAR_VALUES = 836, IDC_CONDITIONS = 839,
        IDC_RETRIEVE = 841, IDC_UNASSIGNED = 842, IDC_MATCH_ALL = 843, IDC_MATCH_ANY = 844, IDC_PLANOGRAMS = 846,
    };

    CPOGMaintenanceSelectPlanograms();
    explicit CPOGMaintenanceSelectPlanograms(CLorvantiDb* pDb);
    ~CPOGMaintenanceSelectPlanograms() override;

    std::vector<stPlanogram> GetPlanograms() const { return m_planograms; }
    CSavedFilter* GetSavedFilter() const { return m_conditions.GetSavedFilter(); }
    CTessGridWnd* GetPlanogramsGrid() const { return m_pGrid; }
    // The filter's conditions as " AND (...)\n" over the statement's aliases; empty without.
    static void WhereClauseFromFilter(const CFilterExp& filter, CString& clause);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnDestroy();
    afx_msg void OnFields();
    afx_msg void OnClearValues();
    afx_msg void OnRetrievePlanograms();
    afx_msg void OnInclude();
    afx_msg void OnExclude();
    afx_msg LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RetrievePlanograms();
    void EnableControls();
    void SetIncludeFlag(int bIncluded);
    void EmptyPlanogramsGrid();
    CPOGMaintenanceWizard* Wizard() const;

    std::vector<stPlanogram> m_planograms;
    std::vector<stProduct> m_outgoing;
    CMaintenanceConditions m_conditions;
    CTessGridWnd* m_pGrid = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    int m_nMatchMode = 0;   // 0 at least one outgoing product, 1 all of them
    BOOL m_bIncludeUnassigned = FALSE;
    CWnd* m_pWizard = nullptr;
};

class CPOGMaintenanceSelectLocations : public CPropertyPage {
    DECLARE_DYNCREATE(CPOGMaintenanceSelectLocations)
public:
    enum {
        IDD = 532,
        IDC_RETRIEVE = 847, IDC_INCLUDE = 848, IDC_EXCLUDE = 849, IDC_PLANOGRAMS = 851, IDC_ASSIGNMENTS = 853,
        IDC_NOTE = 854,
    };

    CPOGMaintenanceSelectLocations();
    explicit CPOGMaintenanceSelectLocations(CLorvantiDb* pDb);
    ~CPOGMaintenanceSelectLocations() override;

    std::vector<stAssignment> GetAssignments() const { return m_assignments; }
    void EnableNextButton(BOOL bEnable);
    void EnableBackButton(BOOL bEnable);
    CTessGridWnd* GetPlanogramsGrid() const { return m_pPlanogramsGrid; }
    CTessGridWnd* GetAssignmentsGrid() const { return m_pAssignmentsGrid; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnDestroy();
    afx_msg void OnRetrieveAssignments();
    afx_msg void OnInclude();
    afx_msg void OnExclude();
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridSelection(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL RetrieveAssignments();
    void LoadPlanogramsGrid();
    void EnableControls();
    void SetIncludeFlag(int bIncluded);
    void EmptyPlanogramsGrid();
    void EmptyAssignmentsGrid();
    CPOGMaintenanceWizard* Wizard() const;

    std::vector<stPlanogram> m_planograms;
    std::vector<stAssignment> m_assignments;
    CWnd* m_pWizard = nullptr;
    CTessGridWnd* m_pPlanogramsGrid = nullptr;
    CTessGridWnd* m_pAssignmentsGrid = nullptr;
    [[maybe_unused]] CLorvantiDb* m_pDb = nullptr;   // kept; it reads on the application's connection
};

class CPOGMaintenanceSummary : public CPropertyPage {
    DECLARE_DYNCREATE(CPOGMaintenanceSummary)
public:
    enum { IDD = 534, IDC_ASSIGNMENTS = 850, IDC_PLANOGRAMS = 851, IDC_RUN_NOW = 852, IDC_RUN_LATER = 853 };

    CPOGMaintenanceSummary();
    explicit CPOGMaintenanceSummary(CLorvantiDb* pDb);
    ~CPOGMaintenanceSummary() override;

    BOOL IsRunNow() const { return m_nRunOption == 0; }
    std::vector<stAssignment> GetDatedAssignments() const { return m_assignments; }
    void EnableNextButton(BOOL bEnable);
    void EnableBackButton(BOOL bEnable);
    CTessGridWnd* GetPlanogramsGrid() const { return m_pPlanogramsGrid; }
    CTessGridWnd* GetAssignmentsGrid() const { return m_pAssignmentsGrid; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    afx_msg void OnDestroy();
    afx_msg LRESULT OnTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LoadPlanogramsGrid();
    void LoadAssignmentsGrid();
    void EmptyPlanogramsGrid();
    void EmptyAssignmentsGrid();
    CPOGMaintenanceWizard* Wizard() const;

    std::vector<stPlanogram> m_planograms;
    std::vector<stAssignment> m_assignments;
    CWnd* m_pWizard = nullptr;
    CTessGridWnd* m_pPlanogramsGrid = nullptr;
    CTessGridWnd* m_pAssignmentsGrid = nullptr;
    [[maybe_unused]] CLorvantiDb* m_pDb = nullptr;   // kept; the page reads nothing
    int m_nRunOption = 0;   // 0 now, 1 later (batch)
    BOOL m_bNewVersionShown = TRUE;
    COleDateTime m_effectiveDateShown;
};
