/*
 * Keeps the view objects of a scene registered under their model objects, with their
 * representations in one list and in tiles, and brings them up to date on demand. Many changes
 * only raise marks: VSA_REBUILD on the objects, and the viewport's own for a pending rebuild, the
 * bounds, the subdivisions and the offscreen image. RefreshAll settles these in that order, since
 * rebuilt objects can move the bounds and the bounds shape the tiles. The bounds queries call it
 * first, so asking for a rectangle can rebuild objects. Zooms and pages change the window
 * conversion and rebuild only what is placed in window terms.
 */
#include "VViewport.h"

#include "VBuilder.h"
#include "VDrawer.h"
#include "ImageHolder.h"
#include "LineShape.h"
#include "VObject.h"
#include "VPartialViewport.h"
#include "VRep.h"

#include "AppOptions.h"
#include "CubeCell.h"
#include "FixtureLocCell.h"
#include "PegCollection.h"

#include "OverlayItem.h"
#include "PObject.h"

#include "afxcoll.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

// The boxes found so far for GetHierarchicalBoundingRect, each covering a cell's whole subtree,
// with the peg flag they were computed under.
struct VViewport::KeptBounds {
    int pegFlag = 1;
    std::unordered_map<const CCubeCell*, MBoundingBox> boxes;
};

VViewport::VViewport() : m_objectMap(10)
{
    m_pBuilder = new VBuilder(this);
    m_pDrawer = new VDrawer(this);
}

VViewport::~VViewport()
{
    // Comes first because both holders are handed the drawer's pointer, and the drawer is deleted
    // below.
    Unregister();
    DeleteTaluSceneGraph();
    delete m_pBuilder;
    delete m_pDrawer;
    m_tiles.DeleteAll();
    m_objects.DeleteAll();
    // The list and the map merely point at representations and objects, so they are emptied
    // without deleting anything.
    m_reps.RemoveAll();
    m_objectMap.RemoveAll();
}

void VViewport::Unregister()
{
    CImageHolder::Instance()->Unregister(m_pDrawer);
    CLineShapeHolder::Instance()->Unregister(m_pDrawer);
}

void VViewport::SetChilPointer(Chil* pChil)
{
    m_pDrawer->SetChilPointer(pChil);
}

// Registry

void VViewport::AddObject(const CObject& object)
{
    (*m_pBuilder)(&object);
}

void VViewport::UpdateObject(const CObject& object)
{
    (*m_pBuilder)(&object);
    // Looked up after the build, which may have registered a new view object.
    const VObject* pObject = ViewObject(&object);
    if (!pObject || pObject->Is_Associate_PrintSpecific_FOverlayTextItem())
        return;
    // Stretching can only grow the rectangle. Growth marks the bounds for a full computation,
    // while a change that stays inside, the margin of ResetBounds included, leaves them as they
    // are.
    const MBoundingRect before = m_worldRect;
    m_worldRect.Stretch(pObject->GetBoundingBox().GetRect());
    if (!(before == m_worldRect))
        m_bBoundsDirty = 1;
}

namespace {

// The map's table does not widen by itself: a viewport of thousands of objects would walk
// long chains at each look-up. With twice as many entries as buckets it is rehashed four
// times as wide.
void WidenWhenCrowded(CMapPtrToPtr& map)
{
    if (map.GetCount() >= 2 * static_cast<INT_PTR>(map.GetHashTableSize()))
        map.InitHashTable(map.GetHashTableSize() * 4 + 1);
}

}  // namespace

void VViewport::AddVObject(const VObject* pObject)
{
    VObject* object = const_cast<VObject*>(pObject);
    m_objects.Add(object);
    WidenWhenCrowded(m_objectMap);
    // SetAt overwrites, so look-ups give the view object registered last for a model object.
    m_objectMap.SetAt(const_cast<CObject*>(object->Object()), object);
    if (object->Is_Associate_PrintSpecific_FOverlayTextItem())
        return;
    const MBoundingRect before = m_worldRect;
    m_worldRect.Stretch(object->GetBoundingBox().GetRect());
    if (!(before == m_worldRect))
        m_bBoundsDirty = 1;
}

