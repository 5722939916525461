// CPackageContentDlg: one content entry of a distribution package (template 1026 "Edit
// Package Content"): its package template (a saved view of the entry's view type and level
// that the user may use), its header/footer set, its page orientation and, at the planogram
// section level, whether the section, its segments or both are printed.
#pragma once

#include "afxwin.h"

class CPackageContentDlg : public CDialog {
public:
    enum { IDD = 1026 };

    explicit CPackageContentDlg(CWnd* pParent = nullptr);

    CString m_strCurTemplate;   // the template to preselect; "<Select a Template>" for none
    int m_nLevelType;
    CString m_strViewType;
    CString m_strTemplate;      // in: as m_strCurTemplate; out: the chosen template's name
    CString m_strTemplateId;    // out: the id of the template last picked (empty: none)
    int m_nOrientation;         // 0 portrait, 1 landscape
    int m_nPrintOption;         // 0 section, 1 segments, 2 both; in 3: none; out -1: none
    CString m_strHFSet;         // the header/footer set's name ("<No Header/Footer>": none)
    CString m_strHFSetId;       // the set's id; -1 for none

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeTemplate();
    afx_msg void OnSelchangeHeaderFooter();
    afx_msg void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void FillTemplates();
    void FillHeaderFooterSets();

    CComboBox m_ctlTemplate;
    CComboBox m_ctlHFSet;
    CString m_strUserId;
    CString m_strGroupId;
    bool m_bHasHFSets = true;
};
