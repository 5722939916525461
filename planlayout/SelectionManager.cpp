/*
 * Keeps a layout view's selected view objects in step with what is marked on screen. A click is
 * hit-tested, filtered by layer, browsing level and object type, and then changes the list through
 * the select and unselect methods, which set the viewport's flags and repaint the area concerned.
 * A dragged rectangle walks down the cell tree to the current level, gathers the cells that pass
 * the filters, and adds and sorts them in one go. An arrow key probes window points outward from
 * the last selected product until a click there would hit another one. m_SelectionType tells how
 * the entries are measured and unmarked, so the old selection is cleared before the type changes.
 */
#include "SelectionManager.h"

#include "Layout.h"
#include "ToolState.h"

#include "CubeCell.h"
#include "Hierarchy.h"

#include "AppOptions.h"

#include "PObject.h"
#include "PValueSource.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "afxext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_DYNCREATE(CSelectionManager, CPtrList)

int CSelectionManager::m_Touched = 1;
const CRect CSelectionManager::rectINVALID(-1, -1, -1, -1);

namespace {

// Layer values of an object and of the root's active layer that differ, both set and non-zero.
bool OnOtherLayer(const CCubeCell& cell, const CCubeCell* pRoot)
{
    // Either value missing or zero means no layer conflict: layer 2 against active layer 3 is
    // another layer, while layer 0 against 3 is not.
    long layer = 0, active = 0;
    return pRoot && ReadCellNumber(cell, 79, layer) && ReadCellNumber(*pRoot, 80, active) && layer != 0 &&
           active != 0 && layer != active;
}

bool IsUnplacedProduct(const CCubeCell& cell)
{
    long placed = 0;
    // A product without field 439 counts as placed; it must have the field, and a readable value
    // of 0 in it, to be unplaced.
    return cell.GetHierarchyLevel() == HL_PRODUCT && cell.HasField(439) && ReadCellNumber(cell, 439, placed) &&
           placed == 0;
}

// What the filters read of each cell's fields, kept while the model's change count stays
// g_keptFieldsAt.
struct KeptFields {
    bool unplaced, removed;
};
// Keyed by cell address, so the entries are good only for the change count they were read at;
// PassesFilters empties the map when the count has moved on.
std::unordered_map<const CCubeCell*, KeptFields> g_keptFields;
unsigned long g_keptFieldsAt = 0;

// While a rectangle selection runs, the window rectangle of each cell it measured: the selection
// takes what the search measured instead of walking each cell's descendants again.
std::unordered_map<const CCubeCell*, CRect>* g_pRectSelectionWindows = nullptr;

}  // namespace

CSelectionManager::CSelectionManager() : CPtrList(10), m_rectCurrent(rectINVALID)
{
    // The rule is static, so constructing a manager sets it to enclosed for every other manager
    // too.
    m_Touched = 0;
}

bool CSelectionManager::Holds(const VObject* pObject) const
{
    return pObject && Find(const_cast<VObject*>(pObject)) != nullptr;
}

bool CSelectionManager::StraightCamera() const
{
    const VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pViewport)
        return false;
    const float pitch = pViewport->GetCameraPitch();
    const float yaw = pViewport->GetCameraYaw();
    // The comparison is exact: pitch 90 with yaw 0 is straight, while pitch 45 or yaw 180 is not.
    return (pitch == 0 || std::fabs(pitch) == 90) && (yaw == 0 || std::fabs(yaw) == 90);
}

CRect CSelectionManager::HierarchicalWindowRect(const CCubeCell& cell) const
{
    // The kept rectangle comes from the same measurement as the one below, so a rectangle
    // selection gets the same answer without a second walk of the descendants.
    if (g_pRectSelectionWindows)
        if (const auto found = g_pRectSelectionWindows->find(&cell); found != g_pRectSelectionWindows->end())
            return found->second;
    CRect window;
    m_pLayout->WorldToWindow(m_pLayout->GetViewPort()->GetHierarchicalBoundingRect(cell), window, 1);
    // The conversion may return swapped edges, and the intersections and comparisons made with
    // this rectangle need left below right and top below bottom.
    window.NormalizeRect();
    return window;
}

