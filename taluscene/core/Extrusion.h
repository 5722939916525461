// CVExtrusion: a 2-D cross section swept along a 3-D spine with per-point scale and
// orientation, caps at both ends, creased or smooth normals and generated texture
// coordinates, compiled into one display list per node. A geometry-only pass fills the
// cached bounding box.
#pragma once

#include "Box3f.h"
#include "Detail.h"
#include "GeometryNode.h"
#include "MFields.h"
#include "SFields.h"
#include "Vector.h"

class CVExtrusion : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVExtrusion)
public:
    CVExtrusion();
    // Deletes the node's display list.
    ~CVExtrusion() override;

    // An empty cross section becomes the closed square of side 2, in the field itself.
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // The cached box, computed by a geometry-only pass when empty.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    // The four faces A, B, C, D around vertex (i, j): segments i-1, i and j-1, j, wrapped
    // on a closed direction and held at its ends on an open one.
    void CalcNormalIndexes(int i, int j, int faces[4]) const;
    // The normal of a side-quad corner (1 to 4) at vertex (i, j) from the faces' normals and
    // the vertex's smoothing flags (1 along the spine, 2 across it).
    CVVector CalcAveragedNormal(int i, int j, const CVVector* normals, int flags, int corner) const;

    // The per-spine-point Z axes of the sweep (the spine-aligned frames' third axis).
    void ComputeZAxes(CVVector* zAxes) const;
    // Texture repeats (s, t) for a spine and cross section of these lengths.
    static void TextureRepeats(int notCompliant, float spineLength, float crossLength, float& fs, float& ft);

    CVSFBool beginCap;
    CVSFBool endCap;
    CVSFBool hideEdges;
    CVSFBool ccw;
    CVSFBool convex;
    CVSFBool solid;
    CVSFFloat lineWidth;
    CVSFFloat creaseAngle;
    CVSFFloat spineCreaseAngle;
    CVMFVec2f crossSection;
    CVMFRotation orientation;
    CVMFVec2f scale;
    CVMFVec3f spine;

private:
    void DrawCap(const CVVector* ring, const float* capTex, bool begin);

    CVBox3f m_cachedBox;
    int m_bBoundingBoxOnly = 0;
    int m_bSpineClosed = 0;
    int m_bCrossSectionClosed = 0;
};

class CVExtrusionDetail : public CVDetail {
    CV_DECLARE_DYNAMIC(CVExtrusionDetail)
public:
    explicit CVExtrusionDetail(CVExtrusion* geometry) : m_pGeometry(geometry) {}
    CVExtrusion* GetGeometry() const { return m_pGeometry; }

private:
    CVExtrusion* m_pGeometry;
};
