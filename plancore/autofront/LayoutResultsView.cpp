#include "autofront/AutomationViews.h"

#include "PlancoreModule.h"

#include "Data.h"

#include "LorvantiDb.h"

#include "Preference.h"
#include "TsyLogon.h"

#include "AutoOutcome.h"

#include <cstdlib>
#include <iterator>

namespace {

const UINT kLayoutResultsViewer = 52001;
// Layout View, Scorecard, Reset to Run, Accept.
const UINT kLayoutButtons[] = {51999, 137, 138, 52000};
const long kPassed = 13;
const UINT kNoSectionLayout = 52010;
const WPARAM kTileSkipDisabled = 2;

bool IsLayoutResettable(long status)
{
    return (status >= 4 && status <= 8) || (status >= 10 && status <= kPassed);
}

}  // namespace

IMPLEMENT_DYNCREATE(CLayoutResultsView, CAutoOutcomeView)

BEGIN_MESSAGE_MAP(CLayoutResultsView, CAutoOutcomeView)
    ON_COMMAND(6301, OnLayoutView)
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
    const CData* pSingle = selection.size() == 1 ? GetRecord(selection.front()) : nullptr;
    if (pSingle) {
        states[0] = GetRecordLong(pSingle, 122) != 0;
        states[1] = GetRecordLong(pSingle, 120) != 0;
    }
    if (selection.empty())
        return states;
    const bool resetAllowed = CPreference::GetSetting("AUTO_RESULTS_RESET_ALLOWED", 0) != 0;
    const bool acceptAllowed = CPreference::GetSetting("AUTO_SAVE_PASSED_MLP", 0) == 1;
    bool reset = false;
    bool accept = false;
    for (const CData* pRecord : GetSelectedRecords()) {
        const long status = GetRecordLong(pRecord, 129);
        reset = reset || (resetAllowed && IsLayoutResettable(status));
        accept = accept || (acceptAllowed && status == kPassed);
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
    if (!OpenSectionLayout(GetRecordLong(records.front(), 122))) {
        AfxMessageBox(ResourceText(kNoSectionLayout), MB_ICONINFORMATION);
        return;
    }
    if (CMDIFrameWnd* pMain = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()))
        ::SendMessage(pMain->m_hWndMDIClient, WM_MDITILE, kTileSkipDisabled, 0);
}

// Scorecards of layout results are not shown from here.
void CLayoutResultsView::OnLayoutScorecard() {}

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
    for (const CData* pRecord : GetSelectedRecords())
        if (GetRecordLong(pRecord, 129) == kPassed)
            results.SetApproval(GetRecordLong(pRecord, 121), GetRecordLong(pRecord, 123), GetRecordLong(pRecord, 136),
                                true, std::atoi(CTsyLogon::GetUserId()), true, 0);
    LoadRecords();
}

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