void CSelectionManager::RepaintWorld(const MBoundingRect& area, BOOL erase, bool updateNow)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    CRect window;
    m_pLayout->WorldToWindow(area, window, 1);
    window.NormalizeRect();
    pViewport->SetPartialRedraw(0);
    // Without the dirty mark the next paint could copy the old off-screen image, still showing the
    // previous selection marks, so it is set before the window is invalidated.
    pViewport->SetOffscreenDirty(true);
    m_pLayout->InvalidateRect(&window, erase);
    if (updateNow)
        m_pLayout->UpdateWindow();
}

void DrawOutlineRect(CDC& dc, const CRect& rect, int penStyle, COLORREF colour)
{
    CPen pen;
    pen.CreatePen(penStyle, 1, colour);
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(rect);
    dc.SetBkMode(oldMode);
    // The old brush and pen go back before the local pen is destroyed, since GDI does not delete a
    // pen that is still selected into a device context.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

void CSelectionManager::DrawRootOutline(const CRect& rect, COLORREF colour) const
{
    CClientDC dc(m_pLayout);
    // White is the erasing colour: UnselectObjects draws over the same rectangle with it, and a
    // solid line covers both the dots and the gaps of the earlier dotted one.
    DrawOutlineRect(dc, rect, colour == 0xFFFFFF ? PS_SOLID : PS_DOT, colour);
}

int CSelectionManager::IsObjectClicked(CPoint point)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (m_pLayout->UsingTalu() || !pViewport)
        return SELECTION_NONE;
    const VObject* pObject = pViewport->GetBackReference(point);
    if (!pObject)
        return SELECTION_NONE;
    return pObject->Cell() ? SELECTION_CELLS : SELECTION_ITEMS;
}

const VObject* CSelectionManager::GetSelectedObject(CPoint point, int toggle)
{
    int wasSelected = 0;
    return GetSelectedObjectEx(point, toggle, 1, wasSelected);
}

// Decides in a fixed order: hit test, layer check, browsing level, dimension items, change of
// type, then the list itself. The type is switched only after UnselectObjects, which reads the old
// type to choose how the old entries are measured. With apply 0 the list is left alone except
// while browsing, where the selection is changed regardless.
const VObject* CSelectionManager::GetSelectedObjectEx(CPoint point, int toggle, int apply, int& wasSelected)
{
    wasSelected = 0;
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pViewport)
        return nullptr;
    const CToolState* pTool = m_pLayout->m_pToolState;
    const bool browsing = pTool && pTool->IsState(TOOL_BROWSING);
    const bool talu = m_pLayout->UsingTalu() != 0;
    VObject* pObject = nullptr;
    int type = SELECTION_NONE;
    if (talu) {
        pObject = pViewport->GetTaluSelectedObject(point, 1, 3, 3);
        type = pObject ? (pObject->Cell() ? SELECTION_CELLS : SELECTION_ITEMS) : SELECTION_NONE;
        // This return comes before the level check further down, so while browsing in this mode a
        // cell of any level replaces the selection.
        if (browsing && type == SELECTION_CELLS) {
            UnselectObjects(false);
            m_SelectionType = SELECTION_CELLS;
            SelectObject(pObject);
            return pObject;
        }
    } else {
        type = IsObjectClicked(point);
        if (type != SELECTION_NONE)
            pObject = pViewport->GetBackReference(point);
    }
    if (CAppOptions::LayeringOn() && type == SELECTION_CELLS && !browsing) {
        if (apply && type != m_SelectionType) {
            UnselectObjects(false);
            m_SelectionType = type;
        }
        // A cell of another layer clears the selection and counts as no hit. The type was brought
        // up to date just above, because this return skips the later switch.
        if (apply && OnOtherLayer(*pObject->Cell(), m_pLayout->GetRootCell())) {
            UnselectObjects(false);
            CLayout::m_bInContainer = 1;
            return nullptr;
        }
    }
    // While browsing, only a cell at the view's current level survives; empty space, an overlay
    // item or a cell of another level empties the selection. The type is tested first because
    // pObject may be null otherwise.
    if (browsing && !(type == SELECTION_CELLS && pObject->Cell()->GetHierarchyLevel() == m_pLayout->GetCurrentLevel())) {
        UnselectObjects(false);
        m_SelectionType = SELECTION_NONE;
        return nullptr;
    }
    // Texts and arrows of the view's dimension overlay are not hit; those of the other
    // overlays stay selectable.
    if (type == SELECTION_ITEMS && pObject && m_pLayout->IsDimensionItem(pObject->Object()))
        type = SELECTION_NONE;
    // A click on nothing arrives here as SELECTION_NONE and so clears a selection of cells or
    // items.
    if (apply && type != m_SelectionType) {
        UnselectObjects(false);
        m_SelectionType = type;
    }
    if (type == SELECTION_NONE)
        return nullptr;
    const bool listed = Holds(pObject);
    // Only this mode toggles a listed object off here. On the GDI path a listed object stays
    // selected, is returned, and wasSelected remains 0.
    if (talu && listed) {
        wasSelected = 1;
        if (toggle && apply) {
            UnselectObject(pObject);
            return nullptr;
        }
    }
    if (!listed && apply) {
        // Toggle adds to the selection, but not to an outlined root: with toggle 1 and the outline
        // shown, the outline is cleared first, just as with toggle 0.
        if (!(toggle && !m_pLayout->IsSelectionOutlined()))
            UnselectObjects(false);
        SelectObject(pObject);
    }
    if (toggle)
        if (CStatusBar* pBar = m_pLayout->GetStatusBar())
            pBar->SetPaneText(1, "", TRUE);
    return pObject;
}

