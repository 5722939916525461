/*
 * Runs the job manager dialog, where the user picks a job definition, checks merchandise and
 * location members in two trees, saves the choice and submits it. The id in m_lCurrentJobId drives
 * the dialog: TakeUpSelection sets it from the list, UpdateUI derives from the latest submission
 * what may be edited, and RefreshTrees reloads the trees and sort orders. Edits stay in the
 * controls, flagged by m_bDirty, m_bNew and m_bNameChanged, until UpdateJob writes one definition
 * row and an item row per pair of checked merchandise and location. Running a job records a
 * submission first, then hands it to a stored procedure or a COM parser, depending on m_nMode.
 */
#include "JobManager.h"

#include "AutomationModule.h"

#include "JobDb.h"
#include "JobDialogs.h"
#include "JobText.h"
#include "LayoutPlanJobParser.h"

#include "IdGen.h"
#include "LorvantiDb.h"
#include "SqlLiteral.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "ComRuntime.h"
#include "Variant.h"

#include "afxdb.h"
#include "win32/SystemInfo.h"

#include <algorithm>
#include <string>

namespace {
// Control ids of the dialog template; the message map, DDX and EnableControl calls below all go by
// them, so a change here has to match the template.
const UINT kNameList = 2008;
const UINT kAddBtn = 2014;
const UINT kRenameBtn = 2017;
const UINT kDeleteBtn = 2030;
const UINT kHaltedLabel = 2047;
const UINT kTab = 2016;
const UINT kMerchTree = 2031;
const UINT kLocTree = 2032;
const UINT kSortBtn = 2025;
const UINT kRunBtn = 2026;
const UINT kMonitorBtn = 2027;
const UINT kOkBtn = 2029;
const UINT kApplyBtn = 2010;

const char kHaltedText[] = "Automation processing has been halted. See system administrator for further details";
// Added to a merchandise level to get the level number the tree nodes carry: level 4 in the
// database is 14 in the tree. Location levels are used unshifted.
const int kMerchLevelBase = 10;
// The keys passed to CIdGen when ids are drawn for new definition rows and new item rows.
const long kJobKey = 1101;
const long kJobItemKey = 1102;
const long kSecondsPerDay = 86400;
// The status RunJob writes to a submission whose parser call failed.
const int kParseFailed = 11;
// The database type whose procedure parameters are decimals.
const int kDecimalParamsDatabase = 6;

// Both ends count as in progress, 0 and kLastInProgress; a negative status or one beyond the last
// does not.
BOOL InProgress(int status) { return status >= 0 && status <= CJobManager::kLastInProgress; }

// Reads the first diagnostic record of an ODBC handle. It has to be called before the handle is
// freed or used again, since either discards the record. Without a record the result is empty and
// *pState keeps what the caller had in it.
CString ParserDriverMessage(SQLSMALLINT handleType, SQLHANDLE handle, CString* pState = nullptr)
{
    // An SQLSTATE is five characters, plus the terminator.
    SQLCHAR state[6] = {};
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (handle && SQL_SUCCEEDED(SQLGetDiagRec(handleType, handle, 1, state, &native, text, sizeof text, &length))) {
        if (pState)
            *pState = reinterpret_cast<char*>(state);
        return reinterpret_cast<char*>(text);
    }
    return "";
}

// Converts UTF-8 text to the 16-bit units a BSTR is made of. The length of -1 makes the API count
// the terminator too, so "abc" gives 4 and the string carries its own closing zero; callers
// therefore pass c_str() on rather than the size. A failed conversion yields a single zero, which
// reads as empty text.
std::u16string LogonWideText(const CString& text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::u16string wide(length > 0 ? length : 1, u'\0');
    if (length > 0)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

// Narrows the parser's text for a message box: characters from 0x80 up become '?'. A null BSTR
// gives an empty string. The BSTR stays the caller's to free.
CString ParserErrorText(BSTR text)
{
    if (!text)
        return "";
    const UINT length = SysStringLen(text);
    std::string narrow;
    for (UINT i = 0; i < length; ++i)
        narrow += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return narrow.c_str();
}
}  // namespace

// ---------------------------------------------------------------------------------------------

void CJobManager::SortOrder::Clear()
{
    // The three containers describe the same members: keys and names run in parallel by index and
    // hold the order, while map answers by id whether a member is present. They are emptied
    // together to stay in step.
    keys.clear();
    names.RemoveAll();
    map.clear();
}

void CJobManager::SortOrder::Append(long id, const CString& name)
{
    map[id] = name;
    keys.push_back(id);
    names.Add(name);
}

void CJobManager::SortOrder::Remove(long id)
{
    map.erase(id);
    auto it = std::find(keys.begin(), keys.end(), id);
    if (it == keys.end())
        return;
    // The position found in keys also selects the name, because the two lists are parallel. It has
    // to be computed before the erase invalidates the iterator.
    const INT_PTR index = it - keys.begin();
    keys.erase(it);
    if (index < names.GetSize())
        names.RemoveAt(index);
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CJobManager, CDialog)
    ON_CBN_CLOSEUP(kNameList, OnCloseupJobmgrNames)
    ON_CBN_SELCHANGE(kNameList, OnSelchangeJobmgrNames)
    ON_CBN_SETFOCUS(kNameList, OnSetfocusJobmgrNames)
    ON_NOTIFY(TCN_SELCHANGING, kTab, OnSelchangingTabMerchLoc)
    ON_BN_CLICKED(kAddBtn, OnJobmgrAdd)
    ON_BN_CLICKED(kRenameBtn, OnJobmgrRename)
    ON_BN_CLICKED(kDeleteBtn, OnJobmgrDelete)
    ON_BN_CLICKED(kSortBtn, OnJobmgrSort)
    ON_BN_CLICKED(kRunBtn, OnJobmgrRun)
    ON_BN_CLICKED(kMonitorBtn, OnJobmgrMonitor)
    ON_BN_CLICKED(kOkBtn, OnJobmgrOk)
    ON_BN_CLICKED(kApplyBtn, OnJobmgrApply)
END_MESSAGE_MAP()

CJobManager::CJobManager(CLorvantiDb* pDb, int nMode, CWnd* pParent)
    : CDialog(IDD, pParent), m_pDb(pDb), m_nMode(nMode), m_nDeleteDays(nMode == 0 ? 7 : 30)
{
    EnsureAutomationLoaded();
}

CJobManager::~CJobManager() = default;

void CJobManager::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kNameList, m_ctlNames);
    DDX_Control(pDX, kTab, m_ctlTab);
    DDX_Control(pDX, kMerchTree, m_ctlMerchTree);
    DDX_Control(pDX, kLocTree, m_ctlLocTree);
}

