// CPropertyPage: one page of a property sheet, a child dialog made from its template when
// the sheet first shows it. The sheet calls the page's handlers as the user moves between
// pages and presses the sheet's buttons.
#pragma once

#include "dialog/Dialog.h"
#include "win32/PropSheet.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
    ~CPropertyPage() override;

    // For pages made with the default constructor: the template and the tab's caption (a
    // string id; 0 keeps the template's caption).
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);

    // Marks the page changed (the sheet's Apply becomes usable) or unchanged.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // Changes the sheet's Cancel button to Close and disables it: the changes cannot be undone.
    void CancelToClose();

    // The page becomes the active one (FALSE: the sheet passes on to the next page in the
    // direction of travel). The base loads the controls again (DDX) after the first time.
    virtual BOOL OnSetActive();
    // The page is about to stop being the active one; the base saves and validates its
    // controls (FALSE keeps it active).
    virtual BOOL OnKillActive();
    // OK or Apply: the base calls OnOK and returns TRUE (FALSE keeps the sheet open on this page).
    virtual BOOL OnApply();
    // Cancel: the base calls OnCancel.
    virtual void OnReset();
    // Called by OnApply and OnReset; the bases do nothing (the sheet, not the page, ends).
    void OnOK() override;
    void OnCancel() override;
    // Cancel was pressed: FALSE refuses it.
    virtual BOOL OnQueryCancel();
    // Wizard buttons: 0 goes to the previous or next page, -1 stays, a template id goes to
    // the page made from that template.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // Finish: TRUE ends the wizard with ID_WIZFINISH, FALSE keeps it open.
    virtual BOOL OnWizardFinish();

    // The dialog keys of a page are the sheet's (Enter presses its default button).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGE m_psp{};   // the page's record: template, title and flags (PSP_HASHELP ...)

protected:
    // The sheet that holds the page, or null.
    CPropertySheet* GetSheet() const;

private:
    void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption);

    CString m_strCaption;
    CPropertySheet* m_pSheet = nullptr;   // the sheet the page was added to
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bModified = FALSE;
    friend class CPropertySheet;
};
