/*
 * Gives overlay arrows and texts a place among the scene's representations: the item yields a
 * window rectangle from the viewport's overlay state, and the converter turns it into a world
 * rectangle, boxed at z 0. Bounds and text hits rest on that rectangle, worked out afresh at each
 * call, while arrows are hit-tested in window coordinates. Drawing is handed back to the drawer's
 * overload for the concrete type.
 */
#include "VRep.h"

#include "VDrawer.h"
#include "VViewport.h"

#include "OverlayItem.h"

VFloatingRep::VFloatingRep()
{
    SetAttribute(VRA_FLOATING, 1);
    SetAttribute(VRA_ON_TOP, 1);
}

VOverlayRep::VOverlayRep(VViewport* pViewport) : m_pViewport(pViewport), m_pBox(std::make_unique<MBoundingBox>()) {}

MBoundingRect VOverlayRep::WorldRect() const
{
    const FOverlayState state = m_pViewport->GetOverlayState();
    return m_pViewport->Converter().Convert(Item().GetWinRect(state));
}

MBoundingBox VOverlayRep::RecalcBoundingBox()
{
    const MBoundingRect rect = WorldRect();
    m_box.Initialize();
    m_box.Stretch(MVector3D(rect.MinX(), rect.MaxY(), 0));
    m_box.Stretch(MVector3D(rect.MaxX(), rect.MinY(), 0));
    return m_box;
}

// Recomputed at each call, as the rectangle depends on the viewport's current overlay state. The
// result is written to m_pBox, so a reference returned earlier shows the new values too; m_box is
// left alone.
const MBoundingBox& VOverlayRep::GetBoundingBox() const
{
    const MBoundingRect rect = WorldRect();
    m_pBox->Initialize();
    m_pBox->Stretch(MVector3D(rect.MinX(), rect.MaxY(), 0));
    m_pBox->Stretch(MVector3D(rect.MaxX(), rect.MinY(), 0));
    return *m_pBox;
}

VOverlayArrowRep::VOverlayArrowRep(const FOverlayArrowItem& item, VViewport* pViewport)
    : VOverlayRep(pViewport), m_item(item)
{
}

const FOverlayItem& VOverlayArrowRep::Item() const { return m_item; }
void VOverlayArrowRep::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VOverlayArrowRep::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

bool VOverlayArrowRep::ContainsPoint(const MVector3D& point) const
{
    const FOverlayState state = m_pViewport->GetOverlayState();
    const CPoint start = m_item.GetStart().GetPoint(state), end = m_item.GetEnd().GetPoint(state);
    // Two equal ends give the band no direction, so such an arrow is never hit.
    if (start == end)
        return false;
    const CPoint q = m_pViewport->Converter().Convert(point);
    const MPolygon band(MVector2D(start.x, start.y), MVector2D(end.x, end.y), m_item.GetLineThickness());
    return band.Contains(MVector2D(q.x, q.y));
}

VOverlayTextRep::VOverlayTextRep(const FOverlayTextItem& item, VViewport* pViewport)
    : VOverlayRep(pViewport), m_item(item)
{
}

const FOverlayItem& VOverlayTextRep::Item() const { return m_item; }
void VOverlayTextRep::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VOverlayTextRep::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

bool VOverlayTextRep::ContainsPoint(const MVector3D& point) const
{
    return WorldRect().Contains(point.x, point.y);
}
