// How a layout view follows the changes of the global document (the framework's view update),
// and the undo and redo of the commands made in it.
#include "Layout.h"
#include "LayoutDialogs.h"
#include "LayoutShell.h"
#include "ToolState.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "EntityBits.h"
#include "FieldIdConv.h"
#include "FixtureLocCell.h"
#include "ModelServices.h"
#include "PegCollection.h"
#include "Request.h"
#include "RequestItemType.h"
#include "ViewHints.h"

#include "AppOptions.h"
#include "DV.h"
#include "CfgMgr.h"
#include "HighlightSet.h"

#include "MBounding.h"
#include "PSystem.h"
#include "VAttributes.h"
#include "VDrawer.h"
#include "VViewport.h"

#include <memory>
#include <vector>

namespace {

// A field that cannot be read counts as 0, so callers cannot tell "not set" from "set to 0". Tests
// such as "field 78 is not 0" therefore treat an unreadable field like a cleared one.
long UpdateField(const CCubeCell& cell, WORD field)
{
    long value = 0;
    return ReadCellNumber(cell, field, value) ? value : 0;
}

// The read must succeed and give 0. A product whose field 439 cannot be read is not counted as
// unplaced, which is why this does not go through UpdateField, where a failed read would also give
// 0.
bool UnplacedProduct(const CCubeCell& cell)
{
    long placed = 0;
    return cell.GetHierarchyLevel() == HL_PRODUCT && ReadCellNumber(cell, 439, placed) && placed == 0;
}

// The walk starts at the parent, so a cell does not lie under itself: the root cell fails this
// test in its own view. With a null root the answer is false, as the loop ends before it could
// compare with null.
bool LiesUnder(const CCubeCell& cell, const CCubeCell* pRoot)
{
    for (const CRelative* p = cell.GetParent(); p; p = p->GetParent())
        if (p == pRoot)
            return true;
    return false;
}

// The fixture's type as the placement rules see it: shelves (2) and bases (8) change what a side
// view shows as a whole.
bool NeedsSideRebuild(const CCubeCell& cell)
{
    const int type = PSystem::SmartGetInt(25, &cell);
    return type == 2 || type == 8;
}

// The name groups of the commands whose replay the view prepares for.
enum class ReplayGroup { Moves, LocksAndDeletions, Other };

// Names are compared whole and with case, so a command whose name only begins with "Move" falls
// into Other. A renamed command has to be renamed here too, or its replay loses the deferred
// painting.
ReplayGroup GroupOf(const CString& name)
{
    for (const char* move : {"Set Layer", "Move", "Drop from MLP"})
        if (name == move)
            return ReplayGroup::Moves;
    for (const char* lock : {"Lock MLP", "UnLock MLP", "Delete"})
        if (name == lock)
            return ReplayGroup::LocksAndDeletions;
    return ReplayGroup::Other;
}

// The application's bulk-change and move-in-progress flags; a dummy without a shell.
int& AppFlag(bool move)
{
    static int none = 0;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    if (!pShell)
        return none;
    return move ? pShell->MoveInProgressFlag() : pShell->BulkChangeFlag();
}

}  // namespace

// --- The document's changes -------------------------------------------------------------------

void CLayout::PaintChangesNow()
{
    // UpdateWindow paints the already invalidated area at once instead of waiting for the message
    // loop. With nothing invalidated it paints nothing, yet the counter still goes up.
    ++m_nChangePaints;
    UpdateWindow();
}

// Adds a world box to the pending window rectangle, which grows over the items of a request, and
// over several requests while updates are deferred. The box is emptied afterwards, so a caller
// that reuses it does not add the same area twice.
void CLayout::UniteUpdateRect(MBoundingRect& world)
{
    if (!world.IsValid())
        return;
    CRect window;
    WorldToWindow(world, window, 1);
    // A rectangle whose top lies below its bottom counts as empty for IsRectEmpty and UnionRect,
    // and its area would be lost. With top 80 and bottom 20, normalizing gives 20 to 80.
    window.NormalizeRect();
    if (m_UpdateRect.IsRectEmpty())
        m_UpdateRect = window;
    else
        m_UpdateRect.UnionRect(&m_UpdateRect, &window);
    world.Initialize();
}

