// CVgrBox: a box as an indexed face set with texture coordinates per face, so that a product's
// picture repeats once a facing across each face.
#pragma once

#include "core/IndexedFaceSet.h"

class CVgrBox : public CVIndexedFaceSet {
    CV_DECLARE_DYNAMIC(CVgrBox)
public:
    // The box around the origin; the texture runs from start to end along each axis.
    CVgrBox(float width, float height, float depth, float xStart, float yStart, float zStart, float xEnd, float yEnd,
            float zEnd);
    ~CVgrBox() override = default;
};