// Sets the dialog up in dependent steps: the list and its first job, then the settings, then the
// loaders that take the job id, and last the sort orders, which rely on the sort levels, the
// primary-sort choice and the master name setting read here.
BOOL CJobManager::OnInitDialog()
{
    CWaitCursor wait;
    CDialog::OnInitDialog();
    m_ctlNames.SetExtendedUI(TRUE);
    FillJobList();
    m_ctlNames.SetCurSel(0);
    // With an empty list SetCurSel(0) fails and GetCurSel gives -1, so the name and id keep their
    // initial values.
    if (m_ctlNames.GetCurSel() >= 0) {
        m_ctlNames.GetLBText(m_ctlNames.GetCurSel(), m_strJobName);
        m_lCurrentJobId = static_cast<long>(m_ctlNames.GetItemData(m_ctlNames.GetCurSel()));
    }
    UpdateUI();
    if (m_nMode == 1)
        SetWindowText(JobText(20013));

    m_ctlTab.InsertItem(0, JobText(41022));
    m_ctlTab.InsertItem(1, JobText(41023));
    m_ctlTab.SetCurSel(0);
    for (CJobMgrTreeCtrl* pTree : {&m_ctlMerchTree, &m_ctlLocTree}) {
        pTree->ModifyStyle(0, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_NOTOOLTIPS);
        pTree->m_pOwner = this;
    }

    m_nDeleteDays = m_nMode == 0 ? CPreference::GetSetting("AUTO_JOB_DELETE_IN_DAYS", 7)
                                 : CPreference::GetSetting("AUTO_MLPJOB_DELETE_IN_DAYS", 30);
    // Nonzero makes merchandise the outer loop when items are saved, and so the holder of the
    // primary sequence; zero puts locations there.
    m_nMerchFirst = CPreference::GetSetting("AUTO_JOB_PRIMARY_SORT", 1);
    m_nLocSortLevel = CPreference::GetSetting("AUTO_JOB_LOC_SORT_LEVEL", 4);
    // Shifted to tree numbering, so the default 4 is kept as 14. GetCmastName takes the base off
    // again before it builds table names.
    m_nMerchSortLevel = CPreference::GetSetting("AUTO_JOB_MERCH_SORT_LEVEL", 4) + kMerchLevelBase;
    const int lowestMerch = m_nMode == 0 ? CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5)
                                         : CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
    m_bConcatMasterName = CPreference::GetSetting("AUTO_CONCAT_MASTER_NAME", 0);

    m_pMerchLoader = std::make_unique<CJobMgrMerchDataExtractor>(m_pDb);
    m_pMerchLoader->m_nLowestLevel = lowestMerch + kMerchLevelBase;
    m_pLocLoader = std::make_unique<CJobMgrLocDataExtractor>(m_pDb);
    // The trees get bare pointers while the dialog owns the loaders, so a loader must not be
    // replaced while its tree still points to it.
    m_ctlMerchTree.m_pLoader = m_pMerchLoader.get();
    m_ctlLocTree.m_pLoader = m_pLocLoader.get();
    m_pMerchLoader->SetJobId(m_lCurrentJobId);
    m_ctlMerchTree.Populate();
    m_pLocLoader->SetJobId(m_lCurrentJobId);
    m_ctlLocTree.Populate();

    m_ctlMerchTree.ShowWindow(SW_SHOW);
    m_ctlLocTree.ShowWindow(SW_HIDE);
    GetMerchSortKeys();
    GetLocSortKeys();
    return TRUE;
}

// Fills the list with the definitions of this plan type. The item data of an entry is its job id,
// the link by which a selection becomes m_lCurrentJobId; an unsaved job has 0 there instead.
void CJobManager::FillJobList()
{
    m_ctlNames.ResetContent();
    CString sql;
    sql.Format("select job_id, job_name from tsydata.auto_job_defn WHERE plan_type_id = %d", m_nMode);
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CString id, name;
            rows.GetFieldValue(static_cast<short>(0), id);
            rows.GetFieldValue(static_cast<short>(1), name);
            // AddString returns the position at which the entry landed, which in a sorted list
            // need not be the end, so the id is attached through that index.
            const int index = m_ctlNames.AddString(name);
            if (index >= 0)
                m_ctlNames.SetItemData(index, static_cast<DWORD_PTR>(atol(id)));
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CJobManager::EnableControl(UINT nID, BOOL bEnable)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->EnableWindow(bEnable);
}

// Reads the first column of the first row as a number. No row, or a null, gives 0 and still TRUE;
// after a database error the message is shown, value is left untouched and the result is FALSE.
BOOL CJobManager::ReadLong(const CString& sql, long& value)
{
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        CString text;
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), text);
        rows.Close();
        value = atol(text);
        return TRUE;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return FALSE;
    }
}

// Sets buttons, lock and read-only state for the current job in one of three cases: a saved job in
// progress, a saved job at rest, or an unsaved job or empty list. Call it after m_lCurrentJobId
// and m_bNew are set. It reads the halt flag and the status from the database, and it leaves Apply
// disabled until a later edit enables it.
void CJobManager::UpdateUI()
{
    long halted = 0;
    // A failed read counts as not halted.
    if (!ReadLong("select ga_halted from tsyapp.tess_config", halted))
        halted = 0;
    // Set before the cases below, which may turn Run off but do not turn it on. For a job at rest
    // the halt flag therefore has the last word.
    EnableControl(kRunBtn, halted == 0);
    SetDlgItemText(kHaltedLabel, halted != 0 ? kHaltedText : "");

    const auto setTrees = [this](BOOL readOnly) {
        m_ctlMerchTree.m_bReadOnly = readOnly;
        m_ctlLocTree.m_bReadOnly = readOnly;
    };
    EnableControl(kApplyBtn, FALSE);
    if (m_lCurrentJobId != 0) {
        const short status = GetJobStatus();
        EnableControl(kMonitorBtn, status != kNoStatus);
        EnableControl(kAddBtn, TRUE);
        // While the server works on the job its definition is frozen: the trees become read-only,
        // and m_bLocked makes UpdateJob, rename, delete and sort refuse even if they are reached
        // without their buttons.
        if (InProgress(status)) {
            for (UINT id : {kRenameBtn, kSortBtn, kRunBtn, kDeleteBtn})
                EnableControl(id, FALSE);
            m_bLocked = TRUE;
            setTrees(TRUE);
            return;
        }
        EnableControl(kRenameBtn, TRUE);
        EnableControl(kSortBtn, TRUE);
        m_bLocked = FALSE;
        setTrees(FALSE);
        // A job that has been submitted can be deleted once its latest status is older than
        // m_nDeleteDays. With 7 days that is 7 * 86400 = 604800 seconds: last updated eight days
        // ago, Delete is enabled; six days ago, it is not. A job without a submission needs no
        // waiting, and in that case the stored time, which may belong to another job, has no
        // influence.
        const BOOL old = m_tLastStatusTime < time(nullptr) - static_cast<time_t>(m_nDeleteDays) * kSecondsPerDay;
        EnableControl(kDeleteBtn, status == kNoStatus || old);
        return;
    }
    // A new job, or none at all when the list is empty.
    const BOOL anyJob = m_bNew || m_ctlNames.GetCount() > 0;
    m_bLocked = FALSE;
    setTrees(FALSE);
    EnableControl(kRenameBtn, anyJob);
    EnableControl(kSortBtn, anyJob);
    EnableControl(kRunBtn, FALSE);
    EnableControl(kMonitorBtn, FALSE);
    EnableControl(kDeleteBtn, FALSE);
    // One unsaved job at a time: Add comes back once the new job has been saved or dropped.
    EnableControl(kAddBtn, !m_bNew);
}

