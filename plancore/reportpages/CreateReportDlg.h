// CCreateReportDlg: "Create New Report" (448): the level a new report form is made for.
#pragma once

#include "HierarchyLevel.h"

#include "afxwin.h"

class CCreateReportDlg : public CDialog {
public:
    enum { IDD = 448 };
    explicit CCreateReportDlg(HL_TYPE level, CWnd* pParent = nullptr);

    HL_TYPE m_level;            // the chosen level
    CString m_strReportName;    // the name passed on (the name field is hidden: empty)

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCloseupLevel();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_ctlLevels;
};
