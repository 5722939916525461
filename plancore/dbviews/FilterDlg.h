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

#include <vector>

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
        // The merchandise and location choice of the BPT and automation results forms (25009).
        IDC_MERCHANDISE = 534,
        IDC_LOCATION = 535,
        IDC_MERCH_TEXT = 536,
        IDC_LOC_TEXT = 475,
    };
    enum { IDD_CHOICE = 25009 };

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

    // The merchandise and location choice of the BPT and automation forms; -1 none.
    int m_bBPTFilter = 0;
    int m_bAutomationFilter = 0;
    int m_bLayoutResults = 0;
    long m_nMerchMastId = 0;
    long m_nMerchTreeId = -1;
    CString m_strMerchText;
    int m_nMerchLevel = -1;
    long m_nLocId = -1;
    CString m_strLocText;
    int m_nLocLevel = -1;
    // BPT form: the tree ids of the lowest merchandise nodes under the choice, built at OK and Save.
    CString m_strMerchIdList;

    // The lowest merchandise level of the form (AUTO_MLP_LEVEL for the layout results,
    // AUTO_MERCH_LEVEL_LOW otherwise).
    int LowestMerchLevel() const;
    bool HasChoice() const { return m_bBPTFilter || m_bAutomationFilter; }
    // Rebuild the choice from the edited filter's conditions (the filter id is not used).
    void GetBPTMerchTreeFilter(long filterId, WORD fieldId, int columns);
    void GetBPTLocTreeFilter(long filterId);
    void GetMerchFilter(long filterId);
    void GetLocFilter(long filterId);
    // Appends to the list the tree ids of the lowest-level nodes under the node. Raises
    // CDBException.
    static void GetAllMerchandiseIDs(long mastId, long treeId, int depth, CString& list);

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
    virtual void OnMerchandise();
    virtual void OnLocation();
    afx_msg void OnMerchandiseClicked() { OnMerchandise(); }
    afx_msg void OnLocationClicked() { OnLocation(); }
    DECLARE_MESSAGE_MAP()

    // The choice emptied, and its boxes.
    void ResetChoice();
    struct Choice {
        long merchMastId, merchTreeId;
        int merchLevel;
        CString merchText;
        long locId;
        int locLevel;
        CString locText;
    };
    Choice CurrentChoice() const;
    // The merchandise choice of a level from a row (tree id, master id, name).
    void SetMerchChoice(int level, const std::vector<CString>& row);
    // Shows the choice's boxes and rebuilds it from the edited filter; at opening the caller's
    // choice is kept where the filter states none.
    void RebuildChoice(const Choice* opening);
    // The default location of fields 112 and 113; none when either is 0.
    void DefaultLocation();
    // The choice's conditions added to the edited filter; 0 when the merchandise could not be read.
    int AddChoiceConditions();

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

// The filter dialog of the BPT views: the merchandise choice is kept as the list of the lowest
// merchandise nodes under it, the location as level and id. The caller sets m_bBPTFilter.
class CBPTFilterDlg : public CFilterDlg {
public:
    CBPTFilterDlg(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree, HL_TYPE level,
                  CWnd* pParent);
};

// The filter dialog of the automation results views: one condition on the merchandise field of
// the chosen level and one on the store field of the chosen location level.
class CARVFilterDialog : public CFilterDlg {
public:
    CARVFilterDialog(CSavedFilter* pSavedFilter, CDataTree* pMerchTree, CDataTree* pLocTree, HL_TYPE level,
                     int bLayoutResults, CWnd* pParent);

protected:
    BOOL OnInitDialog() override;
    void OnClearFields() override;
};

// The application fields of the automation form's merchandise conditions, level 1 to N (the
// lowest level's is 202), at level N + 10 with entity 128; and of its location conditions, levels
// 1 to 4 at level 4.
WORD AutomationMerchField(int level, int lowest);
WORD AutomationLocField(int level);