// Does nothing for a cell the view holds no object for. Callers therefore stretch before a removal
// to catch the old place, and after an add or update to catch the new one.
void CLayout::StretchByCell(MBoundingRect& world, const CCubeCell& cell)
{
    if (m_pViewport && m_pViewport->ViewObject(&cell))
        world.Stretch(m_pViewport->GetBoundingRect(cell));
}

void CLayout::DropViewObject(const CCubeCell& cell, MBoundingRect& world)
{
    // The bounds come from the view's object, so they must be read before RemoveObject. In the
    // other order the vacated area would not be repainted.
    StretchByCell(world, cell);
    m_SelectObjectList.RemoveFromSelectedList(&cell);
    m_pViewport->RemoveObject(cell);
}

// Only styles 1 and 2 decide here: 2 forces wireframe and 1 forces solid. Any other value,
// including an unreadable one, leaves the flag as the caller set it.
void CLayout::ApplyFixtureDisplayStyle(const CCubeCell& cell)
{
    const HL_TYPE level = cell.GetHierarchyLevel();
    if (level != HL_FIXTURE && level != HL_SUBFIXTURE)
        return;
    const long style = UpdateField(cell, 174);
    if (style == 2)
        m_pViewport->SetFlag(&cell, VSA_WIREFRAME, 1);
    else if (style == 1)
        m_pViewport->SetFlag(&cell, VSA_WIREFRAME, 0);
}

void CLayout::AddObjectForUpdate(const CCubeCell& cell)
{
    m_pViewport->AddObject(cell);
    m_pViewport->SetFlag(&cell, VSA_PATTERN, UpdateField(cell, 89) != 0);
    // The view's default comes first and the fixture's own style second, so that the style wins. A
    // fixture of style 1 in a view that goes below fixture level is set to wireframe here and back
    // to solid by the next call.
    if (cell.GetHierarchyLevel() == HL_FIXTURE && m_nCurrentLevel > HL_FIXTURE && !m_bSolidFixtures)
        m_pViewport->SetFlag(&cell, VSA_WIREFRAME, 1);
    ApplyFixtureDisplayStyle(cell);
}

// Matters only for fixtures and subfixtures in a view that goes below fixture level, where what
// hangs on the fixture has to be repainted with it. UpdateChangeItem calls it with 0 before the
// object is updated and with 1 afterwards, so both the old and the new extent end up in the box.
void CLayout::StretchWithSubtree(MBoundingRect& world, const CCubeCell& cell, int update)
{
    const HL_TYPE level = cell.GetHierarchyLevel();
    if ((level != HL_FIXTURE && level != HL_SUBFIXTURE) || m_nCurrentLevel <= HL_FIXTURE)
        return;
    const auto* pShelf = dynamic_cast<const CFixtureLocCell*>(&cell);
    if (pShelf && CAppOptions::ViewStackLimitLineOn() && pShelf->IsShelfWithStackHeightLimit())
        m_pViewport->AddStackLimitLineToBR(pShelf, world);
    GetHierarchicalUpdateRect(&cell, world, update);
}

// A view rooted above section level takes cells of exactly its current level. Other views take
// every level down to the current one.
bool CLayout::PassesAddLevelTest(const CCubeCell& cell) const
{
    const HL_TYPE level = cell.GetHierarchyLevel();
    return m_nRootLevel < HL_SECTION ? level == m_nCurrentLevel : level <= m_nCurrentLevel;
}

