// Cells of the planogram master records (entity 0x1000) of a location.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CPogMasterCell : public CCubeCell {
    DECLARE_DYNCREATE(CPogMasterCell)
public:
    CPogMasterCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_POGMASTER; }
    DWORD GetPrimaryEntity() const override { return ENTITY_POGMASTER; }
    CCubeCell* NewCell() const override { return new CPogMasterCell; }
};
