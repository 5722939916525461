// The selecting tool's keyboard nudge: Ctrl with an arrow key moves the one selected product
// by one step (a peg by its board's holes, a shelf product by the keyboard movement interval)
// through the drag picture, and drops it as one undoable "Move" command.
#include "SelectingTool.h"

#include "Layout.h"
#include "LayoutShell.h"
#include "MoveObj.h"
#include "SelectionManager.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "Preference.h"

#include "MBounding.h"
#include "MVector.h"

#include "VObject.h"
#include "VViewport.h"

#include <cmath>

namespace {

constexpr UINT kNudgeMoveName = 55192;       // "Move"
constexpr UINT kNudgeDrawingObject = 55195;  // "This is a Planmoor Plus object, you can not move or copy it"

// A null cell or a parent of another class both give null, so calls can be chained without a test
// between them.
const CCubeCell* NudgeParent(const CCubeCell* pCell)
{
    return pCell ? dynamic_cast<const CCubeCell*>(pCell->GetParent()) : nullptr;
}

// A null cell, a failed read and a stored 0 all come back as 0, so callers can't tell them apart;
// a holder whose type can't be read is handled as a non-peg.
long NudgeNumber(const CCubeCell* pCell, WORD app)
{
    long value = 0;
    return pCell && ReadCellNumber(*pCell, app, value) ? value : 0;
}

// The value stays 0 for a null cell. KeyBoardMove relies on this: a board without spacing reads as
// 0 and the step is refused before any division by it.
double NudgeDouble(const CCubeCell* pCell, WORD app)
{
    double value = 0;
    if (pCell)
        pCell->GetDoubleValue(app, &value);
    return value;
}

// Types 4 and 6 step by the board's holes and carry the whole peg; other types go by the keyboard
// interval. Type 6 also stops one column earlier on the right, see KeyBoardMove.
bool IsNudgePeg(long type) { return type == 4 || type == 6; }

// The first selected object when it is a product on a holder that has a parent itself.
const CCubeCell* NudgedProduct(CSelectionManager& selection)
{
    const VObject* pFirst = selection.IsEmpty() ? nullptr : selection.GetHeadObject();
    const CCubeCell* pCell = pFirst ? pFirst->Cell() : nullptr;
    if (!pCell || pCell->GetHierarchyLevel() != HL_PRODUCT)
        return nullptr;
    // Two levels above the product are required because KeyBoardMove reads the hole spacings from
    // the holder's own parent.
    const CCubeCell* pHolder = NudgeParent(pCell);
    return pHolder && NudgeParent(pHolder) ? pCell : nullptr;
}

// Copies the shell's attach type to the view, letting 1 and 2 through and turning anything else,
// or a missing shell, into 0. It runs at capture and again before each move of the picture.
void TakeNudgeAttach(CLayout& view)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    const int attach = pShell ? pShell->GetAttachType() : 0;
    view.SetForcedAttachType(attach == 1 || attach == 2 ? attach : 0);
}

}  // namespace

// Clears what one nudge leaves for the next: the shell's fixture type, the nudged flag and the
// summed offset. KeyBoardMove adds to that offset, so a leftover 0.5 would shift the next drop by
// 0.5 more.
void CSelectingTool::ResetNudge()
{
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->SetNudgeFixtureType(0);
    m_pView->m_bKeyboardNudged = 0;
    m_pView->GetKeyboardNudge() = MVector3D(0, 0, 0);
}

// Tells the caller to stop when the cell is a drawing object, that is, field 90 holds 3 and the
// level is not the store's. It then also empties the selection and goes back to the selecting
// tool, so the caller must not go on using the selection. A null cell returns false and needs its
// own test.
bool CSelectingTool::RefuseDrawingObject(const CCubeCell* pCell)
{
    long origin = 0;
    if (!pCell || !ReadCellNumber(*pCell, 90, origin) || origin != 3 || pCell->GetHierarchyLevel() == HL_STORE)
        return false;
    AfxMessageBox(kNudgeDrawingObject, MB_OK);
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    selection.UnselectObjects(false);
    selection.m_SelectionType = SELECTION_NONE;
    SetNewState(TOOL_SELECTING);
    return true;
}

