/*
 * Grows extents in the plane and in space from points or from other extents, and tests them for
 * overlap. The valid flag decides whether the stored limits mean anything: the first stretch sets
 * them and raises the flag, later ones widen them. Stretching by another extent goes through its
 * two opposite corners, and the box hands its x and y limits on as a rectangle.
 */
#include "MBounding.h"

#include <algorithm>

// Takes two opposite corners in either order: 3, 0, 1, 2 gives x 1 to 3 and y 0 to 2.
MBoundingRect::MBoundingRect(double minX, double minY, double maxX, double maxY)
    : m_minX(std::min(minX, maxX)), m_minY(std::min(minY, maxY)), m_maxX(std::max(minX, maxX)),
      m_maxY(std::max(minY, maxY)), m_bValid(true)
{
}

void MBoundingRect::Stretch(double x, double y)
{
    if (!m_bValid) {
        // Emptying clears just the flag, so the old limits are overwritten here, not compared
        // with.
        m_minX = m_maxX = x;
        m_minY = m_maxY = y;
        m_bValid = true;
        return;
    }
    m_minX = std::min(m_minX, x);
    m_maxX = std::max(m_maxX, x);
    m_minY = std::min(m_minY, y);
    m_maxY = std::max(m_maxY, y);
}

void MBoundingRect::Stretch(const MBoundingRect& other)
{
    if (!other.m_bValid)
        return;
    Stretch(other.m_minX, other.m_minY);
    Stretch(other.m_maxX, other.m_maxY);
}

bool MBoundingRect::Intersects(const MBoundingRect& other) const
{
    return m_bValid && other.m_bValid && m_minX <= other.m_maxX && other.m_minX <= m_maxX &&
           m_minY <= other.m_maxY && other.m_minY <= m_maxY;
}

bool MBoundingRect::Contains(double x, double y) const
{
    return m_bValid && x >= m_minX && x <= m_maxX && y >= m_minY && y <= m_maxY;
}

bool MBoundingRect::operator==(const MBoundingRect& other) const
{
    if (m_bValid != other.m_bValid)
        return false;
    // Two empty rectangles are equal whatever limits they still hold.
    return !m_bValid || (m_minX == other.m_minX && m_minY == other.m_minY && m_maxX == other.m_maxX &&
                         m_maxY == other.m_maxY);
}

void MBoundingBox::Stretch(const MVector3D& point)
{
    if (!m_bValid) {
        m_min = m_max = MVector3D(point.x, point.y, point.z);
        m_bValid = true;
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_min[axis] = std::min(m_min[axis], point[axis]);
        m_max[axis] = std::max(m_max[axis], point[axis]);
    }
}

void MBoundingBox::Stretch(const MBoundingBox& other)
{
    if (!other.m_bValid)
        return;
    Stretch(other.m_min);
    Stretch(other.m_max);
}

MBoundingRect MBoundingBox::GetRect() const
{
    if (!m_bValid)
        return {};
    return {m_min.x, m_min.y, m_max.x, m_max.y};
}

bool MBoundingBox::Intersects(const MBoundingBox& other) const
{
    if (!m_bValid || !other.m_bValid)
        return false;
    // A gap along one axis is enough to keep the boxes apart.
    for (int axis = 0; axis < 3; ++axis)
        if (m_min[axis] > other.m_max[axis] || other.m_min[axis] > m_max[axis])
            return false;
    return true;
}

bool MBoundingBox::IntersectsX(const MBoundingBox& other) const
{
    return m_bValid && other.m_bValid && m_min.x <= other.m_max.x && other.m_min.x <= m_max.x;
}
