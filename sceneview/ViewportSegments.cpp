// Print segments of a viewport: their count, their world rectangles and their GDI drawing.
#include "VViewport.h"

#include "VDrawer.h"
#include "VPenSelector.h"
#include "VObject.h"
#include "VPartialViewport.h"

#include "CubeCell.h"
#include "DV.h"

#include "OverlayItem.h"
#include "PValueSource.h"

#include "SegmentPrint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Field numbers under which the root cell gives its width, height and depth. The width decides how
// many fixed segments there are; the other two set the far corner of each segment's box.
const WORD kRootWidthField = 17;
const WORD kRootHeightField = 18;
const WORD kRootDepthField = 19;

// Whether the object's run-time class, or one of its bases, has the name.
bool IsOfClassNamed(const CObject* object, const char* name)
{
    // Compares names up the base class chain, so an object of a derived class matches too. A null
    // object has no chain and gives false.
    for (const CRuntimeClass* type = object ? object->GetRuntimeClass() : nullptr; type; type = type->m_pBaseClass) {
        if (std::strcmp(type->m_lpszClassName, name) == 0)
            return true;
    }
    return false;
}

// A number of the root cell; 0 when it can't be read, is null or is not a number.
double SegmentRootValue(const CCubeCell* root, WORD field)
{
    CDV value;
    double number = 0.0;
    if (!root || !const_cast<CCubeCell*>(root)->GetValue(field, &value) || value.IsNull() || !value.GetNum(&number))
        return 0.0;
    return number;
}

// A width of the array, 0 when absent, null or not a number; beyond the array the array's
// own check raises.
double VariableWidth(const CObArray& widths, INT_PTR index)
{
    // The cast gives null both for an empty slot and for an element of another class, so either
    // counts as a segment without width.
    const CDV* value = dynamic_cast<const CDV*>(widths.GetAt(index));
    double number = 0.0;
    if (!value || value->IsNull() || !value->GetNum(&number))
        return 0.0;
    return number;
}

// The smallest and largest x and y of a rectangle being widened.
struct Extent {
    double minX, minY, maxX, maxY;
};

}  // namespace

void VViewport::CalculateTotalSegments()
{
    // Cleared first, so variable mode without an array ends with no segments.
    m_nTotalSegments = 0;
    if (m_bUseFixedSegments) {
        const CCubeCell* root = m_pRoot ? m_pRoot->Cell() : nullptr;
        CDV value;
        double length = 0.0;
        if (root && const_cast<CCubeCell*>(root)->GetValue(kRootWidthField, &value) && !value.IsNull())
            value.GetNum(&length);
        m_nTotalSegments = static_cast<unsigned>(SegmentCount(length, m_fFixedSegmentWidth));
        return;
    }
    // With no width array GetSegmentBoundingRect falls back to this fixed width, which then yields
    // segments of zero width.
    m_fFixedSegmentWidth = 0.0f;
    if (m_pVariableSegmentWidths)
        m_nTotalSegments = static_cast<unsigned>(m_pVariableSegmentWidths->GetSize());
}