// First step of a nudge: checks that exactly one product is selected in an editable front view,
// then creates the move object that KeyBoardMove shifts and ReleaseCtrlKey drops. On 0 there is no
// move object, and OnKeyDown skips both later steps.
int CSelectingTool::CaptureCtrlKey()
{
    m_pView->DeleteMoveObj();
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    VViewport* pViewport = m_pView->GetViewPort();
    if (m_pView->IsReadOnly() || !m_pView->IsFrontView() || selection.GetCount() != 1 ||
        selection.m_SelectionType != SELECTION_CELLS || !pViewport)
        return 0;
    const CCubeCell* pCell = selection.GetHeadObject() ? selection.GetHeadObject()->Cell() : nullptr;
    if (!pCell || RefuseDrawingObject(pCell))
        return 0;
    if (!NudgedProduct(selection))
        return 0;
    const CCubeCell* pHolder = NudgeParent(pCell);
    const long holderType = NudgeNumber(pHolder, 25);
    CRect window;
    m_pView->WorldToWindow(IsNudgePeg(holderType) ? pViewport->GetHierarchicalBoundingRect(*pCell)
                                                  : pViewport->GetBoundingRect(*pCell),
                           window, 1);
    // World and window axes may run opposite ways, which can leave top and bottom swapped;
    // InflateRect would then shrink the rectangle instead of widening it.
    window.NormalizeRect();
    selection.m_rectCurrent = window;
    CPoint start = window.CenterPoint();
    if (IsNudgePeg(holderType)) {
        // Every product on the same peg goes with it.
        CRect around = window;
        around.InflateRect(1, 1);
        selection.SelectObjsInRect(around);
        for (POSITION pos = selection.GetHeadPosition(); pos;) {
            // The position is kept before GetNextObject advances it, so the current entry can be
            // removed while the loop goes on from the next one.
            const POSITION at = pos;
            const VObject* pObject = selection.GetNextObject(pos);
            // The rectangle may also catch the holder itself or products of nearby pegs; what
            // remains are the direct children of this one holder.
            if (!pObject || !pObject->Cell() || NudgeParent(pObject->Cell()) != pHolder)
                selection.RemoveAt(at);
        }
        if (!pViewport->ViewObject(pHolder))
            return 0;
        CRect holderWindow;
        m_pView->WorldToWindow(pViewport->GetBoundingRect(*pHolder), holderWindow, 1);
        holderWindow.NormalizeRect();
        // A peg is carried by the middle of the holder and not of the product, so the point stands
        // for the peg's place on the board.
        start = holderWindow.CenterPoint();
    }
    TakeNudgeAttach(*m_pView);
    CLayout::SetResourceCursor(m_pView->GetForcedAttachType() == 2 ? 455 : 140);
    // The move object has to exist before the picture is moved, and KeyBoardMove later steps from
    // its m_LastPoint.
    m_pView->SetMoveObj(new CMoveObj(m_pView, start));
    m_pView->MoveBitmap(start);
    return 1;
}

