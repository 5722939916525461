// Cameras: groups that set the projection and the view for everything below them, and
// CVViewpoint, a bindable stored view (field of view, orientation, position).
#pragma once

#include "Group.h"
#include "Switch.h"

class CVCamera : public CVGroup {
    CV_DECLARE_DYNAMIC(CVCamera)
public:
    CVCamera();

    // PushState, PushProjection, PushModelView, PreActOn (the camera's Render), the children,
    // PostActOn, then both matrices and the state popped.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;
    // The whole state is saved around a camera's scene.
    unsigned int GetOwnChangedAttributes() const override;
    // The projection with the area's viewport aspect, stored into the area (without a pick
    // matrix while picking), then the view.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    // Multiplies the inverse of the orientation and position onto the model-view matrix.
    virtual void SetView();
    // Multiplies the projection onto the projection matrix; model-view mode after.
    virtual void SetProjection(float aspect) = 0;

    CVSFBool useViewportAspect;
    CVSFRotation orientation;
    CVSFVec3f position;
    CVSFFloat aspectRatio;  // used when useViewportAspect is FALSE
    CVSFFloat nearDistance;
    CVSFFloat farDistance;

protected:
    float Aspect(float viewportAspect) const;
    // glOrtho over a view height h at aspect a.
    void Ortho(float height, float aspect) const;
};

class CVOrthographicCamera : public CVCamera {
    CV_DECLARE_DYNAMIC(CVOrthographicCamera)
public:
    CVOrthographicCamera();
    // glOrtho of the height times the world inflation.
    void SetProjection(float aspect) override;

    CVSFFloat height;
};

class CVPerspectiveCamera : public CVCamera {
    CV_DECLARE_DYNAMIC(CVPerspectiveCamera)
public:
    CVPerspectiveCamera();
    // gluPerspective of the view angle widened by the world inflation; with perspective
    // FALSE an orthographic projection with fieldOfView as the view height.
    void SetProjection(float aspect) override;
    // The angle in radians handed to gluPerspective at the current world inflation.
    float GetInflatedFieldOfView() const;

    CVSFFloat fieldOfView;  // full vertical angle, radians
    CVSFBool perspective;
};

class CVViewpoint : public CVBindable {
    CV_DECLARE_DYNAMIC(CVViewpoint)
public:
    CVViewpoint();
    void Bind(CVGLRenderArea*) override {}
    // Identity into the projection and model-view matrices; model-view stays current.
    void UnBind() override;
    // Copies all five fields.
    virtual void Clone(const CVViewpoint* other);

    CVSFFloat fieldOfView;
    CVSFBool jump;
    CVSFRotation orientation;
    CVSFVec3f position;
    CVSFString description;
};
