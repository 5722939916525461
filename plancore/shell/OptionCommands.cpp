// The application's option commands: measurement units, the placement options, copying
// products and the SQL trace viewer. The options that change plans need the planogram edit
// right (7, 2); their handlers check it again, since commands also arrive as messages.
#include "shell/RivletApp.h"

#include "shell/MainFrame.h"

#include "AppOptions.h"
#include "LorvantiDb.h"

#include "TSAccess.h"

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
