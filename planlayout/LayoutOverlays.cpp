// The view's overlay: its holder, putting the items on and off the viewport, the Overlays
// switch, opening, saving, linking and unlinking saved overlays (the root's field 71), new
// lines, the line styles, deleting and resizing texts and lines, and the texts' scale to
// the layout.
#include "Layout.h"
#include "LayoutOverlayLink.h"
#include "MoveObj.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "Overlay.h"
#include "OverlayItem.h"

#include "Preference.h"

#include "VObject.h"
#include "VViewport.h"
#include "VWindowConversion.h"

#include "TableMessageBox.h"

#include "afxwin.h"

#include <cmath>

namespace {

// Field 71 has a different map field at each root level, so the reader in LoadLinkedOverlay and
// the writer in LinkOverlayToRoot both come through here with m_nRootLevel. Giving one of them
// another level would make it use another field.
WORD OverlayLinkField(HL_TYPE level) { return CFieldIdConv::AppField2MapField(71, level, ENTITY_LOCATION); }

// "Overlay item not found in list." of the library's message table.
void ItemNotFoundMessage()
{
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), 0x8EF20006, nullptr);
}

// Tests the run-time class by name. A null view object, or one that carries no item, gives false,
// which is what lets SelectedArrow follow a true result with a plain static_cast.
bool IsArrowObject(const VObject* pObject)
{
    return pObject && pObject->Object() && IsKindOfByName(pObject->Object(), "FOverlayArrowItem");
}

}  // namespace

// The holder is made on first use and kept in m_pLayOver. With no link registered the result is
// null and nothing is remembered, so the next call tries again; callers therefore have to test the
// result each time.
CLayoutOverlayHolder* CLayout::GetLayOver()
{
    if (!m_pLayOver) {
        if (CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get())
            m_pLayOver.reset(pLink->CreateLayOver(this));
    }
    return m_pLayOver.get();
}

// Two conditions must hold: the user's switch m_bOverlaysShown and the permission CanUseOverlays.
// The switch can be on while this returns 0.
int CLayout::ShouldDisplayOverlays() const { return m_bOverlaysShown && CanUseOverlays() ? 1 : 0; }

void CLayout::AddOverlay()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        // A print-only item goes on the viewport just while m_bPrintingHFItems is set. On screen
        // it stays in the overlay without a view object of its own.
        FOverlayItem* pItem = pOverlay->GetAt(i);
        if (pItem && (!pItem->IsPrintSpecific() || m_bPrintingHFItems))
            m_pViewport->AddObject(*pItem);
    }
    m_pViewport->SetOffscreenDirty(true);
}

void CLayout::RemoveOverlay()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    // Takes off every item without the print-only test that AddOverlay makes, so a change of
    // m_bPrintingHFItems between the two calls cannot leave a print-only text behind. The overlay
    // keeps its items; they merely leave the viewport.
    for (int i = 0; i < pOverlay->GetSize(); ++i)
        if (FOverlayItem* pItem = pOverlay->GetAt(i))
            m_pViewport->RemoveObject(*pItem);
    m_pViewport->SetOffscreenDirty(true);
}

void CLayout::OnViewOverlays()
{
    m_bOverlaysShown = !m_bOverlaysShown;
    // The switch has already been flipped, so this asks for the new state. Switching on without
    // permission to use overlays ends in RemoveOverlay, although the menu item is still checked by
    // the switch.
    if (ShouldDisplayOverlays())
        AddOverlay();
    else
        RemoveOverlay();
    if (m_pViewport)
        m_pViewport->SetTaluSceneGraphDirty(1);
    Invalidate();
    m_SelectObjectList.UnselectObjects(true);
}

void CLayout::OnUpdateViewOverlays(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bOverlaysShown ? 1 : 0);
    pCmdUI->Enable(CanUseOverlays());
}

// The overlay the root links to, as the viewport is built.
void CLayout::LoadLinkedOverlay()
{
    // The linked overlay is loaded for the main view alone; a side view leaves here with its
    // switch and holder untouched.
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    CLayoutOverlayHolder* pHolder = GetLayOver();
    // With m_bLoadRootOverlay set the live overlay is replaced by the one the root names.
    // Otherwise the live overlay is kept and its items are just put back on the viewport at the
    // end of the method.
    if (m_bLoadRootOverlay && CanUseOverlays() && pHolder) {
        int id = 0;
        int isNull = 1;
        const WORD field = OverlayLinkField(m_nRootLevel);
        // Three things must succeed: the null test itself, a value that is not null, and reading
        // it as an integer. If one fails, the root counts as unlinked and gets an empty overlay
        // with the switch off.
        if (m_pRootCell && m_pRootCell->IsNull(field, isNull) && !isNull && m_pRootCell->GetIntValue(field, &id)) {
            m_bOverlaysShown = 1;
            pHolder->LoadOverlay(id);
            // A stored 0 is what unlinking writes, so it means "no overlay" just as a null field
            // does, and the switch goes off again.
            if (id == 0)
                m_bOverlaysShown = 0;
        } else {
            m_bOverlaysShown = 0;
            pHolder->LoadOverlay(0);
        }
        // What was just loaded matches its saved form. Without this reset, a flag left on by the
        // load would make SaveLinkedOverlay ask about changes nobody made.
        pHolder->SetModified(0);
        return;
    }
    if (ShouldDisplayOverlays())
        AddOverlay();
}

