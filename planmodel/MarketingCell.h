// Cells of the marketing rows of products (entity 0x4).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CMarketingCell : public CCubeCell {
    DECLARE_DYNCREATE(CMarketingCell)
public:
    CMarketingCell();
    DWORD GetPrimaryEntity() const override { return ENTITY_MARKETING; }
};

class CProductMktCell : public CMarketingCell {
    DECLARE_DYNCREATE(CProductMktCell)
public:
    CCubeCell* NewCell() const override { return new CProductMktCell; }
};
