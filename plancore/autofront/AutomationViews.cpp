/*
 * Opens and closes the modeling instances' list view: it titles the frame, lists itself as a grid
 * view and restores the bar state that it saved when last closed.
 */
#include "autofront/AutomationViews.h"

namespace {
const UINT kModelingManager = 51861;
}  // namespace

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
    // The key must match the one OnInitialUpdate loads.
    SaveFrameBarState("ModelingToolbars");
    CPogBaseView::OnClose();
}

DWORD CAutoModelingView::GetFieldListEntities() const { return 0x10000003; }

int CAutoModelingView::GetCfgMgrViewType() const { return 69; }
