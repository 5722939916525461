#include "SectionTool.h"

#include "Layout.h"

IMPLEMENT_DYNCREATE(CSectionTool, COperationTool)

void CSectionTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    // The left side view is the one at position 1 (its cut in field 86), the right one at 2.
    const CLayout::LAYOUTPOS side = m_bLeft == 1 ? CLayout::LAYOUTPOS_RIGHT : CLayout::LAYOUTPOS_LEFT;
    CLayout* pView = m_pView;
    pView->SetSideViewCut(side, point);
    pView->CreateSideView(side, 1);
    pView->ResizeLayouts(0, 0);
    ChangeState(TOOL_SELECTING);
    ExitStateTransition();
}
