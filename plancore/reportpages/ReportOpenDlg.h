// CReportOpenDlg: "Open Report Form" (template 447), the old-style file dialog that lists the
// report forms of a level in the folders of REPORTS_PATH by their titles. The chosen form's
// folder becomes REPORTS_PATH.
#pragma once

#include "HierarchyLevel.h"

#include "afxdlgs.h"

#include <string>
#include <vector>

class CReportOpenDlg : public CFileDialog {
public:
    enum { IDD = 447 };
    // A level of 0 lets the user choose the level (the top level first).
    CReportOpenDlg(HL_TYPE level, BOOL bOpenFileDialog, LPCTSTR lpszDefExt, DWORD dwFlags, LPCTSTR lpszFilter,
                   CWnd* pParentWnd);

    HL_TYPE m_level;
    CString m_strFileName;  // the chosen form's path after OK

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnFileNameOK() override;
    void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode) override;
    afx_msg void OnSelchangeForms();
    afx_msg void OnDblclkForms();
    afx_msg void OnCloseupLevel();
    DECLARE_MESSAGE_MAP()

private:
    // Lists the files of the standard list whose header makes them forms of the level.
    void FillFormList();

    CString m_strInitialFolder;
    CComboBox m_ctlLevels;
    CListBox m_ctlForms;
    std::vector<std::string> m_titles;  // by the form list's item data
};
