/*
 * Shows the maintenance job items as a grid and runs the planner's commands on the selected lines:
 * new job, SKU list, approval, status OK and delete. The commands read the job item, job, status
 * and kind from the line's cell, so those fields must be in the layout before the base class loads
 * the list. Changes go to the database through the maintenance functions, after which the list is
 * loaded again. A refresh or filter first brings the approval status up to date and ends by
 * setting the buttons, whose state depends on the selection.
 */
#include "lifecycle/PogMaintenanceView.h"

#include "lifecycle/BatchMaintenance.h"
#include "lifecycle/MaintenanceJobs.h"
#include "lifecycle/POGMaintenanceWizard.h"
#include "lifecycle/PogMaster.h"
#include "lifecycle/SKUListDlg.h"

#include "PlancoreModule.h"
#include "autofront/ViewRecords.h"
#include "managers/PogListGrid.h"
#include "shell/RivletApp.h"
#include "shell/SmallDialogs.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "FilterExp.h"
#include "ViewCfg.h"

#include "FieldIdConv.h"
#include "GridCfg.h"
#include "CfgSet.h"
#include "SavedFilter.h"

#include "Preference.h"

#include "afxdb.h"
#include "afxext.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

const UINT kMaintenanceManager = 4049;
const UINT kMaintenanceBarCaption = 4050;
const UINT kJobItemsDeleteQuestion = 4054;
const UINT kWizardCaption = 4051;
const UINT kRunNowWait = 4059;
const UINT kRunNowException = 4062;
const char* const kMaintenanceBars = "PogMaintenanceToolbars";
const UINT kMaintenanceBarBitmap = 474;
// The code of the Delete key. OnDeleteJobItems passes it to ProcessKeys as well, so the button and
// the key share one path.
const UINT kMaintenanceDeleteKey = 46;
// New, Open, SKU List, Approve..., Set Status OK, Delete.
const UINT kMaintenanceButtons[] = {6381, 6382, 4053, 6384, 4052, 6389};
// Find, Sort, Field Selection, Filter, Highlight Editor, Redraw, Print, Print Preview, Copy.
const UINT kMaintenanceBarButtons[] = {32798, 109, 32858, 32906, 32896, ID_SEPARATOR,
                                32940, ID_SEPARATOR, 57607, 57609, ID_SEPARATOR, 57634};
// The saved filter of the assignment list and its fields: the job and the planogram.
const UINT kJobAssignmentFilterType = 54;
const WORD kJobFilterField = 33201;
const WORD kJobPlanogramFilterField = 33202;
// Positions in kMaintenanceButtons and in the state list of UpdateCommandButtons, so the order
// must match that array: kDeleteButton is 5 and the sixth entry, 6389, is Delete. A button added
// to one must be added at the same place in the other.
enum MaintenanceButton { kNewButton = 0, kOpenButton, kSkuListButton, kApproveButton, kSetStatusOkButton, kDeleteButton };

// Turns an application field into the grid's field id for the maintenance entity. The callers that
// build a layout take 0 as "no such field" and add nothing for it.
WORD JobItemField(WORD appField) { return CFieldIdConv::AppField2MapField(appField, HL_SECTION, maintenance::kMaintenanceEntity); }

// A button that does not exist counts as disabled.
bool IsMaintenanceButtonEnabled(const CGridFormView& view, int n)
{
    CWnd* pButton = view.GetCommandButton(n);
    return pButton && pButton->IsWindowEnabled();
}

}  // namespace

IMPLEMENT_DYNCREATE(CPogMaintenanceView, CPOGView)

// The list base's map below this one: the planogram manager's buttons are not this view's.
BEGIN_MESSAGE_MAP(CPogMaintenanceView, CPogBaseView)
    ON_WM_CREATE()
    ON_COMMAND(6301, OnNewJob)
    ON_COMMAND(6302, OnOpenPog)
    ON_COMMAND(6303, OnSkuList)
    ON_COMMAND(6304, OnApproveJobItem)
    ON_COMMAND(6305, OnSetStatusOk)
    ON_COMMAND(6306, OnDeleteJobItems)
    ON_COMMAND(32940, OnRefreshJobs)
    ON_COMMAND(32906, OnFilterJobs)
    ON_COMMAND(32858, OnFieldSelection)
END_MESSAGE_MAP()

CPogMaintenanceView::CPogMaintenanceView() { m_bMaintenanceMode = 1; }

CPogMaintenanceView::~CPogMaintenanceView() = default;

int CPogMaintenanceView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Not the planogram manager's bars: the job items' own, and their default set (type 79).
    return CreateWithBars(lpCreateStruct, kMaintenanceBarBitmap, kMaintenanceBarButtons,
                          static_cast<int>(std::size(kMaintenanceBarButtons)), kMaintenanceBarCaption);
}

