// CSkuReplacement: the modal "SKU Replacement" dialog (template 140) of the plan window. The
// left grid lists the plan's model SKUs, the right one the live SKUs a filter of the planner's
// selects; Replace points the plan's master-assortment rows of the left row's SKU at the right
// row's SKU, and adds the live SKU's category to the plan first when the plan lacks it.
#pragma once

#include "dialog/Dialog.h"
#include "controls/Button.h"

#include "CfgSet.h"

class CAssortmentDoc;
class CFilterExp;
class CGridCfg;
class CGridSet;
class CLorvantiDb;
class CSavedFilter;
class CTsyDlgGrid;

class CSkuReplacement : public CDialog {
    DECLARE_DYNCREATE(CSkuReplacement)
public:
    enum { IDD = 140, IDC_REPLACE = 1050, IDC_MODEL_FILTER = 1053, IDC_LIVE_FILTER = 1054, IDC_MODEL_GRID = 1055,
           IDC_LIVE_GRID = 1056 };
    // The grids' hidden columns: product id, category at the plan's level, merchandise key.
    enum { kProductCol = 1, kCategoryCol = 2, kMerchCol = 3, kFirstFieldCol = 4 };
    enum { kGridSetType = 35, kMaxRowsString = 4001 };

    CSkuReplacement();
    explicit CSkuReplacement(CAssortmentDoc* pDoc);
    ~CSkuReplacement() override;

    void SetAssortmentId(long id) { m_lAssortmentId = id; }

    // The map field of the product's category at the plan's category level (1 to 10); 0.
    WORD GetCategoryFieldId() const;
    // Fills a grid from the filter's rows, at most maxRows of them (0: all).
    void LoadGrid(const CFilterExp& filter, CTsyDlgGrid* pGrid, unsigned maxRows);
    // Adds the category to the plan's categories (TSYDATA.SPX_CAT) inside the caller's
    // transaction; FALSE when the row could not be written.
    BOOL AddCategoryToPlan(long categoryId);

    afx_msg void OnReplace();
    afx_msg void OnModelSkuFilter();
    afx_msg void OnLiveSkuFilter();
    afx_msg LRESULT OnGridSelChange(WPARAM wParam, LPARAM lParam);

    CButton m_btnReplace;
    CButton m_btnModelFilter;
    CButton m_btnLiveFilter;
    int m_bReplaced = 0;
    CString m_strSkuFieldName;
    long m_lModelSkuId = 0;
    long m_lLiveSkuId = 0;
    CLorvantiDb* m_pDb = nullptr;     // the global document's; borrowed
    CAssortmentDoc* m_pDoc = nullptr;  // borrowed
    long m_lAssortmentId = 0;
    int m_bAskModelFilter = 0;
    CTsyDlgGrid* m_pModelGrid = nullptr;  // the template's windows
    CTsyDlgGrid* m_pLiveGrid = nullptr;
    CGridCfg* m_pGridCfg = nullptr;       // the grid set's
    CGridSet* m_pGridSet = nullptr;       // owned
    CSavedFilter* m_pModelFilter = nullptr;
    CSavedFilter* m_pLiveFilter = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void InitGrids(const CString& fieldName);
    void LoadGridLayout(CFGMGR_TYPES type);
    // The category list's text of a category at the plan's level, as "<892> - <201>"; FALSE
    // when it could not be read.
    BOOL ReadCategoryText(long categoryId, CString& text, BOOL& found);
    // The text a product row shows for a field of the layout.
    CString FieldText(const class CCellCursor& cursor, WORD fieldId);
    // The text of the product field 437 of a product id (the message of a refused live SKU).
    CString SkuText(long productId);
    DECLARE_MESSAGE_MAP()
};
