/*
 * Creates, copies or edits a plan or cluster header through a dialog. A key above 0 edits the
 * document's current record; key 0 makes a new one, filled first from the current record in copy
 * mode. OnInitDialog fills the lists before ShowHeader selects entries in them by code. OnOK
 * validates, obtains the cell and passes it to WriteHeader, which moves the controls' values into
 * it and saves it with its dependent rows in one transaction. Only after that succeeds is the
 * header remembered as the last one used and the dialog closed with IDOK.
 */
#include "workflow/AsstNew.h"

#include "workflow/PlanHeader.h"

#include "AssortmentDoc.h"

#include "CellCursor.h"
#include "CubeCell.h"
#include "Plane.h"

#include "DV.h"
#include "DataDef.h"
#include "IdGen.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapField.h"
#include "SchemaMapping.h"

#include "Preference.h"

#include "afxdb.h"

#include <cstdlib>

// Refused in ids and descriptions; the single quote is tested separately in Validate. The hyphen
// is in the set, so an id checked here cannot blur the "id-version" text that OnOK stores.
const char* const CAsstNew::kSpecialCharacters = "@~!@#$%^&*()+-=/<>;";

BEGIN_MESSAGE_MAP(CAsstNew, CDialog)
END_MESSAGE_MAP()

namespace {

// WriteHeader indexes this by its status number: 0 active, 1 inactive, 2 in progress. The order
// must stay in step with the numbers set there.
const char* const kAsstNewStatusCodes[3] = {"A", "I", "P"};

// Fills a list from a lookup table's rows (ordered by the text field, rows without text left
// out); a database error is told and leaves the list empty.
void FillLookupList(CLorvantiDb* pDb, CComboBox& box, int table, WORD textField, WORD codeField)
{
    box.ResetContent();
    // A table or field that cannot be resolved leaves the box empty, without a message.
    if (!pDb || !table || !textField || !codeField)
        return;
    CDataDef def(pDb, table);
    CCellCursor cursor(pDb, HL_NONE);
    cursor.SetSQLFields(&def, 0, 0, 0);
    cursor.SetSort(textField, 1);
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            const CDV* pText = cursor.GetValue(textField);
            if (!pText || pText->IsNull())
                continue;
            // The code is attached to the index AddString returns, not to a running count, because
            // a sorted box may insert the entry at a different position and skipped rows would
            // shift the count.
            box.SetItemData(box.AddString(pText->GetString()),
                            static_cast<DWORD_PTR>(planheader::NumberOf(cursor.GetValue(codeField))));
        }
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        // Rows read before the error are dropped, so a partial list cannot pass for the whole one.
        box.ResetContent();
    }
}

// The entry whose item data is the code; none selected when no entry has it.
void SelectByData(CComboBox& box, long code)
{
    // Clearing first means an unknown code does not leave an earlier selection standing. If two
    // entries carry the same code, the first one is selected.
    box.SetCurSel(-1);
    for (int i = 0; i < box.GetCount(); ++i)
        if (static_cast<long>(box.GetItemData(i)) == code) {
            box.SetCurSel(i);
            return;
        }
}

// FindOneOf gives the position of the first match or -1, so a match at position 0 counts as well.
BOOL HasSpecialCharacter(const CString& text) { return text.FindOneOf(CAsstNew::kSpecialCharacters) >= 0; }

}  // namespace

CAsstNew::CAsstNew(CLorvantiDb* pDb, CAssortmentDoc* pDoc, long key, int bCopy, int bStatusOnly, CWnd* pParent)
    : CDialog(IDD, pParent), m_Db(pDb), m_Key(key), m_Doc(pDoc), m_CopyMode(bCopy), m_StatusOnly(bStatusOnly)
{
}

