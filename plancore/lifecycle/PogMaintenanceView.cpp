#include "lifecycle/PogMaintenanceView.h"

namespace {
const UINT kMaintenanceManager = 4049;
const char* const kMaintenanceBars = "PogMaintenanceToolbars";
}  // namespace

IMPLEMENT_DYNCREATE(CPogMaintenanceView, CPOGView)

BEGIN_MESSAGE_MAP(CPogMaintenanceView, CPOGView)
END_MESSAGE_MAP()

CPogMaintenanceView::CPogMaintenanceView() { m_bMaintenanceMode = 1; }

CPogMaintenanceView::~CPogMaintenanceView() = default;

void CPogMaintenanceView::OnInitialUpdate()
{
    CPogBaseView::OnInitialUpdate();
    SetFrameTitle(kMaintenanceManager);
    ListAsGridView();
    LoadFrameBarState(kMaintenanceBars);
}

void CPogMaintenanceView::OnClose()
{
    SaveFrameBarState(kMaintenanceBars);
    CPogBaseView::OnClose();
}

DWORD CPogMaintenanceView::GetFieldListEntities() const { return 0x20000003; }

int CPogMaintenanceView::GetCfgMgrViewType() const { return 80; }