// Field 71 of the root becomes the id, under a command of the string and a unit of the name.
void CLayout::LinkOverlayToRoot(long id, UINT nameId, LPCTSTR unitName)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc || !m_pRootCell)
        return;
    CRequest request(pDoc);
    request.SetRootContainer(m_pRootCell);
    const int item = request.AppendChangeItem(m_pRootCell);
    CDV value(DV_LONG);
    value.SetNum(id);
    request.SetNewValue(item, OverlayLinkField(m_nRootLevel), &value);
    CString name;
    name.LoadString(nameId);
    auto* pCommand = new CUserCommand(name, pDoc);
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    // The two PreventRedundantRedraw calls bracket the apply and must stay paired. A return added
    // between them would leave the application skipping redraws for later changes too.
    if (pLink)
        pLink->PreventRedundantRedraw(1);
    pDoc->RequestApply(request, new CUnitCommandItem(unitName, pCommand));
    if (pLink)
        pLink->PreventRedundantRedraw(0);
}

void CLayout::OnOpenOverlay()
{
    // The offer to save comes before the dialog, because an accepted choice discards the live
    // overlay below. Cancelling the dialog leaves the live overlay in place.
    SaveLinkedOverlay();
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    CLayoutOverlayHolder* pHolder = GetLayOver();
    long id = 0;
    if (!pLink || !pHolder || !pLink->RunOpenOverlayDialog(this, id))
        return;
    // The items have to leave the viewport before DeleteOverlay drops them, or its view objects
    // would refer to items that are gone.
    if (m_bOverlaysShown)
        RemoveOverlay();
    pHolder->DeleteOverlay();
    m_bOverlaysShown = 1;
    pHolder->LoadOverlay(id);
    // A read-only planogram can still show the chosen overlay; its root just keeps the old link.
    if (m_pRootCell && !m_bReadOnlyPlanogram)
        LinkOverlayToRoot(id, 55213, "OpenOverlay");
    Refresh();
    if (m_nSideViewPos != LAYOUTPOS_MAIN)
        return;
    // The side views show the same planogram, so a change made in the main view refreshes them as
    // well. The test against this keeps the view from refreshing itself twice.
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != this)
                pSide->Refresh();
}

void CLayout::SaveLinkedOverlay()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder || !pHolder->IsModified() || m_bReadOnlyPlanogram)
        return;
    // Answering No drops nothing: the live overlay stays modified, and what happens to it is up to
    // the caller.
    if (AfxMessageBox(4005, MB_YESNO | MB_ICONQUESTION, 0x4EF20002) == IDYES)
        DoSaveLinkedOverlay();
}

void CLayout::DoSaveLinkedOverlay()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder || !pHolder->IsModified() || m_bReadOnlyPlanogram)
        return;
    const long before = pHolder->GetSavedOverlayId();
    pHolder->SaveOverlay();
    // SaveOverlay returns 1 even when the user cancels, so its result says nothing about success.
    // A modified flag that is still set is the sign that nothing was saved, and the root is then
    // left alone.
    if (pHolder->IsModified() || !m_pRootCell)
        return;
    const long after = pHolder->GetSavedOverlayId();
    // The root is written only when the id changed. A first save that goes from -1 to 12 links the
    // root to 12; saving 12 again as 12 makes no request and so adds no command.
    if (after != before)
        LinkOverlayToRoot(after, 55214, "SaveLinkedOverlay");
}

void CLayout::OnSaveOverlay() { DoSaveLinkedOverlay(); }

void CLayout::OnUpdateSaveOverlay(CCmdUI* pCmdUI)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    // Offered just while there is something to save. The handler repeats the read-only and
    // modified tests because it is also reached through SaveLinkedOverlay.
    pCmdUI->Enable(!IsReadOnly() && CanUseOverlays() && pHolder && pHolder->IsModified());
}

void CLayout::OnDisassociateOverlay()
{
    // Unsaved changes would be lost with the overlay: offer to keep them first, as Open does.
    SaveLinkedOverlay();
    CLayoutOverlayHolder* pHolder = GetLayOver();
    // Whatever the user answered, the remaining changes are given up from here on, so the flag is
    // cleared before the overlay goes. Otherwise a later SaveLinkedOverlay could ask about an
    // overlay that was already unlinked.
    if (pHolder)
        pHolder->SetModified(0);
    if (m_pRootCell && !IsReadOnly())
        LinkOverlayToRoot(0, 55216, "Disassociate Overlay");
    // Same order as in OnOpenOverlay: off the viewport first, then deleted from the holder.
    RemoveOverlay();
    if (pHolder)
        pHolder->DeleteOverlay();
    OnViewRefresh();
    m_bOverlaysShown = 0;
}