void CPogMaintenanceView::OnInitialUpdate()
{
    // The line's job item, job, status and kind are read from its cell: the layout loads them
    // (hidden) when it does not show them.
    CGridSet* pSet = GetGridSet();
    CGridCfg* pCfg = nullptr;
    if (pSet && pSet->GetGridCfg(HL_SECTION, pCfg) && pCfg) {
        for (WORD appField : {maintenance::kJobItemField, maintenance::kJobField, maintenance::kJobItemStatusField, maintenance::kJobTypeField}) {
            const WORD id = JobItemField(appField);
            // A field without an id counts as present, so that no definition with id 0 is added.
            // The search starts at 1 and does not compare the definition at index 0.
            bool present = id == 0;
            for (int i = 1; i < pCfg->GetFieldCount() && !present; ++i)
                present = pCfg->GetFieldDef(i)->GetFieldId() == id;
            if (present)
                continue;
            auto pDef = std::make_unique<CFieldDef>();
            pDef->SetFieldId(id);
            pDef->SetFieldShow(0);
            // The configuration takes ownership of the new definition, so pDef must not be used
            // after this.
            pCfg->AddFieldDef(std::move(pDef));
        }
    }
    // Runs before the base class loads the list, so the first lines shown already carry the
    // updated status. It also fetches m_pDb when it is not set yet.
    UpdateApprovalStatus();
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(kMaintenanceManager);
    SetCommandButtons(kMaintenanceButtons, static_cast<int>(std::size(kMaintenanceButtons)));
    // Must follow SetCommandButtons, which puts the buttons in place whose state is set here.
    UpdateCommandButtons();
    ListAsGridView();
    LoadFrameBarState(kMaintenanceBars);
}

void CPogMaintenanceView::OnClose()
{
    // Saved before the base class handles the close, while the frame and its bars are still there.
    // OnInitialUpdate loads the state under the same name.
    SaveFrameBarState(kMaintenanceBars);
    CPogBaseView::OnClose();
}

DWORD CPogMaintenanceView::GetFieldListEntities() const { return 0x20000003; }

int CPogMaintenanceView::GetCfgMgrViewType() const { return 80; }

void CPogMaintenanceView::AddCommandFields(CViewCfg& cfg, DWORD entities) const
{
    CPOGView::AddCommandFields(cfg, entities);
    if (!(entities & maintenance::kMaintenanceEntity))
        return;
    // These are the four fields that OnInitialUpdate makes sure of, plus the planogram, which
    // OnApproveJobItem needs for its filter.
    for (WORD appField : {maintenance::kJobItemField, maintenance::kJobField, maintenance::kJobItemStatusField,
                          maintenance::kJobTypeField, maintenance::kPlanogramField})
        if (WORD id = JobItemField(appField))
            cfg.AddField(id);
}

// Reads a number from the line's cell. The callers check first that the line has a cell, because a
// totals line, for example, is no job item.
long CPogMaintenanceView::LineNumber(ROWCOL line, WORD appField)
{
    return CellNumber(GetCubeCell(line), JobItemField(appField));
}

// Callers run this before they load the list. Without a database it does nothing, and a database
// error is reported and goes no further, so the caller still loads the list with the statuses as
// they stand.
void CPogMaintenanceView::UpdateApprovalStatus()
{
    if (!m_pDb)
        if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
            m_pDb = pApp->GetLorvantiDb();
    if (!m_pDb)
        return;
    try {
        maintenance::UpdateJobItemApprovalStatus(m_pDb);
    } catch (CDBException* e) {
        e->ReportError();
        // An MFC exception caught by pointer has to be released with Delete.
        e->Delete();
    }
}

void CPogMaintenanceView::UpdateCommandButtons()
{
    // Every button starts disabled and New is switched on at once, as it needs no selection. The
    // cases below only add to this.
    std::vector<bool> states(kMaxButtons, false);
    states[kNewButton] = true;
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    // Records are rows when the fields run across and columns otherwise, so the last line is
    // counted in that direction. With 12 rows and totals shown, a selection that starts at 12 is
    // the totals line and leaves only New enabled.
    const ROWCOL lastRow = m_pGrid && m_pGrid->m_hWnd ? (m_bFieldsAcross ? m_pGrid->GetRowCount() : m_pGrid->GetColCount()) : 0;
    const bool totalsLine = !selected.empty() && m_bShowTotals && selected.front() == lastRow;
    if (selected.empty() || totalsLine || (selected.size() == 1 && IsSummaryRow(selected.front()))) {
        EnableCommandButtons(*this, states);
        return;
    }
    // Delete stays off unless the preference is set, as its default is 0. ProcessKeys tests the
    // button's state, so this setting governs the Delete key too.
    const bool deleteAllowed = CPreference::GetSetting("PM_DELETE_ALLOWED", 0) != 0;
    states[kDeleteButton] = deleteAllowed;
    if (selected.size() == 1) {
        states[kOpenButton] = states[kSkuListButton] = states[kApproveButton] = true;
        states[kSetStatusOkButton] = GetCubeCell(selected.front()) && maintenance::CanSetStatusOk(LineNumber(selected.front(), maintenance::kJobItemStatusField));
    } else {
        // The statuses of several lines are not checked here; OnSetStatusOk passes over the lines
        // whose status does not allow it.
        states[kSetStatusOkButton] = true;
    }
    EnableCommandButtons(*this, states);
}

