// The chart marker shapes: fixed outlines extruded by one unit, centred on the origin and
// scaled by their size field. With the marker flag set the x-z outlines turn upright to face
// the viewer; a negative x size draws the shape as lines at the absolute size. The diamond is
// the core's box turned 45 degrees (core/Box.h); the x-shape is the cross turned likewise.
#pragma once

#include "core/GeometryNode.h"
#include "core/SFields.h"

class CVMarkerShapeRender;

// Club, heart, spade and flag: one outline at y = -0.5 and its twin in reverse at y = +0.5.
class CVClub : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVClub)
public:
    CVClub();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    // The size around the origin; the turn and a negative size are not taken into account.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

class CVHeart : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVHeart)
public:
    CVHeart();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

class CVSpade : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVSpade)
public:
    CVSpade();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

// A pennant: a triangle pointing +x from a pole at x = 0.
class CVFlag : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVFlag)
public:
    CVFlag();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

// Hexagon and star: explicit side and cap tables with texture coordinates.
class CVHexagon : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVHexagon)
public:
    CVHexagon();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

class CVStar : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVStar)
public:
    CVStar();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

// Two bars crossing in x-y, extruded along z: it faces the viewer without turning.
class CVCross : public CVGeometry {
    CV_DECLARE_DYNAMIC(CVCross)
public:
    CVCross();
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    CVSFVec3f size;

private:
    friend class CVMarkerShapeRender;
};

// The cross turned 45 degrees about z; it answers with the cross's run-time class.
class CVXShape : public CVCross {
public:
    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
};
