// CAssortmentAddCopy: the modal dialog (template 20100) in which a planner enters the SKU the
// master assortment grid is about to add ("Add a Product") or copy from the selected one
// ("Copy a Product"): UPC, order code, merchandise type, description and, when adding, the
// category (the "Set Category Data" dialog); when copying, whether the financial data goes
// along. It checks the required entries and refuses a key the products already hold; it
// writes nothing itself.
#pragma once

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/Static.h"
#include "dialog/Dialog.h"

#include <memory>

class CAssortmentDoc;
class CData;
class CDataDef;
class CLorvantiDb;

class CAssortmentAddCopy : public CDialog {
public:
    enum {
        IDD = 20100,
        IDC_UPC = 20110,
        IDC_ORDER_CODE = 550,
        IDC_DESCRIPTION = 20103,
        IDC_COPY_FINANCIAL = 20111,
        IDC_CATEGORY = 1052,
        IDC_MERCH_TYPE = 20102,
        IDC_UPC_LABEL = 20105,
        IDC_ORDER_CODE_LABEL = 20106,
        IDC_DESCRIPTION_LABEL = 20108,
        IDC_MERCH_TYPE_LABEL = 20107,
    };

    CAssortmentAddCopy(int bAdd, CAssortmentDoc* pDoc, CWnd* pParent);
    ~CAssortmentAddCopy() override;

    void FillMerchTypes();
    int ValidateEntries();
    int CheckUnique();
    // The entity of the merchandise type field: the separate merchandise table's when the
    // installation keeps one (SEPARATE_MERCH_TABLE), else the product's.
    static DWORD MerchTypeEntity();

    CEdit m_editUpc;
    CEdit m_editOrderCode;
    CEdit m_editDescription;
    CButton m_chkCopyFinancial;
    CButton m_btnCategory;
    CComboBox m_cmbMerchType;
    CStatic m_lblUpc;
    CStatic m_lblOrderCode;
    CStatic m_lblDescription;
    CStatic m_lblMerchType;
    int m_bCategoryChosen = 0;
    int m_bCategoryCreated = 0;
    CString m_strUpc;
    CString m_strDescription;
    CString m_strOrderCode;
    int m_bAdd;
    long m_lMerchType = -1;
    long m_lCategoryId = -1;
    int m_bCopyFinancial = 0;
    std::unique_ptr<CDataDef> m_pCategoryDef;
    std::unique_ptr<CData> m_pCategoryRow;
    CLorvantiDb* m_pDb = nullptr;
    CAssortmentDoc* m_pDoc;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A required entry is missing: its label and " is a required field.".
    int Required(CStatic& label);
    afx_msg void OnCategory();
    afx_msg void OnKillFocusOrderCode();
    DECLARE_MESSAGE_MAP()
};
