/*
 * Finds the active view or the main frame by run-time class name and hands it out as a section
 * context.
 */
#include "ViewContext.h"

#include "SectionContext.h"

#include "afxwin.h"

#include <cstring>

bool IsKindOfClassNamed(const CObject* pObject, const char* className)
{
    if (!pObject)
        return false;
    // Walking up the base classes lets an object of a derived class match the name of its base.
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass) {
        if (pClass->m_lpszClassName && std::strcmp(pClass->m_lpszClassName, className) == 0)
            return true;
    }
    return false;
}

void ActiveViewContext(CSectionContext*& pGrid, CSectionContext*& pLayout)
{
    pGrid = nullptr;
    pLayout = nullptr;
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain || !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain)->GetActiveFrame();
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    // The name alone does not give the interface: dynamic_cast crosses from CView to
    // CSectionContext and yields null for a view that lacks it.
    if (IsKindOfClassNamed(pView, "CLayout"))
        pLayout = dynamic_cast<CSectionContext*>(pView);
    else if (IsKindOfClassNamed(pView, "CLEGridView"))
        pGrid = dynamic_cast<CSectionContext*>(pView);
}

// Looked up on every use rather than kept: a main window may go while cells live on.
CSectionContext* MainFrameContext()
{
    CWnd* pMain = AfxGetMainWnd();
    if (!IsKindOfClassNamed(pMain, "CMainFrame"))
        return nullptr;
    return dynamic_cast<CSectionContext*>(pMain);
}
