// CBPTCoordinatesSelectionDialog ("Select BPT Coordinates"): the coordinates of a new BPT, a
// merchandise node, a location node, an orientation and a fixture type. IDOK only for
// coordinates that no BPT has yet.
#pragma once

#include "afxwin.h"

class CBPTCoordinatesSelectionDialog : public CDialog {
public:
    enum { IDD = 129 };
    enum {
        IDC_MERCHANDISE = 1000,
        IDC_LOCATION = 1001,
        IDC_ORIENTATION = 1004,
        IDC_FIXTURE = 1005,
        IDC_MERCHANDISE_NODE = 536,
        IDC_LOCATION_NODE = 475
    };

    explicit CBPTCoordinatesSelectionDialog(CWnd* pParent = nullptr);

    CComboBox m_cbOrientation;  // 1004
    CComboBox m_cbFixture;      // 1005
    int m_nOrientationIndex = 0;
    int m_nFixtureIndex = 0;
    long m_lFixtureTypeId = -1;
    long m_lOrientationId = -1;
    CString m_strFixtureTypeName;
    CString m_strOrientationName;
    int m_nLocationLevel = -1;
    long m_lLocationId = -1;
    long m_lMerchId = -1;
    int m_nMerchLevel = -1;  // counted from the product level
    CString m_strLocationName;
    CString m_strMerchName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnMerchandise();
    afx_msg void OnLocation();
    DECLARE_MESSAGE_MAP()

private:
    // Fills a drop-down list from a lookup query of id and name and selects the entry of the
    // name (letter case ignored). Raises CDBException.
    void FillList(CComboBox& list, LPCTSTR lpszSql, const CString& strSelect);
    void ShowMerchandise();
    void ShowLocation();
    // Whether a BPT has the coordinates already; raises CDBException.
    BOOL CoordinatesTaken() const;
};
