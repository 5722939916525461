// CTreeCube: the cube of a merchandise level (11 to 20) or of the merchandise root (70).
#pragma once

#include "Cube.h"

class CTreeCube : public CCube {
    DECLARE_DYNAMIC(CTreeCube)
public:
    CTreeCube(CLorvantiDb* pDb, HL_TYPE level, const CString& name);

    CPlane* CreatePlane(PLANE_TYPE type) const override;
    HIERARCHY_TYPE GetDefaultHierarchyType() const override { return HT_PRODUCT; }
    // A new tree cell for entity 128, or 256 on level 11; otherwise null. The caller owns it.
    CCubeCell* CreateCell(DWORD entity) const;
};