// Takes the status and time of the latest submission, the first row in descending order of
// last_update. Without a row, or when the query fails before the status is read, the result is
// kNoStatus and m_tLastStatusTime keeps its earlier value, so the time counts only alongside a
// real status.
short CJobManager::GetJobStatus()
{
    m_nLastStatus = kNoStatus;
    CString sql;
    sql.Format("Select status_id, last_update from tsydata.auto_job where job_id = %d order by last_update desc",
               static_cast<int>(m_lCurrentJobId));
    try {
        CLorvantiDb::SaveSQL(sql);
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF()) {
            CString status;
            rows.GetFieldValue(static_cast<short>(0), status);
            m_nLastStatus = static_cast<short>(atoi(status));
            m_tLastStatusTime = ReadJobTime(rows, 1);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    return m_nLastStatus;
}

// Returns 1, after telling the user the status by name, if the job is in progress, else 0. The
// status is read anew, because it may have moved on since the buttons were last set. If the name
// lookup fails, the message still appears with an empty name.
int CJobManager::CheckJobStatus()
{
    const short status = GetJobStatus();
    if (!InProgress(status))
        return 0;
    CString sql, name;
    sql.Format("select status_name from tsydata.auto_status_lkup where status_id = %d", status);
    try {
        CRecordset rows(m_pDb);
        rows.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
        if (!rows.IsEOF())
            rows.GetFieldValue(static_cast<short>(0), name);
        rows.Close();
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    name.TrimRight();
    AfxMessageBox(JobText(12053, name), MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

// Reloads both trees and sort orders for m_lCurrentJobId, which must be set beforehand. The loader
// gets the job id before Populate, and m_bHasChecked is reset so that the previous job's checks do
// not count for this one.
void CJobManager::RefreshTrees()
{
    CWaitCursor wait;
    for (auto [pTree, pLoader] : {std::pair<CJobMgrTreeCtrl*, CJobMgrDataExtractor*>{&m_ctlMerchTree, m_pMerchLoader.get()},
                                  {&m_ctlLocTree, m_pLocLoader.get()}}) {
        if (!pLoader)
            continue;
        pTree->Empty();
        pLoader->Refresh();
        pLoader->SetJobId(m_lCurrentJobId);
        pTree->m_bHasChecked = FALSE;
        pTree->Populate();
    }
    GetMerchSortKeys();
    GetLocSortKeys();
}

// ---------------------------------------------------------------------------------------------
// Switching, adding, renaming, deleting

int CJobManager::FindEntry(const CString& name) const
{
    // The comparison is exact, including case, unlike the combo box's own string search. The
    // CB_ERR returned for a missing name is -1, which SetCurSel takes as "select nothing".
    for (int i = 0; i < m_ctlNames.GetCount(); ++i) {
        CString text;
        m_ctlNames.GetLBText(i, text);
        if (text == name)
            return i;
    }
    return CB_ERR;
}

void CJobManager::RemoveEntry(const CString& name)
{
    const int index = FindEntry(name);
    if (index >= 0)
        m_ctlNames.DeleteString(index);
}

// Makes the list's selection the current job; no selection becomes id 0. The id comes first
// because both calls below depend on it, and UpdateUI sets the read-only flags before the trees
// are filled again.
void CJobManager::TakeUpSelection()
{
    const int sel = m_ctlNames.GetCurSel();
    m_lCurrentJobId = sel >= 0 ? static_cast<long>(m_ctlNames.GetItemData(sel)) : 0;
    UpdateUI();
    RefreshTrees();
}

void CJobManager::OnSelchangeJobmgrNames()
{
    // From the keyboard the switch waits for the drop-down to close.
    if (m_bNameListFocus && !m_ctlNames.GetDroppedState())
        m_ctlNames.ShowDropDown(TRUE);
}

// Decides what happens to unsaved edits when another job has been picked. By now the list shows
// the new choice, while m_strJobName, m_lCurrentJobId and the trees still belong to the job being
// edited. That lets UpdateJob save the old job first; TakeUpSelection then moves on to the new
// one.
void CJobManager::OnCloseupJobmgrNames()
{
    const int chosen = m_ctlNames.GetCurSel();
    const long chosenId = chosen >= 0 ? static_cast<long>(m_ctlNames.GetItemData(chosen)) : 0;
    CString chosenName;
    if (chosen >= 0)
        m_ctlNames.GetLBText(chosen, chosenName);
    const CString edited = m_strJobName;
    // Selection goes by name because removing an entry shifts the indexes: with the edited job at
    // 1 and the chosen one at 3, the chosen one is at 2 after the removal.
    const auto selectByName = [this](const CString& name) { m_ctlNames.SetCurSel(FindEntry(name)); };

    if (!m_bDirty || m_bLocked) {
        // Nothing to save: the dialog has no edits, or the job is locked and could not be saved
        // anyway.
        TakeUpSelection();
    } else if (m_bNew && (!m_ctlMerchTree.m_bHasChecked || !m_ctlLocTree.m_bHasChecked)) {
        // A new job lacking checks in either tree cannot be saved, so the question is whether to
        // drop it, not whether to save it. Any answer but Yes goes back to it.
        if (AfxMessageBox(JobText(12024, edited), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            RemoveEntry(edited);
            m_bDirty = FALSE;
            m_bNew = FALSE;
            selectByName(chosenName);
            TakeUpSelection();
        } else {
            selectByName(edited);
        }
    } else {
        switch (AfxMessageBox(JobText(12022, edited), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            if (UpdateJob()) {
                selectByName(chosenName);
                TakeUpSelection();
                m_bDirty = FALSE;
            } else {
                // The edits stay in the dialog, on their own job, to be saved again.
                selectByName(edited);
            }
            break;
        case IDNO:
            if (m_bNew)
                RemoveEntry(edited);
            // A rename lives in the list alone until it is saved, so discarding it means reading
            // the names again. The choice is then found by id, since chosenName may itself be the
            // discarded name if the user picked the same job again.
            if (m_bNameChanged) {
                FillJobList();
                for (int i = 0; i < m_ctlNames.GetCount(); ++i)
                    if (static_cast<long>(m_ctlNames.GetItemData(i)) == chosenId)
                        m_ctlNames.SetCurSel(i);
                m_bNameChanged = FALSE;
            } else {
                selectByName(chosenName);
            }
            m_bDirty = FALSE;
            m_bNew = FALSE;
            TakeUpSelection();
            break;
        default:
            selectByName(edited);
            break;
        }
    }
    // The selection may have ended on the chosen job, on the edited one or on nothing, so the name
    // is taken from the list as it now stands. UpdateJob relies on m_strJobName matching the
    // current entry.
    const int sel = m_ctlNames.GetCurSel();
    m_strJobName.Empty();
    if (sel >= 0)
        m_ctlNames.GetLBText(sel, m_strJobName);
    m_bNameListFocus = FALSE;
    m_ctlTab.SetFocus();
}

// Adds an entry that exists in the dialog alone; the database row is written by the first
// successful save.
void CJobManager::OnJobmgrAdd()
{
    if (m_bNew)
        return;  // one unsaved job at a time
    CJobNameDlg dlg(m_nMode, this, m_pDb);
    if (dlg.DoModal() != IDOK)
        return;
    const int index = m_ctlNames.AddString(dlg.m_strName);
    if (index < 0)
        return;
    CWaitCursor wait;
    SetRedraw(FALSE);
    m_bDirty = TRUE;
    m_ctlNames.SetCurSel(index);
    // Id 0 marks the entry as unsaved until InsertAutoJobDefN stores the real id in it.
    m_ctlNames.SetItemData(index, 0);
    m_ctlNames.GetLBText(index, m_strJobName);
    // The id and m_bNew have to be in place before UpdateUI, which recognises a new job by them
    // and disables Add, Run, Monitor and Delete. The checks and sort orders left from the previous
    // job are cleared afterwards.
    m_lCurrentJobId = 0;
    m_bNew = TRUE;
    UpdateUI();
    m_ctlMerchTree.ClearChecks();
    m_ctlLocTree.ClearChecks();
    m_MerchSort.Clear();
    m_LocSort.Clear();
    OnDisableJob();
    SetRedraw(TRUE);
    Invalidate();
}

// Renames the entry in the list and leaves the database to the next save, which takes the name
// from m_strJobName. m_bNameChanged records that list and database differ until then.
void CJobManager::OnJobmgrRename()
{
    const int sel = m_ctlNames.GetCurSel();
    if (sel < 0 || m_bLocked)
        return;
    CJobNameDlg dlg(m_nMode, this, m_pDb);
    dlg.m_bRename = TRUE;
    dlg.m_strName = m_strJobName;
    if (dlg.DoModal() != IDOK)
        return;
    // A combo box entry cannot be edited in place, so it is deleted and added again. Its item data
    // goes with it, which is why the id is attached anew, 0 for a job not yet saved.
    m_ctlNames.DeleteString(sel);
    const int index = m_ctlNames.AddString(dlg.m_strName);
    if (index < 0) {
        // The list kept the old name: put it back as it was.
        const int back = m_ctlNames.AddString(m_strJobName);
        m_ctlNames.SetItemData(back, static_cast<DWORD_PTR>(m_lCurrentJobId));
        m_ctlNames.SetCurSel(back);
        return;
    }
    m_bDirty = TRUE;
    m_ctlNames.SetCurSel(index);
    m_ctlNames.SetItemData(index, static_cast<DWORD_PTR>(m_lCurrentJobId));
    OnEnableJob();
    m_ctlNames.GetLBText(index, m_strJobName);
    m_bNameChanged = TRUE;
}

// Deletes a saved, unlocked job from the database at once, with no Apply needed.
void CJobManager::OnJobmgrDelete()
{
    const int sel = m_ctlNames.GetCurSel();
    if (sel < 0 || m_lCurrentJobId == 0 || m_bLocked)
        return;
    if (AfxMessageBox(JobText(2021, m_strJobName), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Item rows go first because they refer to the definition by job_id. If that step fails, the
    // definition is not touched and the list keeps its entry.
    if (!DeleteAutoJobDefNItem() || !DeleteAutoJobDefN())
        return;
    m_bDirty = FALSE;
    m_ctlNames.DeleteString(sel);
    // Moves on to the first remaining job. If the list is now empty, the name stays empty and
    // TakeUpSelection sets the id to 0.
    m_ctlNames.SetCurSel(0);
    m_strJobName.Empty();
    if (m_ctlNames.GetCurSel() >= 0)
        m_ctlNames.GetLBText(m_ctlNames.GetCurSel(), m_strJobName);
    TakeUpSelection();
}

// ---------------------------------------------------------------------------------------------
// Saving

void CJobManager::Execute(const CString& sql)
{
    // Lets a CDBException through to the caller; ExecuteReported is the variant that shows the
    // error and returns 0, for use in a chain of && steps.
    CLorvantiDb::SaveSQL(sql);
    m_pDb->ExecuteSQL(sql);
}

int CJobManager::ExecuteReported(const CString& sql)
{
    try {
        Execute(sql);
        return 1;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
}

// Saves the job shown: 1 when written, 0 when locked or when a step failed. The steps are joined
// by &&, so the first failure stops the rest. An existing job has its items deleted and inserted
// again as a whole, because a change in checks or order can renumber many rows. The dirty flags
// are cleared only after complete success, so a failed save can be repeated.
int CJobManager::UpdateJob()
{
    if (m_bLocked)
        return 0;
    int done = 0;
    if (m_bNew)
        done = InsertAutoJobDefN() && InsertAutoJobDefNItem();
    else
        done = UpdateAutoJobDefN() && DeleteAutoJobDefNItem() && InsertAutoJobDefNItem();
    if (!done)
        return 0;
    m_bNameChanged = FALSE;
    m_bDirty = FALSE;
    return 1;
}

int CJobManager::InsertAutoJobDefN()
{
    // The new id has to be stored in the list entry, so without an entry nothing is inserted.
    const int index = FindEntry(m_strJobName);
    if (index < 0)
        return 0;
    try {
        const long id = CIdGen(m_pDb).GetNextId(kJobKey, 0, 1);
        CString sql;
        // The %s has no quotes around it in the statement; the literal from CSqlLiteral has to
        // bring them.
        sql.Format("Insert into tsydata.auto_job_defn (job_id, job_name, plan_type_id) Values (%ld, %s, %d)", id,
                   static_cast<LPCTSTR>(CSqlLiteral::Text(m_strJobName)), m_nMode);
        Execute(sql);
        // Taken over only after the insert succeeded; on failure the job keeps id 0 and stays new.
        m_lCurrentJobId = id;
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    // The definition row exists from here on. If inserting the items fails next, the following
    // save takes the update path and does not insert a second definition.
    m_bNew = FALSE;
    m_ctlNames.SetItemData(index, static_cast<DWORD_PTR>(m_lCurrentJobId));
    return 1;
}

int CJobManager::UpdateAutoJobDefN()
{
    CString sql;
    sql.Format("Update tsydata.auto_job_defn set job_name = %s where job_id = %ld",
               static_cast<LPCTSTR>(CSqlLiteral::Text(m_strJobName)), m_lCurrentJobId);
    return ExecuteReported(sql);
}

int CJobManager::DeleteAutoJobDefN()
{
    CString sql;
    sql.Format("Delete from tsydata.auto_job_defn \t\twhere job_id = %d ", static_cast<int>(m_lCurrentJobId));
    return ExecuteReported(sql);
}

int CJobManager::DeleteAutoJobDefNItem()
{
    CString sql;
    sql.Format("Delete from tsydata.auto_job_defn_item \t\twhere job_id = %d ", static_cast<int>(m_lCurrentJobId));
    return ExecuteReported(sql);
}

// Collects the checked nodes among hItem, its later siblings and their descendants. A checked node
// stands for its whole branch, so its children are not visited: a checked parent with three
// children adds one node, not four. An unchecked node is searched further down. A null hItem ends
// the recursion.
void CJobManager::GetCheckedChildren(int bMerch, HTREEITEM hItem, std::vector<CJobMgrTreeNode*>& nodes)
{
    CJobMgrTreeCtrl& tree = bMerch ? m_ctlMerchTree : m_ctlLocTree;
    for (HTREEITEM hChild = hItem; hChild; hChild = tree.GetNextSiblingItem(hChild)) {
        if (tree.GetCheckState(hChild) == 1) {
            if (CJobMgrTreeNode* pNode = tree.NodeOf(hChild))
                nodes.push_back(pNode);
            continue;
        }
        GetCheckedChildren(bMerch, tree.GetChildItem(hChild), nodes);
    }
}

void CJobManager::CollectChecked(int bMerch, std::vector<CJobMgrTreeNode*>& nodes)
{
    // The vectors hold pointers to tree nodes, so they are filled anew before use rather than kept
    // across a reload of the tree. For locations the walk starts at the root itself, which can
    // therefore be taken.
    nodes.clear();
    CJobMgrTreeCtrl& tree = bMerch ? m_ctlMerchTree : m_ctlLocTree;
    HTREEITEM hRoot = tree.GetRootItem();
    // Below "Total Merchandise", which is never taken itself.
    GetCheckedChildren(bMerch, bMerch ? (hRoot ? tree.GetChildItem(hRoot) : nullptr) : hRoot, nodes);
}

// Puts nodes in the order of the sort keys, comparing the key with each node's member at the sort
// level. Nodes under the same member keep their tree order, and nodes without a matching key go to
// the end. With keys 7, 3 and nodes A under 3, B under 7, C under none, D under 3, the result is
// B, A, D, C.
void CJobManager::SortNodes(std::vector<CJobMgrTreeNode*>& nodes, int bMerch)
{
    const SortOrder& order = bMerch ? m_MerchSort : m_LocSort;
    const int level = bMerch ? m_nMerchSortLevel : m_nLocSortLevel;
    std::vector<CJobMgrTreeNode*> sorted;
    std::vector<bool> taken(nodes.size(), false);
    for (long key : order.keys) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            const CJobMgrTreeNode* pMember = nodes[i]->MemberAtLevel(level);
            if (!taken[i] && pMember && pMember->m_lId == key) {
                sorted.push_back(nodes[i]);
                taken[i] = true;
            }
        }
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!taken[i])
            sorted.push_back(nodes[i]);
    nodes.swap(sorted);
}

// Writes one row for each combination of checked merchandise and location, both sides in their
// sort order. If either side is empty, the user is told, the tab that lacks a check is shown and
// nothing is inserted.
int CJobManager::InsertAutoJobDefNItem()
{
    CollectChecked(1, m_MerchNodes);
    SortNodes(m_MerchNodes, 1);
    CollectChecked(0, m_LocNodes);
    SortNodes(m_LocNodes, 0);
    if (m_MerchNodes.empty()) {
        AfxMessageBox(JobText(12050, m_strJobName), MB_OK | MB_ICONEXCLAMATION);
        ShowTab(0);
        return 0;
    }
    if (m_LocNodes.empty()) {
        AfxMessageBox(JobText(12051, m_strJobName), MB_OK | MB_ICONEXCLAMATION);
        ShowTab(1);
        return 0;
    }
    try {
        // Two merchandise and three location nodes make 2 * 3 = 6 rows. Their ids are counted up
        // from a single CIdGen call, so the count requested has to equal the number of inserts
        // below.
        const long count = static_cast<long>(m_MerchNodes.size() * m_LocNodes.size());
        long id = CIdGen(m_pDb).GetNextId(kJobItemKey, 0, count);
        const BOOL merchFirst = m_nMerchFirst != 0;
        const auto& primary = merchFirst ? m_MerchNodes : m_LocNodes;
        const auto& secondary = merchFirst ? m_LocNodes : m_MerchNodes;
        // The primary side is the outer loop, so with two primary and three secondary nodes the
        // sequences run 1/1, 1/2, 1/3, 2/1, 2/2, 2/3. LoadSortKeys reads the order back from these
        // numbers.
        for (size_t i = 0; i < primary.size(); ++i) {
            for (size_t j = 0; j < secondary.size(); ++j) {
                const CJobMgrTreeNode* pMerch = merchFirst ? primary[i] : secondary[j];
                const CJobMgrTreeNode* pLoc = merchFirst ? secondary[j] : primary[i];
                CString sql;
                // The base is taken off the merchandise level here, so tree level 14 is stored as
                // 4; GetCmastName expects it in this form.
                sql.Format("Insert into tsydata.auto_job_defn_item ( job_item_id, job_id, loc_id, loc_level, merch_id, "
                           "merch_level, primary_sort_seq, secondary_sort_seq) Values ( %d, %d, %d, %d, %d, %d, %d, %d )",
                           static_cast<int>(id++), static_cast<int>(m_lCurrentJobId), static_cast<int>(pLoc->m_lId),
                           pLoc->m_nLevel, static_cast<int>(pMerch->m_lId), pMerch->m_nLevel - kMerchLevelBase,
                           static_cast<int>(i + 1), static_cast<int>(j + 1));
                Execute(sql);
            }
        }
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Sort orders

void CJobManager::GetMerchSortKeys() { LoadSortKeys(1); }

void CJobManager::GetLocSortKeys() { LoadSortKeys(0); }

// Rebuilds a sort order from the saved items. These may lie below the sort level, so each is
// translated to its member at that level, and the first appearance fixes the member's place. Items
// in the order a1, b1, a2 under members A and B give A, B. With merchandise first, locations are
// read by the secondary sequence.
void CJobManager::LoadSortKeys(int bMerch)
{
    // The merchandise is numbered by the primary sequence when it comes first, else by the secondary.
    const char* column = (m_nMerchFirst != 0) == (bMerch != 0) ? "primary_sort_seq" : "secondary_sort_seq";
    CString sql;
    if (bMerch)
        sql.Format("select distinct merch_id, merch_level, %s from \t\ttsydata.auto_job_defn_item where job_id = %d "
                   "order by %s",
                   column, static_cast<int>(m_lCurrentJobId), column);
    else
        sql.Format("select distinct loc_id, loc_level, %s from tsydata.auto_job_defn_item \t\twhere job_id = %d "
                   "order by %s",
                   column, static_cast<int>(m_lCurrentJobId), column);
    SortOrder& order = bMerch ? m_MerchSort : m_LocSort;
    order.Clear();
    // The rows are gathered before the names are looked up, so the lookups do not run inside a
    // query still open on the same connection.
    std::vector<std::pair<long, int>> items;
    try {
        ForEachQueryRow(m_pDb, sql, 2, [&](const CStringArray& row) { items.emplace_back(atol(row[0]), atoi(row[1])); });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    for (auto [id, level] : items) {
        long memberId = 0;
        CString name;
        const BOOL found = bMerch ? GetCmastName(id, level, memberId, name) : GetLocUserId(id, level, memberId, name);
        // Several items can share one member; the map check keeps it in the order once. Items
        // without a member at the sort level, or with an empty name, are left out.
        if (found && memberId != 0 && !name.IsEmpty() && !order.map.count(memberId))
            order.Append(memberId, name);
    }
}

// Finds the member at the merchandise sort level that contains the given item, with its tree id
// and name. The level is the stored one, without the base. An item above the sort level has no
// such member and gives FALSE.
BOOL CJobManager::GetCmastName(long id, int level, long& memberId, CString& name)
{
    // The level becomes part of the table and column names: a setting of 4 is kept as 14, and s =
    // 4 selects lv4cmast and lv4ctree.
    const int s = m_nMerchSortLevel - kMerchLevelBase;
    if (level < s)
        return FALSE;
    CString sql;
    if (level == s) {
        sql.Format("select tsydata.lv%dcmast.name, tsydata.lv%dctree.lv%dctree_id \t\t\tfrom tsydata.lv%dcmast, "
                   "tsydata.lv%dctree \t\t\twhere tsydata.lv%dcmast.lv%dcmast_id = tsydata.lv%dctree.lv%dcmast_id "
                   "\t\t\tand tsydata.lv%dctree.lv%dctree_id = %d",
                   s, s, s, s, s, s, s, s, s, s, s, static_cast<int>(id));
    } else if (level == kMerchLevelBase) {
        // Products have no tree table: their master row carries its ancestors' tree ids.
        sql.Format("select tsydata.lv%dcmast.name, tsydata.lv%dctree.lv%dctree_id \t\t\tfrom tsydata.lv%dcmast, "
                   "tsydata.lv%dctree, tsydata.lv10mast \t\t\twhere tsydata.lv%dcmast.lv%dcmast_id = "
                   "tsydata.lv%dctree.lv%dcmast_id \t\t\tand tsydata.lv%dctree.lv%dctree_id = "
                   "tsydata.lv10mast.lv%dctree_id \t\t\tand  tsydata.lv10mast.lv10mast_id = %d",
                   s, s, s, s, s, s, s, s, s, s, s, s, static_cast<int>(id));
    } else {
        // A tree row also holds the ids of its ancestors. With s = 4 and level = 6, the
        // lv4ctree_id in the item's lv6ctree row leads to lv4ctree, and from there to the name in
        // lv4cmast.
        sql.Format("select tsydata.lv%dcmast.name, tsydata.lv%dctree.lv%dctree_id \t\t\tfrom tsydata.lv%dcmast, "
                   "tsydata.lv%dctree, tsydata.lv%dctree \t\t\twhere tsydata.lv%dcmast.lv%dcmast_id = "
                   "tsydata.lv%dctree.lv%dcmast_id \t\t\tand tsydata.lv%dctree.lv%dctree_id = "
                   "tsydata.lv%dctree.lv%dctree_id \t\t\tand  tsydata.lv%dctree.lv%dctree_id = %d",
                   s, s, s, s, s, level, s, s, s, s, s, s, level, s, level, level, static_cast<int>(id));
    }
    return ReadMember(sql, 2, memberId, name);
}

// The location counterpart of GetCmastName, labelled by user id. Levels are used as stored, since
// locations have no base. An item above the sort level gives FALSE; one below it is led up through
// the ancestor id in its own row.
BOOL CJobManager::GetLocUserId(long id, int level, long& memberId, CString& label)
{
    const int s = m_nLocSortLevel;
    if (level < s)
        return FALSE;
    CString sql;
    if (level == s)
        sql.Format("select loc.lv%dloc_userid,loc.lv%dloc_id, mst.name \t\t\tfrom tsydata.lv%dloc loc, tsydata.lv%dmast mst "
                   "\t\t\twhere loc.lv%dmast_id = mst.lv%dmast_id and loc.lv%dloc_id = %d",
                   s, s, s, s, s, s, s, static_cast<int>(id));
    else
        sql.Format("select tsydata.lv%dloc.lv%dloc_userid, tsydata.lv%dloc.lv%dloc_id \t\t\tfrom tsydata.lv%dloc, "
                   "tsydata.lv%dloc \t\t\twhere tsydata.lv%dloc.lv%dloc_id = tsydata.lv%dloc.lv%dloc_id \t\t\tand "
                   "tsydata.lv%dloc.lv%dloc_id = %d",
                   s, s, s, s, level, s, s, s, level, s, level, level, static_cast<int>(id));
    // The master name can be appended only when the item is itself at the sort level, because only
    // that query selects a third column.
    const BOOL withMaster = level == s && m_bConcatMasterName;
    return ReadMember(sql, withMaster ? 3 : 2, memberId, label);
}

// Expects the label in column 0, the id in column 1 and, if three columns are asked for, a master
// name in column 2. If several rows come back, the last one stands. FALSE means no row was read;
// an error has been shown by then.
BOOL CJobManager::ReadMember(const CString& sql, int nColumns, long& memberId, CString& label)
{
    BOOL found = FALSE;
    try {
        ForEachQueryRow(m_pDb, sql, nColumns, [&](const CStringArray& row) {
            label = row[0];
            // Trailing blanks go before the master name is added, so that "12   " and "North"
            // become "12 North".
            label.TrimRight();
            if (nColumns > 2)
                label += " " + row[2];
            memberId = atol(row[1]);
            found = TRUE;
        });
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
    return found;
}

void CJobManager::RemoveParentFromSort(HTREEITEM hItem)
{
    const BOOL merch = IsMerchTabShown();
    SortOrder& order = merch ? m_MerchSort : m_LocSort;
    CJobMgrTreeCtrl& tree = merch ? m_ctlMerchTree : m_ctlLocTree;
    if (const CJobMgrTreeNode* pNode = tree.NodeOf(hItem))
        if (const CJobMgrTreeNode* pMember = pNode->MemberAtLevel(merch ? m_nMerchSortLevel : m_nLocSortLevel))
            order.Remove(pMember->m_lId);
    order.Clear();
}

// Brings the stored order into line with the present checks, lets the user rearrange it, and keeps
// the result for the next save. Members already in the order keep their places and newly checked
// ones go to the end. Cancel leaves the adjusted order in memory without marking the job as
// changed.
void CJobManager::OnJobmgrSort()
{
    if (m_bLocked)
        return;
    const int merch = IsMerchTabShown() ? 1 : 0;
    SortOrder& order = merch ? m_MerchSort : m_LocSort;
    const int level = merch ? m_nMerchSortLevel : m_nLocSortLevel;
    std::vector<CJobMgrTreeNode*>& nodes = merch ? m_MerchNodes : m_LocNodes;
    CollectChecked(merch, nodes);
    for (const CJobMgrTreeNode* pNode : nodes) {
        // The order lists members at the sort level, not the checked nodes, so several checked
        // nodes under one member add a single entry.
        const CJobMgrTreeNode* pMember = pNode->MemberAtLevel(level);
        if (!pMember || order.map.count(pMember->m_lId))
            continue;
        CString name = pMember->m_strName;
        name.TrimRight();
        order.Append(pMember->m_lId, name);
    }
    // Ids are collected first and removed afterwards, because Remove erases from the map this loop
    // runs over.
    std::vector<long> gone;
    for (const auto& [id, name] : order.map) {
        // The entry stays if a checked node, or its member at the sort level, matches it by id or
        // by name. The init captures are there because structured bindings cannot be captured
        // directly before C++20.
        const bool stays = std::any_of(nodes.begin(), nodes.end(), [&, id = id, name = name](const CJobMgrTreeNode* pNode) {
            const CJobMgrTreeNode* pMember = pNode->MemberAtLevel(level);
            return (pMember && (pMember->m_lId == id || pMember->m_strName == name)) || pNode->m_lId == id ||
                   pNode->m_strName == name;
        });
        if (!stays)
            gone.push_back(id);
    }
    for (long id : gone)
        order.Remove(id);
    if (order.keys.empty()) {
        order.names.RemoveAll();
        for (const auto& [id, name] : order.map) {
            order.keys.push_back(id);
            order.names.Add(name);
        }
    }
    CSortAutoJobsDlg dlg(this);
    dlg.m_nDimension = merch;
    dlg.m_Keys = order.keys;
    dlg.m_Names.Copy(order.names);
    if (dlg.DoModal() != IDOK)
        return;
    // The map needs no update: it has no order of its own, and the dialog rearranges the members
    // without changing which ones there are.
    order.keys = dlg.m_Keys;
    order.names.Copy(dlg.m_Names);
    m_bDirty = TRUE;
    OnEnableJob();
}

// ---------------------------------------------------------------------------------------------
// Running and monitoring

void CJobManager::OnJobmgrRun()
{
    if (m_lCurrentJobId == 0 || m_bNew)
        return;  // an unsaved job has nothing to submit
    if (m_nMode == 0) {
        long initialising = 0;
        if (ReadLong("select auto_cycle_init from tsyapp.tess_config", initialising) && initialising == 1) {
            AfxMessageBox(JobText(12055), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // Another submission may have started since the buttons were last set. UpdateUI then locks the
    // dialog to match.
    if (CheckJobStatus()) {
        UpdateUI();
        return;
    }
    if (RunJob())
        UpdateUI();
}

// Records the submission and then has it parsed, by stored procedure in mode 0 and by the COM
// parser otherwise. The row comes first, and if its insert fails no parser is called. Returns 1 if
// the parser call succeeded, else 0.
int CJobManager::RunJob()
{
    CString sql;
    sql.Format("Insert into tsydata.auto_job (job_id, job_name, job_priority, start_time) Values (%ld, %s, 0, %s)",
               m_lCurrentJobId, static_cast<LPCTSTR>(CSqlLiteral::Text(m_strJobName)),
               static_cast<LPCTSTR>(CSqlLiteral::Timestamp(CTime::GetCurrentTime())));
    try {
        Execute(sql);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return 0;
    }
    CWaitCursor wait;
    const int done = m_nMode == 0 ? RunPlanogramParser() : RunLayoutParser();
    if (!done) {
        // A submission the parser never took would hold the job in progress for good.
        sql.Format("Update tsydata.auto_job set status_id = %ld where job_id = %ld \t\t\t\tand (status_id = %ld)",
                   static_cast<long>(kParseFailed), m_lCurrentJobId, 0L);
        try {
            Execute(sql);
        } catch (CDBException* e) {
            e->ReportError();
            e->Delete();
        }
    }
    return done;
}

// Calls the parser procedure through plain ODBC, on the connection of m_pDb, because a procedure's
// return value needs a bound output parameter. Returns 1 if the call succeeded.
int CJobManager::RunPlanogramParser()
{
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_pDb->m_hdbc, &hstmt))) {
        CString message;
        message.Format("Error: %s", static_cast<LPCTSTR>(ParserDriverMessage(SQL_HANDLE_DBC, m_pDb->m_hdbc)));
        AfxMessageBox(message);
        return 0;
    }
    const SQLSMALLINT sqlType = CLorvantiDb::m_DatabaseType == kDecimalParamsDatabase ? SQL_DECIMAL : SQL_BIGINT;
    // ODBC keeps the addresses of bound variables and reads or writes them at execution, so these
    // and the lengths must stay in scope until SQLExecDirect returns.
    SQLINTEGER result = 0, job = static_cast<SQLINTEGER>(m_lCurrentJobId), priority = 0;
    SQLLEN lengths[3] = {0, 0, 0};
    SQLINTEGER* values[3] = {&result, &job, &priority};
    for (SQLUSMALLINT i = 0; i < 3; ++i) {
        // Parameter 1 is the "? =" of the call, the return value; parameters 2 and 3 are the job
        // id and the priority. ODBC counts parameters from 1, hence i + 1.
        const SQLSMALLINT direction = i == 0 ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT;
        if (!SQL_SUCCEEDED(SQLBindParameter(hstmt, static_cast<SQLUSMALLINT>(i + 1), direction, SQL_C_SLONG, sqlType,
                                            19, 0, values[i], 0, &lengths[i]))) {
            CString state;
            const CString text = ParserDriverMessage(SQL_HANDLE_STMT, hstmt, &state);
            CString message;
            message.Format("Error: %s %s", static_cast<LPCTSTR>(text), static_cast<LPCTSTR>(state));
            AfxMessageBox(message);
        }
    }
    static const char kCall[] = "{ ? = CALL tsydata.p_auto_parser (?, ?)}";
    CLorvantiDb::SaveSQL(kCall);
    const SQLRETURN rc = SQLExecDirect(hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(kCall)), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        CString message;
        // The message is built before the statement is freed, since its diagnostics go with it.
        message.Format("Error: %s", static_cast<LPCTSTR>(ParserDriverMessage(SQL_HANDLE_STMT, hstmt)));
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        AfxMessageBox(message);
        return 0;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return 1;
}

// Hands the job to the COM parser in three steps: create it, give it the logon, parse. Success
// means exactly S_OK; any other result, including other success codes, is reported and returns 0.
// Once the object is in use, the exits below release it.
int CJobManager::RunLayoutParser()
{
    ILayoutPlanJobParser* pParser = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_LayoutPlanJobParser, nullptr, CLSCTX_ALL, IID_ILayoutPlanJobParser,
                                  reinterpret_cast<void**>(&pParser));
    CString message;
    if (hr != S_OK || !pParser) {
        message.Format("HRESULT = %x\nFailed when calling CoCreateInstance", static_cast<unsigned>(hr));
        AfxMessageBox(message);
        return 0;
    }
    const std::u16string dsn = LogonWideText(CTsyLogon::GetDSN()), user = LogonWideText(CTsyLogon::GetLogUser()),
                         password = LogonWideText(CTsyLogon::GetLogPass());
    // The caller owns these strings, as COM requires for input parameters, so they are freed
    // straight after the call, before its result is looked at.
    BSTR bDsn = SysAllocString(dsn.c_str()), bUser = SysAllocString(user.c_str()),
         bPassword = SysAllocString(password.c_str());
    hr = pParser->SetProperties(bDsn, bUser, bPassword, 1033);
    SysFreeString(bDsn);
    SysFreeString(bUser);
    SysFreeString(bPassword);
    if (hr != S_OK) {
        pParser->Release();
        message.Format("HRESULT = %x\nFailed when calling SetProperties", static_cast<unsigned>(hr));
        AfxMessageBox(message);
        return 0;
    }
    hr = pParser->ParseMLPJob(m_lCurrentJobId, 0);
    if (hr == S_OK) {
        pParser->Release();
        return 1;
    }
    BSTR error = nullptr;
    // The text is fetched while the parser is still held. The returned BSTR belongs to the caller,
    // and SysFreeString accepts null if none was set.
    pParser->GetErrorText(&error);
    const CString text = ParserErrorText(error);
    SysFreeString(error);
    pParser->Release();
    message.Format("HRESULT = %x\nFailed when calling ParseMLPJob\nError = %s", static_cast<unsigned>(hr),
                   static_cast<LPCTSTR>(text));
    AfxMessageBox(message);
    return 0;
}

// Shows the monitor and, if it ended on a status other than the last one known here, sets the
// controls again, for instance to unlock a job that is no longer in progress. UpdateUI reads the
// status from the database itself.
void CJobManager::OnJobmgrMonitor()
{
    if (m_lCurrentJobId == 0)
        return;
    JobMonitorDlg dlg(m_pDb, m_nMode, this);
    dlg.m_lJobId = m_lCurrentJobId;
    dlg.DoModal();
    if (dlg.m_nStatus != m_nLastStatus) {
        m_nLastStatus = static_cast<short>(dlg.m_nStatus);
        UpdateUI();
    }
}

// ---------------------------------------------------------------------------------------------
// Apply, OK, tabs, enabling

void CJobManager::OnJobmgrApply()
{
    CWaitCursor wait;
    // UpdateUI turns Apply off again after a save; a failed save skips it, so the button stays as
    // it was for another try.
    if (UpdateJob())
        UpdateUI();
}

void CJobManager::OnJobmgrOk()
{
    // An unchanged or locked job closes without saving. A failed save keeps the dialog open with
    // the edits in it.
    if (m_bDirty && !m_bLocked && !UpdateJob())
        return;
    EndDialog(IDOK);
}

// Switches the tab from code. SetCurSel sends no selection notification, so the trees have to be
// shown and hidden here as well.
void CJobManager::ShowTab(int index)
{
    m_ctlTab.SetCurSel(index);
    m_ctlMerchTree.ShowWindow(index == 0 ? SW_SHOW : SW_HIDE);
    m_ctlLocTree.ShowWindow(index == 0 ? SW_HIDE : SW_SHOW);
}

// The notification comes before the change, so GetCurSel still gives the tab being left, and with
// two tabs the tree to show is the other one. A result of 0 lets the change go ahead.
void CJobManager::OnSelchangingTabMerchLoc(NMHDR*, LRESULT* pResult)
{
    const BOOL leavingMerch = m_ctlTab.GetCurSel() == 0;
    m_ctlLocTree.ShowWindow(leavingMerch ? SW_SHOW : SW_HIDE);
    m_ctlMerchTree.ShowWindow(leavingMerch ? SW_HIDE : SW_SHOW);
    *pResult = 0;
}

// Turns Apply on once both trees have a check and the job is neither locked nor missing. It does
// not turn the button off; OnDisableJob is the counterpart, for when a tree has lost its last
// check.
void CJobManager::OnEnableJob()
{
    if (!m_bLocked && m_ctlMerchTree.m_bHasChecked && m_ctlLocTree.m_bHasChecked && m_ctlNames.GetCount() > 0)
        EnableControl(kApplyBtn, TRUE);
}

void CJobManager::OnDisableJob()
{
    if (!m_ctlMerchTree.m_bHasChecked || !m_ctlLocTree.m_bHasChecked)
        EnableControl(kApplyBtn, FALSE);
}
