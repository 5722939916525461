#include "JobDialogs.h"

#include "JobDb.h"
#include "JobText.h"

#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "GXGridParam.h"
#include "GXGridWnd.h"
#include "GXRange.h"
#include "GXStyle.h"

#include "afxdb.h"

#include <ctime>

namespace {
const UINT kNameEdit = 2033;
const UINT kMonitorList = 1028;
const UINT kRefreshBtn = 2023;
const UINT kPauseBtn = 1029;
const UINT kCancelJobBtn = 1027;
const UINT kSortGrid = 2043;
const int kNameLimit = 50;

// Job states the monitor moves a job between.
const int kJobActive = 1;
const int kJobRunning = 2;
const int kJobPaused = 3;
const int kJobCancelled = 6;
// The results state of a cancelled job's rows.
const int kResultCancelled = 8;

CString MonitorTimeText(time_t t)
{
    if (t == 0)
        return "<NULL>";
    char buffer[33] = {};
    std::tm local{};
    localtime_r(&t, &local);
    strftime(buffer, sizeof buffer, "%d %B %Y %H:%M ", &local);
    return buffer;
}

long ReadMonitorLong(CRecordset& rows, short column)
{
    CString text;
    rows.GetFieldValue(column, text);
    return atol(text);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Job name

BEGIN_MESSAGE_MAP(CJobNameDlg, CDialog)
    ON_EN_CHANGE(kNameEdit, OnChangeName)
END_MESSAGE_MAP()

CJobNameDlg::CJobNameDlg(int nPlanType, CWnd* pParent, CLorvantiDb* pDb)
    : CDialog(IDD, pParent), m_nPlanType(nPlanType), m_pDb(pDb)
{
}

void CJobNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameEdit, m_ctlName);
}

BOOL CJobNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlName.LimitText(kNameLimit);
    m_ctlName.SetWindowText(m_strName);
    if (m_bRename)
        SetWindowText("Rename Job");
    OnChangeName();
    return TRUE;
}

void CJobNameDlg::OnChangeName()
{
    if (CWnd* pOk = GetDlgItem(IDOK))
        pOk->EnableWindow(m_ctlName.GetWindowTextLength() > 0);
}

void CJobNameDlg::OnOK()
{
    CString name;
    m_ctlName.GetWindowText(name);
    if (name.IsEmpty())
        return;
    if (NameTaken(name)) {
        MessageBox(JobText(12020), nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

BOOL CJobNameDlg::NameTaken(const CString& name)
{
    if (!m_pDb)
        return TRUE;
    CString sql;
    sql.Format("select count(*) from tsydata.auto_job_defn where job_name = %s and plan_type_id = %d",
               static_cast<LPCTSTR>(CSqlLiteral::Text(name)), m_nPlanType);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        const long count = rows.IsEOF() ? 0 : ReadMonitorLong(rows, 0);
        rows.Close();
        return count > 0;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return TRUE;
    }
}

// ---------------------------------------------------------------------------------------------
// Job monitor

BEGIN_MESSAGE_MAP(JobMonitorDlg, CDialog)
    ON_BN_CLICKED(kRefreshBtn, OnRefreshBtn)
    ON_BN_CLICKED(kPauseBtn, OnPauseBtn)
    ON_BN_CLICKED(kCancelJobBtn, OnCancelJob)
END_MESSAGE_MAP()

JobMonitorDlg::JobMonitorDlg(CLorvantiDb* pDb, int nPlanType, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_nPlanType(nPlanType)
{
}

void JobMonitorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMonitorList, m_ctlList);
}

BOOL JobMonitorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ctlList.InsertColumn(0, "", LVCFMT_LEFT, 150);
    m_ctlList.InsertColumn(1, "", LVCFMT_LEFT, 150);
    const char* labels[] = {"Status :", "Start Time :", "End Time :", "Percent Complete:",
                            "Current Number of Failures :",
                            m_nPlanType == 0 ? "Total Planograms Generated :" : "Total Plans Generated :"};
    for (int row = 0; row < 6; ++row)
        m_ctlList.InsertItem(row, labels[row]);
    Refresh();
    return TRUE;
}

