#include "ViewContext.h"

#include "LEGridView.h"
#include "Layout.h"
#include "shell/MainFrame.h"

#include "afxwin.h"

#include <cstring>

bool IsKindOfClassNamed(const CObject* pObject, const char* className)
{
    if (!pObject)
        return false;
    for (const CRuntimeClass* pClass = pObject->GetRuntimeClass(); pClass; pClass = pClass->m_pBaseClass) {
        if (pClass->m_lpszClassName && std::strcmp(pClass->m_lpszClassName, className) == 0)
            return true;
    }
    return false;
}

void ActiveViewContext(CLEGridView*& pGrid, CLayout*& pLayout)
{
    pGrid = nullptr;
    pLayout = nullptr;
    CWnd* pMain = AfxGetMainWnd();
    if (!pMain || !pMain->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMain)->GetActiveFrame();
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    if (IsKindOfClassNamed(pView, "CLayout"))
        pLayout = static_cast<CLayout*>(pView);
    else if (IsKindOfClassNamed(pView, "CLEGridView"))
        pGrid = static_cast<CLEGridView*>(pView);
}

// Looked up on every use rather than kept: a main window may go while cells live on.
CCubeCell* MainFrameSectionCell()
{
    CWnd* pMain = AfxGetMainWnd();
    if (!IsKindOfClassNamed(pMain, "CMainFrame"))
        return nullptr;
    return static_cast<CMainFrame*>(pMain)->m_pCurrentSectionCell;
}
