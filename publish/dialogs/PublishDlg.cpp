/*
 * Turns the user's choice of package, destination set, location, planogram status and dates into
 * one row of tsydata.request. The package and destination lists are paired by position with arrays
 * of ids, so a list and its array are filled and cleared together. Initialize rebuilds the
 * destinations and default dates for a location, and UpdatePOGControls fits the status list to a
 * web or other destination. OnOK checks the choices in turn, asks for confirmation and has
 * AddRequest write the row and set m_nJobId, which Printviews needs afterwards. The list queries
 * run through ForEachRow, which reports database errors itself.
 */
#include "PublishDlg.h"

#include "dialogs/Destination.h"
#include "dialogs/PrintPkg.h"
#include "run/PrintDriver.h"
#include "run/PrintViewsNow.h"
#include "tables/Lv4locSet.h"
#include "tables/ScopeFilter.h"

#include "ModelServices.h"
#include "CubeDoc.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Hierarchy.h"

#include "HierarchyVW.h"

#include "Preference.h"

#include "TsyLogon.h"
#include "Tsyuser.h"

#include "afxdb.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// This text is both the list entry and the mark by which the handlers recognise it, so entry and
// comparisons must share the constant. Its entry carries an empty set id.
const char kStoreDefault[] = "Store Default Destination";
// The string resources of the user preference keys under which the package and destination
// dialogs keep the user's default package name and default destination set name.
const UINT kDefaultPackageKey = 7733;
const UINT kDefaultDestinationKey = 7736;

// Planogram status entries of the status list: text and item number.
struct StatusEntry {
    const char* text;
    int item;
};
// The preference DISTRIB_POG_USER_MODIFY decides whether these three entries or the single
// kApprovedEntry open the list of a destination that is not web; kAlwaysEntries follow in both
// cases.
const StatusEntry kUserModifyEntries[] = {{"Approved-Changed", 1}, {"Approved-UnChanged", 2}, {"Approved-All", 3}};
const StatusEntry kApprovedEntry = {"Approved", 0};
const StatusEntry kAlwaysEntries[] = {{"Assigned", 4}, {"Current", 5}};
const StatusEntry kWebEntries[] = {{"Current and next planograms", 8},
                                   {"Only changed current and next planograms", 9},
                                   {"Next planograms only", 10}};

// An empty or non-numeric text gives 0, so the empty id of the store default entry is looked up as
// set 0.
long Number(const CString& text) { return std::atol(text); }

CTime Midnight(const CTime& time) { return CTime(time.GetYear(), time.GetMonth(), time.GetDay(), 0, 0, 0); }

// A date column's text ("YYYY-MM-DD ...") as a time; a time of 0 when empty or unreadable.
CTime DateOf(const CString& text)
{
    int year = 0, month = 0, day = 0;
    // Only the leading date is read and a time after it is ignored: "2024-03-05 14:30:00" gives
    // 2024-03-05 at midnight. Years before 1971 count as no date, which keeps real dates clear of
    // the 1970 limit in IsSet.
    if (std::sscanf(text, "%d-%d-%d", &year, &month, &day) != 3 || year < 1971)
        return CTime();
    return CTime(year, month, day, 0, 0, 0);
}

bool IsSet(const CTime& time) { return time > CTime(1970, 1, 1, 0, 0, 0); }

CString ResourceString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPublishDlg, CDialog)
ON_BN_CLICKED(1012, OnButtonLocation)
ON_BN_CLICKED(1008, OnButtonSetup)
ON_CBN_SETFOCUS(1000, OnSetfocusPackage)
ON_CBN_SELCHANGE(1000, OnSelchangePackage)
ON_CBN_KILLFOCUS(1000, OnKillfocusPackage)
ON_BN_CLICKED(1038, OnLogonUser)
ON_BN_CLICKED(1039, OnLogonGroup)
ON_BN_CLICKED(1040, OnLogonGlobal)
ON_CBN_SETFOCUS(1002, OnSetfocusDestination)
ON_CBN_SELCHANGE(1002, OnSelchangeDestination)
ON_CBN_KILLFOCUS(1002, OnKillfocusDestination)
ON_BN_CLICKED(1041, OnDestinationUser)
ON_BN_CLICKED(1042, OnDestinationGroup)
ON_BN_CLICKED(1043, OnDestinationGlobal)
ON_BN_CLICKED(1010, OnButtonDestinationSetup)
ON_CBN_SETFOCUS(1037, OnSetfocusComboDatetype)
ON_CBN_SELCHANGE(1037, OnSelchangeComboDatetype)
ON_BN_CLICKED(1009, OnRadioNow)
ON_BN_CLICKED(1011, OnRadioBatch)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPublishDlg::CPublishDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_nLevel(-1),
      m_lLocationId(0),
      m_bSkipFileLevelCheck(0),
      m_nJobId(-1),
      m_tmFrom(CTime::GetCurrentTime()),
      m_tmTo(m_tmFrom),
      m_lPogMasterId(0),
      m_tmDefaultFrom(m_tmFrom),
      m_tmDefaultTo(m_tmFrom),
      m_nFocusMark(1),
      m_nRunRadio(-1),
      m_nStatusIndex(0)
{
}

CPublishDlg::~CPublishDlg() = default;

// UpdateData(FALSE) writes the radio, status index, dates and location from the members. A handler
// that calls it must first read the controls or set those members, or what the user entered is
// overwritten by older values.
void CPublishDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_ctlPackage);
    DDX_Control(pDX, 1002, m_ctlDestination);
    DDX_Control(pDX, 1037, m_ctlStatus);
    DDX_Control(pDX, 1049, m_ctlFrom);
    DDX_Control(pDX, 1050, m_ctlTo);
    // The lists' selections are kept by the handlers: writing a text back would select the
    // first entry that begins with it, which need not be the one chosen.
    if (pDX->m_bSaveAndValidate) {
        DDX_CBString(pDX, 1000, m_strPackage);
        DDX_CBString(pDX, 1002, m_strDestination);
    }
    DDX_Radio(pDX, 1009, m_nRunRadio);
    DDX_CBIndex(pDX, 1037, m_nStatusIndex);
    DDX_DateTimeCtrl(pDX, 1049, m_tmFrom);
    DDX_DateTimeCtrl(pDX, 1050, m_tmTo);
    DDX_Text(pDX, 1064, m_strLocation);
}

