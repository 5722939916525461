/*
 * Runs the wizard step that sets an instance's name and type, and a separate dialog that asks for
 * a free name. On activation the page copies the sheet's instance header into its controls. Next
 * reads them back and, if the mode differs from the header's, swaps the pages behind this one and
 * drops the selections. The header is written after that comparison, which needs its old type.
 */
#include "PlanogramModePage.h"

#include "InstanceNames.h"
#include "ModelingModule.h"
#include "ModelingWizardSheet.h"

#include "afxdb.h"
#include "window/MessageBox.h"

namespace {
constexpr int kInstanceNameEdit = 587;
constexpr int kLocationSpecificRadio = 588;
constexpr int kNewNameEdit = 780;
constexpr int kNameLimit = 30;
}  // namespace

IMPLEMENT_DYNAMIC(CSelectPlanogramModePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSelectPlanogramModePage, CPropertyPage)
    ON_EN_CHANGE(kInstanceNameEdit, OnChangeInstanceName)
END_MESSAGE_MAP()

CSelectPlanogramModePage::CSelectPlanogramModePage() : CPropertyPage(IDD) { EnsureModelingLoaded(); }

CSelectPlanogramModePage::CSelectPlanogramModePage(CDatabase* pDatabase) : CPropertyPage(IDD), m_pDatabase(pDatabase)
{
    EnsureModelingLoaded();
}

void CSelectPlanogramModePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kInstanceNameEdit, m_strInstanceName);
    // DDX_Radio counts from the first button of the group, so that button gives 0 and the one
    // after it 1.
    DDX_Radio(pDX, kLocationSpecificRadio, m_nModelingMode);
}

BOOL CSelectPlanogramModePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // EM_LIMITTEXT caps typing only; a longer name already in the header is still shown whole.
    SendDlgItemMessage(kInstanceNameEdit, EM_LIMITTEXT, kNameLimit);
    m_pSheet = dynamic_cast<CModelingWizardSheet*>(GetSheet());
    // The default mode's pages stand behind this one from the start.
    if (m_pSheet)
        for (CPropertyPage* pPage : m_pSheet->m_arrLocSpecificPages)
            m_pSheet->AddPage(pPage);
    return TRUE;
}

BOOL CSelectPlanogramModePage::OnSetActive()
{
    if (!m_pSheet)
        return CPropertyPage::OnSetActive();
    m_pSheet->EnableBackButton(0);
    m_strInstanceName = m_pSheet->m_pInstanceHeader->strName;
    m_nModelingMode = m_pSheet->m_pInstanceHeader->nType;
    UpdateData(FALSE);
    // MFC ignores control notifications during UpdateData, so OnChangeInstanceName has not run for
    // the loaded name and the button is set here.
    m_pSheet->EnableNextButton(!m_strInstanceName.IsEmpty());
    m_pSheet->SetUserChangedModelingMode(0);
    return CPropertyPage::OnSetActive();
}

void CSelectPlanogramModePage::ReadControls()
{
    UpdateData(TRUE);
    m_strInstanceName.Trim();
}

void CSelectPlanogramModePage::OnChangeInstanceName()
{
    if (!m_pSheet)
        return;
    ReadControls();
    if (m_strInstanceName.IsEmpty())
        m_pSheet->EnableNextButton(0);
    else if (m_strInstanceName.GetLength() == 1)
        m_pSheet->SetWizardButtons(PSWIZB_NEXT);
}

LRESULT CSelectPlanogramModePage::OnWizardNext()
{
    if (!m_pSheet)
        return CPropertyPage::OnWizardNext();
    ReadControls();
    m_pSheet->EnableBackButton(1);
    // With header type 0 and radio 1, the later pages are exchanged and the sections emptied. The
    // flag makes the segment template page drop its data too. An unchanged mode keeps everything
    // chosen so far.
    if (m_nModelingMode != m_pSheet->m_pInstanceHeader->nType) {
        AddPagesIntoSheet(m_pSheet, m_nModelingMode);
        m_pSheet->CleanLists();
        m_pSheet->m_vecSections.clear();
        m_pSheet->SetUserChangedModelingMode(1);
    }
    *m_pSheet->m_pnNavigateForward = 1;
    // As in AddPagesIntoSheet, any value but 0 counts as location-independent.
    m_pSheet->m_pInstanceHeader->nType = m_nModelingMode ? kLocationIndependent : kLocationSpecific;
    m_pSheet->m_pInstanceHeader->strName = m_strInstanceName;
    return CPropertyPage::OnWizardNext();
}

void CSelectPlanogramModePage::AddPagesIntoSheet(CModelingWizardSheet* pSheet, int nMode)
{
    // Removing from the end keeps index 0, this page, in place: with four pages the indexes go 3,
    // 2, 1.
    while (pSheet->GetPageCount() > 1)
        pSheet->RemovePage(pSheet->GetPageCount() - 1);
    if (pSheet->GetModelingWizardMode() == WizardMode_Edit)
        return;
    const auto& pages = nMode == 0 ? pSheet->m_arrLocSpecificPages : pSheet->m_arrLocIndependentPages;
    for (CPropertyPage* pPage : pages)
        pSheet->AddPage(pPage);
}

// ---------------------------------------------------------------------------------------------
// Instance name conflict

BEGIN_MESSAGE_MAP(CAddInstanceName, CDialog)
    ON_EN_CHANGE(kNewNameEdit, OnChangeName)
END_MESSAGE_MAP()

CAddInstanceName::CAddInstanceName(CString& name, CDatabase* pDatabase, CWnd* pParent)
    : CDialog(IDD, pParent), m_strName(name), m_pDatabase(pDatabase)
{
}

BOOL CAddInstanceName::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(kNewNameEdit, EM_LIMITTEXT, kNameLimit);
    if (CWnd* pEdit = GetDlgItem(kNewNameEdit))
        GotoDlgCtrl(pEdit);
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(FALSE);
    // FALSE tells the framework that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

CString CAddInstanceName::TrimmedName() const
{
    CString name;
    if (CWnd* pEdit = GetDlgItem(kNewNameEdit))
        pEdit->GetWindowText(name);
    name.Trim();
    return name;
}

void CAddInstanceName::OnChangeName()
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(!TrimmedName().IsEmpty());
}

void CAddInstanceName::OnOK()
{
    const CString name = TrimmedName();
    if (name.IsEmpty())
        return;
    bool taken = true;
    // If the lookup fails, the dialog stays open and the name is not accepted. An MFC exception
    // caught by pointer must be released with Delete.
    try {
        taken = InstanceNameTaken(m_pDatabase, name);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return;
    }
    if (taken) {
        AfxMessageBox("Instance Name Already Exists", MB_OK);
        GotoDlgCtrl(GetDlgItem(kNewNameEdit));
        return;
    }
    // m_strName refers to the caller's string, which must outlive the dialog. It is written only
    // here, so Cancel leaves it as it was.
    m_strName = name;
    EndDialog(IDOK);
}
