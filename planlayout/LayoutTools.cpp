// The layout view's tools and input: mouse and keys routed to the current tool or to the
// scene-graph controller, the palette commands that switch tools, the multi-select commands
// and the context menus the selecting tool shows.
#include "Layout.h"
#include "LayoutPrompt.h"

#include "LayoutShell.h"
#include "SectionTool.h"
#include "SelectingTool.h"
#include "SelectionManager.h"
#include "ToolState.h"

#include "CubeCell.h"
#include "ModelServices.h"

#include "LorvantiDb.h"

#include "AppOptions.h"

#include "TSAccess.h"

#include "TaluSceneGraph.h"
#include "VObject.h"
#include "VViewport.h"

#include "core/Controller.h"

#include "afxdb.h"
#include "afxext.h"
#include "afxwin.h"
#include "controls/RectTracker.h"

#include <cstdlib>

namespace {

const UINT kArrowCursor = 191;  // palette commands
// Marks the place of the layer items in a menu: InsertLayerItems inserts before this item and then
// deletes it.
const UINT kLayerPlaceholder = 33156;

// GetKeyState returns a signed value whose top bit means that the key is down, hence the test for
// a negative number.
bool KeyHeld(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

// Gives null without a tool state and for one that is no operation tool, so callers test it before
// each use.
COperationTool* CLayout::Tool() const { return dynamic_cast<COperationTool*>(m_pToolState); }

// Tells by the title, not by the cell. An empty resource string is ruled out because every title
// would begin with it.
int CLayout::IsModelView() const
{
    CString model;
    model.LoadString(55198);
    return !model.IsEmpty() && m_strTitle.Left(model.GetLength()) == model;
}

CRect CLayout::HierarchicalWindowRect(const CCubeCell& cell)
{
    CRect window;
    if (m_pViewport)
        WorldToWindow(m_pViewport->GetHierarchicalBoundingRect(cell), window, 1);
    // The conversion can leave the edges swapped; afterwards left is not beyond right and top not
    // beyond bottom.
    window.NormalizeRect();
    return window;
}

void CLayout::SetResourceCursor(UINT id)
{
    LPCTSTR name = MAKEINTRESOURCE(id);
    // The resource handle is looked up because the cursor may lie in another module than the
    // program. If it is not found, the present cursor stays.
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name))
        ::SetCursor(cursor);
}

// Routing. --------------------------------------------------------------------------------

bool CLayout::DeferWhilePressWaits(UINT message, UINT nFlags, CPoint point)
{
    // Keeps mouse messages in order while a press waits to see whether it becomes a double click.
    // True means that the message was queued and the caller must do nothing more with it. While
    // the queue is replayed the messages pass through, or they would be queued again.
    if (m_PressWait.empty() || m_bReplaying)
        return false;
    // The first entry is always the waiting press; the entries behind it came later. Only the
    // double click of the same button ends the wait early.
    const UINT pressed = m_PressWait.front().message;
    const UINT doubleClick = pressed == WM_LBUTTONDOWN ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    // For press, release, double click, the press is dropped, the queued release is replayed and
    // false lets the caller handle the double click itself.
    if (message == doubleClick) {
        // The double click came within the wait: the press is dropped.
        EndPressWait(false);
        return false;
    }
    m_PressWait.push_back(DeferredMouse{message, nFlags, point});
    return true;
}

// Ends the wait and replays the queue in order of arrival. With forward the press goes first;
// without it, it is left out and only the messages behind it are sent.
void CLayout::EndPressWait(bool forward)
{
    // A window timer repeats until it is killed, so it goes before anything is dispatched.
    KillTimer(kPressWaitTimer);
    std::vector<DeferredMouse> waiting;
    // The queue is emptied before the replay, so handlers called from Dispatch do not see a press
    // still waiting and the vector walked here cannot change under the loop.
    waiting.swap(m_PressWait);
    if (waiting.empty())
        return;
    m_bReplaying = 1;
    if (forward)
        Dispatch(waiting.front());
    // Starts at 1 because entry 0 is the press, dealt with above.
    for (size_t i = 1; i < waiting.size(); ++i)
        Dispatch(waiting[i]);
    m_bReplaying = 0;
}

void CLayout::OnTimer(UINT_PTR nIDEvent)
{
    // The wait timer belongs to the view alone, so neither the controller nor the base class sees
    // it.
    if (nIDEvent == kPressWaitTimer) {
        EndPressWait(true);
        return;
    }
    if (m_bUsingTalu && m_pController)
        m_pController->OnTimer(nIDEvent);
    // A zero member means that no automatic scrolling is running; without that test a timer with
    // the number 0 would match.
    if (m_nAutoScrollTimer && nIDEvent == m_nAutoScrollTimer) {
        AutoScroll(nIDEvent);
        return;
    }
    CView::OnTimer(nIDEvent);
}

