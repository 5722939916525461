/*
 * Turns the view's mouse and key messages into selections, drags, nudges, facing changes and the
 * context menu. A left press is merely recorded; the next message decides whether it becomes a
 * drag through StartDrag or a click in OnLButtonUp. Ctrl with an arrow runs ResetNudge,
 * CaptureCtrlKey, KeyBoardMove and ReleaseCtrlKey in that order. A right press selects what is
 * under the pointer, sorts it into a menu kind and lets AdjustContextMenu trim the loaded menu
 * before it is shown. The handlers share the view's selection list, whose type and current
 * rectangle have to match what is selected.
 */
#include "SelectingTool.h"

#include "Layout.h"
#include "LayoutShell.h"
#include "MoveObj.h"
#include "SelectionManager.h"

#include "CubeCell.h"
#include "EntityBits.h"
#include "FieldIdConv.h"

#include "AppOptions.h"
#include "Preference.h"
#include "SegmentTemplateMgr.h"

#include "VObject.h"
#include "VViewport.h"

#include "afxwin.h"

#include <initializer_list>

IMPLEMENT_DYNCREATE(CSelectingTool, COperationTool)

namespace {

// Application fields of the selecting tool's rules.
const WORD kFixtureTypeField = 25;
// The same field RefuseDrawingObject reads: the value 3 marks a drawing object.
const WORD kStoreKindField = 90;
// Read as text and compared in upper case with the letters C, D, F, L and M to choose a section's
// commands.
const WORD kPlanogramKindField = 903;
const WORD kMerchLevelField = 933;
// The pop-up ids of the application's layers, 5151 onward, 20 at most.
const std::initializer_list<UINT> kLayerPopupIds = {5151, 5152, 5153, 5154, 5155, 5156, 5157, 5158, 5159, 5160,
                                                    5161, 5162, 5163, 5164, 5165, 5166, 5167, 5168, 5169, 5170};

CString LoadedString(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// A null cell or a failed read gives 0, which IsPegType treats as a non-peg.
long FixtureTypeOf(const CCubeCell* pCell)
{
    long type = 0;
    return pCell && ReadCellNumber(*pCell, kFixtureTypeField, type) ? type : 0;
}

bool IsPegType(long type) { return type == 4 || type == 6; }

// The menu's changes by command id: delete removes, gray keeps the text, disables and sets the
// command to 0 so that the frame's menu update leaves it alone.
class CContextMenuEdit {
public:
    explicit CContextMenuEdit(CMenu& menu) : m_menu(menu) {}

    // DeleteMenu fails without effect on an id the menu lacks, so callers may list commands that
    // are absent or already deleted.
    void Delete(std::initializer_list<UINT> ids)
    {
        for (const UINT id : ids)
            m_menu.DeleteMenu(id, MF_BYCOMMAND);
    }
    // Once grayed, the item has id 0, so a later Delete or Gray with its old id no longer finds
    // it. Tidy also takes it for a separator and may remove it, so the order of these calls
    // matters.
    void Gray(UINT id)
    {
        CString text;
        // An item with an empty text also gives length 0; the state of -1 is what proves that the
        // id is absent.
        if (m_menu.GetMenuString(id, text, MF_BYCOMMAND) <= 0 && m_menu.GetMenuState(id, MF_BYCOMMAND) == UINT(-1))
            return;
        m_menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING | MF_GRAYED | MF_DISABLED, 0, text);
    }
    void Check(UINT id, bool on) { m_menu.CheckMenuItem(id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }
    void Insert(UINT position, UINT id, LPCTSTR text)
    {
        m_menu.InsertMenu(position, MF_BYPOSITION | MF_STRING | MF_ENABLED, id, text);
    }
    void InsertSeparator(UINT position) { m_menu.InsertMenu(position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr); }
    // Inserts the item after the one of the id, else at the end.
    void InsertAfter(UINT afterId, UINT id, LPCTSTR text)
    {
        // Searches the top level of the menu. An item found at position 3 puts the new one at 4;
        // if none is found, pos ends equal to count and the new item goes last. Pop-ups report an
        // id of -1 and so don't match a command.
        UINT pos = 0;
        const UINT count = m_menu.GetMenuItemCount();
        while (pos < count && m_menu.GetMenuItemID(static_cast<int>(pos)) != afterId)
            ++pos;
        Insert(pos < count ? pos + 1 : count, id, text);
    }
    // Deletes the first pop-up whose first item is one of the ids.
    void DeletePopupStartingWith(std::initializer_list<UINT> ids)
    {
        for (UINT pos = 0; pos < m_menu.GetMenuItemCount(); ++pos) {
            CMenu* pSub = m_menu.GetSubMenu(static_cast<int>(pos));
            if (!pSub || pSub->GetMenuItemCount() == 0)
                continue;
            const UINT first = pSub->GetMenuItemID(0);
            for (const UINT id : ids)
                if (first == id) {
                    // Deleting shifts the positions after it, and one pop-up is all that is
                    // wanted, so the search ends here.
                    m_menu.DeleteMenu(pos, MF_BYPOSITION);
                    return;
                }
        }
    }
    // Separators and grayed items that end the menu or stand before another such entry go.
    void Tidy()
    {
        // The position stays put after a deletion because the next entry moves into it. In A,
        // separator, separator, B the first separator goes and the second stays, being followed by
        // B. Of a run at the end, all go. Pop-ups have id -1 and are kept.
        for (UINT pos = 0; pos < m_menu.GetMenuItemCount();) {
            const UINT count = m_menu.GetMenuItemCount();
            if (m_menu.GetMenuItemID(static_cast<int>(pos)) == 0 &&
                (pos + 1 == count || m_menu.GetMenuItemID(static_cast<int>(pos + 1)) == 0)) {
                m_menu.DeleteMenu(pos, MF_BYPOSITION);
                continue;
            }
            ++pos;
        }
    }

private:
    CMenu& m_menu;
};

}  // namespace

// Selects nothing yet: it keeps the point, the flags and the Alt state, since all three may have
// changed by the time StartDrag runs.
void CSelectingTool::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pView->UsingTalu()) {
        // Moves already waiting belong to the press, not to a drag.
        MSG msg;
        // At most two waiting moves are taken out; later ones can still start a drag.
        for (int i = 0; i < 2 && ::PeekMessage(&msg, m_pView->GetSafeHwnd(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE); ++i) {
        }
    }
    // What the next mouse message is decides: the release completes a click, a move starts
    // a drag.
    m_bButtonDown = 1;
    m_ptPress = point;
    m_nPressFlags = nFlags;
    m_bPressAlt = ::GetKeyState(VK_MENU) < 0;
    ExitStateTransition();
}

