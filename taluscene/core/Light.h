// Lights and render-state nodes: each changes OpenGL state for the nodes after it, until the
// enclosing group pops its state. None draws geometry.
#pragma once

#include "Group.h"

class CVLight : public CVChild {
    CV_DECLARE_DYNAMIC(CVLight)
public:
    CVLight();
    void Render(CVState* state, CVGLRenderArea* renderArea) override = 0;

    // The first of GL_LIGHT0 ... GL_LIGHT0 + count - 1 not enabled: 1 and its id, or 0.
    static int FindUnusedGLLight(unsigned int& light, int count);

    CVSFFloat ambientIntensity;
    CVSFColor color;
    CVSFFloat intensity;
    CVSFBool on;
};

class CVDirectionalLight : public CVLight {
    CV_DECLARE_DYNAMIC(CVDirectionalLight)
public:
    CVDirectionalLight();
    // Takes a free GL light shining along the direction (in the current model-view
    // coordinates) and becomes the area's light node; nothing while picking, when off, or
    // when no light is free.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFVec3f direction;
};

class CVLightModel : public CVChild {
    CV_DECLARE_DYNAMIC(CVLightModel)
public:
    CVLightModel();
    // Lighting on or off, the viewer (0 local, 1 infinite, other values leave it), the
    // ambient colour and two-sided lighting; nothing while picking.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFInt32 lighting;
    CVSFInt32 localViewerMode;
    CVSFColor ambientColor;
    CVSFBool twoSided;
};

// What a hit below a depth-buffer group counts for in picking: 2 wins over every depth, 1
// counts only when nothing else was hit, 0 neutral.
enum CVDepthBufferWhen { CV_DEPTH_NEUTRAL = 0, CV_DEPTH_IF_NOTHING_ELSE = 1, CV_DEPTH_ALWAYS = 2 };

class CVDepthBuffer : public CVGroup {
    CV_DECLARE_DYNAMIC(CVDepthBuffer)
public:
    explicit CVDepthBuffer(CVDepthBufferWhen when = CV_DEPTH_NEUTRAL);

    // Deferred in the main render pass: only defers itself; otherwise the group's traversal.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;
    // Deferred in the main pass: joins the area's annotation list; otherwise the depth test.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;
    // The depth test's enable.
    unsigned int GetOwnChangedAttributes() const override;
    CVDepthBufferWhen GetWhen() const { return m_when; }

    CVSFBool depthTest;
    CVSFBool deferred;

private:
    CVDepthBufferWhen m_when;
};

class CVClipPlane : public CVChild {
    CV_DECLARE_DYNAMIC(CVClipPlane)
public:
    CVClipPlane();
    // Keeps points with normal . p >= distance, when on and a GL clip plane is free.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;
    // Empties the box and, when on, adds the plane as a clip record.
    void ComputeBoundingBox(CVState* state, CVGLRenderArea* renderArea, CVBox3f* box) override;

    // The first GL clip plane not enabled: 1 and its id, or 0.
    static int FindUnusedGLClipPlane(unsigned int& plane);

    CVSFBool on;
    CVSFVec3f normal;
    CVSFFloat distance;
};

class CVPolygonOffset : public CVChild {
    CV_DECLARE_DYNAMIC(CVPolygonOffset)
public:
    CVPolygonOffset();
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFBool fill;
    CVSFBool line;
    CVSFBool point;
    CVSFFloat factor;
    CVSFFloat units;
};

class CVDrawStyle : public CVChild {
    CV_DECLARE_DYNAMIC(CVDrawStyle)
public:
    CVDrawStyle();
    // 1 lines, 2 points, 3 unchanged, other values filled; lighting is left alone.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    CVSFInt32 style;
};
