// CPlanRootCell: the root of a plan's sub-assortment tree, a cell of one entity at a level
// of its own (outside the hierarchies), filled from the database by its maker.
#pragma once

#include "CubeCell.h"

class CPlanRootCell : public CCubeCell {
    DECLARE_DYNCREATE(CPlanRootCell)
public:
    CPlanRootCell();
    // A cell of exactly that entity at that level.
    CPlanRootCell(DWORD entity, HL_TYPE level);

    DWORD GetPrimaryEntity() const override { return GetEntities(); }
};