BOOL CPublishDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nStatusIndex = 0;
    // The six scope boxes, 1038 to 1040 for packages and 1041 to 1043 for destinations, must be
    // checked before Initialize, which reads the destination boxes to build its filter.
    for (int id = 1038; id <= 1043; ++id)
        CheckDlgButton(id, BST_CHECKED);
    CheckRadioButton(1009, 1011, 1009);
    m_strRunMode = "1";
    m_nRunRadio = 0;

    AddPackages("select * from tsyapp.printsets a where " + SetFilter(7) + " order by a.name");
    GetDefaultPrintSetName();
    // SelectString matches the beginning of an entry without regard to case, so a default of
    // "Week" also selects "Weekly". When nothing matches, the first entry is taken.
    if (m_ctlPackage.SelectString(-1, m_strDefaultPrintSetName) == CB_ERR)
        m_ctlPackage.SetCurSel(0);
    Initialize();
    GetDefaultDestinationName();
    if (m_ctlDestination.SelectString(-1, m_strDefaultDestinationName) == CB_ERR)
        m_ctlDestination.SetCurSel(0);
    // Must come last: it takes the set id from the destination just selected, and the status list
    // depends on that set's type.
    UpdatePOGControls();
    return TRUE;
}

void CPublishDlg::OnButtonLocation()
{
    // The extractor is made on first use and kept for later picks until OnDestroy releases it.
    if (!m_pLocDataExtractor) {
        m_pLocDataExtractor = std::make_unique<CLocDataExtractor>(nullptr, 0);
        m_pLocDataExtractor->m_nLevel = 7;
    }
    CHierarchyVW picker(m_pLocDataExtractor.get());
    // A cancelled picker leaves the earlier level, location and lists as they were.
    if (picker.DoModal() != IDOK)
        return;
    CSubcubeCoordinate coordinate;
    if (!picker.getSelectedOneLevelID(coordinate, m_strLocationName))
        return;
    m_nLevel = coordinate.m_level;
    m_lLocationId = coordinate.m_member;
    // The store default entry, the store's own sets and the default dates all depend on the level
    // and location, so they are rebuilt after the new values are in place.
    Initialize();
}

void CPublishDlg::OnSetfocusPackage()
{
    GetDlgItem(1008)->EnableWindow(m_ctlPackage.GetCount() > 0);
    // OnSetfocusDestination is called for its button update, but it also sets the focus mark to 2;
    // the mark therefore has to be set to 1 after the call.
    OnSetfocusDestination();
    m_nFocusMark = 1;
}

void CPublishDlg::OnSelchangePackage()
{
    const int sel = m_ctlPackage.GetCurSel();
    if (sel == CB_ERR)
        return;
    UpdateData(TRUE);
    m_strPrintsetId = m_astrPrintsetIds[sel];
}

void CPublishDlg::OnKillfocusPackage()
{
    // The mark is 1 while the package list was the last one entered, 2 for the destination list,
    // and 0 once a scope box, the status list or a run mode was used. Only at 0 does leaving the
    // list disable its properties button.
    if (m_nFocusMark == 0)
        SetupChange();
}

void CPublishDlg::OnLogonUser()
{
    m_nFocusMark = 0;
    PopulatePrintsetComboBox(GetButtonState());
}

void CPublishDlg::OnLogonGroup() { OnLogonUser(); }

void CPublishDlg::OnLogonGlobal() { OnLogonUser(); }

void CPublishDlg::OnSetfocusDestination()
{
    CString text;
    m_ctlDestination.GetWindowText(text);
    // The store default entry stands for no single set, so there is nothing whose properties could
    // be opened.
    GetDlgItem(1010)->EnableWindow(m_ctlDestination.GetCount() > 0 && text != kStoreDefault);
    m_nFocusMark = 2;
}

void CPublishDlg::OnSelchangeDestination()
{
    CString fileType, param1, param2;
    // The type has to be read before m_strDestinationSetId changes, because GetDestType looks up
    // that member. The status list is rebuilt only when the choice crosses between web and other
    // types; a rebuild resets the chosen status and dates.
    const bool wasWeb = GetDestType(fileType, param1, param2) == DEST_WEB;
    const int sel = m_ctlDestination.GetCurSel();
    if (sel == CB_ERR)
        return;
    UpdateData(TRUE);
    m_strDestinationSetId = m_astrDestinationSetIds[sel];
    GetDlgItem(1010)->EnableWindow(m_strDestination != kStoreDefault);
    const bool isWeb = GetDestType(fileType, param1, param2) == DEST_WEB;
    if (wasWeb != isWeb)
        UpdatePOGControls();
}

void CPublishDlg::OnKillfocusDestination()
{
    if (m_nFocusMark == 0)
        SetupDestinationChange();
}

void CPublishDlg::OnDestinationUser()
{
    m_nFocusMark = 0;
    PopulateDestinationCombobox(GetButtonStateDestination());
}

void CPublishDlg::OnDestinationGroup() { OnDestinationUser(); }

void CPublishDlg::OnDestinationGlobal() { OnDestinationUser(); }

void CPublishDlg::OnButtonSetup()
{
    UpdateData(TRUE);
    CPrintPkg package(nullptr);
    if (m_strPackage.IsEmpty()) {
        // A new package; with no location yet the dialog opens on the section level.
        if (m_nLevel == -1)
            m_nLevel = 1;
        package.m_nLevelType = m_nLevel;
        package.DoModal();
        // CPrintPkg hands back the id last loaded or saved, which dlgrefresh uses to select that
        // package in the full list.
        m_strReturnedPrintsetId = package.m_strPrintsetId;
        ClearPackages();
        dlgrefresh();
        return;
    }
    const int sel = m_ctlPackage.GetCurSel();
    if (sel == CB_ERR)
        return;
    m_strPrintsetId = m_astrPrintsetIds[sel];
    if (m_nLevel == -1)
        m_nLevel = 1;
    package.m_strPrintsetId = m_strPrintsetId;
    package.m_nLevelType = m_nLevel;
    package.DoModal();
    m_strReturnedPrintsetId = package.m_strPrintsetId;
    ClearPackages();
    // dlgrefresh lists the packages of every scope and selects the returned one.
    // PopulatePrintsetComboBox then remembers that selection's name and narrows the list to the
    // checked scopes, so swapping the two calls would lose the package just saved.
    dlgrefresh();
    PopulatePrintsetComboBox(GetButtonState());
    m_ctlPackage.SetFocus();
}