// Returns the selected line when exactly one is selected and it has a cell, otherwise 0, which
// callers take as "nothing to do".
ROWCOL CPogMaintenanceView::SingleRecordLine()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.size() != 1 || !GetCubeCell(selected.front()))
        return 0;
    return selected.front();
}

void CPogMaintenanceView::ReloadGrid()
{
    if (!m_pGrid || !m_pGrid->m_hWnd)
        return;
    // The previous lock state is kept and put back at the end, so a lock that the caller already
    // holds stays in force.
    const BOOL locked = m_pGrid->LockUpdate(TRUE);
    // Read-only protection is lifted only while the grid is emptied, and is on again before the
    // new data is loaded.
    m_pGrid->LockReadOnly(FALSE);
    m_pGrid->SetRowCount(0);
    m_pGrid->SetColCount(0);
    m_pGrid->LockReadOnly(TRUE);
    Requery();
    LoadData();
    m_pGrid->LockUpdate(locked);
    m_pGrid->Redraw();
    UpdateCommandButtons();
}

// Handles the Delete key for the key itself and for the Delete command; other keys go to CPOGView.
// Returns FALSE when nothing was attempted (button disabled, no selection, question declined) and
// TRUE once the deletion was tried, even if the database refused it. pSender may be null on the
// Delete path, which does not use it.
BOOL CPogMaintenanceView::ProcessKeys(CWnd* pSender, UINT nMessage, UINT nChar, UINT nRepCnt, UINT flags)
{
    if (nChar != kMaintenanceDeleteKey)
        return CPOGView::ProcessKeys(pSender, nMessage, nChar, nRepCnt, flags);
    if (!IsMaintenanceButtonEnabled(*this, kDeleteButton))
        return FALSE;
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    if (selected.empty())
        return FALSE;
    if (AfxMessageBox(ResourceText(kJobItemsDeleteQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    std::vector<long> items;
    std::vector<long> jobs;
    // Walks the selection backwards and passes over lines without a cell. Each job is listed once
    // however many of its items are selected: items 11 and 12 of job 7 followed by item 13 of job
    // 8 give items 13, 12, 11 and jobs 8, 7.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        if (!GetCubeCell(*it))
            continue;
        items.push_back(LineNumber(*it, maintenance::kJobItemField));
        const long job = LineNumber(*it, maintenance::kJobField);
        if (std::find(jobs.begin(), jobs.end(), job) == jobs.end())
            jobs.push_back(job);
    }
    try {
        CWaitCursor wait;
        maintenance::DeleteJobItems(m_pDb, items, jobs);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        // After an error the grid is not reloaded and the lines stay as they were.
        return TRUE;
    }
    ReloadGrid();
    return TRUE;
}

// Goes through the key's path so that the check of the button, the question and the reload are the
// same for both.
void CPogMaintenanceView::OnDeleteJobItems() { ProcessKeys(nullptr, 0, kMaintenanceDeleteKey, 0, 0); }

// Sets the status only on lines that CanSetStatusOk accepts, so a mixed selection is handled in
// part and one without a suitable line changes nothing. A database error ends the command without
// a refresh.
void CPogMaintenanceView::OnSetStatusOk()
{
    const std::vector<ROWCOL> selected = GetSelectedRecords();
    std::vector<long> items;
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        if (GetCubeCell(*it) && maintenance::CanSetStatusOk(LineNumber(*it, maintenance::kJobItemStatusField)))
            items.push_back(LineNumber(*it, maintenance::kJobItemField));
    if (items.empty())
        return;
    try {
        CWaitCursor wait;
        maintenance::SetJobItemsStatusOk(m_pDb, items);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
        return;
    }
    OnRefreshJobs();
}

void CPogMaintenanceView::OnNewJob()
{
    if (!m_pDb)
        if (auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp()))
            m_pDb = pApp->GetLorvantiDb();
    // These three are declared outside the try block because the handlers need them to close the
    // wait window and to mark the request as failed.
    long jobId = 0;
    bool jobTaken = false;
    CWaitDialog* pWait = nullptr;
    // Clears the pointer after closing, so a second call does nothing. This matters when the
    // refresh throws after the window was already closed.
    const auto closeWait = [&pWait] {
        if (pWait && ::IsWindow(pWait->m_hWnd))
            pWait->DestroyWindow();
        pWait = nullptr;
    };
    try {
        // The wizard writes the job's rows itself.
        CPOGMaintenanceWizard wizard(m_pDb, ResourceText(kWizardCaption), nullptr, 0);
        // Leaving the wizard any other way than by Finish ends here, without a run or a refresh.
        if (wizard.DoModal() != ID_WIZFINISH)
            return;
        if (wizard.IsRunNow()) {
            CString text;
            text.Format(ResourceText(kRunNowWait), wizard.GetName().GetString());
            pWait = new CWaitDialog(text);
            jobId = wizard.GetJobID();
            // From here on an exception marks the request as failed. Before this line there is no
            // job id to report against, so the handlers only close the wait window.
            jobTaken = true;
            // When the wizard asks for a new version, its two lists go to the run as they are;
            // otherwise SelectPlanogramsForCopy works on them first.
            std::vector<stPlanogram> planograms = wizard.GetPlanograms();
            std::vector<stAssignment> assignments = wizard.GetDatedAssignments();
            if (!wizard.GetNewVersion())
                SelectPlanogramsForCopy(planograms, assignments);
            // The request was saved running (4): only its end is written here.
            FinishMaintenanceRequest(m_pDb, jobId, RunMaintenanceOnCopies(m_pDb, jobId, planograms, assignments));
            closeWait();
        }
        CWaitCursor wait;
        // Reached for a job that was run now and for one that was only saved, so the new items
        // appear either way.
        OnRefreshJobs();
    } catch (CException* e) {
        // The message is not shown to the planner; for a run-now job the failure is recorded with
        // kRunNowException instead. The second handler does the same for exceptions that are not
        // MFC's.
        e->Delete();
        closeWait();
        if (jobTaken)
            FailMaintenanceRequest(m_pDb, jobId, kRunNowException);
    } catch (...) {
        closeWait();
        if (jobTaken)
            FailMaintenanceRequest(m_pDb, jobId, kRunNowException);
    }
}

void CPogMaintenanceView::OnSkuList()
{
    const ROWCOL line = SingleRecordLine();
    if (!line)
        return;
    // The casts lose nothing, because long and int have the same size on Windows.
    CSKUListDlg dialog(static_cast<int>(LineNumber(line, maintenance::kJobField)), static_cast<int>(LineNumber(line, maintenance::kJobTypeField)),
                       this);
    dialog.DoModal();
}

// Opens the assignment list for the job and planogram of the selected line. Each step can end the
// command before anything opens: the save is not completed, there is no single line with a cell,
// or the planogram is not available.
void CPogMaintenanceView::OnApproveJobItem()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    if (!pApp)
        return;
    if (!SaveBeforeApproving())
        return;
    const ROWCOL line = SingleRecordLine();
    if (!line)
        return;
    CPogMaster master;
    if (!master.IsAvailable(GetPogId(line)))
        return;
    CString job;
    // The filter takes its conditions as text: job 12 and planogram 345 become "=12" and "=345".
    // Both go into one filter, so the list is tied to this job and this planogram.
    job.Format("=%ld", LineNumber(line, maintenance::kJobField));
    CString planogram;
    planogram.Format("=%ld", LineNumber(line, maintenance::kPlanogramField));
    auto pFilter = std::make_unique<CSavedFilter>(pApp->GetGlobalDocument(), pApp->GetCfgMgr(), HL_SECTION, 0,
                                                  kJobAssignmentFilterType);
    pFilter->GetFilter().AddFieldExpression(kJobFilterField, HL_SECTION, job, "");
    pFilter->GetFilter().AddFieldExpression(kJobPlanogramFilterField, HL_SECTION, planogram, "");
    // The assignment view keeps a copy of the filter.
    pApp->OnDbDocOpen(GetCubeCell(line), DBDOC_POG_ASSIGN, HL_SECTION, 0, pFilter.get());
}

// The approval status is updated before the list is read again, otherwise the lines would show the
// status from before the update. The buttons come last because reloading can change the selection.
void CPogMaintenanceView::OnRefreshJobs()
{
    UpdateApprovalStatus();
    CWaitCursor wait;
    OnViewRefresh();
    UpdateCommandButtons();
}

// Keeps the same order as OnRefreshJobs, so the filter works on current statuses.
void CPogMaintenanceView::OnFilterJobs()
{
    UpdateApprovalStatus();
    OnFilter();
    UpdateCommandButtons();
}