void CSelectionManager::SelectObject(const VObject* pConstObject)
{
    if (!pConstObject)
        return;
    VObject* pObject = const_cast<VObject*>(pConstObject);
    VViewport* pViewport = m_pLayout->GetViewPort();
    const CCubeCell* pCell = pObject->Cell();
    if (m_SelectionType == SELECTION_CELLS && pCell) {
        // An unplaced product is never listed; the type falls back to none and nothing is marked
        // or repainted.
        if (IsUnplacedProduct(*pCell)) {
            m_SelectionType = SELECTION_NONE;
            return;
        }
        if (const PObject* pSolid = pCell->GetPObject(); pSolid && !pSolid->IsSelectable())
            m_SelectionType = SELECTION_NONE;
    }
    // Keeps the list free of duplicates, so one UnselectObject call is enough to take an object
    // out again.
    if (Holds(pObject))
        return;
    AddTail(pObject);
    if (m_pLayout->UsingTalu()) {
        pViewport->SelectTaluObject(pObject);
        m_pLayout->Invalidate(TRUE);
        return;
    }
    MBoundingRect area;
    if (m_SelectionType == SELECTION_CELLS && pCell) {
        // The first attribute marks the object itself; the flag below it also reaches its
        // descendants, which is why the repaint area is the hierarchical one.
        pObject->SetAttribute(VSA_GDI_SELECTED, 1);
        pViewport->SetHierarchicalFlag(*pCell, VSA_SELECTED, 1);
        area = pViewport->GetHierarchicalBoundingRect(*pCell);
    } else {
        area = pViewport->GetBoundingRect(*pObject->Object());
        // With a straight camera the root gets a dotted outline drawn directly on the window
        // instead of the selected attribute. The early return matters: the repaint at the end
        // would paint over the outline just drawn.
        if (pObject == pViewport->Root() && StraightCamera()) {
            CRect window;
            m_pLayout->WorldToWindow(area, window, 0);
            window.NormalizeRect();
            window.InflateRect(2, 2);
            DrawRootOutline(window, m_pLayout->GetColor(pObject));
            m_pLayout->SetSelectionOutlined(1);
            pViewport->SetOffscreenDirty(true);
            return;
        }
        pObject->SetAttribute(VSA_SELECTED, 1);
    }
    RepaintWorld(area, FALSE, true);
}

void CSelectionManager::UnselectObject(const VObject* pConstObject, bool updateNow)
{
    VObject* pObject = const_cast<VObject*>(pConstObject);
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pObject || !pViewport)
        return;
    // The highlight is removed even when the object is not in the list, so this stands before the
    // lookup that may return.
    if (m_pLayout->UsingTalu())
        pViewport->UnselectTaluObject(pObject);
    POSITION at = Find(pObject);
    if (!at)
        return;
    RemoveAt(at);
    MBoundingRect area;
    if (m_SelectionType == SELECTION_CELLS && pObject->Cell()) {
        pViewport->SetHierarchicalFlag(*pObject->Cell(), VSA_SELECTED, 0);
        area = pViewport->GetHierarchicalBoundingRect(*pObject->Cell());
    } else {
        pObject->SetAttribute(VSA_SELECTED, 0);
        area = pViewport->GetBoundingRect(*pObject->Object());
    }
    RepaintWorld(area, FALSE, updateNow);
}

