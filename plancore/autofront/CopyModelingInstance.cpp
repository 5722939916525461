/*
 * Asks for a new name and copies a modeling instance under it. OnChangeNewName keeps the trimmed
 * name, OnOK checks that it is not taken, asks for confirmation and passes it to CopyInstance.
 * That method inserts the instance row, its result rows and its target rows in one transaction,
 * commits, and then runs two stored procedures on the new id. Because these run after the commit,
 * a failure there is undone by a delete procedure, not by a rollback.
 */
#include "autofront/CopyModelingInstance.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "autofront/ViewRecords.h"

#include "InstanceNames.h"
#include "ModelingStatement.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "afxdb.h"

#include <vector>

namespace {

const UINT kCopySourceName = 732;
const UINT kCopyNewName = 731;
const int kCopyNameLength = 30;
const UINT kCopySucceeded = 51877;
const UINT kCopyFailed = 51878;
const UINT kCopyNoSource = 51879;
const UINT kCopyNoTransaction = 51880;
const UINT kCopyNameTaken = 51906;
const UINT kCopyQuestion = 51936;

}  // namespace

BEGIN_MESSAGE_MAP(CCopyModelingInstance, CDialog)
    ON_EN_CHANGE(kCopyNewName, OnChangeNewName)
END_MESSAGE_MAP()

CCopyModelingInstance::CCopyModelingInstance(long sourceInstanceId, CWnd* pParent)
    : CDialog(IDD, pParent), m_lSourceId(sourceInstanceId)
{
}

CCopyModelingInstance::~CCopyModelingInstance() = default;

void CCopyModelingInstance::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_ctlOk);
    DDX_Control(pDX, kCopyNewName, m_ctlNewName);
    DDX_Text(pDX, kCopySourceName, m_strSourceName);
    // The exchange works on a local copy, so saving does not replace the trimmed m_strNewName with
    // the raw text of the edit box. DDV_MaxChars has to follow its DDX_Text directly, as it acts
    // on the control exchanged last.
    CString typed = m_strNewName;
    if (pDX->m_bSaveAndValidate)
        m_ctlNewName.GetWindowText(typed);
    DDX_Text(pDX, kCopyNewName, typed);
    DDV_MaxChars(pDX, typed, kCopyNameLength);
}

BOOL CCopyModelingInstance::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    m_pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!m_pDb)
        return TRUE;
    CString sql;
    sql.Format("select mod_instance_name from tsydata.automod_instance where mod_instance_id=%d",
               static_cast<int>(m_lSourceId));
    try {
        const std::vector<CString> names = QueryFirstColumn(m_pDb, sql);
        // No such source row: the dialog closes before the user can enter anything, and the caller
        // gets IDOK.
        if (names.empty()) {
            CString message;
            message.Format(ResourceText(kCopyNoSource), static_cast<int>(m_lSourceId));
            AfxMessageBox(message, MB_OK);
            EndDialog(IDOK);
            return TRUE;
        }
        m_strSourceName = names.front();
        // The base class has already run the data exchange, so the name must be put into the
        // control directly.
        SetDlgItemText(kCopySourceName, m_strSourceName);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    return TRUE;
}

void CCopyModelingInstance::OnChangeNewName()
{
    CString text;
    m_ctlNewName.GetWindowText(text);
    // Strips spaces at both ends only: "  Spring 2 " becomes "Spring 2", and a name of nothing but
    // spaces becomes empty and disables OK.
    text.Trim(' ');
    m_strNewName = text;
    m_ctlOk.EnableWindow(!m_strNewName.IsEmpty());
}

