/*
 * Shows the results of automated layout runs and carries out four actions on the selected records:
 * open the layout, show its scorecard, reset it to run and accept it. ButtonStates works out from
 * the selection and two preferences which actions apply, and each handler checks its own slot
 * number through ButtonAllowed before acting. Opening a layout also looks up the one global plan
 * and the one working plan behind the record and keeps both in the view. The global plan is loaded
 * first, because the working plan's read-only state depends on it.
 */
#include "autofront/AutomationViews.h"
#include "autofront/ViewRecords.h"

#include "PlancoreModule.h"

#include "Layout.h"
#include "PlanningLink.h"

#include "Data.h"
#include "SqlLiteral.h"

#include "finplan/GlobalPlanDef.h"
#include "finplan/WorkingPlanDef.h"

#include "LorvantiDb.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AutoOutcome.h"

#include <cstdlib>
#include <vector>
#include <iterator>

namespace {

const UINT kLayoutResultsViewer = 52001;
// Layout View, Scorecard, Reset to Run, Accept.
const UINT kLayoutButtons[] = {51999, 137, 138, 52000};
// The one status that Accept works on, and also the upper end of the statuses that may be reset.
const long kPassed = 13;
const UINT kNoSectionLayout = 52010;
const WPARAM kTileSkipDisabled = 2;

void TileMainWindows()
{
    // Without an MDI main frame the cast gives null and nothing is tiled. The flag holds only the
    // skip-disabled bit, so Windows tiles side by side and leaves disabled child windows alone.
    if (auto* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
        ::SendMessage(pMain->m_hWndMDIClient, WM_MDITILE, kTileSkipDisabled, 0);
}
const UINT kNoUniqueGlobalPlan = 52004;
const UINT kNoWorkingPlan = 52005;
const UINT kNoUniqueWorkingPlan = 52006;
const UINT kNoGlobalPlan = 52008;
const UINT kMerchandiseLayoutType = 55132;

// The first column of a query's rows that are not null, as numbers.
std::vector<long> Ids(CLorvantiDb* pDb, const CString& sql)
{
    std::vector<long> ids;
    // Empty values are dropped before the conversion, since atol would turn them into an id of 0
    // and the callers, who test for exactly one id, would count it.
    for (const CString& value : QueryFirstColumn(pDb, sql))
        if (!value.IsEmpty())
            ids.push_back(std::atol(value));
    return ids;
}

// The columns of a row by name as texts; empty when there is no row.
std::vector<CString> RowTexts(CLorvantiDb* pDb, const CString& sql, short columns)
{
    std::vector<CString> values;
    CLorvantiDb::SaveSQL(sql);
    CRecordset rs(pDb);
    rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
    // Only the first row is read. Fields are fetched by position from 0, so a caller's row[n]
    // follows the order of its select list, and the column count passed in must match that list.
    if (!rs.IsEOF())
        for (short i = 0; i < columns; ++i) {
            CString value;
            rs.GetFieldValue(i, value);
            values.push_back(value);
        }
    rs.Close();
    return values;
}

// Two separate ranges, 4 to 8 and 10 to 13: a record with status 8 or 10 can be reset, one with
// status 9 or 14 cannot.
bool IsLayoutResettable(long status)
{
    return (status >= 4 && status <= 8) || (status >= 10 && status <= kPassed);
}

}  // namespace

IMPLEMENT_DYNCREATE(CLayoutResultsView, CAutoOutcomeView)

BEGIN_MESSAGE_MAP(CLayoutResultsView, CAutoOutcomeView)
    ON_COMMAND(6301, OnLayoutView)
    ON_MESSAGE(kOpenLayoutPlanMessage, OnOpenLayoutPlanMessage)
    ON_COMMAND(6302, OnLayoutScorecard)
    ON_COMMAND(6303, OnLayoutResetToRun)
    ON_COMMAND(6304, OnAccept)
    ON_COMMAND(33200, OnLayoutAutomationSettings)
    ON_COMMAND(33201, OnLayoutJobManager)
    ON_COMMAND(33202, OnLayoutAffinityManager)
END_MESSAGE_MAP()

CLayoutResultsView::CLayoutResultsView() { m_nPlanType = PLAN_TYPE_LAYOUT; }

CLayoutResultsView::~CLayoutResultsView() = default;

// Unlike the planogram results, not listed with the grid views: the application's Redraw
// broadcast does not reach it.
void CLayoutResultsView::OnInitialUpdate() { InitResultsView(kLayoutResultsViewer, false, "LayoutResultsToolbars"); }

// The position of an id in kLayoutButtons is the slot number used by ButtonStates and by the
// ButtonAllowed calls, so reordering the array means changing those as well.
void CLayoutResultsView::SetButtonCaptions()
{
    SetCommandButtons(kLayoutButtons, static_cast<int>(std::size(kLayoutButtons)));
}

DWORD CLayoutResultsView::GetFieldListEntities() const { return 0x8000083; }

int CLayoutResultsView::GetCfgMgrViewType() const { return 73; }

std::vector<bool> CLayoutResultsView::ButtonStates() const
{
    std::vector<bool> states(kMaxButtons, false);
    const std::vector<ROWCOL> selection = GetSelection();
    // Slots 0 and 1 act on one record, so they stay off for a selection of two or more, and also
    // when the selected cell has no record.
    const CData* pSingle = selection.size() == 1 ? GetRecord(selection.front()) : nullptr;
    if (pSingle) {
        states[0] = GetRecordLong(pSingle, 122) != 0;
        states[1] = GetRecordLong(pSingle, 120) != 0;
    }
    if (selection.empty())
        return states;
    // The two preferences are read differently: a reset is allowed by any value but 0, accepting
    // only by exactly 1.
    const bool resetAllowed = CPreference::GetSetting("AUTO_RESULTS_RESET_ALLOWED", 0) != 0;
    const bool acceptAllowed = CPreference::GetSetting("AUTO_SAVE_PASSED_MLP", 0) == 1;
    bool reset = false;
    bool accept = false;
    // One suitable record is enough to enable a button for a mixed selection. With both
    // preferences on and statuses 9 and 13 selected, the first record sets nothing and the second
    // sets both flags.
    for (const CData* pRecord : GetSelectedRecords()) {
        const long status = GetRecordLong(pRecord, 129);
        reset = reset || (resetAllowed && IsLayoutResettable(status));
        accept = accept || (acceptAllowed && status == kPassed);
        // Stops once no flag can change any more. When resets are not allowed, reset can never
        // become true, so the loop does not wait for it.
        if (accept && (!resetAllowed || reset))
            break;
    }
    states[2] = resetAllowed && reset;
    states[3] = accept;
    return states;
}

void CLayoutResultsView::OnLayoutView()
{
    if (!ButtonAllowed(0))
        return;
    const std::vector<const CData*> records = GetSelectedRecords();
    if (records.empty())
        return;
    // Only the first selected record is opened.
    const CData* pRecord = records.front();
    const long sectionId = GetRecordLong(pRecord, 122);
    CLayout* pLayout = OpenSectionLayout(sectionId);
    if (!pLayout) {
        AfxMessageBox(ResourceText(kNoSectionLayout), MB_ICONINFORMATION);
        return;
    }
    // The layout's plan is this view's: the layout's plan command asks here for it. The layout
    // shows the record's layout plan: the season's layers, statuses and affinity colours.
    pLayout->SetMerchPlan(0);
    pLayout->SetMLPHighlight(sectionId, GetSectionLevel(), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 125),
                             GetRecordLong(pRecord, 126));
    pLayout->SetTitle(pLayout->GetRootCell());
    // The result is not needed here: the layout is already open, and the windows are tiled whether
    // or not a plan was found.
    OpenLayoutPlan(GetRecordLong(pRecord, 121), sectionId, GetSectionLevel(), GetRecordLong(pRecord, 123),
                   GetRecordLong(pRecord, 125), GetRecordLong(pRecord, 126));
    TileMainWindows();
}

