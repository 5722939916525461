// The cube's editing operations (add, delete, undelete, modify, link) and its plane views.
#include "Cube.h"

#include "CubeCell.h"
#include "MarketType.h"
#include "Plane.h"
#include "PlaneView.h"
#include "StoredCellList.h"
#include "StoredDataList.h"

#include "EntityBits.h"

#include "AppOptions.h"
#include "DataDef.h"
#include "LorvantiDb.h"

#include "FieldIdConv.h"
#include "MapRules.h"
#include "SchemaMapping.h"

#include "SortDef.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Changes the cells of a cube and keeps the plane views in step with them. An edit first finds the
// cube of the cell's level, and mostly the master cell there, then changes state and parent and
// updates the views that show the cell. Delete and undelete are mirror images: the delete saves
// state and parent and records which children it moved up, and the undelete reads these back. The
// views belong to the cube, kept in one list per plane type, and are shared and released by an
// access count.
const CSchemaMapping* MapOf(CLorvantiDb* pDb)
{
    return pDb && pDb->GetMap() ? pDb->GetMap() : CSchemaMapping::GetCurrent();
}

// The children of a cell taken before they move.
std::vector<CCubeCell*> ChildrenOf(const CCubeCell* pCell)
{
    // A copy is needed because SetParent changes the very child list that a direct walk would be
    // following.
    std::vector<CCubeCell*> children;
    POSITION pos = nullptr;
    for (CRelative* pChild = pCell->GetFirstChild(pos); pChild; pChild = pCell->GetNextChild(pos)) {
        if (auto* pChildCell = dynamic_cast<CCubeCell*>(pChild))
            children.push_back(pChildCell);
    }
    return children;
}

}  // namespace

// Returns the cell that the master list holds, which can be another one than the cell passed in.
// Only when the passed cell itself was taken does it get its parent and enter the views, so
// callers should go on with the returned cell. Null means no cell was given or no cube exists for
// its level.
CCubeCell* CCube::AddCell(CCubeCell* pCell, CCubeCell* pParent)
{
    if (!pCell)
        return nullptr;
    pCell->BeginUpdate();
    CCubeCell* pRegistered = nullptr;
    if (CCube* pCube = GetCubeOfLevel(pCell->GetHierarchyLevel())) {
        pRegistered = pCube->AddCellToMasterCellList(pCube->GetMasterCellList(pCell->GetPrimaryEntity()), pCell, 1);
        if (pRegistered == pCell) {
            pCell->SetParent(pParent, 1);
            pCube->AddToViews(pCell);
            pCube->AddToChildViews(pCell);
        }
    }
    pCell->EndUpdate();
    return pRegistered;
}

CCubeCell* CCube::AddCell(CCubeCell* pCell)
{
    return AddCell(pCell, pCell ? GetParentCell(pCell) : nullptr);
}

// Only the first rule in the list counts. Rule 1 deletes the children along with the cell, rule 2
// moves them up to the cell's parent, and any other value, such as the 0 given without a map or
// rules, leaves them where they are.
int CCube::DeleteRule(const CCubeCell* pCell) const
{
    const CSchemaMapping* pMap = MapOf(m_pDb);
    const CObList* pRules = pMap ? pMap->GetDelRules(pCell->GetHierarchyLevel(), pCell->GetPrimaryEntity()) : nullptr;
    if (!pRules || pRules->IsEmpty())
        return 0;
    return static_cast<const CMapDelRule*>(pRules->GetHead())->GetRule();
}

void CCube::MoveChildrenUp(CCubeCell* pMaster)
{
    // When the cell has no parent this is null, and the children are left without one too.
    auto* pParent = dynamic_cast<CCubeCell*>(pMaster->GetParent());
    std::vector<const CRelative*> moved;
    for (CCubeCell* pChild : ChildrenOf(pMaster)) {
        pChild->SetParent(pParent, 1);
        moved.push_back(pChild);
    }
    // Drops an older record first, so that a cell has at most one entry however often it is
    // deleted and restored.
    ForgetMovedChildren(pMaster);
    if (!moved.empty())
        m_movedChildren.emplace_back(pMaster, std::move(moved));
}

