// CLocationCell: a cell of the location plane (entity 0x2): an entity placed somewhere (a
// store or section, a fixture, a product on a fixture), drawn through its physical object.
#pragma once

#include "PhysicalCell.h"

class CLocationCell : public TPhysicalCell<CLocationCell> {
    DECLARE_DYNCREATE(CLocationCell)
public:
    CLocationCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_LOCATION; }
    DWORD GetPrimaryEntity() const override { return ENTITY_LOCATION; }
    CCubeCell* NewCell() const override { return new CLocationCell; }
};