void CLayout::OnUpdateDisassociateOverlay(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOverlaysShown && CanUseOverlays()); }

// Header and footer texts of the view's own overlay count only with USE_LEGACY_HEADER_FOOTER.
int CLayout::CountOverlayHFTexts()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    return pHolder ? pHolder->CountHFTextItems() : 0;
}

// Lines. ----------------------------------------------------------------------------------

void CLayout::OnEditLine(CPoint start, CPoint end)
{
    // A click without a drag has equal end points and would give a line of no length, so it adds
    // nothing and does not mark the overlay modified.
    if (start == end || !m_pViewport)
        return;
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pHolder)
        return;
    // CreateOverlay rather than GetOverlay: the first line drawn in a view without an overlay has
    // to bring one into being. The switch is turned on too, so that the new line is not part of a
    // hidden overlay.
    FOverlay* pOverlay = pHolder->CreateOverlay();
    pHolder->SetModified(1);
    m_bOverlaysShown = 1;
    const FOverlayState state = m_pViewport->GetOverlayState();
    // End points are kept as ratios of the root's rectangle, or of the world rectangle when the
    // state has no root, which lets the line follow the layout when it is zoomed or scrolled.
    const MBoundingRect root = state.m_bRootRect ? state.m_rootRect : state.m_worldRect;
    FOverlayArrowItem* pArrow =
        FOverEasy::MakeArrow(FOverEasy::MakeRootRatioPoint(start, root, m_pViewport->Converter()),
                             FOverEasy::MakeRootRatioPoint(end, root, m_pViewport->Converter()), 1, 3);
    // The line goes into both the overlay, which keeps it, and the viewport, which draws it.
    // Adding it to one alone would give a line that is either not shown or not saved.
    pOverlay->Add(pArrow);
    m_pViewport->AddObject(*pArrow);
    m_pViewport->SetTaluSceneGraphDirty(1);
    m_pViewport->SetOffscreenDirty(true);
    Invalidate();
    UpdateWindow();
}

void CLayout::OnEditLine(FOverlayArrowItem*, CPoint point)
{
    CMenu resource;
    if (!resource.LoadMenu(280))
        return;
    if (CMenu* pMenu = resource.GetSubMenu(5)) {
        // The point arrives in client coordinates, while TrackPopupMenu expects screen
        // coordinates. The chosen command is sent to the main window, not to this view.
        CPoint screen = point;
        ClientToScreen(&screen);
        pMenu->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
    }
    resource.DestroyMenu();
}

// Looks at the head of the selection alone, so with several items selected the line commands act
// on the first, and on nothing when the first is not a line. The view object gives out its item as
// const; the cast removes that so the style can be set.
FOverlayArrowItem* CLayout::SelectedArrow() const
{
    if (m_SelectObjectList.IsEmpty() || m_SelectObjectList.m_SelectionType != SELECTION_ITEMS)
        return nullptr;
    const VObject* pObject = m_SelectObjectList.GetHeadObject();
    if (!IsArrowObject(pObject))
        return nullptr;
    return const_cast<FOverlayArrowItem*>(static_cast<const FOverlayArrowItem*>(pObject->Object()));
}

// The chosen style of the first selected line: its arrowhead (or thickness) toggled between
// the value and the fallback, or set to the value when the fallback is the value itself.
void CLayout::ApplyLineStyle(int arrowhead, int value, int fallback)
{
    FOverlayArrowItem* pArrow = SelectedArrow();
    if (!pArrow)
        return;
    const int now = arrowhead ? pArrow->GetArrowhead() : pArrow->GetLineThickness();
    // With Thick (value 5, fallback 3) a line of thickness 3 becomes 5, and a second use brings it
    // back to 3. With Medium (3 and 3) a line already at 3 gives 3 again, so the method returns
    // without marking the overlay modified.
    const int next = now == value ? fallback : value;
    if (next == now)
        return;
    if (arrowhead)
        pArrow->SetArrowhead(next);
    else
        pArrow->SetLineThickness(next);
    if (CLayoutOverlayHolder* pHolder = GetLayOver())
        pHolder->SetModified(1);
    if (m_pViewport) {
        m_pViewport->UpdateObject(*pArrow);
        m_pViewport->SetTaluSceneGraphDirty(1);
        m_pViewport->SetOffscreenDirty(true);
    }
    Invalidate();
    UpdateWindow();
}

void CLayout::UpdateLineStyle(CCmdUI* pCmdUI, int arrowhead, int value) const
{
    const FOverlayArrowItem* pArrow = SelectedArrow();
    pCmdUI->Enable(pArrow != nullptr);
    // Without a selected line the current value is -1, which equals none of the styles the update
    // handlers pass, so the disabled entries are also unchecked.
    const int now = pArrow ? (arrowhead ? pArrow->GetArrowhead() : pArrow->GetLineThickness()) : -1;
    pCmdUI->SetCheck(now == value ? 1 : 0);
}