void VViewport::AddVReps(const VObject* pObject)
{
    for (VRep* rep : pObject->Reps()) {
        // ResetBounds and a full rebuild walk this list and not the tiles, so a representation
        // missing here would be lost to both.
        m_reps.Add(rep);
        AddRep(rep);
    }
}

void VViewport::RemoveObject(const CObject& object)
{
    VObject* pObject = ViewObject(&object);
    if (!pObject)
        return;
    // The representations are reached through the object, so they must leave the list and the
    // tiles before it is deleted. The root pointer is cleared for the same reason: it would
    // otherwise point at a deleted object.
    RemoveVObject(pObject);
    RemoveVReps(pObject);
    if (m_pRoot == pObject)
        m_pRoot = nullptr;
    delete pObject;
    // A removal can shrink the bounds, which stretching cannot do.
    m_bBoundsDirty = 1;
}

void VViewport::RemoveVObject(VObject* pObject)
{
    m_objects.Remove(pObject);
    m_objectMap.RemoveKey(const_cast<CObject*>(pObject->Object()));
}

void VViewport::RemoveVReps(VObject* pObject)
{
    // RebuildVObjects has already emptied the list and the tiles at once in this case.
    if (m_bRebuildingAll)
        return;
    for (VRep* rep : pObject->Reps()) {
        m_reps.Remove(rep);
        RemoveRep(rep);
    }
}

VObject* VViewport::ViewObject(const CObject* pObject) const
{
    void* found = nullptr;
    // Null and unregistered objects both give null; the flag methods count on this to pass over
    // cells that have no view object.
    if (!pObject || !m_objectMap.Lookup(const_cast<CObject*>(pObject), found))
        return nullptr;
    return static_cast<VObject*>(found);
}

void VViewport::SetRootObject(const CCubeCell& cell)
{
    VObject* pObject = ViewObject(&cell);
    if (!pObject || pObject == m_pRoot)
        return;
    m_pRoot = pObject;
    SetAllVObjectsDirty();
    // A new root changes view space, as a camera change does: the marks alone would leave the
    // representations and the bounds in the old space until something else asked for a rebuild.
    m_bRebuildPending = 1;
    m_bBoundsDirty = 1;
}

// Flags

void VViewport::SetFlag(const CObject* pObject, DWORD flag, int on)
{
    VObject* object = ViewObject(pObject);
    if (!object)
        return;
    if (on && (flag & (VSA_CLIPPED | VSA_USER_CLIPPED)))
        m_bClipFlagsSet = true;
    object->SetAttribute(flag, on);
    // Some flags make the object ask for a rebuild. The viewport's mark must follow, or RefreshAll
    // would not look at the object.
    if (object->GetAttribute(VSA_REBUILD))
        m_bRebuildPending = 1;
}

DWORD VViewport::GetFlag(const CObject* pObject, DWORD flag) const
{
    const VObject* object = ViewObject(pObject);
    return object ? object->GetAttribute(flag) : 0;
}

void VViewport::SetAllFlags(DWORD flag, int on)
{
    if (on && (flag & (VSA_CLIPPED | VSA_USER_CLIPPED)))
        m_bClipFlagsSet = true;
    // Clearing bits an object does not have changes nothing (unless the kind marks it for a
    // rebuild): the walk of a large layout then only reads.
    const bool marksRebuild = flag == VSA_OUTLINE || flag == VSA_RESERVED_0x10 || flag == VSA_DATA_SIZED;
    // Clearing VSA_SELECTED concerns VSA_GDI_SELECTED too, so an object that has just the latter
    // must not be skipped.
    const DWORD cleared = flag == VSA_SELECTED ? (VSA_SELECTED | VSA_GDI_SELECTED) : flag;
    for (VObject* object : m_objects)
        if (on || marksRebuild || object->GetAttribute(cleared))
            object->SetAttribute(flag, on);
}

void VViewport::SetArrayFlag(const std::vector<const CObject*>& objects, DWORD flag, int on)
{
    for (const CObject* object : objects)
        SetFlag(object, flag, on);
}

void VViewport::SetListFlag(const CObList& objects, DWORD flag, int on)
{
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        SetFlag(objects.GetNext(pos), flag, on);
}

