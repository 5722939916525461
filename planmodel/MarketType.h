// Merchandise levels and market types: the 1-based rank of a merchandise level, which the
// conditions on market-roll and market-financials tables compare with.
#pragma once

#include "HierarchyLevel.h"

// 11 gives 1, 12 gives 2 ... 20 gives 10; every other level 0.
int PlaneGetMarketType(HL_TYPE level);
// As PlaneGetMarketType, and the merchandise root 70 gives 70.
int GetMarketType(HL_TYPE level);
// 1 gives 11 ... 10 gives 20; every other number 0.
HL_TYPE GetMarketLevel(int marketType);