// The first argument picks the property: 1 for the arrowhead, 0 for the thickness. Arrowhead
// commands fall back to 0, which is None; thickness commands fall back to 3, which is Medium.
void CLayout::OnOverlineDouble() { ApplyLineStyle(1, 3, 0); }
void CLayout::OnOverlineEnd() { ApplyLineStyle(1, 1, 0); }
void CLayout::OnOverlineStart() { ApplyLineStyle(1, 2, 0); }
void CLayout::OnOverlineNone() { ApplyLineStyle(1, 0, 0); }
void CLayout::OnOverlineMedium() { ApplyLineStyle(0, 3, 3); }
void CLayout::OnOverlineThick() { ApplyLineStyle(0, 5, 3); }
void CLayout::OnOverlineThin() { ApplyLineStyle(0, 1, 3); }
// Dash is stored as thickness 6, so a line is either dashed or has one of the widths 1, 3 and 5,
// never both.
void CLayout::OnOverlineDash() { ApplyLineStyle(0, 6, 3); }
// Each update handler must pass the same property and value as its command above, or the check
// mark would show on the wrong entry.
void CLayout::OnUpdateOverlineDouble(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 1, 3); }
void CLayout::OnUpdateOverlineEnd(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 1, 1); }
void CLayout::OnUpdateOverlineStart(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 1, 2); }
void CLayout::OnUpdateOverlineNone(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 1, 0); }
void CLayout::OnUpdateOverlineMedium(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 0, 3); }
void CLayout::OnUpdateOverlineThick(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 0, 5); }
void CLayout::OnUpdateOverlineThin(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 0, 1); }
void CLayout::OnUpdateOverlineDash(CCmdUI* pCmdUI) { UpdateLineStyle(pCmdUI, 0, 6); }

// Deleting and resizing. ---------------------------------------------------------------------

void CLayout::DeleteText()
{
    if (AfxMessageBox(4008, MB_YESNO | MB_ICONQUESTION, 0x4EF20002) != IDYES)
        return;
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (pOverlay && m_pViewport) {
        // The items are collected before the selection is emptied, since the view objects that
        // lead to them go away with RemoveObject. An object that is no overlay item is kept as
        // null and skipped in the loop below.
        std::vector<FOverlayItem*> items;
        for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
            VObject* pObject = m_SelectObjectList.GetNextObject(pos);
            if (pObject && pObject->Object())
                items.push_back(const_cast<FOverlayItem*>(dynamic_cast<const FOverlayItem*>(pObject->Object())));
        }
        m_SelectObjectList.RemoveAll();
        m_SelectObjectList.m_SelectionType = SELECTION_NONE;
        const FOverlayState state = m_pViewport->GetOverlayState();
        for (FOverlayItem* pItem : items) {
            // An item the overlay does not hold gives -1 and is left alone, so nothing is deleted
            // that this overlay does not own.
            const int at = pItem ? pOverlay->Find(pItem) : -1;
            if (at < 0)
                continue;
            // The rectangle must be read while the item still exists. The 2 pixel margin covers
            // what is drawn just outside it.
            CRect rect = pItem->GetWinRect(state);
            rect.InflateRect(2, 2);
            m_pViewport->RemoveObject(*pItem);
            // RemoveAt only takes the item out of the list; deleting it is up to this method,
            // after both the viewport and the overlay have let go of it.
            pOverlay->RemoveAt(at);
            delete pItem;
            m_pViewport->SetTaluSceneGraphDirty(1);
            InvalidateRect(&rect);
        }
        m_pViewport->SetOffscreenDirty(true);
        UpdateWindow();
    }
    m_SelectObjectList.UnselectObjects(true);
    if (pHolder)
        pHolder->SetModified(1);
}

void CLayout::MoveText()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!m_pMoveObj || !m_pViewport || !pHolder)
        return;
    // The whole drag is applied in one step, from its start point to its last point, and each
    // selected item moves by the same number of window pixels.
    const CSize displacement = m_pMoveObj->m_LastPoint - m_pMoveObj->m_StartPoint;
    const FOverlayState state = m_pViewport->GetOverlayState();
    CRect client;
    GetClientRect(&client);
    bool inside = true;
    std::vector<CRect> areas;
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        auto* pItem = pObject ? const_cast<FOverlayItem*>(dynamic_cast<const FOverlayItem*>(pObject->Object())) : nullptr;
        if (!pItem)
            continue;
        CRect before = pItem->GetWinRect(state);
        pItem->Move(displacement, state);
        // A text placed by position codes becomes a floating one once it is dragged; otherwise
        // ResetTitlePositions would later put it back where its codes say.
        pItem->SetFormatted(FALSE);
        m_pViewport->UpdateObject(*pItem);
        const CRect after = pItem->GetWinRect(state);
        // One item that ends partly outside the client area is enough to clear the flag for the
        // whole selection. PtInRect leaves out the right and bottom edges, so a corner exactly on
        // them counts as outside.
        inside = inside && client.PtInRect(after.TopLeft()) && client.PtInRect(after.BottomRight());
        before.InflateRect(2, 2);
        areas.push_back(before);
        areas.push_back(after);
    }
    m_pViewport->SetPartialRedraw(0);
    pHolder->SetModified(1);
    m_pViewport->SetOffscreenDirty(true);
    // When all items are still fully visible, repainting their old and new areas is enough.
    // Otherwise the whole view is refreshed.
    if (inside) {
        for (CRect& area : areas) {
            area.InflateRect(2, 2);
            InvalidateRect(&area);
        }
        m_pViewport->SetTaluSceneGraphDirty(1);
        UpdateWindow();
    } else {
        Refresh();
    }
}

