// CFilterDlg: the modal dialog in which the planner states which records a list or grid view
// loads: conditions on the fields of one level (the condition grid CFilterGrid), kept in a
// saved filter that can be saved for the user, the group or everybody, chosen again and made
// the default of its level and view type.
//
// The caller hands in a new copy of its saved filter; the dialog may replace it by a listed
// or the default filter (deleting the one it replaces). After DoModal the caller owns
// m_pSavedFilter: on IDOK it is the filter to apply, otherwise the caller deletes it.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CCfgMgr;
class CDataTree;
class CFilterGrid;
class CFldList;
class CGridCfg;
class CSavedFilter;

// The condition grid's layout takes the fields and sort fields the Field Selection dialog chose on
// its copy.
void TakeChosenFields(CGridCfg& cfg, const CGridCfg& chosen);

class CFilterDlg : public CDialog {
public:
    enum { IDD = 25008 };
    // Control ids of the template.
    enum : int {
        IDC_SAVED_FILTERS = 365,
        IDC_DEFAULT = 368,
        IDC_USER = 489,
        IDC_GROUP = 490,
        IDC_GLOBAL = 491,
        IDC_FILTER_GRID = 493,
        IDC_FIELDS = 134,
        IDC_SAVE = 148,
        IDC_CLEAR = 517,
        IDC_DELETE = 781,
        IDC_LATEST_POG = 783,
    };

    CFilterDlg(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree, HL_TYPE level,
               CWnd* pParent);
    CFilterDlg(UINT nIDTemplate, CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree,
               HL_TYPE level, CWnd* pParent);
    ~CFilterDlg() override;

    CFilterGrid* GetGrid() const { return m_pGrid; }
    // The scope code of the three "Retrieve by" boxes (0 none ... 7 all three).
    int ScopeCode() const;

    CDataTree* m_pMerchTree;      // kept for the caller
    CDataTree* m_pLocTree;        // kept for the caller
    CFilterGrid* m_pGrid = nullptr;
    CWnd* m_pParent;
    HL_TYPE m_nFieldLevel = static_cast<HL_TYPE>(0);
    HL_TYPE m_nLevel;
    unsigned long m_dwEntityMask = 0;
    int m_bUseEntityMask = 0;
    CSavedFilter* m_pSavedFilter;
    CComboBox m_cbSavedFilters;
    CButton m_btnDefault;
    int m_bLatestPOG = 0;
    int m_bAllowDefault = 1;
    CFldList* m_pFieldList = nullptr;  // owned
    int m_bCancelled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelchangeSavedFilters();
    afx_msg void OnSave();
    afx_msg void OnDefault();
    afx_msg void OnDelete();
    afx_msg void OnLogonUser();
    afx_msg void OnLogonGroup();
    afx_msg void OnLogonGlobal();
    virtual void OnClearFields();
    afx_msg void OnClearFieldsClicked() { OnClearFields(); }
    afx_msg void OnLatestPOG();
    // Field Selection on a copy of the filter's layout; on OK the grid lists the chosen fields.
    afx_msg void OnFields();
    DECLARE_MESSAGE_MAP()

    // Refills the list with the filters of the scope, keeping the selection when it is listed.
    void PopulateFilterSetComboBox(int scope);
    void UpdateDefault();
    // The grid shows the edited filter's layout and conditions.
    void SavedFilterToDlg();
    void ShowFilterInGrid();
    // The grid's rows as the filter's expression; 0 when the grid refused a value.
    int DlgToSavedFilter();
    // Takes the cells and the latest-planogram box; 0 when a value was refused.
    int CollectFilter();
    void EnableItem(int id, BOOL bEnable);
    void ReplaceSavedFilter(CSavedFilter* pFilter);
    void OnScopeClicked();

    CCfgMgr* CfgMgr() const;
    // The fields Field Selection offers for a layout of that view type (the caller's).
    CFldList* FieldListForSelection(UINT viewType) const;
};
