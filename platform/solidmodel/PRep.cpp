/*
 * Builds segments and points from their vertices and serves a facet's edges, the last of which
 * runs back to vertex 0. HasUniqueEdge picks the edges to draw by walking the object's parts in
 * GetReps order, and GetSegment makes a segment of one.
 */
#include "PRep.h"

#include "PObject.h"

IMPLEMENT_DYNAMIC(PRep, CObject)
IMPLEMENT_DYNAMIC(PSegment, PRep)
IMPLEMENT_DYNAMIC(PPoint, PRep)
IMPLEMENT_DYNAMIC(PFacet, PRep)

PSegment::PSegment(const PObject* pObject, PSide side, const MVector3D& start, const MVector3D& end, int stackLimit)
    : PRep(pObject, side), m_bStackLimit(stackLimit)
{
    AddVertex(start);
    AddVertex(end);
}

PPoint::PPoint(const PObject* pObject, PSide side, const MVector3D& point) : PRep(pObject, side)
{
    AddVertex(point);
}

namespace {

bool SameEdge(const MVector3D& a, const MVector3D& b, const MVector3D& c, const MVector3D& d)
{
    // Both directions count, because neighbouring faces run along their common edge in opposite
    // senses.
    return (a == c && b == d) || (a == d && b == c);
}

}  // namespace

bool PFacet::HasUniqueEdge(int index) const
{
    const int count = GetNumVertices();
    if (index < 0 || index >= count)
        return false;
    const MVector3D a = GetVertex(index), b = GetVertex((index + 1) % count);
    if (!GetPObject())
        return true;
    for (const PRep* rep : GetPObject()->GetReps()) {
        // Only earlier parts matter: the front face keeps the edge it shares with the left face,
        // and the left face, later in the list, gives it up.
        if (rep == this)
            return true;
        const PFacet* facet = dynamic_cast<const PFacet*>(rep);
        if (!facet)
            continue;
        const int n = facet->GetNumVertices();
        for (int i = 0; i < n; ++i)
            if (SameEdge(a, b, facet->GetVertex(i), facet->GetVertex((i + 1) % n)))
                return false;
    }
    return true;
}

PSegment* PFacet::GetSegment(int index) const
{
    const int count = GetNumVertices();
    if (index < 0 || index >= count)
        return nullptr;
    return new PSegment(GetPObject(), GetSide(), GetVertex(index), GetVertex((index + 1) % count));
}
