/*
 * Pastes at the clicked point, raising the transition count before DoPaste and calling
 * ExitStateTransition after it.
 */
#include "PastingTool.h"

#include "Layout.h"

IMPLEMENT_DYNCREATE(CPastingTool, COperationTool)

void CPastingTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    m_pView->DoPaste(point);
    ExitStateTransition();
}

int CPastingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(436);
    return 1;
}