// Uses the selection as it stands when the message arrives, which need not be the record the
// layout was opened from. The answer is 0 in every case, so the sender cannot learn from it
// whether a plan was loaded.
LRESULT CLayoutResultsView::OnOpenLayoutPlanMessage(WPARAM, LPARAM)
{
    const std::vector<const CData*> records = GetSelectedRecords();
    if (records.empty())
        return 0;
    const CData* pRecord = records.front();
    OpenLayoutPlan(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 122), GetSectionLevel(),
                   GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 125), GetRecordLong(pRecord, 126));
    TileMainWindows();
    return 0;
}

void CLayoutResultsView::OnLayoutScorecard()
{
    if (ButtonAllowed(1))
        ShowScorecard();
}

void CLayoutResultsView::OnLayoutResetToRun()
{
    if (ButtonAllowed(2))
        ResetRecords();
}

void CLayoutResultsView::OnAccept()
{
    if (!ButtonAllowed(3))
        return;
    CAutoOutcome results(m_pDb, PLAN_TYPE_LAYOUT, false);
    // Accept is enabled when at least one selected record has passed, so the others are skipped
    // here one by one.
    for (const CData* pRecord : GetSelectedRecords())
        if (GetRecordLong(pRecord, 129) == kPassed)
            results.SetApproval(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                                true, std::atoi(CTsyLogon::GetUserId()), true, 0);
    // Reloading waits until the loop is over, because the loop still reads the selected records.
    LoadRecords();
}

