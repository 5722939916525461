// COpenPogAssignDlg: the modal "Open Planogram Assignments" dialog (template 473) shown before
// the assignment list opens for a location: which assignments (all, approved, assigned or
// current) and a set-date range, proposed from the store's last and next set dates.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

class COpenPogAssignDlg : public CDialog {
public:
    enum { IDD = 473 };

    explicit COpenPogAssignDlg(CWnd* pParent = nullptr);
    ~COpenPogAssignDlg() override;

    COleDateTime GetFromDate() const { return m_fromDate; }
    COleDateTime GetToDate() const { return m_toDate; }
    // 0 all, 2 approved, 1 assigned, 4 current.
    long GetDateMethod() const { return m_nDateMethod; }

    CDateTimeCtrl m_ctlToDate;    // 527
    CDateTimeCtrl m_ctlFromDate;  // 526
    COleDateTime m_fromDate;
    COleDateTime m_toDate;
    int m_nStatus = 1;            // combo index: 0 All, 1 Approved, 2 Assigned, 3 Current
    COleDateTime m_defaultFromDate;
    COleDateTime m_defaultToDate;
    long m_nDateMethod = 2;
    int m_nLevel = 0;             // the location's hierarchy level, set by the caller
    long m_lLocationId = 0;       // and its id

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSelchangeComboPlanoType();
    DECLARE_MESSAGE_MAP()

private:
    // The store's set dates of the location; false when there is no store row.
    bool ReadStoreDates(COleDateTime& lastSet, COleDateTime& newSet);
};