void VViewport::SetHierarchicalFlag(const CCubeCell& cell, DWORD flag, int on)
{
    std::vector<const CCubeCell*> cells;
    // While bounds are kept, the stored flag saves making a peg collection for the root at each
    // call.
    GetChildCubeCellList(&cell, cells, m_pKeptBounds ? m_pKeptBounds->pegFlag : PegFlag());
    for (const CCubeCell* member : cells)
        SetFlag(member, flag, on);
}

void VViewport::SetDeeperFlag(double depth, DWORD flag, int on)
{
    for (VObject* object : m_objects) {
        // Objects without representations have no depth to compare, and those that start with a
        // floating one are left out.
        if (object->Reps().IsEmpty() || object->Reps()[0]->GetAttribute(VRA_FLOATING))
            continue;
        // As z grows away from the viewer, the largest z is the far side of the box: at depth 5 a
        // box from 3 to 6 is flagged and one from 1 to 4 is not.
        if (depth <= object->GetBoundingBox().GetMax().z)
            object->SetAttribute(flag, on);
    }
}

void VViewport::SetRectangleFlag(const CRect& rect, DWORD flag, int on)
{
    for (VObject* object : m_objects) {
        const CRect window = m_conversion.Convert(object->GetBoundingBox().GetRect());
        CRect common;
        // IntersectRect finds nothing in common with an empty rectangle, so a box without width or
        // height in pixels is not flagged, nor is one that merely touches the edge.
        if (IntersectRect(&common, &rect, &window))
            object->SetAttribute(flag, on);
    }
}

namespace {

bool IsStackLimitShelf(const CCubeCell* pCell)
{
    // The option first: it is one load, the cast a walk of the class tree.
    if (!CAppOptions::ViewStackLimitLineOn())
        return false;
    const CFixtureLocCell* fixture = dynamic_cast<const CFixtureLocCell*>(pCell);
    return fixture && fixture->IsShelfWithStackHeightLimit();
}

}  // namespace

bool VViewport::IsOutsideRectangle(const VObject& object, const CRect& rect) const
{
    // A copy, because the limit line widens the box for this test only.
    MBoundingBox box = object.GetBoundingBox();
    // IsStackLimitShelf has checked the cell's class, which is what makes the static_cast valid.
    if (IsStackLimitShelf(object.Cell()))
        AddStackLimitLineToBB(static_cast<const CFixtureLocCell*>(object.Cell()), box);
    const CRect w = m_conversion.Convert(box.GetRect());
    // A box flat in one direction is an empty rectangle to IntersectRect, so it is compared by its
    // extent in the other direction; touching counts as inside.
    if (w.Height() == 0)
        return w.right < rect.left || w.left > rect.right;
    if (w.Width() == 0)
        return w.bottom < rect.top || w.top > rect.bottom;
    // An outline takes the pixels of its right and bottom edge too: an object ending where
    // the rectangle begins still draws into it.
    const CRect drawn(w.left, w.top, w.right + 1, w.bottom + 1);
    // A box ending at x = 100 reaches to 101 here and so shares a pixel column with a rectangle
    // that starts at 100.
    CRect common;
    return !IntersectRect(&common, &rect, &drawn);
}

void VViewport::SetOutsideRectangleFlag(const CRect& rect, DWORD flag, int on)
{
    if (on && (flag & (VSA_CLIPPED | VSA_USER_CLIPPED)))
        m_bClipFlagsSet = true;
    for (VObject* object : m_objects)
        if (IsOutsideRectangle(*object, rect))
            object->SetAttribute(flag, on);
}

DWORD VViewport::ClippedFlags(const VObject& object) const
{
    // Normally the answer is what the flag methods stored in the object. With clipping on demand
    // it is worked out from the current rectangles, and the stored flags are neither read nor
    // changed.
    if (!m_bClipOnDemand)
        return object.GetAttribute(VSA_CLIPPED | VSA_USER_CLIPPED);
    DWORD flags = 0;
    if (m_bClipping && IsOutsideRectangle(object, m_clipRect))
        flags |= VSA_CLIPPED;
    if (m_bPartialRedraw && m_bUserClipping && IsOutsideRectangle(object, m_userClipRect))
        flags |= VSA_USER_CLIPPED;
    return flags;
}

