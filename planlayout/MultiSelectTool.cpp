#include "MultiSelectTool.h"

#include "Layout.h"
#include "SelectionManager.h"

#include "controls/RectTracker.h"

IMPLEMENT_DYNCREATE(CMultiSelectTool, COperationTool)

namespace {

const UINT kMultiSelectCursor = 450;

}  // namespace

void CMultiSelectTool::OnLButtonDown(UINT nFlags, CPoint point)
{
    CRectTracker& tracker = m_pView->GetRubberBand();
    if (!tracker.TrackRubberBand(m_pView, point, TRUE))
        ExitStateTransition();
    // A press without a drag leaves the band at the press point, which no rectangle meets:
    // the pixel under it is the band, so that what touches the point is taken.
    tracker.m_rect.NormalizeRect();
    if (tracker.m_rect.right == tracker.m_rect.left)
        ++tracker.m_rect.right;
    if (tracker.m_rect.bottom == tracker.m_rect.top)
        ++tracker.m_rect.bottom;
    OnLButtonUp(nFlags, point);
    SetNewState(TOOL_SELECTING);
    ExitStateTransition();
}

void CMultiSelectTool::OnLButtonUp(UINT, CPoint)
{
    m_pView->GetSelectObjectList().SelectObjsInRect(m_pView->GetRubberBand().m_rect);
    SelectEntireFixtAssembly(nullptr);
}

int CMultiSelectTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kMultiSelectCursor);
    return 1;
}