// A missing or null value becomes -2000.0. The result goes into the caller's member through the
// reference, and then into the matching side view of the frame, whose viewport is made anew.
void CLayout::ReadSideCut(const CCubeCell& cell, WORD field, double& cut, LAYOUTPOS position)
{
    const WORD mapped = CFieldIdConv::AppField2MapField(field, HL_SECTION, ENTITY_LOCATION);
    CDV value;
    cut = cell.GetValue(mapped, &value) && !value.IsNull() ? cell.GetDoubleValue(mapped) : -2000.0;
    auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame());
    CLayout* pSide = pFrame ? (position == LAYOUTPOS_LEFT ? pFrame->m_pSideView2 : pFrame->m_pSideView1) : nullptr;
    // When the side view itself handles the change, its cut was already written through the
    // reference, so it is skipped here and does not replace its own viewport in the middle of the
    // update.
    if (pSide && pSide != this) {
        (position == LAYOUTPOS_LEFT ? pSide->m_dSideCut2 : pSide->m_dSideCut1) = cut;
        pSide->MakeNewViewport();
    }
}

// Brings the view in line with one changed cell. The stages run in order: lock pattern, title and
// side cuts; the placing fields; a new parent; then the object itself and its wireframe flag. The
// box collects old and new places through all of them and joins the pending rectangle once, at the
// end.
void CLayout::UpdateChangeItem(const CRequest& request, int i, bool& rebuild)
{
    const CCubeCell* pCell = request.GetOldCell(i);
    if (!pCell)
        return;
    MBoundingRect world;
    // Whether the view shows the cell is read once, and again only when the item changes what
    // it depends on (placed, removed, the parent).
    BOOL shown = VisibleInSideView(pCell);
    const bool showChanges = request.HasNewField(i, 439) || request.HasNewField(i, 78);
    if (shown || pCell == m_pRootCell) {
        // ReplayHistory sets this flag when it undoes a lock, unlock or delete, and clears it when
        // it undoes another command. A redo leaves it as it was.
        if (m_bRefreshMLPLock)
            m_pViewport->SetFlag(pCell, VSA_PATTERN, UpdateField(*pCell, 89) != 0);
        if (request.HasNewField(i, 80))
            SetTitle(m_pRootCell);
        if (request.HasNewField(i, 85))
            ReadSideCut(*pCell, 85, m_dSideCut2, LAYOUTPOS_LEFT);
        if (request.HasNewField(i, 86))
            ReadSideCut(*pCell, 86, m_dSideCut1, LAYOUTPOS_RIGHT);
    }
    if (showChanges) {
        if (UnplacedProduct(*pCell) || UpdateField(*pCell, 78) != 0) {
            DropViewObject(*pCell, world);
        } else if (shown && !m_pViewport->ViewObject(pCell)) {
            AddObjectForUpdate(*pCell);
            StretchByCell(world, *pCell);
        }
        rebuild = rebuild || SideRebuildNeeded(*pCell);
    }
    // The root's own change (its overlay link, side cuts) keeps it where the view shows it.
    if (request.GetNewParent(i) && pCell != m_pRootCell) {
        const HL_TYPE level = pCell->GetHierarchyLevel();
        // The parent chain is read as it stands now, so this tells a cell moved into this view's
        // root, or within it, from one moved out of it.
        if (LiesUnder(*pCell, m_pRootCell)) {
            if (shown && !m_pViewport->ViewObject(pCell)) {
                AddObjectForUpdate(*pCell);
                if (level == HL_SUBFIXTURE) {
                    POSITION pos = nullptr;
                    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos))
                        if (const auto* pChild = dynamic_cast<const CCubeCell*>(p); pChild && VisibleInSideView(pChild))
                            m_pViewport->AddObject(*pChild);
                }
            }
        } else if (m_pViewport->ViewObject(pCell)) {
            // When a subfixture leaves the root, its direct children are dropped with it and their
            // areas join the same box.
            if (level == HL_SUBFIXTURE) {
                POSITION pos = nullptr;
                for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos))
                    if (const auto* pChild = dynamic_cast<const CCubeCell*>(p))
                        DropViewObject(*pChild, world);
            }
            DropViewObject(*pCell, world);
        }
    }
    if (m_pViewport->ViewObject(pCell)) {
        // The old place, the object rebuilt, and the new place.
        StretchByCell(world, *pCell);
        // A type 2 fixture with a change in one of these fields needs its products refreshed. The
        // cell is only noted here and OnUpdate refreshes it after the last item. There is one
        // slot, so with several such fixtures in a request the last one is kept.
        if ((pCell->GetHierarchyLevel() == HL_FIXTURE || pCell->GetHierarchyLevel() == HL_SUBFIXTURE) &&
            UpdateField(*pCell, 25) == 2)
            for (WORD field : {305, 307, 308, 306, 309})
                if (request.HasNewField(i, field)) {
                    m_pProductRefreshTarget = pCell;
                    break;
                }
        // This must run before UpdateObject, while the view still holds the old geometry.
        // Otherwise a moved fixture would leave its old picture behind.
        StretchWithSubtree(world, *pCell, 0);
        if (shown || pCell == m_pRootCell) {
            m_pViewport->UpdateObject(*pCell);
            StretchByCell(world, *pCell);
            StretchWithSubtree(world, *pCell, 1);
        } else {
            // The cell is in the view but no longer visible in it. Dropping the object also adds
            // the place it leaves to the box.
            DropViewObject(*pCell, world);
        }
        rebuild = rebuild || SideRebuildNeeded(*pCell);
    } else if (shown) {
        AddObjectForUpdate(*pCell);
        StretchByCell(world, *pCell);
        rebuild = rebuild || SideRebuildNeeded(*pCell);
    }
    // ApplyFixtureDisplayStyle leaves style 0 alone, so a change back to 0 has to work out the
    // default here. Style 2 gives 1 and style 1 gives 0. Style 0 gives 1 in wireframe mode. In
    // other modes a style 0 fixture gives 0 if the view stops at fixture level or draws fixtures
    // solid, and 1 otherwise, while a style 0 cell of another level gives 0.
    if (request.HasNewField(i, 174) && pCell != m_pRootCell && m_pViewport->ViewObject(pCell)) {
        const long style = UpdateField(*pCell, 174);
        int frame = 0;
        if (style == 2)
            frame = 1;
        else if (style == 0 && m_nViewMode == LAYOUT_VIEW_WIREFRAME)
            frame = 1;
        else if (style == 0 && pCell->GetHierarchyLevel() == HL_FIXTURE)
            frame = !(m_nCurrentLevel == HL_FIXTURE || m_bSolidFixtures);
        m_pViewport->SetFlag(pCell, VSA_WIREFRAME, frame);
        StretchByCell(world, *pCell);
    }
    UniteUpdateRect(world);
}