void CLayout::CopyText()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    // The originals are gathered first and cloned afterwards, so the selection is not being walked
    // while the viewport gains objects. The selection itself still holds the originals, which is
    // why MoveText moves them and not the copies.
    std::vector<const FOverlayItem*> items;
    for (POSITION pos = m_SelectObjectList.GetHeadPosition(); pos;) {
        VObject* pObject = m_SelectObjectList.GetNextObject(pos);
        if (const auto* pItem = pObject ? dynamic_cast<const FOverlayItem*>(pObject->Object()) : nullptr)
            items.push_back(pItem);
    }
    // The copies stay where the items were; the selected items move.
    for (const FOverlayItem* pItem : items) {
        FOverlayItem* pCopy = pItem->Clone();
        pOverlay->Add(pCopy);
        m_pViewport->AddObject(*pCopy);
    }
    MoveText();
}

// Fits a text or a line into newRect, with oldRect as the size to scale from. Returns 0 when there
// is no item or viewport and 1 otherwise. The item is changed in place, so the pointers in the
// overlay and the viewport stay valid.
int CLayout::ResizeText(FOverlayItem* pItem, CRect oldRect, CRect newRect)
{
    if (!pItem || !m_pViewport)
        return 0;
    const FOverlayState state = m_pViewport->GetOverlayState();
    if (IsKindOfByName(pItem, "FOverlayTextItem")) {
        auto* pText = static_cast<FOverlayTextItem*>(pItem);
        LOGFONT font = pText->GetFont();
        // The font grows with the box height: lfHeight -12 in a box 24 high becomes -18 in one 36
        // high, its sign kept. A box without height would mean dividing by zero, so the font then
        // stays as it is.
        if (oldRect.Height() != 0)
            font.lfHeight = static_cast<LONG>(newRect.Height() * (static_cast<double>(font.lfHeight) / oldRect.Height()));
        pText->SetFont(font);
        pText->GetTopLeft().SetPoint(newRect.TopLeft(), state);
        pText->GetBottomRight().SetPoint(newRect.BottomRight(), state);
    } else if (IsKindOfByName(pItem, "FOverlayArrowItem")) {
        auto* pArrow = static_cast<FOverlayArrowItem*>(pItem);
        const CRect arrowRect = pArrow->GetWinRect(state);
        CPoint start = pArrow->GetStart().GetPoint(state);
        CPoint end = pArrow->GetEnd().GetPoint(state);
        const double height = oldRect.Height() != 0 ? oldRect.Height() : 1;
        // Each end keeps its relative distance from the edge it is measured from, the start from
        // the top and the end from the bottom. With a height of 100, a start 20 below the top
        // gives 0.2; in a new rectangle with top 50 and height 200 it lands at 90.
        const double fs = (start.y - arrowRect.top) / height;
        const double fe = (arrowRect.bottom - end.y) / height;
        // The line keeps its direction: whichever end was on the left goes to the new left edge. A
        // vertical line takes the second branch.
        if (start.x < end.x) {
            start.x = newRect.left;
            end.x = newRect.right;
        } else {
            start.x = newRect.right;
            end.x = newRect.left;
        }
        start.y = static_cast<int>(newRect.top + newRect.Height() * fs);
        end.y = static_cast<int>(newRect.bottom - newRect.Height() * fe);
        pArrow->GetStart().SetPoint(start, state);
        pArrow->GetEnd().SetPoint(end, state);
    }
    m_pViewport->SetTaluSceneGraphDirty(1);
    InvalidateRect(&oldRect);
    InvalidateRect(&newRect);
    m_pViewport->SetOffscreenDirty(true);
    m_pViewport->UpdateObject(*pItem);
    if (CLayoutOverlayHolder* pHolder = GetLayOver())
        pHolder->SetModified(1);
    Invalidate();
    UpdateWindow();
    return 1;
}

// Texts and the layout's size. -------------------------------------------------------------

float CLayout::GetDefaultLayoutSize(int level)
{
    switch (level) {
    case 1: return CPreference::GetSetting("LV1_DEFAULT_SIZE", 152.4f);
    case 2: return CPreference::GetSetting("LV2_DEFAULT_SIZE", 152.4f);
    case 3: return CPreference::GetSetting("LV3_DEFAULT_SIZE", 152.4f);
    case 4: return CPreference::GetSetting("LV4_DEFAULT_SIZE", 60.96f);
    case 5: return CPreference::GetSetting("LV5_DEFAULT_SIZE", 30.48f);
    case 6: return CPreference::GetSetting("LV6_DEFAULT_SIZE", 15.24f);
    default: return CPreference::GetSetting("LV7_DEFAULT_SIZE", 3.5f);
    }
}