void CPublishDlg::OnButtonDestinationSetup()
{
    UpdateData(TRUE);
    CDestination destination(this);
    destination.m_nLevel = m_nLevel;
    if (m_strDestination.IsEmpty() || m_strDestination == kStoreDefault) {
        destination.DoModal();
        ClearDestinations();
        desrefresh();
    } else {
        const int sel = m_ctlDestination.GetCurSel();
        if (sel != CB_ERR)
            m_strDestinationSetId = m_astrDestinationSetIds[sel];
        // The set id goes in to open the chosen set and is read back afterwards, so that
        // desrefresh selects whichever set the dialog ended on.
        destination.m_strDestSetId = m_strDestinationSetId;
        destination.m_lLocationId = m_lLocationId;
        destination.DoModal();
        m_strDestinationSetId = destination.m_strDestSetId;
        ClearDestinations();
        desrefresh();
        PopulateDestinationCombobox(GetButtonStateDestination());
        m_ctlDestination.SetFocus();
    }
    // The dialog may have changed the set's type or the selection, so the status list and date
    // controls are fitted again.
    UpdatePOGControls();
}

void CPublishDlg::OnSetfocusComboDatetype() { m_nFocusMark = 0; }

void CPublishDlg::OnSelchangeComboDatetype()
{
    m_nFocusMark = 0;
    UpdateData(TRUE);
    // Item numbers from 8 up belong to the web list, where no dates are sent and the pickers are
    // left alone. "Current" (5) means one day: both dates become the default To date and the To
    // picker is disabled. Other items bring back the default range and both pickers.
    const int item = SelectedStatusItem();
    if (item >= 8) {
        m_strPogStatusType = StatusCode(item, true);
    } else if (item == 5) {
        m_strPogStatusType = "4";
        m_tmFrom = m_tmTo = m_tmDefaultTo;
        GetDlgItem(1050)->EnableWindow(FALSE);
    } else {
        m_strPogStatusType = StatusCode(item, false);
        m_tmFrom = m_tmDefaultFrom;
        m_tmTo = m_tmDefaultTo;
        GetDlgItem(1049)->EnableWindow(TRUE);
        GetDlgItem(1050)->EnableWindow(TRUE);
    }
    UpdateData(FALSE);
}

void CPublishDlg::OnRadioNow()
{
    m_nFocusMark = 0;
    // m_strRunMode and m_nRunRadio are kept in step: "1" with index 0, "2" with index 1. The
    // request stores the mode, while the index is what UpdateData(FALSE) puts back on the buttons.
    m_strRunMode = "1";
    m_nRunRadio = 0;
}

void CPublishDlg::OnRadioBatch()
{
    m_nFocusMark = 0;
    m_strRunMode = "2";
    m_nRunRadio = 1;
}

// The checks run from package to set, location, privilege, printer, file level and dates, and the
// first that fails shows its message and leaves the dialog open. Nothing is written before the
// user has confirmed the question.
void CPublishDlg::OnOK()
{
    if (m_ctlPackage.GetCount() == 0) {
        AfxMessageBox("Select a Package Name or Cancel the Operation !");
        return;
    }
    // The ids are taken from the current selections again, since a selection made in code with
    // SetCurSel or SelectString sends no CBN_SELCHANGE and so never reaches the selection
    // handlers.
    const int package = m_ctlPackage.GetCurSel();
    if (package != CB_ERR)
        m_strPrintsetId = m_astrPrintsetIds[package];
    if (!PackageHasContentFrom(m_nLevel)) {
        AfxMessageBox("Package Templates are not defined for this Distribution Package.");
        return;
    }
    const int destination = m_ctlDestination.GetCurSel();
    if (destination != CB_ERR)
        m_strDestinationSetId = m_astrDestinationSetIds[destination];
    if (SetHasNoDestination()) {
        AfxMessageBox("Destination method is not defined for the selected Destination Set.");
        return;
    }
    CString location;
    GetDlgItemText(1064, location);
    if (location.IsEmpty()) {
        AfxMessageBox("Select a location Name or Cancel the Operation !");
        return;
    }
    CString fileType, param1, param2;
    const DESTINATION_TYPE type = GetDestType(fileType, param1, param2);
    // The privilege check applies to destinations other than web; a web destination is instead
    // limited to locations down to level 4.
    if (type != DEST_WEB && !CheckPriveleges())
        return;
    if (type == DEST_WEB && m_nLevel > 4) {
        AfxMessageBox(ResourceString(10032));
        return;
    }
    // A run now prints at once: its printer, or the capture printer of its file type, must be there.
    if (m_strRunMode == "1" && (type == DEST_FILE || type == DEST_EMAIL || type == DEST_PRINTER)) {
        const bool printer = type == DEST_PRINTER;
        // A printer destination is looked up by its own two parameters, a file or e-mail
        // destination by its file type alone.
        if (!(printer ? IsPrinterInstalled(param1, param2) : IsPrinterInstalled(fileType, ""))) {
            CString text;
            text.Format(ResourceString(10001), (printer ? param2 : fileType).GetString());
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            return;
        }
    }
    if (type == DEST_FILE && !m_bSkipFileLevelCheck) {
        const int fileLevel = CPreference::GetSetting("DISTRIB_FILE_LOC_LEVEL", 4);
        // Only settings 5 to 7 need content at exactly that level. With 6, a package without level
        // 6 content is refused; with the default 4 the test is skipped.
        if (fileLevel > 4 && fileLevel <= 7 && !PackageHasContentAt(fileLevel)) {
            CString text;
            text.Format(ResourceString(10033), LevelName(fileLevel).GetString());
            AfxMessageBox(text, MB_OK | MB_ICONSTOP);
            return;
        }
    }
    UpdateData(TRUE);
    if (m_strPackage.IsEmpty()) {
        AfxMessageBox("Select a Package Name or Cancel the Operation !");
        return;
    }
    if (type != DEST_WEB) {
        if (SelectedStatusItem() == 5) {
            // "Current" covers a single day, so the To date follows whatever From date the user
            // picked.
            m_tmTo = m_tmFrom;
            UpdateData(FALSE);
        }
        // Cutting both times to midnight makes the comparison one of days: From 14:00 and To 09:00
        // on the same date are accepted, where the raw times would be refused.
        m_tmFrom = Midnight(m_tmFrom);
        m_tmTo = Midnight(m_tmTo);
        if (m_tmTo < m_tmFrom) {
            AfxMessageBox("To Date cannot be less than From Date !");
            return;
        }
    }

    // The names in the question are read from the tables by id, so they show what the ids about to
    // be stored refer to.
    CString sql;
    sql.Format("select * from tsyapp.printsets where tsyapp.printsets.printsets_id = %ld", Number(m_strPrintsetId));
    const CString packageName = FirstValue(sql, "name");
    sql.Format("select distinct tsyapp.destination.destination_name, tsyapp.destination.destination_set_id, "
               "tsyapp.destination.is_store_default from tsyapp.destination where "
               "tsyapp.destination.destination_set_id = %ld",
               Number(m_strDestinationSetId));
    const CString setName = FirstValue(sql, "destination_name");
    CString question;
    if (m_strDestination == kStoreDefault)
        question.Format("Distribution Package Package \"%s\" will be distributed to the \"Store Default Destination\". "
                        "\nDo you want to continue?",
                        packageName.GetString());
    else
        question.Format("Distribution Package \"%s\" will be distributed to \"%s\" Destination Set. \nDo you want to continue?",
                        packageName.GetString(), setName.GetString());
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return;
    // This runs after the user's confirmation and before the request is written, and its result
    // does not decide whether the request follows.
    if (CPreference::GetSetting("RUN_P_FLAG_CHANGED_PLANS", 0) != 0)
        Call_p_flag_changed_plans();
    // A request that could not be written keeps the dialog open: nothing would run it.
    if (!AddRequest())
        return;
    EndDialog(IDOK);
}

