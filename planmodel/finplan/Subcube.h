// CSubcube: the fact cells of one plan, linked in their merchandise, location and time
// hierarchies.
#pragma once

#include "Dimension.h"

class CFactCell;

class CSubcube {
public:
    // The cell's parent in a dimension; null when it has none.
    CFactCell* GetDimenParent(const CFactCell* pCell, Dimension dimension) const;
};
