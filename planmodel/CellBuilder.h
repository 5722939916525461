// CCellBuilder: makes the cell of a row by the level of its cube, the primary entity of its
// table and the plane type of the view that asked for it.
#pragma once

#include "HierarchyLevel.h"
#include "PlaneType.h"

#include "core/Types.h"

class CCubeCell;

class CCellBuilder {
public:
    // A new, empty cell of the class of the combination, owned by the caller; null when no
    // cell class serves it (or there is no memory for one). The entity is one bit, compared
    // as a number, not as a mask.
    static CCubeCell* CreateCell(HL_TYPE level, DWORD entity, PLANE_TYPE plane);
};
