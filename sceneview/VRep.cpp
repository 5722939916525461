/*
 * Derives the view-space geometry, bounding box and plane of each kind of representation, and
 * answers how one lies relative to another's plane. Initialize transforms the physical part first;
 * RecalcBoundingBox and RecalcNormal work from that result and must follow it. RelationWith
 * compares the boxes, then asks the other representation about this one's points through
 * RelationToPoint and merges the answers with VCombineRelation; a group asks its members instead.
 * Draw and CreateTaluObject pass *this to the drawer, so that the overload for the actual kind is
 * chosen.
 */
#include "VRep.h"

#include "VDrawer.h"
#include "VObject.h"

#include "MMatrix.h"

#include <cmath>

// Undetermined is neutral and both sides is final: in front, undetermined, in front stays in
// front, while in front followed by behind gives both sides.
VSpatialRelationType VCombineRelation(VSpatialRelationType current, VSpatialRelationType next)
{
    if (current == VSR_BOTH_SIDES || next == VSR_UNDETERMINED)
        return current;
    if (current == VSR_UNDETERMINED)
        return next;
    return current == next ? current : VSR_BOTH_SIDES;
}

namespace {

// The other's answers for a list of points, stopping once both sides are seen.
template <class Points>
VSpatialRelationType RelationOfPoints(const VRep& other, const Points& points)
{
    VSpatialRelationType answer = VSR_UNDETERMINED;
    for (const MVector3D& point : points) {
        answer = VCombineRelation(answer, other.RelationToPoint(point));
        if (answer == VSR_BOTH_SIDES)
            break;
    }
    return answer;
}

}  // namespace

VSpatialRelationType VRep::RelationToPoint(const MVector3D& point) const
{
    if (!GetAttribute(VRA_PLANE))
        return VSR_UNDETERMINED;
    // The result is positive on the side the normal points to. For the plane z = 2 with normal (0,
    // 0, -1) and offset 2, a point at z = 1 gives -1 + 2 = 1: it is in front, nearer the viewer.
    const float b = static_cast<float>(m_normal * (point - MVector3D::origin) + m_planeOffset);
    if (b - 1e-12 > 0)
        return VSR_IN_FRONT;
    if (b + 1e-12 < 0)
        return VSR_BEHIND;
    // A point on the plane speaks for neither side, so a shared edge or corner does not influence
    // the combined answer.
    return VSR_UNDETERMINED;
}

// Facet

void VFacet::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VFacet::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

void VFacet::Initialize(const MMatrix& matrix)
{
    // Without a physical facet the polygon stays null, which the methods below test for.
    if (!m_pPhysFacet)
        return;
    const int count = m_pPhysFacet->GetNumVertices();
    m_polygon = std::make_unique<MPolygon3D>(count);
    for (int i = 0; i < count; ++i)
        m_polygon->SetVertex(i, m_pPhysFacet->GetVertex(i) * matrix);
}

VSpatialRelationType VFacet::RelationWith(const VRep& other) const
{
    // Boxes that do not meet need no order between them, so the plane is not consulted.
    if (!m_polygon || !m_box.Intersects(other.GetBoundingBox()))
        return VSR_UNDETERMINED;
    // The corners suffice for a plane: a polygon cannot cross it with all its corners on one side.
    std::vector<MVector3D> points;
    for (int i = 0; i < m_polygon->GetNumVertices(); ++i)
        points.push_back(m_polygon->GetVertex(i));
    return RelationOfPoints(other, points);
}

bool VFacet::ContainsPoint(const MVector3D& point) const
{
    return m_polygon && m_polygon->Contains(MVector2D(point.x, point.y));
}

MBoundingBox VFacet::RecalcBoundingBox()
{
    m_box.Initialize();
    if (m_polygon)
        for (int i = 0; i < m_polygon->GetNumVertices(); ++i)
            m_box.Stretch(m_polygon->GetVertex(i));
    return m_box;
}

void VFacet::RecalcNormal()
{
    // Fewer than three corners span no plane; the normal and offset keep their former values.
    if (!m_polygon || m_polygon->GetNumVertices() < 3)
        return;
    const MVector3D a = m_polygon->GetVertex(0), b = m_polygon->GetVertex(1), c = m_polygon->GetVertex(2);
    // Only the first three corners count. Corners running counter-clockwise on screen face the
    // viewer: (0,0), (1,0), (1,1) give (-1,0,0) x (0,1,0) = (0,0,-1).
    m_normal = (a - b).CrossProduct(c - b);
    m_normal.Normalize();
    m_normal.w = 0;
    m_planeOffset = static_cast<float>(-(m_normal * b));
    // As z grows away from the viewer, a normal without a negative z part is turned away or seen
    // edge-on.
    if (m_normal.z > -1e-12)
        SetAttribute(VRA_BACK_FACING, 1);
}

PSide VFacet::GetSide() const
{
    return m_side;
}

// Segment

void VSegment::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VSegment::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

void VSegment::Initialize(const MMatrix& matrix)
{
    if (!m_pPhysSegment)
        return;
    m_start = m_pPhysSegment->GetVertex(0) * matrix;
    m_end = m_pPhysSegment->GetVertex(1) * matrix;
    m_bStackLimit = m_pPhysSegment->IsStackLimitLine();
    // Being floating also makes SetDeeperFlag of the viewport pass over an object whose first
    // representation is such a line.
    if (m_bStackLimit) {
        SetAttribute(VRA_FLOATING, 1);
        SetAttribute(VRA_ON_TOP, 1);
    }
}

VSpatialRelationType VSegment::RelationWith(const VRep& other) const
{
    if (!m_box.Intersects(other.GetBoundingBox()))
        return VSR_UNDETERMINED;
    const MVector3D points[] = {m_start, m_end};
    return RelationOfPoints(other, points);
}

