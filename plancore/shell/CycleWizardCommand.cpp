// The main frame's automation cycle set-up: the three-step wizard, for planners while the
// business cycle is on, with planogram automation.
#include "shell/MainFrame.h"

#include "autofront/CycleWizardPages.h"

#include "shell/DbWinApp.h"
#include "shell/RivletApp.h"
#include "shell/RunDBProcSelDlg.h"

#include "Preference.h"
#include "TsyLogon.h"
#include "Tsyuser.h"

#include "afxdlgs.h"

#include <cstdlib>

namespace {

bool MaySetUpCycle()
{
    if (CPreference::GetSetting("AUTO_BUSINESS_CYCLE", 1) == 0)
        return false;
    auto* pApp = dynamic_cast<CDbWinApp*>(AfxGetApp());
    CTsyuser user(pApp ? pApp->GetLorvantiDb() : nullptr);
    return user.GetUserIdent(std::atol(CTsyLogon::GetUserId())) && user.IsPlanner();
}

}  // namespace

void CMainFrame::OnSetupAutomationCycle()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    // The handler asks again: a command can come without its update first.
    if (!pApp || !pApp->IsPOGAutomationAllowed() || !MaySetUpCycle())
        return;
    try {
        CPropertySheet sheet(51850u);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        CBusiPeriodSelDlg period;
        CMastAsstVerSelDlg versions;
        CRunDBProcSelDlg run;
        sheet.AddPage(&period);
        sheet.AddPage(&versions);
        sheet.AddPage(&run);
        sheet.SetWizardMode();
        sheet.DoModal();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

void CMainFrame::OnUpdateSetupAutomCycle(CCmdUI* pCmdUI) { pCmdUI->Enable(MaySetUpCycle()); }