// Presses go straight to the tool here, since OnLButtonDown and OnRButtonDown would start a new
// wait for them. The other messages go back to their handlers, which let them through because
// m_bReplaying is set.
void CLayout::Dispatch(const DeferredMouse& input)
{
    switch (input.message) {
    case WM_LBUTTONDOWN:
        if (Tool())
            Tool()->OnLButtonDown(input.flags, input.point);
        break;
    case WM_RBUTTONDOWN:
        // The menu takes the place of the tool's handling and of the layer list, so this case ends
        // here.
        if (m_bBPTLayout && m_pToolState && m_pToolState->IsState(TOOL_SELECTING)) {
            ShowBPTMenu(input.flags, input.point);
            break;
        }
        if (Tool())
            Tool()->OnRButtonDown(input.flags, input.point);
        if (CAppOptions::LayeringOn())
            SetLayerList(false);
        break;
    case WM_LBUTTONUP: OnLButtonUp(input.flags, input.point); break;
    case WM_RBUTTONUP: OnRButtonUp(input.flags, input.point); break;
    case WM_MOUSEMOVE: OnMouseMove(input.flags, input.point); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(input.flags, input.point); break;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(input.flags, input.point); break;
    default: break;
    }
}

void CLayout::OnLButtonDown(UINT nFlags, CPoint point)
{
    // With a controller there is no wait: the press is handled at once, by the controller if a
    // mouse mode is set, else by the tool, and then only in the main view.
    if (m_bUsingTalu && m_pController) {
        m_ptLButtonDown = point;
        if (m_pController->GetMouseMode() != TALU_MOUSE_NONE) {
            SetTaluCursor(nFlags);
            m_pController->OnLButtonDown(nFlags, point);
            // Marks a drag that began in the controller; OnMouseMove passes moves on only while it
            // is set.
            m_bControllerDrag = 1;
        } else if (m_nSideViewPos == LAYOUTPOS_MAIN && Tool()) {
            Tool()->OnLButtonDown(nFlags, point);
        }
        Default();
        return;
    }
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    // Kept as the start corner of a rubber band and as the point from which OnMouseMove measures
    // the distance dragged.
    m_ptLButtonDown = point;
    // A press still waiting is sent on first, so that two presses reach the tool in the order they
    // were made.
    if (!m_PressWait.empty())
        EndPressWait(true);
    // The press reaches the tool when the double-click time has passed without a double click.
    m_PressWait.push_back(DeferredMouse{WM_LBUTTONDOWN, nFlags, point});
    SetTimer(kPressWaitTimer, ::GetDoubleClickTime(), nullptr);
    Default();
}

// The release is queued if its press still waits, so a tool never gets the release before the
// press.
void CLayout::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (DeferWhilePressWaits(WM_LBUTTONUP, nFlags, point))
        return;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    // Shift swaps the shell's attach type for this release: 1 becomes 2 and 2 becomes 1. Any other
    // type leaves m_nForcedAttachType as it was.
    if (nFlags & MK_SHIFT) {
        const int attach = pShell ? pShell->GetAttachType() : 0;
        if (attach == 1)
            m_nForcedAttachType = 2;
        else if (attach == 2)
            m_nForcedAttachType = 1;
    }
    // The shell is told before the release goes to the tool, so the type is already in force when
    // the tool acts on it.
    if (pShell)
        pShell->SetCurrentLayoutAttachType(m_nForcedAttachType);
    if (m_bUsingTalu && m_pController) {
        // Cleared in each mouse mode, as the mode may have changed since the press.
        m_bControllerDrag = 0;
        if (m_pController->GetMouseMode() != TALU_MOUSE_NONE) {
            SetTaluCursor(nFlags);
            m_pController->OnLButtonUp(nFlags, point);
        } else if (Tool()) {
            Tool()->OnLButtonUp(nFlags, point);
        }
    } else if (Tool()) {
        Tool()->OnLButtonUp(nFlags, point);
    }
    Default();
}

void CLayout::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Comes before the test of the view's position because the call also drops the waiting press;
    // this is what keeps a double click from acting as a click first.
    if (DeferWhilePressWaits(WM_LBUTTONDBLCLK, nFlags, point))
        return;
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    if (Tool())
        Tool()->OnLButtonDblClk(nFlags, point);
    Default();
}