void CCopyModelingInstance::OnOK()
{
    if (!m_pDb || m_strNewName.IsEmpty())
        return;
    // Starts as true so that a lookup that throws ends in the refusal below and never in a copy
    // under an unchecked name.
    bool taken = true;
    try {
        taken = InstanceNameTaken(m_pDb, m_strNewName);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    if (taken) {
        CString typed;
        m_ctlNewName.GetWindowText(typed);
        CString message;
        message.Format(ResourceText(kCopyNameTaken), static_cast<LPCTSTR>(typed));
        AfxMessageBox(message, MB_ICONINFORMATION);
        m_ctlNewName.SetFocus();
        return;
    }
    if (AfxMessageBox(ResourceText(kCopyQuestion), MB_ICONQUESTION | MB_YESNO) != IDYES) {
        EndDialog(IDCANCEL);
        return;
    }
    bool copied = false;
    {
        // The inner block restores the normal cursor before the result message appears.
        CWaitCursor wait;
        copied = CopyInstance(m_pDb, m_lSourceId, m_strNewName);
    }
    AfxMessageBox(ResourceText(copied ? kCopySucceeded : kCopyFailed), MB_OK);
    EndDialog(IDOK);
}

// Returns true only when the rows are committed and both procedures have succeeded. A false result
// from BeginTrans leaves nothing to roll back.
bool CCopyModelingInstance::CopyInstance(CLorvantiDb* pDb, long sourceId, const CString& newName, long* pNewId)
{
    if (!pDb->BeginTrans()) {
        AfxMessageBox(ResourceText(kCopyNoTransaction), MB_ICONINFORMATION);
        return false;
    }
    long newId = 0;
    try {
        {
            // The source by its id; the new instance keeps its owner and modeling type.
            CModelingStatement insert(pDb);
            // The name is bound as a parameter, so quotes in it need no escaping. RETURNING
            // delivers the new row's id, which the inserts below depend on.
            insert.Prepare("INSERT INTO tsydata.automod_instance (TSY_USER_ID, mod_inst_type_id, mod_instance_name) "
                           "SELECT TSY_USER_ID, mod_inst_type_id, ? FROM tsydata.automod_instance "
                           "WHERE mod_instance_id = " + CSqlLiteral::Number(sourceId) + " RETURNING mod_instance_id");
            insert.SetText(1, newName);
            insert.Execute();
            if (!insert.FetchLong(newId) || newId == 0) {
                // Thrown as a CDBException so that a missing id takes the same rollback path as a
                // failed statement.
                auto* pError = new CDBException(SQL_ERROR);
                pError->m_strError = "Couldn't get destination Instance id.";
                throw pError;
            }
        }
        CString sql;
        // With source 12 and new id 57, each result row of 12 is inserted again under 57 with a
        // fresh last_update. The two column lists must stay in the same order, since values are
        // matched by position.
        sql.Format("INSERT INTO tsydata.automod_results (mod_instance_id, lv4loc_id, merch_id, merch_level, merch_seq, "
                   "assortment_id, spx_mast_id, bpt_id, period_lkup_id, layer_id, profile_id, KPI_profile_id, "
                   "last_update, auto_prod_fill_mode, auto_gap_mode, auto_min_gap_width) "
                   "SELECT %ld, lv4loc_id, merch_id, merch_level, merch_seq, assortment_id, spx_mast_id, bpt_id, "
                   "period_lkup_id, layer_id, profile_id, KPI_profile_id, localtimestamp(0), auto_prod_fill_mode, "
                   "auto_gap_mode, auto_min_gap_width FROM tsydata.automod_results WHERE mod_instance_id = %ld",
                   newId, sourceId);
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
        sql.Format("INSERT INTO tsydata.automod_target_pog (mod_instance_id, section_id, target_pog_id, seg_mast_id) "
                   "SELECT %ld, section_id, target_pog_id, seg_mast_id FROM tsydata.automod_target_pog "
                   "WHERE mod_instance_id = %ld",
                   newId, sourceId);
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
        pDb->CommitTrans();
    } catch (CDBException* e) {
        // Rolling back first keeps the transaction from staying open while the error box waits for
        // the user.
        pDb->Rollback();
        e->ReportError();
        e->Delete();
        return false;
    }
    // Set as soon as the copy is committed, so after a false result it may hold the id of an
    // instance that has been deleted again.
    if (pNewId)
        *pNewId = newId;
    // The second procedure runs only if the first one succeeded; a failure of either leads to the
    // delete below.
    if (CallInstanceProcedure(pDb, "tsydata.p_CopySection_mod", newId, false) &&
        CallInstanceProcedure(pDb, "tsydata.p_CalcRecFaces_mod", newId, false))
        return true;
    // The committed half copy goes again: a retry under the same name must not meet it.
    try {
        CString sql;
        sql.Format("{ call tsydata.p_deleteinstance_mod(%ld)}", newId);
        CLorvantiDb::SaveSQL(sql);
        pDb->ExecuteSQL(sql);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    return false;
}
