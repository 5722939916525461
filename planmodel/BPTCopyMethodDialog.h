// CBPTCopyMethodDialog ("BPT Copy Method"): asks whether a copied BPT becomes a new version of
// the same BPT (537) or a new BPT with coordinates the user picks (538), and whether its
// products and product affinity groups go with it. The caller fills the coordinates before
// DoModal and reads them, and the two check boxes, after it; IDCANCEL cancels the copy.
#pragma once

#include "afxwin.h"

class CBPTCopyMethodDialog : public CDialog {
public:
    enum { IDD = 483 };
    enum { IDC_NEW_VERSION = 537, IDC_NEW_BPT = 538, IDC_INCLUDE_PRODUCTS = 540, IDC_INCLUDE_AFFINITY = 1006 };

    explicit CBPTCopyMethodDialog(CWnd* pParent = nullptr);

    int m_bIncludeProducts = 1;
    int m_bIncludeAffinityGroups = 1;
    long m_lFixtureTypeId = 0;
    long m_lOrientationId = 0;
    int m_nLocationLevel = 0;
    long m_lLocationId = 0;
    long m_lMerchId = 0;
    int m_nMerchLevel = 0;  // counted from the product level (hierarchy level less 10)
    CString m_strLocationName;
    CString m_strMerchName;
    CString m_strFixtureTypeName;
    CString m_strOrientationName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The OK command does nothing: Enter presses the default button, New Version.
    void OnOK() override {}

    afx_msg void OnNewVersion();
    afx_msg void OnNewBPT();
    afx_msg void OnIncludeProducts();
    DECLARE_MESSAGE_MAP()
};
