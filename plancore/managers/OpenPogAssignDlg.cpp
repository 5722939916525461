/*
 * Lets the user pick an assignment status and a date range, which callers find in the dialog's
 * members after OK. Opening the dialog works out a default From and To date, today or taken from
 * the store's row; each change of status then copies these defaults into the shown dates and locks
 * boxes to suit. The defaults are not altered after opening, so switching the status back brings
 * the proposal back. OnOK checks the order of the dates before it closes.
 */
#include "managers/OpenPogAssignDlg.h"

#include "shell/DbWinApp.h"

#include "tables/Lv4locSet.h"

#include "LorvantiDb.h"

#include "afxdb.h"

#include <cstdio>

namespace {

enum : UINT { kStatus = 523, kFromDate = 526, kToDate = 527 };

// The position in this list is the status: kDateMethods and the switch in
// OnSelchangeComboPlanoType follow the same order, so "Approved" is status 1 with method 2. The
// combo must not sort its items.
const char* const kStatusItems[] = {"All", "Approved", "Assigned", "Current"};
const long kDateMethods[] = {0, 2, 1, 4};

// A stored timestamp ("2026-03-10 00:00:00"); null when empty or unreadable.
COleDateTime StoredDate(const CString& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The time is optional: "2026-03-10" fills three fields and means midnight, while "2026-03"
    // fills two and gives null, as does an empty text.
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second) < 3) {
        COleDateTime none;
        none.SetStatus(COleDateTime::null);
        return none;
    }
    return COleDateTime(year, month, day, hour, minute, second);
}

// Dates before 1970, and missing ones, count as not set.
bool IsSetDate(const COleDateTime& date)
{
    // The status is tested first, so a null or invalid date is never compared.
    return date.GetStatus() == COleDateTime::valid && !(date < COleDateTime(1970, 1, 1, 0, 0, 0));
}

}  // namespace

BEGIN_MESSAGE_MAP(COpenPogAssignDlg, CDialog)
    ON_CBN_SELCHANGE(kStatus, OnSelchangeComboPlanoType)
END_MESSAGE_MAP()

COpenPogAssignDlg::COpenPogAssignDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_fromDate = COleDateTime::GetCurrentTime();
    m_toDate = m_fromDate;
}

COpenPogAssignDlg::~COpenPogAssignDlg() = default;

void COpenPogAssignDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kToDate, m_ctlToDate);
    DDX_Control(pDX, kFromDate, m_ctlFromDate);
    DDX_DateTimeCtrl(pDX, kFromDate, m_fromDate);
    DDX_DateTimeCtrl(pDX, kToDate, m_toDate);
    DDX_CBIndex(pDX, kStatus, m_nStatus);
}

BOOL COpenPogAssignDlg::OnInitDialog()
{
    // The items first: the exchange of the first update selects one of them.
    for (const char* item : kStatusItems)
        SendDlgItemMessage(kStatus, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    CDialog::OnInitDialog();
    const COleDateTime now = COleDateTime::GetCurrentTime();
    // Without a store row the proposal is today, so that "All" and "Current" never fall back
    // on an empty date.
    m_defaultFromDate = m_fromDate;
    m_defaultToDate = m_toDate;
    // Below level 4 no store is looked up, and both dates are today.
    if (m_nLevel < 4) {
        m_defaultToDate = now;
        m_toDate = m_defaultFromDate = m_fromDate = now;
        UpdateData(FALSE);
        return TRUE;
    }
    COleDateTime lastSet;
    COleDateTime newSet;
    if (ReadStoreDates(lastSet, newSet)) {
        m_toDate = m_defaultToDate = IsSetDate(newSet) ? newSet : now;
        if (!IsSetDate(lastSet)) {
            m_defaultFromDate = now;
            m_fromDate = m_defaultFromDate;
        } else {
            // The proposal starts the day after the last set: 2026-03-10 gives 2026-03-11.
            m_fromDate = lastSet + COleDateTimeSpan(1, 0, 0, 0);
            m_defaultFromDate = m_fromDate;
        }
        UpdateData(FALSE);
    }
    return TRUE;
}

bool COpenPogAssignDlg::ReadStoreDates(COleDateTime& lastSet, COleDateTime& newSet)
{
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CLorvantiDb* pDb = pApp ? pApp->GetLorvantiDb() : nullptr;
    if (!pDb)
        return false;
    const CString sql = StoreOfLocationSql(m_nLevel, m_lLocationId);
    CLorvantiDb::SaveSQL(sql);
    bool found = false;
    CRecordset store(pDb);
    try {
        store.Open(CRecordset::snapshot, sql, CRecordset::readOnly);
        if (!store.IsEOF()) {
            CString value;
            store.GetFieldValue("lastsetdate", value);
            lastSet = StoredDate(value);
            store.GetFieldValue("newsetdate", value);
            newSet = StoredDate(value);
            // Set only after both dates are read, so an error while opening or reading makes the
            // caller ignore them.
            found = true;
        }
        store.Close();
    } catch (CDBException* e) {
        // A location level without its own table: nothing proposed beyond today.
        AfxMessageBox(e->m_strError, MB_OK);
        // MFC exceptions caught by pointer have to be released with Delete.
        e->Delete();
    }
    return found;
}

void COpenPogAssignDlg::OnSelchangeComboPlanoType()
{
    UpdateData(TRUE);
    // A combo without a selection gives -1; this also keeps the array index in range.
    if (m_nStatus < 0 || m_nStatus > 3)
        return;
    m_nDateMethod = kDateMethods[m_nStatus];
    switch (m_nStatus) {
    case 0:
        m_fromDate = m_toDate = m_defaultToDate;
        m_ctlFromDate.EnableWindow(FALSE);
        m_ctlToDate.EnableWindow(FALSE);
        break;
    case 1:
    case 2:
        m_fromDate = m_defaultFromDate;
        m_toDate = m_defaultToDate;
        m_ctlFromDate.EnableWindow(TRUE);
        m_ctlToDate.EnableWindow(TRUE);
        break;
    // "Current" works with a single day, so the To box is locked and OnOK copies the From date
    // into it.
    default:
        m_fromDate = m_toDate = m_defaultToDate;
        m_ctlToDate.EnableWindow(FALSE);
        break;
    }
    UpdateData(FALSE);
}

void COpenPogAssignDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Done before the comparison, so a single day cannot fail it; equal dates pass.
    if (m_nStatus == 3)
        m_toDate = m_fromDate;
    if (m_toDate < m_fromDate) {
        AfxMessageBox("To Date cannot be less than the From Date!", MB_OK);
        return;
    }
    UpdateData(FALSE);
    EndDialog(IDOK);
}

void COpenPogAssignDlg::OnCancel() { CDialog::OnCancel(); }