void CSelectingTool::OnMouseMove(UINT nFlags, CPoint point)
{
    // Both tests are needed: m_bButtonDown says the press came to this tool, MK_LBUTTON that the
    // button is still held.
    if (m_bButtonDown && (nFlags & MK_LBUTTON)) {
        StartDrag();
        return;
    }
    COperationTool::OnMouseMove(nFlags, point);
}

// Selects what was under the press and hands over to the moving or copying tool. The pick uses the
// recorded press point, because the pointer may already have left a small object by the first
// move.
void CSelectingTool::StartDrag()
{
    // Cleared first, so that the next move doesn't start a second drag and the release doesn't
    // select again as a click.
    m_bButtonDown = 0;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const bool talu = m_pView->UsingTalu() != 0;
    // In this mode a press with Alt picks nothing, and the empty result ends the drag below.
    const VObject* pObject = talu && m_bPressAlt ? nullptr : selection.GetSelectedObject(m_ptPress, 0);
    if (pObject) {
        selection.m_rectCurrent =
            pObject->Cell() ? m_pView->HierarchicalWindowRect(*pObject->Cell()) : CSelectionManager::rectINVALID;
        SelectEntireFixtAssembly(pObject);
    }
    // Leaves before the capture is taken. If an object was picked it stays selected, so the
    // gesture still works as a click.
    if ((talu && !m_pView->GetMoveInProjection()) || !pObject) {
        ExitStateTransition();
        return;
    }
    m_pView->SetCapture();
    CLayoutShell* pShell = CLayoutShell::FromApp();
    const int attach = pShell ? pShell->GetAttachType() : 0;
    // Same rule as TakeNudgeAttach: 1 and 2 pass, anything else becomes 0. The value 2 also
    // chooses the pegboard cursors below, 456 for copying and 455 for moving.
    m_pView->SetForcedAttachType(attach == 1 || attach == 2 ? attach : 0);
    // Ctrl counts as it was at the press; pressing or letting go of it later doesn't change this
    // choice.
    const bool copying = (m_nPressFlags & MK_CONTROL) != 0;
    SetNewState(copying ? TOOL_COPYING : TOOL_MOVING);
    const bool pegboard = m_pView->GetForcedAttachType() == 2;
    if (!m_pView->IsReadOnly())
        m_pView->SetResourceCursor(copying ? (pegboard ? 456 : 410) : (pegboard ? 455 : 140));
    if (selection.m_SelectionType == SELECTION_CELLS && pObject->Cell() &&
        pObject->Cell()->GetHierarchyLevel() == m_pView->GetRootLevel()) {
        // The root itself is not dragged.
        ::ReleaseCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        ExitStateTransition();
        return;
    }
    if (!m_pView->IsReadOnly()) {
        m_pView->DeleteMoveObj();
        if (!copying && CPreference::GetSetting("USE_CTRLKEY_TO_COPY", 0)) {
            // The pointer stays in the window: at its edge a zoomed view scrolls instead.
            CRect client;
            m_pView->GetClientRect(&client);
            client.InflateRect(2, 2);
            // ClipCursor takes screen coordinates, hence the conversion. The two extra pixels on
            // each side let the pointer just reach past the client area. The clip outlasts this
            // method.
            m_pView->ClientToScreen(&client);
            ::ClipCursor(&client);
        }
        // Created at the press point and not at the current one, so the distance already travelled
        // belongs to the move.
        m_pView->SetMoveObj(new CMoveObj(m_pView, m_ptPress));
        m_pView->MoveBitmap(m_ptPress);
    }
    ExitStateTransition();
}

