// CLocationCube: the cube of a location level (1 to 7).
#pragma once

#include "Cube.h"

class CLocationCube : public CCube {
    DECLARE_DYNAMIC(CLocationCube)
public:
    CLocationCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);

    CPlane* CreatePlane(PLANE_TYPE type) const override;
};