void CAsstNew::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ID, m_IdEdit);
    DDX_Control(pDX, IDC_DESCRIPTION, m_DescriptionEdit);
    DDX_Control(pDX, IDC_MERCHANT, m_MerchantBox);
    DDX_Control(pDX, IDC_TYPE, m_TypeBox);
    DDX_Control(pDX, IDC_TYPE_LABEL, m_TypeLabel);
    DDX_Control(pDX, IDC_ACTIVE, m_ActiveButton);
    DDX_Control(pDX, IDC_INACTIVE, m_InactiveButton);
    DDX_Control(pDX, IDC_IN_PROGRESS, m_InProgressButton);
    DDX_Control(pDX, IDC_ID_LABEL, m_IdLabel);
    DDX_Control(pDX, IDC_DESCRIPTION_LABEL, m_DescriptionLabel);
    DDX_Control(pDX, IDC_PLAN, m_PlanBox);
    DDX_Control(pDX, IDC_PLAN_LABEL, m_PlanLabel);
}

BOOL CAsstNew::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    // Clusters and copies do not show the type and financial plan. The hidden type box is still
    // filled and may hold a selection, which WriteHeader has to allow for.
    const BOOL bShowPlanFields = !bCluster && !m_CopyMode;
    for (CWnd* pControl : {static_cast<CWnd*>(&m_TypeBox), static_cast<CWnd*>(&m_TypeLabel),
                           static_cast<CWnd*>(&m_PlanBox), static_cast<CWnd*>(&m_PlanLabel)})
        pControl->ShowWindow(bShowPlanFields ? SW_SHOW : SW_HIDE);
    m_IdLabel.SetWindowText(bCluster ? "Cluster Id" : "Assortment Id");
    m_DescriptionLabel.SetWindowText(bCluster ? "Cluster Description" : "Assortment Description");
    if (bCluster)
        SetWindowText(m_Key == 0 ? "New Cluster" : "Edit Cluster");
    else
        SetWindowText(m_Key == 0 ? "New Assortment" : "Edit Assortment");

    const int planTable = planheader::TableNo(m_Db, "TSYDATA.LV9SPX_MAST");
    // Typing is limited to the length of the mapped column for the id (892) and the description
    // (29). A field without a mapping or a length sets no limit.
    for (auto [pEdit, appField] : {std::pair{&m_IdEdit, 892}, std::pair{&m_DescriptionEdit, 29}})
        if (const CMapField* pField = planheader::MapFieldOf(m_Db, CFieldIdConv::AppField2MapField(appField, planTable)))
            if (pField->GetLength() > 0)
                pEdit->LimitText(static_cast<UINT>(pField->GetLength()));

    // The lists must be filled before ShowHeader runs, because it selects by searching their item
    // data; in empty boxes every selection would fail.
    FillMerchants();
    FillTypes();
    FillPlans();
    if (m_Key > 0)
        ShowHeader();
    else {
        // A new header starts with the first type and In Progress. The merchant is left
        // unselected, so Validate makes the planner choose one.
        if (m_TypeBox.GetCount() > 0)
            m_TypeBox.SetCurSel(0);
        m_InProgressButton.SetCheck(BST_CHECKED);
    }
    if (m_StatusOnly)
        for (CWnd* pControl : {static_cast<CWnd*>(&m_IdEdit), static_cast<CWnd*>(&m_DescriptionEdit),
                               static_cast<CWnd*>(&m_MerchantBox), static_cast<CWnd*>(&m_TypeBox),
                               static_cast<CWnd*>(&m_PlanBox)})
            pControl->EnableWindow(FALSE);
    return TRUE;
}

void CAsstNew::FillMerchants()
{
    const int table = planheader::TableNo(m_Db, "TSYDATA.MERCHANT_LKUP");
    FillLookupList(m_Db, m_MerchantBox, table, CFieldIdConv::AppField2MapField(921, table),
                   CFieldIdConv::AppField2MapField(920, table));
}

// Reads the document's own open type cursor instead of running a query. The walk leaves that
// shared cursor at its end, so any other reader has to move it back first, as this one does.
void CAsstNew::FillTypes()
{
    m_TypeBox.ResetContent();
    CCellCursor* pTypes = m_Doc ? m_Doc->m_pTypeCursor : nullptr;
    if (!pTypes || !pTypes->IsOpen())
        return;
    const WORD codeField = CFieldIdConv::AppField2MapField(920, m_Doc->m_TypeTable);
    const WORD nameField = CFieldIdConv::AppField2MapField(921, m_Doc->m_TypeTable);
    try {
        pTypes->MoveFirst();
        for (; !pTypes->IsEOF(); pTypes->MoveNext())
            m_TypeBox.SetItemData(m_TypeBox.AddString(planheader::TextOf(pTypes->GetValue(nameField))),
                                  static_cast<DWORD_PTR>(planheader::NumberOf(pTypes->GetValue(codeField))));
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
    }
}