// Hands the record over and removes it in one step; the result is empty when the cell has none.
std::vector<const CRelative*> CCube::ForgetMovedChildren(const CCubeCell* pMaster)
{
    auto found = std::find_if(m_movedChildren.begin(), m_movedChildren.end(),
                              [pMaster](const auto& entry) { return entry.first == pMaster; });
    if (found == m_movedChildren.end())
        return {};
    // Moved out before the erase, which destroys the entry.
    std::vector<const CRelative*> moved = std::move(found->second);
    m_movedChildren.erase(found);
    return moved;
}

// The children the delete moved up that still stand under the cell's parent go back under the
// cell; one moved elsewhere since stays where it is now.
void CCube::TakeBackMovedChildren(CCubeCell* pMaster)
{
    // The record is used up here even when the cell has no parent and nothing can be taken back.
    const std::vector<const CRelative*> moved = ForgetMovedChildren(pMaster);
    auto* pParent = dynamic_cast<CCubeCell*>(pMaster->GetParent());
    if (moved.empty() || !pParent)
        return;
    for (CCubeCell* pChild : ChildrenOf(pParent)) {
        // Say the delete of P moved A and B up to G, and A was then put under H. The walk over G's
        // children finds only B, so B returns to P and A stays under H. The recorded pointers are
        // compared but never followed.
        if (pChild != pMaster && std::find(moved.begin(), moved.end(), pChild) != moved.end())
            pChild->SetParent(pMaster, 1);
    }
}

// The master cell under the cell's primary key in the cube of its level (pCube), or null.
CCubeCell* CCube::MasterOfCell(const CCubeCell* pCell, CCube*& pCube) const
{
    // Set on every path, to null when there is no cell or no cube. A master returned from here
    // means that pCube is set too, so callers need to test only the master.
    pCube = pCell ? GetCubeOfLevel(pCell->GetHierarchyLevel()) : nullptr;
    return pCube ? pCube->FindMasterCell(pCell, KEYSEARCH_PRIMARY) : nullptr;
}

// The delete of a cell and, by its rule, of its subtree; detach: the cell also leaves its
// parent (the top of the delete), keeping it for undo.
void CCube::DeleteCell(CCubeCell* pCell)
{
    CCube* pCube = nullptr;
    CCubeCell* pMaster = MasterOfCell(pCell, pCube);
    if (!pMaster)
        return;
    // Has to run while the cell still has its parent, because rule 2 moves the children to that
    // parent.
    pCube->CascadeDeleteCell(pMaster);
    // The parent must be saved before the next line clears it; RestoreParent in the undelete
    // relies on it.
    pMaster->SaveParent();
    pMaster->SetParent(nullptr, 1);
}

// Leaves the cell under its parent; only DeleteCell detaches, and only the top one. The subtree
// below therefore stays connected, and the undelete can walk down it again.
void CCube::CascadeDeleteCell(CCubeCell* pCell)
{
    CCube* pCube = nullptr;
    CCubeCell* pMaster = MasterOfCell(pCell, pCube);
    if (!pMaster)
        return;
    int rule = pCube->DeleteRule(pMaster);
    if (rule == 1) {
        // Each child is looked up again in the cube of its own level, and its own rule then
        // decides about its children.
        for (CCubeCell* pChild : ChildrenOf(pMaster))
            pCube->CascadeDeleteCell(pChild);
    } else if (rule == 2) {
        pCube->MoveChildrenUp(pMaster);
    }
    // Kept before it is overwritten, so that a cell changed before the delete is changed again,
    // not merely present, after the undelete.
    pMaster->SaveCellState();
    pMaster->SetCellState(CELL_DELETED);
    pCube->RemoveFromViews(pMaster);
    pCube->RemoveFromChildViews(pMaster);
}

void CCube::UnDeleteCell(CCubeCell* pCell)
{
    if (pCell && pCell->GetCellState() == CELL_DELETED)
        UnDeleteMaster(pCell, 0);
}

void CCube::CascadeUnDeleteCell(CCubeCell* pCell)
{
    UnDeleteMaster(pCell, 1);
}

