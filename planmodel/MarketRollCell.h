// Cells of the market-roll rows (entity 0x40): marketing data of an entity for a merchandise
// node, under the parent of the location they belong to.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CMarketRollCell : public CCubeCell {
    DECLARE_DYNCREATE(CMarketRollCell)
public:
    CMarketRollCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_MARKET_ROLL; }
    DWORD GetPrimaryEntity() const override { return ENTITY_MARKET_ROLL; }
    CRelative* GetParent() const override;
};

class CLocMrlCell : public CMarketRollCell {
    DECLARE_DYNCREATE(CLocMrlCell)
public:
    CCubeCell* NewCell() const override { return new CLocMrlCell; }
};

class CProductMrlCell : public CMarketRollCell {
    DECLARE_DYNCREATE(CProductMrlCell)
public:
    CCubeCell* NewCell() const override { return new CProductMrlCell; }
};