void CAsstNew::FillPlans()
{
    // These two are already map field ids and go to FillLookupList as they are, unlike the
    // merchant fields, which are converted for their table first.
    const WORD nameField = 55602;
    const WORD idField = 55601;
    FillLookupList(m_Db, m_PlanBox, planheader::TableNo(m_Db, "TSYDATA.GLOBALPLAN"), nameField, idField);
}

// Shows the document's current record; m_Key is not used to find it, so the two must refer to the
// same header.
void CAsstNew::ShowHeader()
{
    const CCubeCell* pCell = m_Doc ? m_Doc->FindAssortmentRecord() : nullptr;
    if (!pCell)
        return;
    using planheader::Field;
    m_IdEdit.SetWindowText(planheader::CellText(pCell, Field(892)));
    m_DescriptionEdit.SetWindowText(planheader::CellText(pCell, Field(29)));
    const CString status = planheader::CellText(pCell, Field(992));
    // Any status other than "A" or "I", an empty one included, shows as In Progress.
    CButton& checked = status == "A" ? m_ActiveButton : status == "I" ? m_InactiveButton : m_InProgressButton;
    checked.SetCheck(BST_CHECKED);
    // Kept so that WriteHeader can tell whether the planner changed the type.
    m_OldType = static_cast<int>(planheader::CellNumber(pCell, Field(903)));
    SelectByData(m_TypeBox, m_OldType);
    SelectByData(m_MerchantBox, planheader::CellNumber(pCell, Field(926)));
    SelectByData(m_PlanBox, planheader::CellNumber(pCell, planheader::kFinancialPlanField));
}

CString CAsstNew::Text(int nId) const
{
    CString text;
    GetDlgItemText(nId, text);
    return text;
}

// Looks for any row with the same id and the same kind (field 973: 1 for a cluster, 0 for a plan),
// whatever its version. A cluster and a plan may therefore share an id.
BOOL CAsstNew::IdTaken(const CString& id)
{
    const int table = planheader::TableNo(m_Db, "TSYDATA.LV9SPX_MAST");
    CDataDef def(m_Db, table);
    CCellCursor cursor(m_Db, HL_NONE);
    cursor.SetSQLFields(&def, 0, 0, 0);
    CDV idValue(DV_TEXT);
    idValue.SetString(id);
    cursor.AddWhere(CFieldIdConv::AppField2MapField(892, table), &idValue, 1, 0, 0, 0);
    CDV kind(DV_LONG);
    kind.SetNum(static_cast<long>(m_Doc && m_Doc->m_bCluster ? 1 : 0));
    cursor.AddWhere(CFieldIdConv::AppField2MapField(973, table), &kind, 1, 0, 0, 0);
    BOOL bTaken = FALSE;
    try {
        cursor.Open(CLorvantiDb::m_CursorType, nullptr, 0);
        cursor.SaveSQL();
        bTaken = !cursor.IsEOF();
        cursor.Close();
    } catch (CDBException* e) {
        planheader::ShowCursorError(e, cursor);
        // When the query fails the id counts as taken, so a header is not created on an unchecked
        // id.
        return TRUE;
    }
    if (bTaken) {
        const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
        AfxMessageBox(bCluster ? CString("A Cluster currently exists with this ") + "Cluster Description and Cluster Id.  " +
                                     "If you would like to create another version choose COPY."
                               : CString("An Assortment currently exists with this ") +
                                     "Assortment Description and Assortment Id.  " +
                                     "If you would like to create another version choose COPY.",
                      MB_OK);
    }
    return bTaken;
}