void CLayout::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    // A right press during the wait of a left one is queued behind it and later handled in
    // Dispatch.
    if (DeferWhilePressWaits(WM_RBUTTONDOWN, nFlags, point))
        return;
    if (!m_bUsingTalu || !m_pController) {
        if (!m_PressWait.empty())
            EndPressWait(true);
        // Without the scene-graph controller a right press waits like a left one, so the tool acts
        // on it only after the double-click time.
        m_PressWait.push_back(DeferredMouse{WM_RBUTTONDOWN, nFlags, point});
        SetTimer(kPressWaitTimer, ::GetDoubleClickTime(), nullptr);
        return;
    }
    if (m_bBPTLayout && m_pToolState && m_pToolState->IsState(TOOL_SELECTING)) {
        ShowBPTMenu(nFlags, point);
        return;
    }
    // The controller takes the right button only in walk mode; in the other modes it stays with
    // the tool. OnRButtonUp makes the same choice, so press and release go to the same receiver as
    // long as the mode stays.
    if (m_pController->GetMouseMode() == TALU_MOUSE_WALK)
        m_pController->OnRButtonDown(nFlags, point);
    else if (Tool())
        Tool()->OnRButtonDown(nFlags, point);
    if (CAppOptions::LayeringOn())
        SetLayerList(false);
    Default();
}

// Shows the menu for a section under the pointer, or hands the press to the tool if another cell
// was hit. It selects as a side effect, so the selection has to be right before the menu items are
// set up.
void CLayout::ShowBPTMenu(UINT nFlags, CPoint point)
{
    m_bActiveLayer = 0;
    m_bInContainer = 0;
    const VObject* pObject = m_SelectObjectList.GetSelectedObject(point, (nFlags & MK_CONTROL) ? 1 : 0);
    // A click on empty space counts as a click on the viewport's root, which is selected in its
    // place.
    if (!pObject && m_pViewport && !m_bInContainer) {
        pObject = m_pViewport->Root();
        m_SelectObjectList.SelectObject(pObject);
        m_SelectObjectList.m_SelectionType = SELECTION_CELLS;
        if (pObject)
            m_bActiveLayer = 1;
    }
    if (!pObject || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const CCubeCell* pCell = pObject->Cell();
    // The menu is for sections only; other cells get the tool's usual right-button handling.
    if (!pCell || pCell->GetHierarchyLevel() != HL_SECTION) {
        if (Tool())
            Tool()->OnRButtonDown(nFlags, point);
        Default();
        return;
    }
    CMenu resource;
    if (!resource.LoadMenu(280) || !resource.GetSubMenu(8))
        return;
    // The submenu belongs to the menu loaded above, so that one must live until TrackPopupMenu
    // returns.
    CMenu* pMenu = resource.GetSubMenu(8);
    // Three outcomes are kept apart: 1 for a row found, 0 for none and -1 for no answer. With -1
    // the two items below stay as the resource defines them.
    int hasRow = -1;  // -1: the table could not be read
    if (CModelServices* pServices = CModelServices::FromApp())
        if (CLorvantiDb* pDb = pServices->GetLorvantiDb()) {
            CString sql;
            // The cell's number goes in through %ld, so the query text can hold nothing but a
            // number there.
            sql.Format("select Lv7loc_id from tsydata.BPT_mast where  Lv7loc_id = %ld", pCell->GetLongValue(1));
            try {
                CRecordset rs(pDb);
                rs.Open(CRecordset::forwardOnly, sql, CRecordset::readOnly);
                hasRow = rs.IsEOF() ? 0 : 1;
                rs.Close();
            } catch (CDBException* e) {
                // The failure is shown to the user and the menu still opens. MFC throws this
                // exception by pointer, so it must be released with Delete.
                e->ReportError();
                e->Delete();
            }
        }
    // An existing row turns off both commands. Without a row only the text of 33182 changes,
    // according to m_bBPTActive.
    if (hasRow == 1) {
        pMenu->EnableMenuItem(33178, MF_BYCOMMAND | MF_GRAYED);
        pMenu->EnableMenuItem(33182, MF_BYCOMMAND | MF_GRAYED);
    } else if (hasRow == 0) {
        CString text;
        text.LoadString(m_bBPTActive ? 55250 : 55249);
        pMenu->ModifyMenu(33182, MF_BYCOMMAND | MF_STRING, 33182, text);
    }
    if (m_SelectObjectList.GetCount() == 1) {
        const CCubeCell* pOnly = m_SelectObjectList.GetHeadObject()->Cell();
        long assortment = 0;
        // No cell, an unreadable field 961 and a value below 1 all count as without. A value of 3
        // enables the item, provided that the current level is at least HL_FIXTURE.
        const bool without = !pOnly || !ReadCellNumber(*pOnly, 961, assortment) || assortment < 1;
        pMenu->EnableMenuItem(33181,
                              MF_BYCOMMAND | (without || m_nCurrentLevel < HL_FIXTURE ? MF_GRAYED : MF_ENABLED));
    }
    pMenu->CheckMenuItem(33177, MF_BYCOMMAND | (m_bAffinityGroups ? MF_CHECKED : MF_UNCHECKED));
    pMenu->CheckMenuItem(33184, MF_BYCOMMAND | (m_bAffinitySubGroups ? MF_CHECKED : MF_UNCHECKED));
    CPoint screen = point;
    // TrackPopupMenu expects screen coordinates, while the mouse message gave client ones.
    ClientToScreen(&screen);
    pMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CLayout::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (DeferWhilePressWaits(WM_RBUTTONUP, nFlags, point))
        return;
    if (m_bUsingTalu && m_pController && m_pController->GetMouseMode() == TALU_MOUSE_WALK)
        m_pController->OnRButtonUp(nFlags, point);
    else if (Tool())
        Tool()->OnRButtonUp(nFlags, point);
    Default();
}

void CLayout::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (DeferWhilePressWaits(WM_RBUTTONDBLCLK, nFlags, point))
        return;
    if (Tool())
        Tool()->OnRButtonDblClk(nFlags, point);
    Default();
}

