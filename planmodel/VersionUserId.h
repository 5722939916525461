// CVersionUserId: asks whether a copied planogram or fixture assembly becomes a new version of
// the same id or gets a new id. DoModal gives 0 for "New Version", 1 for "New ID" and
// IDCANCEL for Cancel or Escape.
#pragma once

#include "afxwin.h"

class CVersionUserId : public CDialog {
public:
    enum { IDD = 713 };

    CVersionUserId(LPCTSTR lpszQuestion, CWnd* pParent = nullptr);

    CStatic m_stQuestion;
    CButton m_btnNewVersion;
    CButton m_btnNewId;
    CString m_strQuestion;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter presses the default button; there is no OK.
    void OnOK() override {}

    afx_msg void OnNewVersion();
    afx_msg void OnNewId();
    DECLARE_MESSAGE_MAP()
};