// Works out one step in world units for the pressed arrow, turns it into pixels and shifts the
// picture. dx and dy are sizes whose direction comes from the switch at the end. A 0 step at a
// board's edge still returns 1, with the picture left where it is.
int CSelectingTool::KeyBoardMove(UINT nChar, UINT, UINT)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    VViewport* pViewport = m_pView->GetViewPort();
    CMoveObj* pMove = m_pView->GetMoveObj();
    const CCubeCell* pProduct = NudgedProduct(selection);
    if (!pMove || !pProduct || !pViewport)
        return 0;
    const CCubeCell* pHolder = NudgeParent(pProduct);
    const long holderType = NudgeNumber(pHolder, 25);
    const double xScale = pViewport->GetXScale(), yScale = pViewport->GetYScale();
    const double interval = m_pView->GetCursorMoveIncrement();
    double dx = 0, dy = 0;
    if (IsNudgePeg(holderType)) {
        const CCubeCell* pBoard = NudgeParent(pHolder);
        const long base = CPreference::GetSetting("PEG_ROW_COL_NUMBERING_BASE", "1") == "0" ? 0 : 1;
        // Row and column are read at the peg's own level and compared below with the board's first
        // and last numbers.
        const HL_TYPE pegLevel = pHolder->GetHierarchyLevel();
        const long row = pHolder->GetLongValue(47, 0, pegLevel);
        const long column = pHolder->GetLongValue(48, 0, pegLevel);
        const double sx = NudgeDouble(pBoard, 40), sy = NudgeDouble(pBoard, 41);
        // Without hole spacings the board has no columns or rows to step through.
        if (sx <= 0 || sy <= 0)
            return 0;
        const double width = NudgeDouble(pBoard, 17), height = NudgeDouble(pBoard, 18);
        const long columnDirection = NudgeNumber(pBoard, 172), rowDirection = NudgeNumber(pBoard, 166);
        // Subtracting 0.0127 keeps a hole lying exactly on the far edge from counting. With width
        // 24 and spacing 1, 23.9873 truncates to 23: the last column is 23 when numbering starts
        // at 1 and 22 when it starts at 0.
        const long lastColumn = static_cast<long>((width - 0.0127) / sx) - (base == 0 ? 1 : 0);
        const long lastRow = static_cast<long>((height - 0.0127) / sy) - (base == 0 ? 1 : 0);
        // Type 6 keeps one column free on its right. With columns 1 to 23 growing rightward it
        // stops at 22, or at 2 when they grow leftward; the left stops are the same as for type 4.
        const long t = holderType == 6 ? 1 : 0;
        dx = sx;
        dy = sy;
        // Direction 0 numbers columns from left to right and 1 from right to left, so the left
        // edge is the base column in the first case and the last column in the second.
        if (nChar == VK_LEFT &&
            ((columnDirection == 0 && column == base) || (columnDirection == 1 && column == lastColumn)))
            dx = 0;
        if (nChar == VK_RIGHT &&
            ((columnDirection == 0 && column == lastColumn - t) || (columnDirection == 1 && column == base + t)))
            dx = 0;
        // Rows follow the same pattern: with direction 0 the base row is at the bottom, with 1 it
        // is at the top.
        if (nChar == VK_DOWN && ((rowDirection == 0 && row == base) || (rowDirection == 1 && row == lastRow)))
            dy = 0;
        if (nChar == VK_UP && ((rowDirection == 0 && row == lastRow) || (rowDirection == 1 && row == base)))
            dy = 0;
    } else {
        if (selection.GetCount() != 1)
            return 0;
        const long sequenced = NudgeNumber(pHolder, 26);
        // With both options off the step is the plain interval and the nudge offset stays unset,
        // so ReleaseCtrlKey drops through MoveCubeCell.
        if (CAppOptions::PhysicalOn() || CAppOptions::AdjustmentOn()) {
            const MBoundingRect holder = pViewport->GetBoundingRect(*pHolder);
            const MBoundingRect product = pViewport->GetBoundingRect(*pProduct);
            const long shelfSequenced = holderType == 2 ? NudgeNumber(pHolder, 305) : 0;
            if (sequenced || shelfSequenced) {
                // Carried just past the neighbour: the drop puts it in the neighbour's place.
                dy = interval;
                CCubeCell* pLeft = nullptr;
                CCubeCell* pRight = nullptr;
                FindNeighbour(const_cast<CCubeCell*>(pProduct), pLeft, pRight);
                // The world width of one pixel, 0.25 at a scale of 4 pixels per unit. It carries
                // the product just beyond the mark it is aimed at; a zero scale gives 0 instead of
                // a division by zero.
                const double pixel = xScale ? 1.0 / std::fabs(xScale) : 0.0;
                // Left aims at the neighbour's left edge, right at its middle. From 14, a left
                // neighbour starting at 10 gives 4 plus a pixel; a right neighbour at 20 with
                // width 6 has its middle at 23 and gives 9 plus a pixel. Without a neighbour dx
                // stays 0.
                if (nChar == VK_LEFT && pLeft)
                    dx = std::fabs(pViewport->GetBoundingRect(*pLeft).MinX() - product.MinX()) + pixel;
                if (nChar == VK_RIGHT && pRight) {
                    const MBoundingRect right = pViewport->GetBoundingRect(*pRight);
                    dx = std::fabs(product.MinX() - (right.MinX() + right.Width() / 2)) + pixel;
                }
            } else {
                // A free shelf keeps the product inside, pulling one that sticks out back in.
                dy = interval;
                double offset = 0;
                // The offset is signed, so the right key can also move a product left. On a holder
                // from 0 to 48 with interval 1, a right end at 47.5 gives 0.5, one at 50 gives -2,
                // and a product starting at -3 is brought in by 3.
                if (nChar == VK_RIGHT) {
                    if (holder.MinX() > product.MinX())
                        offset = holder.MinX() - product.MinX();
                    else if (product.MaxX() + interval > holder.MaxX())
                        offset = holder.MaxX() - product.MaxX();
                    else
                        offset = interval;
                } else if (nChar == VK_LEFT) {
                    // The tolerance keeps a product flush with the right end from counting as
                    // sticking out through rounding; it would otherwise be moved by almost nothing
                    // instead of stepping left.
                    if (product.MaxX() - holder.MaxX() > 0.00001)
                        offset = holder.MaxX() - product.MaxX();
                    else if (holder.MinX() > product.MinX())
                        offset = holder.MinX() - product.MinX();
                    else if (product.MinX() - interval < holder.MinX())
                        offset = holder.MinX() - product.MinX();
                    else
                        offset = -interval;
                }
                if (nChar == VK_RIGHT || nChar == VK_LEFT) {
                    // The exact world offset is kept here because the picture moves in whole
                    // pixels. The flag makes ReleaseCtrlKey store this offset through
                    // DropNudgedProduct. Up and down don't set it and go through MoveCubeCell.
                    MVector3D& nudge = m_pView->GetKeyboardNudge();
                    nudge = MVector3D(nudge.x + offset, nudge.y, nudge.z);
                    m_pView->m_bKeyboardNudged = 1;
                    // The switch subtracts for the left key, so the sign is turned here: an offset
                    // of -1 becomes dx 1 and the point still goes left.
                    dx = nChar == VK_RIGHT ? offset : -offset;
                }
            }
        } else {
            dx = dy = interval;
        }
    }
    // The casts cut toward zero: a step of 0.3 at scale 4 is 1.2 and moves one pixel, while a step
    // below one pixel leaves the picture still.
    const int px = static_cast<int>(xScale * dx), py = static_cast<int>(yScale * dy);
    CPoint point = pMove->m_LastPoint;
    switch (nChar) {
    case VK_LEFT: point.x -= px; break;
    case VK_RIGHT: point.x += px; break;
    case VK_UP: point.y += py; break;
    case VK_DOWN: point.y -= py; break;
    default: break;
    }
    if (point != pMove->m_LastPoint)
        MoveSelectedObject(point);
    return 1;
}