// The ratio of the level's default size to the world extent a full desktop would show at the
// current zoom. With a 1920 by 1080 desktop and 10 pixels per unit the extents are 192 and 108; at
// level 1 with a size of 152.4 the factor is 152.4 / 192, about 0.79. Zooming in shrinks the
// extent and raises the factor. Without a viewport or a usable scale it is 1, which leaves sizes
// alone.
float CLayout::GetLayoutScaleFactor()
{
    if (!m_pViewport)
        return 1.0f;
    CRect screen;
    if (CWnd* pDesktop = CWnd::GetDesktopWindow())
        pDesktop->GetClientRect(&screen);
    const double xScale = m_pViewport->GetXScale();
    const double yScale = m_pViewport->GetYScale();
    const double width = xScale != 0 ? screen.Width() / xScale : 0;
    const double height = yScale != 0 ? (screen.bottom - screen.top) / yScale : 0;
    const double extent = std::max(width, height);
    if (extent <= 0)
        return 1.0f;
    return static_cast<float>(GetDefaultLayoutSize(m_nRootLevel) / extent);
}

// The first corner is the anchor and stays; just the distance to the second is scaled. With X
// ratios 0.2 and 0.6 and a factor of 0.5 the second becomes 0.4.
void CLayout::ScaleTextToLayoutSize(const FRootRatioAttachment& first, FRootRatioAttachment& second)
{
    const double factor = GetLayoutScaleFactor();
    second.SetRatios(first.RatioX() + (second.RatioX() - first.RatioX()) * factor,
                     first.RatioY() + (second.RatioY() - first.RatioY()) * factor);
}

// Fills string and format from the dialog's values and returns the measured size, so callers use
// all three together. The format must be complete before GetStringSize measures with it. Callers
// take a width of 0 as "no text".
CSize CLayout::GetTextSizeFromEditDlg(const COverlayTextSpec& spec, CDC* pDC, FString& string, FLabelFormat& format)
{
    format.SetHorizontalJustification(static_cast<FHorizontalJustification>(spec.alignment));
    format.SetVerticalJustification(JUSTIFY_VCENTER);
    format.SetScaleToFit(TRUE);
    format.SetLogicalFont(spec.font);
    format.SetMinFontSize(2);
    format.SetColor(0);
    string = FString(spec.text);
    // The return added here is the counterpart of StripReturns in OnEditExistingOverlayText, which
    // takes it off before the text is shown for editing.
    string.AddReturn();
    return format.GetStringSize(string.GetText(), pDC);
}

// Needs a viewport, which both callers test first. The caller owns the new text:
// OnEditNewOverlayText hands it to the overlay, OnEditExistingOverlayText copies from it and
// deletes it.
FOverlayTextItem* CLayout::MakeFloatingText(CPoint point, CSize size, const FString& string, const FLabelFormat& format)
{
    const FOverlayState state = m_pViewport->GetOverlayState();
    const MBoundingRect root = state.m_bRootRect ? state.m_rootRect : state.m_worldRect;
    FRootRatioAttachment* pFirst = FOverEasy::MakeRootRatioPoint(point, root, m_pViewport->Converter());
    FRootRatioAttachment* pSecond = FOverEasy::MakeRootRatioPoint(point + size, root, m_pViewport->Converter());
    ScaleTextToLayoutSize(*pFirst, *pSecond);
    FOverlayTextItem* pText = FOverEasy::MakeTextBox(pFirst, pSecond, string, format);
    pText->SetFormatted(FALSE);
    return pText;
}

void CLayout::OnEditNewOverlayText(CPoint point)
{
    CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
    CLayoutOverlayHolder* pHolder = GetLayOver();
    if (!pLink || !pHolder || !m_pViewport)
        return;
    COverlayTextSpec spec;
    spec.font = FOverlayTextItem::DefaultFont();
    spec.alignment = JUSTIFY_HCENTER;
    spec.x = point.x;
    spec.y = point.y;
    spec.level = m_nRootLevel;
    if (!pLink->RunOverlayTextDialog(this, spec))
        return;
    FString string;
    FLabelFormat format;
    CSize size;
    {
        CClientDC dc(this);
        size = GetTextSizeFromEditDlg(spec, &dc, string, format);
    }
    if (size.cx == 0)
        return;
    // The overlay is created only now, after the dialog was accepted and the text proved not
    // empty, so a cancelled or blank entry leaves the view without a new overlay and unmodified.
    FOverlay* pOverlay = pHolder->CreateOverlay();
    pHolder->SetModified(1);
    FOverlayTextItem* pText = MakeFloatingText(CPoint(spec.x, spec.y), size, string, format);
    pOverlay->Add(pText);
    m_pViewport->AddObject(*pText);
    m_bOverlaysShown = 1;
    m_pViewport->SetTaluSceneGraphDirty(1);
    m_pViewport->SetOffscreenDirty(true);
    Invalidate();
    UpdateWindow();
}

