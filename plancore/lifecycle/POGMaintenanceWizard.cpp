/*
 * Builds the sheet around five heap-allocated pages and answers questions about the job by
 * forwarding them to the page that holds the choice, so the sheet keeps no copy that could go
 * stale. On Finish the summary page first calls PlanogramInExistingJob, which looks for planograms
 * tied up in other jobs, and then Save. Save wraps WriteJob in a transaction, and WriteJob
 * collects everything through the same forwarding getters. The summary page must therefore have
 * updated its dated assignments and run choice before it calls Save.
 */
#include "lifecycle/POGMaintenanceWizard.h"

#include "lifecycle/POGMaintenancePages.h"

#include "PlancoreModule.h"
#include "shell/DbWinApp.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "TsyLogon.h"

#include "afxdb.h"
#include "afxres.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CPOGMaintenanceWizard, CPropertySheet)

BEGIN_MESSAGE_MAP(CPOGMaintenanceWizard, CPropertySheet)
END_MESSAGE_MAP()

namespace {

const UINT kPlanogramsBusy = 4058;
// Key codes of the job's rows: the job (group 0), its products, items and assignments (3000).
enum { kJobKey = 160, kProductKey = 3, kJobItemKey = 1, kAssignmentKey = 2, kJobKeyGroup = 0, kJobRowsGroup = 3000 };
// A line of the busy list breaks after the entry that takes it past this length.
const int kBusyLineLength = 60;

// Builds the ODBC date escape with zero-padded parts, for example {d'2030-03-05'}, which does not
// depend on the regional date format. The time of day is dropped.
CString DateLiteral(const COleDateTime& date)
{
    CString text;
    text.Format("{d'%04ld-%02ld-%02ld'}", static_cast<long>(date.GetYear()), static_cast<long>(date.GetMonth()),
                static_cast<long>(date.GetDay()));
    return text;
}

// The pair's two keys as the product row writes them, or "NULL" twice.
void ProductKeys(const stProduct* pProduct, CString& merch, CString& mast)
{
    // The results go into the statement through %s without quotes, so NULL arrives as an SQL null
    // and a key as a number.
    if (!pProduct) {
        merch = mast = "NULL";
        return;
    }
    merch.Format("%d", static_cast<int>(pProduct->lMerchId));
    mast.Format("%d", static_cast<int>(pProduct->lMastId));
}

}  // namespace

// Leaves m_pDb null, so the pages get no database either and Save returns FALSE.
CPOGMaintenanceWizard::CPOGMaintenanceWizard(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    Initialize();
    Construct();
}