// Adds the objects in a window rectangle to the selection. It does not clear what was selected
// before; OnMouseMove decides that beforehand.
void CLayout::SelectTaluObjectsInRect(CRect rect)
{
    // The band may have been dragged up or to the left, which would give a negative width or
    // height and fail the next test.
    rect.NormalizeRect();
    if (rect.Width() <= 0 || rect.Height() <= 0 || !m_pViewport || !m_pViewport->GetTaluSceneGraph())
        return;
    // Layer 0 is passed when layering is off and when the root has no readable field 80.
    long layer = 0;
    if (CAppOptions::LayeringOn() && m_pRootCell && !ReadCellNumber(*m_pRootCell, 80, layer))
        layer = 0;
    CPtrList objects;
    // The multi-select rule is passed inverted: the argument is true when m_Touched is 0, the
    // setting shown as Enclosed in the options.
    m_pViewport->GetTaluSceneGraph()->GetSelectedVObjects(objects, rect, 0, m_nCurrentLevel,
                                                          !CSelectionManager::m_Touched, layer);
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        m_SelectObjectList.SelectObject(static_cast<VObject*>(objects.GetNext(pos)));
    // Set after the objects are added and before they are sorted, as the selection now consists of
    // cells.
    m_SelectObjectList.m_SelectionType = SELECTION_CELLS;
    m_SelectObjectList.SortSelectedObjects();
    Invalidate(TRUE);
}

// Passes a move to the tool, the controller or the rubber band. Without a controller the tool gets
// it directly; with one, the mouse mode decides, and no viewport or scene graph means that nothing
// is done.
void CLayout::OnMouseMove(UINT nFlags, CPoint point)
{
    if (DeferWhilePressWaits(WM_MOUSEMOVE, nFlags, point))
        return;
    if (!m_bUsingTalu || !m_pController) {
        if (Tool())
            Tool()->OnMouseMove(nFlags, point);
        Default();
        return;
    }
    if (!m_pViewport || !m_pViewport->GetTaluSceneGraph())
        return;
    const TaluMouseMode mode = m_pController->GetMouseMode();
    const bool selecting = m_pToolState && m_pToolState->IsState(TOOL_SELECTING);
    // Panning without a button held is treated like no mode at all, so the tool still follows the
    // pointer between two pans.
    if (mode == TALU_MOUSE_NONE || (mode == TALU_MOUSE_PAN && !(nFlags & (MK_LBUTTON | MK_RBUTTON)))) {
        // A band needs the left button, the selecting tool, the main view, Alt and a drag of more
        // than 5 pixels along one axis. A move of 6 across and 0 down starts it, one of 5 and 5
        // does not.
        if ((nFlags & MK_LBUTTON) && selecting && m_nSideViewPos == LAYOUTPOS_MAIN && KeyHeld(VK_MENU) &&
            (std::abs(point.x - m_ptLButtonDown.x) > 5 || std::abs(point.y - m_ptLButtonDown.y) > 5)) {
            // The rubber band of a rectangle selection.
            if (nFlags & MK_CONTROL) {
                // With Ctrl the selected cells of the current level are kept and the rest is
                // dropped. These are collected first, because unselecting during the walk would
                // change the list being walked.
                std::vector<const VObject*> others;
                for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
                    const VObject* pObject = m_SelectObjectList.GetNextObject(pos);
                    if (!pObject->Cell() || pObject->Cell()->GetHierarchyLevel() != m_nCurrentLevel)
                        others.push_back(pObject);
                }
                for (const VObject* pObject : others)
                    m_SelectObjectList.UnselectObject(pObject);
            } else {
                m_SelectObjectList.UnselectObjects(false);
            }
            if (!m_pRubberBand)
                m_pRubberBand = new CRectTracker;
            // The call tracks the mouse itself and returns when the drag is over, so the selection
            // can be made right after it. TRUE allows the band to be turned over, which is why the
            // rectangle is normalized later.
            m_pRubberBand->TrackRubberBand(this, m_ptLButtonDown, TRUE);
            SelectTaluObjectsInRect(m_pRubberBand->m_rect);
            return;
        }
        // Tips are for plain hovering; with a button down they would get in the way of a drag.
        if (selecting && !(nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            DoToolTip(&point, m_pViewport->GetTaluSceneGraph(), &m_pViewport->Drawer());
        if (Tool())
            Tool()->OnMouseMove(nFlags, point);
    } else if (m_bControllerDrag) {
        m_pController->OnMouseMove(nFlags, point);
    }
    Default();
}

// Keys go to both the controller and the tool, unlike the mouse, which goes to one of them.
void CLayout::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bUsingTalu && m_pController)
        m_pController->OnKeyDown(nChar, nRepCnt, nFlags);
    if (Tool())
        Tool()->OnKeyDown(nChar, nRepCnt, nFlags);
    Default();
}