void CSelectingTool::MoveSelectedObject(CPoint point)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pFirst = selection.IsEmpty() ? nullptr : selection.GetHeadObject();
    if (pFirst && RefuseDrawingObject(pFirst->Cell()))
        return;
    TakeNudgeAttach(*m_pView);
    CRect client;
    m_pView->GetClientRect(&client);
    // A step that would take the point out of the client area is skipped, and the picture stays at
    // its last point.
    if (client.PtInRect(point))
        m_pView->MoveBitmap(point);
}

// Last step of a nudge: drops the product, selects it again, deletes the move object and puts the
// shell's attach types back. The attach type is 2 while a peg is dropped and 1 for other holders,
// whatever the user has chosen.
void CSelectingTool::ReleaseCtrlKey()
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // The two attach types are saved apart since they may differ, while setAttach gives both the
    // same value.
    const int savedChoice = pShell ? pShell->GetAttachType() : 1;
    const int savedLayout = pShell ? pShell->GetCurrentLayoutAttachType() : 1;
    const auto setAttach = [pShell](int type) {
        if (!pShell)
            return;
        pShell->SetAttachType(type);
        pShell->SetCurrentLayoutAttachType(type);
    };
    setAttach(2);
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    CMoveObj* pMove = m_pView->GetMoveObj();
    const CCubeCell* pProduct = NudgedProduct(selection);
    if (pMove && pProduct && m_pView->IsFrontView()) {
        const CCubeCell* pHolder = NudgeParent(pProduct);
        const long holderType = NudgeNumber(pHolder, 25);
        if (pShell)
            pShell->SetNudgeFixtureType(static_cast<int>(holderType));
        const bool cells = selection.m_SelectionType == SELECTION_CELLS;
        if (!IsNudgePeg(holderType)) {
            setAttach(1);
            if (cells && m_pView->m_bKeyboardNudged)
                DropNudgedProduct(pProduct);
            else if (cells)
                m_pView->MoveCubeCell(0);
            m_pView->m_bKeyboardNudged = 0;
            m_pView->GetKeyboardNudge() = MVector3D(0, 0, 0);
        } else if (cells) {
            // Only the product itself drops; the others of its peg follow the placement.
            while (selection.GetCount() > 1)
                selection.RemoveTail();
            m_pView->MoveCubeCell(0);
        }
        selection.RemoveAll();
        // The view object is looked up afresh from the cell after the drop. The rectangle must be
        // valid too, as OnKeyDown ignores arrow keys while it is rectINVALID.
        if (VViewport* pViewport = m_pView->GetViewPort())
            if (const VObject* pObject = pViewport->ViewObject(pProduct)) {
                selection.SelectObject(pObject);
                selection.m_rectCurrent = m_pView->HierarchicalWindowRect(*pProduct);
            }
    }
    // The move object goes after the drop, because DropNudgedProduct reads its rectangles for the
    // repaint.
    m_pView->DeleteMoveObj();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    if (pShell) {
        pShell->SetAttachType(savedChoice);
        pShell->SetCurrentLayoutAttachType(savedLayout);
        pShell->SetNudgeFixtureType(0);
    }
}

