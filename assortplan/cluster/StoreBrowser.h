// CStoreBrowser: the modeless "Store Browser" of a bubble view. It lists the fields of the store
// layout (configuration type 34, level 4) and shows their values for the stores picked in the
// view: one store's own values, or, for market-financial fields, the values per category of the
// plan and their total, summed (or averaged) over the picked stores. A category box narrows the
// category rows to one category, "Summary" hides them, "Fields" chooses the fields.
#pragma once

#include "afxwin.h"

#include <vector>

class CAssortmentDoc;
class CBubbleView;
class CGridCfg;
class CGridSet;
class CLorvantiDb;
class CStore;
class CTessGridWnd;

class CStoreBrowser : public CDialog {
public:
    enum { IDD = 800 };
    enum { IDC_GRID = 1035, IDC_FIELDS = 1036, IDC_CATEGORY = 1037, IDC_SUMMARY = 1038 };
    // The grid's hidden columns: row kind ("H" field, "D" category detail, "T" total), the
    // category id of a "D" row, the field id; then the value.
    enum { COL_KIND = 1, COL_CATEGORY = 2, COL_FIELD = 3, COL_VALUE = 4 };
    enum { kControlsHeight = 40 };

    // Creates the modeless dialog at once.
    CStoreBrowser(CAssortmentDoc* pDoc, CBubbleView* pOwner, CWnd* pParent);
    ~CStoreBrowser() override;

    // Every value cell blank, no picked store.
    void ClearStores();
    // Appends a picked store (a null one is ignored).
    void AddStore(CStore* pStore);
    // The value column for the picked stores, then the row filter.
    void ShowValues();
    void ApplyRowFilter();

    CTessGridWnd* GetGrid() const { return m_pGrid; }
    const std::vector<CStore*>& GetPickedStores() const { return m_PickedStores; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Escape and Enter neither end nor destroy the modeless dialog.
    void OnCancel() override;
    void OnOK() override;

    void BuildRows();
    void FillCategoryBox();
    // The row's value over the picked stores; false when nothing was counted.
    bool ComputeRowValue(DWORD row, class CDV& value);

    CAssortmentDoc* m_pDoc;  // not owned
    CTessGridWnd* m_pGrid = nullptr;
    CLorvantiDb* m_pDb = nullptr;
    CGridCfg* m_pGridCfg = nullptr;   // the set's
    CGridSet* m_pGridSet = nullptr;   // given back when the window goes
    std::vector<CStore*> m_PickedStores;  // borrowed
    CBubbleView* m_pOwner;
    int m_nCategories = 0;
    CComboBox m_CategoryBox;
    CButton m_SummaryBox;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnFields();
    afx_msg void OnFilterChanged();
    DECLARE_MESSAGE_MAP()
};
