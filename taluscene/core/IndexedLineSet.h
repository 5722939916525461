// CVIndexedLineSet: polylines over a coordinate node, with widths and 45 stipple styles;
// drawn immediately on every render.
#pragma once

#include "IndexedSet.h"

class CVIndexedLineSet : public CVIndexedSet {
    CV_DECLARE_DYNAMIC(CVIndexedLineSet)
public:
    CVIndexedLineSet();

    void Render(CVState* state, CVGLRenderArea* renderArea, CVAppearance* appearance) override;
    CVDetail* GetPickDetail(unsigned int index) override;

    // The repeat factor and pattern of a style from 3 to 47; false for others (solid).
    static bool GetLineStipple(int style, int& factor, unsigned short& pattern);

    CVSFFloat lineWidth;
    CVSFInt32 lineStyle;
    CVSFBool markVertices;

protected:
    // With a line width above 1 and colours per polyline: flat shading for a non-zero
    // argument, smooth for zero.
    void WorkAroundOpenGLBug(int flat);
};
