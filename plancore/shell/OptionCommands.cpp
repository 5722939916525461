// The application's option commands: measurement units, the placement options, copying
// products, the Business View Manager and the SQL trace viewer. The options that change plans
// and the manager need the planogram edit right (7, 2); their handlers check it again, since
// commands also arrive as messages.
#include "shell/RivletApp.h"

#include "shell/MainFrame.h"

#include "viewcfg/CfgSetPage.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "TSAccess.h"

#include <utility>

namespace {
// Whether the main window's rights object denies the planogram edit right (denied without one).
bool PlanogramEditDenied()
{
    auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return !pMain || pMain->GetAccess()->GetModuleRights(7, CTSAccess::RIGHT_EDIT) != 0;
}

void UpdateEditOption(CCmdUI* pCmdUI, BOOL on)
{
    pCmdUI->Enable(!PlanogramEditDenied());
    pCmdUI->SetCheck(on ? 1 : 0);
}
}  // namespace

void CRivletApp::OnMetric() { CAppOptions::SetMeasureToMetric(TRUE); }

void CRivletApp::OnUpdateMetric(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::Metric() ? 1 : 0); }

void CRivletApp::OnUSUnits() { CAppOptions::SetMeasureToMetric(FALSE); }

void CRivletApp::OnUpdateUSUnits(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CAppOptions::Metric() ? 0 : 1); }

void CRivletApp::OnAdjustPositions()
{
    if (!PlanogramEditDenied())
        CAppOptions::SetAdjustment(!CAppOptions::AdjustmentOn());
}

void CRivletApp::OnUpdateAdjustPositions(CCmdUI* pCmdUI) { UpdateEditOption(pCmdUI, CAppOptions::AdjustmentOn()); }

void CRivletApp::OnEnforcePhysical()
{
    if (!PlanogramEditDenied())
        CAppOptions::SetPhysical(!CAppOptions::PhysicalOn());
}

void CRivletApp::OnUpdateEnforcePhysical(CCmdUI* pCmdUI) { UpdateEditOption(pCmdUI, CAppOptions::PhysicalOn()); }

void CRivletApp::OnExpandFacings()
{
    if (!PlanogramEditDenied())
        CAppOptions::SetBlowout(!CAppOptions::BlowOutOn());
}

void CRivletApp::OnUpdateExpandFacings(CCmdUI* pCmdUI) { UpdateEditOption(pCmdUI, CAppOptions::BlowOutOn()); }

void CRivletApp::OnCopyProducts()
{
    if (PlanogramEditDenied())
        return;
    CAppOptions::SetCopyProducts(!CAppOptions::CopyProductsOn());
    m_LowestCopyLevel = CAppOptions::CopyProductsOn() ? HL_PRODUCT : HL_SUBFIXTURE;
}

void CRivletApp::OnUpdateCopyProducts(CCmdUI* pCmdUI) { UpdateEditOption(pCmdUI, CAppOptions::CopyProductsOn()); }

void CRivletApp::OnViewSQL() { CLorvantiDb::ShowSQLFile(); }

void CRivletApp::OnBusinessViewManager()
{
    if (PlanogramEditDenied())
        return;
    CCfgMgrDialog sheet("Business View Manager");
    const std::pair<CFGMGR_BASIC_SET_TYPES, UINT> leading[] = {{0, 143}, {1, 144}, {2, 145}, {7, 178}};
    for (const auto& [type, caption] : leading)
        sheet.AddPage(new CCfgSetPage(type, caption));
    sheet.AddPage(new CHFSetPage);
    for (const auto& [type, caption] : {std::pair<CFGMGR_BASIC_SET_TYPES, UINT>{5, 176}, {6, 177}})
        sheet.AddPage(new CCfgSetPage(type, caption));
    sheet.DoModal();
}

void CRivletApp::OnUpdateBusinessViewManager(CCmdUI* pCmdUI) { pCmdUI->Enable(!PlanogramEditDenied()); }
