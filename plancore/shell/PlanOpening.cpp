// Opening a plan worksheet in the plan template's document and frame.
#include "shell/RivletApp.h"

#include "shell/PlanMultiDocTemplate.h"

#include "finplan/PlanContainer.h"
#include "finplan/WorkingPlanDef.h"

#include "FPGridFrameWnd.h"

CPlanContainer* CRivletApp::OnPlanDocOpen(const CWorkingPlanDef& plan, const CView* pLayoutView, MLP_GRIDVIEW_TYPE mode)
{
    if (!m_pPlanTemplate)
        return nullptr;
    auto* pDoc = dynamic_cast<CPlanContainer*>(m_pPlanTemplate->CreateNewDocument());
    if (!pDoc)
        return nullptr;
    pDoc->SetGridViewType(mode);
    CFrameWnd* pFrame = m_pPlanTemplate->CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        m_pPlanTemplate->RemoveDocument(pDoc);
        delete pDoc;
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    if (mode == MLP_GRIDVIEW_LINKED && pLayoutView)
        if (auto* pPlanFrame = dynamic_cast<CFPGridFrameWnd*>(pFrame))
            pPlanFrame->SetLayoutView(const_cast<CView*>(pLayoutView));
    if (!pDoc->Initialize(plan)) {
        // The frame takes its document with it.
        pFrame->DestroyWindow();
        return nullptr;
    }
    m_pPlanTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pDoc;
}