// Rebuilds a text from its values, after the dialog when interactive, or straight from the stored
// values when RescaleFloatingOverlayTexts calls it. The silent path does not mark the overlay
// modified and does not invalidate the window.
void CLayout::OnEditExistingOverlayText(FOverlayTextItem* pItem, int interactive)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!m_pViewport || !::IsWindow(GetSafeHwnd()))
        return;
    // An index of 0 or more also proves that the overlay, and with it the holder, is not null; the
    // code below relies on this and does not test them again.
    const int at = pOverlay && pItem ? pOverlay->Find(pItem) : -1;
    if (at < 0) {
        ItemNotFoundMessage();
        return;
    }
    const FOverlayState state = m_pViewport->GetOverlayState();
    const CRect before = pItem->GetWinRect(state);
    COverlayTextSpec spec;
    spec.alignment = pItem->GetHorizontalJustification();
    spec.text = FString(pItem->GetText()).StripReturns();
    spec.font = pItem->GetFont();
    spec.level = m_nRootLevel;
    const BOOL formatted = pItem->GetFormatted();
    // The same two fields carry different things: position codes for a placed text, a window point
    // for a floating one. The flag read here decides again below how they are used.
    if (formatted) {
        spec.x = pItem->GetHorzPosition();
        spec.y = pItem->GetVertPosition();
    } else {
        const CPoint corner = pItem->GetTopLeft().GetPoint(state);
        spec.x = corner.x;
        spec.y = corner.y;
    }
    if (interactive) {
        CLayoutOverlayLink* pLink = CLayoutOverlayLink::Get();
        if (!pLink || !pLink->RunOverlayTextDialog(this, spec))
            return;
        pHolder->SetModified(1);
    }
    FString string;
    FLabelFormat format;
    CSize size;
    {
        CClientDC dc(this);
        size = GetTextSizeFromEditDlg(spec, &dc, string, format);
    }
    // Emptying the text in the dialog deletes the item. A rescale never deletes, so the loop that
    // calls this for each text can keep counting by index.
    if (size.cx == 0) {
        if (!interactive)
            return;
        // The selection lets go of the item's view object before the viewport deletes it.
        m_SelectObjectList.UnselectObjects(false);
        m_SelectObjectList.RemoveAll();
        m_SelectObjectList.m_SelectionType = SELECTION_NONE;
        m_pViewport->RemoveObject(*pItem);
        pOverlay->RemoveAt(at);
        delete pItem;
        m_pViewport->SetTaluSceneGraphDirty(1);
        m_pViewport->SetOffscreenDirty(true);
        CRect area = before;
        area.InflateRect(10, 10);
        InvalidateRect(&area);
        UpdateWindow();
        return;
    }
    // A placed text stays at its codes (its values hold them, not a point); a floating one is
    // rebuilt from its corner.
    FOverlayTextItem* pRebuilt = nullptr;
    if (formatted) {
        FFormattedLabelSetup setup;
        setup.size = size;
        setup.viewportRect = m_pViewport->GetBoundingRect();
        setup.rootRect = state.m_rootRect;
        setup.pConversion = &m_pViewport->Converter();
        setup.horzPosition = spec.x;
        setup.vertPosition = spec.y;
        pRebuilt = FOverEasy::MakeFormattedTextBox(string, setup, format);
    } else {
        pRebuilt = MakeFloatingText(CPoint(spec.x, spec.y), size, string, format);
    }
    // The dialog edits no colour: a text keeps its own (a loaded one may be any colour).
    const int association = pItem->GetAssociation();
    const COLORREF colour = pItem->GetColor();
    // The values are copied into the existing item instead of swapping in the new one, because the
    // overlay and the viewport both hold its pointer. CopyFrom brings the rebuilt text's
    // attributes along, so the association, colour and formatted flag are put back afterwards.
    pItem->CopyFrom(*pRebuilt);
    pItem->SetAssociation(association);
    pItem->SetColor(colour);
    pItem->SetFormatted(formatted);
    delete pRebuilt;
    m_pViewport->UpdateObject(*pItem);
    m_pViewport->SetOffscreenDirty(true);
    if (!interactive)
        return;
    m_pViewport->SetTaluSceneGraphDirty(1);
    const CRect after = pItem->GetWinRect(m_pViewport->GetOverlayState());
    CRect client;
    GetClientRect(&client);
    CRect area;
    area.UnionRect(&before, &after);
    area.InflateRect(10, 10);
    // The bottom right corner is tested one pixel inwards, since a rectangle's right and bottom
    // edges lie just outside it. A text that fits exactly in the client area still gets the
    // smaller repaint.
    if (client.PtInRect(after.TopLeft()) && client.PtInRect(CPoint(after.right - 1, after.bottom - 1)))
        InvalidateRect(&area);
    else
        Invalidate();
    UpdateWindow();
}

