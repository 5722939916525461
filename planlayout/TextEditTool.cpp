/*
 * Handles the clicks of the two annotation tools by picking the overlay item under the pointer and
 * passing it, or the bare point, to the view's editing methods. The line tool works across two
 * messages: the press leaves its point in the view's m_LineStartPoint, and the release reads it,
 * draws the line and clears it. A start point of (0, 0) means that no line was begun.
 */
#include "TextEditTool.h"

#include "Layout.h"
#include "SelectionManager.h"

#include "OverlayItem.h"

#include "VObject.h"

IMPLEMENT_DYNCREATE(CTextEditTool, COperationTool)
IMPLEMENT_DYNCREATE(CLineTool, COperationTool)

namespace {

// The overlay item of the object under the point (which the pick selects), or null for
// nothing or a cell's object.
FOverlayItem* PickOverlayItem(CLayout& view, CPoint point)
{
    CSelectionManager& selection = view.GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    // The selection type describes the pick just made, so it is read only after GetSelectedObject.
    if (!pObject || selection.m_SelectionType != SELECTION_ITEMS || !pObject->Object())
        return nullptr;
    return const_cast<FOverlayItem*>(dynamic_cast<const FOverlayItem*>(pObject->Object()));
}

}  // namespace

void CTextEditTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    CLayout* pView = m_pView;
    if (!pView->IsReadOnly()) {
        FOverlayItem* pItem = PickOverlayItem(*pView, point);
        if (!pItem)
            pView->OnEditNewOverlayText(point);
        else if (IsKindOfByName(pItem, "FOverlayTextItem"))
            pView->OnEditExistingOverlayText(static_cast<FOverlayTextItem*>(pItem), 1);
    }
    ExitStateTransition();
}

int CTextEditTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(191);
    return 1;
}

void CLineTool::OnLButtonDown(UINT, CPoint point)
{
    ++m_nTransition;
    CLayout* pView = m_pView;
    // In a read-only view the start point is left unset, so the release draws nothing either.
    if (!pView->IsReadOnly()) {
        FOverlayItem* pItem = PickOverlayItem(*pView, point);
        if (!pItem)
            pView->m_LineStartPoint = point;
        else if (IsKindOfByName(pItem, "FOverlayTextItem"))
            pView->OnEditExistingOverlayText(static_cast<FOverlayTextItem*>(pItem), 1);
        else if (IsKindOfByName(pItem, "FOverlayArrowItem"))
            pView->OnEditLine(static_cast<FOverlayArrowItem*>(pItem), point);
    }
    ExitStateTransition();
}

void CLineTool::OnLButtonUp(UINT, CPoint point)
{
    ++m_nTransition;
    CLayout* pView = m_pView;
    // Only a press on empty space (or a cell) starts a line.
    if (pView->m_LineStartPoint != CPoint(0, 0)) {
        pView->m_LineEndPoint = point;
        pView->OnEditLine(pView->m_LineStartPoint, pView->m_LineEndPoint);
    }
    // Cleared after each release, or the next release would draw a line from this old start point.
    pView->m_LineStartPoint = CPoint(0, 0);
    pView->m_LineEndPoint = CPoint(0, 0);
    ExitStateTransition();
}

int CLineTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(222);
    return 1;
}