void CLayout::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bUsingTalu && m_pController)
        m_pController->OnKeyUp(nChar, nRepCnt, nFlags);
    if (Tool())
        Tool()->OnKeyUp(nChar, nRepCnt, nFlags);
    Default();
}

void CLayout::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (Tool())
        Tool()->OnChar(nChar, nRepCnt, nFlags);
    Default();
}

BOOL CLayout::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return Tool() ? Tool()->OnSetCursor(pWnd, nHitTest, message) : CView::OnSetCursor(pWnd, nHitTest, message);
}

// Shows what a drag would do. Keys held win over the mouse mode, and most actions have one cursor
// for the button up and one for it down.
void CLayout::SetTaluCursor(UINT nFlags)
{
    const bool alt = KeyHeld(VK_MENU), ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
    const int mode = m_pController ? m_pController->GetMouseMode() : 0;
    const bool down = (nFlags & MK_LBUTTON) != 0;
    UINT cursor = 0;
    // Tested before Ctrl alone, which would otherwise take the combination. In pan mode, Ctrl with
    // the button down gives 243, not the pan cursor 245.
    if ((ctrl && alt) || mode == TALU_MOUSE_LIGHT)
        cursor = 247;
    else if (ctrl)
        cursor = down ? 243 : 242;
    else if (shift)
        cursor = down ? 245 : 244;
    else if (mode == TALU_MOUSE_ROTATE || alt)
        cursor = down ? 241 : 240;
    else if (mode == TALU_MOUSE_ZOOM)
        cursor = down ? 243 : 242;
    else if (mode == TALU_MOUSE_PAN)
        cursor = down ? 245 : 244;
    // Zero means that neither key nor mode asks for a cursor, so the present one stays.
    if (cursor)
        SetResourceCursor(cursor);
}

void CLayout::SetPitchAndYaw(CPoint start, CPoint end)
{
    if (!m_pViewport)
        return;
    // One pixel is one unit. A drag 10 pixels up raises the pitch by 10, since y grows downwards
    // in the window; a drag 10 pixels to the right raises the yaw by 10.
    m_pViewport->SetCameraPitch(m_pViewport->GetCameraPitch() + static_cast<float>(start.y - end.y) * 1.0f);
    m_pViewport->SetCameraYaw(m_pViewport->GetCameraYaw() + static_cast<float>(start.x - end.x) * -1.0f);
    // Shown dimensions are built again for the new direction when it looks from a side.
    if (RemoveDimensionOverlay() && (m_nCameraAngle == 5 || m_nCameraAngle == 3))
        OnEditDimen();
    // Comes last, so the picture shows the new camera together with the dimensions removed or
    // built again.
    Refresh();
}

// Palette. --------------------------------------------------------------------------------

void CLayout::ShowPrompt(UINT id)
{
    CString prompt;
    prompt.LoadString(id);
    // The string may hold a second part after a line break, as MFC command prompts do for the tool
    // tip; only the first part belongs in the status bar.
    const int lineBreak = prompt.Find('\n');
    if (lineBreak >= 0)
        prompt = prompt.Left(lineBreak);
    ShowStatusPrompt(m_pStatusBar, prompt);
}

// Widens or narrows pane 0 to fit the prompt. The text is measured in the bar's own font, as the
// device context starts with another one and would give a wrong width.
void ShowStatusPrompt(CStatusBar* pStatusBar, const CString& prompt)
{
    if (!pStatusBar)
        return;
    CClientDC dc(pStatusBar);
    CFont* pFont = pStatusBar->GetFont();
    CFont* pOld = pFont ? dc.SelectObject(pFont) : nullptr;
    const CSize extent = dc.GetTextExtent(prompt);
    // The bar's font must be out of the device context again before the context is released.
    if (pOld)
        dc.SelectObject(pOld);
    else
        dc.SelectStockObject(SYSTEM_FONT);
    pStatusBar->SetPaneInfo(0, 0, SBPS_NORMAL, extent.cx);
    pStatusBar->SetPaneText(0, prompt, TRUE);
}

