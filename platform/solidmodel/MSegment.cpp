/*
 * Moves a segment's two ends together, keeping each end's w, and builds its extent anew on each
 * request.
 */
#include "MSegment.h"

void MSegment::Offset(double dx, double dy, double dz)
{
    m_start = MVector3D(m_start.x + dx, m_start.y + dy, m_start.z + dz, m_start.w);
    m_end = MVector3D(m_end.x + dx, m_end.y + dy, m_end.z + dz, m_end.w);
}

MBoundingBox MSegment::GetBoundingBox() const
{
    MBoundingBox box;
    box.Stretch(m_start);
    box.Stretch(m_end);
    return box;
}
