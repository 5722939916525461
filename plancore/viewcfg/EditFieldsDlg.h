// CEditFieldsDlg: the "Edit Field Attributes" dialog (template 149). It edits one column
// definition of a grid layout that the caller owns (usually a copy): the database field it
// shows, its title and width, whether it is shown, its summary kind and, where the cluster
// plans have level 25, its read-only flag. The summary kind and the read-only flag change the
// definition as they are clicked; the rest is written on OK.
#pragma once

#include "afxwin.h"

class CFieldDef;
class CFldList;
class CGridFormView;
class CTabgridView;

class CEditFieldsDlg : public CDialog {
public:
    enum { IDD = 149, kMaxTitle = 50, kMinWidth = 1, kMaxWidth = 256 };
    // The template's controls.
    enum {
        kTitle = 185,
        kWidth = 186,
        kHide = 188,
        kShow = 189,
        kDbFields = 197,
        kFormat = 199,
        kShowTotals = 394,
        kShowAverages = 396,
        kSummaryNone = 403,
        kReadOnly = 493
    };

    // The dialog on a definition and the fields offered for it (both borrowed); a grid form
    // view or tab grid view as parent is remembered as the host.
    CEditFieldsDlg(CDC* pDC, CFieldDef* pFieldDef, CFldList* pFieldList, CWnd* pParent = nullptr);
    ~CEditFieldsDlg() override;

    CFldList* m_pFieldList = nullptr;        // not owned
    CFieldDef* m_pFieldDef = nullptr;        // edited in place; not owned
    CGridFormView* m_pGridFormView = nullptr;  // the parent when it is one
    CTabgridView* m_pTabgridView = nullptr;    // the parent when it is one
    CComboBox m_ctlDbFields;   // 197: long names, the field id as item data
    CEdit m_ctlTitle;          // 185, at most 50 characters typed
    CButton m_btnHide;         // 188
    CButton m_btnNone;         // 403
    CButton m_btnTotals;       // 394
    CButton m_btnAverages;     // 396
    CButton m_btnReadOnly;     // 493, hidden unless the cluster plans have level 25
    CString m_strFormat;       // 199: the data type's name
    CString m_strTitle;        // 185
    int m_nShown = -1;         // 0 Hide, 1 Show
    int m_nWidth = 1;          // 186, 1 to 256

    // Loads the controls from the definition.
    void SetFields();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnButtonHide();
    afx_msg void OnButtonShow();
    afx_msg void OnCloseupDbFlds();
    afx_msg void OnButtonShowAverages();
    afx_msg void OnButtonShowTotals();
    afx_msg void OnButtonShowSummaryNone();
    afx_msg void OnCheckReadOnly();
    DECLARE_MESSAGE_MAP()
};