// The cascade and the plain undelete alternate down a subtree deleted by rule 1: the cascade
// acts on any cell, the plain one only on a cell in the deleted state; each hands the children
// to the other.
void CCube::UnDeleteMaster(CCubeCell* pCell, int cascade)
{
    CCube* pCube = nullptr;
    CCubeCell* pMaster = MasterOfCell(pCell, pCube);
    if (!pMaster)
        return;
    // Comes before the view calls at the end, since AddToViewList passes over a cell that is still
    // marked deleted.
    pMaster->RestoreCellState();
    // Also needed before TakeBackMovedChildren, which searches for the moved children under the
    // restored parent.
    pMaster->RestoreParent();
    int rule = pCube->DeleteRule(pMaster);
    if (rule == 1) {
        for (CCubeCell* pChild : ChildrenOf(pMaster)) {
            if (cascade)
                pCube->UnDeleteCell(pChild);
            else
                pCube->CascadeUnDeleteCell(pChild);
        }
    } else if (rule == 2) {
        pCube->TakeBackMovedChildren(pMaster);
    }
    pCube->AddToChildViews(pMaster);
    pCube->AddToViews(pMaster);
}

void CCube::ModifyCell(CCubeCell* pCell, const CCubeCell* pNewValues, CCubeCell* pNewParent)
{
    if (!pCell)
        return;
    // Only a move to another, non-null parent takes the cell out of the child views and puts it
    // back; a change of values alone leaves its place there as it is.
    bool leftChildViews = pNewParent && pNewParent != pCell->GetParent();
    // Done while the cell still has its old parent; it is added again below once the new parent is
    // set.
    if (leftChildViews)
        RemoveFromChildViews(pCell);
    pCell->BeginUpdate();
    if (pNewValues)
        *pCell += *pNewValues;
    pCell->SetParent(pNewParent, 1);
    pCell->EndUpdate();
    if (leftChildViews)
        AddToChildViews(pCell);
}

// The position is turned into a cell and passed on; a missing plane does nothing, and neither does
// a position that gives no cell.
void CCube::ModifyCell(CPlane* pPlane, POSITION pos, const CCubeCell* pNewValues, CCubeCell* pNewParent)
{
    if (pPlane)
        ModifyCell(pPlane->GetCell(pos), pNewValues, pNewParent);
}

// Links the cell with the cells its foreign keys name, as far as these are already loaded. A key
// whose cube, list or target cell does not exist, or that cannot be built from the cell, is
// skipped.
void CCube::UpdateForeignLinks(CCubeCell* pCell)
{
    const CSchemaMapping* pMap = MapOf(m_pDb);
    if (!pCell || !pMap)
        return;
    HL_TYPE level = pCell->GetHierarchyLevel();
    DWORD primary = pCell->GetPrimaryEntity();
    CObList keys;
    pMap->GetForeignKeysFrom(level, primary, keys);
    for (POSITION pos = keys.GetHeadPosition(); pos;) {
        auto* pKey = static_cast<const CMapForeignKey*>(keys.GetNext(pos));
        DWORD foreignEntity = pKey->GetForeignEntity();
        HL_TYPE target = level;
        // Most keys point to a cell of the same level. For a market roll or history cell the
        // merchandise tree is the exception: the value of its field 34 decides the level to
        // search.
        if (foreignEntity == ENTITY_MERCH_TREE && (primary == ENTITY_MARKET_ROLL || primary == ENTITY_HISTORY))
            target = GetMarketLevel(pCell->GetIntValue(CFieldIdConv::AppField2MapField(34, level, 0)));
        CCube* pCube = GetCubeOfLevel(target);
        CStoredCellList* pList = pCube ? pCube->GetMasterCellList(foreignEntity) : nullptr;
        CString key;
        if (!pList || !pCell->CreateForeignKey(foreignEntity, key))
            continue;
        CCubeCell* pOther = pList->FindCell(key, KEYSEARCH_PRIMARY);
        if (!pOther)
            continue;
        // Linked from both sides, so that either cell can reach the other.
        pCell->UpdateLinkTo(pOther, 0, 0);
        pOther->UpdateLinkTo(pCell, 0, 0);
    }
}

