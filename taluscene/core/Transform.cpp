/*
 * Applies a group's placement to the OpenGL model-view matrix. Traverse leaves the pushing and
 * popping of the matrix to TraverseWithModelView, while Render only multiplies onto what is
 * current. GetMatrix runs the same Render on an identity matrix, so the value it returns cannot
 * drift from what is drawn. The oblique variant multiplies a shear on first and then runs the base
 * steps.
 */
#include "Transform.h"

#include "Action.h"
#include "Matrix.h"

#include <GL/gl.h>

#include <cmath>

CV_IMPLEMENT_DYNAMIC(CVTransform, CVGroup)
CV_IMPLEMENT_DYNAMIC(CVObliqueTransform, CVTransform)

namespace {

bool IsZero(const Point3fStruct& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

void Rotate(const CVRotation& r, float sign = 1)
{
    // The fields hold radians and glRotatef takes degrees, so pi/2 becomes 90. A sign of -1 gives
    // the inverse rotation.
    glRotatef(sign * r.angle / kRadiansPerDegree, r.x, r.y, r.z);
}

}  // namespace

CVTransform::CVTransform()
{
    rotation.SetValue(1, 0, 0, 0);
    scale.SetValue(1, 1, 1);
    for (CVField* field : {static_cast<CVField*>(&center), static_cast<CVField*>(&rotation),
                           static_cast<CVField*>(&scale), static_cast<CVField*>(&scaleOrientation),
                           static_cast<CVField*>(&translation)})
        field->SetContainer(this);
}

void CVTransform::Traverse(CVAction* action, CVNodePath* path, int index)
{
    // A hidden transform ends the traversal here, so its children are not visited either.
    if (HiddenFrom(action))
        return;
    TraverseWithModelView(action, path, index);
}

void CVTransform::Render(CVState*, CVGLRenderArea*)
{
    const Point3fStruct& t = translation.GetValue();
    const Point3fStruct& c = center.GetValue();
    const Point3fStruct& s = scale.GetValue();
    if (!IsZero(t))
        glTranslatef(t.x, t.y, t.z);
    // OpenGL applies the last multiplied step to a point first, so the calls read backwards. With
    // center (1, 0, 0) and scale 2, the point (3, 0, 0) moves to 2, is scaled to 4 and moves back
    // to 5. Both center steps hang on this one flag, as one without the other would shift the
    // children.
    const bool centred = !IsZero(c);
    if (centred)
        glTranslatef(c.x, c.y, c.z);
    if (rotation.GetValue().angle != 0)
        Rotate(rotation.GetValue());
    const bool scaled = s.x != 1 || s.y != 1 || s.z != 1;
    if (scaleOrientation.GetValue().angle == 0) {
        if (scaled)
            glScalef(s.x, s.y, s.z);
    } else {
        // Turns the scale axes, scales and turns back; with a scale of 1 the two rotations cancel
        // out.
        Rotate(scaleOrientation.GetValue());
        glScalef(s.x, s.y, s.z);
        Rotate(scaleOrientation.GetValue(), -1);
    }
    if (centred)
        glTranslatef(-c.x, -c.y, -c.z);
}

CVMatrix CVTransform::GetMatrix()
{
    GLint mode = GL_MODELVIEW;
    // The caller's matrix mode is saved because the steps below need the model-view stack. It is
    // put back last, after the pop, which works on the stack of the current mode.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The call is virtual, so an oblique transform's matrix includes its shear; neither Render
    // shown here reads the null arguments.
    Render(nullptr, nullptr);
    float values[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, values);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(mode));
    CVMatrix matrix;
    matrix.SetValue(values);
    return matrix;
}

CVObliqueTransform::CVObliqueTransform()
{
    // About 78.3 degrees, a shear factor of about -0.208: a point at z = 1 with depth 0 shifts by
    // -0.208 in x and y.
    obliqueAngleX.SetValue(1.3659098f);
    obliqueAngleY.SetValue(1.3659098f);
    obliqueDepth.SetValue(0.0f);
    obliqueAngleX.SetContainer(this);
    obliqueAngleY.SetContainer(this);
    obliqueDepth.SetContainer(this);
}

double CVObliqueTransform::ShearFactor(double angle)
{
    constexpr double kOneDegree = 0.017453292519943295;
    constexpr double kPi = 3.14159265358979323846;
    double a = std::fmod(angle, 2 * kPi);
    // The tangent below has no bound at 0 and at pi. An angle within a degree of either, on both
    // sides, becomes one degree past it, so 0 gives about -57.3.
    if (std::fabs(a) < kOneDegree)
        a = kOneDegree;
    if (std::fabs(a - kPi) < kOneDegree)
        a = kPi + kOneDegree;
    return std::tan(a + kPi / 2);
}

void CVObliqueTransform::GetObliqueTranslation(double z, double angleX, double angleY, double depth, double& dx,
                                               double& dy)
{
    // The same shift as the matrix in Render. At an angle of pi/4 the factor is -1, so z = 3 with
    // depth 1 gives -2; a point at the depth itself does not move.
    dx = (z - depth) * ShearFactor(angleX);
    dy = (z - depth) * ShearFactor(angleY);
}

void CVObliqueTransform::GetObliqueTranslation(double z, double& dx, double& dy) const
{
    GetObliqueTranslation(z, obliqueAngleX.GetValue(), obliqueAngleY.GetValue(), obliqueDepth.GetValue(), dx, dy);
}

void CVObliqueTransform::Render(CVState* state, CVGLRenderArea* renderArea)
{
    const double kx = ShearFactor(obliqueAngleX.GetValue());
    const double ky = ShearFactor(obliqueAngleY.GetValue());
    const double d = obliqueDepth.GetValue();
    // Column-major: x' = x + kx z - kx d, y' = y + ky z - ky d.
    const double shear[16] = {1, 0, 0, 0, 0, 1, 0, 0, kx, ky, 1, 0, -kx * d, -ky * d, 0, 1};
    // Multiplied before the base steps, so it acts on points after they are scaled, rotated and
    // translated.
    glMultMatrixd(shear);
    CVTransform::Render(state, renderArea);
}
