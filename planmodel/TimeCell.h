// Cells of the time periods (entity 0x400000) of time levels 50 and 51.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CTimeCell : public CCubeCell {
    DECLARE_DYNCREATE(CTimeCell)
public:
    CTimeCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_TIME; }
    DWORD GetPrimaryEntity() const override { return ENTITY_TIME; }
    CCubeCell* NewCell() const override { return new CTimeCell; }
};