// Serves market roll and history cells only. It looks for the location in this cube alone and,
// unlike UpdateForeignLinks, links from the given cell's side only.
void CCube::UpdateLinksToExistingCells(CCubeCell* pCell)
{
    if (!pCell || (pCell->GetPrimaryEntity() != ENTITY_MARKET_ROLL && pCell->GetPrimaryEntity() != ENTITY_HISTORY))
        return;
    CString key;
    CStoredCellList* pList = GetMasterCellList(ENTITY_LOCATION);
    if (!pList || !pCell->CreateForeignKey(ENTITY_LOCATION, key))
        return;
    if (CCubeCell* pLocation = pList->FindCell(key, KEYSEARCH_PRIMARY))
        pCell->UpdateLinkTo(pLocation, 0, 0);
}

CPtrList* CCube::ViewList(PLANE_TYPE type) const
{
    void* pList = nullptr;
    return m_planeViews.Lookup(static_cast<DWORD>(type), pList) ? static_cast<CPtrList*>(pList) : nullptr;
}

CPlaneView* CCube::CreatePlaneView(PLANE_TYPE type, const CPlaneSel* pSel, const CViewCfg* pCfg,
                                   const CFilterExp* pFilter, HL_TYPE level)
{
    CViewCfg cfg;
    if (pCfg)
        cfg = *pCfg;
    // Works on the local copy, so the caller's configuration does not gain the default fields.
    AddDefaultFields(cfg);
    auto* pView = new CPlaneView(m_pDb, type, CreatePlane(type), pSel, &cfg, pFilter, level, CAppOptions::AllChildren());
    CPtrList* pList = ViewList(type);
    if (!pList) {
        pList = new CPtrList;
        m_planeViews.SetAt(static_cast<DWORD>(type), pList);
    }
    // From here on the cube owns the view; ReleasePlaneView or FreeViews deletes it.
    pList->AddTail(pView);
    return pView;
}

// Returns the first view of the type that matches and creates none; null tells the caller that a
// new one is needed.
CPlaneView* CCube::GetPlaneView(PLANE_TYPE type, const CPlaneSel* pSel, const CFilterExp* pFilter, HL_TYPE level) const
{
    CPtrList* pList = ViewList(type);
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pView = static_cast<CPlaneView*>(pList->GetNext(pos));
        if (pView->Match(pSel, pFilter, level))
            return pView;
    }
    return nullptr;
}

// Gives write access by finding the same plane among the loaded ones instead of casting const
// away, so a plane that this cube does not show gives null.
CPlane* CCube::GetRWPlane(const CPlane* pPlane) const
{
    if (!pPlane)
        return nullptr;
    POSITION pos = m_planeViews.GetStartPosition();
    while (pos) {
        DWORD type = 0;
        void* pList = nullptr;
        m_planeViews.GetNextAssoc(pos, type, pList);
        auto* pViews = static_cast<CPtrList*>(pList);
        for (POSITION at = pViews->GetHeadPosition(); at;) {
            CPlane* pShown = static_cast<CPlaneView*>(pViews->GetNext(at))->GetLoadedPlane();
            if (pShown == pPlane)
                return pShown;
        }
    }
    return nullptr;
}

void CCube::ReleasePlaneView(const CPlane* pPlane, int destroy)
{
    if (!pPlane)
        return;
    POSITION pos = m_planeViews.GetStartPosition();
    while (pos) {
        DWORD type = 0;
        void* pList = nullptr;
        m_planeViews.GetNextAssoc(pos, type, pList);
        auto* pViews = static_cast<CPtrList*>(pList);
        for (POSITION at = pViews->GetHeadPosition(); at;) {
            // GetNext moves the position on, so the current one is kept for RemoveAt; the loop can
            // then go on after the view is gone.
            POSITION current = at;
            auto* pView = static_cast<CPlaneView*>(pViews->GetNext(at));
            // A view that is not in use is passed over, which keeps its access count from being
            // lowered too often.
            if (pView->GetLoadedPlane() != pPlane || !pView->InUse())
                continue;
            pView->DecrementAccess();
            // Even with destroy set, the view goes only when its last user has let go. Otherwise
            // it stays in the list, where GetPlaneView can find it again.
            if (destroy && !pView->InUse()) {
                pViews->RemoveAt(current);
                delete pView;
            }
        }
    }
}

void CCube::PlaneSort(const CPlane* pPlane, WORD field, SORT_TYPE type)
{
    if (CPlane* pWritable = GetRWPlane(pPlane))
        pWritable->Sort(field, type);
}