void CLayout::RescaleFloatingOverlayTexts(int force)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport || !m_pRootCell)
        return;
    const MBoundingRect now = m_pViewport->GetBoundingRect(*m_pRootCell);
    const double width = now.MaxX() - now.MinX(), height = now.MaxY() - now.MinY();
    const double tolerance = 0.000001;
    if (!force) {
        // Without a recorded size there is nothing to compare with, so the first unforced call
        // just stores the current one and changes no text.
        if (m_dOverlayRootWidth < tolerance || m_dOverlayRootHeight < tolerance) {
            m_dOverlayRootWidth = width;
            m_dOverlayRootHeight = height;
            return;
        }
        // Differences under 0.000001 in both directions count as rounding, not as a new size: 100
        // against 100.0000001 rescales nothing. A change in one direction is enough to go on.
        if (std::fabs(width - m_dOverlayRootWidth) < tolerance && std::fabs(height - m_dOverlayRootHeight) < tolerance)
            return;
    }
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        FOverlayItem* pItem = pOverlay->GetAt(i);
        if (pItem && pItem->GetKind() == 1)
            OnEditExistingOverlayText(static_cast<FOverlayTextItem*>(pItem), 0);
    }
    // The new size is recorded after the texts are rebuilt and becomes the basis for the next
    // call, forced or not.
    m_dOverlayRootWidth = width;
    m_dOverlayRootHeight = height;
}

int CLayout::GetOverlaysShown() const { return m_bOverlaysShown; }

// Titles. ----------------------------------------------------------------------------------

void CLayout::PlaceTitle(FOverlayTextItem& text, const CRect& rect)
{
    const FOverlayState state = m_pViewport->GetOverlayState();
    const CRect now = text.GetWinRect(state);
    text.SetFormatted(FALSE);
    text.Move(rect.TopLeft() - now.TopLeft(), state);
    m_pViewport->UpdateObject(text);
    text.SetFormatted(TRUE);
}

namespace {

// The rectangle of the size centred in the page.
CRect CentredIn(const CRect& page, const CSize& size)
{
    // In a page of 1000 by 800 at the origin, a size of 200 by 100 gets its corner at 500 - 100 =
    // 400 and 400 - 50 = 350.
    const int left = (page.left + page.right) / 2 - size.cx / 2;
    const int top = (page.top + page.bottom) / 2 - size.cy / 2;
    return CRect(CPoint(left, top), size);
}

}  // namespace

void CLayout::RepositionOverlays()
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    CRect page = m_pViewport->Converter().Convert(m_pViewport->GetPageRect());
    // The conversion to window coordinates can turn the rectangle over; normalizing puts left
    // before right and top before bottom.
    page.NormalizeRect();
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i));
        // Applies to texts of kind 0 that are not print-only. They are centred in the page
        // whatever their position codes say; ResetTitlePositions is what places them by the codes
        // again.
        if (!pText || pText->GetKind() != 0 || pText->IsPrintSpecific())
            continue;
        const CRect now = pText->GetWinRect(m_pViewport->GetOverlayState());
        PlaceTitle(*pText, CentredIn(page, now.Size()));
    }
}

void CLayout::ResetTitlePositions(const MBoundingRect& world, int firstPage)
{
    CLayoutOverlayHolder* pHolder = GetLayOver();
    FOverlay* pOverlay = pHolder ? pHolder->GetOverlay() : nullptr;
    if (!pOverlay || !m_pViewport)
        return;
    const VWindowConversion& conversion = m_pViewport->Converter();
    CRect page = conversion.Convert(m_pViewport->GetPageRect());
    page.NormalizeRect();
    CRect worldWindow = conversion.Convert(world);
    worldWindow.NormalizeRect();
    for (int i = 0; i < pOverlay->GetSize(); ++i) {
        auto* pText = dynamic_cast<FOverlayTextItem*>(pOverlay->GetAt(i));
        if (!pText || pText->GetKind() != 0)
            continue;
        const CSize size = pText->GetWinRect(m_pViewport->GetOverlayState()).Size();
        if (pText->IsPrintSpecific()) {
            // Print-only texts are placed just while they are being printed: centred in the page
            // on the first page, in the window rectangle of the world on the others. At other
            // times they keep their place.
            if (m_bPrintingHFItems)
                PlaceTitle(*pText, CentredIn(firstPage ? page : worldWindow, size));
            continue;
        }
        PlaceTitle(*pText, FOverEasy::PositionTextBox(size, world, conversion, pText->GetHorzPosition(),
                                                      pText->GetVertPosition()));
    }
    m_pViewport->SetPartialRedraw(0);
}

LOGFONT CLayout::AdjustFont(const LOGFONT& font) const
{
    LOGFONT adjusted = font;
    // The page's width against the 4168 device units of the page the sizes were chosen on.
    adjusted.lfHeight = static_cast<LONG>(static_cast<long long>(font.lfHeight) * m_rectPage.Width() / 4168);
    return adjusted;
}
