/*
 * Turns the planner's choice of how master assortment records come about into a run of the
 * document's procedure, or into none. OnInitDialog enables only the choices that the plan's
 * records and access flag allow, and OnOK acts on the checked one. The outcome is left in
 * m_bProceed on the paths that close the dialog; a return without EndDialog keeps it open for
 * another choice.
 */
#include "workflow/AssortmentTrigger.h"

#include "workflow/PlanHeader.h"

#include "AssortmentDoc.h"
#include "ClusterSplitterFrame.h"

#include "CellCursor.h"
#include "CubeCell.h"

#include "DV.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "shell/DbWinApp.h"

BEGIN_MESSAGE_MAP(CAssortmentTrigger, CDialog)
END_MESSAGE_MAP()

CAssortmentTrigger::CAssortmentTrigger(CAssortmentDoc* pDoc, CClusterSplitterFrame* pFrame, CWnd* pParent)
    : CDialog(IDD, pParent), m_Doc(pDoc), m_pFrame(pFrame)
{
}

void CAssortmentTrigger::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOW, m_NowButton);
    DDX_Control(pDX, IDC_BATCH, m_BatchButton);
    DDX_Control(pDX, IDC_UPDATE_NEW, m_UpdateNewButton);
    DDX_Control(pDX, IDC_UPDATE_HISTORY, m_UpdateHistoryButton);
    DDX_Control(pDX, IDC_EXISTING, m_ExistingButton);
}

// Looks the plan id up in its own column and ignores the value found, so the result is a plain
// existence test. A null connection or an unmapped key field also gives FALSE.
BOOL CAssortmentTrigger::HasRecords(CLorvantiDb* pDb, long planId)
{
    const WORD keyField = CFieldIdConv::AppField2MapField(938, kPlanLevel, 0x10000);
    if (!pDb || !keyField)
        return FALSE;
    CCellCursor cursor(pDb, HL_SECTION);
    CDV key(DV_LONG);
    key.SetNum(planId);
    CDV found;
    return cursor.DBLookupValue(keyField, &key, keyField, &found);
}

BOOL CAssortmentTrigger::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
        if (CCubeDoc* pGlobal = pApp->GetGlobalDocument())
            m_Db = pGlobal->GetDb();
    if (!m_Db && m_Doc)
        m_Db = m_Doc->GetDb();
    const BOOL bRecords = m_Doc && HasRecords(m_Db, m_Doc->m_AssortmentId);
    // Existing records are the default only while the document has no unsaved changes; a modified
    // plan starts on making them now, even when it has records.
    CButton& chosen = bRecords && !(m_Doc && m_Doc->IsModified()) ? m_ExistingButton : m_NowButton;
    chosen.SetCheck(BST_CHECKED);
    if (!bRecords)
        for (CButton* pButton : {&m_ExistingButton, &m_UpdateNewButton, &m_UpdateHistoryButton})
            pButton->EnableWindow(FALSE);
    if (m_Doc && m_Doc->GetAccessFlag()) {
        for (CButton* pButton : {&m_BatchButton, &m_UpdateNewButton, &m_UpdateHistoryButton, &m_NowButton})
            pButton->EnableWindow(FALSE);
        // The default above may have checked the now button, as on a modified plan with records.
        // That button is disabled by now, so the check has to move to the one button still
        // enabled.
        if (bRecords) {
            m_NowButton.SetCheck(BST_UNCHECKED);
            m_ExistingButton.SetCheck(BST_CHECKED);
        } else {
            // Nothing to use and nothing may be made of a plan opened read-only.
            m_NowButton.SetCheck(BST_UNCHECKED);
            GetDlgItem(IDOK)->EnableWindow(FALSE);
            SetDlgItemText(IDC_REASON, "The plan is read-only and has no records: they cannot be generated.");
        }
    }
    return TRUE;
}

// The existing-records button is not looked at: with it checked the result would be optionNow, so
// OnOK deals with it before calling this.
int CAssortmentTrigger::SelectedOption() const
{
    if (m_BatchButton.GetCheck() == BST_CHECKED)
        return optionBatch;
    if (m_UpdateNewButton.GetCheck() == BST_CHECKED)
        return optionUpdateNew;
    if (m_UpdateHistoryButton.GetCheck() == BST_CHECKED)
        return optionUpdateHistory;
    return optionNow;
}

void CAssortmentTrigger::OnOK()
{
    if (!m_Doc)
        return;
    // Using existing records writes nothing, so this choice is handled before the read-only test
    // and stays open to a read-only plan.
    if (m_ExistingButton.GetCheck() == BST_CHECKED) {
        m_bProceed = 1;
        EndDialog(IDOK);
        return;
    }
    if (m_Doc->GetAccessFlag())
        return;
    if (!m_pFrame)
        return;
    m_pFrame->OnSave();
    CCubeCell* pHeader = m_Doc->FindAssortmentRecord();
    if (!pHeader)
        return;
    const WORD stateField = planheader::Field(966);
    const int option = SelectedOption();
    if (option == optionBatch) {
        AfxMessageBox(CString("You have selected to generate the master ") + "assortment records in batch mode.  You " +
                          "cannot move to the master assortment screen " + "until this batch process has been run. " +
                          "Please return to the assortment setup screen " + "and select another assortment.",
                      MB_OK);
        m_bProceed = 0;
        EndDialog(IDCANCEL);
        // EndDialog only marks the dialog for closing, so the rest of this branch still runs and
        // stores 2, the batch option, in the header.
        if (stateField) {
            planheader::SetNumber(*pHeader, stateField, optionBatch);
            pHeader->Save();
        }
        return;
    }
    // A generation that failed (its error told) keeps the plan here.
    if (!m_Doc->OnExecuteCrMastAsstProcedure(option))
        return;
    m_bProceed = 1;
    if (stateField)
        planheader::SetNumber(*pHeader, stateField, 0);
    EndDialog(IDOK);
}

void CAssortmentTrigger::OnCancel()
{
    m_bProceed = 0;
    CDialog::OnCancel();
}
