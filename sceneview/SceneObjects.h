// CVgrArrowHead: the transform holding the triangle of an overlay arrow's head.
#pragma once

#include "core/Transform.h"

class CVgrArrowHead : public CVTransform {
    CV_DECLARE_DYNAMIC(CVgrArrowHead)
public:
    CVgrArrowHead() = default;
    ~CVgrArrowHead() override = default;
};
