// CScanSelectProductDlg: the "Select Product" list of the products a scanned code matched;
// each entry is a product's description with its merchandise method. The caller keeps the
// two arrays and takes the chosen index after OK.
#pragma once

#include "afxwin.h"

class CScanSelectProductDlg : public CDialog {
public:
    enum { IDD = 279 };

    // Descriptions and method texts of equal length, owned by the caller.
    CScanSelectProductDlg(const CStringArray* pDescriptions, const CStringArray* pMethods, CWnd* pParent = nullptr);

    // The item data of the entry selected last; 0 when the selection never changed.
    int GetChosenIndex() const { return m_nChosen; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Fills the list ("description [ method ] "), selects the first product's entry and lets
    // the list scroll to its longest entry.
    BOOL OnInitDialog() override;
    afx_msg void OnSelchangeProducts();
    DECLARE_MESSAGE_MAP()

    CListBox m_ctlProducts;
    const CStringArray* m_pDescriptions;
    const CStringArray* m_pMethods;
    int m_nChosen = 0;
};