void CCube::PlaneMultiKeySort(const CPlane* pPlane, CSortCols& cols)
{
    if (CPlane* pWritable = GetRWPlane(pPlane))
        pWritable->MultiKeySort(cols);
}

void CCube::AddToViewList(const CCubeCell* pCell, int childViews)
{
    // Deleted cells never enter a view. An undelete must therefore restore the state first.
    if (!pCell || pCell->GetCellState() == CELL_DELETED)
        return;
    CPtrList* pList = ViewList(CSchemaMapping::PlaneType(pCell->GetPrimaryEntity()));
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pView = static_cast<CPlaneView*>(pList->GetNext(pos));
        if (pView->IsChildPlane() == (childViews != 0))
            pView->AddToView(pCell);
    }
}

// Does not look at the cell's state, because CascadeDeleteCell calls it after marking the cell
// deleted.
void CCube::RemoveFromViewList(const CCubeCell* pCell, int childViews)
{
    if (!pCell)
        return;
    CPtrList* pList = ViewList(CSchemaMapping::PlaneType(pCell->GetPrimaryEntity()));
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pView = static_cast<CPlaneView*>(pList->GetNext(pos));
        if (pView->IsChildPlane() == (childViews != 0))
            pView->RemoveFromView(pCell);
    }
}

void CCube::AddToViews(const CCubeCell* pCell)
{
    AddToViewList(pCell, 0);
}

void CCube::RemoveFromViews(const CCubeCell* pCell)
{
    RemoveFromViewList(pCell, 0);
}

void CCube::AddToChildViews(const CCubeCell* pCell)
{
    AddToViewList(pCell, 1);
}

void CCube::RemoveFromChildViews(const CCubeCell* pCell)
{
    RemoveFromViewList(pCell, 1);
}

// Looks only at planes that are already loaded and does not cause a load.
BOOL CCube::IsInOtherPlaneViews(const CCubeCell* pCell) const
{
    CPtrList* pList = pCell ? ViewList(pCell->GetPlaneType()) : nullptr;
    auto* pTarget = const_cast<CCubeCell*>(pCell);
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        CPlane* pPlane = static_cast<CPlaneView*>(pList->GetNext(pos))->GetLoadedPlane();
        if (pPlane && pPlane->Find(pTarget))
            return TRUE;
    }
    return FALSE;
}

void CCube::FreeViews(PLANE_TYPE type)
{
    CPtrList* pList = ViewList(type);
    if (!pList)
        return;
    // Each view leaves the list before it is deleted. The empty list stays in the map, where the
    // next CreatePlaneView of this type picks it up.
    while (!pList->IsEmpty())
        delete static_cast<CPlaneView*>(pList->RemoveHead());
}

void CCube::RemovePlaneRecords(PLANE_TYPE type, DWORD entity, HL_TYPE level)
{
    if (CStoredCellList* pCells = GetMasterCellList(entity)) {
        // The cells are taken off and detached; the list must not free them, the cube does when it
        // goes (a view or caller may still hold one until then).
        std::vector<std::pair<CString, CCubeCell*>> cells;
        for (POSITION pos = pCells->m_cells.GetStartPosition(); pos;) {
            CString key;
            CObject* pCell = nullptr;
            pCells->m_cells.GetNextAssoc(pos, key, pCell);
            cells.emplace_back(key, static_cast<CCubeCell*>(pCell));
        }
        // A second pass, because RemoveCell changes the map that the first loop walks.
        for (auto& [key, pCell] : cells) {
            TakeCellOff(pCell);
            pCells->RemoveCell(key);
            pCell->BreakLinks();
            m_retiredCells.AddTail(pCell);
        }
        delete pCells;
        // Replaces the pointer just deleted with an empty list for the same entity, so later
        // lookups find a valid list.
        m_cellLists.SetAt(entity, new CStoredCellList(level, entity));
    }
    if (CStoredDataList* pRows = GetMasterDataList(entity)) {
        delete pRows;
        m_dataLists.SetAt(entity, new CStoredDataList(new CDataDef(m_pDb, level, entity)));
    }
    // The views of this type are freed along with the records; views of other types stay.
    FreeViews(type);
}
