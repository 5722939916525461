// Keyed animation data carried in a scene: nothing evaluates it.
#pragma once

#include "MFields.h"
#include "Node.h"

class CVColorInterpolator : public CVChild {
    CV_DECLARE_DYNAMIC(CVColorInterpolator)
public:
    CVColorInterpolator();
    static void AddToTypeNameSpace() {}

    CVMFFloat key;
    CVMFColor keyValue;
};

class CVCoordinateInterpolator : public CVChild {
    CV_DECLARE_DYNAMIC(CVCoordinateInterpolator)
public:
    CVCoordinateInterpolator();
    static void AddToTypeNameSpace() {}

    CVMFFloat key;
    CVMFVec3f keyValue;
};
