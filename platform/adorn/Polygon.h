// CPolygon: window points of a shape being drawn, grown as points are set.
#pragma once

#include "core/Geometry.h"

#include <vector>

class CPolygon {
public:
    explicit CPolygon(int capacity = 10) : m_points(capacity) {}

    int GetSize() const { return static_cast<int>(m_points.size()); }
    // Sets point i, growing the polygon when i lies beyond its end.
    void SetAt(int index, const CPoint& point);
    const CPoint& GetAt(int index) const { return m_points.at(index); }
    CPoint& operator[](int index) { return m_points.at(index); }
    const CPoint& operator[](int index) const { return m_points.at(index); }
    // The points as the window system's array.
    const POINT* GetData() const { return m_points.data(); }

private:
    std::vector<CPoint> m_points;
};