// The common path of the palette commands. It returns 0 if the present tool may not be left and 1
// after the switch. A negative mouseMode leaves the controller's mode alone.
int CLayout::PaletteCommand(UINT command, int kind, int mouseMode, bool defaultBeep)
{
    if (m_pToolState && (m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING) || m_pToolState->IsState(TOOL_BROWSE_EDIT))) {
        // The item browse-editing tools are not left through the palette.
        ::MessageBeep(defaultBeep ? 0 : 0xFFFFFFFF);
        return 0;
    }
    // Both commands start browsing; they skip the closing of the item editor above the switch and
    // open it after the switch.
    const bool browse = command == 617 || command == 32975;
    // The browsing tool's floating item editor goes with the browsing tool.
    if (!browse && m_pToolState && m_pToolState->IsState(TOOL_BROWSING))
        ShowItemEditor(1, 0);
    // For command 614 the mode is not set here but after the tool change, where it is forced to
    // none.
    if (m_bUsingTalu && m_pController && command != 614 && mouseMode >= 0)
        m_pController->SetMouseMode(static_cast<TaluMouseMode>(mouseMode));
    if (m_pToolState)
        m_pToolState->ChangeState(static_cast<TOOL_STATES>(kind));
    if (command == 614 && m_bUsingTalu && m_pController)
        m_pController->SetMouseMode(TALU_MOUSE_NONE);
    // Only the sizing command keeps the tracker rectangle, as it works on it; for all others it is
    // deleted. Deleting null does nothing.
    if (command != 603) {
        delete m_pRectTracker;
        m_pRectTracker = nullptr;
    }
    if (browse)
        ShowItemEditor(1, 1);
    // Two commands share the prompt of another: 32978 shows that of 607 and 32975 that of 617.
    ShowPrompt(command == 32978 ? 607 : command == 32975 ? 617 : command);
    if (!browse)
        SetResourceCursor(kArrowCursor);
    return 1;
}

