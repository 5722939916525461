/*
 * Holds a page's template, caption and modified state, and gives the default answers to the calls
 * its sheet makes. The controls are loaded and saved with UpdateData as the page becomes active
 * and stops being so. The sheet sets m_pSheet when the page is added, and the page reports to it
 * with PSM messages once the sheet has a window.
 */
#include "dialog/PropertyPage.h"

#include "dialog/PropertySheet.h"
#include "resources/Resource.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { CommonConstruct(nullptr, 0); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize)
{
    CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
    // Set afterwards, because CommonConstruct writes its own default size.
    m_psp.dwSize = dwSize;
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize)
{
    CommonConstruct(lpszTemplateName, nIDCaption);
    m_psp.dwSize = dwSize;
}

CPropertyPage::~CPropertyPage()
{
    // The sheet keeps a plain pointer to the page, which has to be dropped before the page is
    // gone.
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->ForgetPage(this);
}

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption) { CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption); }

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption) { CommonConstruct(lpszTemplateName, nIDCaption); }

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    m_psp.dwSize = sizeof(PROPSHEETPAGE);
    m_psp.dwFlags = PSP_HASHELP;
    if (lpszTemplateName)
        SetTemplate(lpszTemplateName);
    // Follows SetTemplate, so that the record and the dialog name the same template.
    m_psp.pszTemplate = m_lpszTemplateName;
    if (nIDCaption && m_strCaption.LoadString(nIDCaption)) {
        // Points into m_strCaption, so the string has to stay unchanged as long as the record is
        // used.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertySheet* CPropertyPage::GetSheet() const { return m_pSheet; }

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Kept even without a sheet window: UpdateApplyButton reads it when the buttons are made.
    m_bModified = bChanged;
    if (CPropertySheet* pSheet = GetSheet(); pSheet && pSheet->GetSafeHwnd())
        pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

void CPropertyPage::CancelToClose()
{
    if (CPropertySheet* pSheet = GetSheet(); pSheet && pSheet->GetSafeHwnd())
        pSheet->SendMessage(PSM_CANCELTOCLOSE);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which loaded the controls already.
    if (m_bFirstSetActive) {
        // CreatePage sets this again for each new window of the page.
        m_bFirstSetActive = FALSE;
        return TRUE;
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

LRESULT CPropertyPage::OnWizardBack() { return 0; }

LRESULT CPropertyPage::OnWizardNext() { return 0; }

BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

BOOL CPropertyPage::PreTranslateMessage(MSG*) { return FALSE; }
