// Cells of the movement rows of an entity (entity 0x200).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CMovementCell : public CCubeCell {
    DECLARE_DYNCREATE(CMovementCell)
public:
    CMovementCell();
    DWORD GetPrimaryEntity() const override { return ENTITY_MOVEMENT; }
    CCubeCell* NewCell() const override { return new CMovementCell; }
};
