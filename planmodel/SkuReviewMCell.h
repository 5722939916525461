// CSkuReviewMCell: the item analysis cell (entity 0x1000000) of a location: the summary of
// the items of a section or store, linked to that location.
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CSkuReviewMCell : public CCubeCell {
    DECLARE_DYNCREATE(CSkuReviewMCell)
public:
    CSkuReviewMCell();

    DWORD GetPrimaryEntity() const override { return ENTITY_ITEM_ANALYSIS; }
    CCubeCell* NewCell() const override { return new CSkuReviewMCell; }
};