// Tells the subtree listings whether to use peg collections. It is 0 when the root itself yields
// one, and the listings then follow the children in the cell tree instead.
int VViewport::PegFlag() const
{
    const CCubeCell* root = m_pRoot ? m_pRoot->Cell() : nullptr;
    CPegCollection* pegs = root ? CPegCollection::Create(root) : nullptr;
    delete pegs;
    return pegs ? 0 : 1;
}

// Bounds

const MBoundingRect& VViewport::GetBoundingRect()
{
    RefreshAll();
    return m_worldRect;
}

MBoundingRect VViewport::GetBoundingRect(const CObject& object)
{
    RefreshAll();
    const VObject* pObject = ViewObject(&object);
    return pObject ? pObject->GetBoundingBox().GetRect() : MBoundingRect();
}

MBoundingRect VViewport::GetBoundingRect(DWORD flag, DWORD value)
{
    RefreshAll();
    MBoundingBox box;
    // The comparison is for equality, so a value of 0 picks the objects without the flag.
    for (const VObject* object : m_objects)
        if (object->GetAttribute(flag) == value)
            box.Stretch(object->GetBoundingBox());
    return box.GetRect();
}

MBoundingRect VViewport::GetHierarchicalBoundingRect(const CCubeCell& cell)
{
    // Must be asked before RefreshAll, which clears the marks; afterwards outdated boxes could no
    // longer be recognised.
    if (m_pKeptBounds && Dirty())
        m_pKeptBounds->boxes.clear();
    RefreshAll();
    MBoundingBox box;
    if (m_pKeptBounds) {
        box = SubtreeBox(cell, m_pKeptBounds->pegFlag);
    } else {
        std::vector<const CCubeCell*> cells;
        GetChildCubeCellList(&cell, cells, PegFlag());
        for (const CCubeCell* member : cells)
            if (const VObject* object = ViewObject(member))
                box.Stretch(object->GetBoundingBox());
    }
    // Only the limit line of the cell asked for is added, and to a local box: the kept boxes stay
    // without it, and a shelf further down does not widen its parent's answer by its line.
    if (IsStackLimitShelf(&cell) && ViewObject(&cell))
        AddStackLimitLineToBB(static_cast<const CFixtureLocCell*>(&cell), box);
    return box.GetRect();
}

void VViewport::KeepHierarchicalBounds(bool keep)
{
    // Calling this with true a second time also drops the boxes kept so far.
    m_pKeptBounds.reset();
    if (keep) {
        m_pKeptBounds = std::make_unique<KeptBounds>();
        m_pKeptBounds->pegFlag = PegFlag();
        m_pKeptBounds->boxes.reserve(static_cast<size_t>(m_objects.GetSize()));
    }
}

MBoundingBox VViewport::SubtreeBox(const CCubeCell& cell, int pegFlag)
{
    auto& boxes = m_pKeptBounds->boxes;
    // A cell already computed is answered without walking its subtree again.
    if (const auto found = boxes.find(&cell); found != boxes.end())
        return found->second;
    MBoundingBox box;
    // Null members and cells without a view object add nothing.
    const auto take = [&](const CCubeCell* member) {
        if (const VObject* object = member ? ViewObject(member) : nullptr)
            box.Stretch(object->GetBoundingBox());
    };
    take(&cell);
    // As GetChildCubeCellList lists them: a member of a peg collection stands for its subtree.
    CPegCollection* pegs = pegFlag ? CPegCollection::Create(&cell) : nullptr;
    if (pegs) {
        const HL_TYPE level = cell.GetHierarchyLevel();
        // The collection may name the cell itself again. That is harmless here, since stretching
        // twice by the same box changes nothing. At any other level the cell's own box stands
        // alone.
        if (level == HL_PRODUCT || level == HL_SUBFIXTURE) {
            for (int i = 0; i < pegs->GetTotalPegs(); ++i)
                take(pegs->GetPegAt(i));
            for (int i = 0; i < pegs->GetTotalProducts(); ++i)
                take(pegs->GetProductAt(i));
        }
        // Create hands over ownership of the collection.
        delete pegs;
    } else {
        POSITION pos = nullptr;
        // The recursion leaves an entry for each cell it visits, so later questions about children
        // are answered from the map.
        for (CRelative* child = cell.GetFirstChild(pos); child; child = cell.GetNextChild(pos))
            if (const auto* member = dynamic_cast<const CCubeCell*>(child))
                box.Stretch(SubtreeBox(*member, pegFlag));
    }
    // Entered after the recursion, which adds entries of its own. The reference to the map stays
    // valid when its table grows, while an iterator from the search above might not.
    boxes.emplace(&cell, box);
    return box;
}

