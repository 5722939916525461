// Cells of the location-roll rows (entity 0x20): values of an entity rolled up for the
// locations its match texts name.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CLocationRollCell : public CCubeCell {
    DECLARE_DYNCREATE(CLocationRollCell)
public:
    CLocationRollCell();
    DWORD GetPrimaryEntity() const override { return ENTITY_LOCATION_ROLL; }
};

class CLocLrlCell : public CLocationRollCell {
    DECLARE_DYNCREATE(CLocLrlCell)
public:
    CCubeCell* NewCell() const override { return new CLocLrlCell; }
};

class CProductLrlCell : public CLocationRollCell {
    DECLARE_DYNCREATE(CProductLrlCell)
public:
    CCubeCell* NewCell() const override { return new CProductLrlCell; }
};