bool CLayout::SideRebuildNeeded(const CCubeCell& cell) const
{
    // Only a side view rebuilds on a shelf or base: the main view is not asked.
    return m_nSideViewPos != LAYOUTPOS_MAIN && NeedsSideRebuild(cell);
}

// Shared by added cells and by the children of a restored one. The root cell itself does not pass,
// because LiesUnder starts at the parent. Field 78 is not looked at here, so the restore path
// tests it separately.
bool CLayout::PassesAddTests(const CCubeCell& cell) const
{
    if (cell.GetPrimaryEntity() & 0x1)
        return false;
    if (!LiesUnder(cell, m_pRootCell) || !PassesAddLevelTest(cell) || UnplacedProduct(cell))
        return false;
    return m_nSideViewPos == LAYOUTPOS_MAIN || VisibleInSideView(&cell);
}

void CLayout::UpdateAddItem(const CRequest& request, int i, bool& rebuild)
{
    const CCubeCell* pCell = request.GetNewCell(i);
    if (!pCell || !PassesAddTests(*pCell))
        return;
    // The flag is only ever raised, so one shelf or base among the items is enough to rebuild a
    // side view after the loop.
    rebuild = rebuild || SideRebuildNeeded(*pCell);
    AddObjectForUpdate(*pCell);
    MBoundingRect world;
    StretchByCell(world, *pCell);
    UniteUpdateRect(world);
}