void VViewport::AddStackLimitLineToBB(const CFixtureLocCell* pCell, MBoundingBox& box) const
{
    const VObject* object = ViewObject(pCell);
    if (!object)
        return;
    // The limit line is not told apart: all representations of the shelf are taken, whichever of
    // them reaches furthest.
    for (VRep* rep : object->Reps())
        box.Stretch(rep->GetBoundingBox());
}

void VViewport::AddStackLimitLineToBR(const CFixtureLocCell* pCell, MBoundingRect& rect) const
{
    const VObject* object = ViewObject(pCell);
    if (!object)
        return;
    for (VRep* rep : object->Reps())
        rect.Stretch(rep->GetBoundingBox().GetRect());
}

// Window conversion and page

void VViewport::SetXOffset(double offset) { m_conversion.m_xOffset = offset; m_bOffscreenDirty = true; }
// As with the other offset and scale setters, the objects stay as built and the offscreen image is
// marked out of date.
void VViewport::SetYOffset(double offset) { m_conversion.m_yOffset = offset; m_bOffscreenDirty = true; }
void VViewport::SetXScale(double scale) { m_conversion.m_xScale = scale; m_bOffscreenDirty = true; }
void VViewport::SetYScale(double scale) { m_conversion.m_yScale = scale; m_bOffscreenDirty = true; }

void VViewport::ZoomToRect(const CRect& rect, const CRect& target)
{
    m_conversion.ZoomToRect(rect, target);
    // Overlay items are placed in window terms, so a zoom moves them in view space. The other
    // objects keep their geometry and are not marked.
    SetWindowPlacedVObjectsDirty();
    m_bRebuildPending = 1;
}

void VViewport::ZoomToFillPage(const CRect& rect, const CRect& page)
{
    m_conversion.ZoomToFillPage(rect, page);
    SetWindowPlacedVObjectsDirty();
    m_bRebuildPending = 1;
}

void VViewport::ZoomToPoint(const CPoint& point, double factor, const CRect& rect)
{
    m_conversion.ZoomToPoint(point, factor, rect);
    SetWindowPlacedVObjectsDirty();
    m_bRebuildPending = 1;
}

int VViewport::SetPage(const CRect& page)
{
    RefreshAll();
    // Bounds without extent cannot be scaled to a page. The result is then 0, and the conversion
    // and the page stay as they were.
    if (!m_worldRect.IsValid() || std::fabs(m_worldRect.Width()) <= 1e-12 || std::fabs(m_worldRect.Height()) <= 1e-12)
        return 0;
    m_conversion.ScaleToFit(m_worldRect, page);
    m_bPageSet = 1;
    // Must follow ScaleToFit, so that the page is converted with the new scale and offsets.
    m_pageRect = m_conversion.Convert(page);
    SetWindowPlacedVObjectsDirty();
    m_bRebuildPending = 1;
    return 1;
}

// Clipping and options

void VViewport::SetClipping(int on)
{
    // Setting the same value again leaves the offscreen image usable.
    if (on != m_bClipping)
        m_bOffscreenDirty = true;
    m_bClipping = on;
}

void VViewport::SetUserClipping(int on)
{
    if (on != m_bUserClipping)
        m_bOffscreenDirty = true;
    m_bUserClipping = on;
}

void VViewport::SetPartialRedraw(int on)
{
    if (on != m_bPartialRedraw)
        m_bOffscreenDirty = true;
    m_bPartialRedraw = on;
}

