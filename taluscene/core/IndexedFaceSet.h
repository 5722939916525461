// CVIndexedFaceSet: polygons over a coordinate node, convex or tessellated (faces may be the
// contours of one polygon, so inner faces cut holes), compiled into one display list per node
// that is replayed until the node is marked modified; picking draws the faces named, unlisted.
#pragma once

#include "IndexedSet.h"

class CVIndexedFaceSet : public CVIndexedSet {
    CV_DECLARE_DYNAMIC(CVIndexedFaceSet)
public:
    CVIndexedFaceSet();
    // Deletes the node's display list.
    ~CVIndexedFaceSet() override;

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    // The normalIndex rule of GetColorIndex.
    void GetNormalIndex(int n, int& start, int& count, int& empty) const;

    // The generated texture axes of a face with these extents: S is x unless dx is the
    // smallest (then z); T is y unless dy is the smallest (then z). 0 x, 1 y, 2 z.
    static void TextureAxes(float dx, float dy, float dz, int& sAxis, int& tAxis);

    // Tessellator callbacks.
    static void Begin(unsigned int type);
    static void End();
    static void Vertex(double* vertex);
    static void TessError(unsigned int error);

    CVSFNode<CVNormal> normal;
    CVSFNode<CVTextureCoordinate> texCoord;
    CVSFBool ccw;
    CVSFBool convex;
    CVSFFloat creaseAngle;
    CVMFInt32 normalIndex;
    CVSFBool normalPerVertex;
    CVSFBool solid;
    CVSFBool facesAreContours;
    CVMFInt32 texCoordIndex;

private:
    // Into the node's display list, or when named (for picking) drawn at once with a name a face.
    void Compile(CVGLRenderArea* renderArea, bool named);
};