void CLayout::UpdateDeleteItem(const CRequest& request, int i, bool& rebuild)
{
    const CCubeCell* pCell = request.GetOldCell(i);
    if (!pCell)
        return;
    // The selection is cleaned even when the view has no object for the cell, so that it does not
    // keep a deleted cell.
    m_SelectObjectList.RemoveFromSelectedList(pCell);
    MBoundingRect world;
    if (m_pViewport->ViewObject(pCell)) {
        DropViewObject(*pCell, world);
        rebuild = rebuild || SideRebuildNeeded(*pCell);
        // The children come from the request, not from the cell's own child list. They are visited
        // only if the view was showing the deleted cell.
        const CObList& children = request.GetOldChildren(i);
        for (POSITION pos = children.GetHeadPosition(); pos;) {
            const auto* pChild = dynamic_cast<const CCubeCell*>(children.GetNext(pos));
            if (!pChild)
                continue;
            m_SelectObjectList.RemoveFromSelectedList(pChild);
            if (m_pViewport->ViewObject(pChild)) {
                DropViewObject(*pChild, world);
                rebuild = rebuild || SideRebuildNeeded(*pChild);
            }
        }
    }
    UniteUpdateRect(world);
}

// Shows an undeleted cell again. A cascade restore brings back the whole subtree through
// RestoreCascade. A cell restored alone, or one that is the parent peg of its collection, is added
// here with its direct children.
void CLayout::UpdateRestoreItem(const CRequest& request, int i, bool& rebuild)
{
    const CCubeCell* pCell = request.GetOldCell(i);
    if (!pCell || (pCell->GetPrimaryEntity() & 0x1) || request.GetRootContainer() != m_pRootCell ||
        !PassesAddLevelTest(*pCell) || UnplacedProduct(*pCell) || UpdateField(*pCell, 78) != 0)
        return;
    const std::unique_ptr<CPegCollection> pPegs(CPegCollection::Create(pCell));
    const bool parentPeg = pPegs && pPegs->GetParentPeg() == pCell;
    // A parent peg takes the single path even when the item is marked as a cascade.
    if (!parentPeg && request.IsCascade(i)) {
        if (RestoreCascade(pCell, m_nCurrentLevel))
            rebuild = true;
        return;
    }
    if (!VisibleInSideView(pCell))
        return;
    AddObjectForUpdate(*pCell);
    MBoundingRect world;
    StretchByCell(world, *pCell);
    // Restored alone, the cell is shown with the children its delete moved up and its undelete
    // took back; the delete took their objects out of the view.
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(p);
        // Children the view already shows are skipped, so they are not added a second time.
        if (!pChild || m_pViewport->ViewObject(pChild) || !PassesAddTests(*pChild) || UpdateField(*pChild, 78) != 0)
            continue;
        AddObjectForUpdate(*pChild);
        StretchByCell(world, *pChild);
    }
    UniteUpdateRect(world);
    rebuild = rebuild || SideRebuildNeeded(*pCell);
}

// Adds the cell and then its descendants down to the given level, each one putting its own area
// into the pending rectangle. A cell below that level ends its branch. The result is TRUE if any
// cell added on the way calls for a side view rebuild.
BOOL CLayout::RestoreCascade(const CCubeCell* pCell, HL_TYPE level)
{
    if (!pCell || pCell->GetHierarchyLevel() > level || !m_pViewport)
        return FALSE;
    BOOL result = SideRebuildNeeded(*pCell) ? TRUE : FALSE;
    m_pViewport->AddObject(*pCell);
    if (pCell->GetHierarchyLevel() == HL_FIXTURE && m_nCurrentLevel > HL_FIXTURE && !m_bSolidFixtures)
        m_pViewport->SetFlag(pCell, VSA_WIREFRAME, 1);
    MBoundingRect world;
    StretchByCell(world, *pCell);
    UniteUpdateRect(world);
    POSITION pos = nullptr;
    for (CRelative* p = pCell->GetFirstChild(pos); p; p = pCell->GetNextChild(pos)) {
        const auto* pChild = dynamic_cast<const CCubeCell*>(p);
        // The recursive call stands in the condition, so every child is visited even after the
        // result has become TRUE.
        if (pChild && pChild->GetHierarchyLevel() <= level && RestoreCascade(pChild, level))
            result = TRUE;
    }
    return result;
}