void CSelectingTool::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Still set when no drag began in between, which makes this release a click. With Ctrl held
    // the pick is told so through its second argument.
    if (m_bButtonDown) {
        m_bButtonDown = 0;
        CSelectionManager& selection = m_pView->GetSelectObjectList();
        const int ctrl = (nFlags & MK_CONTROL) ? 1 : 0;
        if (const VObject* pObject = selection.GetSelectedObject(point, ctrl)) {
            // After a Ctrl click the rectangle stays invalid, and OnKeyDown then ignores the arrow
            // keys until a plain click sets it again.
            selection.m_rectCurrent = CSelectionManager::rectINVALID;
            if (!ctrl && pObject->Cell())
                selection.m_rectCurrent = m_pView->HierarchicalWindowRect(*pObject->Cell());
            SelectEntireFixtAssembly(pObject);
        }
    }
    // Tested first, so that a capture held by another window isn't taken away from it.
    if (CWnd::GetCapture() == m_pView)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ExitStateTransition();
}

void CSelectingTool::OnRButtonDblClk(UINT, CPoint point)
{
    // The switch to the browse-editing tool waits for the end of the handler.
    ++m_nTransition;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, 0);
    if (selection.m_SelectionType == SELECTION_CELLS && pObject && pObject->Cell()) {
        const HL_TYPE level = pObject->Cell()->GetHierarchyLevel();
        long key164 = 0, key165 = 0;
        GetFixtureAssemblyAttributes(pObject->Cell(), key164, key165);
        // A fixture or subfixture whose first assembly value is above 0 is not edited on its own
        // outside the assembly view; the double click clears the selection instead.
        if ((level == HL_FIXTURE || level == HL_SUBFIXTURE) && key164 > 0 && !m_pView->m_bFixtureAssembly) {
            selection.UnselectObjects(true);
            selection.m_SelectionType = SELECTION_NONE;
        } else {
            // The item editor on the object's cell, read-only in a read-only view.
            m_pView->OnEditData();
        }
    } else if (selection.m_SelectionType == SELECTION_ITEMS && !m_pView->IsReadOnly()) {
        // An overlay text opens its dialog.
        m_pView->OnEditData();
    }
    ExitStateTransition();
}

