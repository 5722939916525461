// Cells of the adjustments (entity 0x2000000) of a location, under the location's parent.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CAdjustmentCell : public CCubeCell {
    DECLARE_DYNCREATE(CAdjustmentCell)
public:
    CAdjustmentCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_ADJUSTMENT; }
    DWORD GetPrimaryEntity() const override { return ENTITY_ADJUSTMENT; }
    CCubeCell* NewCell() const override { return new CAdjustmentCell; }
    CRelative* GetParent() const override;
};
