// CVBillboard: a group turned about its axis towards the viewer; an axis of (0, 0, 0) faces
// the children to the viewer entirely.
#pragma once

#include "Group.h"

class CVBillboard : public CVGroup {
    CV_DECLARE_DYNAMIC(CVBillboard)
public:
    CVBillboard();

    // As a transform's traversal, but never skipped.
    void Traverse(CVAction* action, CVNodePath* path, int index) override;
    void Render(CVState* state, CVGLRenderArea* renderArea) override;

    static void AddToTypeNameSpace() {}

    CVSFVec3f axisOfRotation;
};
