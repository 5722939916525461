// The main frame's commands that open the planogram managers at the section level: the
// planogram manager, the assignment manager, the fixture assembly manager and planogram
// maintenance.
#include "shell/MainFrame.h"

#include "shell/RivletApp.h"

#include "Preference.h"

namespace {
void OpenSectionManager(DBDOC_VIEW_TYPE type)
{
    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        pApp->OnDbDocOpen(nullptr, type, HL_SECTION, 0, nullptr);
}

bool PlanogramMaintenanceAllowed() { return CPreference::GetSetting("PM_ACCESS_ALLOWED", 0) != 0; }
}  // namespace

void CMainFrame::OnPogMgr() { OpenSectionManager(DBDOC_POG_MANAGER); }

void CMainFrame::OnPogAssignMgr() { OpenSectionManager(DBDOC_POG_ASSIGN); }

void CMainFrame::OnFixtAssembManager() { OpenSectionManager(DBDOC_FIXT_ASSEMB); }

void CMainFrame::OnPlanogramMaintenance()
{
    // The handler asks again: a command can come without its update first.
    if (PlanogramMaintenanceAllowed())
        OpenSectionManager(DBDOC_POG_MAINTENANCE);
}

void CMainFrame::OnUpdatePlanogramMaintenance(CCmdUI* pCmdUI) { pCmdUI->Enable(PlanogramMaintenanceAllowed()); }