int CSelectingTool::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 1;
}

void CSelectingTool::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    // The virtual keys for left, up, right and down are consecutive, 37 to 40, so one range test
    // covers the four arrows.
    if (nChar >= VK_LEFT && nChar <= VK_DOWN && selection.m_rectCurrent != CSelectionManager::rectINVALID &&
        !selection.IsEmpty()) {
        // A negative GetKeyState means that the key is down.
        if (::GetKeyState(VK_CONTROL) < 0) {
            // Each press is one whole nudge: one undoable step.
            ResetNudge();
            if (CaptureCtrlKey()) {
                KeyBoardMove(nChar, nRepCnt, nFlags);
                ReleaseCtrlKey();
            }
            // Runs even when CaptureCtrlKey refused, so no fixture type or offset is left on the
            // shell or the view.
            ResetNudge();
        } else {
            selection.ChangeSelection(nChar);
        }
    }
    if ((nChar == VK_ADD || nChar == VK_SUBTRACT) && ::GetKeyState(VK_CONTROL) < 0) {
        // Zooms by the view's step about the pointer, the zoom-point tool next.
        SetNewState(TOOL_ZOOM_POINT);
        m_pView->SetResourceCursor(190);
        CPoint pointer;
        ::GetCursorPos(&pointer);
        // GetCursorPos gives screen coordinates, while the zoom centre is passed in the view's
        // client coordinates.
        m_pView->ScreenToClient(&pointer);
        const float step = m_pView->GetZoomStep();
        m_pView->Zoom(nChar == VK_ADD ? step : -step, pointer);
    }
    COperationTool::OnKeyDown(nChar, nRepCnt, nFlags);
    ExitStateTransition();
}

void CSelectingTool::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    // The digit becomes the number of facings: '7' - '0' is 7. A 0 is not taken, so this can't
    // bring a product down to no facings.
    if (nChar >= '1' && nChar <= '9' && !selection.IsEmpty() && !m_pView->IsReadOnly() &&
        selection.m_SelectionType == SELECTION_CELLS) {
        const VObject* pFirst = selection.GetHeadObject();
        // The first selected object decides: if it isn't a product the selection is cleared and no
        // facings change. A refusal by AssignFacings gives a beep.
        if (!pFirst->Cell() || pFirst->Cell()->GetHierarchyLevel() != HL_PRODUCT) {
            selection.UnselectObjects(true);
            selection.m_SelectionType = SELECTION_NONE;
        } else if (!m_pView->AssignFacings(static_cast<int>(nChar - '0'))) {
            ::MessageBeep(static_cast<UINT>(-1));
        }
    }
    COperationTool::OnChar(nChar, nRepCnt, nFlags);
}

