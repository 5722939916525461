#include "MovingTool.h"

#include "Layout.h"
#include "LayoutShell.h"
#include "MoveObj.h"
#include "SelectionManager.h"

#include "CubeCell.h"

#include "Preference.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxole.h"

IMPLEMENT_DYNCREATE(CMovingTool, COperationTool)
IMPLEMENT_DYNCREATE(CCopyingTool, COperationTool)

namespace {

constexpr UINT kPlanmoorObject = 55195;  // "This is a Planmoor Plus object, you can not move or copy it"

bool IsDrawingObject(const VObject* pObject)
{
    const CCubeCell* pCell = pObject ? pObject->Cell() : nullptr;
    long origin = 0;
    return pCell && ReadCellNumber(*pCell, 90, origin) && origin == 3 && pCell->GetHierarchyLevel() != HL_STORE;
}

// The selection a drag last found free of drawing objects, and the model as it stood then: the
// moves of one drag ask again for the same selection, whose cells the drag does not change.
struct CheckedDragSelection {
    const CSelectionManager* selection = nullptr;
    INT_PTR count = 0;
    const VObject* head = nullptr;
    const VObject* tail = nullptr;
    unsigned long modelChanges = 0;

    static CheckedDragSelection Of(CSelectionManager& selection)
    {
        return {&selection, selection.GetCount(), selection.GetHeadObject(), selection.GetTailObject(),
                CCubeCell::ModelChangeCount()};
    }
    bool operator==(const CheckedDragSelection&) const = default;
};
CheckedDragSelection g_dragSelectionWithoutDrawing;

bool SelectionHoldsDrawingObject(CSelectionManager& selection)
{
    const CheckedDragSelection now = CheckedDragSelection::Of(selection);
    if (now == g_dragSelectionWithoutDrawing)
        return false;
    bool bDrawing = false;
    for (POSITION pos = selection.GetHeadPosition(); pos && !bDrawing;)
        bDrawing = IsDrawingObject(selection.GetNextObject(pos));
    g_dragSelectionWithoutDrawing = bDrawing ? CheckedDragSelection{} : now;
    return bDrawing;
}

// A selected cell belongs to the CAD program's drawing (field 90 is 3) and is no store: the
// drag is refused, the selection cleared and the selecting tool comes back.
bool RefuseDrawingObject(COperationTool& tool, CLayout& view)
{
    CSelectionManager& selection = view.GetSelectObjectList();
    if (!SelectionHoldsDrawingObject(selection))
        return false;
    ::ClipCursor(nullptr);
    AfxMessageBox(kPlanmoorObject, MB_OK);
    selection.UnselectObjects(false);
    selection.m_SelectionType = SELECTION_NONE;
    tool.SetNewState(TOOL_SELECTING);
    return true;
}

// The attach kind of the main frame's choice (1 open shelf, 2 pegboard), else 0.
void TakeAttachChoice(CLayout& view)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    const int attach = pShell ? pShell->GetAttachType() : 0;
    view.SetForcedAttachType(attach == 1 || attach == 2 ? attach : 0);
}

bool InClient(CLayout& view, CPoint point)
{
    CRect client;
    view.GetClientRect(&client);
    return client.PtInRect(point) != 0;
}

// The drag left the window: the picture goes, the objects show again and the selection is
// offered to a drag-and-drop, for copying only.
void LeaveWindow(COperationTool& tool, CLayout& view)
{
    view.SetupDragDrop();
    ::ReleaseCapture();
    tool.SetNewState(TOOL_SELECTING);
    CRect& bounds = view.GetSelectionBounds();
    if (CMoveObj* pMove = view.GetMoveObj())
        bounds.UnionRect(&pMove->m_Rect, &pMove->m_OrigRect);
    view.DeleteMoveObj();
    if (VViewport* pViewport = view.GetViewPort())
        pViewport->SetPartialRedraw(0);
    view.InvalidateRect(&bounds, TRUE);
    view.UpdateWindow();
    CRect client;
    view.GetClientRect(&client);
    view.ClientToScreen(&client);
    if (COleDataSource* pSource = view.GetDragSource())
        pSource->DoDragDrop(DROPEFFECT_COPY, &client);
}