// Stores the product's old location plus the nudge offset as one change request, without going
// back from pixels to world units.
void CSelectingTool::DropNudgedProduct(const CCubeCell* pProduct)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CMoveObj* pMove = m_pView->GetMoveObj();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pDoc || !pMove)
        return;
    const HL_TYPE level = pProduct->GetHierarchyLevel();
    const MVector3D& nudge = m_pView->GetKeyboardNudge();
    const MVector3D stored = CLayout::GetLocation(pProduct);
    // A remainder such as 0.000004 is stored as a clean 0.
    double x = stored.x + nudge.x;
    if (std::fabs(x) <= 0.00001)
        x = 0;
    CRequest request(pDoc);
    request.SetRootContainer(m_pView->GetRootCell());
    request.SetMoveFlag(1);
    const int item = request.AppendChangeItem(pProduct);
    const double position[3] = {x, stored.y + nudge.y, stored.z + nudge.z};
    for (int i = 0; i < 3; ++i) {
        CDV value(DV_FLOAT);
        value.SetNum(static_cast<float>(position[i]));
        // Fields 14, 15 and 16 take x, y and z, in the order of the position array.
        request.SetNewValue(item, CFieldIdConv::AppField2MapField(static_cast<WORD>(14 + i), level, ENTITY_LOCATION),
                            &value);
    }
    int dummy = 0;
    // Without a shell the reference binds to the local, so the flag can be set and cleared below
    // without further tests.
    int& bulk = pShell ? pShell->BulkChangeFlag() : dummy;
    bulk = 1;
    {
        CWaitCursor wait;
        CRect& bounds = m_pView->GetSelectionBounds();
        // Covers both where the picture started and where it is now, so the repaint after a failed
        // request clears both places.
        bounds.UnionRect(&pMove->m_Rect, &pMove->m_OrigRect);
        CString name;
        name.LoadString(kNudgeMoveName);
        auto* pCommand = new CUserCommand(name, pDoc);
        const int result = pDoc->RequestApply(request, new CUnitCommandItem("MoveObject", pCommand));
        // An empty command would be an undo step that does nothing, so it is taken out of the
        // history and deleted. One with content is deleted only if the history doesn't hold it;
        // otherwise undo still needs it.
        if (pCommand->IsEmpty()) {
            pDoc->GetHistory()->RemoveCommand(pCommand);
            delete pCommand;
        } else if (!pCommand->IsInHistory()) {
            delete pCommand;
        }
        if (result) {
            m_pView->RefreshProducts(const_cast<CCubeCell*>(pProduct), 0);
        } else {
            // The product stays; the picture goes.
            if (VViewport* pViewport = m_pView->GetViewPort())
                pViewport->SetPartialRedraw(0);
            m_pView->InvalidateRect(&bounds, TRUE);
            m_pView->UpdateWindow();
        }
        // Emptied after InvalidateRect has used it, so no old area is left for a later repaint.
        bounds.SetRectEmpty();
        pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    }
    // Cleared after UpdateAllViews, so the views still see the flag set while they are being told
    // of the change.
    bulk = 0;
}