void CLayout::ReloadHighlightSet(long id)
{
    // A side view borrows its main view's set: the main view reloads it for both, so that the
    // side view never keeps a set nobody deletes, nor the old set's highlight once it is gone.
    if (!OwnsConfigurationSets())
        return;
    CLayoutShell* pShell = CLayoutShell::FromApp();
    CCfgMgr* pCfgMgr = pShell ? pShell->GetCfgMgr() : nullptr;
    // The old pointer serves twice: it finds the side views that still borrow this set, and it is
    // deleted at the end. The delete must come last, since until TakeHighlightSet has run, a
    // viewport may still have a highlight of the old set attached.
    CHighlightSet* pOld = m_pHighlightSet;
    CHighlightSet* pNew = pCfgMgr ? pCfgMgr->GetHighlightSet(id) : nullptr;
    TakeHighlightSet(pNew);
    if (auto* pFrame = dynamic_cast<CMDILayoutWnd*>(GetParentFrame()))
        for (CLayout* pSide : {pFrame->m_pSideView2, pFrame->m_pSideView1})
            if (pSide && pSide != this && pSide->m_pHighlightSet == pOld)
                pSide->TakeHighlightSet(pNew);
    delete pOld;
}

void CLayout::TakeHighlightSet(CHighlightSet* pSet)
{
    // The highlight is detached before the set is exchanged. If the new set is null or has none
    // for the current level, the viewport stays without a highlight.
    if (m_pViewport)
        m_pViewport->Attach()(static_cast<const FHighlight*>(nullptr));
    m_pHighlightSet = pSet;
    FHighlight* pHighlight = nullptr;
    if (m_pViewport && m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nCurrentLevel, pHighlight) && pHighlight)
        m_pViewport->Attach()(pHighlight);
    if (m_pViewport && m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    Invalidate(TRUE);
    PaintChangesNow();
}

