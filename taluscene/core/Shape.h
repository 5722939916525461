// CVShape: one geometry with its appearance, the drawable leaf of a scene. Its Render decides
// whether the geometry draws now, waits for the transparent pass, casts a drop shadow, or
// gets a stippled selection overlay.
#pragma once

#include "Appearance.h"
#include "GeometryNode.h"

class CVShape : public CVChild {
    CV_DECLARE_DYNAMIC(CVShape)
public:
    void Render(CVState* state, CVGLRenderArea* renderArea) override;
    // None: the geometry saves the enables it sets, and every shape sets its own material
    // (the cache manager keeps the values last sent).
    unsigned int GetChangedAttributes() const override { return 0; }
    // The geometry's box; nothing without one.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;
    // The geometry's detail for the index; null without a geometry.
    CVDetail* GetPickDetail(unsigned int index) override;

    // The transparent-list mode the geometry is deferred with in the main pass (0 force
    // sorted, 1 blended, 2 antialiased text), or -1 when it draws now.
    static int DeferralMode(const CVGeometry* geometry, const CVGLRenderArea* renderArea, int polygonMode);

    CVSFNode<CVAppearance> appearance;
    CVSFNode<CVGeometry> geometry;

private:
    void RenderDropShadow(CVState* state, CVGLRenderArea* renderArea, CVGeometry* shape);
    void RenderStippledOverlay(CVState* state, CVGLRenderArea* renderArea, CVGeometry* shape);
};
