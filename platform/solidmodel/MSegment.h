// MSegment: a straight line between two points of the physical model, with its extent.
#pragma once

#include "MBounding.h"
#include "MVector.h"

class MSegment {
public:
    MSegment() = default;
    MSegment(const MVector3D& start, const MVector3D& end) : m_start(start), m_end(end) {}

    const MVector3D& Start() const { return m_start; }
    const MVector3D& End() const { return m_end; }
    void SetStart(const MVector3D& start) { m_start = start; }
    void SetEnd(const MVector3D& end) { m_end = end; }
    // Moves both ends by the direction.
    void Offset(double dx, double dy, double dz);

    MBoundingBox GetBoundingBox() const;

private:
    MVector3D m_start;
    MVector3D m_end;
};