BOOL CAsstNew::Validate()
{
    const BOOL bCluster = m_Doc && m_Doc->m_bCluster;
    // Returns FALSE after showing the message, so each failed check can tell the planner and leave
    // Validate in one statement.
    auto refuse = [](LPCTSTR lpszMessage) {
        AfxMessageBox(lpszMessage, MB_OK);
        return FALSE;
    };
    // Only the status can change: the id and description are written back as stored, so
    // they are not the planner's to correct here.
    if (m_StatusOnly)
        return m_MerchantBox.GetCurSel() >= 0 || refuse("Merchant is a required field.");
    const CString id = Text(IDC_ID);
    if (id.IsEmpty())
        return refuse(bCluster ? "Cluster Id is a required field." : "Assortment Id is a required field.");
    if (id.Find('\'') >= 0)
        return refuse("Please do not insert Quotes in the Data Entered");
    if (HasSpecialCharacter(id))
        return refuse("Please do not insert a special character in the Assortment Name");
    // Only a new or copied header is checked, since an edited one would find its own row. The
    // query comes after the text checks, so an id with a quote never reaches it.
    if (m_Key == 0 && IdTaken(id))
        return FALSE;
    const CString description = Text(IDC_DESCRIPTION);
    if (description.IsEmpty())
        return refuse(bCluster ? "Cluster Description is a required field." : "Assortment Description is a required field.");
    if (description.Find('\'') >= 0)
        return refuse("Please do not insert Quotes in the Data Entered");
    if (HasSpecialCharacter(description))
        return refuse("Please do not insert a special character in the Assortment Description");
    if (m_MerchantBox.GetCurSel() < 0)
        return refuse("Merchant is a required field.");
    return TRUE;
}

void CAsstNew::OnOK()
{
    CWaitCursor wait;
    if (!m_Doc || !Validate())
        return;
    // Every field listed must have a mapping before a cell is made or changed; otherwise a header
    // could be filled in part.
    for (int appField : {938, 892, 29, 903, 926, 2, 992, 939, 940, 973, 977, 891, 966})
        if (!planheader::Field(appField))
            return;
    if (m_Key > 0) {
        CCubeCell* pCell = m_Doc->FindAssortmentRecord();
        if (!pCell || !WriteHeader(pCell, FALSE))
            return;
    } else {
        // The source is fetched before the new cell exists, so the search cannot return the new
        // cell itself.
        CCubeCell* pSource = m_CopyMode ? m_Doc->FindAssortmentRecord() : nullptr;
        if (m_CopyMode && !pSource)
            return;
        CCubeCell* pCell = planheader::NewHeaderCell(*m_Doc);
        if (!pCell) {
            AfxMessageBox("Cube NOT created", MB_OK);
            EndDialog(0);
            return;
        }
        // The source's values go in first, so that whatever WriteHeader takes from the dialog wins
        // over them.
        if (pSource)
            planheader::CopySourceFields(m_Db, *pCell, *pSource);
        if (!WriteHeader(pCell, TRUE)) {
            // WriteHeader hands a new cell to the document only as its last step before success,
            // so after a failure the cell must be discarded here.
            planheader::DiscardNewCell(pCell);
            return;
        }
    }
    // The version of the header written: 1 for a new one.
    long version = 1;
    if (m_Key > 0)
        version = planheader::CellNumber(m_Doc->FindAssortmentRecord(), planheader::Field(2));
    CString last;
    // Id SPRING at version 2 is stored as "SPRING-2", with clusters and plans remembered under
    // separate settings.
    last.Format("%s-%ld", static_cast<LPCTSTR>(Text(IDC_ID)), version);
    CPreference::WriteSetting(m_Doc->m_bCluster ? "LAST_CLUSTER" : "LAST_ASSORTMENT", last);
    EndDialog(IDOK);
}