// The framework calls this for every change of the document. Hints about bulk changes, levels and
// highlight sets are handled first and return early. A request is then worked through item by
// item, which fills the pending rectangle and the rebuild flag, and the invalidating and painting
// follow once for all items.
void CLayout::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    (void)pSender;
    // The item handlers called below use m_pViewport without testing it, so this check has to stay
    // in front of them.
    if (!m_pViewport || !::IsWindow(GetSafeHwnd()))
        return;
    const long hint = static_cast<long>(lHint);
    if (hint == 1)
        return;
    if (hint == HINT_BULK_BEGIN || hint == HINT_BULK_END) {
        // Only the view whose root is the cell passed along reacts to the start and end of a bulk
        // change.
        if (!pHint || pHint != static_cast<const CObject*>(m_pRootCell))
            return;
        // While this is set, requests still update the objects and invalidate their areas, but
        // painting waits and the pending rectangle keeps growing. The end hint paints once and
        // clears it.
        m_bDeferUpdate = hint == HINT_BULK_BEGIN;
        if (hint == HINT_BULK_END) {
            PaintChangesNow();
            m_UpdateRect.SetRectEmpty();
        }
        return;
    }
    // The level is coded in the hint as an offset of 0 to 10: HINT_LEVEL_REDRAW + 3 reaches only
    // views whose current level is 3. Of these, only a view with grid lines, looking straight down
    // and not turned, is redrawn.
    if (hint >= HINT_LEVEL_REDRAW && hint <= HINT_LEVEL_REDRAW + 10) {
        if (hint - HINT_LEVEL_REDRAW == static_cast<long>(m_nCurrentLevel) && m_bGridLines &&
            m_nViewAngle == LAYOUT_ANGLE_TOP && m_pViewport->GetCameraPitch() == 90.0f &&
            m_pViewport->GetCameraYaw() == 0.0f) {
            if (m_bUsingTalu)
                m_pViewport->SetTaluSceneGraphDirty(1);
            Invalidate(TRUE);
            PaintChangesNow();
        }
        return;
    }
    if (hint >= HINT_LEVEL_REFRESH && hint <= HINT_LEVEL_REFRESH + 10) {
        if (hint - HINT_LEVEL_REFRESH == static_cast<long>(m_nCurrentLevel))
            OnViewRefresh();
        return;
    }
    if (m_bLabels)
        AttachLabelsToViewport();
    auto* pRequest = dynamic_cast<CRequest*>(pHint);
    if (m_bHighlighting || !IsRequestAppliedHint(hint)) {
        // Without an object the hint number is taken as the ID of a highlight set, and only a view
        // using that set reloads it.
        if (!pHint) {
            if (m_pHighlightSet && hint == m_pHighlightSet->GetID())
                ReloadHighlightSet(hint);
            return;
        }
        // The highlight is attached anew before the items are handled.
        m_pViewport->Attach()(static_cast<const FHighlight*>(nullptr));
        FHighlight* pHighlight = nullptr;
        if (m_pHighlightSet && m_pHighlightSet->GetHighlight(m_nCurrentLevel, pHighlight) && pHighlight)
            m_pViewport->Attach()(pHighlight);
    }
    bool rebuild = false;
    // Cleared for each update, so that a fixture noted by an earlier request is not refreshed
    // again.
    m_pProductRefreshTarget = nullptr;
    std::vector<const CCubeCell*> widthChanged;
    if (pRequest) {
        for (int i = 0; i < pRequest->GetCount(); ++i) {
            // Only the main view gathers these cells, so side views do not start the repacking as
            // well.
            if (pRequest->GetType(i) == REQITEM_CHANGE && pRequest->HasNewField(i, 17) && pRequest->GetOldCell(i) &&
                m_nSideViewPos == LAYOUTPOS_MAIN)
                widthChanged.push_back(pRequest->GetOldCell(i));
            switch (pRequest->GetType(i)) {
            case REQITEM_CHANGE: UpdateChangeItem(*pRequest, i, rebuild); break;
            case REQITEM_ADD: UpdateAddItem(*pRequest, i, rebuild); break;
            case REQITEM_DELETE: UpdateDeleteItem(*pRequest, i, rebuild); break;
            case REQITEM_RESTORE: UpdateRestoreItem(*pRequest, i, rebuild); break;
            default: break;
            }
        }
    }
    // The add-product dialog's next product goes right of the one just added.
    if (m_pAddProductDlg && m_pAddProductDlg->GetWindow()->IsWindowVisible())
        m_pAddProductDlg->CalcNextInsertionPt();
    // Runs after the loop, when all items of the request have reached the view.
    if (m_pProductRefreshTarget)
        RefreshProducts(const_cast<CCubeCell*>(m_pProductRefreshTarget), 0);
    m_pViewport->SetPartialRedraw(0);
    m_pViewport->SetOffscreenDirty(true);
    if (m_bUsingTalu)
        m_pViewport->SetTaluSceneGraphDirty(1);
    // A new viewport replaces the whole picture, so the pending rectangle is not needed in this
    // case.
    if (rebuild && m_nSideViewPos != LAYOUTPOS_MAIN) {
        MakeNewViewport();
        Invalidate(TRUE);
    } else if (!m_UpdateRect.IsRectEmpty() && m_bUsingTalu) {
        // The rectangle is measured in the flat drawing's projection, not the scene's, and a
        // change can move the scene's fit and light: the whole picture is drawn again.
        CRect client;
        GetClientRect(&client);
        Invalidate(TRUE);
        m_InvalidatedRects.push_back(client);
    } else if (!m_UpdateRect.IsRectEmpty()) {
        // Only the changed area is invalidated. It is also recorded in m_InvalidatedRects.
        InvalidateRect(&m_UpdateRect, TRUE);
        m_InvalidatedRects.push_back(m_UpdateRect);
    }
    if (!m_bDeferUpdate) {
        // With this hint the invalidated area is left for the next ordinary paint message. The
        // pending rectangle is cleared all the same, because its area has already been
        // invalidated.
        if (hint != HINT_REQUEST_APPLIED_NO_PHYSICAL)
            PaintChangesNow();
        m_UpdateRect.SetRectEmpty();
    }
    // A member's new width packs its section again, once this change is shown.
    for (const CCubeCell* pCell : widthChanged)
        AssociateChangedWidth(pCell);
}