// This handler and the next two pass the command on to the main window under another number: 33200
// becomes 33195, 33201 becomes 33196 and 33202 becomes 33198. SendMessage returns only after the
// main window has handled it.
void CLayoutResultsView::OnLayoutAutomationSettings()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, 33195);
}

void CLayoutResultsView::OnLayoutJobManager()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, 33196);
}

void CLayoutResultsView::OnLayoutAffinityManager()
{
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, 33198);
}

// Works in two steps, and each must find exactly one plan: the global plan of the season that
// contains the period, then that plan's working plan for the section. Each count is stored before
// it is tested, so it stays available after a failure.
bool CLayoutResultsView::OpenLayoutPlan(long, long sectionId, HL_TYPE sectionLevel, long, long periodId, long)
{
    if (!m_pDb)
        return false;
    const int mlpLevel = CPreference::GetSetting("AUTO_MLP_LEVEL", 4);
    try {
        const CString level = CSqlLiteral::Number(static_cast<long>(mlpLevel));
        // A season matches when the period's start date lies within it, both ends included; the
        // period's end is not tested. A period from 20 July to 10 August therefore belongs to a
        // season that ends on 31 July.
        const std::vector<long> globalPlans =
            Ids(m_pDb, "SELECT G.globalplan_id FROM tsydata.globalplan G, tsyapp.season_lkup S,"
                       " tsyapp.layer_config C, tsyapp.period_lkup P WHERE C.layer_merch_level = " + level +
                           " AND S.season_type = C.layer_time_type AND P.period_lkup_id = " +
                           CSqlLiteral::Number(periodId) +
                           " AND S.season_start_date <= P.period_start_date AND S.season_end_date >="
                           " P.period_start_date AND G.from_time_level = C.layer_time_level"
                           " AND G.from_time_id = S.season_lkup_id ORDER BY G.globalplan_id");
        m_nGlobalPlanCount = static_cast<int>(globalPlans.size());
        if (globalPlans.size() != 1) {
            AfxMessageBox(ResourceText(globalPlans.empty() ? kNoGlobalPlan : kNoUniqueGlobalPlan), MB_ICONINFORMATION);
            return false;
        }
        // Must come before LoadWorkingPlan, which hands this object to the new working plan and
        // reads its status.
        LoadGlobalPlan(globalPlans.front());
        const std::vector<long> workingPlans = Ids(
            m_pDb, "SELECT workplan_id FROM tsydata.workingplan WHERE globalplan_id = " +
                       CSqlLiteral::Number(globalPlans.front()) + " AND from_loc_level = " +
                       CSqlLiteral::Number(static_cast<long>(sectionLevel)) + " AND from_loc_id = " +
                       CSqlLiteral::Number(sectionId) + " AND plan_type = " +
                       CSqlLiteral::Text(ResourceText(kMerchandiseLayoutType)) + " ORDER BY workplan_id");
        m_nWorkingPlanCount = static_cast<int>(workingPlans.size());
        if (workingPlans.size() != 1) {
            AfxMessageBox(ResourceText(workingPlans.empty() ? kNoWorkingPlan : kNoUniqueWorkingPlan),
                          MB_ICONINFORMATION);
            return false;
        }
        LoadWorkingPlan(workingPlans.front(), globalPlans.front());
    } catch (CDBException* e) {
        // Catches errors of the two id queries. The loaders report their own read errors, so those
        // do not arrive here.
        e->ReportError();
        e->Delete();
        return false;
    }
    return true;
}