void CLayout::OnPaletteSelect() { PaletteCommand(601, TOOL_SELECTING, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteSize() { PaletteCommand(603, TOOL_SIZING, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteZoomPoint() { PaletteCommand(604, TOOL_ZOOM_POINT, TALU_MOUSE_ZOOM, false); }
void CLayout::OnPaletteScan() { PaletteCommand(606, TOOL_SCANNING, TALU_MOUSE_NONE, true); }
// One handler serves two commands. The number is read from the message being handled, and whatever
// is not a WM_COMMAND with 32978 counts as 607.
void CLayout::OnAddNew()
{
    const MSG* pMsg = GetCurrentMessage();
    const UINT command = pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == 32978 ? 32978 : 607;
    PaletteCommand(command, TOOL_ADDING, TALU_MOUSE_NONE, true);
}
void CLayout::OnPaletteText() { PaletteCommand(609, TOOL_TEXT_EDIT, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteLine() { PaletteCommand(610, TOOL_LINE, TALU_MOUSE_NONE, false); }
void CLayout::OnPalettePan() { PaletteCommand(612, TOOL_PAN, TALU_MOUSE_PAN, false); }
void CLayout::OnPaletteFacings() { PaletteCommand(613, TOOL_FACINGS, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteZoomRect() { PaletteCommand(614, TOOL_ZOOM_RECT, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteBrowse() { PaletteCommand(617, TOOL_BROWSING, TALU_MOUSE_NONE, false); }
void CLayout::OnPaletteCamera()
{
    // The camera turns only in perspective; otherwise the mouse mode stays.
    PaletteCommand(618, TOOL_AIMING, m_nProjection == 1 ? TALU_MOUSE_ROTATE : -1, false);
}

void CLayout::OnPaletteLasso()
{
    if (m_pToolState && (m_pToolState->IsState(TOOL_BROWSE_EDIT_BROWSING) || m_pToolState->IsState(TOOL_BROWSE_EDIT))) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    if (m_pToolState && m_pToolState->IsState(TOOL_BROWSING))
        ShowItemEditor(1, 0);
    // The lasso is recorded in m_nPaletteMode and not through ChangeState, so its check mark is
    // read from that member too.
    m_nPaletteMode = TOOL_LASSO;
    delete m_pRectTracker;
    m_pRectTracker = nullptr;
}

void CLayout::OnUpdatePaletteSelect(CCmdUI* pCmdUI)
{
    // Moving counts as selecting here, so the button does not pop up during a drag. The sizing
    // button does the same for the state before sizing.
    pCmdUI->SetCheck(m_pToolState && (m_pToolState->IsState(TOOL_SELECTING) || m_pToolState->IsState(TOOL_MOVING)));
}
void CLayout::OnUpdatePaletteLasso(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nPaletteMode == TOOL_LASSO); }
void CLayout::OnUpdatePaletteSize(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pToolState && (m_pToolState->IsState(TOOL_PRE_SIZING) || m_pToolState->IsState(TOOL_SIZING)));
    pCmdUI->Enable(!IsReadOnly());
}
void CLayout::OnUpdatePaletteFixture(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nPaletteMode == TOOL_PLACE_FIXTURE); }
void CLayout::OnUpdatePaletteZoomRect(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pToolState && (m_pToolState->IsState(TOOL_ZOOM_RECT) || m_pToolState->IsState(TOOL_LASSO)));
}
void CLayout::OnUpdatePaletteTool(CCmdUI* pCmdUI)
{
    // Stays -1 for commands without a tool in this list, which then show unchecked.
    int kind = -1;
    switch (pCmdUI->m_nID) {
    case 604: kind = TOOL_ZOOM_POINT; break;
    case 612: kind = TOOL_PAN; break;
    default: break;
    }
    pCmdUI->SetCheck(m_pToolState && kind >= 0 && m_pToolState->IsState(static_cast<TOOL_STATES>(kind)));
}

// Brings the view back to the selecting tool from any other. The section line has to be erased
// while its tool still exists, so this comes before the state change.
void CLayout::SetPaletteNormal()
{
    // The section tool's line goes with that tool, drawn over in XOR before anything repaints.
    if (auto* pSection = dynamic_cast<CSectionTool*>(m_pToolState))
        pSection->DrawTool(nullptr);
    m_SelectObjectList.UnselectObjects(true);
    if (m_pToolState) {
        m_pToolState->SetNewState(TOOL_SELECTING);
        m_pToolState->ChangeState(TOOL_SELECTING);
    }
    if (m_bUsingTalu && m_pController)
        m_pController->SetMouseMode(TALU_MOUSE_NONE);
    if (m_pRectTracker) {
        // The area is asked for before the tracker is deleted and repainted after it, so that the
        // old outline disappears.
        CRect area;
        m_pRectTracker->GetTrueRect(&area);
        delete m_pRectTracker;
        m_pRectTracker = nullptr;
        InvalidateRect(&area, TRUE);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ShowPrompt(601);
}

// Multi-select. ---------------------------------------------------------------------------

void CLayout::OnMultiSelect()
{
    if (m_pToolState)
        m_pToolState->ChangeState(TOOL_MULTI_SELECT);
    delete m_pRectTracker;
    m_pRectTracker = nullptr;
    ShowPrompt(621);
    SetResourceCursor(kArrowCursor);
}

void CLayout::OnUpdateMultiSelect(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pToolState && m_pToolState->IsState(TOOL_MULTI_SELECT));
    pCmdUI->Enable(!IsReadOnly());
}

namespace {

// Both items flip the rule, so choosing the checked one also switches to the other.
void FlipMultiselectRule()
{
    // The shell's mode and m_Touched are flipped as a pair. The shell's copy is the one that
    // counts: TakeMultiselectRule overwrites m_Touched from it each time the menu items are
    // updated.
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        pShell->SetMultiselectMode(pShell->GetMultiselectMode() == 1 ? 0 : 1);
    CSelectionManager::m_Touched = CSelectionManager::m_Touched == 0 ? 1 : 0;
}

void TakeMultiselectRule()
{
    // Without a shell the present rule stays in force.
    if (CLayoutShell* pShell = CLayoutShell::FromApp())
        CSelectionManager::m_Touched = pShell->GetMultiselectMode();
}

}  // namespace

void CLayout::OnOptionsMultiselectEnclosed() { FlipMultiselectRule(); }
void CLayout::OnOptionsMultiselectTouched() { FlipMultiselectRule(); }

void CLayout::OnUpdateOptionsMultiselectEnclosed(CCmdUI* pCmdUI)
{
    TakeMultiselectRule();
    pCmdUI->SetCheck(CSelectionManager::m_Touched == 0);
}

void CLayout::OnUpdateOptionsMultiselectTouched(CCmdUI* pCmdUI)
{
    TakeMultiselectRule();
    pCmdUI->SetCheck(CSelectionManager::m_Touched != 0);
}

void CLayout::OnPercentageUsed()
{
    // The percentages are edited for one cell at a time; an empty or multiple selection does
    // nothing.
    if (m_SelectObjectList.GetCount() != 1 || m_SelectObjectList.m_SelectionType != SELECTION_CELLS)
        return;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (pObject && pObject->Cell() && pShell)
        pShell->EditFillPercentages(const_cast<CCubeCell*>(pObject->Cell()));
}

void CLayout::OnUpdatePercentageUsed(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsReadOnly()); }

// Context menus. --------------------------------------------------------------------------

void CLayout::ReLoadMenu(CMenu* pMenu, HL_TYPE level, int kind)
{
    if (!pMenu)
        return;
    // Runs from the last item to the first, because deleting by position moves up all items behind
    // the deleted one.
    for (int pos = static_cast<int>(pMenu->GetMenuItemCount()) - 1; pos >= 0; --pos)
        pMenu->DeleteMenu(static_cast<UINT>(pos), MF_BYPOSITION);
    if (!pMenu->GetSafeHmenu())
        return;
    // The configured group of the object's kind; other kinds have no menu.
    int group = 0;
    // For example, kind 4 takes group 14 and kind 2 group 12; kind 8 leaves before anything is
    // built.
    switch (kind) {
    case 0: case 1: case 2: case 3: case 6: case 7: group = 12; break;
    case 4: group = 14; break;
    case 5: group = 15; break;
    default: return;
    }
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CTSAccess* pAccess = pShell ? pShell->GetAccess() : nullptr;
    if (!pAccess)
        return;
    pAccess->BuildMenu(pMenu, 2, level, group, 0xFFFF);
}

// Replaces the placeholder item by one item for each shown layer. The shell's list is brought up
// to date first, since the items are read from there.
void CLayout::InsertLayerItems(CMenu& menu, HL_TYPE level)
{
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return;
    if (CAppOptions::LayeringOn())
        SetLayerList(level, false);
    else
        pShell->LoadLayers();
    std::vector<CLayoutShell::LayerItem> layers;
    pShell->GetLayerItems(layers);
    UINT before = kLayerPlaceholder;
    for (const CLayoutShell::LayerItem& layer : layers) {
        if (!layer.shown)
            continue;
        if (!menu.InsertMenu(before, MF_BYCOMMAND | MF_STRING | MF_ENABLED, layer.popupId, layer.name))
            break;
        // Each item goes in before the previous one, so the menu shows the layers in reverse: A, B
        // and C end up as C, B, A.
        before = layer.popupId;
        // The limit is tested after the insertion, so the first item with a number above 5170 is
        // still shown and is the last.
        if (layer.popupId > 5170)
            break;
    }
    // The placeholder is deleted only now, because the first insertion needs it as its mark.
    menu.DeleteMenu(kLayerPlaceholder, MF_BYCOMMAND);
}

void CLayout::AppendSideViewsMenu(CMenu& menu)
{
    CMenu popup;
    popup.CreatePopupMenu();
    const auto text = [](UINT id) {
        CString s;
        s.LoadString(id);
        return s;
    };
    // In a read-only view the three commands that change the cuts are both grayed and given the
    // number 0, so they cannot send their command.
    const UINT editable = IsReadOnly() ? MF_GRAYED | MF_DISABLED : MF_ENABLED;
    const bool readOnly = IsReadOnly() != 0;
    popup.AppendMenu(MF_STRING | editable, readOnly ? 0 : 51711, text(51838));
    popup.AppendMenu(MF_STRING | editable, readOnly ? 0 : 51710, text(51839));
    popup.AppendMenu(MF_STRING | editable, readOnly ? 0 : 51715, text(51840));
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    // The value of kNoCut in LayoutSideViews.cpp, which is local to that file.
    const bool noLeft = m_dSideCut2 == -2000.0, noRight = m_dSideCut1 == -2000.0;
    // Grayed by the cut but checked by the frame's pointer, so the mark tells whether the view is
    // open and not merely possible.
    popup.AppendMenu(MF_STRING | (noLeft ? MF_GRAYED : MF_ENABLED) | (pFrame && pFrame->m_pSideView2 ? MF_CHECKED : 0),
                     51713, text(51841));
    popup.AppendMenu(MF_STRING | (noRight ? MF_GRAYED : MF_ENABLED) | (pFrame && pFrame->m_pSideView1 ? MF_CHECKED : 0),
                     51712, text(51842));
    // Showing both views needs both cuts.
    popup.AppendMenu(MF_STRING | (noLeft || noRight ? MF_GRAYED : MF_ENABLED), 51714, text(51843));
    if (!m_bFixtureAssembly)
        popup.AppendMenu(MF_STRING | (m_bProductsInSideView ? MF_CHECKED : 0), 51716, text(51844));
    popup.AppendMenu(MF_SEPARATOR, 0, nullptr);
    // The numbers map to the dimension methods 1 to 5, so method 3 puts the check mark at 52017.
    for (UINT id = 52015; id <= 52019; ++id)
        popup.AppendMenu(MF_STRING | (static_cast<int>(id - 52014) == m_nDimMethod ? MF_CHECKED : 0), id, text(id));
    // Detach hands the popup over to the menu, which destroys it with itself. Without it the local
    // object would destroy the popup at the end of this method and leave the menu with a dead
    // handle.
    menu.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup.Detach()), text(51845));
}