void CPublishDlg::OnClose() { CDialog::OnClose(); }

void CPublishDlg::OnDestroy()
{
    CDialog::OnDestroy();
    m_pLocDataExtractor.reset();
}

// Runs the job of a request already written, so it needs AddRequest to have succeeded first. In
// run mode "2" nothing is done here and the row stays in the table.
void CPublishDlg::Printviews()
{
    if (m_strRunMode != "1")
        return;
    CWaitCursor wait;
    const CString connect =
        CLorvantiDb::ConnectText(CTsyLogon::GetDSN(), CTsyLogon::GetLogUser(), CTsyLogon::GetLogPass());
    PrintViewsNow(m_nJobId, connect);
}

bool CPublishDlg::AddRequest()
{
    if (m_strPackage.IsEmpty())
        return false;
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return false;
    CWaitCursor wait;
    bool inTransaction = false;
    try {
        CIdGen ids(pDb);
        // Both ids come from the same counter, and they are drawn before the transaction begins,
        // so a rollback of the insert does not cover them.
        const CString jobId = ids.GetNextId(160, 0);
        const CString requestId = ids.GetNextId(160, 0);
        m_nJobId = std::atoi(jobId);
        inTransaction = pDb->BeginTrans() != FALSE;
        // The store default entry has an empty id; it is stored as -1 so the row holds a number
        // that is distinct from a set id of 0.
        if (m_strDestinationSetId.IsEmpty())
            m_strDestinationSetId = "-1";
        CString fileType, param1, param2;
        const bool web = GetDestType(fileType, param1, param2) == DEST_WEB;
        const bool now = m_strRunMode == "1";
        // The request date is m_tmRequest when the caller set one, otherwise today, in both cases
        // without a time of day.
        const CString today = CSqlLiteral::Timestamp(
            Midnight(m_tmRequest.GetTime() > 0 ? m_tmRequest : CTime::GetCurrentTime()));
        CString sql;
        // The two date columns and their values must be left out together for a web destination,
        // or columns and values no longer line up. The values follow the column order: a run now
        // gets code 500 and a NULL status, a batch run 501 and 3. The closing user name and
        // pogmaster_id are appended after the optional dates.
        sql.Format("insert into tsydata.request (request_id, job_id, tsy_user_id, tsy_group_id, code, status, "
                   "num_parm1, num_parm2, num_parm3, num_parm4, num_parm5, num_parm6, req_date%s, bigchar_parm9, "
                   "pogmaster_id) values (%ld, %ld, %ld, %ld, %d, %s, %ld, %ld, %ld, %ld, %ld, %d, %s",
                   web ? "" : ", date_parm7, date_parm8", Number(requestId), Number(jobId),
                   Number(CTsyLogon::GetUserId()), Number(CTsyLogon::GetGroupId()), now ? 500 : 501,
                   now ? "NULL" : "3", Number(m_strPrintsetId), Number(m_strDestinationSetId), Number(m_strRunMode),
                   Number(m_strPogStatusType), m_lLocationId, m_nLevel, today.GetString());
        if (!web)
            sql += ", " + CSqlLiteral::Timestamp(Midnight(m_tmFrom)) + ", " + CSqlLiteral::Timestamp(Midnight(m_tmTo));
        CString tail;
        tail.Format(", %s, %ld)", CSqlLiteral::Text(CTsyLogon::GetUser()).GetString(), m_lPogMasterId);
        sql += tail;
        pDb->ExecuteSQL(sql);
        if (inTransaction)
            pDb->CommitTrans();
        return true;
    } catch (CDBException* e) {
        AfxMessageBox(e->m_strError);
        e->Delete();
        if (inTransaction)
            pDb->Rollback();
        // No row carries the job: nothing may run it.
        m_nJobId = -1;
        return false;
    }
}

bool CPublishDlg::CheckPriveleges()
{
    // Levels 1 to 3 need a user whose identification type is "P". Any other level passes without a
    // look at the user.
    if (m_nLevel < 1 || m_nLevel > 3)
        return true;
    CTsyuser user(Db());
    user.GetUserIdent(Number(CTsyLogon::GetUserId()));
    if (user.GetIdentType() == "P")
        return true;
    AfxMessageBox("User does not have privileges to print views from this level.");
    return false;
}

