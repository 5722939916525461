// Opening a plan worksheet in the plan template's document and frame.
#include "shell/RivletApp.h"

#include "shell/PlanMultiDocTemplate.h"

#include "finplan/PlanContainer.h"

CPlanContainer* CRivletApp::OnPlanDocOpen(const CWorkingPlanDef& plan, const CView* pLayoutView, MLP_GRIDVIEW_TYPE mode)
{
    if (!m_pPlanTemplate)
        return nullptr;
    m_pPlanTemplate->m_nIDResource = 101;
    return m_pPlanTemplate->OpenPlanDocument(plan, pLayoutView, mode);
}