// --- Undo and redo ----------------------------------------------------------------------------

void CLayout::ReplayHistory(bool undo)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    CCommandHistory* pHistory = pDoc ? pDoc->GetHistory() : nullptr;
    CUserCommand* pCommand = pHistory ? (undo ? pHistory->GetUndoCommand() : pHistory->GetRedoCommand()) : nullptr;
    if (!pCommand) {
        // There is no document, no history or nothing to replay. This leaves before any flag is
        // touched.
        MessageBeep(0xFFFFFFFF);
        return;
    }
    CWaitCursor wait;
    int& bulk = AppFlag(false);
    int& moving = AppFlag(true);
    bulk = 1;
    switch (GroupOf(pCommand->GetName())) {
    case ReplayGroup::Moves:
        // A move may send many updates. With m_bDeferUpdate set they are painted together after
        // the step instead of one by one.
        moving = 1;
        m_bUndoReplay = 1;
        m_bDeferUpdate = 1;
        if (undo)
            m_bRefreshMLPLock = 0;
        break;
    case ReplayGroup::LocksAndDeletions:
        m_bUndoReplay = 1;
        m_bDeferUpdate = 1;
        if (undo)
            m_bRefreshMLPLock = 1;
        break;
    case ReplayGroup::Other:
        // Other commands are not deferred, so OnUpdate paints their changes as they arrive.
        moving = 0;
        m_bUndoReplay = 0;
        if (undo)
            m_bRefreshMLPLock = 0;
        break;
    }
    const int done = undo ? pHistory->UndoCommand() : pHistory->RedoCommand();
    if (done && undo)
        SetPaletteNormal();
    // Both flags go on every way out, a failed step included: left set they would silence the
    // view's later updates.
    m_bUndoReplay = 0;
    moving = 0;
    // True for the moves, locks and deletions prepared above. The gathered changes are painted now
    // and the rectangle is cleared, so that the next update starts with an empty one.
    if (m_bDeferUpdate) {
        PaintChangesNow();
        m_bDeferUpdate = 0;
        m_UpdateRect.SetRectEmpty();
    }
    // Sent after the deferral has ended, so that this view handles it as an ordinary update. The
    // bulk-change flag is still 1 while the views are told, and is cleared last.
    pDoc->UpdateAllViews(nullptr, HINT_DOC_CHANGED, nullptr);
    bulk = 0;
}

void CLayout::OnEditUndo() { ReplayHistory(true); }

void CLayout::OnEditRedo() { ReplayHistory(false); }

void CLayout::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    // Without a document a null history is passed on. The last argument is TRUE for the undo item
    // and FALSE for the redo item.
    UpdateUndoRedoMenuItem(pCmdUI, pDoc ? pDoc->GetHistory() : nullptr, TRUE);
}

void CLayout::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    UpdateUndoRedoMenuItem(pCmdUI, pDoc ? pDoc->GetHistory() : nullptr, FALSE);
}
