/*
 * Turns pointer events into calls on the view's item editor and browse mode. Hovering and the
 * right double click share one picking step, which also changes the view's selection; the single
 * clicks of both buttons share one leaving step. In the second tool the click handlers leave view
 * and selection alone. The mouse handlers of both tools finish with ExitStateTransition, after
 * their other work.
 */
#include "BrowsingTool.h"

#include "Layout.h"
#include "LayoutDialogs.h"
#include "SelectionManager.h"

#include "CubeCell.h"

#include "VObject.h"

IMPLEMENT_DYNCREATE(CBrowsingTool, COperationTool)
IMPLEMENT_DYNCREATE(CItemBrowseEditingTool, COperationTool)

namespace {

const UINT kBrowsingCursor = 200;

}  // namespace

// Browsing. --------------------------------------------------------------------------------

const CCubeCell* CBrowsingTool::PickCellOfViewLevel(CPoint point)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    // The pick must come first: it replaces the selection, whose type is tested next.
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    if (!pObject || selection.m_SelectionType != SELECTION_CELLS || !pObject->Cell())
        return nullptr;
    const CCubeCell* pCell = pObject->Cell();
    // A cell of another level yields null although the pick has already selected it.
    return pCell->GetHierarchyLevel() == m_pView->GetCurrentLevel() ? pCell : nullptr;
}

void CBrowsingTool::OnMouseMove(UINT nFlags, CPoint point)
{
    COperationTool::OnMouseMove(nFlags, point);
    const CCubeCell* pCell = PickCellOfViewLevel(point);
    // Over empty space or another level the editor is not called, so it keeps the cell it was last
    // given.
    if (CLayoutItemEditor* pEditor = m_pView->GetItemEditor(); pCell && pEditor)
        pEditor->SetCubeCell(pCell);
    ExitStateTransition();
}

void CBrowsingTool::LeaveBrowseMode()
{
    // The count is raised before browse mode is ended and ExitStateTransition comes after, so the
    // change of mode lies within one transition.
    ++m_nTransition;
    m_pView->KillBrowseMode(0);
    ExitStateTransition();
}

void CBrowsingTool::OnLButtonDown(UINT, CPoint) { LeaveBrowseMode(); }

void CBrowsingTool::OnRButtonDown(UINT, CPoint) { LeaveBrowseMode(); }

void CBrowsingTool::OnRButtonDblClk(UINT, CPoint point)
{
    if (const CCubeCell* pCell = PickCellOfViewLevel(point)) {
        SetNewState(TOOL_BROWSE_EDIT_BROWSING);
        // A read-only layout's cells are not edited through its editor either.
        m_pView->ShowItemEditor(m_pView->IsReadOnly(), 1);
        // The editor is fetched after ShowItemEditor and still tested for null before it gets the
        // cell.
        if (CLayoutItemEditor* pEditor = m_pView->GetItemEditor())
            pEditor->SetCubeCell(pCell);
    }
    ExitStateTransition();
}

int CBrowsingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    CLayout::SetResourceCursor(kBrowsingCursor);
    // A nonzero result follows the WM_SETCURSOR convention: the cursor is set and needs no default
    // handling.
    return 1;
}

// Editing an item. -------------------------------------------------------------------------

void CItemBrowseEditingTool::OnLButtonDown(UINT, CPoint)
{
    ::MessageBeep(0);
    // The base class handler is not called, here or in the three handlers below, so a click does
    // nothing beyond the beep and ExitStateTransition.
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnRButtonDblClk(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnRButtonDown(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

void CItemBrowseEditingTool::OnLButtonDblClk(UINT, CPoint)
{
    ::MessageBeep(0xFFFFFFFF);
    ExitStateTransition();
}

int CItemBrowseEditingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 1;
}