void JobMonitorDlg::Refresh()
{
    time_t start = 0, end = 0;
    long processed = 0, total = 0, successful = 0;
    CString sql;
    sql.Format("SELECT status_id, start_time, end_time, plans_processed, \t\t\ttotal_plans, plans_successful "
               "\t\tFROM tsydata.auto_job \t\tWHERE job_id = %d \t\tORDER BY start_time DESC",
               static_cast<int>(m_lJobId));
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            m_nStatus = static_cast<int>(ReadMonitorLong(rows, 0));
            start = ReadJobTime(rows, 1);
            end = ReadJobTime(rows, 2);
            processed = ReadMonitorLong(rows, 3);
            total = ReadMonitorLong(rows, 4);
            successful = ReadMonitorLong(rows, 5);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    m_strStatusName.Empty();
    sql.Format("select status_name from tsydata.auto_status_lkup where status_id = %d", m_nStatus);
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), m_strStatusName);
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    const BOOL active = m_nStatus == 0 || m_nStatus == kJobActive || m_nStatus == kJobRunning;
    if (active)
        end = time(nullptr);
    m_ctlList.SetItemText(2, 0, active ? "Current Time :" : "End Time :");
    const long percent = processed * 100 / (total < 1 ? 1 : total);

    CWnd* pPause = GetDlgItem(kPauseBtn);
    CWnd* pCancel = GetDlgItem(kCancelJobBtn);
    pCancel->EnableWindow(TRUE);
    switch (m_nStatus) {
    case -1: case 0: case 4: case 5: case kJobCancelled: case 11:
        pPause->EnableWindow(FALSE);
        pCancel->EnableWindow(FALSE);
        break;
    case kJobActive:
        pPause->EnableWindow(FALSE);
        break;
    case kJobRunning:
        pPause->EnableWindow(TRUE);
        pPause->SetWindowText("Pause");
        break;
    case kJobPaused:
        pPause->EnableWindow(TRUE);
        pPause->SetWindowText("Resume");
        pCancel->EnableWindow(FALSE);
        break;
    default:
        pCancel->EnableWindow(FALSE);
        break;
    }
    CString number;
    m_ctlList.SetItemText(0, 1, m_strStatusName);
    m_ctlList.SetItemText(1, 1, MonitorTimeText(start));
    m_ctlList.SetItemText(2, 1, MonitorTimeText(end));
    number.Format("%ld", percent);
    m_ctlList.SetItemText(3, 1, number);
    number.Format("%ld", processed - successful);
    m_ctlList.SetItemText(4, 1, number);
    number.Format("%ld", processed);
    m_ctlList.SetItemText(5, 1, number);
}

void JobMonitorDlg::Execute(const CString& sql)
{
    CLorvantiDb::SaveSQL(sql);
    m_pDb->ExecuteSQL(sql);
}

void JobMonitorDlg::OnPauseBtn()
{
    CString text;
    GetDlgItem(kPauseBtn)->GetWindowText(text);
    const BOOL pause = text == "Pause";
    CString sql;
    sql.Format("update tsydata.auto_job set status_id = %d where job_id = %d and status_id = %d",
               pause ? kJobPaused : kJobRunning, static_cast<int>(m_lJobId), pause ? kJobRunning : kJobPaused);
    try {
        Execute(sql);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return;
    }
    GetDlgItem(kPauseBtn)->SetWindowText(pause ? "Resume" : "Pause");
    Refresh();
}

void JobMonitorDlg::OnCancelJob()
{
    if (MessageBox(JobText(2025), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The job's results rows: the target is the results table itself, joined to the job's items.
    CString where;
    where.Format("r.lv4loc_id = j.lv4loc_id AND r.merch_id = j.ctree_id AND r.merch_level = j.merch_level "
                 "AND j.job_id = %d AND r.plan_type_id = %d",
                 static_cast<int>(m_lJobId), m_nPlanType);
    CString set;
    set.Format("r.status_id = %d", kResultCancelled);
    try {
        Execute(CLorvantiDb::UpdateFromJoin("r", set, "tsydata.auto_job_item j, tsydata.auto_results r", where));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    CString sql;
    sql.Format("UPDATE tsydata.auto_job SET status_id = %d \t\t\tWHERE job_id = %d \t\t\tAND status_id IN (%d, %d) ",
               kJobCancelled, static_cast<int>(m_lJobId), kJobRunning, kJobActive);
    try {
        Execute(sql);
        sql.Format("{call tsydata.p_auto_clear_job(%d)}", static_cast<int>(m_lJobId));
        Execute(sql);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    m_nStatus = kJobCancelled;
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Sort

CSortAutoJobsDlg::CSortAutoJobsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSortAutoJobsDlg::~CSortAutoJobsDlg() { delete m_pGrid; }

BOOL CSortAutoJobsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGrid = new CGXGridWnd;
    m_pGrid->SubclassDlgItem(kSortGrid, this);
    m_pGrid->Initialize();
    SetWindowText(m_nDimension == 1 ? "Sort Merchandise Selections" : "Sort Location Selections");
    const ROWCOL rows = static_cast<ROWCOL>(m_Names.GetSize());
    m_pGrid->GetParam()->EnableMoveRows(TRUE);
    m_pGrid->SetDefaultColWidth(141);
    m_pGrid->SetRowCount(rows);
    m_pGrid->SetColCount(2);
    m_pGrid->SetValueRange(CGXRange(0, 2), "Sort");
    m_pGrid->HideCols(1, 1);
    m_pGrid->SetColWidth(0, 0, 30);
    for (ROWCOL row = 1; row <= rows; ++row) {
        CString key;
        key.Format("%ld", m_Keys[row - 1]);
        m_pGrid->SetValueRange(CGXRange(row, 1), key);
        m_pGrid->SetValueRange(CGXRange(row, 2), m_Names[static_cast<INT_PTR>(row - 1)]);
    }
    m_pGrid->SetReadOnly(TRUE);
    return TRUE;
}

void CSortAutoJobsDlg::OnOK()
{
    m_Keys.clear();
    m_Names.RemoveAll();
    for (ROWCOL row = 1; row <= m_pGrid->GetRowCount(); ++row) {
        m_Keys.push_back(atol(m_pGrid->GetValueRowCol(row, 1)));
        m_Names.Add(m_pGrid->GetValueRowCol(row, 2));
    }
    EndDialog(IDOK);
}
