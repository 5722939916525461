// CDestReturn: lists the destination names of tsyapp.destination (a set once per
// destination) and returns the name typed or chosen.
#pragma once

#include "afxwin.h"

class CDestReturn : public CDialog {
public:
    enum { IDD = 1007 };

    explicit CDestReturn(CWnd* pParent = nullptr);

    CString m_strName;   // after IDOK: the text of field 2000

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CListBox m_ctlNames;
};