void CSelectionManager::UnselectObjects(bool updateNow)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pViewport) {
        RemoveAll();
        return;
    }
    // Done before the test for an empty list, so marks without a list entry are cleared as well.
    pViewport->SetAllFlags(VSA_SELECTED, 0);
    if (IsEmpty())
        return;
    // Must be worked out while the list is still filled; the loop below empties it.
    const bool outlinedRoot = GetCount() == 1 && GetHeadObject() == pViewport->Root() && StraightCamera();
    if (outlinedRoot) {
        if (!m_pLayout->UsingTalu()) {
            CRect window;
            m_pLayout->WorldToWindow(pViewport->GetBoundingRect(*pViewport->Root()->Object()), window, 0);
            window.NormalizeRect();
            // The same inflation by 2 pixels as in SelectObject; a different value would leave the
            // dotted outline standing beside the white one.
            window.InflateRect(2, 2);
            DrawRootOutline(window, 0xFFFFFF);
        }
        m_pLayout->SetSelectionOutlined(0);
    }
    MBoundingRect area;
    while (!IsEmpty()) {
        const VObject* pObject = GetTailObject();
        // Each entry is measured before it is dropped, by the type it was selected under, so one
        // repaint covers everything that was marked.
        if (m_SelectionType == SELECTION_CELLS && pObject->Cell())
            area.Stretch(pViewport->GetHierarchicalBoundingRect(*pObject->Cell()));
        else
            area.Stretch(pViewport->GetBoundingRect(*pObject->Object()));
        RemoveTail();
    }
    if (m_pLayout->UsingTalu())
        pViewport->UnselectTaluObjects();
    pViewport->SetOffscreenDirty(true);
    // An outlined root was already erased by the white outline. For the rest, the background is
    // erased only when the entries were not cells.
    if (!outlinedRoot && area.IsValid())
        RepaintWorld(area, m_SelectionType != SELECTION_CELLS, updateNow);
}

bool CSelectionManager::PassesFilters(const CCubeCell& cell) const
{
    if (const PObject* pSolid = cell.GetPObject(); pSolid && !pSolid->IsSelectable())
        return false;
    // Asked afresh on each call and not kept with the fields below, since the answer also depends
    // on the layering option and the root's active layer.
    if (cell.GetHierarchyLevel() <= HL_SECTION && CAppOptions::LayeringOn() &&
        OnOtherLayer(cell, m_pLayout->GetRootCell()))
        return false;
    // A rectangle over a shelf run asks thousands of cells; what they answer stands while the
    // model is unchanged.
    const unsigned long count = CCubeCell::ModelChangeCount();
    if (count != g_keptFieldsAt) {
        g_keptFields.clear();
        g_keptFieldsAt = count;
    }
    if (const auto found = g_keptFields.find(&cell); found != g_keptFields.end())
        return !found->second.unplaced && !found->second.removed;
    long removed = 0;
    const KeptFields fields{IsUnplacedProduct(cell), ReadCellNumber(cell, 78, removed) && removed != 0};
    // If reading the fields moved the change count, the result is used for this call but not kept,
    // as it may belong to neither state of the model.
    if (CCubeCell::ModelChangeCount() == count)
        g_keptFields.emplace(&cell, fields);
    return !fields.unplaced && !fields.removed;
}

// Appends to out without clearing it. A child that fails the filters or the rectangle is not
// added, and as the search descends from added cells only, its descendants drop out with it.
void CSelectionManager::GetChildrenInRect(const CRelative* pParent, CObList& out, CRect rect, int touched)
{
    if (!pParent)
        return;
    rect.NormalizeRect();
    VViewport* pViewport = m_pLayout->GetViewPort();
    POSITION pos = nullptr;
    for (CRelative* pChild = pParent->GetFirstChild(pos); pChild; pChild = pParent->GetNextChild(pos)) {
        auto* pCell = dynamic_cast<CCubeCell*>(pChild);
        if (!pCell || !PassesFilters(*pCell))
            continue;
        const MBoundingRect world = pViewport->GetHierarchicalBoundingRect(*pCell);
        if (!world.IsValid())
            continue;  // nothing of it is shown
        CRect window;
        m_pLayout->WorldToWindow(world, window, 1);
        window.NormalizeRect();
        if (g_pRectSelectionWindows)
            g_pRectSelectionWindows->emplace(pCell, window);
        CRect common;
        const bool meets = common.IntersectRect(&window, &rect) != 0;
        // With rect (0,0)-(100,100) and a window of (90,10)-(120,40), the common part is
        // (90,10)-(100,40). That is enough for the touched rule, but it differs from the window,
        // so the enclosed rule leaves the cell out.
        if (touched ? meets : (meets && common == window))
            out.AddTail(pCell);
    }
}