// Selects under the pointer, gathers the peg marks from the whole selection, sorts the picked
// object into a kind and shows the menu made for it. Nothing is shown when there is no object, the
// selection type is neither cells nor items, or the menu resource can't be loaded.
void CSelectingTool::OnRButtonDown(UINT nFlags, CPoint point)
{
    CLayout::m_bActiveLayer = 0;
    // Cleared before the pick, because the value is tested after it to decide whether an empty
    // spot stands for the root.
    CLayout::m_bInContainer = 0;
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const VObject* pObject = selection.GetSelectedObject(point, (nFlags & MK_CONTROL) ? 1 : 0);
    VViewport* pViewport = m_pView->GetViewPort();
    if (!pObject && pViewport && !CLayout::m_bInContainer) {
        // A press on an empty spot gets the menu of the view's root, and m_bActiveLayer records
        // that it came about this way.
        pObject = pViewport->Root();
        selection.SelectObject(pObject);
        selection.m_SelectionType = SELECTION_CELLS;
        if (pObject)
            CLayout::m_bActiveLayer = 1;
    }
    int pegMark = 0, nonPegMark = 0;
    // Both marks can be set in a mixed selection, and the loop ends early once they are. A
    // subfixture sets one or the other by its type. A product off the pegs sets nonPegMark, while
    // one on a peg sets neither.
    for (POSITION pos = selection.GetHeadPosition(); pos && !(pegMark && nonPegMark);) {
        const VObject* pEntry = selection.GetNextObject(pos);
        const CCubeCell* pCell = pEntry ? pEntry->Cell() : nullptr;
        if (!pCell)
            continue;
        if (pCell->GetHierarchyLevel() == HL_SUBFIXTURE) {
            (IsPegType(FixtureTypeOf(pCell)) ? pegMark : nonPegMark) = 1;
        } else if (pCell->GetHierarchyLevel() == HL_PRODUCT &&
                   !IsPegType(FixtureTypeOf(static_cast<const CCubeCell*>(pCell->GetParent())))) {
            nonPegMark = 1;
        }
    }
    if (!pObject) {
        ExitStateTransition();
        return;
    }
    SelectEntireFixtAssembly(pObject);
    int kind = 0;
    HL_TYPE level = HL_NONE;
    if (selection.m_SelectionType == SELECTION_CELLS) {
        // Overlapping objects of a CAD store are told apart by name first.
        if (m_pView->DblClkOnTppObj(nFlags, point, pObject, 1) || selection.m_SelectionType != SELECTION_CELLS) {
            ExitStateTransition();
            return;
        }
        const CCubeCell* pCell = pObject->Cell();
        level = pCell ? pCell->GetHierarchyLevel() : HL_NONE;
        CLayoutShell* pShell = CLayoutShell::FromApp();
        // The kind goes to both ReLoadMenu and AdjustContextMenu, so a new number has to be known
        // to both. Levels not listed, such as a store, share kind 0.
        switch (level) {
        case HL_PRODUCT: kind = pShell && pShell->IsSoftLines(const_cast<CCubeCell*>(pCell)) ? 7 : 3; break;
        case HL_FIXTURE: kind = 1; break;
        case HL_SUBFIXTURE: kind = 2; break;
        case HL_SECTION: kind = 6; break;
        default: kind = 0; break;
        }
    } else if (selection.m_SelectionType == SELECTION_ITEMS) {
        // An overlay that is neither text nor arrow keeps kind 0.
        if (IsKindOfByName(pObject->Object(), "FOverlayTextItem"))
            kind = 4;
        else if (IsKindOfByName(pObject->Object(), "FOverlayArrowItem"))
            kind = 5;
        level = static_cast<HL_TYPE>(1);
    } else {
        ExitStateTransition();
        return;
    }
    CMenu resource;
    if (!resource.LoadMenu(280) || !resource.GetSubMenu(0)) {
        ExitStateTransition();
        return;
    }
    CMenu* pMenu = resource.GetSubMenu(0);
    // The menu is filled before AdjustContextMenu runs, since that edits entries by id and
    // position and must find them in place.
    m_pView->ReLoadMenu(pMenu, level, kind);
    AdjustContextMenu(*pMenu, pObject, kind, level, pegMark, nonPegMark);
    CPoint screen = point;
    m_pView->ClientToScreen(&screen);
    // The chosen command goes to the main window. pMenu belongs to the loaded resource, which
    // therefore has to live until tracking ends.
    pMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
    resource.DestroyMenu();
    ExitStateTransition();
}

