// CProductCube: the cube of the product level (10).
#pragma once

#include "Cube.h"

class CProductCube : public CCube {
    DECLARE_DYNAMIC(CProductCube)
public:
    CProductCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);

    CPlane* CreatePlane(PLANE_TYPE type) const override;
};