void CSelectionManager::GetChildrenInRect(CObList& in, CObList& out, CRect rect, int touched)
{
    // Clearing comes first, so in and out must be different lists.
    out.RemoveAll();
    for (POSITION pos = in.GetHeadPosition(); pos;)
        GetChildrenInRect(dynamic_cast<CRelative*>(in.GetNext(pos)), out, rect, touched);
}

void CSelectionManager::GetObjectsAtLevel(HL_TYPE level, CObList* pOut, CObList* pIn)
{
    // A set of what the list holds: a rectangle over a shelf run takes thousands of cells.
    std::unordered_set<const CObject*> held;
    held.reserve(static_cast<size_t>(pOut->GetCount() + pIn->GetCount()));
    for (POSITION pos = pOut->GetHeadPosition(); pos;)
        held.insert(pOut->GetNext(pos));
    for (POSITION pos = pIn->GetHeadPosition(); pos;) {
        auto* pCell = dynamic_cast<CCubeCell*>(pIn->GetNext(pos));
        // The insert fails for a cell already held, so pOut gets each cell once and keeps the
        // order of pIn.
        if (pCell && pCell->GetHierarchyLevel() == level && held.insert(pCell).second)
            pOut->AddTail(pCell);
    }
}

void CSelectionManager::RemoveObjectsNotEnclosed(CObList& cells, CRect rect)
{
    rect.NormalizeRect();
    for (POSITION pos = cells.GetHeadPosition(); pos;) {
        // The position is saved because GetNext has already stepped pos on when the entry is
        // removed, which keeps pos valid.
        const POSITION at = pos;
        auto* pCell = dynamic_cast<CCubeCell*>(cells.GetNext(pos));
        const CRect window = pCell ? HierarchicalWindowRect(*pCell) : CRect();
        CRect common;
        if (!pCell || !common.IntersectRect(&window, &rect) || common != window)
            cells.RemoveAt(at);
    }
}

