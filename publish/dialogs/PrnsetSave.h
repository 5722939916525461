// CPrnsetSave: makes a new, empty distribution package from a typed name: the next id of the
// packages' key counter, and one level row for each level 1 to 10 with ids of the levels'
// counter (CIdGen; the counters keep the "printsets" and "printlvls" rows of tsyapp.sequence
// at the last ids given).
#pragma once

#include "afxwin.h"

class CPrnsetSave : public CDialog {
public:
    enum { IDD = 1004 };

    explicit CPrnsetSave(CWnd* pParent = nullptr);

    CString m_strName;         // the package name (edit 2000)
    int m_nPrintsetId;         // out: the package made
    CString m_strPrintsetId;   // out: the same id as text

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CListBox m_ctlNames;
};
