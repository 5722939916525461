/*
 * Copies the current plan or cluster, either through CAsstNew in copy mode or as the next version
 * of the same id. The version path takes the document's header cell, looks up the last stored
 * version of its id, and saves a new cell together with the plan's rows in one transaction. Only
 * after the commit are the document's current key and the remembered header changed. The dialog
 * ends with IDOK when a copy was made and with 0 otherwise.
 */
#include "workflow/AsstSaveAs.h"

#include "workflow/AsstNew.h"
#include "workflow/PlanHeader.h"

#include "AssortmentDoc.h"

#include "CellCursor.h"
#include "CubeCell.h"

#include "DV.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

// IDC_CANCEL is 200, not the standard IDCANCEL, so the button needs its own entry to reach
// OnCancel.
BEGIN_MESSAGE_MAP(CAsstSaveAs, CDialog)
    ON_BN_CLICKED(IDC_NEW_ID, OnNewId)
    ON_BN_CLICKED(IDC_VERSION, OnVersion)
    ON_BN_CLICKED(IDC_CANCEL, OnCancel)
END_MESSAGE_MAP()

CAsstSaveAs::CAsstSaveAs(CLorvantiDb* pDb, CAssortmentDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_Db(pDb), m_Doc(pDoc)
{
}

void CAsstSaveAs::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_QUESTION, m_Question);
    DDX_Control(pDX, IDC_NEW_ID, m_NewIdButton);
}

BOOL CAsstSaveAs::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    m_Question.SetWindowText(bCluster ? "Would you like to create a new 'Version' or a new 'Cluster Id' for this cluster?"
                                      : "Would you like to create a new 'Version' or a new 'Assortment Id' for this "
                                        "assortment?");
    m_NewIdButton.SetWindowText(bCluster ? "Cluster Id" : "Assortment Id");
    return TRUE;
}

void CAsstSaveAs::OnCancel() { EndDialog(0); }

void CAsstSaveAs::OnNewId()
{
    // Key 0 with copy flag 1 asks for a new header copied from the current one. Any result but
    // IDOK is passed on as 0.
    CAsstNew dialog(m_Db, m_Doc, 0, 1, 0, this);
    EndDialog(dialog.DoModal() == IDOK ? IDOK : 0);
}

long CAsstSaveAs::LastVersion(const CString& id) const
{
    const int table = planheader::TableNo(m_Db, "TSYDATA.LV9SPX_MAST");
    const WORD idField = CFieldIdConv::AppField2MapField(892, table);
    const WORD versionField = CFieldIdConv::AppField2MapField(2, table);
    CCellCursor cursor(m_Db, HL_NONE);
    CDV idValue(DV_TEXT);
    idValue.SetString(id);
    CPtrList versions;
    // The lookup sorts on the version field and the loop keeps only the last value: versions 1, 2
    // and 5 give 5, so OnVersion makes 6. With no rows the result is 0 and the copy gets version
    // 1.
    cursor.DBLookupValues(idField, &idValue, versionField, versions, versionField, 1);
    long last = 0;
    while (!versions.IsEmpty()) {
        auto* pValue = static_cast<CDV*>(versions.RemoveHead());
        if (versions.IsEmpty())
            last = planheader::NumberOf(pValue);
        delete pValue;
    }
    return last;
}

void CAsstSaveAs::OnVersion()
{
    const CCubeCell* pSource = m_Doc ? m_Doc->FindAssortmentRecord() : nullptr;
    if (!pSource)
        return;
    m_Doc->m_AssortmentCode = planheader::CellText(pSource, planheader::Field(892));
    const long version = LastVersion(m_Doc->m_AssortmentCode) + 1;
    EndDialog(CreateVersion(*pSource, version) ? IDOK : 0);
}

BOOL CAsstSaveAs::CreateVersion(const CCubeCell& source, long version)
{
    CWaitCursor wait;
    CCubeCell* pCell = planheader::NewHeaderCell(*m_Doc);
    if (!pCell) {
        AfxMessageBox("Cube NOT created", MB_OK);
        return FALSE;
    }
    using planheader::Field;
    // The source's fields go in first, so that the values set below stand over anything copied.
    planheader::CopySourceFields(m_Db, *pCell, source);
    BOOL bMade = FALSE;
    long key = 0;
    // The header and the plan's rows copied to it: both, or neither.
    if (m_Db->BeginTrans()) {
        try {
            key = std::atol(CIdGen(m_Db).GetNextId(kPlanLevel, kPlanEntity));
            planheader::SetNumber(*pCell, Field(938), key);
            planheader::SetNumber(*pCell, Field(2), version);
            planheader::SetText(*pCell, Field(992), "P");
            planheader::StampUpdate(*pCell);
            pCell->SetCellState(CELL_NEW);
            // The rows are copied only once the header is saved, and the commit runs only when
            // both worked. A failure leaves bMade FALSE, and the open transaction is rolled back
            // below.
            bMade = pCell->Save() && m_Doc->OnExecuteCopyProcedure(key) && m_Db->CommitTrans();
        } catch (CDBException* e) {
            AfxMessageBox(e->m_strError, MB_OK);
            e->Delete();
            bMade = FALSE;
        }
        if (!bMade && m_Db->IsInTransaction())
            m_Db->Rollback();
    } else {
        AfxMessageBox("The copy could not be made: no transaction could be started.", MB_OK | MB_ICONSTOP);
    }
    if (!bMade) {
        planheader::DiscardNewCell(pCell);
        return FALSE;
    }
    pCell->ClearCellState();
    planheader::KeepNewCell(*m_Doc, pCell);
    CString last;
    last.Format("%s-%ld", static_cast<LPCTSTR>(m_Doc->m_AssortmentCode), version);
    CPreference::WriteSetting(m_Doc->m_bCluster ? "LAST_CLUSTER" : "LAST_ASSORTMENT", last);
    m_Doc->m_AssortmentId = key;
    return TRUE;
}