int CSelectionManager::SelectObjsInRect(CRect rect)
{
    UnselectObjects(true);
    VViewport* pViewport = m_pLayout->GetViewPort();
    std::unordered_map<const CCubeCell*, CRect> windows;
    if (pViewport)
        windows.reserve(static_cast<size_t>(pViewport->VObjects().GetSize()));
    g_pRectSelectionWindows = &windows;
    // Ends the keeping of rectangles and bounds on every way out, including the early return
    // below.
    struct Forget {
        VViewport* pViewport;
        ~Forget()
        {
            g_pRectSelectionWindows = nullptr;
            if (pViewport)
                pViewport->KeepHierarchicalBounds(false);
        }
    } forget{pViewport};
    // The search and the sort write no values: what they read is kept meanwhile, and each
    // cell's bounds are measured once.
    std::optional<PReadFrame> frame(std::in_place);
    if (pViewport)
        pViewport->KeepHierarchicalBounds(true);
    CRect& bounds = m_pLayout->GetSelectionBounds();
    bounds.SetRectEmpty();
    const CCubeCell* pRoot = m_pLayout->GetRootCell();
    if (!pViewport || !pRoot)
        return 1;
    pViewport->SetAllFlags(VSA_SELECTED, 0);
    RemoveAll();
    const HL_TYPE current = m_pLayout->GetCurrentLevel();
    const HL_TYPE rootLevel = pRoot->GetHierarchyLevel();
    CObList taken;
    if (rootLevel >= HL_SECTION) {
        CObList first, second, third;
        // Up to three levels are searched by touch even under the enclosed rule: a parent that is
        // only partly inside may hold a child that lies wholly inside. Enclosure is tested
        // afterwards, on the cells of the current level alone.
        GetChildrenInRect(pRoot, first, rect, 1);
        if (!first.IsEmpty()) {
            GetChildrenInRect(first, second, rect, 1);
            GetChildrenInRect(second, third, rect, 1);
            GetObjectsAtLevel(current, &taken, &first);
            GetObjectsAtLevel(current, &taken, &second);
            GetObjectsAtLevel(current, &taken, &third);
            if (!m_Touched)
                RemoveObjectsNotEnclosed(taken, rect);
        }
    } else {
        CLocationHierarchy hierarchy;
        CString name;
        HL_TYPE parentLevel = current;
        if (!hierarchy.GetPrev(parentLevel, name))
            parentLevel = HL_NONE;
        HL_TYPE level = rootLevel;
        CObList set, candidates;
        GetChildrenInRect(pRoot, set, rect, 1);
        // candidates stays one generation behind set. With parentLevel two steps below the root,
        // the loop runs twice and candidates ends as the root's grandchildren; the call after the
        // loop then takes from their children by the user's rule. The steps on the way down use
        // touch, so a partly covered parent is still entered.
        while (level < parentLevel) {
            if (!hierarchy.GetNext(level, name))
                break;
            candidates.RemoveAll();
            candidates.AddTail(&set);
            CObList next;
            GetChildrenInRect(candidates, next, rect, 1);
            set.RemoveAll();
            set.AddTail(&next);
        }
        if (rootLevel < parentLevel)
            GetChildrenInRect(candidates, taken, rect, m_Touched);
        else
            GetChildrenInRect(pRoot, taken, rect, m_Touched);
    }
    if (!taken.IsEmpty())
        SelectObjects(&taken);
    // The kept values are dropped before UpdateWindow, so the painting it triggers does not work
    // from the search's measurements.
    g_pRectSelectionWindows = nullptr;
    pViewport->KeepHierarchicalBounds(false);
    frame.reset();
    CRect repaint = bounds;
    m_pLayout->InvalidateRect(&repaint, TRUE);
    m_pLayout->UpdateWindow();
    return 1;
}

// Does not look for objects already listed, so callers should pass cells that are not selected
// yet; SelectObjsInRect empties the list first. The layout's selection bounds are rebuilt from
// these cells alone, and a cell without a view object is skipped.
void CSelectionManager::SelectObjects(CObList* pCells)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    CRect& bounds = m_pLayout->GetSelectionBounds();
    bounds.SetRectEmpty();
    if (!pViewport || !pCells)
        return;
    for (POSITION pos = pCells->GetHeadPosition(); pos;) {
        auto* pCell = dynamic_cast<CCubeCell*>(pCells->GetNext(pos));
        VObject* pObject = pCell ? pViewport->ViewObject(pCell) : nullptr;
        if (!pObject)
            continue;
        AddTail(pObject);
        pObject->SetAttribute(VSA_GDI_SELECTED, 1);
        pViewport->SetHierarchicalFlag(*pCell, VSA_SELECTED, 1);
        const CRect window = HierarchicalWindowRect(*pCell);
        if (bounds.IsRectEmpty())
            bounds = window;
        else
            bounds.UnionRect(&bounds, &window);
    }
    m_SelectionType = SELECTION_CELLS;
    SortSelectedObjects();
}

// A negative result puts p1 first: y 10 comes before y 8, and at equal y, x 1 comes before x 4.
// Heights of 1 and 1.000005 count as equal, so x decides between them.
int CSelectionManager::Compare(const void* p1, const void* p2)
{
    const auto* a = static_cast<const SortEntry*>(p1);
    const auto* b = static_cast<const SortEntry*>(p2);
    const auto same = [](double u, double v) { return std::fabs(static_cast<float>(u - v)) <= 0.00001f; };
    if (!same(a->y, b->y))
        return a->y > b->y ? -1 : 1;
    if (!same(a->x, b->x))
        return a->x < b->x ? -1 : 1;
    if (!same(a->z, b->z))
        return a->z < b->z ? -1 : 1;
    return 0;
}

