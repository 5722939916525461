// MPolygon3D: the vertices of a flat polygon in space; MPolygon: a polygon in the plane, also
// made as the band of a given width around a line.
#pragma once

#include "MVector.h"

#include <vector>

class MPolygon3D {
public:
    explicit MPolygon3D(int numVertices = 0) : m_vertices(numVertices) {}

    int GetNumVertices() const { return static_cast<int>(m_vertices.size()); }
    const MVector3D& GetVertex(int index) const { return m_vertices.at(index); }
    void SetVertex(int index, const MVector3D& vertex) { m_vertices.at(index) = vertex; }
    // Whether the x-y projection holds the point (even-odd rule).
    bool Contains(const MVector2D& point) const;

private:
    std::vector<MVector3D> m_vertices;
};

class MPolygon {
public:
    MPolygon() = default;
    // The rectangle of the given width whose middle line runs from start to end.
    MPolygon(const MVector2D& start, const MVector2D& end, double width);

    void AddVertex(const MVector2D& vertex) { m_vertices.push_back(vertex); }
    int GetNumVertices() const { return static_cast<int>(m_vertices.size()); }
    const MVector2D& GetVertex(int index) const { return m_vertices.at(index); }
    // Even-odd rule.
    bool Contains(const MVector2D& point) const;

private:
    std::vector<MVector2D> m_vertices;
};
