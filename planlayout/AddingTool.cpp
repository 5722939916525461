/*
 * Turns a left click into root coordinates of the view's viewport and hands them to the view;
 * without a viewport nothing is added.
 */
#include "AddingTool.h"

#include "Layout.h"

#include "MVector.h"

#include "VViewport.h"

IMPLEMENT_DYNCREATE(CAddingTool, COperationTool)

void CAddingTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    if (VViewport* pViewport = m_pView->GetViewPort())
        m_pView->AddNew(pViewport->GetRootCoordinates(point));
    ExitStateTransition();
}

int CAddingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(420);
    return 1;
}