bool VSegment::ContainsPoint(const MVector3D& point) const
{
    // A segment seen end-on is a single point in x and y and gives the band no direction.
    if (m_start.x == m_end.x && m_start.y == m_end.y)
        return false;
    // The band reaches half the diameter to each side of the line.
    const MPolygon band(MVector2D(m_start.x, m_start.y), MVector2D(m_end.x, m_end.y), Diameter());
    return band.Contains(MVector2D(point.x, point.y));
}

MBoundingBox VSegment::RecalcBoundingBox()
{
    m_box.Initialize();
    m_box.Stretch(m_start);
    m_box.Stretch(m_end);
    return m_box;
}

void VSegment::RecalcNormal()
{
    const double dx = m_end.x - m_start.x, dz = m_end.z - m_start.z;
    const double length = std::sqrt(dz * dz + dx * dx);
    m_normal = length > 1e-12 ? MVector3D(dz / length, 0, dx / length, 0) : MVector3D::unit_x;
    m_planeOffset = static_cast<float>(-(m_normal * MVector3D(m_start.x, m_start.y, m_start.z, 0)));
}

PSide VSegment::GetSide() const
{
    return m_pPhysSegment ? m_pPhysSegment->GetSide() : PSIDE_NONE;
}

// Point

void VPoint::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VPoint::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

void VPoint::Initialize(const MMatrix& matrix)
{
    if (m_pPhysPoint)
        m_point = m_pPhysPoint->GetVertex(0) * matrix;
}

VSpatialRelationType VPoint::RelationWith(const VRep& other) const
{
    if (!m_box.Intersects(other.GetBoundingBox()))
        return VSR_UNDETERMINED;
    return other.RelationToPoint(m_point);
}

bool VPoint::ContainsPoint(const MVector3D& point) const
{
    const double dx = point.x - m_point.x, dy = point.y - m_point.y;
    // The comparison is strict: with the default diameter of 0.007 a point 0.003 away is a hit and
    // one 0.004 away is not.
    return Diameter() / 2 > std::sqrt(dx * dx + dy * dy);
}

MBoundingBox VPoint::RecalcBoundingBox()
{
    m_box.Initialize();
    m_box.Stretch(m_point);
    return m_box;
}

void VPoint::RecalcNormal()
{
    m_normal = MVector3D(0, 0, -1, 0);
    m_planeOffset = 0;
}

PSide VPoint::GetSide() const
{
    return m_pPhysPoint ? m_pPhysPoint->GetSide() : PSIDE_NONE;
}

// Group

VGroupRep::~VGroupRep()
{
    for (POSITION pos = m_reps.GetHeadPosition(); pos;)
        delete DepthArray::Rep(m_reps.GetNext(pos));
}

void VGroupRep::Draw(VDrawer* pDrawer) const { pDrawer->Draw(*this); }
void VGroupRep::CreateTaluObject(VDrawer* pDrawer) const { pDrawer->CreateTaluObject(*this); }

VSpatialRelationType VGroupRep::RelationWith(const VRep& other) const
{
    if (!m_box.Intersects(other.GetBoundingBox()))
        return VSR_UNDETERMINED;
    for (POSITION pos = m_reps.GetHeadPosition(); pos;) {
        const VRep* member = DepthArray::Rep(m_reps.GetNext(pos));
        if (!member->GetBoundingBox().Intersects(other.GetBoundingBox()))
            continue;
        const VSpatialRelationType answer = member->RelationWith(other);
        // The first member that answers in front or behind decides for the group; one that answers
        // both sides is passed over like an undetermined one.
        if (answer == VSR_IN_FRONT || answer == VSR_BEHIND)
            return answer;
    }
    return VSR_UNDETERMINED;
}

bool VGroupRep::ContainsPoint(const MVector3D& point) const
{
    for (POSITION pos = m_reps.GetHeadPosition(); pos;)
        if (DepthArray::Rep(m_reps.GetNext(pos))->ContainsPoint(point))
            return true;
    return false;
}

MBoundingBox VGroupRep::RecalcBoundingBox()
{
    m_box.Initialize();
    // The members are recalculated too, so one call on the group refreshes every box below it.
    for (POSITION pos = m_reps.GetHeadPosition(); pos;)
        m_box.Stretch(DepthArray::Rep(m_reps.GetNext(pos))->RecalcBoundingBox());
    return m_box;
}

void VGroupRep::RecalcNormal()
{
    m_normal = MVector3D(0, 0, -1, 0);
    m_planeOffset = 0;
}

VSpatialRelationType VGroupRep::RelationToPoint(const MVector3D& point) const
{
    VSpatialRelationType answer = VSR_UNDETERMINED;
    for (POSITION pos = m_reps.GetHeadPosition(); pos && answer != VSR_BOTH_SIDES;) {
        const VRep* member = DepthArray::Rep(m_reps.GetNext(pos));
        // Members without a plane cannot answer. A point in front of one member and behind another
        // ends the walk with both sides.
        if (member->GetAttribute(VRA_PLANE))
            answer = VCombineRelation(answer, member->RelationToPoint(point));
    }
    return answer;
}

void VGroupRep::SetViewObject(VObject* pObject)
{
    VRep::SetViewObject(pObject);
    // Each member gets the object as well, so GetVObject gives the same answer on a member as on
    // its group.
    for (POSITION pos = m_reps.GetHeadPosition(); pos;)
        DepthArray::Rep(m_reps.GetNext(pos))->SetViewObject(pObject);
}

void VGroupRep::AddRep(const VRep& rep)
{
    // The const is cast away because the group later changes and deletes the member, which must
    // therefore come from new and have no other owner.
    m_reps.AddTail(const_cast<VRep*>(&rep));
}
