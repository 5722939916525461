// The vertex-attribute nodes (coordinates, normals, colours, texture coordinates), the base
// of the indexed sets with its index rules and cached bounding box, and the point set.
#pragma once

#include "Box3f.h"
#include "GeometryNode.h"
#include "MFields.h"
#include "NodeFields.h"
#include "SFields.h"

class CVCoordinate : public CVNode {
    CV_DECLARE_DYNAMIC(CVCoordinate)
public:
    CVMFVec3f point;
};

class CVNormal : public CVNode {
    CV_DECLARE_DYNAMIC(CVNormal)
public:
    CVMFVec3f vector;
};

class CVColor : public CVNode {
    CV_DECLARE_DYNAMIC(CVColor)
public:
    // |dr| + |dg| + |db|.
    static float Gradient(const RGBColorStruct& a, const RGBColorStruct& b);
    static const RGBColorStruct defaultColor;

    CVMFColor color;
};

class CVTextureCoordinate : public CVNode {
    CV_DECLARE_DYNAMIC(CVTextureCoordinate)
public:
    CVMFVec2f point;
};

// Polygons (faces, polylines) over coordinate numbers; -1 ends a polygon and a last one
// without it still counts. Colour indices run per vertex or per polygon; an empty index list
// means the coordinate or polygon number itself.
class CVIndexedSet : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVIndexedSet)
public:
    CVIndexedSet();

    // The cached box while the cached flag is set; otherwise the union of every coordinate
    // named, cached.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    // Start and count in coordIndex of polygon n. For n at or past the number of -1 entries,
    // the start is just after the last one (0 when none).
    void GetCoordinateIndex(int n, int& start, int& count) const;
    // The same for colorIndex; empty is 1 when colorIndex is empty.
    void GetColorIndex(int n, int& start, int& count, int& empty) const;

    CVSFNode<CVColor> color;
    CVSFNode<CVCoordinate> coord;
    CVMFInt32 colorIndex;
    CVSFBool colorPerVertex;
    CVMFInt32 coordIndex;

protected:
    // The number of polygons and the largest coordinate number (from -1); coordIndex must
    // not be empty.
    void GetCoordInfo(int& polygons, int& largest) const;
    using CVGeometry::IsValid;
    int IsValid(CString& message, CString& text);
    // The start and count of polygon n over any index list parallel to coordIndex.
    void GetIndex(const CVMFInt32& index, int perVertex, int n, int& start, int& count, int& empty) const;

    CVBox3f m_cachedBox;
};

class CVPointSetDetail;

class CVPointSet : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVPointSet)
public:
    CVPointSet();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // Every point, or the origin without coordinates.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    CVSFNode<CVColor> color;
    CVSFNode<CVCoordinate> coord;
    CVSFFloat pointSize;
};