CPOGMaintenanceWizard::CPOGMaintenanceWizard(CLorvantiDb* pDb, LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_pDb(pDb)
{
    // m_pDb is already set by the initializer list, which matters because Construct hands it to
    // the pages.
    Initialize();
    Construct();
}

// Destroying the window first lets the pages handle their own WM_DESTROY, such as the summary page
// emptying its grids, while the page objects still exist.
CPOGMaintenanceWizard::~CPOGMaintenanceWizard()
{
    // The pages go before the sheet, the last first.
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
    // AddPage stores the pointers without taking ownership, so the wizard has to delete the pages
    // itself.
    delete m_pSummary;
    delete m_pLocations;
    delete m_pPlanograms;
    delete m_pProducts;
    delete m_pOptions;
}

void CPOGMaintenanceWizard::Construct()
{
    m_pOptions = new CPOGMaintenanceOptions(m_pDb);
    m_pProducts = new CPOGMaintenanceSelectProducts(m_pDb);
    m_pPlanograms = new CPOGMaintenanceSelectPlanograms(m_pDb);
    m_pLocations = new CPOGMaintenanceSelectLocations(m_pDb);
    m_pSummary = new CPOGMaintenanceSummary(m_pDb);
    m_psh.dwFlags &= ~PSH_HASHELP;
    // The order of this list is the order in which the wizard shows the pages. The casts give all
    // entries one type, which the braced list needs.
    for (CPropertyPage* pPage : {static_cast<CPropertyPage*>(m_pOptions), static_cast<CPropertyPage*>(m_pProducts),
                                 static_cast<CPropertyPage*>(m_pPlanograms), static_cast<CPropertyPage*>(m_pLocations),
                                 static_cast<CPropertyPage*>(m_pSummary)}) {
        pPage->m_psp.dwFlags &= ~PSP_HASHELP;
        AddPage(pPage);
    }
    // Has to be set before the sheet is displayed; it replaces the tabs with the Back, Next and
    // Finish buttons.
    SetWizardMode();
}

BOOL CPOGMaintenanceWizard::OnInitDialog() { return CPropertySheet::OnInitDialog(); }

// Does nothing before the sheet has a window or when the button is absent, so pages may call it at
// any stage.
void CPOGMaintenanceWizard::EnableSheetButton(int id, BOOL bEnable)
{
    if (!m_hWnd)
        return;
    if (CWnd* pButton = GetDlgItem(id))
        pButton->EnableWindow(bEnable);
}

void CPOGMaintenanceWizard::EnableBackButton(BOOL bEnable) { EnableSheetButton(ID_WIZBACK, bEnable); }

void CPOGMaintenanceWizard::EnableNextButton(BOOL bEnable) { EnableSheetButton(ID_WIZNEXT, bEnable); }

// The getters use the page pointers without a test, since both constructors create all five pages
// through Construct.
CString CPOGMaintenanceWizard::GetName() const { return m_pOptions->GetName(); }

maintenance::PM_TYPE CPOGMaintenanceWizard::GetType() const { return m_pOptions->GetType(); }

BOOL CPOGMaintenanceWizard::GetAutoApprove() const { return m_pOptions->GetAutoApprove(); }

BOOL CPOGMaintenanceWizard::GetNewVersion() const { return m_pOptions->GetNewVersion(); }

COleDateTime CPOGMaintenanceWizard::GetEffectiveDate() const { return m_pOptions->GetEffectiveDate(); }

std::vector<stProduct> CPOGMaintenanceWizard::GetOutgoingProducts() const { return m_pProducts->GetOutgoingProducts(); }

std::vector<stProduct> CPOGMaintenanceWizard::GetIncomingProducts() const { return m_pProducts->GetIncomingProducts(); }

std::vector<stPlanogram> CPOGMaintenanceWizard::GetPlanograms() const { return m_pPlanograms->GetPlanograms(); }

std::vector<stAssignment> CPOGMaintenanceWizard::GetAssignments() const { return m_pLocations->GetAssignments(); }

// Current only after the summary page's OnWizardFinish has read its grid; GetAssignments returns
// the same choices as the locations page holds them.
std::vector<stAssignment> CPOGMaintenanceWizard::GetDatedAssignments() const { return m_pSummary->GetDatedAssignments(); }

BOOL CPOGMaintenanceWizard::IsRunNow() const { return m_pSummary->IsRunNow(); }

void CPOGMaintenanceWizard::SaveSQL(const CString& sql) const { CLorvantiDb::SaveSQL(sql); }

BOOL CPOGMaintenanceWizard::PlanogramInExistingJob(const std::vector<stPlanogram>& planograms)
{
    std::vector<long> included;
    for (const stPlanogram& planogram : planograms)
        if (planogram.bIncluded)
            included.push_back(planogram.lPogId);
    // No planogram kept is none busy; an empty list would be no statement at all.
    if (included.empty())
        return FALSE;
    const CString list = maintenance::KeyList(included);
    CString status;
    status.Format("%d", static_cast<int>(maintenance::kAccepted));
    // An item is busy while its status is anything but accepted, or when it is accepted with an
    // approval status of 0. Accepted with another approval status no longer blocks. The outer
    // parentheses keep the OR from escaping the other AND conditions.
    const CString busy = "   AND (pm.pm_status_id <> " + status + " OR (pm.pm_status_id = " + status +
                         " AND pm.approval_status = 0))\n";
    // A job item names a planogram in two columns, so one half of the query looks in each. UNION
    // drops duplicate rows, so a planogram matched by both halves, as in a newly written job, is
    // listed once.
    const CString sql = "SELECT lv7.lv7loc_userid, lv7.version_id FROM tsydata.pm_job_item pm, tsydata.lv7loc lv7\n"
                        " WHERE pm.lv7loc_id = lv7.lv7loc_id\n" + busy + "   AND pm.lv7loc_id IN " + list +
                        "\n UNION\nSELECT lv7.lv7loc_userid, lv7.version_id FROM tsydata.pm_job_item pm, tsydata.lv7loc lv7\n"
                        " WHERE pm.orig_lv7loc_id = lv7.lv7loc_id\n" + busy + "   AND pm.orig_lv7loc_id IN " + list + "\n";
    // Prefers the application's connection and uses the wizard's own one only when the application
    // object is of another type.
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : m_pDb;
    // Without a database the check cannot be made, so the answer is the one that holds the job
    // back.
    if (!pDb)
        return TRUE;
    CString text = "\n";
    // Starts after the leading line break, so that break does not count towards the line length or
    // call for a comma.
    int lineStart = text.GetLength();
    bool found = false;
    try {
        SaveSQL(sql);
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, version;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), version);
            CString entry;
            // The separator is written only when the current line already has an entry, so no line
            // begins with a comma.
            entry.Format(text.GetLength() > lineStart ? ",  '%s  v%s'" : "'%s  v%s'", id.GetString(), version.GetString());
            text += entry;
            found = true;
            // Tested after the entry is added, so a line may exceed 60 but no entry is split. With
            // entries of 14 characters and a separator of 3, the lengths run 14, 31, 48, 65, and
            // the break follows the fourth.
            if (text.GetLength() - lineStart > kBusyLineLength) {
                text += "\n";
                lineStart = text.GetLength();
            }
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return TRUE;
    }
    if (!found)
        return FALSE;
    AfxMessageBox(ResourceText(kPlanogramsBusy) + text, MB_OK);
    return TRUE;
}

