/*
 * Keeps the representations whose boxes touch one tile of the viewport, paints them in sorted
 * order and finds those under a point. Adding a member only marks the list unsorted; Draw and the
 * hit search sort it before walking it. A map from representation to list positions serves
 * removal: it is built when a removal first needs it and dropped when the list is sorted or
 * emptied. In painting, DrawMember applies flags and filters, then lets the member draw itself
 * through the viewport's drawer.
 */
#include "VPartialViewport.h"

#include "VDrawValues.h"
#include "VDrawer.h"
#include "VObject.h"
#include "VRep.h"
#include "VShellServices.h"
#include "VViewport.h"

#include "CubeCell.h"

#include "PObject.h"
#include "PValueSource.h"

#include "afxwin.h"
#include "print/PreviewView.h"

namespace {

const WORD kDisplayFlag = 439;

// The member's own filters in a full render. Bit 0: the member passes; bit 1: a product that
// came as far as its display flag.
int CellTestAnswer(const VObject& object, const CCubeCell& cell)
{
    const PObject* physical = cell.GetPObject();
    // Returning 0 leaves bit 1 unset too, so the caller does not touch VSA_IMAGE_DRAWN. A cell
    // without a physical object passes this test.
    if (physical && !(physical->m_dwFlags & PObject::flagDisplayable))
        return 0;
    if (cell.GetHierarchyLevel() != HL_PRODUCT)
        return 1;
    const double display = VDrawValues::Of(object).Number(
        VDrawValues::display, [&cell] { return double(cell.GetIntValue(kDisplayFlag)); });
    // A product gives 3 when its display value is nonzero and 2 when it is zero; other levels gave
    // 1 above.
    return 2 | (display != 0 ? 1 : 0);
}

// Whether the member's own filters let it be drawn in a full render, asked once a paint for
// each member (a member shows in several tiles, with several representations in each); a
// product's picture counts as not drawn at every visit.
bool PassesCellTests(VObject& object)
{
    const CCubeCell* cell = object.Cell();
    if (!cell)
        return true;
    const bool inFrame = PReadFrame::IsOpen();
    // Outside a read frame there is no generation to keep an answer under, so -1 forces a fresh
    // one.
    int answer = inFrame ? object.DrawValues().FrameAnswer(PReadFrame::Generation()) : -1;
    if (answer < 0) {
        answer = CellTestAnswer(object, *cell);
        if (inFrame)
            object.DrawValues().SetFrameAnswer(PReadFrame::Generation(), answer);
    }
    if (answer & 2)
        object.SetAttribute(VSA_IMAGE_DRAWN, 0);
    return (answer & 1) != 0;
}

bool PassesDrawType(const VObject& object, int drawType)
{
    switch (drawType) {
    case PVP_ALL: return true;
    case PVP_CELLS: return object.Cell() != nullptr;
    case PVP_NON_CELLS: return object.Cell() == nullptr;
    default: return false;
    }
}

}  // namespace

VPartialViewport::VPartialViewport(VViewport& viewport, const MBoundingRect& rect) : m_viewport(viewport), m_rect(rect)
{
}

void VPartialViewport::AddRep(VRep* pRep)
{
    if (!pRep->GetBoundingBox().GetRect().Intersects(m_rect))
        return;
    const POSITION at = m_reps.AddTail(pRep);
    // Without an index nothing is recorded here; IndexPositions finds this node later.
    if (m_bPositionsIndexed)
        m_positions[pRep].push_back(at);
    m_bReSort = 1;
}

void VPartialViewport::IndexPositions()
{
    m_positions.clear();
    for (POSITION pos = m_reps.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        m_positions[m_reps.RepAt(at)].push_back(at);
        m_reps.GetNext(pos);
    }
    m_bPositionsIndexed = true;
}

void VPartialViewport::RemoveRep(VRep* pRep)
{
    if (!m_bPositionsIndexed)
        IndexPositions();
    const auto found = m_positions.find(pRep);
    if (found == m_positions.end())
        return;
    // A representation added twice has two positions, and one call drops one of them. Removal
    // leaves the others in order, so no re-sort is asked for.
    m_reps.RemoveAt(found->second.front());
    found->second.erase(found->second.begin());
    if (found->second.empty())
        m_positions.erase(found);
}

void VPartialViewport::RemoveAllReps()
{
    m_reps.RemoveAll();
    m_positions.clear();
    m_bPositionsIndexed = false;
}

void VPartialViewport::UpdateRep(VRep* pRep)
{
    // The removal looks up by pointer, so it works after the box has changed; AddRep then tests
    // the new box and may leave the representation out of this tile.
    RemoveRep(pRep);
    AddRep(pRep);
}

void VPartialViewport::ReSort()
{
    if (!m_bReSort)
        return;
    m_reps.ReSort();
    m_bReSort = 0;
    // The sort moved the nodes.
    m_positions.clear();
    m_bPositionsIndexed = false;
}