// Calls the stored procedure straight through ODBC with the date range, status code, level and
// location, and returns true only when every step succeeded. Once the statement handle exists,
// each way out has to drop it.
bool CPublishDlg::Call_p_flag_changed_plans()
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CLorvantiDb* pDb = pDoc ? pDoc->GetDb() : Db();
    if (!pDb || !pDb->IsOpen())
        return false;
    // SQLBindParameter keeps the addresses of these variables and the driver reads them at
    // SQLExecDirect, so they must live in this function until the call is over. A date text takes
    // 10 characters plus its terminator.
    char from[16] = {}, to[16] = {};
    std::snprintf(from, sizeof from, "%s", m_tmFrom.Format("%Y-%m-%d").GetString());
    std::snprintf(to, sizeof to, "%s", m_tmTo.Format("%Y-%m-%d").GetString());
    SQLUINTEGER status = static_cast<SQLUINTEGER>(Number(m_strPogStatusType));
    SQLUINTEGER level = static_cast<SQLUINTEGER>(m_nLevel);
    SQLUINTEGER location = static_cast<SQLUINTEGER>(m_lLocationId);
    // SQL_NTS tells the driver that the date texts end at their null character. The numbers have a
    // fixed size, so their length is not used, but the indicator must not be SQL_NULL_DATA.
    SQLLEN nts = SQL_NTS;
    SQLLEN numberLength = 0;

    auto showError = [](HSTMT hstmt, HDBC hdbc, const char* format) {
        SQLCHAR state[6] = {}, message[256] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // SQLError reports on the statement when one is given and on the connection when the
        // statement handle is null, which is how a failed allocation is explained.
        SQLError(SQL_NULL_HENV, hdbc, hstmt, state, &native, message, sizeof message, &length);
        CString text;
        text.Format(format, reinterpret_cast<const char*>(message));
        AfxMessageBox(text, MB_OK);
    };

    HSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocStmt(pDb->m_hdbc, &hstmt))) {
        showError(SQL_NULL_HSTMT, pDb->m_hdbc,
                  "Function SQLAllocStmt() failed in CPublishDlg::Call_p_flag_changed_plans() method:\n%s");
        return false;
    }
    struct Binding {
        SQLSMALLINT cType, sqlType;
        SQLULEN size;
        SQLPOINTER value;
        SQLLEN* length;
    };
    const Binding bindings[] = {{SQL_C_CHAR, SQL_CHAR, 15, from, &nts},
                                {SQL_C_CHAR, SQL_CHAR, 15, to, &nts},
                                {SQL_C_ULONG, SQL_DECIMAL, 10, &status, &numberLength},
                                {SQL_C_ULONG, SQL_DECIMAL, 10, &level, &numberLength},
                                {SQL_C_ULONG, SQL_DECIMAL, 10, &location, &numberLength}};
    for (SQLUSMALLINT n = 1; n <= 5; ++n) {
        const Binding& b = bindings[n - 1];
        if (!SQL_SUCCEEDED(SQLBindParameter(hstmt, n, SQL_PARAM_INPUT, b.cType, b.sqlType, b.size, 0, b.value, 0,
                                            b.length))) {
            CString format;
            // The text is formatted twice: here %d becomes the parameter number and %%s shrinks to
            // %s, which showError then fills with the driver's message.
            format.Format("Function SQLBindParameter() failed in CPublishDlg::Call_p_flag_changed_plans() method when "
                          "binds parameter %d:\n%%s",
                          n);
            showError(hstmt, pDb->m_hdbc, format);
            SQLFreeStmt(hstmt, SQL_DROP);
            return false;
        }
    }
    SQLCHAR call[] = "{call tsydata.p_flag_changed_plans(?,?,?,?,?)}";
    if (!SQL_SUCCEEDED(SQLExecDirect(hstmt, call, SQL_NTS))) {
        showError(hstmt, pDb->m_hdbc,
                  "Function SQLExecDirect() failed in CPublishDlg::Call_p_flag_changed_plans() method when executes "
                  "stored procedure:\n%s");
        SQLFreeStmt(hstmt, SQL_DROP);
        return false;
    }
    if (!SQL_SUCCEEDED(SQLFreeStmt(hstmt, SQL_DROP))) {
        AfxMessageBox("Function SQLFreeStmt() failed in CPublishDlg::Call_p_flag_changed_plans() method when frees the "
                      "statement handle\n",
                      MB_OK);
        return false;
    }
    return true;
}

// Reads the rows of the current set, and a web row ends the reading, so one web row makes the
// whole set web. Without one, the last row decides: a file row followed by a printer row gives the
// printer's type and parameters. A set without rows gives DEST_NONE and leaves the three texts as
// passed in.
DESTINATION_TYPE CPublishDlg::GetDestType(CString& strFileType, CString& strParam1, CString& strParam2)
{
    DESTINATION_TYPE type = DEST_NONE;
    CString sql;
    sql.Format("select * from tsyapp.destination where destination_set_id = %ld ", Number(m_strDestinationSetId));
    ForEachRow(sql, [&](CRecordset& rows) {
        CString value;
        rows.GetFieldValue("destination_type", value);
        type = static_cast<DESTINATION_TYPE>(std::atoi(value));
        rows.GetFieldValue("file_type", strFileType);
        rows.GetFieldValue("param1", strParam1);
        rows.GetFieldValue("param2", strParam2);
        return type != DEST_WEB;
    });
    return type;
}

// Refills the list for the given scopes and keeps the selected package by its full name where it
// is still listed. Otherwise the user's default is selected, and failing that the first entry.
void CPublishDlg::PopulatePrintsetComboBox(int nScope)
{
    CString selected;
    // The name must be read before ClearPackages empties the list.
    if (m_ctlPackage.GetCurSel() != CB_ERR)
        m_ctlPackage.GetLBText(m_ctlPackage.GetCurSel(), selected);
    ClearPackages();
    AddPackages("select * from tsyapp.printsets a where " + SetFilter(nScope) + " order by a.name");
    const int exact = selected.IsEmpty() ? CB_ERR : m_ctlPackage.FindStringExact(-1, selected);
    if (exact != CB_ERR) {
        m_ctlPackage.SetCurSel(exact);
        return;
    }
    GetDefaultPrintSetName();
    if (m_ctlPackage.SelectString(-1, m_strDefaultPrintSetName) == CB_ERR)
        m_ctlPackage.SetCurSel(0);
}

