#include "shell/PlanMultiDocTemplate.h"

#include "finplan/PlanContainer.h"
#include "finplan/WorkingPlanDef.h"

#include "FPGridFrameWnd.h"
#include "Layout.h"

IMPLEMENT_DYNAMIC(CPlanMultiDocTemplate, CMultiDocTemplate)

namespace {
// The framework's prompt when a template cannot make a document.
const UINT kPlanCannotCreateDocument = 61700;
}  // namespace

CPlanMultiDocTemplate::CPlanMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                             CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CPlanMultiDocTemplate::~CPlanMultiDocTemplate() { m_hMenuShared = nullptr; }

CPlanContainer* CPlanMultiDocTemplate::OpenPlanDocument(const CWorkingPlanDef& plan, const CView* pView,
                                                        MLP_GRIDVIEW_TYPE type)
{
    CDocument* pMade = CreateNewDocument();
    auto* pDoc = dynamic_cast<CPlanContainer*>(pMade);
    if (!pDoc) {
        delete pMade;
        AfxMessageBox(kPlanCannotCreateDocument);
        return nullptr;
    }
    pDoc->SetGridViewType(type);
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox(kPlanCannotCreateDocument);
        delete pDoc;
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    if (type == MLP_GRIDVIEW_LINKED)
        if (auto* pLayout = dynamic_cast<const CLayout*>(pView))
            if (auto* pPlanFrame = dynamic_cast<CFPGridFrameWnd*>(pFrame))
                pPlanFrame->SetLayoutView(const_cast<CLayout*>(pLayout));
    // A frame kept for a worksheet that could not be opened would count as an open plan grid
    // and refuse every later one: it goes, with its document.
    if (!pDoc->Initialize(plan)) {
        pFrame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pDoc;
}