void VPartialViewport::Draw(int drawType)
{
    CRect window = m_viewport.Converter().Convert(m_rect);
    if (m_viewport.GetClipping()) {
        const CRect clip = m_viewport.GetClippingRect();
        if (!IntersectRect(&window, &window, &clip))
            return;
    }
    if (m_viewport.GetUserClipping() && m_viewport.GetPartialRedraw()) {
        const CRect clip = m_viewport.GetUserClippingRect();
        if (!IntersectRect(&window, &window, &clip))
            return;
    }
    CDC* pDC = m_viewport.GetDC();
    if (m_viewport.GetClipping() && pDC) {
        if (CPreviewDC* preview = dynamic_cast<CPreviewDC*>(pDC)) {
            CPoint topLeft = window.TopLeft(), bottomRight = window.BottomRight();
            preview->PrinterDPtoScreenDP(&topLeft);
            preview->PrinterDPtoScreenDP(&bottomRight);
            window = CRect(topLeft, bottomRight);
            window.OffsetRect(preview->GetViewportOrg());
        }
        VShellServices* services = VShellServices::FromApp();
        CRgn ownRegion;
        CRgn& region = services ? services->GetSharedClipRegion() : ownRegion;
        // CreateRectRgnIndirect needs a CRgn with no region attached, and the shared one may still
        // hold the last. SelectClipRgn copies the region, so the object can be reused afterwards.
        region.DeleteObject();
        region.CreateRectRgnIndirect(&window);
        pDC->SelectClipRgn(&region);
    }
    ReSort();
    for (POSITION pos = m_reps.GetHeadPosition(); pos;)
        DrawMember(m_reps.RepAt(pos), drawType), m_reps.GetNext(pos);
}

void VPartialViewport::DrawMember(VRep* pRep, int drawType)
{
    VObject* object = pRep ? pRep->GetVObject() : nullptr;
    if (!object)
        return;
    if (m_viewport.GetPartialRedraw()) {
        // With GetRenderWithout at 0 only members carrying VSA_PARTIAL go on; when it is nonzero,
        // only those without it. This path skips the cell's own filters and the outline drawing.
        const bool inSet = object->GetAttribute(VSA_PARTIAL) != 0;
        if (inSet == (m_viewport.GetRenderWithout() != 0))
            return;
        if (object->GetAttribute(VSA_HIDDEN) || m_viewport.ClippedFlags(*object) || !PassesDrawType(*object, drawType))
            return;
        pRep->Draw(&m_viewport.Drawer());
        return;
    }
    // Print-specific text items get past hiding and clipping. They have no cell, so
    // PassesCellTests lets them through, but PVP_CELLS still drops them.
    if ((object->GetAttribute(VSA_HIDDEN) || (m_viewport.ClippedFlags(*object) & VSA_CLIPPED)) &&
        !object->Is_Associate_PrintSpecific_FOverlayTextItem())
        return;
    // The order matters: PassesCellTests also clears VSA_IMAGE_DRAWN, and this way does so even
    // for products the draw type rejects.
    if (!PassesCellTests(*object) || !PassesDrawType(*object, drawType))
        return;
    if (drawType == PVP_ALL && object->GetOutlines() && m_viewport.GetCameraPitch() == 90 &&
        m_viewport.GetCameraYaw() == 0) {
        const CCubeCell* root = m_viewport.Root() ? m_viewport.Root()->Cell() : nullptr;
        if (root && object->Cell() && object->Cell()->GetHierarchyLevel() >= root->GetHierarchyLevel())
            m_viewport.Drawer().DrawOutlinesAndLabel(*pRep, *object);
        // Reached also when the level test fails: an object with outlines, seen at these angles,
        // is then not drawn at all.
        return;
    }
    pRep->Draw(&m_viewport.Drawer());
}

template <class Hit>
void VPartialViewport::ForEachHit(const POINT& point, Hit hit)
{
    CRect window = m_viewport.Converter().Convert(m_rect);
    window.NormalizeRect();
    if (!window.PtInRect(point))
        return;
    ReSort();
    const MVector3D world = m_viewport.Converter().Convert(CPoint(point));
    // Drawing runs from head to tail, so walking back from the tail meets the member painted last
    // first.
    for (POSITION pos = m_reps.GetTailPosition(); pos;) {
        VRep* rep = m_reps.RepAt(pos);
        m_reps.GetPrev(pos);
        const VObject* object = rep ? rep->GetVObject() : nullptr;
        if (!object || !object->GetAttribute(VSA_PICKABLE) || object->GetAttribute(VSA_HIDDEN))
            continue;
        if (rep->ContainsPoint(world) && !hit(rep))
            return;
    }
}

VRep* VPartialViewport::GetBackReference(const POINT& point)
{
    VRep* found = nullptr;
    ForEachHit(point, [&found](VRep* rep) {
        found = rep;
        return false;
    });
    return found;
}

void VPartialViewport::GetCellsAtPoint(const POINT& point, CObList& cells)
{
    ForEachHit(point, [&cells](VRep* rep) {
        // A cell is listed once for each of its representations hit, the last painted first.
        if (const CCubeCell* cell = rep->GetVObject()->Cell())
            cells.AddTail(const_cast<CCubeCell*>(cell));
        return true;
    });
}
