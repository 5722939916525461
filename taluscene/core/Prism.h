// CVPrism, a triangle in x and z extruded over y (a marker turns it 90 degrees about X), and
// CVDisc, a flat hexagon in the XY plane; both centred on the origin, drawn from static
// vertex tables.
#pragma once

#include "GeometryNode.h"
#include "SFields.h"

class CVPrism : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVPrism)
public:
    CVPrism();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // The absolute size around the origin.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;
};

class CVDisc : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVDisc)
public:
    CVDisc();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;
};