// Finds the nearest drawn sibling on each side of the cell, leaving null where there is none.
// KeyBoardMove goes by the two pointers and not by the return value.
int CSelectingTool::FindNeighbour(CCubeCell* pCell, CCubeCell*& pLeft, CCubeCell*& pRight)
{
    pLeft = nullptr;
    pRight = nullptr;
    VViewport* pViewport = m_pView->GetViewPort();
    const CCubeCell* pParent = NudgeParent(pCell);
    if (!pCell || !pParent || !pViewport || !pViewport->ViewObject(pCell))
        return 0;
    double bestLeft = 1e10, bestRight = 1e10;
    const MBoundingRect cell = pViewport->GetBoundingRect(*pCell);
    POSITION pos = nullptr;
    for (CRelative* p = pParent->GetFirstChild(pos); p; p = pParent->GetNextChild(pos)) {
        auto* pSibling = dynamic_cast<CCubeCell*>(p);
        if (!pSibling || pSibling == pCell || !pViewport->ViewObject(pSibling))
            continue;
        const MBoundingRect sibling = pViewport->GetBoundingRect(*pSibling);
        const double half = sibling.Width() / 2;
        // Sides are judged by the sibling's middle, so overlapping products still count. A sibling
        // from 10 to 16 is to the left of a cell starting at 14, since 14 is past 13; the gap is
        // then 2.
        if (cell.MinX() > sibling.MaxX() - half) {
            const double gap = std::fabs(sibling.MaxX() - cell.MinX());
            // At equal gaps the later child wins.
            if (gap <= bestLeft) {
                bestLeft = gap;
                pLeft = pSibling;
            }
        }
        if (cell.MaxX() < sibling.MinX() + half) {
            const double gap = std::fabs(sibling.MinX() - cell.MaxX());
            if (gap <= bestRight) {
                bestRight = gap;
                pRight = pSibling;
            }
        }
    }
    return pLeft || pRight ? 1 : 0;
}
