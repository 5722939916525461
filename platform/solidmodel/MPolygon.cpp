/*
 * Tests points against polygons by counting edge crossings, and builds the band around a line;
 * both polygon types hand their vertices to one shared test through a small getter.
 */
#include "MPolygon.h"

#include <cmath>

namespace {

template <class Vertices, class Get>
bool EvenOdd(const Vertices& vertices, Get get, double px, double py)
{
    bool inside = false;
    const size_t count = vertices.size();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const auto [xi, yi] = get(vertices[i]);
        const auto [xj, yj] = get(vertices[j]);
        // Counts the edges crossed by a ray towards larger x. Using > for both ends puts a vertex
        // level with the point on one fixed side and skips level edges, so yj - yi is never 0
        // here.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool MPolygon3D::Contains(const MVector2D& point) const
{
    if (m_vertices.size() < 3)
        return false;
    return EvenOdd(m_vertices, [](const MVector3D& v) { return std::pair(v.x, v.y); }, point.m_x, point.m_y);
}

MPolygon::MPolygon(const MVector2D& start, const MVector2D& end, double width)
{
    const double dx = end.m_x - start.m_x, dy = end.m_y - start.m_y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction; the polygon stays empty and contains nothing.
    if (length <= 0.0)
        return;
    // Half the width at right angles to the line: (0, 0) to (4, 0) with width 2 gives (0, 1), so
    // the corners lie at y 1 and -1.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    m_vertices = {{start.m_x + nx, start.m_y + ny}, {end.m_x + nx, end.m_y + ny},
                  {end.m_x - nx, end.m_y - ny}, {start.m_x - nx, start.m_y - ny}};
}

bool MPolygon::Contains(const MVector2D& point) const
{
    if (m_vertices.size() < 3)
        return false;
    return EvenOdd(m_vertices, [](const MVector2D& v) { return std::pair(v.m_x, v.m_y); }, point.m_x, point.m_y);
}
