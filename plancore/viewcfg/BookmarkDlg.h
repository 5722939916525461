// CBookmarkDlg: picks one saved bookmark (a package template, to the user) by name among
// those of the ticked owner scopes, and deletes bookmarks that nothing uses. It only chooses:
// the caller opens or applies the chosen bookmark.
#pragma once

#include "viewcfg/Bookmark.h"

#include "afxwin.h"

class CBookmarkDlg : public CDialog {
    DECLARE_DYNAMIC(CBookmarkDlg)
public:
    enum { IDD = 28026 };

    explicit CBookmarkDlg(CWnd* pParent = nullptr);

    // Before DoModal; empty texts keep the template's.
    void SetDialogTitle(const CString& title) { m_strTitle = title; }
    void SetOKCaption(const CString& caption) { m_strOKCaption = caption; }
    void SetCancelCaption(const CString& caption) { m_strCancelCaption = caption; }
    // The Delete button's show command (SW_SHOW, the default, or SW_HIDE).
    void SetUseDelete(int nShow) { m_nUseDelete = nShow; }
    // Lists only bookmarks of the view type (include 1) or all but it (0); TSVFVIEW_NONE,
    // the default, lists every view bookmark but report pages.
    void SetTemplateType(TSVFVIEW_TYPE type) { m_TemplateType = type; }
    void SetIncludeType(int bInclude) { m_bIncludeType = bInclude; }
    // The line chosen first: the selected name, else the initial name, else the first line
    // (below a "<Select a Template>" line when the prompt is used).
    void SetInitialTemplateName(const CString& name) { m_strInitialTemplateName = name; }
    void SetSelectedTemplateName(const CString& name) { m_strSelectedTemplateName = name; }
    void SetUsePrompt(int bUse) { m_bUsePrompt = bUse; }

    // After OK: the chosen bookmark's id (-1 when none) and name.
    long GetSelectedTemplateID() const { return m_lSelectedTemplateID; }
    const CString& GetSelectedTemplateName() const { return m_strSelectedTemplateName; }
    const CString& GetInitialTemplateName() const { return m_strInitialTemplateName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnRetrieveBy();
    afx_msg void OnDelete();
    afx_msg void OnSelchangeTemplates();
    DECLARE_MESSAGE_MAP()

    // The owner scope of the ticked boxes (7 all three ... 0 none).
    int ScopeOfBoxes();
    void FillList(int scope);
    // Whether line 0 is the prompt line.
    BOOL HasPromptLine();
    // Greys Delete for a bookmark of the group or everybody the user has not the right to delete.
    void EnableDeleteForLine();

    CComboBox m_ctlTemplates;
    CString m_strTitle;
    CString m_strOKCaption;
    CString m_strCancelCaption;
    BOOL m_bIncludeType = FALSE;
    TSVFVIEW_TYPE m_TemplateType = TSVFVIEW_NONE;
    int m_nUseDelete = SW_SHOW;
    BOOL m_bUsePrompt = FALSE;
    long m_lSelectedTemplateID = -1;
    CString m_strSelectedTemplateName;
    CString m_strInitialTemplateName;
};