void CSelectionManager::SortSelectedObjects()
{
    std::vector<SortEntry> entries;
    entries.reserve(static_cast<size_t>(GetCount()));
    if (const unsigned long count = CCubeCell::ModelChangeCount(); count != m_sortCornersAt) {
        m_sortCorners.clear();
        m_sortCornersAt = count;
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
        VObject* pObject = GetNextObject(pos);
        // An object without a physical object keeps the corner (0, 0, 0) and is sorted as if it
        // stood at the origin.
        SortEntry entry{pObject, 0, 0, 0};
        const PObject* pSolid = pObject && pObject->Cell() ? pObject->Cell()->GetPObject() : nullptr;
        if (pSolid) {
            // The box is computed only for a cell new to the map; a later sort at the same change
            // count reuses the corner.
            const auto [kept, fresh] = m_sortCorners.try_emplace(pObject->Cell());
            if (fresh)
                kept->second = pSolid->GetBoundingBox().GetMin();
            const MVector3D& corner = kept->second;
            entry.x = corner.x;
            entry.y = corner.y;
            entry.z = corner.z;
        }
        entries.push_back(entry);
    }
    if (entries.size() > 1)
        std::qsort(entries.data(), entries.size(), sizeof(SortEntry), &CSelectionManager::Compare);
    RemoveAll();
    for (const SortEntry& entry : entries)
        AddTail(entry.pObject);
}

void CSelectionManager::RemoveFromSelectedList(const CCubeCell* pCell)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const VObject* pObject = GetNextObject(pos);
        if (pObject && pObject->Cell() == pCell)
            RemoveAt(at);
    }
}

int CSelectionManager::ChangeSelectionHelper(CPoint point)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pViewport)
        return 0;
    const VObject* pHit = m_pLayout->UsingTalu() ? pViewport->GetTaluSelectedObject(point, 1, 3, 3)
                                                 : pViewport->GetBackReference(point);
    // Tested before GetSelectedObject, which changes the selection: a probe that hits empty space
    // or something other than a product leaves the current selection as it is.
    if (!pHit || !pHit->Cell() || pHit->Cell()->GetHierarchyLevel() != HL_PRODUCT)
        return 0;
    const VObject* pSelected = GetSelectedObject(point, 0);
    if (!pSelected || !pSelected->Cell())
        return 0;
    // Becomes the starting rectangle of the next arrow key.
    m_rectCurrent = HierarchicalWindowRect(*pSelected->Cell());
    return 1;
}

int CSelectionManager::ChangeSelection(UINT key)
{
    VViewport* pViewport = m_pLayout->GetViewPort();
    if (!pViewport || IsEmpty())
        return 1;
    CRect layout;
    m_pLayout->WorldToWindow(pViewport->GetBoundingRect(), layout, 1);
    layout.NormalizeRect();
    // A copy, because each successful probe overwrites m_rectCurrent while the loops still step
    // relative to the starting product.
    const CRect ref = m_rectCurrent;
    const VObject* pCurrent = GetTailObject();
    CWaitCursor wait;
    // A reference narrower or lower than three pixels still steps by one.
    const int down = std::max(1, ref.Height() / 3);
    const int across = std::max(1, ref.Width() / 3);
    // A probe that lands on the starting product again does not count, so the scan moves on past
    // it.
    const auto probe = [&](int x, int y) { return ChangeSelectionHelper(CPoint(x, y)) && GetTailObject() != pCurrent; };
    const auto column = [&](int x) {
        for (int y = ref.bottom - 2; y > ref.top + 2; y -= down)
            if (probe(x, y))
                return true;
        return false;
    };
    const auto row = [&](int y) {
        for (int x = ref.left + 1; x < ref.right; x += across)
            if (probe(x, y))
                return true;
        return false;
    };
    switch (key) {
    case VK_RIGHT:
        // Scans columns 9 pixels apart from just outside the product to the layout's edge and
        // stops at the first hit. When none hits, the selection stays where it was. The other keys
        // work alike, with up and down scanning rows.
        for (int x = ref.right + 1; x < layout.right; x += 9)
            if (column(x))
                break;
        break;
    case VK_LEFT:
        for (int x = ref.left - 1; x > layout.left; x -= 9)
            if (column(x))
                break;
        break;
    case VK_UP:
        for (int y = ref.top - 1; y > layout.top; y -= 9)
            if (row(y))
                break;
        break;
    case VK_DOWN:
        for (int y = ref.bottom + 16; y < layout.bottom; y += 9)
            if (row(y))
                break;
        break;
    default: break;
    }
    return 1;
}