// Refills the list with the store default entry (levels 1 to 3) or the store's own sets (above 3),
// then the sets of the given scopes. A scoped set with the remembered name wins the selection,
// then a store set with the current id, then the first entry. The user's default is used only
// above level 3, when no name matched and the store brought no sets.
void CPublishDlg::PopulateDestinationCombobox(int nScope)
{
    CString remembered;
    if (m_ctlDestination.GetCurSel() != CB_ERR)
        m_ctlDestination.GetLBText(m_ctlDestination.GetCurSel(), remembered);
    ClearDestinations();
    int toSelect = 0;
    // Records that the store default entry or a store set was added; either one at the top keeps
    // the user's default from being selected.
    bool addedFirst = false;
    if (m_nLevel >= 1 && m_nLevel <= 3) {
        AddDestination({kStoreDefault, ""});
        addedFirst = true;
    }
    StoreRow store;
    if (m_nLevel > 3 && ReadStore(store)) {
        for (const DestinationEntry& entry : StoreDestinationSets(store.destinationSetId)) {
            AddDestination(entry);
            addedFirst = true;
            if (entry.id == m_strDestinationSetId)
                toSelect = m_ctlDestination.GetCount() - 1;
        }
    }
    bool matched = false;
    for (const DestinationEntry& entry : DestinationSets(SetFilter(nScope))) {
        AddDestination(entry);
        if (entry.name == remembered) {
            // The entry just added is the last one, so its index is the count less one: with three
            // entries in the list it is 2.
            toSelect = m_ctlDestination.GetCount() - 1;
            matched = true;
        }
    }
    if (m_nLevel > 3 && !matched && !addedFirst) {
        GetDefaultDestinationName();
        const int found = m_strDefaultDestinationName.IsEmpty()
                              ? CB_ERR
                              : m_ctlDestination.FindString(-1, m_strDefaultDestinationName);
        if (found != CB_ERR)
            toSelect = found;
    }
    m_ctlDestination.SetCurSel(toSelect);
}

// Expects an empty list, because it only adds; the callers run ClearPackages first. An id that is
// not found, such as an empty one after a cancelled new package, selects the first entry.
void CPublishDlg::dlgrefresh()
{
    AddPackages("select * from tsyapp.printsets order by tsyapp.printsets.name");
    if (m_ctlPackage.GetCount() == 0)
        return;
    int toSelect = 0;
    for (size_t i = 0; i < m_astrPrintsetIds.size(); ++i)
        if (m_astrPrintsetIds[i] == m_strReturnedPrintsetId)
            toSelect = static_cast<int>(i);
    m_ctlPackage.SetCurSel(toSelect);
}

// Adds to a list that the caller has cleared, without a scope condition. The selection is found by
// set id and not by name; when no general sets exist, nothing is selected.
void CPublishDlg::desrefresh()
{
    if (m_nLevel >= 1 && m_nLevel <= 3)
        AddDestination({kStoreDefault, ""});
    StoreRow store;
    if (m_nLevel > 3 && ReadStore(store))
        for (const DestinationEntry& entry : StoreDestinationSets(store.destinationSetId))
            AddDestination(entry);
    const std::vector<DestinationEntry> sets = DestinationSets("1 = 1");
    for (const DestinationEntry& entry : sets)
        AddDestination(entry);
    if (sets.empty())
        return;
    for (size_t i = 0; i < m_astrDestinationSetIds.size(); ++i)
        if (m_astrDestinationSetIds[i] == m_strDestinationSetId)
            m_ctlDestination.SetCurSel(static_cast<int>(i));
}

void CPublishDlg::GetDefaultPrintSetName()
{
    m_strDefaultPrintSetName = DefaultName(ResourceString(kDefaultPackageKey), m_strDefaultPrintSetName);
}

void CPublishDlg::GetDefaultDestinationName()
{
    m_strDefaultDestinationName = DefaultName(ResourceString(kDefaultDestinationKey), m_strDefaultDestinationName);
}

// Brings the set id, the status list, the date controls and the status code into line with the
// selected destination. The id comes first, because GetDestType reads the set by it.
void CPublishDlg::UpdatePOGControls()
{
    const int sel = m_ctlDestination.GetCurSel();
    if (sel != CB_ERR)
        m_strDestinationSetId = m_astrDestinationSetIds[sel];
    CString fileType, param1, param2;
    const bool web = GetDestType(fileType, param1, param2) == DEST_WEB;
    EnablePOGControls(!web);
    // Gives the code of the entry that EnablePOGControls has just selected: item 1 gives "6", item
    // 0 gives "2" and item 8 gives "8".
    m_strPogStatusType = StatusCode(SelectedStatusItem(), web);
}

void CPublishDlg::EnablePOGControls(bool bNonWeb)
{
    m_ctlStatus.ResetContent();
    auto add = [this](const StatusEntry& entry) {
        // The item number travels with the entry because positions differ between layouts: the
        // second entry is "Approved-UnChanged" (2) or "Assigned" (4), depending on the preference.
        m_ctlStatus.SetItemData(m_ctlStatus.AddString(entry.text), static_cast<DWORD_PTR>(entry.item));
    };
    if (bNonWeb) {
        if (CPreference::GetSetting("DISTRIB_POG_USER_MODIFY", 0) != 0) {
            for (const StatusEntry& entry : kUserModifyEntries)
                add(entry);
            m_strPogStatusType = "6";
        } else {
            add(kApprovedEntry);
            m_strPogStatusType = "2";
        }
        for (const StatusEntry& entry : kAlwaysEntries)
            add(entry);
        // A null format restores the picker's standard date display, undoing the single blank that
        // hides the dates for a web destination.
        m_ctlFrom.SetFormat(nullptr);
        m_ctlTo.SetFormat(nullptr);
        m_tmFrom = m_tmDefaultFrom = m_tmTo = m_tmDefaultTo = CTime::GetCurrentTime();
        m_ctlFrom.SetTime(&m_tmFrom);
        m_ctlTo.SetTime(&m_tmTo);
    } else {
        for (const StatusEntry& entry : kWebEntries)
            add(entry);
        m_strPogStatusType = "8";
        m_ctlFrom.SetFormat(" ");
        m_ctlTo.SetFormat(" ");
    }
    m_ctlStatus.SetCurSel(0);
    for (int id : {1071, 1037, 1068})
        GetDlgItem(id)->EnableWindow(TRUE);
    for (int id : {1049, 1050, 1069, 1070, 1046})
        GetDlgItem(id)->EnableWindow(bNonWeb);
    // Reads the new selection and dates into the members. Without it the next UpdateData(FALSE)
    // would put the earlier status index back onto the rebuilt list.
    UpdateData(TRUE);
}