void VViewport::SetRenderWithout(int on)
{
    if (on != m_bRenderWithout)
        m_bOffscreenDirty = true;
    m_bRenderWithout = on;
}

void VViewport::SetClippingRect(const CRect& rect)
{
    if (!EqualRect(&rect, &m_clipRect))
        m_bOffscreenDirty = true;
    m_clipRect = rect;
}

void VViewport::SetUserClippingRect(const CRect& rect)
{
    if (!EqualRect(&rect, &m_userClipRect))
        m_bOffscreenDirty = true;
    m_userClipRect = rect;
}

void VViewport::SetBackboard(int on)
{
    if (on != m_bBackboard)
        m_bOffscreenDirty = true;
    m_bBackboard = on;
    // The root is rebuilt at once instead of being marked, even when the setting did not change.
    if (m_pRoot)
        (*m_pBuilder)(*m_pRoot);
}

// Data-driven dimension

void VViewport::SetFakeField(WORD field)
{
    m_fakeField = field;
    RecalcFakeRange();
}

void VViewport::SetFakeDimension(int dimension)
{
    m_fakeDimension = dimension;
    RecalcFakeRange();
}

void VViewport::RecalcFakeRange()
{
    // The clamp keeps the field to width and the two numbers after it: a dimension of 7 is read as
    // 2.
    const WORD dimensionField = static_cast<WORD>(PObject::width + std::clamp(m_fakeDimension, 0, 2));
    double largestDimension = 0.0, largestValue = 0.0;
    for (const VObject* object : m_objects) {
        // Only objects sized by data and backed by a physical object count towards the range.
        if (!object->GetAttribute(VSA_DATA_SIZED) || !object->Cell() || !object->Cell()->GetPObject())
            continue;
        const PObject* physical = object->Cell()->GetPObject();
        largestDimension = std::max(largestDimension, static_cast<double>(physical->GetFloat(dimensionField)));
        largestValue = std::max(largestValue, static_cast<double>(physical->GetFloat(m_fakeField)));
    }
    // With a largest dimension of 30 and a largest value of 600 the factor is 0.05, which maps 600
    // onto 30. When no value is above zero it is 1, which avoids the division.
    m_rangeCorrection = largestValue > 1e-12 ? static_cast<float>(largestDimension / largestValue) : 1.0f;
}

FOverlayState VViewport::GetOverlayState() const
{
    FOverlayState state;
    state.m_pRoot = m_pRoot ? m_pRoot->Cell() : nullptr;
    // The rectangles are taken as they stand; no refresh is run here.
    state.m_worldRect = m_worldRect;
    state.m_bWorldRect = true;
    state.m_pageRect = m_pageRect;
    state.m_bPageRect = true;
    if (m_pRoot) {
        state.m_rootRect = m_pRoot->GetBoundingBox().GetRect();
        state.m_bRootRect = true;
    }
    state.m_nZero = 0;
    // Being a pointer, it shows later zooms as well, and the state must not outlive the viewport.
    state.m_pConversion = &m_conversion;
    state.m_bClipping = m_bClipping;
    if (m_bClipping)
        state.m_clipRect = m_clipRect;
    return state;
}

// Refresh

void VViewport::RefreshAll()
{
    if (m_bRebuildPending) {
        RebuildVObjects();
        m_bRebuildPending = 0;
    }
    if (m_bBoundsDirty) {
        ResetBounds();
        // The tiles divide the world bounds, so new bounds need new tiles.
        m_bSubdivisionsDirty = 1;
    }
    if (m_bSubdivisionsDirty)
        ResetSubdivisions();
    // Set at every call, even when nothing else was out of date.
    m_bOffscreenDirty = true;
}

