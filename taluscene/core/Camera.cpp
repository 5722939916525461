/*
 * Places the projection and the view in OpenGL's matrices for the nodes below a camera. Traverse
 * saves the state and both matrices, lets the action run Render, visits the children and restores
 * everything. Render calls the subclass's SetProjection, copies the result into the render area
 * and then applies SetView. Both multiply onto the current matrices, so they rely on what the
 * traversal has put there.
 */
#include "Camera.h"

#include "Action.h"
#include "GLRenderArea.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVCamera, CVGroup)
CV_IMPLEMENT_DYNAMIC(CVOrthographicCamera, CVCamera)
CV_IMPLEMENT_DYNAMIC(CVPerspectiveCamera, CVCamera)
CV_IMPLEMENT_DYNAMIC(CVViewpoint, CVBindable)

namespace {

void Own(CVNode* node, std::initializer_list<CVField*> fields)
{
    for (CVField* field : fields)
        field->SetContainer(node);
}

}  // namespace

CVCamera::CVCamera()
{
    // With these defaults the camera sits at z = 10 and looks along negative z, so it sees depths
    // from z = 9 down to z = 0.
    useViewportAspect.SetValue(1);
    orientation.SetValue(0, 0, 1, 0);
    position.SetValue(0, 0, 10);
    aspectRatio.SetValue(1.0f);
    nearDistance.SetValue(1.0f);
    farDistance.SetValue(10.0f);
    Own(this, {&useViewportAspect, &orientation, &position, &aspectRatio, &nearDistance, &farDistance});
}

unsigned int CVCamera::GetOwnChangedAttributes() const { return GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT; }

void CVCamera::Traverse(CVAction* action, CVNodePath* path, int index)
{
    // Tested before the first push, so that leaving early keeps all stacks balanced.
    if (HiddenFrom(action))
        return;
    PushState(action);
    action->PushProjection();
    action->PushModelView();
    action->PreActOn(this);
    DoTraverse(action, path, index);
    action->PostActOn(this);
    action->PopProjection();
    action->PopModelView();
    PopState(action);
}

void CVCamera::Render(CVState* state, CVGLRenderArea* renderArea)
{
    const float viewportAspect = renderArea ? renderArea->GetViewportAspectRatio() : 1.0f;
    SetProjection(viewportAspect);
    if (renderArea) {
        if (state && state->IsRecordingPath()) {
            // The area keeps the camera's own projection, not the pick matrix under it.
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            SetProjection(viewportAspect);
            glGetDoublev(GL_PROJECTION_MATRIX, renderArea->GetProjectionMatrix());
            // SetProjection ends in model-view mode, so the projection mode must be set again or
            // the pop would hit the wrong stack. The pop brings back the product with the pick
            // matrix.
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        } else {
            glGetDoublev(GL_PROJECTION_MATRIX, renderArea->GetProjectionMatrix());
        }
    }
    SetView();
}

void CVCamera::SetView()
{
    glMatrixMode(GL_MODELVIEW);
    const CVRotation& r = orientation.GetValue();
    // The rotation is sent before the translation, so vertices are moved first and turned second,
    // the inverse of placing the camera. glRotatef takes degrees, hence the division.
    if (r.angle != 0)
        glRotatef(-r.angle / kRadiansPerDegree, r.x, r.y, r.z);
    const Point3fStruct& p = position.GetValue();
    glTranslatef(-p.x, -p.y, -p.z);
}

float CVCamera::Aspect(float viewportAspect) const
{
    return useViewportAspect.GetValue() ? viewportAspect : aspectRatio.GetValue();
}

void CVCamera::Ortho(float h, float a) const
{
    // The aspect is width over height: h = 2 and a = 1.5 show x from -1.5 to 1.5 and y from -1 to
    // 1.
    const float w = h * a;
    glMatrixMode(GL_PROJECTION);
    glOrtho(-w / 2, w / 2, -h / 2, h / 2, nearDistance.GetValue(), farDistance.GetValue());
    glMatrixMode(GL_MODELVIEW);
}

CVOrthographicCamera::CVOrthographicCamera()
{
    height.SetValue(2.0f);
    height.SetContainer(this);
}

void CVOrthographicCamera::SetProjection(float aspect)
{
    Ortho(height.GetValue() * CVGLRenderArea::GetWorldInflationFactor(), Aspect(aspect));
}

CVPerspectiveCamera::CVPerspectiveCamera()
{
    fieldOfView.SetValue(0.785398f);
    perspective.SetValue(1);
    Own(this, {&fieldOfView, &perspective});
}

float CVPerspectiveCamera::GetInflatedFieldOfView() const
{
    const float f = CVGLRenderArea::GetWorldInflationFactor();
    const float angle = fieldOfView.GetValue();
    // Inflation scales the visible height, not the angle, so it works on the tangent of the half
    // angle. A right angle at factor 2 becomes about 127 degrees, not 180. Factor 1 returns the
    // field unchanged, without rounding.
    return f == 1.0f ? angle : 2.0f * std::atan(f * std::tan(angle / 2.0f));
}

void CVPerspectiveCamera::SetProjection(float aspect)
{
    const float a = Aspect(aspect);
    if (!perspective.GetValue()) {
        Ortho(fieldOfView.GetValue() * CVGLRenderArea::GetWorldInflationFactor(), a);
        return;
    }
    glMatrixMode(GL_PROJECTION);
    gluPerspective(GetInflatedFieldOfView() / kRadiansPerDegree, a, nearDistance.GetValue(), farDistance.GetValue());
    glMatrixMode(GL_MODELVIEW);
}

CVViewpoint::CVViewpoint()
{
    // The angle, orientation and position match the defaults of the perspective camera, so a fresh
    // viewpoint describes the same view.
    fieldOfView.SetValue(0.785398f);
    jump.SetValue(1);
    orientation.SetValue(0, 0, 1, 0);
    position.SetValue(0, 0, 10);
    Own(this, {&fieldOfView, &jump, &orientation, &position, &description});
}

void CVViewpoint::UnBind()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CVViewpoint::Clone(const CVViewpoint* other)
{
    if (!other)
        return;
    fieldOfView.SetValue(other->fieldOfView.GetValue());
    jump.SetValue(other->jump.GetValue());
    orientation.SetValue(other->orientation.GetValue());
    position.SetValue(other->position.GetValue());
    description.SetValue(other->description.GetValue());
}