void CLayoutResultsView::LoadGlobalPlan(long globalPlanId)
{
    // The old plan is replaced before the query runs, so after an error or a missing row the view
    // holds a plan with only its id filled in, never the previous record's data.
    m_pGlobalPlan = std::make_unique<CGlobalPlanDef>();
    m_pGlobalPlan->m_lGlobalPlanId = globalPlanId;
    try {
        const std::vector<CString> row =
            RowTexts(m_pDb, "SELECT globalplan_name, globalplan_desc, plan_type, gplan_status, tolerance FROM"
                            " tsydata.globalplan WHERE globalplan_id = " + CSqlLiteral::Number(globalPlanId), 5);
        if (row.empty())
            return;
        m_pGlobalPlan->m_strName = row[0];
        m_pGlobalPlan->m_strDescription = row[1];
        m_pGlobalPlan->m_nPlanType = std::atoi(row[2]);
        m_pGlobalPlan->m_nStatus = std::atoi(row[3]);
        // The tolerance is kept as a whole number.
        m_pGlobalPlan->m_fTolerance = static_cast<float>(std::atol(row[4]));
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CLayoutResultsView::LoadWorkingPlan(long workingPlanId, long globalPlanId)
{
    m_pWorkingPlan = std::make_unique<CWorkingPlanDef>();
    // The global plan is handed over first; both ids are then set from the arguments.
    if (m_pGlobalPlan)
        m_pWorkingPlan->SetGlobalPlan(*m_pGlobalPlan);
    m_pWorkingPlan->m_lWorkingPlanId = workingPlanId;
    m_pWorkingPlan->m_lGlobalPlanId = globalPlanId;
    try {
        const std::vector<CString> row =
            RowTexts(m_pDb, "SELECT workplan_name, workplan_desc, user_id, workplan_status, plan_type,"
                            " basedglobalplan_id, modified_flag FROM tsydata.workingplan WHERE workplan_id = " +
                                CSqlLiteral::Number(workingPlanId), 7);
        // Without a row the plan keeps its two ids, and m_bReadOnly is not worked out.
        if (row.empty())
            return;
        m_pWorkingPlan->m_strName = row[0];
        m_pWorkingPlan->m_strDescription = row[1];
        // Kept as a number, because the read-only test below compares it with the logged-on user's
        // id as a number too: "007" and "7" would be the same user.
        m_pWorkingPlan->m_lUserId = std::atol(row[2]);
        m_pWorkingPlan->m_nStatus = std::atoi(row[3]);
        m_pWorkingPlan->m_planType = CWorkingPlanDef::PlanTypeFromStr(row[4]);
        m_pWorkingPlan->m_lBasedGlobalPlanId = std::atol(row[5]);
        m_pWorkingPlan->m_lModifiedFlag = std::atol(row[6]);
        // Consolidated plans, another user's plans and plans of a submitted global plan are
        // read only.
        m_pWorkingPlan->m_bReadOnly = m_pWorkingPlan->m_planType == 1 ||
                                      m_pWorkingPlan->m_lUserId != std::atol(CTsyLogon::GetUserId()) ||
                                      (m_pGlobalPlan && m_pGlobalPlan->m_nStatus == 2);
    } catch (CDBException* e) {
        e->ReportError();
        e->Delete();
    }
}
