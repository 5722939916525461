/*
 * Stores window points by index, growing the vector as needed.
 */
#include "Polygon.h"

void CPolygon::SetAt(int index, const CPoint& point)
{
    if (index < 0)
        return;
    if (index >= GetSize())
        m_points.resize(index + 1);
    m_points[index] = point;
}