int CPublishDlg::GetButtonState()
{
    return ScopeCode(IsDlgButtonChecked(1038) != 0, IsDlgButtonChecked(1039) != 0, IsDlgButtonChecked(1040) != 0);
}

int CPublishDlg::GetButtonStateDestination()
{
    return ScopeCode(IsDlgButtonChecked(1041) != 0, IsDlgButtonChecked(1042) != 0, IsDlgButtonChecked(1043) != 0);
}

// The condition names its columns with the prefix "a.", so a query that uses it must give its main
// table the alias a.
CString CPublishDlg::SetFilter(int nScope) { return ScopeCondition(nScope, "a."); }

void CPublishDlg::SetupChange()
{
    GetDlgItem(1008)->SetWindowText("Properties...");
    GetDlgItem(1008)->EnableWindow(FALSE);
}

void CPublishDlg::SetupDestinationChange()
{
    GetDlgItem(1010)->SetWindowText("Properties...");
    GetDlgItem(1010)->EnableWindow(FALSE);
}

int CPublishDlg::GetNoDaysInMth(int nMonth, int nYear)
{
    // A month outside 1 to 12 is not refused but counted as 30 days.
    if (nMonth < 1 || nMonth > 12)
        return 30;
    if (nMonth == 2)
        return nYear % 4 != 0 ? 28 : 29;
    if (nMonth == 4 || nMonth == 6 || nMonth == 9 || nMonth == 11)
        return 30;
    return 31;
}

bool CPublishDlg::ValidateFormatMask(const CString& strText) { return strText.GetLength() == 10; }

// Rebuilds the destination list, default dates and location text for the current level and
// location. The selection is the store's own set if there is one, else the user's default (only
// above level 3), else the first entry. Unlike PopulateDestinationCombobox, it adds the store's
// sets after the scoped ones and forgets the earlier selection.
void CPublishDlg::Initialize()
{
    ClearDestinations();
    int toSelect = 0;
    const bool aboveStores = m_nLevel >= 1 && m_nLevel <= 3;
    if (aboveStores)
        AddDestination({kStoreDefault, ""});
    for (const DestinationEntry& entry : DestinationSets(SetFilter(GetButtonStateDestination())))
        AddDestination(entry);
    if (aboveStores) {
        m_tmDefaultTo = CTime::GetCurrentTime();
        m_tmTo = m_tmDefaultTo;
        m_tmDefaultFrom = m_tmTo;
        m_tmFrom = m_tmDefaultFrom;
        UpdateData(FALSE);
    }
    bool ownSet = false;
    StoreRow store;
    if (m_nLevel > 3 && ReadStore(store)) {
        // The range runs from the day after the last set date to the new set date: 2024-06-03 and
        // 2024-06-20 give 2024-06-04 to 2024-06-20. A missing date is replaced by today for its
        // own end of the range.
        m_tmTo = m_tmDefaultTo = store.newSetDate;
        if (!IsSet(store.newSetDate)) {
            m_tmDefaultTo = CTime::GetCurrentTime();
            m_tmTo = m_tmDefaultTo;
        }
        if (!IsSet(store.lastSetDate)) {
            m_tmDefaultFrom = CTime::GetCurrentTime();
            m_tmFrom = m_tmDefaultFrom;
        } else {
            m_tmFrom = store.lastSetDate + CTimeSpan(1, 0, 0, 0);
            m_tmDefaultFrom = m_tmFrom;
        }
        UpdateData(FALSE);
        for (const DestinationEntry& entry : StoreDestinationSets(store.destinationSetId)) {
            AddDestination(entry);
            toSelect = m_ctlDestination.GetCount() - 1;
            ownSet = true;
        }
    }
    if (m_nLevel > 3) {
        GetDefaultDestinationName();
        // The empty name is tested first because FindString matches by prefix, and an empty prefix
        // says nothing about which entry is meant.
        const int found = m_strDefaultDestinationName.IsEmpty()
                              ? CB_ERR
                              : m_ctlDestination.FindString(-1, m_strDefaultDestinationName);
        if (!ownSet && found != CB_ERR)
            toSelect = found;
    }
    m_ctlDestination.SetCurSel(toSelect);
    if (!m_strLocationName.IsEmpty()) {
        m_strLocation = LevelName(m_nLevel) + ":  " + m_strLocationName;
        UpdateData(FALSE);
    }
}

// Finds the store that a location at level 4 to 7 belongs to and copies its dates and destination
// set from the first row. When it returns false the fields of store were not filled and must not
// be used.
bool CPublishDlg::ReadStore(StoreRow& store)
{
    if (m_nLevel < 4 || m_nLevel > 7)
        return false;
    const CString sql = StoreOfLocationSql(m_nLevel, m_lLocationId);
    bool found = false;
    ForEachRow(sql, [&](CRecordset& rows) {
        CString value;
        rows.GetFieldValue("lastsetdate", value);
        store.lastSetDate = DateOf(value);
        rows.GetFieldValue("newsetdate", value);
        store.newSetDate = DateOf(value);
        rows.GetFieldValue("destination_set_id", value);
        store.destinationSetId = Number(value);
        found = true;
        return false;
    });
    return found;
}

std::vector<CPublishDlg::DestinationEntry> CPublishDlg::StoreDestinationSets(long lSetId)
{
    CString sql;
    // No scope or store default condition here: the store's set is listed even when
    // DestinationSets would leave it out. A set can have several destination rows, which distinct
    // folds into one entry.
    sql.Format("select distinct tsyapp.destination.destination_name,tsyapp.destination.destination_set_id,"
               "tsyapp.destination.is_store_default from tsyapp.destination where "
               "tsyapp.destination.destination_set_id = %ld",
               lSetId);
    return ReadDestinationEntries(sql);
}

std::vector<CPublishDlg::DestinationEntry> CPublishDlg::DestinationSets(const CString& condition)
{
    // The NULL test is needed because in SQL a NULL compared with != 1 is not true, so those sets
    // would drop out. The condition is joined with "and", so one holding an "or" at its top level
    // must bring its own parentheses.
    return ReadDestinationEntries("select distinct a.destination_name,a.destination_set_id,a.is_store_default from "
                                  "tsyapp.destination a where (a.is_store_default IS NULL or a.is_store_default != 1) "
                                  "and " +
                                  condition + " order by a.destination_name");
}

