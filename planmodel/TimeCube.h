// CTimeCube: the cube of a time level (50 to 55).
#pragma once

#include "Cube.h"

class CTimeCube : public CCube {
    DECLARE_DYNAMIC(CTimeCube)
public:
    CTimeCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);

    CPlane* CreatePlane(PLANE_TYPE type) const override;
    HIERARCHY_TYPE GetDefaultHierarchyType() const override { return HT_TIME; }
};
