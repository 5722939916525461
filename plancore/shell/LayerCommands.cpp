// The main frame's layer maintenance command, open to planners only.
#include "shell/MainFrame.h"

#include "autofront/LayerDialogs.h"

#include "shell/DbWinApp.h"

#include "Preference.h"
#include "TsyLogon.h"
#include "Tsyuser.h"

#include <cstdlib>

namespace {

// The logged-on user is a planner and layers are kept per period.
bool MayManageLayers()
{
    if (CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 1) >= 2)
        return false;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CTsyuser user(pApp ? pApp->GetLorvantiDb() : nullptr);
    return user.GetUserIdent(std::atol(CTsyLogon::GetUserId())) && user.IsPlanner();
}

}  // namespace

void CMainFrame::OnManageLayers()
{
    // The handler asks again: a command can come without its update first.
    if (!MayManageLayers())
        return;
    CManageLayersDlg dlg(nullptr);
    dlg.DoModal();
}

void CMainFrame::OnUpdateManageLayers(CCmdUI* pCmdUI) { pCmdUI->Enable(MayManageLayers()); }