// Segments are numbered from 1. The result starts as the segment's own box and is only widened, by
// the cells and, when overlays is set, by the overlays.
MBoundingRect VViewport::GetSegmentBoundingRect(unsigned segment, int overlays, int allOverlays)
{
    RefreshAll();
    const INT_PTR k = static_cast<INT_PTR>(segment) - 1;
    double start = 0.0, width = 0.0;
    if (m_bUseFixedSegments || !m_pVariableSegmentWidths) {
        // With a fixed width of 1.2, segment 3 has k = 2, starts at 2.4 and ends at 3.6.
        start = k * static_cast<double>(m_fFixedSegmentWidth);
        width = m_fFixedSegmentWidth;
    } else {
        // Adds up the widths before the segment: with 1.0, 0.5 and 2.0, segment 3 starts at 1.5
        // and ends at 3.5.
        for (INT_PTR i = 0; i < k; ++i)
            start += VariableWidth(*m_pVariableSegmentWidths, i);
        width = VariableWidth(*m_pVariableSegmentWidths, k);
    }
    const CCubeCell* root = m_pRoot ? m_pRoot->Cell() : nullptr;
    MBoundingBox base;
    base.Stretch(MVector3D(start, 0, 0));
    base.Stretch(MVector3D(start + width, SegmentRootValue(root, kRootHeightField),
                           SegmentRootValue(root, kRootDepthField)));
    Extent e{base.GetMin().x, base.GetMin().y, base.GetMax().x, base.GetMax().y};
    // A viewport with one segment has both flags set.
    const bool first = segment == 1;
    const bool last = segment == m_nTotalSegments;

    for (const VObject* object : m_objects) {
        const CObject* model = object->Object();
        const MBoundingBox& o = object->GetBoundingBox();
        if (!o.IsValid())
            continue;
        if (overlays && IsOfClassNamed(model, "FOverlayItem")) {
            const auto* item = static_cast<const FOverlayItem*>(model);
            // Print-specific overlays are left out even when allOverlays is set; the others count
            // when formatted or when allOverlays is set.
            if (item->GetAssociation() == FOverlayItem::associatePrintSpecific || !(allOverlays || item->GetFormatted()))
                continue;
            // An overlay that meets the segment raises or lowers its y range, but the sides move
            // only at the two ends of the run, so inner segments keep their width.
            if (o.IntersectsX(base)) {
                e.minY = std::min(e.minY, o.GetMin().y);
                e.maxY = std::max(e.maxY, o.GetMax().y);
                if (first)
                    e.minX = std::min(e.minX, o.GetMin().x);
                if (last)
                    e.maxX = std::max(e.maxX, o.GetMax().x);
            } else if (first || last) {
                if (first)
                    e.minX = std::min(e.minX, o.GetMin().x);
                else
                    e.maxX = std::max(e.maxX, o.GetMax().x);
                e.minY = std::min(e.minY, o.GetMin().y);
                e.maxY = std::max(e.maxY, o.GetMax().y);
            }
            continue;
        }
        if (!IsOfClassNamed(model, "CCubeCell"))
            continue;
        if (first)
            e.minX = std::min(e.minX, o.GetMin().x);
        else if (last)
            e.maxX = std::max(e.maxX, o.GetMax().x);
        // There is no test on x here, so a tall cell raises the top of every segment and not just
        // of its own. The lower edge is left alone.
        e.maxY = std::max(e.maxY, o.GetMax().y);
    }
    return MBoundingRect(e.minX, e.minY, e.maxX, e.maxY);
}

// Zooms the page to the segment, draws in two passes under different clipping, then puts the old
// page back.
void VViewport::RenderSegment(unsigned segment, int fillPage, const CRect& page)
{
    RefreshAll();
    SetClippedFlags();
    const MBoundingRect full = GetSegmentBoundingRect(segment, 1, 1);
    const CRect oldPage = m_conversion.Convert(m_pageRect);
    CRect fullWindow = m_conversion.Convert(full);
    if (fillPage)
        ZoomToFillPage(fullWindow, page);
    else
        ZoomToRect(fullWindow, oldPage);

    SetClipping(1);
    // Converted after the zoom, since window coordinates depend on it. Leaving the overlays out
    // keeps cells from being drawn in the margin that only overlays need.
    SetClippingRect(m_conversion.Convert(GetSegmentBoundingRect(segment, 0, 0)));
    RebuildVObjects();
    // The rebuild has just been done, so it is no longer pending.
    m_bRebuildPending = 0;
    m_pDrawer->BeginFrame();
    m_pDrawer->PenSelector().StartFrame();
    {
        // One read frame spans both passes and closes before the memory is flushed.
        PReadFrame frame;
        DrawTiles(PVP_CELLS);
        SetClipping(1);
        // The second pass opens the clipping to the full rectangle, so overlays reaching past the
        // segment are not cut off.
        SetClippingRect(m_conversion.Convert(full));
        DrawTiles(PVP_NON_CELLS);
    }

    m_pDrawer->FlushMemory();
    SetPage(oldPage);
}
