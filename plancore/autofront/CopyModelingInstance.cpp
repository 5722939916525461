#include "autofront/CopyModelingInstance.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "autofront/ViewRecords.h"

#include "InstanceNames.h"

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

// One statement on the connection's handle with text parameters bound in order; freed with it.
class CCopyStatement {
public:
    explicit CCopyStatement(CDatabase* pDb) : m_pDb(pDb)
    {
        const SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &m_hstmt);
        if (!SQL_SUCCEEDED(rc))
            AfxThrowDBException(rc, pDb, SQL_NULL_HSTMT);
    }
    ~CCopyStatement() { SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt); }
    CCopyStatement(const CCopyStatement&) = delete;
    CCopyStatement& operator=(const CCopyStatement&) = delete;

    // Runs the statement with the texts bound to its markers.
    void Execute(const char* sql, const std::vector<CString>& texts)
    {
        CLorvantiDb::SaveSQL(sql);
        std::vector<SQLLEN> lengths(texts.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            lengths[i] = texts[i].GetLength();
            const SQLRETURN rc = SQLBindParameter(m_hstmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                                  SQL_VARCHAR, lengths[i] ? lengths[i] : 1, 0,
                                                  const_cast<char*>(static_cast<LPCTSTR>(texts[i])), lengths[i], &lengths[i]);
            Check(rc);
        }
        Check(SQLExecDirect(m_hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS));
    }
    // The first column of the next row as a number; false without a row.
    bool FetchLong(long& value)
    {
        const SQLRETURN rc = SQLFetch(m_hstmt);
        if (rc == SQL_NO_DATA)
            return false;
        Check(rc);
        SQLINTEGER number = 0;
        SQLLEN indicator = 0;
        Check(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &number, 0, &indicator));
        value = indicator == SQL_NULL_DATA ? 0 : number;
        return true;
    }

private:
    void Check(SQLRETURN rc)
    {
        if (!SQL_SUCCEEDED(rc))
            AfxThrowDBException(rc, m_pDb, m_hstmt);
    }

    CDatabase* m_pDb;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
};

// "{ call <procedure>(?)}" with the instance as its one decimal (10, 0) parameter; false after
// a failure, which is shown.
bool CallInstanceProcedure(CLorvantiDb* pDb, const char* procedure, long instanceId)
{
    CString sql;
    sql.Format("{ call %s(?)}", procedure);
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, pDb->m_hdbc, &hstmt)))
        return false;
    SQLINTEGER value = static_cast<SQLINTEGER>(instanceId);
    SQLLEN length = 0;
    CLorvantiDb::SaveSQL(sql);
    SQLRETURN rc = SQLBindParameter(hstmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_DECIMAL, 10, 0, &value, 0, &length);
    if (SQL_SUCCEEDED(rc))
        rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(static_cast<LPCTSTR>(sql))), SQL_NTS);
    bool done = SQL_SUCCEEDED(rc);
    if (!done) {
        try {
            AfxThrowDBException(rc, pDb, hstmt);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return done;
}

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
        if (names.empty()) {
            CString message;
            message.Format(ResourceText(kCopyNoSource), static_cast<int>(m_lSourceId));
            AfxMessageBox(message, MB_OK);
            EndDialog(IDOK);
            return TRUE;
        }
        m_strSourceName = names.front();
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
    text.Trim(' ');
    m_strNewName = text;
    m_ctlOk.EnableWindow(!m_strNewName.IsEmpty());
}

void CCopyModelingInstance::OnOK()
{
    if (!m_pDb || m_strNewName.IsEmpty())
        return;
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
        CWaitCursor wait;
        copied = CopyInstance(m_pDb, m_lSourceId, m_strNewName);
    }
    AfxMessageBox(ResourceText(copied ? kCopySucceeded : kCopyFailed), MB_OK);
    EndDialog(IDOK);
}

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
            CCopyStatement insert(pDb);
            insert.Execute("INSERT INTO tsydata.automod_instance (TSY_USER_ID, mod_inst_type_id, mod_instance_name) "
                           "SELECT TSY_USER_ID, mod_inst_type_id, ? FROM tsydata.automod_instance "
                           "WHERE mod_instance_id = " + CSqlLiteral::Number(sourceId) + " RETURNING mod_instance_id",
                           {newName});
            if (!insert.FetchLong(newId) || newId == 0) {
                auto* pError = new CDBException(SQL_ERROR);
                pError->m_strError = "Couldn't get destination Instance id.";
                throw pError;
            }
        }
        CString sql;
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
        pDb->Rollback();
        e->ReportError();
        e->Delete();
        return false;
    }
    if (pNewId)
        *pNewId = newId;
    if (CallInstanceProcedure(pDb, "tsydata.p_CopySection_mod", newId) &&
        CallInstanceProcedure(pDb, "tsydata.p_CalcRecFaces_mod", newId))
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