void VViewport::RebuildVObjects()
{
    // The builder may change the array while it rebuilds; walk a copy.
    std::vector<VObject*> objects(m_objects.begin(), m_objects.end());
    // When every object is rebuilt (a new page, camera or root), taking each representation
    // out of the list and out of every tile one by one would cost the square of their number;
    // the tiles end with the same members in the same order either way.
    m_bRebuildingAll = !objects.empty() && std::all_of(objects.begin(), objects.end(), [](const VObject* object) {
        return object->GetAttribute(VSA_REBUILD) != 0;
    });
    // Emptying comes before the builder runs, so RemoveVReps has nothing left to take out.
    if (m_bRebuildingAll) {
        m_reps.RemoveAll();
        m_repTiles.clear();
        for (VPartialViewport* tile : m_tiles)
            tile->RemoveAllReps();
    }
    for (VObject* object : objects)
        if (object->GetAttribute(VSA_REBUILD))
            (*m_pBuilder)(*object);
    if (m_bRebuildingAll) {
        m_bRebuildingAll = false;
        // The tiles were left empty above; walking the list now fills them in its order.
        for (VRep* rep : m_reps)
            AddRep(rep);
    }
    m_bOffscreenDirty = true;
}

void VViewport::ResetBounds()
{
    MBoundingRect rect;
    for (const VRep* rep : m_reps) {
        const VObject* object = rep->GetVObject();
        // Representations without an object and print-specific overlay texts must not influence
        // the world bounds.
        if (!object || object->Is_Associate_PrintSpecific_FOverlayTextItem())
            continue;
        rect.Stretch(rep->GetBoundingBox().GetRect());
    }
    if (rect.IsValid()) {
        // Both margins are computed before an edge moves, so that the sides grow evenly: 0 to 200
        // gets 2 at each end and becomes -2 to 202.
        const double dx = 0.01 * rect.Width(), dy = 0.01 * rect.Height();
        rect.MinX() -= dx;
        rect.MinY() -= dy;
        rect.MaxX() += dx;
        rect.MaxY() += dy;
    }
    // When no representation counted, the rectangle stays invalid, and SetPage then returns 0.
    m_worldRect = rect;
    m_bBoundsDirty = 0;
}

void VViewport::SetAllVObjectsDirty()
{
    // The marks alone start nothing: RefreshAll acts on them only with m_bRebuildPending set, so
    // callers raise that too.
    for (VObject* object : m_objects)
        object->SetAttribute(VSA_REBUILD, 1);
    m_bOffscreenDirty = true;
}

void VViewport::SetWindowPlacedVObjectsDirty()
{
    for (VObject* object : m_objects)
        if (dynamic_cast<const FOverlayItem*>(object->Object()))
            object->SetAttribute(VSA_REBUILD, 1);
    m_bOffscreenDirty = true;
}

// Subtree listing

void GetChildCubeCellList(const CCubeCell* pCell, std::vector<const CCubeCell*>& cells, int pegFlag)
{
    // This also ends the branch of a child that is not a cube cell, for which the cast in the
    // recursion gives null.
    if (!pCell)
        return;
    // A cell is listed before everything below it.
    cells.push_back(pCell);
    if (pegFlag) {
        if (CPegCollection* pegs = CPegCollection::Create(pCell)) {
            const HL_TYPE level = pCell->GetHierarchyLevel();
            // The cell is in the list already, so it is left out among its own kind: a product A
            // whose collection holds peg P and products A and B gives A, P, B. A subfixture is
            // left out among the pegs in the same way.
            if (level == HL_PRODUCT) {
                for (int i = 0; i < pegs->GetTotalPegs(); ++i)
                    cells.push_back(pegs->GetPegAt(i));
                for (int i = 0; i < pegs->GetTotalProducts(); ++i)
                    if (pegs->GetProductAt(i) != pCell)
                        cells.push_back(pegs->GetProductAt(i));
            } else if (level == HL_SUBFIXTURE) {
                for (int i = 0; i < pegs->GetTotalPegs(); ++i)
                    if (pegs->GetPegAt(i) != pCell)
                        cells.push_back(pegs->GetPegAt(i));
                for (int i = 0; i < pegs->GetTotalProducts(); ++i)
                    cells.push_back(pegs->GetProductAt(i));
            }
            delete pegs;
            // The collection replaces the walk through the children, also at other levels, where
            // the cell alone is listed.
            return;
        }
    }
    POSITION pos = nullptr;
    for (CRelative* child = pCell->GetFirstChild(pos); child; child = pCell->GetNextChild(pos))
        GetChildCubeCellList(dynamic_cast<const CCubeCell*>(child), cells, pegFlag);
}