BOOL CAsstNew::WriteHeader(CCubeCell* pCell, BOOL bNew)
{
    using planheader::Field;
    using planheader::SetNumber;
    using planheader::SetText;
    SetText(*pCell, Field(892), Text(IDC_ID));
    SetText(*pCell, Field(29), Text(IDC_DESCRIPTION));
    BOOL bDeleteMaster = FALSE;
    const int typeIndex = m_TypeBox.GetCurSel();
    // In copy mode the hidden type box still has its first entry selected by OnInitDialog; without
    // the m_CopyMode test the copy would take that type. With no selection the stored type stays.
    if (!m_CopyMode && typeIndex >= 0) {
        const long type = static_cast<long>(m_TypeBox.GetItemData(typeIndex));
        long written = type;
        // Answering No does not cancel the save: with old type 2 and 3 chosen, 2 is written and
        // the other edits still go through.
        if (type != m_OldType && m_Key > 0 && !m_Doc->m_bCluster) {
            const CString question = CString("You have changed the type of this assortment.  ") +
                                     "This will cause the deletion " + "of all Master Assortment and Sub Assortment data. " +
                                     "Are you sure you want to change the type of this " + "assortment?";
            if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
                bDeleteMaster = TRUE;
            else
                written = m_OldType;
        }
        SetNumber(*pCell, Field(903), written);
    }
    planheader::StampUpdate(*pCell);
    // In Progress is the fallback when neither of the other two buttons is checked.
    int status = 2;
    if (m_ActiveButton.GetCheck() == BST_CHECKED)
        status = 0;
    else if (m_InactiveButton.GetCheck() == BST_CHECKED)
        status = 1;
    SetText(*pCell, Field(992), kAsstNewStatusCodes[status]);
    // With nothing selected in the merchant or plan box, the cell keeps the value it already has.
    if (const int merchant = m_MerchantBox.GetCurSel(); merchant >= 0)
        SetNumber(*pCell, Field(926), static_cast<long>(m_MerchantBox.GetItemData(merchant)));
    if (const int plan = m_PlanBox.GetCurSel(); plan >= 0)
        SetNumber(*pCell, planheader::kFinancialPlanField, static_cast<long>(m_PlanBox.GetItemData(plan)));
    SetNumber(*pCell, Field(973), m_Doc->m_bCluster ? 1 : 0);
    // An edited header keeps its cluster; a new one has none yet.
    if (bNew)
        SetNumber(*pCell, Field(891), 0);

    // The header first; the type change's deletion and the merchandise rows' status follow in
    // the same transaction, so that a failure leaves all of them as they were.
    if (!m_Db->BeginTrans()) {
        AfxMessageBox("The assortment could not be written: no transaction could be started.", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    long key = m_Key;
    BOOL bWritten = FALSE;
    try {
        if (bNew) {
            // The key is drawn inside the try block, so a database exception from the generator
            // also ends in the rollback below. It has to be in the cell before Save and is used
            // again for the copy procedure.
            key = std::atol(CIdGen(m_Db).GetNextId(kPlanLevel, kPlanEntity));
            SetNumber(*pCell, Field(938), key);
            SetNumber(*pCell, Field(2), 1);
            pCell->SetCellState(CELL_NEW);
        }
        // Each later step runs only while bWritten is still true, so a step that returns FALSE and
        // one that throws both end in the same rollback.
        bWritten = pCell->Save();
        if (bWritten && bDeleteMaster)
            bWritten = m_Doc->OnExecuteCrMastAsstProcedure(5);
        if (bWritten) {
            CString statement;
            statement.Format("Update tsydata.spx_cat set cat_status = %d where assortment_id = %ld", status == 0 ? 1 : 0,
                             m_Key);
            m_Db->ExecuteSQL(statement);
            // A copy's rows come with its header or not at all.
            if (bNew && m_CopyMode)
                bWritten = m_Doc->OnExecuteCopyProcedure(key);
            if (bWritten)
                bWritten = m_Db->CommitTrans();
        }
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError, MB_OK);
        e->Delete();
        bWritten = FALSE;
    }
    if (!bWritten) {
        // A database error or a failed commit may already have ended the transaction, so it is
        // rolled back only if still open.
        if (m_Db->IsInTransaction())
            m_Db->Rollback();
        return FALSE;
    }
    // The cell's state is cleared, and a new cell given to the document, only after the commit;
    // the document thus never holds a new header whose row was rolled back.
    pCell->ClearCellState();
    if (bNew)
        planheader::KeepNewCell(*m_Doc, pCell);
    return TRUE;
}

// Ends with 0 instead of IDCANCEL, the same result OnOK gives when no cell could be made, so
// callers should compare with IDOK.
void CAsstNew::OnCancel() { EndDialog(0); }
