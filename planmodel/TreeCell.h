// Cells of the merchandise tree: the nodes of levels 11 to 20 and the synthetic root of level
// 70 (CTreeCell), and the members of the category master tables (CCmastCell).
#pragma once

#include "CubeCell.h"
#include "EntityBits.h"

class CTreeCell : public CCubeCell {
    DECLARE_DYNCREATE(CTreeCell)
public:
    CTreeCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_TREE; }
    // 0x100 at the highest merchandise level and at the root, else 0x80; read from the
    // cell's level each time, as the level is known only once rows are added.
    DWORD GetPrimaryEntity() const override;
    CCubeCell* NewCell() const override { return new CTreeCell; }
};

class CCmastCell : public CCubeCell {
    DECLARE_DYNCREATE(CCmastCell)
public:
    CCmastCell();
    PLANE_TYPE GetPlaneType() const override { return PLANE_CATEGORY_MASTER; }
    DWORD GetPrimaryEntity() const override { return ENTITY_TREE_NODE; }
    CCubeCell* NewCell() const override { return new CCmastCell; }
};
