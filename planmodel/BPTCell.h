// CBPTCell: the BPT record of a section (entity 0x4000000), drawn like a location cell.
#pragma once

#include "PhysicalCell.h"

class CBPTCell : public TPhysicalCell<CBPTCell> {
    DECLARE_DYNCREATE(CBPTCell)
public:
    CBPTCell();

    PLANE_TYPE GetPlaneType() const override { return PLANE_BPT; }
    DWORD GetPrimaryEntity() const override { return ENTITY_BPT; }
    CCubeCell* NewCell() const override { return new CBPTCell; }
};
