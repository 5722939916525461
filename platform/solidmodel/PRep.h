// PRep and its kinds: the parts of a physical object that are drawn: flat facets, line
// segments and points, each with its vertices in the object's own coordinates (the unit box
// of the object: x across, y up, z into the depth, 0 to 1) and the side it belongs to.
#pragma once

#include "MVector.h"

#include "core/Object.h"

#include <vector>

class PObject;

// The side of an object a part belongs to; 0 for none.
enum PSide { PSIDE_NONE = 0, PSIDE_FRONT = 1, PSIDE_BACK = 2, PSIDE_LEFT = 3, PSIDE_RIGHT = 4, PSIDE_BOTTOM = 5, PSIDE_TOP = 6 };

class PRep : public CObject {
    DECLARE_DYNAMIC(PRep)
public:
    PRep(const PObject* pObject, PSide side) : m_pObject(pObject), m_side(side) {}

    virtual int GetNumVertices() const { return static_cast<int>(m_vertices.size()); }
    virtual MVector3D GetVertex(int index) const { return m_vertices.at(index); }
    PSide GetSide() const { return m_side; }
    // The object the part belongs to.
    const PObject* GetPObject() const { return m_pObject; }
    void AddVertex(const MVector3D& vertex) { m_vertices.push_back(vertex); }

private:
    const PObject* m_pObject;
    PSide m_side;
    std::vector<MVector3D> m_vertices;
};

class PSegment : public PRep {
    DECLARE_DYNAMIC(PSegment)
public:
    PSegment(const PObject* pObject, PSide side, const MVector3D& start, const MVector3D& end, int stackLimit = 0);
    // The marker of the line that shows a shelf's stack-height limit.
    int IsStackLimitLine() const { return m_bStackLimit; }

private:
    int m_bStackLimit;
};

class PPoint : public PRep {
    DECLARE_DYNAMIC(PPoint)
public:
    PPoint(const PObject* pObject, PSide side, const MVector3D& point);
};

class PFacet : public PRep {
    DECLARE_DYNAMIC(PFacet)
public:
    // Kinds of facet: a product's facings wall, a cap (top stock).
    enum { typeNone = 0, typeFacingsWall = 1, typeCap = 2 };

    PFacet(const PObject* pObject, PSide side, int type = typeNone) : PRep(pObject, side), m_nType(type) {}
    int GetType() const { return m_nType; }
    // Whether edge i (vertex i to vertex i + 1) is one that no facet before this one in the
    // object's list already has, so that an object's edges are each drawn once.
    bool HasUniqueEdge(int index) const;
    // A new segment of edge i; the caller deletes it.
    PSegment* GetSegment(int index) const;

private:
    int m_nType;
};