BOOL CPOGMaintenanceWizard::Save()
{
    if (!m_pDb)
        return FALSE;
    try {
        m_pDb->BeginTrans();
        // The inner block rolls back after any kind of exception and passes it on unchanged. The
        // outer one reports and deletes database exceptions; other kinds travel on to the caller.
        try {
            WriteJob();
            m_pDb->CommitTrans();
        } catch (...) {
            m_pDb->Rollback();
            throw;
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// The job row comes first because the later rows carry its id. An exception from any statement
// leaves the method at once, and Save then undoes the rows already written.
void CPOGMaintenanceWizard::WriteJob()
{
    auto run = [this](const CString& sql) {
        // Traced before it is executed, so a statement that fails is still in the trace.
        SaveSQL(sql);
        m_pDb->ExecuteSQL(sql);
    };
    CIdGen ids(m_pDb);
    m_lJobId = ids.GetNextId(kJobKey, kJobKeyGroup, 1);
    const int job = static_cast<int>(m_lJobId);
    // The logon ids are text; atoi turns them into numbers and gives 0 for text that does not
    // start with one.
    const int user = std::atoi(CTsyLogon::GetUserId());
    const int group = std::atoi(CTsyLogon::GetGroupId());
    const maintenance::PM_TYPE type = GetType();

    CString sql;
    // The name's %s has no quotes around it, so CSqlLiteral::Text has to deliver the complete
    // literal.
    sql.Format("insert into tsydata.pm_job (pm_job_id, pm_job_name, tsy_user_id, pm_type_id, auto_approve, "
               "create_new_version) values(%d, %s, %d, %d, %d, %d)",
               job, CSqlLiteral::Text(GetName()).GetString(), user, static_cast<int>(type), GetAutoApprove() ? 1 : 0,
               GetNewVersion() ? 1 : 0);
    run(sql);

    const std::vector<stProduct> outgoing = GetOutgoingProducts();
    const std::vector<stProduct> incoming = GetIncomingProducts();
    // An add job has one row per incoming product; the other types have one per outgoing product,
    // and incoming products beyond that count are not written.
    const size_t products = type == maintenance::kAddJob ? incoming.size() : outgoing.size();
    // One call asks for the whole run of ids and the loop counts up from the first: for three rows
    // starting at 501 it uses 501, 502 and 503. The items and assignments below do the same.
    const long firstProduct = ids.GetNextId(kProductKey, kJobRowsGroup, static_cast<int>(products));
    for (size_t i = 0; i < products; ++i) {
        const stProduct* pOut = type == maintenance::kAddJob ? nullptr : &outgoing[i];
        // Products pair up by position. With three outgoing and two incoming products in a job
        // that is neither add nor remove, the third row gets NULL for the incoming pair.
        const stProduct* pIn = type == maintenance::kRemoveJob ? nullptr : (i < incoming.size() ? &incoming[i] : nullptr);
        CString outMerch, outMast, inMerch, inMast;
        ProductKeys(pOut, outMerch, outMast);
        ProductKeys(pIn, inMerch, inMast);
        sql.Format("insert into tsydata.pm_product (pm_product_id, pm_job_id, out_lv10merch_id, out_lv10mast_id, "
                   "in_lv10merch_id, in_lv10mast_id) values(%d, %d, %s, %s, %s, %s)",
                   static_cast<int>(firstProduct + static_cast<long>(i)), job, outMerch.GetString(), outMast.GetString(),
                   inMerch.GetString(), inMast.GetString());
        run(sql);
    }

    const std::vector<stPlanogram> planograms = GetPlanograms();
    const long firstItem = ids.GetNextId(kJobItemKey, kJobRowsGroup, static_cast<int>(planograms.size()));
    for (size_t i = 0; i < planograms.size(); ++i) {
        // Both planogram columns start with the same id. The not-run status with approval 0 makes
        // the planogram busy for PlanogramInExistingJob as soon as the transaction commits.
        sql.Format("insert into tsydata.pm_job_item (pm_job_item_id, pm_job_id, lv7loc_id, orig_lv7loc_id, "
                   "pm_status_id, approval_status) values(%d, %d, %d, %d, %d, %d)",
                   static_cast<int>(firstItem + static_cast<long>(i)), job, static_cast<int>(planograms[i].lPogId),
                   static_cast<int>(planograms[i].lPogId), static_cast<int>(maintenance::kNotRun), 0);
        run(sql);
    }

    const std::vector<stAssignment> assignments = GetDatedAssignments();
    // Without assignments no ids are requested and no rows are written.
    if (!assignments.empty()) {
        const long firstAssignment = ids.GetNextId(kAssignmentKey, kJobRowsGroup, static_cast<int>(assignments.size()));
        for (size_t i = 0; i < assignments.size(); ++i) {
            sql.Format("insert into tsydata.pm_assignment (pm_assignment_id, pm_job_id, lv7loc_id, pog_master_id, "
                       "effective_date) values(%d, %d, %d, %d, %s)",
                       static_cast<int>(firstAssignment + static_cast<long>(i)), job,
                       static_cast<int>(assignments[i].lPogId), static_cast<int>(assignments[i].lPogMasterId),
                       DateLiteral(assignments[i].effectiveDate).GetString());
            run(sql);
        }
    }

    const BOOL now = IsRunNow();
    const COleDateTime at = COleDateTime::GetCurrentTime();
    CString stamp;
    // The ODBC timestamp escape, in local time and to the second.
    stamp.Format("{ts '%04d-%02d-%02d %02d:%02d:%02d'}", at.GetYear(), at.GetMonth(), at.GetDay(), at.GetHour(),
                 at.GetMinute(), at.GetSecond());
    CString userText, groupText, statusText;
    userText.Format("%d", user);
    groupText.Format("%d", group);
    // The run choice sets both this status and the code in the statement below, and the two must
    // agree.
    statusText.Format("%d", static_cast<int>(now ? maintenance::kRequestRunning : maintenance::kRequestQueued));
    // The job id also serves as the request id, so a job has one request. It is written last, but
    // becomes visible together with the job's rows when Save commits.
    sql.Format("insert into tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status, "
               "req_date)values(%d, %d, %s, %s, %d, %s, %s)",
               job, job, userText.GetString(), groupText.GetString(),
               static_cast<int>(now ? maintenance::kRunNowCode : maintenance::kBatchCode), statusText.GetString(),
               stamp.GetString());
    run(sql);
}
