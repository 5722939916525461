// CFixtureCube: the cube of the fixture levels (8 and 9).
#pragma once

#include "Cube.h"

class CFixtureCube : public CCube {
    DECLARE_DYNAMIC(CFixtureCube)
public:
    CFixtureCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);

    CPlane* CreatePlane(PLANE_TYPE type) const override;
};
