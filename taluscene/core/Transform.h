// CVTransform: a group whose children are translated, rotated and scaled; CVObliqueTransform
// adds the shear of the oblique front view.
#pragma once

#include "Group.h"

class CVMatrix;

class CVTransform : public CVGroup {
    CV_DECLARE_DYNAMIC(CVTransform)
public:
    CVTransform();

    // The group's traversal with the action's model-view matrix pushed around it.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;
    // Multiplies T.C.R.SR.S.SR^-1.C^-1 onto the OpenGL model-view matrix, leaving out the
    // steps that change nothing.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    // The transform's own matrix, read back from OpenGL: needs a current context.
    CVMatrix GetMatrix();

    static void AddToTypeNameSpace() {}

    CVSFVec3f center;
    CVSFRotation rotation;
    CVSFVec3f scale;
    CVSFRotation scaleOrientation;
    CVSFVec3f translation;
};

class CVObliqueTransform : public CVTransform {
    CV_DECLARE_DYNAMIC(CVObliqueTransform)
public:
    CVObliqueTransform();

    // The shear (x + kx (z - depth), y + ky (z - depth), z) in double precision, then the
    // transform's own steps.
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    // The shift the oblique projection gives a point at depth z.
    void GetObliqueTranslation(double z, double& dx, double& dy) const;
    static void GetObliqueTranslation(double z, double angleX, double angleY, double depth, double& dx, double& dy);
    // tan(angle + pi/2), the angle first kept at least one degree away from 0 and from pi.
    static double ShearFactor(double angle);

    CVSFFloat obliqueAngleX;  // radians; pi/2 on both means no obliquity
    CVSFFloat obliqueAngleY;
    CVSFFloat obliqueDepth;
};