// One drag step of either tool; false when the tool is not to go on (read-only, nothing
// selected, or a drawing object refused).
bool DragStep(COperationTool& tool, CLayout& view, UINT nFlags, CPoint point)
{
    tool.COperationTool::OnMouseMove(nFlags, point);
    if (view.IsReadOnly() || view.GetSelectObjectList().IsEmpty())
        return false;
    if (RefuseDrawingObject(tool, view))
        return false;
    TakeAttachChoice(view);
    return true;
}

// The attach kind's cursor: the first when the forced type is 1, the second when it is 2.
void ShowAttachCursor(CLayout& view, UINT whenOne, UINT whenTwo)
{
    const int type = view.GetForcedAttachType();
    if (type == 1)
        CLayout::SetResourceCursor(whenOne);
    else if (type == 2)
        CLayout::SetResourceCursor(whenTwo);
}

}  // namespace

// --- Moving -------------------------------------------------------------------------------------

void CMovingTool::OnMouseMove(UINT nFlags, CPoint point)
{
    ++m_nTransition;
    if (DragStep(*this, *m_pView, nFlags, point)) {
        if (InClient(*m_pView, point)) {
            m_pView->MoveBitmap(point);
        } else if (CPreference::GetSetting("USE_CTRLKEY_TO_COPY", 0)) {
            // The cursor is held inside the window (2 pixels of margin): a zoomed view scrolls.
            m_pView->MoveBitmap(point);
            if (m_pView->IsZoomed() && !m_pView->GetAutoScrollTimer())
                m_pView->StartAutoScroll();
        } else {
            LeaveWindow(*this, *m_pView);
        }
    }
    ExitStateTransition();
}

void CMovingTool::OnLButtonUp(UINT, CPoint)
{
    ++m_nTransition;
    ::ClipCursor(nullptr);
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    SetNewState(TOOL_SELECTING);
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    if (!selection.IsEmpty() && m_pView->GetMoveObj()) {
        if (selection.m_SelectionType == SELECTION_CELLS)
            m_pView->MoveCubeCell(0);
        else if (selection.m_SelectionType == SELECTION_ITEMS)
            m_pView->MoveText();
        m_pView->DeleteMoveObj();
        m_pView->StopAutoScroll();
    }
    ExitStateTransition();
}

void CMovingTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ++m_nTransition;
    if (nChar == VK_SHIFT && m_pView->m_pToolState == this)
        ShowAttachCursor(*m_pView, 455, 140);
    COperationTool::OnKeyDown(nChar, nRepCnt, nFlags);
    ExitStateTransition();
}

void CMovingTool::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT && m_pView->m_pToolState == this)
        ShowAttachCursor(*m_pView, 140, 455);
}

// --- Copying ------------------------------------------------------------------------------------

void CCopyingTool::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bCopyStarted) {
        COperationTool::OnMouseMove(nFlags, point);
        return;
    }
    ++m_nTransition;
    if (DragStep(*this, *m_pView, nFlags, point)) {
        if (InClient(*m_pView, point))
            m_pView->MoveBitmap(point);
        else
            LeaveWindow(*this, *m_pView);
    }
    ExitStateTransition();
}

void CCopyingTool::OnLButtonUp(UINT, CPoint)
{
    ++m_nTransition;
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The adding operation reads both: Alt copies a fixture's master too.
    m_pView->m_bAltDrop = ::GetKeyState(VK_MENU) < 0 ? 1 : 0;
    SetNewState(TOOL_SELECTING);
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    if (!selection.IsEmpty() && m_pView->GetMoveObj()) {
        m_bCopyStarted = 1;
        if (selection.m_SelectionType == SELECTION_CELLS)
            m_pView->CopyCubeCell();
        else if (selection.m_SelectionType == SELECTION_ITEMS)
            m_pView->CopyText();
        m_pView->DeleteMoveObj();
    }
    m_pView->m_bAltDrop = 0;
    ExitStateTransition();
}

void CCopyingTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ++m_nTransition;
    if (nChar == VK_SHIFT)
        ShowAttachCursor(*m_pView, 456, 410);
    COperationTool::OnKeyDown(nChar, nRepCnt, nFlags);
    ExitStateTransition();
}

void CCopyingTool::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar == VK_SHIFT)
        ShowAttachCursor(*m_pView, 410, 456);
}
