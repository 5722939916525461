/*
 * Turns the current model-view matrix so that the group's children face the viewer. Render inverts
 * that matrix to find the viewer in object coordinates, then multiplies a rotation onto it, so it
 * has to run before the children are drawn.
 */
#include "Billboard.h"

#include "Action.h"
#include "Matrix.h"
#include "Plane.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVBillboard, CVGroup)

namespace {

// Object coordinates from eye coordinates: the inverse of the current model-view matrix.
CVMatrix EyeToObject()
{
    float values[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, values);
    CVMatrix modelView;
    modelView.SetValue(values);
    return modelView.Inverse();
}

// Turns `from` onto `to` about their cross product.
void TurnOnto(const CVVector& from, const CVVector& to)
{
    const float angle = from.Angle(to);
    const CVVector axis = from * to;
    if (angle == 0 || axis.Length() == 0)
        return;
    glRotatef(angle / kRadiansPerDegree, axis.x, axis.y, axis.z);
}

}  // namespace

CVBillboard::CVBillboard()
{
    axisOfRotation.SetValue(0, 1, 0);
    axisOfRotation.SetContainer(this);
}

void CVBillboard::Traverse(CVAction* action, CVNodePath* path, int index)
{
    TraverseWithModelView(action, path, index);
}

void CVBillboard::Render(CVState*, CVGLRenderArea*)
{
    const CVVector axis(axisOfRotation.GetValue());
    if (std::fabs(axis.x) < 1e-7f && std::fabs(axis.y) < 1e-7f && std::fabs(axis.z) < 1e-7f) {
        CVVector eyeX;
        EyeToObject().MultDirMatrix(CVVector(1, 0, 0), eyeX);
        TurnOnto(CVVector(1, 0, 0), eyeX);
        // The matrix is read again because the first turn has changed it; the second turn has to
        // start from the new orientation.
        CVVector eyeY;
        EyeToObject().MultDirMatrix(CVVector(0, 1, 0), eyeY);
        TurnOnto(CVVector(0, 1, 0), eyeY);
        return;
    }
    if (axis.IsParallel(CVVector(0, 0, 1)))
        return;
    CVVector eye;
    EyeToObject().MultVecMatrix(CVVector(0, 0, 0), eye);
    // Only the part of the direction across the axis counts, so the turn stays about the axis.
    // With axis (0, 1, 0) and the eye at (5, 3, 0), the projection is (5, 0, 0) and the z
    // direction is turned 90 degrees about y.
    const CVVector projected = eye.Project(CVPlane(axis, 0));
    TurnOnto(CVVector(0, 0, 1), projected);
}