// Fits the loaded menu to the selection in a fixed order: inserts at numbered positions first,
// then most deletions by id, then Tidy, then the last grays. The numbered positions count the
// entries present at that moment, so a deletion moved ahead of them would shift where new items
// land.
void CSelectingTool::AdjustContextMenu(CMenu& menu, const VObject* pObject, int kind, HL_TYPE level, int pegMark,
                                       int nonPegMark)
{
    CContextMenuEdit edit(menu);
    CSelectionManager& selection = m_pView->GetSelectObjectList();
    const CCubeCell* pCell = pObject->Cell();
    const bool readOnly = m_pView->IsReadOnly();
    // Read-only wording of the first item: "View" before the text from its first blank.
    if (readOnly && (m_pView->m_bReadOnlyLevel || kind == 6 || kind == 1 || kind == 2 || kind == 3) &&
        menu.GetMenuItemCount() > 0) {
        // With "View" as string 127, "Edit Shelf" has its blank at 4 and becomes "View Shelf". A
        // text without a blank is replaced whole.
        CString text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        const int blank = text.Find(' ');
        menu.ModifyMenu(0, MF_BYPOSITION | MF_STRING, 32957, LoadedString(127) + (blank >= 0 ? text.Mid(blank) : ""));
    }
    // A null section gives an empty text, which matches none of the kind letters.
    const auto sectionKindOf = [](const CCubeCell* pSection) {
        return pSection ? pSection->GetStringValue(CFieldIdConv::AppField2MapField(kPlanogramKindField, HL_SECTION,
                                                                                    ENTITY_LOCATION))
                              .MakeUpper()
                        : CString();
    };
    if (kind == 6) {
        if (m_pView->IsModelView()) {
            if (!m_pView->m_bFixtureAssembly) {
                // Positions rise one by one because each insert pushes the rest down; the
                // separator at 6 has to be in place before the item at 7.
                edit.InsertSeparator(6);
                edit.Insert(7, 33038, "Assign Planogram");
                edit.Insert(8, 33039, "Approve Planogram");
                if (CPreference::GetSetting("POG_AVAILABLE_CHECK", 0))
                    edit.Insert(9, 33158, "Available");
            }
        } else if (CPreference::GetSetting("POGASSIGN_ALLOWEDIT", 0) && sectionKindOf(pCell) == "M") {
            edit.InsertSeparator(6);
            edit.Insert(7, 33039, "Approve Planogram");
        }
    }
    if (pegMark)
        edit.Delete({33012});
    if (level == HL_FIXTURE || level == HL_SUBFIXTURE) {
        edit.Insert(2, 33028, "Percentage Used");
        if (nonPegMark)
            edit.Delete({50047, 50049});
        // Climbs from the view's root to its section: one level from a fixture, two from a
        // subfixture. A root of any other level is kept and then ruled out by the HL_SECTION test
        // unless it is a section.
        const CCubeCell* pPlanogram = m_pView->GetRootCell();
        if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_FIXTURE)
            pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent());
        else if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_SUBFIXTURE && pPlanogram->GetParent())
            pPlanogram = static_cast<const CCubeCell*>(pPlanogram->GetParent()->GetParent());
        long key164 = 0, key165 = 0;
        GetFixtureAssemblyAttributes(pCell, key164, key165);
        // 52033 survives just for an assembly outside a section of kind F. In that case the
        // commands for single fixtures go instead, including the 33028 inserted a few lines above.
        if (pPlanogram && pPlanogram->GetHierarchyLevel() == HL_SECTION && sectionKindOf(pPlanogram) == "F") {
            edit.Delete({52033});
        } else if (key164 < 1) {
            edit.Delete({52033});
        } else {
            edit.Delete({32957, 32947, 33028, 33012, 33205, 33206, 33073, 33074, 33017, 33018, 33019, 57635, 32871});
            edit.DeletePopupStartingWith({33075, 33076, 33077});
        }
    }
    if (level == HL_PRODUCT) {
        if (CPreference::GetSetting("SEPARATE_MERCH_TABLE", 0) && !readOnly)
            edit.Insert(0, 33070, "&Merchandise Display Method...");
        if (m_pView->m_bBPTLayout) {
            edit.InsertSeparator(12);
            edit.Insert(13, 51822, "Assign to Affinity Group...");
            edit.Insert(14, 51823, "Remove from Affinity Group");
        }
        if (nonPegMark)
            edit.Delete({50047, 50049});
        if (m_pView->IsDrilledDown())
            edit.Delete({50049});
    }
    if (kind == 0) {
        if (m_pView->GetCurrentLevel() == HL_SECTION) {
            // The merchandise-layout-plan affinities come with the planning highlights.
            edit.Delete({33204});
            // Both levels default to 5, so by default they are equal and 33167 stays unless
            // AUTO_HIDE_FP is set.
            if (CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5) != CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5) ||
                CPreference::GetSetting("AUTO_HIDE_FP", 0))
                edit.Delete({33167});
            // A view of a store's sections maps merchandise to them from its own window.
            if (m_pView->GetRootLevel() < HL_STORE)
                edit.Delete({33209});
            else
                edit.InsertAfter(32871, 33209, "Map Merchandise to Section");
        } else {
            edit.Delete({33204, 33167, 33209});
        }
    }
    if (kind == 0 || kind == 6) {
        long storeKind = 0;
        // A cell whose kind can't be read keeps the command; a missing cell or a drawing object
        // grays it.
        if (!pCell || (ReadCellNumber(*pCell, kStoreKindField, storeKind) && storeKind == 3))
            edit.Gray(33012);
        // Has to come before the section rules below, which delete a layer pop-up again for kind
        // F.
        m_pView->InsertLayerItems(menu, level);
    }
    if (selection.m_SelectionType == SELECTION_CELLS && pCell && pCell == m_pView->GetRootCell() &&
        pCell->GetHierarchyLevel() == HL_SECTION)
        m_pView->AppendSideViewsMenu(menu);
    if (level == HL_SECTION && pCell) {
        BOOL decided = FALSE;
        // Grayed only when the check says no and also reports the matter as decided; an undecided
        // no leaves the command usable.
        if (!m_pView->CanViewSubAssortment(decided) && decided)
            edit.Gray(33165);
        const CString planogramKind = sectionKindOf(pCell);
        // Stays 0 if the read fails, and the rule for 52050 below then treats the section as level
        // 0.
        long merchLevel = 0;
        ReadCellNumber(*pCell, kMerchLevelField, merchLevel);
        if (planogramKind == "L") {
            edit.Gray(33012);
            const long high = CPreference::GetSetting("AUTO_MERCH_LEVEL_HIGH", 5);
            const long low = CPreference::GetSetting("AUTO_MERCH_LEVEL_LOW", 5);
            const int single = CPreference::GetSetting("AUTO_MERCH_SINGLE_LAYER", 0);
            // The numbers run from high up to low, ends included: with high 2 and low 5, level 3
            // keeps 33176 while 1 and 6 lose it. With the defaults level 5 alone qualifies.
            if (merchLevel < high || merchLevel > low)
                edit.Delete({33176});
            else if (selection.GetCount() != 1)
                edit.Gray(33176);
            // These two stay when the range is one single level, the section is at that level and
            // the single-layer setting is off.
            if (high != low || single || merchLevel != low)
                edit.Delete({33193, 33194});
        } else {
            edit.Delete({33176, 33193, 33194});
        }
        if (!CSegmentTemplateMgr::IsEnabled())
            edit.Delete({33176});
        // Kind D loses these here and kinds other than C and D lose them further down, which
        // leaves them to kind C.
        if (planogramKind == "D")
            edit.Delete({33180, 33183});
        if (planogramKind == "C" || planogramKind == "D") {
            edit.Delete({33189, 33038, 33039, 6390});
            edit.Check(33203, m_pView->GetAffinityGroupsShown() != 0);
            edit.Check(33210, m_pView->GetAffinitySubGroupsShown() != 0);
        } else {
            edit.DeletePopupStartingWith({33203, 33210});
            edit.Delete({33180, 33183});
            // For kind M with a highlight value the scorecard is also switched on in the view, so
            // building this menu changes the view's state.
            if (m_pView->GetHighlightValue() != 0 && planogramKind == "M")
                m_pView->SetScorecard(1);
            else
                edit.Delete({33179});
            edit.Delete({33189});
        }
        if (planogramKind != "D")
            edit.Delete({50046});
        if (planogramKind == "F") {
            edit.Delete({33006, 33012, 33145, 33166, 33165, 33017, 33018, 33019, 57635, 57637, 32871});
            // The item-layer pop-up: its first item is a layer's pop-up id (the layers stand in
            // reverse order, so the first is not always 5151).
            edit.DeletePopupStartingWith(kLayerPopupIds);
        }
        // Kept for a kind L section at level 0 and deleted for the others.
        if (!(planogramKind == "L" && merchLevel == 0))
            edit.Delete({52050});
    }
    // Comes after the deletions, which can leave separators side by side, and before the two grays
    // below: grayed items have id 0, and Tidy would delete one that stands last or before a
    // separator.
    edit.Tidy();
    // These two commands work on a single object; with several selected they stay visible but
    // can't be chosen.
    if (selection.GetCount() != 1) {
        edit.Gray(32957);
        edit.Gray(32947);
    }
}