std::vector<CPublishDlg::DestinationEntry> CPublishDlg::ReadDestinationEntries(LPCTSTR lpszSQL)
{
    std::vector<DestinationEntry> entries;
    ForEachRow(lpszSQL, [&](CRecordset& rows) {
        DestinationEntry entry;
        rows.GetFieldValue("destination_name", entry.name);
        rows.GetFieldValue("destination_set_id", entry.id);
        entries.push_back(entry);
        return true;
    });
    return entries;
}

// Calls onRow for row after row until it returns false or the rows end. Without a database, or
// after a reported database error, it simply returns, so callers set their results to a usable
// default first and may be left with only part of the rows.
void CPublishDlg::ForEachRow(LPCTSTR lpszSQL, const std::function<bool(CRecordset&)>& onRow)
{
    CLorvantiDb* pDb = Db();
    if (!pDb)
        return;
    try {
        CRecordset rows(pDb);
        rows.Open(CRecordset::forwardOnly, lpszSQL, CRecordset::readOnly);
        while (!rows.IsEOF() && onRow(rows))
            rows.MoveNext();
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CPublishDlg::AddDestination(const DestinationEntry& entry)
{
    // Entry and id are added together so that the id of entry i stays at index i. This holds only
    // while AddString appends, that is while the list does not sort itself.
    m_ctlDestination.AddString(entry.name);
    m_astrDestinationSetIds.push_back(entry.id);
}

void CPublishDlg::AddPackages(LPCTSTR lpszSQL)
{
    ForEachRow(lpszSQL, [this](CRecordset& rows) {
        CString name, id;
        rows.GetFieldValue("name", name);
        rows.GetFieldValue("printsets_id", id);
        m_ctlPackage.AddString(name);
        // Pushed right after AddString for the same pairing of positions; the handlers index this
        // array with GetCurSel.
        m_astrPrintsetIds.push_back(id);
        return true;
    });
}

void CPublishDlg::ClearPackages()
{
    m_ctlPackage.ResetContent();
    m_astrPrintsetIds.clear();
}

void CPublishDlg::ClearDestinations()
{
    m_ctlDestination.ResetContent();
    m_astrDestinationSetIds.clear();
}

// Returns the user's stored value for the preference key. The current name is the starting value,
// so it is kept when the user has no such row or the query fails.
CString CPublishDlg::DefaultName(LPCTSTR lpszKey, const CString& current)
{
    CString sql;
    sql.Format("select * from tsyapp.userpref where tsyapp.userpref.key_1 = %s and tsyapp.userpref.tsy_user_id = %ld",
               CSqlLiteral::Text(lpszKey).GetString(), Number(CTsyLogon::GetUserId()));
    CString name = current;
    ForEachRow(sql, [&](CRecordset& rows) {
        rows.GetFieldValue("value_1", name);
        return true;
    });
    return name;
}

// True when the package has a content entry at the given level or below it in the hierarchy, where
// numbers grow. For a store (4) an entry at level 6 counts; for a section (7) an entry at level 4
// does not.
bool CPublishDlg::PackageHasContentFrom(int nLevel)
{
    CString sql;
    sql.Format("select * from tsyapp.printviews a where a.printsets_id = %ld and a.printlvls_id in (select "
               "b.printlvls_id from tsyapp.printlvls b where b.printsets_id = %ld and b.level_type >= %d)",
               Number(m_strPrintsetId), Number(m_strPrintsetId), nLevel);
    return !FirstValue(sql, "printsets_id").IsEmpty();
}

bool CPublishDlg::PackageHasContentAt(int nLevel)
{
    CString sql;
    sql.Format("select b.level_type from tsyapp.printviews a, tsyapp.printlvls b where a.printsets_id = "
               "b.printsets_id and a.printlvls_id = b.printlvls_id and a.printsets_id = %ld and b.level_type = %d",
               Number(m_strPrintsetId), nLevel);
    // The query fixes level_type to nLevel, so any row brings a non-empty value and an empty text
    // means there was none.
    return !FirstValue(sql, "level_type").IsEmpty();
}

// A row with destination_id 0 marks a set that has no destination method; OnOK refuses such a set.
bool CPublishDlg::SetHasNoDestination()
{
    CString sql;
    sql.Format("select * from tsyapp.destination where destination_set_id=%ld and destination_id=0",
               Number(m_strDestinationSetId));
    return !FirstValue(sql, "destination_set_id").IsEmpty();
}

int CPublishDlg::SelectedStatusItem()
{
    const int sel = m_ctlStatus.GetCurSel();
    // Gives -1 without a selection, which StatusCode turns into its default code.
    return sel == CB_ERR ? -1 : static_cast<int>(m_ctlStatus.GetItemData(sel));
}

// Reads one field of the first row, then stops. An empty text can also mean that there was no row
// or that the query failed.
CString CPublishDlg::FirstValue(LPCTSTR lpszSQL, LPCTSTR lpszField)
{
    CString value;
    ForEachRow(lpszSQL, [&](CRecordset& rows) {
        rows.GetFieldValue(lpszField, value);
        return false;
    });
    return value;
}

CString CPublishDlg::StatusCode(int nItem, bool bWeb)
{
    // The web items use their own number as the code, and anything outside 8 to 10 falls back to
    // "8".
    if (bWeb)
        return nItem >= 8 && nItem <= 10 ? CString(std::to_string(nItem).c_str()) : CString("8");
    switch (nItem) {
    case 1:
        return "6";
    case 2:
        return "7";
    case 4:
        return "1";
    case 5:
        return "4";
    // Catches "Approved" (0) and "Approved-All" (3), which share the code "2", and also -1 for no
    // selection.
    default:
        return "2";
    }
}

CString CPublishDlg::LevelName(int nLevel)
{
    CString name;
    CLocationHierarchy().GetName(static_cast<HL_TYPE>(nLevel), name);
    return name;
}

CLorvantiDb* CPublishDlg::Db() const
{
    CModelServices* pServices = CModelServices::FromApp();
    // Null when the application has no model services, so callers test the result before using it.
    return pServices ? pServices->GetLorvantiDb() : nullptr;
}
