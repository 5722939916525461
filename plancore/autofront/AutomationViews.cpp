#include "autofront/AutomationViews.h"

namespace {
const UINT kAutomationResultsViewer = 120;
const UINT kLayoutResultsViewer = 52001;
const UINT kModelingManager = 51861;

// The plan type's title and bar state key.
UINT ResultsTitle(int planType) { return planType == 1 ? kLayoutResultsViewer : kAutomationResultsViewer; }
LPCTSTR ResultsBars(int planType) { return planType == 1 ? "LayoutResultsToolbars" : "AutoOutcomeToolbars"; }
}  // namespace

IMPLEMENT_DYNCREATE(CAutoOutcomeView, CPogBaseView)

BEGIN_MESSAGE_MAP(CAutoOutcomeView, CPogBaseView)
END_MESSAGE_MAP()

CAutoOutcomeView::CAutoOutcomeView() = default;

CAutoOutcomeView::~CAutoOutcomeView() = default;

void CAutoOutcomeView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(ResultsTitle(m_nPlanType));
    LoadFrameBarState(ResultsBars(m_nPlanType));
}

void CAutoOutcomeView::OnClose()
{
    SaveFrameBarState(ResultsBars(m_nPlanType));
    CPogBaseView::OnClose();
}

DWORD CAutoOutcomeView::GetFieldListEntities() const { return 0x8000003; }

int CAutoOutcomeView::GetCfgMgrViewType() const { return 69; }

IMPLEMENT_DYNCREATE(CLayoutResultsView, CAutoOutcomeView)

BEGIN_MESSAGE_MAP(CLayoutResultsView, CAutoOutcomeView)
END_MESSAGE_MAP()

CLayoutResultsView::CLayoutResultsView() { m_nPlanType = 1; }

CLayoutResultsView::~CLayoutResultsView() = default;

DWORD CLayoutResultsView::GetFieldListEntities() const { return 0x8000083; }

int CLayoutResultsView::GetCfgMgrViewType() const { return 73; }

IMPLEMENT_DYNCREATE(CAutoModelingView, CPogBaseView)

BEGIN_MESSAGE_MAP(CAutoModelingView, CPogBaseView)
END_MESSAGE_MAP()

CAutoModelingView::CAutoModelingView() = default;

CAutoModelingView::~CAutoModelingView() = default;

void CAutoModelingView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(kModelingManager);
    ListAsGridView();
    LoadFrameBarState("ModelingToolbars");
}

void CAutoModelingView::OnClose()
{
    SaveFrameBarState("ModelingToolbars");
    CPogBaseView::OnClose();
}

DWORD CAutoModelingView::GetFieldListEntities() const { return 0x10000003; }

int CAutoModelingView::GetCfgMgrViewType() const { return 69; }
