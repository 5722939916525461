// CPropertySheet: a window holding property pages, either with tabs and the OK, Cancel,
// Apply and Help buttons, or in wizard mode with Back, Next, Finish, Cancel and Help, one page
// after the other. Modal (DoModal, a nested loop) or modeless (Create).
#pragma once

#include "controls/TabCtrl.h"
#include "dialog/PropertyPage.h"

#include <functional>
#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Modal: IDOK, IDCANCEL or ID_WIZFINISH (or the code given to EndDialog); -1 when the
    // sheet could not be made.
    virtual INT_PTR DoModal();
    // Modeless: the sheet is shown at once; dwStyle -1 takes a sheet's usual styles.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    using CWnd::Create;
    // Ends a modal sheet with the code; hides a modeless one.
    void EndDialog(int nEndID);

    // Pages are borrowed: the caller keeps and deletes them. Pages may be added and removed
    // while the sheet is shown.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Before the sheet is shown: the page shown first. While shown: leaves the active page
    // (when its OnKillActive agrees) for the page given (when its OnSetActive agrees).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);

    // nStyle PSH_PROPTITLE: the caption reads "Properties for <text>".
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    // Makes the sheet a wizard (before it is shown).
    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    // PSWIZB_BACK, PSWIZB_NEXT, PSWIZB_FINISH, PSWIZB_DISABLEDFINISH.
    void SetWizardButtons(DWORD dwFlags);
    // Shows Finish with the text in place of Back and Next.
    void SetFinishText(LPCTSTR lpszText);
    // Presses a button as the user does (PSBTN_BACK ... PSBTN_HELP).
    BOOL PressButton(int nButton);
    // The tabs of a sheet that is not a wizard, or null.
    CTabCtrl* GetTabControl() const;

    // Called once the buttons exist: shows the first page. TRUE gives the focus to it.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL IsModal() const { return m_bModal; }
    BOOL ContinueModal() const { return m_bContinueModal; }

    PROPSHEETHEADER m_psh{};   // flags (PSH_WIZARD, PSH_NOAPPLYNOW, PSH_HASHELP ...), caption, start page
    CWnd* m_pParentWnd = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnOK();
    afx_msg void OnCancel();
    afx_msg void OnApplyNow();
    afx_msg void OnWizardBack();
    afx_msg void OnWizardNext();
    afx_msg void OnWizardFinish();
    afx_msg void OnHelpButton();
    afx_msg void OnTabChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTabChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleRemovePage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleUnchanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleCancelToClose(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetTitle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetWizButtons(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandlePressButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFinishText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleGetTabControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleGetCurrentPage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    BOOL CreateSheetWindow(CWnd* pOwner, DWORD dwStyle, DWORD dwExStyle);
    void CreateButtons();
    void LayOut();
    CString PageTitle(CPropertyPage* pPage) const;
    BOOL CreatePage(CPropertyPage* pPage);
    // Makes the page the active one when its OnSetActive agrees.
    BOOL ShowPage(int nPage);
    // From nPage on, in the direction (+1, -1), the first page that agrees to be active.
    BOOL MoveTo(int nPage, int nDirection);
    BOOL LeaveActivePage();
    BOOL ApplyPages();
    void ResetPages();
    void ShowWizardButtons();
    void UpdateApplyButton();
    void ForgetPage(CPropertyPage* pPage);
    friend class CPropertyPage;

    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tabCtrl;
    CString m_strCaption;
    CString m_strFinishText;
    CRect m_rectPage;   // where the pages sit, in the sheet's client coordinates
    int m_nActive = -1;
    DWORD m_dwWizButtons = PSWIZB_BACK | PSWIZB_NEXT;
    BOOL m_bModal = FALSE;
    BOOL m_bContinueModal = FALSE;
    int m_nModalResult = -1;
    unsigned m_nActivations = 0;   // pages made active so far
};

// A modal property sheet the test hooks (or an unattended run) act on: called inside the
// sheet's loop each time one of its pages has become active. An empty function removes the
// hook; returns the previous one.
using AFX_PROPERTY_SHEET_HOOK = std::function<void(CPropertySheet* pSheet)>;
AFX_PROPERTY_SHEET_HOOK AfxSetPropertySheetHook(AFX_PROPERTY_SHEET_HOOK hook);
AFX_PROPERTY_SHEET_HOOK AfxGetPropertySheetHook();
// TRUE while the sheet's modal loop runs.
BOOL AfxIsModalPropertySheet(const CPropertySheet* pSheet);
