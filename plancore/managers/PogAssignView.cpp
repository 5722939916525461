#include "managers/PogAssignView.h"

namespace {
const UINT kAssignmentManager = 115;
const char* const kAssignBars = "PogAssignToolbars";
}  // namespace

IMPLEMENT_DYNCREATE(CPogAssignView, CPogBaseView)

BEGIN_MESSAGE_MAP(CPogAssignView, CPogBaseView)
END_MESSAGE_MAP()

CPogAssignView::CPogAssignView() = default;

CPogAssignView::~CPogAssignView() = default;

void CPogAssignView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetTitle();
    LoadFrameBarState(kAssignBars);
}

void CPogAssignView::OnClose()
{
    SaveFrameBarState(kAssignBars);
    CPogBaseView::OnClose();
}

CString CPogAssignView::GetPogTypeCondition() const { return "='L'"; }

DWORD CPogAssignView::GetFieldListEntities() const { return 0x1023; }

int CPogAssignView::GetCfgMgrViewType() const { return 55; }

void CPogAssignView::SetTitle() { SetFrameTitle(kAssignmentManager); }
