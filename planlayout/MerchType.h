// CMerchType: "Change Merchandise Type", the merchandise types that exist for a product's UPC
// and order code (each a merchandise row of its product master), the product's own chosen;
// OK switches the product to the chosen one as one undoable command.
#pragma once

#include "afxwin.h"

#include <vector>

class CCubeCell;

class CMerchType : public CDialog {
public:
    enum { IDD = 6392 };

    explicit CMerchType(CWnd* pParent = nullptr);

    CCubeCell* m_pCell = nullptr;  // the product
    CString m_strUPC;              // 529
    CString m_strOrderCode;        // 475

    // The statement that lists the merchandise types of the UPC and order code (an empty one
    // or "<NULL>" looked for as NULL), the values quoted.
    static CString LookupStatement(const CString& upc, const CString& orderCode);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CComboBox m_ctlMerchType;         // 528: the names, each with its merchandise row id
    std::vector<CString> m_MerchIds;  // the row ids as texts, parallel to the list
};
