// CGenericFilterDlg: the modal picker (template 5000) of one planogram ("Select Planogram") or
// one assortment plan ("Select Assortment Plan") from a grid of rows, whose columns (Fields
// ...) and filter (Filter ...) are edited in place. The filter and field selection dialogs
// are the application's, reached through CPublishServices. After IDOK the chosen row's id
// and name are in m_lSelectedId and m_strSelectedName.
#pragma once

#include "GXDefs.h"
#include "HierarchyLevel.h"

#include "afxwin.h"

#include <map>

class CCellCursor;
class CCubeCell;
class CCubeDoc;
class CData;
class CDV;
class CFieldDef;
class CFilterExp;
class CGridCfg;
class CGridSet;
class CLorvantiDb;
class CMapField;
class CSavedFilter;
class CTessGridWnd;

class CGenericFilterDlg : public CDialog {
public:
    enum { IDD = 5000 };
    enum : int { IDC_FILTER = 5001, IDC_FIELDS = 5002, IDC_GRID = 5003 };
    // The entity kinds the dialog picks.
    enum : DWORD { kPlanograms = 2, kAssortmentPlans = 0x100000 };

    CGenericFilterDlg(DWORD entity, CWnd* pParent);
    ~CGenericFilterDlg() override;

    long m_lSelectedId = 0;
    CString m_strSelectedName;
    WORD m_wKeyField = 0;   // the field ids of the name lookup on OK
    WORD m_wNameField = 0;

    CTessGridWnd* GetGrid() const { return m_pGrid; }
    CGridCfg* GetGridCfg() const { return m_pGridCfg; }
    // The saved filter of the dialog's level key; null before the first load.
    CSavedFilter* GetSavedFilter() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnFilter();
    afx_msg void OnFields();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool IsPlanograms() const { return m_dwEntity == kPlanograms; }
    // The planogram layout of the default grid set of type 51, or the plan layout built here.
    void TakeGridCfg();
    void BuildPlanGridCfg();
    void LoadPlanograms();
    void LoadAssortmentPlans(int bFirstLoad);
    void LoadRows(int bFirstLoad);
    void FillColumnCaptions();
    void LoadLookupMaps();
    // The column's shown state follows its field's.
    void ShowColumn(ROWCOL col, const CFieldDef& def);
    void SetPogCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue);
    void SetPlanCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue);
    // The text rules the two share: lookups, application fields 13 and 49 to 60, formatting.
    void SetCellText(ROWCOL row, ROWCOL col, const CFieldDef& def, const CDV* pValue);
    void AddRow(ROWCOL row, long id);
    void FreeRowData();
    CFilterExp* GetLevelFilter();
    // The condition of the first load: the plans of the logon user.
    CString LogonUserCondition() const;

    DWORD m_dwEntity;
    HL_TYPE m_levelKey;
    CCubeDoc* m_pDoc = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    CTessGridWnd* m_pGrid = nullptr;
    CGridSet* m_pGridSet = nullptr;  // the planograms' default set, one reference held
    CGridCfg* m_pGridCfg = nullptr;
    int m_bOwnsGridCfg = 0;
    std::map<int, CSavedFilter*> m_filters;  // by level key, owned
};
